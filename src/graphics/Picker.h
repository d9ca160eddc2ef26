// Base of the selection handles: a small mark around a selected item that ignores the view's
// transformations (it keeps its screen size) and forwards the mouse moves of a drag to the item's
// graphics, which run the geometry change. Handles are children of the item's selection frame,
// which places, shows and hides them; a handle made without frame serves the item graphics it is
// given and is placed by whoever made it.
#pragma once

#include "graphics/HoverGraphics.h"

#include <QBrush>
#include <QGraphicsItem>
#include <QPointer>

class ItemGraphics;
class SelectionRect;

class Picker : public QGraphicsItem, public HoverGraphics
{
public:
    enum
    {
        Type = QGraphicsItem::UserType + 10
    };

    // A handle of the frame, as its child item (no parent for a null frame).
    explicit Picker(SelectionRect *owner);
    // A handle without frame for the item graphics.
    explicit Picker(ItemGraphics *itemGraphics, QGraphicsItem *parent = nullptr);

    SelectionRect *owner() const { return mOwner; }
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
    void setHandleFlags();

    SelectionRect *mOwner = nullptr;
    QPointer<ItemGraphics> mItemGraphics;
};
