// The month grid of a calendar page.
#pragma once

#include "model/Item.h"

class CalendarItem : public Item
{
    Q_OBJECT

public:
    CalendarItem() = default;
};
