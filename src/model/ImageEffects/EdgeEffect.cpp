// Shows the edges of the image.
#include "model/ImageEffects/EdgeEffect.h"

#include "model/PropertyKeys.h"

// Keeps one radius, starting at 0, that changes through setUndoable; the description reads it back
// through the virtual getter.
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
