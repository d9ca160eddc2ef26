// The format change runner: the photo rows copied on the pool thread, the GUI-thread steps and the
// completion.
#include "model/FormatChangeRunner.h"

#include "core/DbFile.h"
#include "core/DbFileConnector.h"
#include "graphics/GraphicsScene.h"
#include "model/ImageEffects/FaceDetectionBatch.h"
#include "model/ImageEffects/FaceDetector.h"
#include "model/ImageItem.h"
#include "model/Project.h"
#include "model/ProjectFormatChange.h"
#include "model/Sheet.h"
#include "util/CacheKey.h"
#include "util/ImageManager.h"

#include <QDebug>
#include <QMetaObject>
#include <QMutex>
#include <QSet>
#include <QThread>
#include <QThreadPool>
#include <QWaitCondition>
#include <QtConcurrent/QtConcurrentMap>

#include <utility>

// What the pool work and the GUI thread share; it lives as long as either needs it.
struct FormatChangeRunner::Shared
{
    QMutex mutex;
    // Woken when the steps end and when a filled sheet's photos are to be prepared.
    QWaitCondition wake;
    // Guarded by the mutex.
    bool ended = false;
    QStringList heldIds;
    // Per filled sheet, in order: the photos its thumbnail needs that no cache holds yet.
    QList<QList<CacheKey>> thumbnailImages;
    // Thumbnails handed to the GUI thread and not yet reported there. The work ends only after
    // them, so that its completion follows the last report.
    int thumbnailsInFlight = 0;
    // Held while the pool work reads the source's file, and while the source says it stops.
    QMutex sourceLock;
    bool sourceGone = false;
};

namespace {

// How long the pool work sleeps between two looks at the steps and the cancel flag.
constexpr int kWaitSliceMs = 20;

} // namespace

FormatChangeRunner::FormatChangeRunner(AsyncRunnerList *list, const FormatChangePayload &payload)
    : AsyncRunner(list, payload), mPayload(payload), mShared(std::make_shared<Shared>()),
      mProject(payload.project), mSource(payload.sourceProject)
{
    static const int registered = [] {
        qRegisterMetaType<FormatChangePayload>("FormatChangePayload");
        qRegisterMetaType<Sheet *>("Sheet*");
        return 0;
    }();
    Q_UNUSED(registered)
    mPayload.runner = this;
    Project *source = mSource;
    if (source == mProject)
        source = nullptr;
    if (source) {
        QSet<QString> ids;
        const QList<ImageItem *> items = source->imageItems();
        for (const ImageItem *item : items) {
            const QString hash = item->imageHash();
            if (!hash.isEmpty() && !ids.contains(hash)) {
                ids.insert(hash);
                mImageIds.append(hash);
            }
        }
        mSourceFile = source->dbFile();
        mSourceImages = source->imageManager();
        // Emitted on the GUI thread, also while the pool work reads: the read in progress ends
        // first, and no further one starts.
        connect(source, &Project::backgroundWorkStopping, this, &FormatChangeRunner::onSourceStopping,
                Qt::DirectConnection);
    }
    if (mProject)
        mTargetImages = mProject->imageManager();
    mDetectFaces = FaceDetector::isEnabled();
    mChange = std::make_unique<ProjectFormatChange>(mProject, source);
}

FormatChangeRunner::~FormatChangeRunner()
{
    if (isRunning()) {
        cancel();
        waitForFinished();
    }
}

void FormatChangeRunner::connectSignals()
{
    QObject *receiver = mPayload.receiver();
    if (!receiver)
        return;
    if (mPayload.member())
        connect(this, SIGNAL(notifyFinished(FormatChangePayload)), receiver, mPayload.member());
    if (mPayload.sheetFilledSlot)
        connect(this, SIGNAL(notifySheetFilled(Sheet *, QImage)), receiver, mPayload.sheetFilledSlot,
                Qt::QueuedConnection);
}

void FormatChangeRunner::cleanup()
{
    mCleanedUp = true;
}

void FormatChangeRunner::onSourceStopping()
{
    QMutexLocker lock(&mShared->sourceLock);
    mShared->sourceGone = true;
}

bool FormatChangeRunner::isSourceGone() const
{
    if (mSource.isNull())
        return true;
    QMutexLocker lock(&mShared->sourceLock);
    return mShared->sourceGone;
}

