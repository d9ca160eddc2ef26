// The graphics of a spread of two pages.
#pragma once

#include "graphics/SheetGraphics.h"

class DoublePageSheetGraphics : public SheetGraphics
{
public:
    DoublePageSheetGraphics(Sheet *sheet, GraphicsScene *scene, QGraphicsItem *parent = nullptr)
        : SheetGraphics(sheet, scene, parent)
    {
    }
};
