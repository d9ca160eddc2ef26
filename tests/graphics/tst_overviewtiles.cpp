// Overview tiles: the picture area, caption anchor and outline of a placed tile, its gaps and
// add-page buttons, the automatic-layout rows, the tool bar widget over the selected or hovered
// tile, and the tile's input (sheet drags, double clicks, the move cursor).
#include "ProductFixture.h"
#include "TestMain.h"

#include "core/UserDefault.h"
#include "graphics/AddPageGraphicsPathItem.h"
#include "graphics/AutoLayoutButtonGraphicsItem.h"
#include "graphics/DrawingView.h"
#include "graphics/GraphicsScene.h"
#include "graphics/ItemGraphics.h"
#include "graphics/OverviewDisplayGraphics.h"
#include "graphics/PreviewSheetCaptionGraphics.h"
#include "graphics/PreviewSheetGapGraphics.h"
#include "graphics/PreviewSheetGraphics.h"
#include "graphics/PreviewSheetThumbGraphics.h"
#include "graphics/SheetOrbit.h"
#include "graphics/SheetWidget.h"
#include "gui/ActionHandler.h"
#include "gui/DocumentManager.h"
#include "gui/SvgImageButton.h"
#include "model/DoublePageSheet.h"
#include "model/ImageItem.h"
#include "model/Layer.h"
#include "model/Project.h"
#include "model/Sheet.h"
#include "model/ThemePack.h"
#include "services/GoogleAnalyticsManager.h"
#include "util/DragManager.h"
#include "util/DragMimeData.h"

#include <QApplication>
#include <QFontMetrics>
#include <QGraphicsSceneMouseEvent>
#include <QPainter>
#include <QScrollBar>
#include <QSignalSpy>
#include <QStyleOptionGraphicsItem>

#include <algorithm>
#include <cmath>
#include <memory>

using namespace velmora::test;

namespace {

constexpr int kBook = 1;
constexpr int kWired = 4;

// A wire-bound book (sheets from index 1 on may be added and moved; double pages may be removed
// while 16 pages remain) of `count` double pages of 210 × 297, shown in a 1000-wide view.
struct TileFixture
{
    // Builds the whole stage for one test: product, project, view, then a layout at a fixed size.
    // `count` must be at least 1, as the first sheet becomes the current one. `firstType` concerns
    // sheet 0 alone: any type but DoublePage makes it a plain Sheet, which is how tests get a
    // cover; the rest stay double pages.
    explicit TileFixture(int count, int kind = kWired, int firstType = Sheet::DoublePage)
    {
        product = makeProductOfKind(kind);
        project.setProduct(product.get());
        for (int i = 0; i < count; ++i) {
            // Double pages count two pages each.
            Sheet *sheet = i == 0 && firstType != Sheet::DoublePage ? new Sheet : new DoublePageSheet;
            sheet->initialize(i == 0 ? firstType : int(Sheet::DoublePage), QSizeF(210, 297),
                              QRectF(0, 0, 210, 297));
            project.addSheet(sheet);
        }
        project.setCurrentSheet(project.sheets().constFirst());
        project.connectToRoot();
        view = std::make_unique<DrawingView>(&project);
        scene = view->graphicsScene();
        overview = scene->overviewDisplay();
        scene->setDisplayMode(GraphicsScene::OverviewMode, true);
        // The scroll bar's width is added on top, so that about 1000 are left for the tiles when
        // the vertical bar shows.
        view->resize(1000 + view->verticalScrollBar()->sizeHint().width(), 800);
        view->show();
        // Kept as a flag because a QVERIFY here would leave the constructor and not the test.
        // Tests that need the window on screen check it first.
        exposed = QTest::qWaitForWindowExposed(view.get());
        // Laying out at an explicit 1000 makes every expected number below independent of the
        // window the platform really gave. Four cells of 214 and the three gaps of 28 between them
        // take 940; a fifth column would need 242 more, so a row holds four tiles.
        overview->layout(QSize(1000, 800), 1.0);
    }
    ~TileFixture()
    {
        // The view goes first, while project and product are still whole; `scene` and `overview`
        // point into it and dangle from here on. The project then lets go of the product, which it
        // holds as a plain pointer.
        view.reset();
        project.setProduct(nullptr);
    }
    PreviewSheetGraphics *tile(int index) const { return overview->previewSheetForIndex(index); }
    // Sets the hover state directly, so that the tests do not depend on where the platform's mouse
    // pointer is. The item must be a HoverGraphics, as tiles and gaps are, since the cast's result
    // is used unchecked. The second argument is required by the call and its value is dropped.
    void hover(QGraphicsItem *item, bool on)
    {
        bool again = false;
        dynamic_cast<HoverGraphics *>(item)->setHovered(on, again);
    }
    // The states of a tile's outline and caption tests: 0 plain, 1 hovered, 2 selected.
    static void addTileStates()
    {
        QTest::addColumn<int>("state");
        QTest::newRow("plain") << 0;
        QTest::newRow("hovered") << 1;
        QTest::newRow("selected") << 2;
    }
    // Expects a fresh tile: state 0 changes nothing, so a tile that was hovered or selected before
    // would stay that way.
    void putInState(PreviewSheetGraphics *tile, int state)
    {
        if (state == 1)
            hover(tile, true);
        if (state == 2)
            tile->setSelected(true);
    }
    // The tiles that have a tool bar widget.
    QList<int> widgetTiles() const
    {
        // Collects every tile with a widget instead of stopping at the first, so a comparison with
        // the expected list also notices a widget too many.
        QList<int> tiles;
        for (PreviewSheetGraphics *t : overview->previewSheets()) {
            if (t->sheetWidget())
                tiles.append(t->index());
        }
        return tiles;
    }

