// The graphics of a poster.
#pragma once

#include "graphics/SheetGraphics.h"

class PosterSheetGraphics : public SheetGraphics
{
public:
    PosterSheetGraphics(Sheet *sheet, GraphicsScene *scene, QGraphicsItem *parent = nullptr)
        : SheetGraphics(sheet, scene, parent)
    {
    }
};
