/*
 * Runs controllable work for the background-work tests and lets them wait for its effects. Both
 * runner kinds send their thread work through runProbeWork, which updates the shared probe and the
 * runner's record, then blocks on the gate until a token, a time-out or a cancel it heeds.
 * Completion fills the rest of the record in afterRun, and the journal keeps returns and deletions
 * in order under one mutex. The settle and deliver helpers pump just the events a test wants
 * handled.
 */
#include "TestRunners.h"

#include "core/AsyncQueueManager.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QMutexLocker>

#include <stdexcept>

namespace velmora::test {

namespace {

QMutex gJournalMutex;
QStringList gJournal;

} // namespace

bool RunnerProbe::waitUntil(const std::function<bool()> &condition, int timeoutMs)
{
    QDeadlineTimer deadline(timeoutMs);
    // The condition is tested before the deadline, so it is checked at least once even with a
    // time-out of 0. No events are processed here, so it must not depend on events queued for the
    // calling thread.
    while (!condition()) {
        if (deadline.hasExpired())
            return false;
        QThread::usleep(200);
    }
    return true;
}

void RunnerJournal::add(const QString &entry)
{
    QMutexLocker locker(&gJournalMutex);
    gJournal << entry;
}

QStringList RunnerJournal::entries()
{
    QMutexLocker locker(&gJournalMutex);
    return gJournal;
}

void RunnerJournal::clear()
{
    QMutexLocker locker(&gJournalMutex);
    gJournal.clear();
}

bool settleQueueManager(int timeoutMs)
{
    AsyncQueueManager *manager = AsyncQueueManager::instance();
    QDeadlineTimer deadline(timeoutMs);
    for (;;) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
        // Deferred deletions are sent explicitly, as processEvents alone may leave them pending.
        runDeferredDeletions();
        if (manager->runningRunners().isEmpty() && manager->normalQueue().isEmpty() &&
            manager->privateQueue().isEmpty() && manager->normalCount() == 0 && manager->privateCount() == 0)
            return true;
        if (deadline.hasExpired())
            return false;
        QThread::msleep(1);
    }
}

void deliverFinished(AsyncRunner *runner)
{
    // Blocks until the work returns, so release the gate first or this lasts until the probe's own
    // time-out.
    runner->waitForFinished();
    QCoreApplication::sendPostedEvents(runner, QEvent::FutureCallOut);
}

void runDeferredDeletions()
{
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

void runProbeWork(AsyncRunner *runner, RunnerProbe *probe, RunnerRecord &record)
{
    ++record.starts;
    ++probe->starts;
    const int now = ++probe->current;
    int peak = probe->peak.load();
    // A failed exchange reloads peak. With now 3 and peak read as 1, another thread storing 2
    // causes a retry, while one storing 4 ends the loop.
    while (now > peak && !probe->peak.compare_exchange_weak(peak, now)) {
    }
    // The destructor covers returns and throws alike. It lowers current before raising returns,
    // and adds the journal entry last, so a test that waits on returns may look before that entry
    // exists.
    struct Leave
    {
        RunnerProbe *probe;
        RunnerRecord &record;
        ~Leave()
        {
            --probe->current;
            ++probe->returns;
            RunnerJournal::add(QStringLiteral("return:") + record.name);
        }
    } leave{probe, record};
    if (probe->throwKind == 1)
        throw std::runtime_error("probe failure");
    if (probe->throwKind == 2)
        throw 42;
    QDeadlineTimer deadline(probe->maximumWaitMs);
    // Waits in slices of 2 ms so that a cancel or the deadline is noticed soon; a token that is
    // available wins over both.
    while (!probe->gate.tryAcquire(1, 2)) {
        if (deadline.hasExpired() || (probe->cancelAware && runner->isCanceled()))
            return;
    }
}

namespace {

void recordAfterRun(AsyncRunner *runner, RunnerRecord &record)
{
    ++record.afterRuns;
    record.sawCancelled = runner->isCanceled();
    record.sawFinished = runner->isFinished();
    record.afterRunThread = QThread::currentThread();
    // Copied now because cleanup may still set cleanedUp later.
    record.cleanedUpBeforeAfterRun = record.cleanedUp;
}

} // namespace

TestRunner::TestRunner(AsyncRunnerList *list, RunnerProbe *probe, const QString &name,
                       const AsyncPayload &payload, Kind kind)
    : AsyncRunner(list, payload), mProbe(probe), mKind(kind)
{
    record->name = name;
}

TestRunner::~TestRunner()
{
    RunnerJournal::add(QStringLiteral("delete:") + record->name);
}

void TestRunner::connectSignals()
{
    QObject *receiver = payload().receiver();
    // Without a receiver or a member, notify stays unconnected.
    if (receiver && payload().member())
        connect(this, SIGNAL(notify(QString)), receiver, payload().member());
}

void TestRunner::cleanup()
{
    record->cleanedUp = true;
}

void TestRunner::afterRun()
{
    recordAfterRun(this, *record);
    // The hook sees a filled record and runs before notify is emitted.
    if (onAfterRun)
        onAfterRun(this);
    emit notify(record->name);
}

void TestRunner::threadRunPrivate()
{
    runProbeWork(this, mProbe, *record);
}

TestPixmapLoader::TestPixmapLoader(AsyncRunnerList *list, RunnerProbe *probe,
                                   const HashPixmapLoadPayload &payload, bool privateQueue,
                                   const QString &name)
    : HashPixmapLoadRunner(list, payload), mProbe(probe), mPrivateQueue(privateQueue)
{
    record->name = name;
}

TestPixmapLoader::~TestPixmapLoader()
{
    RunnerJournal::add(QStringLiteral("delete:") + record->name);
}

void TestPixmapLoader::afterRun()
{
    // Recorded first, so the record is already filled when the base class's completion runs.
    recordAfterRun(this, *record);
    HashPixmapLoadRunner::afterRun();
}

void TestPixmapLoader::threadRunPrivate()
{
    runProbeWork(this, mProbe, *record);
}

} // namespace velmora::test
