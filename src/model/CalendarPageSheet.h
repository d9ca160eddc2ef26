// A month page of a calendar, with the month grid as its calendar item.
#pragma once

#include "model/Sheet.h"

class CalendarItem;

class CalendarPageSheet : public Sheet
{
    Q_OBJECT

public:
    CalendarPageSheet() = default;

    // The page's month grid, owned by the top layer; null until the page is initialised or read.
    CalendarItem *calendarItem() const { return mCalendarItem; }

protected:
    CalendarItem *mCalendarItem = nullptr;
};
