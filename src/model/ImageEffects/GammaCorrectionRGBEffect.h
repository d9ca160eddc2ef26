// Corrects the gamma of each colour channel.
#pragma once

#include "model/ImageEffects/ImageEffect.h"

class GammaCorrectionRGBEffect : public ImageEffect
{
    Q_OBJECT
    Q_PROPERTY(double red READ red WRITE setRed)
    Q_PROPERTY(double green READ green WRITE setGreen)
    Q_PROPERTY(double blue READ blue WRITE setBlue)

public:
    GammaCorrectionRGBEffect();
    ~GammaCorrectionRGBEffect() override;

    QString description() const override;

    // Undoable; values are compared exactly and stored as given.
    virtual double red() const;
    virtual void setRed(double red);
    virtual double green() const;
    virtual void setGreen(double green);
    virtual double blue() const;
    virtual void setBlue(double blue);

private:
    double mRed = 0.0;
    double mGreen = 0.0;
    double mBlue = 0.0;
};
