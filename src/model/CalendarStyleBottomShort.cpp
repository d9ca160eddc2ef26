// A wall calendar with a short month grid below the picture.
#include "model/CalendarStyleBottomShort.h"

CalendarStyleBottomShort::CalendarStyleBottomShort() = default;

CalendarStyleBottomShort::~CalendarStyleBottomShort() = default;