    std::unique_ptr<Product> product;
    Project project;
    std::unique_ptr<DrawingView> view;
    GraphicsScene *scene = nullptr;
    OverviewDisplayGraphics *overview = nullptr;
    bool exposed = false;
};

// Absolute tolerance, strictly below 0.01, which lets the tests write rounded sizes: an expected
// 332.66 against a computed 332.657 differs by 0.003 and passes.
bool near(double a, double b)
{
    return std::abs(a - b) < 0.01;
}

// Hands the event straight to `item`, whatever lies above it at that point; `pos` is in the item's
// own coordinates and the scene position is derived from it. `button` is the one that caused the
// event and `buttons` those held down, so a move passes NoButton with the held button, and a
// release passes the button with nothing held.
void sendMouse(GraphicsScene *scene, QGraphicsItem *item, QEvent::Type type, const QPointF &pos,
               Qt::MouseButton button, Qt::MouseButtons buttons)
{
    QGraphicsSceneMouseEvent event(type);
    event.setPos(pos);
    event.setScenePos(item->mapToScene(pos));
    event.setButton(button);
    event.setButtons(buttons);
    scene->sendEvent(item, &event);
}

} // namespace

// Nearly every test builds its own TileFixture, puts tiles into a state by hovering, selecting or
// sending mouse events, and reads back geometry, visibility, pixels or what was requested. Qt Test
// runs a `_data` slot before the test of the same name and then calls the test once per row, so
// the column names must match the QFETCH names. What outlasts a fixture is process-wide: the
// singletons and the testing hooks, which cleanup() resets.
class TestOverviewTiles : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanup();
    void placedTile();
    void outlinePainting_data();
    void outlinePainting();
    void captionFollowsItsText_data();
    void captionFollowsItsText();
    void gaps_data();
    void gaps();
    void addPageButton_data();
    void addPageButton();
    void layoutButtons_data();
    void layoutButtons();
    void sheetWidget_data();
    void sheetWidget();
    void sheetWidgetButtons_data();
    void sheetWidgetButtons();
    void sheetWidgetPosition_data();
    void sheetWidgetPosition();
    void sheetWidgetActsQueued();
    void dragArea_data();
    void dragArea();
    void sheetDragStart_data();
    void sheetDragStart();
    void contentDragWinsOverAFilledBox_data();
    void contentDragWinsOverAFilledBox();
    void sheetDragOfADesign();
    void doubleClickOpensTheSheet();
    void moveCursorOnlyInTheOverview();
};

void TestOverviewTiles::initTestCase()
{
    // Runs once before the first test. doubleClickOpensTheSheet() counts analytics events, so they
    // are allowed up front.
    UserDefault::setGoogleAnalyticsAllowed(true);
}

void TestOverviewTiles::cleanup()
{
    // Runs after every test and every data row, failed ones included. The hooks are static, while
    // the lambdas the tests install capture local lists by reference; left in place, a later test
    // could call one whose list is gone.
    DragManager::setExecStepForTesting({});
    GoogleAnalyticsManager::setEventSinkForTesting({});
    ActionHandler::setCommandObserverForTesting({});
}

void TestOverviewTiles::placedTile()
{
    TileFixture page(8);
    QVERIFY(page.exposed);
    PreviewSheetGraphics *tile = page.tile(0);
    const QRectF r = tile->path().boundingRect();
    // The picture area has the sheet's proportions: 214 · 297 / 210 = 302.657. The remaining 30 of
    // the height are the strip for the caption.
    QVERIFY(near(r.width(), 214) && near(r.height(), 332.66));
    // Picture area 214 × 302.66 less 4 on every side; the A4 sheet fitted, centred, at the bottom.
    const double scale = std::min(206 / 210.0, (302.657 - 8) / 297.0);
    // The width is the tighter limit here: 206 / 210 = 0.981 against 294.657 / 297 = 0.992. The
    // thumb is thus 206 × 291.34, the centring term for its left edge is 0, and the spare 3.31 of
    // height ends up above it, because it sits at the bottom.
    const QRectF thumb = tile->thumb()->rect();
    QVERIFY(near(thumb.width(), 210 * scale));
    QVERIFY(near(thumb.height(), 297 * scale));
    QVERIFY(near(thumb.left(), r.left() + 4 + (206 - 210 * scale) / 2));
    QVERIFY(near(thumb.bottom(), r.top() + 302.657 - 4));
    SheetOrbit *orbit = page.scene->findSheetOrbit(tile->sheet());
    QVERIFY(orbit);
    // A child's position is in its parent's coordinates, and the thumb's rectangle does not start
    // at the thumb's origin. So the orbit must sit at the rectangle's top left corner and carry
    // the scale; then sheet coordinates 0 to 210 span exactly the thumb's width.
    QCOMPARE(orbit->parentItem(), tile->thumb());
    QVERIFY(near(orbit->scale(), scale));
    QVERIFY(near(orbit->pos().x(), thumb.left()) && near(orbit->pos().y(), thumb.top()));
    // With this flag the thumb is drawn before its parent, whose own painting then comes out on
    // top of the picture.
    QVERIFY(tile->thumb()->flags() & QGraphicsItem::ItemStacksBehindParent);
    // Caption anchor 30 above the bottom, centred.
    QVERIFY(near(tile->caption()->pos().x(), r.center().x()));
    QVERIFY(near(tile->caption()->pos().y(), r.bottom() - 30));
    // Outline corners rounded with radius 3.
    QVERIFY(!tile->path().contains(r.topLeft() + QPointF(0.3, 0.3)));
    // With radius 3 the corner's arc is centred 3 in from both edges. The point at (0.3, 0.3) is
    // 2.7 · √2 = 3.82 away from that centre and so outside the outline, while (3, 3) is the centre
    // itself.
    QVERIFY(tile->path().contains(r.topLeft() + QPointF(3, 3)));
}

void TestOverviewTiles::outlinePainting_data()
{
    TileFixture::addTileStates();
}

