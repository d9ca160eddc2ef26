/*
 * Shows a delegate's items as a scrolling grid of tiles in a graphics view. reloadData and
 * appendItemsFrom make one container per item, and layoutPass sizes and places them. Frames report
 * selection through their containers into mSelection, a sorted list; rememberSelection and
 * emitSelectionChangedIfNeeded turn a group of changes into one signal. While mBusy is above zero,
 * delegate or tile code may be running inside a pass, so layouts and content changes are queued.
 * Key and resize events of the view come in through eventFilter, and drags reach the delegate as
 * tile indexes.
 */
#include "graphics/GridGraphics.h"

#include "core/ApplicationConstants.h"
#include "core/UserDefault.h"
#include "graphics/AutoScrollGraphicsView.h"
#include "graphics/GridContainerGraphics.h"
#include "graphics/GridContainerLoadingGraphics.h"
#include "graphics/GridDelegateItem.h"
#include "graphics/GridGraphicsDelegate.h"
#include "graphics/GridThumbGraphics.h"
#include "graphics/SheetDragIndicatorGraphics.h"
#include "util/AnimationTiming.h"
#include "util/ApplicationClipboard.h"
#include "util/DragManager.h"
#include "util/DragMimeData.h"
#include "util/Utilities.h"

#include <QApplication>
#include <QDebug>
#include <QEvent>
#include <QGraphicsScene>
#include <QGraphicsSceneContextMenuEvent>
#include <QGraphicsSceneDragDropEvent>
#include <QGraphicsSceneMouseEvent>
#include <QGraphicsView>
#include <QImage>
#include <QKeyEvent>
#include <QPainter>
#include <QParallelAnimationGroup>
#include <QPropertyAnimation>
#include <QTimerEvent>

#include <algorithm>
#include <cmath>
#include <functional>
#include <vector>

namespace {

constexpr int kPlaceholderCount = 6;
constexpr int kZoomSettleMs = 100;
constexpr int kSlideMs = 1000;
// Pixels around a tile's picture: 4 on each side, for the frame.
constexpr double kFrameAllowance = 8;
// The larger tiles' width must be at least this factor of the smaller ones' for the zoom to
// interpolate between the two column counts.
constexpr double kMinimumZoomGain = 1.5;
// Indexed by the value of ZoomScale, so its length has to match the range check in setZoomScale.
const double kTargetWidths[] = {100, 150, 250};

double clampedZoom(double zoom)
{
    // std::clamp would hand a NaN back unchanged, because each comparison with it is false.
    if (std::isnan(zoom))
        return 1.0;
    return std::clamp(zoom, 1.0, 2.0);
}

QSizeF finiteSize(const QSizeF &size)
{
    return QSizeF(finiteOr(size.width(), 0.0), finiteOr(size.height(), 0.0));
}

double tileWidthForColumns(int columns, double width, double gap)
{
    // The inverse of rowWidth for two or more columns: width 330, 3 columns and gap 3 give (330 -
    // 24 - 6) / 3 = 100. A single column gets the whole width, with no allowance for the frame
    // taken off.
    const int k = std::max(columns, 1);
    return (width - (k > 1 ? kFrameAllowance * k : 0) - (k - 1) * gap) / k;
}

double rowWidth(double tileWidth, int columns, double gap)
{
    // Three tiles of 100 with gap 3 need 2 * 3 + 108 * 3 = 330.
    return (columns - 1) * gap + (tileWidth + kFrameAllowance) * columns;
}

int columnsThatFit(double tileWidth, int columns, double width, double gap)
{
    // Counts down from the wanted number and never goes above it. Tile width 100, 5 columns, width
    // 330 and gap 3: 5 need 552, 4 need 441, 3 need 330 and fit. One column is returned even when
    // it is too wide.
    int count = std::max(columns, 1);
    // A row that fills the width exactly fits, whatever the last bit of the division says.
    while (count > 1 && rowWidth(tileWidth, count, gap) > width + 1e-9)
        --count;
    return count;
}

} // namespace

GridGraphics::GridGraphics(QGraphicsView *view, GridGraphicsDelegate *delegate)
    : QObject(nullptr), QGraphicsRectItem(nullptr), mView(view), mDelegate(delegate),
      mSelectionColor(UserDefault::selectionColor())
{
    mSelectionPen =
        QPen(QBrush(mSelectionColor, Qt::SolidPattern), 3, Qt::SolidLine, Qt::SquareCap, Qt::BevelJoin);
    mCaptionFont = QFont(QStringLiteral("Verdana"), std::max(1, int(pointsForPixels(12))), -1, false);
    setFlag(QGraphicsItem::ItemHasNoContents, true);
    if (mView) {
        // Resizes and key presses go to the view and not to this item, so the grid picks them up
        // in eventFilter.
        mView->installEventFilter(this);
        // The tiles are laid out in the view's width: the grid scrolls only up and down. (The
        // width kept for the vertical bar is fixed, while the toolkit compares the scene with the
        // view less the style's own bar extent, which can be the wider: a horizontal bar of a
        // pixel or two would show.)
        mView->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        setRect(mView->sceneRect());
        mView->setRenderHints(mView->renderHints() | QPainter::Antialiasing | QPainter::TextAntialiasing);
    }
    // Starting values: tile size 50, three columns at zoom 1, one at zoom 2, and -1 for no largest
    // tile width. These three calls store settings without running a layout.
    setLayoutParameters(50, 3, 1, 1.0, -1);
    setItemOptions(false, false, false);
    setTileStyle(UserDefault::selectionColor(), mCaptionFont, Qt::transparent, false);
    mDropIndicator = new SheetDragIndicatorGraphics(this);
    mDropIndicator->setVisible(false);
    makeAnimationGroup();
    for (int i = 0; i < kPlaceholderCount; ++i) {
        // Made once and kept as children of the grid. A layout pass places them after the tiles
        // only while mPlaceholdersVisible is set.
        auto *placeholder = new GridContainerLoadingGraphics(this);
        placeholder->setVisible(false);
        mPlaceholders.append(placeholder);
    }
}

