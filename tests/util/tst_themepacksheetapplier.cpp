// The reading half of the theme-pack sheet applier: roles of template sheets and typed sheets, the
// applier with its layout descriptors and maximum frames per page, sheet contents, the orientation
// score, the ranking of layouts, the choice for a sheet's content and the layout choice of the
// automatic fill. Template projects are built in code on catalogue products of the kinds the rules
// name.
#include "LogCapture.h"
#include "ProductFixture.h"
#include "TestMain.h"

#include "model/BookEndLeafSheet.h"
#include "model/CalendarCoverSheet.h"
#include "model/CalendarPageSheet.h"
#include "model/CanvasSheet.h"
#include "model/CoverSheet.h"
#include "model/DoublePageSheet.h"
#include "model/EmbossingTextItem.h"
#include "model/ImageItem.h"
#include "model/ImagePlacementList.h"
#include "model/ItemGroup.h"
#include "model/Layer.h"
#include "model/PosterSheet.h"
#include "model/Product.h"
#include "model/Project.h"
#include "model/StickerItem.h"
#include "model/TextItem.h"
#include "model/WiredDoublePageSheet.h"
#include "util/ThemePackSheetApplier.h"

#include <QPointer>

#include <cmath>
#include <cstdlib>
#include <limits>
#include <memory>

using namespace velmora::test;

namespace {

// Runs the applier's classification, layout lists, scoring and choices against expectations worked
// out by hand. Typically one Projected builds template sheets, a second supplies the target
// product, an applier joins the two, and the sheets behind the returned descriptors are compared
// by pointer. Table tests take their rows from the slot of the same name ending in _data. Layout
// lists are kept after the first query, so template sheets have to be complete before it. Fixtures
// are not shared between tests, but the C random generator is process-wide, so a test that
// predicts its values seeds it first.
constexpr double NaN = std::numeric_limits<double>::quiet_NaN();
constexpr double Infinity = std::numeric_limits<double>::infinity();

// A project of a product kind whose sheets are made by the test.
struct Projected
{
    // Ownership stays with the unique_ptr; the project only receives the bare pointer. The product
    // therefore has to outlive every use the project makes of it, which the destructor and the
    // member order below take care of.
    explicit Projected(int kind) : product(makeProductOfKind(kind)) { project.setProduct(product.get()); }
    // Runs before any member is destroyed, so the project has already let go of the product when
    // its own teardown begins.
    ~Projected() { project.setProduct(nullptr); }

    // The crop box covers the full sheet from the origin. Sheets enter the project in call order,
    // and that order is their index in project.sheets(), which the position-based layout tests
    // depend on. The returned pointer serves for adding items and for identity checks in the
    // expectations.
    template <class S = Sheet> S *sheet(int type, const QSizeF &size = QSizeF(420, 297))
    {
        auto *made = new S;
        made->initialize(type, size, QRectF(QPointF(0, 0), size));
        project.addSheet(made);
        return made;
    }
    // A template sheet holding image frames of the given sizes and `texts` text frames.
    template <class S = Sheet>
    S *layout(int type, const QList<QSizeF> &frames, int texts = 0, const QString &id = QString())
    {
        // Image frames are added before text frames, and the frames in the order of the list. Only
        // their number and sizes matter for the expected counts, since add() puts every item at
        // the same point.
        S *made = sheet<S>(type);
        for (const QSizeF &size : frames)
            add<ImageItem>(made, size);
        for (int i = 0; i < texts; ++i)
            add<TextItem>(made, QSizeF(100, 20));
        // Set on each layout, also when the caller gave no id. Only restrictToStyle() below passes
        // ids, so elsewhere the templates carry the default.
        made->setThemePackElementId(id);
        return made;
    }
    // Adds to the given group when there is one, otherwise straight to the sheet's content layer.
    // With a group, `target` is not used at all, so the caller has to make sure that the group
    // itself sits on the intended sheet.
    template <class T> T *add(Sheet *target, const QSizeF &size, Item *parent = nullptr)
    {
        auto *item = new T;
        item->initialize(QPointF(10, 10), size);
        (parent ? parent : target->contentLayer())->addItem(item);
        return item;
    }

    // Declared before the project because members are destroyed in reverse order: the project goes
    // first, the product after it.
    std::unique_ptr<Product> product;
    Project project;
};

// The default of 150 x 100 has the ratio 1.5 and so counts as landscape, matching the
// photos({1.5}) used in most choice tests. A count of 0 gives an empty list, which makes a layout
// without image frames.
QList<QSizeF> frames(int count, const QSizeF &size = QSizeF(150, 100))
{
    return QList<QSizeF>(count, size);
}

// One image placement per ratio (width by height), in the given order. The content carries nothing
// but the ratio, which is what the orientation counts need: photos({1.5, 0.5}) stands for one
// landscape and one portrait photo.
ImagePlacementList photos(const QList<double> &ratios)
{
    ImagePlacementList list;
    for (double ratio : ratios) {
        ImageItemContent content;
        content.aspectRatio = ratio;
        list.append(ImagePlacement::fromContent(content));
    }
    return list;
}

// Placements of the text kind only. They let a test show that a list can be non-empty and still
// hold no photo.
ImagePlacementList texts(int count)
{
    ImagePlacementList list;
    for (int i = 0; i < count; ++i)
        list.append(ImagePlacement(ImagePlacement::TextKind));
    return list;
}

// Turns descriptors into sheets so that a whole layout list can be compared in one step, order
// included. With `second` set, an entry that is no pair yields a null pointer, and expected lists
// therefore write nullptr at those places.
QList<const Sheet *> sheetsOf(const QList<LayoutDescriptor *> &descriptors, bool second)
{
    QList<const Sheet *> sheets;
    for (const LayoutDescriptor *descriptor : descriptors)
        sheets.append(second ? descriptor->secondSheet : descriptor->sheet);
    return sheets;
}

// Lets the tables name a class as text. The sheet comes back uninitialized and without a parent,
// so the caller has to own it and call initialize() before using it.
Sheet *makeSheetOfClass(const QString &className)
{
    if (className == QLatin1String("CoverSheet"))
        return new CoverSheet;
    if (className == QLatin1String("CalendarCoverSheet"))
        return new CalendarCoverSheet;
    if (className == QLatin1String("BookEndLeafSheet"))
        return new BookEndLeafSheet;
    if (className == QLatin1String("DoublePageSheet"))
        return new DoublePageSheet;
    if (className == QLatin1String("CalendarPageSheet"))
        return new CalendarPageSheet;
    if (className == QLatin1String("CanvasSheet"))
        return new CanvasSheet;
    // Serves the rows named "Sheet", but also any misspelt name: a typo in a table silently tests
    // a plain sheet instead of failing here.
    return new Sheet;
}

// Part of the message logged for a sheet that fits no role. The tests search for this fragment
// instead of the full line, because the line also carries the function name and the sheet's
// description.
const QString unknownSheetText =
    QStringLiteral("don't know how to use sheet for autofill or ThemePack switching");

} // namespace

// Qt Test calls the private slots in declaration order and pairs each with its _data slot by name,
// so a new test has to be declared here as a private slot to run at all. There are no init or
// cleanup slots: every test builds what it needs on its own stack and can run alone.
class TestThemePackSheetApplier : public QObject
{
    Q_OBJECT

private slots:
    void classification_data();
    void classification();
    void classificationKeepsOrder();
    void typedSheetsOfNoProject();
    void createTypedSheet_data();
    void createTypedSheet();
    void createTypedSheetWithoutRole();
    void maxImagesPerPage_data();
    void maxImagesPerPage();
    void withoutTemplateProject();
    void descriptorsEmptyForKinds_data();
    void descriptorsEmptyForKinds();
    void descriptorsOfDoublePage();
    void descriptorsOfCover();
    void descriptorsOfSingleSheetKinds_data();
    void descriptorsOfSingleSheetKinds();
    void descriptorsOfOtherTypes_data();
    void descriptorsOfOtherTypes();
    void descriptorsCached();
    void manyEndLeafPairs();
    void frameOrientation_data();
    void frameOrientation();
    void framesThatCount();
    void sheetContentOrder();
    void sheetContentStableAtAnyLength();
    void sheetContentWithoutImageManager();
    void scores_data();
    void scores();
    void randomScore();
    void photoOrientation_data();
    void photoOrientation();
    void rankingCandidates();
    void rankingCountsPhotosNotTexts();
    void rankingKeepsTemplateOrderOnTies();
    void rankingWithoutImagePlacements();
    void rankingAddTextItem();
    void rankingDescriptorsStayValid();
    void chooseForContent_data();
    void chooseForContent();
    void chooseForContentWithoutLayouts();
    void chooseLayoutNewPage();
    void chooseLayoutFoldedCard();
    void chooseLayoutPhotoCard_data();
    void chooseLayoutPhotoCard();
    void chooseLayoutPositionModeIgnoresWantedCount_data();
    void chooseLayoutPositionModeIgnoresWantedCount();
    void chooseLayoutWantedFrameCount();
    void chooseLayoutPhotosPerPage();
    void chooseLayoutRemainingPhotos();
    void chooseLayoutAlwaysAccepted();
    void chooseLayoutTextLayouts_data();
    void chooseLayoutTextLayouts();
    void chooseLayoutCalendarsScore_data();
    void chooseLayoutCalendarsScore();
    void chooseLayoutUnchangedInputs();
    void chooseLayoutOddNumbers_data();
    void chooseLayoutOddNumbers();
    void restrictToStyle();
};

// ---- roles