// A plain tile's outline leaves the pixels as they were; a hovered one strokes dark grey, a
// selected one the selection colour, along the tile's edge.
void TestOverviewTiles::outlinePainting()
{
    QFETCH(int, state);
    TileFixture page(5);
    QVERIFY(page.exposed);
    PreviewSheetGraphics *tile = page.tile(1);
    QVERIFY(tile);
    page.putInState(tile, state);
    const QRectF r = tile->path().boundingRect();
    const QColor ground(10, 20, 30);
    // The image is 20 larger than the tile, and the translation below puts the tile's top left
    // corner at (10, 10). That leaves a margin on each side, where a stroke reaching past the edge
    // still shows.
    QImage image(int(r.width()) + 20, int(r.height()) + 20, QImage::Format_ARGB32_Premultiplied);
    image.fill(ground);
    QPainter painter(&image);
    painter.translate(QPointF(10, 10) - r.topLeft());
    const QStyleOptionGraphicsItem option;
    tile->paint(&painter, &option, nullptr);
    painter.end();
    // Samples the middle of the top edge, column 10 + 107 for a width of 214, well away from the
    // rounded corners.
    const QColor edge = image.pixelColor(10 + int(r.width() / 2), 10);
    if (state == 0) {
        // The whole image is compared, not just the edge pixel, so paint anywhere on a plain tile
        // fails the test.
        QImage untouched(image.size(), image.format());
        untouched.fill(ground);
        QCOMPARE(image, untouched);
    } else {
        QCOMPARE(edge, state == 1 ? QColor(Qt::darkGray) : UserDefault::selectionColor());
    }
}

void TestOverviewTiles::captionFollowsItsText_data()
{
    TileFixture::addTileStates();
}

// The caption's pill and text follow the sheet's name when it changes ("7 - 8" becomes "9 - 10"
// once a sheet is inserted before it): the pill is as wide as the new text and the text stays
// centred on the tile; a plain caption leaves the pixels around its text as they were, a hovered
// or selected one fills its pill.
void TestOverviewTiles::captionFollowsItsText()
{
    QFETCH(int, state);
    TileFixture page(5);
    QVERIFY(page.exposed);
    PreviewSheetGraphics *tile = page.tile(3);
    QVERIFY(tile);
    PreviewSheetCaptionGraphics *caption = tile->caption();
    page.putInState(tile, state);
    const QColor ground(10, 20, 30);
    // Paints the caption alone, with its origin at column 120, so caption x equals column minus
    // 120. No option and no widget are passed; the caption's paint() has to do without them.
    const auto painted = [&] {
        QImage image(240, 40, QImage::Format_ARGB32_Premultiplied);
        image.fill(ground);
        QPainter painter(&image);
        painter.translate(120, 0);
        caption->paint(&painter, nullptr, nullptr);
        painter.end();
        return image;
    };
    // The horizontal middle of the text's ink, in caption coordinates.
    const auto inkCentre = [&](const QImage &image) {
        // The bounds start crossed over, so the first bright pixel sets both. If there is none,
        // `right` stays -1 and the result of 1e9 fails the caller's check. In the plain state the
        // ground has a grey value of 18 and the text colour 178, on either side of the limit of
        // 120. The + 1 counts the last column in full: ink in columns 110 to 129 spans 110 to 130,
        // and its centre is 120, that is 0.
        int left = image.width();
        int right = -1;
        for (int y = 0; y < image.height(); ++y) {
            for (int x = 0; x < image.width(); ++x) {
                if (qGray(image.pixel(x, y)) > 120) {
                    left = std::min(left, x);
                    right = std::max(right, x);
                }
            }
        }
        return right < 0 ? 1e9 : (left + right + 1) / 2.0 - 120;
    };
    // Measured with the caption's own font, so the expected widths hold on machines with different
    // fonts.
    const QFontMetrics metrics(PreviewSheetCaptionGraphics::captionFont());
    // Each pass checks the caption, then inserts a sheet at index 1, ahead of the tile. Two pages
    // per sheet give 2 · 3 + 1 = 7 at index 3, and 9 once the sheet has moved to index 4. The same
    // caption object is read in both passes, so it has to update in place. The insertion after the
    // second pass is not checked.
    for (const QString &expected : {QStringLiteral("7 - 8"), QStringLiteral("9 - 10")}) {
        QCOMPARE(caption->text(), expected);
        const QRectF pill = caption->path().boundingRect();
        QVERIFY(near(pill.width(), metrics.boundingRect(expected).width() + 20));
        const QImage image = painted();
        // Two pixels of slack cover the rounding of the text's position to whole pixels and the
        // difference between a font's metrics and its real ink.
        QVERIFY2(std::abs(inkCentre(image)) <= 2, qPrintable(QString::number(inkCentre(image))));
        if (state == 0) {
            // The text itself as the caption's rule places it: its baseline at the integer point
            // (centre.x - w / 2, centre.y + ascent / 2) of the pill's centre.
            QImage drawn(image.size(), QImage::Format_ARGB32_Premultiplied);
            drawn.fill(ground);
            QPainter painter(&drawn);
            painter.translate(120, 0);
            painter.setFont(PreviewSheetCaptionGraphics::captionFont());
            painter.setPen(QColor(QStringLiteral("#b2b2b2")));
            const int w = metrics.boundingRect(expected).width();
            painter.drawText(QPoint(int(pill.center().x() - w / 2.0), int(pill.center().y() + metrics.ascent() / 2.0)),
                             expected);
            painter.end();
            // Largest difference of any colour channel at any pixel. Up to 8 of 255 is let through
            // for slight differences in blending; text shifted by a pixel would go far beyond, as
            // red alone runs from 10 in the ground to 178 in a letter.
            int worst = 0;
            for (int y = 0; y < image.height(); ++y) {
                for (int x = 0; x < image.width(); ++x) {
                    const QColor a = image.pixelColor(x, y);
                    const QColor b = drawn.pixelColor(x, y);
                    worst = std::max({worst, std::abs(a.red() - b.red()), std::abs(a.green() - b.green()),
                                      std::abs(a.blue() - b.blue())});
                }
            }
            QVERIFY2(worst <= 8, qPrintable(QString::number(worst)));
        }
        // The pill is 20 wider than its text, which leaves about 10 on each side, so a point 3
        // inside the left edge meets the fill and no letter. `pill.left()` is negative and the
        // cast cuts towards zero, which moves the sample inwards and not out of the pill.
        const QColor beside = image.pixelColor(120 + int(pill.left()) + 3, 15);
        if (state == 0)
            QCOMPARE(beside, ground);
        else
            QCOMPARE(beside, state == 1 ? QColor(Qt::darkGray) : UserDefault::selectionColor());
        auto *inserted = new DoublePageSheet;
        inserted->initialize(Sheet::DoublePage, QSizeF(210, 297), QRectF(0, 0, 210, 297));
        page.project.insertSheet(1, inserted);
        // The captions are refreshed explicitly after the insertion, before the next pass reads
        // the new name.
        page.overview->updateCaptions();
    }
}

