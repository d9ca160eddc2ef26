// The queue manager: limits from the performance setting, one start per enqueue or destruction
// of a started runner, counts that drop on destruction, immediate runners, cancellation by
// receiver, the shutdown wind-down, and completions that enqueue or cancel without deadlock.
#include "LogCapture.h"
#include "TestMain.h"
#include "TestRunners.h"

#include "core/AsyncQueueManager.h"
#include "core/AsyncRunnerList.h"
#include "core/UserDefault.h"

#include <QElapsedTimer>
#include <QPointer>
#include <QTimer>

#include <memory>
#include <vector>

using namespace velmora::test;

namespace {

// Limits come from both values together: ideal 2 with option 1 gives two normal slots and one
// private slot. A changed option starts nothing by itself; waiting runners feel it at the next
// start decision.
void setLimits(int idealThreadCount, int option)
{
    AsyncQueueManager::setIdealThreadCountForTesting(idealThreadCount);
    UserDefault::setPerformanceOption(option);
}

// Looks in the running set for a runner whose work has returned. Such a runner stays in the set
// until its finished() is delivered, so a test can poll for it here and then pass it to
// deliverFinished. The result is null while none has finished.
AsyncRunner *finishedRunning()
{
    for (AsyncRunner *runner : AsyncQueueManager::instance()->runningRunners())
        if (runner->isFinished())
            return runner;
    return nullptr;
}

// Ends the process when a test does not come back: a deadlock would otherwise hang the suite.
class Watchdog
{
public:
    // The thread waits on the semaphore for the given time. If the destructor's release comes
    // first, tryAcquire succeeds and the thread ends quietly. Otherwise qFatal aborts the process
    // from this second thread, which works even while the GUI thread is blocked.
    explicit Watchdog(int milliseconds)
    {
        mThread.reset(QThread::create([this, milliseconds] {
            if (!mDone.tryAcquire(1, milliseconds))
                qFatal("Watchdog - the test did not return within %d ms", milliseconds);
        }));
        mThread->start();
    }
    ~Watchdog()
    {
        // The release has to come before the wait: the other way round, wait() would last until
        // the time ran out and qFatal ended a passing test. The join is needed because a QThread
        // must not be destroyed while it runs.
        mDone.release();
        mThread->wait();
    }

private:
    // Declared before the thread, so it is constructed first and destroyed last; the thread
    // function uses it.
    QSemaphore mDone;
    std::unique_ptr<QThread> mThread;
};

} // namespace

// The tests fill the queues with runners whose work blocks until the probe releases it. That holds
// the manager in a known state, where counts and queues can be compared exactly. deliverFinished
// and runDeferredDeletions then take a runner through completion and destruction as two separate
// steps.
class TestAsyncQueueManager : public QObject
{
    Q_OBJECT

private slots:
    // Runs once, before the first test. 32 leaves room above the largest runner limit in the table
    // below, which is 16, and qMax keeps a pool that is already larger.
    void initTestCase()
    {
        // As the start-up does: the application-wide pool holds more threads than the runner
        // limit, so that every runner the limits let start runs at once.
        QThreadPool::globalInstance()->setMaxThreadCount(
            qMax(32, QThreadPool::globalInstance()->maxThreadCount()));
    }

    // Runs before each test and each data row. The journal is shared between tests, so entries
    // left over from an earlier one would spoil the counts of its delete: and return: lines.
    void init()
    {
        RunnerJournal::clear();
        setLimits(8, 1);
    }

    void cleanup()
    {
        QVERIFY(settleQueueManager());
        AsyncQueueManager::setIdealThreadCountForTesting(0);
    }

