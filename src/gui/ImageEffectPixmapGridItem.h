// A grid tile that shows an image box's photo with a working copy of its effects, loaded by
// the image's hash in the background, with the busy indicator while nothing fitting is cached.
// The effect presets' preview tiles and the editor's effect display build on it.
#pragma once

#include "gui/HashPixmapGridItem.h"
#include "model/ImageEffects/ImageEffectContainer.h"

#include <QPointer>

class ImageItem;
class ProgressIndicator;

class ImageEffectPixmapGridItem : public HashPixmapGridItem
{
    Q_OBJECT

public:
    // A copy of the box's effects becomes the working container (the editor's effect display).
    ImageEffectPixmapGridItem(ImageItem *item, QGraphicsItem *parentItem);
    // The tile of one preset in a grid: a copy of the preset becomes the working container; the
    // busy indicator only with `showsLoadingIndicator`.
    ImageEffectPixmapGridItem(int index, QObject *grid, ImageItem *item, const ImageEffectContainer &preset,
                              bool showsLoadingIndicator, QGraphicsItem *parentItem = nullptr);
    ~ImageEffectPixmapGridItem() override;

    ImageItem *imageItem() const;
    QString imageHash() const { return mHash; }
    // The working effects; changing them changes what the tile shows.
    ImageEffectContainer *imageEffects() { return &mImageEffects; }
    ProgressIndicator *progressIndicator() const { return mLoadingIndicator; }

    // What the tile renders: a clone of the box's correction while it is active, then clones of
    // the working effects that are active, in their order.
    ImageEffectContainer effects() const override;
    // The box's effects differ from the working copy (count, values or name).
    bool differsFromItemEffects() const;

    // The photo with the rendered effects at that pixel size (see `loadPixmap`).
    QPixmap effectPixmap(const QSize &pixelSize) { return loadPixmap(pixelSize); }

protected:
    // The box's image manager.
    ImageManager *tileImageManager() const override;

    QPointer<ImageItem> mImageItem;
    ImageEffectContainer mImageEffects;
};
