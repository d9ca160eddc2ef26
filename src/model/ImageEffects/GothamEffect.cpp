// A photo look made by a convert recipe.
#include "model/ImageEffects/GothamEffect.h"

GothamEffect::GothamEffect() = default;

GothamEffect::~GothamEffect() = default;
