/*
 * Shows one holiday set as a row and turns its check box and buttons into changes of the calendar
 * or of the saved sets. The box writes straight to the calendar, while editing and removing end in
 * a notification through PropertyObserver, on which the rows are rebuilt. Calendar and set are
 * held through QPointer, so the handlers test them before use. Both dialogs run nested event loops
 * in which this row can be deleted, so the code after them touches no member until that is ruled
 * out.
 */
#include "gui/CalendarSetWidget.h"

#include "core/UserDefault.h"
#include "gui/CalendarHolidaySetSettingsWidget.h"
#include "gui/CheckBox.h"
#include "gui/GuiHelpers.h"
#include "gui/MainWindow.h"
#include "gui/SvgImageButton.h"
#include "model/Calendar.h"
#include "model/CalendarHolidaySet.h"
#include "util/Utilities.h"

#include <QHBoxLayout>
#include <QMessageBox>
#include <QSignalBlocker>

CalendarSetWidget::CalendarSetWidget(Calendar *calendar, CalendarHolidaySet *set, QObject *context,
                                     QWidget *parent)
    : TransparentWidget(parent), mCalendar(calendar), mSet(set), mContext(context)
{
    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);

    mActiveBox = new CheckBox(mnemonicFree(set ? set->name() : QString()));
    // Set before the connection below, so that showing the initial state does not run onSetActive
    // and write to the calendar.
    mActiveBox->setChecked(isActive());
    connect(mActiveBox, &QCheckBox::stateChanged, this, &CalendarSetWidget::onSetActive);
    layout->addWidget(mActiveBox);
    layout->addStretch();

    mRemoveButton = new SvgImageButton;
    mRemoveButton->setObjectName(QStringLiteral("RemoveCalendarSet"));
    mModifyButton = new SvgImageButton;
    mModifyButton->setObjectName(QStringLiteral("ModifyCalendarSet"));
    layout->addWidget(mModifyButton, 0, Qt::AlignRight);
    layout->addWidget(mRemoveButton, 0, Qt::AlignRight);
    connect(mModifyButton, &QPushButton::pressed, this, &CalendarSetWidget::onModifySet);
    connect(mRemoveButton, &QPushButton::pressed, this, &CalendarSetWidget::onRemoveSet);
}

bool CalendarSetWidget::isActive() const
{
    return mCalendar && mSet && mCalendar->activeHolidaySets().contains(mSet.data());
}

void CalendarSetWidget::updateActiveState()
{
    // Without the blocker, stateChanged would run onSetActive and write the state just read back
    // to the calendar.
    const QSignalBlocker blocker(mActiveBox);
    mActiveBox->setChecked(isActive());
}

void CalendarSetWidget::onSetActive()
{
    if (mCalendar && mSet)
        mCalendar->setHolidaySetActive(mSet.data(), mActiveBox->isChecked());
}

void CalendarSetWidget::onModifySet()
{
    if (!mSet)
        return;
    // Copied to the stack because `this` may be gone after exec(); emitReloadNotification is
    // static, so the last call needs no member either.
    QPointer<Calendar> calendar = mCalendar;
    {
        CalendarHolidaySetSettingsWidget dialog(mSet.data(), mContext.data(), nullptr);
        dialog.exec();
    }
    // A notification only: the panel rebuilds its rows (this one among them, which may be gone
    // already when the rows were rebuilt while the dialog was open).
    emitReloadNotification(calendar.data());
}

PropertyKeyType CalendarSetWidget::reloadNotificationKey()
{
    static constexpr char text[] = "reloadHolidaySetWidget";
    return PropertyKeyType(text);
}

void CalendarSetWidget::emitReloadNotification(Calendar *calendar)
{
    if (calendar)
        PropertyObserver::emitPropertyDidChange(calendar, calendar, reloadNotificationKey(), QString(),
                                                QStringLiteral("DEADBEEF"));
}

void CalendarSetWidget::onRemoveSet()
{
    QMessageBox box(mainWindow());
    box.setText(tr("Remove Calendar Style"));
    box.setInformativeText(tr("Do you really want to remove this Calendar Style?"));
    box.setStandardButtons(QMessageBox::Yes | QMessageBox::No);
    box.setDefaultButton(QMessageBox::Yes);
    QPointer<CalendarSetWidget> self(this);
    // The order of the tests matters: `self` must be checked before mSet, which is a member of a
    // row that may have died while the question was open.
    if (box.exec() != QMessageBox::Yes || !self || !mSet)
        return;
    UserDefault::instance()->removeSavedCalendarSet(mSet.data());
    // The calendar's pages no longer paint the removed set's dates; the notification has the
    // panel rebuild its rows too.
    if (mCalendar)
        emitReloadNotification(mCalendar.data());
    else
        emit reloadList();
}

void CalendarSetWidget::closeEvent(QCloseEvent *event)
{
    TransparentWidget::closeEvent(event);
}
