// Page overview layer: the grid of tiles, drop places, keyboard navigation and Shift ranges.
#include "graphics/OverviewDisplayGraphics.h"

#include "graphics/DrawingView.h"
#include "graphics/GraphicsScene.h"
#include "graphics/PreviewSheetGraphics.h"
#include "graphics/PreviewSheetThumbGraphics.h"
#include "graphics/SheetDragIndicatorGraphics.h"
#include "graphics/SheetGraphics.h"
#include "graphics/SheetOrbit.h"
#include "gui/SelectionSummary.h"
#include "model/Product.h"
#include "model/Project.h"
#include "model/Sheet.h"
#include "util/Utilities.h"

#include <QGraphicsEffect>
#include <QGraphicsSceneMouseEvent>
#include <QKeyEvent>
#include <QPen>

#include <algorithm>
#include <cmath>
#include <vector>

namespace {

// Products whose tiles get a picture area at least as wide as it is high.
bool squaresPictureArea(const Product *product)
{
    // Without a product the reference width stays the widest sheet's own width.
    if (!product)
        return false;
    switch (product->productType()) {
    case Product::ProductType::Canvas:
    case Product::ProductType::Poster:
    case Product::ProductType::Flyer:
    case Product::ProductType::PhotoCard:
    case Product::ProductType::PhotoPrint:
    case Product::ProductType::PhotoPrintWood:
    case Product::ProductType::PhotoStrip:
        return true;
    default:
        return false;
    }
}

} // namespace

OverviewDisplayGraphics::OverviewDisplayGraphics(GraphicsScene *scene) : DisplayGraphics(scene)
{
    Project *project = mProject.data();
    const Product *product = project ? project->product() : nullptr;
    // One sheet still allows 2 columns, 3 sheets allow 3, and 10 sheets stop at 4.
    if (product && product->hasFixedSheetCount())
        mMaxColumns = std::clamp(int(project->sheets().size()), 2, 4);
    setFlag(QGraphicsItem::ItemHasNoContents);
    // The bounding rectangle is the layer's rectangle: the drop probes divide it.
    setPen(Qt::NoPen);
    // Tiles are only created here; they get their places when layout() runs with a viewport size.
    if (project)
        addPreviewSheets(project->sheets());
    mDragIndicator = new SheetDragIndicatorGraphics(this);
    mDragIndicator->hide();
    if (DrawingView *view = scene ? scene->view() : nullptr)
        connect(view, &DrawingView::viewportScrolled, this, &OverviewDisplayGraphics::onViewportScrolled);
}

int OverviewDisplayGraphics::sheetCount() const
{
    const Project *project = mProject.data();
    return project ? int(project->sheets().size()) : 0;
}

