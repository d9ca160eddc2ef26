// A wall calendar with a short month grid below the picture.
#include "model/CalendarStyleBottomShort.h"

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
