// The frame of one grid tile: it draws the hover and selection frame around the tile item, which is
// its child, and receives the tile's mouse input for the grid. It keeps its screen size at every
// view zoom. Its parent item is the tile's container.
#pragma once

#include <QGraphicsRectItem>

class GridContainerGraphics;

class GridThumbGraphics : public QGraphicsRectItem
{
public:
    GridThumbGraphics(GridContainerGraphics *container, bool selectable);

    GridContainerGraphics *container() const;
    // Whether the current press went to the toolkit's own handling.
    bool forwardsPress() const { return mForwardPress; }

    // Selected: the grid's selection pen and fill; hovered: a 2-wide dark grey frame; else
    // nothing. A rounded rectangle inside the bounding rectangle, corner radius the pen width.
    void paint(QPainter *painter, const QStyleOptionGraphicsItem *option, QWidget *widget) override;

protected:
    void hoverEnterEvent(QGraphicsSceneHoverEvent *event) override;
    void hoverLeaveEvent(QGraphicsSceneHoverEvent *event) override;
    void mousePressEvent(QGraphicsSceneMouseEvent *event) override;
    void mouseMoveEvent(QGraphicsSceneMouseEvent *event) override;
    void mouseReleaseEvent(QGraphicsSceneMouseEvent *event) override;
    void mouseDoubleClickEvent(QGraphicsSceneMouseEvent *event) override;
    QVariant itemChange(GraphicsItemChange change, const QVariant &value) override;

private:
    bool mForwardPress = true;
};
