// The graphics of a calendar's month page.
#pragma once

#include "graphics/CalendarSheetGraphics.h"

class CalendarPageSheetGraphics : public CalendarSheetGraphics
{
public:
    CalendarPageSheetGraphics(Sheet *sheet, GraphicsScene *scene, QGraphicsItem *parent = nullptr)
        : CalendarSheetGraphics(sheet, scene, parent)
    {
    }
};
