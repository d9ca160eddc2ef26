// Animation actor: the sheet's picture during view animations.
#include "graphics/AnimationActor.h"

#include <QPainter>

AnimationActor::AnimationActor(SheetGraphics *sheetGraphics, GraphicsScene *scene, QGraphicsItem *parent)
    : SheetActor(sheetGraphics, scene, parent)
{
}

void AnimationActor::setPixmap(const QPixmap &pixmap)
{
    mPixmap = pixmap;
}

void AnimationActor::paint(QPainter *painter, const QStyleOptionGraphicsItem *, QWidget *)
{
    if (!painter || mPixmap.isNull())
        return;
    painter->save();
    painter->drawPixmap(boundingRect(), mPixmap, QRectF(mPixmap.rect()));
    painter->restore();
}