GridGraphics::~GridGraphics()
{
    // Nothing the teardown changes is announced.
    mDestroying = true;
    mZoomTimer.stop();
    // Removing selected tiles below can change the scene's selection, which must not call back
    // into a grid that is being torn down.
    if (mConnectedScene)
        disconnect(mConnectedScene, nullptr, this, nullptr);
    if (mAnimationGroup)
        mAnimationGroup->stop();
    if (mView)
        mView->removeEventFilter(this);
    // The containers go before the grid item's own teardown, while the grid is still whole.
    const QList<GridContainerGraphics *> containers = mContainers;
    // The member list is emptied before the containers are deleted, so that code reached from a
    // destructor finds no half-deleted tile in it.
    mContainers.clear();
    qDeleteAll(containers);
    mSelection.clear();
    mRememberedSelection.clear();
}

void GridGraphics::makeAnimationGroup()
{
    mAnimationGroup = new QParallelAnimationGroup(this);
    connect(mAnimationGroup, &QParallelAnimationGroup::finished, this, &GridGraphics::onAnimationFinished);
}

AutoScrollGraphicsView *GridGraphics::autoScrollView() const
{
    return qobject_cast<AutoScrollGraphicsView *>(mView.data());
}

// ---- configuration

void GridGraphics::setLayoutParameters(int tileSize, int columnsAtZoom1, int columnsAtZoom2, double zoomScale,
                                       int maxTileWidth)
{
    // Only stores the values; the new sizes show after the next layout pass.
    mTileSize = tileSize;
    mColumnsAtZoom1 = columnsAtZoom1;
    mColumnsAtZoom2 = columnsAtZoom2;
    mZoomScale = clampedZoom(zoomScale);
    mMaxTileWidth = maxTileWidth;
}

void GridGraphics::setZoomScale(double zoomScale)
{
    const double zoom = clampedZoom(zoomScale);
    if (zoom == mZoomScale)
        return;
    mZoomScale = zoom;
    // Set before the layout, so that tiles asked for their state during it already see the grid
    // zooming. Each further change restarts the timer, and timerEvent ends the state once changes
    // have paused for that long.
    mZooming = true;
    mZoomTimer.start(animationDuration(kZoomSettleMs), this);
    updateLayout(false);
}

void GridGraphics::setZoomScale(GridGraphics::ZoomScale scale)
{
    // Chooses the column count whose tiles come closest to a target width: 1000 available pixels
    // give 10, 7 or 4 columns for 100, 150 or 250. Both zoom ends get the same count, so the zoom
    // factor no longer changes the tile width. No layout is run here.
    const int value = int(scale);
    if (value < 0 || value > 2) {
        mColumnsAtZoom1 = 1;
        mColumnsAtZoom2 = 1;
        return;
    }
    const double columns = std::round(availableWidth() / kTargetWidths[value]);
    // Clamped before the cast, since converting a double outside the range of int is undefined. A
    // view narrower than its margins can give zero or less, which columnsThatFit raises to 1.
    const int count = int(std::clamp(columns, -1e6, 1e6));
    mColumnsAtZoom1 = count;
    mColumnsAtZoom2 = count;
}

void GridGraphics::setSpacing(const QSizeF &spacing)
{
    // A gap that is not a number counts as none.
    const QSizeF value = finiteSize(spacing);
    if (value == mSpacing)
        return;
    mSpacing = value;
    updateLayout(true);
}

void GridGraphics::setMargins(const QSizeF &margins)
{
    const QSizeF value = finiteSize(margins);
    if (value == mMargins)
        return;
    mMargins = value;
    updateLayout(true);
}

void GridGraphics::setCaptionHeight(double height)
{
    // A negative height counts as 0. The height takes up room only while mShowCaptions is set as
    // well.
    const double value = std::max(0.0, finiteOr(height, 0.0));
    if (value == mCaptionHeight)
        return;
    mCaptionHeight = value;
    updateLayout(true);
}

void GridGraphics::setItemOptions(bool deleteWithKey, bool acceptDrops, bool showCaptions)
{
    mDeleteWithKey = deleteWithKey;
    mAcceptDrops = acceptDrops;
    mShowCaptions = showCaptions;
    setAcceptDrops(acceptDrops);
    // Sorting is switched off by each call, so setSortingEnabled has to come after this one. Both
    // also set the item's drop flag, and the later call decides it.
    mSortingEnabled = false;
}

void GridGraphics::setSortingEnabled(bool enabled)
{
    mSortingEnabled = enabled;
    setAcceptDrops(enabled);
}

void GridGraphics::setSelectionMode(int mode)
{
    // Mode 2 allows several tiles: it turns on the rubber band here, Select All in eventFilter and
    // adding tiles in contextMenuEvent. Whether the mode is 0 is handed to a frame when its
    // container is made, so set the mode before loading tiles.
    mSelectionMode = mode;
    if (AutoScrollGraphicsView *scrollView = autoScrollView())
        scrollView->setRubberBandEnabled(mode == 2);
}

void GridGraphics::setTileStyle(const QColor &selectionColor, const QFont &captionFont,
                                const QColor &selectionFill, bool alignTilesToBottom)
{
    mSelectionColor = selectionColor;
    mCaptionFont = captionFont;
    mSelectionFill = selectionFill;
    mAlignTilesToBottom = alignTilesToBottom;
    // The pen is derived from the colour and has to be rebuilt with it.
    mSelectionPen =
        QPen(QBrush(mSelectionColor, Qt::SolidPattern), 3, Qt::SolidLine, Qt::SquareCap, Qt::BevelJoin);
}

void GridGraphics::setLoadingPlaceholdersVisible(bool visible)
{
    mPlaceholdersVisible = visible;
    // The flag must be set by now, because the pass counts the placeholders as cells only then.
    // They get their places before they are shown, and the selection and scroll position are left
    // alone.
    layoutPass();
    for (GridContainerLoadingGraphics *placeholder : std::as_const(mPlaceholders))
        placeholder->setVisible(visible);
}

void GridGraphics::setBackgroundPainter(const BackgroundPainter &painter)
{
    mBackgroundPainter = painter;
    // The constructor marks the grid as having no contents, and the scene does not call paint
    // while that flag is on.
    setFlag(QGraphicsItem::ItemHasNoContents, false);
    update();
}

void GridGraphics::setBackgroundPixmap(const QPixmap &pixmap)
{
    mBackgroundPixmap = pixmap;
    // With a null pixmap the flag goes back on and the scene stops calling paint.
    setFlag(QGraphicsItem::ItemHasNoContents, pixmap.isNull());
    update();
}

// ---- arithmetic

