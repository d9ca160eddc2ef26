// A faded, warm look made by convert recipes: blends with a blue and a cream copy, then more
// contrast and colour.
#pragma once

#include "model/ImageEffects/ImageEffect.h"

class NashvilleEffect : public ImageEffect
{
    Q_OBJECT

public:
    NashvilleEffect();
    ~NashvilleEffect() override;

    bool apply(Magick::Image &image, double scale) const override;
    bool isScaleDependent() const override;
    int magickImagesHeld() const override;
};
