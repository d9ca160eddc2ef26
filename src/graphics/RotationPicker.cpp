// Rotation handle: the selection colour and the rotate cursor.
#include "graphics/RotationPicker.h"

#include "core/UserDefault.h"
#include "util/EditorCursors.h"

#include <QCoreApplication>
#include <QCursor>

// Adds a tooltip, a brush in the selection colour and a rotate cursor to the common handle
// behaviour of Picker.
RotationPicker::RotationPicker(SelectionRect *owner) : Picker(owner)
{
    setToolTip(QCoreApplication::translate("QObject", "rotate box"));
}

RotationPicker::RotationPicker(ItemGraphics *itemGraphics, QGraphicsItem *parent)
    : Picker(itemGraphics, parent)
{
    setToolTip(QCoreApplication::translate("QObject", "rotate box"));
}

QBrush RotationPicker::brush() const
{
    // The colour is fetched at each call and not stored, so a changed selection colour needs no
    // update here.
    return QBrush(UserDefault::selectionColor(), Qt::SolidPattern);
}

bool RotationPicker::hoverCursor(QCursor &cursor)
{
    cursor = rotateCursor();
    return true;
}