// Finds one size for all tiles: a smallest width that keeps pictures 80 units high, a blend from
// there towards wider tiles by zoom, then the number of columns that fit.
OverviewDisplayGraphics::TileSize OverviewDisplayGraphics::previewSheetSize(double availableWidth,
                                                                            double zoom) const
{
    TileSize size;
    const Project *project = mProject.data();
    double maxW = 0;
    double maxH = 0;
    if (project) {
        // Greatest width and greatest height may come from different sheets, so that the common
        // picture area holds each of them.
        for (const Sheet *sheet : project->sheets()) {
            const QRectF crop = sheet ? sheet->cropBox() : QRectF();
            maxW = std::max(maxW, finiteOr(crop.width(), 0));
            maxH = std::max(maxH, finiteOr(crop.height(), 0));
        }
    }
    // For the products above, sheets of at most 100 x 150 get a reference width of 150, a square
    // area; other products keep 100.
    const double refW =
        squaresPictureArea(project ? project->product() : nullptr) ? std::max(maxW, maxH) : maxW;
    // Without any height there is nothing to scale; a width of zero keeps the tiles empty.
    const double minW = maxH > 0 ? 80 / maxH * refW : 0;
    // `half` is the tile width with two columns, `full` the one with the most columns. With 1000
    // available, a spacing of 20 and 4 columns they would be 490 and 235.
    const double half = (availableWidth - kColumnSpacing) * 0.5;
    const double full = (availableWidth - (mMaxColumns - 1) * kColumnSpacing) / mMaxColumns;
    double upper = half;
    int minColumns = 2;
    // Two tiles side by side would fall below the smallest picture height, so a single column is
    // allowed and a tile may grow to the whole width.
    if (minW > half) {
        upper = availableWidth;
        minColumns = 1;
    }
    const double lower = std::max(full, minW);
    // Zoom counts from 1 to 2 only: 1 gives `lower`, 1.5 the middle, 2 gives `upper`. A zoom that
    // is not finite counts as 1.
    const double z = std::isfinite(zoom) ? std::min(zoom, 2.0) : 1.0;
    const double t = std::max(z, 1.0) - 1.0;
    double width = t * (upper - lower) + lower;
    // n tiles have n - 1 gaps between them; adding one gap to the available width makes this a
    // plain division: 1020 / 255 = 4 for the numbers above.
    const double columns = std::floor((availableWidth + kColumnSpacing) / (width + kColumnSpacing));
    int count = std::isfinite(columns) ? int(std::clamp(columns, 0.0, double(mMaxColumns))) : 1;
    count = std::max(count, minColumns);
    // At the highest column count the tiles fill the row exactly. With a limit of two columns
    // `full` equals `half`, so zoom changes nothing while two fit.
    if (count == mMaxColumns)
        width = full;
    // A viewport narrower than the margins leaves nothing to show.
    width = std::max(0.0, finiteOr(width, 0));
    size.width = width;
    // A width of 240 for sheets of 300 x 200 gives a picture height of 160, plus the caption.
    // Without sheets the height is 0.
    size.height = refW > 0 ? width / refW * maxH + kCaptionHeight : (maxH > 0 ? kCaptionHeight : 0);
    // layout() divides by this count, so it must be at least 1.
    size.columns = std::max(1, count);
    return size;
}

// Places the tiles by their current index and refills the row table, `mColumns` and `mRows`, on
// which drop places, marker and arrow keys depend. Adding or removing tiles does not move the
// others, so a layout has to follow.
void OverviewDisplayGraphics::layout(const QSize &viewport, double zoom)
{
    const double available = std::max(0.0, double(viewport.width()) - 2 * kSideMargin);
    const TileSize tile = previewSheetSize(available, zoom);
    const int columns = tile.columns;
    const int count = sheetCount();
    // Rounds up: 7 sheets in 3 columns need 3 rows.
    const int rows = (count + columns - 1) / columns;
    const double height =
        rows > 0 ? std::ceil(rows * tile.height + (rows - 1) * kRowSpacing) + kTopMargin : 0;
    prepareGeometryChange();
    setRect(QRectF(kSideMargin, kTopMargin, available, height));

    // A column can be wider than its tile, which is then centred. With 1000 available, 3 columns
    // and a spacing of 20, a cell is 320; a tile of 300 gets an offset of 10, a pitch of 340 and a
    // gap of 40.
    const double cell = (available - (columns - 1) * kColumnSpacing) / columns;
    const double offset = (cell - tile.width) * 0.5;
    const double columnPitch = cell + kColumnSpacing;
    const double gapWidth = std::max(0.0, columnPitch - tile.width);
    const double rowPitch = tile.height + kRowSpacing;

    mRowPreviewSheets.clear();
    const QList<PreviewSheetGraphics *> tiles = previewSheets();
    for (PreviewSheetGraphics *previewSheet : tiles) {
        bool last = false;
        const int index = previewSheet->index(&last);
        // A tile with no position among the sheets keeps its old rectangle and stays out of the
        // row table.
        if (index < 0)
            continue;
        const int column = index % columns;
        const int row = index / columns;
        const QRectF rect(column * columnPitch + offset + kSideMargin, row * rowPitch + kTopMargin,
                          tile.width, tile.height);
        // The last flag marks the end of a row: the last column, or the last sheet in a row that
        // is not full.
        previewSheet->setPreviewRect(rect, gapWidth, row == 0, last || column == columns - 1);
        mRowPreviewSheets[row].append(previewSheet);
    }
    mColumns = columns;
    mRows = rows;
}

