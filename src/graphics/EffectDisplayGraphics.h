// The effect layer of the editor scene (display mode 2): one image box shown large, on its own,
// while image effects are tried on it. Its tile holds a working copy of the box's effects; only
// `applyEffects` writes it back, as one undo step, and `discardEffects` drops it.
#pragma once

#include "graphics/DisplayGraphics.h"
#include "model/PropertyKeyType.h"

#include <QObject>
#include <QPointer>
#include <QVariant>

class ImageEffectContainer;
class ImageEffectGraphics;
class ImageItem;
class PropertyObserver;

class EffectDisplayGraphics : public QObject, public DisplayGraphics
{
    Q_OBJECT

public:
    // Room left around the picture in the viewport, and the range of the zoom.
    static constexpr int kViewportMargin = 100;

    explicit EffectDisplayGraphics(GraphicsScene *scene);

    // Shows the box (null: nothing); a previous tile goes at once.
    void setImageItem(ImageItem *item);
    // The shown box while it is alive and still part of its document; else null.
    ImageItem *imageItem() const;
    // The tile's working effects; null without tile.
    ImageEffectContainer *imageEffects() const;
    ImageEffectGraphics *effectTile() const { return mEffectTile; }

    // Makes the working copy the preset when they differ, then announces the preset.
    void applyEffectPreset(const ImageEffectContainer &preset);
    // With changes: reports the effect classes and writes the working copy to the box (one undo
    // step "Image effects changed"). Then shows nothing.
    void applyEffects();
    // Shows nothing, leaving the box as it was; false.
    bool discardEffects();

    // The shown photo's pixel size fitted into the viewport less the margin, times the zoom
    // (clamped to 1 to 2), aligned to whole pixels; empty without a photo.
    void layout(const QSize &viewport, double zoom) override;
    void paint(QPainter *, const QStyleOptionGraphicsItem *, QWidget *) override {}

signals:
    void effectsChanged(bool changed);
    void effectPresetChanged();

public slots:
    void onPropertyDidChange(PropertyObserver *property, PropertyKeyType propertyKey,
                             const QVariant &oldValue, const QVariant &newValue);

private slots:
    void onImageItemDestroyed();

private:
    // Shows nothing and returns the scene to the single-sheet mode.
    void leaveForSheet();

    QPointer<ImageItem> mImageItem;
    ImageEffectGraphics *mEffectTile = nullptr;
};
