// The thumbnail grid: the layout's numbers, the scene rectangle, zoom episodes, reloading with its
// selection, the selection bookkeeping, appending, the empty-grid background, the slide-in of new
// tiles, and bad answers of the delegate.
#include "TestMain.h"

#include "GridTestSupport.h"

#include "graphics/GridContainerGraphics.h"
#include "graphics/GridContainerLoadingGraphics.h"
#include "graphics/GridThumbGraphics.h"
#include "util/AnimationTiming.h"
#include "util/ApplicationClipboard.h"

#include <QPainter>
#include <QParallelAnimationGroup>
#include <QPointer>
#include <QPropertyAnimation>
#include <QScrollBar>
#include <QSignalSpy>

#include <cmath>
#include <functional>
#include <limits>

using velmora::test::GridFixture;
using velmora::test::RatioItem;

namespace {

// Expected values are written as thirds or rounded to four decimals, such as 131.6667, so the
// fuzzy compare of QCOMPARE for doubles would be too strict. A hundredth of a pixel is still far
// below one visible step.
constexpr double kTolerance = 0.01;

// A NaN on either side makes the comparison false, so geometry that went NaN fails the check
// instead of slipping through.
bool near(double a, double b)
{
    return std::abs(a - b) <= kTolerance;
}

// The data rows fill this with positional braces such as {50, 4, 1, 1.5, -1}, so the order of the
// fields must stay as it is. A default-constructed value gives three columns at zoom 1 and one at
// zoom 2. With -1 as the maximum the tiles take the full computed width.
struct LayoutParameters
{
    int tileSize = 50;
    int columnsAtZoom1 = 3;
    int columnsAtZoom2 = 1;
    double zoom = 1.0;
    int maxTileWidth = -1;
};

// Valid only for an index inside the grid whose delegate returned an item: neither the index nor
// the item pointer is checked.
double tileWidth(GridGraphics *grid, int index)
{
    return grid->containers().at(index)->item()->rect().width();
}

// The bottom line of a tile's frame in scene coordinates.
double frameBottom(GridGraphics *grid, int index)
{
    // Each frame sits in its own container, so local bottoms cannot be compared directly. Mapping
    // to the scene gives all frames one common origin.
    GridThumbGraphics *frame = grid->containers().at(index)->thumb();
    return frame->mapToScene(frame->rect().bottomLeft()).y();
}

// Checks the container, frame and tile rectangles in scene coordinates, where a NaN or infinity in
// any parent's position would show up as well. An empty grid is judged by its own rectangle alone.
bool allGeometryFinite(GridGraphics *grid)
{
    for (GridContainerGraphics *container : grid->containers()) {
        if (!velmora::test::isFinite(container->sceneBoundingRect()) ||
            !velmora::test::isFinite(container->thumb()->sceneBoundingRect()))
            return false;
        // The delegate may return no item for a tile. The container and its frame exist all the
        // same and are checked above without a null test.
        if (container->item() && !velmora::test::isFinite(container->item()->sceneBoundingRect()))
            return false;
    }
    return velmora::test::isFinite(grid->rect());
}

} // namespace

// The test columns and QFETCH carry values through the meta-type system. The macro has to stand at
// global scope and ahead of the first use of the type as a column.
Q_DECLARE_METATYPE(LayoutParameters)

class TestGridGraphics : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test calls these two around each data row, not once per test function, so a row never
    // inherits global state from the one before.
    void init();
    void cleanup();

    // A slot whose name ends in _data only fills the table. Qt Test then runs the slot of the same
    // name without the suffix once for each row.
    void layoutNumbers_data();
    void layoutNumbers();
    void portraitTileSharesTheRowsBottomLine();
    void singleRowTakesItsHeightFromThatRow();
    void placeholdersFollowTheLastTile();
    void sceneRectangle_data();
    void sceneRectangle();
    void fixedHeightModeSizesTheView();
    void zoomClamps_data();
    void zoomClamps();
    void zoomEpisodeEndsWithOneFullRepaint();
    void setLayoutParametersRunsNoPass();
    void passesDroppedWhileAnimating_data();
    void passesDroppedWhileAnimating();
    void reloadKeepsOrChoosesSelection_data();
    void reloadKeepsOrChoosesSelection();
    void loadNextStaysSuppressedUntilTheQueuedScroll();
    void bracketedChangeEmitsOnce();
    void selectIndexesIgnoresUnknownAndSorts();
    void destructorEmitsNothing();
    void outOfRange();
    void appendItemsFrom();
    void emptyGridBackground_data();
    void emptyGridBackground();
    void slideInOfNewTiles();
    void badDelegateCounts_data();
    void badDelegateCounts();
    void nullItemGivesASquareTile();
    void tilesStayInsideTheirCells_data();
    void tilesStayInsideTheirCells();
    void tilesReachingIntoTheViewArePainted_data();
    void tilesReachingIntoTheViewArePainted();
    void badAspectRatios_data();
    void badAspectRatios();
    void badParameters_data();
    void badParameters();
    void reloadFromInsideCallbacks_data();
    void reloadFromInsideCallbacks();
    void deleteKeyAndContextMenu_data();
    void deleteKeyAndContextMenu();
};

void TestGridGraphics::init()
{
    // The time factor and the animating flag are process-wide, not part of a fixture, so they are
    // put to known values before a fixture is built.
    setAnimationTimeFactorForTesting(1.0);
    ApplicationClipboard::instance()->setAnimating(false);
}

