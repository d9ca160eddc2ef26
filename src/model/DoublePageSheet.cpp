// Spread of two pages: page and print rectangles, captions, grid areas and snap lines.
#include "model/DoublePageSheet.h"

#include "graphics/DoublePageSheetGraphics.h"
#include "model/Product.h"
#include "model/Project.h"
#include "util/SnapContext.h"

// Derives the geometry and captions of a two-page sheet anew at each call, so a changed sheet
// size, crop box or sheet order shows at the next query. Page rectangles halve the whole sheet,
// print rectangles add the bleed at the fold, and crop rectangles leave the bleed out. Captions
// also need the owning project, because page numbers depend on the sheets in front.
int DoublePageSheet::pageCount() const
{
    return 2;
}

QMap<int, QString> DoublePageSheet::pageLabels() const
{
    // The keys are page indexes, except that the inside of a folded card has a single caption
    // under key 2.
    const Project *owner = project();
    if (!owner)
        return {};
    if (owner->productType() == int(Product::ProductType::CardFolded)) {
        if (mType == FirstAndLast)
            return {{0, tr("Card back")}, {1, tr("Card front")}};
        return {{2, tr("Card Inlay")}};
    }
    if (mType == FirstAndLast)
        return {{0, tr("Cover back")}, {1, tr("Cover front")}};
    const QList<Sheet *> sheets = owner->sheets();
    // The const_cast only serves the pointer comparison in indexOf. Index 0 and a sheet not in the
    // list (-1) both start at page 1. If the sheets before count 3 pages, n is 4 and an inner
    // spread reads Page 4 and Page 5.
    const qsizetype index = sheets.indexOf(const_cast<DoublePageSheet *>(this));
    const int n = 1 + (index > 0 ? Project::pageCount(sheets.mid(0, index)) : 0);
    switch (mType) {
    case FirstPage:
        return {{0, tr("Bookendpaper")}, {1, tr("Page %1").arg(n)}};
    case LastPage:
        return {{0, tr("Page %1").arg(n)}, {1, tr("Bookendpaper")}};
    default:
        return {{0, tr("Page %1").arg(n)}, {1, tr("Page %1").arg(n + 1)}};
    }
}

QRectF DoublePageSheet::pageRect(DataTypes::BackgroundPosition position) const
{
    const double w = mSize.width();
    const double h = mSize.height();
    switch (position) {
    case DataTypes::FullPage:
        return QRectF(0, 0, w, h);
    case DataTypes::LeftPage:
        return QRectF(0, 0, w / 2, h);
    case DataTypes::RightPage:
        return QRectF(w / 2, 0, w / 2, h);
    default:
        return QRectF(0, 0, 0, 0);
    }
}

QSizeF DoublePageSheet::printPageSize() const
{
    // With a sheet 410 wide and a centred crop box of 400, a page is 410 - 200 = 210 wide: 200
    // trimmed plus 5 of bleed on either side.
    return QSizeF(mSize.width() - mCropBox.width() / 2, mSize.height());
}

QRectF DoublePageSheet::printPageRect(int pageIndex) const
{
    QRectF page(QPointF(0, 0), printPageSize());
    if (pageIndex > 0)
        page.moveRight(mSize.width());
    return page;
}

bool DoublePageSheet::acceptsThemePackElementType(int) const
{
    return true;
}

QMap<int, QRectF> DoublePageSheet::pageCropRects() const
{
    // Each trimmed page ends or starts exactly at the fold. With a width of 410 and a crop left of
    // 5, the left page runs from 5 to 205 and the right one from 205 to 405.
    const QRectF left(mCropBox.left(), mCropBox.top(), mSize.width() / 2 - mCropBox.left(),
                      mCropBox.height());
    QRectF right = left;
    right.moveLeft(mSize.width() / 2);
    return {{0, left}, {1, right}};
}

QList<QRectF> DoublePageSheet::magneticPageAreas() const
{
    return {pageRect(DataTypes::LeftPage), pageRect(DataTypes::RightPage)};
}

void DoublePageSheet::addSheetSnapLines(SnapContext &context) const
{
    Sheet::addSheetSnapLines(context);
    const double quarter = mSize.width() * 0.25;
    context.addLine(quarter, 0, mSize.height(), SnapContext::VerticalLine);
    context.addLine(3 * quarter, 0, mSize.height(), SnapContext::VerticalLine);
}

QGraphicsItem *DoublePageSheet::createSheetGraphics(GraphicsScene *scene)
{
    return makeSheetGraphics<DoublePageSheetGraphics>(scene);
}
