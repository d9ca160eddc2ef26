// One computation per missing key under concurrent requests, hand-over after a failed or
// throwing computation, claims that only their holder can end, and cost-limited eviction.
#include "TestMain.h"

#include "util/LockedCache.h"

#include <QDeadlineTimer>
#include <QRandomGenerator>
#include <QSemaphore>
#include <QThread>

#include <atomic>
#include <functional>
#include <memory>
#include <stdexcept>
#include <vector>

using Cache = LockedCache<QString, QString>;

namespace {

// Lets real threads meet on one key of a LockedCache and then compares counts and values. The
// usual path is a miss from findOrClaim or ScopedClaim, which makes the caller the holder, while
// other threads wait on the key until insert or abandon lets them go on. claimCount covers the
// holder and its waiters, so tests poll it through waitUntil to know who has arrived; after the
// time limit the poll returns false instead of hanging. A final pendingKeyCount of 0 shows that no
// claim was left behind.
bool waitUntil(const std::function<bool()> &condition, int milliseconds = 10000)
{
    QDeadlineTimer deadline(milliseconds);
    while (!condition()) {
        if (deadline.hasExpired())
            return false;
        QThread::usleep(200);
    }
    return true;
}

// Runs `count` threads that all start at once and returns when every one has finished.
void runTogether(int count, const std::function<void(int)> &work)
{
    QSemaphore go;
    std::vector<std::unique_ptr<QThread>> threads;
    for (int i = 0; i < count; ++i) {
        threads.emplace_back(QThread::create([&go, &work, i] {
            go.acquire();
            work(i);
        }));
        threads.back()->start();
    }
    go.release(count);
    // Each join allows 30 s, longer than the 10 s after which waitUntil gives up, so a condition
    // that never comes true still lets its thread end and then shows up in the caller's checks.
    for (auto &thread : threads)
        QVERIFY(thread->wait(30000));
}

// True when the key is cached; a miss's claim is given back at once.
bool isCached(Cache &cache, const QString &key)
{
    QString value;
    // Has the effects of a real request: a hit counts as a use of the entry, and a miss would
    // block while another thread holds the key. Call it only when no other thread has a claim on
    // that key.
    if (cache.findOrClaim(key, value))
        return true;
    cache.abandon(key);
    return false;
}

} // namespace

class TestLockedCache : public QObject
{
    Q_OBJECT
private slots:
    void oneComputeForSixteenThreads();
    void failedComputeHandsOverToOneWaiter();
    void throwingComputeReleasesTheKey();
    void onlyTheHolderEndsAClaim();
    void recursiveClaimNeedsTwoReleases();
    void clearDuringComputeKeepsTheInsert();
    void peekNeverWaitsNorClaims();
    void removeLeavesClaimsAlone();
    void costs_data();
    void costs();
    void destructionReleasesTheValues();
    void stress_data();
    void stress();
};

void TestLockedCache::oneComputeForSixteenThreads()
{
    Cache cache(100);
    std::atomic<int> computes{0};
    // Sized up front and written by index, one slot per thread, so no lock is needed; the slots
    // are read only after runTogether has joined the threads.
    std::vector<QString> results(16);
    runTogether(16, [&](int i) {
        Cache::ScopedClaim claim(cache, "photo");
        if (claim.found()) {
            results[i] = claim.value();
            return;
        }
        // The awaited 16 are 1 holder and 15 waiters. Without the wait a fast holder could insert
        // before the others ask, and the test would pass on plain cache hits without anyone having
        // waited.
        ++computes;
        // finish only once every other thread waits on this key
        waitUntil([&] { return cache.claimCount("photo") == 16; });
        claim.insert("decoded", 1);
        results[i] = "decoded";
    });
    QCOMPARE(computes.load(), 1);
    for (const QString &result : results)
        QCOMPARE(result, QString("decoded"));
    QCOMPARE(cache.pendingKeyCount(), 0);
}

