// Blurs the image.
#include "model/ImageEffects/BlurEffect.h"

BlurEffect::BlurEffect() = default;

BlurEffect::~BlurEffect() = default;
