// The graphics of image boxes, backgrounds and stickers: refitting the photo when the frame
// changes, the sticker's smallest size, backgrounds on material covers, loading pixmaps in the
// background with the indicator and the warnings, the parts of a photo that a PDF requests, the
// order's optimisation switches, dragging a photo out; and groups and the top layer.
#include "PosterTree.h"
#include "ProductFixture.h"
#include "ProjectFileFixtures.h"
#include "ReferenceImage.h"
#include "TestMain.h"
#include "TestRunners.h"

#include "ProjectSheets.h"
#include "core/DbFile.h"
#include "core/UserDefault.h"
#include "graphics/GeometryChanger.h"
#include "graphics/GraphicsScene.h"
#include "graphics/ImageItemGraphics.h"
#include "graphics/ItemGroupGraphics.h"
#include "graphics/LayerGraphics.h"
#include "graphics/ProgressIndicator.h"
#include "graphics/RectPointPicker.h"
#include "graphics/SheetGraphics.h"
#include "model/BackgroundImageItem.h"
#include "model/CoverSheet.h"
#include "model/DefaultImageItemStyle.h"
#include "model/ImageEffects/BlueskyEffect.h"
#include "model/ImageEffects/ImageCorrectionEffect.h"
#include "model/ImageEffects/ImageEffectContainer.h"
#include "model/ImageEffects/ImageEffectFactory.h"
#include "model/ImageEffects/ImageEnhancement.h"
#include "model/ImageEffects/SepiaEffect.h"
#include "model/ImageItem.h"
#include "model/ItemGroup.h"
#include "model/Layer.h"
#include "model/MaterialCoverSheet.h"
#include "model/Pagination.h"
#include "model/PdfRenderInfo.h"
#include "model/Project.h"
#include "model/Sheet.h"
#include "model/StickerItem.h"
#include "util/ApplicationClipboard.h"
#include "util/DragManager.h"
#include "util/DragMimeData.h"
#include "util/EditorCursors.h"
#include "util/ImageCache.h"
#include "util/ImageHelper.h"
#include "util/ImageManager.h"

#include <QBuffer>
#include <QColorSpace>
#include <QCursor>
#include <QGraphicsSceneMouseEvent>
#include <QPainter>
#include <QPointer>
#include <QScopeGuard>
#include <QSignalSpy>
#include <QUndoStack>

#include <cmath>
#include <memory>

using namespace velmora::test;

namespace {

// A poster sheet (200 × 100, crop box inset 3) of a project with a file, so that photos can be
// registered and loaded, without automatic layout; `own` replaces the plain sheet (a cover is
// set up 190 × 100 with a spine of 10). A minimum resolution gives the product one.
struct PhotoTree : PosterTree
{
    // Builds the tree in a fixed order: project file first, then the product, then the one sheet,
    // and the switches last. With `minimumResolution` left at 0 the product is used as it stands;
    // above 0 it is rebuilt from the fixture's XML with that number in it. With `own` null a plain
    // poster sheet is made.
    explicit PhotoTree(Sheet *own = nullptr, double minimumResolution = 0)
    {
        QString error;
        // The result is kept instead of checked, because a constructor cannot end the test. Tests
        // that need stored photo bytes check `fileCreated`, or the hash that they get back.
        fileCreated = project.createFile(error);
        if (minimumResolution > 0) {
            QString xml = ProductFixture().xml();
            // The element goes in front of the price by replacing the opening tag with itself and
            // the new element before it, so the rest of the product's XML stays as it is.
            xml.replace(
                QStringLiteral("<price>"),
                QStringLiteral("<minImageResolution>%1</minImageResolution><price>").arg(minimumResolution));
            QDomDocument document;
            Storable::parseDocument(xml.toUtf8(), &document);
            auto strict = std::make_unique<Product>(document.documentElement(), QStringLiteral("fixture"));
            // The project turns to the new product before the old one goes. After the swap
            // `strict` owns the old product and deletes it at the end of this block, when the
            // project no longer points to it. Swapping after the block, or not calling this first,
            // would leave a dangling pointer for a while.
            project.setProduct(strict.get());
            product.swap(strict);
        }
        project.setProduct(product.get());
        velmora::test::discardSheets(project);
        sheet = own ? own : new Sheet;
        // A material cover passed as `own` takes this branch too, since the cast also accepts
        // classes derived from CoverSheet. The crop box is inset by 3 here as well: 3 + 184 + 3 =
        // 190 and 3 + 94 + 3 = 100.
        if (auto *cover = qobject_cast<CoverSheet *>(sheet))
            cover->initializeCover(QSizeF(190, 100), QRectF(3, 3, 184, 94), 10);
        else
            sheet->initialize(Sheet::Poster, QSizeF(200, 100), QRectF(3, 3, 194, 94));
        project.addSheet(sheet);
        // With automatic layout off, boxes stay at the rectangles that the tests give them.
        // dragOut switches it on again for some of its rows.
        project.setAutoLayoutActive(false);
        project.connectToRoot();
        // Pixmaps and images of equal bytes share their hash across tests.
        ImageCache::instance().clear();
    }
    // Size, colour and noise decide the bytes, and equal bytes give the same hash. A test that
    // needs a second, different photo of the same size therefore has to change the colour.
    QString registerPhoto(const QSize &size, const QColor &color = Qt::red, bool noise = false)
    {
        return project.imageManager()->registerImageData(pngBytes(size, color, noise), DbFile::PhotoImage,
                                                         QString());
    }
    // A box of the class at `rect` showing the photo `hash` at `photo` (item coordinates).
    template <class T = ImageItem>
    T *addPhotoBox(const QRectF &rect, const QString &hash, const QRectF &photo)
    {
        // The box gets its style first, then the photo, and the photo's placing last, so that the
        // rectangle given by the test is what stands, whatever the earlier setters leave behind.
        T *box = add<T>(rect);
        auto *style = new DefaultImageItemStyle;
        style->initDefaults();
        // The tests probe for white or count coloured pixels right beside the box, where a shadow
        // would paint as well.
        style->setHasShadow(false);
        // What is set up here leaves no step in the undo history, so a later undo() in a test
        // takes back the change under test and not the preparation.
        project.suspendUndo();
        box->setItemStyle(style);
        box->setImageHash(hash);
        box->setImagePos(photo.topLeft());
        box->setImageSize(photo.size());
        project.resumeUndo();
        return box;
    }
    // The box's photo mirrored both ways, outside the undo history.
    void mirror(ImageItem *box)
    {
        project.suspendUndo();
        box->setImageFlipHorizontal(true);
        box->setImageFlipVertical(true);
        project.resumeUndo();
    }
    // The scene takes over the sheet's graphics and deletes them when it goes. In the tests the
    // tree is declared before the scene, so the graphics go while the model they belong to still
    // exists.
    void show(GraphicsScene &scene) { scene.addItem(sheet->graphics(&scene)); }
    // Shows the sheet in single-sheet mode, paints it once and waits until the box's photo has
    // loaded; false when the box has no graphics or the load does not finish.
    bool showLoaded(GraphicsScene &scene, Item *box)
    {
        scene.setDisplayMode(GraphicsScene::SingleSheetMode);
        show(scene);
        auto *graphics = graphicsOf(box, scene);
        if (!graphics)
            return false;
        // The editor starts the load from within a paint, so without this call nothing would be
        // pending and the wait below would end at once.
        render(scene);
        ImageManager *manager = project.imageManager();
        // The wait keeps the event loop running for at most ten seconds. It also ends with true
        // when the paint asked for nothing, for example because the exact pixmap was in the cache
        // already.
        const bool loaded = QTest::qWaitFor([&] { return !manager->hasPendingPixmapLoad(graphics); }, 10000);
        // Events still queued after the last poll are handled before the caller looks at the box.
        QCoreApplication::processEvents();
        return loaded;
    }
    template <class G = ImageItemGraphics> G *graphicsOf(Item *item, GraphicsScene &scene)
    {
        // Gives the graphics that belong to this scene, as one item can have graphics in several
        // scenes. The result is null when they are of another class than G, so callers check it
        // before use.
        return dynamic_cast<G *>(item->graphics(&scene));
    }
    // The sheet at one pixel per millimetre.
    QImage render(GraphicsScene &scene) { return renderSceneRegion(&scene, sheet->rect(), QSize(200, 100)); }

    bool fileCreated = false;
};

// A hash whose pixel size is known without any stored bytes (the project file lacks it).
QString fakePhoto(const QString &hash, const QSize &pixels)
{
    // The size cache is static and outlives the test, hence hashes that carry their pixel size in
    // the name: one hash must not stand for two sizes. Such a photo is enough for geometry and for
    // the sizes asked for; a real load of it ends with "missing".
    ImageManager::cacheImageSize(hash, pixels);
    return hash;
}

// A photo of four coloured quarters, left to right and top to bottom.
QByteArray quarteredPng(const QSize &size, const QList<QColor> &quarters)
{
    // With an odd width or height the right and bottom quarters take the extra pixel: 5 pixels
    // split into 2 and 3. No pixel stays unpainted, which matters because a new QImage is not
    // initialised.
    QImage image(size, QImage::Format_RGB32);
    QPainter painter(&image);
    const int w = size.width() / 2;
    const int h = size.height() / 2;
    painter.fillRect(QRect(0, 0, w, h), quarters.at(0));
    painter.fillRect(QRect(w, 0, size.width() - w, h), quarters.at(1));
    painter.fillRect(QRect(0, h, w, size.height() - h), quarters.at(2));
    painter.fillRect(QRect(w, h, size.width() - w, size.height() - h), quarters.at(3));
    // The painter has to let go of the image before the image is encoded.
    painter.end();
    return imageBytes(image, "PNG");
}

// Wide enough for slightly blended reds, narrow enough to leave out white, the grey over an edited
// photo and the hover frame: #FF6014 has a green of 96, above the limit of 60.
bool isRed(const QColor &colour)
{
    return colour.red() > 200 && colour.green() < 60 && colour.blue() < 60;
}

// Pixels of the picture's rectangle for which `test` holds.
template <class Test> int countPixels(const QImage &image, const QRect &rect, Test test)
{
    int count = 0;
    // QRect's bottom() and right() are the last row and column inside the rectangle, so both loops
    // include them: QRect(20, 20, 40, 30) covers 40 × 30 = 1200 pixels.
    for (int y = rect.top(); y <= rect.bottom(); ++y) {
        for (int x = rect.left(); x <= rect.right(); ++x)
            count += test(image.pixelColor(x, y)) ? 1 : 0;
    }
    return count;
}

// An absolute tolerance, because many expected coordinates are 0, where a relative comparison such
// as qFuzzyCompare is of no use. A value that is not a number is near nothing, since each
// comparison with it is false.
bool near(const QPointF &a, const QPointF &b)
{
    return std::abs(a.x() - b.x()) < 1e-6 && std::abs(a.y() - b.y()) < 1e-6;
}

bool near(const QSizeF &a, const QSizeF &b)
{
    return std::abs(a.width() - b.width()) < 1e-6 && std::abs(a.height() - b.height()) < 1e-6;
}

// A left-button drag from `from` to `to` (scene coordinates) on a handle or the graphics itself,
// ended like a release; the first move is at `from`, where the change starts.
void drag(ItemGraphics *graphics, QGraphicsItem *picker, const QPointF &from, const QPointF &to,
          Qt::KeyboardModifiers modifiers = Qt::NoModifier, int steps = 4)
{
    // The moves go straight to the graphics' own handler and not through the scene, so neither hit
    // testing nor the stacking of handles has a say in which item is dragged.
    QPointF last = from;
    // Makes steps + 1 moves. With 4 steps from x = 60 to x = 80 the pointer is at 60, 65, 70, 75
    // and 80, so a change that added up its moves wrongly would end elsewhere.
    for (int i = 0; i <= steps; ++i) {
        const QPointF at = from + (to - from) * (double(i) / steps);
        QGraphicsSceneMouseEvent move(QEvent::GraphicsSceneMouseMove);
        move.setButtons(Qt::LeftButton);
        // The press position stays the same for the whole drag while the last position follows the
        // pointer, as in a real drag. In the first move the last and the current position are
        // equal.
        move.setButtonDownScenePos(Qt::LeftButton, from);
        move.setLastScenePos(last);
        move.setScenePos(at);
        move.setModifiers(modifiers);
        graphics->geometryMouseMove(picker, &move);
        last = at;
    }
    // Ends the change as letting go of the button would. Without it the change would stay open and
    // the single undo step that the tests count would not be complete.
    graphics->finishGeometryChange();
}

// The load result of `key` as the pipeline reports it.
void deliverLoadResult(ImageItemGraphics *graphics, const CacheKey &key, bool missing, int failures,
                       bool stale = false)
{
    // Builds the payload by hand, so that a test can report any failure for any key without
    // bringing the pipeline to fail. The key decides whether the graphics take the result as
    // theirs.
    HashPixmapLoadPayload payload(graphics, SLOT(onDidLoadHiResPixmap(HashPixmapLoadPayload)), key);
    payload.imageMissing = missing;
    payload.decodeFailures = failures;
    payload.stale = stale;
    // A direct call by name: the slot has run when this returns, and it is reached even if it is
    // not public. A wrong name or argument type gives false. QVERIFY leaves only this helper here,
    // so the calling test goes on although it is marked as failed.
    QVERIFY(QMetaObject::invokeMethod(graphics, "onDidLoadHiResPixmap", Qt::DirectConnection,
                                      Q_ARG(HashPixmapLoadPayload, payload)));
}

} // namespace

