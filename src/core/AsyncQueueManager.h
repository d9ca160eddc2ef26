// Decides when a started runner's work begins. Two first-in-first-out queues: the normal one
// runs on the application-wide thread pool while fewer than L of its runners exist, the second
// one on a private pool while fewer than H of its runners exist. Runners that must not wait
// start at once on the private pool. L follows the "performanceOption" setting and is read
// anew at every start decision.
//
// Everything but the shutdown worker of `cleanup` runs on the GUI thread. The start lock guards
// the queues, the running list and the counts; no operation of a runner is ever called while it
// is held: the cancelling operations act on copies taken under it.
#pragma once

#include <QList>
#include <QMutex>
#include <QObject>
#include <QThreadPool>

class AsyncRunner;
class HashPixmapLoadPayload;

class AsyncQueueManager : public QObject
{
    Q_OBJECT

public:
    // Created on the first call (GUI thread) and never destroyed.
    static AsyncQueueManager *instance();

    // L: "performanceOption" 1 gives the ideal thread count, 2 twice that, anything else 1.
    static int maxConcurrentRunners();
    // H: L / 2 when that is at least 2, else 1.
    static int privateQueueLimit();
    // The private pool's maximum thread count: H + 2.
    static int privatePoolLimit();
    // Replaces QThread::idealThreadCount() in the limits; 0 goes back to it.
    static void setIdealThreadCountForTesting(int count);

    // Files or starts a runner whose `AsyncRunner::start` ran.
    void enqueue(AsyncRunner *runner);
    // Starts at most one waiting runner of each queue that is below its limit.
    void startQueued();
    // Takes the runner out of both queues and the running list; always true.
    bool removeRunner(AsyncRunner *runner);

    // Cancels the first runner (running, then normal queue, then private queue) whose payload
    // receiver is `object`; false when there is none.
    bool cancelForReceiver(QObject *object);
    // Cancels the first thumbnail load for the payload's receiver (running or in the normal
    // queue) whose requested area is smaller than the payload's; false when there is none.
    bool replaceSmallerPixmapLoad(const HashPixmapLoadPayload &payload);
    // Cancels every thumbnail load waiting in the normal queue.
    void cancelQueuedPixmapLoads();
    // Cancels every thumbnail load, running or waiting in either queue.
    void cancelPixmapLoads();
    // Shutdown: cancels the thumbnail loads on the GUI thread, then waits (checking once a
    // second, at most 50 times) until nothing is queued or running, and at most 5000 ms for
    // the private pool. The GUI thread keeps processing events meanwhile.
    void cleanup();

    // Inspection.
    int normalCount() const;
    int privateCount() const;
    QList<AsyncRunner *> runningRunners() const;
    QList<AsyncRunner *> normalQueue() const;
    QList<AsyncRunner *> privateQueue() const;
    int privatePoolMaxThreadCount() const { return mPrivatePool.maxThreadCount(); }

private slots:
    void myFinished();

private:
    AsyncQueueManager();

    static int privateQueueLimitFor(int runnerLimit);
    void setPrivatePoolLimit(int limit);
    // With the start lock held.
    void startNext(QList<AsyncRunner *> &queue, int &count, int limit, QThreadPool *pool);
    static void startRunner(AsyncRunner *runner, QThreadPool *pool);
    void startedRunnerDestroyed(int &count);
    bool allEmpty() const;
    void shutdownWork();
    // The thumbnail loaders among `runners`, in order.
    static QList<AsyncRunner *> pixmapLoaders(const QList<AsyncRunner *> &runners);

    int mNormalCount = 0;
    int mPrivateCount = 0;
    QMutex mQueueLock;
    mutable QMutex mStartLock;
    QList<AsyncRunner *> mRunning;
    QList<AsyncRunner *> mNormalQueue;
    QList<AsyncRunner *> mPrivateQueue;
    QThreadPool mPrivatePool;
};
