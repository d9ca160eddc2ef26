#include "EventLoopProbe.h"

#include <algorithm>

namespace velmora::test {

EventLoopProbe::EventLoopProbe()
{
    mTimer.setTimerType(Qt::PreciseTimer);
    mTimer.setInterval(1);
    connect(&mTimer, &QTimer::timeout, this, &EventLoopProbe::tick);
}

void EventLoopProbe::start()
{
    mLongestMs = 0.0;
    mTicks = 0;
    mClock.start();
    mLastNs = 0;
    mTimer.start();
}

void EventLoopProbe::stop()
{
    tick();
    mTimer.stop();
}

void EventLoopProbe::tick()
{
    const qint64 now = mClock.nsecsElapsed();
    mLongestMs = std::max(mLongestMs, double(now - mLastNs) / 1e6);
    mLastNs = now;
    ++mTicks;
}

} // namespace velmora::test