// The tiles become children of this layer, which is how updateIndexes() finds them. A sheet passed
// twice gets two tiles.
void OverviewDisplayGraphics::addPreviewSheets(const QList<Sheet *> &sheets)
{
    for (Sheet *sheet : sheets) {
        if (!sheet)
            continue;
        auto *tile = new PreviewSheetGraphics(sheet, this);
        connect(tile, &PreviewSheetGraphics::displaySheet, this, &OverviewDisplayGraphics::displaySheet);
    }
    updateIndexes();
}

// Tiles whose sheet no longer exists go too, whatever the list holds.
void OverviewDisplayGraphics::removePreviewSheets(const QList<Sheet *> &sheets)
{
    QList<PreviewSheetGraphics *> removed;
    const QList<PreviewSheetGraphics *> tiles = mPreviewSheetIndexes.keys();
    for (PreviewSheetGraphics *tile : tiles) {
        if (!tile->sheet() || sheets.contains(tile->sheet()))
            removed.append(tile);
    }
    // The tiles leave the row table as well, so that the marker never reads a deleted one.
    for (auto it = mRowPreviewSheets.begin(); it != mRowPreviewSheets.end(); ++it) {
        it.value().erase(
            std::remove_if(it.value().begin(), it.value().end(),
                           [&removed](PreviewSheetGraphics *tile) { return removed.contains(tile); }),
            it.value().end());
    }
    // The order matters: updateIndexes() walks the children, so the tiles are detached first, then
    // the tables are rebuilt without them, and only then are they deleted.
    for (PreviewSheetGraphics *tile : std::as_const(removed))
        tile->setParentItem(nullptr);
    updateIndexes();
    qDeleteAll(removed);
}

// Rebuilds both tables from the child items. The stored indexes are a snapshot: after the sheets
// change order they are stale until the next call.
void OverviewDisplayGraphics::updateIndexes()
{
    mPreviewSheetIndexes.clear();
    mTilesBySheet.clear();
    const QList<QGraphicsItem *> children = childItems();
    for (QGraphicsItem *child : children) {
        if (auto *tile = dynamic_cast<PreviewSheetGraphics *>(child)) {
            mPreviewSheetIndexes.insert(tile, tile->index());
            // With several tiles for one sheet the first child found is kept.
            if (Sheet *sheet = tile->sheet(); sheet && !mTilesBySheet.contains(sheet)) {
                mTilesBySheet.insert(sheet, tile);
                // The unique connection lets this method run any number of times without the slot
                // being called more than once per sheet.
                connect(sheet, &QObject::destroyed, this, &OverviewDisplayGraphics::onSheetDestroyed,
                        Qt::UniqueConnection);
            }
        }
    }
}

// Returns a new list at each call, so a caller can walk it while the tables are rebuilt.
QList<PreviewSheetGraphics *> OverviewDisplayGraphics::previewSheets() const
{
    // By the stored index, so that callers walk the tiles in the sheets' order.
    QList<PreviewSheetGraphics *> tiles = mPreviewSheetIndexes.keys();
    std::stable_sort(tiles.begin(), tiles.end(), [this](PreviewSheetGraphics *a, PreviewSheetGraphics *b) {
        return mPreviewSheetIndexes.value(a) < mPreviewSheetIndexes.value(b);
    });
    return tiles;
}

// `destroyed` comes from the QObject destructor, when the Sheet part is already gone: the pointer
// serves as a key and must not be dereferenced. The tile itself stays until removePreviewSheets().
void OverviewDisplayGraphics::onSheetDestroyed(QObject *sheet)
{
    // Another sheet may be made at the same address.
    mTilesBySheet.remove(sheet);
}

// Searches the stored indexes, not the tiles' current ones; null when none matches.
PreviewSheetGraphics *OverviewDisplayGraphics::previewSheetForIndex(int index) const
{
    for (auto it = mPreviewSheetIndexes.cbegin(); it != mPreviewSheetIndexes.cend(); ++it) {
        if (it.value() == index)
            return it.key();
    }
    return nullptr;
}

// Goes by bounding rectangles, so a point in an unpainted part of a tile still hits it. Of several
// tiles at the point, the lowest in stacking order is returned.
PreviewSheetGraphics *OverviewDisplayGraphics::previewSheetAt(const QPointF &scenePos) const
{
    QGraphicsScene *graphicsScene = scene();
    if (!graphicsScene)
        return nullptr;
    const QList<QGraphicsItem *> found =
        graphicsScene->items(scenePos, Qt::IntersectsItemBoundingRect, Qt::AscendingOrder, QTransform());
    for (QGraphicsItem *item : found) {
        if (auto *tile = dynamic_cast<PreviewSheetGraphics *>(item))
            return tile;
    }
    return nullptr;
}