    // The expected values follow one pattern: options 1 and 2 multiply the ideal count, the other
    // options listed give 1. The private limit is half of that, rounded down but at least 1, and
    // the pool limit is the private limit plus 2. Ideal 3 with option 1 gives 3, then 3 / 2 = 1,
    // then 1 + 2 = 3.
    void limits_data()
    {
        QTest::addColumn<int>("ideal");
        QTest::addColumn<int>("option");
        QTest::addColumn<int>("runnerLimit");
        QTest::addColumn<int>("privateLimit");
        QTest::addColumn<int>("poolLimit");
        QTest::newRow("8, option 1") << 8 << 1 << 8 << 4 << 6;
        QTest::newRow("8, option 2") << 8 << 2 << 16 << 8 << 10;
        QTest::newRow("8, option 0") << 8 << 0 << 1 << 1 << 3;
        QTest::newRow("8, option 3") << 8 << 3 << 1 << 1 << 3;
        QTest::newRow("4, option 1") << 4 << 1 << 4 << 2 << 4;
        QTest::newRow("2, option 1") << 2 << 1 << 2 << 1 << 3;
        QTest::newRow("3, option 1") << 3 << 1 << 3 << 1 << 3;
        QTest::newRow("8, option -5") << 8 << -5 << 1 << 1 << 3;
        QTest::newRow("8, option 1000") << 8 << 1000 << 1 << 1 << 3;
    }

    // Checks the computed limits, then files one runner more than each limit to see that the
    // manager obeys them. With ideal 8 and option 1, 9 normal and 5 private runners are filed, 8 +
    // 4 = 12 start and one stays in each queue.
    void limits()
    {
        QFETCH(int, ideal);
        QFETCH(int, option);
        QFETCH(int, runnerLimit);
        QFETCH(int, privateLimit);
        QFETCH(int, poolLimit);
        setLimits(ideal, option);
        QCOMPARE(AsyncQueueManager::maxConcurrentRunners(), runnerLimit);
        QCOMPARE(AsyncQueueManager::privateQueueLimit(), privateLimit);
        QCOMPARE(AsyncQueueManager::privatePoolLimit(), poolLimit);

        // The private pool follows at the next start decision.
        RunnerProbe probe;
        AsyncRunnerList list;
        std::vector<std::shared_ptr<RunnerRecord>> records;
        for (int i = 0; i < runnerLimit + 1; ++i) {
            auto *runner = new TestRunner(&list, &probe, QString::number(i));
            records.push_back(runner->record);
            runner->start();
        }
        for (int i = 0; i < privateLimit + 1; ++i) {
            auto *runner =
                new TestRunner(&list, &probe, QString::number(i), AsyncPayload(), TestRunner::PrivateQueue);
            records.push_back(runner->record);
            runner->start();
        }
        QCOMPARE(AsyncQueueManager::instance()->privatePoolMaxThreadCount(), poolLimit);
        QVERIFY(RunnerProbe::waitUntil([&] { return probe.starts == runnerLimit + privateLimit; }));
        // Reaching the expected number does not show that the starts stop there, so the test
        // lingers 20 ms for a surplus one before it compares again.
        QTest::qWait(20);
        QCOMPARE(probe.starts.load(), runnerLimit + privateLimit);
        QCOMPARE(AsyncQueueManager::instance()->normalCount(), runnerLimit);
        QCOMPARE(AsyncQueueManager::instance()->privateCount(), privateLimit);
        QCOMPARE(AsyncQueueManager::instance()->normalQueue().size(), 1);
        QCOMPARE(AsyncQueueManager::instance()->privateQueue().size(), 1);
        // One release per runner, the two queued ones included; they start only as slots fall
        // free.
        probe.release(runnerLimit + privateLimit + 2);
        QVERIFY(settleQueueManager());
        QCOMPARE(probe.starts.load(), runnerLimit + privateLimit + 2);
    }

