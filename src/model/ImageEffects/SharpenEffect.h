// Sharpens the image.
#pragma once

#include "model/ImageEffects/RadiusSigmaEffect.h"

// Adds only its own description to RadiusSigmaEffect, which supplies radius and sigma.
class SharpenEffect : public RadiusSigmaEffect
{
    Q_OBJECT

public:
    SharpenEffect();
    ~SharpenEffect() override;

    QString description() const override;
};
