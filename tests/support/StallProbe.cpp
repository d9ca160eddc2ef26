#include "StallProbe.h"

#include <ctime>

namespace velmora::test {

qint64 threadCpuTimeNs()
{
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return qint64(now.tv_sec) * 1000000000 + now.tv_nsec;
}

StallProbe::StallProbe(QObject *parent) : QObject(parent)
{
    mTimer.setInterval(10);
    connect(&mTimer, &QTimer::timeout, this, [this] { tick(); });
}

void StallProbe::start()
{
    mLongestGapMs = 0;
    mLongestBusyNs = 0;
    mTicks = 0;
    mClock.start();
    mLastMs = 0;
    mLastCpuNs = threadCpuTimeNs();
    mTimer.start();
}

void StallProbe::stop()
{
    tick();
    mTimer.stop();
}

void StallProbe::tick()
{
    const qint64 now = mClock.elapsed();
    const qint64 cpu = threadCpuTimeNs();
    mLongestGapMs = qMax(mLongestGapMs, now - mLastMs);
    mLongestBusyNs = qMax(mLongestBusyNs, cpu - mLastCpuNs);
    mLastMs = now;
    mLastCpuNs = cpu;
    ++mTicks;
}

} // namespace velmora::test
