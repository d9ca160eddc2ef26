// Sheet layouting: layout sides, the items and placements of a side, the hand-off to the
// theme-pack applier, layout buttons and names, removal with a new layout, preset colours and a
// free place for a new item.
#include "model/Sheet.h"

#include "model/ImageItem.h"
#include "model/ImagePlacementList.h"
#include "model/ItemGroup.h"
#include "model/ItemStyle.h"
#include "model/Product.h"
#include "model/Project.h"
#include "model/TextItem.h"
#include "model/ThemePack.h"
#include "model/ThemePackPreset.h"
#include "util/ItemGroupUndoCommand.h"
#include "util/LocalisationUtilities.h"
#include "util/ThemePackManager.h"
#include "util/ThemePackSheetApplier.h"
#include "util/Utilities.h"

#include <QDebug>
#include <QSet>
#include <QTransform>

#include <algorithm>
#include <utility>

namespace {

// Sorts a sheet's items by page side and has a theme-pack applier arrange them. A side is an
// element-type number: 2 and 256 use the left page area, 4 and 512 the right, others the full
// page. Automatic layout dissolves the side's groups, gathers its boxes as placements and passes
// them to an applier made for that one run; removing boxes ends in the same path. Preset colours
// and the search for a free place work without an applier.
DataTypes::BackgroundPosition pageAreaOfSide(int elementType)
{
    switch (elementType) {
    case 2:
    case 256:
        return DataTypes::LeftPage;
    case 4:
    case 512:
        return DataTypes::RightPage;
    default:
        return DataTypes::FullPage;
    }
}

// The sides that can be laid out alone after a removal. Values such as 8 and 128 fall outside,
// which sends removeItemsWithAutoLayout to the layout of the whole sheet.
bool isPageSide(int elementType)
{
    return elementType == 2 || elementType == 4 || elementType == 256 || elementType == 512;
}

// The left and right edges in whole millimetres (truncated toward zero); a rectangle whose
// width plus 1 is negative has them exchanged.
std::pair<int, int> wholeEdges(const QRectF &rect)
{
    int left = int(rect.left());
    int right = int(rect.right());
    if (rect.width() + 1 < 0)
        std::swap(left, right);
    return {left, right};
}

} // namespace

// The order matters: the whole-sheet layout runs through the sides in this order, and
// layoutElementTypeOfItem takes the first match. On a DoublePage an item that counts on both sides
// is therefore 4, on a Cover 256.
QList<int> Sheet::layoutElementTypes() const
{
    switch (mType) {
    case Cover:
    case SingleCover:
        return {256, 512};
    case FirstPage:
        return {4};
    case DoublePage:
    case FirstAndLast:
        return {4, 2};
    case LastPage:
        return {2};
    case BackCover:
        return {128};
    case CalenderCover:
    case CalenderPage:
    case Canvas:
    case Poster:
    case Acryl:
        return {8};
    default:
        return {};
    }
}

int Sheet::layoutElementTypeOfItem(const Item *item) const
{
    const QList<int> types = layoutElementTypes();
    // With a single side the geometry is not consulted, so even an item off the page gets that
    // side.
    if (types.size() == 1)
        return types.first();
    for (int elementType : types) {
        if (itemsOnSide(elementType, QString()).contains(const_cast<Item *>(item)))
            return elementType;
    }
    // Reached when the item lies on no listed side or the sheet type has no sides.
    return 8;
}

DataTypes::BackgroundPosition Sheet::pagePositionOfItem(const Item *item) const
{
    switch (layoutElementTypeOfItem(item)) {
    case ThemePack::LeftPageElement:
        return DataTypes::LeftPage;
    case ThemePack::RightPageElement:
        return DataTypes::RightPage;
    default:
        return DataTypes::FullPage;
    }
}

