// A scrollable grid of tiles in a graphics scene: every thumbnail grid of the application (album
// photos, effect presets, designs, layouts, border pictures, the item clipboard, recent projects).
//
// The owner makes an `AutoScrollGraphicsView` with a scene, the grid for that view and a
// `GridGraphicsDelegate`, adds the grid to the scene, configures it and calls `reloadData`. The
// grid asks the delegate for the tiles, wraps each in a `GridContainerGraphics` and lays the
// containers out in rows and columns whose count and width follow the view's width and the zoom.
// It keeps the selection in `selectedIndexes` (ascending), slides newly added tiles in, and shows
// six pulsing placeholders after the last tile while the owner loads more.
//
// GUI thread only. Containers the grid lets go of are deleted from the event loop, so a delegate
// may rebuild the grid from inside one of its callbacks; a rebuild asked for while the grid builds
// or lays out its tiles runs once the current one has finished.
#pragma once

#include <QBasicTimer>
#include <QColor>
#include <QFont>
#include <QGraphicsRectItem>
#include <QGraphicsView>
#include <QList>
#include <QObject>
#include <QPen>
#include <QPixmap>
#include <QPointF>
#include <QPointer>
#include <QSizeF>

#include <functional>

class AutoScrollGraphicsView;
class GridContainerGraphics;
class GridContainerLoadingGraphics;
class GridDelegateItem;
class GridGraphicsDelegate;
class QGraphicsSceneMouseEvent;
class QParallelAnimationGroup;
class SheetDragIndicatorGraphics;

// Where a drop would insert: the insertion index (-1 for none) and the container it was found from.
struct GridDropTarget
{
    int index = -1;
    GridContainerGraphics *container = nullptr;
};

// The cell of a tile; column and row -1 with every flag false for an index beyond the tiles.
struct GridCellPosition
{
    int column = -1;
    bool isFirstColumn = false;
    bool isLastColumn = false;
    int row = -1;
    bool isFirstRow = false;
    bool isLastRow = false;
};

class GridGraphics : public QObject, public QGraphicsRectItem
{
    Q_OBJECT

public:
    // The three grid sizes; their target tile widths are 100, 150 and 250 pixels.
    enum ZoomScale
    {
        ZoomScale0 = 0,
        ZoomScale1 = 1,
        ZoomScale2 = 2
    };
    Q_ENUM(ZoomScale)

    using BackgroundPainter = std::function<void(QPainter *, const QStyleOptionGraphicsItem *, QWidget *)>;

    GridGraphics(QGraphicsView *view, GridGraphicsDelegate *delegate);
    ~GridGraphics() override;

    // ---- configuration (before `reloadData`; the selection mode decides whether frames are
    // selectable when their containers are made)
    // Stores the values (the zoom clamped to 1..2); no layout pass.
    void setLayoutParameters(int tileSize, int columnsAtZoom1, int columnsAtZoom2, double zoomScale,
                             int maxTileWidth);
    void setSpacing(const QSizeF &spacing);
    void setMargins(const QSizeF &margins);
    void setCaptionHeight(double height);
    // Clears sorting, so `setSortingEnabled` comes after it.
    void setItemOptions(bool deleteWithKey, bool acceptDrops, bool showCaptions);
    void setSortingEnabled(bool enabled);
    // 0 no selection, 1 single, 2 multiple (with the view's rubber band).
    void setSelectionMode(int mode);
    void setTileStyle(const QColor &selectionColor, const QFont &captionFont, const QColor &selectionFill,
                      bool alignTilesToBottom);
    void setLoadingPlaceholdersVisible(bool visible);
    // Drawn while the grid has no tiles.
    void setBackgroundPainter(const BackgroundPainter &painter);
    void setBackgroundPixmap(const QPixmap &pixmap);
    // Owners set it directly: the view's height follows the content.
    bool mFixedHeightMode = false;

    // ---- content and layout
    void reloadData(bool keepSelection);
    // Adds containers for the tiles from `first` (the number of containers) to the delegate's last.
    void appendItemsFrom(int first);
    void updateLayout(bool restoreSelection);
    void clear();
    // The tile item at `index`; null beyond the tiles.
    GridDelegateItem *itemAt(int index) const;
    GridCellPosition cellPosition(int index) const;
    // These tiles slide to their place at the next layout pass.
    void animateIndexes(const QList<int> &indexes);
    // True while the slide animation runs.
    bool isAnimating() const;

