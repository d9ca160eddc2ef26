// One background job: its work runs on a thread pool, its completion on the GUI thread, and its
// result reaches the requesting object through a signal that carries a payload value.
//
// A runner is created with new on the GUI thread, without a parent, and joins the runner list
// of the document it works for; the list owns it. `start` hands it to the queue manager, which
// decides when the work begins. Cancellation is cooperative: a running work function is never
// interrupted; it tests isCanceled() and returns early when it can.
#pragma once

#include "core/AsyncPayload.h"

#include <QFutureWatcher>

class AsyncQueueManager;
class AsyncRunnerList;

class AsyncRunner : public QFutureWatcher<void>
{
    Q_OBJECT

public:
    // Joins `list` (which may be null: the runner then deletes itself after its completion).
    // The watcher starts with an empty future, which reports itself finished and cancelled.
    AsyncRunner(AsyncRunnerList *list, const AsyncPayload &payload);
    ~AsyncRunner() override;

    // True: started at once on the queue manager's private pool, outside both queues.
    virtual bool runImmediately() const;
    // True: waits in the queue manager's second queue, which runs on its private pool.
    virtual bool usesPrivatePool() const;
    // Connects the result and progress signals to the payload's receiver and member; a runner
    // whose payload has no receiver connects nothing.
    virtual void connectSignals() = 0;

    // Connects the signals and hands the runner to the queue manager. Called once, right after
    // construction; a second call is refused.
    void start();

    // The base part of the payload given to the constructor (cancelled flag, receiver, member).
    const AsyncPayload &payload() const { return mPayload; }
    AsyncRunnerList *runnerList() const { return mList; }

public slots:
    // Drops the runner's pointers to the objects it works on; an `afterRun` that follows
    // touches none of them.
    virtual void cleanup() = 0;

protected:
    // The completion, on the GUI thread: after the work has returned, or at once when a runner
    // that never started is cancelled. Applies the result unless cancelled and emits it.
    virtual void afterRun() = 0;
    // Called in afterRun by a runner whose result still needs GUI-thread steps after its work:
    // the runner stays in its list (and alive) until releaseCompletion. Its future has finished,
    // so waiting for it returns at once; a cancel is still seen by isCanceled().
    void holdCompletion() { mCompletionHeld = true; }
    // Ends a held completion: the runner leaves its list and is deleted later.
    void releaseCompletion();

private slots:
    // The work, on a pool thread. Touches no widget, graphics or live model object.
    virtual void threadRunPrivate() = 0;
    void myFinished();
    void cancelRequested();

private:
    friend class AsyncQueueManager;
    friend class AsyncRunnerList;

    // The work behind the pool boundary: an exception is logged, never passed on.
    void runWork();
    void leaveAfterCompletion();

    AsyncPayload mPayload;
    AsyncRunnerList *mList = nullptr;
    bool mInList = false;
    bool mStarted = false;
    bool mCompleted = false;
    bool mCompletionHeld = false;
};
