// Rectangle change rules: free and proportional resizes with minimum sizes, moves kept on the
// sheet and over the frame.
#include "graphics/GeometryChangeState.h"

#include <QLineF>

#include <cmath>
#include <limits>

namespace {

int sign(double value)
{
    return value > 0 ? 1 : (value < 0 ? -1 : 0);
}

// The foot of the perpendicular from `point` onto the edge's line; the edge's nearer end when
// the foot lies outside the edge (on a tie its second point).
QPointF nearestOnEdge(const QLineF &edge, const QPointF &point)
{
    const QPointF d = edge.p2() - edge.p1();
    const double lengthSquared = d.x() * d.x() + d.y() * d.y();
    if (!(lengthSquared > 0))
        return edge.p2();
    const double t = ((point.x() - edge.x1()) * d.x() + (point.y() - edge.y1()) * d.y()) / lengthSquared;
    if (t >= 0 && t <= 1)
        return edge.p1() + t * d;
    const QLineF toFirst(point, edge.p1());
    const QLineF toSecond(point, edge.p2());
    return toFirst.length() < toSecond.length() ? edge.p1() : edge.p2();
}

double distance(const QPointF &a, const QPointF &b)
{
    return QLineF(a, b).length();
}

} // namespace

int GeometryChangeState::apply(int kind, int edgeFlags, const QPointF &point)
{
    if (point.x() == 0 && point.y() == 0)
        return NothingToDo;
    int result = 0;
    switch (kind) {
    case 1:
        if (edgeFlags & LeftEdge) {
            rect.setLeft(point.x());
            if (rect.width() < limits.minimumWidth) {
                rect.setLeft(rect.right() - limits.minimumWidth);
                result |= WidthAtMinimum;
            }
        } else if (edgeFlags & RightEdge) {
            rect.setRight(point.x());
            if (rect.width() < limits.minimumWidth) {
                rect.setWidth(limits.minimumWidth);
                result |= WidthAtMinimum;
            }
        }
        if (edgeFlags & TopEdge) {
            rect.setTop(point.y());
            if (rect.height() < limits.minimumHeight) {
                rect.setTop(rect.bottom() - limits.minimumHeight);
                result |= HeightAtMinimum;
            }
        } else if (edgeFlags & BottomEdge) {
            rect.setBottom(point.y());
            if (rect.height() < limits.minimumHeight) {
                rect.setHeight(limits.minimumHeight);
                result |= HeightAtMinimum;
            }
        }
        return result;
    case 2: {
        const QPointF fixed = pointOfEdges(rect, oppositeEdges(edgeFlags));
        const QPointF handle = pointOfEdges(rect, edgeFlags);
        const QLineF line(handle, fixed);
        const double l0 = line.length();
        double factor = 0;
        if (l0 > 0) {
            const QLineF normal = line.normalVector().translated(point - line.p1());
            QPointF foot;
            line.intersects(normal, &foot);
            const QLineF moved(foot, fixed);
            if (sign(moved.dx()) == sign(line.dx()) && sign(moved.dy()) == sign(line.dy()))
                factor = moved.length() / l0;
        }
        // A rectangle without width or height cannot be scaled back up to the minimum.
        if (rect.width() > 0 && limits.minimumWidth > rect.width() * factor) {
            factor = limits.minimumWidth / rect.width();
            result |= WidthAtMinimum;
        }
        if (rect.height() > 0 && limits.minimumHeight > rect.height() * factor) {
            factor = limits.minimumHeight / rect.height();
            result |= HeightAtMinimum;
        }
        if (!std::isfinite(factor))
            factor = 1;
        rect = scaleRect(rect, edgeFlags, factor);
        return result;
    }
    case 3: {
        QPointF d = point;
        const QPointF centre = rect.center();
        const QPointF target = centre + d;
        const QPolygonF &bounds = limits.boundsPolygon;
        if (!bounds.isEmpty() && !bounds.containsPoint(target, Qt::WindingFill)) {
            result |= PulledIntoBounds;
            const QLineF path(centre, target);
            bool crossed = false;
            for (qsizetype i = 1; i < bounds.size(); ++i) {
                const QLineF edge(bounds.at(i - 1), bounds.at(i));
                QPointF crossing;
                if (path.intersects(edge, &crossing) == QLineF::BoundedIntersection) {
                    d = nearestOnEdge(edge, target) - centre;
                    crossed = true;
                    break;
                }
            }
            if (!crossed) {
                double best = std::numeric_limits<double>::infinity();
                for (qsizetype i = 1; i < bounds.size(); ++i) {
                    const QPointF candidate = nearestOnEdge(QLineF(bounds.at(i - 1), bounds.at(i)), target);
                    const double away = distance(candidate, centre);
                    if (away < best) {
                        best = away;
                        d = candidate - centre;
                    }
                }
            }
        }
        const QRectF cover = limits.coverPolygon.boundingRect();
        if (!cover.isEmpty()) {
            QRectF k = cover;
            k.setLeft(std::max(k.left(), rect.left()));
            k.setTop(std::max(k.top(), rect.top()));
            k.setRight(std::min(k.right(), rect.right()));
            k.setBottom(std::min(k.bottom(), rect.bottom()));
            const QPointF d0 = point;
            double x = d0.x();
            if (x > 0)
                x = std::min(x, k.left() - rect.left());
            else if (x < 0)
                x = std::max(x, k.right() - rect.right());
            double y = d0.y();
            if (y > 0)
                y = std::min(y, k.top() - rect.top());
            else if (y < 0)
                y = std::max(y, k.bottom() - rect.bottom());
            if (QPointF(x, y) != d0) {
                d = QPointF(x, y);
                result |= ShortenedToCover;
            }
        }
        rect.translate(d);
        return result;
    }
    default:
        return 0;
    }
}

