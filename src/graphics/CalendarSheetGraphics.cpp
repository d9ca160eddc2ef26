// Calendar sheet graphics: the picture's rectangle.
#include "graphics/CalendarSheetGraphics.h"

QRectF CalendarSheetGraphics::sheetRect() const
{
    QRectF rect = SheetGraphics::sheetRect();
    if (!rect.isNull())
        rect.setTop(rect.top() - 10);
    return rect;
}
