// Move handle: the hand cursor while pressed.
#include "graphics/MovePicker.h"

#include <QCoreApplication>
#include <QCursor>

MovePicker::MovePicker(ItemGraphics *itemGraphics, QGraphicsItem *parent)
    : RectPointPicker(16, itemGraphics, parent)
{
    setCursor(Qt::OpenHandCursor);
    setToolTip(QCoreApplication::translate("QObject", "move box"));
}

void MovePicker::mousePressEvent(QGraphicsSceneMouseEvent *event)
{
    setCursor(Qt::ClosedHandCursor);
    RectPointPicker::mousePressEvent(event);
}

void MovePicker::mouseReleaseEvent(QGraphicsSceneMouseEvent *event)
{
    setCursor(Qt::OpenHandCursor);
    RectPointPicker::mouseReleaseEvent(event);
}
