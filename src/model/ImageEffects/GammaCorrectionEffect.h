// Corrects the gamma of the image.
#pragma once

#include "model/ImageEffects/ImageEffect.h"

class GammaCorrectionEffect : public ImageEffect
{
    Q_OBJECT
    Q_PROPERTY(double gamma READ gamma WRITE setGamma)

public:
    GammaCorrectionEffect();
    ~GammaCorrectionEffect() override;

    QString description() const override;

    // Undoable; values are compared exactly and stored as given.
    virtual double gamma() const;
    virtual void setGamma(double gamma);

private:
    double mGamma = 0.0;
};
