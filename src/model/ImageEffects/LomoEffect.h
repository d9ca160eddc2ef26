// A photo look made by a convert recipe.
#pragma once

#include "model/ImageEffects/ImageEffect.h"

class LomoEffect : public ImageEffect
{
    Q_OBJECT

public:
    LomoEffect();
    ~LomoEffect() override;
};
