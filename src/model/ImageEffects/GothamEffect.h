// A cool look made by a convert recipe: little colour, a blue tint, darker and harder.
#pragma once

#include "model/ImageEffects/ImageEffect.h"

class GothamEffect : public ImageEffect
{
    Q_OBJECT

public:
    GothamEffect();
    ~GothamEffect() override;

    bool apply(Magick::Image &image, double scale) const override;
    int magickImagesHeld() const override;
};
