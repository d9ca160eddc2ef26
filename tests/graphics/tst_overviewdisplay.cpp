// The page overview: tile sizes and the grid for the viewport and zoom, degenerate projects, drop
// places and the insertion marker, keyboard navigation and Shift ranges, following the sheet list
// and tiles that show model changes without being refreshed.
#include "ProductFixture.h"
#include "ReferenceImage.h"
#include "SignalRecorder.h"
#include "TestMain.h"

#include "graphics/DrawingView.h"
#include "graphics/GraphicsScene.h"
#include "graphics/OverviewDisplayGraphics.h"
#include "graphics/PreviewSheetGraphics.h"
#include "graphics/PreviewSheetThumbGraphics.h"
#include "graphics/SheetDragIndicatorGraphics.h"
#include "graphics/SheetGraphics.h"
#include "graphics/SheetOrbit.h"
#include "model/ImageItem.h"
#include "model/Layer.h"
#include "model/Project.h"
#include "model/Sheet.h"

#include <QGraphicsOpacityEffect>
#include <QGraphicsSceneMouseEvent>
#include <QKeyEvent>
#include <QScrollBar>
#include <QSignalSpy>

#include <cmath>
#include <memory>

using namespace velmora::test;

namespace {

// A project of `count` sheets with the crop box size of each (the last one repeated), of a
// product kind, shown in a drawing view that is not laid out by itself.
struct OverviewFixture
{
    // Builds the whole chain from product to overview but calls no layout, so a test can look at
    // the state before the first layout. Tests that need a grid call `layout` themselves with a
    // viewport size and zoom, or show the view and call `relayout`.
    OverviewFixture(int kind, int count, const QList<QSizeF> &crops = {QSizeF(210, 297)},
                    int type = Sheet::DoublePage)
    {
        product = makeProductOfKind(kind);
        project.setProduct(product.get());
        for (int i = 0; i < count; ++i) {
            // Beyond the end of the list the last size is used, so 8 sheets with one crop size are
            // all alike. `constLast` needs at least one entry, even for a project without sheets.
            const QSizeF crop = crops.value(i, crops.constLast());
            auto *sheet = new Sheet;
            // The crop box starts at the origin and fills the sheet, so there is no bleed and tile
            // proportions follow from `crop` alone.
            sheet->initialize(type, crop, QRectF(QPointF(0, 0), crop));
            project.addSheet(sheet);
        }
        // `constFirst` must not be called on an empty list, and one of the degenerate projects has
        // no sheets.
        if (count > 0)
            project.setCurrentSheet(project.sheets().constFirst());
        project.connectToRoot();
        view = std::make_unique<DrawingView>(&project);
        scene = view->graphicsScene();
        overview = scene->overviewDisplay();
        scene->setDisplayMode(GraphicsScene::OverviewMode, true);
    }
    ~OverviewFixture()
    {
        // The view goes first because it was built on the project, and with it goes its scene. The
        // product is taken out of the project while both still exist.
        view.reset();
        project.setProduct(nullptr);
    }
    PreviewSheetGraphics *tile(int index) const { return overview->previewSheetForIndex(index); }
    // The tile's placed rectangle (its outline path's bounds) in layer coordinates.
    QRectF tileRect(int index) const { return tile(index)->path().boundingRect(); }
    QList<int> selected() const { return overview->selectedIndexes(); }
    // Replaces the selection: tiles whose index is not in the list are deselected. It works on the
    // tiles directly, without the scene's own selection function, so it can set up a start state
    // for testing that function or the keys.
    void select(const QList<int> &indexes)
    {
        for (PreviewSheetGraphics *t : overview->previewSheets())
            t->setSelected(indexes.contains(t->index()));
    }

    // Members are destroyed in reverse order, so the product outlives the project that refers to
    // it, and the project outlives the view.
    std::unique_ptr<Product> product;
    Project project;
    std::unique_ptr<DrawingView> view;
    // Both pointers are borrowed from the view and must not be used once it is gone.
    GraphicsScene *scene = nullptr;
    OverviewDisplayGraphics *overview = nullptr;
};

// Kinds that lead to different tiles. In tileSize_data the height of a book tile follows the crop
// box, the poster and the photo print get a square picture area, and the photo print's column
// count also depends on the number of sheets.
constexpr int kBook = 1;
constexpr int kWired = 4;
constexpr int kPoster = 11;
constexpr int kPhotoPrint = 23;

// The expected values are written with two decimals, so an exact comparison would fail: 214 × 297
// / 210 + 30 is 332.657, against 332.66 in the table.
bool near(double a, double b)
{
    return std::abs(a - b) < 0.01;
}

} // namespace

// Each test builds its own fixture, so selection, layout and stored drop place never carry over
// from one row or test to the next.
class TestOverviewDisplay : public QObject
{
    Q_OBJECT

private slots:
    void tileSize_data();
    void tileSize();
    void gridOfTheExample();
    void degenerateProjects_data();
    void degenerateProjects();
    void dropIndexAt_data();
    void dropIndexAt();
    void dropIndexBeforeLayoutKeepsTheStoredPlace();
    void dropIndexInOneColumn();
    void dragIndicator_data();
    void dragIndicator();
    void dragIndicatorAfterTilesWereRemoved();
    void keyboard_data();
    void keyboard();
    void keysReachTheOverviewThroughTheScene();
    void shiftClick_data();
    void shiftClick();
    void selectionThroughTheScene();
    void selectedTilesComeInPageOrder_data();
    void selectedTilesComeInPageOrder();
    void followsTheSheetList();
    void tilesShowModelChangesWithoutRefresh();
    void backgroundShowsWhereSheetsDoNotCover_data();
    void backgroundShowsWhereSheetsDoNotCover();
};