void TestGridGraphics::cleanup()
{
    // Runs after a failed row too. A failing check returns early from the test body, for instance
    // while the application flag is still set, and the reset here keeps that from reaching the
    // next row.
    setAnimationTimeFactorForTesting(1.0);
    ApplicationClipboard::instance()->setAnimating(false);
    // Deferred deletions are delivered by name, because a plain processEvents outside a running
    // event loop leaves them pending. Objects released by one row are thus gone before the next
    // begins.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

void TestGridGraphics::layoutNumbers_data()
{
    QTest::addColumn<int>("viewWidth");
    QTest::addColumn<LayoutParameters>("parameters");
    QTest::addColumn<int>("zoomScale"); // -1: none
    QTest::addColumn<int>("tiles");
    QTest::addColumn<double>("available");
    QTest::addColumn<int>("columns");
    QTest::addColumn<double>("width");
    QTest::addColumn<int>("rows");
    QTest::addColumn<double>("cellWidth");
    QTest::addColumn<QList<double>>("rowHeights"); // first, middle, last; empty: not checked

    // The available width is the view's less 30, here 370. Two gaps of 10 and three frames of 8
    // come off it: (370 - 20 - 24) / 3 = 108.67 for each tile. The first row is margin 10 + 108.67
    // + 8 + half gap 5 = 131.67; a middle row has half a gap at both ends, 126.67; the last one
    // has the margin at its bottom.
    QTest::newRow("defaults") << 400 << LayoutParameters() << -1 << 12 << 370.0 << 3 << 326.0 / 3 << 4
                              << 370.0 / 3 << QList<double>{131.6667, 126.6667, 131.6667};
    // The zoom scale overrides the three columns of the parameters with five: (770 - 4 * 10 - 5 *
    // 8) / 5 = 138. Twelve tiles in fives take three rows, the last one partly filled.
    QTest::newRow("zoom scale 1, 800 wide")
        << 800 << LayoutParameters() << 1 << 12 << 770.0 << 5 << 138.0 << 3 << 154.0 << QList<double>{};
    // Halfway between the two zoom ends the width is halfway too. Four columns give (370 - 30 -
    // 32) / 4 = 77 and one column gives 370, so zoom 1.5 gives (77 + 370) / 2 = 223.5. Such a tile
    // is already laid out in a single column.
    QTest::newRow("album, zoom 1.5") << 400 << LayoutParameters{50, 4, 1, 1.5, -1} << -1 << 4 << 370.0 << 1
                                     << 223.5 << 4 << 370.0 << QList<double>{};
    QTest::newRow("album, zoom 2") << 400 << LayoutParameters{50, 4, 1, 2.0, -1} << -1 << 4 << 370.0 << 1
                                   << 370.0 << 4 << 370.0 << QList<double>{};
    // A single column takes the whole 370. Neither a gap nor the frame's 8 is taken off, unlike
    // with two columns in the next row, which lose 10 + 16.
    QTest::newRow("one column") << 400 << LayoutParameters{50, 1, 1, 1.0, -1} << -1 << 3 << 370.0 << 1
                                << 370.0 << 3 << 370.0 << QList<double>{};
    QTest::newRow("two columns") << 400 << LayoutParameters{50, 2, 2, 1.0, -1} << -1 << 4 << 370.0 << 2
                                 << (370.0 - 16 - 10) / 2 << 2 << 185.0 << QList<double>{};
    // The cap narrows the tile from 108.67 to 80 but leaves the cell at 123.33, so the check that
    // the frame is centred matters most in this row.
    QTest::newRow("max tile width 80") << 400 << LayoutParameters{50, 3, 1, 1.0, 80} << -1 << 12 << 370.0 << 3
                                       << 80.0 << 4 << 370.0 / 3 << QList<double>{};
}

void TestGridGraphics::layoutNumbers()
{
    QFETCH(int, viewWidth);
    QFETCH(LayoutParameters, parameters);
    QFETCH(int, zoomScale);
    QFETCH(int, tiles);
    QFETCH(double, available);
    QFETCH(int, columns);
    QFETCH(double, width);
    QFETCH(int, rows);
    QFETCH(double, cellWidth);
    QFETCH(QList<double>, rowHeights);

    GridFixture f(QSize(viewWidth, 300));
    // The parameters come first, because the zoom scale set next replaces both column counts.
    // Geometry is read only after the load, since setting parameters does not lay anything out.
    f.grid->setLayoutParameters(parameters.tileSize, parameters.columnsAtZoom1, parameters.columnsAtZoom2,
                                parameters.zoom, parameters.maxTileWidth);
    if (zoomScale >= 0) {
        // The cast makes the number a ZoomScale step. As a plain number it would mean a zoom
        // factor, the way zoomClamps passes it.
        f.grid->setZoomScale(GridGraphics::ZoomScale(zoomScale));
        QCOMPARE(f.grid->columnsAtZoom1(), columns);
        QCOMPARE(f.grid->columnsAtZoom2(), columns);
    }
    f.load(tiles);

    QVERIFY(near(f.grid->availableWidth(), available));
    QCOMPARE(f.grid->columns(), columns);
    QCOMPARE(f.grid->rows(), rows);
    for (int i = 0; i < tiles; ++i)
        QVERIFY2(near(tileWidth(f.grid, i), width), qPrintable(QString::number(tileWidth(f.grid, i))));
    // The first container stands for all cells here: the cell width is the same across the grid,
    // while tile widths are checked one by one above.
    GridContainerGraphics *first = f.grid->containers().first();
    QVERIFY(near(first->rect().width(), cellWidth));
    // The frame stands centred in its cell.
    QVERIFY(near(first->thumb()->pos().x() + first->thumb()->rect().width() / 2, cellWidth / 2));
    if (!rowHeights.isEmpty()) {
        // The containers sampled are the first tile, the first tile of the second row (index 3
        // with three columns) and the last tile. The second row starts exactly at the first row's
        // height, so the top margin is part of that height and not an offset of its own.
        QVERIFY(near(first->rect().height(), rowHeights.at(0)));
        QVERIFY(near(f.grid->containers().at(columns)->rect().height(), rowHeights.at(1)));
        QVERIFY(near(f.grid->containers().last()->rect().height(), rowHeights.at(2)));
        // Rows follow each other.
        QVERIFY(near(f.grid->containers().at(columns)->pos().y(), rowHeights.at(0)));
    }
}

void TestGridGraphics::portraitTileSharesTheRowsBottomLine()
{
    GridFixture f;
    // The ratio is width to height, so at 0.5 tile 1 keeps the height of its square neighbours,
    // 108.67, and is 54.33 wide.
    f.delegate.ratios = {{1, 0.5}};
    f.load(3);
    QVERIFY(near(tileWidth(f.grid, 1), tileWidth(f.grid, 0) / 2));
    const double height = f.grid->containers().at(0)->item()->rect().height();
    QVERIFY(near(f.grid->containers().at(1)->item()->rect().height(), height));
    QVERIFY(near(frameBottom(f.grid, 0), frameBottom(f.grid, 1)));
    QVERIFY(near(frameBottom(f.grid, 1), frameBottom(f.grid, 2)));

    // A landscape tile in a row of squares is lower and stands on the same line.
    GridFixture g;
    // At ratio 2.0 the width stays at 108.67 and the height drops to 54.33. The missing height has
    // to go above the tile for the two bottoms to meet.
    g.delegate.ratios = {{0, 2.0}};
    g.load(2);
    QVERIFY(near(g.grid->containers().at(0)->item()->rect().height(),
                 g.grid->containers().at(1)->item()->rect().height() / 2));
    QVERIFY(near(frameBottom(g.grid, 0), frameBottom(g.grid, 1)));
}

void TestGridGraphics::singleRowTakesItsHeightFromThatRow()
{
    // The view is only 100 high, less than the one row needs (131.67). In a taller view the scene
    // would take the view's height and the row's own height could not be seen in it.
    GridFixture f(QSize(400, 100));
    f.load(2);
    QCOMPARE(f.grid->rows(), 1);
    // One row: top margin 10 + 108.67 + frame 8 + half gap 5; the content is that less both margins.
    const double rowEnd = 10 + 326.0 / 3 + 8 + 5;
    QVERIFY(near(f.grid->containers().at(0)->rect().height(), rowEnd));
    QVERIFY(near(f.grid->rect().height(), rowEnd));
    QVERIFY(near(f.view.sceneRect().height(), rowEnd));
}

void TestGridGraphics::placeholdersFollowTheLastTile()
{
    GridFixture f;
    // The third option turns the captions on. Row heights then include the caption row of 30 that
    // the checks below add to a placeholder's height.
    f.grid->setItemOptions(false, false, true);
    f.delegate.captions = {{0, QStringLiteral("a")}};
    f.load(4);
    f.grid->setLoadingPlaceholdersVisible(true);
    QCOMPARE(f.grid->rows(), 4); // 4 tiles + 6 placeholders in 3 columns
    const QList<GridContainerLoadingGraphics *> placeholders = f.grid->placeholders();
    QCOMPARE(placeholders.size(), 6);
    const double cellWidth = 370.0 / 3;
    for (int i = 0; i < placeholders.size(); ++i) {
        // Placeholders continue the numbering of the tiles. The first one is cell 4: column 1, x =
        // 10 + 123.33 = 133.33, in the second row next to tile 3.
        const int cell = 4 + i;
        GridContainerLoadingGraphics *placeholder = placeholders.at(i);
        QVERIFY(placeholder->isVisible());
        QVERIFY(near(placeholder->pos().x(), 10 + (cell % 3) * cellWidth));
        QVERIFY(near(placeholder->rect().width(), cellWidth));
        // As high as the row less the caption row; the row's tiles have the row's full height.
        const int rowMate = (cell / 3) * 3;
        const double rowHeight = rowMate < 4 ? f.grid->containers().at(rowMate)->rect().height()
                                             : placeholders.at(rowMate - 4)->rect().height() + 30;
        QVERIFY(near(placeholder->rect().height() + 30, rowHeight));
    }
    QVERIFY(near(placeholders.at(0)->rect().height() + 30, f.grid->containers().at(3)->rect().height()));

    // Hiding keeps the placeholder objects, as the loop below still uses the pointers fetched
    // before. The grid counts its rows from the tiles alone again: four tiles in three columns
    // make two.
    f.grid->setLoadingPlaceholdersVisible(false);
    QCOMPARE(f.grid->rows(), 2);
    for (GridContainerLoadingGraphics *placeholder : placeholders)
        QVERIFY(!placeholder->isVisible());
}

void TestGridGraphics::sceneRectangle_data()
{
    QTest::addColumn<int>("tiles");
    QTest::addColumn<double>("width");
    QTest::addColumn<double>("height");
    // 12 tiles need 516.67 in a view 300 high: the scroll bar's reserve comes off the width.
    QTest::newRow("taller than the view") << 12 << 385.0 << 10 + 131.6667 + 2 * 126.6667 + 131.6667 - 10;
    // Content that fits does not shrink the scene: it takes the full 400 by 300 of the view, and
    // no width is held back for a scroll bar. The empty grid behaves the same.
    QTest::newRow("one row") << 3 << 400.0 << 300.0;
    QTest::newRow("no tiles") << 0 << 400.0 << 300.0;
}

void TestGridGraphics::sceneRectangle()
{
    QFETCH(int, tiles);
    QFETCH(double, width);
    QFETCH(double, height);
    GridFixture f;
    f.load(tiles);
    QVERIFY2(near(f.grid->rect().width(), width), qPrintable(QString::number(f.grid->rect().width())));
    QVERIFY2(near(f.grid->rect().height(), height), qPrintable(QString::number(f.grid->rect().height())));
    // The view scrolls over exactly the grid's rectangle, so the two must change together in every
    // pass.
    QCOMPARE(f.view.sceneRect(), f.grid->rect());
}

void TestGridGraphics::fixedHeightModeSizesTheView()
{
    GridFixture f;
    // Set before the load, because the mode takes effect in the layout pass that the load runs.
    f.grid->mFixedHeightMode = true;
    f.load(5);
    GridContainerGraphics *last = f.grid->containers().last();
    // Five tiles make two rows. With the row heights of layoutNumbers this is 10 + 131.67 + 131.67
    // = 273.33, and int(274.33) gives 274, so the fraction is never cut off.
    const double height = 10 + last->pos().y() + last->rect().height();
    // Minimum and maximum are equal, which pins the view to its content so that it has no need to
    // scroll vertically.
    QCOMPARE(f.view.minimumHeight(), int(height + 1));
    QCOMPARE(f.view.maximumHeight(), int(height + 1));
}

// The valid range is 1 to 2. A value that ends up at 1.0, where the grid already stands, begins no
// zoom episode. NaN needs a case of its own, because every ordinary comparison with it is false;
// infinity is simply a value that is too large.
void TestGridGraphics::zoomClamps_data()
{
    QTest::addColumn<double>("zoom");
    QTest::addColumn<double>("expected");
    QTest::addColumn<bool>("zooming");
    QTest::newRow("below") << 0.25 << 1.0 << false;
    QTest::newRow("above") << 7.0 << 2.0 << true;
    QTest::newRow("inside") << 1.5 << 1.5 << true;
    QTest::newRow("not a number") << std::numeric_limits<double>::quiet_NaN() << 1.0 << false;
    QTest::newRow("infinite") << std::numeric_limits<double>::infinity() << 2.0 << true;
}

void TestGridGraphics::zoomClamps()
{
    QFETCH(double, zoom);
    QFETCH(double, expected);
    QFETCH(bool, zooming);
    GridFixture f;
    f.load(6);
    f.grid->setZoomScale(zoom);
    QCOMPARE(f.grid->zoomScale(), expected);
    QCOMPARE(f.grid->isZooming(), zooming);
    // The tiles are told about the episode too, so their state must agree with the grid's.
    QCOMPARE(f.grid->itemAt(0)->isGridZooming(), zooming);
    QVERIFY(allGeometryFinite(f.grid));
    // The zoom can also arrive through the layout parameters, and that way in has to clamp it just
    // the same.
    f.grid->setLayoutParameters(50, 3, 1, zoom, -1);
    QCOMPARE(f.grid->zoomScale(), expected);
}

void TestGridGraphics::zoomEpisodeEndsWithOneFullRepaint()
{
    GridFixture f;
    f.load(6);
    // The scene announces changes only once control is back in the event loop. The updates of the
    // load are drained here so they are not counted below.
    QCoreApplication::processEvents();
    // Scene updates announced once the episode is over, and whether they cover the whole scene.
    QList<bool> afterEpisode;
    // Updates during the episode are ignored. Afterwards one entry is recorded per announcement,
    // true if a single region covers the whole scene; several partial regions that add up to it do
    // not count.
    QObject::connect(&f.scene, &QGraphicsScene::changed, &f.scene, [&](const QList<QRectF> &regions) {
        if (f.grid->isZooming())
            return;
        bool full = false;
        for (const QRectF &region : regions)
            full = full || region.contains(f.scene.sceneRect());
        afterEpisode.append(full);
    });
    QElapsedTimer clock;
    clock.start();
    f.grid->setZoomScale(1.2);
    // Half of the 100 ms delay: long enough to tell a restarted timer from one that kept running,
    // short enough that the episode is still open at the second change.
    QTest::qWait(50);
    QVERIFY(f.grid->isZooming());
    f.grid->setZoomScale(1.4);
    const qint64 lastChange = clock.elapsed();
    QVERIFY(QTest::qWaitFor([&] { return !f.grid->isZooming(); }, 2000));
    // 100 ms after the last change, not after the first.
    QVERIFY2(clock.elapsed() - lastChange >= 95, qPrintable(QString::number(clock.elapsed() - lastChange)));
    QVERIFY(QTest::qWaitFor([&] { return !afterEpisode.isEmpty(); }, 1000));
    // One more round gives a second, unwanted repaint the chance to arrive. The list must then
    // hold exactly one entry, and that entry must be a full repaint.
    QCoreApplication::processEvents();
    QCOMPARE(afterEpisode, QList<bool>{true});
}

void TestGridGraphics::setLayoutParametersRunsNoPass()
{
    GridFixture f;
    f.load(6);
    auto *item = static_cast<RatioItem *>(f.grid->itemAt(0));
    // A layout pass asks the items for their aspect ratio, so an unchanged read count shows that
    // no pass ran, even one that would have put the tiles back in the same place.
    const int reads = item->ratioReads;
    const QPointF position = f.grid->containers().at(4)->pos();
    // Column counts and zoom differ from the values the tiles were laid out with. If a pass did
    // run, tile 4 would leave its place in the second column.
    f.grid->setLayoutParameters(80, 2, 1, 2.0, -1);
    QCOMPARE(item->ratioReads, reads);
    QCOMPARE(f.grid->containers().at(4)->pos(), position);
    QCOMPARE(f.grid->tileSize(), 80);
}

void TestGridGraphics::passesDroppedWhileAnimating_data()
{
    QTest::addColumn<bool>("applicationFlag");
    QTest::newRow("application animating") << true;
    QTest::newRow("slide running") << false;
}

void TestGridGraphics::passesDroppedWhileAnimating()
{
    QFETCH(bool, applicationFlag);
    GridFixture f;
    f.load(6);
    // Tile 4 is in the second column, so its x depends on the cell width and changes with any pass
    // at a new view width.
    const QPointF position = f.grid->containers().at(4)->pos();
    QPropertyAnimation *blocker = nullptr;
    if (applicationFlag) {
        ApplicationClipboard::instance()->setAnimating(true);
    } else {
        // Any animation in the slide group holds the passes back.
        blocker = new QPropertyAnimation(f.grid->containers().at(5), "mCustomPos");
        // Start and end are the same point, so the animation moves nothing itself. Ten seconds
        // outlast the test, which stops the group by hand.
        blocker->setStartValue(f.grid->containers().at(5)->pos());
        blocker->setEndValue(f.grid->containers().at(5)->pos());
        blocker->setDuration(10000);
        // The group takes ownership of the animation, so the test must not delete it.
        f.grid->animationGroup()->addAnimation(blocker);
        f.grid->animationGroup()->start();
    }
    f.view.resize(800, 300);
    QCoreApplication::processEvents();
    QCOMPARE(f.grid->containers().at(4)->pos(), position);
    // The resize above goes through the event path; this call asks for a pass directly. Both have
    // to be dropped.
    f.grid->updateLayout(false);
    QCOMPARE(f.grid->containers().at(4)->pos(), position);

    if (applicationFlag)
        ApplicationClipboard::instance()->setAnimating(false);
    else
        f.grid->animationGroup()->stop();
    // The view is already 800 wide, and resizing to the same size sends no event. One more pixel
    // brings a real resize and with it a new pass.
    f.view.resize(801, 300);
    QCoreApplication::processEvents();
    QVERIFY(f.grid->containers().at(4)->pos() != position);
}

void TestGridGraphics::reloadKeepsOrChoosesSelection_data()
{
    QTest::addColumn<QList<int>>("reported");
    QTest::addColumn<int>("expected");
    // With no tile reported by the delegate the first one is chosen, so a reload that asks for a
    // selection never leaves a filled grid without one.
    QTest::newRow("nothing selected") << QList<int>{} << 0;
    QTest::newRow("one reported") << QList<int>{25} << 25;
    QTest::newRow("the last reported wins") << QList<int>{3, 27} << 27;
}

void TestGridGraphics::reloadKeepsOrChoosesSelection()
{
    QFETCH(QList<int>, reported);
    QFETCH(int, expected);
    GridFixture f;
    // The set itself has no order. The last reported is the last in the order in which the grid
    // asks for its tiles, so 27 wins over 3.
    f.delegate.selected = QSet<int>(reported.begin(), reported.end());
    f.load(30, true);
    QCOMPARE(f.grid->selectedIndexes(), QList<int>{expected});
    QVERIFY(f.grid->containers().at(expected)->thumb()->isSelected());
    // Scrolling is queued and not done inside the reload, so the view still has its old position
    // until the events have run.
    QCoreApplication::processEvents();
    // The queued scroll brought the tile into view.
    const QRectF tile = f.grid->itemAt(expected)->sceneBoundingRect();
    // The viewport is mapped into the scene so that the tile and the visible part can be compared
    // there. Only the tile's centre has to be inside; its edges may be cut.
    const QRectF visible = f.view.mapToScene(f.view.viewport()->rect()).boundingRect();
    QVERIFY2(visible.contains(tile.center()), qPrintable(QStringLiteral("%1 not in view").arg(expected)));
}

void TestGridGraphics::loadNextStaysSuppressedUntilTheQueuedScroll()
{
    GridFixture f;
    f.delegate.count = 30;
    f.grid->reloadData(true);
    // From the reload to the queued scroll the view must not ask for more data, since its scroll
    // position is not yet the final one. Running the events is the only step between this check
    // and the opposite one.
    QVERIFY(f.view.isLoadNextSuppressed());
    QCoreApplication::processEvents();
    QVERIFY(!f.view.isLoadNextSuppressed());
    // Without a selection to restore the suppression ends with the pass.
    f.grid->updateLayout(false);
    QVERIFY(!f.view.isLoadNextSuppressed());
}

void TestGridGraphics::bracketedChangeEmitsOnce()
{
    GridFixture f;
    f.load(8);
    QSignalSpy changed(f.grid, &GridGraphics::gridSelectionChanged);
    // Opens the bracket by storing the current selection. Until the closing call compares against
    // it, changes of single tiles stay silent.
    f.grid->rememberSelection();
    for (int i = 1; i <= 5; ++i)
        f.grid->containers().at(i)->setSelected(true, false);
    f.grid->emitSelectionChangedIfNeeded();
    QCOMPARE(changed.count(), 1);
    QCOMPARE(f.grid->selectedIndexes(), (QList<int>{1, 2, 3, 4, 5}));

    f.grid->rememberSelection();
    // Tile 2 is deselected and selected again, so at the closing call the selection equals the
    // remembered one. The count stays at 1: the result counts, not the steps on the way.
    f.grid->containers().at(2)->setSelected(false, false);
    f.grid->containers().at(2)->setSelected(true, false);
    f.grid->emitSelectionChangedIfNeeded();
    QCOMPARE(changed.count(), 1);

    // Outside a bracket every scene change is announced.
    f.grid->containers().at(7)->setSelected(true, false);
    QCOMPARE(changed.count(), 2);
}

void TestGridGraphics::selectIndexesIgnoresUnknownAndSorts()
{
    GridFixture f;
    f.load(8);
    QSignalSpy changed(f.grid, &GridGraphics::gridSelectionChanged);
    // Indexes -1 and 99 have no tile and are skipped. The rest is reported in ascending order
    // whatever the order given, and three selected tiles make one signal.
    f.grid->selectIndexes({-1, 99, 6, 1, 3});
    QCOMPARE(f.grid->selectedIndexes(), (QList<int>{1, 3, 6}));
    QCOMPARE(changed.count(), 1);
    f.grid->selectIndexes({42});
    // The scene's selection is cleared (announced), and nothing else changes.
    QCOMPARE(f.grid->selectedIndexes(), QList<int>{});
    QCOMPARE(changed.count(), 2);
}

void TestGridGraphics::destructorEmitsNothing()
{
    GridFixture f;
    f.load(8);
    f.grid->selectIndexes({1, 2, 3});
    // The spies are attached after the selection was made, so they can only record what the
    // destruction causes. Tiles that are still selected would otherwise announce their removal one
    // by one.
    QSignalSpy changed(f.grid, &GridGraphics::gridSelectionChanged);
    QSignalSpy sceneChanged(&f.scene, &QGraphicsScene::selectionChanged);
    // Deleting a graphics item takes it and its children out of the scene, so no selected tile may
    // remain there. The fixture's pointer is cleared along with it.
    delete f.grid;
    f.grid = nullptr;
    QCOMPARE(changed.count(), 0);
    QVERIFY(f.scene.selectedItems().isEmpty());
}

void TestGridGraphics::outOfRange()
{
    GridFixture f;
    // Seven tiles in three columns: tile 6 stands alone in the third row.
    f.load(7);
    QVERIFY(f.grid->itemAt(-1) == nullptr);
    QVERIFY(f.grid->itemAt(7) == nullptr);
    QVERIFY(f.grid->itemAt(6) != nullptr);
    // One past the end, negative and far outside give the same answer: column and row -1 and no
    // edge flags, so such an index is never taken for a border cell.
    for (int index : {7, -1, 1000}) {
        const GridCellPosition position = f.grid->cellPosition(index);
        QCOMPARE(position.column, -1);
        QCOMPARE(position.row, -1);
        QVERIFY(!position.isFirstColumn && !position.isLastColumn && !position.isFirstRow &&
                !position.isLastRow);
    }
    const GridCellPosition last = f.grid->cellPosition(6);
    QCOMPARE(last.column, 0);
    QCOMPARE(last.row, 2);
    // Tile 6 is the last tile but not in the last column: that flag goes by the column number, not
    // by what follows in the row.
    QVERIFY(last.isFirstColumn && !last.isLastColumn && last.isLastRow && !last.isFirstRow);
    // The arguments are column, then row. Cell (1, 2) would be index 2 * 3 + 1 = 7, which has no
    // tile, while (2, 1) is 1 * 3 + 2 = 5.
    QCOMPARE(f.grid->indexOfCell(1, 2), -1);
    QCOMPARE(f.grid->indexOfCell(2, 1), 5);
    // scrollTo an index beyond the tiles only toggles the suppression.
    f.grid->scrollTo(99);
    QVERIFY(!f.view.isLoadNextSuppressed());
}

void TestGridGraphics::appendItemsFrom()
{
    GridFixture f;
    f.load(5);
    f.grid->selectIndexes({1, 2});
    // Opens a selection bracket on purpose. Appending has to work inside one and must also end it,
    // as the last check of this test shows.
    f.grid->rememberSelection();
    // Only the calls made by the append are compared. The full list has to match, so asking again
    // for one of the first five tiles would fail.
    f.delegate.calls.clear();
    f.delegate.count = 8;
    f.grid->appendItemsFrom(5);
    QCOMPARE(f.delegate.calls, (QStringList{"itemForIndex 5", "itemForIndex 6", "itemForIndex 7"}));
    QCOMPARE(f.grid->containers().size(), 8);
    for (int i = 0; i < 8; ++i)
        QCOMPARE(f.grid->containers().at(i)->index(), i);
    // Appending drops the selection of tiles 1 and 2 instead of carrying it over.
    QVERIFY(f.grid->selectedIndexes().isEmpty());
    QCOMPARE(f.grid->rows(), 3);
    // Eight tiles fill rows of 3, 3 and 2. Tile 7 joins tile 6 in the third row, below tile 4 in
    // the second.
    QVERIFY(near(f.grid->containers().at(7)->pos().y(), f.grid->containers().at(6)->pos().y()));
    QVERIFY(f.grid->containers().at(7)->pos().y() > f.grid->containers().at(4)->pos().y());
    // The suppression is lifted: the next change is announced.
    QSignalSpy changed(f.grid, &GridGraphics::gridSelectionChanged);
    f.grid->containers().at(6)->setSelected(true, false);
    QCOMPARE(changed.count(), 1);
}

void TestGridGraphics::emptyGridBackground_data()
{
    QTest::addColumn<bool>("usePixmap");
    QTest::newRow("pixmap") << true;
    QTest::newRow("painter") << false;
}

void TestGridGraphics::emptyGridBackground()
{
    QFETCH(bool, usePixmap);
    GridFixture f;
    int painted = 0;
    if (usePixmap) {
        QPixmap pixmap(20, 20);
        pixmap.fill(Qt::red);
        f.grid->setBackgroundPixmap(pixmap);
    } else {
        f.grid->setBackgroundPainter(
            [&painted](QPainter *painter, const QStyleOptionGraphicsItem *, QWidget *) {
                ++painted;
                painter->fillRect(QRectF(0, 0, 20, 20), Qt::red);
            });
    }
    f.load(0);
    // Renders the top left corner of the scene one to one onto white, so a pixel left white was
    // painted by nobody.
    const auto render = [&f] {
        QImage image(40, 40, QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::white);
        QPainter painter(&image);
        f.scene.render(&painter, QRectF(0, 0, 40, 40), QRectF(0, 0, 40, 40));
        return image;
    };
    QCOMPARE(render().pixelColor(5, 5), QColor(Qt::red));
    if (!usePixmap)
        QVERIFY(painted > 0);
    f.load(1);
    // Reset after the load, so only paints of a grid that has a tile are counted.
    painted = 0;
    // This point lies in the margin of 10, outside the tile. It is white only if the background is
    // left out, not because a tile covers it.
    QCOMPARE(render().pixelColor(2, 2), QColor(Qt::white));
    QCOMPARE(painted, 0);
    if (usePixmap) {
        f.grid->setBackgroundPixmap(QPixmap());
        // With a null pixmap the grid has nothing of its own to paint, and the flag lets the scene
        // skip its paint call.
        QVERIFY(f.grid->flags() & QGraphicsItem::ItemHasNoContents);
    }
}

void TestGridGraphics::slideInOfNewTiles()
{
    // Shortens the slides so that the wait below is quick. The cleanup puts the factor back.
    setAnimationTimeFactorForTesting(0.1);
    GridFixture f;
    f.load(20);
    f.delegate.count = 22;
    // The tiles to slide in are named before the reload that creates them. The pass inside that
    // reload reads the list and builds one animation for each.
    f.grid->animateIndexes({20, 21});
    f.grid->reloadData(true);
    QVERIFY(f.grid->isAnimating());
    QParallelAnimationGroup *group = f.grid->animationGroup();
    QCOMPARE(group->animationCount(), 2);
    for (int i = 0; i < 2; ++i) {
        auto *slide = qobject_cast<QPropertyAnimation *>(group->animationAt(i));
        QVERIFY(slide);
        QCOMPARE(slide->targetObject(), f.grid->containers().at(20 + i));
        QCOMPARE(slide->propertyName(), QByteArray("mCustomPos"));
        QCOMPARE(slide->easingCurve().type(), QEasingCurve::OutBack);
        // The expected duration goes through the same scaling as the grid's, so the check holds
        // under the factor set above.
        QCOMPARE(slide->duration(), animationDuration(1000));
    }
    // The other tiles are in place at once.
    QVERIFY(near(f.grid->containers().at(19)->pos().x(), 10 + 370.0 / 3));
    QVERIFY(QTest::qWaitFor([&] { return !f.grid->isAnimating(); }, 3000));
    QCoreApplication::processEvents();
    QVERIFY(f.grid->animatedIndexes().isEmpty());
    GridContainerGraphics *last = f.grid->containers().last();
    // Tile 20 fills the last column of the seventh row, and tile 21 opens the eighth: column 0, x
    // = 10, directly below tile 18.
    QVERIFY(near(last->pos().x(), 10));
    QVERIFY(near(f.grid->containers().at(20)->pos().x(), 10 + 2 * 370.0 / 3));
    GridContainerGraphics *rowAbove = f.grid->containers().at(18);
    QVERIFY(near(last->pos().y(), rowAbove->pos().y() + rowAbove->rect().height()));
    const QRectF visible = f.view.mapToScene(f.view.viewport()->rect()).boundingRect();
    QVERIFY(visible.contains(last->sceneBoundingRect().center()));
    // A new group takes the next slide.
    QVERIFY(f.grid->animationGroup() != nullptr);
    QCOMPARE(f.grid->animationGroup()->animationCount(), 0);
}

void TestGridGraphics::badDelegateCounts_data()
{
    QTest::addColumn<int>("count");
    QTest::newRow("negative") << -1;
    QTest::newRow("zero") << 0;
}

void TestGridGraphics::badDelegateCounts()
{
    QFETCH(int, count);
    GridFixture f;
    // The grid is filled first, so the bad count also has to clear out tiles that already exist.
    f.load(4);
    f.load(count, true);
    QVERIFY(f.grid->containers().isEmpty());
    QCOMPARE(f.grid->columns(), 0);
    QVERIFY(f.grid->selectedIndexes().isEmpty());
    QVERIFY(f.grid->itemAt(0) == nullptr);
    QCOMPARE(f.grid->cellPosition(0).row, -1);
    // A selecting reload suppresses loading more until its scroll. With no tile to scroll to the
    // suppression must end all the same, or the grid would stay blocked for good.
    QCoreApplication::processEvents();
    QVERIFY(!f.view.isLoadNextSuppressed());
}

void TestGridGraphics::nullItemGivesASquareTile()
{
    GridFixture f;
    // Containers and frames are made even without items. The frame falls back to ratio 1: 108.67
    // plus the frame's 8, so 116.67 on each side.
    f.delegate.nullItems = true;
    f.grid->setItemOptions(false, false, true);
    f.delegate.captions = {{0, QStringLiteral("no picture")}};
    f.load(3, true);
    QCOMPARE(f.grid->containers().size(), 3);
    QVERIFY(f.grid->itemAt(0) == nullptr);
    GridThumbGraphics *frame = f.grid->containers().at(0)->thumb();
    QVERIFY(near(frame->rect().width(), frame->rect().height()));
    QVERIFY(near(frame->rect().width(), 326.0 / 3 + 8));
    // The selection belongs to the container and not to the item, so the first tile can be chosen
    // although it has no picture.
    QCOMPARE(f.grid->selectedIndexes(), QList<int>{0});
    // Lets the queued scroll run while the selected tile has no item, which has to pass without
    // trouble.
    QCoreApplication::processEvents();
}

void TestGridGraphics::tilesStayInsideTheirCells_data()
{
    QTest::addColumn<QSize>("viewSize");
    QTest::addColumn<QSizeF>("spacing");
    QTest::addColumn<bool>("captions");
    QTest::addColumn<QList<double>>("ratios");
    // Seven tiles in three columns give a first, a middle and a last row, whose containers differ
    // in height.
    QTest::newRow("squares") << QSize(400, 300) << QSizeF(10, 10) << false << QList<double>{1, 1, 1, 1, 1, 1, 1};
    QTest::newRow("portrait and landscape, captions")
        << QSize(400, 300) << QSizeF(10, 10) << true << QList<double>{0.5, 2.0, 1.0, 3.0, 0.3, 1.0, 0.8};
    QTest::newRow("no gaps") << QSize(400, 300) << QSizeF(0, 0) << true
                             << QList<double>{2.0, 0.5, 1.0, 1.0, 4.0, 0.25, 1.5};
    QTest::newRow("one narrow column") << QSize(90, 300) << QSizeF(0, 0) << true
                                       << QList<double>{4.0, 0.25, 1.0};
}

void TestGridGraphics::tilesStayInsideTheirCells()
{
    // The scene skips a tile container outside the painted area with everything in it, so the
    // frame (with its selection pen), the tile and the caption must lie inside the container, or
    // tiles at the view's edges lose the parts that reach into the painted area.
    QFETCH(QSize, viewSize);
    QFETCH(QSizeF, spacing);
    QFETCH(bool, captions);
    QFETCH(QList<double>, ratios);
    GridFixture f(viewSize);
    f.grid->setSpacing(spacing);
    f.grid->setItemOptions(false, false, captions);
    for (int i = 0; i < ratios.size(); ++i) {
        f.delegate.ratios.insert(i, ratios.at(i));
        f.delegate.captions.insert(i, QStringLiteral("Caption of tile %1, rather long").arg(i));
        // All tiles are reported as selected, so the frames are checked in the state in which the
        // selection pen is drawn.
        f.delegate.selected.insert(i);
    }
    f.load(int(ratios.size()));
    QCOMPARE(f.grid->containers().size(), ratios.size());
    // A stroke is centred on its outline, so half the pen's width reaches outside the rectangle.
    const double pen = f.grid->selectionPen().widthF() / 2;
    for (GridContainerGraphics *container : f.grid->containers()) {
        QVERIFY(container->flags() & QGraphicsItem::ItemContainsChildrenInShape);
        const QRectF bounds = container->boundingRect();
        // A std::function and not auto, because the lambda calls itself to go down the item tree.
        std::function<void(QGraphicsItem *)> check = [&](QGraphicsItem *item) {
            for (QGraphicsItem *child : item->childItems()) {
                if (!child->isVisible())
                    continue;
                // Rectangles are mapped to the container from any depth, so a grandchild is
                // measured against the cell itself and not just against its own parent. Widening
                // them by half the pen makes room for the stroke.
                const QRectF drawn = container->mapRectFromItem(child, child->boundingRect())
                                         .adjusted(-pen, -pen, pen, pen);
                QVERIFY2(bounds.contains(drawn),
                         qPrintable(QStringLiteral("tile %1: %2 %3 %4 %5 outside %6 %7 %8 %9")
                                        .arg(container->index())
                                        .arg(drawn.x()).arg(drawn.y()).arg(drawn.width()).arg(drawn.height())
                                        .arg(bounds.x()).arg(bounds.y()).arg(bounds.width()).arg(bounds.height())));
                check(child);
            }
        };
        check(container);
    }
}

namespace {

// Tiles that fill their rectangle with their own colour.
class PaintedItem : public RatioItem
{
public:
    PaintedItem(int index, QObject *grid, double ratio) : RatioItem(index, grid, ratio) {}
    void paint(QPainter *painter, const QStyleOptionGraphicsItem *, QWidget *) override
    {
        // One flat colour per index, from the same function the test asks for the expected pixel.
        // Any point inside the tile therefore identifies it.
        painter->fillRect(rect(), colorFor(mIndex));
    }
};

class PaintingDelegate : public velmora::test::RecordingDelegate
{
public:
    // Replaces the recording version, so these calls leave no trace in the list of calls. A tile
    // without an entry in the ratios becomes a square.
    GridDelegateItem *itemForIndex(int index, bool *) override
    {
        return new PaintedItem(index, grid, ratios.value(index, 1.0));
    }
};

} // namespace

void TestGridGraphics::tilesReachingIntoTheViewArePainted_data()
{
    QTest::addColumn<double>("scrolled"); // part of the scroll range
    QTest::addColumn<bool>("captions");
    QTest::addColumn<QList<double>>("ratios");
    QTest::newRow("top") << 0.0 << false << QList<double>{1.0};
    QTest::newRow("rows cut at both edges") << 0.37 << false << QList<double>{1.0};
    QTest::newRow("mixed shapes, captions") << 0.52 << true << QList<double>{0.5, 2.0, 1.0, 3.0, 0.3};
    QTest::newRow("end") << 1.0 << false << QList<double>{2.0, 0.5};
}

void TestGridGraphics::tilesReachingIntoTheViewArePainted()
{
    // Whatever the scene skips while painting, every tile that reaches into the view shows.
    QFETCH(double, scrolled);
    QFETCH(bool, captions);
    QFETCH(QList<double>, ratios);
    // Declared before the scene, which owns the grid. Locals are destroyed in reverse order, so
    // the delegate outlives the grid that points to it.
    PaintingDelegate delegate;
    AutoScrollGraphicsView view;
    QGraphicsScene scene;
    view.setScene(&scene);
    view.resize(300, 240);
    view.show();
    auto *grid = new GridGraphics(&view, &delegate);
    // Has to be set before the reload, because the delegate hands this pointer to each item it
    // creates.
    delegate.grid = grid;
    scene.addItem(grid);
    grid->setItemOptions(false, false, captions);
    constexpr int kTiles = 60;
    for (int i = 0; i < kTiles; ++i) {
        // The ratios repeat over the tiles: with two of them, tile 4 takes entry 4 % 2 = 0.
        delegate.ratios.insert(i, ratios.at(i % ratios.size()));
        delegate.captions.insert(i, QStringLiteral("Tile %1").arg(i));
    }
    delegate.count = kTiles;
    grid->reloadData(false);
    QScrollBar *bar = view.verticalScrollBar();
    // Without a scroll range every row of the table would test the same unscrolled view.
    QVERIFY(bar->maximum() > 0);
    bar->setValue(qRound(bar->maximum() * scrolled));
    QCoreApplication::processEvents();
    const QImage shot = view.viewport()->grab().toImage();
    // One pixel is taken off at each edge of the viewport, and one unit off each tile below, so
    // smoothed borders and rounding do not reach the sampled point.
    const QRect area = view.viewport()->rect().adjusted(1, 1, -1, -1);
    int seen = 0;
    for (GridContainerGraphics *container : grid->containers()) {
        GridDelegateItem *item = container->item();
        const QRectF inScene = item->mapRectToScene(item->rect()).adjusted(1, 1, -1, -1);
        const QRect inView = view.mapFromScene(inScene).boundingRect() & area;
        // A sliver less than 2 pixels wide or high has no inner pixel that can be relied on, so it
        // is left out and not counted as seen.
        if (inView.width() < 2 || inView.height() < 2)
            continue;
        ++seen;
        // Samples the centre of the visible part. The centre of the tile itself may lie outside
        // the view when the row is cut.
        QCOMPARE(shot.pixelColor(inView.center()).rgb(), RatioItem::colorFor(container->index()).rgb());
    }
    QVERIFY(seen > 0);
    // At least one tile must be out of view, otherwise the scene had nothing to skip and the test
    // would show nothing.
    QVERIFY(seen < kTiles);
}

// Besides values that are not finite, 1e9 and 1e-9 are legal numbers that would stretch a tile
// beyond any usable size.
void TestGridGraphics::badAspectRatios_data()
{
    QTest::addColumn<double>("ratio");
    QTest::newRow("nan") << std::numeric_limits<double>::quiet_NaN();
    QTest::newRow("+inf") << std::numeric_limits<double>::infinity();
    QTest::newRow("-inf") << -std::numeric_limits<double>::infinity();
    QTest::newRow("zero") << 0.0;
    QTest::newRow("1e9") << 1e9;
    QTest::newRow("1e-9") << 1e-9;
}

void TestGridGraphics::badAspectRatios()
{
    QFETCH(double, ratio);
    GridFixture f;
    // Tiles 0 and 2 get the bad ratio and tile 1 between them a normal one, so a bad value that
    // spoils the height of a shared row would show in its neighbour too.
    f.delegate.ratios = {{0, ratio}, {2, ratio}};
    f.load(4);
    QVERIFY(allGeometryFinite(f.grid));
    QVERIFY(f.grid->columns() >= 1);
    for (GridContainerGraphics *container : f.grid->containers())
        QVERIFY(container->item()->rect().width() >= 0 && container->item()->rect().height() >= 0);
}

void TestGridGraphics::badParameters_data()
{
    const double nan = std::numeric_limits<double>::quiet_NaN();
    QTest::addColumn<QSizeF>("margins");
    QTest::addColumn<QSizeF>("spacing");
    QTest::addColumn<int>("viewWidth");
    QTest::addColumn<double>("zoom");
    QTest::addColumn<int>("maxTileWidth");
    QTest::addColumn<bool>("laysOut");
    QTest::newRow("negative margins") << QSizeF(-50, -50) << QSizeF(10, 10) << 400 << 1.0 << -1 << true;
    QTest::newRow("nan margins") << QSizeF(nan, nan) << QSizeF(10, 10) << 400 << 1.0 << -1 << true;
    QTest::newRow("negative spacing") << QSizeF(10, 10) << QSizeF(-500, -500) << 400 << 1.0 << -1 << true;
    QTest::newRow("nan spacing") << QSizeF(10, 10) << QSizeF(nan, nan) << 400 << 1.0 << -1 << true;
    QTest::newRow("nan zoom") << QSizeF(10, 10) << QSizeF(10, 10) << 400 << nan << -1 << true;
    QTest::newRow("negative max width") << QSizeF(10, 10) << QSizeF(10, 10) << 400 << 1.0 << -8 << true;
    // In layoutNumbers the available width is the view's less 30, so a view 31 wide leaves a
    // single pixel for three columns.
    QTest::newRow("just wider than the margins")
        << QSizeF(10, 10) << QSizeF(10, 10) << 31 << 1.0 << -1 << true;
    // Nothing can be laid out here. Columns and rows are not checked, but the geometry still has
    // to be finite.
    QTest::newRow("1 px wide") << QSizeF(10, 10) << QSizeF(10, 10) << 1 << 1.0 << -1 << false;
}

void TestGridGraphics::badParameters()
{
    QFETCH(QSizeF, margins);
    QFETCH(QSizeF, spacing);
    QFETCH(int, viewWidth);
    QFETCH(double, zoom);
    QFETCH(int, maxTileWidth);
    QFETCH(bool, laysOut);
    GridFixture f(QSize(viewWidth, 300));
    // A minimum width on the view would hold it above the 1 or 31 pixels asked for, so it is
    // removed and the size is set once more.
    f.view.setMinimumWidth(0);
    f.view.resize(viewWidth, 300);
    // Carries zoom 1.0 and would overwrite the zoom of the row, so it has to run before
    // setZoomScale.
    f.grid->setLayoutParameters(50, 3, 1, 1.0, maxTileWidth);
    f.grid->setMargins(margins);
    f.grid->setSpacing(spacing);
    f.grid->setZoomScale(zoom);
    f.load(9, true);
    QVERIFY(allGeometryFinite(f.grid));
    QVERIFY(std::isfinite(f.grid->zoomScale()));
    if (laysOut) {
        QVERIFY(f.grid->columns() >= 1);
        QVERIFY(f.grid->rows() >= 1);
    }
    // Hit tests and painting over the whole grid must not trip over the geometry.
    QImage image(64, 64, QImage::Format_ARGB32_Premultiplied);
    QPainter painter(&image);
    f.scene.render(&painter);
    QCoreApplication::processEvents();
}

void TestGridGraphics::reloadFromInsideCallbacks_data()
{
    QTest::addColumn<QString>("from");
    QTest::newRow("itemForIndex") << QStringLiteral("itemForIndex");
    QTest::newRow("click") << QStringLiteral("click");
    QTest::newRow("gridSelectionChanged") << QStringLiteral("gridSelectionChanged");
}

void TestGridGraphics::reloadFromInsideCallbacks()
{
    QFETCH(QString, from);
    GridFixture f;
    f.load(6);
    QCoreApplication::processEvents();
    // A QPointer turns null when its object is destroyed, so it shows when the container really
    // goes, without touching freed memory.
    QPointer<GridContainerGraphics> pressed = f.grid->containers().at(1);
    bool pressedAliveInside = false;
    int reloads = 0;
    const auto reload = [&] {
        // Counts each callback but reloads only on the first, because a reload sets off callbacks
        // itself and would otherwise never come to an end.
        if (reloads++ > 0)
            return;
        f.grid->reloadData(false);
        // In the click case the container's own mouse handling is still on the call stack here.
        // The grid may let go of it, but must not destroy it yet.
        pressedAliveInside = !pressed.isNull();
    };
    if (from == QLatin1String("itemForIndex"))
        f.delegate.onItem = [&](int index) {
            if (index == 2)
                reload();
        };
    else if (from == QLatin1String("click"))
        f.delegate.onClick = [&](int) { reload(); };
    else
        QObject::connect(f.grid, &GridGraphics::gridSelectionChanged, f.grid, reload);

    if (from == QLatin1String("itemForIndex")) {
        f.grid->reloadData(false);
    } else {
        // A simulated click needs a window that is shown and laid out, or the position taken from
        // the scene would not meet the tile.
        QVERIFY(QTest::qWaitForWindowExposed(&f.view));
        const QPointF centre = pressed->thumb()->sceneBoundingRect().center();
        QTest::mouseClick(f.view.viewport(), Qt::LeftButton, {}, f.view.mapFromScene(centre));
    }
    // A reload asked for inside itemForIndex has not run nested by this point: it would have asked
    // for index 2 again and brought the count to 2. The wait below gives a postponed reload time
    // to finish.
    QCOMPARE(reloads, 1);
    if (from != QLatin1String("itemForIndex"))
        QVERIFY(pressedAliveInside);
    QVERIFY(QTest::qWaitFor([&] { return f.grid->containers().size() == 6; }, 1000));
    // Deferred deletions must be delivered before the checks below, which expect the old
    // containers to be gone.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCoreApplication::processEvents();
    QCOMPARE(f.grid->containers().size(), 6);
    for (int i = 0; i < 6; ++i) {
        QCOMPARE(f.grid->containers().at(i)->index(), i);
        QVERIFY(f.grid->containers().at(i)->scene() == &f.scene);
    }
    // Every container the grid let go of is gone once the event loop has run.
    QVERIFY(pressed.isNull());
    // An exact total, 1 + 24 + 6 + 1 = 32. A tile left over from the first set would still be in
    // the scene and raise it.
    QCOMPARE(f.scene.items().size(), 1 + 6 * 4 + 6 + 1);
}

void TestGridGraphics::deleteKeyAndContextMenu_data()
{
    QTest::addColumn<bool>("deleteWithKey");
    QTest::addColumn<QList<int>>("selection");
    QTest::addColumn<bool>("delegateTakesDelete");
    QTest::addColumn<QStringList>("calls");

    // The number is Qt::Key_Delete in decimal. The key is offered to the delegate first; the
    // deletion follows only if the grid deletes by key, something is selected and the delegate did
    // not take the key.
    QTest::newRow("delete by key") << true << QList<int>{1} << false
                                   << QStringList{"key 16777223", "delete 1"};
    QTest::newRow("nothing selected") << true << QList<int>{} << false << QStringList{"key 16777223"};
    QTest::newRow("not a deleting grid") << false << QList<int>{1} << false << QStringList{"key 16777223"};
    QTest::newRow("the delegate took it") << true << QList<int>{1} << true << QStringList{"key 16777223"};
}

void TestGridGraphics::deleteKeyAndContextMenu()
{
    QFETCH(bool, deleteWithKey);
    QFETCH(QList<int>, selection);
    QFETCH(bool, delegateTakesDelete);
    QFETCH(QStringList, calls);

    GridFixture fixture;
    fixture.grid->setItemOptions(deleteWithKey, false, false);
    fixture.grid->setSelectionMode(1);
    fixture.load(4);
    QVERIFY(QTest::qWaitForWindowExposed(&fixture.view));
    // Starts from an empty selection, so the row that selects nothing really tests a grid without
    // one.
    fixture.grid->scene()->clearSelection();
    if (!selection.isEmpty())
        fixture.grid->selectIndexes(selection);
    QCOMPARE(fixture.grid->selectedIndexes(), selection);
    if (delegateTakesDelete)
        fixture.delegate.acceptedKeys.insert(Qt::Key_Delete);
    // Drops the calls recorded while loading and selecting, so the exact comparison sees only what
    // the key press caused.
    fixture.delegate.calls.clear();
    QTest::keyClick(&fixture.view, Qt::Key_Delete);
    QCOMPARE(fixture.delegate.calls, calls);

    // A context menu over a tile selects it (single selection) and reaches the delegate with its
    // index; over empty space with -1.
    fixture.delegate.calls.clear();
    GridDelegateItem *tile = fixture.grid->itemAt(2);
    QVERIFY(tile);
    // The position is in viewport coordinates, because the event is sent straight to the viewport
    // and not through the window system.
    const QPoint onTile = fixture.view.mapFromScene(tile->mapToScene(tile->rect().center()));
    QContextMenuEvent overTile(QContextMenuEvent::Mouse, onTile,
                               fixture.view.viewport()->mapToGlobal(onTile));
    // sendEvent returns after the event has been handled, so the calls can be compared below
    // without running the event loop.
    QCoreApplication::sendEvent(fixture.view.viewport(), &overTile);
    // Two pixels inside the bottom right corner. Four tiles fill only the first row and the start
    // of the second, so nothing lies there.
    const QPoint empty(fixture.view.viewport()->width() - 2, fixture.view.viewport()->height() - 2);
    QContextMenuEvent overNothing(QContextMenuEvent::Mouse, empty,
                                  fixture.view.viewport()->mapToGlobal(empty));
    QCoreApplication::sendEvent(fixture.view.viewport(), &overNothing);
    QCOMPARE(fixture.delegate.calls, (QStringList{"contextMenu 2", "contextMenu -1"}));
    // The first menu had selected tile 2. The one over empty space took that selection away again,
    // so nothing is left at the end.
    QCOMPARE(fixture.grid->selectedIndexes(), QList<int>{});
}

// A class with Q_OBJECT is defined in this .cpp itself, so the moc output is included at the end,
// where the full class definition is known.
VELMORA_TEST_MAIN(TestGridGraphics)
#include "tst_gridgraphics.moc"
