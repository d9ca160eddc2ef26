// The move handle in the centre of a selected item (edge flags 16): a picture of a white disc with
// a four-way arrow, 42 x 42 view pixels, brighter while hovered; an open hand over it, a closed
// one while pressed.
#pragma once

#include "graphics/RectPointPicker.h"

#include <QPixmap>

class MovePicker : public RectPointPicker
{
public:
    enum
    {
        Type = QGraphicsItem::UserType + 14
    };

    explicit MovePicker(SelectionRect *owner);
    // Without frame.
    explicit MovePicker(ItemGraphics *itemGraphics, QGraphicsItem *parent = nullptr);

    // The hover or the normal picture ("@2x" on high-density screens).
    virtual QPixmap pixmap() const;

    int type() const override { return Type; }
    // The picture's size in view pixels around the handle's position; empty without picture.
    QRectF boundingRect() const override;
    void paint(QPainter *painter, const QStyleOptionGraphicsItem *option, QWidget *widget) override;
    // The handle's own open or closed hand shows instead.
    bool hoverCursor(QCursor &) override { return false; }

protected:
    void mousePressEvent(QGraphicsSceneMouseEvent *event) override;
    void mouseReleaseEvent(QGraphicsSceneMouseEvent *event) override;

private:
    void setUp();

    // Loaded once per handle.
    mutable QPixmap mNormal;
    mutable QPixmap mHover;
};
