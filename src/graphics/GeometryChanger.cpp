// Geometry changer: the grouped change, axis lock, rectangle rules, rotation and control points.
#include "graphics/GeometryChanger.h"

#include "graphics/ControlPointPicker.h"
#include "graphics/GeometryChangeState.h"
#include "graphics/ItemGraphics.h"
#include "graphics/RectPointPicker.h"
#include "graphics/SheetGraphics.h"
#include "model/Item.h"
#include "model/ItemStyle.h"
#include "model/PropertyObserver.h"
#include "model/ShapePath.h"

#include <QGraphicsSceneMouseEvent>
#include <QKeyEvent>
#include <QLineF>

#include <cmath>

GeometryChanger::GeometryChanger(ItemGraphics *itemGraphics, QGraphicsItem *handle, const QPointF &scenePos)
    : mStartPos(scenePos), mCurrentPos(scenePos)
{
    start(itemGraphics, handle);
}

GeometryChanger::GeometryChanger(ItemGraphics *itemGraphics, QGraphicsItem *handle,
                                 QGraphicsSceneMouseEvent *event)
{
    if (event) {
        // A drag starts where the button went down, so that the item keeps its offset from the
        // pointer from the first move on.
        mStartPos = (event->buttons() & Qt::LeftButton) ? event->buttonDownScenePos(Qt::LeftButton)
                                                        : event->scenePos();
        mCurrentPos = mStartPos;
        mModifiers = event->modifiers();
    }
    if (itemGraphics) {
        mSnapContext = std::make_unique<SnapContext>(itemGraphics);
        itemGraphics->updateSheetGuides(*mSnapContext);
    }
    start(itemGraphics, handle);
}

void GeometryChanger::start(ItemGraphics *itemGraphics, QGraphicsItem *handle)
{
    mItem = itemGraphics ? itemGraphics->item() : nullptr;
    mItemGraphics = itemGraphics;
    mHandle = handle;
    if (!itemGraphics)
        return;
    mKind = itemGraphics->geometryChangeKind(this);
    itemGraphics->registerGeometryUndo(this);
}

void GeometryChanger::mouseMove(QGraphicsSceneMouseEvent *event)
{
    ItemGraphics *graphics = mItemGraphics.data();
    if (!event || !graphics || mFinished)
        return;
    mModifiers = event->modifiers();
    mKind = graphics->geometryChangeKind(this);
    mCurrentPos = event->scenePos();
    applyAxisLock();
    applyChange();
}

bool GeometryChanger::handleKey(QKeyEvent *event)
{
    ItemGraphics *graphics = mItemGraphics.data();
    if (!event || !graphics || mFinished)
        return false;
    if (event->key() == Qt::Key_Escape) {
        PropertyObserver::revertGroupedChange(mItem);
        return true;
    }
    mModifiers = event->modifiers();
    mKind = graphics->geometryChangeKind(this);
    const double factor = mKind == ItemGraphics::Move && (mModifiers & Qt::ShiftModifier) ? 10 : 1;
    const SheetGraphics *sheet = graphics->sheetGraphics();
    const double scale = sheet ? sheet->deviceScale() : 1.0;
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

void GeometryChanger::applyAxisLock()
{
    if (mKind == ItemGraphics::Move && (mModifiers & Qt::ShiftModifier)) {
        const double dx = mCurrentPos.x() - mStartPos.x();
        const double dy = mCurrentPos.y() - mStartPos.y();
        mLockedPos = std::abs(dx) > std::abs(dy) ? QPointF(mCurrentPos.x(), mStartPos.y())
                                                 : QPointF(mStartPos.x(), mCurrentPos.y());
        return;
    }
    mLockedPos = QPointF(0, 0);
}

void GeometryChanger::applyChange()
{
    ItemGraphics *graphics = mItemGraphics.data();
    if (!graphics || !mItem)
        return;
    switch (mKind) {
    case ItemGraphics::ResizeByEdges:
    case ItemGraphics::ProportionalResize:
    case ItemGraphics::Move: {
        PropertyObserver::revertGroupedChange(mItem);
        int edges = MiddleEdge;
        if (mKind != ItemGraphics::Move) {
            const auto *picker = mHandle && mHandle->type() == RectPointPicker::Type
                                     ? static_cast<RectPointPicker *>(mHandle)
                                     : nullptr;
            edges = picker ? picker->edges() : 0;
        }
        const QRectF before = graphics->geometryChangeRect(this);
        const QPointF offset = graphics->geometryChangeOffset(this);
        GeometryChangeState state(before, graphics->geometryLimits(this));
        state.apply(mKind, edges, offset);
        // Points and sizes compare fuzzily.
        if (state.rect.topLeft() == before.topLeft() && state.rect.size() == before.size())
            return;
        graphics->applyGeometryChange(this, state.rect, before);
        return;
    }
    case ItemGraphics::Rotation: {
        const QPointF centre = graphics->mapToScene(mItem->boundingRect().center());
        const QPointF up(centre.x(), centre.y() - 20);
        double angle = QLineF(mCurrentPos, centre).angleTo(QLineF(up, centre));
        angle = std::round(angle);
        if (mModifiers & Qt::ShiftModifier) {
            while (std::fmod(angle, 45.0) != 0)
                angle += 1;
        }
        mItem->setRotation(angle);
        return;
    }
    case ItemGraphics::ControlPointMove: {
        const auto *picker = mHandle && mHandle->type() == ControlPointPicker::Type
                                 ? static_cast<ControlPointPicker *>(mHandle)
                                 : nullptr;
        ItemStyle *style = mItem->itemStyle();
        ShapePath *shape = style ? style->shapePath() : nullptr;
        if (!picker || !shape)
            return;
        const QPointF point =
            shape->constrainControlPoint(picker->index(), graphics->mapFromScene(mCurrentPos), mItem->size());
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
    mFinished = true;
    PropertyObserver::endGroupedChange(mItem);
    if (ItemGraphics *graphics = mItemGraphics.data()) {
        graphics->showMagnetLines(nullptr);
        // The graphics forget a changer that finishes by itself.
        if (graphics->geometryChanger() == this)
            graphics->setGeometryChanger(nullptr);
    }
    mHandle = nullptr;
    mItemGraphics.clear();
    mSnapContext.reset();
    deleteLater();
}
