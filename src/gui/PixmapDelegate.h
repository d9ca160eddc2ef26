// Item delegate that draws the line samples of the pen style list.
#pragma once

#include <QItemDelegate>

class PixmapDelegate : public QItemDelegate
{
    Q_OBJECT

public:
    PixmapDelegate() : QItemDelegate(nullptr) {}
};
