// A wall calendar with the days listed on the left of the picture.
#include "model/CalendarStyleLeftList.h"

#include "model/Item.h"

// Places the calendar in a full-height strip at the left edge of the page and leaves the sheet to
// the right of it free. Only geometry is overridden here; painting comes from the base class.
CalendarStyleLeftList::CalendarStyleLeftList() = default;

CalendarStyleLeftList::~CalendarStyleLeftList() = default;

QRectF CalendarStyleLeftList::calendarRect() const
{
    return QRectF(0, 0, StripWidth * scale(), pageSize().height());
}

QRectF CalendarStyleLeftList::referenceArea() const
{
    return QRectF(0, 0, StripWidth, ReferenceSide);
}

void CalendarStyleLeftList::freeAreas(const Item *item, QRectF *areaBefore, QRectF *calendarArea) const
{
    if (!item)
        return;
    const QRectF sheetRect = sheetRectOf(item);
    // The item's right edge divides the sheet, so both parts depend on its position and width.
    const double right = item->pos().x() + item->size().width();
    if (areaBefore) {
        QRectF before = sheetRect;
        before.setLeft(right);
        *areaBefore = before;
    }
    if (calendarArea) {
        QRectF area = sheetRect;
        area.setRight(right);
        *calendarArea = area;
    }
}

QRectF CalendarStyleLeftList::contentRect() const
{
    // 6 / a is 6 page millimetres in reference units, so scale() must not be 0. At a = 0.5 the
    // insets are 17 left, 5 right and 12 at the bottom.
    const double a = scale();
    const double e = contentTop();
    return QRectF(6 / a + 10 * a, e, StripWidth - 20 * a - 6 / a, ReferenceSide - e - 6 / a);
}
