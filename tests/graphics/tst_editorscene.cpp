// The editor scene of a drawing view: its layers and actors in stacking order, the first display
// mode, mode changes and layer visibility, the sheet orbits and the project's sheet list, the
// interaction block, the preview ribbon, the single-sheet layout, actor visibility and snapshots,
// the progress layer and the sheet-drag marker.
#include "ProductFixture.h"
#include "ReferenceImage.h"
#include "SignalRecorder.h"
#include "TestMain.h"

#include "core/UserDefault.h"
#include "graphics/AnimationActor.h"
#include "graphics/ControlActor.h"
#include "graphics/DragDropActor.h"
#include "graphics/DrawingView.h"
#include "graphics/EffectDisplayGraphics.h"
#include "graphics/GraphicsScene.h"
#include "graphics/HoverActor.h"
#include "graphics/ItemGraphics.h"
#include "graphics/LookFeelActor.h"
#include "graphics/MagnetActor.h"
#include "graphics/OverviewDisplayGraphics.h"
#include "graphics/PreviewSheetGraphics.h"
#include "graphics/ProgressIndicator.h"
#include "graphics/ReferenceLineActor.h"
#include "graphics/SelectionActor.h"
#include "graphics/SheetDisplayGraphics.h"
#include "graphics/SheetDragIndicatorGraphics.h"
#include "graphics/SheetGraphics.h"
#include "graphics/SheetOrbit.h"
#include "graphics/ShowProgressDisplayGraphics.h"
#include "graphics/SwitchPageDisplayGraphics.h"
#include "model/Item.h"
#include "model/Layer.h"
#include "model/Project.h"
#include "model/Sheet.h"
#include "util/ApplicationClipboard.h"

#include <QGraphicsSceneMouseEvent>
#include <QPainter>
#include <QStyle>

#include <cmath>
#include <memory>

using namespace velmora::test;

namespace {

// A project of poster sheets, 400 × 300 each, shown in a drawing view without editor page.
struct EditorFixture
{
    // Order matters here. The product is set before sheets are added, and the view comes last
    // because it picks its first display mode while it is being built, from the sheets it finds
    // then. With makeView false, view and scene stay null, so a test can install a hook before it
    // makes the view itself.
    explicit EditorFixture(int sheetCount, bool makeView = true)
    {
        product = makeProductOfKind(1);
        project.setProduct(product.get());
        for (int i = 0; i < sheetCount; ++i)
            project.addSheet(newSheet());
        // constFirst() must not be called on an empty list, so a project of 0 sheets is left
        // without a current sheet.
        if (sheetCount > 0)
            project.setCurrentSheet(project.sheets().constFirst());
        project.connectToRoot();
        if (makeView) {
            view = std::make_unique<DrawingView>(&project);
            scene = view->graphicsScene();
        }
    }
    // The view holds a pointer to the project, so it goes first, while the project is still whole.
    // The product is then detached while both it and the project are alive; the members themselves
    // follow in reverse order of declaration.
    ~EditorFixture()
    {
        view.reset();
        project.setProduct(nullptr);
    }
    // Returns a raw pointer. The tests hand it to the project, and a test that takes a sheet out
    // of the project again deletes it itself. The sheet's rectangle starts at (0, 0) and has the
    // given size, which may be empty.
    static Sheet *newSheet(const QSizeF &size = QSizeF(400, 300))
    {
        auto *sheet = new Sheet;
        sheet->initialize(Sheet::Poster, size, QRectF(QPointF(0, 0), size));
        return sheet;
    }
    // The scene's items without parent, in creation order (none of them has a z value but the
    // page-switch layer's, which stands last anyway).
    QList<QGraphicsItem *> topLevel() const
    {
        QList<QGraphicsItem *> items;
        // Ascending order runs from the bottom of the stack to the top, and siblings of equal z
        // come in the order of insertion. That is what lets a test read creation order from this
        // list.
        const QList<QGraphicsItem *> all = scene->items(Qt::AscendingOrder);
        for (QGraphicsItem *item : all) {
            if (!item->parentItem())
                items.append(item);
        }
        return items;
    }
    // Showing the view makes it lay out its scene, which in single-sheet mode creates the current
    // sheet's orbit. Tests that look up that orbit therefore switch the mode first and call this
    // afterwards. The result is false if the window is not exposed in time, so callers check it.
    bool show(const QSize &size = QSize(600, 500))
    {
        view->resize(size);
        view->show();
        return QTest::qWaitForWindowExposed(view.get());
    }

    // The fixture owns the product; the project only gets its plain pointer. Declared before the
    // project, it also outlives it.
    std::unique_ptr<Product> product;
    Project project;
    std::unique_ptr<DrawingView> view;
    // Borrowed from the view and set only by the constructor. It stays null for a fixture built
    // with makeView false, even after the test has assigned a view, so such a test must ask the
    // view for its scene.
    GraphicsScene *scene = nullptr;
};

} // namespace

// Qt Test runs each private slot as a test, and a slot named like another plus "_data" fills that
// test's table, one run per row. Fixtures are local to a test, so what can leak from one run to
// the next is the process-wide settings and hooks that cleanup() resets.
class TestEditorScene : public QObject
{
    Q_OBJECT

private slots:
    void cleanup();
    void layersAndActorsInCreationOrder();
    void firstDisplayMode_data();
    void firstDisplayMode();
    void setDisplayMode_data();
    void setDisplayMode();
    void removingTheCurrentSheetForgetsItsOrbitFirst();
    void addedSheetsGetOrbitsAndTiles();
    void movedSheetsMakeTheLastCurrent();
    void removingASheetWithoutOrbitRemovesItsTile();
    void interactionBlocked_data();
    void interactionBlocked();
    void previewRibbonConditions_data();
    void previewRibbonConditions();
    void previewRibbonPicture();
    void singleSheetLayout_data();
    void singleSheetLayout();
    void singleSheetLayoutWithoutSheet();
    void orbitActorsAndSheetSwitch();
    void sheetSizeReachesTheActorsInOrder();
    void currentOrbitAccessorsWithoutOrbit();
    void actorVisibility_data();
    void actorVisibility();
    void snapshotWhileAnimating_data();
    void snapshotWhileAnimating();
    void progressLayer();
    void progressLayerSwallowsPresses();
    void sheetDragMarker();
};

