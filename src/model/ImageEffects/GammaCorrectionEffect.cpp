// Corrects the gamma of the image.
#include "model/ImageEffects/GammaCorrectionEffect.h"

#include "model/PropertyKeys.h"

// Keeps one undoable gamma value and shows it in the description. The class has no apply() of its
// own, so the inherited one leaves the pixels alone.
GammaCorrectionEffect::GammaCorrectionEffect() = default;

GammaCorrectionEffect::~GammaCorrectionEffect() = default;

double GammaCorrectionEffect::gamma() const
{
    return mGamma;
}

void GammaCorrectionEffect::setGamma(double gamma)
{
    setUndoable(this, mGamma, gamma, PropertyKey::gamma, QT_TR_NOOP("Gamma changed"));
}

QString GammaCorrectionEffect::description() const
{
    return describe(QStringLiteral("gamme correction (%1)"), {gamma()});
}