    void changedOptionTakesEffectAtNextDecision()
    {
        setLimits(2, 1);
        RunnerProbe probe;
        AsyncRunnerList list;
        for (int i = 0; i < 6; ++i)
            (new TestRunner(&list, &probe, QString::number(i)))->start();
        QVERIFY(RunnerProbe::waitUntil([&] { return probe.starts == 2; }));

        UserDefault::setPerformanceOption(2);
        QTest::qWait(20);
        QCOMPARE(probe.starts.load(), 2);

        // An enqueue is a start decision: one more starts.
        (new TestRunner(&list, &probe, "late"))->start();
        // Four slots are allowed, two are taken and five runners wait, yet the enqueue starts just
        // one: a decision does not fill all free slots.
        QVERIFY(RunnerProbe::waitUntil([&] { return probe.starts == 3; }));

        // So is a destruction: under a lowered limit (2) it starts nothing...
        UserDefault::setPerformanceOption(1);
        probe.release();
        QVERIFY(RunnerProbe::waitUntil([&] { return finishedRunning() != nullptr; }));
        deliverFinished(finishedRunning());
        runDeferredDeletions();
        // Three were counted and one is gone, which leaves 2. That equals the lowered limit, so no
        // slot is free.
        QCOMPARE(AsyncQueueManager::instance()->normalCount(), 2);
        // msleep blocks without processing events, so no other completion or deletion can reach
        // this thread and change the counts meanwhile.
        QThread::msleep(20);
        QCOMPARE(probe.starts.load(), 3);

        // ...under a raised one (4) it starts one.
        UserDefault::setPerformanceOption(2);
        probe.release();
        QVERIFY(RunnerProbe::waitUntil([&] { return finishedRunning() != nullptr; }));
        deliverFinished(finishedRunning());
        runDeferredDeletions();
        QVERIFY(RunnerProbe::waitUntil([&] { return probe.starts == 4; }));
        // The destruction takes the count from 2 to 1 and the single start brings it back to 2,
        // although the limit would allow 4.
        QCOMPARE(AsyncQueueManager::instance()->normalCount(), 2);

        probe.release(10);
        QVERIFY(settleQueueManager());
    }

    // Takes five runners through two slots. From 2 starts, the rounds end at 3, 4, 5, 5 and 5
    // starts and at 2, 2, 2, 1 and 0 counted runners: once the queue is empty, a destruction only
    // lowers the count.
    void fiveRunnersDrainOnePerDestruction()
    {
        setLimits(2, 1);
        RunnerProbe probe;
        AsyncRunnerList list;
        for (int i = 0; i < 5; ++i)
            (new TestRunner(&list, &probe, QString::number(i)))->start();
        AsyncQueueManager *manager = AsyncQueueManager::instance();
        QVERIFY(RunnerProbe::waitUntil([&] { return probe.starts == 2; }));
        QTest::qWait(20);
        QCOMPARE(probe.starts.load(), 2);
        QCOMPARE(manager->normalQueue().size(), 3);

        for (int round = 0; round < 5; ++round) {
            const int startsBefore = probe.starts.load();
            const int countBefore = manager->normalCount();
            probe.release();
            QVERIFY(RunnerProbe::waitUntil([&] { return finishedRunning() != nullptr; }));
            AsyncRunner *finished = finishedRunning();
            // The QPointer turns null when the object is destroyed, which tells completion and
            // destruction apart. The raw pointer must not be followed once the deferred deletions
            // have run.
            QPointer<AsyncRunner> watch(finished);
            // Completed but not yet deleted: still counted, nothing new started.
            deliverFinished(finished);
            QVERIFY(!watch.isNull());
            QVERIFY(!manager->runningRunners().contains(finished));
            QCOMPARE(manager->normalCount(), countBefore);
            QThread::msleep(10);
            QCOMPARE(probe.starts.load(), startsBefore);

            runDeferredDeletions();
            QVERIFY(watch.isNull());
            const int expectedStarts = qMin(5, startsBefore + 1);
            QVERIFY(RunnerProbe::waitUntil([&] { return probe.starts == expectedStarts; }));
            QTest::qWait(10);
            QCOMPARE(probe.starts.load(), expectedStarts);
            QCOMPARE(manager->normalCount(), qMin(2, 5 - round - 1));
        }
        QVERIFY(list.isEmpty());
        QCOMPARE(probe.peak.load(), 2);
    }

