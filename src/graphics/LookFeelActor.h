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

    QRectF boundingRect() const override;
    void paint(QPainter *painter, const QStyleOptionGraphicsItem *option, QWidget *widget) override;

private:
    SheetGraphics *mSheetGraphics;
};
