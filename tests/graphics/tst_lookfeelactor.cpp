// The paper look actor: which of the three decorations it draws in each scene context, when it
// draws a picture and when that picture comes from the shared look store, what tells two looks
// apart, the store's capacity, and two render threads that want the same look at once.
#include "ProductFixture.h"
#include "ReferenceImage.h"
#include "TestMain.h"
#include "WorkerThread.h"

#include "core/UserDefault.h"
#include "graphics/GraphicsScene.h"
#include "graphics/LookFeelActor.h"
#include "graphics/LookFeelCache.h"
#include "graphics/SheetGraphics.h"
#include "graphics/WiredDoublePageSheetGraphics.h"
#include "model/AttributeValue.h"
#include "model/AttributeValueKey.h"
#include "model/CanvasSheet.h"
#include "model/DoublePageSheet.h"
#include "model/PosterSheet.h"
#include "model/ProductAttributeKey.h"
#include "model/Project.h"
#include "model/Sheet.h"
#include "model/ThemePack.h"
#include "model/ThemePackServices.h"

#include <QGraphicsView>
#include <QPainter>
#include <QSemaphore>
#include <QStyleOptionGraphicsItem>
#include <QThread>

#include <algorithm>
#include <atomic>
#include <functional>
#include <memory>
#include <stdexcept>
#include <vector>

using namespace velmora::test;

namespace {

// The counters are atomic because two tests paint from worker threads, and one set is often shared
// by several scenes.
struct Counts
{
    std::atomic<int> crop{0};
    std::atomic<int> look{0};
    std::atomic<int> barcode{0};
};

// Sheet graphics that count the actor's three calls and paint a visible mark for the look; a test
// may make the look wait or throw.
class CountingGraphics : public SheetGraphics
{
public:
    // The counters are not owned here and must outlive the graphics, so tests declare them before
    // the scene.
    CountingGraphics(Sheet *sheet, GraphicsScene *scene, Counts *counts)
        : SheetGraphics(sheet, scene), mCounts(counts)
    {
    }
    std::function<void()> duringLook;
    // Where the look's mark lies (the top-left quarter of the sheet when not set); `noMark` paints none.
    QRectF mark;
    // With alpha 180 the mark is translucent, so a stored look has to keep its alpha to draw the
    // same as a direct one.
    QColor markColour{20, 90, 160, 180};
    QRectF extraMark; // a second, small mark when not empty
    bool noMark = false;

    void paintCropBoxBleed(QPainter *painter, const QStyleOptionGraphicsItem *option, QWidget *widget) override
    {
        ++mCounts->crop;
        SheetGraphics::paintCropBoxBleed(painter, option, widget);
    }
    void paintLookAndFeel(QPainter *painter, const QStyleOptionGraphicsItem *option, QWidget *widget) override
    {
        // The call is counted before duringLook runs, so a look that throws counts as started too;
        // failedRenderLetsTheWaiterRender() relies on this.
        ++mCounts->look;
        if (duringLook)
            duringLook();
        SheetGraphics::paintLookAndFeel(painter, option, widget);
        // With no mark set, a sheet of 120 × 80 gets one of 60 × 40 at its top left. It is painted
        // over the real look, so even a sheet type whose look paints nothing leaves visible
        // pixels.
        if (!noMark)
            painter->fillRect(mark.isNull() ? QRectF(sheetRect().topLeft(), sheetRect().size() / 2) : mark,
                              markColour);
        if (!extraMark.isEmpty())
            painter->fillRect(extraMark, markColour);
    }
    void paintBarcode(QPainter *painter, const QStyleOptionGraphicsItem *option, QWidget *widget) override
    {
        ++mCounts->barcode;
        SheetGraphics::paintBarcode(painter, option, widget);
    }

private:
    Counts *mCounts;
};

// Holds a project whose edits stay in suspended undo for its whole life. The product is declared
// first and so outlives the project, and the destructor detaches it beforehand.
struct LookTree
{
    explicit LookTree(int productKind = 1)
    {
        product = makeProductOfKind(productKind);
        project.setProduct(product.get());
        project.suspendUndo();
    }
    ~LookTree() { project.setProduct(nullptr); }
    template <class S = Sheet> S *add(int type, const QSizeF &size = QSizeF(120, 80))
    {
        // The crop box is the sheet less 3 units on each side: 120 × 80 gives 114 × 74 at (3, 3).
        // The template argument is for tests that need the behaviour of a sheet subclass.
        auto *sheet = new S;
        sheet->initialize(type, size, QRectF(QPointF(3, 3), size - QSizeF(6, 6)));
        project.addSheet(sheet);
        return sheet;
    }
    void setAttribute(ProductAttributeKey key, AttributeValueKey entry, const QVariant &value)
    {
        // One entry is changed in a copy of the project's value, which is then written back, so
        // the attribute's other entries survive.
        AttributeValue attribute = project.attribute(key);
        // A value whose key differs from the requested one means the project has none for it yet;
        // it is replaced by a new value with the right key before the entry is set.
        if (attribute.attributeKey() != key)
            attribute = AttributeValue(key);
        attribute.setValue(entry, value);
        project.setAttributeValue(key, attribute);
    }

    std::unique_ptr<Product> product;
    Project project;
};

// A render scene of one sheet with counting graphics under its look actor.
struct LookScene
{
    // The body uses the parameter named sheet, which has the same value as the member. The scene
    // takes ownership of graphics and actor through addItem() and deletes them.
    LookScene(Sheet *sheet, int context, Counts *counts) : scene(context), sheet(sheet)
    {
        graphics = new CountingGraphics(sheet, &scene, counts);
        scene.addItem(graphics);
        actor = new LookFeelActor(graphics, &scene);
        scene.addItem(actor);
        // The sheet's decorations become children of the actor, so both have to be made before
        // this call.
        graphics->reparentDecorations(actor);
    }
    QImage render(const QSize &size = QSize(120, 80)) { return renderSceneRegion(&scene, sheet->rect(), size); }
    // The default size equals that of render(), so key() names the very look which a plain
    // render() has put into the store.
    QByteArray key(const QSize &size = QSize(120, 80)) const { return LookFeelActor::lookKey(graphics, size); }

