// Look-and-feel actor: above the sheet's items, over the sheet's rectangle.
#include "graphics/LookFeelActor.h"

#include "graphics/GraphicsScene.h"
#include "graphics/SheetGraphics.h"
#include "model/Sheet.h"

LookFeelActor::LookFeelActor(SheetGraphics *sheetGraphics, GraphicsScene *scene, QGraphicsItem *parent)
    : SheetActor(sheetGraphics, scene, parent)
{
    setZValue(1);
}

void LookFeelActor::paint(QPainter *painter, const QStyleOptionGraphicsItem *option, QWidget *widget)
{
    SheetGraphics *graphics = sheetGraphics();
    const Sheet *sheet = graphics ? graphics->sheet() : nullptr;
    const GraphicsScene *scene = graphicsScene();
    if (!sheet || (scene && scene->isAnimating()))
        return;
    const bool barcode = sheet->hidesCornerPageNumbers();
    if (!scene || scene->context() != GraphicsScene::OrderPdfContext) {
        graphics->paintCropBoxBleed(painter, option, widget);
        graphics->paintLookAndFeel(painter, option, widget);
    }
    if (barcode)
        graphics->paintBarcode(painter, option, widget);
}
