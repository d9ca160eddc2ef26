// The editor scene's hover tracker. It lies above the page graphics over the whole scene and takes
// the scene's hover events, so that the graphics below never see them; instead it decides
// centrally, from the pointer position, which hover-aware graphics (`HoverGraphics`) count as
// hovered and which cursor the view shows. Requests from hover moves and model signals are
// coalesced: at most one calculation is pending, queued to the event loop, and it runs at the
// position of the first request of the burst. It is also the parent of the buttons and badges
// shown over the hovered item, and is hidden while a sheet orbit takes its snapshot.
#pragma once

#include "graphics/SceneActor.h"
#include "model/PropertyKeyType.h"

#include <QCursor>
#include <QList>
#include <QVariant>

class HoverGraphics;
class PropertyObserver;

class HoverActor : public SceneActor
{
    Q_OBJECT

public:
    explicit HoverActor(GraphicsScene *scene);

    void paint(QPainter *painter, const QStyleOptionGraphicsItem *option, QWidget *widget) override;

    // The state after the last calculation: the hovered graphics, the cursor's owner (null: the
    // actor shows no cursor of its own), the cursor last applied, and whether a calculation is
    // pending.
    QList<HoverGraphics *> hoveredItems() const { return mHoveredItems; }
    HoverGraphics *cursorOwner() const { return mCursorOwner; }
    QCursor appliedCursor() const { return mCursor; }
    bool isHoverScheduled() const { return mHoverScheduled; }

    // Puts a button or badge of an item's graphics into the owner's scene: under the scene's hover
    // actor, else (a scene without one) at its top level. Nothing without a scene.
    static void adoptMarker(QGraphicsItem *marker, const QGraphicsItem *owner);

    // Tests: told of every cursor the actor sets (with the owner) or unsets (null owner).
    using CursorObserver = void (*)(HoverActor *actor, HoverGraphics *owner, const QCursor &cursor);
    static void setCursorObserverForTesting(CursorObserver observer);

protected:
    void hoverEnterEvent(QGraphicsSceneHoverEvent *event) override;
    void hoverMoveEvent(QGraphicsSceneHoverEvent *event) override;
    void hoverLeaveEvent(QGraphicsSceneHoverEvent *event) override;

private slots:
    // Schedules a calculation at the pointer's current position.
    void onScheduleCalculateHover();
    // Schedules a calculation at a scene position (exactly (0, 0) counts as no position).
    void onScheduleCalculateHover(QPointF scenePos);
    void onCalculateHover(QPointF scenePos);
    // Zoom gestures and changes of the item lists of a layer ask for a new calculation.
    void onPropertyDidChange(PropertyObserver *property, PropertyKeyType propertyKey, QVariant oldValue,
                             QVariant newValue);

private:
    // One pass of the calculation; true when a hovered graphics asked for another one at once.
    bool calculateOnce(const QPointF &scenePos);
    // The hover-aware graphics under the scene point, in the order they count.
    QList<HoverGraphics *> hoverCandidates(const QPointF &scenePos) const;
    void updateCursor(HoverGraphics *owner, const QCursor &cursor);
    bool updateHoveredItems(const QList<HoverGraphics *> &items);

    HoverGraphics *mCursorOwner = nullptr;
    QCursor mCursor;
    QList<HoverGraphics *> mHoveredItems;
    bool mHoverScheduled = false;
};