void TestThemePackSheetApplier::classification_data()
{
    // Roles are the keys of TypedSheets and have the values of single bits. As used throughout
    // these tests, 1 is a cover, 2 a left page, 4 a right page, 8 a whole sheet, 128 a back cover,
    // and 256 and 512 the two half covers. `reported` says whether the unknown-sheet message is
    // expected.
    QTest::addColumn<int>("kind");
    QTest::addColumn<QString>("className");
    QTest::addColumn<int>("type");
    QTest::addColumn<QList<int>>("roles");
    QTest::addColumn<bool>("reported");

    // Kind 11 offers no layouts in descriptorsEmptyForKinds(), yet its cover still receives role
    // 1: classifying a sheet and offering layouts for it are separate rules.
    QTest::newRow("cover before the kind rule") << 11 << "CoverSheet" << 0 << QList<int>{1} << false;
    QTest::newRow("calendar cover") << 5 << "CalendarCoverSheet" << 4 << QList<int>{1} << false;
    QTest::newRow("first and last") << 9 << "Sheet" << 6 << QList<int>{1} << false;
    // A half cover fits either side, so one sheet is listed under both 256 and 512. End leaves do
    // the same with 2 and 4 in the next row.
    QTest::newRow("single cover") << 1 << "CoverSheet" << 11 << QList<int>{256, 512} << false;
    QTest::newRow("end leaf of a last page") << 1 << "BookEndLeafSheet" << 3 << QList<int>{2, 4} << false;
    // No role and no message. An end leaf that is not a last page is a known case which is passed
    // over quietly, unlike the plain last page of a book below, which also has no role but is
    // reported.
    QTest::newRow("end leaf of a first page") << 1 << "BookEndLeafSheet" << 1 << QList<int>{} << false;
    QTest::newRow("last page of a wired book") << 4 << "Sheet" << 3 << QList<int>{2, 4} << false;
    QTest::newRow("last page of a booklet") << 6 << "Sheet" << 3 << QList<int>{2, 4} << false;
    QTest::newRow("plain last page of a book") << 1 << "Sheet" << 3 << QList<int>{} << true;
    QTest::newRow("double page") << 1 << "DoublePageSheet" << 2 << QList<int>{8} << false;
    QTest::newRow("calendar page in a book") << 1 << "CalendarPageSheet" << 5 << QList<int>{8} << false;
    QTest::newRow("calendar page in a calendar") << 5 << "CalendarPageSheet" << 5 << QList<int>{8} << false;
    // For a canvas sheet the product kind decides: role 8 in kind 8, no role and a message in kind
    // 1. A back cover, in contrast, keeps role 128 in both kinds.
    QTest::newRow("canvas") << 8 << "CanvasSheet" << 7 << QList<int>{8} << false;
    QTest::newRow("canvas in a book") << 1 << "CanvasSheet" << 7 << QList<int>{} << true;
    QTest::newRow("poster sheet of a photo strip") << 25 << "Sheet" << 8 << QList<int>{8} << false;
    QTest::newRow("back cover") << 1 << "Sheet" << 10 << QList<int>{128} << false;
    QTest::newRow("back cover of a canvas") << 8 << "Sheet" << 10 << QList<int>{128} << false;
    QTest::newRow("unknown kind") << 0 << "Sheet" << 2 << QList<int>{} << true;
}

void TestThemePackSheetApplier::classification()
{
    QFETCH(int, kind);
    QFETCH(QString, className);
    QFETCH(int, type);
    QFETCH(QList<int>, roles);
    QFETCH(bool, reported);

    // The sheet belongs to no project here, which shows that the classification needs only the
    // sheet and the product handed in.
    const std::unique_ptr<Product> product = makeProductOfKind(kind);
    const std::unique_ptr<Sheet> sheet(makeSheetOfClass(className));
    sheet->initialize(type, QSizeF(420, 297), QRectF(0, 0, 420, 297));
    LogCapture log;
    const TypedSheets typed = ThemePackSheetApplier::createTypedSheets({sheet.get()}, product.get());
    QList<int> found;
    // Collects the roles under which the sheet is filed. The result follows the iteration order of
    // the map's keys, so rows with two roles have to name the smaller one first, as in {2, 4}. A
    // sheet may be under several roles but at most once under each.
    for (auto it = typed.cbegin(); it != typed.cend(); ++it) {
        QVERIFY(it.value().count(sheet.get()) <= 1);
        if (it.value().contains(sheet.get()))
            found.append(it.key());
    }
    QCOMPARE(found, roles);
    QCOMPARE(log.contains(unknownSheetText), reported);
    // The message has to name the reporting function and describe the sheet, so that a log reader
    // can find the template that was left out.
    if (reported) {
        const QStringList lines = log.texts();
        const QString line = lines.filter(unknownSheetText).first();
        QVERIFY(line.contains(QLatin1String("ThemePackSheetApplier::createTypedSheets(")));
        QVERIFY(line.contains(sheet->debugDescription()));
    }
}

void TestThemePackSheetApplier::classificationKeepsOrder()
{
    // The two kinds of sheets alternate on purpose. Grouping by role has to pull them apart while
    // keeping the project's order within each role: leafA before leafB, spreadA before spreadB.
    Projected t(1);
    auto *leafA = t.sheet<BookEndLeafSheet>(Sheet::LastPage);
    auto *spreadA = t.sheet<DoublePageSheet>(Sheet::DoublePage);
    auto *leafB = t.sheet<BookEndLeafSheet>(Sheet::LastPage);
    auto *spreadB = t.sheet<DoublePageSheet>(Sheet::DoublePage);
    QList<Sheet *> input = t.project.sheets();
    // Puts a null entry between spreadA and leafB. It must be skipped without shifting or ending
    // the scan, and the comparison with typedSheetsOfProject(), whose input has no such entry,
    // shows that it leaves no trace in the result.
    input.insert(2, nullptr);
    const TypedSheets typed = ThemePackSheetApplier::createTypedSheets(input, t.product.get());
    QCOMPARE(typed.keys(), (QList<int>{2, 4, 8}));
    QCOMPARE(typed.value(2), (QList<Sheet *>{leafA, leafB}));
    QCOMPARE(typed.value(4), (QList<Sheet *>{leafA, leafB}));
    QCOMPARE(typed.value(8), (QList<Sheet *>{spreadA, spreadB}));
    QCOMPARE(ThemePackSheetApplier::typedSheetsOfProject(&t.project), typed);
    QVERIFY(ThemePackSheetApplier::hasTypedSheets(4, &t.project));
    // A role without sheets has no key in the map, as the key list above shows, and counts as
    // absent here.
    QVERIFY(!ThemePackSheetApplier::hasTypedSheets(1, &t.project));
}

void TestThemePackSheetApplier::typedSheetsOfNoProject()
{
    // No project is a valid input with an empty answer, so callers need no check of their own
    // before asking.
    QVERIFY(ThemePackSheetApplier::typedSheetsOfProject(nullptr).isEmpty());
    QVERIFY(!ThemePackSheetApplier::hasTypedSheets(8, nullptr));
    // A project without product classifies by the sheets alone.
    Project bare;
    auto *spread = new DoublePageSheet;
    spread->initialize(Sheet::DoublePage, QSizeF(420, 297), QRectF(0, 0, 420, 297));
    bare.addSheet(spread);
    QCOMPARE(ThemePackSheetApplier::typedSheetsOfProject(&bare).value(8), QList<Sheet *>{spread});
}

void TestThemePackSheetApplier::createTypedSheet_data()
{
    // The rows run the classification backwards: a product kind and a role go in, and the class
    // and type of the sheet made for them come out. The same role can lead to different classes:
    // role 2 gives a wired double page in kind 4 but an end leaf in kinds 1 and 28.
    QTest::addColumn<int>("kind");
    QTest::addColumn<int>("elementType");
    QTest::addColumn<QString>("className");
    QTest::addColumn<int>("type");

    QTest::newRow("left page of a wired book") << 4 << 2 << "WiredDoublePageSheet" << 3;
    QTest::newRow("right page of a booklet") << 6 << 4 << "WiredDoublePageSheet" << 3;
    QTest::newRow("page of a flat signature") << 27 << 4 << "BookEndLeafSheet" << 3;
    QTest::newRow("page of a flat cube") << 28 << 2 << "BookEndLeafSheet" << 3;
    QTest::newRow("half cover of a book") << 1 << 256 << "CoverSheet" << 11;
    QTest::newRow("other half cover") << 1 << 512 << "CoverSheet" << 11;
    QTest::newRow("whole sheet of a book") << 1 << 8 << "DoublePageSheet" << 2;
    QTest::newRow("cover of a book") << 1 << 1 << "CoverSheet" << 0;
    QTest::newRow("left page of a book") << 1 << 2 << "BookEndLeafSheet" << 3;
    QTest::newRow("calendar page") << 5 << 8 << "CalendarPageSheet" << 5;
}

void TestThemePackSheetApplier::createTypedSheet()
{
    QFETCH(int, kind);
    QFETCH(int, elementType);
    QFETCH(QString, className);
    QFETCH(int, type);

    const std::unique_ptr<Product> product = makeProductOfKind(kind);
    // The sheet is returned without a parent, so whoever asks for it owns it. The unique_ptr takes
    // that part here.
    const std::unique_ptr<Sheet> made(ThemePackSheetApplier::createTypedSheet(elementType, product.get()));
    QVERIFY(made);
    QCOMPARE(QString::fromLatin1(made->metaObject()->className()), className);
    QCOMPARE(made->type(), type);
    QVERIFY(!made->parent());
    QVERIFY(made->contentLayer());
    // In the two flat kinds an end leaf borrows its geometry from the product's own page sheet at
    // index 0. Size and crop box are both compared, since a sheet of the right size could still be
    // cut differently.
    if (className == QLatin1String("BookEndLeafSheet") && (kind == 27 || kind == 28)) {
        const std::unique_ptr<Sheet> page(product->createPageSheet(0));
        QCOMPARE(made->size(), page->size());
        QCOMPARE(made->cropBox(), page->cropBox());
    }
    if (elementType == 8 && kind == 1) {
        // The first double page of the product's initial sheets.
        const QList<Sheet *> initial = product->createSheets(product->pageCountMin());
        Sheet *firstSpread = nullptr;
        // Keeps only the first match. The loop runs on over the remaining sheets, but the check
        // for a null firstSpread stops later double pages from replacing it.
        for (Sheet *sheet : initial) {
            if (!firstSpread && sheet->type() == Sheet::DoublePage)
                firstSpread = sheet;
        }
        QVERIFY(firstSpread);
        QCOMPARE(made->size(), firstSpread->size());
        // createSheets() hands over sheets that this test has to delete, and firstSpread is one of
        // them, so the size comparison has to come before this line.
        qDeleteAll(initial);
    }
    // The role is one the product's sheets can play.
    const QList<Sheet *> asList{made.get()};
    // Closes the circle with createTypedSheets(): a sheet made for a role has to be filed under
    // that same role for the same product. A change to one of the two functions that forgets the
    // other fails here, for instance when half covers lose role 512.
    QVERIFY(ThemePackSheetApplier::createTypedSheets(asList, product.get())
                .value(elementType)
                .contains(made.get()));
}

void TestThemePackSheetApplier::createTypedSheetWithoutRole()
{
    const std::unique_ptr<Product> book = makeProductOfKind(1);
    LogCapture log;
    // The cases fail by returning null and logging, not by making a sheet of some default class.
    // The log is cleared between the first two, otherwise the first message would satisfy the
    // check for the second.
    QVERIFY(!ThemePackSheetApplier::createTypedSheet(128, book.get()));
    QVERIFY(log.contains(QStringLiteral("can not create typed sheet")));
    log.clear();
    QVERIFY(!ThemePackSheetApplier::createTypedSheet(8, nullptr));
    QVERIFY(log.contains(QStringLiteral("can not create typed sheet")));
    // A kind without page sheets.
    const std::unique_ptr<Product> unknown = makeProductOfKind(0);
    QVERIFY(!ThemePackSheetApplier::createTypedSheet(2, unknown.get()));
}

