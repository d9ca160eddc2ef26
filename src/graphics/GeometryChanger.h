// One interactive change of one item's geometry: a move, a free or proportional resize, a
// rotation or the drag of a control point of its outline. It lives from the first mouse move of a
// drag (or one arrow-key press) until it is finished, and makes the whole gesture one undo step:
// the item graphics open a grouped change when it starts, every step is computed afresh from the
// geometry at the start, and finishing turns the net difference into one step.
//
// The changer asks the item graphics which kind of change runs, which rectangle is affected,
// where the pointer stands in item coordinates and what the limits are; it applies the rectangle
// rules and hands the result back to the graphics, which write it into the model. Mouse changes
// collect the sheet's snap lines when they start; the snapping engine that corrects the
// rectangle comes with the editor's snapping.
#pragma once

#include "util/SnapContext.h"

#include <QObject>
#include <QPointF>
#include <QPointer>

#include <memory>

class Item;
class ItemGraphics;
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

    int kind() const { return mKind; }
    QGraphicsItem *handle() const { return mHandle; }
    Qt::KeyboardModifiers modifiers() const { return mModifiers; }
    QPointF startPos() const { return mStartPos; }
    QPointF currentPos() const { return mCurrentPos; }
    // The axis-locked position of a move with Shift; (0, 0) when no axis is locked.
    QPointF lockedPos() const { return mLockedPos; }
    Item *item() const { return mItem; }

    void mouseMove(QGraphicsSceneMouseEvent *event);
    // Escape reverts the change (true); the arrow keys move by one step, ten with Shift while
    // moving (one step is one millimetre on the page).
    bool handleKey(QKeyEvent *event);
    // Ends the grouped change (one undo step), hides the magnet lines and deletes the changer.
    void finish();

private:
    void start(ItemGraphics *itemGraphics, QGraphicsItem *handle);
    void applyAxisLock();
    void applyChange();

    int mKind = 0;
    QPointer<ItemGraphics> mItemGraphics;
    Item *mItem = nullptr;
    QGraphicsItem *mHandle = nullptr;
    QPointF mStartPos;
    QPointF mCurrentPos;
    Qt::KeyboardModifiers mModifiers = Qt::NoModifier;
    QPointF mLockedPos;
    // The sheet's snap lines of a mouse change.
    std::unique_ptr<SnapContext> mSnapContext;
    bool mFinished = false;
};
