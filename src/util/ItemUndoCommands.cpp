// Item and layer undo steps.
#include "util/ItemUndoCommands.h"

#include "model/Item.h"
#include "model/Layer.h"
#include "model/PropertyObserver.h"
#include "model/Sheet.h"

#include <QCoreApplication>

namespace {

// Runs `change` with undo suspended on the root above `anchor`.
template <typename Change> void withUndoSuspended(QObject *anchor, Change change)
{
    // Both calls find the root through the anchor, so `change` must leave the anchor in its tree;
    // the steps therefore pass the parent item or the sheet, not the object being moved.
    PropertyObserver::suspendUndo(anchor);
    change();
    PropertyObserver::resumeUndo(anchor);
}

// An object with a parent belongs to the tree again and is left alone; a null one, deleted
// elsewhere, is skipped.
void deleteOwned(QObject *object)
{
    if (object && !object->parent())
        delete object;
}

} // namespace

// Nothing is inserted here: QUndoStack::push calls redo, which does it. Until the first undo the
// step owns nothing, so dropping it before then deletes nothing.
AddItemUndoCommand::AddItemUndoCommand(Item *child, Item *parentItem, int index, QUndoCommand *parent)
    : QUndoCommand(QCoreApplication::translate("QObject", "item added"), parent), mChild(child),
      mParentItem(parentItem), mIndex(index)
{
}

AddItemUndoCommand::~AddItemUndoCommand()
{
    if (mOwnsChild)
        deleteOwned(mChild.data());
}

void AddItemUndoCommand::redo()
{
    // If either object has been deleted, the step does nothing and its ownership stays as it was.
    if (!mChild || !mParentItem)
        return;
    withUndoSuspended(mParentItem, [this] { mParentItem->insertItem(mIndex, mChild); });
    mOwnsChild = false;
}

void AddItemUndoCommand::undo()
{
    if (!mChild || !mParentItem)
        return;
    withUndoSuspended(mParentItem, [this] { mParentItem->removeItem(mChild); });
    // From here until the next redo the destructor may delete the child.
    mOwnsChild = true;
}

RemoveItemUndoCommand::RemoveItemUndoCommand(Item *child, Item *parentItem, int index, QUndoCommand *parent)
    : QUndoCommand(QCoreApplication::translate("QObject", "item removed"), parent), mChild(child),
      mParentItem(parentItem), mIndex(index)
{
}

RemoveItemUndoCommand::~RemoveItemUndoCommand()
{
    if (mOwnsChild)
        deleteOwned(mChild.data());
}

void RemoveItemUndoCommand::redo()
{
    if (!mChild || !mParentItem)
        return;
    // Suspended on the parent: the child has no root once it is out.
    withUndoSuspended(mParentItem, [this] {
        mParentItem->removeItem(mChild);
        PropertyObserver::setObserverParent(mChild, nullptr);
    });
    mOwnsChild = true;
}

// The index was fixed at construction, so it fits once later steps have been undone, as QUndoStack
// does: c taken from a, b, c, d at index 2 goes back between b and d.
void RemoveItemUndoCommand::undo()
{
    if (!mChild || !mParentItem)
        return;
    withUndoSuspended(mParentItem, [this] { mParentItem->insertItem(mIndex, mChild); });
    mOwnsChild = false;
}

AddLayerUndoCommand::AddLayerUndoCommand(Layer *layer, Sheet *sheet, int index, QUndoCommand *parent)
    : QUndoCommand(QCoreApplication::translate("QObject", "layer added"), parent), mLayer(layer),
      mSheet(sheet), mIndex(index)
{
}

AddLayerUndoCommand::~AddLayerUndoCommand()
{
    // The flag alone is not enough: deleteOwned also asks for a missing parent, as other code may
    // have put the layer back.
    if (mOwnsLayer)
        deleteOwned(mLayer.data());
}

void AddLayerUndoCommand::redo()
{
    if (!mLayer || !mSheet)
        return;
    withUndoSuspended(mSheet, [this] { mSheet->insertLayer(mIndex, mLayer); });
    mOwnsLayer = false;
}

void AddLayerUndoCommand::undo()
{
    if (!mLayer || !mSheet)
        return;
    withUndoSuspended(mSheet, [this] { mSheet->removeLayer(mLayer); });
    mOwnsLayer = true;
}

RemoveLayerUndoCommand::RemoveLayerUndoCommand(Layer *layer, Sheet *sheet, int index, QUndoCommand *parent)
    : QUndoCommand(QCoreApplication::translate("QObject", "layer removed"), parent), mLayer(layer),
      mSheet(sheet), mIndex(index)
{
}

RemoveLayerUndoCommand::~RemoveLayerUndoCommand()
{
    if (mOwnsLayer)
        deleteOwned(mLayer.data());
}

void RemoveLayerUndoCommand::redo()
{
    if (!mLayer || !mSheet)
        return;
    withUndoSuspended(mSheet, [this] { mSheet->removeLayer(mLayer); });
    mOwnsLayer = true;
}

void RemoveLayerUndoCommand::undo()
{
    if (!mLayer || !mSheet)
        return;
    withUndoSuspended(mSheet, [this] { mSheet->insertLayer(mIndex, mLayer); });
    // The sheet has the layer again, so deleting the step must leave it alive.
    mOwnsLayer = false;
}
