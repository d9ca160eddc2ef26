// Reduces the noise of the image.
#include "model/ImageEffects/EnhanceEffect.h"

#include "util/MagickModule.h"

EnhanceEffect::EnhanceEffect() = default;

EnhanceEffect::~EnhanceEffect() = default;

QString EnhanceEffect::description() const
{
    return describe(QStringLiteral("enhance()"));
}

bool EnhanceEffect::apply(Magick::Image &image, double) const
{
    return runMagickOperation(
        [&](const MagickModule &magick, std::string *error) { return magick.enhance(&image, error); });
}
