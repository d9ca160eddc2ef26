// A wall calendar with a large month grid below the picture.
#include "model/CalendarStyleBottomBig.h"

CalendarStyleBottomBig::CalendarStyleBottomBig() = default;

CalendarStyleBottomBig::~CalendarStyleBottomBig() = default;
