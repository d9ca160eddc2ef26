// Draws the image like a charcoal sketch.
#pragma once

#include "model/ImageEffects/ImageEffect.h"

class CharcoilEffect : public ImageEffect
{
    Q_OBJECT
    Q_PROPERTY(double radius READ radius WRITE setRadius)
    Q_PROPERTY(double sigma READ sigma WRITE setSigma)

public:
    CharcoilEffect();
    ~CharcoilEffect() override;

    bool apply(Magick::Image &image, double scale) const override;
    QString description() const override;
    bool isScaleDependent() const override;

    // Undoable; values are compared exactly and stored as given.
    virtual double radius() const;
    virtual void setRadius(double radius);
    virtual double sigma() const;
    virtual void setSigma(double sigma);

private:
    double mRadius = 0.0;
    double mSigma = 0.0;
};
