// The answers a product gives from its kind: the kind table, fixed sheet counts, flat sheets,
// spine widths, page counts, removable sheets, spreads and their halves, text sizes, suffixes.
#include "LogCapture.h"
#include "ProductFixture.h"
#include "TestMain.h"

#include "core/ApplicationConstants.h"
#include "model/BookEndLeafSheet.h"
#include "model/CanvasSheet.h"
#include "model/DoublePageSheet.h"
#include "model/PosterSheet.h"

#include <limits>
#include <memory>

using velmora::test::LogCapture;
using velmora::test::makeProductOfKind;
using velmora::test::ProductFixture;

namespace {

// One row of the kind table. Sheet counts for 0, 16, 17 and 60 pages; the content range
// (first, end) for lists of 0 and of 10 sheets.
struct KindRow
{
    // The rows of kKindTable fill this struct by position. Swapping two neighbouring flags here
    // would still compile and silently change what the rows mean.
    int kind;
    bool separateCover;
    bool fixedCount;
    int pagesPerSheet;
    bool flat;
    bool calendar;
    bool autoLayout;
    bool halves;
    bool templates;
    // -1 means that no number is fixed. That can go together with a true fixedCount, as for kind
    // 9, so neither field follows from the other.
    int fixedSheetCount;
    // The four places match the pages array in kindTable(): 0, 16, 17 and 60.
    int sheets[4];
    // Two pairs: places 0 and 1 for the empty list, 2 and 3 for ten sheets. The end lies one past
    // the last content sheet, and an end at or below the first, such as (2, -1), is an empty
    // range.
    int range[4];
};

// Sheet-count columns: B = (n - 2) / 2 + 2, H = n / 2, N = n, 1 and 0.
#define B                                                                                                    \
    {                                                                                                        \
        1, 9, 9, 31                                                                                          \
    }
// Integer division drops the odd page, so 17 pages give 8 sheets just as 16 do. In B above both
// give 7 + 2 = 9, and 0 pages give -1 + 2 = 1.
#define H                                                                                                    \
    {                                                                                                        \
        0, 8, 8, 30                                                                                          \
    }
// One sheet for each page, so here the odd page does count.
#define N                                                                                                    \
    {                                                                                                        \
        0, 16, 17, 60                                                                                        \
    }
// One sheet whatever the page count, even for 0 pages.
#define ONE                                                                                                  \
    {                                                                                                        \
        1, 1, 1, 1                                                                                           \
    }
#define ZERO                                                                                                 \
    {                                                                                                        \
        0, 0, 0, 0                                                                                           \
    }
// Range columns for c = 0 and c = 10.
#define R_2_CM1                                                                                              \
    {                                                                                                        \
        2, -1, 2, 9                                                                                          \
    }
// Leaves out only the first sheet. R_2_CM1 above leaves out two sheets at the front and one at the
// back, so of ten sheets those with index 2 to 8 are content.
#define R_1_C                                                                                                \
    {                                                                                                        \
        1, 0, 1, 10                                                                                          \
    }
// No sheet is content, however long the list is.
#define R_0_0                                                                                                \
    {                                                                                                        \
        0, 0, 0, 0                                                                                           \
    }
// The whole list is content, and an empty list gives (0, 0).
#define R_0_C                                                                                                \
    {                                                                                                        \
        0, 0, 0, 10                                                                                          \
    }
// Leaves out the first and the last sheet: of ten sheets, index 1 to 8 remain.
#define R_1_CM1                                                                                              \
    {                                                                                                        \
        1, -1, 1, 9                                                                                          \
    }

// Expected answers for products made from the kind alone, without naming a marketing type or
// setting a group; fixedSheetCountOrder() and photoPrintsAndFlatSheets() show what those change.
// The fixed count and the sheets for pages are separate answers: kind 5 has 14 fixed sheets, yet
// 60 pages give 60. Several tests walk this table, so a new row is picked up by all of them.
const KindRow kKindTable[] = {
    // kind cover fixed pps flat cal auto halves tmpl fixedCount sheets range
    {0, false, false, 2, false, false, true, false, true, -1, ZERO, R_0_0},
    {1, true, false, 2, false, false, true, true, true, -1, B, R_2_CM1},
    {2, true, false, 2, false, false, true, true, true, -1, H, R_2_CM1},
    {3, true, false, 2, false, false, true, true, true, -1, B, R_2_CM1},
    {4, false, false, 2, false, false, true, true, true, -1, H, R_1_C},
    {5, false, true, 1, true, true, true, false, true, 14, N, R_0_0},
    {6, false, false, 2, false, false, true, true, true, -1, H, R_1_C},
    {7, true, false, 2, false, false, true, true, true, -1, N, R_1_C},
    {8, false, true, 1, true, false, true, false, false, -1, ONE, R_0_0},
    {9, false, true, 2, false, false, false, false, true, -1, H, R_0_0},
    {10, true, false, 2, false, false, true, true, true, -1, N, R_1_C},
    {11, false, true, 1, true, false, true, false, false, -1, ONE, R_0_0},
    {12, false, true, 1, true, false, true, false, false, -1, ONE, R_0_0},
    {13, false, true, 1, true, false, true, false, false, -1, ONE, R_0_0},
    {14, false, true, 1, true, false, true, false, false, -1, ONE, R_0_0},
    {15, false, true, 2, false, false, true, false, true, -1, N, R_0_0},
    {16, false, true, 1, true, false, true, false, false, -1, ONE, R_0_0},
    {17, false, true, 2, false, false, false, false, true, -1, N, R_0_0},
    {18, true, false, 2, false, false, true, true, true, -1, N, R_1_C},
    {19, true, false, 2, false, false, true, true, true, -1, N, R_1_C},
    {20, false, true, 1, true, true, true, false, true, 14, N, R_0_0},
    {21, false, false, 2, false, false, true, true, true, -1, ZERO, R_0_0},
    {22, false, true, 1, true, false, true, false, false, -1, ONE, R_0_0},
    {23, false, true, 1, false, false, false, false, true, 24, N, R_0_C},
    {24, false, true, 1, false, false, false, false, true, 24, N, R_0_C},
    {25, false, true, 1, true, false, false, false, true, 6, N, R_0_C},
    {26, false, true, 1, true, true, true, false, true, 14, N, R_0_0},
    {27, true, false, 2, false, false, true, true, true, -1, N, R_1_CM1},
    {28, true, false, 2, false, false, true, true, true, -1, N, R_1_CM1},
    {29, false, true, 1, true, true, true, false, true, 14, N, R_0_0},
    {30, false, true, 1, true, true, true, false, true, 14, N, R_0_0},
    {31, false, true, 1, true, false, false, false, true, 1, N, R_0_0},
    {32, false, true, 1, true, true, true, false, true, 14, N, R_0_0},
};

#undef B
#undef H
#undef N
#undef ONE
#undef ZERO
#undef R_2_CM1
#undef R_1_C
#undef R_0_0
#undef R_0_C
#undef R_1_CM1

// Makes sheets that serve only to give a list its length; they are never initialized. The returned
// pointers do not own anything: the caller's owner list does, and it has to outlive them.
QList<Sheet *> placeholderSheets(int count, QList<std::shared_ptr<Sheet>> &owner)
{
    QList<Sheet *> sheets;
    for (int i = 0; i < count; ++i) {
        owner.append(std::make_shared<DoublePageSheet>());
        sheets.append(owner.last().get());
    }
    return sheets;
}

} // namespace

