// Grid tile of a photo with working effects.
#include "gui/ImageEffectPixmapGridItem.h"

#include "graphics/ProgressIndicator.h"
#include "model/ImageEffects/ImageEffect.h"
#include "model/ImageItem.h"
#include "util/CacheKey.h"
#include "util/ImageManager.h"

#include <QGraphicsView>
#include <QPainter>
#include <QWidget>

#include <cmath>

ImageEffectPixmapGridItem::ImageEffectPixmapGridItem(ImageItem *item, QGraphicsItem *parentItem)
    : HashPixmapGridItem(nullptr, parentItem), mImageItem(item),
      mImageEffects(item ? item->imageEffects() : ImageEffectContainer()),
      mImageHash(item ? item->effectiveImageHash() : QString())
{
    mProgressIndicator = new ProgressIndicator(this, this);
}

ImageEffectPixmapGridItem::ImageEffectPixmapGridItem(int index, QObject *grid, ImageItem *item,
                                                     const ImageEffectContainer &preset,
                                                     bool showsLoadingIndicator, QGraphicsItem *parentItem)
    : HashPixmapGridItem(grid, parentItem), mImageItem(item), mImageEffects(preset),
      mImageHash(item ? item->effectiveImageHash() : QString())
{
    mIndex = index;
    if (showsLoadingIndicator)
        mProgressIndicator = new ProgressIndicator(this, this);
}

ImageEffectPixmapGridItem::~ImageEffectPixmapGridItem() = default;

ImageItem *ImageEffectPixmapGridItem::imageItem() const
{
    return mImageItem.data();
}

ImageEffectContainer ImageEffectPixmapGridItem::effects() const
{
    ImageEffectContainer rendered;
    auto addClone = [&rendered](const ImageEffect *effect) {
        if (effect && effect->isActive()) {
            if (ImageEffect *copy = effect->clone())
                rendered.addEffect(copy);
        }
    };
    if (const ImageItem *item = mImageItem.data())
        addClone(item->imageCorrectionEffect());
    for (const ImageEffect *effect : mImageEffects.effects())
        addClone(effect);
    return rendered;
}

bool ImageEffectPixmapGridItem::differsFromItemEffects() const
{
    const ImageItem *item = mImageItem.data();
    return item && item->imageEffects() != mImageEffects;
}

QPixmap ImageEffectPixmapGridItem::effectPixmap(const QSize &pixelSize)
{
    ImageItem *item = mImageItem.data();
    ImageManager *manager = item ? item->imageManager() : nullptr;
    if (!manager || mImageHash.isEmpty() || pixelSize.isEmpty())
        return QPixmap();
    const ImageEffectContainer rendered = effects();
    const CacheKey key = rendered.effects().isEmpty() ? CacheKey(mImageHash, pixelSize)
                                                      : CacheKey(mImageHash, rendered, pixelSize);
    bool substitute = false;
    const QPixmap found = manager->pixmap(key, &substitute);
    if ((found.isNull() || substitute) && !isLoadingSuspended()) {
        if (manager->loadPixmapAsync(
                HashPixmapLoadPayload(this, SLOT(onDidLoadPixmap(HashPixmapLoadPayload)), key)))
            ++mLoadRequests;
    }
    if (mProgressIndicator) {
        if (found.isNull())
            mProgressIndicator->showIndicator();
        else
            mProgressIndicator->hideIndicator();
    }
    return found;
}

double ImageEffectPixmapGridItem::aspectRatio() const
{
    const ImageItem *item = mImageItem.data();
    const QSize size = item ? item->originalImageSize() : QSize();
    if (size.isEmpty())
        return 1.0;
    const double ratio = double(size.width()) / double(size.height());
    return std::isfinite(ratio) && ratio > 0 ? ratio : 1.0;
}

void ImageEffectPixmapGridItem::paint(QPainter *painter, const QStyleOptionGraphicsItem *option,
                                      QWidget *widget)
{
    const QRectF bounds = boundingRect();
    if (mProgressIndicator)
        mProgressIndicator->centerInParent();
    const double ratio = widget ? widget->devicePixelRatioF() : 1.0;
    const QSize target = (bounds.size() * ratio).toSize();
    const QPixmap picture = effectPixmap(target);
    if (picture.isNull()) {
        GridDelegateItem::paint(painter, option, widget);
        return;
    }
    QSizeF shown = QSizeF(picture.size()) / ratio;
    shown.scale(bounds.size(), Qt::KeepAspectRatio);
    QRectF content(QPointF(0, 0), shown);
    content.moveCenter(bounds.center());
    mContentRect = content;
    painter->drawPixmap(content, picture, QRectF(picture.rect()));
}

void ImageEffectPixmapGridItem::onDidLoadPixmap(HashPixmapLoadPayload payload)
{
    // A stale result stood for a key the tile no longer shows: the next paint asks for the one
    // it shows now, so that the last change of the effects is loaded as well.
    if (!payload.stale && mProgressIndicator)
        mProgressIndicator->hideIndicator();
    update();
}
