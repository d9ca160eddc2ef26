// A miniature look made by a convert recipe: livelier colours, the top and bottom blurred more
// the further they lie from the middle.
#pragma once

#include "model/ImageEffects/ImageEffect.h"

class TiltShiftEffect : public ImageEffect
{
    Q_OBJECT

public:
    TiltShiftEffect();
    ~TiltShiftEffect() override;

    bool apply(Magick::Image &image, double scale) const override;
    bool isScaleDependent() const override;
    int magickImagesHeld() const override;
};
