// A photo look made by a convert recipe.
#pragma once

#include "model/ImageEffects/ImageEffect.h"

class NashvilleEffect : public ImageEffect
{
    Q_OBJECT

public:
    NashvilleEffect();
    ~NashvilleEffect() override;
};
