// A cool look made by a convert recipe: little colour, a blue tint, darker and harder.
#include "model/ImageEffects/GothamEffect.h"

GothamEffect::GothamEffect() = default;

GothamEffect::~GothamEffect() = default;

bool GothamEffect::apply(Magick::Image &image, double) const
{
    return cmdExec(image,
                   "convert input.jpg -modulate 120,10,100 -fill #222b6d -colorize 20 -gamma 0.5 -contrast "
                   "-contrast output.jpg");
}

int GothamEffect::magickImagesHeld() const
{
    return 2;
}