void TestOverviewDisplay::tileSize_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<int>("sheets");
    QTest::addColumn<QSizeF>("crop");
    QTest::addColumn<double>("zoom");
    QTest::addColumn<double>("width");
    QTest::addColumn<double>("height");
    QTest::addColumn<int>("columns");
    const QSizeF a4(210, 297);
    // The width of 940 is shared by four tiles with three gaps of 28: (940 - 84) / 4 = 214. The
    // height is the picture area in the proportions of the crop box plus a caption of 30: 214 ×
    // 297 / 210 + 30 = 332.66.
    QTest::newRow("zoom 1: four columns") << kBook << 8 << a4 << 1.0 << 214.0 << 332.66 << 4;
    QTest::newRow("zoom 2: half the width") << kBook << 8 << a4 << 2.0 << 456.0 << 674.91 << 2;
    // The zoom is limited to the range from 1 to 2, so this row repeats the numbers of zoom 2 and
    // the next one those of zoom 1.
    QTest::newRow("zoom 3 as 2") << kBook << 8 << a4 << 3.0 << 456.0 << 674.91 << 2;
    QTest::newRow("zoom 0.5 as 1") << kBook << 8 << a4 << 0.5 << 214.0 << 332.66 << 4;
    // (940 - 2 × 28) / 3 = 294.67; photo prints get a square picture area.
    QTest::newRow("fixed count, 3 sheets") << kPhotoPrint << 3 << a4 << 1.0 << 294.67 << 324.67 << 3;
    // Two columns at most: (940 - 28) / 2 = 456.
    QTest::newRow("fixed count, 1 sheet") << kPhotoPrint << 1 << a4 << 1.0 << 456.0 << 486.0 << 2;
    // The poster's picture area is square: height = width + caption.
    QTest::newRow("portrait poster") << kPoster << 8 << a4 << 1.0 << 214.0 << 244.0 << 4;
    // The same width with the sides of the crop box exchanged: 214 × 210 / 297 + 30 = 181.31.
    QTest::newRow("landscape book") << kBook << 8 << QSizeF(297, 210) << 1.0 << 214.0 << 181.31 << 4;
}

void TestOverviewDisplay::tileSize()
{
    QFETCH(int, kind);
    QFETCH(int, sheets);
    QFETCH(QSizeF, crop);
    QFETCH(double, zoom);
    QFETCH(double, width);
    QFETCH(double, height);
    QFETCH(int, columns);
    OverviewFixture page(kind, sheets, {crop});
    // The size is checked twice: first as the plain calculation for a grid width of 940, then on
    // the placed tiles. A viewport of 1000 leaves that same 940 after a margin of 30 on each side.
    const auto size = page.overview->previewSheetSize(940, zoom);
    QVERIFY2(near(size.width, width), qPrintable(QString::number(size.width)));
    QVERIFY2(near(size.height, height), qPrintable(QString::number(size.height)));
    QCOMPARE(size.columns, columns);
    page.overview->layout(QSize(1000, 800), zoom);
    QCOMPARE(page.overview->columns(), columns);
    QVERIFY(near(page.tileRect(0).width(), width));
    QVERIFY(near(page.tileRect(0).height(), height));
}

void TestOverviewDisplay::gridOfTheExample()
{
    OverviewFixture page(kBook, 8);
    // Before the first layout there is no grid, which both counts report as -1.
    QCOMPARE(page.overview->columns(), -1);
    QCOMPARE(page.overview->rows(), -1);
    page.overview->layout(QSize(1000, 800), 1.0);
    QCOMPARE(page.overview->columns(), 4);
    QCOMPARE(page.overview->rows(), 2);
    // The layer starts at the margins (30, 10). Two rows with a pitch of 342.66 take 685.31, and
    // the expected height is the next whole number, 686.
    QCOMPARE(page.overview->rect(), QRectF(30, 10, 940, 686));
    QVERIFY(near(page.tileRect(0).x(), 30));
    // One tile and one gap further: 30 + 214 + 28 = 272. Tile 4 starts the second row, so it is
    // back at x 30, and its y is 10 + 332.66 + 10 = 352.66.
    QVERIFY(near(page.tileRect(1).x(), 272));
    QVERIFY(near(page.tileRect(0).y(), 10));
    QVERIFY(near(page.tileRect(4).x(), 30));
    QVERIFY(near(page.tileRect(4).y(), 352.66));
    // The view's scene rectangle follows the layer's right and bottom edges.
    page.view->resize(1000 + page.view->verticalScrollBar()->sizeHint().width(), 800);
    // The row table must agree with the placed tiles, since the drop marker is positioned from it.
    QCOMPARE(page.overview->rowPreviewSheets(0).size(), 4);
    QCOMPARE(page.overview->rowPreviewSheets(1).size(), 4);
}