    // Emits destroyed() by hand on a runner that is alive and still working, so the manager's
    // handler runs without a destruction and can be called more often than a real object would
    // call it.
    void destroyedHandlerNeverGoesBelowZero()
    {
        // L = 1, H = 1: one private runner runs, the second waits.
        setLimits(8, 0);
        RunnerProbe probe;
        AsyncRunnerList list;
        auto *privateRunning = new TestRunner(&list, &probe, "p1", AsyncPayload(), TestRunner::PrivateQueue);
        auto *privateWaiting = new TestRunner(&list, &probe, "p2", AsyncPayload(), TestRunner::PrivateQueue);
        const auto waitingRecord = privateWaiting->record;
        auto *normal = new TestRunner(&list, &probe, "n1");
        for (TestRunner *runner : {privateRunning, privateWaiting, normal})
            runner->start();
        AsyncQueueManager *manager = AsyncQueueManager::instance();
        QVERIFY(RunnerProbe::waitUntil([&] { return probe.starts == 2; }));
        QCOMPARE(manager->normalCount(), 1);

        // The destroyed() notification of a started runner, more often than it started.
        emit normal->destroyed(normal);
        QCOMPARE(manager->normalCount(), 0);
        emit normal->destroyed(normal);
        QCOMPARE(manager->normalCount(), 0);
        QCOMPARE(manager->privateQueue().size(), 1);

        // At count 0 the handler still makes a start decision, under the changed limits.
        setLimits(8, 2);
        // Ideal 8 with option 2 allows eight private runners, so this third notification starts
        // p2, although the normal count has nothing left to lose.
        emit normal->destroyed(normal);
        QCOMPARE(manager->normalCount(), 0);
        QVERIFY(manager->privateQueue().isEmpty());
        QVERIFY(RunnerProbe::waitUntil([&] { return waitingRecord->starts == 1; }));

        // The count did not go below 0: with L = 1 one new runner starts, the next waits.
        setLimits(8, 0);
        auto *second = new TestRunner(&list, &probe, "n2");
        auto *third = new TestRunner(&list, &probe, "n3");
        second->start();
        third->start();
        // Three notifications came for one start. Without a floor the count would be 1 - 3 = -2,
        // both new runners would find it below the limit of 1 and start, and the normal queue
        // would be empty here.
        QCOMPARE(manager->normalCount(), 1);
        QCOMPARE(manager->normalQueue(), QList<AsyncRunner *>{third});

        probe.release(10);
        QVERIFY(settleQueueManager());
    }

    // With one slot of each kind taken and one runner waiting behind each, an immediate runner
    // still starts, and the manager neither lists nor counts it. Its own probe lets it be released
    // alone and keeps probe.starts a count of the queued kinds.
    void immediateRunnerBypassesFullQueues()
    {
        setLimits(8, 0);
        RunnerProbe probe;
        RunnerProbe immediateProbe;
        AsyncRunnerList list;
        for (auto kind :
             {TestRunner::Normal, TestRunner::Normal, TestRunner::PrivateQueue, TestRunner::PrivateQueue})
            (new TestRunner(&list, &probe, "queued", AsyncPayload(), kind))->start();
        AsyncQueueManager *manager = AsyncQueueManager::instance();
        QVERIFY(RunnerProbe::waitUntil([&] { return probe.starts == 2; }));
        QCOMPARE(manager->normalQueue().size(), 1);
        QCOMPARE(manager->privateQueue().size(), 1);

        auto *immediate =
            new TestRunner(&list, &immediateProbe, "immediate", AsyncPayload(), TestRunner::Immediate);
        const auto record = immediate->record;
        immediate->start();
        QVERIFY(RunnerProbe::waitUntil([&] { return record->starts == 1; }));
        QVERIFY(!manager->runningRunners().contains(immediate));
        QVERIFY(!manager->normalQueue().contains(immediate));
        QVERIFY(!manager->privateQueue().contains(immediate));
        QCOMPARE(manager->normalCount(), 1);
        QCOMPARE(manager->privateCount(), 1);

        immediateProbe.release();
        QTRY_COMPARE(record->afterRuns, 1);
        QTRY_COMPARE(RunnerJournal::entries().count("delete:immediate"), 1);
        // Its destruction is no start decision of the queues.
        QCOMPARE(probe.starts.load(), 2);
        QCOMPARE(manager->normalCount(), 1);
        QCOMPARE(manager->privateCount(), 1);

        probe.release(4);
        QVERIFY(settleQueueManager());
    }

