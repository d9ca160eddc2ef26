// The stored-image tile's loading.
#include "gui/HashPixmapGridItem.h"

#include "model/Document.h"
#include "util/CacheKey.h"
#include "util/ImageManager.h"

#include <QDebug>

HashPixmapGridItem::HashPixmapGridItem(int index, QObject *grid, Document *document,
                                       bool showsLoadingIndicator, int badgeMode, const QString &hash,
                                       QGraphicsItem *parentItem)
    : PixmapGridItem(index, grid, document, showsLoadingIndicator, badgeMode, parentItem), mHash(hash)
{
    const ImageManager *manager = document ? document->imageManager() : nullptr;
    // An unknown size keeps the tile square; the first result gives the ratio.
    const double ratio = manager && !hash.isEmpty() ? ratioOf(manager->imageSize(hash)) : 0.0;
    if (ratio > 0)
        setAspectRatio(ratio);
}

ImageEffectContainer HashPixmapGridItem::effects() const
{
    return ImageEffectContainer();
}

ImageManager *HashPixmapGridItem::tileImageManager() const
{
    return mDocument ? mDocument->imageManager() : nullptr;
}

QPixmap HashPixmapGridItem::loadPixmap(const QSize &size)
{
    ImageManager *manager = tileImageManager();
    if (mHash.isEmpty() || mHasPixmapError || !manager) {
        qDebug().noquote() << "HashPixmapGridItem::loadPixmap() -> hasPixmapError" << mHash;
        stopLoadingIndicator();
        return QPixmap();
    }
    if (size.isEmpty())
        return QPixmap();
    QSize keySize = manager->imageSize(mHash);
    if (keySize.isValid() && !keySize.isEmpty())
        keySize.scale(size, Qt::KeepAspectRatio);
    else
        keySize = size;
    const ImageEffectContainer rendered = effects();
    const CacheKey key =
        rendered.effects().isEmpty() ? CacheKey(mHash, keySize) : CacheKey(mHash, rendered, keySize);
    const HashPixmapLoadPayload payload(this, SLOT(onDidHashPixmap(HashPixmapLoadPayload)), key);
    // A tile that asks for its picture counts as shown: scrolled away, it cancels the load.
    mVisibleInView = true;
    bool substitute = false;
    const QPixmap found = manager->pixmap(key, &substitute);
    if (found.isNull()) {
        if (!isFirstLoadSuspended() && manager->loadPixmapAsync(payload))
            ++mLoadRequests;
        startLoadingIndicator();
    } else if (substitute) {
        if (!isLoadingSuspended() && manager->loadPixmapAsync(payload))
            ++mLoadRequests;
        stopLoadingIndicator();
    } else {
        stopLoadingIndicator();
    }
    return found;
}

void HashPixmapGridItem::onDidHashPixmap(HashPixmapLoadPayload payload)
{
    const QSize size = payload.pixmap.size();
    const double ratio = size.isEmpty() ? 1.0 : double(size.width()) / double(size.height());
    setLoadResult(payload.stale, !payload.image.isNull(), ratio, payload.isCancelled());
}
