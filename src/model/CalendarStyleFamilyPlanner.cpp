// The month grid of a family planner, one column per family member.
#include "model/CalendarStyleFamilyPlanner.h"

CalendarStyleFamilyPlanner::CalendarStyleFamilyPlanner() = default;

CalendarStyleFamilyPlanner::~CalendarStyleFamilyPlanner() = default;
