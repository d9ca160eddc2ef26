// The calendar panel: the control registry, the two-way binding with the colour-conflict rule,
// the visibility rules, the year list, the opacity drag, the colour presets and the
// family-planner column editors, the holiday list chooser and the rows of the saved holiday sets.
#include "gui/CalendarPropertyWidget.h"

#include "core/UserDefault.h"
#include "gui/CalendarColorPreset.h"
#include "gui/CalendarColorPresetWidget.h"
#include "gui/CalendarHolidaySetSettingsWidget.h"
#include "gui/CalendarSetWidget.h"
#include "gui/CheckBox.h"
#include "gui/ColorPicker.h"
#include "gui/ComboBox.h"
#include "gui/DrawingProjectWidget.h"
#include "gui/EditorSelectionState.h"
#include "gui/FlatImageButton.h"
#include "gui/HolidayListChooser.h"
#include "gui/SideBarContainerWidget.h"
#include "gui/SliderValueWidget.h"
#include "gui/TransparentWidget.h"
#include "gui/WidgetStyles.h"
#include "model/AttributeValue.h"
#include "model/Calendar.h"
#include "model/CalendarHolidaySet.h"
#include "model/CalendarStyleFamilyPlanner.h"
#include "model/CalendarStyleMonthlyPlanner.h"
#include "model/Product.h"
#include "model/ProductAttributeKey.h"
#include "model/Project.h"
#include "model/PropertyKeys.h"
#include "model/Sheet.h"
#include "util/AnimationTiming.h"
#include "util/HolidayListLoader.h"
#include "util/LocalisationUtilities.h"

#include <QCoreApplication>
#include <QDebug>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QRegularExpression>
#include <QRegularExpressionValidator>
#include <QScopedValueRollback>
#include <QStandardItemModel>
#include <QVBoxLayout>

#include <algorithm>

namespace {

constexpr int kFamilyMemberDebounceMs = 300;

bool isColorConflictKey(PropertyKeyType key)
{
    return key == PropertyKey::headerColor || key == PropertyKey::backgroundColor;
}

// The same calendar style option: option key and id.
bool isSameStyleOption(const AttributeValue &a, const AttributeValue &b)
{
    return a.attributeKey() == b.attributeKey() && a.id() == b.id();
}

} // namespace