QList<Item *> Sheet::itemsOnSide(int elementType, const QString &className) const
{
    const auto [pageLeft, pageRight] = wholeEdges(pageRect(pageAreaOfSide(elementType)));
    QList<Item *> found;
    const QList<Item *> candidates = itemsOfClass(className);
    for (Item *item : candidates) {
        // The outline: the rectangle turned about its top-left corner at the item's position on
        // the sheet (a group member's plus its group's).
        const QPointF position = item->sheetPos();
        // The rotation is applied to the points first and the shift second, so the item turns
        // about its own corner and not about the sheet's origin.
        QTransform placement;
        placement.translate(position.x(), position.y());
        placement.rotate(item->rotation());
        // The upright bounding box of the turned item: one of 100 by 20 turned by 90 degrees is 20
        // wide, which makes half 10.
        const QRectF box = placement.mapRect(QRectF(QPointF(0, 0), item->size()));
        const auto [left, right] = wholeEdges(box);
        const int half = int(box.width() / 2);
        // Each page edge must lie at least half the box width past the opposite box edge; heights
        // are not compared. On a page from 0 to 200, a box from 150 to 250 has half 50 and 200 -
        // 150 = 50, so it counts, while one from 151 to 251 leaves 49 and does not. On a facing
        // page from 200 to 400 the first box counts too, as 250 - 200 = 50, so an item can be on
        // both sides.
        if (pageLeft <= right && left <= pageRight && pageRight - left >= half && right - pageLeft >= half)
            found.append(item);
    }
    return found;
}

// Images come before texts, whatever their order on the sheet.
ImagePlacementList Sheet::imagePlacements(int elementType) const
{
    ImagePlacementList placements;
    const QList<Item *> images = itemsOnSide(elementType, QStringLiteral("ImageItem"));
    for (Item *item : images) {
        if (const auto *image = qobject_cast<ImageItem *>(item))
            placements.append(ImagePlacement::fromImageItem(image));
    }
    const QList<Item *> texts = itemsOnSide(elementType, QStringLiteral("TextItem"));
    for (Item *item : texts) {
        if (const auto *text = qobject_cast<TextItem *>(item))
            placements.append(ImagePlacement::fromTextItem(text));
    }
    return placements;
}

// A group is dissolved as a whole as soon as one member counts on this side, so its members on the
// other side leave it too.
void Sheet::ungroupItemsOnSide(int elementType)
{
    dissolveGroupsOf(itemsOnSide(elementType, QString()));
}

void Sheet::dissolveGroupsOf(const QList<Item *> &items)
{
    QList<ItemGroup *> groups;
    for (const Item *item : items) {
        auto *group = item ? qobject_cast<ItemGroup *>(item->parentItem()) : nullptr;
        // Members of one group share a parent, so each group is listed once and dissolved once.
        if (group && !groups.contains(group))
            groups.append(group);
    }
    // While the project records, each dissolve is a step of the layout's macro, so that undoing
    // the layout forms the group again (and undoing a paste takes its group's members away).
    if (!isUndoSuspended(this)) {
        for (ItemGroup *group : std::as_const(groups))
            pushUndoCommand(group, new ItemGroupUndoCommand({}, group, nullptr, ItemGroupUndoCommand::Dissolve));
        return;
    }
    // Undo is already suspended here, so the groups are dissolved directly without a command. A
    // group that gives back no members stays alive.
    for (ItemGroup *group : std::as_const(groups)) {
        suspendUndo(this);
        // The geometry comes from the model: no editor scene is needed.
        const bool dissolved = !ItemGroup::ungroupItems(group, nullptr).isEmpty();
        resumeUndo(this);
        // Out of the tree, the group belongs to the group steps that still hold it (the last of
        // them deletes it), else to nobody.
        if (dissolved && !ItemGroupUndoCommand::adoptDissolvedGroup(group))
            delete group;
    }
}

bool Sheet::applyAutoLayout(int elementType, ImagePlacementList placements)
{
    // Runs before the boxes are gathered, so that the placements describe items already out of
    // their groups.
    ungroupItemsOnSide(elementType);
    // Counted before the side's own boxes join the list, because the single-box test below needs
    // the two numbers apart.
    const qsizetype given = placements.size();
    const ImagePlacementList present = imagePlacements(elementType);
    QList<ItemStyle *> madeStyles;
    for (const ImagePlacement &placement : present) {
        placements.append(placement);
        // Remembers the styles of the placements made here, to be released on either exit below.
        // Styles of the caller's placements are not in this list.
        madeStyles.append(placement.itemStyle());
    }
    // An empty side counts as success, so the whole-sheet layout goes on to the next one. No
    // styles have been gathered in that case.
    if (placements.isEmpty())
        return true;
    // True for one new box on a side that had none. On side 512 of a Cover, or on a CalenderCover,
    // a text placement then joins it, making two; with one box already present and one given,
    // nothing is added.
    const bool single = present.isEmpty() && given == 1;
    if (single && ((mType == Cover && elementType == 512) || mType == CalenderCover))
        placements.append(ImagePlacement(ImagePlacement::TextKind));

    ThemePackSheetApplier *applier = createSheetApplier();
    if (!applier) {
        qInfo().noquote() << "Creating sheet Applier for product failed Sheet::applyAutoLayout";
        ImagePlacementList::releaseUnclaimedStyles(madeStyles);
        return false;
    }
    const bool laidOut = applier->autoLayoutSide(this, elementType, placements);
    delete applier;
    // Waits until the applier has finished, since the placements it works on refer to these
    // styles.
    ImagePlacementList::releaseUnclaimedStyles(madeStyles);
    return laidOut;
}

