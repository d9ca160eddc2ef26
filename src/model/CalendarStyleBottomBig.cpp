// A wall calendar with a large month grid below the picture.
#include "model/CalendarStyleBottomBig.h"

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
