// Sheet graphics: the sheet's rectangle, the drawing scale and the decorations' parent.
#include "graphics/SheetGraphics.h"

#include "graphics/GraphicsScene.h"
#include "model/Sheet.h"

SheetGraphics::SheetGraphics(Sheet *sheet, GraphicsScene *scene, QGraphicsItem *parent)
    : GraphicsObject(scene, parent), mSheet(sheet)
{
}

SheetGraphics::~SheetGraphics()
{
    if (mSheet)
        mSheet->forgetGraphics(this);
}

QRectF SheetGraphics::sheetRect() const
{
    return mSheet ? mSheet->rect() : QRectF();
}

void SheetGraphics::reparentDecorations(QGraphicsItem *lookFeelItem)
{
    mDecorationParent = lookFeelItem;
    update();
}

QRectF SheetGraphics::boundingRect() const
{
    return sheetRect();
}

void SheetGraphics::paint(QPainter *, const QStyleOptionGraphicsItem *, QWidget *) {}