// ---- the applier

void TestThemePackSheetApplier::maxImagesPerPage_data()
{
    // A whole sheet spans two pages, so its frames count half, rounded down, while the frames of a
    // page count in full. The largest value over all templates is the result.
    QTest::addColumn<QList<int>>("wholeSheetFrames");
    QTest::addColumn<QList<int>>("pageFrames");
    QTest::addColumn<int>("expected");

    // Integer halves: 5 frames give 2 and a single frame gives 0.
    QTest::newRow("whole sheet of 5") << QList<int>{5} << QList<int>{} << 2;
    QTest::newRow("whole sheet of 1") << QList<int>{1} << QList<int>{} << 0;
    QTest::newRow("page of 3") << QList<int>{} << QList<int>{3} << 3;
    // The candidates are 5 / 2 = 2, 9 / 2 = 4 and 0 from the whole sheets, and 3 and 1 from the
    // pages, so the maximum is 4.
    QTest::newRow("the largest wins") << QList<int>{5, 9, 0} << QList<int>{3, 1} << 4;
    // Six frames on a whole sheet are 3 a page, fewer than the 4 of the page template, although 6
    // is the larger number of frames.
    QTest::newRow("pages beat whole sheets") << QList<int>{6} << QList<int>{4} << 4;
    QTest::newRow("no frames") << QList<int>{0} << QList<int>{0} << 0;
}

void TestThemePackSheetApplier::maxImagesPerPage()
{
    QFETCH(QList<int>, wholeSheetFrames);
    QFETCH(QList<int>, pageFrames);
    QFETCH(int, expected);

    Projected templates(1);
    for (int count : wholeSheetFrames)
        templates.layout<DoublePageSheet>(Sheet::DoublePage, frames(count));
    for (int count : pageFrames)
        templates.layout<BookEndLeafSheet>(Sheet::LastPage, frames(count));
    // The target has no sheets. The maximum comes from the template project alone.
    Projected target(1);
    ThemePackSheetApplier applier(&templates.project, &target.project);
    QCOMPARE(applier.maxImagesPerPage(), expected);
}

void TestThemePackSheetApplier::withoutTemplateProject()
{
    Projected target(1);
    // An applier without templates is valid and answers each query with an empty list, a null
    // pointer or 0. The calls below go through the public queries one by one, because each has to
    // cope with the missing project.
    ThemePackSheetApplier applier(nullptr, &target.project);
    QCOMPARE(applier.maxImagesPerPage(), 0);
    QVERIFY(applier.typedSheets().isEmpty());
    // The sheet types used in these tests lie between 0 and 11, so the loop asks for all of them.
    for (int type = 0; type <= 11; ++type)
        QVERIFY(applier.layoutDescriptors(type).isEmpty());
    Sheet *spread = target.sheet<DoublePageSheet>(Sheet::DoublePage);
    QVERIFY(!applier.chooseLayout(spread, photos({1.5}), FillOptions()));
    QVERIFY(applier.rankLayouts(photos({1.5}), 8).isEmpty());
    QVERIFY(!applier.chooseLayoutForSide(photos({1.5}), 8));
    // The content belongs to a real sheet, so the null result below is due to the missing layouts
    // and not to missing content.
    SheetContent content(spread);
    QVERIFY(!applier.chooseForContent(&content));

    // Neither project.
    ThemePackSheetApplier bare(nullptr, nullptr);
    // Without a target project there is no product either, and the kind reads as 0, the value the
    // tables above call an unknown kind.
    QCOMPARE(bare.productType(), 0);
    QVERIFY(!bare.product());
    QVERIFY(bare.layoutDescriptors(2).isEmpty());
}

// A template of every role in a book.
struct RichTemplate : Projected
{
    // The sheets are added in the constructor body, after the base has set up product and project.
    // In role terms, leaf serves 2 and 4, spread and month both serve 8, half serves 256 and 512,
    // cover serves 1 and back serves 128. Each has at least one image frame, so no layout is
    // dropped for lack of frames.
    RichTemplate() : Projected(1)
    {
        cover = layout<CoverSheet>(Sheet::Cover, frames(1));
        half = layout<CoverSheet>(Sheet::SingleCover, frames(1));
        leaf = layout<BookEndLeafSheet>(Sheet::LastPage, frames(2));
        spread = layout<DoublePageSheet>(Sheet::DoublePage, frames(3));
        back = layout(Sheet::BackCover, frames(1));
        month = layout<CalendarPageSheet>(Sheet::CalenderPage, frames(1));
    }
    Sheet *cover = nullptr;
    Sheet *half = nullptr;
    Sheet *leaf = nullptr;
    Sheet *spread = nullptr;
    Sheet *back = nullptr;
    Sheet *month = nullptr;
};

void TestThemePackSheetApplier::descriptorsEmptyForKinds_data()
{
    // Two groups of kinds: the first gets no layouts for any sheet type, the second only none for
    // its cover. `coverOnly` marks the second group.
    QTest::addColumn<int>("kind");
    QTest::addColumn<bool>("coverOnly");

    for (int kind : {8, 11, 12, 22})
        QTest::addRow("kind %d", kind) << kind << false;
    for (int kind : {3, 10, 19})
        QTest::addRow("kind %d", kind) << kind << true;
}

void TestThemePackSheetApplier::descriptorsEmptyForKinds()
{
    QFETCH(int, kind);
    QFETCH(bool, coverOnly);

    RichTemplate templates;
    Projected target(kind);
    ThemePackSheetApplier applier(&templates.project, &target.project);
    // The templates were classified, so an empty layout list below comes from the rule for the
    // target's kind and not from a template project without usable sheets.
    QVERIFY(!applier.typedSheets().isEmpty());
    for (int type = 0; type <= 11; ++type) {
        if (coverOnly && type != Sheet::Cover)
            continue;
        QVERIFY2(applier.layoutDescriptors(type).isEmpty(), qPrintable(QString::number(type)));
    }
    // The rest of the offer stays in place for these kinds. The leaf stands first as the left half
    // of its only pair, with itself, followed by the two whole-sheet layouts in template order.
    if (coverOnly)
        QCOMPARE(sheetsOf(applier.layoutDescriptors(Sheet::DoublePage), false),
                 (QList<const Sheet *>{templates.leaf, templates.spread, templates.month}));
}

void TestThemePackSheetApplier::descriptorsOfDoublePage()
{
    Projected templates(1);
    // Pages and whole sheets alternate in the template, while the expected list puts the pairs
    // first and the whole sheets after them, each group in template order.
    auto *l1 = templates.layout<BookEndLeafSheet>(Sheet::LastPage, frames(1));
    auto *w1 = templates.layout<DoublePageSheet>(Sheet::DoublePage, {QSizeF(100, 100), QSizeF(50, 100)}, 1);
    // No image frames: not offered.
    templates.layout<BookEndLeafSheet>(Sheet::LastPage, {}, 2);
    auto *l2 = templates.layout<BookEndLeafSheet>(Sheet::LastPage, {QSizeF(50, 100)}, 1);
    templates.layout<DoublePageSheet>(Sheet::DoublePage, {});
    auto *w2 = templates.layout<DoublePageSheet>(Sheet::DoublePage, frames(2));
    Projected target(1);
    ThemePackSheetApplier applier(&templates.project, &target.project);

    const QList<LayoutDescriptor *> list = applier.layoutDescriptors(Sheet::DoublePage);
    // Each end leaf can be left or right, so two leaves make 2 x 2 = 4 pairs, a leaf with itself
    // included. The left page changes slowest: l1 with l1, l1 with l2, l2 with l1, l2 with l2.
    // Both the order and the repetition matter, since ties in the score are settled by position in
    // this list.
    QCOMPARE(sheetsOf(list, false), (QList<const Sheet *>{l1, l1, l2, l2, w1, w2}));
    QCOMPARE(sheetsOf(list, true), (QList<const Sheet *>{l1, l2, l1, l2, nullptr, nullptr}));
    for (int i = 0; i < list.size(); ++i) {
        QCOMPARE(list.at(i)->paired, i < 4);
        QVERIFY(!list.at(i)->cover);
    }
    // The counts cover both sheets of a pair.
    const LayoutDescriptor *mixed = list.at(1);
    QCOMPARE(mixed->landscapeFrames, 1);
    QCOMPARE(mixed->portraitFrames, 1);
    QCOMPARE(mixed->textFrames, 1);
    QCOMPARE(mixed->imageFrameCount(), 2);
    QCOMPARE(list.at(4)->squareFrames, 1);
    QCOMPARE(list.at(4)->portraitFrames, 1);
    QCOMPARE(list.at(4)->textFrames, 1);
}

void TestThemePackSheetApplier::descriptorsOfCover()
{
    Projected templates(1);
    auto *c1 = templates.layout<CoverSheet>(Sheet::SingleCover, frames(1));
    auto *whole = templates.layout<CoverSheet>(Sheet::Cover, frames(2));
    auto *c2 = templates.layout<CoverSheet>(Sheet::SingleCover, frames(1));
    Projected target(1);
    ThemePackSheetApplier applier(&templates.project, &target.project);
    // The three cover-like types share one list. It follows the double-page scheme: the pairs of
    // half covers come first, although the whole cover stands between the halves in the template,
    // and the whole cover comes last with no second sheet.
    for (int type : {Sheet::Cover, Sheet::CalenderCover, Sheet::FirstAndLast}) {
        const QList<LayoutDescriptor *> list = applier.layoutDescriptors(type);
        QCOMPARE(sheetsOf(list, false), (QList<const Sheet *>{c1, c1, c2, c2, whole}));
        QCOMPARE(sheetsOf(list, true), (QList<const Sheet *>{c1, c2, c1, c2, nullptr}));
        for (const LayoutDescriptor *descriptor : list)
            QVERIFY(descriptor->cover);
    }
}

void TestThemePackSheetApplier::descriptorsOfSingleSheetKinds_data()
{
    // `everySheet` separates the kinds that also offer layouts without image frames from those
    // that drop them.
    QTest::addColumn<int>("kind");
    QTest::addColumn<bool>("everySheet");

    for (int kind : {15, 23, 24, 25})
        QTest::addRow("kind %d", kind) << kind << false;
    for (int kind : {17, 31})
        QTest::addRow("kind %d", kind) << kind << true;
}

