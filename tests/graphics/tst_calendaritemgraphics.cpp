// When the month grid of a calendar page is painted: never without a grid style or while the
// view animates, directly in render scenes and outside the overview, and in the overview through
// a bitmap of the on-screen size that is rendered again only when that size or the calendar, its
// style or the theme pack changes.
#include "CalendarFixture.h"
#include "TestMain.h"

#include "graphics/CalendarItemGraphics.h"
#include "graphics/GraphicsScene.h"
#include "model/AttributeValue.h"
#include "model/Calendar.h"
#include "model/CalendarItem.h"
#include "model/CalendarPageSheet.h"
#include "model/ProductAttributeKey.h"
#include "model/Project.h"
#include "model/PropertyKeys.h"

#include <QPainter>

using namespace velmora::test;

namespace {

struct CalendarTree
{
    // Each test declares the tree before its scenes, so the scenes and the graphics in them are
    // destroyed first, while the calendar they show still exists.
    explicit CalendarTree(const QString &style = QStringLiteral("bottomBig"))
    {
        calendar.chooseStyle(style);
        calendar.addPages(2);
    }
    CalendarItem *item() const { return calendar.page(1)->calendarItem(); }
    // Graphics belong to one scene, so calling this for two scenes gives two separate graphics of
    // the same item. Adding the page's graphics brings the item's along. The result is null if the
    // item's graphics are of another type, which callers check.
    CalendarItemGraphics *graphicsIn(GraphicsScene &scene)
    {
        scene.addItem(calendar.page(1)->graphics(&scene));
        return dynamic_cast<CalendarItemGraphics *>(item()->graphics(&scene));
    }
    CalendarProject calendar;
};

// Paints the graphics alone at `scale` device pixels per millimetre, moved by `shift`; the number
// of pixels that are not white.
int paintAlone(CalendarItemGraphics *graphics, double scale, const QPointF &shift = QPointF())
{
    // Only 400 × 400 pixels are counted; what falls outside is cut off. A caller that compares
    // counts has to choose a scale at which the item fits.
    QImage image(400, 400, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::white);
    QPainter painter(&image);
    // The transformations act on the item in reverse order: its top-left corner goes to the
    // origin, then it is scaled, then moved. The shift is therefore in device pixels, and (17, 9)
    // puts the corner at pixel (17, 9) at any scale.
    painter.translate(shift);
    painter.scale(scale, scale);
    painter.translate(-graphics->boundingRect().topLeft());
    // Called directly, without the scene's drawing, so the painter's transform is the only source
    // for the on-screen size.
    graphics->paint(&painter, nullptr, nullptr);
    painter.end();
    int count = 0;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x)
            count += image.pixel(x, y) != qRgb(255, 255, 255);
    }
    return count;
}

} // namespace

class TestCalendarItemGraphics : public QObject
{
    Q_OBJECT

private slots:
    void whenTheGridIsPainted_data();
    void whenTheGridIsPainted();
    void overviewBitmap();
    void bitmapIsRenderedAgain_data();
    void bitmapIsRenderedAgain();
    void bitmapSize_data();
    void bitmapSize();
    void itemOnASheetWithoutCalendar();
};

void TestCalendarItemGraphics::whenTheGridIsPainted_data()
{
    QTest::addColumn<QString>("style");
    QTest::addColumn<int>("context");
    QTest::addColumn<int>("mode");
    QTest::addColumn<bool>("animating");
    QTest::addColumn<bool>("painted");
    QTest::addColumn<bool>("cached");
    // The display mode matters only in the editor rows; the render contexts pass 0 for it. Of all
    // rows only the overview expects a bitmap.
    const int editor = GraphicsScene::EditorContext;
    QTest::newRow("order PDF") << "bottomBig" << int(GraphicsScene::OrderPdfContext) << 0 << false << true
                               << false;
    QTest::newRow("thumbnail") << "bottomBig" << int(GraphicsScene::ThumbnailContext) << 0 << false << true
                               << false;
    QTest::newRow("single sheet") << "bottomBig" << editor << int(GraphicsScene::SingleSheetMode) << false
                                  << true << false;
    QTest::newRow("effect mode") << "bottomBig" << editor << int(GraphicsScene::EffectMode) << false << true
                                 << false;
    QTest::newRow("overview") << "bottomBig" << editor << int(GraphicsScene::OverviewMode) << false << true
                              << true;
    QTest::newRow("animating") << "bottomBig" << editor << int(GraphicsScene::SingleSheetMode) << true
                               << false << false;
    QTest::newRow("style without grid")
        << "none" << editor << int(GraphicsScene::SingleSheetMode) << false << false << false;
}

