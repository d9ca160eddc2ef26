// An elliptic outline.
#include "model/EllipsePath.h"

// Builds the ellipse that fills a rectangle of the given size at the origin, ignoring the points;
// a negative width or height gives an empty path.
EllipsePath::EllipsePath() = default;

EllipsePath::~EllipsePath() = default;

QPainterPath EllipsePath::buildPath(const QSizeF &size, const QList<QPointF> &) const
{
    QPainterPath outline;
    if (size.isValid())
        outline.addEllipse(QRectF(QPointF(0, 0), size));
    return outline;
}
