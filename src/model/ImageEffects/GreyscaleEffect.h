// Turns the image into shades of grey, by a convert recipe.
#pragma once

#include "model/ImageEffects/ImageEffect.h"

class GreyscaleEffect : public ImageEffect
{
    Q_OBJECT

public:
    GreyscaleEffect();
    ~GreyscaleEffect() override;

    bool apply(Magick::Image &image, double scale) const override;
    int magickImagesHeld() const override;
};
