// Base of the calendar styles: item styles that lay out and paint the month grid of a calendar
// page. The styles differ only in their layout and painting.
#pragma once

#include "model/ItemStyle.h"

class CalendarStyle : public ItemStyle
{
    Q_OBJECT

public:
    ~CalendarStyle() override;

protected:
    CalendarStyle();
};