// Lets a whole row be one test data column, since QTest stores column values by their metatype.
Q_DECLARE_METATYPE(KindRow)

class TestProductRules : public QObject
{
    Q_OBJECT
private slots:
    void cleanup();

    void kindTable_data();
    void kindTable();
    void fixedSheetCountOrder_data();
    void fixedSheetCountOrder();
    void photoPrintsAndFlatSheets();
    void designerModeTemplates();

    void spineWidth_data();
    void spineWidth();
    void pageCounts_data();
    void pageCounts();
    void nonPositiveStep_data();
    void nonPositiveStep();
    void badPageCounts();

    void sheetRemovable();
    void doublePageGeometry();
    void doublePageHalves();

    void defaultTextPointSize_data();
    void defaultTextPointSize();
    void pdfFileSuffixes_data();
    void pdfFileSuffixes();
    void fixedAnswers();
};

// Runs after every data row, also after a failed one. Several tests switch on the designer mode, a
// global setting that would otherwise change the answers checked in later tests.
void TestProductRules::cleanup()
{
    setThemePackDesignerModeForTesting(std::nullopt);
}

void TestProductRules::kindTable_data()
{
    QTest::addColumn<KindRow>("row");
    for (const KindRow &row : kKindTable)
        QTest::addRow("%d %s", row.kind, qPrintable(velmora::test::productTypeText(row.kind))) << row;
}

