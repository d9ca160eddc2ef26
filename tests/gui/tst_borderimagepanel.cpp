// The border chooser on a real editor page with border resources of the test's own: the group of
// the anchor's border with that border marked, clicks that give every edited box the border (one
// step, no refresh of the panel), the layout of the thumbnails, the view's transparent background,
// and anchors whose border the registry does not know.
#include "ImageBoxStyleFixture.h"
#include "PairTranslator.h"
#include "PanelFixture.h"
#include "TestMain.h"

#include "graphics/AutoScrollGraphicsView.h"
#include "graphics/GridContainerGraphics.h"
#include "graphics/GridDelegateItem.h"
#include "graphics/GridGraphics.h"
#include "graphics/GridThumbGraphics.h"
#include "gui/ApplicationStyleLoader.h"
#include "gui/BorderImagePropertyWidget.h"
#include "gui/ResourcePixmapGridItem.h"
#include "model/BorderImageItemStyle.h"
#include "model/DefaultImageItemStyle.h"
#include "model/ImageItem.h"

#include <QScrollBar>
#include <QVBoxLayout>

#include <functional>
#include <memory>

using namespace velmora::test;

// Qt Test runs init() and cleanup() around every test function and every data row, so each starts
// with a new page, host and panel. A test builds its boxes with addBoxes(), hands them to the
// panel with show(), waits until the grid has its tiles, and then clicks or compares.
class TestBorderImagePanel : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void cleanup();

    void showsTheAnchorsGroup_data();
    void showsTheAnchorsGroup();
    void clickGivesEveryBoxTheBorder();
    void clickAcrossGroups();
    void undoReachesTheGridAtTheNextRefresh();
    void sevenBordersInThreeRows();
    void viewIsTransparent();
    void anchorUnknownKeepsTheTiles_data();
    void anchorUnknownKeepsTheTiles();
    void plainStylesChangeNothing();

private:
    ImageItem *addBox(const QString &borderId);
    QList<ImageItem *> addBoxes(const QStringList &borderIds);
    void show(const QList<ImageItem *> &boxes);
    QStringList borderIdsOf(const QList<ImageItem *> &boxes) const;
    QRectF tileRect(int index) const;
    void clickTile(int index);

    PairTranslator mTranslator;
    // These three are declared in the order they are built, so even implicit destruction takes the
    // host first and the resources last, as cleanup() does.
    std::unique_ptr<BorderResourceFixture> resources;
    std::unique_ptr<PanelFixture> fixture;
    std::unique_ptr<QWidget> host;
    // Not owned here: the layout makes it a child of host, which deletes it.
    BorderImagePropertyWidget *panel = nullptr;
    int mBoxCount = 0;
};

void TestBorderImagePanel::initTestCase()
{
    // The undo text then comes back as a marker that can be compared exactly, with both its
    // context and its source string.
    mTranslator.map("BorderImageItemStyle", "StyleGroup changed");
    QCoreApplication::installTranslator(&mTranslator);
}

void TestBorderImagePanel::cleanupTestCase()
{
    QCoreApplication::removeTranslator(&mTranslator);
}

void TestBorderImagePanel::init()
{
    resources = std::make_unique<BorderResourceFixture>();
    fixture = std::make_unique<PanelFixture>();
    QVERIFY2(fixture->isValid(), qPrintable(fixture->error()));
    fixture->showSheet(0);
    // The page is new, so box positions start at the left again.
    mBoxCount = 0;
    // The panel in a side-bar wide host, shown.
    host = std::make_unique<QWidget>();
    host->setFixedWidth(300);
    auto *layout = new QVBoxLayout(host.get());
    layout->setContentsMargins(0, 0, 0, 0);
    panel = new BorderImagePropertyWidget;
    layout->addWidget(panel);
    // The stretch takes the spare height, so the panel is not pulled to the full 400 pixels.
    layout->addStretch(1);
    host->resize(300, 400);
    host->show();
    // Mouse clicks and view geometry need a window that is really on screen.
    QVERIFY(QTest::qWaitForWindowExposed(host.get()));
    panel->setSelectionState(fixture->selectionState());
}

