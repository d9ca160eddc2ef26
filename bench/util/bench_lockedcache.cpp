// LockedCache under 8 threads: the hit path over 1,000 hot keys against a QCache behind one
// QMutex, then a mix with 5% misses whose computes take 1 ms.
#include "util/LockedCache.h"

#include <QCache>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QMutex>
#include <QSemaphore>
#include <QSize>
#include <QString>
#include <QThread>

#include <atomic>
#include <cstdio>
#include <functional>
#include <memory>
#include <vector>

namespace {

constexpr int kThreads = 8;
constexpr int kHitLookups = 1000000; // per thread
constexpr int kHotKeys = 1000;
constexpr int kMixLookups = 20000; // per thread
// With 20,000 look-ups this gives 1,000 missing keys, asked for at i = 0, 20, 40 and so on.
constexpr int kMissEvery = 20;     // 5% misses
// Entries are inserted at cost 1, so the 1,000 hot and 1,000 missing keys stay far below the limit
// and QCache evicts nothing.
constexpr qsizetype kLimit = 1000000;

// The same cache with one plain mutex and no per-key claims.
class BaselineCache
{
public:
    // Copies the value out while the lock is held, because the pointer from object() may dangle
    // once another thread changes the cache. Even a look-up needs the exclusive lock, since
    // object() also updates the order of use.
    bool find(const QString &key, QSize &value)
    {
        QMutexLocker lock(&m_mutex);
        if (const QSize *cached = m_cache.object(key)) {
            value = *cached;
            return true;
        }
        return false;
    }
    void insert(const QString &key, const QSize &value)
    {
        QMutexLocker lock(&m_mutex);
        // QCache takes ownership of the new QSize and deletes it on replacement or destruction.
        m_cache.insert(key, new QSize(value), 1);
    }

private:
    QMutex m_mutex;
    QCache<QString, QSize> m_cache{kLimit};
};

// Runs work(t) once on each of kThreads threads and returns the milliseconds from their common
// release until the last one has ended.
double runThreads(const std::function<void(int)> &work)
{
    // Starts with no permits, so each thread blocks in acquire() until the release below.
    QSemaphore go;
    std::vector<std::unique_ptr<QThread>> threads;
    for (int t = 0; t < kThreads; ++t) {
        // go and work are captured by reference, which holds because every thread is joined before
        // this function returns. t is copied, since the loop changes it.
        threads.emplace_back(QThread::create([&go, &work, t] {
            go.acquire();
            work(t);
        }));
        threads.back()->start();
    }
    QThread::msleep(20); // every thread is waiting at the start line
    QElapsedTimer timer;
    timer.start();
    go.release(kThreads);
    // Joining also has to come before the vector is destroyed: deleting a QThread that is still
    // running aborts the program.
    for (auto &thread : threads)
        thread->wait();
    return timer.nsecsElapsed() / 1e6;
}

// Counts every call, so the total shows how often threads repeated work for the same key. The
// result depends only on the key: "missing-12" gives a width of 10.
QSize compute(const QString &key, std::atomic<int> &computes)
{
    ++computes;
    QThread::usleep(1000);
    return QSize(key.size(), 1);
}

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    std::vector<QString> hotKeys;
    for (int i = 0; i < kHotKeys; ++i)
        hotKeys.push_back(QStringLiteral("image-%1").arg(i));
    std::vector<QString> missKeys;
    for (int i = 0; i < kMixLookups / kMissEvery; ++i)
        missKeys.push_back(QStringLiteral("missing-%1").arg(i));