void TestProductRules::kindTable()
{
    QFETCH(KindRow, row);
    const auto product = makeProductOfKind(row.kind);
    QCOMPARE(int(product->productType()), row.kind);
    QCOMPARE(product->hasSeparateCover(), row.separateCover);
    QCOMPARE(product->hasFixedSheetCount(), row.fixedCount);
    QCOMPARE(product->pagesPerSheet(), row.pagesPerSheet);
    QCOMPARE(product->isFlatSheetProduct(), row.flat);
    QCOMPARE(product->isCalendar(), row.calendar);
    QCOMPARE(product->supportsAutoLayout(), row.autoLayout);
    // Null for both rectangles asks only whether the product has halves. Their positions are
    // checked in doublePageHalves().
    QCOMPARE(product->doublePageHalves(nullptr, nullptr), row.halves);
    QCOMPARE(product->supportsTemplates(), row.templates);
    QCOMPARE(product->fixedSheetCount(), row.fixedSheetCount);
    // These two answers need no column, since each is true for a single kind.
    QCOMPARE(product->isAdventCalendar(), row.kind == 31);
    QCOMPARE(product->isPhotoStrip(), row.kind == 25);

    const int pages[] = {0, 16, 17, 60};
    for (int i = 0; i < 4; ++i) {
        // QVERIFY2 and not QCOMPARE, so that the failure message can name the page count as well
        // as the wrong result.
        QVERIFY2(
            product->sheetCountForPages(pages[i]) == row.sheets[i],
            qPrintable(
                QStringLiteral("%1 pages: %2").arg(pages[i]).arg(product->sheetCountForPages(pages[i]))));
    }
    // Declared outside the call below, so that the placeholder sheets are still alive while the
    // product looks at the list.
    QList<std::shared_ptr<Sheet>> owner;
    QCOMPARE(product->contentSheetRange({}), std::make_pair(row.range[0], row.range[1]));
    QCOMPARE(product->contentSheetRange(placeholderSheets(10, owner)),
             std::make_pair(row.range[2], row.range[3]));
}

// Several rules can apply to one product, and the rows fix which comes first: the 14 sheets of a
// calendar win over the wall picture marketing type, which gives 1 and in turn wins over the 24 of
// photo prints.
void TestProductRules::fixedSheetCountOrder_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<QString>("marketingType");
    QTest::addColumn<int>("count");
    QTest::newRow("canvas wall picture") << 8 << "wallpictures" << 1;
    QTest::newRow("calendar before wall pictures") << 5 << "wallpictures" << 14;
    QTest::newRow("folded card") << 9 << "cards" << -1;
    QTest::newRow("folded card as wall picture") << 9 << "wallpictures" << 1;
    QTest::newRow("photo prints as wall pictures") << 23 << "wallpictures" << 1;
    // The type is compared case-sensitively: with capitals it is no wall picture, and no fixed
    // number is left.
    QTest::newRow("wall pictures exact") << 8 << "WallPictures" << -1;
}

void TestProductRules::fixedSheetCountOrder()
{
    QFETCH(int, kind);
    QFETCH(QString, marketingType);
    QFETCH(int, count);
    QCOMPARE(makeProductOfKind(kind, marketingType)->fixedSheetCount(), count);
}

