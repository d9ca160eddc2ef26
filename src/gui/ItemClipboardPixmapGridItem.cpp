// The item clipboard tile.
#include "gui/ItemClipboardPixmapGridItem.h"

// Keeps the entry's picture in memory and fits it to each requested size; the tile's aspect ratio
// is taken once, from the picture's size.
ItemClipboardPixmapGridItem::ItemClipboardPixmapGridItem(int index, QObject *grid, const QPixmap &pixmap,
                                                         QGraphicsItem *parentItem)
    : PixmapGridItem(index, grid, nullptr, false, NoBadge, parentItem), mPixmap(pixmap)
{
    setAspectRatio(ratioOf(mPixmap.size()));
}

QPixmap ItemClipboardPixmapGridItem::loadPixmap(const QSize &size)
{
    return fittedPicture(mPixmap, size);
}