// Qt Test calls this after each test run, also when a check failed. A failed QVERIFY or QCOMPARE
// returns from the test at once, so a reset written at the end of a test body would be skipped. An
// animating flag left set, for instance, would make later unforced mode changes do nothing.
void TestEditorScene::cleanup()
{
    ApplicationClipboard::instance()->setAnimating(false);
    UserDefault::instance()->setPreviewDrawingMode(false);
    UserDefault::instance()->setUseOpenGL(true);
    UserDefault::setPerformanceOption(1);
    // The hooks installed by the tests capture local variables by reference. They have to be
    // cleared before another test creates a scene or resizes a sheet, or they would write to
    // variables that no longer exist.
    GraphicsScene::setEditorSceneHookForTesting({});
    SheetOrbit::setSheetDimensionObserverForTesting({});
}

void TestEditorScene::layersAndActorsInCreationOrder()
{
    EditorFixture page(2);
    GraphicsScene *scene = page.scene;
    const QList<QGraphicsItem *> expected = {
        static_cast<QGraphicsItem *>(scene->overviewDisplay()),
        static_cast<QGraphicsItem *>(scene->sheetDisplay()),
        static_cast<QGraphicsItem *>(scene->effectDisplay()),
        scene->dragDropActor(),
        scene->autoLayoutDragDropActor(),
        scene->referenceLineActor(),
        scene->hoverActor(),
        static_cast<QGraphicsItem *>(scene->showProgressDisplay()),
        static_cast<QGraphicsItem *>(scene->switchPageDisplay()),
    };
    QVERIFY(!expected.contains(nullptr));
    // Compares the whole list, so it checks the order and also that the scene has no further item
    // without parent. A new top-level layer or actor must be added to the expected list at its
    // place in the creation order.
    QCOMPARE(page.topLevel(), expected);
    QCOMPARE(scene->dragDropActor()->autoLayoutMode(), 0);
    QCOMPARE(scene->autoLayoutDragDropActor()->autoLayoutMode(), 1);
    QCOMPARE(scene->switchPageDisplay()->zValue(), 99999.0);
    QVERIFY(!scene->switchPageDisplay()->isVisible());
    QVERIFY(!scene->showProgressDisplay()->isVisible());
    // Both drop actors take drops, whatever the layout.
    for (bool autoLayout : {true, false}) {
        page.project.setAutoLayoutActive(autoLayout);
        // The handler is called directly, so the check holds whether or not setting the flag
        // announces the change.
        scene->onProjectAutoLayoutDidChange();
        QVERIFY(scene->dragDropActor()->isVisible());
        QVERIFY(scene->autoLayoutDragDropActor()->isVisible());
    }

    // Every layout raises the progress layer to 99 and leaves it hidden.
    QVERIFY(page.show());
    QCOMPARE(scene->showProgressDisplay()->zValue(), 99.0);
    QVERIFY(!scene->showProgressDisplay()->isVisible());
    // The layout done on showing has already set 99. Putting the value back to 0 proves that the
    // next layout sets it again rather than finding it unchanged.
    scene->showProgressDisplay()->setZValue(0);
    page.view->relayout(false);
    QCOMPARE(scene->showProgressDisplay()->zValue(), 99.0);
}

void TestEditorScene::firstDisplayMode_data()
{
    QTest::addColumn<int>("sheets");
    QTest::addColumn<int>("mode");
    // The modes signalled while the view is being built, in order. Modes are written as numbers in
    // these tables: 0 is the overview, 1 the single sheet and 2 the effects, and the same numbers
    // index displayLayer().
    QTest::addColumn<QList<int>>("announced");
    QTest::newRow("one sheet: single-sheet mode") << 1 << 1 << QList<int>{1};
    QTest::newRow("two sheets: the overview, unannounced") << 2 << 0 << QList<int>{};
    QTest::newRow("no sheet: the overview") << 0 << 0 << QList<int>{};
}

void TestEditorScene::firstDisplayMode()
{
    QFETCH(int, sheets);
    QFETCH(int, mode);
    QFETCH(QList<int>, announced);
    EditorFixture page(sheets, false);
    QList<int> modes;
    // The first mode is chosen inside the view's constructor, so connecting to the scene
    // afterwards would miss the signal. The hook receives the new scene early enough to connect,
    // which is why the fixture is built without a view.
    GraphicsScene::setEditorSceneHookForTesting([&modes](GraphicsScene *scene) {
        QObject::connect(scene, &GraphicsScene::displayModeChanged,
                         [&modes](GraphicsScene::DisplayMode m) { modes.append(int(m)); });
    });
    page.view = std::make_unique<DrawingView>(&page.project);
    GraphicsScene::setEditorSceneHookForTesting({});
    QCOMPARE(page.view->graphicsScene()->displayMode(), mode);
    // One sheet must give exactly {1}. Two sheets or none give an empty list, since starting in
    // the overview is not signalled.
    QCOMPARE(modes, announced);
    QCOMPARE(page.view->graphicsScene()->displayLayer(mode)->isVisible(), true);
}

void TestEditorScene::setDisplayMode_data()
{
    QTest::addColumn<int>("from");
    QTest::addColumn<int>("to");
    QTest::addColumn<bool>("animating");
    QTest::addColumn<bool>("force");
    QTest::addColumn<int>("mode");
    QTest::addColumn<int>("announced");
    QTest::addColumn<bool>("stillEditing");
    // Asking for the mode already shown sends no signal and keeps the edited item, yet the
    // selection is still cleared. The remaining rows differ in whether the change goes through:
    // animating blocks it (mode stays 1, 0 signals) unless force is set (mode 2, 1 signal).
    QTest::newRow("same mode: nothing but the selection") << 1 << 1 << false << false << 1 << 0 << true;
    QTest::newRow("another mode ends editing, announced once") << 1 << 0 << false << false << 0 << 1 << false;
    QTest::newRow("to the effects") << 1 << 2 << false << false << 2 << 1 << false;
    QTest::newRow("animating: the mode stays") << 1 << 0 << true << false << 1 << 0 << true;
    QTest::newRow("animating, forced") << 1 << 2 << true << true << 2 << 1 << false;
}

