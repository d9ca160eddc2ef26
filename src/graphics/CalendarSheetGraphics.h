// The graphics of a calendar sheet, drawn with its hanger or ring decoration.
#pragma once

#include "graphics/SheetGraphics.h"

class CalendarSheetGraphics : public SheetGraphics
{
    Q_OBJECT

public:
    CalendarSheetGraphics(Sheet *sheet, GraphicsScene *scene, QGraphicsItem *parent = nullptr)
        : SheetGraphics(sheet, scene, parent)
    {
    }

    // The crop box and 10 above it, so that pictures include the hooks.
    QRectF sheetRect() const override;
};
