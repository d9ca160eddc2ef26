// Reduces the noise of the image.
#pragma once

#include "model/ImageEffects/ImageEffect.h"

class EnhanceEffect : public ImageEffect
{
    Q_OBJECT

public:
    EnhanceEffect();
    ~EnhanceEffect() override;

    QString description() const override;
};