    // Three runners share one receiver: one running and one in each queue. Each call cancels a
    // single match, searching the running set, then the normal queue, then the private queue.
    void cancelForReceiverCancelsFirstOnly()
    {
        // L = 2, H = 1.
        setLimits(2, 1);
        RunnerProbe probe;
        probe.cancelAware = true;
        TestReceiver receiver;
        TestReceiver other;
        const AsyncPayload forReceiver(&receiver, SLOT(onNotify(QString)));
        AsyncRunnerList list;
        auto *privateBlocker = new TestRunner(&list, &probe, "private-blocker", AsyncPayload(&other, nullptr),
                                              TestRunner::PrivateQueue);
        auto *normalBlocker = new TestRunner(&list, &probe, "normal-blocker", AsyncPayload(&other, nullptr));
        auto *inPrivateQueue =
            new TestRunner(&list, &probe, "in-private-queue", forReceiver, TestRunner::PrivateQueue);
        auto *running = new TestRunner(&list, &probe, "running", forReceiver);
        auto *inNormalQueue = new TestRunner(&list, &probe, "in-normal-queue", forReceiver);
        // The start order sets the scene: the two blockers and running take the two normal slots
        // and the private one, so the remaining two have to wait.
        for (TestRunner *runner : {privateBlocker, normalBlocker, inPrivateQueue, running, inNormalQueue})
            runner->start();
        AsyncQueueManager *manager = AsyncQueueManager::instance();
        QVERIFY(RunnerProbe::waitUntil([&] { return probe.starts == 3; }));
        QVERIFY(manager->runningRunners().contains(running));
        QVERIFY(manager->normalQueue().contains(inNormalQueue));
        QVERIFY(manager->privateQueue().contains(inPrivateQueue));

        // Running first.
        QVERIFY(manager->cancelForReceiver(&receiver));
        QVERIFY(running->payload().isCancelled());
        QVERIFY(!inNormalQueue->payload().isCancelled());
        QVERIFY(!inPrivateQueue->payload().isCancelled());
        // A running runner notifies its receiver only when its finished() is delivered. Its
        // deletion is still deferred after that, so its slot stays taken and in-normal-queue is
        // still waiting when the next call looks for it.
        deliverFinished(running);
        QCOMPARE(receiver.received, QStringList{"running"});

        // Then the normal queue, although the private one was filed earlier.
        QVERIFY(manager->cancelForReceiver(&receiver));
        QCOMPARE(receiver.received, (QStringList{"running", "in-normal-queue"}));
        QVERIFY(manager->privateQueue().contains(inPrivateQueue));

        QVERIFY(manager->cancelForReceiver(&receiver));
        QCOMPARE(receiver.received, (QStringList{"running", "in-normal-queue", "in-private-queue"}));

        QVERIFY(!manager->cancelForReceiver(&receiver));
        TestReceiver unknown;
        QVERIFY(!manager->cancelForReceiver(&unknown));
        // Runners without a receiver never match a null object.
        (new TestRunner(&list, &probe, "receiverless"))->start();
        QVERIFY(!manager->cancelForReceiver(nullptr));

        probe.release(10);
        QVERIFY(settleQueueManager());
        // No return: entry means that the work of the two runners cancelled in a queue never ran,
        // not even after slots fell free.
        QCOMPARE(RunnerJournal::entries().count("return:in-normal-queue"), 0);
        QCOMPARE(RunnerJournal::entries().count("return:in-private-queue"), 0);
    }

