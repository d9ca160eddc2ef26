// Overlays of the editor scene: the toast over an item (box size from the page, fitted message,
// rotation, fade-in, hold and deletion) and the striped warning (stripe spacing and places, the
// caption band, clipping to the outline and an image box's border band).
#include "ProductFixture.h"
#include "ReferenceImage.h"
#include "TestMain.h"

#include "graphics/ControlActor.h"
#include "graphics/DrawingView.h"
#include "graphics/GraphicsScene.h"
#include "graphics/ItemGraphics.h"
#include "graphics/LookFeelActor.h"
#include "graphics/MagnetActor.h"
#include "graphics/PaintContext.h"
#include "graphics/SelectionActor.h"
#include "graphics/SheetGraphics.h"
#include "graphics/SheetOrbit.h"
#include "graphics/TextPathPainting.h"
#include "graphics/ToastGraphicsItem.h"
#include "graphics/WarningOverlayGraphics.h"
#include "model/DefaultItemStyle.h"
#include "model/ImageItem.h"
#include "model/Item.h"
#include "model/Layer.h"
#include "model/Project.h"
#include "model/Sheet.h"
#include "util/AnimationTiming.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QStyleOptionGraphicsItem>

#include <memory>

using namespace velmora::test;

namespace {

// One sheet of the size in the editor's single-sheet mode, with boxes added on demand.
struct OverlayFixture
{
    // The page rectangle is the whole page, without margins. The view is built last, when the
    // project already has its product and a current sheet, and is laid out again once it has been
    // shown at its size.
    explicit OverlayFixture(const QSizeF &page = QSizeF(210, 297))
    {
        product = makeProductOfKind(11);
        project.setProduct(product.get());
        auto *sheet = new Sheet;
        sheet->initialize(Sheet::Poster, page, QRectF(QPointF(0, 0), page));
        project.addSheet(sheet);
        project.setCurrentSheet(sheet);
        project.connectToRoot();
        view = std::make_unique<DrawingView>(&project);
        scene = view->graphicsScene();
        scene->setDisplayMode(GraphicsScene::SingleSheetMode, true);
        view->resize(600, 500);
        view->show();
        exposed = QTest::qWaitForWindowExposed(view.get());
        view->relayout(true);
    }
    // The view goes first, while the project it shows is whole, and the project then drops the
    // product before the members are destroyed. The scene pointer comes from the view and is of no
    // use after that.
    ~OverlayFixture()
    {
        view.reset();
        project.setProduct(nullptr);
    }
    // Puts a new item on the current sheet and returns its graphics in this scene, or null when
    // those aren't ItemGraphics. Undo is suspended around the change, so setting up leaves no undo
    // step, and the rotation is set before the scene gets to see the item.
    template <typename T = Item> ItemGraphics *add(const QRectF &rect, double rotation = 0)
    {
        auto *item = new T;
        item->initialize(rect.topLeft(), rect.size());
        project.suspendUndo();
        if (rotation != 0)
            item->setRotation(rotation);
        project.currentSheet()->contentLayer()->addItem(item);
        project.resumeUndo();
        return dynamic_cast<ItemGraphics *>(item->graphics(scene));
    }

    std::unique_ptr<Product> product;
    Project project;
    std::unique_ptr<DrawingView> view;
    GraphicsScene *scene = nullptr;
    bool exposed = false;
};

// The warning of the graphics painted alone into a transparent 128 × 128 picture, the item
// centred, inside `clip` (item coordinates).
QImage paintedWarning(ItemGraphics *graphics, const QPainterPath &clip, const QString &caption)
{
    QImage image(128, 128, QImage::Format_ARGB32_Premultiplied);
    // A new QImage holds undefined pixels; the tests read "not painted" from an alpha of 0, so the
    // picture must start out transparent.
    image.fill(Qt::transparent);
    QPainter painter(&image);
    const QSizeF size = graphics->item()->size();
    // For the 100 × 40 boxes used here the offset is (14, 44). That is where the 14 and 44 in the
    // pixel checks below come from.
    painter.translate((128 - size.width()) / 2, (128 - size.height()) / 2);
    PaintContext context;
    context.painter = &painter;
    context.item = graphics->item();
    context.itemGraphics = graphics;
    context.clipPath = clip;
    graphics->warningOverlay()->paintWarning(context, caption);
    // Painting has to be finished before the image is handed out.
    painter.end();
    return image;
}

QPainterPath rectPath(const QRectF &rect)
{
    QPainterPath path;
    path.addRect(rect);
    return path;
}

bool isClear(const QImage &image, int x, int y)
{
    return qAlpha(image.pixel(x, y)) == 0;
}

} // namespace

