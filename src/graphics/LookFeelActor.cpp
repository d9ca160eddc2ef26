// Look-and-feel actor: above the sheet's items, over the sheet's rectangle.
#include "graphics/LookFeelActor.h"

#include "graphics/GraphicsScene.h"
#include "graphics/SheetGraphics.h"
#include "model/Sheet.h"

LookFeelActor::LookFeelActor(SheetGraphics *sheetGraphics, GraphicsScene *scene, QGraphicsItem *parent)
    : GraphicsObject(scene, parent), mSheetGraphics(sheetGraphics)
{
    setZValue(1);
}

QRectF LookFeelActor::boundingRect() const
{
    return mSheetGraphics ? mSheetGraphics->boundingRect() : QRectF();
}

QPainterPath LookFeelActor::shape() const
{
    return mSheetGraphics ? mSheetGraphics->shape() : QPainterPath();
}

void LookFeelActor::paint(QPainter *painter, const QStyleOptionGraphicsItem *option, QWidget *widget)
{
    const Sheet *sheet = mSheetGraphics ? mSheetGraphics->sheet() : nullptr;
    const GraphicsScene *scene = graphicsScene();
    if (!sheet || (scene && scene->isAnimating()))
        return;
    const bool barcode = sheet->hidesCornerPageNumbers();
    if (!scene || scene->context() != GraphicsScene::OrderPdfContext) {
        mSheetGraphics->paintCropBoxBleed(painter, option, widget);
        mSheetGraphics->paintLookAndFeel(painter, option, widget);
    }
    if (barcode)
        mSheetGraphics->paintBarcode(painter, option, widget);
}
