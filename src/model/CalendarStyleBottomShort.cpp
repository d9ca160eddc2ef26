// A wall calendar with a short month grid below the picture.
#include "model/CalendarStyleBottomShort.h"

#include "model/Calendar.h"
#include "model/CalendarPaintContext.h"

#include <QFontMetricsF>
#include <QPainter>

#include <cmath>

// Paints the whole month as a single line of days, weekday above number, under a title at the
// left. Each day takes one of 31 equal columns, and its number is placed by the measured height of
// the weekday drawn just before it. Page width sets the scale, so the band spans the page.
CalendarStyleBottomShort::CalendarStyleBottomShort() = default;

CalendarStyleBottomShort::~CalendarStyleBottomShort() = default;

namespace {

constexpr double kReferenceHeight = 39.0;

} // namespace

double CalendarStyleBottomShort::scale() const
{
    return widthScale();
}

QRectF CalendarStyleBottomShort::calendarRect() const
{
    return bottomBand(kReferenceHeight, false);
}

QRectF CalendarStyleBottomShort::referenceArea() const
{
    return QRectF(0, ReferenceSide - kReferenceHeight, ReferenceSide, kReferenceHeight);
}

void CalendarStyleBottomShort::paint(PaintContext &paintContext)
{
    std::optional<CalendarPaintContext> context = beginPaint(paintContext, true);
    if (!context)
        return;
    const Calendar *owner = context->calendar;
    const QRectF R = context->logicalRect;
    const QDate first = context->monthDate;
    // Abbreviations shorter than three characters get a wider side margin; longer ones need the
    // broader columns that a margin of 15 leaves.
    const double c = context->weekdayAbbreviation(first.addDays(1)).size() < 3 ? 20 : 15;
    const QRectF title(R.left() + c, 0, R.width(), R.height() - 27);
    drawTitle(*context, title, context->makeFont(24, true), context->makeFont(16), context->monthName, 2);
    const QRectF row(c, title.bottom() + 5, R.width() - 2 * c, 10);
    // Divided by 31 whatever the month, so columns keep their width and a 28-day month leaves
    // three empty at the right. A row of 386 gives about 12.45 per day.
    const double m = row.width() / 31;
    const QFont smallFont = context->makeFont(context->weekNumberFontSize());
    for (int i = 0; i < context->daysInMonth; ++i) {
        const QDate day = first.addDays(i);
        const QFont dayFont = context->makeFont(16, day.dayOfWeek() == Qt::Sunday);
        const QColor color = context->dayColor(day);
        QRectF cell(row.x() + i * m, row.y(), m, 10);
        const QRectF drawn = context->drawText(cell, context->weekdayAbbreviation(day), dayFont, color, 36);
        // The cell moves down by the drawn weekday's height plus 2.1, so the number must be drawn
        // after the weekday.
        cell.translate(0, drawn.height() + 2.1);
        context->drawText(cell, context->dayNumberText(day), dayFont, color, 36);
        // Only Mondays carry a number, so a week begun in the previous month shows none.
        if (owner->showWeekNumber() && day.dayOfWeek() == Qt::Monday)
            context->drawText(QRectF(row.x() + i * m, row.y() - 10 - 1, m, 10),
                              QString::number(day.weekNumber()), smallFont, owner->weekNumberColor(), 68);
    }
    context->painter->restore();
}
