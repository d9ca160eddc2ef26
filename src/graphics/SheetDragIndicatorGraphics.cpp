// Sheet-drag marker.
#include "graphics/SheetDragIndicatorGraphics.h"

#include "core/UserDefault.h"

#include <QPainter>
#include <QPen>

// Draws a vertical line from the item's origin downwards, its length set by showAt().
SheetDragIndicatorGraphics::SheetDragIndicatorGraphics(QGraphicsItem *parent) : QGraphicsItem(parent) {}

void SheetDragIndicatorGraphics::showAt(const QPointF &position, double height)
{
    // Must precede the new mHeight, because boundingRect() depends on it.
    prepareGeometryChange();
    setPos(position);
    mHeight = height;
    show();
}

QRectF SheetDragIndicatorGraphics::boundingRect() const
{
    // Height 100 gives y from -5 to 115, which leaves room for the pen's width and round caps.
    return QRectF(-5, -5, 10, mHeight + 20);
}

QPen SheetDragIndicatorGraphics::linePen()
{
    return QPen(QBrush(UserDefault::selectionColor(), Qt::SolidPattern), 3, Qt::SolidLine, Qt::RoundCap,
                Qt::BevelJoin);
}

void SheetDragIndicatorGraphics::paint(QPainter *painter, const QStyleOptionGraphicsItem *, QWidget *)
{
    painter->setPen(linePen());
    painter->drawLine(QPointF(0, 0), QPointF(0, mHeight));
}
