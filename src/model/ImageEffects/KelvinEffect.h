// A warm, bright look made by a convert recipe.
#pragma once

#include "model/ImageEffects/ImageEffect.h"

class KelvinEffect : public ImageEffect
{
    Q_OBJECT

public:
    KelvinEffect();
    ~KelvinEffect() override;

    bool apply(Magick::Image &image, double scale) const override;
    bool isScaleDependent() const override;
    int magickImagesHeld() const override;
};
