// Turns the image into shades of grey.
#pragma once

#include "model/ImageEffects/ImageEffect.h"

class GreyscaleEffect : public ImageEffect
{
    Q_OBJECT

public:
    GreyscaleEffect();
    ~GreyscaleEffect() override;
};
