// A wall calendar with a large month grid below the picture.
#pragma once

#include "model/CalendarStyleBottomShort.h"

class CalendarStyleBottomBig : public CalendarStyleBottomShort
{
    Q_OBJECT

public:
    CalendarStyleBottomBig();
    ~CalendarStyleBottomBig() override;

    QRectF calendarRect() const override;
    QRectF referenceArea() const override;
    void paint(PaintContext &context) override;
};
