// The runner queues, their limits and start decisions, the receiver cancellation and the
// shutdown wind-down. The thumbnail-load operations live in util/AsyncQueueManagerPixmapLoads.cpp.
#include "core/AsyncQueueManager.h"

#include "core/AsyncRunner.h"
#include "core/SingleBackgroundThread.h"
#include "core/UserDefault.h"

#include <QCoreApplication>
#include <QDebug>
#include <QEventLoop>
#include <QSemaphore>
#include <QThread>
#include <QtConcurrent/QtConcurrentRun>

#include <atomic>
#include <memory>

namespace {

std::atomic<int> gIdealThreadCountOverride{0};

int idealThreadCount()
{
    const int override = gIdealThreadCountOverride.load();
    return override > 0 ? override : QThread::idealThreadCount();
}

constexpr int kShutdownChecks = 50;
constexpr int kPrivatePoolWaitMs = 5000;

} // namespace

AsyncQueueManager *AsyncQueueManager::instance()
{
    static AsyncQueueManager *manager = [] {
        auto *created = new AsyncQueueManager;
        QCoreApplication *application = QCoreApplication::instance();
        if (application && created->thread() != application->thread())
            created->moveToThread(application->thread());
        return created;
    }();
    return manager;
}

AsyncQueueManager::AsyncQueueManager() : QObject(nullptr)
{
    mPrivatePool.setMaxThreadCount(privatePoolLimit());
}

int AsyncQueueManager::maxConcurrentRunners()
{
    switch (UserDefault::performanceOption()) {
    case 1:
        return idealThreadCount();
    case 2:
        return 2 * idealThreadCount();
    default:
        return 1;
    }
}

int AsyncQueueManager::privateQueueLimitFor(int runnerLimit)
{
    const int half = runnerLimit / 2;
    return half >= 2 ? half : 1;
}

int AsyncQueueManager::privateQueueLimit()
{
    return privateQueueLimitFor(maxConcurrentRunners());
}

int AsyncQueueManager::privatePoolLimit()
{
    return privateQueueLimit() + 2;
}

void AsyncQueueManager::setIdealThreadCountForTesting(int count)
{
    gIdealThreadCountOverride.store(count > 0 ? count : 0);
}

void AsyncQueueManager::setPrivatePoolLimit(int limit)
{
    if (mPrivatePool.maxThreadCount() != limit)
        mPrivatePool.setMaxThreadCount(limit);
}

void AsyncQueueManager::enqueue(AsyncRunner *runner)
{
    if (!runner)
        return;
    if (runner->runImmediately()) {
        setPrivatePoolLimit(privatePoolLimit());
        startRunner(runner, &mPrivatePool);
        return;
    }
    const bool toPrivateQueue = runner->usesPrivatePool();
    QMutexLocker queueLocker(&mQueueLock);
    {
        QMutexLocker startLocker(&mStartLock);
        (toPrivateQueue ? mPrivateQueue : mNormalQueue).append(runner);
    }
    startQueued();
}

void AsyncQueueManager::startQueued()
{
    // The setting is read before the lock is taken; the decision below is made under it.
    const int runnerLimit = maxConcurrentRunners();
    const int privateLimit = privateQueueLimitFor(runnerLimit);
    QMutexLocker locker(&mStartLock);
    startNext(mNormalQueue, mNormalCount, runnerLimit, QThreadPool::globalInstance());
    setPrivatePoolLimit(privateLimit + 2);
    startNext(mPrivateQueue, mPrivateCount, privateLimit, &mPrivatePool);
}

void AsyncQueueManager::startNext(QList<AsyncRunner *> &queue, int &count, int limit, QThreadPool *pool)
{
    if (queue.isEmpty() || count >= limit)
        return;
    AsyncRunner *runner = queue.takeFirst();
    connect(runner, &QFutureWatcherBase::finished, this, &AsyncQueueManager::myFinished);
    // A started runner counts against its queue until its object is gone, not merely until its
    // work returns.
    connect(runner, &QObject::destroyed, this, [this, &count] { startedRunnerDestroyed(count); });
    startRunner(runner, pool);
    mRunning.append(runner);
    ++count;
}

