// Reduces the noise of the image.
#include "model/ImageEffects/EnhanceEffect.h"

EnhanceEffect::EnhanceEffect() = default;

EnhanceEffect::~EnhanceEffect() = default;

QString EnhanceEffect::description() const
{
    return describe(QStringLiteral("enhance()"));
}
