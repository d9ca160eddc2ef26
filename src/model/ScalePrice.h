// A price that applies to order quantities from `from` to `to`, both included.
#pragma once

#include "model/Price.h"

struct ScalePrice
{
    Price price;
    int from = 0;
    int to = 0;

    bool appliesTo(int quantity) const { return from <= quantity && quantity <= to; }
};
