// A photo look made by a convert recipe.
#include "model/ImageEffects/LomoEffect.h"

LomoEffect::LomoEffect() = default;

LomoEffect::~LomoEffect() = default;