void FormatChangeRunner::threadRunPrivate()
{
    // The rows the old sheets use, so that the steps find every photo in the new file.
    if (mTargetImages && !copyPhotoRows())
        return;
    QMetaObject::invokeMethod(this, "beginSteps", Qt::QueuedConnection);
    // The change of the model runs on the GUI thread; meanwhile the photos of the filled
    // sheets' thumbnails are decoded here, so that drawing them there finds them cached. A
    // cancel (also the one of a project that goes and waits for this work) ends the wait at once.
    // The photos of all sheets waiting so far are decoded side by side; their thumbnails are
    // then handed over in the sheets' order.
    QThreadPool decoders;
    decoders.setMaxThreadCount(qMax(1, QThread::idealThreadCount()));
    QMutexLocker lock(&mShared->mutex);
    while (!isCanceled()) {
        if (!mShared->thumbnailImages.isEmpty()) {
            const QList<QList<CacheKey>> sheets = std::exchange(mShared->thumbnailImages, {});
            lock.unlock();
            QList<CacheKey> keys;
            for (const QList<CacheKey> &sheetKeys : sheets)
                keys += sheetKeys;
            QtConcurrent::blockingMap(&decoders, keys, [this](const CacheKey &key) {
                if (!isCanceled())
                    mTargetImages->image(key);
            });
            lock.relock();
            for (qsizetype i = 0; i < sheets.size(); ++i) {
                ++mShared->thumbnailsInFlight;
                QMetaObject::invokeMethod(this, "deliverThumbnail", Qt::QueuedConnection);
            }
            continue;
        }
        if (mShared->ended && mShared->thumbnailsInFlight == 0)
            break;
        mShared->wake.wait(&mShared->mutex, kWaitSliceMs);
    }
}

bool FormatChangeRunner::copyPhotoRows()
{
    // This thread's connections stay open for the whole copy (each operation would open its own).
    // The source's ends as soon as the source says it stops, which waits for it.
    const std::unique_ptr<DbFileConnector> target = mTargetImages->keepConnection();
    std::unique_ptr<DbFileConnector> source;
    {
        QMutexLocker lock(&mShared->sourceLock);
        if (!mShared->sourceGone && mSourceFile)
            source = std::make_unique<DbFileConnector>(mSourceFile);
    }
    // The steps place each copied photo by its face: its record is made here, so that no step
    // decodes a photo for it, and stored with its row (setting it later would write the row
    // again). A record of the source comes along; the photos without one are examined on
    // threads of their own while the next rows are read, and a row is stored once its photo
    // has been examined.
    struct Row
    {
        QString id;
        QByteArray bytes;
        int type = DbFile::PhotoImage;
        ImageManager::FaceInfo face;
        int examination = -1;
    };
    FaceDetectionBatch faces(QStringLiteral("changeFormat"));
    const auto stop = [this] { return isCanceled(); };
    QList<Row> waiting;
    // Records for rows the new file held already without one.
    QList<QPair<QString, ImageManager::FaceInfo>> records;
    const auto storeFirst = [&] {
        Row row = waiting.takeFirst();
        if (row.examination >= 0) {
            const FaceDetector::Result result = faces.waitFor(row.examination, stop);
            if (isCanceled())
                return false;
            row.face =
                ImageManager::faceInfoFromDetection(result.state, result.center.x(), result.center.y());
        }
        const QString stored = mTargetImages->registerHeldCopiedImage(
            row.id, row.bytes, row.type, row.face.kind != 0 ? &row.face : nullptr);
        if (stored.isEmpty())
            return true;
        {
            QMutexLocker lock(&mShared->mutex);
            mShared->heldIds.append(stored);
        }
        if (row.face.kind != 0 && mTargetImages->faceInfo(stored).kind == 0)
            records.append({stored, row.face});
        return true;
    };
    for (const QString &id : std::as_const(mImageIds)) {
        if (isCanceled())
            return false;
        Row row;
        row.id = id;
        {
            QMutexLocker lock(&mShared->sourceLock);
            if (mShared->sourceGone || !mSourceFile) {
                source.reset();
                break;
            }
            row.bytes = mSourceFile->imageData(id, &row.type);
            if (mDetectFaces && mSourceImages)
                row.face = mSourceImages->faceInfo(id);
        }
        if (row.bytes.isEmpty())
            continue;
        if (mDetectFaces && row.face.kind == 0 && mTargetImages->faceInfo(id).kind == 0)
            row.examination = faces.add(row.bytes, id);
        waiting.append(row);
        while (waiting.size() > 2 * faces.threadCount()) {
            if (!storeFirst())
                return false;
        }
    }
    {
        QMutexLocker lock(&mShared->sourceLock);
        source.reset();
    }
    while (!waiting.isEmpty()) {
        if (!storeFirst())
            return false;
    }
    mTargetImages->setFaceInfos(records);
    return !isCanceled();
}

