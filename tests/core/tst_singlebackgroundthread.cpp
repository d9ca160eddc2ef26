// One function on a thread of its own with a completion on the GUI thread: guards that die,
// waits that time out, threads that finished before the wait, empty functions, parents deleted
// while the work runs, and parentless threads that go away by themselves.
#include "LogCapture.h"
#include "TestMain.h"

#include "core/SingleBackgroundThread.h"

#include <QElapsedTimer>
#include <QPointer>
#include <QSemaphore>

#include <atomic>
#include <memory>
#include <stdexcept>

using namespace velmora::test;

namespace {

// These texts must match the class's log output letter for letter: kWaiting and kTimedOut are
// compared as whole lines, kSkipped is searched for. kWaiting contains the count 1, so it fits
// only a guard with a single unfinished thread.
const QString kSkipped =
    QStringLiteral("SingleBackgroundThread::callCallback() skipped - guard object was destroyed");
const QString kWaiting = QStringLiteral("SingleBackgroundThread::waitForGuard() - waiting for 1 thread(s)");
const QString kTimedOut =
    QStringLiteral("SingleBackgroundThread::waitForGuard() - thread did not finish within timeout");

// What a work and its callback did.
struct Trace
{
    // Atomic because the worker thread sets it while the GUI thread reads it. The two plain fields
    // below are written by the callback, which is expected on the GUI thread, so they need no
    // lock.
    std::atomic<bool> workDone{false};
    int callbacks = 0;
    QThread *callbackThread = nullptr;
};

// The closure holds its own reference to the trace, so a test that returns early on a failed check
// does not pull it away from a running thread. The flag is set after the sleep: false means that
// the work has not ended yet.
SingleBackgroundThread::Function sleepingWork(std::shared_ptr<Trace> trace, int milliseconds)
{
    return [trace, milliseconds] {
        QThread::msleep(milliseconds);
        trace->workDone = true;
    };
}

SingleBackgroundThread::Function countingCallback(std::shared_ptr<Trace> trace)
{
    return [trace] {
        ++trace->callbacks;
        trace->callbackThread = QThread::currentThread();
    };
}

} // namespace

class TestSingleBackgroundThread : public QObject
{
    Q_OBJECT

private slots:
    // QtTest calls this after each test function and each data row. QTRY_COMPARE processes events
    // while it polls, which queued completions need before their threads can go away.
    void cleanup()
    {
        // Every parentless thread of a test is gone before the next one starts.
        QTRY_COMPARE(SingleBackgroundThread::instanceCount(), 0);
    }

    void callbackRunsOnTheGuiThreadAfterTheWork()
    {
        auto trace = std::make_shared<Trace>();
        QObject guard;
        // The parentless thread deletes itself after its completion. QPointer turns null at that
        // moment, where a raw pointer would dangle in the last check.
        QPointer<SingleBackgroundThread> thread = SingleBackgroundThread::runInBackground(
            QThread::LowPriority, sleepingWork(trace, 20), countingCallback(trace), nullptr, &guard);
        // wait() blocks without processing events, so the thread has ended while its completion
        // still sits in the queue. That makes the zero in the next comparison certain, not a
        // matter of timing.
        QVERIFY(thread->wait(5000));
        QVERIFY(trace->workDone);
        // Queued: nothing runs before the GUI thread's event loop does.
        QCOMPARE(trace->callbacks, 0);
        QTRY_COMPARE(trace->callbacks, 1);
        QCOMPARE(trace->callbackThread, QThread::currentThread());
        QTRY_VERIFY(thread.isNull());
    }

    // A thread started without a guard belongs to no wait: neither a foreign object nor a null
    // guard may find it. Both calls together have to return within 200 ms of a 300 ms work, and
    // its callback still runs later.
    void withoutGuard()
    {
        auto trace = std::make_shared<Trace>();
        QObject unrelated;
        LogCapture log;
        SingleBackgroundThread::runInBackground(QThread::LowPriority, sleepingWork(trace, 300),
                                                countingCallback(trace));
        QElapsedTimer timer;
        timer.start();
        SingleBackgroundThread::waitForGuard(&unrelated, 5000);
        SingleBackgroundThread::waitForGuard(nullptr, 5000);
        QVERIFY(timer.elapsed() < 200);
        QVERIFY(!trace->workDone);
        QTRY_COMPARE(trace->callbacks, 1);
        QVERIFY(log.lines().isEmpty());
    }

    void guardDestroyedDuringTheWork()
    {
        auto trace = std::make_shared<Trace>();
        auto *guard = new QObject;
        LogCapture log;
        SingleBackgroundThread::runInBackground(QThread::LowPriority, sleepingWork(trace, 150),
                                                countingCallback(trace), nullptr, guard);
        // The work sleeps for 150 ms, so the guard dies while it is still busy. Deleting the guard
        // does not cut the work short; only the callback is dropped, with one log line at
        // completion.
        delete guard;
        QTRY_VERIFY(log.contains(kSkipped, QtInfoMsg));
        QVERIFY(trace->workDone);
        QCOMPARE(trace->callbacks, 0);
        QCOMPARE(log.countContaining(kSkipped), 1);
    }

