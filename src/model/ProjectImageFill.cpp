// The image fill: the worker that stores the photos, the GUI-thread steps that change the boxes,
// and the project's start and stop of a fill.
#include "model/ProjectImageFill.h"

#include "core/SingleBackgroundThread.h"
#include "model/BackgroundImageItem.h"
#include "model/ImageItem.h"
#include "model/Layer.h"
#include "model/Project.h"
#include "model/Sheet.h"
#include "model/StickerItem.h"
#include "services/AlbumRefreshManager.h"
#include "util/ImageManager.h"

#include <QDebug>
#include <QMetaObject>
#include <QMutex>
#include <QThread>
#include <QUndoStack>

#include <atomic>

// What the worker and the GUI thread share; it lives as long as either needs it.
struct ProjectImageFill::Shared
{
    std::atomic<bool> cancelled{false};
    QMutex mutex;
    // In list order; guarded by the mutex.
    QList<LoadedPhoto> loaded;
};

namespace {

// Sheets whose boxes the fill leaves alone: covers, calendar covers, first-and-last sheets and
// back covers.
bool isFilledSheet(const Sheet *sheet)
{
    switch (sheet->type()) {
    case Sheet::Cover:
    case Sheet::CalenderCover:
    case Sheet::FirstAndLast:
    case Sheet::BackCover:
        return false;
    default:
        return true;
    }
}

// The plain image boxes on the content layers of the inner pages, in page order; no stickers,
// no backgrounds, nothing inside groups.
QList<ImageItem *> fillBoxes(const Project *project)
{
    QList<ImageItem *> boxes;
    const QList<Sheet *> sheets = project->sheets();
    for (const Sheet *sheet : sheets) {
        if (!sheet || !isFilledSheet(sheet) || !sheet->contentLayer())
            continue;
        const QList<Item *> items = sheet->contentLayer()->items();
        for (Item *item : items) {
            auto *box = qobject_cast<ImageItem *>(item);
            if (!box || qobject_cast<StickerItem *>(item) || qobject_cast<BackgroundImageItem *>(item))
                continue;
            boxes.append(box);
        }
    }
    return boxes;
}

} // namespace

ProjectImageFill::ProjectImageFill(Project *project, const QList<ImageItem *> &boxes,
                                   const QStringList &urlTexts)
    : QObject(project), mProject(project), mImageManager(project ? project->imageManager() : nullptr),
      mUrlTexts(urlTexts), mLoadCount(int(qMin(boxes.size(), urlTexts.size()))),
      mShared(std::make_shared<Shared>())
{
    for (ImageItem *box : boxes)
        mBoxes.append(box);
}

ProjectImageFill::~ProjectImageFill()
{
    joinWorker();
    // Photos the worker stored for boxes that never took them are no longer held.
    if (mImageManager) {
        QMutexLocker lock(&mShared->mutex);
        for (int i = mTaken; i < mShared->loaded.size(); ++i)
            mImageManager->releaseHeldImage(mShared->loaded.at(i).imageId);
    }
}

void ProjectImageFill::joinWorker()
{
    mShared->cancelled.store(true);
    if (mThread) {
        mThread->wait();
        delete mThread;
        mThread = nullptr;
    }
}

void ProjectImageFill::start()
{
    if (mState != State::Idle)
        return;
    mState = State::Running;
    if (!mImageManager)
        mLoadCount = 0;
    if (mLoadCount == 0) {
        mWorkerFinished = true;
        scheduleStep();
        return;
    }
    // Everything the worker reads is copied here, on the GUI thread: the URLs, whether a box may
    // look for faces, the image manager (which outlives this object).
    QList<QUrl> urls;
    QList<bool> detectFaces;
    for (int i = 0; i < mLoadCount; ++i) {
        urls.append(QUrl(mUrlTexts.at(i)));
        const ImageItem *box = mBoxes.at(i);
        detectFaces.append(box && !box->isOnMaterialCoverSheet());
    }
    ImageManager *manager = mImageManager;
    std::shared_ptr<Shared> shared = mShared;
    auto *receiver = this;
    // Each store opens this thread's own connection to the project file.
    const auto work = [manager, shared, urls, detectFaces, receiver] {
        for (int i = 0; i < urls.size(); ++i) {
            if (shared->cancelled.load())
                return;
            LoadedPhoto photo;
            photo.url = urls.at(i);
            photo.imageId =
                ImageItem::storeUrlImage(manager, photo.url, detectFaces.at(i), true, &photo.faceInfo);
            {
                QMutexLocker lock(&shared->mutex);
                shared->loaded.append(photo);
            }
            // The receiver waits for this thread before it goes.
            QMetaObject::invokeMethod(receiver, "onPhotoLoaded", Qt::QueuedConnection);
        }
    };
    // The project guards the thread: stopping its background work waits for it.
    // Owned here: deleted after the wait, never by its own deferred deletion.
    mThread = SingleBackgroundThread::runInBackground(QThread::LowPriority, work, {}, this, mProject);
    connect(mThread, &QThread::finished, this, &ProjectImageFill::onWorkerFinished, Qt::QueuedConnection);
    scheduleStep();
}

