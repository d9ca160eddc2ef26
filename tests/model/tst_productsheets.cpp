// The sheets of a new project: the initial lists per kind, further page sheets (also in designer
// mode), empty copies for another product, the single cover, and the sheets' set-up operations.
#include "LogCapture.h"
#include "ProductFixture.h"
#include "TestMain.h"

#include "core/ApplicationConstants.h"
#include "model/AcrylSheet.h"
#include "model/BookEndLeafSheet.h"
#include "model/CalendarCoverSheet.h"
#include "model/CalendarPageSheet.h"
#include "model/CanvasSheet.h"
#include "model/CoverSheet.h"
#include "model/MaterialCoverSheet.h"
#include "model/PosterSheet.h"
#include "model/WiredDoublePageSheet.h"

#include <memory>

using velmora::test::LogCapture;
using velmora::test::makeProductOfKind;
using velmora::test::ProductFixture;

namespace {

QString number(double value)
{
    return QString::number(value, 'g', 10);
}

// "Class type WxH (x,y,w,h)".
QString describe(const Sheet *sheet)
{
    // A missing sheet becomes an empty text. The data tables use that to say that no sheet is
    // expected, so a test can compare the text without testing the pointer first.
    if (!sheet)
        return QString();
    const QSizeF size = sheet->size();
    const QRectF crop = sheet->cropBox();
    // The class name comes from the meta object, so it names the real class behind the base
    // pointer.
    return QStringLiteral("%1 %2 %3x%4 (%5,%6,%7,%8)")
        .arg(QString::fromLatin1(sheet->metaObject()->className()))
        .arg(sheet->type())
        .arg(number(size.width()), number(size.height()), number(crop.x()), number(crop.y()),
             number(crop.width()), number(crop.height()));
}

QStringList describe(const QList<Sheet *> &sheets)
{
    QStringList list;
    for (const Sheet *sheet : sheets)
        list << describe(sheet);
    return list;
}

QStringList repeated(int count, const QString &text)
{
    QStringList list;
    for (int i = 0; i < count; ++i)
        list << text;
    return list;
}

// Page 211 x 156 / (3, 3, 205, 150), cover 430 x 310 / (10, 10, 410, 290), frame 20.
const QString kSpread = QStringLiteral("416x156 (3,3,410,150)");
const QString kPage = QStringLiteral("211x156 (3,3,205,150)");
const QString kCover = QStringLiteral("430x310 (10,10,410,290)");
// A spread joins two pages within one margin: 2 x 205 + 2 x 3 = 416 wide, with a crop of 410. The
// texts from here on are built from kSpread, kPage and kCover, which must stay above them, since
// constants in one file are initialised from top to bottom.
const QString kFirstPage = "BookEndLeafSheet 1 " + kSpread;
const QString kLastPage = "BookEndLeafSheet 3 " + kSpread;
const QString kDoublePage = "DoublePageSheet 2 " + kSpread;
const QString kWiredFirstAndLast = "WiredDoublePageSheet 6 " + kSpread;
const QString kWiredDoublePage = "WiredDoublePageSheet 2 " + kSpread;
const QString kCalendarPage = "CalendarPageSheet 5 " + kPage;
const QString kPoster = "PosterSheet 8 " + kPage;
const QString kAcryl = "AcrylSheet 9 " + kPage;
// The frame adds 20 on both sides of the page: 211 + 40 = 251 and 156 + 40 = 196. The crop grows
// from 205 x 150 to 245 x 190 and its corner stays at 3, 3.
const QString kCanvas = QStringLiteral("CanvasSheet 7 251x196 (3,3,245,190)");

// Deletes the sheets that createSheets hands over without a parent, also when a failed check
// leaves the test early. It must not be copied, because both copies would delete the same sheets.
struct Owned
{
    QList<Sheet *> sheets;
    ~Owned() { qDeleteAll(sheets); }
};

} // namespace

