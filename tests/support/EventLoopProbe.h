// Measures how long the GUI thread's event loop goes without turning: a precise 1 ms timer
// notes the time between its ticks while the probe runs. The longest gap is the longest time the
// thread was blocked (less about a millisecond of timer slack).
#pragma once

#include <QElapsedTimer>
#include <QObject>
#include <QTimer>

namespace velmora::test {

class EventLoopProbe : public QObject
{
    Q_OBJECT

public:
    EventLoopProbe();

    void start();
    void stop();
    // The longest time between two ticks (or between the start or the last tick and `stop`), in
    // milliseconds.
    double longestStallMs() const { return mLongestMs; }
    int ticks() const { return mTicks; }

private:
    void tick();

    QTimer mTimer;
    QElapsedTimer mClock;
    qint64 mLastNs = 0;
    double mLongestMs = 0.0;
    int mTicks = 0;
};

} // namespace velmora::test
