// Selection actor: which item and sheet graphics have a frame.
#include "graphics/SelectionActor.h"

#include "graphics/GeometryChanger.h"
#include "graphics/ItemGraphics.h"
#include "graphics/SheetGraphics.h"

SelectionActor::SelectionActor(SheetGraphics *sheetGraphics, GraphicsScene *scene, QGraphicsItem *parent)
    : SheetActor(sheetGraphics, scene, parent)
{
    setFlag(QGraphicsItem::ItemHasNoContents);
}

void SelectionActor::setItemSelected(ItemGraphics *itemGraphics, bool selected)
{
    if (!itemGraphics)
        return;
    if (!selected) {
        removeItemFrame(itemGraphics);
        return;
    }
    if (mItemFrames.contains(itemGraphics))
        return;
    mItemFrames.append(itemGraphics);
    // Graphics that die while selected lose their frame without being called.
    connect(itemGraphics, &QObject::destroyed, this,
            [this, itemGraphics] { mItemFrames.removeAll(itemGraphics); });
}

void SelectionActor::removeItemFrame(ItemGraphics *itemGraphics)
{
    if (!mItemFrames.contains(itemGraphics))
        return;
    // A deselection during a drag still ends the drag in one undo step.
    if (GeometryChanger *changer = itemGraphics->geometryChanger())
        changer->finish();
    mItemFrames.removeAll(itemGraphics);
    disconnect(itemGraphics, &QObject::destroyed, this, nullptr);
}

void SelectionActor::setSheetSelected(SheetGraphics *sheetGraphics, bool selected)
{
    if (!sheetGraphics)
        return;
    if (!selected) {
        mSheetFrames.remove(sheetGraphics);
        return;
    }
    if (mSheetFrames.contains(sheetGraphics))
        return;
    mSheetFrames.insert(sheetGraphics);
    connect(sheetGraphics, &QObject::destroyed, this,
            [this, sheetGraphics] { mSheetFrames.remove(sheetGraphics); });
}

bool SelectionActor::hasItemFrame(const ItemGraphics *itemGraphics) const
{
    return mItemFrames.contains(const_cast<ItemGraphics *>(itemGraphics));
}

bool SelectionActor::hasSheetFrame(const SheetGraphics *sheetGraphics) const
{
    return mSheetFrames.contains(const_cast<SheetGraphics *>(sheetGraphics));
}
