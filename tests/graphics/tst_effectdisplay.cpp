// The effect display (display mode 2): the layer's size for the viewport and zoom, the working
// copy of the effects with its signals, saving as one undo step with its analytics event,
// discarding, a shown box that is removed or deleted, and loads held back while the view zooms.
#include "ProductFixture.h"
#include "ProjectFileFixtures.h"
#include "TestMain.h"

#include "core/DbFile.h"
#include "core/UserDefault.h"
#include "graphics/DrawingView.h"
#include "graphics/EffectDisplayGraphics.h"
#include "graphics/GraphicsScene.h"
#include "graphics/ImageEffectGraphics.h"
#include "model/ImageEffects/GreyscaleEffect.h"
#include "model/ImageEffects/ImageEffectContainer.h"
#include "model/ImageItem.h"
#include "model/Layer.h"
#include "model/Project.h"
#include "model/Sheet.h"
#include "services/GoogleAnalyticsManager.h"
#include "util/ImageManager.h"
#include "ProjectSheets.h"

#include <QSignalSpy>
#include <QUndoStack>

#include <memory>

using namespace velmora::test;

namespace {

// A poster project of two sheets whose first sheet holds an image box with a registered photo
// of `pixels` (none when empty), the effect layer of its editor scene at hand.
struct EffectFixture
{
    // The default photo is 4000 × 3000 pixels; an empty size, such as QSize(), skips the
    // registration and leaves the box without a photo.
    explicit EffectFixture(const QSize &pixels = QSize(4000, 3000))
    {
        product = makeProductOfKind(11);
        // A project file for the image store.
        QString error;
        project.createFile(error);
        project.setProduct(product.get());
        velmora::test::discardSheets(project);
        for (int i = 0; i < 2; ++i) {
            auto *sheet = new Sheet;
            sheet->initialize(Sheet::Poster, QSizeF(400, 300), QRectF(0, 0, 400, 300));
            project.addSheet(sheet);
        }
        project.setCurrentSheet(project.sheets().constFirst());
        project.connectToRoot();
        box = new ImageItem;
        box->initialize(QPointF(20, 20), QSizeF(200, 150));
        // Undo is suspended while the box and its photo are put in place, so that this setup does
        // not count among the steps the tests look at.
        project.suspendUndo();
        project.currentSheet()->contentLayer()->addItem(box);
        if (!pixels.isEmpty()) {
            const QString hash =
                project.imageManager()->registerImageData(photo(pixels), DbFile::PhotoImage, QString());
            box->setImageHash(hash);
        }
        project.resumeUndo();
        // The view comes last, when the project has its product, sheets and box; scene and layer
        // are borrowed from it and are used only while it lives.
        view = std::make_unique<DrawingView>(&project);
        scene = view->graphicsScene();
        layer = scene->effectDisplay();
    }
    ~EffectFixture()
    {
        // The view goes first, while the project it was built on still exists, and the project
        // lets go of the product before the members are destroyed.
        view.reset();
        project.setProduct(nullptr);
    }
    static QByteArray photo(const QSize &pixels)
    {
        // Encoded photos are kept per size under a key such as "4000x3000", so the rows of a
        // data-driven test share one PNG instead of encoding it again for each row.
        static QHash<QString, QByteArray> made;
        const QString key = QStringLiteral("%1x%2").arg(pixels.width()).arg(pixels.height());
        if (!made.contains(key))
            made.insert(key, pngBytes(pixels, Qt::darkCyan));
        return made.value(key);
    }
    // Counts as zero when the project has no undo stack.
    int undoSteps() const { return project.undoStack() ? project.undoStack()->count() : 0; }

    // Members are destroyed in reverse order, so the product, declared before the project,
    // outlives it.
    std::unique_ptr<Product> product;
    Project project;
    ImageItem *box = nullptr;
    std::unique_ptr<DrawingView> view;
    GraphicsScene *scene = nullptr;
    EffectDisplayGraphics *layer = nullptr;
};

ImageEffectContainer greyscalePreset()
{
    ImageEffectContainer preset(false, QStringLiteral("Greyscale"));
    // The temporary unique_ptr deletes the effect at the end of this statement, so the line relies
    // on setEffects not keeping the pointer it is given.
    preset.setEffects({std::make_unique<GreyscaleEffect>().get()});
    return preset;
}

} // namespace

