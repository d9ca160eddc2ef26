// The auto-fill runner: the photos stored on the pool thread, the GUI-thread steps and the held
// completion.
#include "model/AutoFillRunner.h"

#include "graphics/GraphicsScene.h"
#include "model/ImageItem.h"
#include "model/Project.h"
#include "model/ProjectAutoFill.h"
#include "model/Sheet.h"
#include "util/ImageManager.h"

#include <QDebug>
#include <QMetaObject>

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
    for (const LinkInformation &link : links) {
        if (stop())
            break;
        StoredPhoto photo;
        photo.link = link;
        const QUrl url = ImagePlacementList::placementUrl(link);
        if (!url.isEmpty())
            photo.imageId = ImageItem::storeUrlImage(manager, url, true, true, &photo.faceInfo);
        if (!photo.imageId.isEmpty())
            photo.pixelSize = manager->imageSize(photo.imageId);
        stored.append(photo);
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
        endSteps(false);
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
    releaseStoredPhotos();
    mFill.reset();
    mPayload.cancelled = true;
    mPayload.success = false;
    mPayload.runner = nullptr;
    if (!mCleanedUp)
        emit notifyFinished(mPayload);
    // Later, so that the project's own signal emission is over before the runner may go.
    QMetaObject::invokeMethod(
        this, [this] { releaseCompletion(); }, Qt::QueuedConnection);
}

void AutoFillRunner::endSteps(bool cancelled)
{
    if (mStepsEnded)
        return;
    mStepsEnded = true;
    // Released first: photos that no sheet took go with the unused ones.
    releaseStoredPhotos();
    mPayload.success = mFill->finish(cancelled);
    mPayload.cancelled = cancelled;
    if (cancelled)
        mPayload.success = false;
    mPayload.runner = nullptr;
    qInfo().noquote() << "Finished AutoFill";
    if (!mCleanedUp)
        emit notifyFinished(mPayload);
    releaseCompletion();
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

void AutoFillRunner::emitSheetFilled(Sheet *sheet)
{
    if (isCanceled())
        return;
    QImage thumbnail;
    if (sheet && mPayload.thumbnailSize.isValid() && !mPayload.thumbnailSize.isEmpty())
        thumbnail = sheet->createThumbnail(mPayload.thumbnailSize, GraphicsScene::ThumbnailContext);
    emit notifySheetFilled(sheet, thumbnail);
}
