// A wall calendar with a large month grid below the picture.
#include "model/CalendarStyleBottomBig.h"

#include "model/Calendar.h"
#include "model/CalendarPaintContext.h"

#include <QFontMetricsF>
#include <QPainter>

#include <cmath>

// Paints the month as weeks of seven underlined cells, Monday first, beneath a title and a row of
// weekday names. One loop covers the names and the days: a cell index becomes a date by its
// distance from the first of the month, and the top row uses the dates of an earlier week just for
// their names. The scale is inherited from the short style, so the band follows the page width.
CalendarStyleBottomBig::CalendarStyleBottomBig() = default;

CalendarStyleBottomBig::~CalendarStyleBottomBig() = default;

namespace {

constexpr double kReferenceHeight = 90.0;

} // namespace

QRectF CalendarStyleBottomBig::calendarRect() const
{
    return bottomBand(kReferenceHeight, false);
}

QRectF CalendarStyleBottomBig::referenceArea() const
{
    return QRectF(0, ReferenceSide - kReferenceHeight, ReferenceSide, kReferenceHeight);
}

void CalendarStyleBottomBig::paint(PaintContext &paintContext)
{
    std::optional<CalendarPaintContext> context = beginPaint(paintContext, true);
    if (!context)
        return;
    const Calendar *owner = context->calendar;
    const QRectF R = context->logicalRect;
    const QDate first = context->monthDate;
    const QRectF title(R.left() + 20, 0, R.width() - 40, 23);
    drawTitle(*context, title, context->makeFont(24, true), context->makeFont(16), context->monthName, 2);
    const double h = 73 - title.height() - 4;
    const QRectF grid(20, R.bottom() - h - 17, R.width() - 40, h);
    // Cells before the first of the month, header row included: 7 when it is a Monday, 13 when it
    // is a Sunday.
    const int n = 6 + first.dayOfWeek();
    // Number of week rows below the header. 31 days from a Sunday give (31 + 13 - 7) / 7 = 5.3, so
    // 6 rows; 28 days from a Monday give exactly 4.
    const int k = int(std::ceil((context->daysInMonth + n - 7) / 7.0));
    // The 27 is the sum of the six gaps of 4.5 between seven columns.
    const double w = (grid.width() - 27) / 7;
    const QFont smallFont = context->makeFont(context->weekNumberFontSize());
    for (int i = 0; i < (k + 1) * 7; ++i) {
        const int r = i / 7;
        const int c = i % 7;
        const QRectF cell(grid.x() + c * w + 4.5 * c, grid.y() + 7.2 * r, w, 7.2);
        const QRectF underline(cell.x(), cell.y() + 7.2 - 0.5, w, 0.5);
        const QRectF area(cell.x(), cell.y(), w, 7.2 - 2);
        const QDate d = first.addDays(i - n);
        const QFont dayFont = context->makeFont(16, d.dayOfWeek() == Qt::Sunday);
        if (r == 0) {
            context->drawText(area, context->weekdayAbbreviation(d), dayFont, context->dayColor(d, true), 65);
            continue;
        }
        // Stands before the month check so that the first week gets its number even when its
        // Monday belongs to the previous month.
        if (c == 0 && owner->showWeekNumber())
            context->drawText(QRectF(cell.x() - 10 - 4.5, area.y(), 10, area.height()),
                              QString::number(d.weekNumber()), smallFont, owner->weekNumberColor(), 66);
        if (i < n || d.month() != first.month() || d.year() != first.year())
            continue;
        context->drawText(area, context->dayNumberText(d), dayFont, context->dayColor(d), 65);
        context->fillRect(underline, owner->gridColor());
        // The text starts 7 to the right of the cell's edge to leave room for the day number.
        context->drawHolidayText(d, QRectF(area.x() + 7, area.y(), area.width() - 7, area.height()),
                                 smallFont, 65);
    }
    context->painter->restore();
}
