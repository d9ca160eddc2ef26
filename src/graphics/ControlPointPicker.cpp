// Control-point handle: a circle, the cross cursor.
#include "graphics/ControlPointPicker.h"

#include <QCursor>
#include <QPainter>
#include <QPainterPath>

ControlPointPicker::ControlPointPicker(int index, SelectionRect *owner) : Picker(owner), mIndex(index) {}

ControlPointPicker::ControlPointPicker(int index, ItemGraphics *itemGraphics, QGraphicsItem *parent)
    : Picker(itemGraphics, parent), mIndex(index)
{
}

QBrush ControlPointPicker::brush() const
{
    return QBrush(Qt::yellow, Qt::SolidPattern);
}

void ControlPointPicker::paint(QPainter *painter, const QStyleOptionGraphicsItem *, QWidget *)
{
    // One path serves fill and outline, so both follow the same curve. The fill comes first
    // because the stroke is centred on the edge and would lose its inner half under it.
    QPainterPath circle;
    circle.addEllipse(boundingRect());
    painter->fillPath(circle, brush());
    painter->strokePath(circle, QPen(Qt::red, 1));
}

bool ControlPointPicker::hoverCursor(QCursor &cursor)
{
    // The cursor is set on every call, so the result is true without condition.
    cursor = QCursor(Qt::CrossCursor);
    return true;
}
