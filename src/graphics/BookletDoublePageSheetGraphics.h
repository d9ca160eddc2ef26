// The graphics of a stapled or folded spread.
#pragma once

#include "graphics/DoublePageSheetGraphics.h"

class BookletDoublePageSheetGraphics : public DoublePageSheetGraphics
{
public:
    BookletDoublePageSheetGraphics(Sheet *sheet, GraphicsScene *scene, QGraphicsItem *parent = nullptr)
        : DoublePageSheetGraphics(sheet, scene, parent)
    {
    }
};