void TestThemePackSheetApplier::descriptorsOfSingleSheetKinds()
{
    QFETCH(int, kind);
    QFETCH(bool, everySheet);

    Projected templates(1);
    // A page template that must not appear for any of these kinds. In a book, the first-page and
    // last-page types asked for below would be served from it.
    templates.layout<BookEndLeafSheet>(Sheet::LastPage, frames(1));
    auto *empty = templates.layout<DoublePageSheet>(Sheet::DoublePage, {}, 1);
    auto *w1 = templates.layout<DoublePageSheet>(Sheet::DoublePage, frames(2));
    Projected target(kind);
    ThemePackSheetApplier applier(&templates.project, &target.project);
    // Whole-sheet layouts only, whatever the sheet type (covers aside).
    for (int type : {Sheet::DoublePage, Sheet::FirstPage, Sheet::LastPage, Sheet::Poster}) {
        const QList<LayoutDescriptor *> list = applier.layoutDescriptors(type);
        QCOMPARE(sheetsOf(list, false),
                 (everySheet ? QList<const Sheet *>{empty, w1} : QList<const Sheet *>{w1}));
        for (const LayoutDescriptor *descriptor : list)
            QVERIFY(!descriptor->paired && !descriptor->cover);
    }
}

void TestThemePackSheetApplier::descriptorsOfOtherTypes_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<QString>("expected");
    QTest::addColumn<bool>("cover");

    // The same leaf answers both rows because it is filed under left and right pages alike. The
    // expected names are separated by spaces and stand in list order.
    QTest::newRow("first page takes right pages") << 1 << "leaf" << false;
    QTest::newRow("last page takes left pages") << 3 << "leaf" << false;
    QTest::newRow("calendar page") << 5 << "spread month" << false;
    // Back-cover layouts carry the cover mark, although they come from a role of their own and not
    // from the cover role.
    QTest::newRow("back cover") << 10 << "back" << true;
    QTest::newRow("canvas has no role") << 7 << "" << false;
    QTest::newRow("poster has no role") << 8 << "" << false;
}

void TestThemePackSheetApplier::descriptorsOfOtherTypes()
{
    QFETCH(int, type);
    QFETCH(QString, expected);
    QFETCH(bool, cover);

    RichTemplate templates;
    Projected target(1);
    ThemePackSheetApplier applier(&templates.project, &target.project);
    const QHash<QString, const Sheet *> names{{"leaf", templates.leaf},
                                              {"spread", templates.spread},
                                              {"month", templates.month},
                                              {"back", templates.back}};
    QList<const Sheet *> wanted;
    for (const QString &name : expected.split(QLatin1Char(' '), Qt::SkipEmptyParts))
        wanted.append(names.value(name));
    const QList<LayoutDescriptor *> list = applier.layoutDescriptors(type);
    QCOMPARE(sheetsOf(list, false), wanted);
    for (const LayoutDescriptor *descriptor : list) {
        QCOMPARE(descriptor->cover, cover);
        QVERIFY(!descriptor->paired);
    }
}

void TestThemePackSheetApplier::descriptorsCached()
{
    RichTemplate templates;
    Projected target(1);
    ThemePackSheetApplier applier(&templates.project, &target.project);
    // The second call has to return the very same descriptor pointers. Callers may therefore keep
    // a descriptor and compare it with a later list, which several tests below do with contains().
    const QList<LayoutDescriptor *> first = applier.layoutDescriptors(Sheet::DoublePage);
    QVERIFY(!first.isEmpty());
    // Template changes after the first call are not seen.
    templates.layout<DoublePageSheet>(Sheet::DoublePage, frames(4));
    QCOMPARE(applier.layoutDescriptors(Sheet::DoublePage), first);
    // Empty lists are kept as well.
    QVERIFY(applier.layoutDescriptors(Sheet::Canvas).isEmpty());
    QVERIFY(applier.layoutDescriptors(Sheet::Canvas).isEmpty());
}

void TestThemePackSheetApplier::manyEndLeafPairs()
{
    Projected templates(1);
    QList<Sheet *> leaves;
    // Forty leaves give 40 x 40 = 1600 pairs, a number that grows with the square of the page
    // templates. The frames of 10 x 30 are portrait, ratio about 0.33.
    for (int i = 0; i < 40; ++i)
        leaves.append(templates.layout<BookEndLeafSheet>(Sheet::LastPage, frames(50, QSizeF(10, 30))));
    auto *whole = templates.layout<DoublePageSheet>(Sheet::DoublePage, frames(1));
    Projected target(1);
    ThemePackSheetApplier applier(&templates.project, &target.project);
    // A page template counts in full, so 50 it is, even though a pair of two leaves holds 100. The
    // whole sheet with one frame adds 1 / 2 = 0.
    QCOMPARE(applier.maxImagesPerPage(), 50);
    const QList<LayoutDescriptor *> list = applier.layoutDescriptors(Sheet::DoublePage);
    QCOMPARE(list.size(), 1601);
    // Position k belongs to left page k / 40 and right page k % 40. For example, k = 41 is leaf 1
    // beside leaf 1, and k = 42 is leaf 1 beside leaf 2.
    for (int k = 0; k < 1600; ++k) {
        QCOMPARE(list.at(k)->sheet, leaves.at(k / 40));
        QCOMPARE(list.at(k)->secondSheet, leaves.at(k % 40));
    }
    QCOMPARE(list.last()->sheet, whole);
    QCOMPARE(list.first()->portraitFrames, 100);
}

// ---- frames and contents

void TestThemePackSheetApplier::frameOrientation_data()
{
    QTest::addColumn<QSizeF>("size");
    QTest::addColumn<int>("orientation");

    const int portrait = int(FrameOrientation::Portrait);
    const int landscape = int(FrameOrientation::Landscape);
    const int square = int(FrameOrientation::Square);
    // Ratios from 0.8 to 1.2 are square, both ends included: 80 / 100 and 120 / 100 still belong,
    // 0.79 and 1.21 do not. Frames are judged far more loosely than photos, see
    // photoOrientation_data().
    QTest::newRow("80 x 100") << QSizeF(80, 100) << square;
    QTest::newRow("120 x 100") << QSizeF(120, 100) << square;
    QTest::newRow("79 x 100") << QSizeF(79, 100) << portrait;
    QTest::newRow("121 x 100") << QSizeF(121, 100) << landscape;
    // Zero by zero has no ratio and falls to portrait, as does any size whose ratio is not a
    // number. Width 10 over height 0 is infinite and so landscape. No size is refused: each gets
    // one of the three orientations.
    QTest::newRow("0 x 0") << QSizeF(0, 0) << portrait;
    QTest::newRow("no height") << QSizeF(10, 0) << landscape;
    QTest::newRow("not a number") << QSizeF(NaN, 10) << portrait;
    // The sign is not removed: -120 / 100 is -1.2, below the square range, while two negative
    // sides give +1.0 and land inside it.
    QTest::newRow("negative") << QSizeF(-120, 100) << portrait;
    QTest::newRow("both negative") << QSizeF(-100, -100) << square;
}

void TestThemePackSheetApplier::frameOrientation()
{
    QFETCH(QSizeF, size);
    QFETCH(int, orientation);
    // The leading :: is needed, since the test method of the same name hides the free function
    // inside the class.
    QCOMPARE(int(::frameOrientation(size)), orientation);
}

void TestThemePackSheetApplier::framesThatCount()
{
    Projected t(1);
    Sheet *sheet = t.sheet<DoublePageSheet>(Sheet::DoublePage);
    // One item of each sort. The image frame and the text count, the sticker and the embossing
    // text do not. The group adds nothing itself, but the image and the text inside it count like
    // items placed directly on the sheet.
    t.add<ImageItem>(sheet, QSizeF(100, 100));
    t.add<StickerItem>(sheet, QSizeF(100, 100));
    t.add<EmbossingTextItem>(sheet, QSizeF(100, 20));
    t.add<TextItem>(sheet, QSizeF(100, 20));
    auto *group = t.add<ItemGroup>(sheet, QSizeF(200, 200));
    t.add<ImageItem>(sheet, QSizeF(200, 100), group);
    t.add<TextItem>(sheet, QSizeF(100, 20), group);
    // The sheet does have a background image item. Its absence from the counts below is therefore
    // a rule and not an accident of the setup.
    QVERIFY(sheet->backgroundImageItem(DataTypes::FullPage));

    const LayoutDescriptor descriptor(sheet, false);
    QCOMPARE(descriptor.squareFrames, 1);
    QCOMPARE(descriptor.landscapeFrames, 1);
    QCOMPARE(descriptor.portraitFrames, 0);
    QCOMPARE(descriptor.textFrames, 2);
    // Descriptor and content must agree on what a frame is. They are compared with each other when
    // a layout is chosen, so an item that only one of them counted would make an exact match
    // impossible.
    const SheetContent content(sheet);
    QCOMPARE(content.imageFrameCount(), 2);
    QCOMPARE(content.texts.size(), 2);
}

void TestThemePackSheetApplier::sheetContentOrder()
{
    Projected t(1);
    Sheet *sheet = t.sheet<DoublePageSheet>(Sheet::DoublePage);
    // The ratios in adding order are 1.0, 2.0, none, 0.5, 2.0 and 0.9. Each frame goes to the list
    // of its orientation, and the two frames of ratio 2.0 keep their adding order despite their
    // different sizes.
    auto *squareOne = t.add<ImageItem>(sheet, QSizeF(100, 100));
    auto *wideA = t.add<ImageItem>(sheet, QSizeF(200, 100));
    auto *empty = t.add<ImageItem>(sheet, QSizeF(0, 0));
    auto *narrow = t.add<ImageItem>(sheet, QSizeF(50, 100));
    auto *wideB = t.add<ImageItem>(sheet, QSizeF(300, 150));
    auto *squareTall = t.add<ImageItem>(sheet, QSizeF(90, 100));
    auto *text = t.add<TextItem>(sheet, QSizeF(100, 20));

    const SheetContent content(sheet);
    QCOMPARE(content.sheet, sheet);
    QCOMPARE(content.landscapeImages, (QList<ImageItem *>{wideA, wideB}));
    QCOMPARE(content.squareImages, (QList<ImageItem *>{squareOne, squareTall}));
    // The empty frame sorts as 1.0 and stands as portrait.
    QCOMPARE(content.portraitImages, (QList<ImageItem *>{empty, narrow}));
    QCOMPARE(content.texts, QList<TextItem *>{text});

    // A frame whose ratio is no number neither moves nor is passed.
    Sheet *odd = t.sheet<DoublePageSheet>(Sheet::DoublePage);
    auto *low = t.add<ImageItem>(odd, QSizeF(50, 100));
    // A value that is not a number compares false with everything, so it cannot be given a place
    // by its ratio. It stays where it was added and lands among the portrait frames, after `low`.
    auto *nan = t.add<ImageItem>(odd, QSizeF(NaN, 100));
    auto *high = t.add<ImageItem>(odd, QSizeF(80, 100));
    const SheetContent oddContent(odd);
    QCOMPARE(oddContent.portraitImages, (QList<ImageItem *>{low, nan}));
    QCOMPARE(oddContent.squareImages, QList<ImageItem *>{high});
}

