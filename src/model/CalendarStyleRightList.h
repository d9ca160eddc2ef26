// A wall calendar with the days listed on the right of the picture.
#pragma once

#include "model/CalendarStyle.h"

class CalendarStyleRightList : public CalendarStyle
{
    Q_OBJECT

public:
    CalendarStyleRightList();
    ~CalendarStyleRightList() override;

    double scale() const override;
    QRectF calendarRect() const override;
    QRectF referenceArea() const override;
    void paint(PaintContext &context) override;
    // The rectangle of the list inside the reference strip.
    virtual QRectF contentRect() const;
    void freeAreas(const Item *item, QRectF *areaBefore, QRectF *calendarArea) const override;

    // The width of the strip on the reference page.
    static constexpr double StripWidth = 120.0;
    // The product whose strip keeps the scale of a 303 mm wide page.
    static const QString NarrowStripProductId;

protected:
    // The top of the list on the reference page.
    double contentTop() const;
};
