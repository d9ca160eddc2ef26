// The runner base: start, completion once, and cooperative cancellation.
#include "core/AsyncRunner.h"

#include "core/AsyncQueueManager.h"
#include "core/AsyncRunnerList.h"

#include <QDebug>

#include <exception>

AsyncRunner::AsyncRunner(AsyncRunnerList *list, const AsyncPayload &payload)
    : QFutureWatcher<void>(nullptr), mPayload(payload), mList(list)
{
    if (mList)
        mList->add(this);
}

AsyncRunner::~AsyncRunner()
{
    // Normal paths leave the queues and the list before deletion; these keep a runner deleted
    // some other way from being started or deleted again through a stale pointer.
    if (isRunning()) {
        qWarning().noquote()
            << QStringLiteral("AsyncRunner::~AsyncRunner - %1 deleted while its work runs; waiting for it")
                   .arg(QString::fromLatin1(metaObject()->className()));
        cancel();
        waitForFinished();
    }
    AsyncQueueManager::instance()->removeRunner(this);
    if (mInList && mList)
        mList->remove(this);
}

bool AsyncRunner::runImmediately() const
{
    return false;
}

bool AsyncRunner::usesPrivatePool() const
{
    return false;
}

void AsyncRunner::start()
{
    if (mStarted) {
        qWarning().noquote() << QStringLiteral("AsyncRunner::start - %1 was already started")
                                    .arg(QString::fromLatin1(metaObject()->className()));
        return;
    }
    mStarted = true;
    connectSignals();
    connect(this, &QFutureWatcherBase::finished, this, &AsyncRunner::myFinished);
    AsyncQueueManager::instance()->enqueue(this);
}

void AsyncRunner::myFinished()
{
    // A runner cancelled after its work returned completes inside the cancellation; the
    // finished() notification that follows finds it completed.
    if (mCompleted)
        return;
    mCompleted = true;
    afterRun();
    if (mCompletionHeld)
        return;
    leaveAfterCompletion();
}

void AsyncRunner::releaseCompletion()
{
    if (!mCompletionHeld)
        return;
    mCompletionHeld = false;
    leaveAfterCompletion();
}

void AsyncRunner::leaveAfterCompletion()
{
    if (mList)
        mList->runnerFinished(this);
    else
        deleteLater();
}

void AsyncRunner::cancelRequested()
{
    if (isRunning()) {
        cancel();
        mPayload.setCancelled();
        return;
    }
    cancel();
    mPayload.setCancelled();
    AsyncQueueManager::instance()->removeRunner(this);
    myFinished();
}

void AsyncRunner::runWork()
{
    try {
        threadRunPrivate();
    } catch (const std::exception &error) {
        qWarning().noquote() << QStringLiteral("AsyncRunner::threadRunPrivate - %1 failed: %2")
                                    .arg(QString::fromLatin1(metaObject()->className()),
                                         QString::fromLocal8Bit(error.what()));
    } catch (...) {
        qWarning().noquote() << QStringLiteral("AsyncRunner::threadRunPrivate - %1 failed: unknown exception")
                                    .arg(QString::fromLatin1(metaObject()->className()));
    }
}
