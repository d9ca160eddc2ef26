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

    static constexpr PropertyKeyType saturationPropertyKey() { return PropertyKey::saturation; }

private:
    bool mAutoCorrect = false;
    double mBrightness = 0.0;
    double mContrast = 0.0;
    double mSaturation = 0.0;
};