// Each test builds an EffectFixture of its own; what the tests share is the event list, which the
// sink set in initTestCase fills and cleanup empties.
class TestEffectDisplay : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanup();
    void layout_data();
    void layout();
    void emptyLayouts_data();
    void emptyLayouts();
    void presetsChangeTheWorkingCopyOnly();
    void applyEffects_data();
    void applyEffects();
    void discardLeavesTheBoxAsItWas();
    void removedOrDeletedBoxLeavesTheMode_data();
    void removedOrDeletedBoxLeavesTheMode();
    void deletedBoxWithoutReportIsNoticedAtOnce();
    void noExactLoadWhileTheViewZooms();

private:
    // One recorded analytics call, with the fields in the order of the sink's arguments, which the
    // braces in initTestCase rely on.
    struct Event
    {
        AnalyticsCategory category;
        QString action;
        QString label;
        int value;
    };
    QList<Event> mEvents;
};

// Qt Test runs this once before the first test. Analytics are allowed because applyEffects expects
// an event to arrive, and the sink stays in place for the whole run.
void TestEffectDisplay::initTestCase()
{
    UserDefault::setGoogleAnalyticsAllowed(true);
    GoogleAnalyticsManager::setEventSinkForTesting(
        [this](AnalyticsCategory category, const QString &action, const QString &label, int value) {
            mEvents.append({category, action, label, value});
        });
}

// Runs after each test and each data row, also after a failed one, so the event counts in
// applyEffects concern its own row alone.
void TestEffectDisplay::cleanup()
{
    mEvents.clear();
}

void TestEffectDisplay::layout_data()
{
    QTest::addColumn<QSize>("viewport");
    QTest::addColumn<double>("zoom");
    QTest::addColumn<QSize>("size");
    // Fitted into 1000 × 700: 933.33 × 700, the aligned rectangle covers the fractional edge.
    QTest::newRow("zoom 1") << QSize(1100, 800) << 1.0 << QSize(934, 700);
    // The fitted 933.33 × 700 is multiplied by the zoom: 1400 × 1050 comes out whole here, while
    // zoom 2 gives 1866.67 × 1400, whose width is rounded up to 1867.
    QTest::newRow("zoom 1.5") << QSize(1100, 800) << 1.5 << QSize(1400, 1050);
    // The zoom is held between 1 and 2, so 0.5 gives the size of zoom 1 and 3 that of zoom 2.
    QTest::newRow("zoom 0.5 as 1") << QSize(1100, 800) << 0.5 << QSize(934, 700);
    QTest::newRow("zoom 3 as 2") << QSize(1100, 800) << 3.0 << QSize(1867, 1400);
    // Here the width is the limit: 100 pixels taken off each dimension leave 500 × 1100, and a 4:3
    // photo 500 wide is 375 high.
    QTest::newRow("tall viewport") << QSize(600, 1200) << 1.0 << QSize(500, 375);
}

void TestEffectDisplay::layout()
{
    QFETCH(QSize, viewport);
    QFETCH(double, zoom);
    QFETCH(QSize, size);
    EffectFixture page;
    // Checked first, so that a photo that failed to register is reported as such and not as a
    // wrong layout size.
    QVERIFY2(page.box->hasContent(), "the photo was not registered");
    QCOMPARE(page.box->originalImageSize(), QSize(4000, 3000));
    page.layer->setImageItem(page.box);
    page.layer->layout(viewport, zoom);
    QCOMPARE(page.layer->rect(), QRectF(QPointF(0, 0), QSizeF(size)));
    QVERIFY(page.layer->effectTile());
    QCOMPARE(page.layer->effectTile()->rect(), QRectF(QPointF(0, 0), QSizeF(size)));
}

void TestEffectDisplay::emptyLayouts_data()
{
    QTest::addColumn<bool>("shown");
    QTest::addColumn<QSize>("pixels");
    QTest::addColumn<QSize>("viewport");
    QTest::newRow("nothing shown") << false << QSize(400, 300) << QSize(1100, 800);
    QTest::newRow("a box without photo") << true << QSize() << QSize(1100, 800);
    // With the same 100 pixels taken off, a width of 90 leaves nothing to fit the photo into.
    QTest::newRow("a viewport without room") << true << QSize(400, 300) << QSize(90, 800);
}

