// The graphics mix-in of sheets.
#pragma once

#include "model/GraphicsProvider.h"

class SheetGraphicsProvider : public GraphicsProvider
{
public:
    SheetGraphicsProvider();
    ~SheetGraphicsProvider() override;
};
