// Runners and runner lists: completion exactly once on the GUI thread, cancellation while
// queued, running or after the work returned, runners without receivers, failing work, and the
// list's cancelling destructor.
#include "LogCapture.h"
#include "TestMain.h"
#include "TestRunners.h"

#include "core/AsyncQueueManager.h"
#include "core/AsyncRunnerList.h"
#include "core/UserDefault.h"

#include <QElapsedTimer>
#include <QPointer>

#include <memory>
#include <vector>

using namespace velmora::test;

namespace {

// Calls the slot by name through the meta-object, directly on the calling thread, so its effects
// are complete when this returns. The compiler does not check the name: after a renaming,
// invokeMethod returns false and the QVERIFY reports it.
void cancel(AsyncRunner *runner)
{
    QVERIFY(QMetaObject::invokeMethod(runner, "cancelRequested", Qt::DirectConnection));
}

// Runner limit 1: the first normal runner runs, the others wait.
void useSingleSlot()
{
    // Option 0 also leaves a single private slot, which the test with queued and running runners
    // relies on.
    AsyncQueueManager::setIdealThreadCountForTesting(8);
    UserDefault::setPerformanceOption(0);
}

} // namespace

// A runner can complete from two sides: through its finished() signal or through a cancellation.
// The tests bring these together in different orders and check through the shared record, which
// stays readable after the runner is deleted, that afterRuns ends at 1.
class TestAsyncRunner : public QObject
{
    Q_OBJECT

private slots:
    void init()
    {
        RunnerJournal::clear();
        AsyncQueueManager::setIdealThreadCountForTesting(8);
        UserDefault::setPerformanceOption(1);
    }

    void cleanup()
    {
        QVERIFY(settleQueueManager());
        AsyncQueueManager::setIdealThreadCountForTesting(0);
    }

    // A queued runner has no work to wait for, so the cancellation completes it on the spot: it
    // leaves the queue and the list and notifies its receiver before the call returns.
    void cancelWhileQueuedCompletesInsideTheCall()
    {
        useSingleSlot();
        RunnerProbe probe;
        TestReceiver receiver;
        AsyncRunnerList list;
        auto *running = new TestRunner(&list, &probe, "running");
        running->start();
        auto *queued =
            new TestRunner(&list, &probe, "queued", AsyncPayload(&receiver, SLOT(onNotify(QString))));
        const auto record = queued->record;
        queued->start();
        QVERIFY(RunnerProbe::waitUntil([&] { return probe.starts == 1; }));
        QVERIFY(AsyncQueueManager::instance()->normalQueue().contains(queued));

        QPointer<TestRunner> watch(queued);
        cancel(queued);
        QCOMPARE(record->afterRuns, 1);
        QVERIFY(record->sawCancelled);
        QVERIFY(record->sawFinished);
        QCOMPARE(record->starts.load(), 0);
        // The pointer is still good here because completion only schedules the deletion. It must
        // not be used after the next call that processes events.
        QVERIFY(queued->payload().isCancelled());
        QCOMPARE(receiver.received, QStringList{"queued"});
        QVERIFY(!AsyncQueueManager::instance()->normalQueue().contains(queued));
        QVERIFY(!list.runners().contains(queued));

        probe.release();
        QVERIFY(settleQueueManager());
        QVERIFY(watch.isNull());
        // The freed slot must not start the cancelled runner later, so the one start is that of
        // the runner that was already at work.
        QCOMPARE(probe.starts.load(), 1);
        QVERIFY(list.isEmpty());
    }

    // The probe is not cancelAware, so the work goes on blocking after the request. Cancelling a
    // running runner only marks its payload; completion waits for the work to return, here until
    // the release.
    void cancelWhileRunningReturnsAtOnce()
    {
        RunnerProbe probe;
        AsyncRunnerList list;
        auto *runner = new TestRunner(&list, &probe, "running");
        const auto record = runner->record;
        runner->start();
        QVERIFY(RunnerProbe::waitUntil([&] { return probe.starts == 1; }));

        QElapsedTimer timer;
        timer.start();
        cancel(runner);
        QVERIFY(timer.elapsed() < 200);
        QVERIFY(runner->payload().isCancelled());
        // Events are processed during this wait, so a completion wrongly posted by the
        // cancellation would be delivered and show in afterRuns.
        QTest::qWait(100);
        QCOMPARE(record->afterRuns, 0);
        QCOMPARE(probe.returns.load(), 0);

        probe.release();
        QTRY_COMPARE(record->afterRuns, 1);
        QVERIFY(record->sawCancelled);
        QCOMPARE(record->afterRunThread, QThread::currentThread());
        QVERIFY(settleQueueManager());
        QVERIFY(list.isEmpty());
    }