void TestEditorScene::setDisplayMode()
{
    QFETCH(int, from);
    QFETCH(int, to);
    QFETCH(bool, animating);
    QFETCH(bool, force);
    QFETCH(int, mode);
    QFETCH(int, announced);
    QFETCH(bool, stillEditing);
    EditorFixture page(2);
    GraphicsScene *scene = page.scene;
    Sheet *sheet = page.project.currentSheet();
    auto *item = new Item;
    item->initialize(QPointF(10, 10), QSizeF(50, 40));
    // Undo is suspended just around this change, as for the other model changes that merely
    // prepare a test. Each suspend needs its matching resume.
    page.project.suspendUndo();
    sheet->contentLayer()->addItem(item);
    page.project.resumeUndo();
    // The starting mode is forced before the recorder is connected and before the animating flag
    // is set, so this change is neither counted nor blocked.
    scene->setDisplayMode(from, true);
    QVERIFY(page.show());
    auto *graphics = dynamic_cast<ItemGraphics *>(item->graphics(scene));
    QVERIFY(graphics);
    // Selecting and editing come first so that there is something to lose: the checks below would
    // pass trivially for the selection if nothing had been selected.
    scene->selectItems({item});
    scene->setEditingItemGraphics(graphics, QPointF(0, 0), false);
    SignalRecorder recorder;
    recorder.record(QStringLiteral("mode"), scene, &GraphicsScene::displayModeChanged);
    ApplicationClipboard::instance()->setAnimating(animating);
    scene->setDisplayMode(to, force);
    QCOMPARE(scene->displayMode(), mode);
    QCOMPARE(recorder.count(QStringLiteral("mode")), announced);
    QCOMPARE(scene->editingItemGraphics() == graphics, stillEditing);
    // Holds for every row, including those where the mode does not change.
    QVERIFY(scene->selectedItems().isEmpty());
    // Exactly one of the three layers may be visible. With mode 1, for instance, layers 0, 1 and 2
    // must answer false, true, false.
    for (int layer = 0; layer < 3; ++layer)
        QCOMPARE(scene->displayLayer(layer)->isVisible(), layer == mode);
    QVERIFY(!scene->showProgressDisplay()->isVisible());
}

void TestEditorScene::removingTheCurrentSheetForgetsItsOrbitFirst()
{
    EditorFixture page(3);
    GraphicsScene *scene = page.scene;
    scene->setDisplayMode(GraphicsScene::SingleSheetMode, true);
    QVERIFY(page.show());
    Sheet *current = page.project.currentSheet();
    SheetOrbit *orbit = scene->findSheetOrbit(current);
    QVERIFY(orbit);
    QCOMPARE(scene->sheetDisplay()->currentOrbit(), orbit);
    // QPointer turns null when the object is destroyed, so it can tell that the orbit is gone. The
    // plain pointer beside it must not be used after the removal.
    QPointer<SheetOrbit> guard(orbit);
    QSignalSpy list(&page.project, &Project::didModifySheetList);
    page.project.removeIndexedSheets({qMakePair(0, current)});
    // The scene reacts to the list signal. If the removal has not sent it, the test does, so the
    // scene is told in either case, and not a second time when the removal has already done so.
    if (list.isEmpty())
        emit page.project.didModifySheetList({qMakePair(0, current)}, DataTypes::RemoveCommand);
    QVERIFY(!guard);
    QVERIFY(!scene->findSheetOrbit(current));
    QVERIFY(!scene->sheetDisplay()->currentOrbit());
    // Three sheets less the removed one leave two tiles.
    QCOMPARE(scene->overviewDisplay()->previewSheets().size(), 2);
    // The next layout takes the new current sheet's orbit.
    page.view->relayout(false);
    QVERIFY(scene->sheetDisplay()->currentOrbit());
    QCOMPARE(scene->sheetDisplay()->currentOrbit()->sheet(), page.project.currentSheet());
    // The removed sheet is deleted last, because its address still serves above as the key for
    // looking up its orbit.
    delete current;
}

void TestEditorScene::addedSheetsGetOrbitsAndTiles()
{
    EditorFixture page(1);
    GraphicsScene *scene = page.scene;
    // Taken as a baseline, so the test does not depend on whether the first sheet already has an
    // orbit.
    const int before = scene->sheetOrbitCount();
    QList<Sheet *> added;
    for (int i = 0; i < 3; ++i) {
        added.append(EditorFixture::newSheet());
        page.project.suspendUndo();
        // The indices 1, 2 and 3 each lie at the end of the list at that moment, so the sheets are
        // appended in the order of creation.
        page.project.insertSheet(1 + i, added.constLast());
        page.project.resumeUndo();
    }
    // The view is never shown here, so these orbits come from the insertion itself and not from a
    // layout. Sheets that were in the project before the view was made get no orbit this way.
    QCOMPARE(scene->sheetOrbitCount(), before + 3);
    for (Sheet *sheet : std::as_const(added)) {
        QVERIFY(scene->findSheetOrbit(sheet));
        // Orbits stay out of the scene until the single-sheet layer shows them.
        QVERIFY(!scene->findSheetOrbit(sheet)->scene());
    }
    QList<Sheet *> tiles;
    for (PreviewSheetGraphics *tile : scene->overviewDisplay()->previewSheets())
        tiles.append(tile->sheet());
    // Compares order as well as content: the first sheet's tile, then the three new ones.
    QCOMPARE(tiles, page.project.sheets());
}

