/*
 * Refuses foreign drags and drops, whatever the insertion index, unless a delegate overrides the
 * handler.
 */
#include "graphics/GridGraphicsDelegate.h"

#include <QGraphicsSceneDragDropEvent>

void GridGraphicsDelegate::gridDragMoveOnIndex(QGraphicsSceneDragDropEvent *event, int)
{
    if (event)
        event->ignore();
}

void GridGraphicsDelegate::gridDropOnIndex(QGraphicsSceneDragDropEvent *event, int)
{
    // A null event is a no-op.
    if (event)
        event->ignore();
}
