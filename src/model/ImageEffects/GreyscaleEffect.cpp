// Turns the image into shades of grey, by a convert recipe.
#include "model/ImageEffects/GreyscaleEffect.h"

GreyscaleEffect::GreyscaleEffect() = default;

GreyscaleEffect::~GreyscaleEffect() = default;

bool GreyscaleEffect::apply(Magick::Image &image, double) const
{
    return cmdExec(image, "convert input.jpg -channel RGBA -matte -colorspace gray output.jpg");
}

int GreyscaleEffect::magickImagesHeld() const
{
    return 2;
}
