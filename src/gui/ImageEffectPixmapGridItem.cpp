// Grid tile of a photo with working effects.
#include "gui/ImageEffectPixmapGridItem.h"

#include "graphics/ProgressIndicator.h"
#include "model/ImageEffects/ImageEffect.h"
#include "model/ImageItem.h"
#include "model/Project.h"

// Index -1 and a null grid make a tile that belongs to no grid. Without a box the tile still
// builds: no project, an empty hash and an empty set of effects. The hash is read once, here.
ImageEffectPixmapGridItem::ImageEffectPixmapGridItem(ImageItem *item, QGraphicsItem *parentItem)
    : HashPixmapGridItem(-1, nullptr, item ? item->project() : nullptr, true, NoBadge,
                         item ? item->effectiveImageHash() : QString(), parentItem),
      mImageItem(item), mImageEffects(item ? item->imageEffects() : ImageEffectContainer())
{
}

ImageEffectPixmapGridItem::ImageEffectPixmapGridItem(int index, QObject *grid, ImageItem *item,
                                                     const ImageEffectContainer &preset,
                                                     bool showsLoadingIndicator, QGraphicsItem *parentItem)
    : HashPixmapGridItem(index, grid, item ? item->project() : nullptr, showsLoadingIndicator, NoBadge,
                         item ? item->effectiveImageHash() : QString(), parentItem),
      mImageItem(item), mImageEffects(preset)
{
}

ImageEffectPixmapGridItem::~ImageEffectPixmapGridItem() = default;

ImageItem *ImageEffectPixmapGridItem::imageItem() const
{
    return mImageItem.data();
}

// The guarded pointer turns null when the box is deleted, so a tile that outlives its box reports
// no manager.
ImageManager *ImageEffectPixmapGridItem::tileImageManager() const
{
    const ImageItem *item = mImageItem.data();
    return item ? item->imageManager() : nullptr;
}

ImageEffectContainer ImageEffectPixmapGridItem::effects() const
{
    ImageEffectContainer rendered;
    // Null and inactive effects are skipped, and so is a clone that comes back null.
    auto addClone = [&rendered](const ImageEffect *effect) {
        if (effect && effect->isActive()) {
            if (ImageEffect *copy = effect->clone())
                rendered.addEffect(copy);
        }
    };
    // The correction is read from the box at each call, while the other effects come from the
    // working copy. It goes in first; once the box is gone, the working effects remain alone.
    if (const ImageItem *item = mImageItem.data())
        addClone(item->imageCorrectionEffect());
    for (const ImageEffect *effect : mImageEffects.effects())
        addClone(effect);
    return rendered;
}

// The box's correction takes no part in this comparison. A deleted box counts as not different.
bool ImageEffectPixmapGridItem::differsFromItemEffects() const
{
    const ImageItem *item = mImageItem.data();
    return item && item->imageEffects() != mImageEffects;
}
