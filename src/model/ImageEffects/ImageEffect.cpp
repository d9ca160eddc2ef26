// Image effect base.
#include "model/ImageEffects/ImageEffect.h"

ImageEffect::ImageEffect() = default;

ImageEffect::~ImageEffect() = default;

bool ImageEffect::enabled() const
{
    return mEnabled;
}

void ImageEffect::setEnabled(bool enabled)
{
    mEnabled = enabled;
}

QString ImageEffect::className() const
{
    return QString::fromLatin1(metaObject()->className());
}