void TestEditorScene::movedSheetsMakeTheLastCurrent()
{
    EditorFixture page(3);
    const QList<Sheet *> sheets = page.project.sheets();
    // Only the announcement is sent; the list itself is not reordered. The pairs hold an index and
    // a sheet. The last pair names sheets.at(1) with the lower index 0, while the first sheet was
    // current, so the result shows that the position in the announced list decides, not the index.
    emit page.project.didModifySheetList({qMakePair(2, sheets.at(0)), qMakePair(0, sheets.at(1))},
                                         DataTypes::MoveCommand);
    QCOMPARE(page.project.currentSheet(), sheets.at(1));
}

void TestEditorScene::removingASheetWithoutOrbitRemovesItsTile()
{
    EditorFixture page(2);
    GraphicsScene *scene = page.scene;
    Sheet *last = page.project.sheets().constLast();
    // With two sheets the view starts in the overview, and nothing has asked for this sheet's
    // orbit yet. That is the precondition of the test.
    QVERIFY(!scene->findSheetOrbit(last));
    const int orbits = scene->sheetOrbitCount();
    page.project.suspendUndo();
    page.project.removeIndexedSheets({qMakePair(1, last)});
    page.project.resumeUndo();
    // Sent whatever the removal itself has announced. The handler therefore has to cope with a
    // sheet that has no orbit, and possibly with hearing of the same sheet twice, and still end
    // with one tile.
    emit page.project.didModifySheetList({qMakePair(1, last)}, DataTypes::RemoveCommand);
    QCOMPARE(scene->sheetOrbitCount(), orbits);
    QCOMPARE(scene->overviewDisplay()->previewSheets().size(), 1);
    delete last;
}

void TestEditorScene::interactionBlocked_data()
{
    QTest::addColumn<bool>("animating");
    QTest::addColumn<bool>("scaling");
    QTest::addColumn<double>("editZoom");
    QTest::addColumn<int>("performance");
    QTest::addColumn<bool>("blocked");
    QTest::newRow("idle") << false << false << 1.0 << 0 << false;
    QTest::newRow("animating") << true << false << 1.0 << 1 << true;
    QTest::newRow("zooming") << false << true << 1.0 << 1 << true;
    // An edit zoom other than 1 blocks only together with performance option 0. Zoom 2 with option
    // 1 is free, and so is zoom 1 with option 0; an animation or a running zoom blocks by itself.
    QTest::newRow("edit zoom, performance 0") << false << false << 2.0 << 0 << true;
    QTest::newRow("edit zoom, performance 1") << false << false << 2.0 << 1 << false;
    QTest::newRow("edit zoom 1, performance 0") << false << false << 1.0 << 0 << false;
}

void TestEditorScene::interactionBlocked()
{
    QFETCH(bool, animating);
    QFETCH(bool, scaling);
    QFETCH(double, editZoom);
    QFETCH(int, performance);
    QFETCH(bool, blocked);
    EditorFixture page(2);
    // Set after the fixture is built, so the scene has to read the option when it is asked and not
    // keep the value from its construction.
    UserDefault::setPerformanceOption(performance);
    page.scene->setAnimationRunningForTesting(animating);
    page.project.setDrawingViewScaling(scaling);
    page.view->setEditZoomScale(editZoom);
    QCOMPARE(page.scene->isInteractionBlocked(), blocked);
}

void TestEditorScene::previewRibbonConditions_data()
{
    QTest::addColumn<bool>("openGL");
    QTest::addColumn<bool>("ribbon");
    QTest::addColumn<bool>("snapshot");
    QTest::addColumn<bool>("animating");
    QTest::addColumn<bool>("drawn");
    // The one row in which the ribbon is drawn. Each of the others changes a single condition from
    // it, so a failing row points to the condition that is not respected.
    QTest::newRow("all set") << true << true << false << false << true;
    QTest::newRow("without OpenGL") << false << true << false << false << false;
    QTest::newRow("flag clear") << true << false << false << false << false;
    QTest::newRow("during a snapshot") << true << true << true << false << false;
    QTest::newRow("animating") << true << true << false << true << false;
}

void TestEditorScene::previewRibbonConditions()
{
    QFETCH(bool, openGL);
    QFETCH(bool, ribbon);
    QFETCH(bool, snapshot);
    QFETCH(bool, animating);
    QFETCH(bool, drawn);
    EditorFixture page(1);
    UserDefault::instance()->setUseOpenGL(openGL);
    page.scene->setShowPreviewRibbon(ribbon);
    page.scene->setSnapshotInProgress(snapshot);
    page.scene->setAnimationRunningForTesting(animating);
    QCOMPARE(page.scene->drawsPreviewRibbon(), drawn);
    // Render scenes never draw it.
    GraphicsScene render(GraphicsScene::ThumbnailContext);
    // The flag is set here as well, so in the first row, where every other condition is met, only
    // the scene's context can be what stops the ribbon.
    render.setShowPreviewRibbon(true);
    QVERIFY(!render.drawsPreviewRibbon());
}

void TestEditorScene::previewRibbonPicture()
{
    // Drops a picture kept from earlier use, so the one examined below is drawn anew.
    GraphicsScene::releasePreviewRibbonImage();
    const QImage &image = GraphicsScene::previewRibbonImage();
    QCOMPARE(image.size(), QSize(215, 215));
    QCOMPARE(image.format(), QImage::Format_ARGB32_Premultiplied);
    VELMORA_COMPARE_REFERENCE(image, QStringLiteral("graphics/reference/preview_ribbon.png"));
    // The band runs at 45° through the picture in the selection colour (here clear of its
    // text); the bottom-left corner stays clear.
    QCOMPARE(image.pixelColor(0, 214).alpha(), 0);
    // A point of the picture that lies on the band but not on its lettering, so its colour is the
    // plain selection colour.
    const QPoint bandPoint(60, 18);
    QCOMPARE(image.pixelColor(bandPoint), UserDefault::selectionColor());

    // Drawn at the viewport's top-right corner, over the view's grey.
    EditorFixture page(1);
    QVERIFY(page.show(QSize(500, 400)));
    UserDefault::instance()->setUseOpenGL(true);
    page.scene->setShowPreviewRibbon(true);
    // grab() renders the viewport on the spot, so there is no need to wait for a repaint after the
    // flag was set.
    const QImage shown = page.view->viewport()->grab().toImage();
    // The picture is 215 wide and flush with the right edge. In a grab 500 wide the point is at x
    // = 500 - 215 + 60 = 345; counting from the real width stays right if the viewport is
    // narrower.
    const QPoint onBand(shown.width() - 215 + bandPoint.x(), bandPoint.y());
    QCOMPARE(shown.pixelColor(onBand), image.pixelColor(bandPoint));
    QCOMPARE(shown.pixelColor(shown.width() - 215 - 5, 5), QColor(113, 113, 113));
    // Must come after the last use of image, which is a reference to the picture being released.
    GraphicsScene::releasePreviewRibbonImage();
}