    // ---- selection
    QList<int> selectedIndexes() const { return mSelection; }
    void selectIndexes(const QList<int> &indexes);
    // Bookkeeping called by the tile containers and the selection gestures.
    void setIndexSelected(int index, bool selected);
    void rememberSelection();
    void emitSelectionChangedIfNeeded();

    // A Shift press on tile `index` in multiple selection: extends the selection from its last
    // tile to `index` (downwards: the tiles above `index` are deselected first, then the tiles from
    // `index` up to the first selected one are selected). Nothing without a selection.
    void selectRangeTo(int index);
    // The arrow keys: one tile left, right, up or down from the selection, which collapses to it;
    // nothing without a selection or beyond the tiles. `scrollTo` the new tile follows, queued.
    void moveSelectionByKey(int key);

    // ---- relays of the tile frames
    void tilePressed(int index, QGraphicsSceneMouseEvent *event);
    void tileDoubleClicked(int index);
    void tileMouseMoved(int index, QGraphicsSceneMouseEvent *event);

    // ---- the layout's arithmetic
    // Position = the rectangle's top-left; own rectangle = (0, 0, width, height).
    static void placeItem(QGraphicsRectItem *item, const QRectF &rect);
    // The column count and the tile width for the widest natural tile and the available width.
    void computeTileLayout(double naturalWidth, double availableWidth, int *columns, double *tileWidth) const;
    double availableWidth() const;
    double horizontalMargin() const;
    double topMargin() const;
    static constexpr double scrollBarReserve() { return 15; }
    int indexOfCell(int column, int row) const;
    // The tile whose frame is under the scene point; -1 over empty space and between frames.
    int indexAt(const QPointF &scenePos) const;
    // Where a drop at the scene point would insert: before the tile under it when the point is
    // left of the tile's centre, else after it; below the tiles of a grid taking drops the end
    // (the number of tiles); otherwise -1.
    GridDropTarget dropTargetAt(const QPointF &scenePos) const;
    // The insertion bar for the target, between the neighbours in the target's row (8 pixels
    // outside the row's first or last tile); hidden for -1 or a target without container.
    void showDropIndicator(const GridDropTarget &target);

    // ---- state
    QGraphicsView *view() const { return mView.data(); }
    AutoScrollGraphicsView *autoScrollView() const;
    GridGraphicsDelegate *delegate() const { return mDelegate; }
    int columns() const { return mColumns; }
    int rows() const { return mRows; }
    double zoomScale() const { return mZoomScale; }
    bool isZooming() const { return mZooming; }
    int selectionMode() const { return mSelectionMode; }
    bool showsCaptions() const { return mShowCaptions; }
    double captionHeight() const { return mCaptionHeight; }
    QSizeF spacing() const { return mSpacing; }
    QSizeF margins() const { return mMargins; }
    int tileSize() const { return mTileSize; }
    int maxTileWidth() const { return mMaxTileWidth; }
    int columnsAtZoom1() const { return mColumnsAtZoom1; }
    int columnsAtZoom2() const { return mColumnsAtZoom2; }
    QColor selectionColor() const { return mSelectionColor; }
    QPen selectionPen() const { return mSelectionPen; }
    QColor selectionFill() const { return mSelectionFill; }
    QFont captionFont() const { return mCaptionFont; }
    bool alignsTilesToBottom() const { return mAlignTilesToBottom; }
    bool deletesWithKey() const { return mDeleteWithKey; }
    bool acceptsForeignDrops() const { return mAcceptDrops; }
    bool isSortingEnabled() const { return mSortingEnabled; }
    bool placeholdersVisible() const { return mPlaceholdersVisible; }
    QList<GridContainerGraphics *> containers() const { return mContainers; }
    QList<GridContainerLoadingGraphics *> placeholders() const { return mPlaceholders; }
    QList<int> animatedIndexes() const { return mAnimatedIndexes; }
    QList<int> pendingSelection() const { return mPendingSelection; }
    QParallelAnimationGroup *animationGroup() const { return mAnimationGroup; }
    SheetDragIndicatorGraphics *dropIndicator() const { return mDropIndicator; }
    QPointF pressPosition() const { return mPressPos; }

