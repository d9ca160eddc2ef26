// Red-eye marker: layout from the model, drags through the geometry arithmetic, and its look.
#include "graphics/RedEyeRemovalGraphics.h"

#include "core/UserDefault.h"
#include "graphics/GeometryChangeState.h"
#include "model/ImageEffects/RedEye.h"
#include "util/Utilities.h"

#include <QGraphicsSceneMouseEvent>
#include <QPainter>
#include <QPen>

#include <cmath>

namespace {

// Turns mouse drags on a red-eye marker into changes of the model's rectangle and lays the marker
// out again from that rectangle. The rectangle is held in fractions of the parent's size, so
// updateGeometry multiplies by that size and applyChange divides by it. Drags on the ellipse and
// on a handle both pass through applyMouseMove to applyChange, which writes the model and then
// calls updateGeometry. Neither mouse move handler calls the base class, so the toolkit never
// moves an item itself.
constexpr int kCorners[] = {LeftEdge | TopEdge, RightEdge | TopEdge, LeftEdge | BottomEdge,
                            RightEdge | BottomEdge};

} // namespace

RedEyeRemovalPicker::RedEyeRemovalPicker(int corner, RedEyeRemovalGraphics *owner)
    : QGraphicsItem(owner), mCorner(corner), mOwner(owner)
{
    setFlag(ItemIgnoresTransformations);
    // The toolkit's press handler ignores a press on an item that is neither selectable nor
    // movable, and mouseMoveEvent would then not be called.
    setFlag(ItemIsMovable);
}

QRectF RedEyeRemovalPicker::boundingRect() const
{
    // Centred on the item's origin, so that setPos with a corner point puts the middle of the 9 by
    // 9 handle on that corner.
    return QRectF(-handleRadius, -handleRadius, 2 * handleRadius, 2 * handleRadius);
}

void RedEyeRemovalPicker::paint(QPainter *painter, const QStyleOptionGraphicsItem *, QWidget *)
{
    painter->setRenderHint(QPainter::Antialiasing);
    painter->setPen(QPen(Qt::white, 1));
    painter->setBrush(mOwner && mOwner->isSelected() ? UserDefault::selectionColor() : QColor(Qt::blue));
    painter->drawEllipse(boundingRect());
}

void RedEyeRemovalPicker::mouseMoveEvent(QGraphicsSceneMouseEvent *event)
{
    if (mOwner)
        mOwner->applyMouseMove(mCorner, event);
}

RedEyeRemovalGraphics::RedEyeRemovalGraphics(RedEye *redEye, QGraphicsItem *parent)
    : QGraphicsObject(parent), mRedEye(redEye)
{
    setFlag(ItemIsMovable);
    setFlag(ItemIsSelectable);
    // The handles are child items, so they are deleted with the marker. They must exist before
    // updateGeometry runs, because it places them.
    for (const int corner : kCorners)
        mPickers.append(new RedEyeRemovalPicker(corner, this));
    updateGeometry();
}

RedEye *RedEyeRemovalGraphics::redEye() const
{
    return mRedEye.data();
}

QSizeF RedEyeRemovalGraphics::parentSize() const
{
    const QGraphicsItem *parent = parentItem();
    return parent ? parent->boundingRect().size() : QSizeF();
}

QRectF RedEyeRemovalGraphics::eyeRect() const
{
    const RedEye *eye = mRedEye.data();
    const QRectF rect = eye ? eye->eyeRect() : QRectF();
    return isFinite(rect) ? rect : QRectF();
}

QRectF RedEyeRemovalGraphics::boundingRect() const
{
    if (!parentItem())
        return QRectF();
    const QSizeF size = parentSize();
    const QRectF eye = eyeRect();
    // A rectangle of negative extent (from a file) is drawn where it lies.
    return QRectF(0, 0, eye.width() * size.width(), eye.height() * size.height()).normalized();
}

QPainterPath RedEyeRemovalGraphics::shape() const
{
    QPainterPath path;
    path.addEllipse(boundingRect());
    return path;
}

void RedEyeRemovalGraphics::updateGeometry()
{
    if (!parentItem())
        return;
    const QSizeF size = parentSize();
    const QRectF eye = eyeRect();
    setPos(eye.left() * size.width(), eye.top() * size.height());
    prepareGeometryChange();
    // On a parent of 400 by 200, the eye (0.25, 0.5, 0.1, 0.2) sits at (100, 100) with bounds of
    // 40 by 40.
    const QRectF bounds = boundingRect();
    for (RedEyeRemovalPicker *picker : std::as_const(mPickers))
        picker->setPos(pointOfEdges(bounds, picker->corner()));
}

void RedEyeRemovalGraphics::applyMouseMove(int flags, QGraphicsSceneMouseEvent *event)
{
    // Subtracting two mapped points cancels the item's position and leaves the step in item
    // coordinates.
    const QPointF delta = mapFromScene(event->scenePos()) - mapFromScene(event->lastScenePos());
    applyChange(flags, delta);
}

void RedEyeRemovalGraphics::applyChange(int flags, const QPointF &delta)
{
    RedEye *eye = mRedEye.data();
    const QSizeF size = parentSize();
    // An empty size would lead to a division by zero below.
    if (!eye || size.isEmpty())
        return;
    const QRectF current = eye->eyeRect();
    // An eye from a file whose rectangle is not a number has nothing to move.
    if (!isFinite(current))
        return;
    const QPointF normalised(delta.x() / size.width(), delta.y() / size.height());
    GeometryLimits limits;
    limits.minimumWidth = MinimumEyeSize;
    limits.minimumHeight = MinimumEyeSize;
    GeometryChangeState state(current, limits);
    // A move hands over the step itself, a resize the corner's new position. For the eye (0.25,
    // 0.5, 0.1, 0.2) and a step of (0.05, 0.05), the bottom right corner goes from (0.35, 0.7) to
    // (0.4, 0.75).
    if (flags == MoveFlag)
        state.apply(3, flags, normalised);
    else
        state.apply(1, flags, pointOfEdges(current, flags) + normalised);
    const QRectF changed = state.rect;
    // The toolkit compares rectangles with a fuzzy comparison of their coordinates.
    if (changed == current)
        return;
    // The model is written first, since updateGeometry reads the rectangle back from it.
    eye->setEyeRect(changed);
    updateGeometry();
}

void RedEyeRemovalGraphics::paint(QPainter *painter, const QStyleOptionGraphicsItem *, QWidget *)
{
    QPen pen(Qt::white, 0, Qt::DashLine);
    pen.setCosmetic(true);
    painter->setRenderHint(QPainter::Antialiasing);
    painter->setPen(pen);
    // Only the outline is painted, but shape is the whole ellipse, so the marker can be grabbed
    // inside too.
    painter->setBrush(Qt::NoBrush);
    painter->drawPath(shape());
}

void RedEyeRemovalGraphics::mouseMoveEvent(QGraphicsSceneMouseEvent *event)
{
    applyMouseMove(MoveFlag, event);
}

QVariant RedEyeRemovalGraphics::itemChange(GraphicsItemChange change, const QVariant &value)
{
    // This change is reported after the selection has switched, so the repainted handles read the
    // new state for their colour.
    if (change == ItemSelectedHasChanged) {
        for (RedEyeRemovalPicker *picker : std::as_const(mPickers))
            picker->update();
        emit selectionChanged();
    }
    return QGraphicsObject::itemChange(change, value);
}
