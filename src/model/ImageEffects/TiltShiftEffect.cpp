// A miniature look made by a convert recipe: livelier colours, the top and bottom blurred more
// the further they lie from the middle.
#include "model/ImageEffects/TiltShiftEffect.h"

TiltShiftEffect::TiltShiftEffect() = default;

TiltShiftEffect::~TiltShiftEffect() = default;

bool TiltShiftEffect::apply(Magick::Image &image, double) const
{
    return cmdExec(
        image,
        "convert ( input.jpg -gamma 0.75 -modulate 100,130 -contrast ) ( +clone -sparse-color Barycentric "
        "'0,0 black 0,%h white' -function polynomial 4,-4,1 -level 0,50% ) -compose blur -set "
        "option:compose:args 5 -composite output.jpg");
}

int TiltShiftEffect::magickImagesHeld() const
{
    return 3;
}

// The sharp band lies in the middle of the picture's height, and the blur's radius is in pixels.
bool TiltShiftEffect::isScaleDependent() const
{
    return true;
}