void TestOverviewDisplay::degenerateProjects_data()
{
    QTest::addColumn<int>("sheets");
    QTest::addColumn<QList<QSizeF>>("crops");
    QTest::addColumn<int>("viewport");
    QTest::addColumn<int>("rows");
    QTest::newRow("no sheets") << 0 << QList<QSizeF>{QSizeF(210, 297)} << 1000 << 0;
    // Each kind of empty crop box occurs once: no width, no height and neither. The usable fourth
    // sheet shows that they do not spoil the common tile size.
    QTest::newRow("crop boxes of size 0 among others")
        << 4 << QList<QSizeF>{QSizeF(0, 297), QSizeF(210, 0), QSizeF(0, 0), QSizeF(210, 297)} << 1000 << 1;
    QTest::newRow("only empty crop boxes") << 3 << QList<QSizeF>{QSizeF(0, 0)} << 1000 << 1;
    // At four columns 1000 sheets need 250 rows.
    QTest::newRow("1000 sheets") << 1000 << QList<QSizeF>{QSizeF(210, 297)} << 1000 << 250;
    // The margins take 60, so a viewport of 40 leaves less than nothing. The grid must then fall
    // back to a single column, one row for each of the 5 sheets.
    QTest::newRow("viewport narrower than the margins") << 5 << QList<QSizeF>{QSizeF(210, 297)} << 40 << 5;
}

void TestOverviewDisplay::degenerateProjects()
{
    QFETCH(int, sheets);
    QFETCH(QList<QSizeF>, crops);
    QFETCH(int, viewport);
    QFETCH(int, rows);
    OverviewFixture page(kBook, sheets, crops);
    page.overview->layout(QSize(viewport, 800), 1.0);
    // At least one column is required even without sheets, where the number of rows is 0.
    QVERIFY(page.overview->columns() >= 1);
    QCOMPARE(page.overview->rows(), rows);
    const QRectF layer = page.overview->rect();
    // Dividing by a side of length 0 would give infinity or NaN, and `isfinite` rejects both. The
    // loop below repeats the check for each tile and its thumbnail, because a bad value there need
    // not show in the size of the layer.
    QVERIFY(std::isfinite(layer.width()) && std::isfinite(layer.height()));
    QVERIFY(layer.height() >= 0);
    for (PreviewSheetGraphics *tile : page.overview->previewSheets()) {
        const QRectF r = tile->path().boundingRect();
        QVERIFY(std::isfinite(r.x()) && std::isfinite(r.y()) && std::isfinite(r.width()) &&
                std::isfinite(r.height()));
        const QRectF thumb = tile->thumb()->rect();
        QVERIFY(std::isfinite(thumb.width()) && std::isfinite(thumb.height()));
    }
    // No drop place lies outside the list.
    const int index = page.overview->dropIndexAt(QPointF(35, 20));
    // -1 stands for no drop place, and `sheets` itself is valid as the place after the last sheet.
    QVERIFY(index >= -1 && index <= sheets);
}

void TestOverviewDisplay::dropIndexAt_data()
{
    QTest::addColumn<QPointF>("point");
    QTest::addColumn<int>("index");
    // The grid of the example: tiles at x 30 + k × 242, 214 wide; rows 342.66 apart.
    QTest::newRow("left half of tile 0") << QPointF(60, 100) << 0;
    // Tile 0 reaches from 30 to 244 with its middle at 137. A point at 60 therefore means before
    // it (0), one at 220 after it (1).
    QTest::newRow("right half of tile 0") << QPointF(220, 100) << 1;
    QTest::newRow("right half of tile 2") << QPointF(700, 100) << 3;
    // Tile 3 reaches from 756 to 970, so 950 lies in its right half. The answer 4 is also the
    // place before the first tile of the next row, and the row of the point decides where the
    // marker is drawn.
    QTest::newRow("right half of the row's last tile") << QPointF(950, 100) << 4;
    QTest::newRow("left half of the second row's first tile") << QPointF(60, 450) << 4;
    QTest::newRow("right half of the last tile") << QPointF(950, 450) << 8;
    // A point below all rows counts as the end of the list, which is 8 for 8 sheets.
    QTest::newRow("below every probe") << QPointF(500, 2000) << 8;
}

void TestOverviewDisplay::dropIndexAt()
{
    QFETCH(QPointF, point);
    QFETCH(int, index);
    OverviewFixture page(kBook, 8);
    page.overview->layout(QSize(1000, 800), 1.0);
    QCOMPARE(page.overview->dropIndexAt(point), index);
    // The call with a point also stores the place. `dropIndex` answers from that stored place, and
    // so must give the same number without a point.
    QCOMPARE(page.overview->dropIndex(), index);
}

void TestOverviewDisplay::dropIndexBeforeLayoutKeepsTheStoredPlace()
{
    OverviewFixture page(kBook, 8);
    // Without a grid no place can be found. The stored row and column stay at -1, and the marker
    // must remain hidden even when it is asked to show.
    QCOMPARE(page.overview->dropIndexAt(QPointF(60, 100)), -1);
    QCOMPARE(page.overview->dropRow(), -1);
    QCOMPARE(page.overview->dropColumn(), -1);
    QCOMPARE(page.overview->dropIndex(), -1);
    page.overview->updateDragIndicator(true);
    QVERIFY(!page.overview->dragIndicator()->isVisible());
}

