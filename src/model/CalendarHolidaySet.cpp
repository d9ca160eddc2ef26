// A holiday set: its values, its holidays and its XML form.
#include "model/CalendarHolidaySet.h"

#include "util/Utilities.h"

namespace {

const QString kName = QStringLiteral("name");
const QString kHash = QStringLiteral("hash");
const QString kStandardType = QStringLiteral("standardType");

} // namespace

CalendarHolidaySet::CalendarHolidaySet() = default;

CalendarHolidaySet::~CalendarHolidaySet()
{
    qDeleteAll(mHolidays);
}

void CalendarHolidaySet::setName(const QString &name)
{
    mName = name;
}

void CalendarHolidaySet::setHash(const QString &hash)
{
    mHash = hash;
}

// A copy of the list: changing it leaves the set as it is, but the pointers are the set's own
// holidays.
CalendarHolidayList CalendarHolidaySet::calendarHolidays() const
{
    return mHolidays;
}

void CalendarHolidaySet::setStandardType(int type)
{
    mStandardType = type;
}

void CalendarHolidaySet::addHoliday(CalendarHoliday *holiday)
{
    // Null is dropped, so saveToNode can use each entry unchecked. Duplicates are not looked for;
    // add a holiday once, since the destructor deletes each entry.
    if (holiday)
        mHolidays.append(holiday);
}

bool CalendarHolidaySet::removeHoliday(CalendarHoliday *holiday)
{
    // Matches by pointer, so an equal holiday at another address is not found and gives false.
    return mHolidays.removeOne(holiday);
}

void CalendarHolidaySet::initDefaults()
{
    setName(QString());
    setHash(createUniqueId(false));
    setStandardType(CalendarHoliday::Event);
}

void CalendarHolidaySet::initFromNode(const QDomElement &element, SaveMode mode)
{
    setName(element.attribute(kName));
    setHash(element.attribute(kHash));
    // Text that is not a number also gives 0.
    setStandardType(element.attribute(kStandardType, QStringLiteral("0")).toInt());
    initChildrenFromNode(element, mode);
}

void CalendarHolidaySet::saveToNode(XmlElement &element, SaveMode mode)
{
    element.setAttribute(kName, mName);
    element.setAttribute(kHash, mHash);
    element.setAttribute(kStandardType, mStandardType);
    for (CalendarHoliday *holiday : std::as_const(mHolidays))
        saveToChildElement(holiday, element, mode);
}

bool CalendarHolidaySet::appendInitFromNodeStorableChild(Storable *child)
{
    // qobject_cast cannot start from a Storable pointer, which is no QObject. A null child fails
    // the cast too and is refused.
    auto *holiday = dynamic_cast<CalendarHoliday *>(child);
    if (!holiday)
        return false;
    addHoliday(holiday);
    return true;
}
