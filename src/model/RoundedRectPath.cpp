// A rectangle with rounded corners.
#include "model/RoundedRectPath.h"

#include <QtGlobal>

RoundedRectPath::RoundedRectPath() = default;

RoundedRectPath::~RoundedRectPath() = default;

void RoundedRectPath::initDefaults()
{
    ShapePath::initDefaults();
    mControlPoints.append(QPointF(0.05, 0));
}

QPointF RoundedRectPath::constrainControlPoint(int index, const QPointF &point, const QSizeF &size) const
{
    if (index != 0)
        return point;
    const double limit = qMin(size.width(), size.height()) / 2;
    return QPointF(qBound(0.0, point.x(), qMax(0.0, limit)), 0);
}

QPainterPath RoundedRectPath::buildPath(const QSizeF &size, const QList<QPointF> &points) const
{
    // A shape stored without its point is drawn as the plain rectangle.
    if (points.isEmpty() || !size.isValid())
        return ShapePath::buildPath(size, points);
    const double radius = size.width() * points.first().x();
    QPainterPath outline;
    outline.addRoundedRect(QRectF(QPointF(0, 0), size), radius, radius, Qt::AbsoluteSize);
    return outline;
}