// Qt Test runs the private slots in this order, each once for every row of its _data function
// where it has one, and cleanup() after each of these runs. Every test builds its own tree and
// scene; what they share are the process-wide singletons, which cleanup() puts back.
class TestImageItemGraphics : public QObject
{
    Q_OBJECT

private slots:
    void cleanup();
    void photoRefit_data();
    void photoRefit();
    void stickerMinimum_data();
    void stickerMinimum();
    void backgroundOnMaterialCover_data();
    void backgroundOnMaterialCover();
    void loading_data();
    void loading();
    void loadingError_data();
    void loadingError();
    void loadingErrorWhileEditingStillLeaves();
    void loadingErrorClears_data();
    void loadingErrorClears();
    void lowResolution_data();
    void lowResolution();
    void lateLoadResults();
    void shownPhotoFollowsEveryChange_data();
    void shownPhotoFollowsEveryChange();
    void hoverFrameAfterThePhoto_data();
    void hoverFrameAfterThePhoto();
    void unusablePhotoSizes_data();
    void unusablePhotoSizes();
    void photoQuartersLandOnTheBox_data();
    void photoQuartersLandOnTheBox();
    void requestedSizeLimits_data();
    void requestedSizeLimits();
    void renderedSourcePart_data();
    void renderedSourcePart();
    void wideGamutPhotoPrintsInSRgb();
    void orderOptimisation_data();
    void orderOptimisation();
    void dragOut_data();
    void dragOut();
    void groupScalesByWidth_data();
    void groupScalesByWidth();
    void topLayerFollowsPagination();
    void editingReleasesTheGrabberDirectly();
};

// QVERIFY and QCOMPARE return from a test at the first failure, so a test cannot be relied on to
// reset what it switched. All of these are singletons or static hooks, and a value left over would
// change the rows that follow.
void TestImageItemGraphics::cleanup()
{
    ApplicationClipboard::instance()->setAnimating(false);
    UserDefault::instance()->setPreviewDrawingMode(false);
    // dragOut leaves its step installed, and that step refers to local variables of the test. It
    // must be gone before another drag can call it.
    DragManager::setExecStepForTesting({});
    ImageManager::setImageRequestHookForTesting({});
    // A load that is still running when its test ends would otherwise report in the middle of the
    // next one.
    QVERIFY(settleQueueManager());
}

void TestImageItemGraphics::photoRefit_data()
{
    // `edges` is the handle to drag, and 0 stands for the body of the box. `from` and `to` are
    // scene points, `box` is the expected frame on the sheet, and `photo` is the expected photo
    // rectangle counted from the frame's corner.
    QTest::addColumn<int>("edges");
    QTest::addColumn<bool>("editing");
    QTest::addColumn<double>("boxRotation");
    QTest::addColumn<QPointF>("from");
    QTest::addColumn<QPointF>("to");
    QTest::addColumn<QRectF>("box");
    QTest::addColumn<QRectF>("photo");
    QTest::addColumn<double>("scale");
    QTest::addColumn<double>("rotation");
    QTest::addColumn<QString>("undoText");
    // The box (20, 20, 40 × 30) shows its photo at (-10, -8, 60 × 48), scale 1.3, turned 4°.
    // An edge drag refits the photo: unturned, scale 1, covering the frame, centred.
    QTest::newRow("right edge") << int(RightEdge | MiddleEdge) << false << 0.0 << QPointF(60, 35)
                                << QPointF(80, 35) << QRectF(20, 20, 60, 30) << QRectF(0, -9, 60, 48) << 1.0
                                << 0.0 << "item resized";
    // The photo keeps its ratio of 60 : 48 = 1.25. To cover a height of 60 it must be 75 wide, 35
    // more than the frame, half on each side: x = -17.5. In the row above, a width of 60 needs a
    // height of 48, 18 more than the frame, so y = -9.
    QTest::newRow("bottom edge") << int(BottomEdge | MiddleEdge) << false << 0.0 << QPointF(40, 50)
                                 << QPointF(40, 80) << QRectF(20, 20, 40, 60) << QRectF(-17.5, 0, 75, 60)
                                 << 1.0 << 0.0 << "item resized";
    // A corner scales the photo with the frame.
    QTest::newRow("bottom-right corner")
        << int(RightEdge | BottomEdge) << false << 0.0 << QPointF(60, 50) << QPointF(80, 65)
        << QRectF(20, 20, 60, 45) << QRectF(-15, -12, 90, 72) << 1.3 << 4.0 << "item resized";
    // The corner opposite the handle stays at (60, 50): the frame shrinks from 40 × 30 to 20 × 15,
    // a factor of 0.5, and the photo's offset and size halve with it. Scale and turn are kept
    // here, unlike with an edge.
    QTest::newRow("top-left corner") << int(LeftEdge | TopEdge) << false << 0.0 << QPointF(20, 20)
                                     << QPointF(40, 35) << QRectF(40, 35, 20, 15) << QRectF(-5, -4, 30, 24)
                                     << 1.3 << 4.0 << "item resized";
    // While the photo is edited, the frame's edge moves over a photo that stays on the page.
    QTest::newRow("left edge while editing")
        << int(LeftEdge | MiddleEdge) << true << 0.0 << QPointF(20, 35) << QPointF(30, 35)
        << QRectF(30, 20, 30, 30) << QRectF(-20, -8, 60, 48) << 1.3 << 4.0 << "item resized";
    // The frame's top goes down by 6, so the photo's offset goes from -8 to -14 and its top stays
    // at 12 on the page: 20 - 8 = 26 - 14.
    QTest::newRow("top edge while editing")
        << int(TopEdge | MiddleEdge) << true << 0.0 << QPointF(40, 20) << QPointF(40, 26)
        << QRectF(20, 26, 40, 24) << QRectF(-10, -14, 60, 48) << 1.3 << 4.0 << "item resized";
    // Moving while editing moves only the photo, with the pointer, whatever its turn.
    QTest::newRow("move while editing")
        << 0 << true << 0.0 << QPointF(40, 35) << QPointF(43, 37) << QRectF(20, 20, 40, 30)
        << QRectF(-7, -6, 60, 48) << 1.3 << 4.0 << "item part moved";
    // The pointer moves by (3, 2) on the page, but the photo's position is counted along the box's
    // own axes, which are turned by 30°. Turned back, the shift is about (3.6, 0.23), so the photo
    // ends near (-6.4, -7.77).
    const QPointF turned = QTransform().rotate(-30).map(QPointF(3, 2));
    QTest::newRow("move while editing a turned box")
        << 0 << true << 30.0 << QPointF(40, 35) << QPointF(43, 37) << QRectF(20, 20, 40, 30)
        << QRectF(QPointF(-10, -8) + turned, QSizeF(60, 48)) << 1.3 << 4.0 << "item part moved";
}

void TestImageItemGraphics::photoRefit()
{
    QFETCH(int, edges);
    QFETCH(bool, editing);
    QFETCH(double, boxRotation);
    QFETCH(QPointF, from);
    QFETCH(QPointF, to);
    QFETCH(QRectF, box);
    QFETCH(QRectF, photo);
    QFETCH(double, scale);
    QFETCH(double, rotation);
    QFETCH(QString, undoText);
    PhotoTree t;
    // 800 × 640 pixels have the same ratio as the 60 × 48 at which the photo is placed. No bytes
    // are needed, because this test looks at geometry alone and paints nothing.
    ImageItem *item =
        t.addPhotoBox(QRectF(20, 20, 40, 30), fakePhoto(QStringLiteral("refit800x640"), QSize(800, 640)),
                      QRectF(-10, -8, 60, 48));
    t.project.suspendUndo();
    // Neither 1.3 nor 4° is a neutral value, so a drag that resets them can be told from one that
    // keeps them.
    item->setImageScaleDirect(1.3);
    item->setImageRotationDirect(4);
    item->setRotation(boxRotation);
    t.project.resumeUndo();
    GraphicsScene scene(GraphicsScene::EditorContext);
    scene.setDisplayMode(GraphicsScene::SingleSheetMode);
    t.show(scene);
    auto *graphics = t.graphicsOf(item, scene);
    QVERIFY(graphics);
    graphics->setSelected(true);
    if (editing) {
        graphics->setEditing(true, QPointF(), false);
        QVERIFY(item->isEditing());
    }
    const QPointF startPos = item->pos();
    // The scene point of the photo's origin, which an edge drag while editing keeps.
    const QPointF photoOnPage = graphics->mapToScene(item->imagePos());
    // Declared after the scene, so the handle is destroyed before the graphics it was made for.
    std::unique_ptr<RectPointPicker> picker;
    if (edges)
        picker = std::make_unique<RectPointPicker>(edges, graphics);
    QUndoStack *stack = t.project.undoStack();
    // The count is taken after all preparation, so the comparison after the drag sees just the
    // steps that the drag added.
    const int steps = stack->count();
    // Without a handle the graphics are passed as their own picker, which means dragging the body:
    // the box, or its photo while that is edited.
    drag(graphics, edges ? static_cast<QGraphicsItem *>(picker.get()) : graphics, from, to);

    // Five moves and the end of the change must merge into one undo step.
    QCOMPARE(stack->count(), steps + 1);
    QCOMPARE(stack->text(stack->count() - 1), undoText);
    // A move (of the photo) leaves the box where it is.
    QVERIFY2(near(item->pos(), edges ? box.topLeft() : startPos),
             qPrintable(QStringLiteral("%1, %2").arg(item->pos().x()).arg(item->pos().y())));
    QVERIFY(near(item->size(), box.size()));
    QVERIFY2(near(item->imagePos(), photo.topLeft()),
             qPrintable(QStringLiteral("%1, %2").arg(item->imagePos().x()).arg(item->imagePos().y())));
    QVERIFY2(
        near(item->imageSize(), photo.size()),
        qPrintable(QStringLiteral("%1 x %2").arg(item->imageSize().width()).arg(item->imageSize().height())));
    QCOMPARE(item->imageScale(), scale);
    QCOMPARE(item->imageRotation(), rotation);
    if (editing && edges)
        QVERIFY(near(graphics->mapToScene(item->imagePos()), photoOnPage));
    // One step takes all of it back.
    stack->undo();
    // The scale of 1.3 and the turn of 4° must come back as well. An edge drag sets them to 1 and
    // 0, and doing that outside the step would leave a half-restored photo after undo.
    QVERIFY(near(item->pos(), startPos));
    QVERIFY(near(item->size(), QSizeF(40, 30)));
    QVERIFY(near(item->imagePos(), QPointF(-10, -8)));
    QVERIFY(near(item->imageSize(), QSizeF(60, 48)));
    QCOMPARE(item->imageScale(), 1.3);
    QCOMPARE(item->imageRotation(), 4.0);
}

void TestImageItemGraphics::stickerMinimum_data()
{
    // `smallest` follows from the proportions: 80 × 20 is 4 : 1, so with 20 on the longer side the
    // other becomes 5. The tall sticker is the same case turned round, where the height is the
    // limiting side.
    QTest::addColumn<QSize>("pixels");
    QTest::addColumn<QSizeF>("start");
    QTest::addColumn<int>("edges");
    QTest::addColumn<QSizeF>("smallest");
    QTest::newRow("wide photo, corner")
        << QSize(400, 100) << QSizeF(80, 20) << int(RightEdge | BottomEdge) << QSizeF(20, 5);
    // An edge handle keeps the proportions too. If it changed the width alone, the result would be
    // 20 × 20.
    QTest::newRow("wide photo, edge")
        << QSize(400, 100) << QSizeF(80, 20) << int(RightEdge | MiddleEdge) << QSizeF(20, 5);
    QTest::newRow("tall photo, corner")
        << QSize(100, 400) << QSizeF(20, 80) << int(RightEdge | BottomEdge) << QSizeF(5, 20);
}

