// A tile of the item clipboard's grid: the stored item's picture, scaled into the tile with its
// aspect ratio kept, without badge.
#pragma once

#include "graphics/GridDelegateItem.h"

#include <QPixmap>

class ItemClipboardPixmapGridItem : public GridDelegateItem
{
    Q_OBJECT

public:
    ItemClipboardPixmapGridItem(int index, QObject *grid, const QPixmap &pixmap,
                                QGraphicsItem *parentItem = nullptr);

    QPixmap pixmap() const { return mPixmap; }
    // The picture's width / height; 1.0 without a picture.
    double aspectRatio() const override;
    // The picture fitted into a square of the edge length.
    QPixmap dragPixmap(int edgeLength) const override;

    void paint(QPainter *painter, const QStyleOptionGraphicsItem *option, QWidget *widget) override;

private:
    QPixmap mPixmap;
};
