// The tiles of the layout grids.
#include "gui/LayoutSwitcherGridItem.h"

#include "graphics/GridGraphics.h"
#include "gui/DeleteLayoutButton.h"
#include "gui/LayoutSwitcherGrid.h"
#include "model/Product.h"
#include "model/Project.h"
#include "model/Sheet.h"
#include "model/ThemePack.h"

#include <QGraphicsSceneMouseEvent>
#include <QPainter>

#include <cmath>

LayoutSwitcherGridItem::LayoutSwitcherGridItem(int index, GridGraphics *grid, Sheet *layoutSheet, int role,
                                               QGraphicsItem *parent)
    : GridDelegateItem(index, grid, parent), mLayoutSheet(layoutSheet), mElementType(role)
{
    // Without hover events hoverEnterEvent() never creates the badge, so a tile of a grid that
    // does not delete with the key, or of no grid, never emits wantsDelete().
    setAcceptHoverEvents(grid && grid->deletesWithKey());
    setFlag(QGraphicsItem::ItemClipsChildrenToShape, true);
}

LayoutSwitcherGridItem::~LayoutSwitcherGridItem() = default;

// The role alone does not decide: a wired book's LeftPageElement gives the left page, while its
// cover roles give the full page unless the sheet is a SingleCover. Right-hand roles use the left
// page's rectangle too; paint() passes the side on separately.
QRectF LayoutSwitcherGridItem::sourceRect() const
{
    const Sheet *sheet = mLayoutSheet.data();
    if (!sheet)
        return QRectF();
    const int kind = sheet->productType();
    const bool halfPage =
        ((kind == int(Product::ProductType::Wired) || kind == int(Product::ProductType::Booklet)) &&
         (mElementType == ThemePack::LeftPageElement || mElementType == ThemePack::RightPageElement)) ||
        (sheet->type() == Sheet::SingleCover &&
         (mElementType == ThemePack::LeftCoverElement || mElementType == ThemePack::RightCoverElement));
    return sheet->pageRect(halfPage ? DataTypes::LeftPage : DataTypes::FullPage);
}

// The comparisons are negated so that NaN fails them as well, and isfinite() catches a quotient
// that overflows. The null rectangle of a vanished sheet is 0 by 0 and gives 1.
double LayoutSwitcherGridItem::aspectRatio() const
{
    const QRectF source = sourceRect();
    // A page of no width or height (or an unreadable one) is drawn square.
    if (!(source.width() > 0) || !(source.height() > 0) || !std::isfinite(source.width() / source.height()))
        return 1.0;
    return source.width() / source.height();
}

// Finds the project through the grid's delegate, which is a LayoutSwitcherGrid only in the
// switcher; a missing link anywhere in the chain gives 0.
int LayoutSwitcherGridItem::switcherProductType() const
{
    const GridGraphics *owner = grid();
    auto *layoutGrid = owner ? dynamic_cast<LayoutSwitcherGrid *>(owner->delegate()) : nullptr;
    const Project *project = layoutGrid ? layoutGrid->project() : nullptr;
    const Product *product = project ? project->product() : nullptr;
    return product ? int(product->productType()) : 0;
}

void LayoutSwitcherGridItem::paint(QPainter *painter, const QStyleOptionGraphicsItem *, QWidget *)
{
    Sheet *sheet = mLayoutSheet.data();
    if (!sheet)
        return;
    const QRectF area = rect();
    if (!mRendered) {
        // Rendered once: scrolling and selection repaint from the kept picture.
        mRendered = true;
        // The source rectangle is the same for left and right roles, so this flag is what tells
        // the renderer which side is meant.
        const bool rightPage =
            mElementType == ThemePack::RightPageElement || mElementType == ThemePack::RightCoverElement;
        mPixmap = sheet->createLayoutPreviewPixmap(QSizeF(area.toAlignedRect().size()), sourceRect(),
                                                   switcherProductType(), rightPage);
    }
    if (mPixmap.isNull())
        return;
    const QSizeF logical = mPixmap.deviceIndependentSize();
    // The picture was rendered for the aligned, whole-pixel size, so up to one unit of difference
    // is rounding: an area 120.4 wide may have a picture 121 wide. Stretching it would only blur
    // it.
    if (std::abs(logical.width() - area.width()) <= 1 && std::abs(logical.height() - area.height()) <= 1) {
        // Rendered for this rectangle (to whole pixels): drawn as it is, without scaling.
        painter->drawPixmap(area.topLeft(), mPixmap);
        return;
    }
    painter->setRenderHint(QPainter::SmoothPixmapTransform, true);
    painter->drawPixmap(area, mPixmap, QRectF(mPixmap.rect()));
}

void LayoutSwitcherGridItem::hoverEnterEvent(QGraphicsSceneHoverEvent *event)
{
    if (!mDeleteButton) {
        mDeleteButton = new DeleteLayoutButton(this);
        mDeleteButton->setPos(rect().topRight());
    }
    GridDelegateItem::hoverEnterEvent(event);
}

void LayoutSwitcherGridItem::hoverLeaveEvent(QGraphicsSceneHoverEvent *event)
{
    delete mDeleteButton;
    mDeleteButton = nullptr;
    GridDelegateItem::hoverLeaveEvent(event);
}

void LayoutSwitcherGridItem::mousePressEvent(QGraphicsSceneMouseEvent *event)
{
    // Ignoring first lets a press outside the badge travel on to whatever lies beneath the tile.
    // Only a left press inside the badge, tested in the badge's own coordinates, is kept here.
    event->ignore();
    if (event->button() == Qt::LeftButton && mDeleteButton &&
        mDeleteButton->contains(mDeleteButton->mapFromItem(this, event->pos()))) {
        event->accept();
        emit wantsDelete();
    }
}