// A sticker shrinks with its picture's proportions down to 20 on its longer side.
void TestImageItemGraphics::stickerMinimum()
{
    QFETCH(QSize, pixels);
    QFETCH(QSizeF, start);
    QFETCH(int, edges);
    QFETCH(QSizeF, smallest);
    PhotoTree t;
    const QString hash =
        fakePhoto(QStringLiteral("sticker%1x%2").arg(pixels.width()).arg(pixels.height()), pixels);
    auto *sticker =
        t.addPhotoBox<StickerItem>(QRectF(QPointF(10, 10), start), hash, QRectF(QPointF(0, 0), start));
    GraphicsScene scene(GraphicsScene::EditorContext);
    scene.setDisplayMode(GraphicsScene::SingleSheetMode);
    t.show(scene);
    auto *graphics = t.graphicsOf(sticker, scene);
    QVERIFY(graphics);
    graphics->setSelected(true);
    RectPointPicker picker(edges, graphics);
    // The handle's place on the sticker, brought into the scene: for the first row (80, 20) on the
    // sticker becomes (90, 30).
    const QPointF handle = graphics->mapToScene(pointOfEdges(QRectF(QPointF(0, 0), start), edges));
    // The target lies 1 from the sticker's top-left corner in both directions, far below any
    // allowed size, so the result shows the limit and not the pointer's position.
    drag(graphics, &picker, handle, QPointF(11, 11));
    QVERIFY2(
        near(sticker->size(), smallest),
        qPrintable(QStringLiteral("%1 x %2").arg(sticker->size().width()).arg(sticker->size().height())));
    // At the limit the sticker must stop shrinking and not be pushed along by the pointer.
    QCOMPARE(sticker->pos().x(), 10.0);
}

void TestImageItemGraphics::backgroundOnMaterialCover_data()
{
    QTest::addColumn<bool>("materialCover");
    QTest::addColumn<int>("context");
    QTest::addColumn<bool>("movable");
    QTest::addColumn<bool>("drawn");
    QTest::newRow("poster, editor") << false << int(GraphicsScene::EditorContext) << true << true;
    QTest::newRow("poster, order PDF") << false << int(GraphicsScene::OrderPdfContext) << true << true;
    QTest::newRow("material cover, editor") << true << int(GraphicsScene::EditorContext) << false << true;
    QTest::newRow("material cover, order PDF")
        << true << int(GraphicsScene::OrderPdfContext) << false << false;
}

// The background of a material cover stays where it is, shows in the editor and is no part of
// the print.
void TestImageItemGraphics::backgroundOnMaterialCover()
{
    QFETCH(bool, materialCover);
    QFETCH(int, context);
    QFETCH(bool, movable);
    QFETCH(bool, drawn);
    PhotoTree t(materialCover ? new MaterialCoverSheet : nullptr,
                materialCover ? Sheet::Cover : Sheet::Poster);
    // The background belongs to the sheet and exists without being added, so the photo is put into
    // it here and not by addPhotoBox().
    BackgroundImageItem *background = t.sheet->backgroundImageItem(DataTypes::FullPage);
    QVERIFY(background);
    const QString hash = t.registerPhoto(QSize(200, 100), Qt::red);
    QVERIFY(!hash.isEmpty());
    t.project.suspendUndo();
    background->setImageHash(hash);
    background->setImagePos(QPointF(0, 0));
    background->setImageSize(background->size());
    t.project.resumeUndo();
    // The scene keeps a pointer to this object, so it is declared before the scene and outlives
    // it.
    PdfRenderInfo info(&t.project);
    info.currentSourceRect = t.sheet->rect();
    GraphicsScene scene(context);
    scene.setDisplayMode(GraphicsScene::SingleSheetMode);
    if (context == GraphicsScene::OrderPdfContext)
        scene.setPdfRenderInfo(&info);
    t.show(scene);
    auto *graphics = t.graphicsOf(background, scene);
    QVERIFY(graphics);
    QCOMPARE(bool(graphics->flags() & QGraphicsItem::ItemIsMovable), movable);
    // Not even while edited.
    t.project.suspendUndo();
    background->setIsEditing(true);
    t.project.resumeUndo();
    // A move with the left button held, in spite of the variable's name: a geometry change starts
    // with the first move and not with the press.
    QGraphicsSceneMouseEvent press(QEvent::GraphicsSceneMouseMove);
    press.setButtons(Qt::LeftButton);
    QCOMPARE(graphics->canStartGeometryChange(&press), movable);
    // Editing ends before the paint, so the picture shows the resting background without anything
    // that is drawn for editing alone.
    t.project.suspendUndo();
    background->setIsEditing(false);
    t.project.resumeUndo();

    // Only the editor needs help here. It paints what the cache holds and loads the rest later, so
    // its first paint would otherwise show no photo, while the PDF fetches the picture during the
    // paint.
    if (context == GraphicsScene::EditorContext) {
        // The editor draws a cached pixmap (scaled), which the test puts into the cache.
        QImage red(16, 8, QImage::Format_RGB32);
        red.fill(Qt::red);
        ImageCache::instance().cacheImageAsPixmap(background->imageCacheKey(QSize(16, 8)), red);
    }
    const QImage image = t.render(scene);
    // The probed area has 160 × 60 = 9600 pixels and lies well inside the sheet. More than half
    // must be red for the photo to count as drawn, which leaves room for anything else painted
    // over it.
    const int red = countPixels(image, QRect(20, 20, 160, 60), isRed);
    QVERIFY2((red > 5000) == drawn, qPrintable(QString::number(red)));
    // Holds for the row without the photo as well: leaving the background out of the print is not
    // reported as a failed image.
    QVERIFY(!info.imageFailed);
}

void TestImageItemGraphics::loading_data()
{
    // `cached` picks the pixmap put into the cache before the paint: none, 20 × 15 or the exact 60
    // × 45. `state` names the one activity that is switched on, and an empty text leaves the box
    // at rest.
    QTest::addColumn<QString>("cached");
    QTest::addColumn<QString>("state");
    QTest::addColumn<bool>("drawn");
    QTest::addColumn<bool>("indicator");
    QTest::addColumn<bool>("loads");
    QTest::newRow("nothing cached") << "none"
                                    << "" << false << true << true;
    QTest::newRow("a smaller pixmap") << "smaller"
                                      << "" << true << true << true;
    QTest::newRow("the exact pixmap") << "exact"
                                      << "" << true << false << false;
    // The one case in which the indicator shows although no load starts: there is nothing to draw,
    // and the view is still moving.
    QTest::newRow("nothing cached, view animating") << "none"
                                                    << "animating" << false << true << false;
    // In these rows a pixmap of the wrong size is good enough while the change lasts. Each
    // intermediate size would otherwise start a load of its own, and the indicator would flicker
    // over a photo that is already visible.
    QTest::newRow("a smaller pixmap, resizing") << "smaller"
                                                << "resizing" << true << false << false;
    QTest::newRow("a smaller pixmap, rotating") << "smaller"
                                                << "rotating" << true << false << false;
    QTest::newRow("a smaller pixmap, photo scaling") << "smaller"
                                                     << "imageScaling" << true << false << false;
    QTest::newRow("a smaller pixmap, view zooming") << "smaller"
                                                    << "zooming" << true << false << false;
}

// The editor draws what the cache holds and loads the exact size in the background, showing the
// indicator until it arrives; it loads nothing while the view animates or the box is changed.
void TestImageItemGraphics::loading()
{
    QFETCH(QString, cached);
    QFETCH(QString, state);
    QFETCH(bool, drawn);
    QFETCH(bool, indicator);
    QFETCH(bool, loads);
    PhotoTree t;
    QVERIFY(t.fileCreated);
    // 120 × 90 pixels are more than the 60 × 45 asked for below, so the photo's own size does not
    // limit the request.
    const QString hash = t.registerPhoto(QSize(120, 90), Qt::red);
    QVERIFY(!hash.isEmpty());
    ImageItem *box = t.addPhotoBox(QRectF(20, 20, 40, 30), hash, QRectF(0, 0, 40, 30));
    GraphicsScene scene(GraphicsScene::EditorContext);
    scene.setDisplayMode(GraphicsScene::SingleSheetMode);
    t.show(scene);
    auto *graphics = t.graphicsOf(box, scene);
    QVERIFY(graphics && graphics->progressIndicator());
    // 40 mm at one pixel per millimetre, with half again for zooming.
    const QSize exact(60, 45);
    QImage red(1, 1, QImage::Format_RGB32);
    red.fill(Qt::red);
    if (cached == QLatin1String("smaller"))
        ImageCache::instance().cacheImageAsPixmap(CacheKey(hash, QSize(20, 15)), red.scaled(20, 15));
    else if (cached == QLatin1String("exact"))
        ImageCache::instance().cacheImageAsPixmap(CacheKey(hash, exact), red.scaled(exact));
    // These flags are properties of the model, and setting them must not add undo steps.
    t.project.suspendUndo();
    if (state == QLatin1String("animating"))
        ApplicationClipboard::instance()->setAnimating(true);
    else if (state == QLatin1String("resizing"))
        box->setIsResizing(true);
    else if (state == QLatin1String("rotating"))
        box->setIsRotating(true);
    else if (state == QLatin1String("imageScaling"))
        box->setIsImageScaling(true);
    else if (state == QLatin1String("zooming"))
        t.project.setDrawingViewScaling(true);
    t.project.resumeUndo();

    ImageManager *manager = t.project.imageManager();
    const QImage image = t.render(scene);
    // (40, 35) is the centre of the box: 20 + 40 / 2 and 20 + 30 / 2.
    QCOMPARE(isRed(image.pixelColor(40, 35)), drawn);
    QCOMPARE(box->progressShown(), indicator);
    // Looked at straight after the paint and before any event is handled, so a load that was
    // started is still seen as pending.
    QCOMPARE(manager->hasPendingPixmapLoad(graphics), loads);
    if (!loads)
        return;
    // The request is for the exact size also in the row where a smaller pixmap was drawn.
    QCOMPARE(manager->pendingPixmapLoad(graphics).size(), exact);
    QTRY_VERIFY_WITH_TIMEOUT(!manager->hasPendingPixmapLoad(graphics), 10000);
    QCoreApplication::processEvents();
    QVERIFY(!box->progressShown());
    QVERIFY(!graphics->progressIndicator()->isShown());
    // 0 means that there is no loading error; the tests of failed loads expect 1.
    QCOMPARE(box->imageState(), 0);
    QVERIFY(!ImageCache::instance().pixmap(CacheKey(hash, exact)).isNull());
    // The next paint finds the exact pixmap under its key and asks for nothing more. If the key of
    // the request and the key of the paint differed, each paint would start another load and the
    // box would never come to rest.
    QVERIFY(isRed(t.render(scene).pixelColor(40, 35)));
    QVERIFY(!manager->hasPendingPixmapLoad(graphics));
}

void TestImageItemGraphics::loadingError_data()
{
    // `cause` decides how the failure comes about: "missing" lets the real pipeline fail,
    // "failures" hands in a result with the given number of failed attempts. The rows with 11 and
    // 10 mark the limit: more than ten failures make an error.
    QTest::addColumn<QString>("cause");
    QTest::addColumn<int>("failures");
    QTest::addColumn<bool>("error");
    QTest::newRow("missing in the file") << "missing" << 0 << true;
    QTest::newRow("eleven failed loads") << "failures" << 11 << true;
    QTest::newRow("ten failed loads") << "failures" << 10 << false;
}

