// Hover tracking of the editor scene: scheduling, the hit rule, the cursor and the hovered flags.
#include "graphics/HoverActor.h"

#include "core/UserDefault.h"
#include "graphics/DrawingView.h"
#include "graphics/GraphicsScene.h"
#include "graphics/HoverGraphics.h"
#include "graphics/ItemGraphics.h"
#include "graphics/ItemGroupGraphics.h"
#include "graphics/PreviewSheetGraphics.h"
#include "model/Project.h"
#include "model/PropertyKeys.h"
#include "util/DragManager.h"

#include <QGraphicsSceneHoverEvent>
#include <QMetaObject>
#include <QSet>

namespace {

// Holds the one observer shared by all actors of the process; it is null until one is set.
HoverActor::CursorObserver &cursorObserver()
{
    static HoverActor::CursorObserver observer = nullptr;
    return observer;
}

// The square in the top-right corner of a lower item through which it is hovered anyway (where
// its delete button sits).
constexpr double kCornerSquare = 5.0;

// Graphics that keep asking for another calculation cannot hold the GUI thread for ever.
constexpr int kMaximumPasses = 16;

} // namespace

HoverActor::HoverActor(GraphicsScene *scene) : SceneActor(scene)
{
    setAcceptHoverEvents(true);
    if (!scene)
        return;
    // The signature without arguments picks the overload that uses the pointer's position, and the
    // arguments of the signals are dropped.
    connect(scene, SIGNAL(displayModeChanged(DisplayMode)), this, SLOT(onScheduleCalculateHover()));
    connect(scene, SIGNAL(editItemGraphicsChanged()), this, SLOT(onScheduleCalculateHover()));
    if (Project *project = scene->project()) {
        connect(project, SIGNAL(didModifySheetList(SheetIndexList, DataTypes::ContainerModifyCommand)), this,
                SLOT(onScheduleCalculateHover()));
        connect(project, SIGNAL(contentOfItemsChanged()), this, SLOT(onScheduleCalculateHover()));
        connect(project, SIGNAL(currentSheetChanged()), this, SLOT(onScheduleCalculateHover()));
    }
    connect(DragManager::instance(), SIGNAL(dragFinished()), this, SLOT(onScheduleCalculateHover()));
}

void HoverActor::adoptMarker(QGraphicsItem *marker, const QGraphicsItem *owner)
{
    QGraphicsScene *own = owner ? owner->scene() : nullptr;
    if (!marker || !own)
        return;
    // Under an actor the marker enters the scene through its parent and is hidden together with
    // it. Without one it is added directly, unless it is in that scene already.
    auto *graphics = qobject_cast<GraphicsScene *>(own);
    if (HoverActor *actor = graphics ? graphics->hoverActor() : nullptr)
        marker->setParentItem(actor);
    else if (marker->scene() != own)
        own->addItem(marker);
}

void HoverActor::setCursorObserverForTesting(CursorObserver observer)
{
    cursorObserver() = observer;
}

// Nothing is drawn: the actor is there to receive events and to carry markers.
void HoverActor::paint(QPainter *, const QStyleOptionGraphicsItem *, QWidget *) {}

void HoverActor::hoverEnterEvent(QGraphicsSceneHoverEvent *event)
{
    onScheduleCalculateHover(event->scenePos());
}

void HoverActor::hoverMoveEvent(QGraphicsSceneHoverEvent *event)
{
    onScheduleCalculateHover(event->scenePos());
}

void HoverActor::hoverLeaveEvent(QGraphicsSceneHoverEvent *)
{
    // The pointer's position is looked up later, when the calculation runs, so graphics it has
    // left lose their hover.
    onScheduleCalculateHover();
}

void HoverActor::onScheduleCalculateHover()
{
    onScheduleCalculateHover(QPointF(0, 0));
}

void HoverActor::onScheduleCalculateHover(QPointF scenePos)
{
    // A hidden actor drops the request without marking it as pending, so the next request after it
    // is shown gets through.
    if (mHoverScheduled || !isVisible())
        return;
    mHoverScheduled = true;
    // Queued, so that the calculation does not run inside the event or model change that asked for
    // it.
    QMetaObject::invokeMethod(this, "onCalculateHover", Qt::QueuedConnection, Q_ARG(QPointF, scenePos));
}

void HoverActor::onCalculateHover(QPointF scenePos)
{
    // Every way out of this method clears the flag; if one left it set, all later requests would
    // be dropped.
    if (UserDefault::instance()->previewDrawingMode()) {
        mHoverScheduled = false;
        return;
    }
    // Exactly (0, 0) means no position: the pointer's, through the view (also when it lies
    // outside the viewport). Without a view there is nothing to hover.
    if (scenePos.x() == 0.0 && scenePos.y() == 0.0) {
        GraphicsScene *own = graphicsScene();
        DrawingView *view = own ? own->view() : nullptr;
        if (!view) {
            mHoverScheduled = false;
            return;
        }
        scenePos = view->mapToScene(view->viewport()->mapFromGlobal(QCursor::pos()));
    }
    // The flag stays set during the passes, so a request scheduled from within them is dropped. A
    // graphics that needs another pass has to ask through `recalculate`, and after 16 passes the
    // loop ends even if it still asks.
    for (int pass = 0; pass < kMaximumPasses && calculateOnce(scenePos); ++pass) {
    }
    mHoverScheduled = false;
}