void TestBorderImagePanel::cleanup()
{
    // The host goes first, and the panel with it, because the panel was given the fixture's
    // selection state and must not outlive it.
    host.reset();
    panel = nullptr;
    fixture.reset();
    resources.reset();
}

// Boxes are 10 wide and start 12 apart, so they never overlap: the third covers 29 to 39. The id
// "plain" is a keyword of this test and leaves the box with the style it was created with.
ImageItem *TestBorderImagePanel::addBox(const QString &borderId)
{
    ImageItem *box = fixture->addBox<ImageItem>(QRectF(5 + 12 * mBoxCount, 5, 10, 10));
    ++mBoxCount;
    if (borderId == QLatin1String("plain"))
        return box;
    // Giving the box its border is preparation, so it is done while undo is suspended and leaves
    // no step for the tests to count.
    fixture->project()->suspendUndo();
    auto *style = new BorderImageItemStyle;
    style->initWithBorderId(borderId);
    box->setItemStyle(style);
    fixture->project()->resumeUndo();
    return box;
}

QList<ImageItem *> TestBorderImagePanel::addBoxes(const QStringList &borderIds)
{
    QList<ImageItem *> boxes;
    for (const QString &id : borderIds)
        boxes.append(addBox(id));
    return boxes;
}

// The order of the boxes matters: the first one is the anchor, whose border decides the group and
// the marked tile. The selection is made in the fixture and then passed to the panel explicitly;
// tests call this again whenever they want a refresh.
void TestBorderImagePanel::show(const QList<ImageItem *> &boxes)
{
    const QList<Item *> items(boxes.cbegin(), boxes.cend());
    fixture->selectItems(items);
    panel->updateFromSelection(inOrder(fixture->selectionState(), items));
}

// A box without a border style reads as "plain", so a lost style shows up as a failed comparison
// instead of a null access.
QStringList TestBorderImagePanel::borderIdsOf(const QList<ImageItem *> &boxes) const
{
    QStringList ids;
    for (ImageItem *box : boxes) {
        const auto *style = qobject_cast<BorderImageItemStyle *>(box->itemStyle());
        ids.append(style ? style->borderId() : QStringLiteral("plain"));
    }
    return ids;
}

// A tile's frame in view coordinates.
QRectF TestBorderImagePanel::tileRect(int index) const
{
    // The index must exist already, so callers wait for the containers before they ask for a tile.
    const GridThumbGraphics *frame = panel->grid()->containers().at(index)->thumb();
    return panel->view()->mapFromScene(frame->sceneBoundingRect()).boundingRect();
}

void TestBorderImagePanel::clickTile(int index)
{
    // The viewport is the widget that receives a graphics view's mouse events, and mapFromScene()
    // gives its coordinates.
    QTest::mouseClick(panel->view()->viewport(), Qt::LeftButton, {}, tileRect(index).center().toPoint());
}

// The selected column is the zero-based place of the first border within its own group. The two
// mixed rows hold the same kinds of border in swapped order: vintage05.png first gives frames and
// 4, wood02.png first gives classic and 1.
void TestBorderImagePanel::showsTheAnchorsGroup_data()
{
    QTest::addColumn<QStringList>("borders");
    QTest::addColumn<QString>("group");
    QTest::addColumn<int>("selected");
    QTest::newRow("three of frames") << QStringList{"vintage03.png", "vintage01.png", "vintage07.png"}
                                     << "frames" << 2;
    QTest::newRow("frames and classic") << QStringList{"vintage05.png", "wood02.png"} << "frames" << 4;
    QTest::newRow("classic and frames") << QStringList{"wood02.png", "vintage05.png"} << "classic" << 1;
    QTest::newRow("photo strip") << QStringList{"photostrip02.png"} << "photostrip" << 1;
}