CalendarPropertyWidget::CalendarPropertyWidget(QWidget *parent) : PropertyWidget(parent)
{
    mContainer = new SideBarContainerWidget(tr("Calendar"), this);
    setContainer(mContainer);
    mContainer->setCollapsible(false);
    auto *ownLayout = new QHBoxLayout(this);
    ownLayout->setContentsMargins(0, 0, 0, 0);
    ownLayout->addWidget(mContainer);

    // Start month and year side by side.
    QList<ControlChoice> months;
    const QLocale locale = LocalisationUtilities::currentLocale();
    for (int month = 1; month <= 12; ++month)
        months.append({locale.standaloneMonthName(month, QLocale::LongFormat), month});
    QWidget *monthBox = addControl(PropertyKey::startMonth, QString(), new ComboBox, months);

    QList<ControlChoice> years;
    for (int year : Calendar::selectableYears(0))
        years.append({QString::number(year), year});
    mYearComboBox = new ComboBox;
    addControl(PropertyKey::startYear, QString(), mYearComboBox, years);

    QHBoxLayout *startRow = NonHideAbleSideBarContainerWidget::createHBoxLayout();
    startRow->addWidget(
        NonHideAbleSideBarContainerWidget::createLabeledWidget(nullptr, tr("Start Month"), monthBox));
    startRow->addWidget(
        NonHideAbleSideBarContainerWidget::createLabeledWidget(nullptr, tr("Year"), mYearComboBox));
    mContainer->addLayout(startRow);

    QList<ControlChoice> languages;
    for (const CalendarLanguage &language : Calendar::supportedLanguages())
        languages.append({language.name, QVariant::fromValue(language.locale)});
    mContainer->addLabeledWidget(tr("Language"),
                                 addControl(PropertyKey::language, QString(), new ComboBox, languages));
    mContainer->addHorizontalLine();

    mStyleComboBox = new ComboBox;
    mContainer->addLabeledWidget(tr("Style"),
                                 addControl(PropertyKey::calendarStyle, QString(), mStyleComboBox));

    // The preset row: the buttons are made with the ids 2, 1 and -1 and shown as 1, 2, custom.
    mPresetWidget2 = new CalendarColorPresetWidget(2);
    mPresetWidget1 = new CalendarColorPresetWidget(1);
    mCustomPresetWidget = new CalendarColorPresetWidget(CalendarColorPresetWidget::CustomId);
    for (CalendarColorPresetWidget *button : {mPresetWidget2, mPresetWidget1, mCustomPresetWidget})
        connect(button, &CalendarColorPresetWidget::clicked, this,
                &CalendarPropertyWidget::presetControlToProperty);
    QHBoxLayout *presetRow = NonHideAbleSideBarContainerWidget::createHBoxLayout();
    presetRow->addWidget(mPresetWidget1);
    presetRow->addWidget(mPresetWidget2);
    presetRow->addWidget(mCustomPresetWidget);
    presetRow->addStretch(1);
    mContainer->addLabeledLayout(tr("Color pallette"), presetRow);

    // The ten colour rows.
    QVBoxLayout *colorRows = NonHideAbleSideBarContainerWidget::createVBoxLayout();
    const struct
    {
        PropertyKeyType key;
        const char *label;
    } colorEntries[] = {
        {PropertyKey::headerColor, QT_TR_NOOP("Month")},
        {PropertyKey::yearColor, QT_TR_NOOP("Year")},
        {PropertyKey::weekdayColor, QT_TR_NOOP("Weekday")},
        {PropertyKey::weekNumberColor, QT_TR_NOOP("Weeknumber")},
        {PropertyKey::saturdayColor, QT_TR_NOOP("Saturday")},
        {PropertyKey::sundayColor, QT_TR_NOOP("Sunday")},
        {PropertyKey::holidayColor, QT_TR_NOOP("Holiday")},
        {PropertyKey::gridColor, QT_TR_NOOP("Grid")},
        {PropertyKey::familyMemberColor, QT_TR_NOOP("Family Member")},
        {PropertyKey::backgroundColor, QT_TR_NOOP("Backgroundcolor")},
    };
    for (const auto &entry : colorEntries) {
        QWidget *row = createColorRow(entry.key, tr(entry.label));
        colorRows->addWidget(row);
        if (entry.key == PropertyKey::familyMemberColor)
            mFamilyMemberColorRow = row;
    }
    mCustomColorContainer = mContainer->addLayoutWidget(colorRows);
    mCustomColorContainer->hide();

    auto *opacity = new SliderValueWidget(0, 100, 1, QStringLiteral("%"), 100);
    opacity->setDecimals(0);
    mContainer->addLabeledWidget(tr("BackgroundOpacity"),
                                 addControl(PropertyKey::backgroundOpacity, QString(), opacity));

    QList<ControlChoice> columnCounts;
    for (int count = 1; count <= MaximumFamilyMembers; ++count)
        columnCounts.append({QString::number(count), count});
    mCountColumnsWidget =
        mContainer->addLabeledWidget(tr("Count Columns"), addControl(PropertyKey::countFamilyMember,
                                                                     QString(), new ComboBox, columnCounts));

    mFamilyMemberLayout = NonHideAbleSideBarContainerWidget::createVBoxLayout();
    mFamilyMemberTimer.setSingleShot(true);
    mFamilyMemberTimer.setInterval(animationDuration(kFamilyMemberDebounceMs));
    connect(&mFamilyMemberTimer, &QTimer::timeout, this, &CalendarPropertyWidget::onFamilyMemberEditFinished);
    mFamilyMemberContainer = mContainer->addLayoutWidget(mFamilyMemberLayout);
    mContainer->addHorizontalLine();

    mContainer->addWrappedWidget(
        addControl(PropertyKey::showWeekNumber, tr("Show Week Number"), new CheckBox));
    mContainer->addWrappedWidget(addControl(PropertyKey::showHolidays, tr("Show Holidays"), new CheckBox));

    // The chooser keeps the lists the loader holds now; its row is never shown.
    mHolidayListChooser = new HolidayListChooser(HolidayListLoader::instance()->lists());
    addControl(PropertyKey::holidayListKey, QString(), mHolidayListChooser);
    mHolidayListRow = mContainer->addWrappedWidget(mHolidayListChooser);
    mHolidayListRow->hide();
    mHolidaySetContainer = new TransparentWidget;
    mContainer->addWidget(mHolidaySetContainer);
    mAddSetButton = new FlatImageButton(tr("Add Set"));
    connect(mAddSetButton, &QPushButton::clicked, this, &CalendarPropertyWidget::onAddHolidaySet);
    mContainer->addWrappedWidget(mAddSetButton);

    mPresets.append(CalendarColorPreset::createLight(this));
    mPresets.append(CalendarColorPreset::createDark(this));
}

