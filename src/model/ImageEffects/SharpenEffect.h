// Sharpens the image.
#pragma once

#include "model/ImageEffects/RadiusSigmaEffect.h"

class SharpenEffect : public RadiusSigmaEffect
{
    Q_OBJECT

public:
    SharpenEffect();
    ~SharpenEffect() override;

    bool apply(Magick::Image &image, double scale) const override;
    QString description() const override;
};
