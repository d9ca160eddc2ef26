// A cell of a thumbnail grid showing a linked photo. It tells its pending load when it scrolls
// out of view; its drawing comes with the grid.
#pragma once

#include <QObject>

class LinkPixmapGridItem : public QObject
{
    Q_OBJECT

public:
    explicit LinkPixmapGridItem(QObject *parent = nullptr) : QObject(parent) {}

signals:
    void itemGetsInvisible();
};