void ProjectImageFill::onPhotoLoaded()
{
    scheduleStep();
}

void ProjectImageFill::onWorkerFinished()
{
    mWorkerFinished = true;
    if (mState == State::Running)
        scheduleStep();
    else if (mState == State::Done)
        deleteLater();
}

void ProjectImageFill::scheduleStep()
{
    if (mStepScheduled || mState != State::Running)
        return;
    mStepScheduled = true;
    QMetaObject::invokeMethod(this, &ProjectImageFill::step, Qt::QueuedConnection);
}

void ProjectImageFill::step()
{
    mStepScheduled = false;
    if (mState != State::Running)
        return;
    if (!mProject) {
        mState = State::Done;
        return;
    }
    if (mNextBox < mBoxes.size()) {
        const bool hasPhoto = mTaken < mLoadCount;
        LoadedPhoto photo;
        if (hasPhoto) {
            QMutexLocker lock(&mShared->mutex);
            // Not loaded yet: the worker's next report schedules the step again.
            if (mShared->loaded.size() <= mTaken)
                return;
            photo = mShared->loaded.at(mTaken);
        }
        ImageItem *box = mBoxes.at(mNextBox);
        ++mNextBox;
        if (box)
            fillBox(box, hasPhoto ? &photo : nullptr);
        if (hasPhoto) {
            ++mTaken;
            if (mImageManager)
                mImageManager->releaseHeldImage(photo.imageId);
            const int left = int(mUrlTexts.size()) - mTaken;
            emit mProject->longRunningProcessStep(1.0 - double(left) / double(mUrlTexts.size()));
        }
        scheduleStep();
        return;
    }
    if (mWorkerFinished)
        finish();
}

void ProjectImageFill::fillBox(ImageItem *box, const LoadedPhoto *photo)
{
    if (box->hasContent())
        mChanged = true;
    box->clearContent();
    if (!photo)
        return;
    box->assignStoredUrlImage(photo->url, photo->imageId, photo->faceInfo, false);
    if (box->hasContent()) {
        mChanged = true;
        const QString uniqueId = box->imageUniqueId();
        if (!uniqueId.isEmpty())
            mPlacedIds.insert(uniqueId);
    }
}

void ProjectImageFill::close()
{
    mState = State::Done;
    Project *project = mProject;
    if (!project)
        return;
    project->resumeChangeSignals();
    // The suspended signals kept the project's own reactions away: the index of unique ids is
    // stale and nothing marked the project modified. Both are mended before the step closes, as
    // its end saves a project that saves after every step.
    project->invalidateUniqueImageIds();
    if (mChanged)
        project->setModified(true);
    project->endMacro();
}

void ProjectImageFill::stop()
{
    if (mState != State::Running)
        return;
    mShared->cancelled.store(true);
    if (mProject)
        mProject->emitUniqueImageIdsChanged(mPlacedIds);
    close();
    if (!mThread || mWorkerFinished)
        deleteLater();
}

void ProjectImageFill::finish()
{
    Project *project = mProject;
    project->emitUniqueImageIdsChanged(mPlacedIds);
    const QList<AlbumLink> albums = project->albums();
    for (const AlbumLink &album : albums)
        AlbumRefreshManager::instance()->clearAlbum(album);
    close();
    emit project->imageFillFinished();
    deleteLater();
}

// ---- the project's side

void Project::updateWithLinkList(const QList<LinkInformation> &links)
{
    if (isImageFillRunning()) {
        qWarning() << "Project::updateWithLinkList - an image fill is running";
        return;
    }
    emit longRunningProcessStarted(tr("Apply Image Fill..."));
    beginMacro(tr("Image Fill"));
    suspendChangeSignals();
    QStringList urlTexts;
    urlTexts.reserve(links.size());
    for (const LinkInformation &link : links)
        urlTexts.append(link.url.toString());
    mImageFill = new ProjectImageFill(this, fillBoxes(this), urlTexts);
    mImageFill->start();
}

bool Project::isImageFillRunning() const
{
    return mImageFill && mImageFill->isRunning();
}

void Project::stopImageFill()
{
    if (mImageFill)
        mImageFill->stop();
}

void Project::discardImageFill()
{
    delete mImageFill.data();
}
