// A photo look made by a convert recipe.
#include "model/ImageEffects/TiltShiftEffect.h"

TiltShiftEffect::TiltShiftEffect() = default;

TiltShiftEffect::~TiltShiftEffect() = default;
