// Today's date and the local date-time, or the values the tests fixed.
#include "core/Clock.h"

#include <QMutex>
#include <QMutexLocker>

namespace {

// One lock serves both fixes: a getter copies the value out while it holds the lock, so a fix set
// on another thread is not read half written. An empty optional means the system clock.
QMutex s_clockMutex;
std::optional<QDate> s_fixedDate;
std::optional<QDateTime> s_fixedDateTime;

} // namespace

QDate Clock::currentDate()
{
    QMutexLocker locker(&s_clockMutex);
    return s_fixedDate ? *s_fixedDate : QDate::currentDate();
}

void Clock::setCurrentDateForTesting(std::optional<QDate> date)
{
    QMutexLocker locker(&s_clockMutex);
    s_fixedDate = date;
}

QDateTime Clock::currentDateTime()
{
    QMutexLocker locker(&s_clockMutex);
    return s_fixedDateTime ? *s_fixedDateTime : QDateTime::currentDateTime();
}

void Clock::setCurrentDateTimeForTesting(std::optional<QDateTime> dateTime)
{
    QMutexLocker locker(&s_clockMutex);
    s_fixedDateTime = dateTime;
}