    GraphicsScene scene;
    Sheet *sheet;
    CountingGraphics *graphics = nullptr;
    LookFeelActor *actor = nullptr;
};

// A theme-pack side that knows one template design.
struct TemplateServices : ThemePackServices
{
    Project *design = nullptr;
    // An unknown id gives null, so a project finds a theme pack here just for the id "design" and
    // just after a test has set the pointer.
    Project *projectById(const QString &id) const override
    {
        return id == QLatin1String("design") ? design : nullptr;
    }
    std::unique_ptr<SheetApplier> createSheetApplier(Project *, Project *) const override { return nullptr; }
};

// The actor painted straight into a picture, as a render thread does.
QImage paintActor(LookFeelActor *actor, const QSize &size, const QTransform &transform)
{
    // No scene or view takes part: the caller's transform alone decides the look's device size,
    // and the actor can be run from any thread with its own picture.
    QImage image(size, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setWorldTransform(transform);
    QStyleOptionGraphicsItem option;
    actor->paint(&painter, &option, nullptr);
    return image;
}

} // namespace

// The look store and the drawing mode are shared by the whole process, so init(), which Qt Test
// calls before each test and each row, brings both to a known state.
class TestLookFeelActor : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void paintByContext_data();
    void paintByContext();
    void cachedLookEqualsDirectLook_data();
    void cachedLookEqualsDirectLook();
    void storedLookDrawsLikeItsWholePicture_data();
    void storedLookDrawsLikeItsWholePicture();
    void paintedRectFindsEveryPaintedPixel_data();
    void paintedRectFindsEveryPaintedPixel();
    void storedPartsKeepTheirPixels_data();
    void storedPartsKeepTheirPixels();
    void looksWithTheSamePixelsShareOnePicture_data();
    void looksWithTheSamePixelsShareOnePicture();
    void keyTellsLooksApart_data();
    void keyTellsLooksApart();
    void missingAttributesStillGiveALook();
    void sameLookRendersOnce();
    void leastRecentlyUsedLookLeaves();
    void hugeOrEmptyLooksAreDrawnAsVectors_data();
    void hugeOrEmptyLooksAreDrawnAsVectors();
    void twoThreadsShareOneRender();
    void failedRenderLetsTheWaiterRender();
};

void TestLookFeelActor::init()
{
    // A look left by an earlier row would be drawn without a render and make the call counts
    // wrong.
    LookFeelCache::instance().clear();
    UserDefault::instance()->setPreviewDrawingMode(false);
}

void TestLookFeelActor::paintByContext_data()
{
    QTest::addColumn<int>("context");
    QTest::addColumn<bool>("barcode");
    QTest::addColumn<int>("condition"); // 0 none, 1 animating, 2 view scaling, 3 view scale 2
    QTest::addColumn<QList<int>>("firstPaint");  // crop, look, barcode calls
    QTest::addColumn<QList<int>>("secondPaint"); // the same after painting once more
    QTest::addColumn<int>("cached");

    // The three numbers are calls of crop, look and barcode painting in this order.
    const QList<int> all{1, 1, 1};
    const QList<int> noBarcode{1, 1, 0};
    const QList<int> none{0, 0, 0};
    QTest::newRow("editor") << 0 << true << 0 << all << all << 0;
    QTest::newRow("editor without barcode") << 0 << false << 0 << noBarcode << noBarcode << 0;
    QTest::newRow("editor animating") << 0 << true << 1 << none << none << 0;
    // Here the barcode is the one decoration that is painted, and it is painted anew each time.
    QTest::newRow("order pdf") << 1 << true << 0 << QList<int>{0, 0, 1} << QList<int>{0, 0, 1} << 0;
    QTest::newRow("order pdf without barcode") << 1 << false << 0 << none << none << 0;
    QTest::newRow("preview pdf") << 2 << true << 0 << all << all << 0;
    // The second paint calls none of the three, so the stored picture holds all the decorations
    // and not just the look itself.
    QTest::newRow("item thumbnail") << 3 << true << 0 << all << none << 1;
    QTest::newRow("item thumbnail without barcode") << 3 << false << 0 << noBarcode << none << 1;
    QTest::newRow("grid picture") << 4 << true << 0 << all << all << 0;
    QTest::newRow("further thumbnail") << 5 << true << 0 << all << none << 1;
    QTest::newRow("other thumbnail") << 6 << true << 0 << all << none << 1;
    // While the view zooms, or when it is scaled, a stored picture would have the wrong
    // resolution, so each paint draws afresh and nothing is kept.
    QTest::newRow("thumbnail while the view zooms") << 3 << true << 2 << all << all << 0;
    QTest::newRow("thumbnail at view scale 2") << 3 << true << 3 << all << all << 0;
    // Render scenes never animate.
    QTest::newRow("thumbnail, animation asked for") << 3 << true << 1 << all << none << 1;
}

void TestLookFeelActor::paintByContext()
{
    QFETCH(int, context);
    QFETCH(bool, barcode);
    QFETCH(int, condition);
    QFETCH(QList<int>, firstPaint);
    QFETCH(QList<int>, secondPaint);
    QFETCH(int, cached);

    LookTree tree;
    // Only sheets of type 6 carry the barcode in the base sheet class.
    Sheet *sheet = tree.add(barcode ? Sheet::FirstAndLast : Sheet::DoublePage);
    QCOMPARE(sheet->hidesCornerPageNumbers(), barcode);
    Counts counts;
    LookScene look(sheet, context, &counts);
    // The view is never shown; it just gives the scene a view with a scale. Being declared after
    // the scene, it is destroyed first.
    QGraphicsView view;
    if (condition == 1)
        look.scene.setAnimationRunningForTesting(true);
    if (condition == 2)
        tree.project.setDrawingViewScaling(true);
    if (condition == 3) {
        view.setScene(&look.scene);
        view.scale(2, 2);
    }

    // The lambda reads the counters when it is called, so the same one serves both paints.
    const auto calls = [&counts] { return QList<int>{counts.crop, counts.look, counts.barcode}; };
    look.render();
    QCOMPARE(calls(), firstPaint);
    // Resetting makes the second comparison count the second paint alone instead of the sum of
    // both.
    counts.crop = counts.look = counts.barcode = 0;
    look.render();
    QCOMPARE(calls(), secondPaint);
    QCOMPARE(int(LookFeelCache::instance().count()), cached);
}