void TestEditorScene::singleSheetLayout_data()
{
    QTest::addColumn<QSize>("viewport");
    QTest::addColumn<QSizeF>("sheet");
    QTest::addColumn<double>("zoom");
    QTest::addColumn<bool>("preview");
    QTest::addColumn<QSizeF>("fitted");
    QTest::addColumn<QRectF>("layer");
    QTest::addColumn<QPointF>("orbitPos");
    QTest::addColumn<double>("scale");
    const QSize v(1100, 900);
    const QSizeF s(400, 300);
    // Width decides: 1000 / 400 = 2.5, and 300 × 2.5 = 750. The layer adds 50 to the width and 80
    // to the height, giving 1050 × 830. The orbit at (25, 30) thus has 25 free on either side, 30
    // above and 50 below.
    QTest::newRow("zoom 1") << v << s << 1.0 << false << QSizeF(1000, 750) << QRectF(0, 0, 1050, 830)
                            << QPointF(25, 30) << 2.5;
    QTest::newRow("zoom 0.5 counts as 1")
        << v << s << 0.5 << false << QSizeF(1000, 750) << QRectF(0, 0, 1050, 830) << QPointF(25, 30) << 2.5;
    // The zoom multiplies the fitted size but not the margins: 2000 + 50 by 1500 + 80, with the
    // orbit at the same position and its scale doubled to 5.
    QTest::newRow("zoom 2") << v << s << 2.0 << false << QSizeF(2000, 1500) << QRectF(0, 0, 2050, 1580)
                            << QPointF(25, 30) << 5.0;
    // Preview mode fits the sheet into a width of 1050, so the scale is 1050 / 400 = 2.625 and the
    // height 300 × 2.625 = 787.5. The layer has no margins here and the orbit sits at its origin.
    QTest::newRow("preview drawing mode") << v << s << 1.0 << true << QSizeF(1050, 787.5)
                                          << QRectF(0, 0, 1050, 787.5) << QPointF(0, 0) << 2.625;
    // Comparisons with NaN are false, so a plain "less than 1" test would let it through into the
    // sizes.
    QTest::newRow("zoom NaN counts as 1") << v << s << std::nan("") << false << QSizeF(1000, 750)
                                          << QRectF(0, 0, 1050, 830) << QPointF(25, 30) << 2.5;
    QTest::newRow("zoom -1 counts as 1")
        << v << s << -1.0 << false << QSizeF(1000, 750) << QRectF(0, 0, 1050, 830) << QPointF(25, 30) << 2.5;
    // When nothing fits, the fitted size is 0 × 0 and the layer shrinks to its margins of 50 × 80.
    // The orbit then gets scale 1 and not 0, which keeps its transform invertible.
    QTest::newRow("viewport 0 x 0") << QSize(0, 0) << s << 1.0 << false << QSizeF(0, 0)
                                    << QRectF(0, 0, 50, 80) << QPointF(25, 30) << 1.0;
    QTest::newRow("viewport inside the margin") << QSize(90, 900) << s << 1.0 << false << QSizeF(0, 0)
                                                << QRectF(0, 0, 50, 80) << QPointF(25, 30) << 1.0;
    QTest::newRow("sheet of size 0") << v << QSizeF(0, 0) << 1.0 << false << QSizeF(0, 0)
                                     << QRectF(0, 0, 50, 80) << QPointF(25, 30) << 1.0;
}

void TestEditorScene::singleSheetLayout()
{
    QFETCH(QSize, viewport);
    QFETCH(QSizeF, sheet);
    QFETCH(double, zoom);
    QFETCH(bool, preview);
    QFETCH(QSizeF, fitted);
    QFETCH(QRectF, layer);
    QFETCH(QPointF, orbitPos);
    QFETCH(double, scale);
    QCOMPARE(SheetDisplayGraphics::fittedSize(sheet, viewport, zoom, preview), fitted);
    // Starts without sheets because the row brings its own sheet size. The constructor then has
    // set no current sheet, so the test does it after adding the sheet.
    EditorFixture page(0);
    page.project.addSheet(EditorFixture::newSheet(sheet));
    page.project.setCurrentSheet(page.project.sheets().constFirst());
    // layout() takes only the viewport and the zoom, so the preview mode has to be in the settings
    // before it is called.
    UserDefault::instance()->setPreviewDrawingMode(preview);
    SheetDisplayGraphics *display = page.scene->sheetDisplay();
    // Called directly, without showing a window, so that sizes such as 0 × 0 or 90 × 900 arrive
    // exactly as the row gives them.
    display->layout(viewport, zoom);
    QCOMPARE(display->rect(), layer);
    SheetOrbit *orbit = display->currentOrbit();
    QVERIFY(orbit);
    QCOMPARE(orbit->parentItem(), static_cast<QGraphicsItem *>(display));
    QCOMPARE(orbit->pos(), orbitPos);
    QCOMPARE(orbit->scale(), scale);
    // Guards the division by the sheet's size: for a sheet of 0 × 0, 0 / 0 would give NaN and
    // spread through every mapping to the scene.
    QVERIFY(std::isfinite(orbit->sceneTransform().m11()));
    QCOMPARE(orbit->controlActor()->sheetPositionUpdates() > 0, true);
}

