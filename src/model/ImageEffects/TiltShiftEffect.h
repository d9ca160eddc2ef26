// A photo look made by a convert recipe.
#pragma once

#include "model/ImageEffects/ImageEffect.h"

class TiltShiftEffect : public ImageEffect
{
    Q_OBJECT

public:
    TiltShiftEffect();
    ~TiltShiftEffect() override;
};
