// A built-in colour set of a calendar: the ten colours of the month grid, applied together from
// the calendar panel's round buttons. Presets never change after construction and are not stored.
#pragma once

#include <QColor>
#include <QObject>

class Calendar;

class CalendarColorPreset : public QObject
{
    Q_OBJECT

public:
    CalendarColorPreset(int id, const QColor &backgroundColor, const QColor &headerColor,
                        const QColor &weekdayColor, const QColor &weekNumberColor,
                        const QColor &saturdayColor, const QColor &holidayColor, const QColor &yearColor,
                        const QColor &gridColor, const QColor &sundayColor, const QColor &familyMemberColor,
                        QObject *parent = nullptr);

    // The two built-in presets, preset 1 (light) first.
    static CalendarColorPreset *createLight(QObject *parent);
    static CalendarColorPreset *createDark(QObject *parent);

    int id() const { return mId; }
    QColor backgroundColor() const { return mBackgroundColor; }
    QColor headerColor() const { return mHeaderColor; }
    QColor weekdayColor() const { return mWeekdayColor; }
    QColor weekNumberColor() const { return mWeekNumberColor; }
    QColor saturdayColor() const { return mSaturdayColor; }
    QColor holidayColor() const { return mHolidayColor; }
    QColor yearColor() const { return mYearColor; }
    QColor gridColor() const { return mGridColor; }
    QColor sundayColor() const { return mSundayColor; }
    QColor familyMemberColor() const { return mFamilyMemberColor; }

    // The calendar shows this preset: every colour but the week number's is equal. False without
    // a calendar.
    bool matches(const Calendar *calendar) const;
    // Whether the calendar has all ten colours already, so that applying changes nothing.
    bool isAppliedTo(const Calendar *calendar) const;
    // Writes the ten colours with the calendar's setters (the caller brackets them in one step).
    void applyTo(Calendar *calendar) const;

private:
    QColor mBackgroundColor;
    QColor mHeaderColor;
    QColor mWeekdayColor;
    QColor mWeekNumberColor;
    QColor mSaturdayColor;
    QColor mHolidayColor;
    QColor mYearColor;
    QColor mGridColor;
    QColor mSundayColor;
    QColor mFamilyMemberColor;
    int mId = 0;
};
