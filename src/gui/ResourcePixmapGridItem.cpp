// The resource picture tile.
#include "gui/ResourcePixmapGridItem.h"

#include "graphics/GridGraphics.h"
#include "util/Utilities.h"

#include <QPainter>

ResourcePixmapGridItem::ResourcePixmapGridItem(int index, GridGraphics *grid, const QString &path,
                                               QGraphicsItem *parentItem)
    : GridDelegateItem(index, grid, parentItem), mPath(path)
{
}

const QPixmap &ResourcePixmapGridItem::picture() const
{
    if (!mLoaded) {
        mLoaded = true;
        if (!mPath.isEmpty())
            mPixmap = loadPixmap(mPath);
    }
    return mPixmap;
}

double ResourcePixmapGridItem::aspectRatio() const
{
    const QPixmap &pixmap = picture();
    if (pixmap.isNull() || pixmap.height() <= 0)
        return 1.0;
    return double(pixmap.width()) / pixmap.height();
}

void ResourcePixmapGridItem::paint(QPainter *painter, const QStyleOptionGraphicsItem *, QWidget *)
{
    const QPixmap &pixmap = picture();
    const QRectF area = rect();
    if (pixmap.isNull() || area.isEmpty())
        return;
    const QSizeF size = QSizeF(pixmap.size()).scaled(area.size(), Qt::KeepAspectRatio);
    const QRectF target(area.center().x() - size.width() / 2, area.center().y() - size.height() / 2,
                        size.width(), size.height());
    painter->setRenderHint(QPainter::SmoothPixmapTransform, true);
    painter->drawPixmap(target, pixmap, QRectF(pixmap.rect()));
}
