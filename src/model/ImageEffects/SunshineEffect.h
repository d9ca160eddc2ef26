// Warms the image like sunlight.
#pragma once

#include "model/ImageEffects/BlitzEffect.h"

#include <array>

class SunshineEffect : public BlitzEffect
{
    Q_OBJECT
    Q_PROPERTY(double sunlight READ sunlight WRITE setSunlight)
    Q_PROPERTY(double strength READ strength WRITE setStrength)

public:
    SunshineEffect();
    ~SunshineEffect() override;

    QString description() const override;
    // An orange overlay of `sunlight` percent, then the tone table on red, green and blue.
    void apply(QImage &image, double scale) const override;

    // The S-shaped tone curve on 0..1, steeper with `strength`; the identity at strength 0.
    double toneCurve(double x) const;
    // The curve on the 256 component values, rounded (halves away from zero).
    std::array<quint8, 256> toneTable() const;

    // Undoable; values are compared exactly and stored as given.
    virtual double sunlight() const;
    virtual void setSunlight(double sunlight);
    virtual double strength() const;
    virtual void setStrength(double strength);

private:
    double mSunlight = 0.0;
    double mStrength = 0.0;
};