void TestEffectDisplay::emptyLayouts()
{
    QFETCH(bool, shown);
    QFETCH(QSize, pixels);
    QFETCH(QSize, viewport);
    EffectFixture page(pixels);
    if (shown)
        page.layer->setImageItem(page.box);
    page.layer->layout(viewport, 1.0);
    QCOMPARE(page.layer->rect(), QRectF());
    // The tile depends on a box being shown, not on a photo or on room for it: it exists in the
    // last two rows although the layer's rectangle is empty.
    QCOMPARE(page.layer->effectTile() != nullptr, shown);
}

void TestEffectDisplay::presetsChangeTheWorkingCopyOnly()
{
    EffectFixture page(QSize(400, 300));
    page.layer->setImageItem(page.box);
    // The pointer is fetched once and its signal is watched to the end, so a preset has to change
    // this container in place; a new container put in its stead would leave the spy silent.
    ImageEffectContainer *working = page.layer->imageEffects();
    QVERIFY(working);
    QSignalSpy preset(page.layer, &EffectDisplayGraphics::effectPresetChanged);
    QSignalSpy changes(page.layer, &EffectDisplayGraphics::effectsChanged);
    QSignalSpy container(working, &ImageEffectContainer::changed);
    // The preset that equals the working copy (the box's own, empty) changes nothing.
    page.layer->applyEffectPreset(page.box->imageEffects());
    QCOMPARE(preset.size(), 0);
    QCOMPARE(container.size(), 0);
    QCOMPARE(changes.size(), 0);
    // Another preset: one container change, one announcement, unsaved changes.
    page.layer->applyEffectPreset(greyscalePreset());
    QCOMPARE(container.size(), 1);
    QCOMPARE(preset.size(), 1);
    QCOMPARE(changes.size(), 1);
    // The signal's argument tells whether the working copy differs from the box's effects.
    QCOMPARE(changes.constLast().at(0).toBool(), true);
    QCOMPARE(working->effects().size(), 1);
    QVERIFY(page.box->imageEffects().effects().isEmpty());
    // Back to the box's effects: no unsaved changes any more.
    page.layer->applyEffectPreset(page.box->imageEffects());
    // The one emission so far carried true, so a false last entry also proves that the way back
    // was announced.
    QCOMPARE(changes.constLast().at(0).toBool(), false);
}

void TestEffectDisplay::applyEffects_data()
{
    QTest::addColumn<bool>("changed");
    QTest::newRow("with changes") << true;
    QTest::newRow("without changes") << false;
}

void TestEffectDisplay::applyEffects()
{
    QFETCH(bool, changed);
    EffectFixture page(QSize(400, 300));
    page.layer->setImageItem(page.box);
    if (changed)
        page.layer->applyEffectPreset(greyscalePreset());
    // Counted after the preset, so the difference below belongs to applyEffects alone.
    const int steps = page.undoSteps();
    page.layer->applyEffects();
    // Applying ends the display in both rows, also when there was nothing to save.
    QVERIFY(!page.layer->effectTile());
    QVERIFY(!page.layer->imageItem());
    QCOMPARE(page.undoSteps(), steps + (changed ? 1 : 0));
    QCOMPARE(page.box->imageEffects().effects().size(), changed ? 1 : 0);
    QCOMPARE(mEvents.size(), changed ? 1 : 0);
    if (!changed)
        return;
    QCOMPARE(page.project.undoStack()->text(page.undoSteps() - 1), QStringLiteral("Image effects changed"));
    QCOMPARE(mEvents.constFirst().category, AnalyticsCategory::Image);
    QCOMPARE(mEvents.constFirst().action, QStringLiteral("ApplyFilter"));
    // With a single effect the label is its class name followed by a semicolon.
    QCOMPARE(mEvents.constFirst().label, page.box->imageEffects().effects().constFirst()->className() + ";");
    QCOMPARE(mEvents.constFirst().value, -1);
    // The step undoes the whole change.
    page.project.undoStack()->undo();
    QVERIFY(page.box->imageEffects().effects().isEmpty());
}