    // Covers the gap between the return of the work and the delivery of finished(). The
    // cancellation arrives first and completes the runner; the finished() that follows must find
    // that done and neither notify nor delete a second time.
    void cancelAfterWorkReturnedCompletesOnce()
    {
        RunnerProbe probe;
        TestReceiver receiver;
        AsyncRunnerList list;
        auto *runner =
            new TestRunner(&list, &probe, "done", AsyncPayload(&receiver, SLOT(onNotify(QString))));
        const auto record = runner->record;
        QPointer<TestRunner> watch(runner);
        runner->start();
        probe.release();
        // No event is processed: finished() is still to be delivered.
        runner->waitForFinished();
        QCOMPARE(probe.returns.load(), 1);

        cancel(runner);
        QCOMPARE(record->afterRuns, 1);
        QVERIFY(list.isEmpty());

        deliverFinished(runner);
        QCOMPARE(record->afterRuns, 1);
        QVERIFY(settleQueueManager());
        QVERIFY(watch.isNull());
        QCOMPARE(receiver.received, QStringList{"done"});
        QCOMPARE(RunnerJournal::entries().count("delete:done"), 1);
    }

    void repeatedCancellation_data()
    {
        QTest::addColumn<QString>("when");
        QTest::newRow("twice while queued") << "queued";
        QTest::newRow("twice while running") << "running";
        QTest::newRow("after completion") << "completed";
    }

    // Cancels twice in each of three states. The blocker is started only in the queued case, where
    // it holds the single slot so that the runner has to wait; in the other cases the slot is left
    // to the runner.
    void repeatedCancellation()
    {
        QFETCH(QString, when);
        useSingleSlot();
        RunnerProbe probe;
        probe.cancelAware = true;
        AsyncRunnerList list;
        auto *blocker = new TestRunner(&list, &probe, "blocker");
        if (when == "queued")
            blocker->start();
        auto *runner = new TestRunner(&list, &probe, "runner");
        const auto record = runner->record;
        runner->start();
        if (when == "running")
            QVERIFY(RunnerProbe::waitUntil([&] { return record->starts == 1; }));
        if (when == "completed") {
            probe.release();
            deliverFinished(runner);
            QCOMPARE(record->afterRuns, 1);
        }

        // The runner object still exists: its deletion is deferred.
        cancel(runner);
        cancel(runner);
        if (when == "running")
            deliverFinished(runner);
        QCOMPARE(record->afterRuns, 1);
        // This wait can run the deferred deletion, so from here on only the record is read, not
        // the runner.
        QTest::qWait(20);
        QCOMPARE(record->afterRuns, 1);
        QCOMPARE(record->starts.load(), when == "queued" ? 0 : 1);
        // The record keeps what the completion saw. In the completed case that was before the two
        // requests, so they leave no trace in it.
        QCOMPARE(record->sawCancelled, when != "completed");
        // A started blocker returns once cancelled, because the probe is cancelAware, and is then
        // deleted like any other runner. One that was never started has no completion to delete
        // it, so the test does so itself, or it would stay in the list.
        if (when == "queued")
            cancel(blocker);
        else
            delete blocker;
        QVERIFY(settleQueueManager());
        QVERIFY(list.isEmpty());
        QCOMPARE(RunnerJournal::entries().count("delete:runner"), 1);
    }

    void missingReceiverOrMember_data()
    {
        QTest::addColumn<bool>("withReceiver");
        QTest::addColumn<bool>("withMember");
        QTest::newRow("neither") << false << false;
        QTest::newRow("receiver without member") << true << false;
        QTest::newRow("member without receiver") << false << true;
    }

    // A payload without a receiver, a member or both is valid: the runner does its work and
    // completes uncancelled, and just the notification is left out.
    void missingReceiverOrMember()
    {
        QFETCH(bool, withReceiver);
        QFETCH(bool, withMember);
        RunnerProbe probe;
        TestReceiver receiver;
        AsyncRunnerList list;
        const AsyncPayload payload(withReceiver ? &receiver : nullptr,
                                   withMember ? SLOT(onNotify(QString)) : nullptr);
        auto *runner = new TestRunner(&list, &probe, "alone", payload);
        const auto record = runner->record;
        runner->start();
        probe.release();
        QTRY_COMPARE(record->afterRuns, 1);
        QVERIFY(!record->sawCancelled);
        QCOMPARE(record->starts.load(), 1);
        QVERIFY(receiver.received.isEmpty());
        QVERIFY(settleQueueManager());
        QVERIFY(list.isEmpty());
    }

