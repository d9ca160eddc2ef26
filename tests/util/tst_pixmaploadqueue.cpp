// Thumbnail loads in the runner queues: the payload as a queued signal argument, replacing a
// smaller pending load of the same receiver, and dropping the loads waiting in the normal queue.
#include "LogCapture.h"
#include "TestMain.h"
#include "TestRunners.h"

#include "core/AsyncQueueManager.h"
#include "core/AsyncRunnerList.h"
#include "core/UserDefault.h"
#include "util/HashPixmapLoadPayload.h"
#include "util/HashPixmapLoadRunner.h"

#include <memory>

using namespace velmora::test;

namespace {

// The string form that SLOT() makes is needed because the receiver's slot is invoked by name; its
// signature has to match the slot declared in TestReceiver.
const char *const kMember = SLOT(onDidHashPixmap(HashPixmapLoadPayload));

// Every payload built here has the same member and the same image name, so two of them can differ
// only in receiver and size. That leaves those two as what decides the replacement tests.
HashPixmapLoadPayload payloadFor(QObject *receiver, const QSize &size)
{
    return HashPixmapLoadPayload(receiver, kMember, CacheKey("image-1", size));
}

} // namespace

// Each test builds runners on its own AsyncRunnerList, starts them on the shared AsyncQueueManager
// and holds them there with a RunnerProbe. The manager outlives a test, so init() fixes the thread
// counts and cleanup() drains it. A test that returns with runners still held would make cleanup()
// fail, which is why the tests end by releasing the probe.
class TestPixmapLoadQueue : public QObject
{
    Q_OBJECT

private slots:
    void init()
    {
        AsyncQueueManager::setIdealThreadCountForTesting(8);
        // L = 1, H = 1: a blocker makes everything after it wait.
        UserDefault::setPerformanceOption(0);
    }

    // The queues have to be empty before the thread count goes back to 0. If settling fails,
    // QVERIFY returns at once and the count stays at 8 until the next init() sets it again.
    void cleanup()
    {
        QVERIFY(settleQueueManager());
        AsyncQueueManager::setIdealThreadCountForTesting(0);
    }

    void payloadTravelsThroughQueuedSignals()
    {
        // fromName() finds a type only after its registration, so this fails early if nothing has
        // registered the payload.
        QVERIFY(QMetaType::fromName("HashPixmapLoadPayload").isValid());
        TestReceiver receiver;
        AsyncRunnerList list;
        auto *loader = new HashPixmapLoadRunner(&list, payloadFor(&receiver, QSize(120, 80)));
        // A queued connection by name needs the registered type.
        QVERIFY(QObject::connect(loader, SIGNAL(notify(HashPixmapLoadPayload)), &receiver,
                                 SLOT(onDidHashPixmap(HashPixmapLoadPayload)), Qt::QueuedConnection));
        // Started after the connect, so that the notification can't be emitted before the second
        // connection exists. The queued delivery then needs the event loop, which QTRY_COMPARE
        // keeps running while it waits.
        loader->start();
        // Once through the loader's own connection, once through the queued one.
        QTRY_COMPARE(receiver.payloads.size(), 2);
        // Both deliveries must carry the same key and receiver; a queued argument is a copy, so
        // this also shows that copying loses nothing.
        for (const HashPixmapLoadPayload &payload : std::as_const(receiver.payloads)) {
            QCOMPARE(payload.cacheKey(), CacheKey("image-1", QSize(120, 80)));
            QCOMPARE(payload.receiver(), &receiver);
            QVERIFY(!payload.isCancelled());
        }
    }

