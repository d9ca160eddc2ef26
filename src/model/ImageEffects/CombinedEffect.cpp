// Base of the effects with a pixel step and an ImageMagick step.
#include "model/ImageEffects/CombinedEffect.h"

CombinedEffect::CombinedEffect() = default;

CombinedEffect::~CombinedEffect() = default;
