// One public holiday of a holiday list: its day and its name per language code.
#pragma once

#include <QDate>
#include <QHash>
#include <QList>
#include <QLocale>
#include <QString>

class HolidayDate
{
public:
    HolidayDate() = default;
    // A holiday of that day without names, as the calendar searches its holidays with.
    explicit HolidayDate(const QDate &date) : mDate(date) {}
    HolidayDate(const QDate &date, const QHash<QString, QString> &names) : mDate(date), mNames(names) {}

    // The day; null when the list gave none or an unreadable one.
    QDate date() const { return mDate; }
    // Language code, as written in the list, to the holiday's name in that language.
    QHash<QString, QString> names() const { return mNames; }

    // The name for the locale's two-letter language code, else the "en" name; empty when the
    // holiday has neither.
    QString name(const QLocale &locale) const;

    // Two holidays are the same when they fall on the same day, whatever their names.
    bool operator==(const HolidayDate &other) const { return mDate == other.mDate; }
    bool operator!=(const HolidayDate &other) const { return !(*this == other); }

private:
    QDate mDate;
    QHash<QString, QString> mNames;
};
