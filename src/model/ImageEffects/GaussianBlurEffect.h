// Blurs the image with a Gaussian kernel.
#pragma once

#include "model/ImageEffects/ImageEffect.h"

class GaussianBlurEffect : public ImageEffect
{
    Q_OBJECT
    Q_PROPERTY(double width READ width WRITE setWidth)
    Q_PROPERTY(double sigma READ sigma WRITE setSigma)

public:
    GaussianBlurEffect();
    ~GaussianBlurEffect() override;

    QString description() const override;

    // Undoable; values are compared exactly and stored as given.
    virtual double width() const;
    virtual void setWidth(double width);
    virtual double sigma() const;
    virtual void setSigma(double sigma);

private:
    double mWidth = 0.0;
    double mSigma = 0.0;
};