void TestOverviewDisplay::dropIndexInOneColumn()
{
    // A viewport that leaves room for one tall column only: minW = 80 / 297 × 2970 > half.
    OverviewFixture page(kBook, 3, {QSizeF(2970, 297)});
    // The narrowest allowed tile would be 800 wide here, more than the whole viewport, so the grid
    // keeps to one column.
    page.overview->layout(QSize(600, 800), 1.0);
    QCOMPARE(page.overview->columns(), 1);
    const QRectF first = page.tileRect(0);
    // The left half of a cell answers the tile, the right half the one after it.
    QCOMPARE(page.overview->dropIndexAt(QPointF(first.left() + 5, first.center().y())), 0);
    // Insertion is still decided by left and right in a single column, although the tiles lie
    // below each other: the right half of tile 0 answers 1.
    QCOMPARE(page.overview->dropIndexAt(QPointF(first.right() - 5, first.center().y())), 1);
    // In one column a point below the tiles gives -1, unlike the grid of four columns in
    // dropIndexAt_data, where it gives the end of the list.
    QCOMPARE(page.overview->dropIndexAt(QPointF(first.center().x(), 5000)), -1);
}

void TestOverviewDisplay::dragIndicator_data()
{
    QTest::addColumn<QPointF>("point");
    QTest::addColumn<bool>("shown");
    QTest::addColumn<int>("before");
    QTest::addColumn<int>("after");
    // before / after: the tiles whose thumbnails give the marker's place (-1: none).
    QTest::newRow("between tiles 0 and 1") << QPointF(220, 100) << true << 0 << 1;
    // The drop index is 4, but tile 4 lies in the next row. The marker stays in the row of the
    // point, so it has a neighbour before it (3) and none after it.
    QTest::newRow("only before: after the row's last") << QPointF(950, 100) << true << 3 << -1;
    QTest::newRow("only after: before the first") << QPointF(60, 100) << true << -1 << 0;
    QTest::newRow("below every probe: after the last") << QPointF(500, 2000) << true << 7 << -1;
}

void TestOverviewDisplay::dragIndicator()
{
    QFETCH(QPointF, point);
    QFETCH(bool, shown);
    QFETCH(int, before);
    QFETCH(int, after);
    OverviewFixture page(kBook, 8);
    page.overview->layout(QSize(1000, 800), 1.0);
    // The order matters: this call stores the place, and updateDragIndicator then draws the marker
    // at the stored place without being given a point.
    page.overview->dropIndexAt(point);
    page.overview->updateDragIndicator(true);
    SheetDragIndicatorGraphics *marker = page.overview->dragIndicator();
    QCOMPARE(marker->isVisible(), shown);
    if (!shown)
        return;
    // The marker is positioned in the coordinates of the overview, so the bounds of a thumbnail
    // have to be mapped there from the thumbnail's own system before they can be compared.
    auto thumbRect = [&page](int index) {
        PreviewSheetThumbGraphics *thumb = page.tile(index)->thumb();
        return page.overview->mapRectFromItem(thumb, thumb->boundingRect());
    };
    double x = 0;
    QRectF reference;
    if (before >= 0 && after >= 0) {
        const QRectF a = thumbRect(before);
        const QRectF b = thumbRect(after);
        // Between two tiles the marker stands in the middle of the gap between the thumbnails, not
        // between the outlines of the tiles. It runs from the top of the left one to the bottom of
        // the right one.
        x = a.right() + (b.left() - a.right()) * 0.5;
        reference = QRectF(QPointF(x, a.top()), QPointF(x, b.bottom()));
    } else if (before >= 0) {
        reference = thumbRect(before);
        // With one neighbour the marker stands 10 beside its thumbnail, to the right here and to
        // the left in the branch below, and takes over its top and height.
        x = reference.right() + 10;
    } else {
        reference = thumbRect(after);
        x = reference.left() - 10;
    }
    QVERIFY(near(marker->pos().x(), x));
    QVERIFY(near(marker->pos().y(), reference.top()));
    QVERIFY(near(marker->markerHeight(), reference.height()));
    // Passing false hides the marker again, whatever place is stored.
    page.overview->updateDragIndicator(false);
    QVERIFY(!marker->isVisible());
}

void TestOverviewDisplay::dragIndicatorAfterTilesWereRemoved()
{
    // Removing tiles drops them from the row table at once: the marker never reads a deleted
    // tile, and a row without tiles hides it.
    OverviewFixture page(kBook, 8);
    page.overview->layout(QSize(1000, 800), 1.0);
    // The stored place is the start of the second row. The tiles of exactly that row are removed
    // next, so the place then refers to an empty row.
    QCOMPARE(page.overview->dropIndexAt(QPointF(60, 450)), 4);
    const QList<Sheet *> sheets = page.project.sheets();
    // The tiles are removed from the overview directly. The project keeps its 8 sheets, so this
    // tests the row table alone, with no new layout in between.
    page.overview->removePreviewSheets(sheets.mid(4));
    QVERIFY(page.overview->rowPreviewSheets(1).isEmpty());
    page.overview->updateDragIndicator(true);
    QVERIFY(!page.overview->dragIndicator()->isVisible());
    QCOMPARE(page.overview->previewSheets().size(), 4);
}

