// A resize handle: it carries the edge flags of its place on the item's rectangle (corners 3, 6,
// 12, 9; edge middles 18, 20, 24, 17) and shows the resize cursor of its direction.
#pragma once

#include "graphics/Picker.h"

class RectPointPicker : public Picker
{
public:
    enum
    {
        Type = QGraphicsItem::UserType + 11
    };

    RectPointPicker(int edges, SelectionRect *owner);
    // Without frame.
    RectPointPicker(int edges, ItemGraphics *itemGraphics, QGraphicsItem *parent = nullptr);

    int edges() const { return mEdges; }
    int type() const override { return Type; }
    // The resize cursor of the handle's direction, turned with the item.
    bool hoverCursor(QCursor &cursor) override;
    // The cursor of edge flags on an item turned by `rotation` degrees: the direction steps on
    // every 45 whole degrees; a rotation that is no number or beyond 1e9 counts as 0.
    static Qt::CursorShape resizeCursorShape(int edges, double rotation);

private:
    int mEdges;
};
