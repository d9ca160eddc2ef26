// Brightness, contrast and saturation, with optional automatic correction.
#pragma once

#include "model/ImageEffects/ImageEffect.h"
#include "model/PropertyKeys.h"

class ImageCorrectionEffect : public ImageEffect
{
    Q_OBJECT
    Q_PROPERTY(bool autoCorrect READ autoCorrect WRITE setAutoCorrect)
    Q_PROPERTY(double brightness READ brightness WRITE setBrightness)
    Q_PROPERTY(double contrast READ contrast WRITE setContrast)
    Q_PROPERTY(double saturation READ saturation WRITE setSaturation)

public:
    ImageCorrectionEffect();
    ~ImageCorrectionEffect() override;

    // Undoable; values are compared exactly and stored as given.
    virtual bool autoCorrect() const;
    virtual void setAutoCorrect(bool autoCorrect);
    virtual double brightness() const;
    virtual void setBrightness(double brightness);
    virtual double contrast() const;
    virtual void setContrast(double contrast);
    virtual double saturation() const;
    virtual void setSaturation(double saturation);

    // Enabled and changing the image: any parameter off its default (automatic correction on, a
    // value other than 0).
    bool isActive() const override;
    // The steps whose parameter is off its default, in this order: automatic correction
    // (normalising the intensity range), brightness as a gamma from 0.6 to 2.3, contrast through
    // the library's brightness-contrast operation, saturation from 0 to 200 percent. Stops at the
    // first step that fails.
    bool apply(Magick::Image &image, double scale) const override;
    bool isScaleDependent() const override;

    // A slider value from -100 to 100 mapped linearly onto low..middle below 0 and middle..high
    // above it; 0 and NaN give the middle.
    static double mapCorrectionValue(double value, double low, double middle, double high);

    static constexpr PropertyKeyType saturationPropertyKey() { return PropertyKey::saturation; }

private:
    bool mAutoCorrect = false;
    double mBrightness = 0.0;
    double mContrast = 0.0;
    double mSaturation = 0.0;
};