void TestProductRules::photoPrintsAndFlatSheets()
{
    // Kind 23 alone makes no photo print product. Without a group both answers are no, and the
    // group names below turn both to yes.
    const auto print = makeProductOfKind(23);
    QVERIFY(!print->isPhotoPrintProduct());
    QVERIFY(!print->isFlatSheetProduct());

    const QStringList photoPrintGroups = {"photoprints", "photoprints-wood", "photoprints-brass",
                                          "photoprints-walnut"};
    for (const QString &name : photoPrintGroups) {
        // The link is set in both directions by hand: the group lists the product, and the product
        // is told its group.
        ProductGroup group(name, {print.get()});
        print->setProductGroup(&group);
        QVERIFY2(print->isPhotoPrintProduct(), qPrintable(name));
        QVERIFY2(print->isFlatSheetProduct(), qPrintable(name));
    }
    // One capital letter is enough to miss: group names are compared case-sensitively.
    ProductGroup other(QStringLiteral("Photoprints"), {print.get()});
    print->setProductGroup(&other);
    QVERIFY(!print->isPhotoPrintProduct());
    // Detached again, because the group is destroyed before the print, in reverse order of
    // declaration.
    print->setProductGroup(nullptr);

    // The photo strip is flat through its kind, without any group, and still is no photo print
    // product.
    const auto strip = makeProductOfKind(25);
    QVERIFY(strip->isFlatSheetProduct());
    QVERIFY(!strip->isPhotoPrintProduct());
}

void TestProductRules::designerModeTemplates()
{
    // The mode overrides the templates column of the table: kinds with true there must answer no
    // as well.
    setThemePackDesignerModeForTesting(true);
    for (const KindRow &row : kKindTable)
        QVERIFY2(!makeProductOfKind(row.kind)->supportsTemplates(), qPrintable(QString::number(row.kind)));
}

// The width is the base spine plus the paper width for each sheet beyond those of the minimum,
// rounded up to the next half. For 60 pages that is 31 - 9 = 22 sheets, 22 * 0.148 = 3.256, plus
// 5.0 gives 8.256 and so 8.5.
void TestProductRules::spineWidth_data()
{
    QTest::addColumn<double>("baseSpine");
    QTest::addColumn<int>("pages");
    QTest::addColumn<double>("paperWidth");
    QTest::addColumn<double>("width");
    // Minimum 16 pages: 9 sheets.
    QTest::newRow("60 pages, 8.256 up") << 5.0 << 60 << 0.148 << 8.5;
    QTest::newRow("minimum") << 5.0 << 16 << 0.148 << 5.0;
    // 36 pages are 19 sheets, 10 above the minimum: 4.5 + 10 * 0.4 = 8.5. A value already on a
    // half stays, while 0.01 more in the next row goes up to 9.0.
    QTest::newRow("8.5 stays") << 4.5 << 36 << 0.4 << 8.5;
    QTest::newRow("8.51 up") << 4.51 << 36 << 0.4 << 9.0;
    // Without paper the base spine is still rounded, from 5.2 to 5.5.
    QTest::newRow("no paper") << 5.2 << 60 << 0.0 << 5.5;
    // Fewer pages make the spine thinner than the base: 8 pages are 5 sheets, and 5.0 - 4 * 0.5 =
    // 3.0.
    QTest::newRow("below minimum") << 5.0 << 8 << 0.5 << 3.0;
}

void TestProductRules::spineWidth()
{
    QFETCH(double, baseSpine);
    QFETCH(int, pages);
    QFETCH(double, paperWidth);
    QFETCH(double, width);
    ProductFixture fixture;
    fixture.baseSpineWidth = QString::number(baseSpine);
    const auto product = fixture.make();
    // The fixture takes the base spine as text. Reading it back first separates a parsing error
    // from a wrong calculation.
    QCOMPARE(product->baseSpineWidth(), baseSpine);
    QCOMPARE(product->spineWidth(pages, paperWidth), width);
}