void TestLockedCache::failedComputeHandsOverToOneWaiter()
{
    Cache cache(100);
    QString value;
    QVERIFY(!cache.findOrClaim("photo", value)); // this thread computes first
    std::atomic<int> computes{0};
    std::vector<QString> results(3);

    QSemaphore go;
    std::vector<std::unique_ptr<QThread>> waiters;
    for (int i = 0; i < 3; ++i) {
        waiters.emplace_back(QThread::create([&, i] {
            go.acquire();
            QString got;
            if (cache.findOrClaim("photo", got)) {
                results[i] = got;
                return;
            }
            // Reached by the one waiter that inherits the claim. Its insert ends that claim, so
            // the other two wake to a hit and computes stays at 1.
            ++computes;
            cache.insert("photo", "second try", 1);
            results[i] = "second try";
        }));
        waiters.back()->start();
    }
    go.release(3);
    // 1 holder plus 3 waiters. Abandoning earlier would let a late thread come as a fresh caller,
    // which is not the hand-over under test.
    QVERIFY(waitUntil([&] { return cache.claimCount("photo") == 4; }));
    cache.abandon("photo"); // the computation failed
    for (auto &thread : waiters)
        QVERIFY(thread->wait(30000));

    QCOMPARE(computes.load(), 1);
    for (const QString &result : results)
        QCOMPARE(result, QString("second try"));
    QCOMPARE(cache.pendingKeyCount(), 0);
}

void TestLockedCache::throwingComputeReleasesTheKey()
{
    Cache cache(100);
    std::atomic<int> computes{0};
    std::atomic<int> thrown{0};
    runTogether(3, [&](int i) {
        if (i != 0)
            waitUntil([&] { return cache.claimCount("photo") >= 1; });
        try {
            Cache::ScopedClaim claim(cache, "photo");
            if (claim.found())
                return;
            // The first thread to compute reads 0 here and throws once the count is 3, itself and
            // two waiters. Unwinding destroys the ScopedClaim, which gives the claim up. The
            // waiter that takes over reads 1, goes on and inserts, so computes ends at 1 and the
            // third thread gets a hit.
            if (thrown.fetch_add(1) == 0) {
                waitUntil([&] { return cache.claimCount("photo") == 3; });
                throw std::runtime_error("decoder failed");
            }
            ++computes;
            claim.insert("decoded", 1);
        } catch (const std::runtime_error &) {
        }
    });
    QCOMPARE(computes.load(), 1);
    QCOMPARE(cache.pendingKeyCount(), 0);
    QVERIFY(isCached(cache, "photo"));

    // without waiters: the next caller is free to compute at once
    try {
        Cache::ScopedClaim claim(cache, "other");
        throw std::runtime_error("decoder failed");
    } catch (const std::runtime_error &) {
    }
    std::atomic<bool> claimedElsewhere{false};
    // Asked from another thread on purpose: a thread may claim a key again while it still holds
    // it, so a miss on the main thread would not prove that the claim was released.
    runTogether(1, [&](int) {
        QString value;
        claimedElsewhere = !cache.findOrClaim("other", value);
        cache.abandon("other");
    });
    QVERIFY(claimedElsewhere);
    QCOMPARE(cache.pendingKeyCount(), 0);
}

void TestLockedCache::onlyTheHolderEndsAClaim()
{
    Cache cache(100);
    QString value;
    QVERIFY(!cache.findOrClaim("photo", value));

    // another thread neither ends the claim by abandoning nor by inserting; its insert stores
    runTogether(1, [&](int) {
        cache.abandon("photo");
        cache.insert("photo", "from elsewhere", 1);
    });
    QCOMPARE(cache.claimCount("photo"), 1);

    // the value is there, so a third thread does not wait for the claim
    std::atomic<bool> found{false};
    runTogether(1, [&](int) {
        QString got;
        found = cache.findOrClaim("photo", got) && got == "from elsewhere";
    });
    QVERIFY(found);

    cache.insert("photo", "holder's", 1);
    QCOMPARE(cache.pendingKeyCount(), 0);
    QVERIFY(cache.findOrClaim("photo", value));
    QCOMPARE(value, QString("holder's"));
}

