// An elliptic outline: the ellipse inscribed in the item's rectangle.
#pragma once

#include "model/ShapePath.h"

class EllipsePath : public ShapePath
{
    Q_OBJECT

public:
    EllipsePath();
    ~EllipsePath() override;

protected:
    QPainterPath buildPath(const QSizeF &size, const QList<QPointF> &points) const override;
};