void TestLookFeelActor::cachedLookEqualsDirectLook_data()
{
    QTest::addColumn<int>("productKind");
    QTest::addColumn<int>("sheetKind"); // 0 spread, 1 canvas, 2 poster with barcode
    QTest::addColumn<QSizeF>("fit");

    QTest::newRow("book spread") << 1 << 0 << QSizeF(241, 161);
    QTest::newRow("booklet spread") << 6 << 0 << QSizeF(200, 133);
    QTest::newRow("canvas") << 8 << 1 << QSizeF(187, 150);
    QTest::newRow("photo card back") << 17 << 2 << QSizeF(150, 100);
}

void TestLookFeelActor::cachedLookEqualsDirectLook()
{
    QFETCH(int, productKind);
    QFETCH(int, sheetKind);
    QFETCH(QSizeF, fit);

    LookTree tree(productKind);
    Sheet *sheet = nullptr;
    if (sheetKind == 0)
        sheet = tree.add<DoublePageSheet>(Sheet::DoublePage, QSizeF(120, 60));
    else if (sheetKind == 1)
        sheet = tree.add<CanvasSheet>(Sheet::Canvas, QSizeF(100, 80));
    else
        sheet = tree.add<PosterSheet>(Sheet::BackCover, QSizeF(150, 100));
    // A thread binding gives the booklet spread a decoration of its own to compare; the key test
    // shows that it changes the look.
    if (productKind == 6)
        tree.setAttribute(ProductAttribute::binding, AttributeValueKeys::id, QStringLiteral("thread"));

    // The first thumbnail renders the look and stores it, the second takes it from the store. The
    // count of 1 in between shows that the store really takes part, without which the comparison
    // would prove nothing.
    const QImage stored = sheet->createThumbnail(fit, GraphicsScene::ThumbnailContext);
    QCOMPARE(int(LookFeelCache::instance().count()), 1);
    const QImage fromStore = sheet->createThumbnail(fit, GraphicsScene::ThumbnailContext);
    // While the view zooms the look is drawn as vectors.
    tree.project.setDrawingViewScaling(true);
    const QImage direct = sheet->createThumbnail(fit, GraphicsScene::ThumbnailContext);
    tree.project.setDrawingViewScaling(false);

    QVERIFY(!direct.isNull());
    QCOMPARE(fromStore, stored);
    // Blending a finished picture rounds each channel once more than painting straight onto the
    // sheet, so a difference of up to 2 levels is accepted. The stored and the first thumbnail
    // must match exactly.
    const ReferenceComparison comparison = compareImages(fromStore, direct);
    QVERIFY2(comparison.matches, qPrintable(comparison.message));
    QVERIFY2(comparison.largestDifference <= 2, qPrintable(QString::number(comparison.largestDifference)));
}

void TestLookFeelActor::storedLookDrawsLikeItsWholePicture_data()
{
    QTest::addColumn<QRectF>("mark"); // in sheet coordinates; empty: the look paints nothing
    QTest::addColumn<int>("mode");    // the thumbnail painter's composition mode

    const int over = QPainter::CompositionMode_SourceOver;
    const int source = QPainter::CompositionMode_Source;
    const int destinationIn = QPainter::CompositionMode_DestinationIn;
    // Fractional edges fall between pixels, so the border of the mark is antialiased and holds
    // partly transparent pixels.
    QTest::newRow("mark inside") << QRectF(47.3, 21.6, 18.2, 30.5) << over;
    // The mark ends at 101 + 19 = 120, the sheet's right edge, where a part cut one pixel short
    // would show.
    QTest::newRow("mark at the right edge") << QRectF(101, 0, 19, 80) << over;
    QTest::newRow("mark over the whole sheet") << QRectF(0, 0, 120, 80) << over;
    QTest::newRow("no mark") << QRectF() << over;
    // In source mode transparent pixels replace the target as well. Drawing just the painted part
    // of a look is not enough then: the clear area around it has to reach the thumbnail too.
    QTest::newRow("mark inside, source") << QRectF(47.3, 21.6, 18.2, 30.5) << source;
    QTest::newRow("no mark, source") << QRectF() << source;
    // This mode keeps the target just where the picture has alpha, so here too the clear part of
    // the look changes the result.
    QTest::newRow("mark inside, destination in") << QRectF(47.3, 21.6, 18.2, 30.5) << destinationIn;
}

void TestLookFeelActor::storedLookDrawsLikeItsWholePicture()
{
    QFETCH(QRectF, mark);
    QFETCH(int, mode);

    LookTree tree;
    Sheet *sheet = tree.add(Sheet::DoublePage);
    Counts counts;
    LookScene look(sheet, GraphicsScene::ThumbnailContext, &counts);
    look.graphics->mark = mark;
    look.graphics->noMark = mark.isEmpty();
    // A device position between pixels and a scale that is not whole.
    const QTransform transform = QTransform::fromTranslate(7.4, 5.6).scale(1.37, 1.37);
    // The sheet ends at 7.4 + 120 × 1.37 = 171.8 across and 5.6 + 80 × 1.37 = 115.2 down, so it
    // fits into the picture whole.
    const QSize size(180, 130);
    // A thumbnail that already shows something everywhere, opaque and translucent.
    QImage background(size, QImage::Format_ARGB32_Premultiplied);
    // Every third diagonal has alpha 90 and the others are opaque, so the comparison covers
    // blending onto both kinds of pixel.
    for (int y = 0; y < size.height(); ++y) {
        for (int x = 0; x < size.width(); ++x)
            background.setPixel(x, y, qPremultiply(qRgba(x, y, (x * y) % 256, (x + y) % 3 ? 255 : 90)));
    }
    // Each call starts from its own copy of the background with the same hint, mode and transform,
    // so the results differ just by what the callback paints.
    const auto paintThumbnail = [&](const std::function<void(QPainter &)> &paint) {
        QImage target = background;
        QPainter painter(&target);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setCompositionMode(QPainter::CompositionMode(mode));
        painter.setWorldTransform(transform);
        paint(painter);
        painter.end();
        return target;
    };

    // The look's whole picture of its device rectangle, drawn at the rectangle's corner.
    const QRect deviceRect = transform.mapRect(LookFeelActor::lookRect(look.graphics)).toAlignedRect();
    QImage whole(deviceRect.size(), QImage::Format_ARGB32_Premultiplied);
    whole.fill(Qt::transparent);
    {
        QPainter painter(&whole);
        // These hints have to match the ones the look is rendered with in the actor, because the
        // pictures are later compared bit for bit.
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setRenderHint(QPainter::TextAntialiasing);
        painter.setRenderHint(QPainter::SmoothPixmapTransform);
        // The shift is applied after the scale, in whole device pixels. With the corner at 7, a
        // device position of 7.4 lands at 0.4, so the fraction and with it the antialiasing stay
        // the same.
        painter.setWorldTransform(transform * QTransform::fromTranslate(-deviceRect.left(), -deviceRect.top()));
        QStyleOptionGraphicsItem option;
        look.graphics->paintLookAndFeel(&painter, &option, nullptr);
    }
    const QImage expected = paintThumbnail([&](QPainter &painter) {
        // The picture is already in device pixels; without resetting the transform it would be
        // scaled a second time.
        painter.setWorldTransform(QTransform());
        painter.drawImage(deviceRect.topLeft(), whole);
    });
    // Painting the expected picture has called the look as well, and that call must not count.
    counts.look = 0;

    const auto throughActor = [&] {
        return paintThumbnail([&](QPainter &painter) {
            QStyleOptionGraphicsItem option;
            look.actor->paint(&painter, &option, nullptr);
        });
    };
    // The first call renders and fills the store, the second draws from it. The single look call
    // and the single entry below confirm this, and both results must equal the whole picture.
    const QImage rendered = throughActor();
    const QImage stored = throughActor();
    QCOMPARE(counts.look.load(), 1);
    QCOMPARE(int(LookFeelCache::instance().count()), 1);
    QCOMPARE(rendered, expected);
    QCOMPARE(stored, expected);
}

