// The rules a product answers from its kind: cover, sheet counts, pages per sheet, flat sheets,
// calendars, automatic layout, templates, page counts, spine width, spreads and text size.
#include "model/Product.h"

#include "core/ApplicationConstants.h"
#include "model/Sheet.h"
#include "util/Utilities.h"

#include <QDebug>

#include <cmath>
#include <initializer_list>

namespace {

using Kind = Product::ProductType;

// A plain search through the short list; an empty list matches nothing.
bool kindIn(Kind kind, std::initializer_list<Kind> kinds)
{
    for (Kind candidate : kinds) {
        if (candidate == kind)
            return true;
    }
    return false;
}

// Fourteen sheets: a cover and twelve months plus the back, or the desk and planner variants.
bool isFourteenSheetCalendar(Kind kind)
{
    return kindIn(kind, {Kind::Calendar, Kind::RealPhotoCalendar, Kind::MonthlyPlannerCalendar,
                         Kind::DeskCalendar, Kind::FamilyPlannerCalendar, Kind::StyleCalendar});
}

// Wall pictures and the single-piece gifts: always exactly one sheet.
bool isSingleSheetKind(Kind kind)
{
    return kindIn(kind, {Kind::Canvas, Kind::Poster, Kind::Acryl, Kind::AluDibond, Kind::Forex, Kind::Cup,
                         Kind::Gallery});
}

// The sort-number ranges (both ends included) of the formats whose texts are larger than 12 points.
struct PointSizeRange
{
    // Both bounds are whole numbers; defaultTextPointSize drops the fraction of the sort number
    // before it compares.
    int first;
    int last;
    double points;
};

// No two ranges overlap, so their order does not affect the result. The gaps count: 3006, 5003 and
// 8006 are in no range and get the default size.
const PointSizeRange kPointSizeRanges[] = {
    {1003, 1004, 24}, {2003, 2004, 24}, {3003, 3004, 24}, {4003, 4004, 24}, {4102, 4103, 24},
    {5001, 5002, 24}, {7103, 7106, 24}, {8003, 8004, 24}, {9001, 9002, 24}, {9006, 9007, 24},
    {1005, 1007, 36}, {2005, 2007, 36}, {3005, 3005, 36}, {3007, 3007, 36}, {5004, 5010, 36},
    {6001, 6003, 36}, {8005, 8005, 36}, {8007, 8007, 36}, {9003, 9004, 36}, {9008, 9009, 36},
    {6004, 6016, 72}, {9005, 9005, 72}, {9010, 9012, 72},
};

constexpr double kDefaultPointSize = 12;
// Spine widths are rounded up to a multiple of this.
constexpr double kSpineWidthStep = 0.5;
// Inset on both the left and the right of each half of a double page, so a half loses 14 in width,
// and 10 in height through the constant below.
constexpr double kHalfMarginX = 7;
constexpr double kHalfMarginY = 5;

} // namespace

// A true answer does not promise a number: for CardFolded, Flyer or PhotoCard, fixedSheetCount
// returns -1 unless the marketing type is "wallpictures".
bool Product::hasFixedSheetCount() const
{
    const Kind kind = productType();
    return isFourteenSheetCalendar(kind) || isSingleSheetKind(kind) ||
           kindIn(kind, {Kind::CardFolded, Kind::Flyer, Kind::PhotoCard, Kind::PhotoPrint,
                         Kind::PhotoPrintWood, Kind::PhotoStrip, Kind::AdventCalendar});
}

// The tests run from the kind to the marketing type and back to the kind, and the first match
// wins. -1 means that no number is fixed, so callers must test for it before calculating.
int Product::fixedSheetCount() const
{
    const Kind kind = productType();
    if (isFourteenSheetCalendar(kind))
        return 14;
    // This goes by marketing type, not by kind, and stands before the print kinds: a PhotoPrint
    // sold under "wallpictures" would get 1, not 24.
    if (marketingType() == QLatin1String("wallpictures"))
        return 1;
    if (kindIn(kind, {Kind::PhotoPrint, Kind::PhotoPrintWood}))
        return 24;
    if (kind == Kind::PhotoStrip)
        return 6;
    if (kind == Kind::AdventCalendar)
        return 1;
    return -1;
}

// Every kind outside the list has two pages per sheet, including Unknown.
int Product::pagesPerSheet() const
{
    const Kind kind = productType();
    const bool onePage =
        isFourteenSheetCalendar(kind) || isSingleSheetKind(kind) ||
        kindIn(kind, {Kind::PhotoPrint, Kind::PhotoPrintWood, Kind::PhotoStrip, Kind::AdventCalendar});
    return onePage ? 1 : 2;
}

