// A burnt, warm look made by convert recipes: blends with a dark red copy, then brighter and
// harder.
#pragma once

#include "model/ImageEffects/ImageEffect.h"

class ToasterEffect : public ImageEffect
{
    Q_OBJECT

public:
    ToasterEffect();
    ~ToasterEffect() override;

    bool apply(Magick::Image &image, double scale) const override;
    int magickImagesHeld() const override;
};
