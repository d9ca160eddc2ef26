// The magnetic grid of sheets (cells, margins, the rectangle for a new item, the grid-change
// signal), the project's grid definitions and the lines a sheet offers to snapping.
#include "ProductFixture.h"
#include "SignalRecorder.h"
#include "TestMain.h"

#include "core/UserDefault.h"
#include "graphics/GraphicsScene.h"
#include "graphics/ItemGraphics.h"
#include "model/BookEndLeafSheet.h"
#include "model/DoublePageSheet.h"
#include "model/Item.h"
#include "model/Layer.h"
#include "model/Project.h"
#include "model/ReferenceLine.h"
#include "model/Sheet.h"
#include "util/DisplayRatio.h"
#include "util/SnapContext.h"

#include <memory>

using namespace velmora::test;

namespace {

using Lines = QList<QList<double>>;

// One margin serves all four sides; a test that needs unequal margins changes single fields
// afterwards. The colour keeps its default, so two definitions made here differ just in the
// numbers passed in.
MagneticGridDefinition grid(int columns, int rows, double margin, double gap)
{
    MagneticGridDefinition definition;
    definition.top = definition.left = definition.right = definition.bottom = margin;
    definition.gap = gap;
    definition.columns = columns;
    definition.rows = rows;
    return definition;
}

// Writes the definition as the XML element that a product's page dimensions can carry. The colour
// is left out, so a page that takes its grid from this XML has to fall back to the default grid
// colour. The chained arg calls fill the markers in ascending order, so their order must follow
// the numbering, with left and right between top and bottom.
QString gridXml(const MagneticGridDefinition &d)
{
    return QStringLiteral("<magneticGrid><top>%1</top><left>%2</left><right>%3</right><bottom>%4</bottom>"
                          "<gap>%5</gap><cols>%6</cols><rows>%7</rows></magneticGrid>")
        .arg(d.top)
        .arg(d.left)
        .arg(d.right)
        .arg(d.bottom)
        .arg(d.gap)
        .arg(d.columns)
        .arg(d.rows);
}

// A project joined to a product, which is the least a sheet needs to find its grid. The project
// works with a raw pointer to the product, so the destructor detaches it first. The product is
// also declared before the project and therefore destroyed after it; keep that order.
struct GridTree
{
    // Kind 1 is the book that most tests use; referenceLines also builds a tree of kind 9, whose
    // cover collects its guides differently.
    explicit GridTree(int productKind = 1)
    {
        project.connectToRoot();
        product = makeProductOfKind(productKind);
        project.setProduct(product.get());
    }
    ~GridTree() { project.setProduct(nullptr); }
    // The class T and the sheet type are independent: a plain Sheet of type DoublePage has one
    // page's grid, while a DoublePageSheet of the same type has two. The sheet gets its size and
    // crop box before it joins the project. The tests keep the returned pointer for access and
    // don't delete it.
    template <class T = Sheet> T *add(int type, const QSizeF &size, const QRectF &crop)
    {
        auto *sheet = new T;
        sheet->initialize(type, size, crop);
        project.addSheet(sheet);
        return sheet;
    }
    // Places an item in the sheet's content layer, so the order of calls is the order in which
    // collectSnapLines later reports the items.
    Item *addItem(Sheet *sheet, const QRectF &rect, double rotation = 0)
    {
        auto *item = new Item;
        item->initialize(rect.topLeft(), rect.size());
        // Undo stays suspended until the item is both inserted and turned, so that building the
        // fixture is not recorded as user changes. Every suspendUndo needs its resumeUndo.
        project.suspendUndo();
        sheet->contentLayer()->addItem(item);
        if (rotation != 0)
            item->setRotation(rotation);
        project.resumeUndo();
        return item;
    }

