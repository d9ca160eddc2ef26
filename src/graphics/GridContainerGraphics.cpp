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
    mThumb = new GridThumbGraphics(this, grid && grid->selectionMode() != 0);
    mCaption = new GridCaptionGraphics(this);
    mCaption->setVisible(false);
    bool selected = false;
    if (grid && grid->delegate())
        mItem = grid->delegate()->itemForIndex(index, &selected);
    if (mItem)
        mItem->setParentItem(mThumb);
    mInitiallySelected = selected;
}

void GridContainerGraphics::layoutInCell(const QPointF &anchor, const QSizeF &size, double cellWidth,
                                         double captionHeight)
{
    const double w = size.width();
    const double h = size.height();
    GridGraphics::placeItem(mThumb, QRectF(anchor.x() - (w + 8) / 2, anchor.y() - (h + 8), w + 8, h + 8));
    if (mItem)
        GridGraphics::placeItem(mItem, QRectF(4, 4, w, h));
    const bool shown = mGrid && mGrid->showsCaptions();
    if (!shown) {
        mCaption->setVisible(false);
        return;
    }
    mCaption->showAt(anchor, cellWidth, captionHeight);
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
    if (mGrid && mGrid->view())
        mGrid->view()->centerOn(this);
}

void GridContainerGraphics::discard()
{
    mGrid = nullptr;
    setParentItem(nullptr);
    if (QGraphicsScene *owner = scene())
        owner->removeItem(this);
    deleteLater();
}
