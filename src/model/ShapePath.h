// Outline of an item: control points relative to the size the shape was last fitted to.
// The concrete outlines (rectangle, ellipse, arrow, rounded rectangle, library shape) derive
// from it; a shape id names one for styles, products and the shape picker.
#pragma once

#include "core/Storable.h"
#include "model/PropertyObserver.h"

#include <QList>
#include <QPainterPath>
#include <QPointF>
#include <QSizeF>

class Item;

class ShapePath : public PropertyObserver, public Storable
{
    Q_OBJECT
    Q_PROPERTY(QList<QPointF> controlPoints READ controlPoints WRITE setControlPoints)

public:
    ShapePath();
    ~ShapePath() override;

    // A new shape for a shape id ("" and "RectPath" the rectangle, "basic_00.svg" the ellipse,
    // "basic_01.svg" the rounded rectangle, "various_00.svg" the arrow, any other id a library
    // outline), with its defaults; null (and a log line) when it cannot be created.
    static ShapePath *create(const QString &shapeId);
    // The class name the id table gives for a shape id; empty for a library id.
    static QString classNameForShapeId(const QString &shapeId);

    virtual QList<QPointF> controlPoints() const;
    // Undoable ("shape content changed"). Equal lists (same points in the same order, each
    // coordinate within the toolkit's fuzzy tolerance, or sharing their data) change nothing.
    // The list is stored shared, not copied point by point.
    virtual void setControlPoints(const QList<QPointF> &points);
    // The id that creates this kind of shape again.
    virtual QString shapeId() const;
    // A control point (absolute coordinates for `size`) kept within what the outline allows;
    // unchanged here.
    virtual QPointF constrainControlPoint(int index, const QPointF &point, const QSizeF &size) const;
    // Stores one point given in absolute coordinates of the fitted size, through the undoable
    // setControlPoints; nothing for an index out of range or before the first fit.
    virtual void setControlPoint(int index, const QPointF &point);

    // The outline for the item's current size: on the GUI thread the shape is fitted to its item
    // first (a point the outline does not allow is written back clamped, without undo step) and
    // the outline is kept; on other threads the clamped points are used without writing.
    QPainterPath path();
    // The control points in absolute coordinates, after `path`.
    QList<QPointF> absoluteControlPoints();
    // The item of the owning style, or null.
    Item *item() const;
    // Fits the size and the points to the item (GUI thread).
    void syncWithItem();

    // The item size the points were last fitted to; invalid (-1, -1) until the first fit.
    QSizeF referenceSize() const { return mReferenceSize; }
    // Raised when a single point was moved, lowered when the points are fitted again.
    bool controlPointsMoved() const { return mControlPointsMoved; }

    void initDefaults() override;
    void initFromNode(const QDomElement &element, SaveMode mode) override;
    void saveToNode(XmlElement &element, SaveMode mode) override;

    static bool sameControlPoints(const QList<QPointF> &a, const QList<QPointF> &b);

protected:
    // The outline for a size and relative control points: the rectangle (0, 0, size) when the
    // size is valid, else empty.
    virtual QPainterPath buildPath(const QSizeF &size, const QList<QPointF> &points) const;
    // The points clamped by constrainControlPoint for `size`, relative again.
    QList<QPointF> constrainedPoints(const QSizeF &size) const;

    QList<QPointF> mControlPoints;
    QPainterPath mPath;
    QSizeF mReferenceSize{-1, -1};
    bool mControlPointsMoved = false;
};