    std::unique_ptr<Product> product;
    Project project;
};

// Flattens each snap line to position, start, end and kind, so that expectations can be written as
// plain numbers. A vertical line at x 10 from y 0 to 100 of kind 1 becomes {10, 0, 100, 1}; a
// horizontal line puts its y first and its x range after it. The order of the context is kept, so
// comparing the result also checks the order of collection, and the numbers must match exactly.
Lines recorded(const SnapContext &context)
{
    Lines lines;
    for (const SnapLine *line : context.lines()) {
        const QLineF &l = line->line;
        if (line->isVertical())
            lines.append({l.x1(), l.y1(), l.y2(), double(line->kind)});
        else
            lines.append({l.y1(), l.x1(), l.x2(), double(line->kind)});
    }
    return lines;
}

// Compares in order and with a tolerance, because cell sizes come from divisions.
bool sameRects(const QList<QRectF> &actual, const QList<QRectF> &expected)
{
    // Must come first, as the loop uses the index of one list for both.
    if (actual.size() != expected.size())
        return false;
    for (int i = 0; i < actual.size(); ++i) {
        const QRectF &a = actual.at(i);
        const QRectF &e = expected.at(i);
        // qFuzzyCompare is relative and fails when one side is 0 and the other merely close to it.
        // Adding 1 to both sides avoids that: 0 against 1e-14 would differ, 1 against 1 + 1e-14
        // does not.
        if (!qFuzzyCompare(a.x() + 1, e.x() + 1) || !qFuzzyCompare(a.y() + 1, e.y() + 1) ||
            !qFuzzyCompare(a.width() + 1, e.width() + 1) || !qFuzzyCompare(a.height() + 1, e.height() + 1))
            return false;
    }
    return true;
}

} // namespace

// Each test builds its own tree, so sheets and grids don't carry over. What the tests share is
// global: the ruler setting and the override of the device pixel ratio, which init and cleanup put
// back around every test function and data row.
class TestSheetGrid : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void gridCells_data();
    void gridCells();
    void spreadExchangesMarginsOnTheRightPage();
    void maxMargins_data();
    void maxMargins();
    void defaultItemRect();
    void definitionsOfProjectAndProduct();
    void gridChangeSignals();

    void snapLinesInEditMode();
    void snapLinesOfSheetAndItems();
    void snapLinesOfTheGrid();
    void referenceLines();
    void snapLinesOfSpreads();

    void highDpiDisplay();
};

void TestSheetGrid::init()
{
    // Guides are reported just while rulers are active, so the tests with reference lines depend
    // on this.
    UserDefault::instance()->setRulerActive(true);
    setDevicePixelRatioOverrideForTesting(0);
}

void TestSheetGrid::cleanup()
{
    // Done here and not at the end of a test, because a failed check returns from the test
    // function at once, while cleanup still runs.
    UserDefault::instance()->setRulerActive(false);
    setDevicePixelRatioOverrideForTesting(0);
}

// All rows describe a page of 210 x 297 without bleed. Cells are expected row by row from the top
// left, and with areas the whole page follows as the last rectangle.
void TestSheetGrid::gridCells_data()
{
    QTest::addColumn<MagneticGridDefinition>("definition");
    QTest::addColumn<bool>("includeAreas");
    QTest::addColumn<int>("columnSpan");
    QTest::addColumn<int>("rowSpan");
    QTest::addColumn<QList<QRectF>>("cells");

    // Width: 210 less two margins of 10 is 190, less two gaps of 5 is 180, so 60 for each of 3
    // columns. Height: 277 less one gap is 272, so 136 for each of 2 rows. Columns therefore start
    // at 10, 75 and 140, rows at 10 and 151.
    const MagneticGridDefinition threeByTwo = grid(3, 2, 10, 5);
    QTest::newRow("3 x 2") << threeByTwo << false << 1 << 1
                           << QList<QRectF>{{10, 10, 60, 136},  {75, 10, 60, 136},  {140, 10, 60, 136},
                                            {10, 151, 60, 136}, {75, 151, 60, 136}, {140, 151, 60, 136}};
    // A span joins neighbouring cells with the gap between them: 60 + 5 + 60 = 125. The third
    // column can't fill a second span and yields no cell.
    QTest::newRow("column span 2") << threeByTwo << false << 2 << 1
                                   << QList<QRectF>{{10, 10, 125, 136}, {10, 151, 125, 136}};
    // A column is (190 - 7 * 5) / 8 = 19.375 wide, so four with three gaps take 92.5, and the
    // second block starts at 10 + 92.5 + 5 = 107.5. The four rows with their gaps fill the whole
    // inner height of 277.
    QTest::newRow("8 x 4, spans 4") << grid(8, 4, 10, 5) << false << 4 << 4
                                    << QList<QRectF>{{10, 10, 92.5, 277}, {107.5, 10, 92.5, 277}};
    QTest::newRow("with areas") << grid(1, 1, 10, 0) << true << 1 << 1
                                << QList<QRectF>{{10, 10, 190, 277}, {0, 0, 210, 297}};
    QTest::newRow("no columns") << grid(0, 2, 10, 5) << false << 1 << 1 << QList<QRectF>{};
    // Without cells the page rectangle is still reported, as it doesn't depend on the counts.
    QTest::newRow("no columns, with areas")
        << grid(0, 2, 10, 5) << true << 1 << 1 << QList<QRectF>{{0, 0, 210, 297}};
    QTest::newRow("rows -1") << grid(3, -1, 10, 5) << false << 1 << 1 << QList<QRectF>{};
    QTest::newRow("columns -1") << grid(-1, 3, 10, 5) << false << 1 << 1 << QList<QRectF>{};
    // A span of 0 must end in an empty list, as must counts of 0 or -1.
    QTest::newRow("span 0") << threeByTwo << false << 0 << 1 << QList<QRectF>{};
    // Two margins of 120 exceed the width of 210, so the inner width is -30 and no cell may come
    // out of it.
    QTest::newRow("margins wider than the page")
        << grid(3, 2, 120, 5) << true << 1 << 1 << QList<QRectF>{{0, 0, 210, 297}};
    // Here the margins fit but two gaps of 100 exceed the inner width of 190.
    QTest::newRow("gaps leave no room") << grid(3, 2, 10, 100) << false << 1 << 1 << QList<QRectF>{};
}