// Stops at the first side that fails, and sides laid out before it keep their new layout. A sheet
// type without sides gives true.
bool Sheet::applyAutoLayout()
{
    const QList<int> types = layoutElementTypes();
    for (int elementType : types) {
        if (!applyAutoLayout(elementType, ImagePlacementList()))
            return false;
    }
    return true;
}

// True means that an applier was found and run; nothing is reported about what it changed.
bool Sheet::applyLayout(Sheet *templateSheet, int elementType, bool keepItemStyles, bool useTemplateColors)
{
    ungroupItemsOnSide(elementType);
    ThemePackSheetApplier *applier = createSheetApplier();
    if (!applier) {
        qInfo().noquote() << "Creating sheet Applier for product failed Sheet::applyLayout";
        return false;
    }
    applier->applyLayoutToSheet(this, templateSheet, elementType, keepItemStyles, useTemplateColors);
    delete applier;
    return true;
}

bool Sheet::copyBackgroundImageTo(DataTypes::BackgroundPosition position, Sheet *other) const
{
    return copyBackgroundImage(this, position, other, position);
}

// The caller owns the result and deletes it after use.
ThemePackSheetApplier *Sheet::createSheetApplier() const
{
    Project *owner = project();
    const Product *product = owner ? owner->product() : nullptr;
    Project *templateProject =
        product ? ThemePackManager::instance()->masterProjectForProduct(product) : nullptr;
    // Covers three cases at once: no project, no product, or no template project for the product.
    if (!templateProject) {
        qInfo().noquote() << QStringLiteral("Creating sheet Applier for product failed ") +
                                 (product ? product->productId() : QString());
        return nullptr;
    }
    return ThemePackSheetApplier::create(templateProject, owner);
}

// The product type is tested before the sheet type: a folded card gives the same single code on
// any sheet, and the two flat types only tell covers from other sheets.
QList<int> Sheet::layoutButtonCodes() const
{
    const Project *owner = project();
    const Product *product = owner ? owner->product() : nullptr;
    if (!product)
        return {};
    const int kind = int(product->productType());
    if (kind == int(Product::ProductType::CardFolded))
        return {1};
    if (kind == int(Product::ProductType::SignatureFlat) || kind == int(Product::ProductType::CubeFlat)) {
        if (mType == Cover || mType == BackCover)
            return {1, 4};
        return {1, 3, 5, 2, 0};
    }
    // Comes after the product tests, so a material cover sheet in one of those products still gets
    // their codes.
    if (inherits("MaterialCoverSheet"))
        return {};
    switch (mType) {
    case Cover:
    case DoublePage:
    case FirstAndLast:
        return {1, 3, 5, 2, 0};
    case CalenderCover:
    case CalenderPage:
    case Canvas:
    case Poster:
    case Acryl:
        return {1, 4};
    // The codes of a first and a last page do not overlap; together with 1 they make up the list
    // of a double page.
    case FirstPage:
        return {2, 5};
    case LastPage:
        return {0, 3};
    default:
        return {};
    }
}

QString Sheet::layoutName() const
{
    const ThemePack *themePack = Project::themePackOf(this);
    if (!themePack)
        return QString();
    // A layout theme pack gives the element id untranslated, and this wins over the photo products
    // below, which translate it.
    if (themePack->isLayoutThemePack())
        return mThemePackElementId;
    const Project *owner = project();
    const Product *product = owner ? owner->product() : nullptr;
    if (product && (product->isPhotoPrintProduct() || product->isPhotoStrip()))
        return LocalisationUtilities::instance()->translatedProductText(mThemePackElementId);
    return QString();
}

