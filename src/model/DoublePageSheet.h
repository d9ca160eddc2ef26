// A spread of a left and a right page.
#pragma once

#include "model/Sheet.h"

class DoublePageSheet : public Sheet
{
    Q_OBJECT

public:
    DoublePageSheet() = default;
};