    void waitForGuard_data()
    {
        QTest::addColumn<int>("timeoutMs");
        QTest::addColumn<int>("maximumWaitMs");
        // The upper limit of 900 ms stays below the 1000 ms of work, so a wait that ignored its
        // timeout and ran to the end of the work would fail. The other two rows must return almost
        // at once.
        QTest::newRow("200 ms on 1 s of work") << 200 << 900;
        QTest::newRow("no time") << 0 << 150;
        QTest::newRow("negative counts as none") << -1 << 150;
    }

    void waitForGuard()
    {
        QFETCH(int, timeoutMs);
        QFETCH(int, maximumWaitMs);
        auto trace = std::make_shared<Trace>();
        QObject guard;
        LogCapture log;
        QPointer<SingleBackgroundThread> thread = SingleBackgroundThread::runInBackground(
            QThread::LowPriority, sleepingWork(trace, 1000), countingCallback(trace), nullptr, &guard);
        QElapsedTimer timer;
        timer.start();
        SingleBackgroundThread::waitForGuard(&guard, timeoutMs);
        // The 5 ms are slack for timer rounding: 200 gives a lower bound of 195, while 0 and -1
        // both give -5, which always holds.
        QVERIFY(timer.elapsed() >= qMax(0, timeoutMs) - 5);
        QVERIFY(timer.elapsed() < maximumWaitMs);
        QVERIFY(!trace->workDone);
        const QList<LogCapture::Line> lines = log.lines();
        // Exactly two lines in this order: the notice when the wait begins, then the warning when
        // it gives up. Anything else logged in between fails the test.
        QCOMPARE(lines.size(), 2);
        QCOMPARE(lines[0].type, QtInfoMsg);
        QCOMPARE(lines[0].text, kWaiting);
        QCOMPARE(lines[1].type, QtWarningMsg);
        QCOMPARE(lines[1].text, kTimedOut);
        // The callback never runs, not even when the work ends later.
        QTRY_VERIFY_WITH_TIMEOUT(thread.isNull(), 5000);
        // Giving up the wait does not stop the thread. It works to its end and deletes itself, but
        // its callback stays cancelled although the guard is still alive.
        QVERIFY(trace->workDone);
        QCOMPARE(trace->callbacks, 0);
    }

    // A wait that succeeds cancels the callback as well. Callers therefore cannot count on the
    // completion once waitForGuard() has found a running thread, whether or not it timed out.
    void waitForGuardWaitsUntilTheWorkEnds()
    {
        auto trace = std::make_shared<Trace>();
        QObject guard;
        LogCapture log;
        SingleBackgroundThread::runInBackground(QThread::LowPriority, sleepingWork(trace, 100),
                                                countingCallback(trace), nullptr, &guard);
        SingleBackgroundThread::waitForGuard(&guard, 5000);
        QVERIFY(trace->workDone);
        QCOMPARE(log.texts(), QStringList{kWaiting});
        // Runs the event loop so that a completion still in the queue would be delivered and
        // counted here.
        QTest::qWait(50);
        QCOMPARE(trace->callbacks, 0);
    }

    void workFinishedBeforeTheWait_data()
    {
        QTest::addColumn<bool>("guardLives");
        QTest::newRow("guard lives") << true;
        QTest::newRow("guard destroyed") << false;
    }

    void workFinishedBeforeTheWait()
    {
        QFETCH(bool, guardLives);
        auto trace = std::make_shared<Trace>();
        auto guard = std::make_unique<QObject>();
        LogCapture log;
        SingleBackgroundThread *thread = SingleBackgroundThread::runInBackground(
            QThread::LowPriority, sleepingWork(trace, 0), countingCallback(trace), nullptr, guard.get());
        // Ends the thread without running the event loop: the work is over, but its completion is
        // still pending when waitForGuard() is called.
        QVERIFY(thread->wait(5000));
        QElapsedTimer timer;
        timer.start();
        // With the thread already finished there is nothing to wait for, so the call returns
        // without a log line and leaves the pending callback in place, unlike a wait that met a
        // running thread.
        SingleBackgroundThread::waitForGuard(guard.get(), 5000);
        QVERIFY(timer.elapsed() < 100);
        QVERIFY(log.lines().isEmpty());
        // Destroys the guard between the end of the work and the delivery of the completion. The
        // guard must be checked at delivery, otherwise the callback would run for a dead object.
        if (!guardLives)
            guard.reset();
        QTRY_VERIFY(SingleBackgroundThread::instanceCount() == 0);
        QCOMPARE(trace->callbacks, guardLives ? 1 : 0);
        QCOMPARE(log.contains(kSkipped, QtInfoMsg), !guardLives);
    }