// Qt Test pairs a slot with the _data slot of the same name and runs it once per row, with cleanup
// after each row.
class TestProductSheets : public QObject
{
    Q_OBJECT
private slots:
    void cleanup();

    void createSheets_data();
    void createSheets();
    void coverSpine();
    void withoutCoverGeometryOrOptions();

    void createPageSheet_data();
    void createPageSheet();

    void createSheetLike_data();
    void createSheetLike();
    void createSingleCoverSheet();

    void setUpOperations();
};

void TestProductSheets::cleanup()
{
    // createPageSheet switches designer mode on. Passing no value here after a row keeps that
    // setting out of the next one, which first expects the normal page sheet.
    setThemePackDesignerModeForTesting(std::nullopt);
}

void TestProductSheets::createSheets_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<int>("pages");
    QTest::addColumn<QStringList>("sheets");

    // Spines with 0.148 mm paper and base 5 from the minimum 16 pages.
    const QString cover60 = QStringLiteral("CoverSheet 0 438.5x310 (10,10,418.5,290)");
    // A book of 60 pages has 44 pages or 22 sheets above the minimum: 5 + 22 x 0.148 = 8.256,
    // rounded up to 8.5, which is added to the cover's 430 and 410. For the flat books the 9
    // agrees with 24 extra sheets, one per page: 5 + 24 x 0.148 = 8.552.
    const QString cover40Flat = QStringLiteral("CoverSheet 0 439x310 (10,10,419,290)");
    const QString material40Flat = QStringLiteral("MaterialCoverSheet 0 439x310 (10,10,419,290)");
    const QString calendarCover = "CalendarCoverSheet 4 " + kCover;

    // The first and last leaf count as one page each and the double pages as the rest: 1 + 29 x 2
    // + 1 = 60.
    QTest::newRow("hard cover, 60") << 1 << 60
                                    << QStringList{cover60, kFirstPage} + repeated(29, kDoublePage) +
                                           QStringList{kLastPage};
    QTest::newRow("soft cover, 60") << 2 << 60
                                    << QStringList{cover60, kFirstPage} + repeated(29, kDoublePage) +
                                           QStringList{kLastPage};
    QTest::newRow("material cover, 60")
        << 3 << 60
        << QStringList{"MaterialCoverSheet 0 438.5x310 (10,10,418.5,290)", kFirstPage} +
               repeated(29, kDoublePage) + QStringList{kLastPage};
    // Here one sheet stands for both the first and the last page, so 19 double pages follow: 2 +
    // 19 x 2 = 40.
    QTest::newRow("wired, 40") << 4 << 40 << QStringList{kWiredFirstAndLast} + repeated(19, kWiredDoublePage);
    QTest::newRow("booklet, 40") << 6 << 40
                                 << QStringList{kWiredFirstAndLast} + repeated(19, kWiredDoublePage);
    QTest::newRow("real photo, 40") << 7 << 40 << QStringList{cover40Flat} + repeated(20, kDoublePage);
    // The folded card counts differently from the wired book: its first-and-last sheet comes on
    // top of the page count, so 4 pages give 2 double pages.
    QTest::newRow("folded card, 4") << 9 << 4
                                    << QStringList{kWiredFirstAndLast} + repeated(2, kWiredDoublePage);
    QTest::newRow("real photo plus, 40")
        << 10 << 40 << QStringList{material40Flat} + repeated(20, kDoublePage);
    QTest::newRow("flat book, 40") << 18 << 40 << QStringList{cover40Flat} + repeated(20, kDoublePage);
    QTest::newRow("flat book plus, 40")
        << 19 << 40 << QStringList{material40Flat} + repeated(20, kDoublePage);
    // Both covers are plain poster sheets, type 0 in front and 10 at the back. They keep the bare
    // cover width of 430, as no spine is added.
    QTest::newRow("signature flat, 40")
        << 27 << 40
        << QStringList{"PosterSheet 0 " + kCover} + repeated(20, kDoublePage) +
               QStringList{"PosterSheet 10 " + kCover};
    QTest::newRow("cube flat, 40") << 28 << 40
                                   << QStringList{"PosterSheet 0 " + kCover} + repeated(20, kDoublePage) +
                                          QStringList{"PosterSheet 10 " + kCover};
    for (int kind : {5, 20, 26, 29, 30, 32})
        QTest::addRow("calendar %d, 13", kind)
            << kind << 13 << QStringList{calendarCover} + repeated(13, kCalendarPage);
    // The canvas is one sheet whatever the page count, at 40 here and at 0 further down.
    QTest::newRow("canvas") << 8 << 40 << QStringList{kCanvas};
    for (int kind : {11, 16})
        QTest::addRow("poster kind %d", kind) << kind << 40 << QStringList{kPoster};
    for (int kind : {12, 13, 14, 22})
        QTest::addRow("acryl kind %d", kind) << kind << 40 << QStringList{kAcryl};
    for (int kind : {15, 17, 23, 24, 25, 31})
        QTest::addRow("poster pages kind %d, 24", kind) << kind << 24 << repeated(24, kPoster);
    QTest::newRow("gift") << 21 << 40 << QStringList{};
    QTest::newRow("unknown") << 0 << 40 << QStringList{};

    // Counts at the edge.
    QTest::newRow("hard cover, 0") << 1 << 0
                                   << QStringList{"CoverSheet 0 434x310 (10,10,414,290)", kFirstPage};
    // The spine also shrinks below the minimum: 0 pages are 8 sheets short, so 5 - 8 x 0.148 =
    // 3.816 is rounded up to 4 and the cover is 434 wide. The leaves drop out in turn: at 1 page
    // both are there, at 0 only the first, at -4 neither.
    QTest::newRow("hard cover, 1") << 1 << 1
                                   << QStringList{"CoverSheet 0 434x310 (10,10,414,290)", kFirstPage,
                                                  kLastPage};
    QTest::newRow("hard cover, -4") << 1 << -4 << QStringList{"CoverSheet 0 434x310 (10,10,414,290)"};
    QTest::newRow("soft cover, 0") << 2 << 0
                                   << QStringList{"CoverSheet 0 434x310 (10,10,414,290)", kFirstPage};
    // Three pages make one whole sheet, 7 short of the minimum of 8: 5 - 7 x 0.148 = 3.964, so the
    // spine is 4 again. The page between the two leaves does not fill a double page and is left
    // out.
    QTest::newRow("soft cover, 3") << 2 << 3
                                   << QStringList{"CoverSheet 0 434x310 (10,10,414,290)", kFirstPage,
                                                  kLastPage};
    QTest::newRow("wired, 2") << 4 << 2 << QStringList{kWiredFirstAndLast};
    QTest::newRow("wired, 1") << 4 << 1 << QStringList{};
    QTest::newRow("folded card, 3") << 9 << 3 << QStringList{kWiredFirstAndLast, kWiredDoublePage};
    // Both covers stay even when no double page fits. A negative count, two rows below, gives an
    // empty list without covers.
    QTest::newRow("signature flat, 1")
        << 27 << 1 << QStringList{"PosterSheet 0 " + kCover, "PosterSheet 10 " + kCover};
    QTest::newRow("signature flat, -4") << 27 << -4 << QStringList{};
    QTest::newRow("calendar, 0") << 5 << 0 << QStringList{calendarCover};
    QTest::newRow("canvas, 0") << 8 << 0 << QStringList{kCanvas};
}