void TestLookFeelActor::paintedRectFindsEveryPaintedPixel_data()
{
    QTest::addColumn<QSize>("size");
    QTest::addColumn<QList<QPoint>>("painted"); // empty with `whole`: every pixel
    QTest::addColumn<bool>("whole");
    QTest::addColumn<uint>("value");
    QTest::addColumn<QRect>("expected");

    // A valid premultiplied pixel: its alpha is 0x80 and no colour channel is larger.
    const uint colour = 0x80402010;
    QTest::newRow("clear") << QSize(33, 5) << QList<QPoint>() << false << colour << QRect();
    QTest::newRow("top-left corner") << QSize(33, 5) << QList<QPoint>{{0, 0}} << false << colour << QRect(0, 0, 1, 1);
    QTest::newRow("bottom-right corner")
        << QSize(33, 5) << QList<QPoint>{{32, 4}} << false << colour << QRect(32, 4, 1, 1);
    // A QRect made from two points contains both, so this one is 53 wide and 4 high.
    QTest::newRow("two apart") << QSize(70, 6) << QList<QPoint>{{9, 1}, {61, 4}} << false << colour
                               << QRect(QPoint(9, 1), QPoint(61, 4));
    // The right edge comes from the first row and the left edge from the last, so a search that
    // settles the left edge at the first painted row would miss two columns of twenty-eight.
    QTest::newRow("further left in a later row") << QSize(40, 4) << QList<QPoint>{{30, 0}, {2, 3}} << false
                                                 << colour << QRect(QPoint(2, 0), QPoint(30, 3));
    QTest::newRow("narrower than a block") << QSize(5, 3) << QList<QPoint>{{4, 2}} << false << colour
                                           << QRect(4, 2, 1, 1);
    // The single painted pixel follows 2050 clear ones in its row, beyond a whole clear row, so
    // skipping clear runs must not skip it.
    QTest::newRow("beyond a long clear run") << QSize(2100, 2) << QList<QPoint>{{2050, 1}} << false << colour
                                             << QRect(2050, 1, 1, 1);
    // Not a valid premultiplied pixel, yet drawing it would change the target.
    QTest::newRow("clear alpha with colour") << QSize(33, 5) << QList<QPoint>{{20, 2}} << false << uint(0x00102030)
                                             << QRect(20, 2, 1, 1);
    QTest::newRow("every pixel") << QSize(17, 3) << QList<QPoint>() << true << colour << QRect(0, 0, 17, 3);
}

void TestLookFeelActor::paintedRectFindsEveryPaintedPixel()
{
    QFETCH(QSize, size);
    QFETCH(QList<QPoint>, painted);
    QFETCH(bool, whole);
    QFETCH(uint, value);
    QFETCH(QRect, expected);

    QImage picture(size, QImage::Format_ARGB32_Premultiplied);
    picture.fill(whole ? value : 0u);
    // The value is written into the row as a raw 32-bit word, so even a pixel with clear alpha and
    // some colour arrives unchanged.
    for (const QPoint &point : painted)
        reinterpret_cast<quint32 *>(picture.scanLine(point.y()))[point.x()] = value;
    QCOMPARE(LookFeelCache::paintedRect(picture), expected);
}

void TestLookFeelActor::storedPartsKeepTheirPixels_data()
{
    // Pixels take 4 bytes: a part of 600 × 500 needs 1,200,000 bytes and one of 800 × 800 needs
    // 2,560,000, which is too large for a block, so no block may be in use for it.
    QTest::addColumn<QSize>("part"); // the painted part of each picture
    QTest::addColumn<int>("count");
    QTest::addColumn<bool>("releaseEveryOther"); // then as many again
    QTest::addColumn<int>("threads");            // storing at once; all are released here
    QTest::addColumn<bool>("inBlocks");          // the parts lie in the store's blocks

    QTest::newRow("small parts") << QSize(37, 23) << 20 << false << 1 << true;
    QTest::newRow("parts over several blocks") << QSize(600, 500) << 30 << false << 1 << true;
    QTest::newRow("parts too large for a block") << QSize(800, 800) << 3 << false << 1 << false;
    QTest::newRow("every other part gone, then more") << QSize(600, 500) << 40 << true << 1 << true;
    QTest::newRow("small parts, every other gone") << QSize(90, 70) << 60 << true << 1 << true;
    // Of the parts 0, 1 and 2 the even ones are released, so part 1 alone keeps its block in use
    // when three more arrive.
    QTest::newRow("one part left in the newest block") << QSize(200, 100) << 3 << true << 1 << true;
    QTest::newRow("four threads, every other gone") << QSize(300, 200) << 80 << true << 4 << true;
}

