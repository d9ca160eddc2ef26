// The sheet actor that holds a sheet's controls in the editor: the page captions and the layout
// buttons of its pages, and the toasts shown over its content.
#pragma once

#include "graphics/SheetActor.h"

class ControlActor : public SheetActor
{
    Q_OBJECT

public:
    ControlActor(SheetGraphics *sheetGraphics, GraphicsScene *scene, QGraphicsItem *parent = nullptr);

    // Re-places the sheet's layout buttons; how often it ran.
    void updateSheetPositions();
    int sheetPositionUpdates() const { return mSheetPositionUpdates; }

    void paint(QPainter *, const QStyleOptionGraphicsItem *, QWidget *) override {}

private:
    int mSheetPositionUpdates = 0;
};
