// The base of every tile item of a thumbnail grid. The grid's delegate makes one per tile; the
// tile's container puts it into its frame, which owns it from then on. The tile's shape follows
// `aspectRatio`; a drag of the tile shows `dragPixmap`.
#pragma once

#include <QGraphicsRectItem>
#include <QObject>
#include <QPixmap>
#include <QPointer>

class GridContainerGraphics;
class GridGraphics;

class GridDelegateItem : public QObject, public QGraphicsRectItem
{
    Q_OBJECT

public:
    // `grid` is the tile's grid (also the object parent), `parentItem` usually null (the container
    // adopts the item).
    GridDelegateItem(int index, QObject *grid, QGraphicsItem *parentItem = nullptr);

    // Width / height of the tile's content; 1.0 here.
    virtual double aspectRatio() const;
    // The picture under the cursor while the tile is dragged; null here.
    virtual QPixmap dragPixmap(int edgeLength) const;
    // Whether the grid zooms right now (true until 100 ms after its last zoom change); false
    // without a grid. Tiles paint a cheaper picture meanwhile.
    virtual bool isGridZooming() const;
    // Whether new loads of the tile's picture wait: while the grid zooms.
    virtual bool isLoadingSuspended() const { return isGridZooming(); }

    // The container that holds the item (the item's parent is its frame); null outside one.
    GridContainerGraphics *gridContainer() const;
    // The container's tile index; -1 outside a container.
    int gridIndex() const;
    // Lays the grid out again, restoring its selection; nothing without a grid.
    void requestLayoutUpdate();

    int index() const { return mIndex; }
    GridGraphics *grid() const;

    // The bounding rectangle outlined in "#1e1e1e"; tiles draw their own content instead.
    void paint(QPainter *painter, const QStyleOptionGraphicsItem *option, QWidget *widget) override;

protected:
    int mIndex;
    QPointer<QObject> mGrid;
    // For the subclasses' use.
    QRectF mContentRect;
};
