// One outline of the drop indicators: a path item that, highlighted, draws its path on a white
// round badge (the "add" and "replace" icons on image boxes).
#pragma once

#include <QGraphicsPathItem>

class DragDropGraphicsPathItem : public QGraphicsPathItem
{
public:
    DragDropGraphicsPathItem(const QPainterPath &path, QGraphicsItem *parent);

    bool isHighlighted() const { return mHighlighted; }
    void setHighlighted(bool highlighted);

    // Highlighted: the path's rectangle grown on every side by 0.3 of its width, and an ellipse
    // filling it as the shape.
    QRectF boundingRect() const override;
    QPainterPath shape() const override;
    void paint(QPainter *painter, const QStyleOptionGraphicsItem *option, QWidget *widget) override;

private:
    bool mHighlighted = false;
};
