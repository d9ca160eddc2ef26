// The month grid of a family planner, one column per family member.
#pragma once

#include "model/CalendarStyle.h"

class CalendarStyleFamilyPlanner : public CalendarStyle
{
    Q_OBJECT

public:
    CalendarStyleFamilyPlanner();
    ~CalendarStyleFamilyPlanner() override;

    double scale() const override;
    QRectF calendarRect() const override;
    QRectF referenceArea() const override;
    void paint(PaintContext &context) override;
};
