// The calendar colour presets.
#include "gui/CalendarColorPreset.h"

#include "model/Calendar.h"

namespace {

// A grey of the level, made as the design tools give it and kept as 8-bit RGB.
QColor grey(float level)
{
    // QColor keeps 16-bit channels and compares them exactly. The trip through rgb() cuts each to
    // 8 bits, so 0.26 becomes 66 of 255 and equals the same grey built from an 8-bit value; the
    // unrounded float colour would not.
    return QColor(QColor::fromRgbF(level, level, level, 1.0f).rgb());
}

} // namespace

// Ten arguments share one type, so a swapped pair still compiles. Sunday comes after the grid
// colour, apart from Saturday and the holiday.
CalendarColorPreset::CalendarColorPreset(int id, const QColor &backgroundColor, const QColor &headerColor,
                                         const QColor &weekdayColor, const QColor &weekNumberColor,
                                         const QColor &saturdayColor, const QColor &holidayColor,
                                         const QColor &yearColor, const QColor &gridColor,
                                         const QColor &sundayColor, const QColor &familyMemberColor,
                                         QObject *parent)
    : QObject(parent), mBackgroundColor(backgroundColor), mHeaderColor(headerColor),
      mWeekdayColor(weekdayColor), mWeekNumberColor(weekNumberColor), mSaturdayColor(saturdayColor),
      mHolidayColor(holidayColor), mYearColor(yearColor), mGridColor(gridColor), mSundayColor(sundayColor),
      mFamilyMemberColor(familyMemberColor), mId(id)
{
}

// The parent owns the new preset; with a null parent, the caller must delete it.
CalendarColorPreset *CalendarColorPreset::createLight(QObject *parent)
{
    const QColor dark = grey(0.26f);
    // The year is a mid grey (120) and the grid a pale one (235); all other text shares the dark
    // grey.
    return new CalendarColorPreset(1, QColor(Qt::white), dark, dark, dark, dark, dark, grey(0.47f),
                                   grey(0.92f), dark, dark, parent);
}

CalendarColorPreset *CalendarColorPreset::createDark(QObject *parent)
{
    const QColor light = grey(0.92f);
    const QColor white(Qt::white);
    // Here the header, holidays and Sundays are white, while weekdays, week numbers, Saturdays and
    // family members take the light grey.
    return new CalendarColorPreset(2, QColor(Qt::black), white, light, light, light, white, grey(0.66f),
                                   grey(0.13f), white, light, parent);
}

bool CalendarColorPreset::matches(const Calendar *calendar) const
{
    if (!calendar)
        return false;
    // The comparison is exact and includes alpha, so a slightly transparent white background does
    // not match the light preset.
    return calendar->backgroundColor() == mBackgroundColor && calendar->headerColor() == mHeaderColor &&
           calendar->weekdayColor() == mWeekdayColor && calendar->saturdayColor() == mSaturdayColor &&
           calendar->holidayColor() == mHolidayColor && calendar->yearColor() == mYearColor &&
           calendar->gridColor() == mGridColor && calendar->sundayColor() == mSundayColor &&
           calendar->familyMemberColor() == mFamilyMemberColor;
}

bool CalendarColorPreset::isAppliedTo(const Calendar *calendar) const
{
    // matches() goes first because it returns false for a null calendar, which keeps the second
    // operand from dereferencing it.
    return matches(calendar) && calendar->weekNumberColor() == mWeekNumberColor;
}

void CalendarColorPreset::applyTo(Calendar *calendar) const
{
    if (!calendar)
        return;
    // Between these setters the calendar holds a mix of old and new colours, so matches() can be
    // false until the last differing one is written.
    calendar->setBackgroundColor(mBackgroundColor);
    calendar->setHeaderColor(mHeaderColor);
    calendar->setWeekdayColor(mWeekdayColor);
    // Needed although matches() ignores it: isAppliedTo() would otherwise stay false after
    // applying.
    calendar->setWeekNumberColor(mWeekNumberColor);
    calendar->setSaturdayColor(mSaturdayColor);
    calendar->setHolidayColor(mHolidayColor);
    calendar->setYearColor(mYearColor);
    calendar->setGridColor(mGridColor);
    calendar->setSundayColor(mSundayColor);
    calendar->setFamilyMemberColor(mFamilyMemberColor);
}
