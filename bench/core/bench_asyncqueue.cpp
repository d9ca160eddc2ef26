// Draining 500 runners of 5 ms CPU work each through the queue manager with a runner limit of 8,
// against the bare work: the same 500 items through QtConcurrent::run on a pool of at most 8
// threads, awaited with QFutureSynchronizer. Bar: at most 1.25 times the baseline, and never
// more than 8 runners at work at once.
#include "core/AsyncQueueManager.h"
#include "core/AsyncRunner.h"
#include "core/AsyncRunnerList.h"
#include "core/UserDefault.h"

#include "BenchSupport.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QFutureSynchronizer>
#include <QTemporaryDir>
#include <QThreadPool>
#include <QTimer>
#include <QtConcurrent/QtConcurrentRun>

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <ctime>
#include <vector>

namespace {

using bench::median;

constexpr int kRunners = 500;
constexpr int kLimit = 8;
constexpr int kRuns = 9;
constexpr double kWorkMs = 5.0;

std::atomic<int> gCurrent{0};
std::atomic<int> gPeak{0};
std::atomic<unsigned> gSink{0};

double threadCpuMs()
{
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return now.tv_sec * 1e3 + now.tv_nsec / 1e6;
}

// 5 ms of this thread's own processor time.
void cpuWork()
{
    const double end = threadCpuMs() + kWorkMs;
    unsigned value = 1;
    while (threadCpuMs() < end) {
        for (int i = 0; i < 1000; ++i)
            value = value * 1664525u + 1013904223u;
    }
    gSink += value;
}

} // namespace

class BenchRunner : public AsyncRunner
{
    Q_OBJECT

public:
    BenchRunner(AsyncRunnerList *list, int *completed, QEventLoop *loop)
        : AsyncRunner(list, AsyncPayload()), mCompleted(completed), mLoop(loop)
    {
    }
    void connectSignals() override {}

public slots:
    void cleanup() override {}

protected:
    void afterRun() override
    {
        if (++*mCompleted == kRunners)
            mLoop->quit();
    }

private slots:
    void threadRunPrivate() override
    {
        const int now = ++gCurrent;
        int peak = gPeak.load();
        while (now > peak && !gPeak.compare_exchange_weak(peak, now)) {
        }
        cpuWork();
        --gCurrent;
    }

private:
    int *mCompleted;
    QEventLoop *mLoop;
};

namespace {

double drainThroughQueueManager()
{
    AsyncRunnerList list;
    QEventLoop loop;
    int completed = 0;
    QElapsedTimer timer;
    timer.start();
    for (int i = 0; i < kRunners; ++i)
        (new BenchRunner(&list, &completed, &loop))->start();
    QTimer::singleShot(120000, &loop, &QEventLoop::quit);
    loop.exec();
    const double elapsed = timer.nsecsElapsed() / 1e6;
    if (completed != kRunners)
        return -1;
    // The last runners' deferred deletions.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    return elapsed;
}

double drainThroughPool()
{
    QThreadPool pool;
    pool.setMaxThreadCount(kLimit);
    QElapsedTimer timer;
    timer.start();
    QFutureSynchronizer<void> synchronizer;
    for (int i = 0; i < kRunners; ++i)
        synchronizer.addFuture(QtConcurrent::run(&pool, cpuWork));
    synchronizer.waitForFinished();
    return timer.nsecsElapsed() / 1e6;
}

} // namespace

int main(int argc, char *argv[])
{
    // The settings of this run live in folders of its own, never in the user's.
    QTemporaryDir root;
    if (!root.isValid())
        return 1;
    bench::useFoldersBelow(root);

    QCoreApplication app(argc, argv);
    QCoreApplication::setOrganizationName(QStringLiteral("Velmora"));
    QCoreApplication::setApplicationName(QStringLiteral("Velmora"));

    // Limit 8 ("performanceOption" 1 on an 8-thread machine); the application-wide pool is
    // doubled as the start-up does.
    AsyncQueueManager::setIdealThreadCountForTesting(kLimit);
    UserDefault::setPerformanceOption(1);
    QThreadPool::globalInstance()->setMaxThreadCount(2 * kLimit);
    if (AsyncQueueManager::maxConcurrentRunners() != kLimit)
        return 1;

    // One warm-up of each, then alternating runs.
    drainThroughQueueManager();
    drainThroughPool();
    gPeak = 0;
    std::vector<double> ours;
    std::vector<double> base;
    bool ok = true;
    for (int run = 0; run < kRuns; ++run) {
        const double managed = drainThroughQueueManager();
        ok = ok && managed > 0;
        ours.push_back(managed);
        base.push_back(drainThroughPool());
    }

    const double oursMs = median(ours);
    const double baseMs = median(base);
    const double ratio = oursMs / baseMs;
    const double overheadUs = (oursMs - baseMs) * 1e3 / kRunners;
    std::printf(
        "bench_asyncqueue: %d runners of %.0f ms CPU work, limit %d, %d logical processors, median of %d "
        "runs\n",
        kRunners, kWorkMs, kLimit, QThread::idealThreadCount(), kRuns);
    std::printf(
        "  queue manager %.1f ms; QtConcurrent::run on an 8-thread pool %.1f ms; ratio %.3f (bar 1.25); "
        "overhead %.1f us per runner; peak concurrency %d (bar %d)\n",
        oursMs, baseMs, ratio, overheadUs, gPeak.load(), kLimit);
    const bool pass = ok && ratio <= 1.25 && gPeak.load() <= kLimit;
    std::printf("%s\n", pass ? "PASS" : (ok ? "FAIL: over the bar" : "FAIL: runners did not complete"));
    return pass ? 0 : 1;
}

#include "bench_asyncqueue.moc"
