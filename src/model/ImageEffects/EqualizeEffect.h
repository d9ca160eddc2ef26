// Equalises the histogram of the image.
#pragma once

#include "model/ImageEffects/ImageEffect.h"

// Equalises an ImageMagick image through the Magick module; without settings, its description is a
// fixed text.
class EqualizeEffect : public ImageEffect
{
    Q_OBJECT

public:
    EqualizeEffect();
    ~EqualizeEffect() override;

    bool apply(Magick::Image &image, double scale) const override;
    bool isScaleDependent() const override;
    QString description() const override;
};