    // Without a list there is no owner to delete the runner, so its completion has to.
    void runnerWithoutListDeletesItself()
    {
        RunnerProbe probe;
        auto *runner = new TestRunner(nullptr, &probe, "orphan");
        QPointer<TestRunner> watch(runner);
        runner->start();
        probe.release();
        QVERIFY(settleQueueManager());
        QVERIFY(watch.isNull());
    }

    void secondStartIsRefused()
    {
        RunnerProbe probe;
        AsyncRunnerList list;
        LogCapture log;
        auto *runner = new TestRunner(&list, &probe, "twice");
        const auto record = runner->record;
        runner->start();
        runner->start();
        QVERIFY(
            log.contains("AsyncRunner::start - velmora::test::TestRunner was already started", QtWarningMsg));
        // The second release is there for a second run that should not happen: it would return and
        // show up as starts == 2 instead of blocking the test.
        probe.release(2);
        QTRY_COMPARE(record->afterRuns, 1);
        QVERIFY(settleQueueManager());
        QCOMPARE(probe.starts.load(), 1);
    }

    void throwingWorkIsCaughtAndCompletes_data()
    {
        QTest::addColumn<int>("throwKind");
        QTest::addColumn<QString>("logged");
        QTest::newRow("standard exception") << 1 << "failed: probe failure";
        QTest::newRow("other exception") << 2 << "failed: unknown exception";
    }

    // No release is given, since the throw itself ends the work. An exception counts as a normal
    // end and not as a cancellation: it is logged as a warning and the runner completes as usual.
    void throwingWorkIsCaughtAndCompletes()
    {
        QFETCH(int, throwKind);
        QFETCH(QString, logged);
        LogCapture log;
        RunnerProbe probe;
        probe.throwKind = throwKind;
        AsyncRunnerList list;
        auto *runner = new TestRunner(&list, &probe, "thrower");
        const auto record = runner->record;
        runner->start();
        QTRY_COMPARE(record->afterRuns, 1);
        QVERIFY(!record->sawCancelled);
        QVERIFY(log.contains("AsyncRunner::threadRunPrivate - velmora::test::TestRunner " + logged,
                             QtWarningMsg));
        QVERIFY(settleQueueManager());
        QVERIFY(list.isEmpty());
    }

    // The limit from init() lets all three run at once. Leaving the scope destroys the list, which
    // must cancel them, wait for each and delete them in the order c, b, a. The QPointers are null
    // directly afterwards, with no event processed, so these deletions are not deferred.
    void listDestructionDeletesLastFirstAfterTheWork()
    {
        RunnerProbe probe;
        probe.cancelAware = true;
        std::vector<QPointer<TestRunner>> runners;
        {
            AsyncRunnerList list;
            for (const char *name : {"a", "b", "c"}) {
                auto *runner = new TestRunner(&list, &probe, name);
                runner->start();
                runners.emplace_back(runner);
            }
            QVERIFY(RunnerProbe::waitUntil([&] { return probe.starts == 3; }));
            RunnerJournal::clear();
        }
        for (const auto &runner : runners)
            QVERIFY(runner.isNull());
        const QStringList journal = RunnerJournal::entries();
        // indexOf gives -1 for a missing entry, which would pass the order checks below. The
        // counts rule that out for the delete: entries, and the returns count at the end does so
        // for return:.
        QCOMPARE(journal.count("delete:c"), 1);
        QCOMPARE(journal.count("delete:b"), 1);
        QCOMPARE(journal.count("delete:a"), 1);
        QVERIFY(journal.indexOf("delete:c") < journal.indexOf("delete:b"));
        QVERIFY(journal.indexOf("delete:b") < journal.indexOf("delete:a"));
        for (const char *name : {"a", "b", "c"})
            QVERIFY(journal.indexOf(QStringLiteral("return:") + name) <
                    journal.indexOf(QStringLiteral("delete:") + name));
        QCOMPARE(probe.returns.load(), 3);
        // Nothing is left to delete them again.
        QVERIFY(settleQueueManager());
    }

