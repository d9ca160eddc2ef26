// The month grid of a monthly planner.
#include "model/CalendarStyleMonthlyPlanner.h"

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
