// The holiday set dialog and its table cells, type boxes and date chooser.
#include "gui/CalendarHolidaySetSettingsWidget.h"

#include "core/Clock.h"
#include "core/UserDefault.h"
#include "gui/DocumentManager.h"
#include "gui/FlatImageButton.h"
#include "gui/GuiHelpers.h"
#include "gui/MainWindow.h"
#include "gui/PopOverNew.h"
#include "gui/WidgetStyles.h"
#include "model/Calendar.h"
#include "model/CalendarHoliday.h"
#include "model/CalendarHolidaySet.h"
#include "model/CalendarPageSheet.h"
#include "model/Project.h"

#include <QCloseEvent>
#include <QCursor>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLineEdit>
#include <QLocale>
#include <QMessageBox>
#include <QScopedValueRollback>
#include <QScrollBar>
#include <QShowEvent>
#include <QTableWidget>
#include <QVBoxLayout>

#include <algorithm>

namespace {

constexpr int kDialogWidth = 800;
constexpr int kDialogHeight = 600;
constexpr int kTypeIconSize = 22;
// Type boxes made beyond the last row in view.
constexpr int kTypeBoxRowsAhead = 10;
// The date chooser's pop-over stands this far below the pointer (its bottom centre).
constexpr int kDatePopoverOffset = 160;

// The entry types the type boxes offer, in their order; the item data is the type.
struct TypeEntry
{
    const char *text;
    int type;
};
constexpr TypeEntry kTypeEntries[] = {
    {QT_TRANSLATE_NOOP("CalendarHolidaySetSettingsWidget", "No Icon"), CalendarHoliday::NoType},
    {QT_TRANSLATE_NOOP("CalendarHolidaySetSettingsWidget", "Event"), CalendarHoliday::Event},
    {QT_TRANSLATE_NOOP("CalendarHolidaySetSettingsWidget", "Birthday"), CalendarHoliday::Birthday},
    {QT_TRANSLATE_NOOP("CalendarHolidaySetSettingsWidget", "Dead"), CalendarHoliday::Dead},
    {QT_TRANSLATE_NOOP("CalendarHolidaySetSettingsWidget", "Wedding"), CalendarHoliday::Wedding},
};

QIcon typeIcon(int type)
{
    const QPixmap pixmap = CalendarHoliday::typeIconPixmap(type);
    return pixmap.isNull() ? QIcon() : QIcon(pixmap);
}

void selectType(QComboBox *box, int type)
{
    const int index = box->findData(type);
    if (index >= 0 && index != box->currentIndex())
        box->setCurrentIndex(index);
}

} // namespace

// ---- companions

HolidayComboBox::HolidayComboBox(CalendarHoliday *holiday, QWidget *parent)
    : ComboBox(parent), mHoliday(holiday)
{
}

HolidayDateChooser::HolidayDateChooser(CalendarHoliday *holiday, QWidget *parent)
    : QCalendarWidget(parent), mHoliday(holiday)
{
}

OrvaneTableItem::OrvaneTableItem(CalendarHoliday *holiday) : QTableWidgetItem(QString()), mHoliday(holiday) {}

bool TableDateItem::operator<(const QTableWidgetItem &other) const
{
    return data(Qt::UserRole).toDate() < other.data(Qt::UserRole).toDate();
}

// ---- dialog

