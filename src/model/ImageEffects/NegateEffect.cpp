// Inverts the colours of the image.
#include "model/ImageEffects/NegateEffect.h"

#include "util/MagickModule.h"

NegateEffect::NegateEffect() = default;

NegateEffect::~NegateEffect() = default;

// The grey-only switch of the negation is always off, shown as 0.
QString NegateEffect::description() const
{
    return describe(QStringLiteral("negate (%1)"), {0});
}

// Every pixel is inverted, not only the grey ones.
bool NegateEffect::apply(Magick::Image &image, double) const
{
    return runMagickOperation(
        [&](const MagickModule &magick, std::string *error) { return magick.negate(&image, false, error); });
}