void TestBorderImagePanel::showsTheAnchorsGroup()
{
    QFETCH(QStringList, borders);
    QFETCH(QString, group);
    QFETCH(int, selected);
    const QList<ImageItem *> boxes = addBoxes(borders);
    // Marked after the boxes exist, so the zero at the end proves that showing a selection writes
    // nothing to the document.
    fixture->markUndo();
    show(boxes);
    QCOMPARE(panel->editedStyles().size(), boxes.size());
    QCOMPARE(panel->groupName(), group);
    QCOMPARE(panel->borderIds(), BorderResourceFixture::ids(group));
    QCOMPARE(panel->numberOfItems(), BorderResourceFixture::ids(group).size());
    // The ids are there at once, but the tiles may need the event loop, hence the wait.
    QTRY_COMPARE(panel->grid()->containers().size(), BorderResourceFixture::ids(group).size());
    for (int i = 0; i < panel->numberOfItems(); ++i) {
        auto *tile = dynamic_cast<ResourcePixmapGridItem *>(panel->grid()->itemAt(i));
        QVERIFY(tile);
        QCOMPARE(tile->path(), BorderResourceFixture::thumbnail(BorderResourceFixture::ids(group).at(i)));
    }
    // Only the anchor's border is marked, even when the other boxes have borders in the same
    // group.
    QCOMPARE(panel->grid()->selectedIndexes(), QList<int>{selected});
    QCOMPARE(fixture->stepsSinceMark(), 0);
}

void TestBorderImagePanel::clickGivesEveryBoxTheBorder()
{
    // None of the three has vintage06.png, so the click must change every one of them.
    const QList<ImageItem *> boxes = addBoxes({"vintage03.png", "vintage01.png", "vintage07.png"});
    QList<ItemStyle *> styles;
    for (ImageItem *box : boxes)
        styles.append(box->itemStyle());
    show(boxes);
    QTRY_COMPARE(panel->grid()->containers().size(), 7);
    fixture->markUndo();
    // Tile indexes count from 0, so 5 is vintage06.png.
    clickTile(5);
    QCOMPARE(borderIdsOf(boxes), QStringList(3, QStringLiteral("vintage06.png")));
    // One text in the list means that three changed styles make a single undo step.
    QCOMPARE(fixture->stepTextsSinceMark(),
             QStringList{PairTranslator::marker(QStringLiteral("BorderImageItemStyle"),
                                                QStringLiteral("StyleGroup changed"))});
    // The styles themselves are kept; the grid's own selection shows the click.
    for (int i = 0; i < boxes.size(); ++i)
        QCOMPARE(boxes.at(i)->itemStyle(), styles.at(i));
    QCOMPARE(panel->grid()->selectedIndexes(), QList<int>{5});
    // A press beyond the tiles gives nothing.
    fixture->markUndo();
    // With seven tiles the valid indexes are 0 to 6; 7 is the first one past the end. The slot is
    // called directly because no tile exists there to click.
    panel->gridDidClickOnIndex(7, nullptr);
    panel->gridDidClickOnIndex(-1, nullptr);
    QCOMPARE(fixture->stepsSinceMark(), 0);
}

// A click is applied to every edited style, also to one whose border is of another group.
void TestBorderImagePanel::clickAcrossGroups()
{
    // One border from each group; the anchor's group, frames, supplies the seven tiles.
    const QList<ImageItem *> boxes = addBoxes({"vintage02.png", "wood03.png", "photostrip01.png"});
    show(boxes);
    QTRY_COMPARE(panel->grid()->containers().size(), 7);
    fixture->markUndo();
    clickTile(6);
    QCOMPARE(borderIdsOf(boxes), QStringList(3, QStringLiteral("vintage07.png")));
    QCOMPARE(fixture->stepsSinceMark(), 1);
}

