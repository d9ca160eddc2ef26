// The actor that paints the paper look of a sheet above its items. Render scenes of thumbnails
// and layout previews get one per sheet; it carries the sheet graphics' decorations.
#pragma once

#include "graphics/GraphicsObject.h"

class SheetGraphics;

class LookFeelActor : public GraphicsObject
{
    Q_OBJECT

public:
    LookFeelActor(SheetGraphics *sheetGraphics, GraphicsScene *scene, QGraphicsItem *parent = nullptr);

    SheetGraphics *sheetGraphics() const { return mSheetGraphics; }

    // The sheet graphics' rectangle and shape.
    QRectF boundingRect() const override;
    QPainterPath shape() const override;
    // Nothing while the scene animates; in order PDFs only the barcode; elsewhere the bleed ring,
    // the product's look and the barcode of the sheets that carry one.
    void paint(QPainter *painter, const QStyleOptionGraphicsItem *option, QWidget *widget) override;

private:
    SheetGraphics *mSheetGraphics;
};