    // Even with nothing to wait for, the shutdown keeps a minimum time. The lower bound leaves 50
    // ms for timer tolerance; the upper one gives a slow machine some room.
    void cleanupWithNothingQueuedTakesAboutOneSecond()
    {
        QElapsedTimer timer;
        timer.start();
        AsyncQueueManager::instance()->cleanup();
        const qint64 elapsed = timer.elapsed();
        QVERIFY2(elapsed >= 950 && elapsed < 2000, qPrintable(QString::number(elapsed)));
    }

    // Two loaders and three other runners are spread over the running set and the queues. The
    // loaders must be cancelled wherever they are, while the others do their full work, even
    // queued-other, which can start only during the shutdown, once a normal slot falls free.
    void cleanupCancelsThumbnailLoadsAndWaitsForTheRest()
    {
        setLimits(2, 1);
        RunnerProbe loaderProbe;
        loaderProbe.cancelAware = true;
        RunnerProbe otherProbe;
        TestReceiver receiver;
        AsyncRunnerList list;
        auto loaderPayload = [&](int side) {
            return HashPixmapLoadPayload(&receiver, SLOT(onDidHashPixmap(HashPixmapLoadPayload)),
                                         CacheKey("image", QSize(side, side)));
        };
        auto *runningLoader =
            new TestPixmapLoader(&list, &loaderProbe, loaderPayload(100), false, "running-loader");
        auto *runningOther = new TestRunner(&list, &otherProbe, "running-other");
        auto *queuedLoader =
            new TestPixmapLoader(&list, &loaderProbe, loaderPayload(200), false, "queued-loader");
        auto *queuedOther = new TestRunner(&list, &otherProbe, "queued-other");
        auto *privateOther =
            new TestRunner(&list, &otherProbe, "private-other", AsyncPayload(), TestRunner::PrivateQueue);
        // The runners are deleted during the shutdown, so the checks after it go through these
        // shared records and not through the runner pointers.
        const std::vector<std::shared_ptr<RunnerRecord>> loaders{runningLoader->record, queuedLoader->record};
        const std::vector<std::shared_ptr<RunnerRecord>> others{runningOther->record, queuedOther->record,
                                                                privateOther->record};
        runningLoader->start();
        runningOther->start();
        queuedLoader->start();
        queuedOther->start();
        privateOther->start();
        QVERIFY(RunnerProbe::waitUntil([&] { return loaderProbe.starts == 1 && otherProbe.starts == 2; }));

        // The other runners finish on their own, while the shutdown waits.
        QTimer::singleShot(300, [&] { otherProbe.release(3); });
        // The timer above fires on this thread, so its three releases come only if cleanup()
        // processes events while it waits; otherwise the other runners would stay blocked.
        // Capturing starts here so that only lines logged by the shutdown are counted.
        LogCapture log;
        QElapsedTimer timer;
        timer.start();
        AsyncQueueManager::instance()->cleanup();
        QVERIFY(timer.elapsed() < 5000);

        AsyncQueueManager *manager = AsyncQueueManager::instance();
        QVERIFY(manager->runningRunners().isEmpty());
        QVERIFY(manager->normalQueue().isEmpty());
        QVERIFY(manager->privateQueue().isEmpty());
        for (const auto &record : loaders) {
            QCOMPARE(record->afterRuns, 1);
            QVERIFY(record->sawCancelled);
            QCOMPARE(record->afterRunThread, QThread::currentThread());
        }
        // Index 1 is the queued loader: it completed as cancelled without its work ever starting.
        QCOMPARE(loaders[1]->starts.load(), 0);
        for (const auto &record : others) {
            QCOMPARE(record->afterRuns, 1);
            QVERIFY(!record->sawCancelled);
            QCOMPARE(record->starts.load(), 1);
        }
        QCOMPARE(log.countContaining("cancelled async runner"), 2);
        QCOMPARE(receiver.payloads.size(), 2);
        for (const HashPixmapLoadPayload &payload : std::as_const(receiver.payloads))
            QVERIFY(payload.isCancelled());
    }

