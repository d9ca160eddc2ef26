// The sheets of a new project: the initial list for a page count, one further page sheet, an
// empty copy of a sheet for another product and a single cover. Every sheet is new and without
// parent; the caller owns it.
#include "model/Product.h"

#include "core/ApplicationConstants.h"
#include "model/AcrylSheet.h"
#include "model/BookEndLeafSheet.h"
#include "model/CalendarCoverSheet.h"
#include "model/CalendarPageSheet.h"
#include "model/CanvasSheet.h"
#include "model/CoverSheet.h"
#include "model/DoublePageSheet.h"
#include "model/MaterialCoverSheet.h"
#include "model/PosterSheet.h"
#include "model/WiredDoublePageSheet.h"

#include <QDebug>

#include <cmath>
#include <initializer_list>

namespace {

using Kind = Product::ProductType;

bool kindIn(Kind kind, std::initializer_list<Kind> kinds)
{
    for (Kind candidate : kinds) {
        if (candidate == kind)
            return true;
    }
    return false;
}

// The caller names the sheet class, as it cannot be deduced from the arguments. The class must
// have a default constructor and an initialize() taking type, size and crop box.
template <typename T> T *initializedSheet(int type, const QSizeF &size, const QRectF &cropBox)
{
    auto *sheet = new T;
    sheet->initialize(type, size, cropBox);
    return sheet;
}

// The advent calendar is left out on purpose of the sheet choice: it counts as a poster kind, so
// it gets neither a calendar cover nor calendar pages.
bool isCalendarKind(Kind kind)
{
    return kindIn(kind, {Kind::Calendar, Kind::RealPhotoCalendar, Kind::MonthlyPlannerCalendar,
                         Kind::DeskCalendar, Kind::FamilyPlannerCalendar, Kind::StyleCalendar});
}

// Kinds whose page sheets are spreads.
bool isDoublePageKind(Kind kind)
{
    return kindIn(kind, {Kind::Book, Kind::SoftcoverBook, Kind::MaterialCoverBook, Kind::RealPhoto,
                         Kind::RealPhotoPlus, Kind::FlatBook, Kind::FlatBookPlus, Kind::SignatureFlat,
                         Kind::CubeFlat});
}

bool isWiredKind(Kind kind)
{
    return kindIn(kind, {Kind::Wired, Kind::Booklet, Kind::CardFolded});
}

bool isPosterKind(Kind kind)
{
    return kindIn(kind, {Kind::Poster, Kind::Flyer, Kind::Cup, Kind::PhotoCard, Kind::PhotoPrint,
                         Kind::PhotoPrintWood, Kind::PhotoStrip, Kind::AdventCalendar});
}

bool isAcrylKind(Kind kind)
{
    return kindIn(kind, {Kind::Acryl, Kind::AluDibond, Kind::Forex, Kind::Gallery});
}

} // namespace

double Product::defaultAttributeDecimal(ProductAttributeKey key, AttributeValueKey entry) const
{
    bool ok = false;
    const double number = defaultAttributeValue(key).value(entry).toString().trimmed().toDouble(&ok);
    return ok && std::isfinite(number) ? number : 0.0;
}

// Builds the list in two stages: a leading sheet for the kinds that have one, then `count` further
// sheets. For a Book whose page count gives 13 sheets, the result is a cover, an end leaf, 11
// spreads and another end leaf, 14 in all.
QList<Sheet *> Product::createSheets(int pageCount) const
{
    const Kind kind = productType();
    QList<Sheet *> sheets;

    // The leading sheet.
    if (kindIn(kind, {Kind::Book, Kind::SoftcoverBook, Kind::RealPhoto, Kind::FlatBook,
                      Kind::MaterialCoverBook, Kind::RealPhotoPlus, Kind::FlatBookPlus})) {
        CoverSheet *cover = kindIn(kind, {Kind::MaterialCoverBook, Kind::RealPhotoPlus, Kind::FlatBookPlus})
                                ? new MaterialCoverSheet
                                : new CoverSheet;
        // The spine depends on the page count and on the paper width of the default content paper,
        // not on a paper chosen later.
        const double paperWidth =
            defaultAttributeDecimal(ProductAttribute::contentPaper, AttributeValueKeys::paperwidth);
        cover->initializeCover(coverSize(), coverCropBox(), spineWidth(pageCount, paperWidth));
        sheets.append(cover);
    } else if (isCalendarKind(kind)) {
        auto *cover = new CalendarCoverSheet;
        cover->initializeCover(coverSize(), coverCropBox());
        sheets.append(cover);
    } else if (kind == Kind::CardFolded) {
        sheets.append(initializedSheet<WiredDoublePageSheet>(Sheet::FirstAndLast, doublePageSize(),
                                                             doublePageCropBox()));
    }

    // The further sheets.
    int count = sheetCountForPages(pageCount);
    // An integer division: an odd count loses its half, so 25 becomes 12.
    if (kindIn(kind, {Kind::RealPhoto, Kind::RealPhotoPlus, Kind::FlatBook, Kind::FlatBookPlus,
                      Kind::SignatureFlat, Kind::CubeFlat}))
        count /= 2;
    // These two kinds got no leading sheet above; their front and back cover are the outer sheets
    // of the loop. The two are added after the halving: 24 gives 24 / 2 + 2 = 14, while the other
    // order would give 13.
    if (kindIn(kind, {Kind::SignatureFlat, Kind::CubeFlat}))
        count += 2;
    if (kind == Kind::SoftcoverBook)
        count += 1;

    // A count of 0 or less leaves only the leading sheet, if there is one. With a single sheet,
    // `first` decides and it gets the type of a first sheet.
    for (int i = 0; i < count; ++i) {
        const bool first = i == 0;
        const bool outer = first || i == count - 1;
        Sheet *sheet = nullptr;
        if (outer && kindIn(kind, {Kind::Book, Kind::SoftcoverBook, Kind::MaterialCoverBook})) {
            sheet = initializedSheet<BookEndLeafSheet>(first ? Sheet::FirstPage : Sheet::LastPage,
                                                       doublePageSize(), doublePageCropBox());
        } else if (first && kindIn(kind, {Kind::Wired, Kind::Booklet})) {
            // CardFolded is missing here because its FirstAndLast sheet was already added as the
            // leading sheet.
            sheet = initializedSheet<WiredDoublePageSheet>(Sheet::FirstAndLast, doublePageSize(),
                                                           doublePageCropBox());
        } else if (outer && kindIn(kind, {Kind::SignatureFlat, Kind::CubeFlat})) {
            sheet = initializedSheet<PosterSheet>(first ? Sheet::Cover : Sheet::BackCover, coverSize(),
                                                  coverCropBox());
        } else {
            sheet = createPageSheet(i);
        }
        // createPageSheet returns null for a kind without page sheets, and the list handed out
        // must not contain null.
        if (sheet)
            sheets.append(sheet);
    }
    return sheets;
}