    // Hit path: every look-up finds its key.
    double oursBest = 1e300;
    double baseBest = 1e300;
    // LockedCache sums are added and baseline sums subtracted. Both sides look up the same keys
    // with the same values, so a hit lost on one side leaves a remainder.
    std::atomic<long long> checksum{0};
    // Each round fills fresh caches, and the best time of four rounds is kept for each side to
    // damp outside noise.
    for (int round = 0; round < 4; ++round) {
        LockedCache<QString, QSize> ours(kLimit);
        BaselineCache base;
        for (int i = 0; i < kHotKeys; ++i) {
            ours.insert(hotKeys[i], QSize(i, 1), 1);
            base.insert(hotKeys[i], QSize(i, 1));
        }
        // The step of 7 shares no factor with 1000, so a thread visits all hot keys before
        // repeating one. Thread 2 starts at key 262, then takes 269 and 276. The largest index
        // product, about 7 million, fits in an int.
        auto runOurs = [&] {
            oursBest = std::min(oursBest, runThreads([&](int t) {
                                    long long sum = 0;
                                    QSize value;
                                    for (int i = 0; i < kHitLookups; ++i)
                                        if (ours.findOrClaim(hotKeys[(i * 7 + t * 131) % kHotKeys], value))
                                            sum += value.width();
                                    // Added once per thread, so the shared atomic causes no
                                    // contention within the look-up loop.
                                    checksum += sum;
                                }));
        };
        auto runBase = [&] {
            baseBest = std::min(baseBest, runThreads([&](int t) {
                                    long long sum = 0;
                                    QSize value;
                                    for (int i = 0; i < kHitLookups; ++i)
                                        if (base.find(hotKeys[(i * 7 + t * 131) % kHotKeys], value))
                                            sum += value.width();
                                    checksum -= sum;
                                }));
        };
        // alternate which one runs first, so that neither always gets the warmer machine
        if (round % 2 == 0) {
            runOurs();
            runBase();
        } else {
            runBase();
            runOurs();
        }
    }
    const double hitRatio = oursBest / baseBest;
    std::printf(
        "hit path, %d threads x %d look-ups over %d keys: LockedCache %.1f ms; QCache+QMutex %.1f ms; "
        "ratio %.2f (bar 1.30)\n",
        kThreads, kHitLookups, kHotKeys, oursBest, baseBest, hitRatio);

    // Mix: every 20th look-up asks for a key nobody has computed yet; all threads ask for
    // the same missing keys in the same order, so they meet on them.
    std::atomic<int> oursComputes{0};
    std::atomic<int> baseComputes{0};
    double oursMix = 0;
    double baseMix = 0;
    {
        LockedCache<QString, QSize> ours(kLimit);
        BaselineCache base;
        for (int i = 0; i < kHotKeys; ++i) {
            ours.insert(hotKeys[i], QSize(i, 1), 1);
            base.insert(hotKeys[i], QSize(i, 1));
        }
        oursMix = runThreads([&](int t) {
            QSize value;
            for (int i = 0; i < kMixLookups; ++i) {
                // For example, i = 40 picks missKeys[2] on every thread, while i = 41 on thread 1
                // picks hot key 287 + 131 = 418.
                const QString &key =
                    i % kMissEvery == 0 ? missKeys[i / kMissEvery] : hotKeys[(i * 7 + t * 131) % kHotKeys];
                // The claim lives for one iteration and spans the compute. Threads that meet on a
                // missing key must share one result, as the verdict demands exactly one compute
                // per key.
                LockedCache<QString, QSize>::ScopedClaim claim(ours, key);
                if (!claim.found())
                    claim.insert(compute(key, oursComputes), 1);
            }
        });
        baseMix = runThreads([&](int t) {
            QSize value;
            for (int i = 0; i < kMixLookups; ++i) {
                const QString &key =
                    i % kMissEvery == 0 ? missKeys[i / kMissEvery] : hotKeys[(i * 7 + t * 131) % kHotKeys];
                // find() and insert() lock separately, so several threads can miss the same key
                // during the 1 ms compute and each repeat it. The count can therefore lie between
                // 1,000 and 8,000.
                if (!base.find(key, value))
                    base.insert(key, compute(key, baseComputes));
            }
        });
    }
    const int distinctMisses = int(missKeys.size());
    std::printf("mix, %d threads x %d look-ups, 5%% misses of 1 ms: LockedCache %.1f ms with %d computes; "
                "QCache+QMutex %.1f ms with %d computes; %d distinct missing keys\n",
                kThreads, kMixLookups, oursMix, oursComputes.load(), baseMix, baseComputes.load(),
                distinctMisses);

    // Only the hit path has a time bar. The mix is judged by the LockedCache compute count; its
    // times and the baseline's count are just printed.
    const bool ok = checksum == 0 && hitRatio <= 1.3 && oursComputes == distinctMisses;
    std::printf("%s\n", ok ? "PASS" : "FAIL: over the bar");
    return ok ? 0 : 1;
}
