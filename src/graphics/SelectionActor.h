// The actor that holds the selection frames of one sheet in the editor: one frame per selected
// item and the sheet's own frame while none of its items is selected. The item graphics tell it
// what is selected (queued, once the scene's selection change is complete). The frames with
// their handles and tool bar come with the selection frames themselves; this actor keeps which
// graphics have one.
#pragma once

#include "graphics/SheetActor.h"

#include <QList>
#include <QSet>

class ItemGraphics;

class SelectionActor : public SheetActor
{
    Q_OBJECT

public:
    SelectionActor(SheetGraphics *sheetGraphics, GraphicsScene *scene, QGraphicsItem *parent = nullptr);

    // Shows (true) or removes the frame of an item's graphics. Removing the frame of graphics
    // whose geometry change runs finishes that change first.
    void setItemSelected(ItemGraphics *itemGraphics, bool selected);
    // Shows or removes the frame of the sheet graphics.
    void setSheetSelected(SheetGraphics *sheetGraphics, bool selected);

    bool hasItemFrame(const ItemGraphics *itemGraphics) const;
    bool hasSheetFrame(const SheetGraphics *sheetGraphics) const;
    int itemFrameCount() const { return int(mItemFrames.size()); }

    void paint(QPainter *, const QStyleOptionGraphicsItem *, QWidget *) override {}

private:
    void removeItemFrame(ItemGraphics *itemGraphics);

    // In the order the frames were made.
    QList<ItemGraphics *> mItemFrames;
    QSet<SheetGraphics *> mSheetFrames;
};
