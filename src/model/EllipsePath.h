// An elliptic outline.
#pragma once

#include "model/ShapePath.h"

class EllipsePath : public ShapePath
{
    Q_OBJECT

public:
    EllipsePath();
    ~EllipsePath() override;
};
