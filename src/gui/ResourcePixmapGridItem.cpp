// The resource picture tile.
#include "gui/ResourcePixmapGridItem.h"

#include "util/Utilities.h"

ResourcePixmapGridItem::ResourcePixmapGridItem(int index, QObject *grid, const QString &path,
                                               QGraphicsItem *parentItem)
    : PixmapGridItem(index, grid, nullptr, false, NoBadge, parentItem), mPath(path)
{
}

const QPixmap &ResourcePixmapGridItem::picture()
{
    if (!mLoaded) {
        mLoaded = true;
        if (!mPath.isEmpty())
            mPixmap = ::loadPixmap(mPath);
    }
    return mPixmap;
}

QPixmap ResourcePixmapGridItem::loadPixmap(const QSize &size)
{
    const QPixmap &source = picture();
    if (source.isNull() || size.isEmpty())
        return QPixmap();
    const QPixmap scaled = source.scaled(size, Qt::KeepAspectRatio, Qt::SmoothTransformation);
    setAspectRatio(ratioOf(scaled.size()));
    return scaled;
}