// The toast tests go through showToast() on real graphics in a shown view. The warning tests
// mostly paint the overlay alone into a small picture and check single pixels, so the rest of the
// scene can't disturb them.
class TestSceneOverlays : public QObject
{
    Q_OBJECT

private slots:
    void cleanup();
    void toastBox_data();
    void toastBox();
    void toastFont_data();
    void toastFont();
    void toastFollowsARotatedBox();
    void toastFadesInHoldsAndGoes();
    void toastGoesWithItsBox();
    void editorMarksLieAboveTheLook();
    void stripeSpacing_data();
    void stripeSpacing();
    void stripeOffsets();
    void warningPictures_data();
    void warningPictures();
    void warningStaysInsideTheOutline();
    void warningLeavesTheBorderBand();
    void longCaptionEndsAtTheLowerBound();
};

void TestSceneOverlays::cleanup()
{
    // Runs after each test function and data row, also after a failed one, so a shortened
    // animation time can't leak into the next test.
    setAnimationTimeFactorForTesting(1.0);
}

void TestSceneOverlays::toastBox_data()
{
    QTest::addColumn<QSizeF>("page");
    QTest::addColumn<QSizeF>("box");
    // 50.49 and 14.85 are 17 % and 5 % of 297, the longer side in both orientations, so turning
    // the page leaves the box as it is.
    QTest::newRow("A4 portrait") << QSizeF(210, 297) << QSizeF(50.49, 14.85);
    QTest::newRow("A4 landscape") << QSizeF(297, 210) << QSizeF(50.49, 14.85);
    QTest::newRow("page of size 0") << QSizeF(0, 0) << QSizeF(0, 0);
}

