// Grid tile of a photo with working effects.
#include "gui/ImageEffectPixmapGridItem.h"

#include "graphics/ProgressIndicator.h"
#include "model/ImageItem.h"
#include "util/CacheKey.h"
#include "util/ImageManager.h"

ImageEffectPixmapGridItem::ImageEffectPixmapGridItem(ImageItem *item, QGraphicsItem *parentItem)
    : HashPixmapGridItem(nullptr, parentItem), mImageItem(item),
      mImageEffects(item ? item->imageEffects() : ImageEffectContainer()),
      mImageHash(item ? item->effectiveImageHash() : QString())
{
    mProgressIndicator = new ProgressIndicator(this, this);
}

ImageEffectPixmapGridItem::~ImageEffectPixmapGridItem() = default;

ImageItem *ImageEffectPixmapGridItem::imageItem() const
{
    return mImageItem.data();
}

QPixmap ImageEffectPixmapGridItem::effectPixmap(const QSize &pixelSize)
{
    ImageItem *item = mImageItem.data();
    ImageManager *manager = item ? item->imageManager() : nullptr;
    if (!manager || mImageHash.isEmpty() || pixelSize.isEmpty())
        return QPixmap();
    const CacheKey key = mImageEffects.effects().isEmpty() ? CacheKey(mImageHash, pixelSize)
                                                           : CacheKey(mImageHash, mImageEffects, pixelSize);
    bool substitute = false;
    const QPixmap found = manager->pixmap(key, &substitute);
    if ((found.isNull() || substitute) && !isLoadingSuspended()) {
        if (manager->loadPixmapAsync(
                HashPixmapLoadPayload(this, SLOT(onDidLoadPixmap(HashPixmapLoadPayload)), key)))
            ++mLoadRequests;
    }
    if (found.isNull())
        mProgressIndicator->showIndicator();
    else
        mProgressIndicator->hideIndicator();
    return found;
}

void ImageEffectPixmapGridItem::onDidLoadPixmap(HashPixmapLoadPayload payload)
{
    if (payload.stale)
        return;
    mProgressIndicator->hideIndicator();
    update();
}
