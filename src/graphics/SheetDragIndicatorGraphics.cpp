#include "graphics/SheetDragIndicatorGraphics.h"

#include "core/UserDefault.h"

#include <QPainter>
#include <QPen>

#include <cmath>

SheetDragIndicatorGraphics::SheetDragIndicatorGraphics(QGraphicsItem *parent) : QGraphicsItem(parent) {}

void SheetDragIndicatorGraphics::showAt(const QPointF &position, double height)
{
    prepareGeometryChange();
    setPos(position);
    mHeight = std::isfinite(height) ? height : 0.0;
    setVisible(true);
}

void SheetDragIndicatorGraphics::hideMarker()
{
    setVisible(false);
}

QRectF SheetDragIndicatorGraphics::boundingRect() const
{
    return QRectF(-5, -5, 10, mHeight + 20);
}

void SheetDragIndicatorGraphics::paint(QPainter *painter, const QStyleOptionGraphicsItem *, QWidget *)
{
    painter->setPen(QPen(QBrush(UserDefault::selectionColor(), Qt::SolidPattern), 3, Qt::SolidLine,
                         Qt::RoundCap, Qt::BevelJoin));
    painter->drawLine(QPointF(0, 0), QPointF(0, mHeight));
}
