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
    // The flag is set before the read, so an empty path or a file that fails to load is tried only
    // once; later calls return the same null pixmap instead of reading again at each paint.
    if (!mLoaded) {
        mLoaded = true;
        if (!mPath.isEmpty())
            mPixmap = ::loadPixmap(mPath);
    }
    return mPixmap;
}

QPixmap ResourcePixmapGridItem::loadPixmap(const QSize &size)
{
    return fittedPicture(picture(), size);
}