void TestCalendarItemGraphics::whenTheGridIsPainted()
{
    QFETCH(QString, style);
    QFETCH(int, context);
    QFETCH(int, mode);
    QFETCH(bool, animating);
    QFETCH(bool, painted);
    QFETCH(bool, cached);
    CalendarTree tree(style);
    GraphicsScene scene(context);
    // Mode and animation state are in place before the graphics are created, so the single paint
    // below already sees the final state.
    scene.setDisplayMode(mode);
    scene.setAnimationRunningForTesting(animating);
    CalendarItemGraphics *graphics = tree.graphicsIn(scene);
    QVERIFY(graphics);
    // Holds in every row, also where nothing is painted: the shape spans the whole rectangle
    // whether or not there is a grid to see.
    QCOMPARE(graphics->shape().boundingRect(), graphics->boundingRect());
    QCOMPARE(paintAlone(graphics, 1) > 0, painted);
    // Has to come after the painting, since it is the painting that creates the bitmap.
    QCOMPARE(!graphics->cachedPixmap().isNull(), cached);
}

void TestCalendarItemGraphics::overviewBitmap()
{
    CalendarTree tree;
    GraphicsScene direct(GraphicsScene::EditorContext);
    direct.setDisplayMode(GraphicsScene::SingleSheetMode);
    GraphicsScene overview(GraphicsScene::EditorContext);
    overview.setDisplayMode(GraphicsScene::OverviewMode);
    CalendarItemGraphics *painted = tree.graphicsIn(direct);
    CalendarItemGraphics *cached = tree.graphicsIn(overview);
    QVERIFY(painted && cached);
    // The longer side becomes 380 pixels, which leaves the whole item inside the 400 pixel image.
    // An item 200 long, for instance, is painted at a scale of 1.9.
    const double scale = 380 / std::max(cached->boundingRect().width(), cached->boundingRect().height());
    const int directPixels = paintAlone(painted, scale);
    const int cachedPixels = paintAlone(cached, scale);
    // The bitmap has the on-screen size and shows the same grid.
    const QSizeF onScreen = cached->boundingRect().size() * scale;
    // One pixel of tolerance, because the on-screen size is fractional and a bitmap's is not.
    QVERIFY(std::abs(cached->cachedPixmap().width() - onScreen.width()) <= 1);
    QVERIFY(std::abs(cached->cachedPixmap().height() - onScreen.height()) <= 1);
    QVERIFY(directPixels > 0);
    // The counts cannot be expected to match exactly, as thin lines and text come out slightly
    // differently through a bitmap. Less than a tenth may differ: for 5000 direct pixels, fewer
    // than 500.
    QVERIFY2(std::abs(cachedPixels - directPixels) < directPixels / 10,
             qPrintable(QStringLiteral("%1 %2").arg(cachedPixels).arg(directPixels)));
}

void TestCalendarItemGraphics::bitmapIsRenderedAgain_data()
{
    QTest::addColumn<QString>("change");
    QTest::addColumn<bool>("renderedAgain");
    QTest::newRow("scroll") << "scroll" << false;
    QTest::newRow("zoom") << "zoom" << true;
    QTest::newRow("calendar change") << "calendar" << true;
    QTest::newRow("animation state") << "animationStateChanged" << true;
    QTest::newRow("calendar style") << "calendarStyle" << true;
    QTest::newRow("theme pack") << "thempack" << true;
    QTest::newRow("unrelated project change") << "other" << false;
}

void TestCalendarItemGraphics::bitmapIsRenderedAgain()
{
    QFETCH(QString, change);
    QFETCH(bool, renderedAgain);
    CalendarTree tree;
    GraphicsScene scene(GraphicsScene::EditorContext);
    scene.setDisplayMode(GraphicsScene::OverviewMode);
    CalendarItemGraphics *graphics = tree.graphicsIn(scene);
    QVERIFY(graphics);
    paintAlone(graphics, 1);
    // The key identifies a pixmap's contents and changes when a new one takes its place, so
    // comparing keys reveals a new rendering even if it looks the same.
    const qint64 before = graphics->cachedPixmap().cacheKey();
    QVERIFY(!graphics->cachedPixmap().isNull());

    Project &project = tree.calendar.project;
    double scale = 1;
    QPointF shift;
    if (change == QLatin1String("scroll")) {
        // Moves the item on screen without changing its size, so the existing bitmap still fits.
        shift = QPointF(17, 9);
    } else if (change == QLatin1String("zoom")) {
        scale = 1.5;
    } else if (change == QLatin1String("calendar")) {
        project.suspendUndo();
        tree.calendar.calendar->setHeaderColor(QColor(Qt::red));
        project.resumeUndo();
    } else if (change == QLatin1String("animationStateChanged")) {
        // The signal is emitted by hand with empty values: nothing in the project really changes,
        // so the reaction depends on the key alone.
        emit project.propertyDidChange(&project, PropertyKey::animationStateChanged, QVariant(), QVariant());
    } else if (change == QLatin1String("calendarStyle")) {
        const QPointF staleAt(1, 2);
        // A position the item does not have, so the comparison after the style change shows that
        // the graphics were really placed anew.
        graphics->setPos(staleAt);
        tree.calendar.chooseStyle(QStringLiteral("bottomShort"));
        // The style's rectangle places the graphics.
        QCOMPARE(graphics->pos(), tree.item()->pos());
    } else if (change == QLatin1String("thempack")) {
        emit project.thempackChanged();
    } else {
        // The counterpart of the animation case: the same signal with a key that does not concern
        // the calendar must leave the bitmap alone.
        emit project.propertyDidChange(&project, PropertyKey::pos, QVariant(), QVariant());
    }
    // A relevant project change drops the bitmap at once, before the next paint. Scroll and zoom
    // are left out because they exist only in the painter's transform and cannot be noticed until
    // the graphics are painted.
    if (change != QLatin1String("scroll") && change != QLatin1String("zoom"))
        QCOMPARE(graphics->cachedPixmap().isNull(), renderedAgain);
    paintAlone(graphics, scale, shift);
    QCOMPARE(graphics->cachedPixmap().cacheKey() != before, renderedAgain);
}