// Validity can leave out the step but not the bounds, so 14 and 402 fail even with the step
// skipped. An allowed count has to meet the step in any case, which is why 61 can be valid and
// still not allowed.
void TestProductRules::pageCounts_data()
{
    QTest::addColumn<int>("pages");
    QTest::addColumn<bool>("skipStep");
    QTest::addColumn<bool>("valid");
    QTest::addColumn<bool>("allowed");
    // Step 2, minimum 16, maximum 400.
    QTest::newRow("odd") << 61 << false << false << false;
    QTest::newRow("odd, step skipped") << 61 << true << true << false;
    QTest::newRow("even") << 62 << false << true << true;
    QTest::newRow("minimum") << 16 << false << true << true;
    QTest::newRow("maximum") << 400 << false << true << true;
    QTest::newRow("below minimum") << 14 << true << false << false;
    QTest::newRow("above maximum") << 402 << true << false << false;
    QTest::newRow("negative") << -4 << true << false << false;
}

void TestProductRules::pageCounts()
{
    QFETCH(int, pages);
    QFETCH(bool, skipStep);
    QFETCH(bool, valid);
    QFETCH(bool, allowed);
    const auto product = ProductFixture().make();
    QCOMPARE(product->isValidPageCount(pages, skipStep), valid);
    QCOMPARE(product->isAllowedPageCount(pages), allowed);

    // Switched on for a product that already exists and was already asked, so the mode has to take
    // effect at the call and not when the product is made. From here on the bounds no longer
    // count, and even -4 and 402 are valid.
    setThemePackDesignerModeForTesting(true);
    QVERIFY(product->isValidPageCount(pages, false));
    QVERIFY(product->isValidPageCount(pages, skipStep));
    // The step still counts for an allowed count.
    QCOMPARE(product->isAllowedPageCount(pages), pages % 2 == 0);
}

void TestProductRules::nonPositiveStep_data()
{
    QTest::addColumn<int>("step");
    QTest::newRow("zero") << 0;
    QTest::newRow("negative") << -2;
}

// A step of zero would otherwise be a divisor in the page check and in the price. The product has
// to give usable answers and report the bad step.
void TestProductRules::nonPositiveStep()
{
    QFETCH(int, step);
    ProductFixture fixture;
    fixture.pageStep = step;
    const auto product = fixture.make();
    // The getter returns the step as given. The replacement by 1 happens only where the step is
    // used in a calculation.
    QCOMPARE(product->pageCountStep(), step);

    // Capturing starts after the product is made, so the message counted below has to come from
    // the calls that use the step.
    LogCapture log;
    // Counted as a step of 1: every count between the bounds.
    QVERIFY(product->isValidPageCount(17, false));
    QVERIFY(product->isAllowedPageCount(17));
    // The replaced step does not loosen the bounds: 15 is still below the minimum of 16.
    QVERIFY(!product->isAllowedPageCount(15));
    // 10.25 per page beyond the minimum, a finite price.
    QCOMPARE(product->price(20, 1).value(), 4 * 10.25 + 21.90);
    // Several calls above use the step, but the message may appear only once. It has to name the
    // product by its id.
    const QStringList lines = log.texts().filter(QStringLiteral("is not positive"));
    QCOMPARE(lines.size(), 1);
    QVERIFY(lines.first().contains(QStringLiteral("\"fixture\"")));
}

// Odd, negative and extreme counts must not upset any kind. For negative ones the sheet count
// itself is left open, and only the call has to return; from 0 up to the largest int the result
// must not be negative.
void TestProductRules::badPageCounts()
{
    const int counts[] = {
        -4, -1, 0, 1, 3, 17, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()};
    for (const KindRow &row : kKindTable) {
        const auto product = makeProductOfKind(row.kind);
        for (int pages : counts) {
            const int sheets = product->sheetCountForPages(pages);
            if (pages >= 0)
                QVERIFY2(sheets >= 0,
                         qPrintable(QStringLiteral("kind %1, %2 pages").arg(row.kind).arg(pages)));
            // Sheets are created only for small counts. Kinds with one sheet per page would
            // otherwise try to make over two billion of them.
            if (pages >= -4 && pages <= 17) {
                const QList<Sheet *> created = product->createSheets(pages);
                // A failed creation must not leave a null entry, since users of the list would
                // follow the pointer.
                QVERIFY(!created.contains(nullptr));
                // The created sheets belong to the caller, so they are deleted here for each
                // count.
                qDeleteAll(created);
            }
        }
    }
}

