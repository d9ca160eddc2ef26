// A photo look made by a convert recipe.
#pragma once

#include "model/ImageEffects/ImageEffect.h"

class ToasterEffect : public ImageEffect
{
    Q_OBJECT

public:
    ToasterEffect();
    ~ToasterEffect() override;
};
