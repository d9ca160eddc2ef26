// A wall calendar with the days listed on the right of the picture.
#include "model/CalendarStyleRightList.h"

#include "model/Calendar.h"
#include "model/CalendarPaintContext.h"

#include <QFontMetricsF>
#include <QPainter>

#include <cmath>

#include "model/Item.h"

// Lays out a month as one line per day in a strip along the right edge of the page. The strip is
// designed on a square reference page, and scale() turns its width into page units for
// calendarRect(). Inside the strip, contentTop() and contentRect() place the list from which
// paint() derives the title and the day lines.
CalendarStyleRightList::CalendarStyleRightList() = default;

CalendarStyleRightList::~CalendarStyleRightList() = default;

// The 42 x 21 landscape calendar keeps the strip of the A4 landscape one on its wider page.
const QString CalendarStyleRightList::NarrowStripProductId = QStringLiteral("Calendar_42x21_Landscape");

double CalendarStyleRightList::scale() const
{
    // A fixed width of 303 replaces the page's own, so the strip does not widen with this page.
    if (productId() == NarrowStripProductId)
        return 303.0 / ReferenceSide;
    return widthScale();
}

QRectF CalendarStyleRightList::calendarRect() const
{
    // Width alone is scaled, the height is the page's. At scale 0.5 the strip is 60 wide and
    // starts 60 before the right edge.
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
    // Without an item neither output is written, so the caller has to initialise both.
    if (!item)
        return;
    const QRectF sheetRect = sheetRectOf(item);
    // The item's own x divides the sheet, not calendarRect(), so both areas share this edge and
    // follow a moved calendar.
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

double CalendarStyleRightList::contentTop() const
{
    const double a = scale();
    const QSizeF page = pageSize();
    if (productId() == QLatin1String("Calendar_A2_Landscape"))
        return 30;
    return page.width() > page.height() ? 40 * a : 60 * a;
}

QRectF CalendarStyleRightList::contentRect() const
{
    const double a = scale();
    const double e = contentTop();
    // At scale 1 on a portrait page the list starts at x 15, y 60 and is 120 - 30 - 3 = 87 wide.
    return QRectF(15 * a, e, StripWidth - 30 * a - 3 / a, ReferenceSide - e - 6 / a);
}

void CalendarStyleRightList::paint(PaintContext &paintContext)
{
    std::optional<CalendarPaintContext> context = beginPaint(paintContext, false);
    if (!context)
        return;
    const Calendar *owner = context->calendar;
    const QDate first = context->monthDate;
    const QRectF L = contentRect();
    const QRectF title(L.left(), L.top(), L.width(), 10);
    drawTitle(*context, title, context->makeFont(24, true), context->makeFont(16), context->monthName, 2);
    const QFont smallFont = context->makeFont(context->weekNumberFontSize());
    for (int i = 0; i < context->daysInMonth; ++i) {
        const QDate day = first.addDays(i);
        const QFont dayFont = context->makeFont(16, day.dayOfWeek() == Qt::Sunday);
        const QColor color = context->dayColor(day);
        const QString abbreviation = context->weekdayAbbreviation(day);
        // Lines follow the 10 high title after a gap of 5: with the list's top at 40, day 1 starts
        // at 55 and day 31 at 280.
        const QRectF line(L.left(), title.bottom() + 5 + 7.5 * i, L.width(), 7.5);
        context->fillRect(QRectF(line.x(), line.y() + 7.5 - 0.5, line.width(), 0.5), owner->gridColor());
        // A longer abbreviation widens its cell by half, and the number and holiday cells move
        // right by the same 3.75.
        const double q = abbreviation.size() < 3 ? 7.5 : 11.25;
        const QRectF weekdayCell(line.x(), line.y(), q, 7.5 - 2);
        const QRectF numberCell(line.x() + q + 1, line.y(), 7.5, 7.5 - 2);
        const QRectF textCell(line.x() + q + 7.5 + 1, line.y(), line.width() - (q + 7.5 + 1), 7.5 - 2);
        context->drawText(numberCell, context->dayNumberText(day), dayFont, color, 66);
        context->drawText(weekdayCell, abbreviation, dayFont, color, 65);
        context->drawHolidayText(
            day, QRectF(textCell.x() + 2, textCell.y(), textCell.width() - 2, textCell.height()), smallFont,
            65);
        // The number stands left of the list, 8 wide with a gap of 2 before the line.
        if (owner->showWeekNumber() && day.dayOfWeek() == Qt::Monday)
            context->drawText(QRectF(line.x() - 10, line.y(), 8, 7.5 - 2), QString::number(day.weekNumber()),
                              smallFont, owner->weekNumberColor(), 66);
    }
    context->painter->restore();
}