// Keys compare by address, so only the shared constants are recognised; a null key counts as
// listed.
bool Product::isListedInSummary(ProductAttributeKey key)
{
    return key != ProductAttribute::embossingBox && key != ProductAttribute::embossingColor &&
           key != ProductAttribute::embossingFont && key != ProductAttribute::coverMaterial &&
           key != ProductAttribute::coverPaper;
}

// Photo prints are recognised by their group name and the rest by kind. A PhotoPrint product that
// has no group yet therefore answers false.
bool Product::isFlatSheetProduct() const
{
    const Kind kind = productType();
    return isPhotoPrintProduct() || isPhotoStrip() || isFourteenSheetCalendar(kind) ||
           isSingleSheetKind(kind) || kind == Kind::AdventCalendar;
}

// Advent calendars are not included; they have their own question below.
bool Product::isCalendar() const
{
    return isFourteenSheetCalendar(productType());
}

bool Product::isAdventCalendar() const
{
    return productType() == Kind::AdventCalendar;
}

bool Product::isPhotoStrip() const
{
    return productType() == Kind::PhotoStrip;
}

// The group is set by ProductManager::buildGroups and cleared by deleteGroups, so the answer is
// false in between.
bool Product::isPhotoPrintProduct() const
{
    const ProductGroup *group = productGroup();
    return group && ProductGroup::isPhotoPrintGroup(group->name());
}

bool Product::supportsAutoLayout() const
{
    return !kindIn(productType(), {Kind::CardFolded, Kind::PhotoCard, Kind::PhotoPrint, Kind::PhotoPrintWood,
                                   Kind::PhotoStrip, Kind::AdventCalendar});
}

// No product offers templates in theme pack designer mode. Otherwise the refused kinds are the
// same seven as in isSingleSheetKind, so a kind added there needs a decision here too.
bool Product::supportsTemplates() const
{
    if (themePackDesignerMode())
        return false;
    return !kindIn(productType(), {Kind::Canvas, Kind::Poster, Kind::Acryl, Kind::AluDibond, Kind::Forex,
                                   Kind::Cup, Kind::Gallery});
}

bool Product::isSheetRemovable(const Sheet *sheet) const
{
    if (!sheet)
        return false;
    // Photo prints and strips are the exception among the kinds with a fixed count: their sheets
    // may be removed. The sheet's own type is not looked at in this branch.
    if (hasFixedSheetCount())
        return isPhotoPrintProduct() || isPhotoStrip();
    // Other sheet types, such as covers, stay. Page count limits are not tested here.
    return sheet->type() == Sheet::DoublePage || sheet->type() == Sheet::CalenderPage;
}

// The result is at least 1, which the remainder operations in the two page count checks need: a
// step of 0 would divide by zero.
int Product::effectivePageCountStep() const
{
    const int step = pageCountStep();
    if (step > 0)
        return step;
    // The exchange returns the previous value, so the line is logged once per product object,
    // however often page counts are checked.
    if (!mReportedPageCountStep.exchange(true))
        qDebug().noquote() << QStringLiteral(
                                  "Product::pageCountStep - step %1 of product \"%2\" is not positive, "
                                  "counting pages one by one")
                                  .arg(step)
                                  .arg(productId());
    return 1;
}

// Both limits are included. Multiples are counted from zero, not from the minimum: with a minimum
// of 20 and a step of 8 the first accepted count is 24.
bool Product::isValidPageCount(int pageCount, bool skipStepCheck) const
{
    if (themePackDesignerMode())
        return true;
    if (pageCount < pageCountMin() || pageCount > pageCountMax())
        return false;
    return skipStepCheck || pageCount % effectivePageCountStep() == 0;
}

bool Product::isAllowedPageCount(int pageCount) const
{
    // The second test matters in designer mode, where isValidPageCount accepts everything: with a
    // step of 4, 30 pages are valid there but not allowed.
    return isValidPageCount(pageCount, false) && pageCount % effectivePageCountStep() == 0;
}

// Divisions drop the remainder. A Book of 26 pages has 24 / 2 + 2 = 14 sheets, and so has one of
// 27; a SoftcoverBook of 26 pages has 13.
int Product::sheetCountForPages(int pageCount) const
{
    // Counts are computed in 64 bits so that no page count overflows; the results fit an int.
    const qint64 n = pageCount;
    switch (productType()) {
    case Kind::Book:
    case Kind::MaterialCoverBook:
        // A single front and back end-paper page plus double pages.
        return int((n - 2) / 2 + 2);
    case Kind::SoftcoverBook:
    case Kind::Wired:
    case Kind::Booklet:
    case Kind::CardFolded:
        return int(n / 2);
    case Kind::Gift:
    case Kind::Unknown:
        return 0;
    default:
        return isSingleSheetKind(productType()) ? 1 : pageCount;
    }
}

