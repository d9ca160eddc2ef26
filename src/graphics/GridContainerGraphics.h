// One tile of a thumbnail grid: fills the tile's cell and holds the frame (with the delegate's
// tile item inside) and the caption. It draws nothing itself. Its position is animatable
// ("mCustomPos"): while it slides, the grid's view follows it.
#pragma once

#include "graphics/CustomGraphicsRectItem.h"

class GridCaptionGraphics;
class GridDelegateItem;
class GridGraphics;
class GridThumbGraphics;

class GridContainerGraphics : public CustomGraphicsRectItem
{
    Q_OBJECT

public:
    // A child of the grid; asks the grid's delegate for the tile item of `index`.
    GridContainerGraphics(int index, GridGraphics *grid);

    // Places the frame, the tile item (`size`) and the caption: `anchor` is horizontally the
    // cell's centre and vertically the bottom line of the row's frames, in the container's
    // coordinates.
    void layoutInCell(const QPointF &anchor, const QSizeF &size, double cellWidth, double captionHeight);

    void setHovered(bool hovered);
    // From the frame's item change: stores the state and tells the grid; otherwise selects or
    // deselects the frame (which comes back here through its item change).
    void setSelected(bool selected, bool fromItemChange);
    // The delegate's caption while the grid shows captions, else empty.
    QString caption() const;
    // The grid's caption height while it shows captions, else 0.
    double captionHeight() const;

    int index() const { return mIndex; }
    bool isHovered() const { return mHovered; }
    bool isSelected() const { return mSelected; }
    bool isInitiallySelected() const { return mInitiallySelected; }
    // Null once the grid has let go of the container.
    GridGraphics *grid() const { return mGrid; }
    GridThumbGraphics *thumb() const { return mThumb; }
    GridCaptionGraphics *captionItem() const { return mCaption; }
    GridDelegateItem *item() const { return mItem; }

    // The cell and what the frame and the caption cover, with room for the selection frame's pen:
    // the scene skips a container outside the painted area with everything in it.
    QRectF boundingRect() const override;

    // Also gives the tile item the rectangle.
    void setCustomRect(const QRectF &rect) override;
    // Also centres the grid's view on the container.
    void setCustomPos(const QPointF &pos) override;

    // The grid lets go of the container: it leaves the grid and its scene, reports nothing more and
    // is deleted from the event loop, so that a handler running on one of its items finishes first.
    void discard();

private:
    int mIndex;
    GridGraphics *mGrid;
    GridThumbGraphics *mThumb;
    GridCaptionGraphics *mCaption;
    // What the frame and the caption cover since the last layout, in the container's coordinates.
    QRectF mChildBounds;
    bool mHovered = false;
    bool mSelected = false;
    bool mInitiallySelected = false;
    GridDelegateItem *mItem = nullptr;
};
