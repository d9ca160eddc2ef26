// One entry of a public-holiday list: a date and its name per two-letter language code.
#pragma once

#include <QDate>
#include <QHash>
#include <QLocale>
#include <QString>

class PublicHoliday
{
public:
    PublicHoliday() = default;
    PublicHoliday(const QDate &date, const QHash<QString, QString> &names) : mDate(date), mNames(names) {}

    QDate date() const { return mDate; }
    QHash<QString, QString> names() const { return mNames; }

    // The name for the locale's two-letter language code, else the "en" name (empty when neither
    // exists).
    QString name(const QLocale &locale) const;

private:
    QDate mDate;
    QHash<QString, QString> mNames;
};

using PublicHolidayList = QList<PublicHoliday>;