void HoverActor::onPropertyDidChange(PropertyObserver *, PropertyKeyType propertyKey, QVariant, QVariant)
{
    if (propertyKey == PropertyKey::isDrawingViewScaling || propertyKey == PropertyKey::insertItem ||
        propertyKey == PropertyKey::removeItem || propertyKey == PropertyKey::reorderItem) {
        onScheduleCalculateHover();
    }
}

// The candidates are collected once and serve both purposes: the first with a cursor of its own
// decides the cursor, and the whole list becomes the hovered set.
bool HoverActor::calculateOnce(const QPointF &scenePos)
{
    if (UserDefault::instance()->previewDrawingMode())
        return false;
    const QList<HoverGraphics *> items = hoverCandidates(scenePos);
    QCursor cursor;
    HoverGraphics *owner = nullptr;
    for (HoverGraphics *graphics : items) {
        if (graphics->hoverCursor(cursor)) {
            owner = graphics;
            break;
        }
    }
    // Also runs without an owner, so that the cursor of the last one is taken away.
    updateCursor(owner, cursor);
    return updateHoveredItems(items);
}

QList<HoverGraphics *> HoverActor::hoverCandidates(const QPointF &scenePos) const
{
    QList<HoverGraphics *> found;
    QGraphicsScene *own = scene();
    if (!own)
        return found;
    GraphicsScene *graphics = graphicsScene();
    DrawingView *view = graphics ? graphics->view() : nullptr;
    // Needed for items that ignore the view's zoom: their extent in the scene can only be worked
    // out from the view's transform.
    const QTransform device = view ? view->viewportTransform() : QTransform();
    const QList<QGraphicsItem *> hits =
        own->items(scenePos, Qt::IntersectsItemBoundingRect, Qt::DescendingOrder, device);
    bool itemTaken = false;
    PreviewSheetGraphics *tile = nullptr;
    for (QGraphicsItem *hit : hits) {
        auto *hover = dynamic_cast<HoverGraphics *>(hit);
        if (!hover)
            continue;
        if (auto *itemGraphics = dynamic_cast<ItemGraphics *>(hit)) {
            // A group is passed over before the topmost place is given away, so its member below
            // can still take it.
            if (dynamic_cast<ItemGroupGraphics *>(itemGraphics))
                continue;
            if (!itemTaken) {
                itemTaken = true;
                found.append(hover);
                continue;
            }
            const QRectF bounds = itemGraphics->boundingRect();
            // In the item's own coordinates: for bounds from (0, 0) to (100, 60) the square spans
            // x 95 to 100 and y 0 to 5. A lower item counts while the pointer is in it, or
            // anywhere on the item if that is selected.
            const QRectF corner(bounds.right() - kCornerSquare, bounds.top(), kCornerSquare, kCornerSquare);
            if (itemGraphics->isSelected() || corner.contains(itemGraphics->mapFromScene(scenePos)))
                found.append(hover);
            continue;
        }
        if (auto *preview = dynamic_cast<PreviewSheetGraphics *>(hit)) {
            // Each later hit replaces the earlier one, so the lowest tile remains. It is appended
            // after the loop and is therefore the last to be asked for a cursor.
            tile = preview;
            continue;
        }
        found.append(hover);
    }
    if (tile)
        found.append(tile);
    return found;
}

void HoverActor::updateCursor(HoverGraphics *owner, const QCursor &cursor)
{
    // Nothing to do when there was no owner and still is none, whatever the cursor holds, or when
    // the same owner shows the same cursor.
    if (owner == mCursorOwner && (!owner || cursor == mCursor))
        return;
    mCursor = cursor;
    mCursorOwner = owner;
    if (owner)
        setCursor(cursor);
    else
        unsetCursor();
    if (cursorObserver())
        cursorObserver()(this, owner, cursor);
}

bool HoverActor::updateHoveredItems(const QList<HoverGraphics *> &items)
{
    // Compared as sets: going from A, B to B, C, A is told it is left, then C that it is entered,
    // and B hears nothing. Pointers from the last calculation may be dangling here, so they are
    // only compared until the registry confirms them.
    const QSet<HoverGraphics *> before(mHoveredItems.cbegin(), mHoveredItems.cend());
    const QSet<HoverGraphics *> after(items.cbegin(), items.cend());
    const QSet<HoverGraphics *> left = before - after;
    const QSet<HoverGraphics *> entered = after - before;
    bool again = false;
    for (HoverGraphics *graphics : left) {
        // A graphics destroyed since the last calculation, or inside an earlier call, is gone.
        if (!HoverGraphics::isRegistered(graphics))
            continue;
        bool recalculate = false;
        graphics->setHovered(false, recalculate);
        again = again || recalculate;
    }
    for (HoverGraphics *graphics : entered) {
        if (!HoverGraphics::isRegistered(graphics))
            continue;
        bool recalculate = false;
        graphics->setHovered(true, recalculate);
        again = again || recalculate;
    }
    // When only the stacking order changed, the old list with its old order stays.
    if (!left.isEmpty() || !entered.isEmpty())
        mHoveredItems = items;
    return again;
}