void TestLockedCache::recursiveClaimNeedsTwoReleases()
{
    Cache cache(100);
    QString value;
    QVERIFY(!cache.findOrClaim("photo", value));
    QVERIFY(!cache.findOrClaim("photo", value)); // asked again on the same thread: no deadlock
    QCOMPARE(cache.claimCount("photo"), 2);

    std::atomic<bool> waiterDone{false};
    QString waiterGot;
    std::unique_ptr<QThread> waiter(QThread::create([&] {
        if (!cache.findOrClaim("photo", waiterGot))
            cache.abandon("photo");
        waiterDone = true;
    }));
    waiter->start();
    // Two claims of the main thread plus one waiter make 3. The abandon takes off one level, from
    // 3 to 2, and must not wake the waiter.
    QVERIFY(waitUntil([&] { return cache.claimCount("photo") == 3; }));
    cache.abandon("photo");
    QCOMPARE(cache.claimCount("photo"), 2); // still held once
    // Gives a waiter that was woken too soon time to set waiterDone. That flag is atomic because
    // it is read while the thread runs; waiterGot is read only after the join.
    QThread::msleep(20);
    QVERIFY(!waiterDone);
    cache.insert("photo", "decoded", 1);
    QVERIFY(waiter->wait(30000));
    QCOMPARE(waiterGot, QString("decoded"));
    QCOMPARE(cache.pendingKeyCount(), 0);
}

void TestLockedCache::clearDuringComputeKeepsTheInsert()
{
    Cache cache(100);
    cache.insert("old", "value", 1);
    QString value;
    QVERIFY(!cache.findOrClaim("photo", value));
    cache.clear();
    QCOMPARE(cache.claimCount("photo"), 1);
    cache.insert("photo", "decoded", 1);
    QVERIFY(isCached(cache, "photo"));
    QVERIFY(!isCached(cache, "old"));
    QCOMPARE(cache.pendingKeyCount(), 0);
}

void TestLockedCache::peekNeverWaitsNorClaims()
{
    Cache cache(100);
    QSemaphore claimed;
    QSemaphore finish;
    std::unique_ptr<QThread> loader(QThread::create([&] {
        Cache::ScopedClaim claim(cache, "photo");
        // The two semaphores fix the order: the claim exists before the main thread peeks, and the
        // loader cannot insert until the peek has been checked. A peek that waited for the loader
        // would therefore never return.
        claimed.release();
        finish.acquire();
        claim.insert("decoded", 1);
    }));
    loader->start();
    claimed.acquire();

    // the key is being loaded elsewhere: a peek answers at once, without a claim
    QString value;
    QDeadlineTimer deadline(1000);
    QVERIFY(!cache.peek("photo", value));
    QVERIFY(!deadline.hasExpired());
    QCOMPARE(cache.claimCount("photo"), 1);

    finish.release();
    QVERIFY(loader->wait(30000));
    QVERIFY(cache.peek("photo", value));
    QCOMPARE(value, QString("decoded"));
    QCOMPARE(cache.pendingKeyCount(), 0);
}

void TestLockedCache::removeLeavesClaimsAlone()
{
    Cache cache(3);
    cache.insert("a", "va", 1);
    cache.insert("b", "vb", 1);
    cache.insert("c", "vc", 1);
    QVERIFY(cache.remove("b"));
    QVERIFY(!cache.remove("b"));
    QCOMPARE(cache.totalCost(), qsizetype(2));
    QCOMPARE(cache.count(), qsizetype(2));
    cache.insert("d", "vd", 1); // the freed cost makes room: nothing else leaves
    QVERIFY(isCached(cache, "a"));
    QVERIFY(isCached(cache, "c"));

    QString value;
    QVERIFY(!cache.findOrClaim("e", value));
    QVERIFY(!cache.remove("e"));
    QCOMPARE(cache.claimCount("e"), 1);
    cache.insert("e", "ve", 1);
    QCOMPARE(cache.pendingKeyCount(), 0);
}

