// Brightness, contrast and saturation, with optional automatic correction.
#include "model/ImageEffects/ImageCorrectionEffect.h"

#include "model/PropertyKeys.h"
#include "util/MagickModule.h"

// Turns four stored settings into a chain of library calls on one image. apply() asks
// differsFromDefault() about each setting, so one left at its default costs no call, and maps the
// slider values to the units of each operation with mapCorrectionValue(). Each step works on the
// outcome of the one before, so their order matters.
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
    // Without a key, differsFromDefault() looks at all parameters of the definition.
    return enabled() && differsFromDefault();
}

double ImageCorrectionEffect::mapCorrectionValue(double value, double low, double middle, double high)
{
    // The lower half: with 0.6, 1.0 and 2.3, a value of -50 gives 0.6 + 0.4 * 50 / 100 = 0.8.
    // Values beyond -100 are not clamped and go below low.
    if (value < 0)
        return low + (middle - low) * (value + 100) / 100;
    // The upper half has its own slope: 50 gives 1.0 + 1.3 * 50 / 100 = 1.65.
    if (value > 0)
        return middle + (high - middle) * value / 100;
    return middle;
}

bool ImageCorrectionEffect::apply(Magick::Image &image, double) const
{
    // A failure here or further down returns at once; steps already done on the image are not
    // rolled back.
    if (differsFromDefault(PropertyKey::autoCorrect) &&
        !runMagickOperation(
            [&](const MagickModule &magick, std::string *error) { return magick.normalize(&image, error); }))
        return false;
    if (differsFromDefault(PropertyKey::brightness)) {
        // The same gamma goes to all three channels.
        const double gamma = mapCorrectionValue(brightness(), 0.6, 1.0, 2.3);
        if (!runMagickOperation([&](const MagickModule &magick, std::string *error) {
                return magick.gamma(&image, gamma, gamma, gamma, error);
            }))
            return false;
    }
    if (differsFromDefault(PropertyKey::contrast)) {
        const double contrastValue = mapCorrectionValue(contrast(), -100, 0, 100);
        if (!runMagickOperation([&](const MagickModule &magick, std::string *error) {
                return magick.brightnessContrast(&image, 0, contrastValue, error);
            }))
            return false;
    }
    if (differsFromDefault(PropertyKey::saturation)) {
        // Percent, where 100 keeps the saturation: -100 gives 0, 50 gives 150. The two fixed 100s
        // in the call leave brightness and hue as they are.
        const double saturationValue = mapCorrectionValue(saturation(), 0, 100, 200);
        if (!runMagickOperation([&](const MagickModule &magick, std::string *error) {
                return magick.modulate(&image, 100, saturationValue, 100, error);
            }))
            return false;
    }
    return true;
}

// The automatic correction normalises the intensity range of the whole picture.
bool ImageCorrectionEffect::isScaleDependent() const
{
    return autoCorrect();
}
