// A wall calendar with the days listed on the left of the picture.
#pragma once

#include "model/CalendarStyleRightList.h"

class CalendarStyleLeftList : public CalendarStyleRightList
{
    Q_OBJECT

public:
    CalendarStyleLeftList();
    ~CalendarStyleLeftList() override;

    QRectF calendarRect() const override;
    QRectF referenceArea() const override;
    QRectF contentRect() const override;
    void freeAreas(const Item *item, QRectF *areaBefore, QRectF *calendarArea) const override;
};