bool GeometryChangeState::isValid(int kind, int edgeFlags, const QPointF &point) const
{
    GeometryChangeState copy = *this;
    return copy.apply(kind, edgeFlags, point) == 0;
}

QPointF pointOfEdges(const QRectF &rect, int edgeFlags)
{
    QPointF point(0, 0);
    if (edgeFlags & MiddleEdge)
        point = rect.center();
    if (edgeFlags & LeftEdge)
        point.setX(rect.left());
    else if (edgeFlags & RightEdge)
        point.setX(rect.right());
    if (edgeFlags & TopEdge)
        point.setY(rect.top());
    else if (edgeFlags & BottomEdge)
        point.setY(rect.bottom());
    return point;
}

int flipHorizontal(int edgeFlags)
{
    if (edgeFlags & LeftEdge)
        return (edgeFlags & ~LeftEdge) | RightEdge;
    if (edgeFlags & RightEdge)
        return (edgeFlags & ~RightEdge) | LeftEdge;
    return edgeFlags;
}

int flipVertical(int edgeFlags)
{
    if (edgeFlags & TopEdge)
        return (edgeFlags & ~TopEdge) | BottomEdge;
    if (edgeFlags & BottomEdge)
        return (edgeFlags & ~BottomEdge) | TopEdge;
    return edgeFlags;
}

int oppositeEdges(int edgeFlags)
{
    return flipVertical(flipHorizontal(edgeFlags));
}

int nextHandleClockwise(int edgeFlags)
{
    switch (edgeFlags) {
    case 3:
        return 18;
    case 18:
        return 6;
    case 6:
        return 20;
    case 20:
        return 12;
    case 12:
        return 24;
    case 24:
        return 9;
    case 9:
        return 17;
    case 17:
        return 3;
    default:
        return edgeFlags;
    }
}

QRectF scaleRect(const QRectF &rect, int edgeFlags, double factor)
{
    const double dW = rect.width() * factor - rect.width();
    const double dH = rect.height() * factor - rect.height();
    double dx = (edgeFlags & LeftEdge) ? -dW : 0;
    double dy = (edgeFlags & TopEdge) ? -dH : 0;
    const bool middle = edgeFlags & MiddleEdge;
    if ((middle && (edgeFlags & (LeftEdge | RightEdge))) || edgeFlags == MiddleEdge)
        dy = -dH / 2;
    if ((middle && (edgeFlags & (TopEdge | BottomEdge))) || edgeFlags == MiddleEdge)
        dx = -dW / 2;
    return QRectF(rect.topLeft() + QPointF(dx, dy), rect.size() * factor);
}