CalendarHolidaySetSettingsWidget::CalendarHolidaySetSettingsWidget(CalendarHolidaySet *set, QObject *context,
                                                                   QWidget *parent)
    : QDialog(parent), mHolidaySet(set), mContext(context), mCreateMode(set == nullptr)
{
    applyStyleSheet(this);
    setFixedSize(kDialogWidth, kDialogHeight);
    setWindowModality(Qt::ApplicationModal);
    setObjectName(QStringLiteral("CalendarHolidaySetSettingsWidget"));

    auto *mainLayout = new QVBoxLayout(this);
    auto *form = new QFormLayout;
    form->setContentsMargins(0, 0, 0, 0);
    form->setLabelAlignment(Qt::AlignLeft | Qt::AlignHCenter);
    form->setFieldGrowthPolicy(QFormLayout::ExpandingFieldsGrow);

    mNameEdit = new QLineEdit;
    connect(mNameEdit, &QLineEdit::textChanged, this, &CalendarHolidaySetSettingsWidget::onSetNameChanged);

    if (mCreateMode) {
        auto *nameRow = new QHBoxLayout;
        nameRow->setContentsMargins(0, 0, 0, 0);
        nameRow->addWidget(mNameEdit, 1);
        nameRow->addSpacing(10);
        mSaveButton = new FlatImageButton(tr("Save Set"));
        mSaveButton->setAutoDefault(false);
        connect(mSaveButton, &QPushButton::clicked, this, &CalendarHolidaySetSettingsWidget::onSaveSet);
        nameRow->addWidget(mSaveButton);
        form->addRow(tr("Set Name:"), nameRow);
        form->setSpacing(5);
    } else {
        form->addRow(tr("Set Name:"), mNameEdit);
        form->setSpacing(10);
    }

    auto *typeRow = new QHBoxLayout;
    typeRow->setContentsMargins(0, 0, 0, 0);
    mTypeIconButton = new FlatImageButton;
    mTypeIconButton->setAutoDefault(false);
    mTypeIconButton->setFixedSize(kTypeIconSize, kTypeIconSize);
    mTypeIconButton->setIconSize(QSize(kTypeIconSize, kTypeIconSize));
    mTypeIconButton->setFocusPolicy(Qt::NoFocus);
    typeRow->addWidget(mTypeIconButton, 0, Qt::AlignLeft);
    mTypeComboBox = createHolidayComboBox(nullptr);
    typeRow->addWidget(mTypeComboBox, 1);
    form->addRow(tr("Default Set Type:"), typeRow);
    mainLayout->addLayout(form);

    mTable = new QTableWidget;
    setupHolidayTable();
    mainLayout->addWidget(mTable, 1);

    auto *buttonRow = new QHBoxLayout;
    buttonRow->setContentsMargins(0, 0, 0, 0);
    mRemoveButton = new FlatImageButton(tr("Remove Holiday"));
    mAddButton = new FlatImageButton(tr("Add Holiday"));
    for (FlatImageButton *button : {mRemoveButton, mAddButton}) {
        button->setAutoDefault(false);
        buttonRow->addWidget(button);
    }
    connect(mRemoveButton, &QPushButton::clicked, this, &CalendarHolidaySetSettingsWidget::onRemoveHoliday);
    connect(mAddButton, &QPushButton::clicked, this, &CalendarHolidaySetSettingsWidget::onAddHoliday);
    mainLayout->addLayout(buttonRow);

    if (mCreateMode) {
        mHolidaySet = new CalendarHolidaySet;
        mHolidaySet->initDefaults();
    } else {
        mNameEdit->setText(mHolidaySet->name());
        // One sizing and one sort for the whole set, not one per row.
        QScopedValueRollback<bool> loading(mLoading, true);
        for (CalendarHoliday *holiday : mHolidaySet->calendarHolidays())
            updateHolidayRow(holiday, true);
    }
    // Sorting on sorts by the Date column, earliest first; the rows in view get their boxes.
    mainLayout->activate();
    finishTableUpdate();

    connect(mTypeComboBox, &QComboBox::currentIndexChanged, this,
            &CalendarHolidaySetSettingsWidget::onSetDefaultTypeChanged);
    connect(mTable, &QTableWidget::cellChanged, this, &CalendarHolidaySetSettingsWidget::onCellChanged);
    connect(mTable, &QTableWidget::cellPressed, this, &CalendarHolidaySetSettingsWidget::onCellPressed);
    connect(this, &CalendarHolidaySetSettingsWidget::shown, this, &CalendarHolidaySetSettingsWidget::onShown,
            Qt::QueuedConnection);

    selectType(mTypeComboBox, mHolidaySet->standardType());
}

CalendarHolidaySetSettingsWidget::~CalendarHolidaySetSettingsWidget()
{
    if (mDatePopover)
        delete mDatePopover.data();
    const bool listed = UserDefault::instance()->savedCalendarSets().contains(mHolidaySet);
    // Destroyed while still open: the edits of a saved set are kept all the same.
    if (!mFinished && listed)
        UserDefault::instance()->storeSavedCalendarSets();
    // Nobody else knows a new set that was never stored.
    if (mCreateMode && !listed)
        delete mHolidaySet;
}

Calendar *CalendarHolidaySetSettingsWidget::activeCalendar()
{
    if (!DocumentManager::hasInstance())
        return nullptr;
    Project *project = DocumentManager::instance()->activeProject();
    return project ? project->calendar() : nullptr;
}

