// The space beside an overview tile (side 0 before it, 1 after it). While the pointer rests on
// it and the project allows a sheet there, its add-page button shows in its middle. It draws
// nothing itself.
#pragma once

#include "graphics/HoverGraphics.h"

#include <QGraphicsRectItem>

class AddPageGraphicsPathItem;
class PreviewSheetGraphics;

class PreviewSheetGapGraphics : public QGraphicsRectItem, public HoverGraphics
{
public:
    PreviewSheetGapGraphics(PreviewSheetGraphics *tile, int side);

    // Takes the rectangle and puts the add button 15 above its centre.
    void setGapRect(const QRectF &rect);
    int side() const { return mSide; }
    AddPageGraphicsPathItem *addPageItem() const { return mAddPageItem; }

    void paint(QPainter *, const QStyleOptionGraphicsItem *, QWidget *) override {}
    void setHovered(bool hovered, bool &recalculate) override;
    bool hoverCursor(QCursor &) override { return false; }

private:
    PreviewSheetGraphics *mTile;
    int mSide;
    AddPageGraphicsPathItem *mAddPageItem = nullptr;
};