    // Only a strictly smaller pending area is replaced: 100 x 100 = 10000 gives way to 200 x 200 =
    // 40000, while 100 x 400 = 40000 does not.
    void replaceSmallerPixmapLoad_data()
    {
        QTest::addColumn<QString>("place");
        QTest::addColumn<QSize>("pending");
        QTest::addColumn<QSize>("requested");
        QTest::addColumn<bool>("sameReceiver");
        QTest::addColumn<bool>("replaced");
        QTest::newRow("smaller running") << "running" << QSize(100, 100) << QSize(200, 200) << true << true;
        QTest::newRow("smaller queued") << "queued" << QSize(100, 100) << QSize(200, 200) << true << true;
        QTest::newRow("equal area") << "running" << QSize(200, 200) << QSize(200, 200) << true << false;
        QTest::newRow("equal area, other shape")
            << "queued" << QSize(100, 400) << QSize(200, 200) << true << false;
        QTest::newRow("larger") << "running" << QSize(300, 300) << QSize(200, 200) << true << false;
        // Smaller and of the same receiver, yet kept: loads in the private queue are not
        // candidates for replacement.
        QTest::newRow("private queue") << "private" << QSize(100, 100) << QSize(200, 200) << true << false;
        QTest::newRow("other receiver") << "queued" << QSize(100, 100) << QSize(200, 200) << false << false;
        // 46341 * 46341 = 2147488281 is just above the largest int, 2147483647. Wrapped to a
        // negative number it would look smaller than 40000 * 40000 = 1600000000 and be replaced,
        // so the areas must be compared in a wider type.
        QTest::newRow("areas beyond int")
            << "queued" << QSize(46341, 46341) << QSize(40000, 40000) << true << false;
        // A default QSize is -1 x -1, meaning no size. As the pending load it loses to a real
        // size; as the requested one it replaces nothing.
        QTest::newRow("no size pending") << "queued" << QSize() << QSize(200, 200) << true << true;
        QTest::newRow("no size requested") << "queued" << QSize(100, 100) << QSize() << true << false;
    }

    // Puts one loader into the state named by place, asks the manager to replace it, and checks
    // the answer against what happened to the loader.
    void replaceSmallerPixmapLoad()
    {
        QFETCH(QString, place);
        QFETCH(QSize, pending);
        QFETCH(QSize, requested);
        QFETCH(bool, sameReceiver);
        QFETCH(bool, replaced);
        RunnerProbe probe;
        // In the running case the loader has to notice its cancellation and end before the probe
        // is released at the bottom of the test.
        probe.cancelAware = true;
        TestReceiver receiver;
        TestReceiver other;
        AsyncRunnerList list;
        // With one slot per queue, a started blocker keeps the loader waiting. It must sit in the
        // same queue as the loader, hence the choice by place.
        if (place != "running") {
            auto *blocker =
                new TestRunner(&list, &probe, "blocker", AsyncPayload(),
                               place == "private" ? TestRunner::PrivateQueue : TestRunner::Normal);
            blocker->start();
            QVERIFY(RunnerProbe::waitUntil([&] { return probe.starts == 1; }));
        }
        auto *loader =
            new TestPixmapLoader(&list, &probe, payloadFor(sameReceiver ? &receiver : &other, pending),
                                 place == "private", "loader");
        // Fetched before start(), so the counters are read through the record and not through the
        // loader.
        const auto record = loader->record;
        loader->start();
        // Without this wait the loader might still be queued when the replacement is asked for,
        // and the row would test the wrong path.
        if (place == "running")
            QVERIFY(RunnerProbe::waitUntil([&] { return record->starts == 1; }));

        QCOMPARE(AsyncQueueManager::instance()->replaceSmallerPixmapLoad(payloadFor(&receiver, requested)),
                 replaced);
        QCOMPARE(loader->payload().isCancelled(), replaced);
        // A waiting loader is finished inside the call: its after-run step has already happened,
        // with no event loop in between, and it never started.
        if (replaced && place == "queued") {
            QCOMPARE(record->afterRuns, 1);
            QCOMPARE(record->starts.load(), 0);
        }
        // A running loader can only be told to stop, so its end arrives later and has to be waited
        // for.
        if (replaced && place == "running") {
            QTRY_COMPARE(record->afterRuns, 1);
            QVERIFY(record->sawCancelled);
        }
        // Two covers the largest case, a blocker and a loader.
        probe.release(2);
    }

    // Both payloads have a null receiver, and 1 x 1 is smaller than 500 x 500, so a plain
    // comparison of receivers would match. A null receiver must not count as the same receiver.
    void replaceWithoutReceiverFindsNothing()
    {
        RunnerProbe probe;
        AsyncRunnerList list;
        auto *loader = new TestPixmapLoader(
            &list, &probe, HashPixmapLoadPayload(nullptr, nullptr, CacheKey("a", QSize(1, 1))));
        loader->start();
        QVERIFY(!AsyncQueueManager::instance()->replaceSmallerPixmapLoad(
            HashPixmapLoadPayload(nullptr, nullptr, CacheKey("a", QSize(500, 500)))));
        QVERIFY(!loader->payload().isCancelled());
        probe.release();
    }