QDate CalendarHolidaySetSettingsWidget::displayedDate(const CalendarHoliday *holiday,
                                                      const Calendar *calendar)
{
    if (!holiday)
        return QDate();
    return calendar ? holiday->occurrenceIn(calendar) : holiday->date();
}

void CalendarHolidaySetSettingsWidget::setupHolidayTable()
{
    mTable->setColumnCount(4);
    mTable->setHorizontalHeaderLabels({tr("Icon"), tr("Type"), tr("Date"), tr("Name")});
    mTable->horizontalHeader()->setStretchLastSection(true);
    mTable->setSelectionBehavior(QAbstractItemView::SelectRows);
    mTable->setSelectionMode(QAbstractItemView::SingleSelection);
    mTable->horizontalHeader()->setSortIndicator(DateColumn, Qt::AscendingOrder);
    // Every row holds a type box: they are all as high as one.
    mTypeComboBox->ensurePolished();
    const int rowHeight = std::max(mTypeComboBox->sizeHint().height(), mTable->fontMetrics().height() + 6);
    mTable->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    mTable->verticalHeader()->setDefaultSectionSize(rowHeight);
    mTable->viewport()->installEventFilter(this);
    connect(mTable->verticalScrollBar(), &QScrollBar::valueChanged, this,
            &CalendarHolidaySetSettingsWidget::ensureTypeBoxes);
}

HolidayComboBox *CalendarHolidaySetSettingsWidget::createHolidayComboBox(CalendarHoliday *holiday,
                                                                         QWidget *parent)
{
    // Made inside its parent: a box moved into the styled dialog afterwards would build its
    // popup list at once (on the style change), which costs more than the rest of the box.
    auto *box = new HolidayComboBox(holiday, parent);
    for (const TypeEntry &entry : kTypeEntries)
        box->addItem(tr(entry.text), entry.type);
    if (holiday)
        connect(box, &QComboBox::currentIndexChanged, this,
                &CalendarHolidaySetSettingsWidget::onComboValueChanged);
    return box;
}

int CalendarHolidaySetSettingsWidget::rowOf(const CalendarHoliday *holiday) const
{
    if (!holiday)
        return -1;
    for (int row = 0; row < mTable->rowCount(); ++row) {
        const auto *item = dynamic_cast<OrvaneTableItem *>(mTable->item(row, IconColumn));
        if (item && item->holiday() == holiday)
            return row;
    }
    return -1;
}

void CalendarHolidaySetSettingsWidget::updateHolidayRow(CalendarHoliday *holiday, bool asNew)
{
    if (mUpdating || !holiday)
        return;
    QScopedValueRollback<bool> updating(mUpdating, true);
    mTable->setSortingEnabled(false);

    HolidayComboBox *box = nullptr;
    QTableWidgetItem *iconItem = nullptr;
    QTableWidgetItem *nameItem = nullptr;
    QTableWidgetItem *dateItem = nullptr;
    const int existing = !asNew && mHolidaySet->calendarHolidays().contains(holiday) ? rowOf(holiday) : -1;
    if (existing >= 0) {
        iconItem = mTable->item(existing, IconColumn);
        box = qobject_cast<HolidayComboBox *>(mTable->cellWidget(existing, TypeColumn));
        nameItem = mTable->item(existing, NameColumn);
        dateItem = mTable->item(existing, DateColumn);
    } else {
        const int row = mTable->rowCount();
        mTable->insertRow(row);
        iconItem = new OrvaneTableItem(holiday);
        iconItem->setFlags(iconItem->flags() & ~Qt::ItemIsEditable);
        mTable->setItem(row, IconColumn, iconItem);
        // The type box comes once the row is in view (ensureTypeBoxes).
        nameItem = new OrvaneTableItem(holiday);
        mTable->setItem(row, NameColumn, nameItem);
        dateItem = new TableDateItem(holiday);
        mTable->setItem(row, DateColumn, dateItem);
    }

    if (box)
        selectType(box, holiday->holidayType());
    if (iconItem)
        iconItem->setIcon(typeIcon(holiday->holidayType()));
    if (nameItem)
        nameItem->setText(holiday->holidayDescription());
    if (dateItem) {
        // An invalid day (29 February of a common year) shows an empty text. Day and month names
        // are those of the interface's language (the default locale).
        const QDate date = displayedDate(holiday, activeCalendar());
        dateItem->setText(QLocale().toString(date, QLatin1String(DateFormat)));
        dateItem->setData(Qt::UserRole, date);
    }

    if (!mLoading)
        finishTableUpdate();
}

