// The graphics of a canvas print with its folded frame.
#pragma once

#include "graphics/SheetGraphics.h"

class CanvasSheetGraphics : public SheetGraphics
{
public:
    CanvasSheetGraphics(Sheet *sheet, GraphicsScene *scene, QGraphicsItem *parent = nullptr)
        : SheetGraphics(sheet, scene, parent)
    {
    }
};
