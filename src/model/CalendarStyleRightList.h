// A wall calendar with the days listed on the right of the picture.
#pragma once

#include "model/CalendarStyle.h"

class CalendarStyleRightList : public CalendarStyle
{
    Q_OBJECT

public:
    CalendarStyleRightList();
    ~CalendarStyleRightList() override;
};
