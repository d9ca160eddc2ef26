// Base of the selection handles: a small mark around a selected item that ignores the view's
// transformations (it keeps its screen size) and forwards the mouse moves of a drag to the item's
// graphics, which run the geometry change. The frame that places the handles comes with the
// selection frames; a handle knows the item graphics it serves.
#pragma once

#include "graphics/HoverGraphics.h"

#include <QBrush>
#include <QGraphicsItem>
#include <QPointer>

class ItemGraphics;

class Picker : public QGraphicsItem, public HoverGraphics
{
public:
    enum
    {
        Type = QGraphicsItem::UserType + 10
    };

    explicit Picker(ItemGraphics *itemGraphics, QGraphicsItem *parent = nullptr);

    // The item graphics served; null once they are gone.
    ItemGraphics *itemGraphics() const;

    virtual QBrush brush() const;

    int type() const override { return Type; }
    // The 9 x 9 square around the handle's position.
    QRectF boundingRect() const override;
    // A white square outlined in the brush's colour, turned with the item.
    void paint(QPainter *painter, const QStyleOptionGraphicsItem *option, QWidget *widget) override;

protected:
    // Hands the move to the item graphics (nothing once they are gone).
    void mouseMoveEvent(QGraphicsSceneMouseEvent *event) override;

private:
    QPointer<ItemGraphics> mItemGraphics;
};