// Gives the index before which dropped sheets go, from 0 to the sheet count, or -1 for none. Row,
// column and index are remembered for updateDragIndicator(), so this has to run first.
int OverviewDisplayGraphics::dropIndexAt(const QPointF &position)
{
    if (mColumns < 0 || mRows <= 0)
        return -1;
    const QRectF bounds = boundingRect();
    const double cellWidth = bounds.width() / mColumns;
    const double cellHeight = bounds.height() / mRows;
    QRectF probe(0, 0, cellWidth, cellHeight);
    int result = -1;
    int row = -1;
    int column = -1;
    for (int j = 0; j < sheetCount(); ++j) {
        row = j / mColumns;
        column = j % mColumns;
        // Each probe lies half a cell to the left of its tile. With cells 100 wide from x = 0,
        // column 1 is probed from 50 to 150: the right half of one tile and the left half of the
        // next mean the same place.
        probe.moveTopLeft(
            QPointF(bounds.x() + column * cellWidth - cellWidth * 0.5, bounds.y() + row * cellHeight));
        if (probe.contains(position)) {
            result = j;
            break;
        }
        // The right half of a row's last tile needs a probe of its own. It yields the next index
        // but keeps this row, so the marker appears at the row's end and not at the start of the
        // next.
        if (column == mColumns - 1) {
            ++column;
            probe.moveLeft(bounds.x() + column * cellWidth - cellWidth * 0.5);
            if (probe.contains(position)) {
                result = j + 1;
                break;
            }
        } else {
            // With two or more columns, a position that no probe holds means appending at the end.
            // In a single column this branch is not reached and the result stays -1.
            result = sheetCount();
        }
    }
    mDropRow = row;
    mDropColumn = column;
    mDropIndex = result;
    return result;
}

void OverviewDisplayGraphics::updateDragIndicator(bool show)
{
    ++mDragIndicatorUpdates;
    if (!show || mDropIndex == -1) {
        mDragIndicator->hideMarker();
        return;
    }
    // Splits the row at the drop index: tiles 3, 4, 5 with index 5 give 3 and 4 before, 5 after,
    // and a marker between 4 and 5. With index 6 nothing comes after, and it stands 10 units right
    // of 5.
    const QList<PreviewSheetGraphics *> tiles = mRowPreviewSheets.value(mDropRow);
    QList<PreviewSheetGraphics *> before;
    QList<PreviewSheetGraphics *> after;
    for (PreviewSheetGraphics *tile : tiles) {
        if (!tile->thumb())
            continue;
        (tile->index() < mDropIndex ? before : after).append(tile);
    }
    if (before.isEmpty() && after.isEmpty()) {
        mDragIndicator->hideMarker();
        return;
    }
    sortByIndex(before);
    sortByIndex(after);
    // Corners are taken from the thumbnail, not the whole tile, and mapped into this layer, the
    // marker's parent.
    auto corner = [this](PreviewSheetGraphics *tile, QPointF (QRectF::*which)() const) {
        PreviewSheetThumbGraphics *thumb = tile->thumb();
        return mapFromItem(thumb, (thumb->boundingRect().*which)());
    };
    QPointF a;
    QPointF b;
    double x = 0;
    // The marker runs from the top of the left neighbour to the bottom of the right one, halfway
    // across the gap: edges at 200 and 240 put it at 220.
    if (!before.isEmpty() && !after.isEmpty()) {
        a = corner(before.constLast(), &QRectF::topRight);
        b = corner(after.constFirst(), &QRectF::bottomLeft);
        x = a.x() + (b.x() - a.x()) * 0.5;
    } else if (!before.isEmpty()) {
        a = corner(before.constLast(), &QRectF::topRight);
        b = corner(before.constLast(), &QRectF::bottomRight);
        x = a.x() + 10;
    } else {
        a = corner(after.constFirst(), &QRectF::topLeft);
        b = corner(after.constFirst(), &QRectF::bottomLeft);
        x = a.x() - 10;
    }
    mDragIndicator->showAt(QPointF(x, a.y()), b.y() - a.y());
}

