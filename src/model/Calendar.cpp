// Calendar settings: construction state, getters and the undoable setters.
#include "model/Calendar.h"

#include "model/CalendarStyle.h"
#include "model/PropertyKeys.h"

Calendar::Calendar() = default;

Calendar::~Calendar() = default;

int Calendar::startMonth() const
{
    return mStartMonth;
}

void Calendar::setStartMonth(int startMonth)
{
    setUndoable(this, mStartMonth, startMonth, PropertyKey::startMonth,
                QT_TR_NOOP("Calendar start month changed"));
}

int Calendar::countFamilyMember() const
{
    return mCountFamilyMember;
}

void Calendar::setCountFamilyMember(int countFamilyMember)
{
    setUndoable(this, mCountFamilyMember, countFamilyMember, PropertyKey::countFamilyMember,
                QT_TR_NOOP("Calendar count family member changed"));
}

QString Calendar::familyMembers() const
{
    return mFamilyMembers;
}

void Calendar::setFamilyMembers(const QString &familyMembers)
{
    setUndoable(this, mFamilyMembers, familyMembers, PropertyKey::familyMembers,
                QT_TR_NOOP("Family Members Changed"));
}

QColor Calendar::familyMemberColor() const
{
    return mFamilyMemberColor;
}

void Calendar::setFamilyMemberColor(const QColor &familyMemberColor)
{
    setUndoable(this, mFamilyMemberColor, familyMemberColor, PropertyKey::familyMemberColor,
                QT_TR_NOOP("Family Member color changed"));
}

int Calendar::startYear() const
{
    return mStartYear;
}

void Calendar::setStartYear(int startYear)
{
    setUndoable(this, mStartYear, startYear, PropertyKey::startYear,
                QT_TR_NOOP("Calendar start year changed"));
}

QLocale Calendar::language() const
{
    return mLanguage;
}

void Calendar::setLanguage(const QLocale &language)
{
    setUndoable(this, mLanguage, language, PropertyKey::language, QT_TR_NOOP("Calendar language changed"));
}

double Calendar::backgroundOpacity() const
{
    return mBackgroundOpacity;
}

void Calendar::setBackgroundOpacity(double backgroundOpacity)
{
    setUndoable(this, mBackgroundOpacity, backgroundOpacity, PropertyKey::backgroundOpacity,
                QT_TR_NOOP("Calendar background opacity changed"));
}

QColor Calendar::backgroundColor() const
{
    return mBackgroundColor;
}

void Calendar::setBackgroundColor(const QColor &backgroundColor)
{
    setUndoable(this, mBackgroundColor, backgroundColor, PropertyKey::backgroundColor,
                QT_TR_NOOP("Calendar background color changed"));
}

QColor Calendar::headerColor() const
{
    return mHeaderColor;
}

void Calendar::setHeaderColor(const QColor &headerColor)
{
    setUndoable(this, mHeaderColor, headerColor, PropertyKey::headerColor,
                QT_TR_NOOP("Calendar header color changed"));
}

QColor Calendar::weekdayColor() const
{
    return mWeekdayColor;
}

void Calendar::setWeekdayColor(const QColor &weekdayColor)
{
    setUndoable(this, mWeekdayColor, weekdayColor, PropertyKey::weekdayColor,
                QT_TR_NOOP("Calendar weekday color changed"));
}

QColor Calendar::saturdayColor() const
{
    return mSaturdayColor;
}

void Calendar::setSaturdayColor(const QColor &saturdayColor)
{
    setUndoable(this, mSaturdayColor, saturdayColor, PropertyKey::saturdayColor,
                QT_TR_NOOP("Calendar saturday color changed"));
}

QColor Calendar::sundayColor() const
{
    return mSundayColor;
}

void Calendar::setSundayColor(const QColor &sundayColor)
{
    setUndoable(this, mSundayColor, sundayColor, PropertyKey::sundayColor,
                QT_TR_NOOP("Calendar sunday color changed"));
}

