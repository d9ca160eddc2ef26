// A photo look made by a convert recipe.
#include "model/ImageEffects/ToasterEffect.h"

ToasterEffect::ToasterEffect() = default;

ToasterEffect::~ToasterEffect() = default;