void GridGraphics::placeItem(QGraphicsRectItem *item, const QRectF &rect)
{
    if (!item)
        return;
    // The offset goes into the position and the rectangle starts at the origin, so children can be
    // laid out from (0, 0). A rectangle at (10, 52) of 100 x 68 gives position (10, 52) and
    // rectangle (0, 0, 100, 68).
    item->setPos(rect.topLeft());
    item->setRect(QRectF(0, 0, rect.width(), rect.height()));
}

double GridGraphics::horizontalMargin() const
{
    return std::max(15.0, mMargins.width());
}

double GridGraphics::topMargin() const
{
    return std::max(0.0, mMargins.height());
}

double GridGraphics::availableWidth() const
{
    if (!mView)
        return 0;
    // Uses the width of the whole view and not of its viewport, so a vertical bar that appears
    // does not change the layout that made it appear. The result can be negative in a very narrow
    // view; layoutPass checks for that.
    return mView->width() - 2 * horizontalMargin();
}

int GridGraphics::indexOfCell(int column, int row) const
{
    // Computed in 64 bits so that a large row cannot overflow. Cells behind the last tile give -1,
    // which itemAt turns into null.
    const qint64 index = qint64(column) + qint64(row) * mColumns;
    return index >= 0 && index < mContainers.size() ? int(index) : -1;
}

void GridGraphics::computeTileLayout(double naturalWidth, double width, int *columns, double *tileWidth) const
{
    // Finds the widths that fill a row at zoom 1 and zoom 2 and interpolates between them. Width
    // 330, gap 3, natural width 50, columns 3 and 1: t1 is 100 and t2 is 330. Zoom 1 gives 100
    // pixels in 3 columns; zoom 1.5 gives 100 + 230 * 0.5 = 215 pixels, of which one column fits.
    const double gap = std::max(0.0, mSpacing.width());
    const double b = std::min(width, naturalWidth);
    const int c1 = columnsThatFit(b, mColumnsAtZoom1, width, gap);
    const int c2 = columnsThatFit(b, mColumnsAtZoom2, width, gap);
    double t1 = tileWidthForColumns(c1, width, gap);
    const double t2 = tileWidthForColumns(c2, width, gap);
    // If the two widths are too close, zooming would hardly show, so the small end falls back to
    // the natural width. With 4 and 3 columns in 330 pixels and gap 3, t1 is 72.25 and t2 is 100;
    // 72.25 * 1.5 is above 100, so zoom 1 uses b instead.
    if (c1 != c2 && t1 * kMinimumZoomGain > t2)
        t1 = b;
    double tw = t1 + (t2 - t1) * (mZoomScale - 1);
    if (mMaxTileWidth != -1)
        tw = std::min(tw, double(mMaxTileWidth));
    // However the parameters came, a tile keeps a width of at least one pixel.
    if (!std::isfinite(tw) || tw < 1)
        tw = 1;
    // Leaves the gaps out, so it starts at or above the real count, and columnsThatFit then counts
    // down. The clamp keeps the cast to int defined and the start at 1 or more.
    const double guess = std::floor(width / (tw + kFrameAllowance));
    const int start = int(std::clamp(guess, 1.0, 1e6));
    *columns = columnsThatFit(tw, start, width, gap);
    *tileWidth = tw;
}

// ---- the layout pass

void GridGraphics::onViewResize()
{
    layoutPass();
}

void GridGraphics::onLayoutPrivate()
{
    // Reached by name from the queued call in layoutPass, so the string there has to match this
    // method's name.
    layoutPass();
}

void GridGraphics::layoutPass()
{
    // A pass would clear the running slide group and make the tiles jump. The request is dropped
    // here and not queued.
    if ((mAnimationGroup && mAnimationGroup->state() == QAbstractAnimation::Running) ||
        ApplicationClipboard::instance()->isAnimating())
        return;
    // A tile that asks for a new layout while its size is read gets it from the event loop.
    if (mBusy > 0) {
        QMetaObject::invokeMethod(this, "onLayoutPrivate", Qt::QueuedConnection);
        return;
    }
    const int tiles = int(mContainers.size());
    const int n = tiles + (mPlaceholdersVisible ? int(mPlaceholders.size()) : 0);
    // Cells start at the margin as set, while availableWidth takes off at least 15 on each side.
    // With a margin of 5 in a view of 500, the cells share 470 pixels from x = 5.
    const double left = std::max(0.0, mMargins.width());
    const double top = topMargin();
    const double width = availableWidth();
    // Written as a negated test so that a width that is not a number is turned away too. The scene
    // still shrinks to the size of the view.
    if (!mView || !mDelegate || n < 1 || !(width > 0)) {
        updateSceneRect(0);
        return;
    }

    // aspectRatio is the tiles' own code and may ask for a layout or a reload. From here to the
    // matching decrement such calls are queued, so the container list and the sizes stay in step.
    ++mBusy;
    const QList<GridContainerGraphics *> containers = mContainers;
    std::vector<QSizeF> sizes(size_t(n), QSizeF(mTileSize, mTileSize));
    double naturalWidth = 0;
    for (int i = 0; i < n; ++i) {
        if (i < tiles) {
            GridDelegateItem *item = containers.at(i)->item();
            // The longer side keeps mTileSize. With size 50, ratio 0.5 gives 25 x 50 and ratio 2
            // gives 50 x 25. Ratios that are zero, negative or not finite leave the square.
            const double r = item ? item->aspectRatio() : 1.0;
            if (std::isfinite(r) && r > 0 && r < 1)
                sizes[size_t(i)].setWidth(sizes[size_t(i)].width() * r);
            else if (std::isfinite(r) && r > 1)
                sizes[size_t(i)].setHeight(sizes[size_t(i)].height() / r);
        }
        naturalWidth = std::max(naturalWidth, sizes[size_t(i)].width());
    }
    // A grid of zero-sized tiles lays them out as if they were one pixel wide.
    if (!(naturalWidth > 0))
        naturalWidth = 1;

    int columns = 1;
    double tileWidth = 1;
    computeTileLayout(naturalWidth, width, &columns, &tileWidth);
    // Division rounded up: 7 cells in 3 columns make 3 rows. Placeholders count as cells, so mRows
    // can be larger than the tiles alone need.
    const int rows = (n + columns - 1) / columns;
    mColumns = columns;
    mRows = rows;
    // One factor for all tiles makes the widest one exactly tileWidth and keeps each tile's shape:
    // from natural width 50 to 100, a 50 x 25 tile becomes 100 x 50.
    const double scale = tileWidth / naturalWidth;
    for (QSizeF &size : sizes)
        size *= scale;

    // The cells share the whole width evenly, so space that the tiles leave over is spread between
    // the columns.
    const double cellWidth = width / columns;
    const double captionRow = mShowCaptions ? mCaptionHeight : 0.0;
    const double halfGap = std::max(0.0, mSpacing.height()) / 2;
    const size_t rowCount = static_cast<size_t>(rows);
    std::vector<double> rowTop(rowCount), rowHeight(rowCount), rowAnchor(rowCount);
    double y = 0;
    for (int row = 0; row < rows; ++row) {
        double tallest = 0;
        for (int i = row * columns; i < std::min(n, (row + 1) * columns); ++i)
            tallest = std::max(tallest, sizes[size_t(i)].height());
        // The outer edges get the top margin and inner edges half the gap. With margin 10, gap 6,
        // tiles 50 high and a caption of 20, two rows are 10 + 50 + 8 + 20 + 3 = 91 and 3 + 50 + 8
        // + 20 + 10 = 91 high. A single row counts as first only and has half a gap below it.
        const bool first = row == 0;
        const bool last = row == rows - 1 && rows > 1;
        const double above = first ? top : halfGap;
        const double below = last ? top : halfGap;
        rowTop[size_t(row)] = y;
        // The bottom line of the row's tallest frame, measured from the cell's top. Lower tiles in
        // the row stand on the same line.
        rowAnchor[size_t(row)] = above + tallest + kFrameAllowance;
        rowHeight[size_t(row)] = above + tallest + kFrameAllowance + captionRow + below;
        y += rowHeight[size_t(row)];
    }
    // Both outer margins come off here because updateSceneRect adds them again: in the example
    // above 182 - 20 = 162, and the scene is 182 high.
    const double contentHeight = y - 2 * top;

    // Deletes slides left from an earlier pass. The group is known not to be running, because that
    // case returned at the top.
    mAnimationGroup->clear();
    for (int i = 0; i < n; ++i) {
        const int column = i % columns;
        const int row = i / columns;
        const QRectF cell(column * cellWidth + left, rowTop[size_t(row)], cellWidth, rowHeight[size_t(row)]);
        if (i >= tiles) {
            placeItem(mPlaceholders.at(i - tiles),
                      QRectF(cell.x(), cell.y(), cellWidth, rowHeight[size_t(row)] - captionRow));
            continue;
        }
        GridContainerGraphics *container = containers.at(i);
        if (mAnimatedIndexes.contains(i))
            animateItemTo(container, cell);
        else
            placeItem(container, cell);
        // Works in the container's own coordinates, so the result is right whether the container
        // is already in its cell or still about to slide there.
        container->layoutInCell(QPointF(cellWidth / 2, rowAnchor[size_t(row)]), sizes[size_t(i)], cellWidth,
                                captionRow);
    }
    --mBusy;
    updateSceneRect(contentHeight);
    // An empty group would finish at once, and onAnimationFinished would then scroll the view to
    // the last tile.
    if (mAnimationGroup->animationCount() > 0)
        mAnimationGroup->start();
}