void AsyncQueueManager::startRunner(AsyncRunner *runner, QThreadPool *pool)
{
    // The work may test the watcher's isCanceled() as soon as it runs; it waits until the
    // watcher holds its future, so that it never reads the watcher while it is being set.
    auto watcherReady = std::make_shared<QSemaphore>();
    QFuture<void> future = QtConcurrent::run(pool, [runner, watcherReady] {
        watcherReady->acquire();
        runner->runWork();
    });
    runner->setFuture(future);
    watcherReady->release();
}

void AsyncQueueManager::startedRunnerDestroyed(int &count)
{
    {
        QMutexLocker locker(&mStartLock);
        if (count > 0)
            --count;
    }
    startQueued();
}

void AsyncQueueManager::myFinished()
{
    auto *runner = qobject_cast<AsyncRunner *>(sender());
    if (!runner)
        return;
    QMutexLocker locker(&mStartLock);
    mNormalQueue.removeAll(runner);
    mPrivateQueue.removeAll(runner);
    mRunning.removeAll(runner);
}

bool AsyncQueueManager::removeRunner(AsyncRunner *runner)
{
    QMutexLocker locker(&mStartLock);
    mNormalQueue.removeAll(runner);
    mPrivateQueue.removeAll(runner);
    mRunning.removeAll(runner);
    return true;
}

bool AsyncQueueManager::cancelForReceiver(QObject *object)
{
    if (!object)
        return false;
    QList<AsyncRunner *> candidates;
    {
        QMutexLocker locker(&mStartLock);
        candidates = mRunning + mNormalQueue + mPrivateQueue;
    }
    for (AsyncRunner *runner : std::as_const(candidates)) {
        if (runner->payload().receiver() == object) {
            runner->cancelRequested();
            return true;
        }
    }
    return false;
}

bool AsyncQueueManager::allEmpty() const
{
    QMutexLocker locker(&mStartLock);
    return mNormalQueue.isEmpty() && mPrivateQueue.isEmpty() && mRunning.isEmpty();
}

void AsyncQueueManager::cleanup()
{
    QEventLoop loop;
    SingleBackgroundThread::runInBackground(
        QThread::LowPriority, [this] { shutdownWork(); }, [&loop] { loop.quit(); }, this, nullptr);
    loop.exec();
    mPrivatePool.waitForDone(kPrivatePoolWaitMs);
}

void AsyncQueueManager::shutdownWork()
{
    {
        // The requests are posted while the lock is held: a runner in these lists is never
        // deleted before it has left them, so every posted request finds a live runner, and one
        // deleted before its request arrives takes the request with it.
        QMutexLocker locker(&mStartLock);
        const QList<AsyncRunner *> loaders = pixmapLoaders(mRunning) + pixmapLoaders(mNormalQueue);
        for (AsyncRunner *runner : loaders) {
            QMetaObject::invokeMethod(
                runner, [runner] { runner->cancelRequested(); }, Qt::QueuedConnection);
            qDebug() << "cancelled async runner";
        }
    }
    for (int check = 0; check < kShutdownChecks; ++check) {
        QThread::sleep(1);
        if (allEmpty())
            break;
    }
}

int AsyncQueueManager::normalCount() const
{
    QMutexLocker locker(&mStartLock);
    return mNormalCount;
}

int AsyncQueueManager::privateCount() const
{
    QMutexLocker locker(&mStartLock);
    return mPrivateCount;
}

QList<AsyncRunner *> AsyncQueueManager::runningRunners() const
{
    QMutexLocker locker(&mStartLock);
    return mRunning;
}

QList<AsyncRunner *> AsyncQueueManager::normalQueue() const
{
    QMutexLocker locker(&mStartLock);
    return mNormalQueue;
}

QList<AsyncRunner *> AsyncQueueManager::privateQueue() const
{
    QMutexLocker locker(&mStartLock);
    return mPrivateQueue;
}
