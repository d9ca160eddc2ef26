// Snapping state of one geometry change.
#include "util/SnapContext.h"

#include "core/UserDefault.h"
#include "graphics/ItemGraphics.h"

SnapContext::SnapContext(ItemGraphics *itemGraphics) : SnapContext(UserDefault::magnetMode(), itemGraphics) {}

SnapContext::SnapContext(int magnetMode, ItemGraphics *itemGraphics)
    : mMagnetMode(magnetMode), mItemGraphics(itemGraphics)
{
}

Item *SnapContext::item() const
{
    return mItemGraphics ? mItemGraphics->item() : nullptr;
}

void SnapContext::setGridCells(const QList<QRectF> &cells, const QSizeF &sheetSize)
{
    mGridCells = cells;
    for (const QRectF &cell : cells) {
        addLine(cell.left(), 0, sheetSize.height(), VerticalLine);
        addLine(cell.right(), 0, sheetSize.height(), VerticalLine);
        addLine(cell.top(), 0, sheetSize.width(), HorizontalLine);
        addLine(cell.bottom(), 0, sheetSize.width(), HorizontalLine);
    }
}

void SnapContext::clear()
{
    mLines.clear();
    mGridCells.clear();
}