void TestThemePackSheetApplier::sheetContentStableAtAnyLength()
{
    Projected t(1);
    Sheet *sheet = t.sheet<DoublePageSheet>(Sheet::DoublePage);
    QList<ImageItem *> wide;
    QList<ImageItem *> tall;
    // Frames of equal ratio have to keep their adding order. std::sort promises nothing for equal
    // elements, and short lists can come out in order by chance, so 45 frames of each orientation
    // are added in turn to make a lost order show.
    for (int i = 0; i < 45; ++i) {
        tall.append(t.add<ImageItem>(sheet, QSizeF(50, 100)));
        wide.append(t.add<ImageItem>(sheet, QSizeF(150, 100)));
    }
    const SheetContent content(sheet);
    QCOMPARE(content.landscapeImages, wide);
    QCOMPARE(content.portraitImages, tall);
}

void TestThemePackSheetApplier::sheetContentWithoutImageManager()
{
    auto detached = std::make_unique<DoublePageSheet>();
    // The sheet stands in no project. Collecting its frames still has to work, with one logged
    // message per image frame and both frames in the result.
    detached->initialize(Sheet::DoublePage, QSizeF(420, 297), QRectF(0, 0, 420, 297));
    for (int i = 0; i < 2; ++i) {
        auto *frame = new ImageItem;
        frame->initialize(QPointF(0, 0), QSizeF(100, 100));
        detached->contentLayer()->addItem(frame);
    }
    LogCapture log;
    const SheetContent content(detached.get());
    QCOMPARE(content.squareImages.size(), 2);
    QCOMPARE(log.countContaining(QStringLiteral("oh oh")), 2);
    QVERIFY(log.texts()
                .filter(QStringLiteral("oh oh"))
                .first()
                .contains(QLatin1String("SheetContent::SheetContent(")));

    Projected t(1);
    Sheet *inProject = t.sheet<DoublePageSheet>(Sheet::DoublePage);
    t.add<ImageItem>(inProject, QSizeF(100, 100));
    log.clear();
    // The counterpart: the same kind of frame on a sheet within a project causes no message, so
    // the message does point at a missing project.
    const SheetContent placed(inProject);
    QVERIFY(!log.contains(QStringLiteral("oh oh")));
}

// ---- scoring

void TestThemePackSheetApplier::scores_data()
{
    QTest::addColumn<QList<int>>("photoCounts");
    QTest::addColumn<QList<int>>("frameCounts");
    QTest::addColumn<double>("score");

    // (landscape, portrait, square)
    QTest::newRow("three landscape on one of each") << QList<int>{3, 0, 0} << QList<int>{1, 1, 1} << 0.8;
    QTest::newRow("two square on two landscape") << QList<int>{0, 0, 2} << QList<int>{2, 0, 0} << 0.8;
    QTest::newRow("landscape and portrait on two square")
        << QList<int>{1, 1, 0} << QList<int>{0, 0, 2} << 0.8;
    QTest::newRow("exact") << QList<int>{1, 0, 0} << QList<int>{1, 0, 0} << 1.0;
    QTest::newRow("portrait on landscape") << QList<int>{0, 1, 0} << QList<int>{1, 0, 0} << 0.6;
    // The square photo takes the square frame for 1.0 and the landscape photo is left with the
    // portrait frame for 0.6: 1.6 / 2 = 0.8.
    QTest::newRow("square before landscape on square") << QList<int>{1, 0, 1} << QList<int>{0, 1, 1} << 0.8;
    // Photos without a frame earn nothing but still count in the divisor: 1.0 / 2 = 0.5. With no
    // frames at all the sum is 0 and so is the score.
    QTest::newRow("more photos than frames") << QList<int>{2, 0, 0} << QList<int>{1, 0, 0} << 0.5;
    QTest::newRow("photos without frames") << QList<int>{2, 0, 0} << QList<int>{0, 0, 0} << 0.0;
    // No photos and no frames is 0 / 0, so the score is not a number. Code that ranks by score has
    // to cope with this, see rankingWithoutImagePlacements().
    QTest::newRow("neither") << QList<int>{0, 0, 0} << QList<int>{0, 0, 0} << NaN;
}

void TestThemePackSheetApplier::scores()
{
    QFETCH(QList<int>, photoCounts);
    QFETCH(QList<int>, frameCounts);
    QFETCH(double, score);

    // A descriptor without a sheet keeps zero counts, which the test then fills in by hand. The
    // score depends on the numbers alone.
    LayoutDescriptor descriptor(nullptr, false);
    descriptor.landscapeFrames = frameCounts.at(0);
    descriptor.portraitFrames = frameCounts.at(1);
    descriptor.squareFrames = frameCounts.at(2);
    LayoutCandidate candidate(&descriptor);
    candidate.landscapePhotos = photoCounts.at(0);
    candidate.portraitPhotos = photoCounts.at(1);
    candidate.squarePhotos = photoCounts.at(2);
    candidate.computeScore();
    // A value that is not a number is unequal to itself, so this case needs its own check. The
    // others allow a tiny error, because sums such as 1.0 + 0.8 + 0.6 are not exact in binary.
    if (std::isnan(score))
        QVERIFY(std::isnan(candidate.score));
    else
        QVERIFY2(std::abs(candidate.score - score) < 1e-12, qPrintable(QString::number(candidate.score)));
    // The photo counts are left as they were.
    QCOMPARE(candidate.landscapePhotos, photoCounts.at(0));
    QCOMPARE(descriptor.landscapeFrames, frameCounts.at(0));
}

void TestThemePackSheetApplier::randomScore()
{
    // Frames but no photos: there is nothing to compare, and the score is drawn at random in steps
    // of 0.01.
    LayoutDescriptor descriptor(nullptr, false);
    descriptor.squareFrames = 3;
    std::srand(7);
    const double first = (std::rand() % 100) / 100.0;
    const double second = (std::rand() % 100) / 100.0;
    // The same seed is set again so that computeScore() draws the values just recorded. Each call
    // has to use up exactly one value; one draw more or fewer would break the second comparison
    // and the prediction in chooseLayoutNewPage().
    std::srand(7);
    LayoutCandidate candidate(&descriptor);
    candidate.computeScore();
    QCOMPARE(candidate.score, first);
    candidate.computeScore();
    QCOMPARE(candidate.score, second);
    QVERIFY(candidate.score >= 0.0 && candidate.score <= 0.99);
}

void TestThemePackSheetApplier::photoOrientation_data()
{
    QTest::addColumn<double>("ratio");
    QTest::addColumn<int>("orientation");

    // Photos count as square only when the ratio is 1 up to rounding error: a deviation of 1e-13
    // still passes, 1e-5 no longer does. A photo of ratio 1.1 is therefore landscape, although a
    // frame of 110 x 100 is square.
    QTest::newRow("1.1") << 1.1 << int(FrameOrientation::Landscape);
    QTest::newRow("1.0000000000001") << 1.0000000000001 << int(FrameOrientation::Square);
    QTest::newRow("0.9999999999999") << 0.9999999999999 << int(FrameOrientation::Square);
    QTest::newRow("1.00001") << 1.00001 << int(FrameOrientation::Landscape);
    QTest::newRow("0.99") << 0.99 << int(FrameOrientation::Portrait);
    QTest::newRow("not a number") << NaN << int(FrameOrientation::Portrait);
}

void TestThemePackSheetApplier::photoOrientation()
{
    QFETCH(double, ratio);
    QFETCH(int, orientation);
    QCOMPARE(int(::photoOrientation(ratio)), orientation);
    LayoutCandidate candidate(nullptr);
    candidate.countPhoto(ratio);
    // The list has to stand in the numeric order of FrameOrientation, because the index of the one
    // raised counter is compared with the enum value. A new order in the enum has to be repeated
    // here.
    const QList<int> counts{candidate.portraitPhotos, candidate.landscapePhotos, candidate.squarePhotos};
    QCOMPARE(counts.indexOf(1), orientation);
}

// ---- ranking

void TestThemePackSheetApplier::rankingCandidates()
{
    Projected templates(1);
    // One photo and one text are placed below, so only layouts with exactly one image frame and
    // one text frame qualify. The three templates whose pointers are not kept fail on one number
    // each: no text, two images, two texts.
    auto *landscapeText = templates.layout<BookEndLeafSheet>(Sheet::LastPage, {QSizeF(150, 100)}, 1);
    auto *portraitText = templates.layout<BookEndLeafSheet>(Sheet::LastPage, {QSizeF(50, 100)}, 1);
    templates.layout<BookEndLeafSheet>(Sheet::LastPage, {QSizeF(150, 100)});
    templates.layout<BookEndLeafSheet>(Sheet::LastPage, frames(2), 1);
    templates.layout<BookEndLeafSheet>(Sheet::LastPage, {QSizeF(150, 100)}, 2);
    auto *squareText = templates.layout<BookEndLeafSheet>(Sheet::LastPage, {QSizeF(100, 100)}, 1);
    Projected target(1);
    ThemePackSheetApplier applier(&templates.project, &target.project);

    ImagePlacementList list = photos({1.5});
    list.append(ImagePlacement(ImagePlacement::TextKind));
    // The caller receives the candidates and has to delete them, as done after the loop. Sheets
    // and scores are copied out before that.
    const QList<LayoutCandidate *> ranked = applier.rankLayouts(list, 2);
    QList<const Sheet *> order;
    QList<double> scores;
    for (const LayoutCandidate *candidate : ranked) {
        order.append(candidate->descriptor->sheet);
        scores.append(candidate->score);
        QVERIFY(!candidate->descriptor->cover);
    }
    // One landscape photo earns 1.0 on the landscape frame, 0.8 on the square one and 0.6 on the
    // portrait one. The ranked order thus differs from the template order, where portrait came
    // second and square last.
    QCOMPARE(order, (QList<const Sheet *>{landscapeText, squareText, portraitText}));
    QCOMPARE(scores, (QList<double>{1.0, 0.8, 0.6}));
    qDeleteAll(ranked);

    // The two shorter forms follow the same ranking: one returns the template sheets in ranked
    // order, the other only the descriptor of the best.
    QCOMPARE(applier.layoutsForSheet(list, 2), (QList<Sheet *>{landscapeText, squareText, portraitText}));
    QCOMPARE(applier.chooseLayoutForSide(list, 2)->sheet, landscapeText);
    // Right pages are the same templates.
    QCOMPARE(applier.layoutsForSheet(list, 4).size(), 3);
    // No template of the element type, or none with those counts.
    QVERIFY(applier.layoutsForSheet(list, 8).isEmpty());
    // Three photos match no page template. The counts have to be met exactly, so there is no
    // fallback to a smaller layout and the result is null.
    QVERIFY(!applier.chooseLayoutForSide(photos({1.5, 1.5, 1.5}), 2));
}

