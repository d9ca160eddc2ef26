// The registrars: registration on the pool, the first rendition and face record, and the
// answer on the GUI thread.
#include "util/ImageRegisterRunner.h"

#include "model/Document.h"
#include "model/ImageEffects/FaceDetector.h"
#include "model/ImageEffects/ImageEffect.h"
#include "services/Flickr.h"
#include "util/ImageCache.h"
#include "util/ImageFromDocumentRegisterRunner.h"
#include "util/ImageHelper.h"
#include "util/ImageManager.h"

#include <QDebug>
#include <QScopeGuard>

namespace {

// Takes a photo into the document on a pool thread and hands the result to its requester on the
// GUI thread. connectSignals notes the registration as the requester's latest in a table of the
// image manager; threadRunPrivate stores the image and fills mPayload; afterRun compares the table
// with its own id and answers, or drops a superseded result. The stored image stays held until
// afterRun or cleanup releases it. The second runner replaces just the storing step, copying from
// another document instead of loading a URL.
AsyncRunnerList *listOf(ImageManager *manager)
{
    return manager && manager->document() ? manager->document()->runnerList() : nullptr;
}

} // namespace

// mRequester serves solely as a key into the table of latest registrations and is never
// dereferenced, so it still finds its entry after the requester is gone.
ImageRegisterRunner::ImageRegisterRunner(ImageManager *imageManager, const ImageRegisterPayload &payload)
    : AsyncRunner(listOf(imageManager), payload), mImageManager(imageManager), mPayload(payload),
      mRequester(payload.receiver())
{
    if (mPayload.correctionEffect && mPayload.correctionEffect->isActive())
        mRenditionEffects.addEffect(mPayload.correctionEffect->clone());
    const QList<ImageEffect *> effects = mPayload.effects.effects();
    for (const ImageEffect *effect : effects) {
        if (effect && effect->isActive())
            mRenditionEffects.addEffect(effect->clone());
    }
}

ImageRegisterRunner::~ImageRegisterRunner() = default;

// The shorter side becomes 500: an image of 1600 x 1200 gives 666 x 500, and one of 200 x 100 is
// enlarged to 1000 x 500.
QSize ImageRegisterRunner::firstRenditionSize(const QSize &imageSize)
{
    // QSize::scaled answers 500 x 500 when a side is zero, so an empty size is passed through as
    // it is.
    if (imageSize.isEmpty())
        return imageSize;
    return imageSize.scaled(500, 500, Qt::KeepAspectRatioByExpanding);
}

void ImageRegisterRunner::connectSignals()
{
    QObject *receiver = mPayload.receiver();
    if (!receiver || !mPayload.member())
        return;
    // Replaces the entry of an earlier registration, by which that one's afterRun learns that it
    // is superseded.
    if (mImageManager)
        mImageManager->mLatestRegistrations.insert(mRequester, mPayload.registrationId);
    connect(this, SIGNAL(notify(ImageRegisterPayload)), receiver, mPayload.member());
}

void ImageRegisterRunner::releaseHeldImage()
{
    if (mImageManager && !mHeldImageId.isEmpty())
        mImageManager->releaseHeldImage(mHeldImageId);
    // Cleared so that cleanup followed by afterRun releases the hold once.
    mHeldImageId.clear();
}

void ImageRegisterRunner::cleanup()
{
    // Must come before the manager is dropped, since the release goes through it.
    releaseHeldImage();
    mImageManager = nullptr;
    mCleanedUp = true;
}

bool ImageRegisterRunner::cancelledNow() const
{
    return isCanceled() || payload().isCancelled() || mPayload.isCancelled();
}

void ImageRegisterRunner::threadRunPrivate()
{
    if (!mImageManager)
        return;
    if (!mPayload.flickrPhotoId.isEmpty()) {
        const QString source = Flickr::instance()->photoSourceUrl(mPayload.flickrPhotoId);
        // When the lookup yields no URL, the payload's own one stays in use.
        if (!source.isEmpty())
            mPayload.url = QUrl(source);
    }
    // A cancelled registration is still stored: the requester may ask for the image again.
    QByteArray bytes;
    mPayload.imageId =
        mImageManager->registerHeldImageFromUrl(mPayload.url, mPayload.imageType, mPayload.refId, &bytes);
    mHeldImageId = mPayload.imageId;
    if (!cancelledNow())
        prepareFirstRendition(bytes);
}

