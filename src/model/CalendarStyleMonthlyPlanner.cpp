// The month grid of a monthly planner.
#include "model/CalendarStyleMonthlyPlanner.h"

CalendarStyleMonthlyPlanner::CalendarStyleMonthlyPlanner() = default;

CalendarStyleMonthlyPlanner::~CalendarStyleMonthlyPlanner() = default;
