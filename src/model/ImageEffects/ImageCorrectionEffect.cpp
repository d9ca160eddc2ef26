// Brightness, contrast and saturation, with optional automatic correction.
#include "model/ImageEffects/ImageCorrectionEffect.h"

#include "model/PropertyKeys.h"

ImageCorrectionEffect::ImageCorrectionEffect() = default;

ImageCorrectionEffect::~ImageCorrectionEffect() = default;

bool ImageCorrectionEffect::autoCorrect() const
{
    return mAutoCorrect;
}

void ImageCorrectionEffect::setAutoCorrect(bool autoCorrect)
{
    setUndoable(this, mAutoCorrect, autoCorrect, PropertyKey::autoCorrect,
                QT_TR_NOOP("AutoCorrection changend"));
}

double ImageCorrectionEffect::brightness() const
{
    return mBrightness;
}

void ImageCorrectionEffect::setBrightness(double brightness)
{
    setUndoable(this, mBrightness, brightness, PropertyKey::brightness, QT_TR_NOOP("Brightness changed"));
}

double ImageCorrectionEffect::contrast() const
{
    return mContrast;
}

void ImageCorrectionEffect::setContrast(double contrast)
{
    setUndoable(this, mContrast, contrast, PropertyKey::contrast, QT_TR_NOOP("Contrast changed"));
}

double ImageCorrectionEffect::saturation() const
{
    return mSaturation;
}

void ImageCorrectionEffect::setSaturation(double saturation)
{
    setUndoable(this, mSaturation, saturation, PropertyKey::saturation, QT_TR_NOOP("Saturation changed"));
}

bool ImageCorrectionEffect::isActive() const
{
    return enabled() && differsFromDefault();
}
