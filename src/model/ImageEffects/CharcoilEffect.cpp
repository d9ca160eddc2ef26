// Draws the image like a charcoal sketch.
#include "model/ImageEffects/CharcoilEffect.h"

#include "model/PropertyKeys.h"
#include "util/MagickModule.h"

CharcoilEffect::CharcoilEffect() = default;

CharcoilEffect::~CharcoilEffect() = default;

double CharcoilEffect::radius() const
{
    return mRadius;
}

void CharcoilEffect::setRadius(double radius)
{
    setUndoable(this, mRadius, radius, PropertyKey::radius, QT_TR_NOOP("Radius changed"));
}

double CharcoilEffect::sigma() const
{
    return mSigma;
}

void CharcoilEffect::setSigma(double sigma)
{
    setUndoable(this, mSigma, sigma, PropertyKey::sigma, QT_TR_NOOP("Sigma changed"));
}

// The sketch's tones are stretched over the whole picture: a part comes out otherwise.
bool CharcoilEffect::isScaleDependent() const
{
    return true;
}

QString CharcoilEffect::description() const
{
    return describe(QStringLiteral("charcoil(%1, %2)"), {radius(), sigma()});
}

bool CharcoilEffect::apply(Magick::Image &image, double) const
{
    return runMagickOperation([&](const MagickModule &magick, std::string *error) {
        return magick.charcoal(&image, radius(), sigma(), error);
    });
}