// A photo that cannot be loaded shows "Loading Error" and can be neither edited nor dragged out.
void TestImageItemGraphics::loadingError()
{
    QFETCH(QString, cause);
    QFETCH(int, failures);
    QFETCH(bool, error);
    PhotoTree t;
    QVERIFY(t.fileCreated);
    // The first photo has a known size but no bytes, so its load runs and comes back without an
    // image. The other is a real photo that loads. It is blue, so any red counted later can come
    // only from the warning.
    const QString hash = cause == QLatin1String("missing")
                             ? fakePhoto(QStringLiteral("absent120x90"), QSize(120, 90))
                             : t.registerPhoto(QSize(120, 90), Qt::blue);
    ImageItem *box = t.addPhotoBox(QRectF(20, 20, 40, 30), hash, QRectF(0, 0, 40, 30));
    GraphicsScene scene(GraphicsScene::EditorContext);
    scene.setDisplayMode(GraphicsScene::SingleSheetMode);
    t.show(scene);
    auto *graphics = t.graphicsOf(box, scene);
    QVERIFY(graphics);
    const QImage before = t.render(scene);
    // No warning may appear while the load is still running; the box is then merely waiting.
    QCOMPARE(countPixels(before, QRect(20, 20, 40, 30), isRed), 0);
    ImageManager *manager = t.project.imageManager();
    QVERIFY(manager->hasPendingPixmapLoad(graphics));
    // Read while the load is pending, because the entry is gone afterwards, and a result under
    // another key would be ignored.
    const CacheKey key = manager->pendingPixmapLoad(graphics);
    QTRY_VERIFY_WITH_TIMEOUT(!manager->hasPendingPixmapLoad(graphics), 10000);
    if (cause != QLatin1String("missing"))
        deliverLoadResult(graphics, key, false, failures);
    // The real load of the blue photo has succeeded by now, so in the "failures" rows the state
    // depends on the delivered result alone.
    QCOMPARE(box->imageState(), error ? 1 : 0);

    // The warning's red stripes and band cover the box, without the indicator.
    const QImage after = t.render(scene);
    QCOMPARE(box->progressShown(), false);
    // The box has 1200 pixels at this scale. Stripes and a band cover more than 100 of them, and
    // without the error there must be none at all.
    const int red = countPixels(after, QRect(20, 20, 40, 30), isRed);
    QVERIFY2(error ? red > 100 : red == 0, qPrintable(QString::number(red)));
    if (error) {
        QCoreApplication::processEvents();
        // 160 × 120 for 40 × 30 is four pixels per millimetre, which makes the text of the warning
        // comparable with the reference.
        VELMORA_COMPARE_REFERENCE(renderSceneRegion(&scene, QRectF(20, 20, 40, 30), QSize(160, 120)),
                                  QStringLiteral("graphics/reference/warning_loading_error.png"));
    }
    graphics->setEditing(true, QPointF(30, 30), true);
    QCOMPARE(box->isEditing(), !error);
    // Leaves editing first, because an edited box refuses to be dragged out too, and the next
    // check would then not be about the error.
    graphics->setEditing(false, QPointF(30, 30), true);
    // The same state blocks editing and dragging, as neither makes sense without a photo to show.
    QCOMPARE(graphics->canStartDrag(), !error);
}

void TestImageItemGraphics::loadingErrorWhileEditingStillLeaves()
{
    PhotoTree t;
    const QString hash = t.registerPhoto(QSize(120, 90), Qt::blue);
    ImageItem *box = t.addPhotoBox(QRectF(20, 20, 40, 30), hash, QRectF(0, 0, 40, 30));
    // A second box beside the first, so that the sheet's items have an order that could be
    // disturbed.
    t.addPhotoBox(QRectF(70, 20, 40, 30), hash, QRectF(0, 0, 40, 30));
    GraphicsScene scene(GraphicsScene::EditorContext);
    scene.setDisplayMode(GraphicsScene::SingleSheetMode);
    t.show(scene);
    auto *graphics = t.graphicsOf(box, scene);
    QVERIFY(graphics);
    // Taken before editing starts and compared at the end: leaving must bring back the stacking
    // order as it was.
    const QList<Item *> resting = box->parentItem()->items();

    graphics->setEditing(true, QPointF(30, 30), true);
    QVERIFY(box->isEditing());
    // The error arrives in the middle of editing. It forbids entering that mode, and the point of
    // the test is that it must not also forbid leaving it, or the box would be stuck.
    deliverLoadResult(graphics, box->imageCacheKey(QSize(60, 45)), true, 0);
    QCOMPARE(box->imageState(), 1);
    graphics->setEditing(false, QPointF(30, 30), true);
    QVERIFY(!box->isEditing());
    // While the photo is edited the clipping is off and the box has a cursor of its own. Both must
    // be undone on leaving, even with the error set.
    QVERIFY(graphics->flags() & QGraphicsItem::ItemClipsToShape);
    QVERIFY(!graphics->hasCursor());
    QCOMPARE(box->parentItem()->items(), resting);
}

void TestImageItemGraphics::loadingErrorClears_data()
{
    QTest::addColumn<QString>("change");
    QTest::newRow("another photo") << "imageHash";
    QTest::newRow("an effect") << "imageEffects";
    QTest::newRow("flipped horizontally") << "imageFlipHorizontal";
    QTest::newRow("flipped vertically") << "imageFlipVertical";
    QTest::newRow("moved photo") << "imagePos";
}

// A change of the photo, its effects or flips tries the photo again; moving it does not.
void TestImageItemGraphics::loadingErrorClears()
{
    QFETCH(QString, change);
    PhotoTree t;
    const QString hash = t.registerPhoto(QSize(120, 90), Qt::blue);
    ImageItem *box = t.addPhotoBox(QRectF(20, 20, 40, 30), hash, QRectF(0, 0, 40, 30));
    GraphicsScene scene(GraphicsScene::EditorContext);
    scene.setDisplayMode(GraphicsScene::SingleSheetMode);
    t.show(scene);
    auto *graphics = t.graphicsOf(box, scene);
    QVERIFY(graphics);
    // The box has not been painted and no load is pending. A result whose key fits the box's
    // present photo is enough to set the error.
    deliverLoadResult(graphics, box->imageCacheKey(QSize(60, 45)), true, 0);
    QCOMPARE(box->imageState(), 1);
    t.project.suspendUndo();
    if (change == QLatin1String("imageHash")) {
        // Green instead of blue gives other bytes and so another hash; the same colour would give
        // back the old hash and change nothing.
        box->setImageHash(t.registerPhoto(QSize(120, 90), Qt::green));
    } else if (change == QLatin1String("imageEffects")) {
        ImageEffectContainer effects;
        effects.addEffect(new SepiaEffect);
        box->setImageEffects(effects);
    } else if (change == QLatin1String("imageFlipHorizontal")) {
        box->setImageFlipHorizontal(true);
    } else if (change == QLatin1String("imageFlipVertical")) {
        box->setImageFlipVertical(true);
    } else {
        // The counter-check: moving the photo leaves its hash, effects and flips as they are, so
        // another attempt would fail just the same and the error stays.
        box->setImagePos(QPointF(-2, -2));
    }
    t.project.resumeUndo();
    QCOMPARE(box->imageState(), change == QLatin1String("imagePos") ? 1 : 0);
}

void TestImageItemGraphics::lowResolution_data()
{
    // `minimum` is the resolution that the product demands. The photo has about 25 pixels per
    // inch, so 300 is far too much for it and 20 is met.
    QTest::addColumn<int>("mode");
    QTest::addColumn<bool>("preview");
    QTest::addColumn<int>("minimum");
    QTest::addColumn<bool>("warned");
    QTest::newRow("overview") << int(GraphicsScene::OverviewMode) << false << 300 << true;
    QTest::newRow("single sheet") << int(GraphicsScene::SingleSheetMode) << false << 300 << true;
    QTest::newRow("single sheet, enough pixels")
        << int(GraphicsScene::SingleSheetMode) << false << 20 << false;
    // The photo is as coarse here and in the next row as in the warned ones; only the way of
    // showing the sheet keeps the warning away.
    QTest::newRow("preview drawing") << int(GraphicsScene::SingleSheetMode) << true << 300 << false;
    QTest::newRow("effect mode") << int(GraphicsScene::EffectMode) << false << 300 << false;
}

// "Low resolution" warns in the overview and the single sheet, outside preview drawing.
void TestImageItemGraphics::lowResolution()
{
    QFETCH(int, mode);
    QFETCH(bool, preview);
    QFETCH(int, minimum);
    QFETCH(bool, warned);
    PhotoTree t(nullptr, minimum);
    // 40 × 30 pixels over 40 mm: 25 pixels per inch.
    const QString hash = t.registerPhoto(QSize(40, 30), Qt::blue);
    ImageItem *box = t.addPhotoBox(QRectF(20, 20, 40, 30), hash, QRectF(0, 0, 40, 30));
    // The model's answer depends on photo and product alone. Whether the warning is painted is
    // decided later, by display mode and preview drawing.
    QCOMPARE(box->isResolutionTooLow(), minimum > 25);
    GraphicsScene scene(GraphicsScene::EditorContext);
    scene.setDisplayMode(mode);
    t.show(scene);
    // A process-wide setting, put back by cleanup() after each row.
    UserDefault::instance()->setPreviewDrawingMode(preview);
    const QImage image = t.render(scene);
    // The photo is blue, so red pixels can come only from the warning, whether or not the photo
    // has been loaded by this first paint.
    const int red = countPixels(image, QRect(20, 20, 40, 30), isRed);
    QVERIFY2(warned ? red > 100 : red == 0, qPrintable(QString::number(red)));
    if (warned)
        VELMORA_COMPARE_REFERENCE(renderSceneRegion(&scene, QRectF(20, 20, 40, 30), QSize(160, 120)),
                                  QStringLiteral("graphics/reference/warning_low_resolution.png"));
    // A low resolution is no loading error: the warning is painted without touching the state that
    // blocks editing and dragging.
    QCOMPARE(box->imageState(), 0);
}

// A result that arrives after its graphics went, or that a newer request superseded, changes
// nothing.
void TestImageItemGraphics::lateLoadResults()
{
    PhotoTree t;
    const QString hash = t.registerPhoto(QSize(120, 90), Qt::red);
    ImageItem *box = t.addPhotoBox(QRectF(20, 20, 40, 30), hash, QRectF(0, 0, 40, 30));
    {
        // The inner block ends the scene's life early. Its graphics are deleted with it while the
        // load that the paint started is still under way.
        GraphicsScene scene(GraphicsScene::EditorContext);
        scene.setDisplayMode(GraphicsScene::SingleSheetMode);
        t.show(scene);
        // A guarded pointer, so the test keeps no dangling address once the scene has deleted the
        // graphics.
        QPointer<ImageItemGraphics> graphics = t.graphicsOf(box, scene);
        QVERIFY(graphics);
        t.render(scene);
        QVERIFY(t.project.imageManager()->hasPendingPixmapLoad(graphics));
    }
    // The scene and its graphics are gone while the load runs.
    QVERIFY(settleQueueManager());
    // The result came when its receiver had gone. It must neither crash nor mark the item, which
    // lives on and can be shown in another scene.
    QCOMPARE(box->imageState(), 0);

    GraphicsScene scene(GraphicsScene::EditorContext);
    scene.setDisplayMode(GraphicsScene::SingleSheetMode);
    t.show(scene);
    auto *graphics = t.graphicsOf(box, scene);
    QVERIFY(graphics);
    // The key is taken before the photo is exchanged, so it names the old photo, just as a request
    // made earlier would.
    const CacheKey old = box->imageCacheKey(QSize(60, 45));
    t.project.suspendUndo();
    box->setImageHash(t.registerPhoto(QSize(120, 90), Qt::green));
    t.project.resumeUndo();
    // The old photo's result, superseded by the new photo, and a stale one of the new photo.
    deliverLoadResult(graphics, old, true, 0);
    QCOMPARE(box->imageState(), 0);
    // The key is the current one and 20 failures would be enough for an error, so only the stale
    // mark can keep the state at 0.
    deliverLoadResult(graphics, box->imageCacheKey(QSize(60, 45)), false, 20, true);
    QCOMPARE(box->imageState(), 0);
    // The current one counts.
    deliverLoadResult(graphics, box->imageCacheKey(QSize(60, 45)), false, 20);
    QCOMPARE(box->imageState(), 1);
}

// The rows cover each input of the photo's cache key: hash, the box's own effects, its style's
// effects and the size. Two of them are repeated with the signals held, where the graphics cannot
// count on hearing of the single change.
void TestImageItemGraphics::shownPhotoFollowsEveryChange_data()
{
    QTest::addColumn<QString>("change");
    QTest::addColumn<bool>("signalsHeld");
    QTest::newRow("another photo") << "imageHash" << false;
    QTest::newRow("an effect of the box") << "imageEffects" << false;
    QTest::newRow("an effect of its style") << "styleEffects" << false;
    QTest::newRow("a larger box") << "size" << false;
    QTest::newRow("another photo, change signals held") << "imageHash" << true;
    QTest::newRow("a larger box, change signals held") << "size" << true;
}

