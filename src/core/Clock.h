// The program's calendar clock: today's date and the current year, which tests may fix.
#pragma once

#include <QDate>

#include <optional>

class Clock
{
public:
    // The local date, or the date fixed for testing.
    static QDate currentDate();
    static int currentYear() { return currentDate().year(); }

    // Fixes the date that currentDate gives (std::nullopt returns to the local date).
    static void setCurrentDateForTesting(std::optional<QDate> date);
};