void TestLookFeelActor::storedPartsKeepTheirPixels()
{
    QFETCH(QSize, part);
    QFETCH(int, count);
    QFETCH(bool, releaseEveryOther);
    QFETCH(int, threads);
    QFETCH(bool, inBlocks);

    // Pictures with a clear margin and painted pixels of their own, none alike.
    const auto picture = [&part](int index) {
        // The margin is 4 pixels on the left and 3 above, which leaves 5 on the right and 2 below.
        // The stored form has to cut it away and remember the position.
        QImage rendered(part + QSize(9, 5), QImage::Format_ARGB32_Premultiplied);
        rendered.fill(Qt::transparent);
        for (int y = 0; y < part.height(); ++y) {
            auto *line = reinterpret_cast<quint32 *>(rendered.scanLine(y + 3));
            // Alpha runs from 1 to 255 and is never 0, so the painted rectangle is exactly the
            // part. The index goes into every channel to make the pictures differ.
            for (int x = 0; x < part.width(); ++x)
                line[x + 4] = qPremultiply(qRgba(x + index, y * 7 + index, index * 13, 1 + (x + y + index) % 255));
        }
        return rendered;
    };
    const QRect painted(QPoint(4, 3), part);
    // Both vectors have their full size before threads start. Each thread writes to elements of
    // its own, so no lock is needed and nothing is moved meanwhile.
    std::vector<QImage> stored(static_cast<size_t>(count));
    std::vector<QImage> expected(static_cast<size_t>(count));
    const auto store = [&](int from, int to) {
        std::vector<std::unique_ptr<QThread>> running;
        for (int t = 0; t < threads; ++t) {
            running.emplace_back(QThread::create([&, t] {
                // The indices are dealt out in turn: with four threads from 0, thread 1 stores 1,
                // 5, 9 and so on.
                for (int i = from + t; i < to; i += threads) {
                    const QImage rendered = picture(i);
                    stored[size_t(i)] = LookFeelCache::storedForm(rendered).picture;
                    expected[size_t(i)] = rendered.copy(painted);
                }
            }));
            running.back()->start();
        }
        // The results may be read, and the thread objects destroyed, just after all threads have
        // finished.
        for (auto &thread : running)
            thread->wait();
    };
    const auto check = [&](int from, int to, int step) {
        for (int i = from; i < to; i += step) {
            const QImage &look = stored[size_t(i)];
            // The offset of a stored picture tells where the part lies in the whole one; drawing
            // it at the right place depends on this.
            QCOMPARE(look.offset(), painted.topLeft());
            QCOMPARE(look.format(), QImage::Format_ARGB32_Premultiplied);
            QImage pixels = look;
            pixels.setOffset(QPoint());
            QVERIFY2(pixels == expected[size_t(i)], qPrintable(QString::number(i)));
        }
    };
    store(0, count);
    check(0, count, 1);
    QCOMPARE(LookFeelCache::blockBytes() > 0, inBlocks);
    // Once no look is held, no block is; the same looks made again take no new memory.
    const size_t memory = LookFeelCache::blockBytes() + LookFeelCache::keptBlockBytes();
    // Dropping the last copy of each picture is what releases its place in a block.
    std::fill(stored.begin(), stored.end(), QImage());
    QCOMPARE(LookFeelCache::blockBytes(), size_t(0));
    store(0, count);
    check(0, count, 1);
    QVERIFY(LookFeelCache::blockBytes() + LookFeelCache::keptBlockBytes() <= memory);
    if (releaseEveryOther) {
        // This leaves gaps between parts still in use. New parts may go into them, and the checks
        // below show that the odd ones kept their pixels.
        for (int i = 0; i < count; i += 2)
            stored[size_t(i)] = QImage();
        stored.resize(size_t(2 * count));
        expected.resize(size_t(2 * count));
        store(count, 2 * count);
        check(1, count, 2);
        check(count, 2 * count, 1);
    }
    stored.clear();
    QCOMPARE(LookFeelCache::blockBytes(), size_t(0));
}

void TestLookFeelActor::looksWithTheSamePixelsShareOnePicture_data()
{
    QTest::addColumn<QRectF>("secondMark");
    QTest::addColumn<QColor>("secondColour");
    QTest::addColumn<QRectF>("secondExtra");
    QTest::addColumn<bool>("shared");

    const QRectF mark(30, 20, 40, 30);
    const QColor colour(20, 90, 160, 180);
    QTest::newRow("the same look on another sheet") << mark << colour << QRectF() << true;
    // The pixels of the mark are the same but lie one unit further right, so position belongs to
    // the comparison and not just content.
    QTest::newRow("the mark elsewhere") << mark.translated(1, 0) << colour << QRectF() << false;
    // The blue channel differs by one level. Premultiplied with 180 / 255, 160 and 161 become
    // about 112.9 and 113.6, which round to 113 and 114.
    QTest::newRow("the same place, another shade") << mark << QColor(20, 90, 161, 180) << QRectF() << false;
    // The small mark lies outside the large one and so enlarges the painted rectangle, here to the
    // lower right.
    QTest::newRow("one more mark beside") << mark << colour << QRectF(100, 70, 2, 2) << false;
    QTest::newRow("one more mark above") << mark << colour << QRectF(50, 2, 2, 2) << false;
}