void TestLockedCache::costs_data()
{
    QTest::addColumn<qsizetype>("limit");
    QTest::addColumn<QStringList>("steps"); // "key:cost" inserts, "?key" looks up
    QTest::addColumn<QStringList>("kept");
    QTest::addColumn<qsizetype>("totalCost");

    // The cost is cut down to the limit, so big counts 10 and the total is 10; a and b, 3 each,
    // have to leave.
    QTest::newRow("a cost above the limit is stored alone")
        << qsizetype(10) << QStringList{"a:3", "b:3", "big:1000000000000000"} << QStringList{"big"}
        << qsizetype(10);
    QTest::newRow("a cost equal to the limit pushes the others out")
        << qsizetype(10) << QStringList{"a:3", "b:10"} << QStringList{"b"} << qsizetype(10);
    // The cache is full after c. The lookup makes a more recent than b, so d pushes out b.
    QTest::newRow("least recently used leaves first")
        << qsizetype(3) << QStringList{"a:1", "b:1", "c:1", "?a", "d:1"} << QStringList{"a", "c", "d"}
        << qsizetype(3);
    QTest::newRow("replacing a key keeps one entry")
        << qsizetype(5) << QStringList{"a:2", "a:3"} << QStringList{"a"} << qsizetype(3);
    // Nothing is kept, yet each insert still has to end its claim, which costs() checks after
    // every step.
    QTest::newRow("limit 0 stores nothing")
        << qsizetype(0) << QStringList{"a:1", "b:0"} << QStringList{} << qsizetype(0);
    // a and b count 1 each and fill the limit of 2, so c pushes out a, the oldest.
    QTest::newRow("zero and negative costs count 1, so the limit holds")
        << qsizetype(2) << QStringList{"a:-5", "b:0", "c:0"} << QStringList{"b", "c"} << qsizetype(2);
}

void TestLockedCache::costs()
{
    QFETCH(qsizetype, limit);
    QFETCH(QStringList, steps);
    QFETCH(QStringList, kept);
    QFETCH(qsizetype, totalCost);

    Cache cache(limit);
    QSet<QString> keys;
    for (const QString &step : steps) {
        QString value;
        if (step.startsWith('?')) {
            QVERIFY(cache.findOrClaim(step.mid(1), value));
            continue;
        }
        const QString key = step.section(':', 0, 0);
        keys << key;
        // For a repeated key, as in a:2 then a:3, the lookup is a hit and takes no claim; the
        // insert then replaces the value without one, giving a total of 3, not 5.
        if (!cache.findOrClaim(key, value)) // a claim, as a real computation has
            QCOMPARE(cache.claimCount(key), 1);
        cache.insert(key, key + " value", step.section(':', 1).toLongLong());
        QCOMPARE(cache.pendingKeyCount(), 0);
    }
    QCOMPARE(cache.totalCost(), totalCost);
    for (const QString &key : std::as_const(keys))
        QCOMPARE(isCached(cache, key), kept.contains(key));
    QCOMPARE(cache.pendingKeyCount(), 0);
}

void TestLockedCache::destructionReleasesTheValues()
{
    auto shared = std::make_shared<int>(7);
    {
        LockedCache<int, std::shared_ptr<int>> cache(100);
        for (int key = 0; key < 5; ++key)
            cache.insert(key, shared, 1);
        // The local pointer and five cached copies make 6. The literal is a long because use_count
        // returns one and QCOMPARE wants equal types.
        QCOMPARE(shared.use_count(), 6L);
    }
    QCOMPARE(shared.use_count(), 1L);
}

void TestLockedCache::stress_data()
{
    QTest::addColumn<int>("abandonPercent");
    QTest::newRow("no failures") << 0;
    QTest::newRow("a tenth of the computes fail") << 10;
}

void TestLockedCache::stress()
{
    QFETCH(int, abandonPercent);
    Cache cache(1000);
    std::atomic<int> computes{0};
    std::atomic<int> wrong{0};
    runTogether(16, [&](int thread) {
        QRandomGenerator random(quint32(4711 + thread));
        for (int i = 0; i < 10000; ++i) {
            const QString key = QString::number(random.bounded(50));
            QString value;
            if (cache.findOrClaim(key, value)) {
                wrong += value != "v" + key;
                continue;
            }
            ++computes;
            if (int(random.bounded(100)) < abandonPercent)
                cache.abandon(key);
            else
                cache.insert(key, "v" + key, 1);
        }
    });
    QCOMPARE(wrong.load(), 0);
    QCOMPARE(cache.pendingKeyCount(), 0);
    // The 50 keys cost 50 together, far below 1000, so nothing is evicted and each is computed
    // once. Abandoned keys are computed again by chance, so the other row has no fixed count.
    if (abandonPercent == 0)
        QCOMPARE(computes.load(), 50);
}

VELMORA_TEST_MAIN(TestLockedCache)
#include "tst_lockedcache.moc"