void FormatChangeRunner::beginSteps()
{
    if (mCleanedUp || mStepsEnded || mStepsBegun)
        return;
    mStepsBegun = true;
    if (isCanceled() || isSourceGone() || !mProject || mProject->isBackgroundWorkStopped()) {
        step();
        return;
    }
    if (!mChange->begin()) {
        mStepsEnded = true;
        mPayload.success = false;
        QMutexLocker lock(&mShared->mutex);
        mShared->ended = true;
        mShared->wake.wakeAll();
        return;
    }
    scheduleStep();
}

void FormatChangeRunner::scheduleStep()
{
    if (mStepScheduled)
        return;
    mStepScheduled = true;
    QMetaObject::invokeMethod(this, "step", Qt::QueuedConnection);
}

void FormatChangeRunner::step()
{
    mStepScheduled = false;
    if (mCleanedUp || mStepsEnded)
        return;
    const bool stopped = !mProject || mProject->isBackgroundWorkStopped();
    if (stopped || isCanceled() || isSourceGone()) {
        if (!isCanceled())
            cancel();
        // A project that stops its background work is going: nothing more of it is changed.
        if (stopped)
            mStepsEnded = true;
        else
            endSteps(true);
        return;
    }
    Sheet *sheet = mChange->step();
    if (!sheet) {
        endSteps(false);
        return;
    }
    emitSheetFilled(sheet);
    scheduleStep();
}

void FormatChangeRunner::endSteps(bool cancelled)
{
    if (mStepsEnded)
        return;
    mStepsEnded = true;
    QStringList held;
    {
        QMutexLocker lock(&mShared->mutex);
        held = mShared->heldIds;
        mShared->heldIds.clear();
    }
    // Released first: the photos of dropped sheets go with the unused ones.
    if (mProject && mTargetImages) {
        for (const QString &id : std::as_const(held))
            mTargetImages->releaseHeldImage(id);
    }
    mPayload.success = mChange->finish(cancelled);
    QMutexLocker lock(&mShared->mutex);
    mShared->ended = true;
    mShared->wake.wakeAll();
}

bool FormatChangeRunner::wantsThumbnails() const
{
    return mPayload.thumbnailSize.isValid() && !mPayload.thumbnailSize.isEmpty();
}

QImage FormatChangeRunner::thumbnailOf(Sheet *sheet) const
{
    if (!sheet || !wantsThumbnails())
        return QImage();
    return sheet->createThumbnail(mPayload.thumbnailSize, GraphicsScene::ThumbnailContext);
}

void FormatChangeRunner::emitSheetFilled(Sheet *sheet)
{
    if (isCanceled())
        return;
    // Decoding a sheet's photos would hold the GUI thread far too long: a first drawing only
    // finds out which of them are missing, the pool work decodes those, and the thumbnail is
    // drawn when they are ready. Sheets keep their order.
    if (sheet && wantsThumbnails() && mTargetImages && !mStepsEnded) {
        QList<CacheKey> missing;
        {
            ImageManager::RequestRecorder recorder;
            thumbnailOf(sheet);
            missing = recorder.missedKeys();
        }
        if (!missing.isEmpty() || !mWaitingThumbnails.isEmpty()) {
            mWaitingThumbnails.append(sheet);
            QMutexLocker lock(&mShared->mutex);
            mShared->thumbnailImages.append(missing);
            mShared->wake.wakeAll();
            return;
        }
    }
    emit notifySheetFilled(sheet, thumbnailOf(sheet));
}

void FormatChangeRunner::deliverThumbnail()
{
    if (!mWaitingThumbnails.isEmpty()) {
        const QPointer<Sheet> sheet = mWaitingThumbnails.takeFirst();
        // A sheet that went meanwhile (its project reset by a cancel) is not reported.
        if (!mCleanedUp && !isCanceled() && sheet)
            emit notifySheetFilled(sheet, thumbnailOf(sheet));
    }
    QMutexLocker lock(&mShared->mutex);
    --mShared->thumbnailsInFlight;
    mShared->wake.wakeAll();
}

void FormatChangeRunner::afterRun()
{
    // Cancelled before the steps began or while they ran.
    if (!mCleanedUp && !mStepsEnded && mProject && !mProject->isBackgroundWorkStopped())
        endSteps(true);
    mPayload.cancelled = isCanceled() || payload().isCancelled();
    if (mPayload.cancelled)
        mPayload.success = false;
    mPayload.runner = nullptr;
    if (!mCleanedUp)
        emit notifyFinished(mPayload);
}
