// A tile of a thumbnail grid showing a built-in resource picture (a border, background, shape,
// stencil or line type thumbnail), scaled into the tile with its aspect ratio kept.
#pragma once

#include "graphics/GridDelegateItem.h"

#include <QPixmap>
#include <QString>

class GridGraphics;

class ResourcePixmapGridItem : public GridDelegateItem
{
    Q_OBJECT

public:
    // `path` is the picture file (its "@2x" form is preferred where the screen asks for it).
    ResourcePixmapGridItem(int index, GridGraphics *grid, const QString &path,
                           QGraphicsItem *parentItem = nullptr);

    QString path() const { return mPath; }
    // The picture's width / height; 1.0 for a picture that cannot be read.
    double aspectRatio() const override;

    void paint(QPainter *painter, const QStyleOptionGraphicsItem *option, QWidget *widget) override;

private:
    // The picture, read on first use.
    const QPixmap &picture() const;

    QString mPath;
    mutable QPixmap mPixmap;
    mutable bool mLoaded = false;
};
