// The program's clock: today's date, the current year and the local date-time, which tests may fix.
#pragma once

#include <QDate>
#include <QDateTime>

#include <optional>

class Clock
{
public:
    // The local date, or the date fixed for testing.
    static QDate currentDate();
    static int currentYear() { return currentDate().year(); }

    // Fixes the date that currentDate gives (std::nullopt returns to the local date).
    static void setCurrentDateForTesting(std::optional<QDate> date);

    // The local date-time, or the one fixed for testing (to the millisecond).
    static QDateTime currentDateTime();
    // Fixes the date-time that currentDateTime gives (std::nullopt returns to the local clock).
    // It does not change currentDate, which has its own fix.
    static void setCurrentDateTimeForTesting(std::optional<QDateTime> dateTime);
};
