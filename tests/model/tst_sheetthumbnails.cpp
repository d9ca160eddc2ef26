// Sheet graphics (the class per sheet class, layer graphics in order), thumbnails at device
// resolution in their scene contexts and on worker threads, and layout previews of right pages.
#include "LogCapture.h"
#include "ProductFixture.h"
#include "SignalRecorder.h"
#include "TestMain.h"
#include "WorkerThread.h"

#include "graphics/AcrylSheetGraphics.h"
#include "graphics/BookEndLeafSheetGraphics.h"
#include "graphics/BookletDoublePageSheetGraphics.h"
#include "graphics/CalendarCoverSheetGraphics.h"
#include "graphics/CalendarPageSheetGraphics.h"
#include "graphics/CanvasSheetGraphics.h"
#include "graphics/CoverSheetGraphics.h"
#include "graphics/DoublePageSheetGraphics.h"
#include "graphics/GraphicsScene.h"
#include "graphics/LookFeelActor.h"
#include "graphics/MaterialCoverSheetGraphics.h"
#include "graphics/PosterSheetGraphics.h"
#include "graphics/SheetGraphics.h"
#include "graphics/WiredDoublePageSheetGraphics.h"
#include "model/AcrylSheet.h"
#include "model/BookEndLeafSheet.h"
#include "model/CalendarCoverSheet.h"
#include "model/CalendarPageSheet.h"
#include "model/CanvasSheet.h"
#include "model/CoverSheet.h"
#include "model/DoublePageSheet.h"
#include "model/ImageItem.h"
#include "model/ImageItemContent.h"
#include "model/Item.h"
#include "model/Layer.h"
#include "model/MaterialCoverSheet.h"
#include "model/PosterSheet.h"
#include "model/Project.h"
#include "model/Sheet.h"
#include "model/TextItem.h"
#include "model/WiredDoublePageSheet.h"
#include "util/DisplayRatio.h"
#include "util/ImageManager.h"

#include <QGraphicsRectItem>
#include <QUndoStack>
#include <QtConcurrent>

#include <functional>
#include <memory>

using namespace velmora::test;

namespace {

using SheetMaker = std::function<Sheet *()>;
using GraphicsCheck = std::function<bool(SheetGraphics *)>;

// What the render hook saw last.
struct RenderRecord
{
    // Counts the hook's runs, so a test can tell a request refused before rendering (0) from one
    // that drew.
    int calls = 0;
    // The contexts tested run from 0 to 7, so -1 means that no render has been seen yet.
    int sceneContext = -1;
    double drawingScale = 0;
    bool lookFeelActor = false;
    bool decorationsOnActor = false;
    // Three states: 1 for wired graphics with rings, 0 for wired graphics without them, and -1 as
    // long as no wired graphics was rendered.
    int bindingRings = -1;
};

// Installs the render hook for its own lifetime and keeps what the last render showed. The hook
// holds a pointer to this object, so a Recording has to stay in place and outlive each render it
// is meant to see. A test therefore declares it before the thumbnail or preview call.
struct Recording
{
    explicit Recording(std::function<void(GraphicsScene *, SheetGraphics *)> extra = nullptr)
    {
        Sheet::setRenderHookForTesting([this, extra](GraphicsScene *scene, SheetGraphics *graphics) {
            ++record.calls;
            record.sceneContext = scene->context();
            record.drawingScale = graphics->renderScale();
            // Cleared on each run because one Recording can see several scenes, as in
            // sceneContexts(), where a scene without the actor is followed by one that has it.
            record.lookFeelActor = false;
            const QList<QGraphicsItem *> items = scene->items();
            for (QGraphicsItem *item : items) {
                if (auto *actor = dynamic_cast<LookFeelActor *>(item)) {
                    record.lookFeelActor = true;
                    // Having an actor in the scene is not enough: the sheet's decorations must
                    // hang on that very actor, which is checked by comparing pointers.
                    record.decorationsOnActor = graphics->decorationParent() == actor;
                }
            }
            // Any other graphics class leaves the value alone, which is how the booklet row of
            // previewOfWiredSpreads() gets its -1.
            if (auto *wired = dynamic_cast<WiredDoublePageSheetGraphics *>(graphics))
                record.bindingRings = wired->showsRings() ? 1 : 0;
            // Runs last, so items that the extra step adds to the scene are not among those
            // scanned above, and it sees the scene just as the hook got it.
            if (extra)
                extra(scene, graphics);
        });
    }
    ~Recording() { Sheet::setRenderHookForTesting(nullptr); }
    RenderRecord record;
};

// A project with one product, ready to take sheets. The project gets only a raw pointer to the
// product, so the product must stay alive while it is set.
struct ThumbTree
{
    explicit ThumbTree(int productKind = 1)
    {
        project.connectToRoot();
        product = makeProductOfKind(productKind);
        project.setProduct(product.get());
    }
    // Takes the product out of the project before any member is destroyed, so the project's own
    // teardown no longer refers to it.
    ~ThumbTree() { project.setProduct(nullptr); }
    Sheet *add(Sheet *sheet, int type, const QSizeF &size, const QRectF &crop)
    {
        // The sheet gets its type, size and crop box before the project sees it. The pointer is
        // returned for use only; tests do not delete a sheet added here.
        sheet->initialize(type, size, crop);
        project.addSheet(sheet);
        return sheet;
    }
    Item *addItem(Sheet *sheet, const QRectF &rect, double rotation = 0)
    {
        auto *item = new Item;
        item->initialize(rect.topLeft(), rect.size());
        // Undo is suspended for both the insertion and the rotation, so building the fixture
        // leaves no steps that would disturb the undo counts compared later.
        project.suspendUndo();
        sheet->contentLayer()->addItem(item);
        if (rotation != 0)
            item->setRotation(rotation);
        project.resumeUndo();
        return item;
    }

