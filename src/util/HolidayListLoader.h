// The public-holiday lists the calendars print, by the key a calendar stores in its
// "holidayListKey". The lists come from the holiday service; until it has delivered any, no key
// selects a list.
#pragma once

#include "util/PublicHoliday.h"

#include <QHash>
#include <QObject>
#include <QString>

#include <functional>

class HolidayListLoader : public QObject
{
    Q_OBJECT

public:
    using Lookup = std::function<PublicHolidayList(const QString &key)>;

    // The one loader, created on the first call (GUI thread).
    static HolidayListLoader *instance();

    // The entries the key selects; empty when it selects no list.
    PublicHolidayList holidaysForKey(const QString &key) const;

    // Stores the lists by key, replacing the ones held.
    void setHolidayLists(const QHash<QString, PublicHolidayList> &lists);

    // Tests: answers holidaysForKey through the function instead (an empty function resets).
    static void setLookupForTesting(Lookup lookup);

private:
    HolidayListLoader();

    QHash<QString, PublicHolidayList> mLists;
};
