/*
 * Turns mouse input on one tile into calls on its grid and paints the frame from state that the
 * container holds. Hover events and selection changes are written to the container, and painting
 * reads them back from there. A press first has the grid remember its selection, then changes it,
 * and the release has the grid compare and report. Press and release share one flag, so that the
 * toolkit's own handling sees both halves of a click or neither.
 */
#include "graphics/GridThumbGraphics.h"

#include "graphics/GridContainerGraphics.h"
#include "graphics/GridGraphics.h"

#include <QGraphicsScene>
#include <QGraphicsSceneMouseEvent>
#include <QPainter>

GridThumbGraphics::GridThumbGraphics(GridContainerGraphics *container, bool selectable)
    : QGraphicsRectItem(container)
{
    setFlag(QGraphicsItem::ItemIgnoresTransformations, true);
    setFlag(QGraphicsItem::ItemIsSelectable, selectable);
    // The tile item and its buttons and busy sign stay inside the frame: a frame outside the
    // painted area is skipped with everything in it.
    setFlag(QGraphicsItem::ItemContainsChildrenInShape, true);
    setAcceptHoverEvents(true);
}

GridContainerGraphics *GridThumbGraphics::container() const
{
    // Null when the parent item is missing or of another class, so callers test the result before
    // using it.
    return dynamic_cast<GridContainerGraphics *>(parentItem());
}

void GridThumbGraphics::paint(QPainter *painter, const QStyleOptionGraphicsItem *, QWidget *)
{
    const GridContainerGraphics *owner = container();
    const GridGraphics *grid = owner ? owner->grid() : nullptr;
    if (!owner || !grid)
        return;
    QPen pen;
    QBrush brush(Qt::NoBrush);
    // Selection wins over hover: a tile that is both gets the selection look alone.
    if (owner->isSelected()) {
        pen = grid->selectionPen();
        brush = QBrush(grid->selectionFill());
    } else if (owner->isHovered()) {
        pen = QPen(QBrush(Qt::darkGray, Qt::SolidPattern), 2, Qt::SolidLine, Qt::SquareCap, Qt::BevelJoin);
    } else {
        return;
    }
    // A stroke is centred on its path, so the path is moved inward by half the pen width. With the
    // 2-wide hover pen that is 1 on each side, and the outer edge of the stroke meets the bounding
    // rectangle instead of being cut.
    const double half = pen.widthF() / 2.0;
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing, true);
    painter->setPen(pen);
    painter->setBrush(brush);
    painter->drawRoundedRect(boundingRect().adjusted(half, half, -half, -half), pen.widthF(), pen.widthF(),
                             Qt::AbsoluteSize);
    painter->restore();
}

void GridThumbGraphics::hoverEnterEvent(QGraphicsSceneHoverEvent *event)
{
    if (GridContainerGraphics *owner = container())
        owner->setHovered(true);
    QGraphicsRectItem::hoverEnterEvent(event);
}

void GridThumbGraphics::hoverLeaveEvent(QGraphicsSceneHoverEvent *event)
{
    if (GridContainerGraphics *owner = container())
        owner->setHovered(false);
    QGraphicsRectItem::hoverLeaveEvent(event);
}

void GridThumbGraphics::mousePressEvent(QGraphicsSceneMouseEvent *event)
{
    // Set anew at each press, because a Shift range leaves it false.
    mForwardPress = true;
    GridContainerGraphics *owner = container();
    GridGraphics *grid = owner ? owner->grid() : nullptr;
    const int index = owner ? owner->index() : -1;
    if (grid) {
        // Has to come before the selection changes below, otherwise the state before the click is
        // lost.
        grid->rememberSelection();
        // Mode 1 keeps a single tile: with the selection emptied first, even a Control click
        // cannot add to it.
        if (grid->selectionMode() == 1 && scene()) {
            scene()->clearSelection();
        } else if (grid->selectionMode() == 2 && event->modifiers() == Qt::ShiftModifier &&
                   !grid->selectedIndexes().isEmpty()) {
            // A range from the selection to this tile, instead of the toolkit's own selection.
            grid->selectRangeTo(index);
            mForwardPress = false;
        }
    }
    if (mForwardPress)
        QGraphicsRectItem::mousePressEvent(event);
    // The frame takes the press in every selection mode, so that the move and the release of the
    // same button reach it as well.
    event->accept();
    // The delegate may rebuild the grid from here: the grid is asked again afterwards.
    if (grid)
        grid->tilePressed(index, event);
}

void GridThumbGraphics::mouseMoveEvent(QGraphicsSceneMouseEvent *event)
{
    GridContainerGraphics *owner = container();
    if (GridGraphics *grid = owner ? owner->grid() : nullptr)
        grid->tileMouseMoved(owner->index(), event);
}

void GridThumbGraphics::mouseReleaseEvent(QGraphicsSceneMouseEvent *event)
{
    // After a Shift range the toolkit's release would reduce the selection to this one tile.
    if (mForwardPress)
        QGraphicsRectItem::mouseReleaseEvent(event);
    GridContainerGraphics *owner = container();
    if (GridGraphics *grid = owner ? owner->grid() : nullptr)
        grid->emitSelectionChangedIfNeeded();
}

// The default handler would run the press handling a second time, so it is not called here.
void GridThumbGraphics::mouseDoubleClickEvent(QGraphicsSceneMouseEvent *)
{
    GridContainerGraphics *owner = container();
    if (GridGraphics *grid = owner ? owner->grid() : nullptr)
        grid->tileDoubleClicked(owner->index());
}

QVariant GridThumbGraphics::itemChange(GraphicsItemChange change, const QVariant &value)
{
    // Sent after the toolkit's flag has changed, whether by a click, by the grid or by clearing
    // the scene's selection, so the container follows each of these routes.
    if (change == QGraphicsItem::ItemSelectedHasChanged) {
        if (GridContainerGraphics *owner = container())
            owner->setSelected(value.toBool(), true);
    }
    return QGraphicsRectItem::itemChange(change, value);
}