void TestLookFeelActor::looksWithTheSamePixelsShareOnePicture()
{
    QFETCH(QRectF, secondMark);
    QFETCH(QColor, secondColour);
    QFETCH(QRectF, secondExtra);
    QFETCH(bool, shared);

    LookTree tree;
    // The two sheets have different positions in the project, so their keys differ even when their
    // looks have the same pixels.
    Sheet *firstSheet = tree.add(Sheet::DoublePage);
    Sheet *secondSheet = tree.add(Sheet::DoublePage);
    Counts counts;
    LookScene first(firstSheet, GraphicsScene::ThumbnailContext, &counts);
    LookScene second(secondSheet, GraphicsScene::ThumbnailContext, &counts);
    first.graphics->mark = QRectF(30, 20, 40, 30);
    second.graphics->mark = secondMark;
    second.graphics->markColour = secondColour;
    second.graphics->extraMark = secondExtra;

    const QImage firstThumbnail = first.render();
    const QImage secondThumbnail = second.render();
    // Every key renders once, shared or not.
    QCOMPARE(counts.look.load(), 2);
    // Two entries are expected even when shared, since each key keeps its own entry and just the
    // pixels behind them may be the same.
    QCOMPARE(int(LookFeelCache::instance().count()), 2);
    QCOMPARE(secondThumbnail == firstThumbnail, shared);
    QImage firstPicture;
    QImage secondPicture;
    QVERIFY(LookFeelCache::instance().peek(first.key(), firstPicture));
    QVERIFY(LookFeelCache::instance().peek(second.key(), secondPicture));
    // This compares addresses, not pixels: equal pointers mean that both entries use one piece of
    // memory. constBits() does not detach, so reading does not separate them.
    QCOMPARE(secondPicture.constBits() == firstPicture.constBits(), shared);
    // A third sheet with the first look shares the first one's picture, also behind another look.
    Sheet *thirdSheet = tree.add(Sheet::DoublePage);
    LookScene third(thirdSheet, GraphicsScene::ThumbnailContext, &counts);
    third.graphics->mark = first.graphics->mark;
    QCOMPARE(third.render(), firstThumbnail);
    QCOMPARE(counts.look.load(), 3);
    QImage thirdPicture;
    QVERIFY(LookFeelCache::instance().peek(third.key(), thirdPicture));
    QCOMPARE(thirdPicture.constBits(), firstPicture.constBits());

    // With the store emptied, nothing is taken from a look that left it.
    LookFeelCache::instance().clear();
    // The test still holds the old pictures, so their memory exists, but the look has to be
    // rendered again: the count goes from 3 to 4 and one entry returns.
    QCOMPARE(second.render(), secondThumbnail);
    QCOMPARE(counts.look.load(), 4);
    QCOMPARE(int(LookFeelCache::instance().count()), 1);
}

void TestLookFeelActor::keyTellsLooksApart_data()
{
    // Each row names one change and a product and sheet type on which it is tried. A string
    // literal streamed into a row is stored as a QString and so fits the column.
    QTest::addColumn<int>("productKind");
    QTest::addColumn<int>("sheetType");
    QTest::addColumn<QString>("change");

    QTest::newRow("end-leaf colour, first page") << 1 << int(Sheet::FirstPage) << "endleaf";
    QTest::newRow("end-leaf colour, last page") << 1 << int(Sheet::LastPage) << "endleaf";
    QTest::newRow("coating, cover") << 1 << int(Sheet::Cover) << "coating";
    QTest::newRow("coating, back cover") << 1 << int(Sheet::BackCover) << "coating";
    QTest::newRow("frame thickness") << 8 << int(Sheet::Canvas) << "frame";
    QTest::newRow("booklet binding") << 6 << int(Sheet::DoublePage) << "thread";
    QTest::newRow("device size") << 1 << int(Sheet::DoublePage) << "size";
    QTest::newRow("sheet type") << 1 << int(Sheet::DoublePage) << "type";
    QTest::newRow("barcode presence") << 1 << int(Sheet::DoublePage) << "barcode sheet";
    QTest::newRow("editor sheet view") << 1 << int(Sheet::DoublePage) << "editor";
    QTest::newRow("preview drawing mode") << 1 << int(Sheet::DoublePage) << "preview";
    QTest::newRow("no-barcode option") << 17 << int(Sheet::BackCover) << "no barcode";
    QTest::newRow("barcode picture") << 17 << int(Sheet::BackCover) << "barcode picture";
    QTest::newRow("advent style") << 31 << int(Sheet::Poster) << "advent style";
    QTest::newRow("advent doors closed") << 31 << int(Sheet::Poster) << "advent closed";
    QTest::newRow("advent doors shown") << 31 << int(Sheet::Poster) << "advent shown";
    QTest::newRow("theme pack") << 1 << int(Sheet::DoublePage) << "theme pack";
    QTest::newRow("sheet index") << 1 << int(Sheet::DoublePage) << "index";
    QTest::newRow("product") << 1 << int(Sheet::DoublePage) << "product";
    QTest::newRow("sheet size") << 1 << int(Sheet::DoublePage) << "sheet size";
    QTest::newRow("thumbnail context") << 1 << int(Sheet::DoublePage) << "context";
    // Rings exist in a graphics class of their own, so this row takes a separate path and returns
    // early.
    QTest::newRow("wire-bound rings hidden") << 4 << int(Sheet::DoublePage) << "rings";
}

