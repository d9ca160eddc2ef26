// The auto-fill runner: the photos stored on the pool thread, the GUI-thread steps and the held
// completion.
#include "model/AutoFillRunner.h"

#include "core/DbFileConnector.h"

#include "graphics/GraphicsScene.h"
#include "model/ImageEffects/FaceDetectionBatch.h"
#include "model/ImageEffects/FaceDetector.h"
#include "model/ImageItem.h"
#include "model/Project.h"
#include "model/ProjectAutoFill.h"
#include "model/Sheet.h"
#include "util/ImageManager.h"

#include "util/CacheKey.h"

#include <QDebug>
#include <QFutureWatcher>
#include <QMetaObject>
#include <QSet>
#include <QThread>
#include <QThreadPool>
#include <QtConcurrent/QtConcurrentRun>

AutoFillRunner::AutoFillRunner(AsyncRunnerList *list, const AutoFillPayload &payload)
    : AsyncRunner(list, payload), mPayload(payload), mProject(payload.project)
{
    static const int registered = [] {
        qRegisterMetaType<AutoFillPayload>("AutoFillPayload");
        qRegisterMetaType<Sheet *>("Sheet*");
        return 0;
    }();
    Q_UNUSED(registered)
    mPayload.runner = this;
    if (Project *project = mProject) {
        mImageManager = project->imageManager();
        mLinks = photoUrls(project);
        // Emitted on the GUI thread by stopBackgroundWork and by a project that goes.
        connect(project, &Project::backgroundWorkStopping, this, &AutoFillRunner::onProjectStopping,
                Qt::DirectConnection);
    }
}

AutoFillRunner::~AutoFillRunner()
{
    if (isRunning()) {
        cancel();
        waitForFinished();
    }
    // The decoding reads the project's file: it ends before the runner (and the file) go.
    stopDecoding();
    if (mDecodePool)
        mDecodePool->waitForDone();
    releaseStoredPhotos();
}

void AutoFillRunner::connectSignals()
{
    QObject *receiver = mPayload.receiver();
    if (!receiver)
        return;
    if (mPayload.member())
        connect(this, SIGNAL(notifyFinished(AutoFillPayload)), receiver, mPayload.member());
    if (mPayload.sheetFilledSlot)
        connect(this, SIGNAL(notifySheetFilled(Sheet *, QImage)), receiver, mPayload.sheetFilledSlot,
                Qt::QueuedConnection);
}

void AutoFillRunner::cleanup()
{
    mCleanedUp = true;
}

QList<LinkInformation> AutoFillRunner::photoUrls(const Project *project)
{
    return project ? project->autoFillImages() : QList<LinkInformation>();
}

QList<AutoFillRunner::StoredPhoto> AutoFillRunner::storePhotos(ImageManager *manager,
                                                               const QList<LinkInformation> &links,
                                                               const std::function<bool()> &stop)
{
    QList<StoredPhoto> stored;
    if (!manager)
        return stored;
    stored.reserve(links.size());
    // One connection to the file for the whole run (each operation would open its own).
    const std::unique_ptr<DbFileConnector> connection = manager->keepConnection();
    // The photos without a face record are examined on threads of their own while the next ones
    // are read and stored; the records are written together once all are examined.
    const bool detectFaces = FaceDetector::isEnabled(false);
    FaceDetectionBatch faces(QStringLiteral("registerImageUrl"));
    QList<int> examined;
    for (const LinkInformation &link : links) {
        if (stop())
            break;
        StoredPhoto photo;
        photo.link = link;
        const QUrl url = ImagePlacementList::placementUrl(link);
        QByteArray bytes;
        if (!url.isEmpty())
            photo.imageId = ImageItem::storeUrlImage(manager, url, false, true, nullptr, &bytes);
        if (!photo.imageId.isEmpty()) {
            photo.pixelSize = manager->imageSize(photo.imageId);
            if (detectFaces) {
                photo.faceInfo = manager->faceInfo(photo.imageId);
                if (photo.faceInfo.kind == 0 && !bytes.isEmpty()) {
                    faces.add(bytes, photo.imageId);
                    examined.append(int(stored.size()));
                }
            }
        }
        stored.append(photo);
    }
    const QList<FaceDetector::Result> results = faces.waitForAll(stop);
    for (int i = 0; i < examined.size(); ++i) {
        const FaceDetector::Result &result = results.at(i);
        StoredPhoto &photo = stored[examined.at(i)];
        manager->setFaceInfo(photo.imageId, result.state, result.center.x(), result.center.y());
        photo.faceInfo =
            ImageManager::faceInfoFromDetection(result.state, result.center.x(), result.center.y());
    }
    return stored;
}

