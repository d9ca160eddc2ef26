// The actor that paints the paper look of a sheet above its items. Render scenes of thumbnails
// and layout previews get one per sheet; it carries the sheet graphics' decorations.
#pragma once

#include <QGraphicsItem>

class GraphicsScene;
class SheetGraphics;

class LookFeelActor : public QGraphicsItem
{
public:
    LookFeelActor(SheetGraphics *sheetGraphics, GraphicsScene *scene, QGraphicsItem *parent = nullptr);

    SheetGraphics *sheetGraphics() const { return mSheetGraphics; }
    GraphicsScene *graphicsScene() const { return mScene; }

    QRectF boundingRect() const override;
    void paint(QPainter *painter, const QStyleOptionGraphicsItem *option, QWidget *widget) override;

private:
    SheetGraphics *mSheetGraphics;
    GraphicsScene *mScene;
};
