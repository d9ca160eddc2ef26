// A spread of a wire-bound product.
#pragma once

#include "model/DoublePageSheet.h"

class WiredDoublePageSheet : public DoublePageSheet
{
    Q_OBJECT

public:
    WiredDoublePageSheet() = default;
};