void TestSheetGrid::gridCells()
{
    QFETCH(MagneticGridDefinition, definition);
    QFETCH(bool, includeAreas);
    QFETCH(int, columnSpan);
    QFETCH(int, rowSpan);
    QFETCH(QList<QRectF>, cells);
    GridTree tree;
    Sheet *sheet = tree.add(Sheet::DoublePage, QSizeF(210, 297), QRectF(0, 0, 210, 297));
    // The flag chooses the grid to set: false for the inner pages, true for the cover.
    tree.project.setMagnetDefinition(definition, false);
    const QList<QRectF> actual = sheet->magneticGridCells(includeAreas, columnSpan, rowSpan);
    QVERIFY2(sameRects(actual, cells), qPrintable(QDebug::toString(actual)));
    // Guards against cells turned inside out by negative inner sizes, whatever the row expects.
    for (const QRectF &cell : actual)
        QVERIFY(cell.width() > 0 && cell.height() > 0);
}

// The left and right margins are meant for the left page and are swapped on the right one, so that
// the spread is symmetrical about its fold.
void TestSheetGrid::spreadExchangesMarginsOnTheRightPage()
{
    GridTree tree;
    auto *spread = tree.add<DoublePageSheet>(Sheet::DoublePage, QSizeF(416, 156), QRectF(3, 3, 410, 150));
    MagneticGridDefinition definition = grid(2, 1, 5, 4);
    definition.left = 10;
    definition.right = 20;
    tree.project.setMagnetDefinition(definition, false);
    const QList<QRectF> cells = spread->magneticGridCells(false, 1, 1);
    QCOMPARE(cells.size(), 4);
    // Inner width of both pages: 205 - 30; cells (175 - 4) / 2 wide.
    QCOMPARE(cells.at(0), QRectF(13, 8, 85.5, 140));
    // The first cell starts at crop edge 3 plus margin 10, the second one cell and a gap later: 13
    // + 85.5 + 4 = 102.5. It ends at 188, which leaves the right margin of 20 before the fold at
    // 208.
    QCOMPARE(cells.at(1), QRectF(102.5, 8, 85.5, 140));
    // On the right page the 20 lies at the fold, 208 + 20 = 228. The last cell ends at 403, 10
    // before the crop edge at 413.
    QCOMPARE(cells.at(2), QRectF(228, 8, 85.5, 140));
    QCOMPARE(cells.at(3), QRectF(317.5, 8, 85.5, 140));
    // The cover grid is not the spread's.
    tree.project.setMagnetDefinition(grid(5, 5, 1, 1), true);
    // A 5 x 5 grid on two pages would give 50 cells if the spread picked it up.
    QCOMPARE(spread->magneticGridCells(false, 1, 1).size(), 4);
}

