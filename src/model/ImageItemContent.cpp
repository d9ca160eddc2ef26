// Image content of a box, taken as a value; the text a text box hands over.
#include "model/ImageItemContent.h"

#include "model/ImageItem.h"
#include "model/TextItem.h"
#include "util/ImageManager.h"

namespace {

// Fills a value record from an image box and keeps each record the sole owner of its correction.
// The constructor reads the box in stages and returns early when the box, its content or an image
// manager is absent, so the fields not reached by then keep their defaults. Both copy operations
// clone the correction through one helper that accepts null, because the smart pointer holding it
// cannot be copied.
std::unique_ptr<ImageEffect> cloneOf(const ImageEffect *effect)
{
    return std::unique_ptr<ImageEffect>(effect ? effect->clone() : nullptr);
}

} // namespace

ImageItemContent::ImageItemContent(const ImageItem *item, ImageManager *manager)
{
    if (!item)
        return;
    if (!item->hasContent()) {
        const QSizeF frame = item->size();
        // A frame of 200 x 100 gives 2.0. An empty frame is ruled out first, which also prevents a
        // division by a zero height.
        if (!frame.isEmpty())
            aspectRatio = frame.width() / frame.height();
        return;
    }
    imageHash = item->imageHash();
    externalImageHash = item->externalImageHash();
    imageUniqueId = item->imageUniqueId();
    correctionEffect = cloneOf(item->imageCorrectionEffect());
    effects = item->imageEffects();
    if (!manager)
        manager = item->imageManager();
    if (!manager)
        return;
    imageSize = manager->imageSize(imageHash);
    // An unknown (-1 x -1) or degenerate size keeps the ratio 1.
    if (!imageSize.isEmpty())
        aspectRatio = double(imageSize.width()) / imageSize.height();
}

ImageItemContent::ImageItemContent(const ImageItemContent &other)
    : imageHash(other.imageHash), externalImageHash(other.externalImageHash),
      imageUniqueId(other.imageUniqueId), correctionEffect(cloneOf(other.correctionEffect.get())),
      effects(other.effects), aspectRatio(other.aspectRatio), imageSize(other.imageSize)
{
}

ImageItemContent &ImageItemContent::operator=(const ImageItemContent &other)
{
    if (this != &other) {
        imageHash = other.imageHash;
        externalImageHash = other.externalImageHash;
        imageUniqueId = other.imageUniqueId;
        // The clone is complete before the assignment deletes the correction held so far.
        correctionEffect = cloneOf(other.correctionEffect.get());
        effects = other.effects;
        aspectRatio = other.aspectRatio;
        imageSize = other.imageSize;
    }
    return *this;
}

QString textBoxContent(const TextItem *item)
{
    return item && item->hasContent() ? item->htmlString() : QString();
}
