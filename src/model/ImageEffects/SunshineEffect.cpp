// Warms the image like sunlight.
#include "model/ImageEffects/SunshineEffect.h"

#include "model/PropertyKeys.h"

// Holds two numbers, sunlight and strength, whose setters go through setUndoable, and puts both
// into the description. Nothing here touches pixels. The description and the undo text call the
// strength "intensity", while the property key stays strength.
SunshineEffect::SunshineEffect() = default;

SunshineEffect::~SunshineEffect() = default;

double SunshineEffect::sunlight() const
{
    return mSunlight;
}

void SunshineEffect::setSunlight(double sunlight)
{
    setUndoable(this, mSunlight, sunlight, PropertyKey::sunlight, QT_TR_NOOP("Sunlight changed"));
}

double SunshineEffect::strength() const
{
    return mStrength;
}

void SunshineEffect::setStrength(double strength)
{
    setUndoable(this, mStrength, strength, PropertyKey::strength, QT_TR_NOOP("Intensity changed"));
}

QString SunshineEffect::description() const
{
    return describe(QStringLiteral("sunlight=%1 intensity=%2"), {sunlight(), strength()});
}