// Once its photo is loaded and painted, a box asks for the photo of its new state at the next
// paint after any change of its photo, effects or size, also one made while the project's change
// signals were held; its outline (clip and hit area) follows its size alike.
void TestImageItemGraphics::shownPhotoFollowsEveryChange()
{
    QFETCH(QString, change);
    QFETCH(bool, signalsHeld);
    PhotoTree t;
    QVERIFY(t.fileCreated);
    const QString hash = t.registerPhoto(QSize(120, 90), Qt::red);
    ImageItem *box = t.addPhotoBox(QRectF(20, 20, 40, 30), hash, QRectF(0, 0, 40, 30));
    GraphicsScene scene(GraphicsScene::EditorContext);
    // Loaded and painted twice: what the box keeps between paints is in use.
    QVERIFY(t.showLoaded(scene, box));
    auto *graphics = t.graphicsOf(box, scene);
    ImageManager *manager = t.project.imageManager();
    // Painted again and again without a change, the box must stay red and ask for nothing. Only
    // then is a later request proof that the change was noticed.
    QVERIFY(isRed(t.render(scene).pixelColor(40, 35)));
    QVERIFY(isRed(t.render(scene).pixelColor(40, 35)));
    QVERIFY(!manager->hasPendingPixmapLoad(graphics));
    QCOMPARE(graphics->shape().boundingRect().size(), QSizeF(40, 30));

    t.project.suspendUndo();
    // Between suspending and resuming, the model changes without announcing it. If the graphics
    // went only by the single signals, they would go on showing the old photo.
    if (signalsHeld)
        t.project.suspendChangeSignals();
    // 40 × 30 with half again for zooming. It holds for the rows that leave the size alone.
    QSize pixels(60, 45);
    if (change == QLatin1String("imageHash")) {
        box->setImageHash(t.registerPhoto(QSize(120, 90), Qt::blue));
    } else if (change == QLatin1String("imageEffects")) {
        ImageEffectContainer effects;
        effects.addEffect(new SepiaEffect);
        box->setImageEffects(effects);
    } else if (change == QLatin1String("styleEffects")) {
        // The style belongs to this box. Its effects are a second source beside the box's own, and
        // both must end up in the key.
        auto *style = qobject_cast<DefaultImageItemStyle *>(box->itemStyle());
        QVERIFY(style);
        ImageEffectContainer effects;
        effects.addEffect(new BlueskyEffect);
        style->setImageStyleEffects(effects);
    } else {
        // The box now reaches from (20, 20) to (100, 80). With half again for zooming it needs 120
        // × 90, exactly the photo's pixels, so the request is not cut down. The point (90, 70),
        // probed at the end, lies inside the new frame and outside the old one, which ended at
        // (60, 50).
        box->setSize(QSizeF(80, 60));
        box->setImageSize(QSizeF(80, 60));
        pixels = QSize(120, 90);
    }
    if (signalsHeld)
        t.project.resumeChangeSignals();
    t.project.resumeUndo();
    // Built from the model after the change, so it holds the new hash, effects and size, and the
    // request of the next paint is compared with it as a whole.
    const CacheKey wanted = box->imageCacheKey(pixels);
    t.render(scene);
    QVERIFY(manager->hasPendingPixmapLoad(graphics));
    // Any pending load would not do: one for the old state would also count as pending, so the
    // full key is compared.
    QCOMPARE(manager->pendingPixmapLoad(graphics), wanted);
    if (change == QLatin1String("size"))
        QCOMPARE(graphics->shape().boundingRect().size(), QSizeF(80, 60));
    QTRY_VERIFY_WITH_TIMEOUT(!manager->hasPendingPixmapLoad(graphics), 10000);
    QCoreApplication::processEvents();
    const QImage shown = t.render(scene);
    // Once the new pixmap is there the box is at rest again; what it keeps between paints has been
    // renewed and not merely dropped.
    QVERIFY(!manager->hasPendingPixmapLoad(graphics));
    // The paint's clip follows the outline: the larger box shows its photo beyond the old size.
    if (change == QLatin1String("size"))
        QVERIFY(isRed(shown.pixelColor(90, 70)));
}

void TestImageItemGraphics::hoverFrameAfterThePhoto_data()
{
    QTest::addColumn<QRectF>("photo");
    QTest::addColumn<bool>("mirrored");
    QTest::addColumn<bool>("editing");
    QTest::newRow("photo on the frame") << QRectF(0, 0, 40, 30) << false << false;
    // The photo reaches beyond the 40 × 30 frame on all sides: 10 to the left, 6 above, 14 to the
    // right and 12 below. A frame painted with the photo's transformation still in force would
    // therefore land visibly elsewhere.
    QTest::newRow("photo moved and larger") << QRectF(-10, -6, 64, 48) << false << false;
    QTest::newRow("photo moved and mirrored") << QRectF(-10, -6, 64, 48) << true << false;
    QTest::newRow("photo moved, edited") << QRectF(-10, -6, 64, 48) << false << true;
}

// What a box paints after its photo lies on the box's own edges wherever the photo lies inside it
// and however it is mirrored: the hover frame, and while the photo is edited the grey over the
// photo's part beyond the frame.
void TestImageItemGraphics::hoverFrameAfterThePhoto()
{
    QFETCH(QRectF, photo);
    QFETCH(bool, mirrored);
    QFETCH(bool, editing);
    PhotoTree t;
    QVERIFY(t.fileCreated);
    const QString hash = t.registerPhoto(QSize(128, 96), Qt::red);
    ImageItem *box = t.addPhotoBox(QRectF(20, 20, 40, 30), hash, photo);
    if (mirrored)
        t.mirror(box);
    GraphicsScene scene(GraphicsScene::EditorContext);
    QVERIFY(t.showLoaded(scene, box));
    auto *graphics = t.graphicsOf(box, scene);
    if (editing) {
        graphics->setEditing(true, QPointF(40, 35), false);
        QVERIFY(box->isEditing());
        const QImage image = t.render(scene);
        QVERIFY(isRed(image.pixelColor(40, 35)));
        // The photo's corner beyond the frame, greyed; the page beyond the photo untouched.
        const QColor beyond = image.pixelColor(20 + int(photo.left()) + 2, 20 + int(photo.top()) + 2);
        // The probe is at (12, 16), two pixels inside the photo's corner at (10, 14) and outside
        // the frame. Grey over red is no longer pure red but still clearly redder than green.
        QVERIFY2(!isRed(beyond) && beyond.red() > beyond.green() + 60, qPrintable(beyond.name()));
        // The point (7, 16) is three pixels left of the photo, so the grey must end where the
        // photo ends.
        QCOMPARE(image.pixelColor(20 + int(photo.left()) - 3, 20 + int(photo.top()) + 2), QColor(Qt::white));
        return;
    }
    // An output argument that setHovered() demands; its value plays no part here.
    bool recalculate = false;
    graphics->setHovered(true, recalculate);
    const QImage image = t.render(scene);
    QVERIFY(isRed(image.pixelColor(40, 35)));
    const QColor frame(QStringLiteral("#FF6014"));
    // Counts the pixels of exactly the frame's colour in one row across the box, columns 20 to 59.
    // Of the 40 possible more than 30 are asked for, which leaves room at the ends of the line.
    const auto countAlong = [&](int y) {
        int n = 0;
        for (int x = 20; x < 60; ++x)
            n += image.pixelColor(x, y) == frame;
        return n;
    };
    QVERIFY2(countAlong(20) > 30, qPrintable(QString::number(countAlong(20))));
    // Row 49 is the last one of the box: 20 + 30 - 1.
    QCOMPARE(countAlong(49) > 30, true);
    // With the photo at y = -6 this is row 14, the photo's own top edge, where no frame may show.
    // With the photo on the frame it is row 20 again, where the frame belongs.
    QCOMPARE(countAlong(20 + int(photo.top())) > 30, photo.top() == 0);
}

void TestImageItemGraphics::unusablePhotoSizes_data()
{
    QTest::addColumn<QSizeF>("photoSize");
    QTest::addColumn<QSize>("pixels");
    // Not-a-number and infinite sizes get past simple tests such as "equals 0", and turned into
    // whole pixels they would give meaningless requests.
    const double nan = std::nan("");
    QTest::newRow("0 × 0") << QSizeF(0, 0) << QSize(120, 90);
    QTest::newRow("no height") << QSizeF(40, 0) << QSize(120, 90);
    QTest::newRow("not a number") << QSizeF(nan, nan) << QSize(120, 90);
    QTest::newRow("infinite") << QSizeF(INFINITY, 30) << QSize(120, 90);
    QTest::newRow("unknown pixel size") << QSizeF(40, 30) << QSize();
}

// A photo without a usable placed size or pixel size draws nothing and loads nothing, in every
// scene.
void TestImageItemGraphics::unusablePhotoSizes()
{
    QFETCH(QSizeF, photoSize);
    QFETCH(QSize, pixels);
    PhotoTree t;
    // In the last row the hash is neither stored nor known to the size cache, so the photo's pixel
    // size cannot be found.
    const QString hash = pixels.isValid() ? t.registerPhoto(pixels, Qt::red)
                                          : QStringLiteral("0123456789abcdef0123456789abcdef");
    ImageItem *box = t.addPhotoBox(QRectF(20, 20, 40, 30), hash, QRectF(QPointF(0, 0), photoSize));
    // Puts a red pixmap in the cache that a careless paint could pick up. Without it a picture
    // free of red would prove little, since the editor draws nothing anyway until a load has
    // finished.
    if (pixels.isValid()) {
        QImage red(60, 45, QImage::Format_RGB32);
        red.fill(Qt::red);
        ImageCache::instance().cacheImageAsPixmap(CacheKey(hash, QSize(60, 45)), red);
    }
    for (const int context : {int(GraphicsScene::EditorContext), int(GraphicsScene::OrderPdfContext),
                              int(GraphicsScene::PreviewPdfContext)}) {
        // Tree, info and scene are declared in this order, so the scene goes first in each round.
        // The box gets new graphics for each scene.
        PdfRenderInfo info(&t.project);
        info.currentSourceRect = t.sheet->rect();
        GraphicsScene scene(context);
        scene.setDisplayMode(GraphicsScene::SingleSheetMode);
        scene.setPdfRenderInfo(&info);
        t.show(scene);
        auto *graphics = t.graphicsOf(box, scene);
        QVERIFY(graphics);
        const QImage image = t.render(scene);
        if (!pixels.isValid() && context == GraphicsScene::EditorContext)
            continue; // an unknown image is loaded, and found missing
        // The whole sheet is searched and not only the box, because a photo of a wrong size could
        // be painted anywhere.
        QCOMPARE(countPixels(image, QRect(0, 0, 200, 100), isRed), 0);
        QVERIFY(!t.project.imageManager()->hasPendingPixmapLoad(graphics));
    }
}

void TestImageItemGraphics::photoQuartersLandOnTheBox_data()
{
    QTest::addColumn<QRectF>("box");
    QTest::addColumn<QRectF>("photo");
    QTest::addColumn<int>("scale");
    QTest::addColumn<bool>("flipped");
    QTest::addColumn<bool>("smooth");
    // Device pixels: the box from (20.4, 20.3) to (60.4, 50.3) covers columns 20 to 59 and rows
    // 20 to 49; the quarters meet at its centre (40.4, 35.3).
    QTest::newRow("photo on the frame")
        << QRectF(20.4, 20.3, 40, 30) << QRectF(0, 0, 40, 30) << 1 << false << false;
    // The photo's centre, (-20 + 40, -15 + 30) = (20, 15), is the centre of the box, so the
    // quarters still meet there although only the middle of the photo is visible.
    QTest::newRow("larger photo, centred")
        << QRectF(20.4, 20.3, 40, 30) << QRectF(-20, -15, 80, 60) << 1 << false << false;
    QTest::newRow("mirrored both ways")
        << QRectF(20.4, 20.3, 40, 30) << QRectF(0, 0, 40, 30) << 1 << true << false;
    // At two pixels per unit the edges 20.4 and 60.4 become 40.8 and 120.8, so the box covers
    // columns 41 to 120: the rounding is done after scaling.
    QTest::newRow("two pixels per unit")
        << QRectF(20.4, 20.3, 40, 30) << QRectF(0, 0, 40, 30) << 2 << false << false;
    QTest::newRow("smoothed") << QRectF(20.4, 20.3, 40, 30) << QRectF(0, 0, 40, 30) << 1 << false << true;
}