CalendarPropertyWidget::~CalendarPropertyWidget()
{
    // A drag still running ends as one closed step.
    onSliderFinished();
}

QWidget *CalendarPropertyWidget::addControl(PropertyKeyType key, const QString &label, QWidget *widget,
                                            const QList<ControlChoice> &choices)
{
    if (!widget)
        return nullptr;
    mControls.append({key, label, widget, choices});
    if (auto *checkBox = qobject_cast<CheckBox *>(widget)) {
        checkBox->setText(label);
        connect(checkBox, &QCheckBox::stateChanged, this, &CalendarPropertyWidget::controlToProperty);
    } else if (auto *box = qobject_cast<ComboBox *>(widget)) {
        for (const ControlChoice &choice : choices)
            box->addItem(QIcon(), choice.text);
        connect(box, &QComboBox::currentIndexChanged, this, &CalendarPropertyWidget::controlToProperty);
    } else if (auto *picker = qobject_cast<ColorPicker *>(widget)) {
        connect(picker, &ColorPicker::colorChanged, this, &CalendarPropertyWidget::controlToProperty);
    } else if (auto *slider = qobject_cast<SliderValueWidget *>(widget)) {
        slider->setObjectName(QString::fromLatin1(key.name()));
        connect(slider, &SliderValueWidget::valueChangedStarted, this,
                &CalendarPropertyWidget::onSliderStarted);
        connect(slider, &SliderValueWidget::valueChangedFinished, this,
                &CalendarPropertyWidget::onSliderFinished);
        connect(slider, &SliderValueWidget::valueChanged, this, &CalendarPropertyWidget::controlToProperty);
    } else if (auto *chooser = qobject_cast<HolidayListChooser *>(widget)) {
        connect(chooser, &HolidayListChooser::selectionChanged, this,
                &CalendarPropertyWidget::controlToProperty);
    }
    return widget;
}

QWidget *CalendarPropertyWidget::createColorRow(PropertyKeyType key, const QString &rowLabel)
{
    auto *row = new TransparentWidget;
    auto *layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(5);
    layout->addWidget(addControl(key, QString(), new ColorPicker));
    layout->addWidget(new QLabel(rowLabel), 1);
    return row;
}

ControlBinding *CalendarPropertyWidget::bindingOf(PropertyKeyType key)
{
    for (ControlBinding &binding : mControls) {
        if (binding.key == key)
            return &binding;
    }
    return nullptr;
}

ControlBinding *CalendarPropertyWidget::bindingOfWidget(const QObject *widget)
{
    if (!widget)
        return nullptr;
    for (ControlBinding &binding : mControls) {
        if (binding.widget == widget)
            return &binding;
    }
    return nullptr;
}

FlatImageButton *CalendarPropertyWidget::addSetButton() const
{
    return mAddSetButton.data();
}

Calendar *CalendarPropertyWidget::calendar() const
{
    return mCalendar.data();
}

QWidget *CalendarPropertyWidget::controlOf(PropertyKeyType key) const
{
    for (const ControlBinding &binding : mControls) {
        if (binding.key == key)
            return binding.widget;
    }
    return nullptr;
}

QList<QLineEdit *> CalendarPropertyWidget::familyMemberEdits() const
{
    QList<QLineEdit *> edits;
    for (const QPointer<QLineEdit> &edit : mFamilyMemberEdits) {
        if (edit)
            edits.append(edit.data());
    }
    return edits;
}

CalendarColorPresetWidget *CalendarPropertyWidget::presetWidget(int id) const
{
    for (CalendarColorPresetWidget *button : {mPresetWidget1, mPresetWidget2, mCustomPresetWidget}) {
        if (button->id() == id)
            return button;
    }
    return nullptr;
}