void TestProductSheets::createSheets()
{
    QFETCH(int, kind);
    QFETCH(int, pages);
    QFETCH(QStringList, sheets);
    const auto product = makeProductOfKind(kind);
    Owned created{product->createSheets(pages)};
    QCOMPARE(describe(created.sheets), sheets);
    for (const Sheet *sheet : created.sheets)
        QCOMPARE(sheet->parent(), nullptr);
}

void TestProductSheets::coverSpine()
{
    for (int kind : {1, 2, 3}) {
        const auto product = makeProductOfKind(kind);
        Owned created{product->createSheets(60)};
        // value(0) gives null for an empty list, so the check below fails instead of reading past
        // the end. Kind 3 passes the cast too, because a material cover is a CoverSheet.
        auto *cover = qobject_cast<CoverSheet *>(created.sheets.value(0));
        QVERIFY(cover);
        QCOMPARE(cover->spineWidth(), product->spineWidth(60, 0.148));
        QCOMPARE(cover->spineWidth(), 8.5);
        QCOMPARE(cover->sizeWithoutSpine(), product->coverSize());
        QCOMPARE(cover->cropBoxWithoutSpine(), product->coverCropBox());
    }
    // The default content paper decides: the second paper when it is the marked default.
    ProductFixture fixture;
    fixture.attributes = QStringLiteral(R"(<contentPaper id="matt" paperwidth="0.148"/>)"
                                        R"(<contentPaper id="glossy" paperwidth="0.5" default="1"/>)");
    Owned created{fixture.make()->createSheets(60)};
    // 22 extra sheets of 0.5 mm on a base of 5.
    QCOMPARE(qobject_cast<CoverSheet *>(created.sheets.value(0))->spineWidth(), 16.0);
}