// With nothing selected, whatever key arrives here selects the first sheet and does nothing else.
void OverviewDisplayGraphics::keyPress(QKeyEvent *event)
{
    const QList<int> selected = selectedIndexes();
    if (selected.isEmpty()) {
        selectIndex(0);
        return;
    }
    // Left, Up and Down start from the first selected sheet; Right and the opening keys start from
    // the last. A move leaves only its target selected.
    const int first = selected.constFirst();
    const int last = selected.constLast();
    const int count = sheetCount();
    switch (event->key()) {
    case Qt::Key_D:
    case Qt::Key_Return:
        if (PreviewSheetGraphics *tile = previewSheetForIndex(last))
            emit displaySheet(tile->sheet());
        break;
    case Qt::Key_Left:
        // Indexes run on across rows: Left in the first column goes to the end of the row above,
        // and Right works the other way round.
        if (first >= 1)
            selectIndex(first - 1);
        break;
    case Qt::Key_Right:
        if (last < count - 1)
            selectIndex(last + 1);
        break;
    case Qt::Key_Up:
        if (first - mColumns >= 0 && mColumns > 0)
            selectIndex(first - mColumns);
        break;
    case Qt::Key_Down:
        // Down needs a sheet straight below: among 10 sheets in 4 columns, index 6 would lead to
        // 10, past the last index 9, so the selection stays.
        if (mColumns > 0 && first + mColumns <= count - 1)
            selectIndex(first + mColumns);
        break;
    default:
        break;
    }
}

// Acts only when Shift is the sole modifier, the pointer is over a tile and something is already
// selected. A click on the last selected tile changes nothing.
void OverviewDisplayGraphics::extendSelection(QGraphicsSceneMouseEvent *event)
{
    PreviewSheetGraphics *target = previewSheetAt(event->scenePos());
    if (!target || event->modifiers() != Qt::ShiftModifier)
        return;
    const QList<int> selected = selectedIndexes();
    if (selected.isEmpty())
        return;
    const int first = selected.constFirst();
    const int last = selected.constLast();
    const int k = target->index();
    auto setSelected = [this](int index, bool on) {
        if (PreviewSheetGraphics *tile = previewSheetForIndex(index))
            tile->setSelected(on);
    };
    // With 2 to 4 selected, a click on 7 adds 5, 6 and 7.
    if (k > last) {
        for (int i = last + 1; i <= k; ++i)
            setSelected(i, true);
    } else if (k < last) {
        // First everything above the target is deselected, then the range from it up to the old
        // first tile is selected. With 2 to 6 selected, a click on 4 leaves 2 to 4; a click on 1
        // leaves 1 and 2.
        for (int i = last; i > k; --i)
            setSelected(i, false);
        for (int i = k; i <= first; ++i)
            setSelected(i, true);
    }
}

// Selects the one tile with this index and scrolls to it; an index without a tile clears the
// selection.
void OverviewDisplayGraphics::selectIndex(int index)
{
    GraphicsScene *graphicsScene = mScene.data();
    DrawingView *view = graphicsScene ? graphicsScene->view() : nullptr;
    const QList<PreviewSheetGraphics *> tiles = previewSheets();
    for (PreviewSheetGraphics *tile : tiles) {
        const bool on = tile->index() == index;
        tile->setSelected(on);
        if (on && view)
            view->centerOn(tile);
    }
    updateIndexes();
}

// Ascending order is a promise: keyPress() and extendSelection() take the ends of the list as the
// lowest and highest selected index.
QList<int> OverviewDisplayGraphics::selectedIndexes() const
{
    QList<int> indexes;
    for (auto it = mPreviewSheetIndexes.cbegin(); it != mPreviewSheetIndexes.cend(); ++it) {
        if (it.key()->isSelected())
            indexes.append(it.key()->index());
    }
    std::sort(indexes.begin(), indexes.end());
    return indexes;
}

QList<PreviewSheetGraphics *> OverviewDisplayGraphics::selectedPreviewSheets() const
{
    QList<PreviewSheetGraphics *> tiles;
    for (auto it = mPreviewSheetIndexes.cbegin(); it != mPreviewSheetIndexes.cend(); ++it) {
        if (it.key()->isSelected())
            tiles.append(it.key());
    }
    sortByIndex(tiles);
    return tiles;
}

