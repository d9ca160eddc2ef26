// Outline of an item: control points relative to the size the shape was last fitted to.
// The concrete outlines (rectangle, ellipse, arrow, rounded rectangle) derive from it.
#pragma once

#include "core/Storable.h"
#include "model/PropertyObserver.h"

#include <QList>
#include <QPainterPath>
#include <QPointF>
#include <QSizeF>

class ShapePath : public PropertyObserver, public Storable
{
    Q_OBJECT
    Q_PROPERTY(QList<QPointF> controlPoints READ controlPoints WRITE setControlPoints)

public:
    ShapePath();
    ~ShapePath() override;

    virtual QList<QPointF> controlPoints() const;
    // Undoable ("shape content changed"). Equal lists (same points in the same order, each
    // coordinate within the toolkit's fuzzy tolerance, or sharing their data) change nothing.
    // The list is stored shared, not copied point by point.
    virtual void setControlPoints(const QList<QPointF> &points);

    // The item size the points were last fitted to; invalid (-1, -1) until the first fit.
    QSizeF referenceSize() const { return mReferenceSize; }
    // Raised when a single point was moved, lowered when the points are fitted again.
    bool controlPointsMoved() const { return mControlPointsMoved; }

    void initFromNode(const QDomElement &element, SaveMode mode) override;
    void saveToNode(QDomElement &element, SaveMode mode) override;

    static bool sameControlPoints(const QList<QPointF> &a, const QList<QPointF> &b);

protected:
    QList<QPointF> mControlPoints;
    QPainterPath mPath;
    QSizeF mReferenceSize{-1, -1};
    bool mControlPointsMoved = false;
};
