// The batch of face detections: a thread pool of its own, a bounded queue and the results in order.
#include "model/ImageEffects/FaceDetectionBatch.h"

#include <QMutex>
#include <QMutexLocker>
#include <QThread>
#include <QThreadPool>
#include <QWaitCondition>

namespace {

// How often a wait looks at its stop function.
constexpr int kStopSliceMs = 10;

} // namespace

// The mutex guards everything below it. results and finished grow together, one entry per photo,
// and share the index that add() returns.
struct FaceDetectionBatch::Shared
{
    QThreadPool pool;
    QMutex mutex;
    // Woken whenever a detection ends.
    QWaitCondition done;
    QList<FaceDetector::Result> results;
    QList<bool> finished;
    // Queued or running detections, and whether the queued ones are to be skipped.
    int outstanding = 0;
    bool skip = false;
};

FaceDetectionBatch::FaceDetectionBatch(const QString &label, int threads)
    : mLabel(label), mShared(std::make_shared<Shared>())
{
    mShared->pool.setMaxThreadCount(threads > 0 ? threads : qMax(1, QThread::idealThreadCount()));
}

// The lock must be released before the wait, because each job needs it to read skip and to store
// its result. After the wait no job uses the raw Shared pointer any more.
FaceDetectionBatch::~FaceDetectionBatch()
{
    {
        QMutexLocker lock(&mShared->mutex);
        mShared->skip = true;
    }
    mShared->pool.waitForDone();
}

int FaceDetectionBatch::threadCount() const
{
    return mShared->pool.maxThreadCount();
}

int FaceDetectionBatch::add(const QByteArray &bytes, const QString &imageId)
{
    Shared *shared = mShared.get();
    int index = 0;
    {
        // Running photos count as well: with 4 threads the ninth add() blocks until one of the 8
        // outstanding photos ends.
        QMutexLocker lock(&shared->mutex);
        while (shared->outstanding >= 2 * shared->pool.maxThreadCount())
            shared->done.wait(&shared->mutex);
        index = int(shared->results.size());
        // The empty result reserves the slot, so the order stays that of the add() calls whichever
        // job ends first.
        shared->results.append(FaceDetector::Result());
        shared->finished.append(false);
        ++shared->outstanding;
    }
    const QString label = mLabel;
    shared->pool.start([shared, index, bytes, imageId, label] {
        bool skip = false;
        {
            QMutexLocker lock(&shared->mutex);
            skip = shared->skip;
        }
        FaceDetector::Result result;
        if (!skip)
            result = FaceDetector::instance()->detect(bytes, imageId, false, label);
        // A skipped photo passes here too; without the decrement and the wake-up, waitForAll and a
        // blocked add() would not go on.
        QMutexLocker lock(&shared->mutex);
        shared->results[index] = result;
        shared->finished[index] = true;
        --shared->outstanding;
        shared->done.wakeAll();
    });
    return index;
}

// An index outside the batch gives a default result at once. A stop skips all photos not started
// yet, not just this one.
FaceDetector::Result FaceDetectionBatch::waitFor(int index, const std::function<bool()> &stop)
{
    Shared *shared = mShared.get();
    QMutexLocker lock(&shared->mutex);
    if (index < 0 || index >= shared->results.size())
        return FaceDetector::Result();
    waitUntil(
        lock, [shared, index] { return shared->finished.at(index); }, stop);
    return shared->results.at(index);
}

QList<FaceDetector::Result> FaceDetectionBatch::waitForAll(const std::function<bool()> &stop)
{
    Shared *shared = mShared.get();
    QMutexLocker lock(&shared->mutex);
    waitUntil(
        lock, [shared] { return shared->outstanding == 0; }, stop);
    return shared->results;
}

// Once set, skip stays set: stop is not asked again, and photos added later are skipped as well.
// The wait still lasts until done() holds, so running detections finish first.
void FaceDetectionBatch::waitUntil(QMutexLocker<QMutex> &lock, const std::function<bool()> &done,
                                   const std::function<bool()> &stop)
{
    Shared *shared = mShared.get();
    while (!done()) {
        // `stop` is asked without the lock held: it may take locks of its own.
        if (stop && !shared->skip) {
            lock.unlock();
            const bool stopping = stop();
            lock.relock();
            if (stopping)
                shared->skip = true;
        }
        // A wake-up may come while the lock is released for stop(); the time limit makes sure that
        // done() is checked again anyway.
        shared->done.wait(&shared->mutex, kStopSliceMs);
    }
}
