// The orange mark that shows the centre of rotation while an item is being rotated: a line from
// the rotation handle through the item's centre, a small circle around the centre and a short
// cross line. A child of the item's selection frame, stacked behind it; the frame shows it while
// the item rotates.
#pragma once

#include <QGraphicsItem>

class SelectionRect;

class RotationIndicatorGraphics : public QGraphicsItem
{
public:
    explicit RotationIndicatorGraphics(SelectionRect *frame);

    // From the handle down to the frame's bottom edge, as wide as the frame, with the mark around
    // the centre.
    QRectF boundingRect() const override;
    void paint(QPainter *painter, const QStyleOptionGraphicsItem *option, QWidget *widget) override;

private:
    // View pixels per sheet unit (1 without sheet graphics).
    double deviceScale() const;

    SelectionRect *mSelectionRect;
};