void TestProductSheets::withoutCoverGeometryOrOptions()
{
    ProductFixture fixture;
    fixture.withCover = false;
    fixture.attributes.clear();
    for (int kind : {1, 5, 27}) {
        fixture.type = velmora::test::productTypeText(kind);
        const auto product = fixture.make();
        Owned created{product->createSheets(40)};
        const Sheet *first = created.sheets.value(0);
        QVERIFY(first);
        // This is the size of a default QSizeF. No spine may be added to it, or the book's cover
        // would be 4 wide with a spine of 5.
        QCOMPARE(first->size(), QSizeF(-1, -1));
        QCOMPARE(first->cropBox(), QRectF());
    }

    // No content paper: the spine is the base width rounded up to 0.5.
    fixture = ProductFixture();
    fixture.attributes.clear();
    fixture.baseSpineWidth = QStringLiteral("5.2");
    Owned book{fixture.make()->createSheets(60)};
    QCOMPARE(qobject_cast<CoverSheet *>(book.sheets.value(0))->spineWidth(), 5.5);

    // No frame thickness: no frame.
    fixture.type = QStringLiteral("canvas");
    Owned canvas{fixture.make()->createSheets(1)};
    QCOMPARE(describe(canvas.sheets), QStringList{"CanvasSheet 7 " + kPage});
    QCOMPARE(qobject_cast<CanvasSheet *>(canvas.sheets.value(0))->frameWidth(), 0.0);
}

void TestProductSheets::createPageSheet_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<QString>("sheet");
    // Designer mode yields the last end leaf for the book, wired and calendar kinds, and even for
    // gift and unknown, which otherwise have no page sheet. Canvas, poster and acryl keep their
    // own sheet in both modes.
    QTest::addColumn<QString>("designerSheet");
    for (int kind : {1, 2, 3, 7, 10, 18, 19, 27, 28})
        QTest::addRow("double page %d", kind) << kind << kDoublePage << kLastPage;
    for (int kind : {4, 6, 9})
        QTest::addRow("wired %d", kind) << kind << kWiredDoublePage << kLastPage;
    for (int kind : {5, 20, 26, 29, 30, 32})
        QTest::addRow("calendar %d", kind) << kind << kCalendarPage << kLastPage;
    QTest::newRow("canvas") << 8 << kCanvas << kCanvas;
    for (int kind : {11, 15, 16, 17, 23, 24, 25, 31})
        QTest::addRow("poster %d", kind) << kind << kPoster << kPoster;
    for (int kind : {12, 13, 14, 22})
        QTest::addRow("acryl %d", kind) << kind << kAcryl << kAcryl;
    QTest::newRow("gift") << 21 << QString() << kLastPage;
    QTest::newRow("unknown") << 0 << QString() << kLastPage;
}

