// Sharpens the image.
#include "model/ImageEffects/SharpenEffect.h"

SharpenEffect::SharpenEffect() = default;

SharpenEffect::~SharpenEffect() = default;
