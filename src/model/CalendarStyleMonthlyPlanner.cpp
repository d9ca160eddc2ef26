// The month grid of a monthly planner.
#include "model/CalendarStyleMonthlyPlanner.h"

#include "model/Calendar.h"
#include "model/CalendarPaintContext.h"

#include <QFontMetricsF>
#include <QPainter>

#include "model/CalendarHoliday.h"
#include "util/HolidayDate.h"
#include <cmath>

#include <QTransform>

// Paints the month as a ruled table of week rows, Monday first, with room in each day for a note
// and an icon. Row count follows from the month's length and first weekday, and lines are drawn
// for each cell before its date is checked, so the table is complete even where no day falls. A
// day's note comes from the calendar's own holiday entry or else from the public holiday. Page
// height sets the scale, and the columns share the page-wide band.
CalendarStyleMonthlyPlanner::CalendarStyleMonthlyPlanner() = default;

CalendarStyleMonthlyPlanner::~CalendarStyleMonthlyPlanner() = default;

namespace {

constexpr double kReferenceHeight = 207.0;

} // namespace

double CalendarStyleMonthlyPlanner::scale() const
{
    return heightScale();
}

QRectF CalendarStyleMonthlyPlanner::calendarRect() const
{
    return bottomBand(kReferenceHeight, true);
}

QRectF CalendarStyleMonthlyPlanner::referenceArea() const
{
    return QRectF(0, ReferenceSide - kReferenceHeight, ReferenceSide, kReferenceHeight);
}

void CalendarStyleMonthlyPlanner::paint(PaintContext &paintContext)
{
    std::optional<CalendarPaintContext> context = beginPaint(paintContext, true);
    if (!context)
        return;
    const Calendar *owner = context->calendar;
    const QRectF R = context->logicalRect;
    const QDate first = context->monthDate;
    const QRectF title(20, 0, R.width() - 40, 24);
    drawTitle(*context, title, context->makeFont(45, true), context->makeFont(30),
              context->monthName.toUpper(), 2);
    // Empty cells before the first of the month, from 0 for a Monday to 6 for a Sunday.
    const int n = first.dayOfWeek() - 1;
    const int k = int(std::ceil((context->daysInMonth + n - 7) / 7.0));
    // A header of 12 and k + 1 weeks of 26 each. A 31-day month starting on a Tuesday has n = 1, k
    // = ceil(25 / 7) = 4, and so a height of 142.
    const QRectF grid(20, title.bottom() + 5, R.width() - 40, (k + 1) * 26 + 12);
    const double w = grid.width() / 7;
    const QColor gridColor = owner->gridColor();
    const QFont smallFont = context->makeFont(context->weekNumberFontSize());
    // Lines lie inside the cell, so neighbouring cells do not draw over each other's. The last
    // column passes false for no right line.
    auto fillLines = [&](const QRectF &cell, bool right) {
        if (right)
            context->fillRect(QRectF(cell.x() + cell.width() - 0.5, cell.y(), 0.5, cell.height()), gridColor);
        context->fillRect(QRectF(cell.x(), cell.y() + cell.height() - 0.5, cell.width(), 0.5), gridColor);
    };
    context->painter->save();
    const QList<QDate> headers = context->firstWeekDates();
    for (int i = 0; i < headers.size(); ++i) {
        const QDate d = headers.at(i);
        const QRectF header(grid.left() + i * w, grid.top(), w, 12);
        fillLines(header, i < 6);
        // The text box is moved 3 to the right, matching the inset of the day numbers below.
        context->drawText(header.translated(3, 0), context->weekdayAbbreviation(d),
                          context->makeFont(16, d.dayOfWeek() == Qt::Sunday), context->dayColor(d, true),
                          129);
    }
    for (int i = 0; i < (k + 1) * 7; ++i) {
        const int r = i / 7;
        const int c = i % 7;
        const QRectF cell(grid.left() + c * w, grid.top() + 12 + 26 * r, w, 26);
        fillLines(cell, c < 6);
        const QDate d = first.addDays(i - n);
        const bool inMonth = d.month() == first.month() && d.year() == first.year();
        // Ends the work for cells past the month. Leading cells go on, because the one in the
        // first column may still print its week's number.
        if (i >= n && !inMonth)
            continue;
        if (inMonth) {
            const QRectF number(cell.x() + 3, cell.y(), w - 3, 6);
            const QColor color = context->dayColor(d);
            context->drawText(number, context->dayNumberText(d),
                              context->makeFont(16, d.dayOfWeek() == Qt::Sunday), color, 65);
            const QRectF note(number.left(), number.bottom() + 3, number.width() - 0.5, 26 - 6 - 1 - 0.5);
            // A 4 x 4 square in the cell's upper right corner, kept 3 clear of the 0.5 line at the
            // edge.
            const QRectF iconArea(cell.right() - (6 - 2) - 3 - 0.5, number.top() + 2, 6 - 2, 6 - 2);
            const QFontMetricsF metrics(smallFont);
            // The calendar's own entry takes precedence: when there is one, the public holiday's
            // name is not drawn, and showHolidays is not consulted.
            if (const CalendarHoliday *personal = owner->calendarHolidayAt(d)) {
                // Type 0 has no icon and leaves the path empty, so just the description is drawn.
                const QPainterPath icon =
                    personal->holidayType() != 0 ? personal->iconPath() : QPainterPath();
                const QRectF bounds = icon.boundingRect();
                // A path that is a straight line has a width or height of zero, which would make
                // the factor below divide by zero.
                if (!icon.isEmpty() && bounds.width() > 0 && bounds.height() > 0) {
                    // The smaller ratio keeps the proportions and fits both sides: a 20 x 10 icon
                    // gets min(0.2, 0.4) = 0.2 and becomes 4 x 2.
                    const double factor =
                        std::min(iconArea.width() / bounds.width(), iconArea.height() / bounds.height());
                    QPainterPath placed = QTransform::fromScale(factor, factor).map(icon);
                    const QSizeF scaled = placed.boundingRect().size();
                    placed.translate(iconArea.topLeft());
                    // Pushes the icon to the right and centres it vertically; the 4 x 2 icon moves
                    // by 0 and 1.
                    placed.translate(iconArea.width() - scaled.width(),
                                     iconArea.height() / 2 - scaled.height() / 2);
                    // The icon takes the day's colour, while the note below it uses the plain
                    // weekday colour.
                    context->painter->fillPath(placed, QBrush(color));
                }
                context->drawText(
                    note, metrics.elidedText(personal->holidayDescription(), Qt::ElideRight, note.width()),
                    smallFont, owner->weekdayColor(), 33);
            } else if (owner->showHolidays() && owner->isPublicHoliday(d)) {
                const QString name = owner->publicHolidayAt(d).name(owner->language());
                context->drawText(note, metrics.elidedText(name, Qt::ElideRight, note.width()), smallFont,
                                  owner->weekdayColor(), 33);
            }
        }
        // The box has the height of the day number's box, so both bottom-aligned texts share a
        // lower edge.
        if (c == 0 && owner->showWeekNumber())
            context->drawText(QRectF(grid.left() - 6 - 1, grid.top() + 12 + 26 * r, 6, 6),
                              QString::number(d.weekNumber()), smallFont, owner->weekNumberColor(), 66);
    }
    // Undoes the inner save first, then the one from beginPaint that also holds the unscaled
    // transform.
    context->painter->restore();
    context->painter->restore();
}
