// One interactive change of one item's geometry: a move, a free or proportional resize, a
// rotation or the drag of a control point of its outline. It lives from the first mouse move of a
// drag (or one arrow-key press) until it is finished, and makes the whole gesture one undo step:
// the item graphics open a grouped change when it starts, every step is computed afresh from the
// geometry at the start, and finishing turns the net difference into one step.
//
// The changer asks the item graphics which kind of change runs, which rectangle is affected,
// where the pointer stands in item coordinates and what the limits are; it applies the rectangle
// rules, lets the snapper pull the result onto nearby lines (mouse changes only), shows the snap
// lines through the sheet's magnet actor and hands the result back to the graphics, which write it
// into the model.
//
// Every entry checks that the item graphics and the item still exist: once either is gone the
// next move or key finishes the change (the undo step of what was done so far, if anything).
#pragma once

#include <QObject>
#include <QPointF>
#include <QPointer>

#include <memory>

class Item;
class ItemGraphics;
class Project;
class RootPropertyObserver;
class Snapper;
class QGraphicsItem;
class QGraphicsSceneMouseEvent;
class QKeyEvent;

class GeometryChanger : public QObject
{
    Q_OBJECT

public:
    // The keyboard form: start and current position `scenePos`, no modifiers, no snapping.
    GeometryChanger(ItemGraphics *itemGraphics, QGraphicsItem *handle, const QPointF &scenePos);
    // The mouse form, given the first move of a drag.
    GeometryChanger(ItemGraphics *itemGraphics, QGraphicsItem *handle, QGraphicsSceneMouseEvent *event);
    ~GeometryChanger() override;

    int kind() const { return mKind; }
    QGraphicsItem *handle() const { return mHandle; }
    Qt::KeyboardModifiers modifiers() const { return mModifiers; }
    QPointF startPos() const { return mStartPos; }
    QPointF currentPos() const { return mCurrentPos; }
    // The axis-locked position of a move with Shift; (0, 0) when no axis is locked (a lock onto
    // the scene origin itself is told by `isAxisLocked`).
    QPointF lockedPos() const { return mLockedPos; }
    bool isAxisLocked() const { return mAxisLocked; }
    // The position the change follows: the locked one while an axis is locked.
    QPointF effectivePos() const { return mAxisLocked ? mLockedPos : mCurrentPos; }
    Item *item() const;
    ItemGraphics *itemGraphics() const;
    // The snapping engine of a mouse change; null for keyboard changes.
    Snapper *snapper() const { return mSnapper.get(); }
    bool isFinished() const { return mFinished; }

    void mouseMove(QGraphicsSceneMouseEvent *event);
    // Escape reverts the change (true); the arrow keys move by one step, ten with Shift while
    // moving (one step is one millimetre on the page).
    bool handleKey(QKeyEvent *event);
    // Ends the grouped change (one undo step), hides the magnet lines and deletes the changer.
    void finish();

private:
    void start(ItemGraphics *itemGraphics, QGraphicsItem *handle);
    // False (after finishing the change) once the item graphics or the item are gone.
    bool isAlive();
    // Everything written since the start back to its value then.
    void revertChange();
    void applyAxisLock();
    void applyChange();
    void onWillRemoveProject(Project *project);

    int mKind = 0;
    QPointer<ItemGraphics> mItemGraphics;
    QPointer<Item> mItem;
    QGraphicsItem *mHandle = nullptr;
    QPointF mStartPos;
    QPointF mCurrentPos;
    Qt::KeyboardModifiers mModifiers = Qt::NoModifier;
    QPointF mLockedPos;
    std::unique_ptr<Snapper> mSnapper;
    bool mAxisLocked = false;
    // The project's undo root, reached even when the item went first.
    QPointer<RootPropertyObserver> mRoot;
    bool mGroupOpened = false;
    bool mFinished = false;
};
