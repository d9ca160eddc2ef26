// Measures how long the event loop of the current thread is kept from turning: a 10 ms timer notes
// the wall-clock gap between its ticks and, apart from it, the time the thread itself spent
// running in that gap (its CPU time). A loaded machine can hold the thread off for a while without
// the thread doing anything; the busy time is what the code under test costs the loop.
#pragma once

#include <QElapsedTimer>
#include <QObject>
#include <QTimer>

namespace velmora::test {

class StallProbe : public QObject
{
public:
    explicit StallProbe(QObject *parent = nullptr);
    void start();
    void stop();

    // The longest wall-clock gap between two turns, in ms.
    qint64 longestGapMs() const { return mLongestGapMs; }
    // The longest time the thread ran between two turns, in ms.
    qint64 longestBusyMs() const { return mLongestBusyNs / 1000000; }
    int ticks() const { return mTicks; }

private:
    void tick();

    QTimer mTimer;
    QElapsedTimer mClock;
    qint64 mLastMs = 0;
    qint64 mLastCpuNs = 0;
    qint64 mLongestGapMs = 0;
    qint64 mLongestBusyNs = 0;
    int mTicks = 0;
};

// CPU time of the calling thread in ns.
qint64 threadCpuTimeNs();

} // namespace velmora::test