    // Completion callbacks here call back into the manager. If it held a non-recursive lock while
    // running them, the nested start() or cancellation would wait on its own thread for ever.
    void completionThatEnqueuesOrCancelsDoesNotDeadlock()
    {
        // Declared first and so destroyed last: the time limit also covers the destruction of the
        // list.
        Watchdog watchdog(60000);
        setLimits(8, 0);
        RunnerProbe probe;
        probe.cancelAware = true;
        TestReceiver target;
        TestReceiver receiver;
        AsyncRunnerList list;
        auto *blocker = new TestRunner(&list, &probe, "blocker");
        auto *cancelled =
            new TestRunner(&list, &probe, "cancelled", AsyncPayload(&receiver, SLOT(onNotify(QString))));
        auto *victim =
            new TestRunner(&list, &probe, "victim", AsyncPayload(&target, SLOT(onNotify(QString))));
        auto *loader = new TestPixmapLoader(
            &list, &probe, HashPixmapLoadPayload(&target, nullptr, CacheKey("image", QSize(10, 10))), false,
            "loader");
        const auto loaderRecord = loader->record;
        std::shared_ptr<RunnerRecord> followUp;
        // Completes inside cancelForReceiver: it enqueues a new runner and cancels two others.
        cancelled->onAfterRun = [&](TestRunner *) {
            auto *next = new TestRunner(&list, &probe, "follow-up");
            followUp = next->record;
            next->start();
            // Both victim and loader belong to the target. victim was filed first, so this call
            // takes it, and the loader is left for cancelQueuedPixmapLoads.
            QVERIFY(AsyncQueueManager::instance()->cancelForReceiver(&target));
            AsyncQueueManager::instance()->cancelQueuedPixmapLoads();
        };
        std::shared_ptr<RunnerRecord> fromBlocker;
        // Completes from finished(): it enqueues too.
        blocker->onAfterRun = [&](TestRunner *) {
            auto *next = new TestRunner(&list, &probe, "from-blocker");
            fromBlocker = next->record;
            next->start();
        };
        // The element type is written out because the pointers differ in type and the loop could
        // not deduce a common one. There is one normal slot, so blocker runs and the rest queue up
        // in this order.
        for (AsyncRunner *runner : std::initializer_list<AsyncRunner *>{blocker, cancelled, victim, loader})
            runner->start();
        QVERIFY(RunnerProbe::waitUntil([&] { return probe.starts == 1; }));

        QVERIFY(AsyncQueueManager::instance()->cancelForReceiver(&receiver));
        QVERIFY(followUp);
        QCOMPARE(target.received, QStringList{"victim"});
        QCOMPARE(loaderRecord->afterRuns, 1);
        QVERIFY(loaderRecord->sawCancelled);

        // Frees the blocker, the only runner at work. Its completion files from-blocker behind
        // follow-up, and the two releases further down serve those two.
        probe.release();
        QTRY_VERIFY(fromBlocker);
        probe.release(2);
        QVERIFY(settleQueueManager());
        QCOMPARE(followUp->afterRuns, 1);
        QCOMPARE(fromBlocker->afterRuns, 1);
        QVERIFY(list.isEmpty());
    }
};

VELMORA_TEST_MAIN(TestAsyncQueueManager)
#include "tst_asyncqueuemanager.moc"
