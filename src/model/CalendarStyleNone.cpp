// A calendar without a month grid.
#include "model/CalendarStyleNone.h"

#include "model/Item.h"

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
    if (areaBefore)
        *areaBefore = sheetRectOf(item);
    if (calendarArea)
        *calendarArea = QRectF();
}