void TestOverviewTiles::gaps_data()
{
    QTest::addColumn<int>("index");
    QTest::addColumn<bool>("following");
    // 6 tiles in 4 columns: the row's last and the project's last have the following gap.
    QTest::newRow("first") << 0 << false;
    QTest::newRow("inside the row") << 2 << false;
    QTest::newRow("row's last") << 3 << true;
    QTest::newRow("second row's first") << 4 << false;
    QTest::newRow("project's last") << 5 << true;
}

void TestOverviewTiles::gaps()
{
    QFETCH(int, index);
    QFETCH(bool, following);
    TileFixture page(6);
    PreviewSheetGraphics *tile = page.tile(index);
    const QRectF r = tile->path().boundingRect();
    QVERIFY(tile->previousGap()->isVisible());
    // Each tile covers the space before it, so a following gap is needed just where no neighbour
    // in the row does so: at the end of a row and after the last sheet. Elsewhere two gaps would
    // share one space.
    QCOMPARE(tile->nextGap()->isVisible(), following);
    // The gaps fill the space to the neighbours: 28 between equal cells of 214.
    const QRectF before = tile->previousGap()->rect();
    QVERIFY(near(before.right(), r.left()) && near(before.width(), 28) && near(before.height(), r.height()));
    QVERIFY(near(tile->nextGap()->rect().left(), r.right()));
    AddPageGraphicsPathItem *add = tile->previousGap()->addPageItem();
    // The 15 are half of the 30-high caption strip. 332.66 / 2 - 15 = 151.33 is the middle of the
    // 302.66-high picture area, so the button is centred on the picture and not on the whole tile.
    QVERIFY(near(add->pos().x(), before.center().x()) && near(add->pos().y(), before.center().y() - 15));
    QVERIFY(!add->isVisible());
}

void TestOverviewTiles::addPageButton_data()
{
    // `side` is 0 for the gap before the tile and 1 for the gap after it. The requested index is
    // `index + side`: after sheet 0 gives 1, before sheet 2 gives 2. A -1 stands for rows without
    // a button, where the test returns before comparing it.
    QTest::addColumn<int>("firstType");
    QTest::addColumn<int>("index");
    QTest::addColumn<int>("side");
    QTest::addColumn<bool>("hovered");
    QTest::addColumn<bool>("shown");
    QTest::addColumn<int>("requested");
    // Sheets go from index 1 on in a wire-bound book.
    QTest::newRow("before the first sheet") << int(Sheet::DoublePage) << 0 << 0 << true << false << -1;
    QTest::newRow("after the first sheet") << int(Sheet::DoublePage) << 0 << 1 << true << true << 1;
    QTest::newRow("before the third") << int(Sheet::DoublePage) << 2 << 0 << true << true << 2;
    QTest::newRow("not hovered") << int(Sheet::DoublePage) << 2 << 0 << false << false << -1;
    // A cover may not be removed, so it is no model for a new sheet.
    QTest::newRow("after a cover") << int(Sheet::Cover) << 0 << 1 << true << false << -1;
}

void TestOverviewTiles::addPageButton()
{
    QFETCH(int, firstType);
    QFETCH(int, index);
    QFETCH(int, side);
    QFETCH(bool, hovered);
    QFETCH(bool, shown);
    QFETCH(int, requested);
    TileFixture page(10, kWired, firstType);
    PreviewSheetGraphics *tile = page.tile(index);
    PreviewSheetGapGraphics *gap = side == 0 ? tile->previousGap() : tile->nextGap();
    page.hover(gap, hovered);
    AddPageGraphicsPathItem *add = gap->addPageItem();
    QCOMPARE(add->isVisible(), shown);
    QCOMPARE(add->toolTip(), shown ? QStringLiteral("Add Sheet") : QString());
    // Tells the two reasons for a hidden button apart. In the row that is not hovered a sheet
    // could be added, so canAddSheet() must still say yes; in the hovered rows without a button it
    // must say no.
    QCOMPARE(tile->canAddSheet(side == 1), shown || !hovered);
    if (!shown)
        return;
    ActionHandler *handler = DocumentManager::instance()->actionHandler();
    // The handler is shared by all rows and keeps its requests, so the test compares with the
    // count at this point and not with zero.
    const qsizetype before = handler->addSheetRequests().size();
    // A press outside the button's square does nothing.
    sendMouse(page.scene, add, QEvent::GraphicsSceneMousePress, QPointF(20, 20), Qt::LeftButton,
              Qt::LeftButton);
    QCOMPARE(handler->addSheetRequests().size(), before);
    // The press alone makes the request; no release is sent. The index is checked as well, since
    // the count would also rise for a wrong place.
    sendMouse(page.scene, add, QEvent::GraphicsSceneMousePress, QPointF(0, 0), Qt::LeftButton,
              Qt::LeftButton);
    QCOMPARE(handler->addSheetRequests().size(), before + 1);
    QCOMPARE(handler->addSheetRequests().constLast(), requested);
}

void TestOverviewTiles::layoutButtons_data()
{
    QTest::addColumn<bool>("autoLayout");
    QTest::addColumn<bool>("selected");
    QTest::addColumn<bool>("hovered");
    QTest::addColumn<bool>("shown");
    QTest::newRow("automatic layout off") << false << true << true << false;
    QTest::newRow("on, idle") << true << false << false << false;
    QTest::newRow("on, selected") << true << true << false << true;
    QTest::newRow("on, hovered") << true << false << true << true;
}

