// The graphics of an acrylic glass print.
#pragma once

#include "graphics/SheetGraphics.h"

class AcrylSheetGraphics : public SheetGraphics
{
public:
    AcrylSheetGraphics(Sheet *sheet, GraphicsScene *scene, QGraphicsItem *parent = nullptr)
        : SheetGraphics(sheet, scene, parent)
    {
    }
};
