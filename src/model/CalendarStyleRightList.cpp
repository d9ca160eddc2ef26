// A wall calendar with the days listed on the right of the picture.
#include "model/CalendarStyleRightList.h"

CalendarStyleRightList::CalendarStyleRightList() = default;

CalendarStyleRightList::~CalendarStyleRightList() = default;