    void cancelQueuedPixmapLoadsTakesOnlyQueuedLoaders()
    {
        RunnerProbe probe;
        probe.cancelAware = true;
        TestReceiver receiver;
        AsyncRunnerList list;
        auto *running =
            new TestPixmapLoader(&list, &probe, payloadFor(&receiver, QSize(10, 10)), false, "running");
        auto *first =
            new TestPixmapLoader(&list, &probe, payloadFor(&receiver, QSize(20, 20)), false, "first");
        auto *plain = new TestRunner(&list, &probe, "plain");
        auto *second =
            new TestPixmapLoader(&list, &probe, payloadFor(&receiver, QSize(30, 30)), false, "second");
        auto *privateBlocker =
            new TestRunner(&list, &probe, "private-blocker", AsyncPayload(), TestRunner::PrivateQueue);
        auto *inPrivate =
            new TestPixmapLoader(&list, &probe, payloadFor(&receiver, QSize(40, 40)), true, "private");
        // The element type is spelled out because the pointers have different classes and a braced
        // list could not deduce a common one. The order matters: running takes the normal slot,
        // and privateBlocker the private one ahead of inPrivate.
        for (AsyncRunner *runner :
             std::initializer_list<AsyncRunner *>{running, first, plain, second, privateBlocker, inPrivate})
            runner->start();
        QVERIFY(RunnerProbe::waitUntil([&] { return probe.starts == 2; }));

        // Created after the starts have settled, so the count covers just the messages of the
        // cancel call.
        LogCapture log;
        AsyncQueueManager::instance()->cancelQueuedPixmapLoads();
        QCOMPARE(log.countContaining("cancelled async runner"), 2);
        for (const LogCapture::Line &line : log.lines())
            QCOMPARE(line.type, QtDebugMsg);
        QVERIFY(first->payload().isCancelled());
        QVERIFY(second->payload().isCancelled());
        QVERIFY(!running->payload().isCancelled());
        QVERIFY(!plain->payload().isCancelled());
        QVERIFY(!inPrivate->payload().isCancelled());
        // The plain runner keeps its place between the two dropped loaders, and the private queue
        // is untouched.
        QCOMPARE(AsyncQueueManager::instance()->normalQueue(), QList<AsyncRunner *>{plain});
        QCOMPARE(AsyncQueueManager::instance()->privateQueue(), QList<AsyncRunner *>{inPrivate});
        // The receiver hears of both dropped loads during the call, since no event loop has run in
        // between.
        QCOMPARE(receiver.payloads.size(), 2);

        // Six runners were started and two dropped, which leaves four to let go.
        probe.release(4);
    }

    // Leaving an editor page: every thumbnail load goes, running or waiting in either queue;
    // other runners stay.
    void cancelPixmapLoadsTakesRunningAndQueuedLoaders()
    {
        RunnerProbe probe;
        probe.cancelAware = true;
        TestReceiver receiver;
        AsyncRunnerList list;
        auto *running =
            new TestPixmapLoader(&list, &probe, payloadFor(&receiver, QSize(10, 10)), false, "running");
        auto *first =
            new TestPixmapLoader(&list, &probe, payloadFor(&receiver, QSize(20, 20)), false, "first");
        auto *plain = new TestRunner(&list, &probe, "plain");
        auto *privateBlocker =
            new TestRunner(&list, &probe, "private-blocker", AsyncPayload(), TestRunner::PrivateQueue);
        auto *inPrivate =
            new TestPixmapLoader(&list, &probe, payloadFor(&receiver, QSize(40, 40)), true, "private");
        for (AsyncRunner *runner :
             std::initializer_list<AsyncRunner *>{running, first, plain, privateBlocker, inPrivate})
            runner->start();
        QVERIFY(RunnerProbe::waitUntil([&] { return probe.starts == 2; }));

        LogCapture log;
        AsyncQueueManager::instance()->cancelPixmapLoads();
        // The three are running, first and inPrivate; plain and privateBlocker carry no thumbnail
        // load.
        QCOMPARE(log.countContaining("cancelled async runner"), 3);
        QVERIFY(running->payload().isCancelled());
        QVERIFY(first->payload().isCancelled());
        QVERIFY(inPrivate->payload().isCancelled());
        QVERIFY(!plain->payload().isCancelled());
        QCOMPARE(AsyncQueueManager::instance()->normalQueue(), QList<AsyncRunner *>{plain});

        probe.release(4);
    }
};

// The class with Q_OBJECT is defined in a .cpp file, so the moc output has to be included after
// it, as below.
VELMORA_TEST_MAIN(TestPixmapLoadQueue)
#include "tst_pixmaploadqueue.moc"
