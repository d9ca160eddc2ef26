// A tile of a thumbnail grid showing a built-in resource picture (a border, background, shape,
// stencil or line type thumbnail), scaled into the tile with its aspect ratio kept.
#pragma once

#include "gui/PixmapGridItem.h"

#include <QPixmap>
#include <QString>

class ResourcePixmapGridItem : public PixmapGridItem
{
    Q_OBJECT

public:
    // `path` is the picture file (its "@2x" form is preferred where the screen asks for it).
    ResourcePixmapGridItem(int index, QObject *grid, const QString &path,
                           QGraphicsItem *parentItem = nullptr);

    QString path() const { return mPath; }
    // The picture scaled into `size` with its aspect ratio kept; null for a picture that cannot
    // be read.
    QPixmap loadPixmap(const QSize &size) override;

private:
    // The picture, read on first use.
    const QPixmap &picture();

    QString mPath;
    QPixmap mPixmap;
    bool mLoaded = false;
};
