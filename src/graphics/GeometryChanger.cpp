// Geometry changer: the grouped change, axis lock, rectangle rules, snapping, rotation and
// control points.
#include "graphics/GeometryChanger.h"

#include "graphics/ControlPointPicker.h"
#include "graphics/GeometryChangeState.h"
#include "graphics/GraphicsScene.h"
#include "graphics/ItemGraphics.h"
#include "graphics/RectPointPicker.h"
#include "graphics/SheetGraphics.h"
#include "graphics/Snapper.h"
#include "gui/DocumentManager.h"
#include "model/Item.h"
#include "model/ItemStyle.h"
#include "model/Project.h"
#include "model/PropertyObserver.h"
#include "model/RootPropertyObserver.h"
#include "model/ShapePath.h"
#include "util/Utilities.h"

#include <QGraphicsSceneMouseEvent>
#include <QKeyEvent>
#include <QLineF>

#include <cmath>

// Turns the mouse moves and keys of one gesture into changes of one item's geometry. Each event
// stores position, modifiers and kind in the members, and applyChange then works from those. Move
// and resize steps first take back what the gesture wrote and then start from the original
// rectangle; rotation and control points are set outright from the pointer position. start must
// run before any event, because it finds the undo root and notes whether this changer owns the
// grouped change. After finish the object ignores further events and waits for its deletion.
GeometryChanger::GeometryChanger(ItemGraphics *itemGraphics, QGraphicsItem *handle, const QPointF &scenePos)
    : mStartPos(isFinite(scenePos) ? scenePos : QPointF()), mCurrentPos(mStartPos)
{
    start(itemGraphics, handle);
}

GeometryChanger::GeometryChanger(ItemGraphics *itemGraphics, QGraphicsItem *handle,
                                 QGraphicsSceneMouseEvent *event)
{
    if (event) {
        // The change starts at the first move: the way from the press to it is not applied, so a
        // change started again in the middle of a drag (after a key) goes on from where it is.
        mStartPos = isFinite(event->scenePos()) ? event->scenePos() : QPointF();
        mCurrentPos = mStartPos;
        mModifiers = event->modifiers();
    }
    start(itemGraphics, handle);
    // The candidate lines are collected once, now. A move carries the other selected boxes along,
    // so where they stand at the start is no place to snap to.
    if (itemGraphics) {
        // This has to follow start, which sets mKind.
        QList<const Item *> carried;
        GraphicsScene *scene = itemGraphics->graphicsScene();
        if (mKind == ItemGraphics::Move && scene) {
            const QList<ItemGraphics *> selected = scene->selectedItemGraphics();
            for (const ItemGraphics *graphics : selected) {
                if (graphics != itemGraphics && graphics->item())
                    carried.append(graphics->item());
            }
        }
        mSnapper = std::make_unique<Snapper>(itemGraphics, carried);
    }
}

// Defined here, where Snapper is a complete type: the header only declares it, and the unique_ptr
// needs the full class to delete it.
GeometryChanger::~GeometryChanger() = default;

Item *GeometryChanger::item() const
{
    return mItem.data();
}

ItemGraphics *GeometryChanger::itemGraphics() const
{
    return mItemGraphics.data();
}

void GeometryChanger::start(ItemGraphics *itemGraphics, QGraphicsItem *handle)
{
    mItem = itemGraphics ? itemGraphics->item() : nullptr;
    mItemGraphics = itemGraphics;
    mHandle = handle;
    if (!itemGraphics)
        return;
    mRoot = PropertyObserver::rootObserver(mItem.data());
    // The graphics are handed this changer and can read its handle, positions and modifiers, so
    // those are set before this call.
    mKind = itemGraphics->geometryChangeKind(this);
    // Only a group that this registration opened belongs to the changer. If one was open already,
    // mGroupOpened stays false, and neither revertChange nor finish touches it.
    const bool openBefore = PropertyObserver::isGroupedChangeOpen(mItem.data());
    itemGraphics->registerGeometryUndo(this);
    mGroupOpened = !openBefore && PropertyObserver::isGroupedChangeOpen(mItem.data());
    connect(DocumentManager::instance(), &DocumentManager::willRemoveProject, this,
            &GeometryChanger::onWillRemoveProject);
}

