// A photo look made by a convert recipe.
#include "model/ImageEffects/NashvilleEffect.h"

NashvilleEffect::NashvilleEffect() = default;

NashvilleEffect::~NashvilleEffect() = default;