    // Declared before the project, so it is destroyed after it.
    std::unique_ptr<Product> product;
    Project project;
};

// Puts a red rectangle over the left half of the sheet into the render scene.
void paintLeftHalf(GraphicsScene *scene, SheetGraphics *graphics)
{
    // Works in sheet coordinates, not pixels: on a sheet 300 wide the mark ends at 150, wherever
    // the crop box begins.
    const QRectF sheet = graphics->sheetRect();
    auto *mark = new QGraphicsRectItem(0, 0, sheet.width() / 2, sheet.height());
    mark->setBrush(Qt::red);
    // Without a pen no outline is drawn beyond the rectangle, so the colour changes right at the
    // middle of the sheet.
    mark->setPen(Qt::NoPen);
    // The scene owns the mark from here on and deletes it with itself.
    scene->addItem(mark);
}

// The part of an item that a right-page preview changes for a while. Rotation is compared exactly,
// while QPointF and QSizeF compare with Qt's own small tolerance.
struct Geometry
{
    double rotation;
    QPointF pos;
    QSizeF size;
    bool operator==(const Geometry &other) const
    {
        return rotation == other.rotation && pos == other.pos && size == other.size;
    }
};

// Copies the values out of the content layer's items, in item order, so a list taken before a
// render does not follow later moves.
QList<Geometry> geometries(const Sheet *sheet)
{
    QList<Geometry> result;
    const QList<Item *> items = sheet->contentLayer()->items();
    for (const Item *item : items)
        result.append({item->rotation(), item->pos(), item->size()});
    return result;
}

} // namespace

// Lets std::function values travel through QVariant, which the test data columns and QFETCH need.
Q_DECLARE_METATYPE(SheetMaker)
Q_DECLARE_METATYPE(GraphicsCheck)

class TestSheetThumbnails : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void thumbnailAtDeviceResolution();
    void invalidThumbnailRequests_data();
    void invalidThumbnailRequests();
    void sceneContexts_data();
    void sceneContexts();
    void thumbnailOnAWorkerThread();

    void graphicsClassPerSheetClass_data();
    void graphicsClassPerSheetClass();
    void layerGraphicsInLayerOrder();

    void rightPagePreviewRestoresItems();
    void previewOfWiredSpreads_data();
    void previewOfWiredSpreads();
    void previewOfAnEmptySource();
};

