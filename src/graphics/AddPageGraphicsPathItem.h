// The add-page button in a gap of the page overview: a 24-pixel round plus that keeps its size
// whatever the zoom. A left press asks its tile to add a sheet before it (side 0) or after it
// (side 1).
#pragma once

#include "graphics/HoverableGraphicsPathItem.h"

class PreviewSheetGraphics;

class AddPageGraphicsPathItem : public HoverableGraphicsPathItem
{
    Q_OBJECT

public:
    static constexpr double kSize = 24;

    AddPageGraphicsPathItem(PreviewSheetGraphics *tile, int side);

    int side() const { return mSide; }

    // The square centred on the item's origin.
    QRectF boundingRect() const override;
    void paint(QPainter *painter, const QStyleOptionGraphicsItem *option, QWidget *widget) override;

protected:
    void mousePressEvent(QGraphicsSceneMouseEvent *event) override;

private:
    PreviewSheetGraphics *mPreviewSheet;
    int mSide;
};
