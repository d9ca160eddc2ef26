// A faded, warm look made by convert recipes: blends with a blue and a cream copy, then more
// contrast and colour.
#include "model/ImageEffects/NashvilleEffect.h"

NashvilleEffect::NashvilleEffect() = default;

NashvilleEffect::~NashvilleEffect() = default;

// Each recipe works on what the ones before left; a rejected one leaves the image for the next.
// Without room for the pixels the others cannot run either.
bool NashvilleEffect::apply(Magick::Image &image, double) const
{
    bool noRoom = false;
    bool ok = colorizeBlend(image, QStringLiteral("#222b6d"), 100, false, &noRoom);
    if (noRoom)
        return false;
    ok = colorizeBlend(image, QStringLiteral("#f7daae"), 100, true, &noRoom) && ok;
    if (noRoom)
        return false;
    return cmdExec(image, "convert input.jpg -contrast -modulate 100,150,100 -auto-gamma output.jpg") && ok;
}

int NashvilleEffect::magickImagesHeld() const
{
    return 4;
}

// The automatic gamma reads the whole picture.
bool NashvilleEffect::isScaleDependent() const
{
    return true;
}