namespace {

// The positions of a project's sheets, looked up by sheet: open addressing on the pointers in a
// table of at least twice as many slots as sheets. A sheet listed twice keeps its first position.
class SheetPositions
{
public:
    // Must run before value(), which has no slots to search until then. The size is a power of two
    // so that the mask can replace a division: 20 sheets get 64 slots. At least half stay free,
    // which guarantees that the search in find() ends.
    void fill(const QList<Sheet *> &sheets)
    {
        size_t size = 16;
        while (size < size_t(sheets.size()) * 2)
            size *= 2;
        mMask = size - 1;
        mSlots.assign(size, Slot());
        for (qsizetype i = 0; i < sheets.size(); ++i) {
            Slot &slot = find(sheets.at(i));
            if (!slot.sheet)
                slot = {sheets.at(i), int(i)};
        }
    }
    int value(const Sheet *sheet) const
    {
        const Slot &slot = const_cast<SheetPositions *>(this)->find(sheet);
        return slot.sheet ? slot.position : -1;
    }

private:
    struct Slot
    {
        const Sheet *sheet = nullptr;
        int position = -1;
    };
    // Returns the slot that holds the sheet, or else the free one where it belongs. Occupied slots
    // are passed one by one, wrapping at the table's end.
    Slot &find(const Sheet *sheet)
    {
        // Objects are aligned: the low bits say nothing.
        size_t at = (size_t(quintptr(sheet)) >> 4) * 0x9E3779B97F4A7C15ull >> 20 & mMask;
        while (mSlots[at].sheet && mSlots[at].sheet != sheet)
            at = (at + 1) & mMask;
        return mSlots[at];
    }
    std::vector<Slot> mSlots;
    size_t mMask = 0;
};

} // namespace

// Sorts by the sheets' present positions, not the stored indexes, so the order is right even
// before updateIndexes() has run again.
void OverviewDisplayGraphics::sortByIndex(QList<PreviewSheetGraphics *> &tiles)
{
    // A tile's index is its sheet's position in the sheet's project (-1 without either): one
    // pass over the project's sheet list gives them all, where a lookup per tile would walk the
    // list each time.
    SheetPositions positions;
    const QObject *owner = nullptr;
    const Project *project = nullptr;
    const Project *listed = nullptr;
    // Sorted by index, tiles of one index in their order.
    struct Keyed
    {
        int index;
        int order;
        PreviewSheetGraphics *tile;
    };
    std::vector<Keyed> keyed;
    keyed.reserve(size_t(tiles.size()));
    for (PreviewSheetGraphics *tile : std::as_const(tiles)) {
        const Sheet *sheet = tile->sheet();
        // Sheets of one owner have one project: asked once for them.
        if (sheet && sheet->parent() != owner) {
            owner = sheet->parent();
            project = sheet->project();
        }
        int index = -1;
        if (sheet && project) {
            // The table is refilled only when the project changes from one tile to the next.
            if (project != listed) {
                positions.fill(project->sheets());
                listed = project;
            }
            index = positions.value(sheet);
        }
        keyed.push_back({index, int(keyed.size()), tile});
    }
    std::sort(keyed.begin(), keyed.end(), [](const Keyed &a, const Keyed &b) {
        return a.index != b.index ? a.index < b.index : a.order < b.order;
    });
    for (size_t i = 0; i < keyed.size(); ++i)
        tiles[qsizetype(i)] = keyed[i].tile;
}

void OverviewDisplayGraphics::updateCaptions()
{
    for (PreviewSheetGraphics *tile : previewSheets())
        tile->updateCaption();
}

// A tile is marked only when exactly one sheet is selected; with none, several or `useSelection`
// off, all lose the mark.
void OverviewDisplayGraphics::setCurrentSheetFromSelection(const SelectionSummary &selection, bool useSelection)
{
    const QList<Sheet *> sheets = useSelection ? selection.sheets() : QList<Sheet *>();
    const Sheet *current = sheets.size() == 1 ? sheets.first() : nullptr;
    for (PreviewSheetGraphics *tile : previewSheets())
        tile->setCurrent(current && tile->sheet() == current);
}

