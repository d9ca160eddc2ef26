// The single background thread, its completion on the GUI thread and the registry of guarded
// threads.
#include "core/SingleBackgroundThread.h"

#include <QDeadlineTimer>
#include <QDebug>
#include <QList>
#include <QMutex>

#include <exception>

namespace {

// Holds guarded threads only, from before their start until their destructor. The mutex protects
// the list, which the destructor, runInBackground and waitForGuard use.
struct Registry
{
    QMutex mutex;
    QList<SingleBackgroundThread *> threads;
};

// Never destroyed: thread objects may outlive the statics of this file at exit.
Registry &registry()
{
    static Registry *instance = new Registry;
    return *instance;
}

std::atomic<int> gInstanceCount{0};

} // namespace

SingleBackgroundThread::SingleBackgroundThread(Function work, QObject *parent)
    : QThread(parent), mWork(std::move(work))
{
    ++gInstanceCount;
}

SingleBackgroundThread::~SingleBackgroundThread()
{
    // Tests the flag and not mGuard, which turns null when the guard dies while the entry still
    // has to be removed. The lock is released before the wait below.
    if (mHasGuard) {
        QMutexLocker locker(&registry().mutex);
        registry().threads.removeAll(this);
    }
    // Destroying a running thread would end the process; its parent may well go while the
    // work runs, so the destruction waits for the work instead.
    if (isRunning() && !mWorkReturned.load())
        qWarning()
            << "SingleBackgroundThread::~SingleBackgroundThread() - work still running, waiting for it to "
               "return";
    wait();
    --gInstanceCount;
}

SingleBackgroundThread *SingleBackgroundThread::runInBackground(QThread::Priority priority, Function work,
                                                                Function callback, QObject *parent,
                                                                QObject *guard)
{
    auto *thread = new SingleBackgroundThread(std::move(work), parent);
    thread->mCallback = std::move(callback);
    thread->mGuard = guard;
    thread->mHasGuard = guard != nullptr;
    // Registered before the start, so waitForGuard can find the thread as soon as its work runs.
    if (thread->mHasGuard) {
        QMutexLocker locker(&registry().mutex);
        registry().threads.append(thread);
    }
    // The receiver is the thread object, which belongs to the thread that created it, so the
    // queued call runs in that thread's event loop and not on the worker. Connected before start,
    // since short work could otherwise finish unnoticed.
    connect(thread, &QThread::finished, thread, &SingleBackgroundThread::callCallback, Qt::QueuedConnection);
    thread->start(priority);
    return thread;
}

void SingleBackgroundThread::run()
{
    // An exception leaving run would end the program. After a caught one the thread finishes
    // normally, and the callback still follows.
    if (mWork) {
        try {
            mWork();
        } catch (const std::exception &error) {
            qWarning().noquote() << QStringLiteral("SingleBackgroundThread::run - work failed: %1")
                                        .arg(QString::fromLocal8Bit(error.what()));
        } catch (...) {
            qWarning() << "SingleBackgroundThread::run - work failed: unknown exception";
        }
    }
    // Tells returned work apart from a thread that is still winding down, for which isRunning can
    // remain true.
    mWorkReturned.store(true);
}

void SingleBackgroundThread::callCallback()
{
    QPointer<SingleBackgroundThread> self(this);
    if (mHasGuard && mGuard.isNull()) {
        qInfo() << "SingleBackgroundThread::callCallback() skipped - guard object was destroyed";
    } else if (mCallback) {
        // Called through a copy, because the callback may delete this object and mCallback with
        // it.
        const Function callback = mCallback;
        callback();
    }
    // The callback may have deleted this thread (with its parent).
    if (self && !self->parent())
        self->deleteLater();
}

bool SingleBackgroundThread::waitForGuard(QObject *guard, int timeoutMs)
{
    if (!guard)
        return true;
    // Collected under the lock but waited for without it, so that other guarded threads can
    // register or be removed meanwhile.
    QList<SingleBackgroundThread *> waitingFor;
    {
        QMutexLocker locker(&registry().mutex);
        for (SingleBackgroundThread *thread : std::as_const(registry().threads)) {
            if (thread->mGuard.data() == guard && thread->isRunning() && !thread->mWorkReturned.load())
                waitingFor.append(thread);
        }
    }
    if (waitingFor.isEmpty())
        return true;
    qInfo().noquote() << QStringLiteral("SingleBackgroundThread::waitForGuard() - waiting for %1 thread(s)")
                             .arg(waitingFor.size());
    const int timeout = qMax(0, timeoutMs);
    bool allEnded = true;
    for (SingleBackgroundThread *thread : std::as_const(waitingFor)) {
        // The time-out applies to each thread in turn: three threads at 1000 ms can take 3000 ms.
        // With 0 this only asks whether the thread has ended.
        if (!thread->wait(QDeadlineTimer(timeout))) {
            qWarning() << "SingleBackgroundThread::waitForGuard() - thread did not finish within timeout";
            allEnded = false;
        }
        // Cleared after a time-out too: when the work ends later, callCallback finds no callback
        // and does only its clean-up.
        thread->mCallback = nullptr;
    }
    return allEnded;
}

int SingleBackgroundThread::instanceCount()
{
    return gInstanceCount.load();
}