void GridGraphics::animateItemTo(GridContainerGraphics *container, const QRectF &cell)
{
    // The size changes at once and only the position slides, from where the container is now.
    // Writing through mCustomPos keeps the view on the moving tile.
    container->setRect(QRectF(0, 0, cell.width(), cell.height()));
    auto *slide = new QPropertyAnimation(container, "mCustomPos");
    slide->setStartValue(container->pos());
    slide->setEndValue(cell.topLeft());
    slide->setEasingCurve(QEasingCurve::OutBack);
    slide->setDuration(animationDuration(kSlideMs));
    mAnimationGroup->addAnimation(slide);
}

void GridGraphics::updateSceneRect(double contentHeight)
{
    if (!mView)
        return;
    const bool fixed = mFixedHeightMode && !mContainers.isEmpty();
    double width = mView->width();
    // Never lower than the view, so the grid's own rectangle also covers the space below a few
    // tiles.
    double height = std::max(double(mView->height()), 2 * topMargin() + finiteOr(contentHeight, 0.0));
    if (fixed) {
        const GridContainerGraphics *last = mContainers.last();
        height = topMargin() + last->pos().y() + last->rect().height();
        // A changed height can send the view a Resize, which brings eventFilter back into
        // layoutPass.
        mView->setFixedHeight(int(std::clamp(height + 1, 0.0, double(QWIDGETSIZE_MAX))));
    }
    // A scene taller than the view brings up the vertical bar, so the scene is made narrower by
    // the room kept for it.
    if (height > mView->height())
        width -= scrollBarReserve();
    const QRectF area(0, 0, width, height);
    // The grid covers the whole scene area, so that clicks and drops beside the tiles still reach
    // it.
    setRect(area);
    mView->setSceneRect(area);
}

// ---- content

bool GridGraphics::deferWhileBusy(const std::function<void()> &work)
{
    // When this returns true the work has been queued and the caller must return at once. The
    // queued call belongs to this object and is dropped if the grid is destroyed first.
    if (mBusy == 0)
        return false;
    QMetaObject::invokeMethod(this, work, Qt::QueuedConnection);
    return true;
}

void GridGraphics::updateLayout(bool restoreSelection)
{
    AutoScrollGraphicsView *scrollView = autoScrollView();
    if (scrollView)
        scrollView->setLoadNextSuppressed(true);
    // Without a selection, tile 0 is picked. An index already waiting, such as one put there by
    // reloadData, takes precedence.
    if (restoreSelection && mPendingSelection.isEmpty())
        mPendingSelection.append(mSelection.isEmpty() ? 0 : mSelection.first());
    // The layout runs before the selection is restored, since the scrolling that follows needs the
    // new positions.
    layoutPass();
    update();
    if (!mPendingSelection.isEmpty() && mDelegate && mPendingSelection.first() < mDelegate->numberOfItems()) {
        // Copied and cleared first: selectIndexes can emit gridSelectionChanged, and a handler may
        // call updateLayout again.
        const QList<int> pending = mPendingSelection;
        mPendingSelection.clear();
        selectIndexes(pending);
        QMetaObject::invokeMethod(this, "scrollTo", Qt::QueuedConnection, Q_ARG(int, pending.first()));
        // Returns with loading still suppressed; the queued scrollTo lifts it after it has moved
        // the view.
        return;
    }
    mPendingSelection.clear();
    if (scrollView)
        scrollView->setLoadNextSuppressed(false);
}