// For a book the sheet decides: a spread can go, an end leaf cannot. Photo prints and the strip
// let any of the sheets tried here go, while the other products with a fixed sheet count keep
// theirs.
void TestProductRules::sheetRemovable()
{
    const auto book = makeProductOfKind(1);
    DoublePageSheet doublePage;
    doublePage.initialize(Sheet::DoublePage, book->doublePageSize(), book->doublePageCropBox());
    BookEndLeafSheet endLeaf;
    endLeaf.initialize(Sheet::FirstPage, book->doublePageSize(), book->doublePageCropBox());
    QVERIFY(book->isSheetRemovable(&doublePage));
    QVERIFY(!book->isSheetRemovable(&endLeaf));
    // Null is a permitted argument and means that there is nothing to remove.
    QVERIFY(!book->isSheetRemovable(nullptr));

    const auto calendar = makeProductOfKind(5);
    // The same spread that the book gives up must stay here, so the refusal comes from the product
    // and not from the sheet.
    QVERIFY(!calendar->isSheetRemovable(&doublePage));

    const auto print = makeProductOfKind(23);
    // The group is what makes kind 23 a photo print product. It has to be set before the two
    // checks that follow.
    ProductGroup group(QStringLiteral("photoprints"), {print.get()});
    print->setProductGroup(&group);
    PosterSheet poster;
    poster.initializeWithOrientation(print->pageSize(), print->pageCropBox(), false);
    QVERIFY(print->isSheetRemovable(&poster));
    // Even an end leaf, which the book keeps, can go here: the type of sheet no longer matters.
    QVERIFY(print->isSheetRemovable(&endLeaf));
    // The strip needs no group for this, in contrast to kind 23.
    QVERIFY(makeProductOfKind(25)->isSheetRemovable(&poster));

    const auto canvas = makeProductOfKind(8);
    CanvasSheet canvasSheet;
    canvasSheet.initializeCanvas(canvas->pageSize(), canvas->pageCropBox(), 20);
    QVERIFY(!canvas->isSheetRemovable(&canvasSheet));
    // A fixed-count product without group keeps even its spreads.
    QVERIFY(!makeProductOfKind(9)->isSheetRemovable(&doublePage));
}

// A margin of 3 lies around the cropped area. The page is 205 + 2 * 3 = 211 wide, and the spread
// is 2 * 205 + 2 * 3 = 416, not 2 * 211, because the margin is missing where the two pages meet.
void TestProductRules::doublePageGeometry()
{
    const auto product = makeProductOfKind(1);
    QCOMPARE(product->pageSize(), QSizeF(211, 156));
    QCOMPARE(product->doublePageSize(), QSizeF(416, 156));
    QCOMPARE(product->doublePageCropBox(), QRectF(3, 3, 410, 150));
}

void TestProductRules::doublePageHalves()
{
    // A start value unlike any expected half, so that a rectangle that was written can be told
    // from one that was left alone.
    const QRectF untouched(1, 2, 3, 4);
    // Kinds with and without a separate cover, among them 21, for which no sheets are counted in
    // the table.
    for (int kind : {1, 4, 21, 27}) {
        QRectF left = untouched;
        QRectF right = untouched;
        QVERIFY(makeProductOfKind(kind)->doublePageHalves(&left, &right));
        // The halves are symmetric on the spread of 416 by 156: 10 is free at the left and, since
        // 215 + 191 = 406, also at the right. The gap in the middle runs from 201 to 215, 7 on
        // either side of the centre at 208, and 8 is free above and below.
        QCOMPARE(left, QRectF(10, 8, 191, 140));
        QCOMPARE(right, QRectF(215, 8, 191, 140));
    }

    QRectF left = untouched;
    QRectF right = untouched;
    // A product without halves returns false and must not write to the rectangles.
    QVERIFY(!makeProductOfKind(9)->doublePageHalves(&left, &right));
    QCOMPARE(left, untouched);
    QCOMPARE(right, untouched);

    // One rectangle missing: true, and the given one stays as it was.
    QVERIFY(makeProductOfKind(1)->doublePageHalves(&left, nullptr));
    QVERIFY(makeProductOfKind(1)->doublePageHalves(nullptr, &right));
    QCOMPARE(left, untouched);
    QCOMPARE(right, untouched);
}

