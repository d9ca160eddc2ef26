// A rectangular outline.
#pragma once

#include "model/ShapePath.h"

// Adds nothing to ShapePath except a meta-object of its own.
class RectPath : public ShapePath
{
    Q_OBJECT

public:
    RectPath();
    ~RectPath() override;
};
