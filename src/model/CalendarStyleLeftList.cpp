// A wall calendar with the days listed on the left of the picture.
#include "model/CalendarStyleLeftList.h"

CalendarStyleLeftList::CalendarStyleLeftList() = default;

CalendarStyleLeftList::~CalendarStyleLeftList() = default;