bool CalendarPropertyWidget::holidayListsLoaded() const
{
    return HolidayListLoader::instance()->hasLists();
}

// ---- binding

void CalendarPropertyWidget::controlToProperty()
{
    UpdatingGuard guard(this);
    if (!guard.isOutermost())
        return;
    const ControlBinding *binding = bindingOfWidget(sender());
    if (!binding)
        return;
    const PropertyKeyType key = binding->key;
    QWidget *widget = binding->widget;
    Calendar *calendar = mCalendar.data();
    if (!calendar)
        return;

    QVariant value;
    if (auto *checkBox = qobject_cast<CheckBox *>(widget)) {
        value = checkBox->isChecked();
        // Holidays switched on for a calendar without list show the chooser's list: the key is
        // one step, the state another.
        if (key == PropertyKey::showHolidays && value.toBool() && !calendar->showHolidays() &&
            calendar->holidayListKey().isEmpty()) {
            const QString listKey = mHolidayListChooser->selectedKey();
            calendar->setHolidayListKey(listKey);
            calendar->reloadPublicHolidays(listKey);
        }
    } else if (auto *box = qobject_cast<ComboBox *>(widget)) {
        const int index = box->currentIndex();
        if (index >= 0 && index < binding->choices.size())
            value = binding->choices.at(index).value;
    } else if (auto *picker = qobject_cast<ColorPicker *>(widget)) {
        value = picker->color();
    } else if (auto *slider = qobject_cast<SliderValueWidget *>(widget)) {
        value = slider->value() / 100.0;
    } else if (auto *chooser = qobject_cast<HolidayListChooser *>(widget)) {
        value = chooser->selectedKey();
    }

    bool macroOpened = false;
    if (value.isValid() && isColorConflictKey(key)) {
        QPointer<CalendarPropertyWidget> self(this);
        macroOpened = resolveColorConflict(key, value.value<QColor>());
        // The warning box runs an event loop: the panel or the calendar may be gone after it.
        if (!self)
            return;
        if (!mCalendar) {
            if (macroOpened)
                PropertyObserver::endMacro(calendar);
            return;
        }
    }

    if (value.isValid()) {
        if (key == PropertyKey::calendarStyle) {
            if (Project *project = calendar->project())
                project->setAttribute(ProductAttribute::calendarStyle, value.value<AttributeValue>());
        } else if (key == PropertyKey::holidayListKey) {
            calendar->setHolidayListKey(value.toString());
            calendar->reloadPublicHolidays(value.toString());
        } else if (!calendar->setProperty(key.name(), value)) {
            qDebug().noquote() << "CalendarPropertyWidget::controlToProperty - can not set property" << key
                               << "on class" << calendar->metaObject()->className();
        }
        updateControlVisibility(key);
        if (key == PropertyKey::countFamilyMember)
            createFamilyMembersWidget();
        if (key == PropertyKey::startYear) {
            updateYearInactiveState();
            QTimer::singleShot(0, this, &CalendarPropertyWidget::reloadYearList);
        }
    } else {
        qDebug().noquote()
            << "CalendarPropertyWidget::controlToProperty - can not get value from control for property"
            << key;
    }

    if (macroOpened && mCalendar)
        PropertyObserver::endMacro(mCalendar.data());
    triggerAnimation();
}

bool CalendarPropertyWidget::resolveColorConflict(PropertyKeyType key, const QColor &chosen)
{
    Calendar *calendar = mCalendar.data();
    if (!calendar || qobject_cast<CalendarStyleMonthlyPlanner *>(calendar->calendarStyle()))
        return false;
    const bool headerChosen = key == PropertyKey::headerColor;
    const PropertyKeyType other = headerChosen ? PropertyKey::backgroundColor : PropertyKey::headerColor;
    const QColor otherColor = headerChosen ? calendar->backgroundColor() : calendar->headerColor();
    if (chosen != otherColor)
        return false;

    QPointer<CalendarPropertyWidget> self(this);
    const QString part = headerChosen ? tr("Background") : tr("Header");
    QMessageBox::warning(nullptr, tr("Invalid Color"),
                         tr("The selected color is the same as your %1 color.").arg(part) +
                             QLatin1Char('\n') + tr("We automatically adjusted the color."),
                         QMessageBox::Ok);
    if (!self || !mCalendar)
        return false;
    calendar = mCalendar.data();

    const QColor adjusted(255 - otherColor.red(), 255 - otherColor.green(), 255 - otherColor.blue(),
                          otherColor.alpha());
    PropertyObserver::beginMacro(calendar, tr("Calendar Color Changed"));
    if (headerChosen)
        calendar->setBackgroundColor(adjusted);
    else
        calendar->setHeaderColor(adjusted);
    propertyToControl(other, true);
    // Changes made while the box was open (an undone style, say) were not shown.
    propertyToControl(PropertyKey::calendarStyle, true);
    return true;
}

