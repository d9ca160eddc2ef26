// Sharpens the image.
#include "model/ImageEffects/SharpenEffect.h"

#include "util/MagickModule.h"

SharpenEffect::SharpenEffect() = default;

SharpenEffect::~SharpenEffect() = default;

QString SharpenEffect::description() const
{
    return describe(QStringLiteral("sharpen(%1, %2)"), {radius(), sigma()});
}

bool SharpenEffect::apply(Magick::Image &image, double) const
{
    return runMagickOperation([&](const MagickModule &magick, std::string *error) {
        return magick.sharpen(&image, radius(), sigma(), error);
    });
}