// The editor asks for a photo's pixmap larger than the box shows it. Drawn smaller, in any
// scale, placing and mirroring, each quarter of the photo lands on its own device pixels of the
// box and nothing beyond the box; the next photo of the box is drawn at its next paint.
void TestImageItemGraphics::photoQuartersLandOnTheBox()
{
    QFETCH(QRectF, box);
    QFETCH(QRectF, photo);
    QFETCH(int, scale);
    QFETCH(bool, flipped);
    QFETCH(bool, smooth);
    // cleanup() does not put this setting back, so the guard does, also when a check ends the test
    // early.
    const bool openGL = UserDefault::instance()->useOpenGL();
    // The row for smoothing runs with OpenGL off; the others have it on and expect hard edges.
    UserDefault::instance()->setUseOpenGL(!smooth);
    const auto restore = qScopeGuard([openGL] { UserDefault::instance()->setUseOpenGL(openGL); });
    PhotoTree t;
    QVERIFY(t.fileCreated);
    ImageManager *manager = t.project.imageManager();
    // The photo gets three pixels per device pixel, 120 × 90 for a 40 × 30 box, while the editor
    // asks for one and a half. So the photo's own size is no limit, and the pixmap has to be
    // shrunk when it is drawn.
    const auto registerQuarters = [&](const QList<QColor> &colours) {
        return manager->registerImageData(quarteredPng(photo.size().toSize() * 3 * scale, colours),
                                          DbFile::PhotoImage, QString());
    };
    const QList<QColor> quarters{Qt::red, Qt::green, Qt::blue, Qt::yellow};
    ImageItem *item = t.addPhotoBox(box, registerQuarters(quarters), photo);
    if (flipped)
        t.mirror(item);
    GraphicsScene scene(GraphicsScene::EditorContext);
    QVERIFY(t.showLoaded(scene, item));
    auto *graphics = t.graphicsOf(item, scene);
    const QSize size = t.sheet->rect().size().toSize() * scale;
    const auto render = [&] { return renderSceneRegion(&scene, t.sheet->rect(), size); };
    // Painted at the test's scale until the pixmap of that size has loaded.
    const auto renderLoaded = [&] {
        render();
        const bool loaded = QTest::qWaitFor([&] { return !manager->hasPendingPixmapLoad(graphics); }, 10000);
        QCoreApplication::processEvents();
        return loaded;
    };
    // showLoaded() has painted at one pixel per unit. In the row with two, this paint needs a
    // larger pixmap and waits for it; in the others it returns at once.
    QVERIFY(renderLoaded());
    // Returns the first wrong probe as text, or an empty string when all are right. A QVERIFY in
    // here would leave only the lambda and not the test.
    const auto check = [&](const QImage &image, const QList<QColor> &shown) {
        // Device pixels of the box's edges and centre, and the quarters' expected colours.
        // Smoothing blends the pixels along the edges and next to where the quarters meet.
        const int left = int(std::round(box.left() * scale));
        const int top = int(std::round(box.top() * scale));
        // The edges are rounded to whole pixels, and the last column is one less than the right
        // edge: 60.4 gives 60, so column 59. The left edge 20.4 gives 20.
        const int right = int(std::round(box.right() * scale)) - 1;
        const int bottom = int(std::round(box.bottom() * scale)) - 1;
        // A smoothed picture mixes neighbouring colours, so the probes keep one pixel away from
        // the edges and one more from the centre. Without smoothing the outermost pixels
        // themselves must have the pure colour.
        const int edge = smooth ? 1 : 0;
        const int margin = smooth ? 2 : 1;
        // With the centre at (40.4, 35.3) and a margin of 1 the inner probes lie at columns 39 and
        // 42 and rows 34 and 37, close round the point where the quarters meet.
        const double cx = box.center().x() * scale;
        const double cy = box.center().y() * scale;
        // Mirrored in both directions, each quarter changes places with the one diagonally
        // opposite, which turns the order round.
        const QList<QColor> expected =
            flipped ? QList<QColor>{shown.at(3), shown.at(2), shown.at(1), shown.at(0)} : shown;
        const struct
        {
            int x;
            int y;
            QColor colour;
        } probes[] = {
            {left + edge, top + edge, expected.at(0)},
            {int(std::floor(cx)) - margin, int(std::floor(cy)) - margin, expected.at(0)},
            {right - edge, top + edge, expected.at(1)},
            {int(std::ceil(cx)) + margin, int(std::floor(cy)) - margin, expected.at(1)},
            {left + edge, bottom - edge, expected.at(2)},
            {int(std::floor(cx)) - margin, int(std::ceil(cy)) + margin, expected.at(2)},
            {right - edge, bottom - edge, expected.at(3)},
            {int(std::ceil(cx)) + margin, int(std::ceil(cy)) + margin, expected.at(3)},
            {left - 2, top + 2, QColor(Qt::white)},
            {right + 2, bottom - 2, QColor(Qt::white)},
            {left + 2, top - 2, QColor(Qt::white)},
            {right - 2, bottom + 2, QColor(Qt::white)},
        };
        // Each quarter is probed at the box's corner and next to the centre, which catches shifts
        // and wrong scales. The last four probes lie two pixels outside each side, where the page
        // must still be white.
        for (const auto &probe : probes) {
            const QColor found = image.pixelColor(probe.x, probe.y);
            if (found != probe.colour)
                return QStringLiteral("(%1, %2) is %3, not %4")
                    .arg(probe.x)
                    .arg(probe.y)
                    .arg(found.name(), probe.colour.name());
        }
        return QString();
    };
    // Twice: the second paint draws what the first kept.
    for (int paint = 0; paint < 2; ++paint) {
        // renderLoaded() has already painted and loaded, so both of these paints work from the
        // loaded pixmap.
        const QString fault = check(render(), quarters);
        QVERIFY2(fault.isEmpty(), qPrintable(fault));
    }

    // None of these colours occurs in the first photo, so a single pixel drawn from what was kept
    // of it gives a wrong probe.
    const QList<QColor> next{Qt::cyan, Qt::magenta, Qt::black, Qt::darkGreen};
    t.project.suspendUndo();
    item->setImageHash(registerQuarters(next));
    t.project.resumeUndo();
    QVERIFY(renderLoaded());
    const QString fault = check(render(), next);
    QVERIFY2(fault.isEmpty(), qPrintable(fault));
}

void TestImageItemGraphics::requestedSizeLimits_data()
{
    // At 20 pixels per millimetre the placed photo of 1000 × 800 would need 20000 × 16000 pixels
    // even without the editor's addition for zooming. The editor cuts that to 4000 on the longer
    // side and keeps the ratio of 1.25, hence 3200.
    QTest::addColumn<int>("context");
    QTest::addColumn<QSize>("pixels");
    QTest::addColumn<QSize>("requested");
    // The 1000 mm photo drawn at 20 pixels per millimetre.
    QTest::newRow("editor, large photo")
        << int(GraphicsScene::EditorContext) << QSize(20000, 16000) << QSize(4000, 3200);
    QTest::newRow("editor, small photo")
        << int(GraphicsScene::EditorContext) << QSize(300, 200) << QSize(300, 200);
    QTest::newRow("order PDF, large photo")
        << int(GraphicsScene::OrderPdfContext) << QSize(20000, 16000) << QSize(11812, 9449);
    // The limit by the photo's own pixels holds in the PDF as well: a small photo is asked for as
    // it is, not enlarged.
    QTest::newRow("order PDF, small photo")
        << int(GraphicsScene::OrderPdfContext) << QSize(300, 200) << QSize(300, 200);
}

// The size asked of the pipeline never exceeds the photo's pixels, nor 4000 in the editor.
void TestImageItemGraphics::requestedSizeLimits()
{
    QFETCH(int, context);
    QFETCH(QSize, pixels);
    QFETCH(QSize, requested);
    PhotoTree t;
    const QString hash =
        fakePhoto(QStringLiteral("limits%1x%2").arg(pixels.width()).arg(pixels.height()), pixels);
    // The box shows a small part of a huge photo, (480, 385) from the photo's corner. The size
    // asked for follows the whole placed photo and not the visible part.
    ImageItem *box = t.addPhotoBox(QRectF(20, 20, 40, 30), hash, QRectF(-480, -385, 1000, 800));
    PdfRenderInfo info(&t.project);
    info.currentSourceRect = t.sheet->rect();
    GraphicsScene scene(context);
    scene.setDisplayMode(GraphicsScene::SingleSheetMode);
    scene.setPdfRenderInfo(&info);
    t.show(scene);
    auto *graphics = t.graphicsOf(box, scene);
    QVERIFY(graphics);
    // The PDF asks for its pictures during the paint and leaves nothing pending, so its requests
    // are caught by a hook.
    QList<CacheKey> asked;
    ImageManager::setImageRequestHookForTesting([&asked](const CacheKey &key) { asked.append(key); });
    // Painting just 4 × 4 millimetres into 80 × 80 pixels gives the high scale without a huge
    // picture.
    renderSceneRegion(&scene, QRectF(38, 33, 4, 4), QSize(80, 80));
    // The hook refers to the local list and is taken out as soon as the paint is over, before any
    // check can end the test.
    ImageManager::setImageRequestHookForTesting({});
    QSize size;
    if (context == GraphicsScene::EditorContext) {
        QVERIFY(t.project.imageManager()->hasPendingPixmapLoad(graphics));
        size = t.project.imageManager()->pendingPixmapLoad(graphics).size();
    } else {
        QVERIFY(!asked.isEmpty());
        size = asked.constFirst().size();
    }
    QCOMPARE(size, requested);
}

void TestImageItemGraphics::renderedSourcePart_data()
{
    // `source` is the part of the photo in its own pixels that the PDF should ask for. A null
    // rectangle means no crop, so the whole photo.
    QTest::addColumn<QRectF>("photo");
    QTest::addColumn<QString>("effect"); // class name; "auto correction": the correction with it on
    QTest::addColumn<QRect>("source");
    // The box (20, 20, 40 × 30) drawn at two pixels per millimetre from an 80 × 60 photo.
    // A correction of the brightness alone works pixel by pixel.
    const QString plain = QStringLiteral("ImageCorrectionEffect");
    // The box starts 20 and 15 into the photo, so (20, 15, 40 × 30) is visible at one pixel per
    // unit. Two more on each side give (18, 13, 44 × 34).
    QTest::newRow("whole units") << QRectF(-20, -15, 80, 60) << plain << QRect(18, 13, 44, 34);
    // Visible are 20.5 to 60.5 and 15.25 to 45.25. Outward to whole units that is 20 to 61 and 15
    // to 46; with two more on each side 18 to 63 and 13 to 48, thus 45 × 35.
    QTest::newRow("parts of units, aligned outward")
        << QRectF(-20.5, -15.25, 80, 60) << plain << QRect(18, 13, 45, 35);
    // Two more on each side would start at -2, where the photo has no pixels, so 44 × 34 shrinks
    // to 42 × 32. In the row after it the alignment comes before the scaling: y = 2.5 becomes 2
    // units, then 4 pixels, then 2 after the extra pixels.
    QTest::newRow("cut to the photo") << QRectF(0, 0, 80, 60) << plain << QRect(0, 0, 42, 32);
    // Two pixels per photo unit.
    QTest::newRow("scaled into pixels") << QRectF(-5, -2.5, 40, 30) << plain << QRect(8, 2, 72, 58);
    // The whole photo: the look depends on the scale, reads the histogram or is placed by the
    // photo's size, so that the visible part alone would print otherwise than it shows.
    for (const char *whole : {"BlueskyEffect", "EqualizeEffect", "SepiaEffect", "KelvinEffect",
                              "NashvilleEffect", "TiltShiftEffect", "CharcoilEffect", "auto correction"})
        QTest::newRow(whole) << QRectF(-20, -15, 80, 60) << QString::fromLatin1(whole) << QRect();
}

