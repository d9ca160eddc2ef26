// The undo steps that put items into and out of their parent items, and layers into and out of
// their sheets. While a step holds an object out of the tree it owns it, and deletes it when the
// step itself is deleted then.
#pragma once

#include <QPointer>
#include <QUndoCommand>

class Item;
class Layer;
class Sheet;

// "item added": redo inserts the child at the index, undo takes it out again.
class AddItemUndoCommand : public QUndoCommand
{
public:
    AddItemUndoCommand(Item *child, Item *parentItem, int index, QUndoCommand *parent = nullptr);
    ~AddItemUndoCommand() override;
    void redo() override;
    void undo() override;

private:
    QPointer<Item> mChild;
    QPointer<Item> mParentItem;
    int mIndex;
    bool mOwnsChild = false;
};

// "item removed": redo takes the child out, undo inserts it at its index again.
class RemoveItemUndoCommand : public QUndoCommand
{
public:
    RemoveItemUndoCommand(Item *child, Item *parentItem, int index, QUndoCommand *parent = nullptr);
    ~RemoveItemUndoCommand() override;
    void redo() override;
    void undo() override;

private:
    QPointer<Item> mChild;
    QPointer<Item> mParentItem;
    int mIndex;
    bool mOwnsChild = false;
};

// "layer added": redo inserts the layer into the sheet, undo removes it again.
class AddLayerUndoCommand : public QUndoCommand
{
public:
    AddLayerUndoCommand(Layer *layer, Sheet *sheet, int index, QUndoCommand *parent = nullptr);
    ~AddLayerUndoCommand() override;
    void redo() override;
    void undo() override;

private:
    QPointer<Layer> mLayer;
    QPointer<Sheet> mSheet;
    int mIndex;
    bool mOwnsLayer = false;
};

// "layer removed": redo removes the layer from the sheet, undo inserts it at its index again.
class RemoveLayerUndoCommand : public QUndoCommand
{
public:
    RemoveLayerUndoCommand(Layer *layer, Sheet *sheet, int index, QUndoCommand *parent = nullptr);
    ~RemoveLayerUndoCommand() override;
    void redo() override;
    void undo() override;

private:
    QPointer<Layer> mLayer;
    QPointer<Sheet> mSheet;
    int mIndex;
    bool mOwnsLayer = false;
};
