// Selection actor: the frames of the selected items, the sheet and the edited text.
#include "graphics/SelectionActor.h"

#include "graphics/EditSelectionRect.h"
#include "graphics/GeometryChanger.h"
#include "graphics/GraphicsScene.h"
#include "graphics/ItemGraphics.h"
#include "graphics/ReferenceLineActor.h"
#include "graphics/SelectionRect.h"
#include "graphics/SheetGraphics.h"
#include "model/Item.h"
#include "model/PropertyKeys.h"
#include "model/RootPropertyObserver.h"

#include <utility>

// Creates and deletes the frames around selected items, selected sheets and the item being edited,
// and passes model changes on to them. Each kind of frame has a hash keyed by its graphics and a
// second hash with the connection that watches for the graphics' destruction; both must be filled
// and emptied together. Item frames are also indexed by model item, so that a change of one item
// reaches its frame without a search. Model changes arrive through one connection to the root
// observer, which hearProjectOf sets up when something is framed.
SelectionActor::SelectionActor(SheetGraphics *sheetGraphics, GraphicsScene *scene, QGraphicsItem *parent)
    : SheetActor(sheetGraphics, scene, parent)
{
    setFlag(QGraphicsItem::ItemHasNoContents);
    if (scene)
        connect(scene, &GraphicsScene::editItemGraphicsChanged, this, &SelectionActor::onEditingItemChanged);
}

void SelectionActor::setItemSelected(ItemGraphics *itemGraphics, bool selected)
{
    if (!itemGraphics)
        return;
    auto *scene = graphicsScene();
    // The guides lose their selection on a deselection as well as on a selection.
    if (ReferenceLineActor *guides = scene ? scene->referenceLineActor() : nullptr)
        guides->deselectAll();
    if (!selected) {
        removeItemFrame(itemGraphics);
    } else if (!mItemFrames.contains(itemGraphics)) {
        // The flag is worked out before the insertion, so it is true only when no other item has a
        // frame yet.
        auto *frame = new SelectionRect(itemGraphics, mItemFrames.isEmpty(), this);
        mItemFrames.insert(itemGraphics, frame);
        if (Item *item = itemGraphics->item()) {
            // Remembered because the graphics can no longer be asked for its item once it is being
            // destroyed.
            mFramedItems.insert(itemGraphics, item);
            mFrameOfItem.insert(item, frame);
            hearProjectOf(item);
        }
        // Graphics that die while selected lose their frame without being called.
        mItemFrameWatches.insert(itemGraphics,
                                 connect(itemGraphics, &QObject::destroyed, this, [this, itemGraphics] {
                                     // The signal comes from the QObject destructor, when the
                                     // derived part of the graphics is already gone. The pointer
                                     // therefore serves only as a key here, and removeItemFrame,
                                     // which calls into the graphics, cannot be used.
                                     mItemFrameWatches.remove(itemGraphics);
                                     mFrameOfItem.remove(mFramedItems.take(itemGraphics));
                                     delete mItemFrames.take(itemGraphics);
                                 }));
    }
    // The item widget shows only while exactly one item is framed: a second selection hides it on
    // both, and going back to one frame shows it again.
    const bool single = mItemFrames.size() == 1;
    for (SelectionRect *frame : std::as_const(mItemFrames)) {
        if (single)
            frame->showItemWidget();
        else
            frame->hideItemWidget();
    }
}

void SelectionActor::removeItemFrame(ItemGraphics *itemGraphics)
{
    if (!mItemFrames.contains(itemGraphics))
        return;
    // A deselection during a drag still ends the drag in one undo step.
    if (GeometryChanger *changer = itemGraphics->geometryChanger())
        changer->finish();
    disconnect(mItemFrameWatches.take(itemGraphics));
    // For graphics framed without an item, take returns null and nothing is removed from the
    // index.
    mFrameOfItem.remove(mFramedItems.take(itemGraphics));
    delete mItemFrames.take(itemGraphics);
}

void SelectionActor::setSheetSelected(SheetGraphics *sheetGraphics, bool selected)
{
    if (!sheetGraphics)
        return;
    if (!selected) {
        removeSheetFrame(sheetGraphics);
        return;
    }
    if (mSheetFrames.contains(sheetGraphics))
        return;
    mSheetFrames.insert(sheetGraphics, new SelectionRect(sheetGraphics, this));
    hearProjectOf(sheetGraphics->sheet());
    mSheetFrameWatches.insert(sheetGraphics,
                              connect(sheetGraphics, &QObject::destroyed, this,
                                      [this, sheetGraphics] { removeSheetFrame(sheetGraphics); }));
}

// Runs both on deselection and from the destroyed signal, so it must use the pointer only as a
// key. For a sheet without a frame it does nothing, as both take calls return empty values.
void SelectionActor::removeSheetFrame(SheetGraphics *sheetGraphics)
{
    disconnect(mSheetFrameWatches.take(sheetGraphics));
    delete mSheetFrames.take(sheetGraphics);
}

