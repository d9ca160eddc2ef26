// Sheet: the magnetic grid and the lines a sheet offers to snapping.
#include "model/Sheet.h"

#include "model/Item.h"
#include "model/Project.h"
#include "model/ReferenceLine.h"
#include "util/SnapContext.h"

#include <cmath>

// Works out where things on a sheet can snap. The project's grid definition and the page crop
// rectangles are combined into cells, and collectSnapLines hands a SnapContext either those cells
// or the edges and centres of the sheet and its items, depending on the magnet mode, followed by
// the project's reference lines. The definition is fetched from the project at each read, and a
// sheet without a project works with a default-constructed one. The default item size comes from
// the same cells.
MagneticGridDefinition Sheet::magneticGridDefinition() const
{
    const Project *owner = project();
    return owner ? owner->magnetDefinitionFor(this) : MagneticGridDefinition();
}

QColor Sheet::magneticGridColor() const
{
    return magneticGridDefinition().color;
}

// With an inner width of 190, four columns, a gap of 10 and columnSpan 2, one column is (190 - 30)
// / 4 = 40 wide and a cell is 40 * 2 + 10 = 90. Two cells then start at offsets 0 and 100, and the
// second ends exactly at 190.
QList<QRectF> Sheet::magneticGridCells(bool includeAreas, int columnSpan, int rowSpan) const
{
    QList<QRectF> cells;
    const QMap<int, QRectF> pages = pageCropRects();
    const MagneticGridDefinition grid = magneticGridDefinition();
    if (grid.columns > 0 && grid.rows > 0 && columnSpan > 0 && rowSpan > 0) {
        // Integer division drops columns that do not fill a whole span: five columns with a span
        // of 2 give two cells per row, and a span above the column count gives none.
        const int columnCount = grid.columns / columnSpan;
        const int rowCount = grid.rows / rowSpan;
        for (auto it = pages.cbegin(); it != pages.cend(); ++it) {
            // The page with key 1 exchanges its left and right margins, so its grid mirrors that
            // of the other pages.
            const bool mirrored = it.key() == 1;
            const QRectF inner = it.value().adjusted(mirrored ? grid.right : grid.left, grid.top,
                                                     -(mirrored ? grid.left : grid.right), -grid.bottom);
            const double width = (inner.width() - (grid.columns - 1) * grid.gap) / grid.columns * columnSpan +
                                 (columnSpan - 1) * grid.gap;
            const double height = (inner.height() - (grid.rows - 1) * grid.gap) / grid.rows * rowSpan +
                                  (rowSpan - 1) * grid.gap;
            // Margins wider than the page or gaps that leave no room give no cells (and never
            // rectangles of negative size).
            if (!(width > 0 && height > 0) || !std::isfinite(width) || !std::isfinite(height))
                continue;
            for (int i = 0; i < rowCount; ++i) {
                for (int j = 0; j < columnCount; ++j)
                    cells.append(QRectF(inner.left() + (grid.gap + width) * j,
                                        inner.top() + (height + grid.gap) * i, width, height));
            }
        }
    }
    // Outside the grid check, so the page areas are added even when the grid yields no cells.
    if (includeAreas)
        cells.append(magneticPageAreas());
    return cells;
}

// Gives a quarter of the first page's size, rounded: 210 x 297 becomes 53 x 74. Without pages both
// arguments keep their values, so the caller must set them beforehand.
void Sheet::maxMagneticMargins(int &width, int &height) const
{
    const QMap<int, QRectF> pages = pageCropRects();
    if (pages.isEmpty())
        return;
    const QRectF first = pages.cbegin().value();
    width = int(std::lround(first.width() / 4));
    height = int(std::lround(first.height() / 4));
}

QRectF Sheet::defaultItemRect() const
{
    // A grid with fewer than four columns or rows has no cell of this span, which leads to the
    // fallback of a quarter of the sheet.
    const QList<QRectF> cells = magneticGridCells(false, 4, 4);
    if (!cells.isEmpty())
        return QRectF(QPointF(0, 0), cells.first().size());
    return QRectF(0, 0, mSize.width() / 4, mSize.height() / 4);
}

void Sheet::invalidateMagneticGrid()
{
    emit magneticGridDefinitionChanged();
}

void Sheet::addSheetSnapLines(SnapContext &context) const
{
    const double w = mSize.width();
    const double h = mSize.height();
    for (double x : {0.0, w / 2, w})
        context.addLine(x, 0, h, SnapContext::VerticalLine);
    for (double y : {0.0, h / 2, h})
        context.addLine(y, 0, w, SnapContext::HorizontalLine);
}

void Sheet::collectSnapLines(SnapContext &context) const
{
    const Item *changed = context.item();
    if (changed && changed->isEditing())
        return;
    const bool withGraphics = context.itemGraphics() != nullptr;
    const double w = mSize.width();
    const double h = mSize.height();
    // Without item graphics this branch runs whatever the magnet mode, and the method returns
    // before the reference lines. With graphics, a mode other than 1 or 2 adds reference lines
    // only.
    if (context.magnetMode() == 1 || !withGraphics) {
        addSheetSnapLines(context);
        if (mContentLayer) {
            const QList<Item *> items = mContentLayer->items();
            for (const Item *item : items) {
                // The changed item and those carried with it are left out because they would
                // otherwise snap to their own positions.
                if (item == changed || context.isCarried(item) || !item->isVisible() || item->geometryLock())
                    continue;
                const QRectF r = item->mappedRect();
                context.addLine(r.left(), 0, h, SnapContext::VerticalLine);
                context.addLine(r.right(), 0, h, SnapContext::VerticalLine);
                context.addLine(r.center().x(), 0, h, SnapContext::VerticalLine);
                context.addLine(r.top(), 0, w, SnapContext::HorizontalLine);
                context.addLine(r.bottom(), 0, w, SnapContext::HorizontalLine);
                context.addLine(r.center().y(), 0, w, SnapContext::HorizontalLine);
            }
        }
    } else if (context.magnetMode() == 2) {
        context.addGridLines(magneticGridCells(true, 1, 1), mSize);
    }
    if (!withGraphics)
        return;
    const Project *owner = project();
    if (!owner)
        return;
    const QList<ReferenceLine *> lines = owner->referenceLines(mType);
    for (const ReferenceLine *line : lines) {
        if (!line)
            continue;
        if (line->isHorizontal())
            context.addLine(line->pos(), 0, w, SnapContext::HorizontalReferenceLine);
        else
            context.addLine(line->pos(), 0, h, SnapContext::VerticalReferenceLine);
    }
}
