// The month grid of a desk calendar.
#include "model/CalendarStyleDesk.h"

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
