// A toy-camera look made by a convert recipe: red and green levels raised, blue kept.
#pragma once

#include "model/ImageEffects/ImageEffect.h"

class LomoEffect : public ImageEffect
{
    Q_OBJECT

public:
    LomoEffect();
    ~LomoEffect() override;

    bool apply(Magick::Image &image, double scale) const override;
    int magickImagesHeld() const override;
};
