// Warms the image like sunlight.
#pragma once

#include "model/ImageEffects/BlitzEffect.h"

class SunshineEffect : public BlitzEffect
{
    Q_OBJECT
    Q_PROPERTY(double sunlight READ sunlight WRITE setSunlight)
    Q_PROPERTY(double strength READ strength WRITE setStrength)

public:
    SunshineEffect();
    ~SunshineEffect() override;

    QString description() const override;

    // Undoable; values are compared exactly and stored as given.
    virtual double sunlight() const;
    virtual void setSunlight(double sunlight);
    virtual double strength() const;
    virtual void setStrength(double strength);

private:
    double mSunlight = 0.0;
    double mStrength = 0.0;
};