void GridGraphics::reloadData(bool keepSelection)
{
    if (!mView || !mDelegate)
        return;
    if (deferWhileBusy([this, keepSelection] { reloadData(keepSelection); }))
        return;
    // Read before clear, which empties mSelection.
    int keep = -1;
    if (keepSelection)
        keep = mSelection.isEmpty() ? 0 : mSelection.first();
    clear();
    // Making a container calls the delegate, which may ask for a layout or another reload while
    // the list is only partly filled.
    ++mBusy;
    for (int i = 0; i < mDelegate->numberOfItems(); ++i) {
        auto *container = new GridContainerGraphics(i, this);
        if (container->isInitiallySelected()) {
            // A tile the delegate marks as selected overrides the kept one. If tiles 2 and 5 are
            // both marked, the later one wins and 5 is selected.
            mPendingSelection.clear();
            keep = i;
        }
        mContainers.append(container);
    }
    --mBusy;
    if (keep != -1)
        mPendingSelection.append(keep);
    // The index waiting by now is restored even when keepSelection is false. Without one, and
    // without keepSelection, no tile gets selected.
    updateLayout(keepSelection);
}

void GridGraphics::appendItemsFrom(int first)
{
    if (!mView || !mDelegate)
        return;
    if (deferWhileBusy([this, first] { appendItemsFrom(first); }))
        return;
    renderSceneOnce();
    mSelection.clear();
    mRememberedSelection.clear();
    mSelectionSignalSuppressed = false;
    // Tile indexes are list positions: the new tiles follow the existing ones.
    if (first != mContainers.size())
        qWarning().noquote() << QStringLiteral(
                                    "GridGraphics::appendItemsFrom - first index %1 does not follow the "
                                    "%2 tiles; appending after them")
                                    .arg(first)
                                    .arg(mContainers.size());
    ++mBusy;
    // The number to start from is the size of the list; `first` serves only for the warning. With
    // 12 tiles and 20 items, tiles 12 to 19 are made.
    for (int i = int(mContainers.size()); i < mDelegate->numberOfItems(); ++i)
        mContainers.append(new GridContainerGraphics(i, this));
    --mBusy;
    // Runs the bare pass and not updateLayout, so the view is not scrolled back to a selected tile
    // when more entries arrive.
    layoutPass();
    update();
}

void GridGraphics::discardContainers()
{
    // The member list is emptied before the first discard, so that code reached from it finds no
    // tile that is on its way out.
    QList<GridContainerGraphics *> containers = mContainers;
    mContainers.clear();
    // The scene keeps its items in a list ordered by address and closes the gap behind every
    // item it takes out: the highest addresses go first (a tile's items mostly follow its
    // container's), so that little is moved each time.
    std::sort(containers.begin(), containers.end(), std::greater<GridContainerGraphics *>());
    // Taking selected tiles out of the scene announces nothing.
    const bool suppressed = mSelectionSignalSuppressed;
    mSelectionSignalSuppressed = true;
    for (GridContainerGraphics *container : containers)
        container->discard();
    mSelectionSignalSuppressed = suppressed;
}

void GridGraphics::clear()
{
    if (!mView || !mDelegate)
        return;
    if (deferWhileBusy([this] { clear(); }))
        return;
    discardContainers();
    // Discarded containers no longer report to the grid, so their indexes would stay in the list
    // without this.
    mSelection.clear();
    mRememberedSelection.clear();
    mSelectionSignalSuppressed = false;
    renderSceneOnce();
    // With no columns, cellPosition returns its default and moveSelectionByKey does nothing until
    // the next layout.
    mColumns = 0;
    mRows = 0;
}

void GridGraphics::renderSceneOnce()
{
    // Rendering the scene once brings its index up to date with the changed tiles.
    if (!scene())
        return;
    // The picture is thrown away, so a tiny one will do. The image has to be declared before the
    // painter, so that it outlives it.
    QImage image(10, 10, QImage::Format_Mono);
    image.fill(0);
    QPainter painter(&image);
    scene()->render(&painter, QRectF(), QRectF(), Qt::KeepAspectRatio);
}

GridDelegateItem *GridGraphics::itemAt(int index) const
{
    if (index < 0 || index >= mContainers.size())
        return nullptr;
    return mContainers.at(index)->item();
}

GridCellPosition GridGraphics::cellPosition(int index) const
{
    GridCellPosition position;
    if (index < 0 || index >= mContainers.size() || mColumns < 1)
        return position;
    // With 3 columns, index 7 is column 1 of row 2. isLastRow compares with mRows, which includes
    // rows of placeholders; isLastColumn means the grid's last column and not the last tile of a
    // short row.
    position.column = index % mColumns;
    position.row = index / mColumns;
    position.isFirstColumn = position.column == 0;
    position.isLastColumn = position.column == mColumns - 1;
    position.isFirstRow = position.row == 0;
    position.isLastRow = position.row == mRows - 1;
    return position;
}

void GridGraphics::animateIndexes(const QList<int> &indexes)
{
    // Has to come before the layout pass that should slide these tiles. The indexes stay listed
    // until a slide has finished.
    mAnimatedIndexes.append(indexes);
}

bool GridGraphics::isAnimating() const
{
    return mAnimationGroup && mAnimationGroup->state() == QAbstractAnimation::Running;
}

void GridGraphics::onAnimationFinished()
{
    if (mAnimationGroup) {
        // The group is the sender of the signal being handled, so it is disconnected and deleted
        // later, and a fresh one takes its place.
        mAnimationGroup->disconnect(this);
        mAnimationGroup->deleteLater();
        makeAnimationGroup();
        if (!mContainers.isEmpty() && mView)
            mView->centerOn(mContainers.last());
    }
    // Otherwise the next layout pass would slide the same tiles again.
    mAnimatedIndexes.clear();
    mAnimationGroup->clear();
}

// ---- selection

void GridGraphics::selectIndexes(const QList<int> &indexes)
{
    // Clearing is announced through onSceneSelectionChanged, unless the signal is suppressed. The
    // part below is compared with the state after it.
    if (scene())
        scene()->clearSelection();
    QList<GridContainerGraphics *> chosen;
    for (GridContainerGraphics *container : std::as_const(mContainers)) {
        if (indexes.contains(container->index()))
            chosen.append(container);
    }
    // Indexes without a tile are ignored. If none is left, or the list was empty, the call ends as
    // a plain clearing of the selection.
    if (chosen.isEmpty())
        return;
    rememberSelection();
    for (GridContainerGraphics *container : std::as_const(chosen))
        container->setSelected(true, false);
    emitSelectionChangedIfNeeded();
}