// Fixes the ratio at 1 so the expected pixel sizes do not depend on the display the test runs on.
// Tests for high resolution set 2 themselves.
void TestSheetThumbnails::init()
{
    setDevicePixelRatioOverrideForTesting(1);
}

// Qt Test calls this after each data row, also when a check has ended the test early, so a changed
// ratio does not reach the next row.
void TestSheetThumbnails::cleanup()
{
    setDevicePixelRatioOverrideForTesting(0);
    Sheet::setRenderHookForTesting(nullptr);
}

void TestSheetThumbnails::thumbnailAtDeviceResolution()
{
    // With ratio 2 the 100 x 100 box becomes 200 device pixels. The crop box is 294 x 194, so the
    // scale is 200 / 294 = 0.680, and the height is 194 * 0.680 = 131.97, rounded to 132.
    setDevicePixelRatioOverrideForTesting(2);
    ThumbTree tree;
    Sheet *sheet = tree.add(new Sheet, Sheet::Poster, QSizeF(300, 200), QRectF(3, 3, 294, 194));
    Recording recording(paintLeftHalf);
    const QImage image = sheet->createThumbnail(QSizeF(100, 100), GraphicsScene::ThumbnailContext);
    // The picture shows the crop box.
    QCOMPARE(image.size(), QSize(200, 132));
    QCOMPARE(image.devicePixelRatio(), 2.0);
    QCOMPARE(image.format(), QImage::Format_ARGB32_Premultiplied);
    QCOMPARE(recording.record.calls, 1);
    QCOMPARE(recording.record.drawingScale, 200.0 / 294.0);
    QCOMPARE(recording.record.sceneContext, int(GraphicsScene::ThumbnailContext));
    QVERIFY(recording.record.lookFeelActor);
    QVERIFY(recording.record.decorationsOnActor);
    // The left half is drawn over the white page.
    QCOMPARE(image.pixelColor(20, 60), QColor(Qt::red));
    QCOMPARE(image.pixelColor(180, 60), QColor(Qt::white));
    QCOMPARE(image.pixelColor(190, 120), QColor(Qt::white));
    // The scene went away with the call: no graphics are left in the sheet's cache.
    QVERIFY(sheet->graphicsCache().isEmpty());
    QVERIFY(sheet->contentLayer()->graphicsCache().isEmpty());
}

// The logged column separates two kinds of refusal: a bad target size is reported, while a sheet
// without an area quietly gives a null image.
void TestSheetThumbnails::invalidThumbnailRequests_data()
{
    QTest::addColumn<QSizeF>("sheetSize");
    QTest::addColumn<QSizeF>("aspectSize");
    QTest::addColumn<bool>("logged");
    QTest::newRow("zero width") << QSizeF(300, 200) << QSizeF(0, 100) << true;
    QTest::newRow("negative height") << QSizeF(300, 200) << QSizeF(100, -1) << true;
    QTest::newRow("not a number") << QSizeF(300, 200) << QSizeF(qQNaN(), 100) << true;
    QTest::newRow("infinite") << QSizeF(300, 200) << QSizeF(qInf(), 100) << true;
    QTest::newRow("sheet without size") << QSizeF(0, 0) << QSizeF(100, 100) << false;
    QTest::newRow("sheet without width") << QSizeF(0, 200) << QSizeF(100, 100) << false;
}

void TestSheetThumbnails::invalidThumbnailRequests()
{
    QFETCH(QSizeF, sheetSize);
    QFETCH(QSizeF, aspectSize);
    QFETCH(bool, logged);
    ThumbTree tree;
    // The crop box covers the whole sheet, so a sheet without a size has an empty crop box as
    // well.
    Sheet *sheet = tree.add(new Sheet, Sheet::Poster, sheetSize, QRectF(QPointF(0, 0), sheetSize));
    Recording recording;
    LogCapture log;
    const QImage image = sheet->createThumbnail(aspectSize, GraphicsScene::ThumbnailContext);
    QVERIFY(image.isNull());
    // The request must be turned down before a scene is rendered, not just end in an empty
    // picture.
    QCOMPARE(recording.record.calls, 0);
    // Compared with the column in both directions, so a message for a merely empty sheet fails the
    // test as well.
    QCOMPARE(log.contains("Sheet::createThumbnail() invalid aspectSize:", QtDebugMsg), logged);
}

