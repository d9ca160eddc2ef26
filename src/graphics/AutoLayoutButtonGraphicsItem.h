// The automatic-layout row of a page part: a dark strip of icon buttons below the page that
// steps through the layouts fitting the part. So far the overview tiles' rows (previous and
// next, 24-pixel icons) with their placing; the layouts themselves and the editor's rows come
// with the automatic layout.
#pragma once

#include "graphics/HoverGraphics.h"

#include <QGraphicsObject>
#include <QPointer>

class HoverableGraphicsPathItem;
class PreviewSheetGraphics;
class Sheet;

class AutoLayoutButtonGraphicsItem : public QGraphicsObject, public HoverGraphics
{
    Q_OBJECT

public:
    // A tile row; `side` is 0 left page, 1 right page, 2 whole sheet.
    AutoLayoutButtonGraphicsItem(PreviewSheetGraphics *tile, int side);

    int side() const { return mSide; }
    double iconSize() const { return mIconSize; }
    // Places the row below its anchor: a tile's bounding rectangle 15 in from the left and the
    // right and 35 up from the bottom; a left row starts at the left edge, the others end at the
    // right edge.
    void updatePosition();

    QRectF boundingRect() const override;
    void paint(QPainter *painter, const QStyleOptionGraphicsItem *option, QWidget *widget) override;

private:
    QPointer<Sheet> mSheet;
    PreviewSheetGraphics *mTile = nullptr;
    int mSide;
    HoverableGraphicsPathItem *mPrevious = nullptr;
    HoverableGraphicsPathItem *mNext = nullptr;
    double mSpacing = 0;
    double mIconSize = 24;
};
