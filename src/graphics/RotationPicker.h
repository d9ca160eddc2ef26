// The rotation handle of a selected item, outlined in the selection colour.
#pragma once

#include "graphics/Picker.h"

class RotationPicker : public Picker
{
public:
    enum
    {
        Type = QGraphicsItem::UserType + 12
    };

    explicit RotationPicker(SelectionRect *owner);
    // Without frame.
    explicit RotationPicker(ItemGraphics *itemGraphics, QGraphicsItem *parent = nullptr);

    int type() const override { return Type; }
    QBrush brush() const override;
    bool hoverCursor(QCursor &cursor) override;
};
