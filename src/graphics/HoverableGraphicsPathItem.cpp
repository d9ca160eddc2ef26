// Hover-aware SVG button item.
#include "graphics/HoverableGraphicsPathItem.h"

#include "util/ImageHelper.h"

#include <QCursor>
#include <QPainter>
#include <QSvgRenderer>

HoverableGraphicsPathItem::HoverableGraphicsPathItem(const QString &svgPath, double size,
                                                     QGraphicsItem *parent)
    : QGraphicsObject(parent), mSvgPath(svgPath), mSize(size)
{
}

QSvgRenderer *HoverableGraphicsPathItem::renderer() const
{
    return ImageHelper::svgRenderer(mSvgPath);
}

QRectF HoverableGraphicsPathItem::boundingRect() const
{
    return QRectF(0, 0, mSize, mSize);
}

void HoverableGraphicsPathItem::paint(QPainter *painter, const QStyleOptionGraphicsItem *, QWidget *)
{
    if (QSvgRenderer *svg = renderer())
        svg->render(painter, boundingRect());
}

void HoverableGraphicsPathItem::setHovered(bool hovered, bool &recalculate)
{
    HoverGraphics::setHovered(hovered, recalculate);
    update();
}

bool HoverableGraphicsPathItem::hoverCursor(QCursor &cursor)
{
    cursor = QCursor(isEnabled() ? Qt::PointingHandCursor : Qt::ForbiddenCursor);
    return true;
}
