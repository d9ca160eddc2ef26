// Hover-aware SVG button item.
#include "graphics/HoverableGraphicsPathItem.h"

#include "core/ApplicationConstants.h"
#include "util/ImageHelper.h"

#include <QCursor>
#include <QPainter>
#include <QSvgRenderer>

HoverableGraphicsPathItem::HoverableGraphicsPathItem(const QString &svgPath, double size,
                                                     QGraphicsItem *parent)
    : QGraphicsObject(parent), mSvgPath(svgPath), mSize(size)
{
}

// Looked up by path at each call; the item itself keeps no pointer to it.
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
    painter->save();
    const QRectF bounds = boundingRect();
    // The values for a disabled button; the branches below replace them for an enabled one.
    double opacity = 0.3;
    QColor fill(QStringLiteral("#555"));
    if (isEnabled() && isHovered()) {
        fill = accentColor();
        opacity = 1.0;
    } else if (isEnabled()) {
        fill = QColor(QStringLiteral("#444"));
        opacity = 0.5;
    }
    // The background is filled before the opacity is lowered, so only the picture is faded.
    painter->fillRect(bounds, fill);
    // Multiplied with the opacity already set: an idle enabled button under a painter at 0.5 draws
    // its picture at 0.25.
    painter->setOpacity(painter->opacity() * opacity);
    if (QSvgRenderer *svg = renderer())
        svg->render(painter, bounds);
    painter->restore();
}

void HoverableGraphicsPathItem::setHovered(bool hovered, bool &recalculate)
{
    HoverGraphics::setHovered(hovered, recalculate);
    update();
}

bool HoverableGraphicsPathItem::hoverCursor(QCursor &cursor)
{
    // A disabled button claims the cursor too, so graphics below it are not asked for theirs.
    cursor = QCursor(isEnabled() ? Qt::PointingHandCursor : Qt::ForbiddenCursor);
    return true;
}