void TestSheetThumbnails::sceneContexts_data()
{
    QTest::addColumn<int>("context");
    QTest::addColumn<bool>("lookFeel");
    // Each context but OtherThumbnailContext is expected to put a look-and-feel actor into the
    // scene.
    for (int context = 0; context <= 7; ++context)
        QTest::addRow("context %d", context) << context << (context != GraphicsScene::OtherThumbnailContext);
}

void TestSheetThumbnails::sceneContexts()
{
    QFETCH(int, context);
    QFETCH(bool, lookFeel);
    ThumbTree tree;
    Sheet *sheet = tree.add(new Sheet, Sheet::Poster, QSizeF(300, 200), QRectF(3, 3, 294, 194));
    Recording recording;
    // 30 / 294 * 194 = 19.8, so the height is rounded to 20, not cut to 19.
    QCOMPARE(sheet->createThumbnail(QSizeF(30, 30), context).size(), QSize(30, 20));
    QCOMPARE(recording.record.sceneContext, context);
    QCOMPARE(recording.record.lookFeelActor, lookFeel);

    // The square form renders in the thumbnail context.
    const QImage square = sheet->createThumbnail(300);
    // Here the crop box is enlarged: 300 / 294 * 194 = 197.96, rounded to 198. The record now
    // holds this second render, whatever context the row asked for first.
    QCOMPARE(square.size(), QSize(300, 198));
    QCOMPARE(recording.record.sceneContext, int(GraphicsScene::ThumbnailContext));
    QVERIFY(recording.record.lookFeelActor);
}

// Draws the same spread on the GUI thread and on a worker and expects equal pictures. The worker
// gets a sheet from a snapshot, so it never works on the items the GUI thread owns.
void TestSheetThumbnails::thumbnailOnAWorkerThread()
{
    ThumbTree tree;
    auto *spread = tree.add(new DoublePageSheet, Sheet::DoublePage, QSizeF(416, 156), QRectF(3, 3, 410, 150));
    tree.addItem(spread, QRectF(10, 10, 100, 60));
    tree.addItem(spread, QRectF(200, 40, 80, 50), 20);
    // Boxes of every common kind: a text and an image box with a photo of known size.
    auto *text = new TextItem;
    text->initialize(QPointF(30, 90), QSizeF(120, 40));
    auto *photo = new ImageItem;
    photo->initialize(QPointF(250, 20), QSizeF(100, 80));
    tree.project.suspendUndo();
    spread->contentLayer()->addItem(text);
    spread->contentLayer()->addItem(photo);
    text->setHtmlString(QStringLiteral("<p>Summer <b>2026</b></p>"));
    tree.project.resumeUndo();
    // Registers a size for the made-up hash, equal to the one in the content below. The cache is
    // reached through static calls and outlives the tree, so the entry is taken out again at the
    // end.
    ImageManager::cacheImageSize(QStringLiteral("thumbfake"), QSize(400, 300));
    ImageItemContent content;
    content.imageHash = QStringLiteral("thumbfake");
    content.imageSize = QSize(400, 300);
    photo->assignImage(content);
    Recording recording(paintLeftHalf);
    const QImage onGuiThread = spread->createThumbnail(QSizeF(200, 200), GraphicsScene::ThumbnailContext);
    QVERIFY(!onGuiThread.isNull());
    // Starts after the render on the GUI thread, so only messages from making the snapshot and
    // drawing it on the worker are examined.
    LogCapture log;
    // A worker draws the project's snapshot, made on the GUI thread.
    std::unique_ptr<Project> snapshot(tree.project.createSnapshot());
    Sheet *copied = snapshot->sheets().constFirst();
    QThread *renderedIn = nullptr;
    // The image comes back as the return value, so the worker's function has finished before
    // renderedIn is read.
    QImage onWorker = runOnWorkerThread([copied, &renderedIn] {
        renderedIn = QThread::currentThread();
        return copied->createThumbnail(QSizeF(200, 200), GraphicsScene::ThumbnailContext);
    });
    // Without this check a helper that ran the function on the calling thread would pass
    // unnoticed.
    QVERIFY(renderedIn != QThread::currentThread());
    QCOMPARE(onWorker, onGuiThread);
    // One run per thread. The renders follow one another, so the plain counter needs no lock.
    QCOMPARE(recording.record.calls, 2);
    QVERIFY(copied->graphicsCache().isEmpty());
    // Qt warns in the log when a pixmap is used outside the GUI thread or objects are touched
    // across threads. Such lines must not appear, even if the picture came out right.
    for (const QString &line : log.texts())
        QVERIFY2(!line.contains("pixmap", Qt::CaseInsensitive) &&
                     !line.contains("thread", Qt::CaseInsensitive),
                 qPrintable(line));
    QVERIFY(spread->graphicsCache().isEmpty());
    ImageManager::removeCachedImageSize(QStringLiteral("thumbfake"));
}

