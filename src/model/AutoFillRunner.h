// The background job of an automatic fill. Its pool work stores every auto-fill photo in the
// project's file (bytes, id, pixel size and face record, through the pool thread's own store
// connection; the URLs are taken on the GUI thread). Then the fill of the model runs on the GUI
// thread in queued steps, one sheet each, each followed by the sheet-filled notification; the
// completion is held until the last step has finished or reset the sheets. The pool work never
// waits for the GUI thread: a caller that cancels and waits for the runner's future returns at
// once, and the cancelled outcome still arrives from the next step.
//
// With a thumbnail size, a step draws its sheet once under an ImageManager::RequestRecorder,
// which only notes the photos that no cache holds; threads of the runner's own decode those, and
// the thumbnail is drawn and reported on the GUI thread once they are ready, in sheet order. The
// last step (the end of the fill) waits for the last report, so notifyFinished follows every
// notifySheetFilled.
#pragma once

#include "core/AsyncRunner.h"
#include "core/DbFile.h"
#include "model/AutoFillPayload.h"
#include "model/ImagePlacementList.h"

#include <QImage>
#include <QList>
#include <QPointer>
#include <QUrl>

#include <atomic>
#include <functional>
#include <memory>

class CacheKey;
class ImageManager;
class QThreadPool;
class ProjectAutoFill;
class Sheet;

class AutoFillRunner : public AsyncRunner
{
    Q_OBJECT

public:
    // One photo of the list as the pool work stored it; an empty id when it could not be read
    // or stored.
    struct StoredPhoto
    {
        LinkInformation link;
        QString imageId;
        DbFile::FaceInfo faceInfo;
        QSize pixelSize;
    };

    // Joins the runner list. Made on the GUI thread: takes the project's auto-fill photo list.
    // Its own copy of the payload names it as the running runner.
    AutoFillRunner(AsyncRunnerList *list, const AutoFillPayload &payload);
    ~AutoFillRunner() override;

    // The finished signal to the receiver's finished slot (automatic connection), the sheet
    // signal to its sheet slot (queued).
    void connectSignals() override;

    const AutoFillPayload &autoFillPayload() const { return mPayload; }

    // Unless the runner is cancelled: the sheet's thumbnail at the payload's size (an empty image
    // for a null sheet or no size) with notifySheetFilled. A thumbnail whose photos are not
    // cached yet comes once they are decoded; the sheets keep their order.
    void emitSheetFilled(Sheet *sheet);

    // The auto-fill photos of a project with the addresses they are stored from (GUI thread).
    static QList<LinkInformation> photoUrls(const Project *project);
    // Stores each photo (held against pruning until released), stopping early when `stop` says
    // so. Any thread; reads no model object.
    static QList<StoredPhoto> storePhotos(ImageManager *manager, const QList<LinkInformation> &links,
                                          const std::function<bool()> &stop);
    static ImagePlacementList placements(const QList<StoredPhoto> &photos);

signals:
    void notifyFinished(AutoFillPayload payload);
    void notifySheetFilled(Sheet *sheet, QImage thumbnail);

public slots:
    void cleanup() override;

protected:
    // Begins the GUI-thread steps and holds the completion until they end; a runner cancelled
    // before them resets the sheets and reports at once.
    void afterRun() override;

private slots:
    void threadRunPrivate() override;
    void step();
    void onProjectStopping();

private:
    // A filled sheet whose thumbnail waits for its photos (or for the ones before it).
    struct WaitingThumbnail
    {
        int serial = 0;
        QPointer<Sheet> sheet;
        bool ready = false;
    };

    void scheduleStep();
    // Step 8 or 9, then the finished signal and the end of the completion. A successful fill
    // deletes the photos no sheet took on the runner's threads, then completeEnd follows.
    void endSteps(bool cancelled);
    void completeEnd(bool cancelled, bool unusedImagesRemoved);
    void startPool();
    void releaseStoredPhotos();
    bool wantsThumbnails() const;
    QImage thumbnailOf(Sheet *sheet) const;
    // Decodes the keys on the runner's threads; the sheet's thumbnail follows when they are done.
    void decodeForThumbnail(Sheet *sheet, const QList<CacheKey> &keys);
    void onThumbnailDecoded(int serial);
    void scheduleDelivery();
    // Reports the ready thumbnails at the front of the queue, and ends a finished fill after the last.
    void deliverReadyThumbnails();
    // Releases the completion once no work of the runner's threads runs (they use the project's file).
    void leaveWhenDecoded();
    void stopDecoding();

    AutoFillPayload mPayload;
    QPointer<Project> mProject;
    ImageManager *mImageManager = nullptr;
    QList<LinkInformation> mLinks;
    // Written by the pool work, read on the GUI thread once it has returned.
    QList<StoredPhoto> mStored;
    std::unique_ptr<ProjectAutoFill> mFill;
    bool mCleanedUp = false;
    bool mStepScheduled = false;
    bool mStepsEnded = false;
    bool mStoredReleased = false;
    // Thumbnail decoding: the threads, the flag that ends their work early, the queue in sheet order.
    std::unique_ptr<QThreadPool> mDecodePool;
    std::shared_ptr<std::atomic<bool>> mDecodeStop;
    QList<WaitingThumbnail> mWaitingThumbnails;
    int mDecodesRunning = 0;
    int mNextSerial = 0;
    bool mDeliveryScheduled = false;
    // The fill has no sheet left; its end waits for the queued thumbnails.
    bool mFillDone = false;
    // The completion is released when the last decoding ends.
    bool mLeaving = false;
};
