// Blurs the image.
#pragma once

#include "model/ImageEffects/RadiusSigmaEffect.h"

// Adds only its own description to the inherited radius and sigma.
class BlurEffect : public RadiusSigmaEffect
{
    Q_OBJECT

public:
    BlurEffect();
    ~BlurEffect() override;

    QString description() const override;
};
