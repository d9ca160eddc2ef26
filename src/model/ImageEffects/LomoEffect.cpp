// A toy-camera look made by a convert recipe: red and green levels raised, blue kept.
#include "model/ImageEffects/LomoEffect.h"

LomoEffect::LomoEffect() = default;

LomoEffect::~LomoEffect() = default;

bool LomoEffect::apply(Magick::Image &image, double) const
{
    return cmdExec(image, "convert input.jpg -channel R -level 33% -channel G -level 33% output.jpg");
}

int LomoEffect::magickImagesHeld() const
{
    return 2;
}