ImagePlacementList AutoFillRunner::placements(const QList<StoredPhoto> &photos)
{
    ImagePlacementList list;
    for (const StoredPhoto &photo : photos)
        list.append(
            ImagePlacement::fromStoredLink(photo.link, photo.imageId, photo.faceInfo, photo.pixelSize));
    return list;
}

void AutoFillRunner::threadRunPrivate()
{
    qInfo().noquote() << "Starting AutoFill";
    mStored = storePhotos(mImageManager, mLinks, [this] { return isCanceled(); });
}

void AutoFillRunner::afterRun()
{
    if (mCleanedUp) {
        releaseStoredPhotos();
        return;
    }
    Project *project = mProject;
    if (!project || project->isBackgroundWorkStopped()) {
        mStepsEnded = true;
        releaseStoredPhotos();
        mPayload.cancelled = true;
        mPayload.success = false;
        mPayload.runner = nullptr;
        emit notifyFinished(mPayload);
        return;
    }
    mFill = std::make_unique<ProjectAutoFill>(project, placements(mStored));
    if (isCanceled() || payload().isCancelled()) {
        endSteps(true);
        return;
    }
    holdCompletion();
    scheduleStep();
}

void AutoFillRunner::scheduleStep()
{
    if (mStepScheduled)
        return;
    mStepScheduled = true;
    QMetaObject::invokeMethod(this, "step", Qt::QueuedConnection);
}

void AutoFillRunner::step()
{
    mStepScheduled = false;
    if (mStepsEnded)
        return;
    if (mCleanedUp || !mProject || mProject->isBackgroundWorkStopped()) {
        // A project that stops its background work is going: nothing more of it is changed.
        onProjectStopping();
        return;
    }
    if (isCanceled()) {
        endSteps(true);
        return;
    }
    Sheet *sheet = mFill->step();
    if (!sheet) {
        mFillDone = true;
        if (mWaitingThumbnails.isEmpty())
            endSteps(false);
        else
            scheduleDelivery();
        return;
    }
    emitSheetFilled(sheet);
    scheduleStep();
}

void AutoFillRunner::onProjectStopping()
{
    if (mStepsEnded || !mFill)
        return;
    mStepsEnded = true;
    stopDecoding();
    releaseStoredPhotos();
    mFill.reset();
    mPayload.cancelled = true;
    mPayload.success = false;
    mPayload.runner = nullptr;
    if (!mCleanedUp)
        emit notifyFinished(mPayload);
    // Later, so that the project's own signal emission is over before the runner may go.
    QMetaObject::invokeMethod(
        this, [this] { leaveWhenDecoded(); }, Qt::QueuedConnection);
}

void AutoFillRunner::endSteps(bool cancelled)
{
    if (mStepsEnded)
        return;
    mStepsEnded = true;
    stopDecoding();
    // Released first: photos that no sheet took go with the unused ones.
    releaseStoredPhotos();
    QSet<QString> used;
    QSet<QString> usedExternal;
    if (!cancelled && mProject && mImageManager && mProject->usedImageIds(used, usedExternal)) {
        // Deleting the photos no sheet took writes the file for a while: the runner's threads do
        // it, and the rest of the end follows on the GUI thread.
        startPool();
        ImageManager *manager = mImageManager;
        ++mDecodesRunning;
        auto *watcher = new QFutureWatcher<void>(this);
        connect(watcher, &QFutureWatcherBase::finished, this, [this, watcher] {
            watcher->deleteLater();
            --mDecodesRunning;
            completeEnd(false, true);
        });
        watcher->setFuture(QtConcurrent::run(mDecodePool.get(), [manager, used, usedExternal] {
            manager->removeUnusedImages(used, usedExternal);
        }));
        return;
    }
    completeEnd(cancelled, false);
}

void AutoFillRunner::completeEnd(bool cancelled, bool unusedImagesRemoved)
{
    // A project that stopped meanwhile has gone past its fill: no further change of it.
    if (!mFill || !mProject || mProject->isBackgroundWorkStopped()) {
        mPayload.cancelled = true;
        mPayload.success = false;
    } else {
        mPayload.success = mFill->finish(cancelled, unusedImagesRemoved);
        mPayload.cancelled = cancelled;
        if (cancelled)
            mPayload.success = false;
    }
    mPayload.runner = nullptr;
    qInfo().noquote() << "Finished AutoFill";
    if (!mCleanedUp)
        emit notifyFinished(mPayload);
    leaveWhenDecoded();
}

void AutoFillRunner::releaseStoredPhotos()
{
    if (mStoredReleased || !mImageManager)
        return;
    mStoredReleased = true;
    if (!mProject)
        return;
    for (const StoredPhoto &photo : std::as_const(mStored)) {
        if (!photo.imageId.isEmpty())
            mImageManager->releaseHeldImage(photo.imageId);
    }
}