// Also fails when the graphics now show a different item. After true, callers may use
// mItemGraphics and mItem without checking them; after false, the changer is finished and they
// must return at once.
bool GeometryChanger::isAlive()
{
    if (mFinished)
        return false;
    if (mItemGraphics && mItem && mItemGraphics->item() == mItem.data())
        return true;
    finish();
    return false;
}

void GeometryChanger::onWillRemoveProject(Project *project)
{
    if (mFinished)
        return;
    // With the item gone there is no telling which project it belonged to, so the removal of
    // whichever project ends the change.
    if (!mItem || mItem->project() == project)
        finish();
}

void GeometryChanger::mouseMove(QGraphicsSceneMouseEvent *event)
{
    if (!event || !isAlive())
        return;
    mModifiers = event->modifiers();
    mKind = mItemGraphics->geometryChangeKind(this);
    // A position that is not finite keeps the last good one, while the new modifiers and kind
    // still count.
    if (isFinite(event->scenePos()))
        mCurrentPos = event->scenePos();
    applyAxisLock();
    applyChange();
}

// Returns true for Escape alone. Other keys return false even though they apply a step, and keys
// that are not arrows apply the change again with the new modifiers and kind.
bool GeometryChanger::handleKey(QKeyEvent *event)
{
    if (!event || !isAlive())
        return false;
    if (event->key() == Qt::Key_Escape) {
        revertChange();
        return true;
    }
    mModifiers = event->modifiers();
    // The release of a modifier key still reports that key among the modifiers.
    if (event->type() == QEvent::KeyRelease) {
        switch (event->key()) {
        case Qt::Key_Shift:
            mModifiers &= ~Qt::ShiftModifier;
            break;
        case Qt::Key_Control:
            mModifiers &= ~Qt::ControlModifier;
            break;
        case Qt::Key_Alt:
            mModifiers &= ~Qt::AltModifier;
            break;
        case Qt::Key_Meta:
            mModifiers &= ~Qt::MetaModifier;
            break;
        default:
            break;
        }
    }
    mKind = mItemGraphics->geometryChangeKind(this);
    const double factor = mKind == ItemGraphics::Move && (mModifiers & Qt::ShiftModifier) ? 10 : 1;
    const SheetGraphics *sheet = mItemGraphics->sheetGraphics();
    const double scale = sheet ? sheet->deviceScale() : 1.0;
    // With a device scale of 3, a step is 3 scene units, or 30 for a move with Shift. Without a
    // sheet, or with a scale that is zero, negative or not finite, the scale counts as 1.
    const double step = factor * (scale > 0 && std::isfinite(scale) ? scale : 1.0);
    switch (event->key()) {
    case Qt::Key_Left:
        mCurrentPos.rx() -= step;
        break;
    case Qt::Key_Right:
        mCurrentPos.rx() += step;
        break;
    case Qt::Key_Up:
        mCurrentPos.ry() -= step;
        break;
    case Qt::Key_Down:
        mCurrentPos.ry() += step;
        break;
    default:
        break;
    }
    applyChange();
    return false;
}

void GeometryChanger::revertChange()
{
    if (mGroupOpened && mRoot)
        mRoot->revertGroupedChange();
}

void GeometryChanger::applyAxisLock()
{
    if (mKind == ItemGraphics::Move && (mModifiers & Qt::ShiftModifier)) {
        const double dx = mCurrentPos.x() - mStartPos.x();
        const double dy = mCurrentPos.y() - mStartPos.y();
        // The longer way wins: from (10, 10) to (30, 15) the distances are 20 and 5, giving (30,
        // 10). Equal distances lock to the vertical.
        mLockedPos = std::abs(dx) > std::abs(dy) ? QPointF(mCurrentPos.x(), mStartPos.y())
                                                 : QPointF(mStartPos.x(), mCurrentPos.y());
        mAxisLocked = true;
        return;
    }
    mLockedPos = QPointF(0, 0);
    mAxisLocked = false;
}