// The expected limits are a quarter of one page of the crop box, rounded to whole numbers. The
// spread counts half its width: 205 / 4 = 51.25 gives 51 and 150 / 4 = 37.5 gives 38. The page has
// 210 / 4 = 52.5, giving 53, and 297 / 4 = 74.25, giving 74.
void TestSheetGrid::maxMargins_data()
{
    QTest::addColumn<bool>("spread");
    QTest::addColumn<QSizeF>("size");
    QTest::addColumn<QRectF>("crop");
    QTest::addColumn<int>("width");
    QTest::addColumn<int>("height");
    QTest::newRow("spread") << true << QSizeF(416, 156) << QRectF(3, 3, 410, 150) << 51 << 38;
    QTest::newRow("page") << false << QSizeF(216, 303) << QRectF(3, 3, 210, 297) << 53 << 74;
}

void TestSheetGrid::maxMargins()
{
    QFETCH(bool, spread);
    QFETCH(QSizeF, size);
    QFETCH(QRectF, crop);
    QFETCH(int, width);
    QFETCH(int, height);
    GridTree tree;
    Sheet *sheet = spread ? tree.add<DoublePageSheet>(Sheet::DoublePage, size, crop)
                          : tree.add(Sheet::Poster, size, crop);
    // Starting at -1 makes an output that is never written fail the comparison.
    int w = -1;
    int h = -1;
    sheet->maxMagneticMargins(w, h);
    QCOMPARE(w, width);
    QCOMPARE(h, height);
}

// The rectangle sits at the origin and carries just a size: that of a grid cell spanning 4 columns
// and 4 rows if there is one, otherwise a quarter of the page in each direction.
void TestSheetGrid::defaultItemRect()
{
    GridTree tree;
    Sheet *page = tree.add(Sheet::DoublePage, QSizeF(210, 297), QRectF(0, 0, 210, 297));
    Sheet *wide = tree.add(Sheet::DoublePage, QSizeF(200, 100), QRectF(0, 0, 200, 100));
    QCOMPARE(page->defaultItemRect(), QRectF(0, 0, 52.5, 74.25));
    QCOMPARE(wide->defaultItemRect(), QRectF(0, 0, 50, 25));
    tree.project.setMagnetDefinition(grid(8, 4, 10, 5), false);
    // The same 92.5 x 277 as the first cell of the row "8 x 4, spans 4", but moved from (10, 10)
    // to the origin.
    QCOMPARE(page->defaultItemRect(), QRectF(0, 0, 92.5, 277));
    // Spans larger than the counts give no cell.
    tree.project.setMagnetDefinition(grid(3, 3, 10, 5), false);
    QCOMPARE(wide->defaultItemRect(), QRectF(0, 0, 50, 25));
    // Without project there is no grid.
    Sheet alone;
    alone.initialize(Sheet::DoublePage, QSizeF(200, 100), QRectF(0, 0, 200, 100));
    QCOMPARE(alone.magneticGridDefinition(), MagneticGridDefinition());
    QCOMPARE(alone.defaultItemRect(), QRectF(0, 0, 50, 25));
}

// Checks which definition wins: the project's own one if it is set, else the product's. Pages and
// covers are resolved separately, so a change to the page grid must leave the cover's alone.
void TestSheetGrid::definitionsOfProjectAndProduct()
{
    ProductFixture fixture;
    MagneticGridDefinition productPage = grid(4, 3, 7, 2);
    // Has to be added before the product is made, since make builds the product from the fixture's
    // text.
    fixture.pageDimensions += gridXml(productPage);
    const std::unique_ptr<Product> product = fixture.make();
    Project project;
    project.setProduct(product.get());
    auto *cover = new Sheet;
    cover->initialize(Sheet::BackCover, QSizeF(200, 100), QRectF(0, 0, 200, 100));
    auto *page = new Sheet;
    page->initialize(Sheet::DoublePage, QSizeF(200, 100), QRectF(0, 0, 200, 100));
    project.addSheet(cover);
    project.addSheet(page);

    QCOMPARE(page->magneticGridDefinition(), productPage);
    // The product's XML names no colour, so this is the default.
    QCOMPARE(page->magneticGridColor(), QColor("#919191"));
    QCOMPARE(cover->magneticGridDefinition(), product->coverMagneticGrid());
    MagneticGridDefinition own = grid(2, 2, 1, 1);
    own.color = QColor("#112233");
    project.setMagnetDefinition(own, false);
    QCOMPARE(page->magneticGridDefinition(), own);
    QCOMPARE(page->magneticGridColor(), QColor("#112233"));
    QCOMPARE(project.magnetDefinition(), own);
    QCOMPARE(cover->magneticGridDefinition(), product->coverMagneticGrid());
    // An empty definition lets the product's apply again.
    project.setMagnetDefinition(MagneticGridDefinition(), false);
    QCOMPARE(page->magneticGridDefinition(), productPage);
    // No GridTree does the detaching here, so the project lets go of the product before both are
    // destroyed.
    project.setProduct(nullptr);
}

