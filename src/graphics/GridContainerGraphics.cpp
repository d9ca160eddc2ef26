/*
 * Builds one tile from a frame, a caption and the delegate's item, lays them out in the
 * container's own coordinates and passes selection between frame and grid. The grid first puts the
 * container into its cell and then calls layoutInCell, which also records what the children cover
 * for boundingRect. The selected state is stored when the frame reports it back. discard clears
 * mGrid, and from then on nothing is reported.
 */
#include "graphics/GridContainerGraphics.h"

#include "graphics/GridCaptionGraphics.h"
#include "graphics/GridDelegateItem.h"
#include "graphics/GridGraphics.h"
#include "graphics/GridGraphicsDelegate.h"
#include "graphics/GridThumbGraphics.h"

#include <QGraphicsScene>
#include <QGraphicsView>

GridContainerGraphics::GridContainerGraphics(int index, GridGraphics *grid)
    : CustomGraphicsRectItem(grid), mIndex(index), mGrid(grid)
{
    setFlag(QGraphicsItem::ItemHasNoContents, true);
    // A promise that Qt does not enforce: the scene may skip the children together with the
    // container, so boundingRect has to cover what they paint.
    setFlag(QGraphicsItem::ItemContainsChildrenInShape, true);
    mThumb = new GridThumbGraphics(this, grid && grid->selectionMode() != 0);
    mCaption = new GridCaptionGraphics(this);
    mCaption->setVisible(false);
    bool selected = false;
    if (grid && grid->delegate())
        mItem = grid->delegate()->itemForIndex(index, &selected);
    if (mItem)
        mItem->setParentItem(mThumb);
    // Only noted here. reloadData reads it after construction and selects the tile once the layout
    // is done.
    mInitiallySelected = selected;
}

namespace {

// Room for the selection frame's pen around the frame and the cell.
constexpr double kPenAllowance = 4;

QRectF withPenAllowance(const QRectF &rect)
{
    return rect.adjusted(-kPenAllowance, -kPenAllowance, kPenAllowance, kPenAllowance);
}

} // namespace

QRectF GridContainerGraphics::boundingRect() const
{
    return withPenAllowance(rect()).united(mChildBounds);
}

void GridContainerGraphics::layoutInCell(const QPointF &anchor, const QSizeF &size, double cellWidth,
                                         double captionHeight)
{
    const double w = size.width();
    const double h = size.height();
    // The frame is 4 pixels larger on each side and stands on the anchor line. With anchor (60,
    // 120) and size 92 x 60 it becomes 100 x 68 at (10, 52), so its bottom is at 120.
    GridGraphics::placeItem(mThumb, QRectF(anchor.x() - (w + 8) / 2, anchor.y() - (h + 8), w + 8, h + 8));
    if (mItem)
        GridGraphics::placeItem(mItem, QRectF(4, 4, w, h));
    if (mGrid && mGrid->showsCaptions())
        mCaption->showAt(anchor, cellWidth, captionHeight);
    else
        mCaption->setVisible(false);
    // A tile wider than its cell (a view narrower than the smallest tile) reaches past the cell.
    QRectF bounds = withPenAllowance(mapRectFromItem(mThumb, mThumb->boundingRect()));
    if (mCaption->isVisible())
        bounds |= mapRectFromItem(mCaption, mCaption->boundingRect());
    if (bounds != mChildBounds) {
        // Has to come before mChildBounds changes: the scene needs the old bounds to repaint the
        // area left behind.
        prepareGeometryChange();
        mChildBounds = bounds;
    }
}

void GridContainerGraphics::setHovered(bool hovered)
{
    mHovered = hovered;
    mThumb->update();
    mCaption->update();
}

void GridContainerGraphics::setSelected(bool selected, bool fromItemChange)
{
    if (!fromItemChange) {
        // mSelected stays as it is until the frame's item change calls back with fromItemChange
        // set.
        mThumb->setSelected(selected);
        return;
    }
    mSelected = selected;
    mThumb->update();
    mCaption->update();
    if (mGrid)
        mGrid->setIndexSelected(mIndex, selected);
}

QString GridContainerGraphics::caption() const
{
    if (!(captionHeight() > 0) || !mGrid || !mGrid->delegate())
        return QString();
    return mGrid->delegate()->captionForIndex(mIndex);
}

double GridContainerGraphics::captionHeight() const
{
    return mGrid && mGrid->showsCaptions() ? mGrid->captionHeight() : 0.0;
}

void GridContainerGraphics::setCustomRect(const QRectF &rect)
{
    CustomGraphicsRectItem::setCustomRect(rect);
    if (mItem)
        mItem->setRect(rect);
}

void GridContainerGraphics::setCustomPos(const QPointF &pos)
{
    CustomGraphicsRectItem::setCustomPos(pos);
    // Runs at each step of a slide. A tile placed without animation goes through setPos in
    // placeItem, which leaves the view where it is.
    if (mGrid && mGrid->view())
        mGrid->view()->centerOn(this);
}

void GridContainerGraphics::discard()
{
    // Cleared before the container leaves the scene, so that a selection change caused by the
    // removal is not written into the grid's list.
    mGrid = nullptr;
    setParentItem(nullptr);
    if (QGraphicsScene *owner = scene())
        owner->removeItem(this);
    deleteLater();
}
