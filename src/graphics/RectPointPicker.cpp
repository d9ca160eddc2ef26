// Resize handle: its edges and its cursor.
#include "graphics/RectPointPicker.h"

#include "graphics/ItemGraphics.h"
#include "model/Item.h"

#include <QCoreApplication>
#include <QCursor>

#include <cmath>

// Gives a resize handle the cursor that fits its edges and the turn of its box. hoverCursor()
// reads the item's rotation and resizeCursorShape() adds it, in steps of 45 degrees, to the
// handle's own direction.
RectPointPicker::RectPointPicker(int edges, SelectionRect *owner) : Picker(owner), mEdges(edges)
{
    setToolTip(QCoreApplication::translate("QObject", "adjust box size"));
}

RectPointPicker::RectPointPicker(int edges, ItemGraphics *itemGraphics, QGraphicsItem *parent)
    : Picker(itemGraphics, parent), mEdges(edges)
{
    setToolTip(QCoreApplication::translate("QObject", "adjust box size"));
}

bool RectPointPicker::hoverCursor(QCursor &cursor)
{
    const ItemGraphics *graphics = itemGraphics();
    // Without graphics or item the box counts as unturned.
    const double rotation = graphics && graphics->item() ? graphics->item()->rotation() : 0;
    cursor = QCursor(resizeCursorShape(mEdges, rotation));
    return true;
}

Qt::CursorShape RectPointPicker::resizeCursorShape(int edges, double rotation)
{
    // Directions count in steps of 45 degrees; edge codes not listed below keep 0.
    int direction = 0;
    switch (edges) {
    case 18:
        direction = 1;
        break;
    case 6:
        direction = 2;
        break;
    case 20:
        direction = 3;
        break;
    case 12:
        direction = 4;
        break;
    case 24:
        direction = 5;
        break;
    case 9:
        direction = 6;
        break;
    case 17:
        direction = 7;
        break;
    default:
        break;
    }
    // Converting a value outside the integers' range is undefined: such a turn counts as none.
    const bool usable = std::isfinite(rotation) && std::abs(rotation) <= 1e9;
    // Edges 20 have direction 3; a rotation of 100 adds 2, and index 5 gives the vertical cursor.
    // A turn of less than 45 degrees adds nothing.
    const int turn = usable ? (int(rotation) % 360) / 45 : 0;
    int index = (direction + turn) % 8;
    // The remainder keeps the sign: direction 1 with a rotation of -100 gives -1, which becomes 7.
    if (index < 0)
        index += 8;
    static const Qt::CursorShape shapes[] = {Qt::SizeFDiagCursor, Qt::SizeVerCursor, Qt::SizeBDiagCursor,
                                             Qt::SizeHorCursor};
    // Opposite directions lie four apart and share a cursor.
    return shapes[index % 4];
}
