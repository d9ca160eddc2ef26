// Tones the image in sepia.
#pragma once

#include "model/ImageEffects/CombinedEffect.h"

class SepiaEffect : public CombinedEffect
{
    Q_OBJECT
    Q_PROPERTY(double treshhold READ treshhold WRITE setTreshhold)

public:
    SepiaEffect();
    ~SepiaEffect() override;

    QString description() const override;
    // The toning of every pixel, alpha kept.
    void apply(QImage &image, double scale) const override;
    // After the toning: the intensity range stretched, then one step of contrast increase.
    bool apply(Magick::Image &image, double scale) const override;
    bool isScaleDependent() const override;

    // Undoable; values are compared exactly and stored as given.
    virtual double treshhold() const;
    virtual void setTreshhold(double treshhold);

private:
    double mTreshhold = 0.0;
};