    void waitForGuardWithoutThreads()
    {
        QObject guard;
        QObject other;
        auto trace = std::make_shared<Trace>();
        // This thread runs under another guard and is busy for 300 ms. A wait that looked at all
        // threads instead of those of its own guard would exceed the 100 ms limit below.
        SingleBackgroundThread::runInBackground(QThread::LowPriority, sleepingWork(trace, 300), {}, nullptr,
                                                &other);
        LogCapture log;
        QElapsedTimer timer;
        timer.start();
        SingleBackgroundThread::waitForGuard(&guard, 5000);
        QVERIFY(timer.elapsed() < 100);
        QVERIFY(log.lines().isEmpty());
        QVERIFY(!trace->workDone);
    }

    void emptyFunctions_data()
    {
        QTest::addColumn<bool>("withWork");
        QTest::addColumn<bool>("withCallback");
        QTest::newRow("empty work") << false << true;
        QTest::newRow("empty callback") << true << false;
        QTest::newRow("both empty") << false << false;
    }

    void emptyFunctions()
    {
        QFETCH(bool, withWork);
        QFETCH(bool, withCallback);
        auto trace = std::make_shared<Trace>();
        QObject guard;
        LogCapture log;
        QPointer<SingleBackgroundThread> thread = SingleBackgroundThread::runInBackground(
            QThread::LowPriority, withWork ? sleepingWork(trace, 0) : SingleBackgroundThread::Function(),
            withCallback ? countingCallback(trace) : SingleBackgroundThread::Function(), nullptr, &guard);
        // The thread must end and delete itself even with nothing to run. Since the callback is
        // checked right afterwards without polling, it has to come before the deletion.
        QTRY_VERIFY(thread.isNull());
        QCOMPARE(bool(trace->workDone), withWork);
        QCOMPARE(trace->callbacks, withCallback ? 1 : 0);
        QVERIFY(log.lines().isEmpty());
    }

    void throwingWorkIsLoggedAndCompletes()
    {
        auto trace = std::make_shared<Trace>();
        LogCapture log;
        // An exception that left a QThread's run() would terminate the program. It is caught and
        // logged there, and the completion follows as after a normal end.
        SingleBackgroundThread::runInBackground(
            QThread::LowPriority, [] { throw std::runtime_error("broken"); }, countingCallback(trace));
        QTRY_COMPARE(trace->callbacks, 1);
        QVERIFY(log.contains("SingleBackgroundThread::run - work failed: broken", QtWarningMsg));
    }

    void parentDeletedDuringTheWork()
    {
        auto trace = std::make_shared<Trace>();
        auto *parent = new QObject;
        LogCapture log;
        SingleBackgroundThread::runInBackground(QThread::LowPriority, sleepingWork(trace, 300),
                                                countingCallback(trace), parent, nullptr);
        // Sleeps instead of running the event loop, giving the worker time to start. About 250 of
        // its 300 ms are then left, hence the lower bound of 200 ms for the deletion.
        QThread::msleep(50);
        QElapsedTimer timer;
        timer.start();
        // Deletes the thread object as a child of the parent. Its destructor blocks until the work
        // has ended, so the flag is set and the instance count is zero as soon as this line
        // returns.
        delete parent;
        QVERIFY(trace->workDone);
        QVERIFY(timer.elapsed() >= 200);
        QCOMPARE(SingleBackgroundThread::instanceCount(), 0);
        QVERIFY(log.contains("SingleBackgroundThread::~SingleBackgroundThread() - work still running",
                             QtWarningMsg));
        QTest::qWait(20);
        QCOMPARE(trace->callbacks, 0);
    }

    void parentKeepsItsFinishedThread()
    {
        auto trace = std::make_shared<Trace>();
        QObject parent;
        LogCapture log;
        QPointer<SingleBackgroundThread> thread = SingleBackgroundThread::runInBackground(
            QThread::LowPriority, sleepingWork(trace, 0), countingCallback(trace), &parent, nullptr);
        QTRY_COMPARE(trace->callbacks, 1);
        // Time for a deferred deletion to take effect, if one had been posted. A thread with a
        // parent must not delete itself, because the parent owns it.
        QTest::qWait(20);
        QVERIFY(!thread.isNull());
        // Deleting a finished thread by hand is allowed: it leaves the parent's list of children,
        // and the warning about running work does not appear.
        delete thread.data();
        QVERIFY(log.lines().isEmpty());
    }

    void thousandParentlessThreadsGoAway()
    {
        // Many workers may increment this at the same moment, so it is atomic. The callbacks take
        // turns on the GUI thread, where a plain int is enough.
        std::atomic<int> works{0};
        int callbacks = 0;
        for (int i = 0; i < 1000; ++i)
            SingleBackgroundThread::runInBackground(
                QThread::LowPriority, [&works] { ++works; }, [&callbacks] { ++callbacks; });
        QTRY_COMPARE_WITH_TIMEOUT(callbacks, 1000, 30000);
        QTRY_COMPARE(SingleBackgroundThread::instanceCount(), 0);
        // No polling is needed: each callback follows its own work, so 1000 callbacks mean that
        // 1000 works have ended.
        QCOMPARE(works.load(), 1000);
    }
};

VELMORA_TEST_MAIN(TestSingleBackgroundThread)
#include "tst_singlebackgroundthread.moc"
