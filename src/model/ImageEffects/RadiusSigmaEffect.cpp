// Base of the effects driven by a radius and a sigma.
#include "model/ImageEffects/RadiusSigmaEffect.h"

#include "model/PropertyKeys.h"

// Holds two numbers for the effects derived from it. Each setter passes its member, the new value,
// a property key and a change text to setUndoable, and the getters read the same members.
RadiusSigmaEffect::RadiusSigmaEffect() = default;

RadiusSigmaEffect::~RadiusSigmaEffect() = default;

double RadiusSigmaEffect::radius() const
{
    return mRadius;
}

void RadiusSigmaEffect::setRadius(double radius)
{
    setUndoable(this, mRadius, radius, PropertyKey::radius, QT_TR_NOOP("Radius changed"));
}

double RadiusSigmaEffect::sigma() const
{
    return mSigma;
}

void RadiusSigmaEffect::setSigma(double sigma)
{
    setUndoable(this, mSigma, sigma, PropertyKey::sigma, QT_TR_NOOP("Sigma changed"));
}
