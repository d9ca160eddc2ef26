// The actor that holds the selection frames of one sheet in the editor: one frame per selected
// item, the sheet's own frame while none of its items is selected, and the edit frame of a text
// being typed (the item frames are hidden meanwhile). The item graphics and the scene tell it what
// is selected (queued, once the scene's selection change is complete) and edited. It keeps the
// item tool bar on a single selection only.
#pragma once

#include "graphics/SheetActor.h"
#include "model/PropertyKeyType.h"

#include <QHash>
#include <QPointer>
#include <QVariant>

class EditSelectionRect;
class ItemGraphics;
class PropertyObserver;
class SelectionRect;

class SelectionActor : public SheetActor
{
    Q_OBJECT

public:
    SelectionActor(SheetGraphics *sheetGraphics, GraphicsScene *scene, QGraphicsItem *parent = nullptr);

    // Shows (true) or removes the frame of an item's graphics. Selecting or deselecting ends a
    // guide selection; removing the frame of graphics whose geometry change runs finishes that
    // change first.
    void setItemSelected(ItemGraphics *itemGraphics, bool selected);
    // Shows or removes the frame of the sheet graphics.
    void setSheetSelected(SheetGraphics *sheetGraphics, bool selected);
    // A text starts being typed: the item frames are hidden and an edit frame outlines the text
    // (null: only the editing frames are cleared).
    void setEditingItem(ItemGraphics *itemGraphics);
    // Shows the item frames again and deletes the edit frames.
    void clearEditingFrames();
    void removeItemFrame(ItemGraphics *itemGraphics);
    void removeSheetFrame(SheetGraphics *sheetGraphics);

    bool hasItemFrame(const ItemGraphics *itemGraphics) const;
    bool hasSheetFrame(const SheetGraphics *sheetGraphics) const;
    int itemFrameCount() const { return int(mItemFrames.size()); }
    SelectionRect *itemFrame(const ItemGraphics *itemGraphics) const;
    SelectionRect *sheetFrame(const SheetGraphics *sheetGraphics) const;
    EditSelectionRect *editFrame(const ItemGraphics *itemGraphics) const;
    QList<SelectionRect *> itemFrames() const { return mItemFrames.values(); }
    int editFrameCount() const { return int(mEditFrames.size()); }

    void paint(QPainter *, const QStyleOptionGraphicsItem *, QWidget *) override {}

private slots:
    void onEditingItemChanged();
    // Hands a change of the project to the frames it concerns: a change of an item to that
    // item's frame (and the sheet frames for a background being edited), any other change to
    // every frame. Fifty framed items moved together make a hundred changes per mouse step.
    void onPropertyDidChange(PropertyObserver *property, PropertyKeyType propertyKey, const QVariant &oldValue,
                             const QVariant &newValue);

private:
    // Hears the project of the observer from now on.
    void hearProjectOf(PropertyObserver *observer);

    QHash<ItemGraphics *, SelectionRect *> mItemFrames;
    QHash<SheetGraphics *, SelectionRect *> mSheetFrames;
    QHash<ItemGraphics *, EditSelectionRect *> mEditFrames;
    // The watches of the framed graphics' destruction, per map.
    QHash<ItemGraphics *, QMetaObject::Connection> mItemFrameWatches;
    QHash<ItemGraphics *, QMetaObject::Connection> mEditFrameWatches;
    QHash<SheetGraphics *, QMetaObject::Connection> mSheetFrameWatches;
    // The framed item of each item frame's graphics, and the frame of each framed item.
    QHash<ItemGraphics *, const PropertyObserver *> mFramedItems;
    QHash<const PropertyObserver *, SelectionRect *> mFrameOfItem;
    QPointer<QObject> mHeardRoot;
    QMetaObject::Connection mRootConnection;
};
