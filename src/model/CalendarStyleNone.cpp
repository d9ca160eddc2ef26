// A calendar without a month grid.
#include "model/CalendarStyleNone.h"

#include "model/Calendar.h"
#include "model/CalendarPaintContext.h"

#include <QFontMetricsF>
#include <QPainter>

#include <cmath>

#include "model/Item.h"

// Gives the calendar empty rectangles and paints nothing, so it takes no room and freeAreas()
// hands the item's whole sheet rectangle to the area before it.
CalendarStyleNone::CalendarStyleNone() = default;

CalendarStyleNone::~CalendarStyleNone() = default;

double CalendarStyleNone::scale() const
{
    return 1.0;
}

QRectF CalendarStyleNone::calendarRect() const
{
    return QRectF();
}

QRectF CalendarStyleNone::referenceArea() const
{
    return QRectF();
}

void CalendarStyleNone::freeAreas(const Item *item, QRectF *areaBefore, QRectF *calendarArea) const
{
    // Either pointer may be null, for a caller that wants one area.
    if (areaBefore)
        *areaBefore = sheetRectOf(item);
    if (calendarArea)
        *calendarArea = QRectF();
}

void CalendarStyleNone::paint(PaintContext &)
{
    // No grid and no background.
}
