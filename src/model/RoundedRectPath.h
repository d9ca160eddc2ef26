// A rectangle with rounded corners; control point 0 gives the radius as its distance from the
// left edge, at most half the shorter side.
#pragma once

#include "model/ShapePath.h"

class RoundedRectPath : public ShapePath
{
    Q_OBJECT

public:
    RoundedRectPath();
    ~RoundedRectPath() override;

    void initDefaults() override;
    QPointF constrainControlPoint(int index, const QPointF &point, const QSizeF &size) const override;

protected:
    QPainterPath buildPath(const QSizeF &size, const QList<QPointF> &points) const override;
};
