// The editor scene's drop actor. The scene keeps two over the whole scene, both always active: the
// lower one (automatic-layout mode 0) drops photos into image boxes anywhere in the box and onto
// page backgrounds and takes the item-clipboard drags; the upper one (mode 1) turns photo drops on
// a page into automatic layout, counts an item as hit only near its middle and refuses
// item-clipboard drags. The scene offers a drag to the upper actor first; the lower one handles it
// only while the upper one refuses it.
//
// Every drag event is analysed into a `DropState`; the drag is accepted when the state has an
// action, the state's indicators are shown as child items, and on the drop the state goes to
// exactly one drop handler.
#pragma once

#include "graphics/DropState.h"
#include "graphics/SceneActor.h"

#include <QList>
#include <QString>

class QGraphicsSceneDragDropEvent;

class DragDropActor : public SceneActor
{
    Q_OBJECT

public:
    DragDropActor(GraphicsScene *scene, int autoLayoutMode);
    ~DragDropActor() override;

    // 1 for the upper actor, 0 for the lower one.
    int autoLayoutMode() const { return mAutoLayoutMode; }

    // Brings back the empty state, which removes the indicators of the last state.
    void clearDropState();

    // The two steps of every drag event: what the drag would do here (the event's drop action is
    // set where the drop proposes its own), and showing that state.
    DropState analyseDrag(QGraphicsSceneDragDropEvent *event);
    void applyDropState(const DropState &state);

    // The state the indicators show, and the indicator items (children of the actor).
    const DropState &dropState() const { return mDropState; }
    QList<QGraphicsItem *> indicatorItems() const { return mIndicatorItems; }

    // The handler the last drop was dispatched to (its member name), empty when none applied.
    QString lastDropHandler() const { return mLastDropHandler; }

    // The theme-pack element type of the sheet side that photos dropped at a page position are
    // laid out on: 128 on a back cover; on a cover the halves 256 and 512 (a poster: 1), the
    // whole sheet 8 (a poster, or the calendar cover of a calendar: 1); elsewhere the pages 2 and
    // 4, the whole sheet 8 (the calendar cover of a calendar: 1).
    static int autoLayoutElementType(const Sheet *sheet, DataTypes::BackgroundPosition position);

    // The drop handlers, one per kind of drop; each returns true when it handled the drop.
    // Photos on a page side go through the theme-pack layout engine in one step "Auto Layout";
    // photos into boxes and a background on one page register in the background; a background
    // for the whole project (asked in the page overview) is one step.
    bool dropPhotosWithAutoLayout(const DropState &state);
    bool dropPhotosOnImageBoxes(const DropState &state);
    bool dropImageContent(const DropState &state, QGraphicsSceneDragDropEvent *event);
    bool dropBackground(const DropState &state, QGraphicsSceneDragDropEvent *event);
    bool dropClipboardItems(const DropState &state, QGraphicsSceneDragDropEvent *event);
    bool dropStickers(const DropState &state, QGraphicsSceneDragDropEvent *event);
    bool dropText(const DropState &state, QGraphicsSceneDragDropEvent *event);
    bool dropReferenceLine(const DropState &state, QGraphicsSceneDragDropEvent *event);
    bool dropSheets(const DropState &state, QGraphicsSceneDragDropEvent *event);

    void paint(QPainter *painter, const QStyleOptionGraphicsItem *option, QWidget *widget) override;

protected:
    void dragEnterEvent(QGraphicsSceneDragDropEvent *event) override;
    void dragLeaveEvent(QGraphicsSceneDragDropEvent *event) override;
    void dragMoveEvent(QGraphicsSceneDragDropEvent *event) override;
    void dropEvent(QGraphicsSceneDragDropEvent *event) override;

private slots:
    void onDragEnded();

private:
    // Enter and move alike: analyse, show, accept when there is an action, tell the drag manager.
    void handleDragEvent(QGraphicsSceneDragDropEvent *event);
    // The handler the state calls for, run; false when none applies.
    bool dispatchDrop(const DropState &state, QGraphicsSceneDragDropEvent *event);
    // The empty state, and no indicator items left.
    void resetIndicators();
    void deleteIndicatorItems();
    // The part of the analysis for drags that need a sheet under the point.
    void analyseSheetDrop(DropState &state, QGraphicsSceneDragDropEvent *event);
    // Asks where a dropped background goes: 1 the whole project, 0 this page, -1 neither
    // (cancelled, or the box was closed).
    int askBackgroundTarget();

    DropState mDropState;
    QList<QGraphicsItem *> mIndicatorItems;
    int mAutoLayoutMode = 0;
    QString mLastDropHandler;
};
