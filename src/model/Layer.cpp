// Layer: its type.
#include "model/Layer.h"

void Layer::setType(LayerType type)
{
    mType = type;
}