void TestSheetGrid::gridChangeSignals()
{
    GridTree tree;
    Sheet *first = tree.add(Sheet::Cover, QSizeF(200, 100), QRectF(0, 0, 200, 100));
    Sheet *second = tree.add(Sheet::DoublePage, QSizeF(200, 100), QRectF(0, 0, 200, 100));
    SignalRecorder recorder;
    recorder.record("first", first, &Sheet::magneticGridDefinitionChanged);
    recorder.record("second", second, &Sheet::magneticGridDefinitionChanged);
    // Invalidating one sheet must not reach its neighbour.
    first->invalidateMagneticGrid();
    QCOMPARE(recorder.names(), QStringList{"first"});
    recorder.clear();
    // Setting a grid on the project notifies every sheet in the order they were added, here even
    // the inner page, although it is the cover grid that changes.
    tree.project.setMagnetDefinition(grid(2, 2, 1, 1), true);
    QCOMPARE(recorder.names(), (QStringList{"first", "second"}));
}

// While the item's content is being edited, a sheet offers no lines in either mode. The second
// item is there so that lines would appear if the check for editing were dropped.
void TestSheetGrid::snapLinesInEditMode()
{
    GridTree tree;
    Sheet *sheet = tree.add(Sheet::DoublePage, QSizeF(200, 100), QRectF(0, 0, 200, 100));
    Item *moving = tree.addItem(sheet, QRectF(10, 10, 20, 20));
    tree.addItem(sheet, QRectF(50, 50, 20, 20));
    // Scene and graphics are declared after the tree, so they are destroyed before the item they
    // show.
    GraphicsScene scene(GraphicsScene::EditorContext);
    ItemGraphics graphics(moving, &scene);
    moving->setIsEditing(true);
    for (int mode : {1, 2}) {
        SnapContext context(mode, &graphics);
        sheet->collectSnapLines(context);
        QVERIFY(context.lines().isEmpty());
    }
    moving->setIsEditing(false);
}