    // The blocker belongs to another list and holds the only normal slot. Of the four runners in
    // the inner list, running takes the private slot, immediate needs none and the two queued ones
    // wait, so three starts are expected in all.
    void listDestructionWithQueuedAndRunningRunners()
    {
        useSingleSlot();
        RunnerProbe probe;
        probe.cancelAware = true;
        AsyncRunnerList other;
        auto *blocker = new TestRunner(&other, &probe, "blocker");
        blocker->start();
        QVERIFY(RunnerProbe::waitUntil([&] { return probe.starts == 1; }));
        std::vector<TestRunner *> seen;
        std::vector<QPointer<TestRunner>> watches;
        {
            AsyncRunnerList list;
            auto *queuedFirst = new TestRunner(&list, &probe, "queued-first");
            auto *running =
                new TestRunner(&list, &probe, "running", AsyncPayload(), TestRunner::PrivateQueue);
            auto *immediate =
                new TestRunner(&list, &probe, "immediate", AsyncPayload(), TestRunner::Immediate);
            auto *queuedLast = new TestRunner(&list, &probe, "queued-last");
            for (TestRunner *runner : {queuedFirst, running, immediate, queuedLast}) {
                runner->start();
                watches.emplace_back(runner);
            }
            QVERIFY(RunnerProbe::waitUntil([&] { return probe.starts == 3; }));
            // The callbacks can be set after start() because completion runs on this thread, which
            // processes no completion before the scope ends.
            for (TestRunner *runner : {queuedFirst, running, immediate, queuedLast})
                runner->onAfterRun = [](TestRunner *self) {
                    QVERIFY(self->record->cleanedUp);
                    QCOMPARE(self->record->afterRuns, 1);
                };
        }
        for (const auto &watch : watches)
            QVERIFY(watch.isNull());
        const QStringList journal = RunnerJournal::entries();
        QCOMPARE(journal.count("return:queued-first"), 0);
        QCOMPARE(journal.count("return:queued-last"), 0);
        QVERIFY(journal.indexOf("return:running") < journal.indexOf("delete:running"));
        QVERIFY(journal.indexOf("return:immediate") < journal.indexOf("delete:immediate"));
        QVERIFY(!AsyncQueueManager::instance()->normalQueue().contains(nullptr));
        // The list's destructor has to take its waiting runners out of the manager's queue as
        // well; an entry left there would point to a deleted object at the next start decision.
        QCOMPARE(AsyncQueueManager::instance()->normalQueue().size(), 0);
        cancel(blocker);
        QVERIFY(settleQueueManager());
    }

    void emptyListDestructionDoesNothing()
    {
        LogCapture log;
        {
            AsyncRunnerList list;
            QVERIFY(list.isEmpty());
        }
        QVERIFY(log.lines().isEmpty());
    }

    // Only runners with a living receiver count as disconnected: the mixed row has three runners
    // and expects 1 in the message. With a count of 0 nothing is logged at all.
    void disconnectRunnerSignals_data()
    {
        QTest::addColumn<int>("withReceiver");
        QTest::addColumn<int>("withoutReceiver");
        QTest::addColumn<int>("withGoneReceiver");
        QTest::newRow("two with receivers") << 2 << 0 << 0;
        QTest::newRow("mixed") << 1 << 2 << 0;
        QTest::newRow("without receivers") << 0 << 2 << 0;
        QTest::newRow("receiver gone") << 0 << 0 << 1;
    }

    void disconnectRunnerSignals()
    {
        QFETCH(int, withReceiver);
        QFETCH(int, withoutReceiver);
        QFETCH(int, withGoneReceiver);
        RunnerProbe probe;
        TestReceiver receiver;
        AsyncRunnerList list;
        // The pointers are not kept, because a runner enters the list passed to its constructor;
        // the loop further down starts them from there.
        for (int i = 0; i < withReceiver; ++i)
            new TestRunner(&list, &probe, "with", AsyncPayload(&receiver, SLOT(onNotify(QString))));
        for (int i = 0; i < withoutReceiver; ++i)
            new TestRunner(&list, &probe, "without");
        for (int i = 0; i < withGoneReceiver; ++i) {
            // A receiver that went away reads as none.
            auto *shortLived = new TestReceiver;
            new TestRunner(&list, &probe, "gone", AsyncPayload(shortLived, SLOT(onNotify(QString))));
            delete shortLived;
        }
        for (AsyncRunner *runner : list.runners())
            runner->start();

        LogCapture log;
        list.disconnectRunnerSignals();
        if (withReceiver == 0) {
            QVERIFY(log.lines().isEmpty());
        } else {
            QCOMPARE(log.lines().size(), 1);
            QCOMPARE(log.lines().first().type, QtInfoMsg);
            QCOMPARE(log.lines().first().text,
                     QStringLiteral("[DESTROY] disconnectRunnerSignals: disconnected %1 runner(s)")
                         .arg(withReceiver));
        }

        // Disconnecting cuts the notification but not the completion: the runners still finish and
        // leave the list, while the receiver hears nothing.
        probe.release(withReceiver + withoutReceiver + withGoneReceiver);
        QVERIFY(settleQueueManager());
        QVERIFY(list.isEmpty());
        QVERIFY(receiver.received.isEmpty());
    }
};

VELMORA_TEST_MAIN(TestAsyncRunner)
#include "tst_asyncrunner.moc"
