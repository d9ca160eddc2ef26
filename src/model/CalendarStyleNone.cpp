// A calendar without a month grid.
#include "model/CalendarStyleNone.h"

CalendarStyleNone::CalendarStyleNone() = default;

CalendarStyleNone::~CalendarStyleNone() = default;
