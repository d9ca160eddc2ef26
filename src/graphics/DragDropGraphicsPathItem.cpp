// Drop indicator outline with its optional white badge.
#include "graphics/DragDropGraphicsPathItem.h"

#include <QPainter>

// Switches between a plain outline and a badge through one flag: boundingRect grows with it, shape
// turns the grown rectangle into an ellipse, and paint fills that ellipse before the base class
// draws the path over it.
DragDropGraphicsPathItem::DragDropGraphicsPathItem(const QPainterPath &path, QGraphicsItem *parent)
    : QGraphicsPathItem(path, parent)
{
}

void DragDropGraphicsPathItem::setHighlighted(bool highlighted)
{
    // The scene must hear of this while boundingRect still returns the old rectangle, so the flag
    // changes only afterwards.
    if (highlighted != mHighlighted)
        prepareGeometryChange();
    mHighlighted = highlighted;
    update();
}

QRectF DragDropGraphicsPathItem::boundingRect() const
{
    const QRectF rect = QGraphicsPathItem::boundingRect();
    if (!mHighlighted)
        return rect;
    // Only the width counts: 100 by 40 grows by 30 a side, to 160 by 100.
    const double grow = 0.3 * rect.width();
    return rect.adjusted(-grow, -grow, grow, grow);
}

QPainterPath DragDropGraphicsPathItem::shape() const
{
    if (!mHighlighted)
        return QGraphicsPathItem::shape();
    const QRectF rect = boundingRect();
    QPainterPath badge;
    badge.addRoundedRect(rect, rect.width() / 2, rect.height() / 2, Qt::AbsoluteSize);
    return badge;
}

void DragDropGraphicsPathItem::paint(QPainter *painter, const QStyleOptionGraphicsItem *option,
                                     QWidget *widget)
{
    if (mHighlighted) {
        painter->save();
        painter->fillPath(shape(), QBrush(Qt::white));
        painter->restore();
    }
    QGraphicsPathItem::paint(painter, option, widget);
}