    void paint(QPainter *painter, const QStyleOptionGraphicsItem *option, QWidget *widget) override;

signals:
    void gridSelectionChanged();
    void gridSelectionAbort();

public slots:
    void setZoomScale(double zoomScale);
    void setZoomScale(GridGraphics::ZoomScale scale);
    void scrollTo(int index);
    // The layout pass.
    void onViewResize();
    void onLayoutPrivate();
    void onSceneSelectionChanged();
    void onAnimationFinished();

protected:
    // Resizes of the view; key presses go to the delegate first, then Delete (with delete by
    // key), Escape, the arrows and Select All; the application's Select All shortcut is held back
    // while the view has the focus.
    bool eventFilter(QObject *watched, QEvent *event) override;
    // The selection follows the pointer (a tile not yet selected becomes the selection, Shift or
    // Control add it, empty space clears it), then the delegate's context menu with the index.
    void contextMenuEvent(QGraphicsSceneContextMenuEvent *event) override;
    // Reorder drags (a `GridSortMimeData`) are taken wherever they have a target; other drags
    // are offered to the delegate.
    void dragEnterEvent(QGraphicsSceneDragDropEvent *event) override;
    void dragMoveEvent(QGraphicsSceneDragDropEvent *event) override;
    void dragLeaveEvent(QGraphicsSceneDragDropEvent *event) override;
    void dropEvent(QGraphicsSceneDragDropEvent *event) override;
    // Reached from `tileMouseMoved`: past the drag distance, a sorting grid starts a reorder drag
    // of its selection.
    void mouseMoveEvent(QGraphicsSceneMouseEvent *event) override;
    void timerEvent(QTimerEvent *event) override;
    QVariant itemChange(GraphicsItemChange change, const QVariant &value) override;

private:
    void handleDragMove(QGraphicsSceneDragDropEvent *event);
    // Whether the drag is a reorder drag started in this grid's own view.
    bool isOwnSortDrag(const QGraphicsSceneDragDropEvent *event) const;
    void layoutPass();
    void updateSceneRect(double contentHeight);
    void animateItemTo(GridContainerGraphics *container, const QRectF &cell);
    void renderSceneOnce();
    void discardContainers();
    void makeAnimationGroup();
    // Runs `work` from the event loop when the grid is building or laying out its tiles (a
    // delegate called back into it); true when it was deferred.
    bool deferWhileBusy(const std::function<void()> &work);

    QPointer<QGraphicsView> mView;
    GridGraphicsDelegate *mDelegate;
    QPixmap mBackgroundPixmap;
    BackgroundPainter mBackgroundPainter;
    QSizeF mMargins{10, 10};
    double mCaptionHeight = 30;
    QSizeF mSpacing{10, 10};
    double mZoomScale = 1.0;
    QBasicTimer mZoomTimer;
    bool mZooming = false;
    int mSelectionMode = 2;
    int mColumns = 0;
    int mRows = 0;
    int mTileSize = 50;
    int mMaxTileWidth = -1;
    int mColumnsAtZoom1 = 3;
    int mColumnsAtZoom2 = 1;
    QColor mSelectionColor;
    QPen mSelectionPen;
    QFont mCaptionFont;
    QColor mSelectionFill = Qt::transparent;
    bool mAlignTilesToBottom = false;
    bool mDeleteWithKey = false;
    bool mAcceptDrops = false;
    bool mShowCaptions = false;
    bool mSortingEnabled = false;
    bool mDestroying = false;
    QList<int> mRememberedSelection;
    QList<int> mSelection;
    bool mSelectionSignalSuppressed = false;
    SheetDragIndicatorGraphics *mDropIndicator = nullptr;
    QList<GridContainerGraphics *> mContainers;
    QList<GridContainerLoadingGraphics *> mPlaceholders;
    bool mPlaceholdersVisible = false;
    QParallelAnimationGroup *mAnimationGroup = nullptr;
    QList<int> mAnimatedIndexes;
    QList<int> mPendingSelection;
    QPointF mPressPos;
    // Depth of the reload and layout steps that call the delegate or the tiles.
    int mBusy = 0;
    QPointer<QGraphicsScene> mConnectedScene;
};
