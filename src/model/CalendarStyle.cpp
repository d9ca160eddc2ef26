// Base of the calendar styles.
#include "model/CalendarStyle.h"

CalendarStyle::CalendarStyle() = default;

CalendarStyle::~CalendarStyle() = default;