void TestOverviewDisplay::keyboard_data()
{
    QTest::addColumn<QList<int>>("selection");
    QTest::addColumn<int>("key");
    QTest::addColumn<QList<int>>("expected");
    QTest::addColumn<int>("opened");
    // 8 tiles in 4 columns.
    QTest::newRow("no selection, Right") << QList<int>{} << int(Qt::Key_Right) << QList<int>{0} << -1;
    // D has two meanings: without a selection it selects the first tile, as here, and with one it
    // opens a sheet, as in a row further down. An `opened` of -1 means that no sheet may be
    // opened.
    QTest::newRow("no selection, D") << QList<int>{} << int(Qt::Key_D) << QList<int>{0} << -1;
    QTest::newRow("Right") << QList<int>{1} << int(Qt::Key_Right) << QList<int>{2} << -1;
    QTest::newRow("Right on the last") << QList<int>{7} << int(Qt::Key_Right) << QList<int>{7} << -1;
    QTest::newRow("Left") << QList<int>{5} << int(Qt::Key_Left) << QList<int>{4} << -1;
    QTest::newRow("Left on the first") << QList<int>{0} << int(Qt::Key_Left) << QList<int>{0} << -1;
    // Up and Down move by the number of columns: 5 - 4 = 1 here and 2 + 4 = 6 below. Where no such
    // tile exists the selection stays as it is, without wrapping round.
    QTest::newRow("Up") << QList<int>{5} << int(Qt::Key_Up) << QList<int>{1} << -1;
    QTest::newRow("Up in the first row") << QList<int>{2} << int(Qt::Key_Up) << QList<int>{2} << -1;
    QTest::newRow("Down") << QList<int>{2} << int(Qt::Key_Down) << QList<int>{6} << -1;
    QTest::newRow("Down in the last row") << QList<int>{6} << int(Qt::Key_Down) << QList<int>{6} << -1;
    // From a selection of several tiles, Right starts at the last one (2 + 1 = 3) and Left at the
    // first (1 - 1 = 0). The result is a single tile.
    QTest::newRow("range, Right from the last")
        << QList<int>{1, 2} << int(Qt::Key_Right) << QList<int>{3} << -1;
    QTest::newRow("range, Left from the first")
        << QList<int>{1, 2} << int(Qt::Key_Left) << QList<int>{0} << -1;
    // Opening leaves the selection as it is, and of several selected tiles the last one is opened.
    QTest::newRow("D opens the last selected") << QList<int>{1, 3} << int(Qt::Key_D) << QList<int>{1, 3} << 3;
    QTest::newRow("Return opens") << QList<int>{2} << int(Qt::Key_Return) << QList<int>{2} << 2;
    QTest::newRow("keypad Enter does not") << QList<int>{2} << int(Qt::Key_Enter) << QList<int>{2} << -1;
    QTest::newRow("other keys nothing") << QList<int>{2} << int(Qt::Key_X) << QList<int>{2} << -1;
}

void TestOverviewDisplay::keyboard()
{
    QFETCH(QList<int>, selection);
    QFETCH(int, key);
    QFETCH(QList<int>, expected);
    QFETCH(int, opened);
    OverviewFixture page(kBook, 8);
    page.overview->layout(QSize(1000, 800), 1.0);
    page.select(selection);
    // The spy is attached before the key is pressed, so it sees a signal sent from within
    // `keyPress`.
    QSignalSpy display(page.overview, &OverviewDisplayGraphics::displaySheet);
    QKeyEvent event(QEvent::KeyPress, key, Qt::NoModifier);
    page.overview->keyPress(&event);
    QCOMPARE(page.selected(), expected);
    // Checks the number of signals before reading the first one, so a missing signal fails here
    // instead of reading from an empty list.
    QCOMPARE(display.size(), opened >= 0 ? 1 : 0);
    if (opened >= 0)
        QCOMPARE(display.at(0).at(0).value<Sheet *>(), page.project.sheets().at(opened));
}

void TestOverviewDisplay::keysReachTheOverviewThroughTheScene()
{
    // The scene hands the overview keys to the layer in mode 0, and the view follows the new
    // tile.
    OverviewFixture page(kBook, 20);
    // At a height of 400 little more than one row fits, so the tile reached in the end lies
    // outside the view unless the view scrolls to it.
    page.view->resize(1000, 400);
    page.view->show();
    QVERIFY(QTest::qWaitForWindowExposed(page.view.get()));
    page.view->relayout(true);
    QCOMPARE(page.scene->displayMode(), int(GraphicsScene::OverviewMode));
    page.select({0});
    QKeyEvent down(QEvent::KeyPress, Qt::Key_Down, Qt::NoModifier);
    // `sendEvent` delivers at once, so each press starts from the result of the one before: 0, 4,
    // 8, 12, 16.
    for (int i = 0; i < 4; ++i)
        QCoreApplication::sendEvent(page.scene, &down);
    QCOMPARE(page.selected(), QList<int>{16});
    // The visible part is taken from the viewport and mapped to the scene, the system into which
    // the middle of the tile is mapped as well.
    const QRectF visible = page.view->mapToScene(page.view->viewport()->rect()).boundingRect();
    QVERIFY(visible.contains(page.overview->mapToScene(page.tileRect(16).center())));
    // A key event starts out accepted, so this holds as long as no handler on the way has ignored
    // it.
    QVERIFY(down.isAccepted());
}