// PDFs ask only for the visible part of a photo (aligned outward, 2 pixels more, within the
// photo), unless an effect depends on the scale.
void TestImageItemGraphics::renderedSourcePart()
{
    QFETCH(QRectF, photo);
    QFETCH(QString, effect);
    QFETCH(QRect, source);
    // The expected rectangle decides the case, so a row needs no further column for it.
    const bool scaleDependent = source.isNull();
    PhotoTree t;
    const QString hash = t.registerPhoto(QSize(80, 60), Qt::red);
    ImageItem *box = t.addPhotoBox(QRectF(20, 20, 40, 30), hash, photo);
    t.project.suspendUndo();
    ImageEffectContainer effects;
    const bool autoCorrection = effect == QLatin1String("auto correction");
    // "auto correction" is no class name but the correction effect with its automatic mode on, so
    // it is translated before the factory is asked.
    ImageEffect *made =
        ImageEffectFactory::createEffect(autoCorrection ? QStringLiteral("ImageCorrectionEffect") : effect);
    QVERIFY(made);
    // One class falls into both cases: with a fixed brightness each pixel can be computed alone,
    // while the automatic mode looks at the whole photo. The brightness of 20 keeps the effect
    // from being neutral in the first case.
    if (auto *correction = qobject_cast<ImageCorrectionEffect *>(made)) {
        correction->setAutoCorrect(autoCorrection);
        correction->setBrightness(autoCorrection ? 0 : 20);
    }
    effects.addEffect(made);
    box->setImageEffects(effects);
    t.project.resumeUndo();
    // The model's answer is checked on its own, so that a wrong crop below can be told from an
    // effect that is classed wrongly.
    QCOMPARE(box->hasOnlyScaleIndependentEffects(), !scaleDependent);
    PdfRenderInfo info(&t.project);
    info.currentSourceRect = t.sheet->rect();
    GraphicsScene scene(GraphicsScene::OrderPdfContext);
    scene.setPdfRenderInfo(&info);
    t.show(scene);
    QList<CacheKey> asked;
    // Requests for other pictures are passed over, so that the first entry is the one for this
    // photo.
    ImageManager::setImageRequestHookForTesting([&asked, hash](const CacheKey &key) {
        if (key.hash() == hash)
            asked.append(key);
    });
    // 400 × 200 pixels for the sheet of 200 × 100 are two per millimetre, the scale that the pixel
    // positions below count on.
    const QImage image = renderSceneRegion(&scene, t.sheet->rect(), QSize(400, 200));
    ImageManager::setImageRequestHookForTesting({});
    QVERIFY(!asked.isEmpty());
    QCOMPARE(asked.constFirst().crop(), source);
    QVERIFY(!info.imageFailed);
    if (scaleDependent)
        return;
    // The part lands where the whole photo would: inside the box, and over the photo's area there.
    const QRect boxPixels(40, 40, 80, 60);
    // The area that the photo fills inside the box, in device pixels. For the photo at (-5, -2.5,
    // 40 × 30) it is (30, 35, 80 × 60) cut to the box: 70 × 55 = 3850 pixels, as that photo ends
    // before the box does.
    const QRectF photoInBox =
        QRectF(photo.topLeft() * 2, photo.size() * 2).translated(40, 40) & QRectF(boxPixels);
    // Looser than isRed(), because the brightness correction shifts the pure red; on the white
    // page it would match everything if it were judged alone.
    const auto reddish = [](const QColor &c) { return c.red() > 60 && c.alpha() > 200; };
    const int inside = countPixels(image, boxPixels, reddish);
    const int expected = int(photoInBox.width()) * int(photoInBox.height());
    // Allows five per cent and two pixels along the box's outline for blended edges. For 3850
    // expected pixels that is 192 + 280 = 472.
    QVERIFY2(std::abs(inside - expected) <= expected / 20 + 2 * (boxPixels.width() + boxPixels.height()),
             qPrintable(QStringLiteral("%1 of %2").arg(inside).arg(expected)));
    QCOMPARE(countPixels(image, QRect(0, 0, 400, 200), reddish), inside);
}

// The editor shows a photo of another colour space converted to sRGB; the print PDF's pictures
// are sRGB pixels too, so the photo must be converted before it is drawn there.
void TestImageItemGraphics::wideGamutPhotoPrintsInSRgb()
{
    PhotoTree t;
    const QColor wide(200, 100, 50);
    QImage photo(80, 60, QImage::Format_RGB32);
    photo.fill(wide);
    // This only labels the pixels and converts nothing: they stay (200, 100, 50) but now mean a
    // colour in Display P3.
    photo.setColorSpace(QColorSpace(QColorSpace::DisplayP3));
    QByteArray bytes;
    QBuffer buffer(&bytes);
    QVERIFY(buffer.open(QIODevice::WriteOnly) && photo.save(&buffer, "PNG"));
    // The test is meaningful only if the colour space survives in the PNG. If it were lost, the
    // photo would count as sRGB and nothing would need converting.
    QCOMPARE(QImage::fromData(bytes).colorSpace(), QColorSpace(QColorSpace::DisplayP3));
    const QString hash = t.project.imageManager()->registerImageData(bytes, DbFile::PhotoImage, QString());
    QVERIFY(!hash.isEmpty());
    t.addPhotoBox(QRectF(20, 20, 40, 30), hash, QRectF(-20, -15, 80, 60));
    PdfRenderInfo info(&t.project);
    info.currentSourceRect = t.sheet->rect();
    GraphicsScene scene(GraphicsScene::OrderPdfContext);
    scene.setPdfRenderInfo(&info);
    t.show(scene);
    const QImage image = renderSceneRegion(&scene, t.sheet->rect(), QSize(400, 200));
    const QColor expected =
        QColorSpace(QColorSpace::DisplayP3).transformationToColorSpace(QColorSpace::SRgb).map(wide);
    // Makes sure that the conversion really moves this colour. The sum must exceed 10, while the
    // comparison below allows 3 per channel, so an unconverted photo cannot pass by chance.
    QVERIFY(std::abs(expected.red() - wide.red()) + std::abs(expected.blue() - wide.blue()) > 10);
    // At two pixels per millimetre (80, 70) is the point (40, 35), the centre of the box.
    const QColor printed = image.pixelColor(80, 70);
    QVERIFY2(std::abs(printed.red() - expected.red()) <= 3 &&
                 std::abs(printed.green() - expected.green()) <= 3 &&
                 std::abs(printed.blue() - expected.blue()) <= 3,
             qPrintable(QStringLiteral("%1 against %2").arg(printed.name(), expected.name())));
    QVERIFY(!info.imageFailed);
}

void TestImageItemGraphics::orderOptimisation_data()
{
    QTest::addColumn<QString>("boxClass");
    QTest::addColumn<bool>("autoEnhancement");
    QTest::addColumn<bool>("optimizeImages");
    QTest::addColumn<bool>("brightened");
    QTest::addColumn<bool>("sharpened");
    // Photo boxes and backgrounds must react alike, so both run through the same four combinations
    // of the two switches.
    for (const char *boxClass : {"ImageItem", "BackgroundImageItem"}) {
        QTest::addRow("%s, no switch", boxClass) << boxClass << false << false << false << false;
        QTest::addRow("%s, bit 4", boxClass) << boxClass << true << false << true << false;
        QTest::addRow("%s, bit 0", boxClass) << boxClass << false << true << false << true;
        QTest::addRow("%s, both", boxClass) << boxClass << true << true << true << true;
    }
    // Both switches are on and the sticker must still come out unchanged; a single row is enough,
    // as neither correction may apply.
    QTest::newRow("sticker, both") << "StickerItem" << true << true << false << false;
}

// Order PDFs brighten plain photos and backgrounds with flag bit 4 and sharpen them with bit 0,
// with the controller's values; other boxes keep their photo.
void TestImageItemGraphics::orderOptimisation()
{
    QFETCH(QString, boxClass);
    QFETCH(bool, autoEnhancement);
    QFETCH(bool, optimizeImages);
    QFETCH(bool, brightened);
    QFETCH(bool, sharpened);
    PhotoTree t;
    const bool background = boxClass == QLatin1String("BackgroundImageItem");
    BackgroundImageItem *fullPage = t.sheet->backgroundImageItem(DataTypes::FullPage);
    QVERIFY(fullPage);
    // The box, or the background of the sheet, filled at one pixel per millimetre by a dull,
    // noisy photo that both corrections change.
    const QRectF rect = background ? QRectF(fullPage->pos(), fullPage->size()) : QRectF(20, 20, 40, 30);
    // One photo pixel for each pixel of the rendered picture, so no resampling hides or imitates
    // the effect of the corrections.
    const QSize pixels = rect.size().toSize();
    const QString hash = t.registerPhoto(pixels, QColor(70, 60, 50), true);
    QVERIFY(!hash.isEmpty());
    ImageItem *box = nullptr;
    if (boxClass == QLatin1String("ImageItem")) {
        box = t.addPhotoBox(rect, hash, QRectF(QPointF(0, 0), rect.size()));
    } else if (boxClass == QLatin1String("StickerItem")) {
        box = t.addPhotoBox<StickerItem>(rect, hash, QRectF(QPointF(0, 0), rect.size()));
    } else {
        box = fullPage;
        t.project.suspendUndo();
        box->setImageHash(hash);
        box->setImagePos(QPointF(0, 0));
        box->setImageSize(rect.size());
        t.project.resumeUndo();
    }
    PdfRenderInfo info(&t.project);
    info.currentSourceRect = t.sheet->rect();
    info.autoEnhancement = autoEnhancement;
    info.optimizeImages = optimizeImages;
    GraphicsScene scene(GraphicsScene::OrderPdfContext);
    scene.setPdfRenderInfo(&info);
    // The rendered region is the box itself, so pixels of the picture and of the photo have the
    // same coordinates and can be compared one by one.
    t.show(scene);
    // What the sheet shows of it.
    const QRect visible = (rect & t.sheet->rect()).translated(-rect.topLeft()).toRect();
    const QImage image =
        renderSceneRegion(&scene, rect, pixels).copy(visible).convertToFormat(QImage::Format_RGB32);
    QVERIFY(!info.imageFailed);

    // The same corrections applied to the photo by hand, in their order.
    QImage expected = box->imageWithEffects(pixels, QRect(QPoint(0, 0), pixels), 1.0);
    QVERIFY(!expected.isNull());
    const ImageEnhancement defaults;
    // Brightening comes before sharpening. Each works on the result of the one before, so the
    // other order would give other pixels.
    if (brightened)
        expected = ImageHelper::automaticBrightness(expected, defaults);
    if (sharpened)
        expected = ImageHelper::automaticEnhance(expected, defaults);
    // Cut only after the corrections, which have to see the whole photo as the renderer does; cut
    // before, they would start from other pixels.
    expected = expected.copy(visible).convertToFormat(QImage::Format_RGB32);
    // Equal sizes are a precondition of the loops, which use one pair of coordinates for both
    // pictures.
    QCOMPARE(image.size(), expected.size());
    int worst = 0;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            const QColor a = image.pixelColor(x, y);
            const QColor b = expected.pixelColor(x, y);
            worst = std::max({worst, std::abs(a.red() - b.red()), std::abs(a.green() - b.green()),
                              std::abs(a.blue() - b.blue())});
        }
    }
    // The largest difference in any channel counts, not an average, so a small wrong area cannot
    // hide. Two steps are allowed for rounding.
    QVERIFY2(worst <= 2, qPrintable(QString::number(worst)));
}

void TestImageItemGraphics::dragOut_data()
{
    // `imageState` is given to the box directly, with 1 for a loading error. `dragged` says
    // whether a drag with the photo should start.
    QTest::addColumn<bool>("filled");
    QTest::addColumn<int>("mode");
    QTest::addColumn<bool>("editing");
    QTest::addColumn<bool>("animating");
    QTest::addColumn<int>("imageState");
    QTest::addColumn<bool>("autoLayout");
    QTest::addColumn<bool>("dragged");
    const int single = GraphicsScene::SingleSheetMode;
    const int overview = GraphicsScene::OverviewMode;
    QTest::newRow("filled box") << true << single << false << false << 0 << false << true;
    // The overview differs from the single sheet in its cursor, and in that a drag there does not
    // move the box.
    QTest::newRow("filled box, overview") << true << overview << false << false << 0 << false << true;
    QTest::newRow("filled box, automatic layout") << true << single << false << false << 0 << true << true;
    QTest::newRow("empty box") << false << single << false << false << 0 << false << false;
    // Under automatic layout boxes keep their places.
    QTest::newRow("empty box, automatic layout") << false << single << false << false << 0 << true << false;
    QTest::newRow("edited box") << true << single << true << false << 0 << false << false;
    QTest::newRow("view animating") << true << single << false << true << 0 << false << false;
    QTest::newRow("loading error") << true << single << false << false << 1 << false << false;
}

