// Rectangle change rules: free and proportional resizes with minimum sizes, moves kept on the
// sheet and over the frame.
#include "graphics/GeometryChangeState.h"

#include "util/Utilities.h"

#include <QLineF>

#include <cmath>
#include <limits>

namespace {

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

// A rectangle that can be resized and moved: finite, with a positive width and height (items read
// from files can be 0 × 0).
bool isUsable(const QRectF &rect)
{
    return isFinite(rect) && rect.width() > 0 && rect.height() > 0;
}

// The edges of a bounds polygon, closed when its last point does not repeat its first; none for a
// polygon of fewer than three points, which encloses nothing.
QList<QLineF> polygonEdges(const QPolygonF &polygon)
{
    QList<QLineF> edges;
    if (polygon.size() < 3)
        return edges;
    for (qsizetype i = 1; i < polygon.size(); ++i)
        edges.append(QLineF(polygon.at(i - 1), polygon.at(i)));
    if (!polygon.isClosed())
        edges.append(QLineF(polygon.constLast(), polygon.constFirst()));
    return edges;
}

// The displacement that keeps the centre of `rect` inside `bounds` (`d` when it stays inside).
QPointF boundedDisplacement(const QRectF &rect, const QPolygonF &bounds, const QPointF &d, bool *pulled)
{
    const QList<QLineF> edges = polygonEdges(bounds);
    const QPointF centre = rect.center();
    const QPointF target = centre + d;
    if (edges.isEmpty() || bounds.containsPoint(target, Qt::WindingFill))
        return d;
    *pulled = true;
    // The first edge that the centre's path crosses stops it.
    const QLineF path(centre, target);
    for (const QLineF &edge : edges) {
        QPointF crossing;
        if (path.intersects(edge, &crossing) == QLineF::BoundedIntersection)
            return nearestOnEdge(edge, target) - centre;
    }
    // The centre was outside already: the nearest foot on any edge, the first winning ties.
    QPointF result = d;
    double best = std::numeric_limits<double>::infinity();
    for (const QLineF &edge : edges) {
        const QPointF candidate = nearestOnEdge(edge, target);
        const double away = distance(candidate, centre);
        if (away < best) {
            best = away;
            result = candidate - centre;
        }
    }
    return result;
}

// The displacement `d0` shortened so that `rect` keeps covering the rectangle `cover`; `d0` when
// it already does.
QPointF coveringDisplacement(const QRectF &rect, const QRectF &cover, const QPointF &d0)
{
    QRectF k = cover;
    k.setLeft(std::max(k.left(), rect.left()));
    k.setTop(std::max(k.top(), rect.top()));
    k.setRight(std::min(k.right(), rect.right()));
    k.setBottom(std::min(k.bottom(), rect.bottom()));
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
    return QPointF(x, y);
}

} // namespace

int GeometryChangeState::apply(int kind, int edgeFlags, const QPointF &point)
{
    if (point.x() == 0 && point.y() == 0)
        return NothingToDo;
    if (kind < 1 || kind > 3)
        return 0;
    if (!isFinite(point) || !isUsable(rect))
        return NothingToDo;
    const QRectF before = rect;
    int result = 0;
    switch (kind) {
    case 1:
        result = resizeByEdges(edgeFlags, point);
        break;
    case 2:
        result = resizeProportionally(edgeFlags, point);
        break;
    default:
        result = move(point);
        break;
    }
    // Points far out (1e308) could still overflow; such a step changes nothing.
    if (!isFinite(rect)) {
        rect = before;
        return NothingToDo;
    }
    return result;
}

int GeometryChangeState::resizeByEdges(int edgeFlags, const QPointF &point)
{
    int result = 0;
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
}

int GeometryChangeState::resizeProportionally(int edgeFlags, const QPointF &point)
{
    const QPointF fixed = pointOfEdges(rect, oppositeEdges(edgeFlags));
    const QPointF handle = pointOfEdges(rect, edgeFlags);
    const QLineF line(handle, fixed);
    const double l0 = line.length();
    // Flags without an edge name no handle: there is nothing to scale about.
    if (!(l0 > 0))
        return NothingToDo;
    // The foot P of the perpendicular from the point onto the line from the handle B to the fixed
    // point A; the factor is |PA| / |BA| while P lies on B's side of A, else 0. Taken along the
    // unit direction, so that neither a tiny nor a huge rectangle loses the foot to rounding.
    const QPointF unit = (fixed - handle) / l0;
    const QPointF towardsFixed = fixed - point;
    const double remaining = towardsFixed.x() * unit.x() + towardsFixed.y() * unit.y();
    double factor = remaining > 0 ? remaining / l0 : 0;
    int result = 0;
    if (limits.minimumWidth > rect.width() * factor) {
        factor = limits.minimumWidth / rect.width();
        result |= WidthAtMinimum;
    }
    if (limits.minimumHeight > rect.height() * factor) {
        factor = limits.minimumHeight / rect.height();
        result |= HeightAtMinimum;
    }
    if (!std::isfinite(factor))
        return NothingToDo;
    scaleRectInPlace(rect, edgeFlags, factor);
    return result;
}

int GeometryChangeState::move(const QPointF &d0)
{
    int result = 0;
    bool pulled = false;
    QPointF d = boundedDisplacement(rect, limits.boundsPolygon, d0, &pulled);
    if (pulled)
        result |= PulledIntoBounds;
    // The cover rule shortens the displacement that was asked for, not the bounded one.
    const QRectF cover = limits.coverPolygon.boundingRect();
    if (!cover.isEmpty()) {
        const QPointF shortened = coveringDisplacement(rect, cover, d0);
        if (shortened != d0) {
            d = shortened;
            result |= ShortenedToCover;
        }
    }
    rect.translate(d);
    return result;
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

void scaleRectInPlace(QRectF &rect, int edgeFlags, double factor)
{
    rect = scaleRect(rect, edgeFlags, factor);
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
