// A holiday: its values and its XML form.
#include "model/CalendarHoliday.h"

namespace {

const QString kHolidayType = QStringLiteral("holidayType");
const QString kHolidayDescription = QStringLiteral("holidayDescription");
const QString kDate = QStringLiteral("date");
const QString kDateFormat = QStringLiteral("yyyyMMdd");

} // namespace

CalendarHoliday::CalendarHoliday() = default;

CalendarHoliday::~CalendarHoliday() = default;

void CalendarHoliday::setDate(const QDate &date)
{
    mDate = date;
}

void CalendarHoliday::setHolidayDescription(const QString &description)
{
    mHolidayDescription = description;
}

void CalendarHoliday::setHolidayType(int type)
{
    mHolidayType = type;
}

void CalendarHoliday::initDefaults()
{
    setHolidayType(Event);
    setHolidayDescription(QString());
    setDate(QDate::currentDate());
}

void CalendarHoliday::initFromNode(const QDomElement &element, SaveMode)
{
    setHolidayType(element.attribute(kHolidayType, QStringLiteral("0")).toInt());
    setHolidayDescription(element.attribute(kHolidayDescription));
    setDate(QDate::fromString(element.attribute(kDate), kDateFormat));
}

void CalendarHoliday::saveToNode(QDomElement &element, SaveMode)
{
    element.setAttribute(kHolidayType, mHolidayType);
    element.setAttribute(kHolidayDescription, mHolidayDescription);
    element.setAttribute(kDate, mDate.toString(kDateFormat));
}