void OverviewDisplayGraphics::onViewportScrolled()
{
    for (PreviewSheetGraphics *tile : previewSheets())
        tile->updateSheetWidgetPosition();
}

namespace {

// The device pixels that a sheet's white fill covers wholly, or an empty rectangle when the fill
// may leave them partly uncovered.
QRect opaqueSheetArea(const SheetGraphics *sheet, const QTransform &viewTransform)
{
    // Any condition that could let the background show through gives an empty rectangle: too small
    // an answer is acceptable, too large a one is not.
    if (!sheet || !sheet->isVisible() || (sheet->flags() & QGraphicsItem::ItemHasNoContents) ||
        sheet->effectiveOpacity() < 1.0)
        return QRect();
    // An effect on the sheet or an ancestor may change the painted pixels, and a clipping ancestor
    // may cut them. The sheet's own clip flags concern only its children, hence the exception.
    for (const QGraphicsItem *item = sheet; item; item = item->parentItem()) {
        const QGraphicsEffect *effect = item->graphicsEffect();
        if (effect && effect->isEnabled())
            return QRect();
        if (item != sheet && (item->flags() & (QGraphicsItem::ItemClipsChildrenToShape |
                                               QGraphicsItem::ItemContainsChildrenInShape)))
            return QRect();
    }
    // In the editor the sheet graphics first fill their shape with opaque white; only a plain
    // rectangle is taken.
    const QPainterPath shape = sheet->shape();
    const QRectF rect = shape.boundingRect();
    QPainterPath plain;
    plain.addRect(rect);
    if (rect.isEmpty() || shape != plain)
        return QRect();
    // Only shifts and scalings pass. For a turned or sheared sheet the mapped rectangle would be
    // larger than the area really filled.
    const QTransform toDevice = sheet->deviceTransform(viewTransform);
    if (toDevice.type() > QTransform::TxScale)
        return QRect();
    const QRectF device = toDevice.mapRect(rect);
    // Keeps the conversions to int below within range; an infinite or undefined edge is refused as
    // well.
    const double limit = 1e6;
    for (const double v : {device.left(), device.top(), device.right(), device.bottom()}) {
        if (!std::isfinite(v) || std::abs(v) > limit)
            return QRect();
    }
    // The fill's edges are antialiased: whole pixels only, and one more pixel inside.
    const int left = int(std::ceil(device.left())) + 1;
    const int top = int(std::ceil(device.top())) + 1;
    const int right = int(std::floor(device.right())) - 1;
    const int bottom = int(std::floor(device.bottom())) - 1;
    // Right and bottom are exclusive: edges at 10.3 and 50.6 become 12 and 49, that is 37 pixels,
    // from 12 to 48.
    if (right <= left || bottom <= top)
        return QRect();
    return QRect(left, top, right - left, bottom - top);
}

} // namespace

// Goes from each tile through its thumbnail to the sheet graphics shown there, and returns the
// device rectangles they cover, cut to `within`.
QList<QRect> OverviewDisplayGraphics::opaqueSheetAreas(const QTransform &viewTransform, const QRect &within) const
{
    QList<QRect> areas;
    if (!isVisible() || !scene() || within.isEmpty())
        return areas;
    for (PreviewSheetGraphics *tile : previewSheets()) {
        const PreviewSheetThumbGraphics *thumb = tile ? tile->thumb() : nullptr;
        // Tiles outside the wanted area are dropped here, before the costlier look at their
        // children and shapes.
        if (!thumb || !viewTransform.mapRect(tile->sceneBoundingRect()).intersects(QRectF(within)))
            continue;
        for (QGraphicsItem *child : thumb->childItems()) {
            const auto *orbit = dynamic_cast<const SheetOrbit *>(child);
            const SheetGraphics *sheet = orbit ? orbit->sheetGraphics() : nullptr;
            // The sheet graphics must hang directly on this orbit and be in this scene; otherwise
            // they cover nothing at this tile.
            if (!sheet || sheet->parentItem() != child || sheet->scene() != scene())
                continue;
            const QRect area = opaqueSheetArea(sheet, viewTransform) & within;
            if (!area.isEmpty())
                areas.append(area);
        }
    }
    return areas;
}
