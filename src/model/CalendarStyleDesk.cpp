// The month grid of a desk calendar.
#include "model/CalendarStyleDesk.h"

#include "model/Calendar.h"
#include "model/CalendarPaintContext.h"

#include <QFontMetricsF>
#include <QPainter>

#include <cmath>

// Paints the month name in large capitals at the left and a compact grid of weekday letters and
// day numbers at the right. The grid has a fixed width and is placed from the right edge, so a
// wider page gives its extra room to the name. Height sets the scale, which is why the band is
// asked for page-wide.
CalendarStyleDesk::CalendarStyleDesk() = default;

CalendarStyleDesk::~CalendarStyleDesk() = default;

namespace {

constexpr double kReferenceHeight = 108.0;

} // namespace

double CalendarStyleDesk::scale() const
{
    return heightScale();
}

QRectF CalendarStyleDesk::calendarRect() const
{
    return bottomBand(kReferenceHeight, true);
}

QRectF CalendarStyleDesk::referenceArea() const
{
    return QRectF(0, ReferenceSide - kReferenceHeight, pageSize().width(), kReferenceHeight);
}

void CalendarStyleDesk::paint(PaintContext &paintContext)
{
    std::optional<CalendarPaintContext> context = beginPaint(paintContext, true);
    if (!context)
        return;
    const Calendar *owner = context->calendar;
    const QRectF R = context->logicalRect;
    const QDate first = context->monthDate;
    // 112 is seven columns of 16, and 18 is the margin to the right of them.
    const QPointF grid(R.width() - 18 - 112, 10);
    context->drawText(QRectF(8, 10, R.width() - 112 - 18 - 8, 22), context->monthName.toUpper(),
                      context->makeFont(60), owner->headerColor(), 36);
    context->painter->save();
    const QFont headerFont = context->makeFont(20);
    const QList<QDate> headers = context->firstWeekDates();
    // The header dates are real days of the month, so holiday colouring is switched off to keep a
    // holiday from tinting its weekday letter.
    for (int i = 0; i < headers.size(); ++i)
        context->drawText(QRectF(grid.x() + 16 * i, grid.y(), 16, 13),
                          context->weekdayLetter(headers.at(i)).toUpper(), headerFont,
                          context->dayColor(headers.at(i), true), 36);
    const int n = first.dayOfWeek() - 1;
    // Index of the last week row. 31 days from a Saturday have n = 5, and 29 / 7 rounds up to 5,
    // so the loop runs over 6 rows.
    const int k = int(std::ceil((context->daysInMonth + n - 7) / 7.0));
    const QFont dayFont = context->makeFont(20);
    const QFont smallFont = context->makeFont(14);
    for (int i = 0; i < (k + 1) * 7; ++i) {
        const int r = i / 7;
        const int c = i % 7;
        const QDate d = first.addDays(i - n);
        const bool inMonth = d.month() == first.month() && d.year() == first.year();
        // Drops the cells after the month's end but lets the leading ones through, since the first
        // of them may still have to print the week number.
        if (i >= n && !inMonth)
            continue;
        if (inMonth)
            context->drawText(QRectF(grid.x() + 16 * c, grid.y() + 13 + 12 * r, 16, 12),
                              context->dayNumberText(d), dayFont, context->dayColor(d), 132);
        if (c == 0 && owner->showWeekNumber())
            context->drawText(QRectF(grid.x() - 10 - 1, grid.y() + 13 + 12 * r, 10, 12),
                              QString::number(d.weekNumber()), smallFont, owner->weekNumberColor(), 130);
    }
    // Two restores: the first ends the save made above, the second the one made in beginPaint.
    context->painter->restore();
    context->painter->restore();
}
