// One saved holiday set in the calendar panel: a check box that makes the set active for the
// panel's calendar, and buttons that edit ("ModifyCalendarSet") and remove ("RemoveCalendarSet")
// the set.
#pragma once

#include "gui/TransparentWidget.h"
#include "model/PropertyKeyType.h"

#include <QPointer>

class Calendar;
class CalendarHolidaySet;
class CheckBox;
class SvgImageButton;

class CalendarSetWidget : public TransparentWidget
{
    Q_OBJECT

public:
    CalendarSetWidget(Calendar *calendar, CalendarHolidaySet *set, QObject *context,
                      QWidget *parent = nullptr);

    // The notification that has the calendar panel rebuild its rows ("reloadHolidaySetWidget",
    // recognised by its text): no undo step, no stored change.
    static PropertyKeyType reloadNotificationKey();
    static void emitReloadNotification(Calendar *calendar);

    // Checks the box, without a report, exactly when the calendar uses the set.
    void updateActiveState();

    CalendarHolidaySet *holidaySet() const { return mSet; }
    CheckBox *activeBox() const { return mActiveBox; }
    SvgImageButton *removeButton() const { return mRemoveButton; }
    SvgImageButton *modifyButton() const { return mModifyButton; }

signals:
    // The row's set was removed from the saved sets.
    void reloadList();

public slots:
    void onSetActive();
    void onModifySet();
    void onRemoveSet();

protected:
    void closeEvent(QCloseEvent *event) override;

private:
    bool isActive() const;

    QPointer<Calendar> mCalendar;
    QPointer<CalendarHolidaySet> mSet;
    CheckBox *mActiveBox = nullptr;
    SvgImageButton *mRemoveButton = nullptr;
    SvgImageButton *mModifyButton = nullptr;
    QPointer<QObject> mContext;
};
