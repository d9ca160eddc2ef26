// The move handle in the centre of a selected item (edge flags 16).
#pragma once

#include "graphics/RectPointPicker.h"

class MovePicker : public RectPointPicker
{
public:
    enum
    {
        Type = QGraphicsItem::UserType + 14
    };

    explicit MovePicker(ItemGraphics *itemGraphics, QGraphicsItem *parent = nullptr);

    int type() const override { return Type; }
    // The handle's own open or closed hand shows instead.
    bool hoverCursor(QCursor &) override { return false; }

protected:
    void mousePressEvent(QGraphicsSceneMouseEvent *event) override;
    void mouseReleaseEvent(QGraphicsSceneMouseEvent *event) override;
};
