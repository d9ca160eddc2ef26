// The actor that paints the paper look of a sheet above its items. Render scenes of thumbnails,
// PDFs and layout previews get one per sheet; it carries the sheet graphics' decorations.
#pragma once

#include "graphics/SheetActor.h"

class LookFeelActor : public SheetActor
{
    Q_OBJECT

public:
    LookFeelActor(SheetGraphics *sheetGraphics, GraphicsScene *scene, QGraphicsItem *parent = nullptr);

    // Nothing while the scene animates; in order PDFs only the barcode; elsewhere the bleed ring,
    // the product's look and the barcode of the sheets that carry one.
    void paint(QPainter *painter, const QStyleOptionGraphicsItem *option, QWidget *widget) override;
};
