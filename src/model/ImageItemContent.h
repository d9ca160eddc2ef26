// The image of an image box as a value: its references, a copy of its correction, its effects
// and the photo's pixel size and aspect ratio. Paste, exchange and theme layouts hand it from box
// to box. Every record owns its correction: a copy clones it, so no two records share one.
#pragma once

#include "model/ImageEffects/ImageEffect.h"
#include "model/ImageEffects/ImageEffectContainer.h"

#include <QSize>
#include <QString>

#include <memory>

class ImageItem;
class ImageManager;
class TextItem;

class ImageItemContent
{
public:
    // Empty strings, no correction, no effects, aspect ratio 1 and an invalid size.
    ImageItemContent() = default;
    // With an image: the three references, a clone of the correction, the effects and the size of
    // the stored photo (`imageHash`, not the externally edited one) from `manager` (null: the
    // box's own). Without an image only the frame's aspect ratio (1 for an empty frame). Without
    // any image manager the size stays invalid and the ratio 1.
    ImageItemContent(const ImageItem *item, ImageManager *manager = nullptr);
    ImageItemContent(const ImageItemContent &other);
    ImageItemContent &operator=(const ImageItemContent &other);

    QString imageHash;
    QString externalImageHash;
    QString imageUniqueId;
    std::unique_ptr<ImageEffect> correctionEffect;
    ImageEffectContainer effects;
    double aspectRatio = 1.0;
    QSize imageSize;
};

// The text a text box hands to another: its `htmlString` when it has content, else empty.
QString textBoxContent(const TextItem *item);