bool AutoFillRunner::wantsThumbnails() const
{
    return mPayload.thumbnailSize.isValid() && !mPayload.thumbnailSize.isEmpty();
}

QImage AutoFillRunner::thumbnailOf(Sheet *sheet) const
{
    if (!sheet || !wantsThumbnails())
        return QImage();
    return sheet->createThumbnail(mPayload.thumbnailSize, GraphicsScene::ThumbnailContext);
}

void AutoFillRunner::emitSheetFilled(Sheet *sheet)
{
    if (isCanceled())
        return;
    // Decoding a sheet's photos would hold the GUI thread far too long: a first drawing only
    // finds out which of them are missing, the runner's threads decode those, and the thumbnail
    // is drawn when they are ready.
    if (sheet && wantsThumbnails() && mImageManager && !mStepsEnded) {
        QList<CacheKey> missing;
        {
            ImageManager::RequestRecorder recorder;
            thumbnailOf(sheet);
            missing = recorder.missedKeys();
        }
        if (!missing.isEmpty() || !mWaitingThumbnails.isEmpty()) {
            decodeForThumbnail(sheet, missing);
            return;
        }
    }
    emit notifySheetFilled(sheet, thumbnailOf(sheet));
}

void AutoFillRunner::decodeForThumbnail(Sheet *sheet, const QList<CacheKey> &keys)
{
    WaitingThumbnail waiting;
    waiting.serial = mNextSerial++;
    waiting.sheet = sheet;
    if (keys.isEmpty()) {
        // Only behind others: it is ready as soon as they are.
        waiting.ready = true;
        mWaitingThumbnails.append(waiting);
        return;
    }
    mWaitingThumbnails.append(waiting);
    startPool();
    ImageManager *manager = mImageManager;
    const std::shared_ptr<std::atomic<bool>> stop = mDecodeStop;
    ++mDecodesRunning;
    auto *watcher = new QFutureWatcher<void>(this);
    const int serial = waiting.serial;
    connect(watcher, &QFutureWatcherBase::finished, this, [this, watcher, serial] {
        watcher->deleteLater();
        onThumbnailDecoded(serial);
    });
    watcher->setFuture(QtConcurrent::run(mDecodePool.get(), [manager, keys, stop] {
        for (const CacheKey &key : keys) {
            if (stop->load())
                return;
            manager->image(key);
        }
    }));
}

void AutoFillRunner::startPool()
{
    if (mDecodePool)
        return;
    mDecodePool = std::make_unique<QThreadPool>();
    mDecodePool->setMaxThreadCount(qMax(1, QThread::idealThreadCount()));
    mDecodeStop = std::make_shared<std::atomic<bool>>(false);
}

void AutoFillRunner::onThumbnailDecoded(int serial)
{
    --mDecodesRunning;
    for (WaitingThumbnail &waiting : mWaitingThumbnails) {
        if (waiting.serial == serial)
            waiting.ready = true;
    }
    if (mLeaving) {
        leaveWhenDecoded();
        return;
    }
    scheduleDelivery();
}

void AutoFillRunner::scheduleDelivery()
{
    // One report per turn of the loop, as the steps do: the report is queued before the next
    // delivery, so a receiver that cancels on a report gets none after it.
    if (mDeliveryScheduled)
        return;
    mDeliveryScheduled = true;
    QMetaObject::invokeMethod(
        this,
        [this] {
            mDeliveryScheduled = false;
            deliverReadyThumbnails();
        },
        Qt::QueuedConnection);
}

void AutoFillRunner::deliverReadyThumbnails()
{
    if (mStepsEnded)
        return;
    if (isCanceled() || mCleanedUp || !mProject || mProject->isBackgroundWorkStopped()) {
        // The next step (or the end of a finished fill) sees the cancel.
        mWaitingThumbnails.clear();
        if (mFillDone)
            step();
        return;
    }
    if (!mWaitingThumbnails.isEmpty() && mWaitingThumbnails.constFirst().ready) {
        const QPointer<Sheet> sheet = mWaitingThumbnails.takeFirst().sheet;
        if (sheet)
            emit notifySheetFilled(sheet, thumbnailOf(sheet));
        if (!mWaitingThumbnails.isEmpty() ? mWaitingThumbnails.constFirst().ready : mFillDone)
            scheduleDelivery();
        return;
    }
    if (mFillDone && mWaitingThumbnails.isEmpty())
        endSteps(false);
}

void AutoFillRunner::stopDecoding()
{
    mWaitingThumbnails.clear();
    if (mDecodeStop)
        mDecodeStop->store(true);
}

void AutoFillRunner::leaveWhenDecoded()
{
    mLeaving = true;
    if (mDecodesRunning > 0)
        return;
    mLeaving = false;
    releaseCompletion();
}