// Mode 1 offers the lines of the sheet, of the other items and of the guides. The hidden and the
// locked item must add nothing, and neither must the grid, which is set here for just that reason.
void TestSheetGrid::snapLinesOfSheetAndItems()
{
    GridTree tree;
    Sheet *sheet = tree.add(Sheet::DoublePage, QSizeF(200, 100), QRectF(0, 0, 200, 100));
    Item *moving = tree.addItem(sheet, QRectF(1, 1, 5, 5));
    tree.addItem(sheet, QRectF(10, 20, 40, 30));
    Item *hidden = tree.addItem(sheet, QRectF(60, 60, 5, 5));
    Item *locked = tree.addItem(sheet, QRectF(70, 70, 5, 5));
    Item *turned = tree.addItem(sheet, QRectF(100, 10, 20, 10), 90);
    tree.project.suspendUndo();
    hidden->setIsVisible(false);
    locked->setGeometryLock(true);
    tree.project.resumeUndo();
    tree.project.setMagnetDefinition(grid(2, 1, 0, 0), false);
    auto *line = new ReferenceLine;
    line->setLine(33, true);
    tree.project.addReferenceLine(Sheet::DoublePage, line);

    // A turned item snaps by the upright rectangle around its rotated shape. At 90 degrees the 20
    // x 10 item becomes 10 wide, which is checked below.
    const QRectF t = turned->mappedRect();
    // Kind 1 is vertical and kind 2 horizontal. The sheet lists edge, centre, edge, whereas items
    // list both edges before the centre.
    const Lines sheetLines{{0, 0, 100, 1}, {100, 0, 100, 1}, {200, 0, 100, 1},
                           {0, 0, 200, 2}, {50, 0, 200, 2},  {100, 0, 200, 2}};
    // The item at (10, 20) of 40 x 30 gives x 10, 50 and centre 30, and y 20, 50 and centre 35.
    // The lines run across the whole sheet, not just along the item.
    const Lines itemLines{{10, 0, 100, 1}, {50, 0, 100, 1}, {30, 0, 100, 1},
                          {20, 0, 200, 2}, {50, 0, 200, 2}, {35, 0, 200, 2}};
    const Lines turnedLines{{t.left(), 0, 100, 1}, {t.right(), 0, 100, 1},  {t.center().x(), 0, 100, 1},
                            {t.top(), 0, 200, 2},  {t.bottom(), 0, 200, 2}, {t.center().y(), 0, 200, 2}};
    QCOMPARE(t.width(), 10.0);

    // Lines mode with the changed item's graphics: sheet, other items, reference lines.
    GraphicsScene scene(GraphicsScene::EditorContext);
    ItemGraphics graphics(moving, &scene);
    // The graphics tell the context which item is being changed; that item is left out so that it
    // can't snap to itself.
    SnapContext withGraphics(1, &graphics);
    sheet->collectSnapLines(withGraphics);
    QCOMPARE(recorded(withGraphics), (sheetLines + itemLines + turnedLines + Lines{{33, 0, 200, 66}}));

    // Without graphics every item counts, in either mode, and no reference line is added.
    for (int mode : {1, 2}) {
        SnapContext context(mode, nullptr);
        sheet->collectSnapLines(context);
        // The item at (1, 1) of 5 x 5 now counts too, and comes first among the items because it
        // was added first.
        const Lines movingLines{{1, 0, 100, 1}, {6, 0, 100, 1}, {3.5, 0, 100, 1},
                                {1, 0, 200, 2}, {6, 0, 200, 2}, {3.5, 0, 200, 2}};
        QCOMPARE(recorded(context), sheetLines + movingLines + itemLines + turnedLines);
    }
}

// Mode 2 with graphics offers the grid and the guides, but neither the sheet's centre lines nor
// those of the other item.
void TestSheetGrid::snapLinesOfTheGrid()
{
    GridTree tree;
    Sheet *sheet = tree.add(Sheet::DoublePage, QSizeF(200, 100), QRectF(0, 0, 200, 100));
    Item *moving = tree.addItem(sheet, QRectF(1, 1, 5, 5));
    tree.addItem(sheet, QRectF(10, 20, 40, 30));
    tree.project.setMagnetDefinition(grid(2, 1, 0, 0), false);
    auto *vertical = new ReferenceLine;
    vertical->setLine(44, false);
    tree.project.addReferenceLine(Sheet::FirstPage, vertical);
    GraphicsScene scene(GraphicsScene::EditorContext);
    ItemGraphics graphics(moving, &scene);
    SnapContext context(2, &graphics);
    sheet->collectSnapLines(context);
    // Two columns of 100 without margins or gaps, then the page itself as an area.
    const QList<QRectF> cells{{0, 0, 100, 100}, {100, 0, 100, 100}, {0, 0, 200, 100}};
    Lines expected;
    // Every cell adds left, right, top and bottom with a kind of their own. Coinciding lines are
    // not merged: x 100 appears as the right edge of the first cell and as the left edge of the
    // second.
    for (const QRectF &cell : cells)
        expected += Lines{{cell.left(), 0, 100, 9},
                          {cell.right(), 0, 100, 17},
                          {cell.top(), 0, 200, 6},
                          {cell.bottom(), 0, 200, 34}};
    // A book's double page also shows the guides of its first page.
    expected += Lines{{44, 0, 100, 65}};
    QCOMPARE(recorded(context), expected);
}

