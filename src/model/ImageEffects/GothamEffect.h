// A photo look made by a convert recipe.
#pragma once

#include "model/ImageEffects/ImageEffect.h"

class GothamEffect : public ImageEffect
{
    Q_OBJECT

public:
    GothamEffect();
    ~GothamEffect() override;
};
