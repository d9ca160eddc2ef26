// The arithmetic of interactive resizing and moving: one mouse position (resize) or one
// displacement (move) applied to a rectangle under the limits of the change, and the functions
// that name a rectangle's corners and edge middles by edge flags. Everything is in the
// coordinates of the item being changed (page millimetres, unrotated, its top-left at (0, 0)).
#pragma once

#include "core/ApplicationConstants.h"

#include <QPointF>
#include <QPolygonF>
#include <QRectF>

// Edge flags of the handles: 1 left, 2 top, 4 right, 8 bottom, 16 middle.
enum EdgeFlag
{
    LeftEdge = 1,
    TopEdge = 2,
    RightEdge = 4,
    BottomEdge = 8,
    MiddleEdge = 16,
};

// The limits of one change, supplied by the item graphics.
struct GeometryLimits
{
    // An area that a moved rectangle must keep covering (the frame of an edited photo, in the
    // photo's coordinates); empty for ordinary items.
    QPolygonF coverPolygon;
    // An area that the centre of a moved rectangle must not leave (the sheet in item
    // coordinates); empty while a photo is edited.
    QPolygonF boundsPolygon;
    double minimumHeight = minimumItemHeight();
    double minimumWidth = minimumItemWidth();
};

class GeometryChangeState
{
public:
    // Result bits of `apply`.
    enum Result
    {
        WidthAtMinimum = 1,
        HeightAtMinimum = 2,
        PulledIntoBounds = 4,
        ShortenedToCover = 8,
        NothingToDo = 16,
    };

    GeometryChangeState() = default;
    GeometryChangeState(const QRectF &rect, const GeometryLimits &limits) : rect(rect), limits(limits) {}

    // Changes `rect` in place: kinds 1 (free resize, `point` the mouse position) and 2
    // (proportional resize), kind 3 (move by the displacement `point`); other kinds change
    // nothing. The result bits; 0 when the point was applied unchanged. A rectangle without
    // width or height or with a coordinate that is not finite, and a point that is not finite,
    // are left alone (16), as is a step whose result would not be finite.
    int apply(int kind, int edgeFlags, const QPointF &point);
    // Applies to a copy: true exactly when the result is 0.
    bool isValid(int kind, int edgeFlags, const QPointF &point) const;

    QRectF rect;
    GeometryLimits limits;

private:
    int resizeByEdges(int edgeFlags, const QPointF &point);
    int resizeProportionally(int edgeFlags, const QPointF &point);
    int move(const QPointF &d0);
};

// The centre (with 16), then the left or right edge (1 or 4) and the top or bottom edge (2 or 8).
QPointF pointOfEdges(const QRectF &rect, int edgeFlags);
int flipHorizontal(int edgeFlags);
int flipVertical(int edgeFlags);
int oppositeEdges(int edgeFlags);
// 3 → 18 → 6 → 20 → 12 → 24 → 9 → 17 → 3; other values unchanged.
int nextHandleClockwise(int edgeFlags);
// `factor` times the size, the handle opposite `edgeFlags` staying where it was.
QRectF scaleRect(const QRectF &rect, int edgeFlags, double factor);
void scaleRectInPlace(QRectF &rect, int edgeFlags, double factor);