void TestOverviewDisplay::shiftClick_data()
{
    QTest::addColumn<QList<int>>("selection");
    QTest::addColumn<int>("clicked");
    QTest::addColumn<int>("modifiers");
    QTest::addColumn<QList<int>>("expected");
    const int shift = int(Qt::ShiftModifier);
    // A Shift click on a tile after the last selected one keeps the selection and fills it up to
    // the click: 3, 4 and 5 join 1 and 2.
    QTest::newRow("beyond the last: range added")
        << QList<int>{1, 2} << 5 << shift << QList<int>{1, 2, 3, 4, 5};
    // The range runs from the clicked tile to the first selected one, 1 to 3. Tile 5 was selected
    // further on and is dropped.
    QTest::newRow("before the first: up to it, rest deselected")
        << QList<int>{3, 5} << 1 << shift << QList<int>{1, 2, 3};
    // The click ends the selection at the clicked tile: 2 and 3 stay, 4 and 5 go.
    QTest::newRow("inside: the tail deselected") << QList<int>{2, 3, 4, 5} << 3 << shift << QList<int>{2, 3};
    QTest::newRow("on the last: nothing") << QList<int>{2, 4} << 4 << shift << QList<int>{2, 4};
    QTest::newRow("no selection: nothing") << QList<int>{} << 4 << shift << QList<int>{};
    // The range applies to Shift alone. With Ctrl held as well, the press must leave the selection
    // untouched.
    QTest::newRow("Shift with Ctrl: nothing")
        << QList<int>{1} << 4 << (shift | int(Qt::ControlModifier)) << QList<int>{1};
}

void TestOverviewDisplay::shiftClick()
{
    QFETCH(QList<int>, selection);
    QFETCH(int, clicked);
    QFETCH(int, modifiers);
    QFETCH(QList<int>, expected);
    OverviewFixture page(kBook, 8);
    page.overview->layout(QSize(1000, 800), 1.0);
    page.select(selection);
    // Through the scene's press handling, as a Shift click arrives.
    QGraphicsSceneMouseEvent press(QEvent::GraphicsSceneMousePress);
    // The press carries scene coordinates, while `tileRect` answers in those of the layer.
    press.setScenePos(page.overview->mapToScene(page.tileRect(clicked).center()));
    press.setButton(Qt::LeftButton);
    press.setButtons(Qt::LeftButton);
    press.setModifiers(Qt::KeyboardModifiers(modifiers));
    QCoreApplication::sendEvent(page.scene, &press);
    QCOMPARE(page.selected(), expected);
}

void TestOverviewDisplay::selectedTilesComeInPageOrder_data()
{
    QTest::addColumn<int>("count");
    // Selected page indexes, in the order of selecting.
    QTest::addColumn<QList<int>>("selection");
    QTest::newRow("six pages, backwards") << 6 << QList<int>{5, 3, 1, 0};
    QList<int> every;
    // 37 and 60 have no common divisor, so each index from 0 to 59 comes up exactly once, in the
    // order 0, 37, 14, 51, 28 and so on.
    for (int i = 0; i < 60; ++i)
        every.append((i * 37) % 60);
    QTest::newRow("sixty pages, all, scattered") << 60 << every;
    QList<int> backwards;
    // Gives 149, 146 and so on down to 2, which is 50 pages with gaps between them, selected from
    // the end.
    for (int i = 149; i >= 0; i -= 3)
        backwards.append(i);
    QTest::newRow("150 pages, every third, backwards") << 150 << backwards;
}

void TestOverviewDisplay::selectedTilesComeInPageOrder()
{
    QFETCH(int, count);
    QFETCH(QList<int>, selection);
    OverviewFixture page(kBook, count);
    page.overview->layout(QSize(1000, 800), 1.0);
    const QList<Sheet *> sheets = page.project.sheets();
    // The tiles are selected one by one in the order of the list, so a result in the order of
    // selecting would differ from the page order.
    for (int index : selection)
        page.tile(index)->setSelected(true);
    QList<int> expected = selection;
    std::sort(expected.begin(), expected.end());
    QList<Sheet *> expectedSheets;
    for (int index : std::as_const(expected))
        expectedSheets.append(sheets.at(index));
    QList<Sheet *> fromTiles;
    // The tiles and the orbits are asked through two separate functions, one of the overview and
    // one of the scene. Both must give the page order.
    for (const PreviewSheetGraphics *tile : page.overview->selectedPreviewSheets())
        fromTiles.append(tile->sheet());
    QCOMPARE(fromTiles, expectedSheets);
    QList<Sheet *> fromOrbits;
    for (SheetOrbit *orbit : page.scene->selectedOverviewOrbits())
        fromOrbits.append(orbit->sheet());
    QCOMPARE(fromOrbits, expectedSheets);
}

