// A cell of a thumbnail grid showing a stored image. It tells its pending load when it scrolls
// out of view; its drawing comes with the grid.
#pragma once

#include <QObject>

class HashPixmapGridItem : public QObject
{
    Q_OBJECT

public:
    explicit HashPixmapGridItem(QObject *parent = nullptr) : QObject(parent) {}

signals:
    void itemGetsInvisible();
};
