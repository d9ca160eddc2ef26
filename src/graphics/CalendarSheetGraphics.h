// The graphics of a calendar sheet, drawn with its hanger or ring decoration.
#pragma once

#include "graphics/SheetGraphics.h"

class CalendarSheetGraphics : public SheetGraphics
{
public:
    CalendarSheetGraphics(Sheet *sheet, GraphicsScene *scene, QGraphicsItem *parent = nullptr)
        : SheetGraphics(sheet, scene, parent)
    {
    }
};
