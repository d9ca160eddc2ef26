// Base of the effects that work on the pixels of a toolkit image.
#include "model/ImageEffects/BlitzEffect.h"

BlitzEffect::BlitzEffect() = default;

BlitzEffect::~BlitzEffect() = default;

void BlitzEffect::apply(QImage &, double) const {}