void TestLookFeelActor::keyTellsLooksApart()
{
    QFETCH(int, productKind);
    QFETCH(int, sheetType);
    QFETCH(QString, change);

    LookTree tree(productKind);
    Sheet *first = tree.add(sheetType);
    Sheet *second = tree.add(sheetType);
    // These values are set for all rows before the first key is taken, so that later changes start
    // from known ones: "winter" becomes "summer", and display mode 1 becomes 2 or 0.
    tree.setAttribute(ProductAttribute::barcode, AttributeValueKeys::id, QStringLiteral("barcode"));
    tree.setAttribute(ProductAttribute::adventCalendarStyle, AttributeValueKeys::texture,
                      QStringLiteral("winter"));
    tree.project.setAdventDisplayMode(1);
    if (change == "rings") {
        GraphicsScene scene(GraphicsScene::ThumbnailContext);
        // The graphics live on the stack and are not added to the scene, which would otherwise
        // delete them as their owner.
        WiredDoublePageSheetGraphics wired(first, &scene);
        const QByteArray withRings = LookFeelActor::lookKey(&wired, QSize(120, 80));
        wired.hideRings();
        QVERIFY(LookFeelActor::lookKey(&wired, QSize(120, 80)) != withRings);
        return;
    }
    Counts counts;
    // A pointer is used because some rows replace the whole scene by one with another context or
    // sheet.
    auto look = std::make_unique<LookScene>(first, GraphicsScene::ThumbnailContext, &counts);
    const QByteArray before = look->key();
    // The key must be the same when nothing changed; without this, a key that varies from call to
    // call would pass the final check.
    QCOMPARE(look->key(), before);
    // This is also the default of key(), so in every row but "size" both keys are taken for the
    // same device size.
    QSize size(120, 80);

    TemplateServices services;
    ThemePack pack;
    Project design(&pack);
    ProductFixture otherFixture;
    otherFixture.type = productTypeText(productKind);
    otherFixture.id = QStringLiteral("other");
    const std::unique_ptr<Product> otherProduct = otherFixture.make();
    if (change == "endleaf")
        tree.setAttribute(ProductAttribute::endleaf, AttributeValueKeys::color, QStringLiteral("#204080"));
    else if (change == "coating")
        tree.setAttribute(ProductAttribute::coating, AttributeValueKeys::id, QStringLiteral("matt"));
    else if (change == "frame")
        tree.setAttribute(ProductAttribute::framethickness, AttributeValueKeys::framewidth, 3.5);
    else if (change == "thread")
        tree.setAttribute(ProductAttribute::binding, AttributeValueKeys::id, QStringLiteral("thread"));
    else if (change == "size")
        size = QSize(121, 80);
    else if (change == "type")
        first->initialize(Sheet::Poster, first->rect().size(), first->cropBox());
    else if (change == "barcode sheet")
        first->initialize(Sheet::FirstAndLast, first->rect().size(), first->cropBox());
    else if (change == "editor")
        look = std::make_unique<LookScene>(first, GraphicsScene::EditorContext, &counts);
    else if (change == "preview")
        UserDefault::instance()->setPreviewDrawingMode(true);
    else if (change == "no barcode")
        tree.setAttribute(ProductAttribute::barcode, AttributeValueKeys::id, QStringLiteral("no-card-barcode"));
    else if (change == "barcode picture")
        tree.setAttribute(ProductAttribute::barcode, AttributeValueKeys::texture, QStringLiteral("cube_barcode"));
    else if (change == "advent style")
        tree.setAttribute(ProductAttribute::adventCalendarStyle, AttributeValueKeys::texture,
                          QStringLiteral("summer"));
    else if (change == "advent closed")
        tree.project.setAdventDisplayMode(2);
    else if (change == "advent shown")
        tree.project.setAdventDisplayMode(0);
    else if (change == "theme pack") {
        // The design project belongs to the pack and is found by its id through the current
        // services, so these are put in place before the id is set.
        services.design = &design;
        ThemePackServices::setCurrent(&services);
        tree.project.setUsedThemePackProjectId(QStringLiteral("design"));
        QCOMPARE(tree.project.themePackOf(), &pack);
    } else if (change == "index")
        look = std::make_unique<LookScene>(second, GraphicsScene::ThumbnailContext, &counts);
    else if (change == "product")
        tree.project.setProduct(otherProduct.get());
    else if (change == "context")
        look = std::make_unique<LookScene>(first, GraphicsScene::OtherThumbnailContext, &counts);
    else if (change == "sheet size")
        first->initialize(sheetType, QSizeF(120, 81), first->cropBox());

    // The display mode belongs to the scene, so it can be set just now, after the row has replaced
    // the thumbnail scene by the editor's.
    if (change == "editor") {
        // In the editor's single-sheet view the bleed ring belongs to the look.
        look->scene.setDisplayMode(GraphicsScene::SingleSheetMode);
        QVERIFY(look->graphics->paintsCropBoxBleed());
    }
    // The key is taken while the services and the drawing mode are still changed. Both are reset
    // before the check, because a failing check leaves the function at once and the next row would
    // inherit them.
    const QByteArray after = look->key(size);
    ThemePackServices::setCurrent(nullptr);
    UserDefault::instance()->setPreviewDrawingMode(false);
    QVERIFY2(after != before, qPrintable(change));
}

void TestLookFeelActor::missingAttributesStillGiveALook()
{
    for (const int kind : {1, 6, 8, 17, 31}) {
        LookTree tree(kind);
        // Each attribute is replaced by one that has its key but no entries, so the look has to
        // cope with every lookup in it coming back empty.
        for (ProductAttributeKey key : {ProductAttribute::endleaf, ProductAttribute::coating, ProductAttribute::barcode,
                                        ProductAttribute::adventCalendarStyle})
            tree.project.setAttributeValue(key, AttributeValue(key));
        for (const int type : {0, 1, 2, 3, 7, 8, 10}) {
            // With an empty store each of the 5 × 7 combinations has to render for itself, so
            // exactly one look call is expected.
            LookFeelCache::instance().clear();
            Counts counts;
            LookScene look(tree.add(type), GraphicsScene::ThumbnailContext, &counts);
            QVERIFY(!look.key().isEmpty());
            look.render();
            QCOMPARE(counts.look.load(), 1);
        }
    }
    // A sheet without project has a key of its own too.
    Sheet loose;
    loose.initialize(Sheet::DoublePage, QSizeF(120, 80), QRectF(3, 3, 114, 74));
    Counts counts;
    // The store still holds the last look of the loop. One more render shows that the sheet
    // without a project is not mistaken for it.
    LookScene look(&loose, GraphicsScene::ThumbnailContext, &counts);
    QVERIFY(!look.key().isEmpty());
    look.render();
    QCOMPARE(counts.look.load(), 1);
}

void TestLookFeelActor::sameLookRendersOnce()
{
    LookTree tree;
    Sheet *sheet = tree.add(Sheet::FirstPage);
    Counts counts;
    // The scenes have different graphics and actors, yet the sheet, context and size are the same,
    // so the second one finds the first one's look.
    LookScene first(sheet, GraphicsScene::ThumbnailContext, &counts);
    LookScene second(sheet, GraphicsScene::ThumbnailContext, &counts);
    const QImage once = first.render();
    QCOMPARE(second.render(), once);
    QCOMPARE(counts.look.load(), 1);
    // Another picture size renders again.
    second.render(QSize(60, 40));
    QCOMPARE(counts.look.load(), 2);
    // A changed end-leaf colour shows at once.
    tree.setAttribute(ProductAttribute::endleaf, AttributeValueKeys::color, QStringLiteral("#802040"));
    // The size is again 120 × 80, for which a look is stored, so the third render comes from the
    // colour in the key and not from the size.
    first.render();
    QCOMPARE(counts.look.load(), 3);
    // The preview PDF renders every time and stores nothing.
    LookScene preview(sheet, GraphicsScene::PreviewPdfContext, &counts);
    // Comparing with the count taken here shows that the preview adds nothing. The two renders
    // raise the look calls from 3 to 5.
    const qsizetype stored = LookFeelCache::instance().count();
    preview.render();
    preview.render();
    QCOMPARE(counts.look.load(), 5);
    QCOMPARE(LookFeelCache::instance().count(), stored);
}