void TestSheetThumbnails::graphicsClassPerSheetClass_data()
{
    QTest::addColumn<SheetMaker>("make");
    QTest::addColumn<int>("productKind");
    QTest::addColumn<bool>("inProject");
    QTest::addColumn<GraphicsCheck>("check");
    // The null pointer only carries a type into the generic lambda. Comparing typeid demands the
    // exact class; a dynamic_cast would let each derived class pass in the row for plain
    // SheetGraphics.
    const auto is = [](auto *tag) {
        using G = std::remove_pointer_t<decltype(tag)>;
        return GraphicsCheck([](SheetGraphics *graphics) { return typeid(*graphics) == typeid(G); });
    };
    // Returns a maker instead of a sheet, so the sheet is created inside the test, once the row's
    // product is in place.
    const auto make = [](auto *tag) {
        using S = std::remove_pointer_t<decltype(tag)>;
        return SheetMaker([] { return new S; });
    };
    QTest::newRow("Sheet") << make((Sheet *)nullptr) << 1 << true << is((SheetGraphics *)nullptr);
    QTest::newRow("AcrylSheet") << make((AcrylSheet *)nullptr) << 12 << true
                                << is((AcrylSheetGraphics *)nullptr);
    QTest::newRow("BookEndLeafSheet")
        << make((BookEndLeafSheet *)nullptr) << 1 << true << is((BookEndLeafSheetGraphics *)nullptr);
    QTest::newRow("CalendarCoverSheet")
        << make((CalendarCoverSheet *)nullptr) << 5 << true << is((CalendarCoverSheetGraphics *)nullptr);
    QTest::newRow("CalendarPageSheet")
        << make((CalendarPageSheet *)nullptr) << 5 << true << is((CalendarPageSheetGraphics *)nullptr);
    QTest::newRow("CanvasSheet") << make((CanvasSheet *)nullptr) << 8 << true
                                 << is((CanvasSheetGraphics *)nullptr);
    QTest::newRow("CoverSheet") << make((CoverSheet *)nullptr) << 1 << true
                                << is((CoverSheetGraphics *)nullptr);
    QTest::newRow("DoublePageSheet") << make((DoublePageSheet *)nullptr) << 1 << true
                                     << is((DoublePageSheetGraphics *)nullptr);
    QTest::newRow("MaterialCoverSheet")
        << make((MaterialCoverSheet *)nullptr) << 3 << true << is((MaterialCoverSheetGraphics *)nullptr);
    QTest::newRow("PosterSheet") << make((PosterSheet *)nullptr) << 11 << true
                                 << is((PosterSheetGraphics *)nullptr);
    // From here on the sheet class stays the same and the product decides: kind 4 gives wired
    // graphics, kinds 6 and 9 give booklet graphics, and without a project it is booklet graphics
    // again.
    QTest::newRow("wired, wire-bound product")
        << make((WiredDoublePageSheet *)nullptr) << 4 << true << is((WiredDoublePageSheetGraphics *)nullptr);
    QTest::newRow("wired, booklet") << make((WiredDoublePageSheet *)nullptr) << 6 << true
                                    << is((BookletDoublePageSheetGraphics *)nullptr);
    QTest::newRow("wired, folded card") << make((WiredDoublePageSheet *)nullptr) << 9 << true
                                        << is((BookletDoublePageSheetGraphics *)nullptr);
    QTest::newRow("wired, no project") << make((WiredDoublePageSheet *)nullptr) << 4 << false
                                       << is((BookletDoublePageSheetGraphics *)nullptr);
}

