// Base of the effects that work on the pixels of a toolkit image.
#pragma once

#include "model/ImageEffects/ImageEffect.h"

#include <QImage>

class BlitzEffect : public ImageEffect
{
    Q_OBJECT

public:
    ~BlitzEffect() override;

    using ImageEffect::apply;
    // The pixel step: changes the image (Format_RGB32 or Format_ARGB32) in place. The base
    // leaves it as it is.
    virtual void apply(QImage &image, double scale) const;

protected:
    BlitzEffect();
};