void TestThemePackSheetApplier::rankingCountsPhotosNotTexts()
{
    Projected templates(1);
    auto *portrait = templates.layout<BookEndLeafSheet>(Sheet::LastPage, {QSizeF(50, 100)}, 1);
    auto *square = templates.layout<BookEndLeafSheet>(Sheet::LastPage, {QSizeF(100, 100)}, 1);
    Projected target(1);
    ThemePackSheetApplier applier(&templates.project, &target.project);
    // A text counted as a photo would be square.
    ImagePlacementList list = texts(1);
    ImageItemContent tall;
    tall.aspectRatio = 0.5;
    list.append(ImagePlacement::fromContent(tall));
    QCOMPARE(applier.layoutsForSheet(list, 2), (QList<Sheet *>{portrait, square}));
}

void TestThemePackSheetApplier::rankingKeepsTemplateOrderOnTies()
{
    Projected templates(1);
    QList<Sheet *> expected;
    // Forty templates of equal score, then one that scores higher: only it moves ahead.
    for (int i = 0; i < 40; ++i)
        expected.append(templates.layout<BookEndLeafSheet>(Sheet::LastPage, {QSizeF(100, 100)}));
    auto *best = templates.layout<BookEndLeafSheet>(Sheet::LastPage, {QSizeF(150, 100)});
    expected.prepend(best);
    Projected target(1);
    ThemePackSheetApplier applier(&templates.project, &target.project);
    QCOMPARE(applier.layoutsForSheet(photos({1.5}), 2), expected);
}

void TestThemePackSheetApplier::rankingWithoutImagePlacements()
{
    Projected templates(1);
    QList<Sheet *> expected;
    // Layouts with and without an image frame alternate. With a text as the only placement, the
    // ones holding an image frame do not fit the counts and drop out, leaving every second
    // template.
    for (int i = 0; i < 35; ++i) {
        expected.append(templates.layout<BookEndLeafSheet>(Sheet::LastPage, {}, 1));
        templates.layout<BookEndLeafSheet>(Sheet::LastPage, frames(1), 1);
    }
    Projected target(1);
    ThemePackSheetApplier applier(&templates.project, &target.project);
    const QList<LayoutCandidate *> ranked = applier.rankLayouts(texts(1), 2);
    QCOMPARE(ranked.size(), 35);
    // Zero photos on zero frames give a score that is not a number, and such scores compare false
    // both ways. A sort that trusts the comparison could return any order, so keeping the template
    // order here is a rule of its own.
    for (qsizetype i = 0; i < ranked.size(); ++i) {
        QCOMPARE(ranked.at(i)->descriptor->sheet, expected.at(i));
        QVERIFY(std::isnan(ranked.at(i)->score));
    }
    qDeleteAll(ranked);
    // An empty list ranks only layouts without any frame: there are none here.
    QVERIFY(applier.rankLayouts(ImagePlacementList(), 2).isEmpty());
}

void TestThemePackSheetApplier::rankingAddTextItem()
{
    Projected templates(1);
    // The text numbers one, two and three surround the wanted one, so a rule of "at least" or "at
    // most" would let a second template through.
    templates.layout<BookEndLeafSheet>(Sheet::LastPage, frames(1), 1);
    auto *twoTexts = templates.layout<BookEndLeafSheet>(Sheet::LastPage, frames(1), 2);
    templates.layout<BookEndLeafSheet>(Sheet::LastPage, frames(1), 3);
    Projected target(1);
    ThemePackSheetApplier applier(&templates.project, &target.project);

    // A side's photo and text, and one text more.
    ImagePlacementList list = photos({1.5});
    list.append(ImagePlacement(ImagePlacement::TextKind));
    list.append(ImagePlacement(ImagePlacement::TextKind));
    QCOMPARE(list.textCount(), 2);
    QCOMPARE(applier.layoutsForSheet(list, 2), QList<Sheet *>{twoTexts});
}

void TestThemePackSheetApplier::rankingDescriptorsStayValid()
{
    Projected templates(1);
    auto *only = templates.layout<BookEndLeafSheet>(Sheet::LastPage, frames(2));
    Projected target(1);
    ThemePackSheetApplier applier(&templates.project, &target.project);
    const ImagePlacementList list = photos({1.5, 0.5});
    // Two calls with the same list give two separate descriptors for the same template. Each call
    // builds its own, so unlike the lists of layoutDescriptors() their pointers must not be used
    // to tell whether two choices agree.
    LayoutDescriptor *first = applier.chooseLayoutForSide(list, 2);
    LayoutDescriptor *second = applier.chooseLayoutForSide(list, 2);
    QVERIFY(first && second);
    QVERIFY(first != second);
    // Read after the candidates that named them are gone.
    QCOMPARE(first->sheet, only);
    QCOMPARE(second->sheet, only);
    // Each descriptor has the template's two landscape frames. Reading both after the calls shows
    // that neither result was overwritten by the other.
    QCOMPARE(first->landscapeFrames + second->landscapeFrames, 4);
    // Not from the cache.
    QVERIFY(!applier.layoutDescriptors(Sheet::LastPage).contains(first));
}

void TestThemePackSheetApplier::chooseForContent_data()
{
    // The template layouts of the double page, in order, as (image frames, text frames); the
    // sheet's own boxes; the index of the layout chosen.
    QTest::addColumn<QList<QPoint>>("layouts");
    QTest::addColumn<int>("images");
    QTest::addColumn<int>("texts");
    QTest::addColumn<int>("chosen");

    // Three layouts, of which only the last has both numbers of a sheet with two images and one
    // text. An exact match wins, although {3, 0} before it has more image frames.
    const QList<QPoint> usual{{1, 0}, {3, 0}, {2, 1}};
    QTest::newRow("the same numbers") << usual << 2 << 1 << 2;
    // An image frame more and a text frame fewer would drop the text.
    QTest::newRow("a text frame fewer is not exact") << QList<QPoint>{{3, 0}, {2, 1}} << 2 << 1 << 1;
    QTest::newRow("an image frame fewer is not exact") << QList<QPoint>{{1, 2}, {2, 1}} << 2 << 1 << 1;
    // Nothing exact: the first that has a frame for everything, else the first.
    QTest::newRow("nothing exact, one with room") << QList<QPoint>{{1, 0}, {5, 2}, {6, 2}} << 4 << 1 << 1;
    QTest::newRow("nothing exact, none with room") << usual << 4 << 1 << 0;
    // Every layout has room for nothing, so the rule for room already settles on the first one.
    QTest::newRow("an empty sheet takes the first") << usual << 0 << 0 << 0;
}

void TestThemePackSheetApplier::chooseForContent()
{
    QFETCH(QList<QPoint>, layouts);
    QFETCH(int, images);
    QFETCH(int, texts);
    QFETCH(int, chosen);

    Projected templates(1);
    QList<Sheet *> templateSheets;
    for (const QPoint &layout : layouts)
        templateSheets.append(
            templates.layout<DoublePageSheet>(Sheet::DoublePage, frames(layout.x()), layout.y()));
    Projected target(1);
    Sheet *spread = target.sheet<DoublePageSheet>(Sheet::DoublePage);
    for (int i = 0; i < images; ++i)
        target.add<ImageItem>(spread, QSizeF(100, 100));
    for (int i = 0; i < texts; ++i)
        target.add<TextItem>(spread, QSizeF(100, 20));
    ThemePackSheetApplier applier(&templates.project, &target.project);

    // Built after the boxes were added, because it collects the items of the sheet when it is
    // constructed.
    const SheetContent content(spread);
    LayoutDescriptor *result = applier.chooseForContent(&content);
    QVERIFY(result);
    QCOMPARE(result->sheet, templateSheets.at(chosen));
    // Unlike chooseLayoutForSide(), this choice returns an entry of the kept list, so the pointer
    // can be compared with later calls.
    QVERIFY(applier.layoutDescriptors(Sheet::DoublePage).contains(result));
    LayoutCombination combination(result, &content);
    combination.evaluate();
    // A difference is the sheet's number minus the layout's: positive means boxes without a frame,
    // negative means spare frames. For four images on {1, 0} it is 4 - 1 = 3.
    QCOMPARE(combination.imageDifference, images - layouts.at(chosen).x());
    QCOMPARE(combination.textDifference, texts - layouts.at(chosen).y());
}

void TestThemePackSheetApplier::chooseForContentWithoutLayouts()
{
    Projected templates(1);
    templates.layout<DoublePageSheet>(Sheet::DoublePage, frames(1));
    Projected target(1);
    ThemePackSheetApplier applier(&templates.project, &target.project);
    // A canvas sheet has no role in a book, so its layout list is empty although the template
    // project does hold a layout for double pages.
    Sheet *canvas = target.sheet<CanvasSheet>(Sheet::Canvas);
    const SheetContent none(canvas);
    QVERIFY(!applier.chooseForContent(&none));
    QVERIFY(!applier.chooseForContent(nullptr));
}

// ---- the layout choice of the automatic fill

void TestThemePackSheetApplier::chooseLayoutNewPage()
{
    Projected templates(1);
    // Of the five templates only those with two, three and four frames take part. The one without
    // image frames is never offered, and the one with a text is passed over because the default
    // options do not allow texts.
    auto *two = templates.layout<DoublePageSheet>(Sheet::DoublePage, frames(2));
    templates.layout<DoublePageSheet>(Sheet::DoublePage, {});
    templates.layout<DoublePageSheet>(Sheet::DoublePage, frames(1), 1);
    auto *three = templates.layout<DoublePageSheet>(Sheet::DoublePage, frames(3));
    auto *four = templates.layout<DoublePageSheet>(Sheet::DoublePage, frames(4));
    Projected target(1);
    Sheet *spread = target.sheet<DoublePageSheet>(Sheet::DoublePage);
    ThemePackSheetApplier applier(&templates.project, &target.project);

    // With an empty queue there are no photos to score, so each remaining layout gets a random
    // score. Several seeds are used to let the highest draw fall on different layouts.
    for (unsigned seed : {1u, 7u, 12u, 99u}) {
        // Every layout with frames and without texts draws one value, in list order.
        std::srand(seed);
        QList<int> draws;
        for (int i = 0; i < 3; ++i)
            draws.append(std::rand() % 100);
        const QList<Sheet *> order{two, three, four};
        Sheet *expected = order.at(0);
        int best = draws.at(0);
        for (int i = 1; i < 3; ++i) {
            // Strictly greater, so that of two equal draws the earlier layout stays, as in the
            // applier's own choice.
            if (draws.at(i) > best) {
                best = draws.at(i);
                expected = order.at(i);
            }
        }
        // The prediction used up the values, so the seed has to be set once more directly before
        // the call. A random draw anywhere in between would shift the sequence.
        std::srand(seed);
        LayoutDescriptor *chosen = applier.chooseLayout(spread, ImagePlacementList(), FillOptions());
        QVERIFY(chosen);
        QCOMPARE(chosen->sheet, expected);
    }
}