void TestEditorScene::singleSheetLayoutWithoutSheet()
{
    EditorFixture page(0);
    page.scene->setDisplayMode(GraphicsScene::SingleSheetMode, true);
    QVERIFY(page.show());
    page.view->relayout(true);
    QVERIFY(!page.scene->sheetDisplay()->currentOrbit());
    // Neither the mode change nor the layouts may create an orbit for a missing current sheet.
    QCOMPARE(page.scene->sheetOrbitCount(), 0);
    QVERIFY(!page.scene->currentSheetGraphics());
}

void TestEditorScene::orbitActorsAndSheetSwitch()
{
    EditorFixture page(2);
    GraphicsScene *scene = page.scene;
    scene->setDisplayMode(GraphicsScene::SingleSheetMode, true);
    QVERIFY(page.show());
    Sheet *first = page.project.sheets().at(0);
    Sheet *second = page.project.sheets().at(1);
    SheetOrbit *one = scene->findSheetOrbit(first);
    QVERIFY(one);
    // The sheet graphics, then the actors in their order (the look-and-feel actor, made first,
    // stacks itself above the sheet graphics).
    const QList<QGraphicsItem *> children = one->childItems();
    // childItems() lists children in stacking order. The look-and-feel actor is only checked for
    // being there, as its place is not part of the comparison below.
    QVERIFY(children.contains(one->lookFeelActor()));
    const QList<QGraphicsItem *> parts = {one->sheetGraphics(), one->animationActor(), one->selectionActor(),
                                          one->magnetActor(), one->controlActor()};
    // Compares neighbours only, so other children may stand between them. The index is the failure
    // message: 2 means that the selection actor is not above the animation actor.
    for (int i = 1; i < parts.size(); ++i)
        QVERIFY2(children.indexOf(parts.at(i - 1)) < children.indexOf(parts.at(i)),
                 qPrintable(QString::number(i)));
    QVERIFY(one->selectionActor()->hasSheetFrame(one->sheetGraphics()));
    QCOMPARE(scene->currentSheetGraphics(), one->sheetGraphics());

    page.project.setCurrentSheet(second);
    page.view->relayout(false);
    SheetOrbit *two = scene->findSheetOrbit(second);
    QVERIFY(two);
    QCOMPARE(two->scene(), static_cast<QGraphicsScene *>(scene));
    // The first sheet's orbit leaves the scene but is not destroyed, so its actors can still be
    // asked. Its selection actor must have given up the frame of its sheet, or the frame would
    // remain for a sheet no longer shown.
    QVERIFY(!one->scene());
    QVERIFY(!one->selectionActor()->hasSheetFrame(one->sheetGraphics()));
    QVERIFY(two->selectionActor()->hasSheetFrame(two->sheetGraphics()));
    QCOMPARE(scene->currentSheetGraphics(), two->sheetGraphics());
    QCOMPARE(scene->currentSelectionActor(), two->selectionActor());
    // A sheet's device scale in the editor is its orbit's scale.
    QCOMPARE(two->sheetGraphics()->deviceScale(), two->scale());
}

void TestEditorScene::sheetSizeReachesTheActorsInOrder()
{
    EditorFixture page(2);
    GraphicsScene *scene = page.scene;
    scene->setDisplayMode(GraphicsScene::SingleSheetMode, true);
    QVERIFY(page.show());
    Sheet *sheet = page.project.currentSheet();
    SheetOrbit *orbit = scene->findSheetOrbit(sheet);
    QVERIFY(orbit);
    QList<QGraphicsItem *> told;
    SheetOrbit::setSheetDimensionObserverForTesting([&](QGraphicsItem *actor) { told << actor; });
    page.project.suspendUndo();
    sheet->setSize(QSizeF(500, 320));
    page.project.resumeUndo();
    // The animation actor is not in the list, so it must not be told. The comparison is exact:
    // each of the four is told once, in this order.
    const QList<QGraphicsItem *> expected = {orbit->lookFeelActor(), orbit->selectionActor(),
                                             orbit->magnetActor(), orbit->controlActor()};
    QCOMPARE(told, expected);
    // The actors take the new sheet's rectangle, and so does the orbit.
    QCOMPARE(orbit->boundingRect(), orbit->sheetGraphics()->boundingRect());
    QCOMPARE(orbit->selectionActor()->boundingRect(), orbit->sheetGraphics()->boundingRect());

    // Another sheet's change tells none of these.
    told.clear();
    page.project.suspendUndo();
    page.project.sheets().at(1)->setSize(QSizeF(420, 300));
    page.project.resumeUndo();
    // The observer sees every orbit's actors, so the list may hold those of another orbit. What
    // matters is that this orbit's actor is not among them.
    QVERIFY(!told.contains(orbit->lookFeelActor()));
}

void TestEditorScene::currentOrbitAccessorsWithoutOrbit()
{
    EditorFixture page(2);
    GraphicsScene *scene = page.scene;
    // findSheetOrbit() only looks, while sheetOrbit(), used further down, creates the orbit if
    // there is none. The view has not been shown, so none exists yet.
    QVERIFY(!scene->findSheetOrbit(page.project.currentSheet()));
    QVERIFY(!scene->currentSheetGraphics());
    QVERIFY(!scene->currentSelectionActor());
    // The accessors make no orbit.
    QCOMPARE(scene->sheetOrbitCount(), 0);
    // Outside single-sheet mode there is no current selection actor even with an orbit.
    scene->sheetOrbit(page.project.currentSheet());
    QVERIFY(scene->currentSheetGraphics());
    QVERIFY(!scene->currentSelectionActor());
    // No layout follows, so the accessor must look at the mode at the time of the call.
    scene->setDisplayMode(GraphicsScene::SingleSheetMode, true);
    QVERIFY(scene->currentSelectionActor());
}

