// A cell of a thumbnail grid showing a stored image. It tells its pending load when it scrolls
// out of view; its drawing comes with the grid.
#pragma once

#include "graphics/GridDelegateItem.h"

class HashPixmapGridItem : public GridDelegateItem
{
    Q_OBJECT

public:
    // `parent` is the tile's grid (also its object parent), `parentItem` usually null.
    explicit HashPixmapGridItem(QObject *parent = nullptr, QGraphicsItem *parentItem = nullptr)
        : GridDelegateItem(-1, parent, parentItem)
    {
    }

signals:
    void itemGetsInvisible();
};