void CalendarPropertyWidget::propertyToControl(PropertyKeyType property, bool force)
{
    UpdatingGuard guard(this);
    if (!force && !guard.isOutermost())
        return;
    const ControlBinding *binding = bindingOf(property);
    Calendar *calendar = mCalendar.data();
    if (!binding || !calendar)
        return;

    QVariant value;
    if (property == PropertyKey::calendarStyle) {
        if (Project *project = calendar->project())
            value = QVariant::fromValue(project->attribute(ProductAttribute::calendarStyle));
    } else {
        value = calendar->property(property.name());
    }
    if (!value.isValid())
        qDebug().noquote() << "CalendarPropertyWidget::propertyToControl - can not get property" << property
                           << "on class" << calendar->metaObject()->className();

    QWidget *widget = binding->widget;
    if (auto *checkBox = qobject_cast<CheckBox *>(widget)) {
        checkBox->setChecked(value.toBool());
    } else if (auto *box = qobject_cast<ComboBox *>(widget)) {
        int found = -1;
        for (int i = 0; i < binding->choices.size() && found < 0; ++i) {
            const QVariant &choice = binding->choices.at(i).value;
            if (property == PropertyKey::calendarStyle) {
                if (isSameStyleOption(choice.value<AttributeValue>(), value.value<AttributeValue>()))
                    found = i;
            } else if (choice == value) {
                found = i;
            }
        }
        if (found >= 0 && found < box->count()) {
            box->setCurrentIndex(found);
        } else if (property == PropertyKey::calendarStyle) {
            qDebug().noquote() << "CalendarPropertyWidget::propertyToControl - not have"
                               << value.value<AttributeValue>().id();
        } else {
            qDebug() << "CalendarPropertyWidget::propertyToControl - not have" << value;
        }
    } else if (auto *picker = qobject_cast<ColorPicker *>(widget)) {
        picker->setColor(value.value<QColor>());
    } else if (auto *slider = qobject_cast<SliderValueWidget *>(widget)) {
        slider->setValue(value.toDouble() * 100.0);
    } else if (auto *chooser = qobject_cast<HolidayListChooser *>(widget)) {
        chooser->setSelectedKey(value.toString());
        chooser->hide();
    }

    updateControlVisibility(property);
    triggerAnimation();
}

void CalendarPropertyWidget::updateFromSelection(const EditorSelectionState &state)
{
    PropertyWidget::updateFromSelection(state);
    DrawingProjectWidget *editor = editorWidget();
    Project *project = editor ? editor->project() : nullptr;
    mCalendar = project ? project->calendar() : nullptr;
    if (!mCalendar)
        return;

    mSelectedSheets.clear();
    for (Sheet *sheet : state.selection.sheets())
        mSelectedSheets.append(QPointer<Sheet>(sheet));

    QList<ControlChoice> styles;
    if (const Product *product = project->product()) {
        for (const AttributeValue &value : product->attributeValues(ProductAttribute::calendarStyle))
            styles.append({product->attributeValueLabel(value, -1), QVariant::fromValue(value)});
    }
    setComboChoices(mStyleComboBox, styles);

    reloadYearList();

    for (PropertyKeyType key :
         {PropertyKey::calendarStyle, PropertyKey::startMonth, PropertyKey::startYear, PropertyKey::language,
          PropertyKey::headerColor, PropertyKey::yearColor, PropertyKey::weekdayColor,
          PropertyKey::weekNumberColor, PropertyKey::saturdayColor, PropertyKey::sundayColor,
          PropertyKey::familyMemberColor, PropertyKey::backgroundColor, PropertyKey::backgroundOpacity,
          PropertyKey::showWeekNumber})
        propertyToControl(key);
    // A calendar that shows holidays without naming a list shows the chooser's list.
    if (mCalendar->showHolidays() && mCalendar->holidayListKey().isEmpty())
        mCalendar->reloadPublicHolidays(mHolidayListChooser->selectedKey());
    for (PropertyKeyType key :
         {PropertyKey::showHolidays, PropertyKey::holidayListKey, PropertyKey::holidayColor,
          PropertyKey::gridColor, PropertyKey::countFamilyMember})
        propertyToControl(key);

    createFamilyMembersWidget();
    reloadCalendarStyleList();
    propertyToPresetWidget();
    updateControlVisibility(PropertyKey::calendarStyle);
}

