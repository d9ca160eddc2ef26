// A photo look made by a convert recipe.
#include "model/ImageEffects/KelvinEffect.h"

KelvinEffect::KelvinEffect() = default;

KelvinEffect::~KelvinEffect() = default;