void TestOverviewTiles::layoutButtons()
{
    QFETCH(bool, autoLayout);
    QFETCH(bool, selected);
    QFETCH(bool, hovered);
    QFETCH(bool, shown);
    TileFixture page(4);
    page.project.setAutoLayoutActive(autoLayout);
    PreviewSheetGraphics *tile = page.tile(1);
    tile->setSelected(selected);
    page.hover(tile, hovered);
    // A double page offers a left and a right row.
    const QMap<int, AutoLayoutButtonGraphicsItem *> rows = tile->layoutButtons();
    // QMap gives its keys in ascending order, so this fixes both the number of rows and their
    // sides: 0 is left, 1 is right. The rows exist even while hidden.
    QCOMPARE(rows.keys(), (QList<int>{0, 1}));
    // Reference rectangle for the rows: 15 in from the left and right, 35 up from the bottom. A
    // row starts 4 below it, that is 31 above the tile's bottom. The left row is aligned by its
    // left edge and the right one by its right edge, so its width has to be counted in.
    const QRectF anchor = tile->boundingRect().adjusted(15, 0, -15, -35);
    for (AutoLayoutButtonGraphicsItem *row : rows) {
        QCOMPARE(row->isVisible(), shown);
        if (!shown)
            continue;
        QVERIFY(near(row->pos().y(), anchor.bottom() + 4));
        if (row->side() == 0)
            QVERIFY(near(row->pos().x(), anchor.left()));
        else
            QVERIFY(near(row->pos().x() + row->boundingRect().width(), anchor.right()));
    }
}

void TestOverviewTiles::sheetWidget_data()
{
    // A selection takes precedence over hovering: with tile 3 selected, hovering tile 1 moves
    // nothing, and selecting 5 as well leaves the widget at 3. Hovering alone gives a widget whose
    // buttons are disabled. -1 means that no tile is hovered.
    QTest::addColumn<QList<int>>("selection");
    QTest::addColumn<int>("hovered");
    QTest::addColumn<QList<int>>("widgets");
    QTest::addColumn<QString>("name");
    QTest::newRow("nothing selected, hovered tile")
        << QList<int>{} << 2 << QList<int>{2} << QStringLiteral("ItemWidgetDisabled");
    QTest::newRow("nothing selected, nothing hovered") << QList<int>{} << -1 << QList<int>{} << QString();
    QTest::newRow("one selected") << QList<int>{3} << -1 << QList<int>{3} << QStringLiteral("ItemWidget");
    QTest::newRow("one selected, another hovered")
        << QList<int>{3} << 1 << QList<int>{3} << QStringLiteral("ItemWidget");
    QTest::newRow("a second with a higher index")
        << QList<int>{3, 5} << -1 << QList<int>{3} << QStringLiteral("ItemWidget");
}

void TestOverviewTiles::sheetWidget()
{
    QFETCH(QList<int>, selection);
    QFETCH(int, hovered);
    QFETCH(QList<int>, widgets);
    QFETCH(QString, name);
    TileFixture page(10);
    // Selecting comes before hovering, so the row with both checks that a later hover does not
    // take the widget away from the selected tile.
    for (int index : selection)
        page.tile(index)->setSelected(true);
    if (hovered >= 0)
        page.hover(page.tile(hovered), true);
    QCOMPARE(page.widgetTiles(), widgets);
    if (widgets.isEmpty())
        return;
    SheetWidget *widget = page.tile(widgets.constFirst())->sheetWidget();
    QCOMPARE(widget->objectName(), name);
    // The widget is a child of the view and not an item of the scene, so it neither scales nor
    // scrolls along with the tiles and has to be placed again, as sheetWidgetPosition() checks.
    QCOMPARE(widget->parentWidget(), page.view.get());
    const bool enabled = name == QStringLiteral("ItemWidget");
    for (SvgImageButton *button : widget->findChildren<SvgImageButton *>())
        QCOMPARE(button->isEnabled(), enabled);
}

void TestOverviewTiles::sheetWidgetButtons_data()
{
    QTest::addColumn<int>("sheets");
    QTest::addColumn<QStringList>("names");
    const QStringList three = {QStringLiteral("SheetWidgetToolButtonExpand"),
                               QStringLiteral("SheetWidgetToolButtonShowImages"),
                               QStringLiteral("SheetWidgetToolButtonShowDetails")};
    // 16 pages are the least: with 8 double pages none may go.
    QTest::newRow("removable") << 10 << (three + QStringList{QStringLiteral("SheetWidgetToolButtonDelete")});
    QTest::newRow("at the least page count") << 8 << three;
}

void TestOverviewTiles::sheetWidgetButtons()
{
    QFETCH(int, sheets);
    QFETCH(QStringList, names);
    TileFixture page(sheets);
    page.tile(2)->setSelected(true);
    SheetWidget *widget = page.tile(2)->sheetWidget();
    QVERIFY(widget);
    QStringList actual;
    QStringList tips;
    // findChildren() returns the buttons in child order, so the comparison covers their sequence
    // too. Delete comes last, which lets the expected tips simply be cut to the number of names.
    for (SvgImageButton *button : widget->findChildren<SvgImageButton *>()) {
        actual << button->objectName();
        tips << button->toolTip();
        QCOMPARE(button->focusPolicy(), Qt::NoFocus);
    }
    QCOMPARE(actual, names);
    const QStringList allTips = {QStringLiteral("Switch to detailed view"), QStringLiteral("Show my Fotos"),
                                 QStringLiteral("Show details"), QStringLiteral("Delete page")};
    QCOMPARE(tips, allTips.mid(0, names.size()));
}

void TestOverviewTiles::sheetWidgetPosition_data()
{
    QTest::addColumn<int>("index");
    QTest::addColumn<bool>("firstRow");
    QTest::newRow("first row: top edge 5 above the tile") << 1 << true;
    QTest::newRow("second row: bottom edge 5 above the tile") << 5 << false;
    QTest::newRow("row's last: inside the viewport") << 7 << false;
}