QColor Calendar::holidayColor() const
{
    return mHolidayColor;
}

void Calendar::setHolidayColor(const QColor &holidayColor)
{
    setUndoable(this, mHolidayColor, holidayColor, PropertyKey::holidayColor,
                QT_TR_NOOP("Calendar holiday color changed"));
}

QColor Calendar::gridColor() const
{
    return mGridColor;
}

void Calendar::setGridColor(const QColor &gridColor)
{
    setUndoable(this, mGridColor, gridColor, PropertyKey::gridColor,
                QT_TR_NOOP("Calendar grid color changed"));
}

QColor Calendar::yearColor() const
{
    return mYearColor;
}

void Calendar::setYearColor(const QColor &yearColor)
{
    setUndoable(this, mYearColor, yearColor, PropertyKey::yearColor,
                QT_TR_NOOP("Calendar year color changed"));
}

QColor Calendar::weekNumberColor() const
{
    return mWeekNumberColor;
}

void Calendar::setWeekNumberColor(const QColor &weekNumberColor)
{
    setUndoable(this, mWeekNumberColor, weekNumberColor, PropertyKey::weekNumberColor,
                QT_TR_NOOP("Calendar weeknumber color changed"));
}

CalendarStyle *Calendar::calendarStyle() const
{
    return mCalendarStyle.data();
}

int Calendar::showWeekNumber() const
{
    return mShowWeekNumber;
}

void Calendar::setShowWeekNumber(int showWeekNumber)
{
    setUndoable(this, mShowWeekNumber, showWeekNumber, PropertyKey::showWeekNumber,
                QT_TR_NOOP("Calendar show week number changed"));
}

QString Calendar::holidayListKey() const
{
    return mHolidayListKey;
}

void Calendar::setHolidayListKey(const QString &holidayListKey)
{
    setUndoable(this, mHolidayListKey, holidayListKey, PropertyKey::holidayListKey,
                QT_TR_NOOP("Holiday List Key Changed"));
}

int Calendar::showHolidays() const
{
    return mShowHolidays;
}

void Calendar::setShowHolidays(int showHolidays)
{
    setUndoable(this, mShowHolidays, showHolidays, PropertyKey::showHolidays,
                QT_TR_NOOP("Calendar show Holidays changed"));
}

QString Calendar::holidaySetKey() const
{
    return mHolidaySetKey;
}

void Calendar::setHolidaySetKey(const QString &holidaySetKey)
{
    setUndoable(this, mHolidaySetKey, holidaySetKey, PropertyKey::holidaySetKey,
                QT_TR_NOOP("Holiday Set Key Changed"));
}

double Calendar::marginLeft() const
{
    return mMarginLeft;
}

void Calendar::setMarginLeft(double marginLeft)
{
    setUndoable(this, mMarginLeft, marginLeft, PropertyKey::marginLeft,
                QT_TR_NOOP("Calendar margin left changed"));
}

double Calendar::marginRight() const
{
    return mMarginRight;
}

void Calendar::setMarginRight(double marginRight)
{
    setUndoable(this, mMarginRight, marginRight, PropertyKey::marginRight,
                QT_TR_NOOP("Calendar margin right changed"));
}

void Calendar::replaceCalendarStyle(CalendarStyle *style)
{
    CalendarStyle *previous = mCalendarStyle.data();
    if (style == previous)
        return;
    if (style) {
        setObserverParent(style, this);
        style->connectToRoot();
    }
    mCalendarStyle = style;
    notifyPropertyDidChange(this, this, PropertyKey::calendarStyle, QVariant::fromValue(previous),
                            QVariant::fromValue(style));
    delete previous;
}

// The calendar's attributes come with its XML form; until then the element stays empty.
void Calendar::initFromNode(const QDomElement &, SaveMode) {}

void Calendar::saveToNode(QDomElement &, SaveMode) {}
