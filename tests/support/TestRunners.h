// Runners for the background-work tests: their work blocks on a shared gate and counts starts,
// returns and the peak number running at once; their completion records what it saw.
#pragma once

#include "core/AsyncPayload.h"
#include "core/AsyncRunner.h"
#include "util/HashPixmapLoadRunner.h"

#include <QList>
#include <QMutex>
#include <QObject>
#include <QSemaphore>
#include <QStringList>
#include <QThread>

#include <atomic>
#include <functional>
#include <memory>

namespace velmora::test {

// Shared by a group of runners.
struct RunnerProbe
{
    // The work waits for one token (at most `maximumWaitMs`).
    QSemaphore gate;
    int maximumWaitMs = 10000;
    // The work returns early once its runner is cancelled.
    bool cancelAware = false;
    // 0: none; 1: throws std::runtime_error; 2: throws an int.
    int throwKind = 0;

    std::atomic<int> starts{0};
    std::atomic<int> returns{0};
    std::atomic<int> current{0};
    std::atomic<int> peak{0};

    void release(int count = 1) { gate.release(count); }
    // Spins nothing: polls the counters until `condition` holds or the time-out ran out.
    static bool waitUntil(const std::function<bool()> &condition, int timeoutMs = 10000);
};

// Ordered record of work returns and deletions across runners ("return:a", "delete:a").
class RunnerJournal
{
public:
    static void add(const QString &entry);
    static QStringList entries();
    static void clear();
};

// What a runner did; shared by the kinds below.
struct RunnerRecord
{
    QString name;
    std::atomic<int> starts{0};
    int afterRuns = 0;
    bool sawCancelled = false;
    bool sawFinished = false;
    bool cleanedUp = false;
    bool cleanedUpBeforeAfterRun = false;
    QThread *afterRunThread = nullptr;
};

// The work shared by the test runner kinds.
void runProbeWork(AsyncRunner *runner, RunnerProbe *probe, RunnerRecord &record);

class TestRunner : public AsyncRunner
{
    Q_OBJECT

public:
    enum Kind
    {
        Normal,
        PrivateQueue,
        Immediate
    };

    TestRunner(AsyncRunnerList *list, RunnerProbe *probe, const QString &name = QString(),
               const AsyncPayload &payload = AsyncPayload(), Kind kind = Normal);
    ~TestRunner() override;

    bool runImmediately() const override { return mKind == Immediate; }
    bool usesPrivatePool() const override { return mKind == PrivateQueue; }
    void connectSignals() override;

    // Outlives the runner: tests keep a copy.
    std::shared_ptr<RunnerRecord> record = std::make_shared<RunnerRecord>();
    // Runs inside afterRun, on the GUI thread.
    std::function<void(TestRunner *)> onAfterRun;

signals:
    void notify(const QString &name);

public slots:
    void cleanup() override;

protected:
    void afterRun() override;

private slots:
    void threadRunPrivate() override;

private:
    RunnerProbe *mProbe;
    Kind mKind;
};

// A thumbnail loader whose work is the probe's.
class TestPixmapLoader : public HashPixmapLoadRunner
{
    Q_OBJECT

public:
    TestPixmapLoader(AsyncRunnerList *list, RunnerProbe *probe, const HashPixmapLoadPayload &payload,
                     bool privateQueue = false, const QString &name = QString());
    ~TestPixmapLoader() override;

    bool usesPrivatePool() const override { return mPrivateQueue; }

    std::shared_ptr<RunnerRecord> record = std::make_shared<RunnerRecord>();

protected:
    void afterRun() override;

private slots:
    void threadRunPrivate() override;

private:
    RunnerProbe *mProbe;
    bool mPrivateQueue;
};

// Processes events and deferred deletions until the queue manager has nothing queued or running
// and both counts are 0; false after the time-out.
bool settleQueueManager(int timeoutMs = 10000);

// Delivers the finished() notification of a runner whose work has returned, holding back every
// other event (the runner's deferred deletion among them).
void deliverFinished(AsyncRunner *runner);

// Deletes the objects whose deletion was deferred.
void runDeferredDeletions();

// Receives result signals.
class TestReceiver : public QObject
{
    Q_OBJECT

public:
    QStringList received;
    QList<HashPixmapLoadPayload> payloads;

public slots:
    void onNotify(const QString &name) { received << name; }
    void onDidHashPixmap(HashPixmapLoadPayload payload) { payloads << payload; }
};

} // namespace velmora::test
