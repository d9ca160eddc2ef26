// Shows the edges of the image.
#include "model/ImageEffects/EdgeEffect.h"

#include "model/PropertyKeys.h"
#include "util/MagickModule.h"

EdgeEffect::EdgeEffect() = default;

EdgeEffect::~EdgeEffect() = default;

double EdgeEffect::radius() const
{
    return mRadius;
}

void EdgeEffect::setRadius(double radius)
{
    setUndoable(this, mRadius, radius, PropertyKey::radius, QT_TR_NOOP("Radius changed"));
}

QString EdgeEffect::description() const
{
    return describe(QStringLiteral("edge(%1)"), {radius()});
}

bool EdgeEffect::apply(Magick::Image &image, double) const
{
    return runMagickOperation(
        [&](const MagickModule &magick, std::string *error) { return magick.edge(&image, radius(), error); });
}
