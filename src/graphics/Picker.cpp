// Selection handle base: geometry, painting and the forwarded mouse moves.
#include "graphics/Picker.h"

#include "core/ApplicationConstants.h"
#include "graphics/ItemGraphics.h"
#include "graphics/SelectionRect.h"
#include "model/Item.h"

#include <QPainter>

Picker::Picker(SelectionRect *owner) : QGraphicsItem(owner), mOwner(owner)
{
    setHandleFlags();
}

Picker::Picker(ItemGraphics *itemGraphics, QGraphicsItem *parent)
    : QGraphicsItem(parent), mItemGraphics(itemGraphics)
{
    setHandleFlags();
}

void Picker::setHandleFlags()
{
    setFlag(QGraphicsItem::ItemIgnoresTransformations);
    // The toolkit's press handling then accepts the press: the handle grabs the mouse. The handle
    // never moves itself: its move handler does not call the toolkit's.
    setFlag(QGraphicsItem::ItemIsMovable);
    // Hundreds of handles of a large selection repaint on every step of a drag: each keeps its
    // picture in view pixels and is only blitted while it merely moves.
    setCacheMode(QGraphicsItem::DeviceCoordinateCache);
}

ItemGraphics *Picker::itemGraphics() const
{
    return mOwner ? mOwner->itemGraphics() : mItemGraphics.data();
}

QBrush Picker::brush() const
{
    return QBrush(QColor(0x4A, 0xB4, 0xFB), Qt::SolidPattern);
}

QRectF Picker::boundingRect() const
{
    const double r = handleRadius();
    return QRectF(-r, -r, 2 * r, 2 * r);
}

void Picker::paint(QPainter *painter, const QStyleOptionGraphicsItem *, QWidget *)
{
    const ItemGraphics *graphics = itemGraphics();
    const double angle = graphics && graphics->item() ? graphics->item()->rotation() : 0;
    // The square turned about the handle's origin; a polygon draws faster than a path.
    QTransform turn;
    turn.rotate(angle);
    const QPolygonF square = turn.map(QPolygonF(boundingRect()));
    painter->setPen(QPen(brush(), 1, Qt::SolidLine, Qt::SquareCap, Qt::BevelJoin));
    painter->setBrush(Qt::white);
    painter->drawPolygon(square);
}

void Picker::mouseMoveEvent(QGraphicsSceneMouseEvent *event)
{
    if (ItemGraphics *graphics = itemGraphics())
        graphics->geometryMouseMove(this, event);
}
