// Effect layer: the shown box and its working effects.
#include "graphics/EffectDisplayGraphics.h"

#include "graphics/GraphicsScene.h"
#include "graphics/ImageEffectGraphics.h"
#include "model/ImageEffects/ImageEffect.h"
#include "model/ImageEffects/ImageEffectContainer.h"
#include "model/ImageItem.h"
#include "model/PropertyKeys.h"
#include "model/RootPropertyObserver.h"
#include "services/GoogleAnalyticsManager.h"

#include <algorithm>
#include <cmath>

// Shows one image item as a tile fitted to the viewport, then hands its working effects back to
// the item or drops them. setImageItem is the hub: it takes down the old tile and its connections
// before building the next, and applying, discarding and leaving each end by calling it with null.
// layout gives the tile its size. When the item is removed or destroyed, leaveForSheet clears the
// tile and returns the scene to single-sheet mode.
EffectDisplayGraphics::EffectDisplayGraphics(GraphicsScene *scene) : DisplayGraphics(scene)
{
    setFlag(QGraphicsItem::ItemHasNoContents);
    setPen(Qt::NoPen);
}

void EffectDisplayGraphics::setImageItem(ImageItem *item)
{
    // The old tile goes even when the same item is passed again, so that call starts over with a
    // new tile.
    if (mEffectTile) {
        if (mEffectTile->scene())
            mEffectTile->scene()->removeItem(mEffectTile);
        delete mEffectTile;
        mEffectTile = nullptr;
    }
    if (ImageItem *previous = mImageItem.data()) {
        if (RootPropertyObserver *root = PropertyObserver::rootObserver(previous))
            disconnect(root, nullptr, this, nullptr);
        // Otherwise a later deletion of the previous item would close the display of the next one.
        disconnect(previous, nullptr, this, nullptr);
    }
    mImageItem = item;
    if (!item)
        return;
    mEffectTile = new ImageEffectGraphics(item, this);
    connect(mEffectTile, &ImageEffectGraphics::effectsChanged, this, &EffectDisplayGraphics::effectsChanged);
    if (RootPropertyObserver *root = PropertyObserver::rootObserver(item))
        connect(root, &PropertyObserver::propertyDidChange, this,
                &EffectDisplayGraphics::onPropertyDidChange);
    // A box deleted while it is shown takes the tile with it at once.
    connect(item, &QObject::destroyed, this, &EffectDisplayGraphics::onImageItemDestroyed);
}

ImageItem *EffectDisplayGraphics::imageItem() const
{
    ImageItem *item = mImageItem.data();
    // An item that is alive but has no parent observer has left its document and counts as not
    // shown.
    return item && PropertyObserver::parentObserver(item) ? item : nullptr;
}

ImageEffectContainer *EffectDisplayGraphics::imageEffects() const
{
    return mEffectTile ? mEffectTile->imageEffects() : nullptr;
}

void EffectDisplayGraphics::applyEffectPreset(const ImageEffectContainer &preset)
{
    ImageEffectContainer *working = imageEffects();
    // An equal preset returns before the signal, so effectPresetChanged is emitted only after an
    // actual assignment.
    if (!working || !(*working != preset))
        return;
    *working = preset;
    emit effectPresetChanged();
}

void EffectDisplayGraphics::applyEffects()
{
    if (imageItem() && mEffectTile && mEffectTile->hasChanges()) {
        QString classes;
        // A semicolon follows each name, the last one too: effects A and B give "A;B;".
        for (const ImageEffect *effect : mEffectTile->imageEffects()->effects())
            classes += effect->className() + QLatin1Char(';');
        GoogleAnalyticsManager::instance()->sendEvent(AnalyticsCategory::Image, QStringLiteral("ApplyFilter"),
                                                      classes, -1);
        // Has to come before setImageItem(nullptr), which deletes the tile and with it the working
        // effects.
        mEffectTile->applyToItem();
    }
    setImageItem(nullptr);
}

bool EffectDisplayGraphics::discardEffects()
{
    setImageItem(nullptr);
    return false;
}

void EffectDisplayGraphics::layout(const QSize &viewport, double zoom)
{
    const ImageItem *item = mImageItem.data();
    QSizeF size = item ? QSizeF(item->originalImageSize()) : QSizeF();
    const QSizeF room(viewport.width() - kViewportMargin, viewport.height() - kViewportMargin);
    // A 4000 × 3000 photo in a 1100 × 1100 viewport has 1000 × 1000 of room and becomes 1000 ×
    // 750; zoom 1.5 then makes it 1500 × 1125. Small photos are enlarged in the same way.
    if (size.width() > 0 && size.height() > 0 && room.width() > 0 && room.height() > 0)
        size = size.scaled(room, Qt::KeepAspectRatio);
    else
        size = QSizeF(0, 0);
    // std::clamp would let a NaN through, so a zoom that is not finite counts as 1.
    const double z = std::isfinite(zoom) ? std::clamp(zoom, 1.0, 2.0) : 1.0;
    const QRectF rect = QRectF(QPointF(0, 0), size * z).toAlignedRect();
    prepareGeometryChange();
    setRect(rect);
    if (mEffectTile)
        mEffectTile->setSize(rect.size());
}

void EffectDisplayGraphics::onPropertyDidChange(PropertyObserver *property, PropertyKeyType propertyKey,
                                                const QVariant &, const QVariant &)
{
    ImageItem *item = mImageItem.data();
    if (!mEffectTile)
        return;
    // The guarded pointer is null while the tile still stands: the item has been destroyed.
    if (!item) {
        leaveForSheet();
        return;
    }
    if (propertyKey == PropertyKey::beforeRemoveItem && property == item) {
        leaveForSheet();
        return;
    }
    if (property && property == item->imageCorrectionEffect())
        mEffectTile->update();
}

void EffectDisplayGraphics::onImageItemDestroyed()
{
    // The tile's box is gone: the guarded pointer is already null.
    leaveForSheet();
}

void EffectDisplayGraphics::leaveForSheet()
{
    // The tile is cleared before the mode changes, so whatever the switch triggers finds no shown
    // item here.
    setImageItem(nullptr);
    if (GraphicsScene *graphics = mScene.data())
        graphics->setDisplayMode(GraphicsScene::SingleSheetMode, true);
}
