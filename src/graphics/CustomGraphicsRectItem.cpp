/*
 * Each setter writes twice, to its own member and to the base item, which alone the getters read.
 */
#include "graphics/CustomGraphicsRectItem.h"

CustomGraphicsRectItem::CustomGraphicsRectItem(QGraphicsItem *parent)
    : QObject(nullptr), QGraphicsRectItem(parent)
{
}

void CustomGraphicsRectItem::setCustomRect(const QRectF &rect)
{
    mCustomRect = rect;
    setRect(rect);
}

void CustomGraphicsRectItem::setCustomPos(const QPointF &pos)
{
    mCustomPos = pos;
    setPos(pos);
}
