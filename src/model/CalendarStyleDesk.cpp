// The month grid of a desk calendar.
#include "model/CalendarStyleDesk.h"

CalendarStyleDesk::CalendarStyleDesk() = default;

CalendarStyleDesk::~CalendarStyleDesk() = default;
