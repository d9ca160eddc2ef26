// The queue manager's thumbnail-load operations: they recognise the image pipeline's loaders
// by type, so they live beside them.
#include "core/AsyncQueueManager.h"
#include "util/HashPixmapLoadRunner.h"

#include <QDebug>

// Keeps the order of `runners`. Each runner returned has passed the qobject_cast, which is what
// permits the static_cast in replaceSmallerPixmapLoad.
QList<AsyncRunner *> AsyncQueueManager::pixmapLoaders(const QList<AsyncRunner *> &runners)
{
    QList<AsyncRunner *> loaders;
    for (AsyncRunner *runner : runners) {
        if (qobject_cast<HashPixmapLoadRunner *>(runner))
            loaders.append(runner);
    }
    return loaders;
}

// Cancels at most one load, looking at running ones before queued ones, and returns true if it
// did. A payload without a receiver gives false.
bool AsyncQueueManager::replaceSmallerPixmapLoad(const HashPixmapLoadPayload &payload)
{
    QObject *receiver = payload.receiver();
    if (!receiver)
        return false;
    QList<AsyncRunner *> candidates;
    {
        // The lock ends with this block, so cancelRequested runs without mStartLock held.
        QMutexLocker locker(&mStartLock);
        candidates = pixmapLoaders(mRunning) + pixmapLoaders(mNormalQueue);
    }
    const qint64 requestedArea = payload.requestedArea();
    for (AsyncRunner *runner : std::as_const(candidates)) {
        auto *loader = static_cast<HashPixmapLoadRunner *>(runner);
        if (loader->payload().receiver() != receiver)
            continue;
        // Strictly smaller: for a requested area of 40000, a load of 10000 is cancelled and one of
        // 40000 is left alone.
        if (loader->pixmapPayload().requestedArea() < requestedArea) {
            loader->cancelRequested();
            return true;
        }
    }
    return false;
}

// Loads in mRunning and mPrivateQueue are left alone here; cancelPixmapLoads covers those too.
void AsyncQueueManager::cancelQueuedPixmapLoads()
{
    QList<AsyncRunner *> loaders;
    {
        QMutexLocker locker(&mStartLock);
        loaders = pixmapLoaders(mNormalQueue);
    }
    for (AsyncRunner *runner : std::as_const(loaders)) {
        runner->cancelRequested();
        qDebug() << "cancelled async runner";
    }
}

void AsyncQueueManager::cancelPixmapLoads()
{
    QList<AsyncRunner *> loaders;
    {
        QMutexLocker locker(&mStartLock);
        loaders = pixmapLoaders(mRunning) + pixmapLoaders(mNormalQueue) + pixmapLoaders(mPrivateQueue);
    }
    for (AsyncRunner *runner : std::as_const(loaders)) {
        runner->cancelRequested();
        qDebug() << "cancelled async runner";
    }
}