void GeometryChanger::applyChange()
{
    ItemGraphics *graphics = mItemGraphics.data();
    Item *item = mItem.data();
    if (!graphics || !item)
        return;
    switch (mKind) {
    case ItemGraphics::ResizeByEdges:
    case ItemGraphics::ProportionalResize:
    case ItemGraphics::Move: {
        // Must come before the rectangle is read, so that `before` is the one at the start.
        // Otherwise displacements would add up: a drag reaching 5 and then 8 would end at 13.
        revertChange();
        int edges = MiddleEdge;
        if (mKind != ItemGraphics::Move) {
            const auto *picker = mHandle && mHandle->type() == RectPointPicker::Type
                                     ? static_cast<RectPointPicker *>(mHandle)
                                     : nullptr;
            // The type check makes the cast valid; a resize without such a handle goes on with no
            // edges.
            edges = picker ? picker->edges() : 0;
        }
        const QRectF before = graphics->geometryChangeRect(this);
        const QPointF offset = graphics->geometryChangeOffset(this);
        // Items of no size or of a geometry that is not finite (from a file) are not changed.
        if (!isFinite(before) || before.isEmpty() || !isFinite(offset))
            return;
        GeometryChangeState state(before, graphics->geometryLimits(this));
        // A clamped step is not snapped, and the lines on screen stay as they are.
        if (state.apply(mKind, edges, offset) == 0 && mSnapper)
            graphics->showMagnetLines(mSnapper->snap(state, edges, mKind));
        // Checked again because snapping comes after the limits. Returning here leaves the item at
        // its start geometry, which the revert has restored.
        if (!isFinite(state.rect))
            return;
        // Points and sizes compare fuzzily.
        if (state.rect.topLeft() == before.topLeft() && state.rect.size() == before.size())
            return;
        graphics->applyGeometryChange(this, state.rect, before);
        return;
    }
    case ItemGraphics::Rotation: {
        const QPointF centre = graphics->mapToScene(item->boundingRect().center());
        const QPointF up(centre.x(), centre.y() - 20);
        // The angle runs clockwise from straight up: a pointer right of the centre gives 90, below
        // it 180, left of it 270. Only the direction of `up` matters, not its distance of 20.
        double angle = QLineF(mCurrentPos, centre).angleTo(QLineF(up, centre));
        if (!std::isfinite(angle))
            return;
        angle = std::round(angle);
        if (mModifiers & Qt::ShiftModifier) {
            // Goes up to the next multiple of 45: 46 becomes 90, while 45 stays. The loop relies
            // on the rounding above, since an angle such as 50.4 would never meet a multiple
            // exactly.
            while (std::fmod(angle, 45.0) != 0)
                angle += 1;
        }
        item->setRotation(angle);
        return;
    }
    case ItemGraphics::ControlPointMove: {
        const auto *picker = mHandle && mHandle->type() == ControlPointPicker::Type
                                 ? static_cast<ControlPointPicker *>(mHandle)
                                 : nullptr;
        ItemStyle *style = item->itemStyle();
        ShapePath *shape = style ? style->shapePath() : nullptr;
        if (!picker || !shape || picker->index() < 0 || picker->index() >= shape->controlPoints().size())
            return;
        // The pointer is mapped into item coordinates, and the outline decides where the point may
        // go before it is stored.
        const QPointF point =
            shape->constrainControlPoint(picker->index(), graphics->mapFromScene(mCurrentPos), item->size());
        if (!isFinite(point))
            return;
        shape->setControlPoint(picker->index(), point);
        return;
    }
    default:
        return;
    }
}

void GeometryChanger::finish()
{
    if (mFinished)
        return;
    // Set first, so that a call coming back in while the change is being closed returns at once.
    mFinished = true;
    if (mGroupOpened && mRoot)
        mRoot->endGroupedChange();
    mGroupOpened = false;
    if (ItemGraphics *graphics = mItemGraphics.data()) {
        graphics->showMagnetLines(nullptr);
        // The graphics forget a changer that finishes by itself.
        if (graphics->geometryChanger() == this)
            graphics->setGeometryChanger(nullptr);
    }
    mHandle = nullptr;
    mItemGraphics.clear();
    mSnapper.reset();
    // Deletion is deferred because finish can run inside this object's own mouseMove or handleKey,
    // by way of isAlive.
    deleteLater();
}
