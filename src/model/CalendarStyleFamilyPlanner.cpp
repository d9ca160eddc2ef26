// The month grid of a family planner, one column per family member.
#include "model/CalendarStyleFamilyPlanner.h"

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
