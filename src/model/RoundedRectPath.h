// A rectangle with rounded corners.
#pragma once

#include "model/ShapePath.h"

class RoundedRectPath : public ShapePath
{
    Q_OBJECT

public:
    RoundedRectPath();
    ~RoundedRectPath() override;
};
