// The insertion marker shown between tiles while sheets are dragged in the overview and the
// thumbnail grids: a 3-wide round-capped vertical line in the selection colour.
#pragma once

#include <QGraphicsItem>

class SheetDragIndicatorGraphics : public QGraphicsItem
{
public:
    explicit SheetDragIndicatorGraphics(QGraphicsItem *parent = nullptr);

    // Moves the marker, takes the line's height and shows it.
    void showAt(const QPointF &position, double height);
    void hideMarker() { hide(); }
    double markerHeight() const { return mHeight; }

    QRectF boundingRect() const override;
    void paint(QPainter *painter, const QStyleOptionGraphicsItem *option, QWidget *widget) override;
    // The pen the line is drawn with.
    static QPen linePen();

private:
    double mHeight = 0;
};
