// Today's date, or the date the tests fixed.
#include "core/Clock.h"

#include <QMutex>
#include <QMutexLocker>

namespace {

QMutex s_clockMutex;
std::optional<QDate> s_fixedDate;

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
