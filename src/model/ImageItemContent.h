// The image of an image box as a value: its references, a copy of its correction, its effects
// and the photo's pixel size. Paste, exchange and theme layouts hand it from box to box.
#pragma once

#include "model/ImageEffects/ImageEffectContainer.h"

#include <QSize>
#include <QString>

#include <memory>

class ImageEffect;
class ImageItem;
class ImageManager;

class ImageItemContent
{
public:
    ImageItemContent() = default;
    // With an image: the three references, a clone of the correction, the effects and the pixel
    // size from `manager` (null: the box's own). Without an image only the frame's aspect ratio
    // (1 for an empty frame). Without any image manager the pixel size stays invalid.
    ImageItemContent(const ImageItem *item, ImageManager *manager = nullptr);

    QString imageHash;
    QString externalImageHash;
    QString imageUniqueId;
    // Shared by the copies of one content.
    std::shared_ptr<ImageEffect> correctionEffect;
    ImageEffectContainer effects;
    double aspectRatio = 1.0;
    QSize pixelSize;
};
