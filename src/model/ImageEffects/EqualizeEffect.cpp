// Equalises the histogram of the image.
#include "model/ImageEffects/EqualizeEffect.h"

#include "util/MagickModule.h"

EqualizeEffect::EqualizeEffect() = default;

EqualizeEffect::~EqualizeEffect() = default;

QString EqualizeEffect::description() const
{
    return describe(QStringLiteral("equalize()"));
}

bool EqualizeEffect::apply(Magick::Image &image, double) const
{
    return runMagickOperation(
        [&](const MagickModule &magick, std::string *error) { return magick.equalize(&image, error); });
}

// The histogram of a part differs from the whole picture's.
bool EqualizeEffect::isScaleDependent() const
{
    return true;
}