void CalendarHolidaySetSettingsWidget::finishTableUpdate()
{
    // Rows have the height of their type box (the header keeps them at it); the columns are
    // sized once the rows in view have their boxes.
    mTable->setSortingEnabled(true);
    ensureTypeBoxes();
    mTable->resizeColumnsToContents();
    mTable->horizontalHeader()->setStretchLastSection(true);
}

void CalendarHolidaySetSettingsWidget::ensureTypeBoxes()
{
    const int rows = mTable->rowCount();
    if (rows == 0)
        return;
    int first = mTable->rowAt(0);
    int last = mTable->rowAt(mTable->viewport()->height() - 1);
    if (first < 0)
        first = 0;
    if (last < 0)
        last = rows - 1;
    last = std::min(rows - 1, last + kTypeBoxRowsAhead);
    QScopedValueRollback<bool> updating(mUpdating, true);
    for (int row = first; row <= last; ++row) {
        if (mTable->cellWidget(row, TypeColumn))
            continue;
        const auto *item = dynamic_cast<OrvaneTableItem *>(mTable->item(row, IconColumn));
        CalendarHoliday *holiday = item ? item->holiday() : nullptr;
        if (!holiday)
            continue;
        HolidayComboBox *box = createHolidayComboBox(holiday, mTable->viewport());
        selectType(box, holiday->holidayType());
        mTable->setCellWidget(row, TypeColumn, box);
    }
}

bool CalendarHolidaySetSettingsWidget::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == mTable->viewport() && event->type() == QEvent::Resize)
        QMetaObject::invokeMethod(this, &CalendarHolidaySetSettingsWidget::ensureTypeBoxes,
                                  Qt::QueuedConnection);
    return QDialog::eventFilter(watched, event);
}

void CalendarHolidaySetSettingsWidget::onSetNameChanged()
{
    if (mHolidaySet)
        mHolidaySet->setName(mNameEdit->text());
}

void CalendarHolidaySetSettingsWidget::onSaveSet()
{
    askToSaveSet(true);
}

void CalendarHolidaySetSettingsWidget::onAddHoliday()
{
    auto *holiday = new CalendarHoliday;
    holiday->initDefaults();
    QDate date;
    if (auto *page = qobject_cast<CalendarPageSheet *>(mContext.data()))
        date = page->monthDate();
    if (!date.isValid()) {
        if (const Calendar *calendar = activeCalendar())
            date = calendar->startDate();
    }
    if (date.isValid())
        holiday->setDate(date);
    holiday->setHolidayType(mHolidaySet->standardType());
    mHolidaySet->addHoliday(holiday);
    updateHolidayRow(holiday, true);
}

void CalendarHolidaySetSettingsWidget::onRemoveHoliday()
{
    const QList<QTableWidgetItem *> selected = mTable->selectedItems();
    if (selected.isEmpty())
        return;
    QTableWidgetItem *item = selected.first();
    const int row = item->row();
    auto *cell = dynamic_cast<OrvaneTableItem *>(item);
    CalendarHoliday *holiday = cell ? cell->holiday() : nullptr;
    if (!holiday)
        return;
    mHolidaySet->removeHoliday(holiday);
    mTable->removeRow(row);
    ensureTypeBoxes();
    // The set no longer holds it, and nothing else does.
    delete holiday;
}

void CalendarHolidaySetSettingsWidget::onSetDefaultTypeChanged(int index)
{
    if (index < 0)
        return;
    mHolidaySet->setStandardType(index);
    mTypeIconButton->setIcon(typeIcon(index));
}

void CalendarHolidaySetSettingsWidget::onCellChanged(int row, int column)
{
    if (mUpdating || column != NameColumn)
        return;
    auto *item = dynamic_cast<OrvaneTableItem *>(mTable->item(row, column));
    if (item && item->holiday())
        item->holiday()->setHolidayDescription(item->text());
}

