// Blurs the image.
#include "model/ImageEffects/BlurEffect.h"

// Builds the description from the inherited radius and sigma, in that order.
BlurEffect::BlurEffect() = default;

BlurEffect::~BlurEffect() = default;

QString BlurEffect::description() const
{
    return describe(QStringLiteral("blur(%1, %2)"), {radius(), sigma()});
}