void TestSheetGrid::referenceLines()
{
    GridTree book;
    auto add = [&](GridTree &tree, int kind, double pos) {
        auto *line = new ReferenceLine;
        line->setLine(pos, true);
        tree.project.addReferenceLine(kind, line);
        return line;
    };
    ReferenceLine *first = add(book, Sheet::FirstPage, 1);
    ReferenceLine *inner = add(book, Sheet::DoublePage, 2);
    ReferenceLine *last = add(book, Sheet::LastPage, 3);
    ReferenceLine *cover = add(book, Sheet::Cover, 4);
    // The inner pages of a book share their guides. The order is fixed by sheet type, with the
    // double page's first, and not by the order of adding, in which the first page's came before
    // it.
    const QList<ReferenceLine *> shared{inner, first, last};
    QCOMPARE(book.project.referenceLines(Sheet::FirstPage), shared);
    QCOMPARE(book.project.referenceLines(Sheet::DoublePage), shared);
    QCOMPARE(book.project.referenceLines(Sheet::LastPage), shared);
    QCOMPARE(book.project.referenceLines(Sheet::Cover), QList<ReferenceLine *>{cover});
    QCOMPARE(book.project.referenceLines(Sheet::Poster), QList<ReferenceLine *>{});

    GridTree card(9);
    ReferenceLine *outer = add(card, Sheet::FirstAndLast, 5);
    ReferenceLine *cardInner = add(card, Sheet::DoublePage, 6);
    add(card, Sheet::Cover, 7);
    // For this kind of product the cover shows the outer and inner guides, while the line added
    // for the cover itself at 7 is not among them.
    QCOMPARE(card.project.referenceLines(Sheet::Cover), (QList<ReferenceLine *>{outer, cardInner}));

    // Hidden rulers show no guides, and a sheet offers none then.
    UserDefault::instance()->setRulerActive(false);
    QVERIFY(book.project.referenceLines(Sheet::DoublePage).isEmpty());
    Sheet *sheet = book.add(Sheet::DoublePage, QSizeF(200, 100), QRectF(0, 0, 200, 100));
    Item *moving = book.addItem(sheet, QRectF(1, 1, 5, 5));
    GraphicsScene scene(GraphicsScene::EditorContext);
    ItemGraphics graphics(moving, &scene);
    SnapContext context(1, &graphics);
    sheet->collectSnapLines(context);
    // Just the sheet's own three vertical and three horizontal lines are left: the sole item is
    // the one being changed, and the book's guides are hidden.
    QCOMPARE(context.lines().size(), 6);
}

// Spreads measure their lines on the full size of 416 x 156, not on the crop box, so the fold is
// at 208 and the page centres are at 104 and 312.
void TestSheetGrid::snapLinesOfSpreads()
{
    GridTree tree;
    auto *spread = tree.add<DoublePageSheet>(Sheet::DoublePage, QSizeF(416, 156), QRectF(3, 3, 410, 150));
    auto *firstLeaf = tree.add<BookEndLeafSheet>(Sheet::FirstPage, QSizeF(416, 156), QRectF(3, 3, 410, 150));
    auto *lastLeaf = tree.add<BookEndLeafSheet>(Sheet::LastPage, QSizeF(416, 156), QRectF(3, 3, 410, 150));
    const Lines horizontal{{0, 0, 416, 2}, {78, 0, 416, 2}, {156, 0, 416, 2}};
    SnapContext spreadLines(1, nullptr);
    spread->collectSnapLines(spreadLines);
    // The centres of the two pages come last, after the horizontal lines.
    QCOMPARE(recorded(spreadLines), (Lines({{0, 0, 156, 1}, {208, 0, 156, 1}, {416, 0, 156, 1}}) +
                                     horizontal + Lines({{104, 0, 156, 1}, {312, 0, 156, 1}})));
    SnapContext firstLines(1, nullptr);
    firstLeaf->collectSnapLines(firstLines);
    // The first leaf uses just the right half, from the fold at 208 to 416, and the last leaf the
    // left half. Their horizontal lines still span all 416.
    QCOMPARE(recorded(firstLines),
             Lines({{208, 0, 156, 1}, {312, 0, 156, 1}, {416, 0, 156, 1}}) + horizontal);
    SnapContext lastLines(1, nullptr);
    lastLeaf->collectSnapLines(lastLines);
    QCOMPARE(recorded(lastLines), Lines({{0, 0, 156, 1}, {104, 0, 156, 1}, {208, 0, 156, 1}}) + horizontal);
}

void TestSheetGrid::highDpiDisplay()
{
    setDevicePixelRatioOverrideForTesting(1.0);
    QVERIFY(!isHighDpiDisplay());
    // A fractional ratio above 1 already counts as high resolution, and the override must be
    // returned unrounded.
    setDevicePixelRatioOverrideForTesting(1.25);
    QVERIFY(isHighDpiDisplay());
    QCOMPARE(currentDevicePixelRatio(), 1.25);
}

VELMORA_TEST_MAIN(TestSheetGrid)
#include "tst_sheetgrid.moc"
