// The delete badge of an own-layout tile: the picture ":/images/delete_content.png", 3 pixels in
// from the tile's top-right corner. It lives only while the pointer is over the tile.
#pragma once

#include <QGraphicsItem>
#include <QSize>

class DeleteLayoutButton : public QGraphicsItem
{
public:
    // Placed by the tile at its top-right corner; drawn untransformed.
    explicit DeleteLayoutButton(QGraphicsItem *parent = nullptr);

    // (-width - 3, 3) with the badge's logical size: left of and below the item's position.
    QRectF boundingRect() const override;
    void paint(QPainter *painter, const QStyleOptionGraphicsItem *option, QWidget *widget) override;

    // The picture's logical size (pixel size over its device pixel ratio, rounded), computed on
    // first use and kept for every badge.
    static QSize badgeSize();
    static QString picturePath();
};
