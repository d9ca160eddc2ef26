// The public-holiday lists by key.
#include "util/HolidayListLoader.h"

namespace {

HolidayListLoader::Lookup &testLookup()
{
    static HolidayListLoader::Lookup lookup;
    return lookup;
}

} // namespace

HolidayListLoader *HolidayListLoader::instance()
{
    static HolidayListLoader *const loader = new HolidayListLoader();
    return loader;
}

HolidayListLoader::HolidayListLoader() : QObject(nullptr) {}

PublicHolidayList HolidayListLoader::holidaysForKey(const QString &key) const
{
    if (testLookup())
        return testLookup()(key);
    if (key.isEmpty())
        return {};
    return mLists.value(key);
}

void HolidayListLoader::setHolidayLists(const QHash<QString, PublicHolidayList> &lists)
{
    mLists = lists;
}

void HolidayListLoader::setLookupForTesting(Lookup lookup)
{
    testLookup() = std::move(lookup);
}