void TestOverviewTiles::sheetWidgetPosition()
{
    QFETCH(int, index);
    QFETCH(bool, firstRow);
    TileFixture page(10);
    QVERIFY(page.exposed);
    // A narrow viewport: the last column's widget would stick out on the right.
    page.view->resize(560, 800);
    // Laid out again at 1000, so the tiles keep four columns although the view is now narrower.
    // The fourth column starts 3 · (214 + 28) = 726 to the right of the first, which is beyond a
    // 560-wide view.
    page.overview->layout(QSize(1000, 800), 1.0);
    PreviewSheetGraphics *tile = page.tile(index);
    tile->setSelected(true);
    SheetWidget *widget = tile->sheetWidget();
    QVERIFY(widget);
    QCOMPARE(tile->isFirstRow(), firstRow);
    const QRectF b = tile->boundingRect();
    const QPoint p = page.view->mapFromScene(tile->mapToScene(QPointF(b.center().x(), b.top())));
    const QSize hint = widget->sizeHint();
    // The first row has no row above it to cover, so there the widget hangs down over the tile
    // from 5 above its top edge. In later rows the full height is subtracted and it lies wholly
    // above the tile.
    QCOMPARE(widget->y(), firstRow ? p.y() - 5 : p.y() - hint.height() - 5);
    const int width = page.view->viewport()->width();
    // Centred on the tile, then held inside the viewport, with the right edge applied last. For a
    // width of 540, a hint of 120 and a tile centre at 530, centring gives 470 and the limit 420.
    const int x = std::min(std::max(0, p.x() - hint.width() / 2), width - hint.width());
    QCOMPARE(widget->x(), x);
    QVERIFY(widget->x() + hint.width() <= width);
    // Scrolling re-places it.
    page.view->verticalScrollBar()->setValue(page.view->verticalScrollBar()->value() + 40);
    // The point is mapped anew instead of subtracting 40, because the scroll bar limits its value
    // to its range and may move by less.
    const QPoint scrolled = page.view->mapFromScene(tile->mapToScene(QPointF(b.center().x(), b.top())));
    QCOMPARE(widget->y(), firstRow ? scrolled.y() - 5 : scrolled.y() - hint.height() - 5);
}

void TestOverviewTiles::sheetWidgetActsQueued()
{
    TileFixture page(10);
    PreviewSheetGraphics *tile = page.tile(2);
    tile->setSelected(true);
    SheetWidget *widget = tile->sheetWidget();
    QVERIFY(widget);
    QSignalSpy display(page.overview, &OverviewDisplayGraphics::displaySheet);
    QSignalSpy tabs(DocumentManager::instance(), &DocumentManager::onSideBarTabChangeRequested);
    QStringList commands;
    ActionHandler::setCommandObserverForTesting([&commands](const char *command) { commands << command; });
    auto button = [widget](const char *name) {
        return widget->findChild<SvgImageButton *>(QString::fromLatin1(name));
    };
    button("SheetWidgetToolButtonExpand")->click();
    // Nothing may have happened when click() returns; the signal arrives once the event loop runs,
    // which QTRY_COMPARE does. This keeps an action that destroys the tile and its widget, such as
    // deleting the sheet, out of the button's own click handling.
    QCOMPARE(display.size(), 0);
    QTRY_COMPARE(display.size(), 1);
    QCOMPARE(display.at(0).at(0).value<Sheet *>(), tile->sheet());
    button("SheetWidgetToolButtonShowImages")->click();
    button("SheetWidgetToolButtonShowDetails")->click();
    // Both clicks are waiting when the loop starts, so this also checks that they are carried out
    // in the order they were made.
    QTRY_COMPARE(tabs.size(), 2);
    QCOMPARE(tabs.at(0).at(0).value<DataTypes::ActivatedTab>(), DataTypes::MyPhotosTab);
    QCOMPARE(tabs.at(1).at(0).value<DataTypes::ActivatedTab>(), DataTypes::DetailsTab);
    button("SheetWidgetToolButtonDelete")->click();
    QVERIFY(!commands.contains(QStringLiteral("onRemoveSheet")));
    QTRY_VERIFY(commands.contains(QStringLiteral("onRemoveSheet")));
    // A widget whose tile is gone ignores the expand button.
    QPointer<SheetWidget> guard(widget);
    // The click is still queued when the tile is removed. The QPointer shows that the widget was
    // deleted at once, so `widget` must not be used after that. The processed events then have
    // nothing left to act on, and the count stays at the 1 from the first click.
    QPointer<SvgImageButton> expand = button("SheetWidgetToolButtonExpand");
    expand->click();
    page.overview->removePreviewSheets({tile->sheet()});
    QVERIFY(!guard);
    QCoreApplication::processEvents();
    QCOMPARE(display.size(), 1);
}

void TestOverviewTiles::dragArea_data()
{
    QTest::addColumn<bool>("autoLayout");
    // The total taken from the width, half on each side: with automatic layout 75 stay free at the
    // left and at the right, where the rows of layout buttons sit.
    QTest::addColumn<double>("margin");
    QTest::newRow("free layout") << false << 0.0;
    QTest::newRow("automatic layout") << true << 150.0;
}

void TestOverviewTiles::dragArea()
{
    QFETCH(bool, autoLayout);
    QFETCH(double, margin);
    TileFixture page(4);
    page.project.setAutoLayoutActive(autoLayout);
    PreviewSheetGraphics *tile = page.tile(1);
    const QRectF b = tile->boundingRect();
    // The drag area starts below the top by the thumb's height and reaches to the tile's bottom,
    // so it covers the caption strip and leaves the picture to drags of its content.
    const double h = tile->thumb()->boundingRect().height();
    const QRectF area = tile->dragArea();
    QVERIFY(near(area.left(), b.left() + margin / 2));
    QVERIFY(near(area.width(), b.width() - margin));
    QVERIFY(near(area.top(), b.top() + h));
    QVERIFY(near(area.bottom(), b.bottom()));
}