void Sheet::removeItemsWithAutoLayout(const QList<Item *> &items)
{
    if (items.isEmpty())
        return;
    // Read before anything is removed, because the side is found by searching the sheet's items.
    const int side = layoutElementTypeOfItem(items.first());
    // A grouped box leaves its group first, so that its layer can take it out (the layout
    // dissolves the side's groups anyway).
    dissolveGroupsOf(items);
    bool boxRemoved = false;
    bool otherSide = false;
    for (Item *item : items) {
        if (!item)
            continue;
        const QString name = item->className();
        // Any image or text box among the items starts the layout, wherever it stands in the list.
        if (name == QLatin1String("ImageItem") || name == QLatin1String("TextItem"))
            boxRemoved = true;
        // Also asked before this item leaves its layer, as it could not be found on a side
        // afterwards.
        if (layoutElementTypeOfItem(item) != side)
            otherSide = true;
        if (Layer *owner = item->layer())
            owner->removeItem(item);
    }
    // Removing only other kinds of item leaves the remaining layout as it is.
    if (!boxRemoved)
        return;
    // Items all on side 4 cause a new layout of side 4 alone; one on 2 and another on 4 cause both
    // to be laid out.
    if (otherSide || !isPageSide(side))
        applyAutoLayout();
    else
        applyAutoLayout(side, ImagePlacementList());
}

void Sheet::applyPresetBackgroundColors(const ThemePackPreset *preset)
{
    if (!preset)
        return;
    // An element that gives no valid colour (not a colour element, not hexadecimal) changes nothing.
    const auto recolour = [this](DataTypes::BackgroundPosition position,
                                 const ThemePackChangeElement *element) {
        bool isColor = false;
        // Without a matching element the flag stays false, so the colour is kept.
        const QColor color = element ? element->color(&isColor) : QColor();
        if (isColor)
            setBackgroundColor(position, color, false);
    };
    // A nonzero mode has one colour for the full page, otherwise each half is looked up
    // separately. The key is the original colour, not the one now set.
    if (mBackgroundColorMode != 0) {
        recolour(DataTypes::FullPage, preset->elementWithOriginalValue(
                                          colorToHexString(originalBackgroundColor(DataTypes::FullPage))));
    } else {
        recolour(DataTypes::RightPage, preset->elementWithOriginalValue(
                                           colorToHexString(originalBackgroundColor(DataTypes::RightPage))));
        recolour(DataTypes::LeftPage, preset->elementWithOriginalValue(
                                          colorToHexString(originalBackgroundColor(DataTypes::LeftPage))));
    }
    const QList<Item *> all = itemsOfClass(QString());
    for (Item *item : all)
        item->applyThemePackPreset(preset);
    // Stored even when no colour matched.
    mUsedThemePackPreset = preset->identifier();
}

// Only the size of rect is read; on success it receives the place found, on failure it is
// unchanged.
bool Sheet::findFreeItemRect(QRectF &rect) const
{
    QList<QRectF> candidates;
    const QList<QRectF> blocks = magneticGridCells(false, 2, 2);
    for (const QRectF &block : blocks)
        candidates.append(QRectF(block.topLeft(), rect.size()));
    // Without grid cells a single place is tried, a twelfth in from the left and top: (20, 10) on
    // a sheet of 240 by 120.
    if (candidates.isEmpty())
        candidates.append(QRectF(QPointF(mSize.width() / 12, mSize.height() / 12), rect.size()));

    QList<QRectF> taken;
    if (const Layer *content = contentLayer()) {
        const QList<Item *> items = content->items();
        for (const Item *item : items) {
            // Hidden items and those with locked geometry do not block a place.
            if (item->isVisible() && !item->geometryLock())
                taken.append(item->mappedRect());
        }
    }
    // The first free candidate wins, in the order of the grid cells. Rectangles that only share an
    // edge do not intersect, so a new item may touch its neighbour.
    for (const QRectF &candidate : std::as_const(candidates)) {
        const bool blocked = std::any_of(taken.cbegin(), taken.cend(),
                                         [&](const QRectF &other) { return other.intersects(candidate); });
        if (!blocked) {
            rect = candidate;
            return true;
        }
    }
    return false;
}