void TestOverviewDisplay::selectionThroughTheScene()
{
    // Sheets are selected through their tiles in the overview only, announced once; the selected
    // orbits come in project order whatever the order of the call.
    OverviewFixture page(kBook, 6);
    page.overview->layout(QSize(1000, 800), 1.0);
    const QList<Sheet *> sheets = page.project.sheets();
    SignalRecorder recorder;
    recorder.record(QStringLiteral("selection"), page.scene, &QGraphicsScene::selectionChanged);
    page.scene->selectOverviewSheets({sheets.at(4), sheets.at(1)});
    // The extra parentheses keep the macro from taking the comma inside the braces as a separator
    // between its arguments.
    QCOMPARE(page.selected(), (QList<int>{1, 4}));
    // Two tiles change their state, yet the signal may come once, so listeners do not see a
    // half-finished selection.
    QCOMPARE(recorder.count(QStringLiteral("selection")), 1);
    QList<Sheet *> ordered;
    for (SheetOrbit *orbit : page.scene->selectedOverviewOrbits())
        ordered.append(orbit->sheet());
    QCOMPARE(ordered, (QList<Sheet *>{sheets.at(1), sheets.at(4)}));
    // Again: exactly the sheets given.
    recorder.clear();
    page.scene->selectOverviewSheets({sheets.at(2)});
    QCOMPARE(page.selected(), QList<int>{2});
    // Three tiles change here, since 1 and 4 are deselected and 2 is selected, and still one
    // signal is expected.
    QCOMPARE(recorder.count(QStringLiteral("selection")), 1);

    // Outside the overview nothing happens at all, not even clearing.
    page.scene->setDisplayMode(GraphicsScene::SingleSheetMode, true);
    // A selected item that has nothing to do with the overview. If the call cleared the scene's
    // selection before looking at the display mode, this item would lose its selection.
    auto *other = page.scene->addRect(QRectF(0, 0, 10, 10));
    other->setFlag(QGraphicsItem::ItemIsSelectable);
    other->setSelected(true);
    // Selecting the rectangle has itself sent a signal, so the record is cleared before the call
    // under test.
    recorder.clear();
    page.scene->selectOverviewSheets({sheets.at(0)});
    QCOMPARE(page.scene->selectedItems(), QList<QGraphicsItem *>{other});
    QVERIFY(page.selected().isEmpty());
    QVERIFY(recorder.emissions().isEmpty());
}

void TestOverviewDisplay::followsTheSheetList()
{
    OverviewFixture page(kWired, 4);
    QSignalSpy display(page.overview, &OverviewDisplayGraphics::displaySheet);
    auto *added = new Sheet;
    added->initialize(Sheet::DoublePage, QSizeF(210, 297), QRectF(0, 0, 210, 297));
    page.project.suspendUndo();
    page.project.insertSheet(1, added);
    page.project.resumeUndo();
    QCOMPARE(page.overview->previewSheets().size(), 5);
    PreviewSheetGraphics *tile = page.tile(1);
    QVERIFY(tile);
    QCOMPARE(tile->sheet(), added);
    // The new tile is wired to the layer's signal.
    emit tile->displaySheet(added);
    QCOMPARE(display.size(), 1);
    QCOMPARE(display.at(0).at(0).value<Sheet *>(), added);
    // The insertion at 1 has pushed the former last sheet from index 3 to 4, and its tile must
    // answer to the new index.
    QCOMPARE(page.tile(4)->sheet(), page.project.sheets().at(4));

    // Moves: the stored indexes follow.
    const QList<Sheet *> before = page.project.sheets();
    // The target counts in the list as it is before the move. Taking out sheet 0 shifts the rest
    // down by one, so the place before index 4 becomes index 3.
    page.project.moveSheetsTo(4, {before.at(0)});
    QCOMPARE(page.project.sheets().at(3), before.at(0));
    for (int i = 0; i < 5; ++i)
        QCOMPARE(page.tile(i)->sheet(), page.project.sheets().at(i));

    // Removed sheets lose their tiles.
    QPointer<Sheet> gone = page.project.sheets().at(2);
    page.project.removeSheets({gone.data()});
    QCOMPARE(page.overview->previewSheets().size(), 4);
    for (PreviewSheetGraphics *t : page.overview->previewSheets())
        QVERIFY(t->sheet() != gone);
    // With 5 sheets there would be two rows. The 4 that are left fill exactly one, so the removed
    // tile no longer takes up a cell.
    page.overview->layout(QSize(1000, 800), 1.0);
    QCOMPARE(page.overview->rows(), 1);
    // The sheet may live on after its removal. Without a parent nothing else here would delete it,
    // and the QPointer is null if it is already gone.
    if (gone && !gone->parent())
        delete gone.data();
}

void TestOverviewDisplay::tilesShowModelChangesWithoutRefresh()
{
    OverviewFixture page(kBook, 2, {QSizeF(200, 200)});
    Sheet *sheet = page.project.sheets().constFirst();
    // An empty image box: its grey placeholder shows where it lies.
    auto *item = new ImageItem;
    item->initialize(QPointF(20, 20), QSizeF(60, 60));
    page.project.suspendUndo();
    sheet->contentLayer()->addItem(item);
    page.project.resumeUndo();
    page.view->resize(640, 480);
    page.view->show();
    QVERIFY(QTest::qWaitForWindowExposed(page.view.get()));
    page.view->relayout(true);
    PreviewSheetGraphics *tile = page.tile(0);
    const QRectF region = page.overview->mapRectToScene(tile->thumb()->rect());
    const QSize size(128, 128);
    // The sheet's orbit is placed on its tile some time after the layout, so the test keeps the
    // event loop running until it is there. Rendering earlier could show a tile without its sheet.
    QTRY_VERIFY(page.scene->findSheetOrbit(sheet) &&
                page.scene->findSheetOrbit(sheet)->parentItem() == tile->thumb());
    const QImage before = renderSceneRegion(page.scene, region, size);
    VELMORA_COMPARE_REFERENCE(before, "graphics/reference/overview_tile_before.png");

    // A change made in the overview shows at the next paint.
    page.project.suspendUndo();
    // The box covers 20 to 80 before and 110 to 170 afterwards in both directions. The two places
    // do not overlap and both lie on the sheet of 200.
    item->setPos(QPointF(110, 110));
    page.project.resumeUndo();
    const QImage moved = renderSceneRegion(page.scene, region, size);
    VELMORA_COMPARE_REFERENCE(moved, "graphics/reference/overview_tile_after.png");
    // Both images are compared with references, and this makes sure that they really differ, so an
    // unchanged tile cannot pass.
    QVERIFY(moved != before);

    // A change made in single-sheet mode shows once the overview is back, without a refresh.
    page.scene->setDisplayMode(GraphicsScene::SingleSheetMode, true);
    page.view->relayout(true);
    page.project.suspendUndo();
    // Moves the box back to where it started while the tile is not on display. The overview must
    // then match the first reference again. A tile that kept its old picture would still show the
    // second one.
    item->setPos(QPointF(20, 20));
    page.project.resumeUndo();
    page.scene->setDisplayMode(GraphicsScene::OverviewMode, true);
    page.view->relayout(true);
    const QImage back = renderSceneRegion(page.scene, region, size);
    VELMORA_COMPARE_REFERENCE(back, "graphics/reference/overview_tile_before.png");
}