void TestEditorScene::actorVisibility_data()
{
    QTest::addColumn<int>("mode");
    QTest::addColumn<bool>("preview");
    QTest::addColumn<bool>("animating");
    QTest::addColumn<bool>("editing");
    // Sheet graphics, look and feel, selection, magnet, control, page switch, ribbon flag.
    QTest::addColumn<QList<bool>>("visible");
    using L = QList<bool>;
    // The flags follow the order of the columns comment, and the list built in the test must keep
    // the same order. In the overview the sheet and its look-and-feel stay visible while the tools
    // are off, and the animation makes no difference.
    QTest::newRow("overview") << 0 << false << false << false
                              << L{true, true, false, false, false, false, false};
    QTest::newRow("overview, animating")
        << 0 << false << true << false << L{true, true, false, false, false, false, false};
    QTest::newRow("single sheet") << 1 << false << false << false
                                  << L{true, true, true, true, true, true, false};
    QTest::newRow("single sheet, editing")
        << 1 << false << false << true << L{true, true, true, true, true, false, false};
    QTest::newRow("single sheet, preview")
        << 1 << true << false << false << L{true, true, false, false, false, true, true};
    // During an animation only the selection actor remains, and in preview mode not even that. The
    // page-switch layer and the ribbon flag are off as well.
    QTest::newRow("single sheet, animating")
        << 1 << false << true << false << L{false, false, true, false, false, false, false};
    QTest::newRow("single sheet, preview, animating")
        << 1 << true << true << false << L{false, false, false, false, false, false, false};
    QTest::newRow("effects") << 2 << false << false << false
                             << L{false, false, false, false, false, false, false};
    QTest::newRow("effects, preview, animating")
        << 2 << true << true << false << L{false, false, false, false, false, false, false};
}

void TestEditorScene::actorVisibility()
{
    QFETCH(int, mode);
    QFETCH(bool, preview);
    QFETCH(bool, animating);
    QFETCH(bool, editing);
    QFETCH(QList<bool>, visible);
    EditorFixture page(2);
    GraphicsScene *scene = page.scene;
    // Shown in single-sheet mode first, whatever the row asks for, because that layout creates the
    // orbit. The mode under test is set further down.
    scene->setDisplayMode(GraphicsScene::SingleSheetMode, true);
    QVERIFY(page.show());
    Sheet *sheet = page.project.currentSheet();
    auto *item = new Item;
    item->initialize(QPointF(10, 10), QSizeF(50, 40));
    page.project.suspendUndo();
    sheet->contentLayer()->addItem(item);
    page.project.resumeUndo();
    SheetOrbit *orbit = scene->findSheetOrbit(sheet);
    QVERIFY(orbit);
    if (editing)
        scene->setEditingItemGraphics(dynamic_cast<ItemGraphics *>(item->graphics(scene)), QPointF(), false);
    // The setting has to be in place before the visibility is updated. The editing row stays in
    // mode 1, since a change to another mode would end the editing it is about.
    UserDefault::instance()->setPreviewDrawingMode(preview);
    scene->setDisplayMode(mode, true);
    orbit->updateActorVisibility(animating);
    // The live sheet is transparent during an animation (hidden items would lose their selection).
    const QList<bool> actual = {
        orbit->sheetGraphics()->isVisibleTo(orbit) && orbit->sheetGraphics()->opacity() > 0,
        orbit->lookFeelActor()->isVisibleTo(orbit) && orbit->lookFeelActor()->opacity() > 0,
        orbit->selectionActor()->isVisibleTo(orbit),
        orbit->magnetActor()->isVisibleTo(orbit),
        orbit->controlActor()->isVisibleTo(orbit),
        scene->switchPageDisplay()->isVisible(),
        scene->showsPreviewRibbon()};
    // The actors were asked with isVisibleTo(orbit), which stops at the orbit. Plain isVisible()
    // would also take in the hidden single-sheet layer, and the overview rows could never see a
    // visible sheet.
    QCOMPARE(actual, visible);
}

void TestEditorScene::snapshotWhileAnimating_data()
{
    QTest::addColumn<bool>("currentSheet");
    QTest::addColumn<double>("editZoom");
    QTest::addColumn<bool>("snapshot");
    QTest::addColumn<bool>("switched"); // another page is chosen before the animation ends
    // A picture is taken only for the current sheet at edit zoom 1. The two rows after this each
    // break one of these conditions and expect the animation actor's pixmap to stay null.
    QTest::newRow("current sheet at edit zoom 1") << true << 1.0 << true << false;
    QTest::newRow("edit zoom 2") << true << 2.0 << false << false;
    QTest::newRow("another sheet") << false << 1.0 << false << false;
    QTest::newRow("page changed during the animation") << true << 1.0 << true << true;
}

void TestEditorScene::snapshotWhileAnimating()
{
    QFETCH(bool, currentSheet);
    QFETCH(double, editZoom);
    QFETCH(bool, snapshot);
    QFETCH(bool, switched);
    EditorFixture page(2);
    GraphicsScene *scene = page.scene;
    scene->setDisplayMode(GraphicsScene::SingleSheetMode, true);
    QVERIFY(page.show());
    // sheetOrbit() and not findSheetOrbit(), because the sheet that is not current may have no
    // orbit yet.
    SheetOrbit *orbit = scene->sheetOrbit(page.project.sheets().at(currentSheet ? 0 : 1));
    page.view->setEditZoomScale(editZoom);
    orbit->onAnimationChanged(true);
    QCOMPARE(!orbit->animationActor()->pixmap().isNull(), snapshot);
    if (snapshot) {
        const QImage picture = orbit->animationActor()->pixmap().toImage();
        // The picture has the size of the orbit in the scene, not in the sheet's own units,
        // rounded outwards to whole pixels by toAlignedRect().
        QCOMPARE(picture.size(), orbit->mapRectToScene(orbit->boundingRect()).toAlignedRect().size());
        // The grey of the view shows where the sheet leaves room; the sheet itself is white.
        QCOMPARE(picture.pixelColor(picture.width() / 2, picture.height() / 2), QColor(Qt::white));
        QVERIFY(orbit->animationActor()->isVisibleTo(orbit));
        QCOMPARE(orbit->sheetGraphics()->opacity(), 0.0);
        // The flag must be cleared once the picture is taken, as the preview ribbon is not drawn
        // while it is set.
        QVERIFY(!scene->isSnapshotInProgress());
        if (switched)
            page.project.setCurrentSheet(page.project.sheets().at(1));
        // The end of the animation has to undo everything even if this orbit's sheet is no longer
        // the current one. Otherwise the sheet would still have opacity 0 when the user returns to
        // it.
        orbit->onAnimationChanged(false);
        QVERIFY(!orbit->animationActor()->isVisibleTo(orbit));
        QCOMPARE(orbit->sheetGraphics()->opacity(), 1.0);
    }
}

