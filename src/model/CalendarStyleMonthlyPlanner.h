// The month grid of a monthly planner.
#pragma once

#include "model/CalendarStyle.h"

// Supplies its own scale, calendar rectangle, reference area and painting to the CalendarStyle
// interface; the free-area split is not overridden here.
class CalendarStyleMonthlyPlanner : public CalendarStyle
{
    Q_OBJECT

public:
    CalendarStyleMonthlyPlanner();
    ~CalendarStyleMonthlyPlanner() override;

    double scale() const override;
    QRectF calendarRect() const override;
    QRectF referenceArea() const override;
    void paint(PaintContext &context) override;
};