void TestOverviewTiles::sheetDragStart_data()
{
    QTest::addColumn<int>("button");
    QTest::addColumn<QPointF>("move");
    QTest::addColumn<bool>("inArea");
    QTest::addColumn<bool>("removable");
    QTest::addColumn<int>("drags");
    // The distance is the sum |dx| + |dy| and the limit itself counts. With d = 10, a move of (5,
    // 5) sums to 10 and starts a drag although its straight length is 7.07, while (9, 0) does not.
    const int d = QApplication::startDragDistance();
    QTest::newRow("far enough") << int(Qt::LeftButton) << QPointF(d, 0) << true << true << 1;
    QTest::newRow("far enough as |dx| + |dy|")
        << int(Qt::LeftButton) << QPointF(d / 2.0, d / 2.0) << true << true << 1;
    QTest::newRow("not far enough") << int(Qt::LeftButton) << QPointF(d - 1, 0) << true << true << 0;
    QTest::newRow("right button") << int(Qt::RightButton) << QPointF(2 * d, 0) << true << true << 0;
    QTest::newRow("outside the drag area") << int(Qt::LeftButton) << QPointF(d, 0) << false << true << 0;
    QTest::newRow("a sheet that may not be moved")
        << int(Qt::LeftButton) << QPointF(d, 0) << true << false << 0;
}

void TestOverviewTiles::sheetDragStart()
{
    QFETCH(int, button);
    QFETCH(QPointF, move);
    QFETCH(bool, inArea);
    QFETCH(bool, removable);
    QFETCH(int, drags);
    // The sheet that may not be moved is the cover at index 0, whereas the pressed tile is 3, a
    // double page. Because both are selected, the cover alone must stop the drag of the whole
    // selection.
    TileFixture page(6, kWired, removable ? int(Sheet::DoublePage) : int(Sheet::Cover));
    QList<QList<Sheet *>> dragged;
    QList<QSize> pictures;
    // Takes the place of running the drag, which would otherwise wait for real mouse input. It
    // records the sheets and the picture while the drag object exists, and returns IgnoreAction so
    // that nothing counts as dropped.
    DragManager::setExecStepForTesting([&](QDrag *drag, Qt::DropActions, Qt::DropAction) {
        dragged << qobject_cast<SheetDragMimeData *>(drag->mimeData())->sheets();
        pictures << drag->pixmap().size();
        return Qt::IgnoreAction;
    });
    // Both selected sheets are dragged, in project order, whichever of them is pressed.
    page.tile(0)->setSelected(true);
    page.tile(3)->setSelected(true);
    PreviewSheetGraphics *tile = page.tile(3);
    const QRectF area = tile->dragArea();
    const QPointF start = inArea ? area.center() : QPointF(area.center().x(), area.top() - 50);
    const auto pressed = Qt::MouseButton(button);
    sendMouse(page.scene, tile, QEvent::GraphicsSceneMousePress, start, pressed, pressed);
    sendMouse(page.scene, tile, QEvent::GraphicsSceneMouseMove, start + move, Qt::NoButton, pressed);
    QCOMPARE(dragged.size(), drags);
    if (drags) {
        QCOMPARE(dragged.constFirst(),
                 (QList<Sheet *>{page.project.sheets().at(0), page.project.sheets().at(3)}));
        // The first sheet's picture, fitted into a 50 × 50 square, goes with the drag.
        const QSize picture = pictures.constFirst();
        QVERIFY(picture.width() <= 50 && picture.height() <= 50);
        // The longer side must be exactly 50, which rules out a picture that is merely small
        // enough. A sheet of 210 × 297 comes to about 35 × 50.
        QCOMPARE(std::max(picture.width(), picture.height()), 50);
    }
}

void TestOverviewTiles::contentDragWinsOverAFilledBox_data()
{
    QTest::addColumn<bool>("filled");
    QTest::addColumn<QString>("started");
    QTest::newRow("a box with a photo: its content") << true << "ImageItemContentDragMimeData";
    // The picture area is no place for a sheet drag (that starts below it, in the drag area).
    QTest::newRow("an empty box: nothing") << false << "";
}

void TestOverviewTiles::contentDragWinsOverAFilledBox()
{
    QFETCH(bool, filled);
    QFETCH(QString, started);
    TileFixture page(4);
    QVERIFY(page.exposed);
    Sheet *sheet = page.project.sheets().at(2);
    auto *box = new ImageItem;
    box->initialize(QPointF(40, 60), QSizeF(120, 90));
    page.project.suspendUndo();
    sheet->contentLayer()->addItem(box);
    if (filled)
        box->setImageHash(QStringLiteral("0123456789abcdef"));
    page.project.resumeUndo();
    QStringList drags;
    DragManager::setExecStepForTesting([&drags](QDrag *drag, Qt::DropActions, Qt::DropAction) {
        // Records the class name of the mime data, so the test can tell a drag of the box's
        // content from a sheet drag, and an empty list means that no drag began.
        drags << QString::fromLatin1(drag->mimeData()->metaObject()->className());
        return Qt::IgnoreAction;
    });
    // Pressed and dragged on the box in the tile, the tile selected as a drag would have it.
    PreviewSheetGraphics *tile = page.tile(2);
    tile->setSelected(true);
    QGraphicsItem *graphics = box->cachedGraphics(page.scene);
    QVERIFY(graphics);
    const QPointF start = tile->mapFromScene(graphics->mapToScene(graphics->boundingRect().center()));
    // These two checks make sure the press lands where the test means it to: outside the strip
    // that starts sheet drags, and on the box. Without them the row with the empty box could pass
    // for a press on the wrong spot.
    QVERIFY(!tile->dragArea().contains(start));
    QCOMPARE(static_cast<QGraphicsItem *>(page.scene->contentItemGraphicsAt(tile->mapToScene(start))),
             graphics);
    const QPointF step(QApplication::startDragDistance(), 0);
    // The events go to the tile and not to the box, so it is the tile's handling that must find
    // the box under the pointer and start the drag of its content.
    sendMouse(page.scene, tile, QEvent::GraphicsSceneMousePress, start, Qt::LeftButton, Qt::LeftButton);
    sendMouse(page.scene, tile, QEvent::GraphicsSceneMouseMove, start + step, Qt::NoButton, Qt::LeftButton);
    QCOMPARE(drags, started.isEmpty() ? QStringList() : QStringList{started});
    // The box stays where it was: no geometry change ran in the overview.
    QCOMPARE(box->pos(), QPointF(40, 60));
    sendMouse(page.scene, tile, QEvent::GraphicsSceneMouseRelease, start + step, Qt::LeftButton,
              Qt::NoButton);
}