void CalendarPropertyWidget::onPropertyDidChange(PropertyObserver *property, PropertyKeyType propertyKey,
                                                 QVariant oldValue, QVariant newValue)
{
    Q_UNUSED(oldValue)
    if (isUpdating() || !mCalendar || !property)
        return;
    Calendar *calendar = mCalendar.data();
    if (property == calendar) {
        if (propertyKey == PropertyKey::startYear)
            reloadYearList();
        propertyToControl(propertyKey);
        if (propertyKey.name() && qstrcmp(propertyKey.name(), "reloadHolidaySetWidget") == 0)
            reloadCalendarStyleList();
        // The editors show the names of the model: a count change and an undone name rebuild them.
        if (propertyKey == PropertyKey::countFamilyMember || propertyKey == PropertyKey::familyMembers)
            createFamilyMembersWidget();
        if (propertyKey == PropertyKey::holidaySetKey) {
            for (CalendarSetWidget *row :
                 mHolidaySetContainer->findChildren<CalendarSetWidget *>(Qt::FindDirectChildrenOnly))
                row->updateActiveState();
        }
        propertyToPresetWidget();
    } else if (property == calendar->project() && propertyKey == PropertyKey::attribute) {
        const AttributeValue value = newValue.value<AttributeValue>();
        if (value.attributeKey() == ProductAttribute::calendarStyle)
            propertyToControl(PropertyKey::calendarStyle);
    }
}

void CalendarPropertyWidget::updateControlVisibility(PropertyKeyType key)
{
    if (key != PropertyKey::calendarStyle)
        return;
    Calendar *calendar = mCalendar.data();
    const bool hasStyle = calendar && calendar->hasCalendarStyle();
    const bool familyPlanner =
        calendar && qobject_cast<CalendarStyleFamilyPlanner *>(calendar->calendarStyle()) != nullptr;
    const bool listsLoaded = holidayListsLoaded();
    for (const ControlBinding &binding : std::as_const(mControls)) {
        if (binding.key == PropertyKey::calendarStyle)
            continue;
        if (binding.key != PropertyKey::holidayListKey)
            binding.widget->setVisible(hasStyle);
        if (binding.key == PropertyKey::gridColor)
            binding.widget->setVisible(true);
        if (!listsLoaded &&
            (binding.key == PropertyKey::holidayListKey || binding.key == PropertyKey::holidayColor ||
             binding.key == PropertyKey::showHolidays))
            binding.widget->setVisible(false);
    }
    mHolidaySetContainer->setVisible(hasStyle);
    if (mAddSetButton)
        mAddSetButton->setVisible(hasStyle);
    mCountColumnsWidget->setVisible(familyPlanner);
    mFamilyMemberContainer->setVisible(familyPlanner);
    mFamilyMemberColorRow->setVisible(familyPlanner);
}

void CalendarPropertyWidget::setComboChoices(ComboBox *box, const QList<ControlChoice> &choices)
{
    ControlBinding *binding = bindingOfWidget(box);
    if (!binding)
        return;
    binding->choices = choices;
    UpdatingGuard guard(this);
    box->clear();
    for (const ControlChoice &choice : choices)
        box->addItem(QIcon(), choice.text);
}