void TestProductSheets::createPageSheet()
{
    QFETCH(int, kind);
    QFETCH(QString, sheet);
    QFETCH(QString, designerSheet);
    const auto product = makeProductOfKind(kind);
    {
        LogCapture log;
        const std::unique_ptr<Sheet> created(product->createPageSheet(3));
        QCOMPARE(describe(created.get()), sheet);
        // A kind without page sheets must log this exactly once, and the others not at all. The
        // capture sits in its own block so that it sees only the first call.
        QCOMPARE(log.texts().filter(QStringLiteral("has no page sheets")).size(), sheet.isEmpty() ? 1 : 0);
        if (created)
            QCOMPARE(created->parent(), nullptr);
    }
    // The product already exists at this point, so the mode has to be read when the sheet is
    // created, not when the product is.
    setThemePackDesignerModeForTesting(true);
    const std::unique_ptr<Sheet> designer(product->createPageSheet(0));
    QCOMPARE(describe(designer.get()), designerSheet);
}

void TestProductSheets::createSheetLike_data()
{
    QTest::addColumn<QString>("className");
    QTest::addColumn<int>("type");
    QTest::addColumn<int>("kind");
    QTest::addColumn<bool>("withCover");
    QTest::addColumn<QString>("copy");
    QTest::newRow("last end leaf") << "BookEndLeafSheet" << 3 << 1 << true << kLastPage;
    QTest::newRow("first end leaf") << "BookEndLeafSheet" << 1 << 2 << true << kFirstPage;
    QTest::newRow("wired first and last") << "WiredDoublePageSheet" << 6 << 4 << true << kWiredFirstAndLast;
    QTest::newRow("wired double page") << "WiredDoublePageSheet" << 2 << 9 << true << kWiredDoublePage;
    QTest::newRow("poster cover") << "PosterSheet" << 0 << 27 << true << "PosterSheet 0 " + kCover;
    QTest::newRow("poster back cover") << "PosterSheet" << 10 << 28 << true << "PosterSheet 10 " + kCover;
    QTest::newRow("poster page without cover format") << "PosterSheet" << 8 << 11 << false << kPoster;
    QTest::newRow("double page") << "DoublePageSheet" << 2 << 18 << true << kDoublePage;
    // The type is carried over as it is, even a number that no other row uses.
    QTest::newRow("type outside the list")
        << "DoublePageSheet" << 99 << 18 << true << "DoublePageSheet 99 " + kSpread;
    for (const char *name : {"CoverSheet", "MaterialCoverSheet", "CalendarCoverSheet", "CalendarPageSheet",
                             "CanvasSheet", "AcrylSheet"})
        QTest::newRow(name) << name << 2 << 1 << true << QString();
}

void TestProductSheets::createSheetLike()
{
    QFETCH(QString, className);
    QFETCH(int, type);
    QFETCH(int, kind);
    QFETCH(bool, withCover);
    QFETCH(QString, copy);
    std::unique_ptr<Storable> storable(Storable::createFromClassName(className));
    auto *source = dynamic_cast<Sheet *>(storable.get());
    QVERIFY(source);
    // 300 x 300 matches none of the expected formats, so a copy that took its size from the source
    // instead of the product would show up.
    source->initialize(type, QSizeF(300, 300), QRectF(5, 5, 290, 290));

    ProductFixture fixture;
    fixture.type = velmora::test::productTypeText(kind);
    fixture.withCover = withCover;
    // make() returns a temporary unique pointer, so the product is gone before the copy is
    // described. The sheet has to hold its own values.
    const std::unique_ptr<Sheet> created(fixture.make()->createSheetLike(source));
    QCOMPARE(describe(created.get()), copy);
    if (created) {
        QCOMPARE(created->parent(), nullptr);
        QVERIFY(created.get() != source);
    }
    QVERIFY(!makeProductOfKind(1)->createSheetLike(nullptr));
}

