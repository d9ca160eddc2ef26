// The item clipboard's tile.
#include "gui/ItemClipboardPixmapGridItem.h"

#include <QPainter>

ItemClipboardPixmapGridItem::ItemClipboardPixmapGridItem(int index, QObject *grid, const QPixmap &pixmap,
                                                         QGraphicsItem *parentItem)
    : GridDelegateItem(index, grid, parentItem), mPixmap(pixmap)
{
}

double ItemClipboardPixmapGridItem::aspectRatio() const
{
    if (mPixmap.isNull() || mPixmap.height() <= 0 || mPixmap.width() <= 0)
        return 1.0;
    return double(mPixmap.width()) / mPixmap.height();
}

QPixmap ItemClipboardPixmapGridItem::dragPixmap(int edgeLength) const
{
    if (mPixmap.isNull() || edgeLength <= 0)
        return QPixmap();
    return mPixmap.scaled(edgeLength, edgeLength, Qt::KeepAspectRatio, Qt::SmoothTransformation);
}

void ItemClipboardPixmapGridItem::paint(QPainter *painter, const QStyleOptionGraphicsItem *, QWidget *)
{
    const QRectF area = rect();
    if (mPixmap.isNull() || area.isEmpty())
        return;
    const QSizeF size = QSizeF(mPixmap.size()).scaled(area.size(), Qt::KeepAspectRatio);
    const QRectF target(area.center().x() - size.width() / 2, area.center().y() - size.height() / 2,
                        size.width(), size.height());
    painter->setRenderHint(QPainter::SmoothPixmapTransform, true);
    painter->drawPixmap(target, mPixmap, QRectF(mPixmap.rect()));
}
