// Turns the image into shades of grey.
#include "model/ImageEffects/GreyscaleEffect.h"

GreyscaleEffect::GreyscaleEffect() = default;

GreyscaleEffect::~GreyscaleEffect() = default;
