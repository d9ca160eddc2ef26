// Inverts the colours of the image.
#include "model/ImageEffects/NegateEffect.h"

NegateEffect::NegateEffect() = default;

NegateEffect::~NegateEffect() = default;

// The grey-only switch of the negation is always off, shown as 0.
QString NegateEffect::description() const
{
    return describe(QStringLiteral("negate (%1)"), {0});
}
