// Overview gap: shows its add-page button while hovered, where a sheet may be added.
#include "graphics/PreviewSheetGapGraphics.h"

#include "graphics/AddPageGraphicsPathItem.h"
#include "graphics/PreviewSheetGraphics.h"

#include <QPen>

// Covers the space beside a tile and shows the add-page button there from setHovered(), placed
// beforehand by setGapRect().
PreviewSheetGapGraphics::PreviewSheetGapGraphics(PreviewSheetGraphics *tile, int side)
    : QGraphicsRectItem(tile), mTile(tile), mSide(side)
{
    setPen(Qt::NoPen);
    mAddPageItem = new AddPageGraphicsPathItem(tile, side);
    mAddPageItem->hide();
}

void PreviewSheetGapGraphics::setGapRect(const QRectF &rect)
{
    setRect(rect);
    mAddPageItem->setPos(rect.center().x(), rect.center().y() - 15);
}

void PreviewSheetGapGraphics::setHovered(bool hovered, bool &recalculate)
{
    HoverGraphics::setHovered(hovered, recalculate);
    // Asked again at each hover change, so the button follows the project's present answer. Side 1
    // asks for the place after the tile, side 0 for the tile's own.
    const bool shown = hovered && mTile && mTile->canAddSheet(mSide == 1);
    mAddPageItem->setVisible(shown);
    mAddPageItem->setToolTip(shown ? PreviewSheetGraphics::tr("Add Sheet") : QString());
}