void TestEditorScene::progressLayer()
{
    EditorFixture page(1);
    QVERIFY(page.show(QSize(800, 600)));
    ShowProgressDisplayGraphics *progress = page.scene->showProgressDisplay();
    // The size passed is empty on purpose: the expected rectangle comes from the view's 800 × 600.
    progress->layout(QSize(), 1.0);
    const int extent = page.view->style()->pixelMetric(QStyle::PM_ScrollBarExtent);
    const QPointF p = page.view->mapToScene(QPoint(0, 0));
    // The layer reaches 10 beyond the view on each side, less the scroll bar's extent in width.
    // With an extent of 16 it would be 804 × 620. The casts cut the fraction off towards zero.
    QCOMPARE(progress->rect(), QRectF(int(p.x() - 10), int(p.y() - 10), 800 + 20 - extent, 600 + 20));
    const QRectF box = progress->box()->rect();
    QCOMPARE(box.size(), QSizeF(400, 130));
    QCOMPARE(box.center(), progress->rect().center());

    // No track exists until some progress is set; up to then the indicator stands in for it.
    QVERIFY(progress->trackRect().isEmpty());
    // The indicator may appear a little later than the layer, so this check keeps running the
    // event loop until it does or the time runs out.
    QTRY_VERIFY(progress->indicator()->isShown());
    progress->setProgress(0.5);
    const QRectF b = progress->box()->boundingRect();
    QCOMPARE(progress->trackRect().left(), b.left() + 10);
    QCOMPARE(progress->trackRect().width(), 370.0);
    // Half of the track: 370 × 0.5 = 185.
    QCOMPARE(progress->barRect().width(), 185.0);
    QVERIFY(!progress->indicator()->isShown());
    progress->restart();
    QCOMPARE(progress->progress(), 0.0);
    QTRY_VERIFY(progress->indicator()->isShown());
}

void TestEditorScene::progressLayerSwallowsPresses()
{
    EditorFixture page(1);
    GraphicsScene *scene = page.scene;
    QVERIFY(page.show(QSize(600, 500)));
    Sheet *sheet = page.project.currentSheet();
    auto *item = new Item;
    item->initialize(QPointF(100, 100), QSizeF(200, 100));
    page.project.suspendUndo();
    sheet->contentLayer()->addItem(item);
    page.project.resumeUndo();
    auto *graphics = dynamic_cast<ItemGraphics *>(item->graphics(scene));
    QVERIFY(graphics);
    // Worked out before the layer is shown, and used for both clicks, so the layer is the only
    // difference between them.
    const QPoint at = page.view->mapFromScene(graphics->sceneBoundingRect().center());
    ShowProgressDisplayGraphics *progress = page.scene->showProgressDisplay();
    progress->show();
    // The layout gives the layer its size and its z value of 99, and so puts it over the sheet.
    page.view->relayout(false);
    QTest::mouseClick(page.view->viewport(), Qt::LeftButton, Qt::NoModifier, at);
    QVERIFY(scene->selectedItemGraphics().isEmpty());
    // Without the layer the same press selects the box.
    progress->hide();
    // This second click also proves that the point really hits the item; without it, the empty
    // selection above could come from a click that missed.
    QTest::mouseClick(page.view->viewport(), Qt::LeftButton, Qt::NoModifier, at);
    QCOMPARE(scene->selectedItemGraphics(), QList<ItemGraphics *>{graphics});
}

void TestEditorScene::sheetDragMarker()
{
    SheetDragIndicatorGraphics marker;
    // Hidden first, so that showAt() has to make the marker visible itself. The marker is in no
    // scene, so its visibility is its own flag alone.
    marker.hide();
    marker.showAt(QPointF(30, 40), 120);
    QVERIFY(marker.isVisible());
    QCOMPARE(marker.pos(), QPointF(30, 40));
    // For a length of 120 the rectangle runs from y = -5 to 135 and from x = -5 to 5, which leaves
    // room around the line for the pen's width and its round caps.
    QCOMPARE(marker.boundingRect(), QRectF(-5, -5, 10, 140));
    const QPen pen = SheetDragIndicatorGraphics::linePen();
    QCOMPARE(pen.widthF(), 3.0);
    QCOMPARE(pen.capStyle(), Qt::RoundCap);
    QCOMPARE(pen.color(), UserDefault::selectionColor());
    QImage image(20, 150, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    // Moves the marker's origin to pixel (10, 10), so that the parts with negative coordinates
    // fall inside the image.
    painter.translate(10, 10);
    // Called without option and widget, so paint() must not read either of them.
    marker.paint(&painter, nullptr, nullptr);
    painter.end();
    // Pixel (10, 70) is y = 60 on the marker, halfway down its length. The pen, 3 wide, covers
    // that pixel completely, so the colour is exact even with smoothed edges.
    QCOMPARE(image.pixelColor(10, 70), UserDefault::selectionColor());
    // Column 3 is x = -7 on the marker, outside its bounding rectangle, which ends at -5.
    QCOMPARE(image.pixelColor(3, 70).alpha(), 0);
    marker.hideMarker();
    QVERIFY(!marker.isVisible());
}

VELMORA_TEST_MAIN(TestEditorScene)
#include "tst_editorscene.moc"
