// The thumbnail loader: the image on the pool, the pixmap and the answer on the GUI thread.
#include "util/HashPixmapLoadRunner.h"

#include "core/DbFile.h"
#include "gui/HashPixmapGridItem.h"
#include "model/Document.h"
#include "util/ImageCache.h"
#include "util/ImageHelper.h"
#include "util/ImageManager.h"

namespace {

AsyncRunnerList *listOf(ImageManager *manager)
{
    return manager && manager->document() ? manager->document()->runnerList() : nullptr;
}

} // namespace

HashPixmapLoadRunner::HashPixmapLoadRunner(ImageManager *imageManager, const HashPixmapLoadPayload &payload)
    : AsyncRunner(listOf(imageManager), payload), mImageManager(imageManager), mRequester(payload.receiver()),
      mRequesterGuard(payload.receiver()), mPayload(payload)
{
}

HashPixmapLoadRunner::HashPixmapLoadRunner(AsyncRunnerList *list, const HashPixmapLoadPayload &payload)
    : AsyncRunner(list, payload), mRequester(payload.receiver()), mRequesterGuard(payload.receiver()),
      mPayload(payload)
{
}

void HashPixmapLoadRunner::connectSignals()
{
    QObject *receiver = mPayload.receiver();
    if (!receiver || !mPayload.member())
        return;
    if (qobject_cast<HashPixmapGridItem *>(receiver))
        connect(receiver, SIGNAL(itemGetsInvisible()), this, SLOT(cancelRequested()));
    connect(this, SIGNAL(notify(HashPixmapLoadPayload)), receiver, mPayload.member());
}

void HashPixmapLoadRunner::cleanup()
{
    mImageManager = nullptr;
    mCleanedUp = true;
}

bool HashPixmapLoadRunner::cancelledNow() const
{
    return isCanceled() || payload().isCancelled() || mPayload.isCancelled();
}

void HashPixmapLoadRunner::threadRunPrivate()
{
    if (cancelledNow()) {
        mPayload.setCancelled();
        return;
    }
    if (!mImageManager)
        return;
    const CacheKey key = mPayload.cacheKey();
    DbFile *file = mImageManager->document() ? mImageManager->document()->dbFile() : nullptr;
    if (file && file->hasImage(key.hash()))
        mPayload.image = mImageManager->image(key);
    else
        mPayload.imageMissing = true;
}

void HashPixmapLoadRunner::afterRun()
{
    if (cancelledNow()) {
        mPayload.setCancelled();
        if (mCleanedUp)
            return;
        if (mImageManager)
            ImageManager::takePending(mImageManager->mPendingPixmapLoads, mRequester, mRequesterGuard);
        emit notify(mPayload);
        return;
    }
    if (mCleanedUp)
        return;
    const CacheKey key = mPayload.cacheKey();
    if (mImageManager) {
        const std::optional<CacheKey> pending =
            ImageManager::takePending(mImageManager->mPendingPixmapLoads, mRequester, mRequesterGuard);
        if (mPayload.image.isNull()) {
            mPayload.decodeFailures = ImageManager::decodeFailureCount(key);
        } else {
            ImageHelper::convertToSRgb(key.hash(), mPayload.image);
            const QPixmap cached = ImageCache::instance().cacheImageAsPixmap(key, mPayload.image);
            mPayload.stale = !pending || pending->keyHash() != key.keyHash();
            if (!mPayload.stale)
                mPayload.pixmap = cached;
        }
    }
    emit notify(mPayload);
}