void TestThemePackSheetApplier::chooseLayoutFoldedCard()
{
    Projected templates(9);
    auto *coverA = templates.layout<WiredDoublePageSheet>(Sheet::FirstAndLast, {QSizeF(50, 100)});
    templates.layout<WiredDoublePageSheet>(Sheet::FirstAndLast, frames(2));
    auto *first = templates.layout<WiredDoublePageSheet>(Sheet::DoublePage, {QSizeF(50, 100)});
    templates.layout<WiredDoublePageSheet>(Sheet::DoublePage, {QSizeF(150, 100)});
    templates.layout<WiredDoublePageSheet>(Sheet::DoublePage, frames(2));
    Projected target(9);
    Sheet *cover = target.sheet<WiredDoublePageSheet>(Sheet::FirstAndLast);
    QList<Sheet *> insides;
    for (int i = 0; i < 3; ++i)
        insides.append(target.sheet<WiredDoublePageSheet>(Sheet::DoublePage));
    ThemePackSheetApplier applier(&templates.project, &target.project);

    FillOptions options;
    options.cycleBySheetIndex = true;
    // A landscape photo would score the second layout higher: the position decides.
    for (Sheet *inside : std::as_const(insides))
        QCOMPARE(applier.chooseLayout(inside, photos({1.5}), options)->sheet, first);
    // The cover's list starts with a cover layout: chosen by score.
    const QList<LayoutDescriptor *> covers = applier.layoutDescriptors(Sheet::FirstAndLast);
    QCOMPARE(covers.first()->sheet, coverA);
    // Two landscape photos earn 2.0 / 2 = 1.0 on the cover with two landscape frames, but only 0.6
    // / 2 = 0.3 on the one with a single portrait frame. The second layout wins by score although
    // choosing by position is switched on.
    LayoutDescriptor *chosen = applier.chooseLayout(cover, photos({1.5, 1.5}), options);
    QVERIFY(covers.contains(chosen));
    QCOMPARE(chosen->imageFrameCount(), 2);
}

void TestThemePackSheetApplier::chooseLayoutPhotoCard_data()
{
    QTest::addColumn<int>("layouts");
    QTest::addColumn<int>("index");
    QTest::addColumn<int>("expected");

    // The expected values follow one rule: index 1 is treated as 3, then the remainder by the
    // number of layouts is taken. So 3 % 5 = 3, 3 % 4 = 3 and 3 % 3 = 0, while index 6 gives 6 % 5
    // = 1. A sheet outside the project gets the first layout.
    QTest::newRow("index 1 of 5") << 5 << 1 << 3;
    QTest::newRow("index 1 of 4") << 4 << 1 << 3;
    QTest::newRow("index 1 of 3") << 3 << 1 << 0;
    QTest::newRow("index 0 of 5") << 5 << 0 << 0;
    QTest::newRow("index 2 of 5") << 5 << 2 << 2;
    QTest::newRow("index 6 of 5") << 5 << 6 << 1;
    QTest::newRow("not in the project") << 5 << -1 << 0;
}

void TestThemePackSheetApplier::chooseLayoutPhotoCard()
{
    QFETCH(int, layouts);
    QFETCH(int, index);
    QFETCH(int, expected);

    Projected templates(17);
    // The first layout has no frames at all. Kind 17 offers such layouts too, so the list keeps
    // its full length and the expected index is also the template's number.
    for (int i = 0; i < layouts; ++i)
        templates.layout<PosterSheet>(Sheet::Poster, frames(i));
    Projected target(17);
    // Makes index + 1 sheets so that the wanted one exists and is the last. For -1 the project
    // still gets one sheet, and the sheet asked about is a separate one that the project does not
    // contain.
    for (int i = 0; i <= std::max(index, 0); ++i)
        target.sheet<PosterSheet>(Sheet::Poster);
    std::unique_ptr<Sheet> detached;
    Sheet *sheet = nullptr;
    if (index < 0) {
        detached = std::make_unique<PosterSheet>();
        detached->initialize(Sheet::Poster, QSizeF(420, 297), QRectF(0, 0, 420, 297));
        sheet = detached.get();
    } else {
        sheet = target.project.sheets().at(index);
    }
    ThemePackSheetApplier applier(&templates.project, &target.project);
    FillOptions options;
    options.cycleBySheetIndex = true;
    const QList<LayoutDescriptor *> list = applier.layoutDescriptors(Sheet::Poster);
    QCOMPARE(list.size(), layouts);
    QCOMPARE(applier.chooseLayout(sheet, ImagePlacementList(), options), list.at(expected));
}

void TestThemePackSheetApplier::chooseLayoutPositionModeIgnoresWantedCount_data()
{
    QTest::addColumn<int>("kind");
    for (int kind : {23, 24, 25})
        QTest::addRow("kind %d", kind) << kind;
}

void TestThemePackSheetApplier::chooseLayoutPositionModeIgnoresWantedCount()
{
    QFETCH(int, kind);
    Projected templates(kind);
    templates.layout<PosterSheet>(Sheet::Poster, frames(2));
    templates.layout<PosterSheet>(Sheet::Poster, frames(3));
    Projected target(kind);
    target.sheet<PosterSheet>(Sheet::Poster);
    Sheet *second = target.sheet<PosterSheet>(Sheet::Poster);
    ThemePackSheetApplier applier(&templates.project, &target.project);
    // The options of a default layout for these kinds.
    FillOptions options;
    // No layout has exactly one frame. In position mode this wish is not looked at, and the sheet
    // at index 1 gets layout 1 with its three frames.
    options.wantedFrameCount = 1.0;
    options.cycleBySheetIndex = true;
    LayoutDescriptor *chosen = applier.chooseLayout(second, ImagePlacementList(), options);
    QVERIFY(chosen);
    QCOMPARE(chosen, applier.layoutDescriptors(Sheet::Poster).at(1));
    // By score no layout has exactly one frame.
    options.cycleBySheetIndex = false;
    // The same options without the position mode turn the wish into a filter that nothing passes,
    // so the result is null. This shows that the first choice did not succeed for some other
    // reason.
    QVERIFY(!applier.chooseLayout(second, ImagePlacementList(), options));
}

void TestThemePackSheetApplier::chooseLayoutWantedFrameCount()
{
    Projected templates(1);
    // The largest page template sets the applier's maximum to 7, since the whole sheets add only
    // 4, 3 and 2 + 2. This number enters the minimum rule below.
    for (int count : {3, 5, 7})
        templates.layout<BookEndLeafSheet>(Sheet::LastPage, frames(count));
    for (int count : {4, 6, 8})
        templates.layout<DoublePageSheet>(Sheet::DoublePage, frames(count));
    Projected target(1);
    Sheet *page = target.sheet<BookEndLeafSheet>(Sheet::LastPage);
    Sheet *spread = target.sheet<DoublePageSheet>(Sheet::DoublePage);
    ThemePackSheetApplier applier(&templates.project, &target.project);
    const ImagePlacementList queue = photos(QList<double>(8, 1.5));

    FillOptions options;
    options.wantedFrameCount = 3;
    QCOMPARE(applier.chooseLayout(page, queue, options)->imageFrameCount(), 3);
    // Above 4 on a single page: the minimum rule (at least min(4, 7) frames).
    options.wantedFrameCount = 6;
    options.photosPerPage = 4;
    // Layouts of five and seven frames both reach the minimum of four, and all their frames could
    // take a landscape photo. The earlier one is expected.
    QCOMPARE(applier.chooseLayout(page, queue, options)->imageFrameCount(), 5);
    // On a double page an exact count again; the pairs of 6 come before the whole sheet of 6.
    LayoutDescriptor *chosen = applier.chooseLayout(spread, queue, options);
    QCOMPARE(chosen->imageFrameCount(), 6);
    QVERIFY(chosen->paired);
    // The smallest pair already has six frames, so four can only come from a whole sheet.
    options.wantedFrameCount = 4;
    QVERIFY(!applier.chooseLayout(spread, queue, options)->paired);
    // Two odd numbers always add up to an even one and the whole sheets are even as well, so no
    // layout has nine frames. An exact wish that cannot be met gives null instead of the nearest
    // layout.
    options.wantedFrameCount = 9;
    QVERIFY(!applier.chooseLayout(spread, queue, options));
}

void TestThemePackSheetApplier::chooseLayoutPhotosPerPage()
{
    Projected templates(1);
    templates.layout<DoublePageSheet>(Sheet::DoublePage, frames(3));
    auto *four = templates.layout<DoublePageSheet>(Sheet::DoublePage, frames(4));
    templates.layout<DoublePageSheet>(Sheet::DoublePage, frames(8));
    Projected target(1);
    Sheet *spread = target.sheet<DoublePageSheet>(Sheet::DoublePage);
    ThemePackSheetApplier applier(&templates.project, &target.project);
    // The eight frames of the largest whole sheet count as four a page.
    QCOMPARE(applier.maxImagesPerPage(), 4);

    // 40 photos for at most 20 pages: 2 a page, 4 on a double page.
    const ImagePlacementList queue = photos(QList<double>(40, 1.5));
    FillOptions options;
    options.photosPerPage = 40.0 / 20.0;
    LayoutDescriptor *chosen = applier.chooseLayout(spread, queue, options);
    // Three frames are below the needed 2 x 2 = 4. Four and eight both qualify, and the earlier
    // layout is taken.
    QCOMPARE(chosen->sheet, four);
    // The applier's maximum caps the share: 10 a page still needs only 8 frames.
    options.photosPerPage = 10;
    QCOMPARE(applier.chooseLayout(spread, queue, options)->imageFrameCount(), 8);
}

void TestThemePackSheetApplier::chooseLayoutRemainingPhotos()
{
    Projected templates(1);
    templates.layout<BookEndLeafSheet>(Sheet::LastPage, frames(1));
    templates.layout<BookEndLeafSheet>(Sheet::LastPage, frames(2));
    auto *four = templates.layout<BookEndLeafSheet>(Sheet::LastPage, frames(4));
    Projected target(1);
    Sheet *page = target.sheet<BookEndLeafSheet>(Sheet::LastPage);
    ThemePackSheetApplier applier(&templates.project, &target.project);

    FillOptions options;
    // The layout has to take all photos still in the queue. Three are left, so one and two frames
    // are too few, and four is accepted with one frame to spare.
    options.useRemainingPhotos = true;
    const ImagePlacementList queue = photos({1.5, 1.5, 1.5});
    QCOMPARE(applier.chooseLayout(page, queue, options)->sheet, four);

    Projected small(1);
    small.layout<BookEndLeafSheet>(Sheet::LastPage, frames(1));
    small.layout<BookEndLeafSheet>(Sheet::LastPage, frames(2));
    ThemePackSheetApplier none(&small.project, &target.project);
    // The largest layout has two frames for three photos. The answer is null, so a caller has to
    // expect that no layout can finish the queue.
    QVERIFY(!none.chooseLayout(page, queue, options));
}