void GridGraphics::setIndexSelected(int index, bool selected)
{
    if (!selected)
        mSelection.removeAll(index);
    else if (!mSelection.contains(index))
        mSelection.append(index);
    // The list stays ascending and free of duplicates. Other methods rely on this and take first()
    // and last() as the lowest and highest selected index.
    std::sort(mSelection.begin(), mSelection.end());
}

void GridGraphics::rememberSelection()
{
    // Opens a group of changes that emitSelectionChangedIfNeeded has to close; until then scene
    // changes are not announced. There is one flag and one stored list, so groups cannot be
    // nested.
    mRememberedSelection = mSelection;
    mSelectionSignalSuppressed = true;
}

void GridGraphics::emitSelectionChangedIfNeeded()
{
    mSelectionSignalSuppressed = false;
    if (mSelection == mRememberedSelection)
        return;
    // Cleared, with the flag already released, before the signal goes out, so that a handler can
    // start a group of its own.
    mRememberedSelection.clear();
    if (!mDestroying)
        emit gridSelectionChanged();
}

void GridGraphics::onSceneSelectionChanged()
{
    // Changes made directly in the scene, such as clicks and the rubber band, are announced here;
    // grouped ones are left to emitSelectionChangedIfNeeded.
    if (mDestroying || mSelectionSignalSuppressed)
        return;
    emit gridSelectionChanged();
}

void GridGraphics::scrollTo(int index)
{
    AutoScrollGraphicsView *scrollView = autoScrollView();
    if (scrollView)
        scrollView->setLoadNextSuppressed(true);
    // This usually runs from the event loop, and the tile may have gone since it was queued.
    // Loading is released below in that case too, because updateLayout left it suppressed.
    if (GridDelegateItem *item = itemAt(index)) {
        mView->centerOn(item);
        mView->setFocus();
    }
    if (scrollView)
        scrollView->setLoadNextSuppressed(false);
}

// ---- relays of the tile frames

void GridGraphics::tilePressed(int index, QGraphicsSceneMouseEvent *event)
{
    if (mDelegate)
        mDelegate->gridDidClickOnIndex(index, event);
    // Kept in the coordinates of the frame's event, for the distance tests in tileMouseMoved and
    // mouseMoveEvent.
    if (event && event->button() == Qt::LeftButton)
        mPressPos = event->pos();
}

void GridGraphics::tileDoubleClicked(int index)
{
    if (mDelegate)
        mDelegate->gridDidDoubleClickOnIndex(index);
}

void GridGraphics::tileMouseMoved(int index, QGraphicsSceneMouseEvent *event)
{
    if (!event || !(event->buttons() & Qt::LeftButton))
        return;
    // With a start distance of 10, a move of (6, 4) adds up to 10 and counts as a drag, while (5,
    // 4) does not.
    if ((event->pos() - mPressPos).manhattanLength() < QApplication::startDragDistance())
        return;
    if (!mDelegate)
        return;
    mDelegate->gridDidStartDragOnIndex(index);
    // The delegate has been told first; a reorder drag then follows only if sorting is enabled and
    // something is selected.
    mouseMoveEvent(event);
}

void GridGraphics::selectRangeTo(int index)
{
    if (mSelection.isEmpty())
        return;
    // Both ends are copied, because each setSelected below can change mSelection through the
    // frame's report.
    const int first = mSelection.first();
    const int last = mSelection.last();
    auto setSelected = [this](int i, bool selected) {
        if (i >= 0 && i < mContainers.size())
            mContainers.at(i)->setSelected(selected, false);
    };
    // Extends or shortens the range at its end. With 2 to 4 selected, index 7 adds 5, 6 and 7.
    if (last < index) {
        for (int i = last + 1; i <= index; ++i)
            setSelected(i, true);
    } else if (index < last) {
        // With 4 to 8 selected, index 6 removes 8 and 7 and leaves 4 to 6. Index 2 removes 8 down
        // to 3 and then selects 2 to 4, so the old first tile stays in the range.
        for (int i = last; i > index; --i)
            setSelected(i, false);
        for (int i = index; i <= first; ++i)
            setSelected(i, true);
    }
}

void GridGraphics::moveSelectionByKey(int key)
{
    if (mSelection.isEmpty())
        return;
    const int first = mSelection.first();
    const int last = mSelection.last();
    const int count = int(mContainers.size());
    int target = -1;
    // Left, Up and Down start from the lowest selected index, Right from the highest. With 3
    // columns and tiles 4 and 5 selected, they lead to 3, 1, 7 and 6. A step past either end
    // leaves the selection unchanged.
    switch (key) {
    case Qt::Key_Left:
        if (first > 0)
            target = first - 1;
        break;
    case Qt::Key_Right:
        if (last < count - 1)
            target = last + 1;
        break;
    case Qt::Key_Up:
        if (first - mColumns >= 0)
            target = first - mColumns;
        break;
    case Qt::Key_Down:
        if (first + mColumns <= count - 1)
            target = first + mColumns;
        break;
    default:
        break;
    }
    // Before the first layout there are no columns, and Up or Down would land on the tile already
    // selected.
    if (target < 0 || mColumns < 1)
        return;
    rememberSelection();
    const QList<GridContainerGraphics *> containers = mContainers;
    for (GridContainerGraphics *container : containers)
        container->setSelected(container->index() == target, false);
    emitSelectionChangedIfNeeded();
    QMetaObject::invokeMethod(this, "scrollTo", Qt::QueuedConnection, Q_ARG(int, target));
}

// ---- painting and events

void GridGraphics::paint(QPainter *painter, const QStyleOptionGraphicsItem *option, QWidget *widget)
{
    // The background stands in for an empty grid: once the delegate has items it is not painted.
    if (!mDelegate || mDelegate->numberOfItems() > 0)
        return;
    if (!mBackgroundPixmap.isNull())
        painter->drawPixmap(QPointF(0, 0), mBackgroundPixmap);
    if (mBackgroundPainter)
        mBackgroundPainter(painter, option, widget);
}