// In a theme pack's design every list of sheets counts as removable, an empty one too: a drag of
// nothing starts nothing (and reads no first sheet).
void TestOverviewTiles::sheetDragOfADesign()
{
    ThemePack pack;
    Project design(&pack);
    // Declared after the project and therefore destroyed before it. The project has to give up its
    // plain pointer at the end of the test, or it would outlive the product it refers to.
    const std::unique_ptr<Product> product = makeProductOfKind(kWired);
    design.setProduct(product.get());
    for (int i = 0; i < 3; ++i) {
        auto *sheet = new DoublePageSheet;
        sheet->initialize(Sheet::DoublePage, QSizeF(210, 297), QRectF(0, 0, 210, 297));
        design.addSheet(sheet);
    }
    design.setCurrentSheet(design.sheets().constFirst());
    design.connectToRoot();
    auto view = std::make_unique<DrawingView>(&design);
    GraphicsScene *scene = view->graphicsScene();
    scene->setDisplayMode(GraphicsScene::OverviewMode, true);
    scene->overviewDisplay()->layout(QSize(1000, 800), 1.0);
    QList<QList<Sheet *>> dragged;
    DragManager::setExecStepForTesting([&dragged](QDrag *drag, Qt::DropActions, Qt::DropAction) {
        dragged << qobject_cast<SheetDragMimeData *>(drag->mimeData())->sheets();
        return Qt::IgnoreAction;
    });
    scene->startSheetDrag(nullptr, nullptr);
    QVERIFY(dragged.isEmpty());
    // Nothing is selected here, so the list consists of just the sheet passed in. It also shows
    // that the empty result above did not come from drags being refused in a design altogether.
    scene->startSheetDrag(design.sheets().at(1), nullptr);
    QCOMPARE(dragged, QList<QList<Sheet *>>{{design.sheets().at(1)}});
    view.reset();
    design.setProduct(nullptr);
}

void TestOverviewTiles::doubleClickOpensTheSheet()
{
    TileFixture page(4);
    struct Event
    {
        AnalyticsCategory category;
        QString action;
        QString label;
        int value;
    };
    QList<Event> events;
    GoogleAnalyticsManager::setEventSinkForTesting(
        [&events](AnalyticsCategory category, const QString &action, const QString &label, int value) {
            events.append({category, action, label, value});
        });
    QSignalSpy display(page.overview, &OverviewDisplayGraphics::displaySheet);
    PreviewSheetGraphics *tile = page.tile(2);
    QGraphicsSceneMouseEvent click(QEvent::GraphicsSceneMouseDoubleClick);
    click.setButton(Qt::LeftButton);
    click.setButtons(Qt::LeftButton);
    click.setPos(tile->boundingRect().center());
    // Events start out accepted. Clearing the flag first means that isAccepted() below proves the
    // tile took the double click. The event is built by hand because sendMouse() does not give it
    // back.
    click.setAccepted(false);
    page.scene->sendEvent(tile, &click);
    QVERIFY(click.isAccepted());
    QCOMPARE(display.size(), 1);
    QCOMPARE(display.at(0).at(0).value<Sheet *>(), tile->sheet());
    QCOMPARE(events.size(), 1);
    QCOMPARE(events.constFirst().category, AnalyticsCategory::Overview);
    QCOMPARE(events.constFirst().action, QStringLiteral("ShowDetailView"));
    QCOMPARE(events.constFirst().label, QString());
    QCOMPARE(events.constFirst().value, -1);
}

void TestOverviewTiles::moveCursorOnlyInTheOverview()
{
    TileFixture page(6);
    QVERIFY(page.exposed);
    PreviewSheetGraphics *tile = page.tile(2);
    const QPointF inside = tile->dragArea().center();
    // Maps from tile to scene, to viewport, to screen, because QCursor works in screen
    // coordinates.
    QCursor::setPos(page.view->viewport()->mapToGlobal(page.view->mapFromScene(tile->mapToScene(inside))));
    QCursor cursor(Qt::ArrowCursor);
    // Maps the pointer's real position all the way back. Some platforms ignore setPos(), and the
    // test could then say nothing about the cursor, so it is skipped instead of failing.
    if (!tile->dragArea().contains(
            tile->mapFromScene(page.view->mapToScene(page.view->viewport()->mapFromGlobal(QCursor::pos())))))
        QSKIP("the platform does not move the cursor");
    QVERIFY(tile->hoverCursor(cursor));
    // Above the drag area: no cursor.
    const QPointF above(inside.x(), tile->dragArea().top() - 40);
    QCursor::setPos(page.view->viewport()->mapToGlobal(page.view->mapFromScene(tile->mapToScene(above))));
    QVERIFY(!tile->hoverCursor(cursor));
    // The pointer goes back into the drag area before the mode changes, so the refusal that
    // follows can come from the mode alone and not from the position above.
    QCursor::setPos(page.view->viewport()->mapToGlobal(page.view->mapFromScene(tile->mapToScene(inside))));
    page.scene->setDisplayMode(GraphicsScene::SingleSheetMode, true);
    QVERIFY(!tile->hoverCursor(cursor));
}

// The class with Q_OBJECT is defined in this source file and not in a header, so its generated moc
// code has to be included below, after the class.
VELMORA_TEST_MAIN(TestOverviewTiles)
#include "tst_overviewtiles.moc"