void TestThemePackSheetApplier::chooseLayoutAlwaysAccepted()
{
    // The only layout of a list, texts and all, whatever the options ask.
    Projected templates(1);
    // This layout breaks each rule the options below set up: one frame instead of the wanted
    // three, too few for four photos, and texts that are not allowed. Being alone in its list, it
    // is taken all the same, so a sheet with a single layout is never left without one.
    auto *only = templates.layout<DoublePageSheet>(Sheet::DoublePage, frames(1), 2);
    auto *coverLayout = templates.layout<CoverSheet>(Sheet::Cover, frames(1), 1);
    templates.layout<CoverSheet>(Sheet::Cover, frames(2), 1);
    Projected book(1);
    Sheet *spread = book.sheet<DoublePageSheet>(Sheet::DoublePage);
    Sheet *cover = book.sheet<CoverSheet>(Sheet::Cover);
    ThemePackSheetApplier applier(&templates.project, &book.project);

    FillOptions options;
    options.wantedFrameCount = 3;
    options.useRemainingPhotos = true;
    QCOMPARE(applier.chooseLayout(spread, photos({1.5, 1.5, 1.5, 1.5}), options)->sheet, only);
    // Cover layouts: scored, never filtered.
    QCOMPARE(applier.chooseLayout(cover, photos({1.5}), options)->sheet, coverLayout);
}

void TestThemePackSheetApplier::chooseLayoutTextLayouts_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<int>("sheetType");
    QTest::addColumn<bool>("allowTextLayouts");
    QTest::addColumn<bool>("textTaken");

    QTest::newRow("book") << 1 << 2 << false << false;
    QTest::newRow("book allowing texts") << 1 << 2 << true << true;
    // These kinds take layouts with texts even though the option is off. For the book only the
    // option opens them.
    for (int kind : {15, 17, 23, 24, 25})
        QTest::addRow("kind %d", kind) << kind << 8 << false << true;
}

void TestThemePackSheetApplier::chooseLayoutTextLayouts()
{
    QFETCH(int, kind);
    QFETCH(int, sheetType);
    QFETCH(bool, allowTextLayouts);
    QFETCH(bool, textTaken);

    Projected templates(kind);
    // Both layouts have the same image frame and score alike. The one with the text comes first,
    // so it wins whenever it is let through, and the plain one is chosen only if the text layout
    // was filtered out.
    auto *withText = templates.layout<DoublePageSheet>(sheetType, frames(1), 1);
    auto *plain = templates.layout<DoublePageSheet>(sheetType, frames(1));
    Projected target(kind);
    Sheet *sheet = target.sheet<DoublePageSheet>(sheetType);
    ThemePackSheetApplier applier(&templates.project, &target.project);
    FillOptions options;
    options.allowTextLayouts = allowTextLayouts;
    LayoutDescriptor *chosen = applier.chooseLayout(sheet, photos({1.5}), options);
    QVERIFY(chosen);
    QCOMPARE(chosen->sheet, textTaken ? withText : plain);
}

void TestThemePackSheetApplier::chooseLayoutCalendarsScore_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<bool>("byPosition");

    // Choosing by position is switched on for each row, but these kinds go by score anyway. Kind
    // 13 is the one that follows the position.
    for (int kind : {5, 26, 29, 30, 32})
        QTest::addRow("kind %d", kind) << kind << false;
    QTest::newRow("wall print") << 13 << true;
}

void TestThemePackSheetApplier::chooseLayoutCalendarsScore()
{
    QFETCH(int, kind);
    QFETCH(bool, byPosition);

    Projected templates(kind);
    auto *tall = templates.layout<CalendarPageSheet>(Sheet::CalenderPage, {QSizeF(50, 100)});
    auto *wide = templates.layout<CalendarPageSheet>(Sheet::CalenderPage, {QSizeF(150, 100)});
    Projected target(kind);
    Sheet *month = target.sheet<CalendarPageSheet>(Sheet::CalenderPage);
    ThemePackSheetApplier applier(&templates.project, &target.project);
    FillOptions options;
    options.cycleBySheetIndex = true;
    // The month has index 0, so by position the first layout, the tall one, is taken. By score the
    // landscape photo earns 1.0 on the wide frame against 0.6 on the tall one.
    QCOMPARE(applier.chooseLayout(month, photos({1.5}), options)->sheet, byPosition ? tall : wide);
}

void TestThemePackSheetApplier::chooseLayoutUnchangedInputs()
{
    RichTemplate templates;
    Projected target(1);
    Sheet *spread = target.sheet<DoublePageSheet>(Sheet::DoublePage);
    ThemePackSheetApplier applier(&templates.project, &target.project);
    const QList<LayoutDescriptor *> before = applier.layoutDescriptors(Sheet::DoublePage);
    const ImagePlacementList queue = photos({1.5, 0.5, 1.0});
    // The choice reads the queue without using it up; taking placed photos out is left to others.
    // Size, identifiers and order have to be the same afterwards.
    ImagePlacementList copy = queue;
    QVERIFY(applier.chooseLayout(spread, copy, FillOptions()));
    QCOMPARE(copy.size(), queue.size());
    for (qsizetype i = 0; i < queue.size(); ++i)
        QCOMPARE(copy.at(i).identifier(), queue.at(i).identifier());
    QCOMPARE(applier.layoutDescriptors(Sheet::DoublePage), before);
    // Same sheet, same queue, same result while no random value decides.
    QCOMPARE(applier.chooseLayout(spread, copy, FillOptions()),
             applier.chooseLayout(spread, copy, FillOptions()));
}

void TestThemePackSheetApplier::chooseLayoutOddNumbers_data()
{
    QTest::addColumn<double>("photosPerPage");
    QTest::addColumn<double>("wantedFrameCount");
    QTest::addColumn<bool>("anyLayout");

    // A share that is not a number compares false with any frame count, so no layout reaches the
    // minimum. An infinite one is capped to the applier's maximum and can be met, and a negative
    // infinite one asks for nothing.
    QTest::newRow("share not a number") << NaN << -1.0 << false;
    QTest::newRow("infinite share") << Infinity << -1.0 << true;
    QTest::newRow("negative infinite share") << -Infinity << -1.0 << true;
    // A wanted count is compared for equality, which neither of these values can meet. The -1 of
    // the rows above sets no exact count, while -5 is taken as a wish like any other and finds
    // nothing.
    QTest::newRow("wanted count not a number") << 0.0 << NaN << false;
    QTest::newRow("infinite wanted count") << 0.0 << Infinity << false;
    QTest::newRow("negative wanted count") << 0.0 << -5.0 << false;
}

void TestThemePackSheetApplier::chooseLayoutOddNumbers()
{
    QFETCH(double, photosPerPage);
    QFETCH(double, wantedFrameCount);
    QFETCH(bool, anyLayout);

    // Without page templates the applier's maximum is 0.
    Projected templates(1);
    templates.layout<DoublePageSheet>(Sheet::DoublePage, frames(1));
    templates.layout<DoublePageSheet>(Sheet::DoublePage, frames(2));
    Projected target(1);
    Sheet *spread = target.sheet<DoublePageSheet>(Sheet::DoublePage);
    ThemePackSheetApplier applier(&templates.project, &target.project);
    // The whole sheets give 1 / 2 = 0 and 2 / 2 = 1. The infinite share is therefore cut to one a
    // page, two on the double page, and the layout with two frames meets it.
    QCOMPARE(applier.maxImagesPerPage(), 1);
    FillOptions options;
    options.photosPerPage = photosPerPage;
    options.wantedFrameCount = wantedFrameCount;
    // The outcome has to be the same for photos, for texts only and for an empty queue: the
    // options decide whether there is a layout, the queue only which one.
    QCOMPARE(applier.chooseLayout(spread, photos({1.5, 1.5}), options) != nullptr, anyLayout);
    QCOMPARE(applier.chooseLayout(spread, texts(3), options) != nullptr, anyLayout);
    QCOMPARE(applier.chooseLayout(spread, ImagePlacementList(), options) != nullptr, anyLayout);
    // Without a sheet there is no type to look up layouts for, and the result is null whatever the
    // numbers are.
    QVERIFY(!applier.chooseLayout(nullptr, photos({1.5}), options));
}

void TestThemePackSheetApplier::restrictToStyle()
{
    Projected templates(25);
    auto *blackA = templates.layout<PosterSheet>(Sheet::Poster, frames(1), 0, QStringLiteral("black"));
    templates.layout<PosterSheet>(Sheet::Poster, frames(1), 0, QStringLiteral("white"));
    auto *blackB = templates.layout<PosterSheet>(Sheet::Poster, frames(2), 0, QStringLiteral("black"));
    templates.layout<PosterSheet>(Sheet::Poster, frames(2), 0, QStringLiteral("Black"));
    templates.layout<CoverSheet>(Sheet::Cover, frames(1), 0, QStringLiteral("white"));
    Projected target(25);
    ThemePackSheetApplier applier(&templates.project, &target.project);
    // Called before any layout list is requested, so the lists are built from the remaining
    // sheets. The ids are compared exactly, with upper and lower case: "Black" is dropped together
    // with "white".
    applier.restrictToStyle(QStringLiteral("black"));
    QCOMPARE(applier.typedSheets().value(8), (QList<Sheet *>{blackA, blackB}));
    // The only cover was white. Its role stays as a key with an empty list, so after restricting,
    // the presence of a key no longer says that there are sheets for it.
    QVERIFY(applier.typedSheets().contains(1));
    QVERIFY(applier.typedSheets().value(1).isEmpty());

    ThemePackSheetApplier unknown(&templates.project, &target.project);
    // A style that no template has empties every role. There is no return to the full set, and the
    // layout lists become empty with it.
    unknown.restrictToStyle(QStringLiteral("none such"));
    for (const QList<Sheet *> &list : unknown.typedSheets())
        QVERIFY(list.isEmpty());
    QVERIFY(unknown.layoutDescriptors(Sheet::Poster).isEmpty());
}

// The class with Q_OBJECT is defined in a .cpp file, so its moc output is included below. Without
// that include, the meta object through which Qt Test finds the slots would not be defined and
// linking would fail.
VELMORA_TEST_MAIN(TestThemePackSheetApplier)

#include "tst_themepacksheetapplier.moc"
