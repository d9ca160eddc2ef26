// Base of the actors that exist once per sheet in a scene (paper look, selection frames, magnet
// lines, controls): graphics without a model object of their own that take the geometry of the
// sheet's graphics. In the editor they are children of the sheet's orbit and announce a geometry
// change whenever the preview drawing mode or the display mode changes the sheet's rectangle.
#pragma once

#include "graphics/GraphicsObject.h"

class SheetGraphics;

class SheetActor : public GraphicsObject
{
    Q_OBJECT

public:
    SheetActor(SheetGraphics *sheetGraphics, GraphicsScene *scene, QGraphicsItem *parent = nullptr);

    SheetGraphics *sheetGraphics() const { return mSheetGraphics; }

    // The sheet graphics' rectangle and shape.
    QRectF boundingRect() const override;
    QPainterPath shape() const override;

public slots:
    // Re-reads the geometry and repaints.
    void onSheetDimensionChanged();

private:
    SheetGraphics *mSheetGraphics;
};
