// One holiday list of the maker's holiday file, or one of its regions: the list's key (its element
// name in the file), its display names, its own holidays and its nested regions, all in file order.
#pragma once

#include "util/HolidayDate.h"

#include <QHash>
#include <QList>
#include <QString>

class HolidayList
{
public:
    HolidayList() = default;
    HolidayList(const QString &key, const QHash<QString, QString> &names, const QList<HolidayDate> &dates,
                const QList<HolidayList> &regions)
        : mKey(key), mNames(names), mDates(dates), mRegions(regions)
    {
    }

    QString key() const { return mKey; }
    // Language code, as written in the file, to the list's display name.
    QHash<QString, QString> names() const { return mNames; }
    QList<HolidayDate> dates() const { return mDates; }
    QList<HolidayList> regions() const { return mRegions; }

    // The name in the user interface's language (LocalisationUtilities::currentLanguageCode),
    // else the key.
    QString displayName() const;

private:
    QString mKey;
    QHash<QString, QString> mNames;
    QList<HolidayDate> mDates;
    QList<HolidayList> mRegions;
};
