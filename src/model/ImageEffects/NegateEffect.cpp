// Inverts the colours of the image.
#include "model/ImageEffects/NegateEffect.h"

NegateEffect::NegateEffect() = default;

NegateEffect::~NegateEffect() = default;