void CalendarHolidaySetSettingsWidget::onCellPressed(int row, int column)
{
    if (mUpdating || column != DateColumn)
        return;
    auto *item = dynamic_cast<OrvaneTableItem *>(mTable->item(row, column));
    CalendarHoliday *holiday = item ? item->holiday() : nullptr;
    if (!holiday)
        return;
    if (mDatePopover)
        mDatePopover->close();

    auto *chooser = new HolidayDateChooser(holiday);
    auto *popover = new PopOverNew(chooser, true, false, this);
    const Calendar *calendar = activeCalendar();
    if (calendar && calendar->startDate().isValid())
        chooser->setDateRange(calendar->startDate(), calendar->startDate().addMonths(12));
    applyStyleSheet(chooser);
    const QDate shown = displayedDate(holiday, calendar);
    if (shown.isValid())
        chooser->setSelectedDate(shown);
    connect(chooser, &QCalendarWidget::clicked, this, &CalendarHolidaySetSettingsWidget::onDateChoosen);
    popover->moveToPoint(QCursor::pos() + QPoint(0, kDatePopoverOffset));
    popover->show();
    mDatePopover = popover;
}

void CalendarHolidaySetSettingsWidget::onComboValueChanged(int index)
{
    auto *box = qobject_cast<HolidayComboBox *>(sender());
    CalendarHoliday *holiday = box ? box->holiday() : nullptr;
    if (!holiday || index < 0)
        return;
    holiday->setHolidayType(box->itemData(index).toInt());
    updateHolidayRow(holiday, false);
}

void CalendarHolidaySetSettingsWidget::onDateChoosen(const QDate &date)
{
    auto *chooser = qobject_cast<HolidayDateChooser *>(sender());
    CalendarHoliday *holiday = chooser ? chooser->holiday() : nullptr;
    if (!holiday || !date.isValid())
        return;
    holiday->setDate(date);
    updateHolidayRow(holiday, false);
}

void CalendarHolidaySetSettingsWidget::onShown() {}

void CalendarHolidaySetSettingsWidget::onItemChanged(QTreeWidgetItem *item, int column)
{
    Q_UNUSED(item)
    Q_UNUSED(column)
}

bool CalendarHolidaySetSettingsWidget::validateSet()
{
    if (mHolidaySet->name().isEmpty()) {
        QMessageBox::information(mainWindow(), tr("No Name set"), tr("You haven't specified a name."),
                                 QMessageBox::Ok);
        return false;
    }
    if (mHolidaySet->calendarHolidays().isEmpty()) {
        QMessageBox::information(mainWindow(), tr("No Entries"),
                                 tr("You haven't added dates. Please add at least one!"), QMessageBox::Ok);
        return false;
    }
    return true;
}

bool CalendarHolidaySetSettingsWidget::askToSaveSet(bool closeAfterwards)
{
    QPointer<CalendarHolidaySetSettingsWidget> self(this);
    QMessageBox box(mainWindow());
    box.setText(tr("Save Calendar Style"));
    box.setInformativeText(tr("Do you want to save this new created Calendar Style?"));
    box.setStandardButtons(QMessageBox::Yes | QMessageBox::No);
    box.setDefaultButton(QMessageBox::Yes);
    const int answer = box.exec();
    if (!self || answer != QMessageBox::Yes)
        return true;
    const bool complete = validateSet();
    if (!self)
        return true;
    if (!complete)
        return false;
    UserDefault *store = UserDefault::instance();
    store->addSavedCalendarSet(mHolidaySet);
    // Stored only when the store took the set over (a listed hash keeps the listed set).
    mSaved = store->savedCalendarSets().contains(mHolidaySet);
    if (mSaved && closeAfterwards)
        close();
    return true;
}

bool CalendarHolidaySetSettingsWidget::finishEditing()
{
    if (mFinished)
        return true;
    mFinished = true;
    if (mDatePopover)
        mDatePopover->close();
    bool listed = false;
    for (const CalendarHolidaySet *saved : UserDefault::instance()->savedCalendarSets()) {
        if (saved->hash() == mHolidaySet->hash())
            listed = true;
    }
    if (listed) {
        UserDefault::instance()->storeSavedCalendarSets();
    } else if (!askToSaveSet(false)) {
        mFinished = false;
        return false;
    }
    emit closed();
    return true;
}

void CalendarHolidaySetSettingsWidget::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // A dialog run again ends again.
    mFinished = false;
    emit shown();
}

void CalendarHolidaySetSettingsWidget::closeEvent(QCloseEvent *event)
{
    if (!finishEditing()) {
        event->ignore();
        return;
    }
    QDialog::closeEvent(event);
    event->accept();
}

void CalendarHolidaySetSettingsWidget::done(int result)
{
    if (!finishEditing())
        return;
    QDialog::done(result);
}