void SelectionActor::setEditingItem(ItemGraphics *itemGraphics)
{
    // Clearing first means there is at most one edit frame, and a null argument simply ends the
    // editing display.
    clearEditingFrames();
    if (!itemGraphics)
        return;
    // The item frames are only hidden, so that clearEditingFrames can show them again; sheet
    // frames stay as they are.
    for (SelectionRect *frame : std::as_const(mItemFrames))
        frame->setVisible(false);
    mEditFrames.insert(itemGraphics, new EditSelectionRect(itemGraphics, this));
    // The edit frame never outlives the graphics it outlines.
    mEditFrameWatches.insert(itemGraphics,
                             connect(itemGraphics, &QObject::destroyed, this, [this, itemGraphics] {
                                 mEditFrameWatches.remove(itemGraphics);
                                 delete mEditFrames.take(itemGraphics);
                             }));
}

void SelectionActor::clearEditingFrames()
{
    for (SelectionRect *frame : std::as_const(mItemFrames))
        frame->setVisible(true);
    // The member is emptied before the frames are deleted, so it never holds a deleted frame.
    const QHash<ItemGraphics *, EditSelectionRect *> frames = std::exchange(mEditFrames, {});
    for (auto it = frames.cbegin(); it != frames.cend(); ++it) {
        disconnect(mEditFrameWatches.take(it.key()));
        delete it.value();
    }
}

void SelectionActor::onEditingItemChanged()
{
    auto *scene = graphicsScene();
    // Only the end of editing is handled here; the frame for a newly edited item comes from
    // setEditingItem.
    if (scene && !scene->editingItemGraphics())
        clearEditingFrames();
}

void SelectionActor::hearProjectOf(PropertyObserver *observer)
{
    RootPropertyObserver *root = observer ? PropertyObserver::rootObserver(observer) : nullptr;
    // Returning for a root that is already heard keeps the connection single; a second one would
    // deliver each change twice.
    if (!root || root == mHeardRoot.data())
        return;
    disconnect(mRootConnection);
    mHeardRoot = root;
    mRootConnection = connect(root, &PropertyObserver::propertyDidChange, this, &SelectionActor::onPropertyDidChange);
}

void SelectionActor::onPropertyDidChange(PropertyObserver *property, PropertyKeyType propertyKey,
                                         const QVariant &oldValue, const QVariant &newValue)
{
    // A change that does not come from an item, or that has one of these two keys, concerns every
    // frame.
    const bool forEveryFrame = propertyKey == PropertyKey::autoLayoutActive ||
                               propertyKey == PropertyKey::animationStateChanged || !qobject_cast<Item *>(property);
    // An ordinary change of an item reaches that item's frame alone, if it has one. A change of
    // isEditing goes on to the sheet frames as well, but not to the other items' frames.
    if (!forEveryFrame) {
        if (SelectionRect *frame = mFrameOfItem.value(property, nullptr))
            frame->onPropertyDidChange(property, propertyKey, oldValue, newValue);
        if (propertyKey != PropertyKey::isEditing)
            return;
    }
    // A frame's reaction never adds or removes frames, but the lists are copied all the same.
    const QList<SelectionRect *> sheetFrames = mSheetFrames.values();
    for (SelectionRect *frame : sheetFrames)
        frame->onPropertyDidChange(property, propertyKey, oldValue, newValue);
    if (!forEveryFrame)
        return;
    const QList<SelectionRect *> itemFrames = mItemFrames.values();
    for (SelectionRect *frame : itemFrames)
        frame->onPropertyDidChange(property, propertyKey, oldValue, newValue);
}

bool SelectionActor::hasItemFrame(const ItemGraphics *itemGraphics) const
{
    // The cast only fits the hash's key type; the graphics is not modified.
    return mItemFrames.contains(const_cast<ItemGraphics *>(itemGraphics));
}

bool SelectionActor::hasSheetFrame(const SheetGraphics *sheetGraphics) const
{
    return mSheetFrames.contains(const_cast<SheetGraphics *>(sheetGraphics));
}

SelectionRect *SelectionActor::itemFrame(const ItemGraphics *itemGraphics) const
{
    // Gives null when the item has no frame.
    return mItemFrames.value(const_cast<ItemGraphics *>(itemGraphics));
}

SelectionRect *SelectionActor::sheetFrame(const SheetGraphics *sheetGraphics) const
{
    return mSheetFrames.value(const_cast<SheetGraphics *>(sheetGraphics));
}

EditSelectionRect *SelectionActor::editFrame(const ItemGraphics *itemGraphics) const
{
    return mEditFrames.value(const_cast<ItemGraphics *>(itemGraphics));
}
