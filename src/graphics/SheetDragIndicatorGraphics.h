// The insertion marker of sheet and tile drags: a vertical bar in the selection colour that shows
// where the dragged pages or tiles would land. Its owner (the page overview, a thumbnail grid)
// creates it hidden as a child item and moves it while a drag runs.
#pragma once

#include <QGraphicsItem>

class SheetDragIndicatorGraphics : public QGraphicsItem
{
public:
    explicit SheetDragIndicatorGraphics(QGraphicsItem *parent = nullptr);

    // Moves the marker to `position` (its top), gives it `height`, shows it and announces the
    // geometry change.
    void showAt(const QPointF &position, double height);
    // Hides the marker.
    void hideMarker();
    double markerHeight() const { return mHeight; }

    // (-5, -5, 10, height + 20).
    QRectF boundingRect() const override;
    // One line from (0, 0) to (0, height): 3 wide, round cap, in the selection colour.
    void paint(QPainter *painter, const QStyleOptionGraphicsItem *option, QWidget *widget) override;

private:
    double mHeight = 0.0;
};
