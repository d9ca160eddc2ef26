// The tiles of the thumbnail grid: frame and item geometry, the caption pill (height, elision,
// tooltip, rebuilds, colours), the looks of the selected and hovered frames and of a placeholder,
// the placeholder's endless pulse, and the tile item's place in the tree.
#include "TestMain.h"

#include "GridTestSupport.h"
#include "ReferenceImage.h"

#include "core/UserDefault.h"
#include "graphics/GridCaptionGraphics.h"
#include "graphics/GridContainerGraphics.h"
#include "graphics/GridContainerLoadingGraphics.h"
#include "graphics/GridThumbGraphics.h"
#include "gui/ApplicationStyleLoader.h"
#include "gui/DocumentManager.h"
#include "util/AnimationTiming.h"

#include <QPropertyAnimation>
#include <QStyleOptionGraphicsItem>

#include <cmath>

using velmora::test::GridFixture;

namespace {

// The width of one cell when three columns share 370 units, about 123.33. The caption tests use it
// as the width available to a pill.
constexpr double kCellWidth = 370.0 / 3;

// An absolute tolerance, which also works for an expected value of 0, where the relative
// comparison behind QCOMPARE would demand an almost exact match.
bool near(double a, double b)
{
    return std::abs(a - b) <= 0.01;
}

// A picture of one item's own painting over `area` (item coordinates).
QImage renderItem(QGraphicsItem *item, const QRectF &area)
{
    // One pixel per item unit: an area of 101 x 61 gives an image of that size.
    QImage image(area.size().toSize(), QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing, true);
    // Puts the area's top left corner on pixel (0, 0). With an area starting at -4, item
    // coordinate 0 lands on pixel 4, the offset that the pixel checks count with.
    painter.translate(-area.topLeft());
    QStyleOptionGraphicsItem option;
    option.exposedRect = item->boundingRect();
    // Called directly and not through the scene, so child items and the item's own position and
    // opacity play no part in the picture.
    item->paint(&painter, &option, nullptr);
    return image;
}

} // namespace

class TestGridTiles : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void frameStandsOnTheAnchorLine();
    void framesFollowTheSelectionMode_data();
    void framesFollowTheSelectionMode();
    void pillSitsUnderTheFrame();
    void longCaptionIsElidedWithTooltip_data();
    void longCaptionIsElidedWithTooltip();
    void pillIsRebuiltOnlyOnChange();
    void captionColoursPerState_data();
    void captionColoursPerState();
    void frameLooks_data();
    void frameLooks();
    void placeholderLooks();
    void placeholderPulse();
    void placeholderFollowsStyleSwitches();
    void delegateItemOutsideAFrame();
};

// Runs once, before the first test, so the controller is there when the fixtures create their
// placeholders.
void TestGridTiles::initTestCase()
{
    // Placeholders follow the controller's style switches when it exists.
    DocumentManager::instance();
}

void TestGridTiles::init()
{
    setAnimationTimeFactorForTesting(1.0);
    // Pins the style for each test, as the placeholders' pulse target depends on it: 0.3 with the
    // default style, 0.8 otherwise.
    ApplicationStyleLoader::setCurrentStyleIsDefaultForTesting(true);
}

