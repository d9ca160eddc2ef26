// The orderable quantities of a product: the smallest, the step and the largest (-1: no limit).
#pragma once

#include <QMetaType>

struct OrderQuantity
{
    int min = 1;
    int step = 1;
    int max = -1;

    bool operator==(const OrderQuantity &other) const
    {
        return min == other.min && step == other.step && max == other.max;
    }
    bool operator!=(const OrderQuantity &other) const { return !(*this == other); }
};

Q_DECLARE_METATYPE(OrderQuantity)
