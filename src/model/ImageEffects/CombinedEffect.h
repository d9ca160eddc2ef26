// Base of the effects with a pixel step and an ImageMagick step.
#pragma once

#include "model/ImageEffects/BlitzEffect.h"

class CombinedEffect : public BlitzEffect
{
    Q_OBJECT

public:
    ~CombinedEffect() override;

protected:
    CombinedEffect();
};
