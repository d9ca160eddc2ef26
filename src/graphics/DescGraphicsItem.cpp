// Caption of a change-layout button.
#include "graphics/DescGraphicsItem.h"

#include <QFontMetrics>
#include <QPainter>

DescGraphicsItem::DescGraphicsItem(const QString &text, QGraphicsItem *parent)
    : QGraphicsItem(parent), mText(text), mFont(QStringLiteral("Verdana"))
{
    setFlag(QGraphicsItem::ItemIgnoresTransformations);
    // Must come before the metrics are made: they describe the font as it is then, and a later
    // size would not reach mSize.
    mFont.setPixelSize(14);
    const QFontMetrics metrics(mFont);
    // Measured once, as neither text nor font has a setter; one added later must measure again and
    // announce the geometry change.
    mSize = QSizeF(metrics.boundingRect(mText).width(), metrics.ascent());
}

void DescGraphicsItem::setHighlighted(bool highlighted)
{
    mHighlighted = highlighted;
    // Only the colour changes, so a repaint is enough and the bounding rectangle stays valid.
    update();
}

QColor DescGraphicsItem::textColor() const
{
    return QColor(mHighlighted ? QStringLiteral("#FFFFFF") : QStringLiteral("#b2b2b2"));
}

QRectF DescGraphicsItem::boundingRect() const
{
    return QRectF(QPointF(0, 0), mSize);
}

void DescGraphicsItem::paint(QPainter *painter, const QStyleOptionGraphicsItem *, QWidget *)
{
    if (mText.isEmpty())
        return;
    painter->setPen(textColor());
    painter->setFont(mFont);
    // The baseline starts at the origin: the text stands above it.
    painter->drawText(boundingRect().topLeft(), mText);
}
