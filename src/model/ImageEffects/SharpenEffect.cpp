// Sharpens the image.
#include "model/ImageEffects/SharpenEffect.h"

// Only describes itself, with the radius and sigma inherited from its base class.
SharpenEffect::SharpenEffect() = default;

SharpenEffect::~SharpenEffect() = default;

QString SharpenEffect::description() const
{
    return describe(QStringLiteral("sharpen(%1, %2)"), {radius(), sigma()});
}
