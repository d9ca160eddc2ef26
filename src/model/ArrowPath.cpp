// An arrow-shaped outline.
#include "model/ArrowPath.h"

#include <QPolygonF>
#include <QtGlobal>

ArrowPath::ArrowPath() = default;

ArrowPath::~ArrowPath() = default;

// Control points are ratios of the shape's size, not lengths: on a 200 x 100 shape this one puts
// the corner at (100, 30).
void ArrowPath::initDefaults()
{
    ShapePath::initDefaults();
    mControlPoints.append(QPointF(0.5, 0.3));
}

// Takes and returns lengths, but limits them as ratios: on 200 x 100, (250, 80) becomes (200, 50).
// The early return also keeps an empty size from causing a division by zero.
QPointF ArrowPath::constrainControlPoint(int index, const QPointF &point, const QSizeF &size) const
{
    if (index != 0 || !(size.width() > 0) || !(size.height() > 0))
        return point;
    const double x = qBound(0.0, point.x() / size.width(), 1.0);
    const double y = qBound(0.0, point.y() / size.height(), 0.5);
    return QPointF(x * size.width(), y * size.height());
}

QPainterPath ArrowPath::buildPath(const QSizeF &size, const QList<QPointF> &points) const
{
    // A shape stored without its point is drawn as the plain rectangle.
    if (points.isEmpty() || !size.isValid())
        return ShapePath::buildPath(size, points);
    const double width = size.width();
    const double height = size.height();
    const double w = width * points.first().x();
    const double h = height * points.first().y();
    QPolygonF polygon;
    // Runs clockwise from the shaft's upper left corner. For 200 x 100 with the point (0.5, 0.3),
    // the shaft spans y 30 to 70 up to x 100, and the head runs from (100, 0) over the tip (200,
    // 50) to (100, 100). At a y ratio of 0.5 the shaft has no height left; beyond that its edges
    // would cross.
    polygon << QPointF(0, h) << QPointF(w, h) << QPointF(w, 0) << QPointF(width, height / 2)
            << QPointF(w, height) << QPointF(w, height - h) << QPointF(0, height - h) << QPointF(0, h);
    QPainterPath outline;
    outline.addPolygon(polygon);
    outline.closeSubpath();
    return outline;
}
