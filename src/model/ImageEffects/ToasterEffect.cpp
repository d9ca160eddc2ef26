// A burnt, warm look made by convert recipes: blends with a dark red copy, then brighter and
// harder.
#include "model/ImageEffects/ToasterEffect.h"

ToasterEffect::ToasterEffect() = default;

ToasterEffect::~ToasterEffect() = default;

// As with every look of several recipes, a rejected one leaves the image for the next, and
// without room for the pixels the next cannot run either.
bool ToasterEffect::apply(Magick::Image &image, double) const
{
    bool noRoom = false;
    const bool ok = colorizeBlend(image, QStringLiteral("#330000"), 100, false, &noRoom);
    if (noRoom)
        return false;
    return cmdExec(image,
                   "convert input.jpg -modulate 150,80,100 -gamma 1.2 -contrast -contrast output.jpg") &&
           ok;
}

int ToasterEffect::magickImagesHeld() const
{
    return 4;
}
