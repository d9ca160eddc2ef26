// The holder of one sheet in the editor scene: the sheet's graphics with the actors that belong
// to it (paper look, selection frames, magnet lines). The display that shows the orbit positions
// and scales it as a whole; its scale is the sheet's device scale in the editor. The view's
// snapshot during animations and the sheet controls come with the editor's display layers.
#pragma once

#include "graphics/GraphicsObject.h"

class LookFeelActor;
class MagnetActor;
class SelectionActor;
class Sheet;
class SheetGraphics;

class SheetOrbit : public GraphicsObject
{
    Q_OBJECT

public:
    SheetOrbit(Sheet *sheet, GraphicsScene *scene, QGraphicsItem *parent = nullptr);
    // The sheet graphics and the actors go with the orbit.
    ~SheetOrbit() override;

    SheetGraphics *sheetGraphics() const { return mSheetGraphics; }
    LookFeelActor *lookFeelActor() const { return mLookFeelActor; }
    SelectionActor *selectionActor() const { return mSelectionActor; }
    MagnetActor *magnetActor() const { return mMagnetActor; }

    // Tells the actors that the sheet's dimensions changed, then re-reads its own geometry.
    void sheetDimensionChanged();
    // Nothing: the view's zoom needs no work of the orbit.
    void setScaling(bool) {}

    // The sheet graphics' rectangle and shape; the orbit paints nothing itself.
    QRectF boundingRect() const override;
    QPainterPath shape() const override;
    void paint(QPainter *, const QStyleOptionGraphicsItem *, QWidget *) override {}

private:
    SheetGraphics *mSheetGraphics = nullptr;
    LookFeelActor *mLookFeelActor = nullptr;
    SelectionActor *mSelectionActor = nullptr;
    MagnetActor *mMagnetActor = nullptr;
};