void TestSceneOverlays::toastBox()
{
    QFETCH(QSizeF, page);
    QFETCH(QSizeF, box);
    OverlayFixture fixture(page);
    ItemGraphics *graphics = fixture.add(QRectF(20, 30, 120, 80));
    QVERIFY(graphics);
    ToastGraphicsItem *toast = graphics->showToast(QStringLiteral("No Face detected !"), 1500);
    QVERIFY(toast);
    QCOMPARE(toast->parentItem(), graphics->sheetOrbit()->controlActor());
    QCOMPARE(toast->boundingRect(), QRectF(0, 0, 120, 80));
    QCOMPARE(toast->backgroundOpacity(), 0.3);
    QCOMPARE(toast->brush().color(), QColor(Qt::black));
    QCOMPARE(toast->holdTime(), 1500.0);
    const QRectF rect = toast->boxRect();
    // An absolute tolerance also works for the row whose expected sizes are 0.
    QVERIFY(qAbs(rect.width() - box.width()) < 1e-9 && qAbs(rect.height() - box.height()) < 1e-9);
    // The box is centred on the 120 × 80 item whatever its own size, even when that is 0.
    QCOMPARE(rect.center(), QPointF(60, 40));
    // Painting a toast of any size finishes.
    QImage image(64, 64, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    const QStyleOptionGraphicsItem option;
    toast->paint(&painter, &option, nullptr);
}

void TestSceneOverlays::toastFont_data()
{
    QTest::addColumn<QString>("message");
    QTest::addColumn<bool>("shrinks");
    QTest::newRow("short") << QStringLiteral("Hi") << false;
    QTest::newRow("empty") << QString() << false;
    QTest::newRow("long") << QStringLiteral("No Face detected in this photo, please try another one !")
                          << true;
}

void TestSceneOverlays::toastFont()
{
    QFETCH(QString, message);
    QFETCH(bool, shrinks);
    const QSizeF box(50.49, 14.85);
    const double size = ToastGraphicsItem::messagePixelSize(message, box);
    // Fitting starts at 80 % of the box height, here 11.88. A message that fits, like the empty
    // one, keeps that size.
    const double start = box.height() * 0.8;
    QCOMPARE(size < start, shrinks);
    QVERIFY(size > 1);
    // The result fits 80 % of the box width, unless it stopped at its lower bound.
    const double width = QFontMetricsF(overlayTextFont(size)).boundingRect(message).width();
    // The width limit is 40.392 for this box. The size shrinks in steps of one, so a result of 2
    // or less means that no further step was possible.
    QVERIFY(width <= box.width() * 0.8 || size - 1 <= 1);
    // One step larger must be too wide, which shows that the fitting didn't shrink further than
    // needed.
    if (shrinks)
        QVERIFY(QFontMetricsF(overlayTextFont(size + 1)).boundingRect(message).width() > box.width() * 0.8);
}

void TestSceneOverlays::toastFollowsARotatedBox()
{
    OverlayFixture fixture;
    ItemGraphics *graphics = fixture.add(QRectF(40, 50, 100, 60), 30);
    ToastGraphicsItem *toast = graphics->showToast(QStringLiteral("x"), 1000);
    QCOMPARE(toast->rotation(), 30.0);
    QCOMPARE(toast->pos(), graphics->item()->pos());
    // The toast covers the item where the scene shows it.
    const QPolygonF item =
        graphics->mapToScene(graphics->item() ? QRectF(QPointF(0, 0), graphics->item()->size()) : QRectF());
    // Compares the corners in scene coordinates, so a toast turned about another point than the
    // item would fail even with the right angle and position.
    QCOMPARE(toast->mapToScene(toast->boundingRect()), item);
}

void TestSceneOverlays::toastFadesInHoldsAndGoes()
{
    // Scales the times by 0.2: the 1000 ms asked for below become 200 ms.
    setAnimationTimeFactorForTesting(0.2);
    OverlayFixture fixture;
    ItemGraphics *graphics = fixture.add(QRectF(20, 30, 120, 80));
    QElapsedTimer clock;
    // Started before the toast is shown, so the time at the end covers fade-in and hold: 60 + 200
    // = 260 ms, checked against 250 to leave room for timer precision.
    clock.start();
    QPointer<ToastGraphicsItem> toast = graphics->showToast(QStringLiteral("x"), 1000);
    QVERIFY(toast->boxOpacity() < 1.0);
    // 60 ms of fade-in, then 200 ms of hold at full opacity, then it is gone at once.
    QTRY_COMPARE_WITH_TIMEOUT(toast->boxOpacity(), 1.0, 2000);
    QVERIFY(toast);
    // Ends at the first sign of change, either the deletion or a falling opacity. The next check
    // then accepts only the deletion, so a toast that faded out would fail.
    QTRY_VERIFY_WITH_TIMEOUT(!toast || toast->boxOpacity() < 1.0, 3000);
    QVERIFY(!toast);
    QVERIFY(clock.elapsed() >= 250);
}

void TestSceneOverlays::toastGoesWithItsBox()
{
    OverlayFixture fixture;
    ItemGraphics *graphics = fixture.add(QRectF(20, 30, 120, 80));
    // A hold of a minute is far longer than the wait below, so the toast can't vanish by running
    // out. The QPointer turns null when the toast is deleted.
    QPointer<ToastGraphicsItem> toast = graphics->showToast(QStringLiteral("x"), 60000);
    QVERIFY(toast);
    // The box is removed (a Delete or an Undo) while its toast still shows.
    fixture.project.suspendUndo();
    fixture.project.currentSheet()->contentLayer()->removeItem(graphics->item());
    fixture.project.resumeUndo();
    QTRY_VERIFY(!toast);
}

// The paper's look lies over the page and its boxes, and under what the editor marks on it: the
// selection frame with its handles and the toast.
void TestSceneOverlays::editorMarksLieAboveTheLook()
{
    OverlayFixture fixture;
    ItemGraphics *graphics = fixture.add(QRectF(20, 30, 120, 80));
    SheetOrbit *orbit = fixture.scene->findSheetOrbit(fixture.project.currentSheet());
    QVERIFY(orbit && orbit->lookFeelActor());
    fixture.scene->selectItems({graphics->item()});
    QPointer<ToastGraphicsItem> toast = graphics->showToast(QStringLiteral("x"), 60000);
    QVERIFY(toast && toast->parentItem() == orbit->controlActor());
    // The orbit's parts from the lowest to the topmost.
    const QList<QGraphicsItem *> stack = orbit->childItems();
    const qsizetype look = stack.indexOf(orbit->lookFeelActor());
    QVERIFY(look > stack.indexOf(orbit->sheetGraphics()));
    // The type is spelled out because the three actors have different pointer types. An actor that
    // isn't a child of the orbit has index -1 and fails the check.
    for (QGraphicsItem *actor : std::initializer_list<QGraphicsItem *>{
             orbit->selectionActor(), orbit->magnetActor(), orbit->controlActor()})
        QVERIFY(stack.indexOf(actor) > look);
}

void TestSceneOverlays::stripeSpacing_data()
{
    QTest::addColumn<QSizeF>("size");
    QTest::addColumn<double>("spacing");
    // The spacing is 2 % of the larger side, but at least 6. Here 2 % of 100 is 2 and is raised,
    // while 1000 gives 20; the lower limit applies up to a side of 300.
    QTest::newRow("100 x 40: raised to 6") << QSizeF(100, 40) << 6.0;
    QTest::newRow("1000 x 500") << QSizeF(1000, 500) << 20.0;
    QTest::newRow("500 x 1000: the larger side") << QSizeF(500, 1000) << 20.0;
    QTest::newRow("empty") << QSizeF(0, 0) << 6.0;
}

void TestSceneOverlays::stripeSpacing()
{
    QFETCH(QSizeF, size);
    QFETCH(double, spacing);
    QCOMPARE(WarningOverlayGraphics::stripeSpacing(size), spacing);
}

void TestSceneOverlays::stripeOffsets()
{
    // The spacing is cut to whole units, so 6.5 steps by 6. The end itself counts, as 18 in the
    // next line shows, and a spacing of 0 gives no stripes instead of a loop that never advances.
    QCOMPARE(WarningOverlayGraphics::stripeOffsets(6.5, 20), (QList<double>{0, 6, 12, 18}));
    QCOMPARE(WarningOverlayGraphics::stripeOffsets(6, 18), (QList<double>{0, 6, 12, 18}));
    QVERIFY(WarningOverlayGraphics::stripeOffsets(0, 100).isEmpty());
}

void TestSceneOverlays::warningPictures_data()
{
    QTest::addColumn<QString>("caption");
    QTest::addColumn<QString>("reference");
    QTest::newRow("stripes only") << QString() << QStringLiteral("graphics/reference/warning_stripes.png");
    QTest::newRow("with caption") << QStringLiteral("Low resolution")
                                  << QStringLiteral("graphics/reference/warning_caption.png");
}

void TestSceneOverlays::warningPictures()
{
    QFETCH(QString, caption);
    QFETCH(QString, reference);
    OverlayFixture fixture;
    ItemGraphics *graphics = fixture.add(QRectF(10, 10, 100, 40));
    QVERIFY(graphics && graphics->warningOverlay());
    const QImage image = paintedWarning(graphics, rectPath(QRectF(0, 0, 100, 40)), caption);
    VELMORA_COMPARE_REFERENCE(image, reference);
    // The caption's band runs across the middle: its row is painted from end to end only with a
    // caption (the stripes alone leave gaps).
    int painted = 0;
    // Looks at the item's middle row from column 1 to 98, leaving out the outermost column on each
    // side where the edge may be uneven. That makes 98 pixels.
    for (int x = 14 + 1; x < 14 + 99; ++x)
        painted += isClear(image, x, 44 + 20) ? 0 : 1;
    QCOMPARE(painted == 98, !caption.isEmpty());
}

void TestSceneOverlays::warningStaysInsideTheOutline()
{
    OverlayFixture fixture;
    ItemGraphics *graphics = fixture.add(QRectF(10, 10, 100, 40));
    QPainterPath ellipse;
    ellipse.addEllipse(QRectF(0, 0, 100, 40));
    const QImage image = paintedWarning(graphics, ellipse, QStringLiteral("Warning"));
    // Inside the rectangle but outside the ellipse: the corners stay clear; outside the item too.
    QVERIFY(isClear(image, 14 + 1, 44 + 1));
    QVERIFY(isClear(image, 14 + 98, 44 + 38));
    for (int x = 0; x < 128; ++x) {
        // Two rows just above and below the item, which covers rows 44 to 83.
        QVERIFY(isClear(image, x, 44 - 2));
        QVERIFY(isClear(image, x, 44 + 42));
    }
    // The centre must be painted, or an empty picture would pass all the checks above.
    QVERIFY(!isClear(image, 14 + 50, 44 + 20));
}

void TestSceneOverlays::warningLeavesTheBorderBand()
{
    OverlayFixture fixture;
    ItemGraphics *graphics = fixture.add<ImageItem>(QRectF(10, 10, 100, 40));
    QVERIFY(graphics && graphics->isImageGraphics());
    auto *style = qobject_cast<DefaultItemStyle *>(graphics->item()->itemStyle());
    QVERIFY(style);
    fixture.project.suspendUndo();
    style->setBorderLineType(Qt::SolidLine);
    style->setBorderWidth(6);
    fixture.project.resumeUndo();
    QVERIFY(style->hasBorder());
    // The clip is the full rectangle, border included, so keeping the band free has to be the
    // overlay's own doing.
    const QImage image = paintedWarning(graphics, rectPath(QRectF(0, 0, 100, 40)), QStringLiteral("Warning"));
    // Nothing on the 6 wide band along the outline; the middle is painted.
    for (int x = 14; x < 114; ++x) {
        // The 6 wide band covers item rows 0 to 5 and 34 to 39; rows 2 and 37 lie well inside it.
        // The columns 2 and 97 below do the same for the sides.
        QVERIFY2(isClear(image, x, 44 + 2), qPrintable(QString::number(x)));
        QVERIFY2(isClear(image, x, 44 + 37), qPrintable(QString::number(x)));
    }
    for (int y = 44; y < 84; ++y) {
        QVERIFY(isClear(image, 14 + 2, y));
        QVERIFY(isClear(image, 14 + 97, y));
    }
    QVERIFY(!isClear(image, 14 + 50, 44 + 20));
}

void TestSceneOverlays::longCaptionEndsAtTheLowerBound()
{
    const QString caption(10000, QLatin1Char('W'));
    // No size in reach makes 10000 letters fit the width of 1000, so the fitting has to stop at
    // its lower bound, above 1 and at most 2.
    const double size = fittedTextPixelSize(caption, 56, 1000);
    QVERIFY(size > 1 && size <= 2);
    OverlayFixture fixture;
    ItemGraphics *graphics = fixture.add(QRectF(10, 10, 100, 40));
    QElapsedTimer clock;
    clock.start();
    // The picture itself isn't looked at; what counts is that fitting and painting such a caption
    // come to an end in reasonable time.
    paintedWarning(graphics, rectPath(QRectF(0, 0, 100, 40)), caption);
    QVERIFY(clock.elapsed() < 10000);
}

VELMORA_TEST_MAIN(TestSceneOverlays)
#include "tst_sceneoverlays.moc"