void TestLookFeelActor::leastRecentlyUsedLookLeaves()
{
    LookTree tree;
    Sheet *sheet = tree.add(Sheet::DoublePage);
    Counts counts;
    LookScene look(sheet, GraphicsScene::ThumbnailContext, &counts);
    // The loop runs once more than the store has places, 101 times for a capacity of 100. The
    // sizes go from 30 × 20 to 330 × 220 and keep the sheet's ratio of 3 to 2, so each is a key of
    // its own.
    for (int i = 0; i <= LookFeelCache::kMaximumLooks; ++i)
        look.render(QSize(3 * (10 + i), 2 * (10 + i)));
    QCOMPARE(counts.look.load(), 101);
    QCOMPARE(int(LookFeelCache::instance().count()), LookFeelCache::kMaximumLooks);
    // The newest is still there; the first one left and renders again.
    look.render(QSize(3 * (10 + LookFeelCache::kMaximumLooks), 2 * (10 + LookFeelCache::kMaximumLooks)));
    // The count stays at 101 because the newest look is still stored; the 30 × 20 look left first,
    // so asking for it makes 102.
    QCOMPARE(counts.look.load(), 101);
    look.render(QSize(30, 20));
    QCOMPARE(counts.look.load(), 102);
}

void TestLookFeelActor::hugeOrEmptyLooksAreDrawnAsVectors_data()
{
    QTest::addColumn<QSizeF>("sheetSize");
    QTest::addColumn<double>("scale");

    QTest::newRow("sheet of size 0") << QSizeF(0, 0) << 1.0;
    // At this scale the sheet is 120 × 200 = 24000 pixels wide, over the limit, and 80 × 200 =
    // 16000 high.
    QTest::newRow("beyond 20000 pixels") << QSizeF(120, 80) << 200.0;
}

void TestLookFeelActor::hugeOrEmptyLooksAreDrawnAsVectors()
{
    QFETCH(QSizeF, sheetSize);
    QFETCH(double, scale);

    LookTree tree;
    Sheet *sheet = tree.add(Sheet::DoublePage, sheetSize);
    Counts counts;
    LookScene look(sheet, GraphicsScene::ThumbnailContext, &counts);
    // The target has just 64 × 64 pixels, so the test itself needs no huge picture; the actor
    // judges by the size of the look under the transform.
    paintActor(look.actor, QSize(64, 64), QTransform::fromScale(scale, scale));
    QCOMPARE(counts.look.load(), 1);
    QCOMPARE(int(LookFeelCache::instance().count()), 0);
}

void TestLookFeelActor::twoThreadsShareOneRender()
{
    LookTree tree;
    Sheet *sheet = tree.add(Sheet::DoublePage);
    Counts counts;
    // Each thread has a scene and an actor of its own, and just the sheet and the store are
    // shared. Both ask for the same key.
    LookScene builder(sheet, GraphicsScene::ThumbnailContext, &counts);
    LookScene waiter(sheet, GraphicsScene::ThumbnailContext, &counts);
    QSemaphore lookStarted;
    // The semaphore is released inside the look, so the second thread starts after the first has
    // begun to render. The pause keeps that render going while the second one asks for the same
    // look.
    builder.graphics->duringLook = [&lookStarted] {
        lookStarted.release();
        QThread::msleep(150);
    };
    // This should not run at all; if it did, the look count of 1 below would fail.
    waiter.graphics->duringLook = [] { QThread::msleep(150); };

    QImage built;
    QImage waited;
    std::unique_ptr<QThread> first(QThread::create(
        [&] { built = paintActor(builder.actor, QSize(120, 80), QTransform()); }));
    std::unique_ptr<QThread> second(QThread::create([&] {
        lookStarted.acquire();
        waited = paintActor(waiter.actor, QSize(120, 80), QTransform());
    }));
    first->start();
    second->start();
    // The time limit turns a deadlock between the two threads into a failed check instead of a
    // test that never ends.
    QVERIFY(first->wait(10000));
    QVERIFY(second->wait(10000));

    QCOMPARE(counts.look.load(), 1);
    QVERIFY(!built.isNull());
    QCOMPARE(waited, built);
    // The mark for a look being rendered must be gone at the end, or later requests for this key
    // would wait for a render that is over.
    QCOMPARE(LookFeelCache::instance().pendingKeyCount(), 0);
}

void TestLookFeelActor::failedRenderLetsTheWaiterRender()
{
    LookTree tree;
    Sheet *sheet = tree.add(Sheet::DoublePage);
    Counts counts;
    LookScene failing(sheet, GraphicsScene::ThumbnailContext, &counts);
    LookScene waiter(sheet, GraphicsScene::ThumbnailContext, &counts);
    QSemaphore lookStarted;
    // The look fails after the second thread has had time to start waiting, so this covers a
    // waiter whose builder gives up.
    failing.graphics->duringLook = [&lookStarted] {
        lookStarted.release();
        QThread::msleep(150);
        throw std::runtime_error("look failed");
    };

    bool thrown = false;
    QImage waited;
    std::unique_ptr<QThread> first(QThread::create([&] {
        // The exception has to be caught inside the thread, because one that leaves the thread's
        // function ends the program.
        try {
            paintActor(failing.actor, QSize(120, 80), QTransform());
        } catch (const std::runtime_error &) {
            thrown = true;
        }
    }));
    std::unique_ptr<QThread> second(QThread::create([&] {
        lookStarted.acquire();
        waited = paintActor(waiter.actor, QSize(120, 80), QTransform());
    }));
    first->start();
    second->start();
    // The plain bool and the picture are written in the threads and read after these waits, which
    // makes the reads safe without a lock.
    QVERIFY(first->wait(10000));
    QVERIFY(second->wait(10000));

    QVERIFY(thrown);
    // One call is the failed look, counted before it threw, and the other is the waiter's own
    // render. Just the latter may be in the store.
    QCOMPARE(counts.look.load(), 2);
    QCOMPARE(int(LookFeelCache::instance().count()), 1);
    // The failed render has to withdraw its pending mark as well; otherwise the waiter could never
    // take over.
    QCOMPARE(LookFeelCache::instance().pendingKeyCount(), 0);
    // The waiter's picture is the one stored: the next paint renders nothing.
    QCOMPARE(paintActor(waiter.actor, QSize(120, 80), QTransform()), waited);
    QCOMPARE(counts.look.load(), 2);
}

VELMORA_TEST_MAIN(TestLookFeelActor)
#include "tst_lookfeelactor.moc"