// Finds out by really building the sheets for the default page count, so it costs as much as
// createSheets. The sheets have no parent and must be deleted here.
bool Product::createsSheets() const
{
    const QList<Sheet *> sheets = createSheets(pageCountDefault());
    const bool any = !sheets.isEmpty();
    qDeleteAll(sheets);
    return any;
}

// The kind alone selects the sheet class; the kind groups do not overlap, so only the
// designer-mode test depends on its place. Gift and Unknown get a sheet in designer mode only and
// null otherwise.
Sheet *Product::createPageSheet(int index) const
{
    Q_UNUSED(index)
    const Kind kind = productType();

    // This must come before the tests by kind, which would otherwise return the ordinary spreads
    // and calendar pages. Canvas, poster and acryl kinds keep their normal page sheets in designer
    // mode.
    if (themePackDesignerMode() && (isDoublePageKind(kind) || isWiredKind(kind) || isCalendarKind(kind) ||
                                    kind == Kind::Gift || kind == Kind::Unknown))
        return initializedSheet<BookEndLeafSheet>(Sheet::LastPage, doublePageSize(), doublePageCropBox());

    if (isDoublePageKind(kind))
        return initializedSheet<DoublePageSheet>(Sheet::DoublePage, doublePageSize(), doublePageCropBox());
    if (isWiredKind(kind))
        return initializedSheet<WiredDoublePageSheet>(Sheet::DoublePage, doublePageSize(),
                                                      doublePageCropBox());
    if (isCalendarKind(kind))
        return initializedSheet<CalendarPageSheet>(Sheet::CalenderPage, pageSize(), pageCropBox());
    if (kind == Kind::Canvas) {
        auto *canvas = new CanvasSheet;
        canvas->initializeCanvas(
            pageSize(), pageCropBox(),
            defaultAttributeDecimal(ProductAttribute::framethickness, AttributeValueKeys::framewidth));
        return canvas;
    }
    if (isPosterKind(kind)) {
        auto *poster = new PosterSheet;
        poster->initializeWithOrientation(pageSize(), pageCropBox(), false);
        return poster;
    }
    if (isAcrylKind(kind)) {
        auto *acryl = new AcrylSheet;
        acryl->initializeWithOrientation(pageSize(), pageCropBox(), false);
        return acryl;
    }
    qDebug().noquote() << QStringLiteral(
                              "Product::createPageSheet - product \"%1\" of type %2 has no page sheets")
                              .arg(productId())
                              .arg(int(kind));
    return nullptr;
}

// Takes over only the class and type of `sheet`; the measurements come from this product and the
// content is not copied. Sheets of a class not tested here give null, so callers must check.
Sheet *Product::createSheetLike(const Sheet *sheet) const
{
    if (!sheet)
        return nullptr;
    const int type = sheet->type();
    // qobject_cast also accepts subclasses, so a sheet is handled by the first class in this order
    // that it belongs to. Keep the order when adding a class.
    if (qobject_cast<const BookEndLeafSheet *>(sheet))
        return initializedSheet<BookEndLeafSheet>(type, doublePageSize(), doublePageCropBox());
    if (qobject_cast<const WiredDoublePageSheet *>(sheet))
        return initializedSheet<WiredDoublePageSheet>(type, doublePageSize(), doublePageCropBox());
    if (qobject_cast<const PosterSheet *>(sheet)) {
        // The poster sheets of the flat signature and cube products are their covers; products of
        // single poster pages have no cover format and get their page format.
        if (coverSize().width() < 0)
            return initializedSheet<PosterSheet>(type, pageSize(), pageCropBox());
        return initializedSheet<PosterSheet>(type, coverSize(), coverCropBox());
    }
    if (qobject_cast<const DoublePageSheet *>(sheet))
        return initializedSheet<DoublePageSheet>(type, doublePageSize(), doublePageCropBox());
    return nullptr;
}

// Uses the product's base spine width, since there is no page count to derive a spine from. The
// type is set separately because initializeCover takes none.
Sheet *Product::createSingleCoverSheet() const
{
    auto *cover = new CoverSheet;
    cover->initializeCover(coverSize(), coverCropBox(), baseSpineWidth());
    cover->setType(Sheet::SingleCover);
    return cover;
}