void TestProductSheets::createSingleCoverSheet()
{
    // The width is the cover's 430 plus the bare base spine of 5, with no page count involved.
    // Type 11 is the value of Sheet::SingleCover, as the last check of this class shows.
    const std::unique_ptr<Sheet> sheet(makeProductOfKind(1)->createSingleCoverSheet());
    auto *cover = qobject_cast<CoverSheet *>(sheet.get());
    QVERIFY(cover);
    QVERIFY(!qobject_cast<MaterialCoverSheet *>(sheet.get()));
    QCOMPARE(describe(cover), QStringLiteral("CoverSheet 11 435x310 (10,10,415,290)"));
    QCOMPARE(cover->spineWidth(), 5.0);
    QCOMPARE(cover->sizeWithoutSpine(), QSizeF(430, 310));
    QCOMPARE(cover->parent(), nullptr);
}

void TestProductSheets::setUpOperations()
{
    const QSizeF size(211, 156);
    // With x and y different, a turned sheet that swapped width and height but not the corner
    // would fail: (3, 4) has to become (4, 3).
    const QRectF crop(3, 4, 205, 150);

    PosterSheet poster;
    poster.initializeWithOrientation(size, crop, true);
    QCOMPARE(describe(&poster), QStringLiteral("PosterSheet 8 156x211 (4,3,150,205)"));
    QVERIFY(poster.isOrientationSwitched());
    AcrylSheet acryl;
    acryl.initializeWithOrientation(size, crop, false);
    QCOMPARE(describe(&acryl), QStringLiteral("AcrylSheet 9 211x156 (3,4,205,150)"));
    QVERIFY(!acryl.isOrientationSwitched());
    AcrylSheet turnedAcryl;
    turnedAcryl.initializeWithOrientation(size, crop, true);
    QCOMPARE(describe(&turnedAcryl), QStringLiteral("AcrylSheet 9 156x211 (4,3,150,205)"));

    // The crop box keeps its corner and grows by the frame on both sides.
    CanvasSheet canvas;
    canvas.initializeCanvas(size, crop, 15);
    QCOMPARE(describe(&canvas), QStringLiteral("CanvasSheet 7 241x186 (3,4,235,180)"));
    QCOMPARE(canvas.sizeWithoutFrame(), size);
    QCOMPARE(canvas.cropBoxWithoutFrame(), crop);
    QCOMPARE(canvas.frameWidth(), 15.0);

    MaterialCoverSheet cover;
    // The spine widens the sheet only: 211 + 7.5 = 218.5 and 205 + 7.5 = 212.5, while both heights
    // stay.
    cover.initializeCover(size, crop, 7.5);
    QCOMPARE(describe(&cover), QStringLiteral("MaterialCoverSheet 0 218.5x156 (3,4,212.5,150)"));
    QCOMPARE(cover.sizeWithoutSpine(), size);
    QCOMPARE(cover.cropBoxWithoutSpine(), crop);
    QCOMPARE(cover.spineWidth(), 7.5);
    QVERIFY(!cover.spineTextRotatedBy180());

    CalendarCoverSheet calendarCover;
    calendarCover.initializeCover(size, crop);
    QCOMPARE(describe(&calendarCover), QStringLiteral("CalendarCoverSheet 4 211x156 (3,4,205,150)"));

    // The plain type setter changes nothing else.
    cover.setType(Sheet::SingleCover);
    QCOMPARE(describe(&cover), QStringLiteral("MaterialCoverSheet 11 218.5x156 (3,4,212.5,150)"));
}

VELMORA_TEST_MAIN(TestProductSheets)
#include "tst_productsheets.moc"