void TestSheetThumbnails::graphicsClassPerSheetClass()
{
    QFETCH(SheetMaker, make);
    QFETCH(int, productKind);
    QFETCH(bool, inProject);
    QFETCH(GraphicsCheck, check);
    ThumbTree tree(productKind);
    // Owns the sheet in the row without a project, where nobody else would delete it.
    std::unique_ptr<Sheet> alone;
    Sheet *sheet = make();
    if (inProject) {
        tree.add(sheet, Sheet::DoublePage, QSizeF(416, 156), QRectF(3, 3, 410, 150));
    } else {
        alone.reset(sheet);
        sheet->initialize(Sheet::DoublePage, QSizeF(416, 156), QRectF(3, 3, 410, 150));
    }
    // Declared after the tree and the lone sheet, so the scene is destroyed before either of them.
    GraphicsScene scene(GraphicsScene::EditorContext);
    SheetGraphics *graphics = sheet->sheetGraphics(&scene);
    QVERIFY(graphics);
    QVERIFY2(check(graphics), typeid(*graphics).name());
    QCOMPARE(graphics->sheet(), sheet);
    QVERIFY(!graphics->parentItem());
    QCOMPARE(graphics->deviceScale(), 1.0);
    // Cached per scene.
    QCOMPARE(sheet->sheetGraphics(&scene), graphics);
}

void TestSheetThumbnails::layerGraphicsInLayerOrder()
{
    ThumbTree tree;
    Sheet *sheet = tree.add(new DoublePageSheet, Sheet::DoublePage, QSizeF(416, 156), QRectF(3, 3, 410, 150));
    GraphicsScene scene(GraphicsScene::EditorContext);
    SheetGraphics *graphics = sheet->sheetGraphics(&scene);
    QList<QGraphicsItem *> expected;
    for (Layer *layer : sheet->layers())
        expected.append(layer->cachedGraphics(&scene));
    // Three layers are expected. The count also keeps the next comparison from passing on two
    // empty lists.
    QCOMPARE(expected.size(), 3);
    QCOMPARE(graphics->childItems(), expected);
    // A sheet that goes away first leaves graphics that no longer point at it.
    auto *other = new Sheet;
    other->initialize(Sheet::Poster, QSizeF(100, 100), QRectF(0, 0, 100, 100));
    SheetGraphics *otherGraphics = other->sheetGraphics(&scene);
    scene.addItem(otherGraphics);
    delete other;
    // Only the pointer value is looked up; the graphics may be gone by now and must not be
    // dereferenced.
    QVERIFY(!scene.items().contains(otherGraphics));
}