// The pair is the first index and the index after the last. A Book of 14 sheets gives {2, 13},
// that is sheets 2 to 12. Nothing is clamped to the list: an empty one gives a Book {2, -1}, so
// callers must compare the two before they index.
std::pair<int, int> Product::contentSheetRange(const QList<Sheet *> &sheets) const
{
    const int count = int(sheets.size());
    switch (productType()) {
    case Kind::Book:
    case Kind::SoftcoverBook:
    case Kind::MaterialCoverBook:
        return {2, count - 1};
    case Kind::Wired:
    case Kind::Booklet:
    case Kind::RealPhoto:
    case Kind::RealPhotoPlus:
    case Kind::FlatBook:
    case Kind::FlatBookPlus:
        return {1, count};
    case Kind::PhotoPrint:
    case Kind::PhotoPrintWood:
    case Kind::PhotoStrip:
        return {0, count};
    case Kind::SignatureFlat:
    case Kind::CubeFlat:
        return {1, count - 1};
    default:
        return {0, 0};
    }
}

// The base width belongs to the minimum page count, and only sheets beyond it add to it. For a
// Book with a minimum of 26 pages, a base of 5 and paper of 0.2, 50 pages make 26 - 14 = 12 extra
// sheets, so 7.4, rounded up to 7.5.
double Product::spineWidth(int pageCount, double paperWidth) const
{
    const int extraSheets = sheetCountForPages(pageCount) - sheetCountForPages(pageCountMin());
    return roundUpToMultiple(extraSheets * paperWidth + baseSpineWidth(), kSpineWidthStep);
}

// One page brings its full width and the other only its crop box, so the outer margins are counted
// once: a page 216 wide with a crop box of 210 gives 426.
QSizeF Product::doublePageSize() const
{
    const QSizeF page = pageSize();
    return QSizeF(page.width() + pageCropBox().width(), page.height());
}

QRectF Product::doublePageCropBox() const
{
    const QRectF cropBox = pageCropBox();
    return QRectF(cropBox.topLeft(), QSizeF(cropBox.width() * 2, cropBox.height()));
}

// The return value tells whether the kind has double pages. The rectangles are written only when
// it is true and both pointers are given, so a caller may pass null to ask only the question.
bool Product::doublePageHalves(QRectF *left, QRectF *right) const
{
    if (!kindIn(productType(), {Kind::Book, Kind::SoftcoverBook, Kind::MaterialCoverBook, Kind::Wired,
                                Kind::Booklet, Kind::RealPhoto, Kind::RealPhotoPlus, Kind::FlatBook,
                                Kind::FlatBookPlus, Kind::Gift, Kind::SignatureFlat, Kind::CubeFlat}))
        return false;
    if (!left || !right)
        return true;
    // With a page 216 wide and a crop box from 3 to 213, the middle is 213. The left half spans 3
    // to 213 and the right one 213 to 423; after the insets 10 to 206 and 220 to 416 remain.
    const double middle = doublePageSize().width() / 2;
    QRectF leftHalf = doublePageCropBox();
    leftHalf.setRight(middle);
    // Copied after the right edge is set, so both halves have the same width; moveLeft shifts the
    // copy without resizing it.
    QRectF rightHalf = leftHalf;
    rightHalf.moveLeft(middle);
    *left = leftHalf.adjusted(kHalfMarginX, kHalfMarginY, -kHalfMarginX, -kHalfMarginY);
    *right = rightHalf.adjusted(kHalfMarginX, kHalfMarginY, -kHalfMarginX, -kHalfMarginY);
    return true;
}

double Product::defaultTextPointSize() const
{
    // Without the cut, a sort number of 1004.5 would fall between the ranges ending at 1004 and
    // starting at 1005 and get 12 points; as 1004 it gets 24.
    const double sort = std::trunc(sortNumber());
    for (const PointSizeRange &range : kPointSizeRanges) {
        if (sort >= range.first && sort <= range.last)
            return range.points;
    }
    return kDefaultPointSize;
}

QStringList Product::pdfFileSuffixes() const
{
    // The content suffix comes first and is there for every product; the cover suffix follows only
    // for a separate cover.
    QStringList suffixes{contentFileSuffix()};
    if (hasSeparateCover())
        suffixes << coverFileSuffix();
    return suffixes;
}