void TestOverviewDisplay::backgroundShowsWhereSheetsDoNotCover_data()
{
    QTest::addColumn<int>("change");
    QTest::addColumn<int>("pageGrey");
    // The first tile's page middle: white, white at half opacity over the grey, or the grey.
    QTest::newRow("plain") << 0 << 255;
    // White at half opacity over the grey gives (255 + 113) / 2 = 184. The graphics effect in the
    // next row has the same opacity and so the same result.
    QTest::newRow("fading orbit") << 1 << 184;
    QTest::newRow("sheet with an effect") << 2 << 184;
    // Nothing is painted over the background, so the page middle has the grey itself, 113.
    QTest::newRow("hidden sheet") << 3 << 113;
    QTest::newRow("scrolled") << 4 << 255;
}

// The view leaves its grey out only where a sheet paints opaque white over it: every pixel of the
// viewport is painted (none keeps what lay beneath), the gaps are grey, and a sheet that fades, has
// an effect or is hidden lets the grey through.
void TestOverviewDisplay::backgroundShowsWhereSheetsDoNotCover()
{
    QFETCH(int, change);
    QFETCH(int, pageGrey);
    OverviewFixture page(kBook, 12);
    page.view->resize(900, 600);
    page.view->show();
    QVERIFY(QTest::qWaitForWindowExposed(page.view.get()));
    page.view->relayout(true);
    Sheet *first = page.project.sheets().constFirst();
    QTRY_VERIFY(page.scene->findSheetOrbit(first) &&
                page.scene->findSheetOrbit(first)->parentItem() == page.tile(0)->thumb());
    SheetOrbit *orbit = page.scene->findSheetOrbit(first);
    SheetGraphics *sheet = orbit->sheetGraphics();
    QVERIFY(sheet);
    QWidget *viewport = page.view->viewport();
    // Starts at the top, so that the first sheet is in view and belongs to the areas counted next.
    page.view->verticalScrollBar()->setValue(0);
    // A function rather than a value, because the areas are counted once before the change and
    // once after it.
    const auto covered = [&] {
        return page.overview->opaqueSheetAreas(page.view->viewportTransform(), viewport->rect()).size();
    };
    const qsizetype allCovered = covered();
    QVERIFY(allCovered > 0);
    if (change == 1)
        orbit->setOpacity(0.5);
    if (change == 2) {
        auto *effect = new QGraphicsOpacityEffect;
        effect->setOpacity(0.5);
        // The item takes ownership of the effect, so it is not deleted here.
        sheet->setGraphicsEffect(effect);
    }
    if (change == 3)
        sheet->hide();
    // Stops about half way and 7 further, so that the result does not depend on the view resting
    // at the top.
    if (change == 4)
        page.view->verticalScrollBar()->setValue(page.view->verticalScrollBar()->maximum() / 2 + 7);
    // A sheet that fades, has an effect or is hidden must leave the list of opaque areas, which
    // makes the count smaller. Without a change, or after scrolling, it must not drop.
    QCOMPARE(covered() < allCovered, change >= 1 && change <= 3);

    QImage image(viewport->size(), QImage::Format_ARGB32_Premultiplied);
    // A colour that no part of this page uses. A pixel that the view leaves out keeps it and is
    // counted below.
    const QColor poison(255, 0, 255);
    image.fill(poison);
    viewport->render(&image);
    int poisoned = 0;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x)
            poisoned += image.pixelColor(x, y) == poison;
    }
    QCOMPARE(poisoned, 0);
    // Left of the first column lies the grid's margin.
    const QPoint margin = page.view->mapFromScene(QPointF(5, page.tile(0)->sceneBoundingRect().center().y()));
    // After scrolling, the first tile may have left the viewport, so the checks at fixed places
    // are skipped and the count of unpainted pixels remains.
    if (change != 4)
        QCOMPARE(image.pixelColor(margin), QColor(113, 113, 113));
    if (change != 4) {
        const QRectF pageRect = sheet->mapRectToScene(first->cropBox());
        const QColor middle = image.pixelColor(page.view->mapFromScene(pageRect.center()));
        // The expected colours are greys, so one channel is enough, and a difference of 2 leaves
        // room for rounding when half-transparent white is blended.
        QVERIFY2(std::abs(middle.red() - pageGrey) <= 2, qPrintable(middle.name()));
    }
}

VELMORA_TEST_MAIN(TestOverviewDisplay)
#include "tst_overviewdisplay.moc"
