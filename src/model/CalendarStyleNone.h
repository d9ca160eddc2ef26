// A calendar without a month grid.
#pragma once

#include "model/CalendarStyle.h"

class CalendarStyleNone : public CalendarStyle
{
    Q_OBJECT

public:
    CalendarStyleNone();
    ~CalendarStyleNone() override;
};
