// Tones the image in sepia.
#include "model/ImageEffects/SepiaEffect.h"

#include "model/PropertyKeys.h"

SepiaEffect::SepiaEffect() = default;

SepiaEffect::~SepiaEffect() = default;

double SepiaEffect::treshhold() const
{
    return mTreshhold;
}

void SepiaEffect::setTreshhold(double treshhold)
{
    setUndoable(this, mTreshhold, treshhold, PropertyKey::treshhold, QT_TR_NOOP("Treshhold changed"));
}

QString SepiaEffect::description() const
{
    return describe(QStringLiteral("Sepia (%1)"), {treshhold()});
}
