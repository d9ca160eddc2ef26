#include "gui/OrvaneOpacityEffect.h"

#include <QPainter>

OrvaneOpacityEffect::OrvaneOpacityEffect(QWidget *faded, QObject *parent)
    : QGraphicsOpacityEffect(parent), mFaded(faded)
{
}

void OrvaneOpacityEffect::draw(QPainter *painter)
{
    // The source's own pixmap: grabbing the widget here would paint it through this effect
    // again, from inside this call.
    QPoint offset;
    const QPixmap pixmap = sourcePixmap(Qt::LogicalCoordinates, &offset, QGraphicsEffect::NoPad);
    if (pixmap.isNull())
        return;
    painter->save();
    painter->setOpacity(opacity());
    painter->drawPixmap(offset, pixmap);
    painter->restore();
}
