// The month grid of a family planner, one column per family member.
#include "model/CalendarStyleFamilyPlanner.h"

#include "model/Calendar.h"
#include "model/CalendarPaintContext.h"

#include <QFontMetricsF>
#include <QPainter>

#include <cmath>

#include <algorithm>

// Paints a table with one row per day and one column per family member, under a title in capitals.
// A single loop draws the header row and the day rows, with row 0 carrying the member names and
// row i the i-th day of the month. The leading column holds weekday and day number, and holiday
// texts go into the first member's column. Grid lines are thin filled rectangles laid inside the
// cells' edges.
CalendarStyleFamilyPlanner::CalendarStyleFamilyPlanner() = default;

CalendarStyleFamilyPlanner::~CalendarStyleFamilyPlanner() = default;

namespace {

constexpr double kReferenceHeight = 307.0;

} // namespace

double CalendarStyleFamilyPlanner::scale() const
{
    return heightScale();
}

QRectF CalendarStyleFamilyPlanner::calendarRect() const
{
    return bottomBand(kReferenceHeight, true);
}

QRectF CalendarStyleFamilyPlanner::referenceArea() const
{
    return QRectF(0, ReferenceSide - kReferenceHeight, ReferenceSide, kReferenceHeight);
}

void CalendarStyleFamilyPlanner::paint(PaintContext &paintContext)
{
    std::optional<CalendarPaintContext> context = beginPaint(paintContext, true);
    if (!context)
        return;
    const Calendar *owner = context->calendar;
    const QRectF R = context->logicalRect;
    const QDate first = context->monthDate;
    const QRectF title(20, 0, R.width() - 40, 25);
    drawTitle(*context, title, context->makeFont(45, true), context->makeFont(30),
              context->monthName.toUpper(), 1);
    const QRectF table(20, title.bottom() + 5, R.width() - 40, R.height() - 25 - 5 - 20);
    // Empty parts are kept, so "A;;C" leaves the second column unnamed and puts C over the third.
    const QStringList names = owner->familyMembers().split(QLatin1Char(';'));
    // A stored count is not checked: a negative one paints no member column, and at most 32 are painted.
    const int members = std::clamp(owner->countFamilyMember(), 0, 32);
    // 32 rows are one header and 31 days. Row height is the same in every month, so a shorter
    // month ends higher up.
    const double l = table.height() / 32;
    // The day column takes 20 of the width; the test avoids dividing by zero when there are no
    // members.
    const double mw = members > 0 ? (table.width() - 20) / members : 0.0;
    const double t = l - 2;
    const QColor grid = owner->gridColor();
    const QFont smallFont = context->makeFont(context->weekNumberFontSize());
    auto fillBottom = [&](const QRectF &cell) {
        context->fillRect(QRectF(cell.x(), cell.y() + cell.height() - 0.5, cell.width(), 0.5), grid);
    };
    auto fillRight = [&](const QRectF &cell) {
        context->fillRect(QRectF(cell.x() + cell.width() - 0.5, cell.y(), 0.5, cell.height()), grid);
    };
    for (int i = 0; i < 32; ++i) {
        const QRectF dayCell(table.left(), table.top() + i * l, 20, l);
        const QDate d = first.addDays(i - 1);
        // Row 0 maps to the day before the month, which is a Sunday when the month starts on a
        // Monday. Testing i keeps the member names, drawn in this font, from turning bold then.
        const QFont dayFont = context->makeFont(12, i > 0 && d.dayOfWeek() == Qt::Sunday);
        if (i > 0) {
            // Skips the row's lines as well as its texts, so the table stops at the last day.
            if (i > context->daysInMonth)
                continue;
            const QRectF g(dayCell.x() + 2, dayCell.bottom() - t - 4, 16, t);
            const QColor color = context->dayColor(d);
            // Number and weekday share one box, the number aligned right (66) and the weekday left
            // (65).
            context->drawText(g, context->dayNumberText(d), dayFont, color, 66);
            context->drawText(g, context->weekdayAbbreviation(d), dayFont, color, 65);
            if (owner->showWeekNumber() && d.dayOfWeek() == Qt::Monday)
                context->drawText(QRectF(dayCell.x() - 10, g.y(), 8, t), QString::number(d.weekNumber()),
                                  smallFont, owner->weekNumberColor(), 66);
        }
        fillBottom(dayCell);
        fillRight(dayCell);
        const QFontMetricsF metrics(dayFont);
        for (int j = 0; j < members; ++j) {
            const QRectF cell(dayCell.left() + 20 + j * mw, dayCell.top(), mw, l);
            fillBottom(cell);
            // The last column gets no right line, which leaves the table open at that side.
            if (j < members - 1)
                fillRight(cell);
            const QRectF area(cell.x() + 2, dayCell.bottom() - t - 4, mw - 4, t);
            // With more members than names the remaining headers stay blank, and surplus names are
            // not drawn.
            if (i > 0 && j == 0)
                context->drawHolidayText(d, area, smallFont, 65);
            else if (i == 0 && j < names.size())
                context->drawText(area, metrics.elidedText(names.at(j), Qt::ElideRight, area.width()),
                                  dayFont, owner->familyMemberColor(), 65);
        }
    }
    context->painter->restore();
}
