// A calendar without a month grid.
#pragma once

#include "model/CalendarStyle.h"

// Overrides the free-area split along with the geometry and painting, since an empty calendar
// rectangle offers no edge to divide the sheet at.
class CalendarStyleNone : public CalendarStyle
{
    Q_OBJECT

public:
    CalendarStyleNone();
    ~CalendarStyleNone() override;

    double scale() const override;
    QRectF calendarRect() const override;
    QRectF referenceArea() const override;
    void paint(PaintContext &context) override;
    void freeAreas(const Item *item, QRectF *areaBefore, QRectF *calendarArea) const override;
};
