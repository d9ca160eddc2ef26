// The graphics of a book cover with its spine.
#pragma once

#include "graphics/SheetGraphics.h"

class CoverSheetGraphics : public SheetGraphics
{
public:
    CoverSheetGraphics(Sheet *sheet, GraphicsScene *scene, QGraphicsItem *parent = nullptr)
        : SheetGraphics(sheet, scene, parent)
    {
    }
};
