// Look-and-feel actor: above the sheet's items, over the sheet's rectangle.
#include "graphics/LookFeelActor.h"

#include "graphics/SheetGraphics.h"

LookFeelActor::LookFeelActor(SheetGraphics *sheetGraphics, GraphicsScene *scene, QGraphicsItem *parent)
    : GraphicsObject(scene, parent), mSheetGraphics(sheetGraphics)
{
    setZValue(1);
}

QRectF LookFeelActor::boundingRect() const
{
    return mSheetGraphics ? mSheetGraphics->sheetRect() : QRectF();
}

void LookFeelActor::paint(QPainter *, const QStyleOptionGraphicsItem *, QWidget *) {}