// Dragging the body of a filled box carries its photo away (with the overview's cursor there); an
// empty box moves instead.
void TestImageItemGraphics::dragOut()
{
    QFETCH(bool, filled);
    QFETCH(int, mode);
    QFETCH(bool, editing);
    QFETCH(bool, animating);
    QFETCH(int, imageState);
    QFETCH(bool, autoLayout);
    QFETCH(bool, dragged);
    PhotoTree t;
    // The tree's constructor has switched automatic layout off, so the row's value is set
    // afterwards.
    t.project.setAutoLayoutActive(autoLayout);
    ImageItem *box =
        t.addPhotoBox(QRectF(20, 20, 40, 30), filled ? t.registerPhoto(QSize(80, 60), Qt::red) : QString(),
                      QRectF(-5, -5, 50, 40));
    GraphicsScene scene(GraphicsScene::EditorContext);
    scene.setDisplayMode(mode);
    t.show(scene);
    auto *graphics = t.graphicsOf(box, scene);
    QVERIFY(graphics);
    graphics->setSelected(true);
    if (editing)
        graphics->setEditing(true, QPointF(), false);
    box->setImageState(imageState);
    scene.setAnimationRunningForTesting(animating);
    QString format;
    QMap<Qt::DropAction, QCursor> cursors;
    // Takes the place of the real drag, which would wait for a user. It notes the first format of
    // the data and the cursors while the drag is on, and answers as if nothing had accepted the
    // drop. If no drag starts, `format` stays empty.
    DragManager::setExecStepForTesting([&](QDrag *drag, Qt::DropActions, Qt::DropAction) {
        format = drag->mimeData() ? drag->mimeData()->formats().value(0) : QString();
        cursors = DragManager::instance()->dropActionCursors();
        return Qt::IgnoreAction;
    });
    QCursor cursor;
    // Asked before the drag, while the box is at rest as under a hovering pointer. The function
    // says whether the box wants a cursor of its own, and fills it in only for that case.
    const bool ownCursor = graphics->hoverCursor(cursor);
    // The pointer goes from the centre of the box by (10, 5), with the graphics as their own
    // picker, so the body is dragged and not a handle.
    drag(graphics, graphics, QPointF(40, 35), QPointF(50, 40));
    scene.setAnimationRunningForTesting(false);
    QCOMPARE(!format.isEmpty(), dragged);
    const bool overviewCursor = dragged && mode == GraphicsScene::OverviewMode;
    QCOMPARE(ownCursor, overviewCursor);
    if (overviewCursor) {
        // The cursors are compared by hot spot and picture, which must be those of the overview's
        // cursor both while hovering and during the drag.
        QCOMPARE(cursor.hotSpot(), overviewMoveImageCursor().hotSpot());
        QCOMPARE(cursor.pixmap().toImage(), overviewMoveImageCursor().pixmap().toImage());
        QVERIFY(cursors.contains(Qt::MoveAction));
        QCOMPARE(cursors.value(Qt::MoveAction).pixmap().toImage(),
                 overviewMoveImageCursor().pixmap().toImage());
    }
    // A drag of the photo leaves the box where it is; otherwise the box moves (its photo while
    // edited).
    const bool moved = !dragged && !editing && !autoLayout && mode == GraphicsScene::SingleSheetMode;
    // The pointer's shift of (10, 5) takes the box from (20, 20) to (30, 25). In the row with the
    // edited box it is the photo that moves inside the frame, so the box stays.
    QCOMPARE(box->pos(), moved ? QPointF(30, 25) : QPointF(20, 20));
}

void TestImageItemGraphics::groupScalesByWidth_data()
{
    // `to` is the scene point where the handle ends, and `factor` the scale expected from it for
    // the group, its members and the photo in one of them.
    QTest::addColumn<int>("edges");
    QTest::addColumn<QPointF>("to");
    QTest::addColumn<int>("modifiers");
    QTest::addColumn<double>("factor");
    // The group (10, 10, 50 × 20) of two 20 × 20 boxes, dragged at a handle.
    for (const int modifiers : {int(Qt::NoModifier), int(Qt::ShiftModifier)}) {
        const char *shift = modifiers ? ", Shift" : "";
        // The handle goes from x = 60 to x = 110, so the width grows from 50 to 100, a factor of
        // 2. The height follows although the pointer did not move up or down.
        QTest::addRow("right edge%s", shift)
            << int(RightEdge | MiddleEdge) << QPointF(110, 20) << modifiers << 2.0;
        // The corner at (85, 40) makes the group 75 wide instead of 50 and 30 high instead of 20:
        // 1.5 in both directions.
        QTest::addRow("bottom-right corner%s", shift)
            << int(RightEdge | BottomEdge) << QPointF(85, 40) << modifiers << 1.5;
        // The height goes from 20 to 40, and the width must double with it, although the pointer
        // stays at x = 35.
        QTest::addRow("bottom edge%s", shift)
            << int(BottomEdge | MiddleEdge) << QPointF(35, 50) << modifiers << 2.0;
    }
}

// Every handle scales a group and each member alike, by the group's width ratio.
void TestImageItemGraphics::groupScalesByWidth()
{
    QFETCH(int, edges);
    QFETCH(QPointF, to);
    QFETCH(int, modifiers);
    QFETCH(double, factor);
    PhotoTree t;
    const QString hash = fakePhoto(QStringLiteral("member400x300"), QSize(400, 300));
    ImageItem *photo = t.addPhotoBox(QRectF(10, 10, 20, 20), hash, QRectF(-5, 0, 30, 20));
    Item *plain = t.add(QRectF(40, 10, 20, 20));
    t.project.suspendUndo();
    ItemGroup *group = ItemGroup::groupItems(nullptr, {photo, plain});
    t.project.resumeUndo();
    QVERIFY(group);
    // The group is the common rectangle of its members: 10 to 60 across and 10 to 30 down.
    QCOMPARE(group->size(), QSizeF(50, 20));
    GraphicsScene scene(GraphicsScene::EditorContext);
    scene.setDisplayMode(GraphicsScene::SingleSheetMode);
    t.show(scene);
    auto *graphics = t.graphicsOf<ItemGroupGraphics>(group, scene);
    QVERIFY(graphics);
    graphics->setSelected(true);
    // Read after grouping, when positions count from the group's corner. The second box is then at
    // (30, 0), and a factor of 2 takes it to (60, 0).
    const QPointF photoPos = photo->pos();
    const QPointF plainPos = plain->pos();
    RectPointPicker picker(edges, graphics);
    const QPointF handle = graphics->mapToScene(pointOfEdges(QRectF(0, 0, 50, 20), edges));
    // Seven moves instead of the usual five. The members must be scaled from where they started;
    // scaling them again at each move would multiply the factors.
    drag(graphics, &picker, handle, to, Qt::KeyboardModifiers(modifiers), 6);
    QVERIFY2(near(group->size(), QSizeF(50, 20) * factor),
             qPrintable(QStringLiteral("%1 x %2").arg(group->size().width()).arg(group->size().height())));
    QVERIFY(near(photo->size(), QSizeF(20, 20) * factor));
    QVERIFY(near(plain->size(), QSizeF(20, 20) * factor));
    QVERIFY(near(photo->pos(), photoPos * factor));
    QVERIFY(near(plain->pos(), plainPos * factor));
    // The photo scales with its box.
    QVERIFY(near(photo->imagePos(), QPointF(-5, 0) * factor));
    QVERIFY(near(photo->imageSize(), QSizeF(30, 20) * factor));
    // One step undoes all of it.
    t.project.undoStack()->undo();
    // Group, members and the photo inside a member must return together, so the group's step has
    // to contain the changes of its members.
    QVERIFY(near(group->size(), QSizeF(50, 20)));
    QVERIFY(near(plain->size(), QSizeF(20, 20)));
    QVERIFY(near(photo->imageSize(), QSizeF(30, 20)));
}

// Only the top layer paints (the page numbers), and it repaints when the pagination changes.
void TestImageItemGraphics::topLayerFollowsPagination()
{
    PhotoTree t;
    GraphicsScene scene(GraphicsScene::EditorContext);
    t.show(scene);
    QList<LayerGraphics *> layers;
    for (Layer *layer : t.sheet->layers()) {
        auto *graphics = dynamic_cast<LayerGraphics *>(layer->graphics(&scene));
        QVERIFY(graphics);
        // Reads as "has contents exactly if it is the top layer". Qt does not call the paint
        // function of an item that has the no-contents flag.
        QCOMPARE(!(graphics->flags() & QGraphicsItem::ItemHasNoContents), layer->type() == Layer::TopLayer);
        layers.append(graphics);
    }
    // With a single layer the check above would say nothing about the others.
    QVERIFY(layers.size() >= 2);
    // Adding the sheet has itself queued a change of the scene. It is delivered here, so the spy
    // sees only what the pagination causes.
    QCoreApplication::processEvents();
    QSignalSpy changed(&scene, &QGraphicsScene::changed);
    Pagination *pagination = t.project.pagination();
    QVERIFY(pagination);
    t.project.suspendUndo();
    // Picks a type other than the present one, 2 for 1 and 1 for anything else, because setting
    // the same value again would be no change.
    pagination->setPaginationType(pagination->paginationType() == 1 ? 2 : 1);
    t.project.resumeUndo();
    // The scene reports changes later, from the event loop, so the test waits for the signal.
    QTRY_VERIFY(!changed.isEmpty());
    // The repainted areas may come in several signals and pieces, so they are united before they
    // are compared with the sheet.
    QRectF repainted;
    for (const QList<QVariant> &emission : changed) {
        for (const QRectF &rect : emission.at(0).value<QList<QRectF>>())
            repainted |= rect;
    }
    // One unit is left free on each side, so rounding at the sheet's edge does not matter.
    QVERIFY2(repainted.contains(t.sheet->rect().adjusted(1, 1, -1, -1)),
             qPrintable(QStringLiteral("%1 %2 %3 %4")
                            .arg(repainted.x())
                            .arg(repainted.y())
                            .arg(repainted.width())
                            .arg(repainted.height())));
}

// Entering editing releases the scene's mouse grabber at once and runs no pending events, so an
// event that deletes the graphics cannot do so under the call.
void TestImageItemGraphics::editingReleasesTheGrabberDirectly()
{
    PhotoTree t;
    ImageItem *box = t.addPhotoBox(QRectF(20, 20, 40, 30), t.registerPhoto(QSize(80, 60), Qt::red),
                                   QRectF(-5, -5, 50, 40));
    GraphicsScene scene(GraphicsScene::EditorContext);
    scene.setDisplayMode(GraphicsScene::SingleSheetMode);
    t.show(scene);
    // The guarded pointer tells later whether the graphics still exist, which a plain pointer
    // could not.
    QPointer<ImageItemGraphics> graphics = t.graphicsOf(box, scene);
    QVERIFY(graphics);
    // Puts the graphics in the state of a running press, in which the scene sends them all mouse
    // events.
    graphics->grabMouse();
    QCOMPARE(scene.mouseGrabberItem(), graphics.data());
    bool deletedDuringTheCall = false;
    bool inCall = true;
    // Queued, so this runs when events are next processed. If setEditing() did that, the graphics
    // would be deleted in the middle of their own function and `deletedDuringTheCall` would record
    // it.
    QMetaObject::invokeMethod(
        &scene,
        [&] {
            deletedDuringTheCall = inCall;
            delete graphics.data();
        },
        Qt::QueuedConnection);
    graphics->setEditing(true, QPointF(30, 30), true);
    // Marks the end of the call; a deletion from here on is the expected one.
    inCall = false;
    QVERIFY(graphics);
    QVERIFY(!deletedDuringTheCall);
    QVERIFY(box->isEditing());
    // The grabber must be gone already, without an event having been processed in between.
    QVERIFY(!scene.mouseGrabberItem());
    QCOMPARE(graphics->cursor().shape(), Qt::OpenHandCursor);
    // The clipping is off while editing, so that the photo's part beyond the frame can be seen.
    QVERIFY(!(graphics->flags() & QGraphicsItem::ItemClipsToShape));
    // The queued deletion runs afterwards, and the scene carries on without the graphics.
    QCoreApplication::processEvents();
    // Cleared by the deletion itself, which shows that the queued call did run and that the check
    // before it was not empty.
    QVERIFY(!graphics);
    QVERIFY(!deletedDuringTheCall);
    // Paints the scene once more after the deletion, to show that nothing in it still refers to
    // the deleted graphics.
    t.render(scene);
}

// Supplies the program's entry point. The moc include below it is needed because the class with
// Q_OBJECT is declared in a source and not in a header.
VELMORA_TEST_MAIN(TestImageItemGraphics)
#include "tst_imageitemgraphics.moc"
