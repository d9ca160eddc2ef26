// The month grid of a desk calendar.
#pragma once

#include "model/CalendarStyle.h"

class CalendarStyleDesk : public CalendarStyle
{
    Q_OBJECT

public:
    CalendarStyleDesk();
    ~CalendarStyleDesk() override;

    double scale() const override;
    QRectF calendarRect() const override;
    QRectF referenceArea() const override;
    void paint(PaintContext &context) override;
};
