// Base of the effects that work on the pixels of a toolkit image.
#pragma once

#include "model/ImageEffects/ImageEffect.h"

class BlitzEffect : public ImageEffect
{
    Q_OBJECT

public:
    ~BlitzEffect() override;

protected:
    BlitzEffect();
};