// The click marks tile 0. One undo restores both borders, yet the mark stays at 0 until show()
// runs again and finds the anchor's vintage02.png at index 1.
void TestBorderImagePanel::undoReachesTheGridAtTheNextRefresh()
{
    const QList<ImageItem *> boxes = addBoxes({"vintage02.png", "vintage04.png"});
    show(boxes);
    QTRY_COMPARE(panel->grid()->containers().size(), 7);
    clickTile(0);
    QCOMPARE(borderIdsOf(boxes), QStringList(2, QStringLiteral("vintage01.png")));
    fixture->undo();
    QCOMPARE(borderIdsOf(boxes), (QStringList{"vintage02.png", "vintage04.png"}));
    // A refresh queued by the undo would run here and show in the next comparison.
    QCoreApplication::processEvents();
    QCOMPARE(panel->grid()->selectedIndexes(), QList<int>{0});
    show(boxes);
    QTRY_COMPARE(panel->grid()->selectedIndexes(), QList<int>{1});
}

// Seven borders: three rows of at most three tiles, each at most 40 pixels wide and 1 pixel apart;
// the view as high as its rows, without scroll bars; fewer borders, a lower view.
void TestBorderImagePanel::sevenBordersInThreeRows()
{
    // A view of 200 pixels: room for three tiles and their frames between the margins.
    host->setFixedWidth(224);
    // The other 24 pixels of the host's width go to what surrounds the view; the layout may settle
    // only after events are processed.
    QTRY_COMPARE(panel->view()->width(), 200);
    // One box is enough, as the whole group of its border is shown.
    show(addBoxes({"vintage01.png"}));
    GridGraphics *grid = panel->grid();
    QTRY_COMPARE(grid->containers().size(), 7);
    QTRY_COMPARE(grid->rows(), 3);
    QCOMPARE(grid->columns(), 3);
    QVERIFY(!grid->showsCaptions());
    QCOMPARE(grid->selectionMode(), 1);
    QVERIFY(!grid->deletesWithKey());
    QVERIFY(!grid->acceptsForeignDrops());
    QVERIFY(!panel->view()->acceptDrops());

    // The frames around the pictures: 1 pixel between rows, none overlapping in a row.
    const auto frame = [&](int i) {
        // The plain rectangle is used because a bounding rectangle may be larger than the frame,
        // which would spoil the exact gaps below.
        const GridThumbGraphics *thumb = grid->containers().at(i)->thumb();
        return thumb->mapRectToScene(thumb->rect());
    };
    double bottom = 0;
    for (int i = 0; i < 7; ++i) {
        const GridDelegateItem *tile = grid->itemAt(i);
        const QRectF picture = tile->mapRectToScene(tile->rect());
        QVERIFY2(picture.width() <= 40.0 + 1e-9, qPrintable(QString::number(picture.width())));
        QVERIFY(frame(i).contains(picture));
        // Tiles fill row by row: tile 5 is in row 1, column 2, and tile 6 stands alone in row 2,
        // column 0.
        QCOMPARE(grid->cellPosition(i).row, i / 3);
        QCOMPARE(grid->cellPosition(i).column, i % 3);
        if (i % 3 > 0)
            QVERIFY(frame(i).left() - frame(i - 1).right() >= 1.0);
        // Tile i - 3 is the one directly above. Between rows the gap is exact, while within a row
        // it may be wider.
        if (i >= 3)
            QCOMPARE(frame(i).top() - frame(i - 3).bottom(), 1.0);
        bottom = std::max(bottom, frame(i).bottom());
    }
    // The lowest frame edge is a scene coordinate compared directly with the view's height; the
    // pixel of tolerance allows for rounding to whole pixels.
    QVERIFY(std::abs(panel->view()->height() - bottom) <= 1.0);
    QVERIFY(!panel->view()->verticalScrollBar()->isVisible());
    QVERIFY(!panel->view()->horizontalScrollBar()->isVisible());

    const int sevenHigh = panel->view()->height();
    // The classic group has three borders, which fit in one row.
    show(addBoxes({"wood01.png"}));
    QTRY_COMPARE(grid->rows(), 1);
    QTRY_VERIFY(panel->view()->height() < sevenHigh);
    QVERIFY(!panel->view()->verticalScrollBar()->isVisible());
}