void CalendarPropertyWidget::reloadYearList()
{
    Calendar *calendar = mCalendar.data();
    if (!calendar)
        return;
    QList<ControlChoice> choices;
    const QList<int> years = Calendar::selectableYears(calendar->startYear());
    for (int year : years)
        choices.append({QString::number(year), year});
    UpdatingGuard guard(this);
    setComboChoices(mYearComboBox, choices);
    if (auto *model = qobject_cast<QStandardItemModel *>(mYearComboBox->model())) {
        for (int i = 0; i < years.size(); ++i) {
            if (Calendar::isYearSupported(years.at(i)))
                continue;
            if (QStandardItem *item = model->item(i))
                item->setEnabled(false);
        }
    }
    propertyToControl(PropertyKey::startYear, true);
    updateYearInactiveState();
}

void CalendarPropertyWidget::updateYearInactiveState()
{
    Calendar *calendar = mCalendar.data();
    if (!calendar)
        return;
    const QString wanted =
        calendar->hasUnsupportedStartYear() ? QStringLiteral("true") : QStringLiteral("false");
    if (mYearComboBox->property("showsInactiveValue").toString() == wanted)
        return;
    mYearComboBox->setProperty("showsInactiveValue", wanted);
    repolish(mYearComboBox);
    mYearComboBox->update();
}

// ---- opacity drag

void CalendarPropertyWidget::onSliderStarted()
{
    Calendar *calendar = mCalendar.data();
    if (!calendar || PropertyObserver::isGroupedChangeOpen(calendar))
        return;
    auto *slider = qobject_cast<SliderValueWidget *>(sender());
    if (!slider || slider->objectName() != QLatin1String(PropertyKey::backgroundOpacity.name()))
        return;
    beginDragGroupedChange(calendar,
                           QCoreApplication::translate("Calendar", "Calendar background opacity changed"),
                           nullptr, nullptr, slider);
}

void CalendarPropertyWidget::onSliderFinished()
{
    if (!isDragStepOpen() || isUpdating())
        return;
    UpdatingGuard guard(this);
    endDragStep();
}

// ---- colour presets

void CalendarPropertyWidget::presetControlToProperty()
{
    if (mPresetUpdating)
        return;
    QScopedValueRollback<bool> presetUpdating(mPresetUpdating, true);
    auto *button = qobject_cast<CalendarColorPresetWidget *>(sender());
    if (!button)
        return;
    bool showCustom = false;
    if (button->id() != CalendarColorPresetWidget::CustomId) {
        Calendar *calendar = mCalendar.data();
        for (const CalendarColorPreset *preset : std::as_const(mPresets)) {
            if (preset->id() != button->id())
                continue;
            // A step that changes nothing would still take the redo history away.
            if (calendar && !preset->isAppliedTo(calendar)) {
                PropertyObserver::beginMacro(calendar, tr("Change Calendar Preset"));
                preset->applyTo(calendar);
                PropertyObserver::endMacro(calendar);
            }
            break;
        }
    } else {
        showCustom = true;
    }
    if (mCustomColorContainer->isHidden() == showCustom) {
        mCustomColorContainer->setVisible(showCustom);
        triggerAnimation();
    }
    for (CalendarColorPresetWidget *widget : {mPresetWidget1, mPresetWidget2, mCustomPresetWidget})
        widget->setSelected(false);
    button->setSelected(true);
}

void CalendarPropertyWidget::propertyToPresetWidget()
{
    if (mPresetUpdating)
        return;
    QScopedValueRollback<bool> presetUpdating(mPresetUpdating, true);
    for (CalendarColorPresetWidget *widget : {mPresetWidget1, mPresetWidget2, mCustomPresetWidget})
        widget->setSelected(false);
    bool showCustom = !mCustomColorContainer->isHidden();
    bool matched = false;
    for (const CalendarColorPreset *preset : std::as_const(mPresets)) {
        if (!preset->matches(mCalendar.data()))
            continue;
        matched = true;
        showCustom = false;
        if (preset->id() == 2)
            mPresetWidget2->setSelected(true);
        else if (preset->id() == 1)
            mPresetWidget1->setSelected(true);
    }
    if (!matched) {
        mCustomPresetWidget->setSelected(true);
        showCustom = true;
    }
    if (mCustomColorContainer->isHidden() == showCustom) {
        mCustomColorContainer->setVisible(showCustom);
        triggerAnimation();
    }
}

// ---- family-planner columns

