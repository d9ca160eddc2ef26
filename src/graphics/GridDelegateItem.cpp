/*
 * Gives tile items their defaults and lets them find their container and grid. The container is
 * found by climbing the item tree, from item to frame to container, while the grid comes from the
 * pointer given at construction and is known before a container adopts the item.
 */
#include "graphics/GridDelegateItem.h"

#include "graphics/GridContainerGraphics.h"
#include "graphics/GridGraphics.h"
#include "graphics/GridThumbGraphics.h"

#include <QPainter>

GridDelegateItem::GridDelegateItem(int index, QObject *grid, QGraphicsItem *parentItem)
    : QObject(grid), QGraphicsRectItem(parentItem), mIndex(index), mGrid(grid)
{
}

double GridDelegateItem::aspectRatio() const
{
    return 1.0;
}

QPixmap GridDelegateItem::dragPixmap(int) const
{
    return QPixmap();
}

bool GridDelegateItem::isGridZooming() const
{
    const GridGraphics *owner = grid();
    return owner && owner->isZooming();
}

GridContainerGraphics *GridDelegateItem::gridContainer() const
{
    auto *frame = dynamic_cast<GridThumbGraphics *>(parentItem());
    if (!frame)
        return nullptr;
    return dynamic_cast<GridContainerGraphics *>(frame->parentItem());
}

int GridDelegateItem::gridIndex() const
{
    const GridContainerGraphics *container = gridContainer();
    return container ? container->index() : -1;
}

void GridDelegateItem::requestLayoutUpdate()
{
    // When this is asked for during a layout pass, for example from aspectRatio, layoutPass queues
    // the new layout instead of nesting it.
    if (GridGraphics *owner = grid())
        owner->updateLayout(true);
}

GridGraphics *GridDelegateItem::grid() const
{
    // The QPointer turns null once the grid is destroyed and the cast then gives null, so callers
    // have to test the result.
    return qobject_cast<GridGraphics *>(mGrid.data());
}

void GridDelegateItem::paint(QPainter *painter, const QStyleOptionGraphicsItem *, QWidget *)
{
    painter->setPen(QColor(QStringLiteral("#1e1e1e")));
    painter->setBrush(Qt::NoBrush);
    painter->drawRect(boundingRect());
}