void TestEffectDisplay::discardLeavesTheBoxAsItWas()
{
    EffectFixture page(QSize(400, 300));
    page.layer->setImageItem(page.box);
    page.layer->applyEffectPreset(greyscalePreset());
    const int steps = page.undoSteps();
    // The call answers false although there were unsaved changes to drop. It closes the display as
    // applyEffects does, but with no step and no event.
    QCOMPARE(page.layer->discardEffects(), false);
    QVERIFY(!page.layer->effectTile());
    QCOMPARE(page.undoSteps(), steps);
    QVERIFY(page.box->imageEffects().effects().isEmpty());
    QVERIFY(mEvents.isEmpty());
}

void TestEffectDisplay::removedOrDeletedBoxLeavesTheMode_data()
{
    QTest::addColumn<bool>("deleted");
    QTest::newRow("removed from its page") << false;
    QTest::newRow("removed and deleted") << true;
}

void TestEffectDisplay::removedOrDeletedBoxLeavesTheMode()
{
    QFETCH(bool, deleted);
    EffectFixture page(QSize(400, 300));
    page.layer->setImageItem(page.box);
    page.scene->setDisplayMode(GraphicsScene::EffectMode, true);
    QCOMPARE(page.scene->displayMode(), int(GraphicsScene::EffectMode));
    // A QPointer turns null when its object is destroyed, so the check below proves that the tile
    // is deleted during the removal itself; the test runs no event loop in between.
    QPointer<ImageEffectGraphics> tile = page.layer->effectTile();
    if (deleted) {
        // Undo is suspended in this branch because the test itself deletes the box right after the
        // removal.
        page.project.suspendUndo();
        page.project.currentSheet()->contentLayer()->removeItem(page.box);
        page.project.resumeUndo();
        // page.box dangles from here on, so the checks below go through the layer and the scene
        // only.
        delete page.box;
    } else {
        // One undo step, whose redo removes the box.
        page.project.currentSheet()->contentLayer()->removeItem(page.box);
    }
    QVERIFY(!tile);
    QVERIFY(!page.layer->effectTile());
    QVERIFY(!page.layer->imageItem());
    QCOMPARE(page.scene->displayMode(), int(GraphicsScene::SingleSheetMode));
}

void TestEffectDisplay::deletedBoxWithoutReportIsNoticedAtOnce()
{
    // A box outside every document reports nothing; its deletion alone ends the mode.
    EffectFixture page(QSize(400, 300));
    auto *loose = new ImageItem;
    loose->initialize(QPointF(0, 0), QSizeF(50, 50));
    page.layer->setImageItem(loose);
    QVERIFY(page.layer->effectTile());
    // For a box outside the project imageItem() answers null even while the box lives, so the tile
    // is the sign that something is shown.
    QVERIFY(!page.layer->imageItem());
    page.scene->setDisplayMode(GraphicsScene::EffectMode, true);
    delete loose;
    QVERIFY(!page.layer->effectTile());
    QCOMPARE(page.scene->displayMode(), int(GraphicsScene::SingleSheetMode));
    // A layout after the deletion must find nothing shown and must not reach for the freed box.
    page.layer->layout(QSize(1100, 800), 1.0);
    QCOMPARE(page.layer->rect(), QRectF());
}

void TestEffectDisplay::noExactLoadWhileTheViewZooms()
{
    EffectFixture page(QSize(400, 300));
    page.layer->setImageItem(page.box);
    ImageEffectGraphics *tile = page.layer->effectTile();
    page.project.setDrawingViewScaling(true);
    QVERIFY(tile->isLoadingSuspended());
    // Asking for a pixmap is what requests a load; while the view scales, the call must leave the
    // request count at zero.
    tile->effectPixmap(QSize(200, 150));
    QCOMPARE(tile->loadRequestCount(), 0);
    page.project.setDrawingViewScaling(false);
    QVERIFY(!tile->isLoadingSuspended());
    tile->effectPixmap(QSize(200, 150));
    // Exactly one: the request held back earlier must not be made up for in addition to the new
    // one.
    QCOMPARE(tile->loadRequestCount(), 1);
}

// The .moc include that follows brings in the meta-object code, which a Q_OBJECT class defined in
// a .cpp file needs.
VELMORA_TEST_MAIN(TestEffectDisplay)
#include "tst_effectdisplay.moc"
