// A wall calendar with a short month grid below the picture.
#pragma once

#include "model/CalendarStyle.h"

class CalendarStyleBottomShort : public CalendarStyle
{
    Q_OBJECT

public:
    CalendarStyleBottomShort();
    ~CalendarStyleBottomShort() override;

    double scale() const override;
    QRectF calendarRect() const override;
    QRectF referenceArea() const override;
    void paint(PaintContext &context) override;
};