void CalendarPropertyWidget::createFamilyMembersWidget()
{
    if (mFamilyMemberLayout->count() > 0) {
        for (const QPointer<QLineEdit> &edit : std::as_const(mFamilyMemberEdits)) {
            if (edit)
                edit->disconnect(this);
        }
        const QList<QObject *> children = mFamilyMemberContainer->children();
        for (QObject *child : children)
            delete child;
        mFamilyMemberLayout = NonHideAbleSideBarContainerWidget::createVBoxLayout();
        mFamilyMemberContainer->setLayout(mFamilyMemberLayout);
    }
    mFamilyMemberEdits.clear();
    Calendar *calendar = mCalendar.data();
    if (!calendar)
        return;

    // The count comes from the project file: no more editors than the box offers.
    const int count = std::min(calendar->countFamilyMember(), int(MaximumFamilyMembers));
    const QStringList names = calendar->familyMembers().split(QLatin1Char(';'));
    for (int column = 0; column < count; ++column) {
        auto *editor = new TransparentWidget;
        auto *layout = new QVBoxLayout(editor);
        layout->setContentsMargins(0, 0, 0, 0);
        layout->setSpacing(0);
        layout->addWidget(new QLabel(tr("Title Column %1").arg(column + 1)));
        auto *edit = new QLineEdit;
        // The names are stored one after the other, each closed by ";": a name cannot hold one,
        // or it would spill into the next column and push the last name out.
        edit->setValidator(
            new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[^;]*")), edit));
        layout->addWidget(edit);
        if (column < names.size())
            edit->setText(names.at(column));
        connect(edit, &QLineEdit::editingFinished, this, &CalendarPropertyWidget::onFamilyMemberEditFinished);
        mFamilyMemberLayout->addWidget(editor);
        mFamilyMemberEdits.append(QPointer<QLineEdit>(edit));
    }
}

void CalendarPropertyWidget::onFamilyMemberEditFinished()
{
    QString value;
    for (const QPointer<QLineEdit> &edit : std::as_const(mFamilyMemberEdits)) {
        if (edit)
            value += edit->text() + QLatin1Char(';');
    }
    runGuarded([this, &value] {
        Calendar *calendar = mCalendar.data();
        if (calendar && value != calendar->familyMembers())
            calendar->setFamilyMembers(value);
    });
}

void CalendarPropertyWidget::onFamilyMemberEdited()
{
    mFamilyMemberTimer.start();
}

// ---- holiday sets

void CalendarPropertyWidget::onAddHolidaySet()
{
    QObject *context = nullptr;
    for (const QPointer<Sheet> &sheet : std::as_const(mSelectedSheets)) {
        context = sheet.data();
        break;
    }
    QPointer<CalendarPropertyWidget> self(this);
    CalendarHolidaySetSettingsWidget dialog(nullptr, context, nullptr);
    dialog.exec();
    if (!self)
        return;
    Calendar *calendar = mCalendar.data();
    if (!calendar || !dialog.isSaved() || !dialog.holidaySet())
        return;
    calendar->setHolidaySetActive(dialog.holidaySet(), true);
    CalendarSetWidget::emitReloadNotification(calendar);
}

void CalendarPropertyWidget::reloadCalendarStyleList()
{
    if (mPresetUpdating)
        return;
    // The call may come from a row's own signal: the rows go by deferred deletion.
    const QList<QObject *> children = mHolidaySetContainer->children();
    for (QObject *child : children) {
        if (auto *row = qobject_cast<QWidget *>(child)) {
            row->disconnect(this);
            row->hide();
            row->setParent(nullptr);
            row->deleteLater();
        }
    }
    delete mHolidaySetContainer->layout();

    const QList<CalendarHolidaySet *> sets = UserDefault::instance()->savedCalendarSets();
    if (!sets.isEmpty()) {
        QVBoxLayout *layout = NonHideAbleSideBarContainerWidget::createVBoxLayout();
        layout->setSpacing(10);
        mHolidaySetContainer->setLayout(layout);
        QObject *context = nullptr;
        for (const QPointer<Sheet> &sheet : std::as_const(mSelectedSheets)) {
            context = sheet.data();
            break;
        }
        for (CalendarHolidaySet *set : sets) {
            auto *row = new CalendarSetWidget(mCalendar.data(), set, context, this);
            connect(row, &CalendarSetWidget::reloadList, this,
                    &CalendarPropertyWidget::reloadCalendarStyleList);
            layout->addWidget(row);
        }
    }
    triggerAnimation();
}
