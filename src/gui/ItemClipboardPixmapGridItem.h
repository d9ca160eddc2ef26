// A tile of the item clipboard's grid: the picture of one clipboard entry, scaled into the tile
// with its aspect ratio kept.
#pragma once

#include "gui/PixmapGridItem.h"

#include <QPixmap>

class ItemClipboardPixmapGridItem : public PixmapGridItem
{
    Q_OBJECT

public:
    ItemClipboardPixmapGridItem(int index, QObject *grid, const QPixmap &pixmap,
                                QGraphicsItem *parentItem = nullptr);

    QPixmap pixmap() const { return mPixmap; }
    QPixmap loadPixmap(const QSize &size) override;

private:
    QPixmap mPixmap;
};
