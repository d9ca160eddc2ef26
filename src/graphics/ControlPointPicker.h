// The handle of one control point of an item's outline shape.
#pragma once

#include "graphics/Picker.h"

class ControlPointPicker : public Picker
{
public:
    enum
    {
        Type = QGraphicsItem::UserType + 13
    };

    ControlPointPicker(int index, SelectionRect *owner);
    // Without frame.
    ControlPointPicker(int index, ItemGraphics *itemGraphics, QGraphicsItem *parent = nullptr);

    // The control point's index in the shape's control-point list.
    int index() const { return mIndex; }
    int type() const override { return Type; }
    QBrush brush() const override;
    // A yellow circle outlined in red.
    void paint(QPainter *painter, const QStyleOptionGraphicsItem *option, QWidget *widget) override;
    bool hoverCursor(QCursor &cursor) override;

private:
    int mIndex;
};
