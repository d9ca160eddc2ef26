// Equalises the histogram of the image.
#include "model/ImageEffects/EqualizeEffect.h"

EqualizeEffect::EqualizeEffect() = default;

EqualizeEffect::~EqualizeEffect() = default;

QString EqualizeEffect::description() const
{
    return describe(QStringLiteral("equalize()"));
}