void TestCalendarItemGraphics::bitmapSize_data()
{
    QTest::addColumn<QSizeF>("sceneSize");
    QTest::addColumn<QSizeF>("deviceSize");
    QTest::addColumn<QSize>("expected");
    QTest::newRow("on-screen size") << QSizeF(200, 100) << QSizeF(400, 200) << QSize(400, 200);
    // Both sides shrink by the same factor until the longer one is 4000. 20000 × 10000 is
    // multiplied by 0.2, and the tall row turns 9000 × 27000 into 1333 × 4000, with 1333.3
    // rounded.
    QTest::newRow("capped at 4000") << QSizeF(200, 100) << QSizeF(20000, 10000) << QSize(4000, 2000);
    QTest::newRow("capped tall") << QSizeF(100, 300) << QSizeF(9000, 27000) << QSize(1333, 4000);
    // `QSize()` is -1 × -1, not 0 × 0, so these rows ask for an invalid size as the sign that no
    // bitmap can be made.
    QTest::newRow("nothing on screen") << QSizeF(200, 100) << QSizeF(0, 0) << QSize();
    QTest::newRow("item without size") << QSizeF(0, 0) << QSizeF(400, 200) << QSize();
    QTest::newRow("not a number") << QSizeF(200, 100) << QSizeF(std::nan(""), 200) << QSize();
}

void TestCalendarItemGraphics::bitmapSize()
{
    QFETCH(QSizeF, sceneSize);
    QFETCH(QSizeF, deviceSize);
    QFETCH(QSize, expected);
    QCOMPARE(CalendarItemGraphics::overviewPixmapSize(sceneSize, deviceSize), expected);
}

void TestCalendarItemGraphics::itemOnASheetWithoutCalendar()
{
    // A grid item on a sheet that is no month page, and one without calendar: nothing drawn.
    auto product = makeProductOfKind(5);
    Project project;
    // The project gets a bare pointer. The product is declared first and so outlives the project,
    // and it is detached again at the end.
    project.setProduct(product.get());
    auto *page = new CalendarPageSheet;
    page->initialize(Sheet::CalenderPage, QSizeF(200, 100), QRectF(3, 3, 194, 94));
    project.addSheet(page);
    project.connectToRoot();
    GraphicsScene scene(GraphicsScene::EditorContext);
    scene.setDisplayMode(GraphicsScene::OverviewMode);
    scene.addItem(page->graphics(&scene));
    // Such a page may have no calendar item at all. The checks inside are then skipped, and the
    // loose item below still covers the case without a calendar.
    CalendarItem *item = page->calendarItem();
    if (item) {
        auto *graphics = dynamic_cast<CalendarItemGraphics *>(item->graphics(&scene));
        QVERIFY(graphics);
        QCOMPARE(paintAlone(graphics, 1), 0);
        // In overview mode a bitmap would normally be made, so its absence shows that the painting
        // stopped before that step.
        QVERIFY(graphics->cachedPixmap().isNull());
    }
    CalendarItem loose;
    loose.initialize(QPointF(), QSizeF(50, 50));
    // Built on the stack and never added to the scene, which would otherwise take ownership. It is
    // destroyed before the item and the scene it refers to.
    CalendarItemGraphics graphics(&loose, &scene);
    QCOMPARE(paintAlone(&graphics, 1), 0);
    project.setProduct(nullptr);
}

VELMORA_TEST_MAIN(TestCalendarItemGraphics)
#include "tst_calendaritemgraphics.moc"