void ImageRegisterRunner::prepareFirstRendition(const QByteArray &bytes)
{
    if (mPayload.imageId.isEmpty() || !mImageManager)
        return;
    mPayload.imageSize = mImageManager->imageSize(mPayload.imageId);
    mPayload.key =
        CacheKey(mPayload.imageId, mRenditionEffects, firstRenditionSize(mPayload.imageSize), QRect(), 1.0);
    mPayload.image = mImageManager->image(mPayload.key, bytes);
    // Copies from another document pass no bytes, so they get their rendition but no face record
    // here.
    if (!mPayload.detectFaces || bytes.isEmpty() || !FaceDetector::isEnabled(false))
        return;
    mPayload.faceInfo = mImageManager->faceInfo(mPayload.imageId);
    // An existing record with a kind other than 0 is used as it is and spares the detection.
    if (mPayload.faceInfo.kind != 0)
        return;
    const FaceDetector::Result result =
        FaceDetector::instance()->detect(bytes, mPayload.imageId, false, QStringLiteral("registerImageAsync"));
    const double centerX = result.center.x();
    const double centerY = result.center.y();
    mImageManager->setFaceInfo(mPayload.imageId, result.state, centerX, centerY);
    mPayload.faceInfo = ImageManager::faceInfoFromDetection(result.state, centerX, centerY);
}

void ImageRegisterRunner::afterRun()
{
    // Once answered (or dropped), the requester holds the image, or nothing needs it.
    const auto release = qScopeGuard([this] { releaseHeldImage(); });
    if (mCleanedUp || !mImageManager) {
        mPayload.setCancelled();
        return;
    }
    QHash<const QObject *, QString> &latest = mImageManager->mLatestRegistrations;
    if (cancelledNow()) {
        mPayload.setCancelled();
        // The entry may already belong to a newer registration, which must keep it.
        if (mRequester && latest.value(mRequester) == mPayload.registrationId)
            latest.remove(mRequester);
        emit notify(mPayload);
        return;
    }
    if (!mPayload.receiver() || !mPayload.member()) {
        // Nobody to answer; a requester that went away leaves no entry behind.
        if (mRequester && latest.value(mRequester) == mPayload.registrationId)
            latest.remove(mRequester);
        return;
    }
    const QString latestId = latest.value(mRequester);
    // A requester starts A, then B: the table holds B, so A ends here without a signal and leaves
    // the entry; B then matches, removes it and answers.
    if (latestId != mPayload.registrationId) {
        qDebug().noquote() << Q_FUNC_INFO
                           << "registering new image, during a other registration call was triggered, just "
                              "ignoring older call!";
        qDebug().noquote() << latestId << mPayload.registrationId;
        return;
    }
    if (mPayload.isValid() && !mPayload.image.isNull()) {
        ImageHelper::convertToSRgb(mPayload.imageId, mPayload.image);
        ImageCache::instance().cacheImageAsPixmap(mPayload.key, mPayload.image);
    }
    // Before the signal: a slot that registers again at once could otherwise lose its new entry.
    latest.remove(mRequester);
    emit notify(mPayload);
}

ImageFromDocumentRegisterRunner::ImageFromDocumentRegisterRunner(ImageManager *imageManager,
                                                                 const ImageRegisterPayload &payload)
    : ImageRegisterRunner(imageManager, payload)
{
    // Only what the copy needs, and only when this document lacks the image.
    Document *source = payload.sourceDocument;
    DbFile *own = imageManager && imageManager->document() ? imageManager->document()->dbFile() : nullptr;
    // If this document already has the image, mSourceBytes stays empty and the copy step gets the
    // id with no bytes.
    if (payload.imageId.isEmpty() || (own && own->hasImage(payload.imageId)))
        return;
    if (source && source->dbFile())
        mSourceBytes = source->dbFile()->imageData(payload.imageId, &mSourceType);
}

void ImageFromDocumentRegisterRunner::threadRunPrivate()
{
    if (!mImageManager)
        return;
    mPayload.imageId = mImageManager->registerHeldCopiedImage(mPayload.imageId, mSourceBytes, mSourceType);
    mHeldImageId = mPayload.imageId;
    if (!cancelledNow())
        prepareFirstRendition(QByteArray());
}