// Under the application's style sheet the view shows the panel's background, not its own.
void TestBorderImagePanel::viewIsTransparent()
{
    ApplicationStyleLoader *styles = ApplicationStyleLoader::instance();
    styles->reloadStyleSheets(false);
    // With an empty style sheet the colour checks below would not test what they are meant to.
    QVERIFY(!styles->currentStyle().styleSheet.isEmpty());
    host->setStyleSheet(styles->currentStyle().styleSheet);
    show(addBoxes({"wood01.png"}));
    QTRY_COMPARE(panel->grid()->containers().size(), 3);
    QCoreApplication::processEvents();
    const QImage shot = panel->grab().toImage();
    const QColor viewBase = panel->view()->palette().color(QPalette::Base);

    // Within the view's left margin (15 pixels before the first tile), and beside the view.
    const QRect view(panel->view()->mapTo(panel, QPoint(0, 0)), panel->view()->size());
    const QColor shown = shot.pixelColor(view.left() + 3, view.center().y());
    // If the view touches the panel's left edge, the pixel to its left would be outside the image,
    // so the one just below the view is taken. QRect::bottom() is the last row inside, hence the +
    // 1.
    QPoint beside(view.left() - 1, view.center().y());
    if (view.left() == 0)
        beside = QPoint(view.center().x(), view.bottom() + 1);
    QVERIFY(shot.valid(beside));
    QCOMPARE(shown, shot.pixelColor(beside));
    // Equal colours alone would prove little if the panel's background happened to be the view's
    // base colour, so that case is ruled out too.
    QVERIFY2(shown != viewBase, qPrintable(viewBase.name()));
}

void TestBorderImagePanel::anchorUnknownKeepsTheTiles_data()
{
    QTest::addColumn<QString>("anchor");
    QTest::newRow("unknown id") << "nowhere.png";
    QTest::newRow("path characters") << "../vintage01.png";
    // wood01.png belongs to classic, so cutting this path down to its file name would switch the
    // group and fail the test.
    QTest::newRow("path of a border") << ":/stretchImage/border/wood01.png";
    QTest::newRow("empty id") << "";
}

// The tiles shown stay; the id is looked up as an id only.
void TestBorderImagePanel::anchorUnknownKeepsTheTiles()
{
    QFETCH(QString, anchor);
    show(addBoxes({"vintage02.png"}));
    QTRY_COMPARE(panel->grid()->containers().size(), 7);
    // Kept as pointers: the last comparison demands the same containers, not merely as many new
    // ones.
    const QList<GridContainerGraphics *> containers = panel->grid()->containers();
    // The second box has a valid border of another group, which shows that the panel does not fall
    // back to it when the anchor's is unknown.
    const QList<ImageItem *> boxes = addBoxes({anchor, "wood01.png"});
    show(boxes);
    QCoreApplication::processEvents();
    // Both styles are still edited, including the one with the unknown border.
    QCOMPARE(panel->editedStyles().size(), 2);
    QCOMPARE(panel->groupName(), QStringLiteral("frames"));
    QCOMPARE(panel->borderIds(), BorderResourceFixture::ids(QStringLiteral("frames")));
    QCOMPARE(panel->grid()->containers(), containers);
}

// Selecting boxes without a border style empties the list of edited styles but leaves the last
// group and its tiles in place.
void TestBorderImagePanel::plainStylesChangeNothing()
{
    show(addBoxes({"wood02.png"}));
    QTRY_COMPARE(panel->grid()->containers().size(), 3);
    show(addBoxes({"plain", "plain"}));
    QVERIFY(panel->editedStyles().isEmpty());
    QCOMPARE(panel->groupName(), QStringLiteral("classic"));
    QCOMPARE(panel->grid()->containers().size(), 3);
}

// The moc include that follows is needed because a class with Q_OBJECT is defined in this source
// file itself.
VELMORA_TEST_MAIN(TestBorderImagePanel)
#include "tst_borderimagepanel.moc"
