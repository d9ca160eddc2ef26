// An arrow pointing right: control point 0 is the corner where shaft and head meet (x within
// the width, y within the upper half).
#pragma once

#include "model/ShapePath.h"

class ArrowPath : public ShapePath
{
    Q_OBJECT

public:
    ArrowPath();
    ~ArrowPath() override;

    void initDefaults() override;
    QPointF constrainControlPoint(int index, const QPointF &point, const QSizeF &size) const override;

protected:
    QPainterPath buildPath(const QSizeF &size, const QList<QPointF> &points) const override;
};
