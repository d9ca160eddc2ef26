// A wall calendar with the days listed on the right of the picture.
#include "model/CalendarStyleRightList.h"

#include "model/Item.h"

CalendarStyleRightList::CalendarStyleRightList() = default;

CalendarStyleRightList::~CalendarStyleRightList() = default;

// The 42 x 21 landscape calendar keeps the strip of the A4 landscape one on its wider page.
const QString CalendarStyleRightList::NarrowStripProductId = QStringLiteral("Calendar_42x21_Landscape");

double CalendarStyleRightList::scale() const
{
    if (productId() == NarrowStripProductId)
        return 303.0 / ReferenceSide;
    return widthScale();
}

QRectF CalendarStyleRightList::calendarRect() const
{
    const double width = StripWidth * scale();
    const QSizeF page = pageSize();
    return QRectF(page.width() - width, 0, width, page.height());
}

QRectF CalendarStyleRightList::referenceArea() const
{
    return QRectF(ReferenceSide - StripWidth, 0, StripWidth, ReferenceSide);
}

void CalendarStyleRightList::freeAreas(const Item *item, QRectF *areaBefore, QRectF *calendarArea) const
{
    if (!item)
        return;
    const QRectF sheetRect = sheetRectOf(item);
    const double left = item->pos().x();
    if (areaBefore) {
        QRectF before = sheetRect;
        before.setRight(left);
        *areaBefore = before;
    }
    if (calendarArea) {
        QRectF area = sheetRect;
        area.setLeft(left);
        *calendarArea = area;
    }
}