bool GridGraphics::eventFilter(QObject *watched, QEvent *event)
{
    if (watched != mView)
        return QObject::eventFilter(watched, event);
    // The filter runs before the view's own handling, but the view already has its new size. The
    // event is then passed on to the view.
    if (event->type() == QEvent::Resize)
        onViewResize();
    if (event->type() == QEvent::ShortcutOverride) {
        // Select All stays with the grid: it comes back as a key press. So does Delete in a grid
        // that deletes its tiles, which would otherwise delete what the window's Delete command
        // acts on (boxes or pages of the project).
        auto *key = static_cast<QKeyEvent *>(event);
        if (key->matches(QKeySequence::SelectAll) ||
            (mDeleteWithKey && key->key() == Qt::Key_Delete && key->modifiers() == Qt::NoModifier)) {
            key->accept();
            return true;
        }
    }
    if (event->type() == QEvent::KeyPress) {
        auto *key = static_cast<QKeyEvent *>(event);
        // The delegate is offered the key first; an accepted key is consumed.
        key->setAccepted(false);
        if (mDelegate)
            mDelegate->gridKeyPressEvent(key);
        if (key->isAccepted())
            return true;
        // The key is consumed even when nothing is selected, so it does not travel on to the
        // window.
        if (mDeleteWithKey && key->key() == Qt::Key_Delete) {
            if (!mSelection.isEmpty() && mDelegate)
                mDelegate->gridDeleteIndexes(mSelection);
            key->accept();
        } else if (key->key() == Qt::Key_Escape) {
            // Not accepted, so the view and its parents still get the key.
            emit gridSelectionAbort();
        } else if (key->key() == Qt::Key_Left || key->key() == Qt::Key_Up || key->key() == Qt::Key_Right ||
                   key->key() == Qt::Key_Down) {
            moveSelectionByKey(key->key());
            // Accepted even when the selection could not move, which keeps the view from scrolling
            // by the arrow key.
            key->accept();
        } else if (key->matches(QKeySequence::SelectAll) && mSelectionMode == 2) {
            // The frames change one by one, but the group leads to a single signal, and to none if
            // everything was already selected.
            rememberSelection();
            const QList<GridContainerGraphics *> containers = mContainers;
            for (GridContainerGraphics *container : containers)
                container->setSelected(true, false);
            emitSelectionChangedIfNeeded();
            key->accept();
        }
        if (key->isAccepted())
            return true;
    }
    return QObject::eventFilter(watched, event);
}

int GridGraphics::indexAt(const QPointF &scenePos) const
{
    if (!scene())
        return -1;
    const QList<QGraphicsItem *> items = scene()->items(scenePos);
    for (QGraphicsItem *item : items) {
        // The topmost item may lie deep inside a tile, so its parents are climbed up to the frame.
        // Captions are siblings of the frame, so a point on a caption alone gives -1.
        for (QGraphicsItem *up = item; up; up = up->parentItem()) {
            if (auto *frame = dynamic_cast<GridThumbGraphics *>(up)) {
                GridContainerGraphics *container = frame->container();
                // A container the grid has let go of is not counted; the search goes on with the
                // next item below.
                if (container && mContainers.contains(container))
                    return container->index();
                break;
            }
        }
    }
    return -1;
}

void GridGraphics::contextMenuEvent(QGraphicsSceneContextMenuEvent *event)
{
    const int index = indexAt(event->scenePos());
    // A menu opened from the keyboard leaves the selection as it is.
    if ((mSelectionMode == 1 || mSelectionMode == 2) &&
        event->reason() == QGraphicsSceneContextMenuEvent::Mouse) {
        const bool adding = event->modifiers() & (Qt::ShiftModifier | Qt::ControlModifier);
        if (index >= 0) {
            if (mSelectionMode == 1) {
                if (!mSelection.contains(index))
                    selectIndexes({index});
            } else if (!adding) {
                // Without Shift or Ctrl the clicked tile becomes the only selected one, even if it
                // was part of a larger selection.
                selectIndexes({index});
            } else if (!mSelection.contains(index)) {
                // selectIndexes clears the scene's selection first, so the whole new list is
                // passed, as a temporary that the clearing cannot touch.
                selectIndexes(mSelection + QList<int>{index});
            }
        } else if (!adding && scene()) {
            scene()->clearSelection();
        }
    }
    // Called after the selection has settled, so the delegate sees the final state. The index is
    // -1 beside the tiles.
    if (mDelegate)
        mDelegate->gridContextMenuOnIndex(index, event->screenPos());
    event->accept();
}

GridDropTarget GridGraphics::dropTargetAt(const QPointF &scenePos) const
{
    GridDropTarget target;
    if (scene()) {
        // By the cell: a container's bounds reach past it for the selection pen.
        const QList<QGraphicsItem *> items = scene()->items(scenePos, Qt::IntersectsItemShape);
        for (QGraphicsItem *item : items) {
            auto *container = dynamic_cast<GridContainerGraphics *>(item);
            if (!container || !container->item() || !mContainers.contains(container))
                continue;
            const GridDelegateItem *tile = container->item();
            // The tile's middle decides the side. With tile 4 centred at x = 200, a drop at 180 or
            // 200 goes in at 4 and one at 230 at 5.
            const double centre = tile->mapToScene(tile->boundingRect().center()).x();
            target.index = centre >= scenePos.x() ? container->index() : container->index() + 1;
            // Stays the tile under the cursor even when the index is one further; the indicator
            // takes its row from it.
            target.container = container;
            return target;
        }
    }
    if (mAcceptDrops || mSortingEnabled) {
        // Beside the tiles a drop goes to the end, provided the grid takes drops or sorts.
        target.index = int(mContainers.size());
        target.container = mContainers.isEmpty() ? nullptr : mContainers.last();
    }
    return target;
}

