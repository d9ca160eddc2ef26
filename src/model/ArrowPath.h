// An arrow-shaped outline.
#pragma once

#include "model/ShapePath.h"

class ArrowPath : public ShapePath
{
    Q_OBJECT

public:
    ArrowPath();
    ~ArrowPath() override;
};