// The size follows from the sort number, which arrives as text. Rows next to each other mark where
// it changes, such as 6003 with 36 and 6004 with 72.
void TestProductRules::defaultTextPointSize_data()
{
    QTest::addColumn<QString>("sort");
    QTest::addColumn<double>("points");
    const struct
    {
        const char *sort;
        double points;
    } rows[] = {
        {"1002", 12}, {"1003", 24}, {"1004", 24}, {"1005", 36}, {"1005.9", 36}, {"1007", 36}, {"1008", 12},
        {"2003", 24}, {"2004", 24}, {"2005", 36}, {"2007", 36}, {"3003", 24},   {"3004", 24}, {"3005", 36},
        {"3006", 12}, {"3007", 36}, {"4002", 12}, {"4003", 24}, {"4004", 24},   {"4005", 12}, {"4101", 12},
        {"4102", 24}, {"4103", 24}, {"4104", 12}, {"5001", 24}, {"5002", 24},   {"5003", 12}, {"5004", 36},
        {"5010", 36}, {"5011", 12}, {"6001", 36}, {"6003", 36}, {"6004", 72},   {"6016", 72}, {"6017", 12},
        {"7102", 12}, {"7103", 24}, {"7106", 24}, {"7107", 12}, {"8002", 12},   {"8003", 24}, {"8004", 24},
        {"8005", 36}, {"8006", 12}, {"8007", 36}, {"8008", 12}, {"9001", 24},   {"9002", 24}, {"9003", 36},
        {"9004", 36}, {"9005", 72}, {"9006", 24}, {"9007", 24}, {"9008", 36},   {"9009", 36}, {"9010", 72},
        {"9012", 72}, {"9013", 12}, {"-1", 12},   {"0", 12},
    };
    for (const auto &row : rows)
        QTest::newRow(row.sort) << QString::fromLatin1(row.sort) << row.points;
}

void TestProductRules::defaultTextPointSize()
{
    QFETCH(QString, sort);
    QFETCH(double, points);
    ProductFixture fixture;
    fixture.sort = sort;
    QCOMPARE(fixture.make()->defaultTextPointSize(), points);
}

void TestProductRules::pdfFileSuffixes_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<QStringList>("suffixes");
    const QStringList both = {"_content", "_cover"};
    const QStringList content = {"_content"};
    // The expectation comes from the cover column of the kind table, so the two cannot drift
    // apart: a separate cover adds "_cover", which has to follow "_content" because lists are
    // compared in order.
    for (const KindRow &row : kKindTable)
        QTest::addRow("%d", row.kind) << row.kind << (row.separateCover ? both : content);
}

void TestProductRules::pdfFileSuffixes()
{
    QFETCH(int, kind);
    QFETCH(QStringList, suffixes);
    QCOMPARE(makeProductOfKind(kind)->pdfFileSuffixes(), suffixes);
}

// Answers tested on a single kind only; nothing is checked here about the others.
void TestProductRules::fixedAnswers()
{
    const auto product = makeProductOfKind(1);
    QVERIFY(!product->hasDetailView());
    QVERIFY(product->supportsDesignStyle());
    QVERIFY(product->infoUrl().isEmpty());
}

// The moc output for the class above is included after this line, as the class is declared in a
// source file and not in a header.
VELMORA_TEST_MAIN(TestProductRules)
#include "tst_productrules.moc"