void TestGridTiles::cleanup()
{
    setAnimationTimeFactorForTesting(1.0);
    // nullopt lifts the override altogether, unlike false, which would force the other style.
    ApplicationStyleLoader::setCurrentStyleIsDefaultForTesting(std::nullopt);
    // Tiles scheduled for deletion go now, so none of them lives on into the next test.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

void TestGridTiles::frameStandsOnTheAnchorLine()
{
    GridFixture f;
    f.load(1);
    GridContainerGraphics *container = f.grid->containers().first();
    container->layoutInCell(QPointF(60, 100), QSizeF(50, 50), 120, 0);
    GridThumbGraphics *frame = container->thumb();
    // The 50 x 50 item gets a margin of 4 on each side, which makes the frame 58 x 58 and puts the
    // item at (4, 4) inside it.
    QCOMPARE(frame->rect(), QRectF(0, 0, 58, 58));
    // The given point is the middle of the frame's lower edge: 60 - 58 / 2 = 31 across and 100 -
    // 58 = 42 down.
    QCOMPARE(frame->pos(), QPointF(60 - 29, 100 - 58));
    QCOMPARE(container->item()->pos(), QPointF(4, 4));
    QCOMPARE(container->item()->rect(), QRectF(0, 0, 50, 50));
    // The frame keeps its screen size at every view zoom.
    QVERIFY(frame->flags() & QGraphicsItem::ItemIgnoresTransformations);
    // The container paints nothing itself; the visible parts are its frame and caption.
    QVERIFY(container->flags() & QGraphicsItem::ItemHasNoContents);
}

void TestGridTiles::framesFollowTheSelectionMode_data()
{
    QTest::addColumn<int>("mode");
    QTest::addColumn<bool>("selectable");
    QTest::addColumn<bool>("rubberBand");
    QTest::newRow("none") << 0 << false << false;
    QTest::newRow("single") << 1 << true << false;
    QTest::newRow("multiple") << 2 << true << true;
}

void TestGridTiles::framesFollowTheSelectionMode()
{
    QFETCH(int, mode);
    QFETCH(bool, selectable);
    QFETCH(bool, rubberBand);
    GridFixture f;
    // Set before loading, so that the frames are created under the mode being tested.
    f.grid->setSelectionMode(mode);
    f.load(2);
    QCOMPARE(bool(f.grid->containers().at(1)->thumb()->flags() & QGraphicsItem::ItemIsSelectable),
             selectable);
    // Dragging a rubber band needs several tiles to be selectable at once, so single selection
    // leaves it off although its frames are selectable.
    QCOMPARE(f.view.isRubberBandEnabled(), rubberBand);
}

void TestGridTiles::pillSitsUnderTheFrame()
{
    GridFixture f;
    // The third option switches the captions on. Only tile 0 gets a text, which leaves tile 1 as
    // the case without one.
    f.grid->setItemOptions(false, false, true);
    f.delegate.captions = {{0, QStringLiteral("Summer")}};
    f.load(2);
    GridContainerGraphics *container = f.grid->containers().at(0);
    GridCaptionGraphics *caption = container->captionItem();
    QVERIFY(caption->isVisible());
    QVERIFY(caption->hasPill());
    QCOMPARE(caption->shownText(), QStringLiteral("Summer"));
    // The pill's rectangle is in the caption's own coordinates, whose origin lies on the frame's
    // lower edge in the middle of the cell. Its horizontal centre is therefore 0, and it begins 5
    // below the frame.
    QVERIFY(near(caption->pillRect().top(), 5));
    // The caption row is 30 high and the pill 10 less; pillIsRebuiltOnlyOnChange() gets 30 from a
    // row of 40 in the same way.
    QVERIFY(near(caption->pillRect().height(), 20));
    QVERIFY(near(caption->pillRect().center().x(), 0));
    GridThumbGraphics *frame = container->thumb();
    QVERIFY(near(caption->pos().y(), frame->pos().y() + frame->rect().height()));
    QVERIFY(near(caption->pos().x(), kCellWidth / 2));
    QVERIFY(container->toolTip().isEmpty());
    // Without a caption text the pill is hidden; with the caption row at 0 as well.
    QVERIFY(!f.grid->containers().at(1)->captionItem()->isVisible());
    // A negative height is raised to 0 and not stored, and at 0 the pill itself is dropped, not
    // just hidden.
    f.grid->setCaptionHeight(-5);
    QCOMPARE(f.grid->captionHeight(), 0.0);
    QVERIFY(!caption->isVisible());
    QVERIFY(!caption->hasPill());
}

void TestGridTiles::longCaptionIsElidedWithTooltip_data()
{
    QTest::addColumn<QString>("text");
    QTest::newRow("long") << QStringLiteral("Holidays at the lake with the whole family, summer 2026");
    QTest::newRow("10000 characters") << QString(10000, QLatin1Char('x'));
    QTest::newRow("line breaks") << QStringLiteral("first line\nsecond line\nthird line and more text here");
}

void TestGridTiles::longCaptionIsElidedWithTooltip()
{
    QFETCH(QString, text);
    GridFixture f;
    f.grid->setItemOptions(false, false, true);
    f.delegate.captions = {{0, text}};
    f.load(1);
    GridContainerGraphics *container = f.grid->containers().at(0);
    GridCaptionGraphics *caption = container->captionItem();
    const QString shown = caption->shownText();
    // The rows differ in what they strain: ordinary length, extreme length without a place to
    // break, and line breaks that must not make the pill taller.
    QVERIFY(!shown.isEmpty());
    QVERIFY(shown.contains(QChar(0x2026)));
    QVERIFY(!shown.contains(QLatin1Char('\n')));
    // Shortened in the middle: both ends stay.
    QVERIFY(shown.startsWith(text.left(2)));
    QVERIFY(shown.endsWith(text.right(2)));
    const QFontMetricsF metrics(f.grid->captionFont());
    // The text has 8 less than the cell, about 115.33, while the pill around it may use the full
    // cell width. The 0.01 allows for rounding.
    QVERIFY(metrics.boundingRect(shown).width() <= kCellWidth - 8 + 0.01);
    QVERIFY(metrics.height() <= caption->pillRect().height() + 0.01);
    QVERIFY(caption->pillRect().width() <= kCellWidth + 0.01);
    // The tooltip carries the full text, with its line breaks turned into spaces.
    QCOMPARE(container->toolTip(), QString(text).replace(QLatin1Char('\n'), QLatin1Char(' ')));

    f.delegate.captions = {{0, QStringLiteral("Lake")}};
    // updateCaption() asks the delegate for the text again, so a changed caption takes effect
    // without a reload. One that fits also clears the tooltip left by the long one.
    caption->updateCaption(kCellWidth, 30);
    QCOMPARE(caption->shownText(), QStringLiteral("Lake"));
    QVERIFY(container->toolTip().isEmpty());
}

void TestGridTiles::pillIsRebuiltOnlyOnChange()
{
    GridFixture f;
    f.grid->setItemOptions(false, false, true);
    f.delegate.captions = {{0, QStringLiteral("Lake")}};
    f.load(1);
    GridCaptionGraphics *caption = f.grid->containers().at(0)->captionItem();
    // The counter only grows, so each later comparison tells whether the step before it built a
    // pill: loading makes the first.
    QCOMPARE(caption->pillBuilds(), 1);
    caption->updateCaption(kCellWidth, 30);
    // Neither the same size again nor a full layout pass may build a pill, since text and geometry
    // are unchanged.
    f.grid->updateLayout(false);
    QCOMPARE(caption->pillBuilds(), 1);
    // Another cell width with a caption that still fits gives the same pill.
    caption->updateCaption(kCellWidth + 40, 30);
    QCOMPARE(caption->pillBuilds(), 1);
    // A taller caption row in a cell of the same width gives a taller pill.
    caption->updateCaption(kCellWidth, 40);
    QCOMPARE(caption->pillBuilds(), 2);
    // The row grew from 30 to 40, so the pill grew from 20 to 30.
    QVERIFY(near(caption->pillRect().height(), 30));
    f.delegate.captions = {{0, QStringLiteral("Lakes")}};
    caption->updateCaption(kCellWidth, 40);
    // A new text of almost the same length still counts as a change, at an unchanged size.
    QCOMPARE(caption->pillBuilds(), 3);
}

void TestGridTiles::captionColoursPerState_data()
{
    QTest::addColumn<bool>("selected");
    QTest::addColumn<bool>("hovered");
    QTest::addColumn<QColor>("fill");
    QTest::addColumn<QColor>("text");
    // Has to match the selection colour that captionColoursPerState() passes to setTileStyle().
    const QColor selection(0x12, 0x80, 0xE0);
    QTest::newRow("selected") << true << false << selection << QColor(Qt::white);
    // Selection wins over hovering when both apply.
    QTest::newRow("selected and hovered") << true << true << selection << QColor(Qt::white);
    QTest::newRow("hovered") << false << true << QColor(Qt::darkGray) << QColor(Qt::white);
    // An ordinary tile has no visible pill, so its text takes the grid's foreground colour in
    // place of white.
    QTest::newRow("neither") << false << false << QColor(Qt::transparent)
                             << UserDefault::gridForeGroundColor();
}

void TestGridTiles::captionColoursPerState()
{
    QFETCH(bool, selected);
    QFETCH(bool, hovered);
    QFETCH(QColor, fill);
    QFETCH(QColor, text);
    GridFixture f;
    f.grid->setTileStyle(QColor(0x12, 0x80, 0xE0), f.grid->captionFont(), Qt::transparent, false);
    f.grid->setItemOptions(false, false, true);
    f.delegate.captions = {{0, QStringLiteral("Lake")}};
    f.load(1);
    GridContainerGraphics *container = f.grid->containers().at(0);
    container->setSelected(selected, false);
    container->setHovered(hovered);
    QCOMPARE(container->isSelected(), selected);
    QCOMPARE(container->captionItem()->fillColor(), fill);
    QCOMPARE(container->captionItem()->textColor(), text);
    // The pill is painted in the fill colour.
    if (fill.alpha() == 255) {
        GridCaptionGraphics *caption = container->captionItem();
        const QRectF pill = caption->pillRect();
        const QImage image = renderItem(caption, pill.adjusted(-2, -2, 2, 2));
        // The picture has a margin of 2 around the pill, so column 3 lies just inside its left
        // edge. At half height a rounded corner does not reach it, and it is left of the text.
        QCOMPARE(image.pixelColor(3, int(image.height() / 2)).rgb(), fill.rgb());
    }
}

void TestGridTiles::frameLooks_data()
{
    QTest::addColumn<bool>("selected");
    QTest::addColumn<QString>("reference");
    QTest::newRow("selected") << true << QStringLiteral("graphics/reference/grid_frame_selected.png");
    QTest::newRow("hovered") << false << QStringLiteral("graphics/reference/grid_frame_hovered.png");
}

void TestGridTiles::frameLooks()
{
    QFETCH(bool, selected);
    QFETCH(QString, reference);
    GridFixture f;
    f.grid->setTileStyle(QColor(0xFF, 0x60, 0x14), f.grid->captionFont(), Qt::transparent, false);
    f.delegate.nullItems = true;
    f.load(1);
    GridContainerGraphics *container = f.grid->containers().at(0);
    // A 50 x 50 item gives a frame of 58 x 58; the picture adds 4 on each side, hence 66 x 66.
    container->layoutInCell(QPointF(40, 70), QSizeF(50, 50), 80, 0);
    if (selected)
        container->setSelected(true, false);
    else
        container->setHovered(true);
    GridThumbGraphics *frame = container->thumb();
    const QImage image = renderItem(frame, QRectF(-4, -4, 66, 66));
    VELMORA_COMPARE_REFERENCE(image, reference);
    // The inside stays clear with a transparent selection fill.
    QCOMPARE(image.pixelColor(33, 33).alpha(), 0);
    // The line runs inside the bounding rectangle (-0.5 ... 58.5), shrunk by half its width: 3 wide
    // when selected (x -0.5 ... 2.5), 2 when hovered (-0.5 ... 1.5); 4 is the picture's offset.
    QVERIFY(image.pixelColor(4, 33).alpha() > 200);
    // First column clear of the line: selected, the line ends at 2.5 + 4 = 6.5 and column 8 is
    // tested; hovered, it ends at 1.5 + 4 = 5.5 and column 7 is tested.
    QCOMPARE(image.pixelColor(selected ? 8 : 7, 33).alpha(), 0);
}

void TestGridTiles::placeholderLooks()
{
    GridFixture f;
    GridContainerLoadingGraphics *placeholder = f.grid->placeholders().first();
    // A running pulse would change the gradient position with time, so it is stopped before the
    // position is fixed at 1.0 and the picture taken.
    placeholder->pulseAnimation()->stop();
    GridGraphics::placeItem(placeholder, QRectF(0, 0, 100, 60));
    placeholder->setGradientPos(1.0);
    // The bounding rectangle is half a unit larger than 100 x 60 on each side, which gives whole
    // pixels, 101 x 61.
    const QImage image = renderItem(placeholder, QRectF(-0.5, -0.5, 101, 61));
    VELMORA_COMPARE_REFERENCE(image, QStringLiteral("graphics/reference/grid_placeholder.png"));
    // A square of side 0.8 x 61 = 48.8 around the centre (50, 30) of the bounding rectangle.
    const QColor fill(0xE4, 0xE4, 0xE4);
    QCOMPARE(image.pixelColor(50, 30).rgb(), fill.rgb());
    // Half the side is 24.4, so 23 from the centre is still filled and 26 is clear, in both
    // directions.
    QCOMPARE(image.pixelColor(50, 30 - 23).rgb(), fill.rgb());
    QCOMPARE(image.pixelColor(50, 30 - 26).alpha(), 0);
    QCOMPARE(image.pixelColor(50 + 26, 30).alpha(), 0);
    QCOMPARE(image.pixelColor(50 + 23, 30).rgb(), fill.rgb());
}

void TestGridTiles::placeholderPulse()
{
    // Set before the fixture creates its placeholders, so that the pulse is short from the start
    // and five swings fit well into the wait below.
    setAnimationTimeFactorForTesting(0.02);
    GridFixture f;
    GridContainerLoadingGraphics *placeholder = f.grid->placeholders().first();
    QPropertyAnimation *pulse = placeholder->pulseAnimation();
    // The default (dark) style: the first swing still rises to 0.8.
    QCOMPARE(pulse->endValue().toDouble(), 0.8);
    // The running swing and the target for later rises are separate values: the end value is still
    // 0.8 while the style's own target is already 0.3.
    QCOMPARE(placeholder->pulseTo(), 0.3);
    QCOMPARE(pulse->easingCurve().type(), QEasingCurve::InOutCubic);
    QList<double> ends;
    double highest = 0;
    // The placeholder's own handler was connected earlier and Qt calls slots in the order of
    // connection, so the end value read here is already the next target: the first entry is 0, not
    // 0.8.
    QObject::connect(pulse, &QPropertyAnimation::finished, pulse,
                     [&] { ends.append(pulse->endValue().toDouble()); });
    // The first swing rises to 0.8 and the second falls from there. Peaks are therefore recorded
    // only after two swings have finished, when the style's 0.3 has to be the limit.
    QObject::connect(pulse, &QPropertyAnimation::valueChanged, pulse, [&](const QVariant &value) {
        if (ends.size() >= 2)
            highest = std::max(highest, value.toDouble());
    });
    QVERIFY(QTest::qWaitFor([&] { return ends.size() >= 5; }, 5000));
    // After each reversal the next target: down to 0, up to the style's 0.3, down, up ...
    QCOMPARE(ends.mid(0, 4), (QList<double>{0.0, 0.3, 0.0, 0.3}));
    // The small allowance covers rounding in the interpolation.
    QVERIFY(highest <= 0.3 + 1e-9);
    // Hidden all along, the pulse never stops.
    QVERIFY(!placeholder->isVisible());
    QCOMPARE(pulse->state(), QAbstractAnimation::Running);
}

void TestGridTiles::placeholderFollowsStyleSwitches()
{
    GridFixture f;
    GridContainerLoadingGraphics *placeholder = f.grid->placeholders().last();
    QCOMPARE(placeholder->pulseTo(), 0.3);
    // The override alone tells the placeholder nothing; it reads the style again when the
    // controller's signal is emitted.
    ApplicationStyleLoader::setCurrentStyleIsDefaultForTesting(false);
    emit DocumentManager::instance()->applicationStyleChanged();
    QCOMPARE(placeholder->pulseTo(), 0.8);
    ApplicationStyleLoader::setCurrentStyleIsDefaultForTesting(true);
    emit DocumentManager::instance()->applicationStyleChanged();
    QCOMPARE(placeholder->pulseTo(), 0.3);
    // A restart runs the pulse again from where it is.
    placeholder->restartAnimation();
    QCOMPARE(placeholder->pulseAnimation()->state(), QAbstractAnimation::Running);
}

void TestGridTiles::delegateItemOutsideAFrame()
{
    GridFixture f;
    f.load(3);
    // The item knows the grid but has no frame around it, so it finds no container. The 5 given to
    // the constructor does not serve as its grid index.
    GridDelegateItem loose(5, f.grid);
    QVERIFY(loose.gridContainer() == nullptr);
    QCOMPARE(loose.gridIndex(), -1);
    // In a frame without a container.
    GridThumbGraphics orphanFrame(nullptr, true);
    // Allocated on the heap because the frame is its parent item and deletes it. The frame was
    // built without a container, so the search upwards ends there.
    auto *framed = new GridDelegateItem(6, f.grid, &orphanFrame);
    QVERIFY(framed->gridContainer() == nullptr);
    QCOMPARE(framed->gridIndex(), -1);
    // Inside a tile.
    GridDelegateItem *tile = f.grid->itemAt(2);
    QCOMPARE(tile->gridContainer(), f.grid->containers().at(2));
    // The index comes from the container's place in the grid, so it is known only to an item that
    // sits in a tile.
    QCOMPARE(tile->gridIndex(), 2);
    // Without a grid nothing zooms and no layout is asked for.
    GridDelegateItem gridless(0, nullptr);
    QVERIFY(!gridless.isGridZooming());
    // Has to return quietly with a null grid. There is nothing to compare; reaching the next line
    // is the check.
    gridless.requestLayoutUpdate();
    QVERIFY(gridless.dragPixmap(50).isNull());
    // The base item has no picture of its own, so it reports a square and gives a null drag
    // pixmap.
    QCOMPARE(gridless.aspectRatio(), 1.0);
}

VELMORA_TEST_MAIN(TestGridTiles)
#include "tst_gridtiles.moc"
