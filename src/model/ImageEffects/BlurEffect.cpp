// Blurs the image.
#include "model/ImageEffects/BlurEffect.h"

#include "util/MagickModule.h"

BlurEffect::BlurEffect() = default;

BlurEffect::~BlurEffect() = default;

QString BlurEffect::description() const
{
    return describe(QStringLiteral("blur(%1, %2)"), {radius(), sigma()});
}

// The blur always uses sigma 1: the sigma parameter is stored, compared and shown, but
// does not reach it.
bool BlurEffect::apply(Magick::Image &image, double) const
{
    return runMagickOperation([&](const MagickModule &magick, std::string *error) {
        return magick.blur(&image, radius(), 1.0, error);
    });
}
