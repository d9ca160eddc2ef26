// The data source and event sink of a thumbnail grid, implemented by every page or panel that owns
// one (beside its widget class). The grid never owns its delegate.
#pragma once

#include <QList>
#include <QPoint>
#include <QString>

class GridDelegateItem;
class QGraphicsSceneDragDropEvent;
class QGraphicsSceneMouseEvent;
class QKeyEvent;

class GridGraphicsDelegate
{
public:
    // The number of tiles.
    virtual int numberOfItems() = 0;
    // A new item for the tile; sets *selected (false on entry) when the tile starts selected.
    virtual GridDelegateItem *itemForIndex(int index, bool *selected) = 0;
    // The caption under the tile; empty by default.
    virtual QString captionForIndex(int) { return QString(); }
    // A mouse button was pressed on the tile.
    virtual void gridDidClickOnIndex(int, QGraphicsSceneMouseEvent *) {}
    virtual void gridDidDoubleClickOnIndex(int) {}
    // The left button moved past the drag distance on the tile.
    virtual void gridDidStartDragOnIndex(int) {}
    // A key pressed in the view, offered first; accepting the event consumes it.
    virtual void gridKeyPressEvent(QKeyEvent *) {}
    // The Delete key on a non-empty selection.
    virtual void gridDeleteIndexes(QList<int>) {}
    // Tiles dragged within the grid; `to` is the insertion index.
    virtual void gridMoveIndexes(QList<int>, int) {}
    // A foreign drag over that insertion index (-1: over no tile); accept the event to allow a
    // drop there. Ignored by default.
    virtual void gridDragMoveOnIndex(QGraphicsSceneDragDropEvent *event, int index);
    // A foreign drop; ignored by default.
    virtual void gridDropOnIndex(QGraphicsSceneDragDropEvent *event, int index);
    // A context menu over a tile (-1: over empty space).
    virtual void gridContextMenuOnIndex(int, QPoint) {}

protected:
    // Owners derive from the interface beside their widget class; it is never deleted through it.
    ~GridGraphicsDelegate() = default;
};