void TestSheetThumbnails::rightPagePreviewRestoresItems()
{
    setDevicePixelRatioOverrideForTesting(2);
    ThumbTree tree;
    Sheet *sheet = tree.add(new DoublePageSheet, Sheet::DoublePage, QSizeF(416, 156), QRectF(3, 3, 410, 150));
    tree.addItem(sheet, QRectF(220, 10, 100, 60));
    tree.addItem(sheet, QRectF(300, 40, 80, 50), 30);
    // Awkward values on purpose. Working back from the mirrored angle would give 360 - (360 -
    // 0.1), which is not exactly 0.1 in floating point, so the stored values themselves have to be
    // put back.
    tree.addItem(sheet, QRectF(250.25, 70.5, 33.3, 12.7), 0.1);
    const QList<Geometry> before = geometries(sheet);
    QList<Geometry> during;
    // Takes the geometry in the middle of the render, the only moment at which the moved items can
    // be seen.
    Recording recording([&](GraphicsScene *, SheetGraphics *) { during = geometries(sheet); });
    SignalRecorder recorder;
    recorder.record("change", static_cast<PropertyObserver *>(&tree.project),
                    &PropertyObserver::propertyDidChange);
    // Together with the recorder this shows that moving the items and putting them back neither
    // notifies observers nor adds undo steps.
    const int steps = tree.project.undoStack()->count();

    const QPixmap pixmap =
        sheet->createLayoutPreviewPixmap(QSizeF(100, 100), QRectF(0, 0, 208, 156), 1, true);
    // The source page is 208 x 156 and the target 200 device pixels wide, so the height is 200 /
    // 208 * 156 = 150.
    QCOMPARE(pixmap.size(), QSize(200, 150));
    QCOMPARE(pixmap.devicePixelRatio(), 2.0);
    QCOMPARE(recording.record.sceneContext, int(GraphicsScene::GridPictureContext));
    QVERIFY(recording.record.lookFeelActor);
    QCOMPARE(recording.record.drawingScale, 200.0 / 208.0);
    // While it renders the right page's items stand mirrored on the left page.
    QCOMPARE(during.size(), 3);
    // The first item has x = 220 and width 100, which gives -112, while y keeps its 10. Below, a
    // rotation of 30 turns into 360 - 30 = 330.
    QCOMPARE(during.at(0).pos, QPointF(416 - 220 - 100 - 208, 10));
    QCOMPARE(during.at(1).rotation, 330.0);
    QCOMPARE(geometries(sheet), before);
    QCOMPARE(tree.project.undoStack()->count(), steps);
    QCOMPARE(recorder.count("change"), 0);

    // Left early (nothing to draw into): the items are given back all the same.
    QVERIFY(sheet->createLayoutPreviewPixmap(QSizeF(0, 0), QRectF(0, 0, 208, 156), 1, true).isNull());
    QCOMPARE(geometries(sheet), before);
    // A left-page preview changes nothing.
    during.clear();
    sheet->createLayoutPreviewPixmap(QSizeF(100, 100), QRectF(0, 0, 208, 156), 1, false);
    // Compares the state during the render, so moving the items and moving them back would not
    // pass.
    QCOMPARE(during, before);
    QCOMPARE(recorder.count("change"), 0);
    QCOMPARE(tree.project.undoStack()->count(), steps);
}

// The graphics class follows the project's product, and the rings follow the kind the preview is
// made for. A kind 4 project previewed as kind 6 therefore keeps wired graphics but hides its
// rings.
void TestSheetThumbnails::previewOfWiredSpreads_data()
{
    QTest::addColumn<int>("productKind");
    QTest::addColumn<int>("previewKind");
    QTest::addColumn<int>("rings");
    QTest::newRow("wire-bound") << 4 << 4 << 1;
    QTest::newRow("wire-bound sheet, other product") << 4 << 6 << 0;
    QTest::newRow("booklet") << 6 << 6 << -1;
}

void TestSheetThumbnails::previewOfWiredSpreads()
{
    QFETCH(int, productKind);
    QFETCH(int, previewKind);
    QFETCH(int, rings);
    ThumbTree tree(productKind);
    Sheet *sheet =
        tree.add(new WiredDoublePageSheet, Sheet::DoublePage, QSizeF(416, 156), QRectF(3, 3, 410, 150));
    Recording recording;
    QVERIFY(!sheet->createLayoutPreviewPixmap(QSizeF(100, 100), sheet->rect(), previewKind, false).isNull());
    QCOMPARE(recording.record.bindingRings, rings);
}

void TestSheetThumbnails::previewOfAnEmptySource()
{
    ThumbTree tree;
    Sheet *sheet = tree.add(new DoublePageSheet, Sheet::DoublePage, QSizeF(416, 156), QRectF(3, 3, 410, 150));
    Recording recording;
    // The source has no width to divide by, so the scale falls back to 1. Unlike a target without
    // a size, this still renders once.
    sheet->createLayoutPreviewPixmap(QSizeF(100, 100), QRectF(0, 0, 0, 156), 1, false);
    QCOMPARE(recording.record.calls, 1);
    QCOMPARE(recording.record.drawingScale, 1.0);
}

VELMORA_TEST_MAIN(TestSheetThumbnails)
#include "tst_sheetthumbnails.moc"
