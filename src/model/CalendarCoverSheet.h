// The cover of a calendar.
#pragma once

#include "model/Sheet.h"

class CalendarCoverSheet : public Sheet
{
    Q_OBJECT

public:
    CalendarCoverSheet() = default;
};
