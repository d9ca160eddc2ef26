// Image content of a box, taken as a value.
#include "model/ImageItemContent.h"

#include "model/ImageEffects/ImageEffect.h"
#include "model/ImageItem.h"
#include "util/ImageManager.h"

ImageItemContent::ImageItemContent(const ImageItem *item, ImageManager *manager)
{
    if (!item)
        return;
    if (!manager)
        manager = item->imageManager();
    if (!item->hasContent()) {
        const QSizeF frame = item->size();
        if (!frame.isEmpty())
            aspectRatio = frame.width() / frame.height();
        return;
    }
    imageHash = item->imageHash();
    externalImageHash = item->externalImageHash();
    imageUniqueId = item->imageUniqueId();
    if (const ImageEffect *correction = item->imageCorrectionEffect())
        correctionEffect.reset(correction->clone());
    effects = item->imageEffects();
    if (!manager)
        return;
    pixelSize = manager->imageSize(item->effectiveImageHash());
    if (!pixelSize.isEmpty())
        aspectRatio = double(pixelSize.width()) / pixelSize.height();
}