void GridGraphics::showDropIndicator(const GridDropTarget &target)
{
    if (!mDropIndicator)
        return;
    if (target.index == -1 || !target.container || !mContainers.contains(target.container)) {
        mDropIndicator->hideMarker();
        return;
    }
    // The row comes from the container and not from the index. With 3 columns, the right half of
    // tile 2 gives index 3, and the marker still stands at the end of row 0.
    const GridCellPosition cell = cellPosition(target.container->index());
    QList<GridDelegateItem *> before;
    QList<GridDelegateItem *> after;
    // Splits the row at the target: index 1 in a row of three puts tile 0 before it and tiles 1
    // and 2 after, and the marker goes halfway between 0 and 1. At either end of the row it stands
    // 8 pixels outside the tile.
    for (int column = 0; column < mColumns; ++column) {
        const int index = indexOfCell(column, cell.row);
        GridDelegateItem *tile = itemAt(index);
        if (!tile)
            continue;
        (index < target.index ? before : after).append(tile);
    }
    auto box = [this](const GridDelegateItem *tile) {
        // The marker is a child of the grid, so tile rectangles are mapped into the grid's
        // coordinates.
        return mapFromItem(tile, tile->boundingRect()).boundingRect();
    };
    double x = 0;
    double top = 0;
    double bottom = 0;
    if (before.isEmpty() && after.isEmpty()) {
        mDropIndicator->hideMarker();
        return;
    }
    if (before.isEmpty()) {
        const QRectF first = box(after.first());
        x = first.left() - 8;
        top = first.top();
        bottom = first.bottom();
    } else if (after.isEmpty()) {
        const QRectF last = box(before.last());
        x = last.right() + 8;
        top = last.top();
        bottom = last.bottom();
    } else {
        const QRectF last = box(before.last());
        const QRectF first = box(after.first());
        x = (last.right() + first.left()) / 2;
        top = last.top();
        bottom = first.bottom();
    }
    mDropIndicator->showAt(QPointF(x, top), bottom - top);
}

bool GridGraphics::isOwnSortDrag(const QGraphicsSceneDragDropEvent *event) const
{
    // mouseMoveEvent starts the reorder drag with the view as its source, so a sort drag from
    // another grid's view fails the first test.
    return event->source() == mView.data() && qobject_cast<const GridSortMimeData *>(event->mimeData());
}

void GridGraphics::handleDragMove(QGraphicsSceneDragDropEvent *event)
{
    GridDropTarget target = dropTargetAt(event->scenePos());
    // Refused until a branch below accepts it.
    event->setAccepted(false);
    // A reorder drag only within the grid it started from.
    if (isOwnSortDrag(event)) {
        event->setAccepted(target.index != -1);
    } else if (mDelegate) {
        mDelegate->gridDragMoveOnIndex(event, target.index);
        // A refused position loses its target, so showDropIndicator hides the marker.
        if (!event->isAccepted())
            target = GridDropTarget();
    } else {
        target = GridDropTarget();
    }
    showDropIndicator(target);
}

void GridGraphics::dragEnterEvent(QGraphicsSceneDragDropEvent *event)
{
    handleDragMove(event);
    if (!event->isAccepted())
        QGraphicsRectItem::dragEnterEvent(event);
}

void GridGraphics::dragMoveEvent(QGraphicsSceneDragDropEvent *event)
{
    handleDragMove(event);
    if (!event->isAccepted())
        QGraphicsRectItem::dragMoveEvent(event);
}

void GridGraphics::dragLeaveEvent(QGraphicsSceneDragDropEvent *event)
{
    QGraphicsRectItem::dragLeaveEvent(event);
    if (mDropIndicator)
        mDropIndicator->hideMarker();
}

void GridGraphics::dropEvent(QGraphicsSceneDragDropEvent *event)
{
    const GridDropTarget target = dropTargetAt(event->scenePos());
    event->setAccepted(false);
    if (const auto *sort = isOwnSortDrag(event) ? qobject_cast<const GridSortMimeData *>(event->mimeData())
                                                : nullptr) {
        // The record comes from a drag: only tiles this grid has, each once.
        QList<int> indexes;
        for (int index : sort->indexes()) {
            if (index >= 0 && index < mContainers.size() && !indexes.contains(index))
                indexes.append(index);
        }
        if (!indexes.isEmpty() && target.index != -1 && mDelegate) {
            // The target index is a position in the list with the moved tiles still in place:
            // behind the last of three tiles it is 3.
            mDelegate->gridMoveIndexes(indexes, target.index);
            event->accept();
        }
    } else if (mDelegate) {
        // Whether the drop is accepted is left to the delegate; the event was set to refused
        // above.
        mDelegate->gridDropOnIndex(event, target.index);
    }
    if (mDropIndicator)
        mDropIndicator->hideMarker();
    if (!event->isAccepted())
        QGraphicsRectItem::dropEvent(event);
}

void GridGraphics::mouseMoveEvent(QGraphicsSceneMouseEvent *event)
{
    if (!event || !(event->buttons() & Qt::LeftButton))
        return;
    if ((event->pos() - mPressPos).manhattanLength() < QApplication::startDragDistance())
        return;
    // A reorder drag needs sorting enabled and at least one selected tile; otherwise the base
    // class handles the move.
    if (!mSortingEnabled || mSelection.isEmpty()) {
        QGraphicsRectItem::mouseMoveEvent(event);
        return;
    }
    const QList<int> indexes = mSelection;
    // The lowest selected tile provides the picture for the whole drag, which is null if the tile
    // has none.
    GridDelegateItem *first = itemAt(indexes.first());
    const QPixmap pixmap = first ? first->dragPixmap(50) : QPixmap();
    DragManager::instance()->startGridSortDrag(indexes, pixmap, mView.data());
}

void GridGraphics::timerEvent(QTimerEvent *event)
{
    if (event->timerId() != mZoomTimer.timerId()) {
        QObject::timerEvent(event);
        return;
    }
    // Cleared before the repaint, so the tiles already find zooming over. The timer would
    // otherwise fire again and again, so it is stopped after one shot.
    mZooming = false;
    mZoomTimer.stop();
    // Tiles that painted cheaply while zooming paint again at full quality.
    if (scene())
        scene()->update();
}

QVariant GridGraphics::itemChange(GraphicsItemChange change, const QVariant &value)
{
    if (change == QGraphicsItem::ItemSceneHasChanged) {
        // This change arrives after the move, so scene() is already the new scene, or null when
        // the grid was taken out. The old connection is dropped first; otherwise its selection
        // changes would still be announced here.
        if (mConnectedScene)
            disconnect(mConnectedScene, &QGraphicsScene::selectionChanged, this,
                       &GridGraphics::onSceneSelectionChanged);
        mConnectedScene = scene();
        if (mConnectedScene) {
            connect(mConnectedScene, &QGraphicsScene::selectionChanged, this,
                    &GridGraphics::onSceneSelectionChanged);
            // No minimum render size: the scene never skips a container that draws nothing, with
            // or without one, and one only makes it measure every container of the grid at every
            // frame. A frame outside the painted area is skipped with everything inside it.
            // A scene index hands every frame all frames and captions (they ignore the view's
            // transformations, which an index cannot place), and every layout moves all tiles in it.
            mConnectedScene->setItemIndexMethod(QGraphicsScene::NoIndex);
        }
    }
    return QGraphicsRectItem::itemChange(change, value);
}
