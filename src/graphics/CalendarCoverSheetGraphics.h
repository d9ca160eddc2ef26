// The graphics of a calendar's front page.
#pragma once

#include "graphics/CalendarSheetGraphics.h"

class CalendarCoverSheetGraphics : public CalendarSheetGraphics
{
public:
    CalendarCoverSheetGraphics(Sheet *sheet, GraphicsScene *scene, QGraphicsItem *parent = nullptr)
        : CalendarSheetGraphics(sheet, scene, parent)
    {
    }
};
