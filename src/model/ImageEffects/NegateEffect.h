// Inverts the colours of the image.
#pragma once

#include "model/ImageEffects/ImageEffect.h"

class NegateEffect : public ImageEffect
{
    Q_OBJECT

public:
    NegateEffect();
    ~NegateEffect() override;

    QString description() const override;
};
