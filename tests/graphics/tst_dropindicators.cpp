// The drop indicators: outlines of page parts, the "add" and "replace" badges on image boxes, the
// guide line with its distance label and the preview-mode message, their looks, and when the
// indicator items are rebuilt.
#include "DropTestSupport.h"
#include "EditorFixture.h"
#include "ReferenceImage.h"
#include "TestMain.h"

#include "core/ApplicationConstants.h"
#include "core/UserDefault.h"
#include "graphics/DragDropActor.h"
#include "graphics/DragDropGraphicsPathItem.h"
#include "graphics/DrawingView.h"
#include "graphics/DropState.h"
#include "graphics/GraphicsScene.h"
#include "graphics/ImageItemGraphics.h"
#include "graphics/SheetGraphics.h"
#include "gui/DocumentManager.h"
#include "model/Product.h"
#include "util/QExt.h"

#include <QElapsedTimer>
#include <QFontMetricsF>
#include <QGraphicsPathItem>
#include <QGraphicsSceneDragDropEvent>
#include <QPainter>
#include <QStyleOptionGraphicsItem>
#include <QTest>

#include <cmath>
#include <limits>

using namespace velmora::test;

namespace {

// Expected on a target box that already has a picture; kAdd is expected on an empty one.
const QString kFlip = QStringLiteral(":/images/flip_image.svg");
const QString kAdd = QStringLiteral(":/images/add_image.svg");

// Picks the outlines and badges out of the actor's indicator items by their dynamic type. The
// order of indicatorItems() is kept, and callers rely on it: badges.at(i) belongs to the i-th box,
// and outlines.at(1) is the label that follows the guide line.
QList<DragDropGraphicsPathItem *> outlineItems(const DragDropActor *actor)
{
    QList<DragDropGraphicsPathItem *> items;
    for (QGraphicsItem *item : actor->indicatorItems()) {
        if (auto *outline = dynamic_cast<DragDropGraphicsPathItem *>(item))
            items << outline;
    }
    return items;
}

// The complement of outlineItems(): whatever is not a DragDropGraphicsPathItem counts as text. The
// static_cast is unchecked, so it holds only while the remaining indicator items are
// QGraphicsPathItem objects. A new kind of indicator has to be sorted out here first.
QList<QGraphicsPathItem *> textItems(const DragDropActor *actor)
{
    QList<QGraphicsPathItem *> items;
    for (QGraphicsItem *item : actor->indicatorItems()) {
        if (!dynamic_cast<DragDropGraphicsPathItem *>(item))
            items << static_cast<QGraphicsPathItem *>(item);
    }
    return items;
}

// Looks at the raw elements, so the control points of curves are checked as well as the end
// points. An empty path passes, so a test that needs something drawn must check for that
// separately.
bool pathIsFinite(const QPainterPath &path)
{
    for (int i = 0; i < path.elementCount(); ++i) {
        const QPainterPath::Element e = path.elementAt(i);
        if (!std::isfinite(e.x) || !std::isfinite(e.y))
            return false;
    }
    return true;
}

// Compares the four edges rather than position and size, so an error in the width shows up as a
// wrong right edge. A coordinate that is not a number makes its comparison false, and the
// rectangles then count as different.
bool nearlyEqual(const QRectF &a, const QRectF &b, double tolerance = 0.01)
{
    return std::abs(a.left() - b.left()) < tolerance && std::abs(a.top() - b.top()) < tolerance &&
           std::abs(a.right() - b.right()) < tolerance && std::abs(a.bottom() - b.bottom()) < tolerance;
}

} // namespace

// Qt Test runs the private slots in the order of declaration; a slot ending in _data feeds the
// rows of the slot it is named after. The tests that drag open their own DropPage, so only the
// application-wide singletons carry state from one test to the next.
class TestDropIndicators : public QObject
{
    Q_OBJECT

private slots:
    void cleanup();

    void badgeIcons();
    void iconScale_data();
    void iconScale();
    void highlightedItemDrawsABadge();

    void movingInsideOneBoxKeepsTheItems();
    void badgesOnFilledAndEmptyBoxes();
    void badgesOfSingleTargets();
    void pageOutlines_data();
    void pageOutlines();
    void guideLineAndLabel();
    void previewMessage();
    void previewMessageAgainstReference();

    void badGeometry();
};

// Qt Test calls this after each test function and each data row, also when a check failed and the
// function returned early. Preview mode and the active project live in singletons, so without this
// a failed preview test would make later drags be refused. The active project set by
// guideLineAndLabel() belongs to that test's local page and must not stay registered. The manager
// is asked for only if it already exists.
void TestDropIndicators::cleanup()
{
    UserDefault::instance()->setPreviewDrawingMode(false);
    if (DocumentManager::hasInstance())
        DocumentManager::instance()->setActiveProject(nullptr);
}

// The two badges are one outline each, read from the built-in resources.
void TestDropIndicators::badgeIcons()
{
    for (const QString &file : {kFlip, kAdd}) {
        // The path has to begin at the origin, as the later tests take the icon's bounding
        // rectangle as its plain size.
        const QPainterPath path = qExt::singlePathFromSvg(file);
        QVERIFY2(!path.isEmpty(), qPrintable(file));
        QCOMPARE(path.boundingRect().topLeft(), QPointF(0, 0));
        QVERIFY(path.boundingRect().width() > 10 && path.boundingRect().width() <= 24);
    }
    // If both files gave the same outline, the badge tests below could not tell "replace" from
    // "add".
    QVERIFY(qExt::singlePathFromSvg(kFlip) != qExt::singlePathFromSvg(kAdd));
}

// Each row pairs a device scale with the expected factor. At 2 the inverse is 0.5, so the lower
// bound of 0.8 wins; at 1.25 the inverse is exactly 0.8, the point where the two meet; at 0.5 the
// icon doubles.
void TestDropIndicators::iconScale_data()
{
    QTest::addColumn<double>("deviceScale");
    QTest::addColumn<double>("scale");
    QTest::newRow("2") << 2.0 << 0.8;
    QTest::newRow("1.25") << 1.25 << 0.8;
    QTest::newRow("1") << 1.0 << 1.0;
    QTest::newRow("0.5") << 0.5 << 2.0;
    // Zero would otherwise divide to infinity, and -3 would end up at the bound of 0.8 instead of
    // 1.
    QTest::newRow("0 counts as 1") << 0.0 << 1.0;
    QTest::newRow("negative counts as 1") << -3.0 << 1.0;
    QTest::newRow("not a number counts as 1") << std::numeric_limits<double>::quiet_NaN() << 1.0;
}

// The icon keeps max(0.8, 1 / device scale) of its size and lies centred in the rectangle's size
// at the origin.
void TestDropIndicators::iconScale()
{
    QFETCH(double, deviceScale);
    QFETCH(double, scale);
    const QRectF icon = qExt::singlePathFromSvg(kAdd).boundingRect();
    // The offset of 500 must not appear in the result: the centre is expected at (60, 45), half of
    // 120 by 90, and not at (560, 545). Callers map the path into place themselves.
    const QRectF rect(500, 500, 120, 90);
    const QPainterPath path = dropIconPath(kAdd, rect, deviceScale);
    QVERIFY(pathIsFinite(path));
    const QRectF bounds = path.boundingRect();
    QCOMPARE(bounds.width(), icon.width() * scale);
    QCOMPARE(bounds.height(), icon.height() * scale);
    QVERIFY(std::abs(bounds.center().x() - 60) < 1e-9);
    QVERIFY(std::abs(bounds.center().y() - 45) < 1e-9);
    // A missing resource yields an empty path, not a failure.
    QVERIFY(dropIconPath(QStringLiteral(":/images/no_such_icon.svg"), rect, 1).isEmpty());
}

void TestDropIndicators::highlightedItemDrawsABadge()
{
    QPainterPath path;
    path.addRect(10, 10, 20, 10);
    // The item has no parent and no scene; bounds, shape and painting are all asked of it
    // directly.
    DragDropGraphicsPathItem item(path, nullptr);
    item.setBrush(Qt::black);
    item.setPen(Qt::NoPen);
    // With no pen there is no stroke to add, so the bounds are exactly those of the path.
    QCOMPARE(item.boundingRect(), QRectF(10, 10, 20, 10));
    QCOMPARE(item.shape().boundingRect(), QRectF(10, 10, 20, 10));

    // The margin comes from the width alone: 0.3 * 20 = 6, also above and below. So 10 - 6 = 4 for
    // left and top, 20 + 12 = 32 for the width and 10 + 12 = 22 for the height.
    item.setHighlighted(true);
    // Grown by 0.3 of the width on all four sides.
    QCOMPARE(item.boundingRect(), QRectF(4, 4, 32, 22));
    const QPainterPath shape = item.shape();
    QCOMPARE(shape.boundingRect(), QRectF(4, 4, 32, 22));
    QVERIFY(shape.contains(QPointF(20, 15)));
    // This point is inside the bounding rectangle but outside the shape, so the badge has to leave
    // its corners free.
    QVERIFY(!shape.contains(QPointF(5, 5)));

    // Large enough for the grown bounds, which end at (36, 26).
    QImage image(40, 30, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    QStyleOptionGraphicsItem option;
    item.paint(&painter, &option, nullptr);
    painter.end();
    // Three samples: the icon itself in its brush colour, the band between y = 4 and y = 10 above
    // the icon in the badge's white, and the free corner, which must stay unpainted.
    QCOMPARE(image.pixelColor(20, 15), QColor(Qt::black));
    QCOMPARE(image.pixelColor(20, 7), QColor(Qt::white));
    QCOMPARE(image.pixelColor(5, 5).alpha(), 0);
}

// ---- items of a drag

void TestDropIndicators::movingInsideOneBoxKeepsTheItems()
{
    DropPage page;
    QVERIFY(page.open());
    const auto photos = albumPhotos(1);
    page.enter(photoCentre(), photos.get());
    QList<DragDropGraphicsPathItem *> first = outlineItems(page.upper());
    QCOMPARE(first.size(), 1);
    // The tag marks this very object. A rebuilt item would carry no data, whereas comparing
    // pointers could be fooled by a new item allocated at the old address.
    first.first()->setData(0, QStringLiteral("first"));
    page.move(photoCentre() + QPointF(10, 5), photos.get());
    page.move(photoCentre() - QPointF(12, 8), photos.get());
    QCOMPARE(outlineItems(page.upper()).size(), 1);
    QCOMPARE(outlineItems(page.upper()).first()->data(0).toString(), QStringLiteral("first"));

    // Another target box has to bring a new item, hence the missing tag.
    page.move(emptyCentre(), photos.get());
    const QList<DragDropGraphicsPathItem *> second = outlineItems(page.upper());
    QCOMPARE(second.size(), 1);
    QVERIFY(second.first()->data(0).isNull());
    ItemGraphics *emptyGraphics = page.editor.graphicsOf(page.empty);
    QVERIFY(emptyGraphics->sceneBoundingRect().contains(second.first()->sceneBoundingRect()));
    // Counts the actor's children and not its list, so an old badge that was dropped from the list
    // but left in the scene would be noticed.
    QCOMPARE(page.upper()->childItems().size(), 1);
}

void TestDropIndicators::badgesOnFilledAndEmptyBoxes()
{
    DropPage page;
    QVERIFY(page.open());
    // Three photos need three boxes. The box is added before the drag enters, so that it can take
    // part in the distribution.
    ImageItem *second = page.editor.addBox<ImageItem>(QStringLiteral("second"), QRectF(160, 250, 60, 40));
    const auto photos = albumPhotos(3);
    QVERIFY(page.enter(photoCentre(), photos.get()).accepted);
    const QList<DragDropGraphicsPathItem *> badges = outlineItems(page.upper());
    QCOMPARE(badges.size(), 3);
    QVERIFY(textItems(page.upper()).isEmpty());
    // The expected order of the badges: the box under the cursor first, then the boxes that take
    // the remaining photos.
    const QList<ImageItem *> boxes{page.photo, page.empty, second};
    // Read after enter(), since the drop state gets its sheet graphics from the drag.
    const double deviceScale = page.upper()->dropState().sheetGraphics->deviceScale();
    for (int i = 0; i < 3; ++i) {
        auto *graphics = qobject_cast<ImageItemGraphics *>(page.editor.graphicsOf(boxes.at(i)));
        // dropIconPath() works in the box's own coordinates, while the indicators are children of
        // the actor, so the path is mapped before comparing. Only the first box is filled and
        // expects the "replace" icon.
        const QPainterPath expected = page.upper()->mapFromItem(
            graphics, dropIconPath(i == 0 ? kFlip : kAdd, graphics->boundingRect(), deviceScale));
        QCOMPARE(badges.at(i)->path(), expected);
        QVERIFY(badges.at(i)->isHighlighted());
        QCOMPARE(badges.at(i)->brush().color(), accentColor());
        QCOMPARE(badges.at(i)->pen().style(), Qt::NoPen);
        QCOMPARE(badges.at(i)->parentItem(), page.upper());
    }
}

// A sticker over a sticker and a box photo over another box show one badge on the target; the
// box photo over its own box shows none.
void TestDropIndicators::badgesOfSingleTargets()
{
    DropPage page;
    QVERIFY(page.open());
    // Makes the sticker count as filled, which is why kFlip is expected on it below.
    setHasImage(page.sticker);
    DragObjects objects;
    const auto sticker = objects.make(QStringLiteral("sticker"));
    QVERIFY(page.enter(stickerCentre(), sticker.get()).accepted);
    auto *stickerGraphics = qobject_cast<ImageItemGraphics *>(page.editor.graphicsOf(page.sticker));
    const double deviceScale = page.upper()->dropState().sheetGraphics->deviceScale();
    QCOMPARE(outlineItems(page.upper()).size(), 1);
    QCOMPARE(outlineItems(page.upper()).first()->path(),
             page.upper()->mapFromItem(stickerGraphics,
                                       dropIconPath(kFlip, stickerGraphics->boundingRect(), deviceScale)));
    // Ends the sticker's drag before a drag with other data starts on the same page.
    page.editor.dragLeave(DropPage::input(sticker.get(), Qt::NoModifier, Qt::CopyAction));

    // The second argument is the box the photo is taken from; the last check moves the drag back
    // over it.
    const auto content = objects.make(QStringLiteral("content"), page.photo);
    QVERIFY(page.enter(emptyCentre(), content.get()).accepted);
    auto *emptyGraphics = qobject_cast<ImageItemGraphics *>(page.editor.graphicsOf(page.empty));
    QCOMPARE(outlineItems(page.upper()).size(), 1);
    QCOMPARE(outlineItems(page.upper()).first()->path(),
             page.upper()->mapFromItem(emptyGraphics,
                                       dropIconPath(kAdd, emptyGraphics->boundingRect(), deviceScale)));
    QVERIFY(outlineItems(page.upper()).first()->isHighlighted());
    // Also proves that the badge from the empty box is taken away, not just that none is added.
    page.move(photoCentre(), content.get());
    QVERIFY(page.upper()->indicatorItems().isEmpty());
}

// The sheet is 400 wide, so the thirds meet near 133 and 267 and the halves at 200. The photo rows
// sit at 190 and 210, close to the middle on either side; a split by thirds would put both in the
// middle and fail. The position is passed as an int and cast back in pageOutlines().
void TestDropIndicators::pageOutlines_data()
{
    QTest::addColumn<QString>("drag");
    QTest::addColumn<QPointF>("point");
    QTest::addColumn<int>("position");
    QTest::addColumn<bool>("blue");
    // Backgrounds by thirds, automatic layout by halves.
    QTest::newRow("background, middle third")
        << "background" << QPointF(200, 280) << int(DataTypes::FullPage) << false;
    QTest::newRow("background, left third")
        << "background" << QPointF(100, 280) << int(DataTypes::LeftPage) << false;
    QTest::newRow("background, right third")
        << "background" << QPointF(300, 280) << int(DataTypes::RightPage) << false;
    QTest::newRow("photos, left half") << "photos" << QPointF(190, 280) << int(DataTypes::LeftPage) << true;
    QTest::newRow("photos, right half") << "photos" << QPointF(210, 280) << int(DataTypes::RightPage) << true;
}

void TestDropIndicators::pageOutlines()
{
    QFETCH(QString, drag);
    QFETCH(QPointF, point);
    QFETCH(int, position);
    QFETCH(bool, blue);
    DropPage page;
    QVERIFY(page.open());
    DragObjects objects;
    const auto data = objects.make(drag);
    QVERIFY(page.enter(point, data.get()).accepted);
    const QList<DragDropGraphicsPathItem *> outlines = outlineItems(page.upper());
    QCOMPARE(outlines.size(), 1);
    // The expected rectangle comes from the sheet itself, so the test checks which page part was
    // chosen and not the page geometry.
    const QRectF expected = page.editor.sheet()->pageRect(DataTypes::BackgroundPosition(position));
    QVERIFY2(nearlyEqual(outlines.first()->path().boundingRect(), expected),
             qPrintable(QStringLiteral("%1,%2 %3x%4")
                            .arg(outlines.first()->path().boundingRect().x())
                            .arg(outlines.first()->path().boundingRect().y())
                            .arg(outlines.first()->path().boundingRect().width())
                            .arg(outlines.first()->path().boundingRect().height())));
    const QPen pen = outlines.first()->pen();
    // The colour tells the two kinds of drag apart: blue for automatic layout, the accent colour
    // for backgrounds.
    QCOMPARE(pen.color(), blue ? QColor(Qt::blue) : accentColor());
    QCOMPARE(pen.widthF(), 2.0);
    QCOMPARE(pen.capStyle(), Qt::SquareCap);
    QCOMPARE(pen.joinStyle(), Qt::BevelJoin);
    QCOMPARE(outlines.first()->brush().style(), Qt::NoBrush);
    QVERIFY(!outlines.first()->isHighlighted());
}

void TestDropIndicators::guideLineAndLabel()
{
    DropPage page;
    QVERIFY(page.open(false));
    DocumentManager::instance()->setActiveProject(&page.editor.project);
    const QRectF cropBox = page.editor.product->pageCropBox();
    // The distance is measured from the top of the crop box, so this offset must read "12.50 mm"
    // in the label.
    const double y = cropBox.top() + 12.5;
    DragObjects objects;
    const auto data = objects.make(QStringLiteral("new guide"));

    // Off the sheet (in the single-sheet view the current sheet counts): the line alone, refused.
    QVERIFY(!page.enter(QPointF(175, -10), data.get()).accepted);
    QCOMPARE(outlineItems(page.upper()).size(), 1);
    QVERIFY(textItems(page.upper()).isEmpty());
    const QRectF line = outlineItems(page.upper()).first()->path().boundingRect();
    // The line is flat and lies at the cursor's height. Its length of about 200000 makes it run
    // past both sides of the view, with a tolerance of 1 for rounding.
    QCOMPARE(line.height(), 0.0);
    QCOMPARE(line.top(), -10.0);
    QVERIFY(line.width() >= 199999 && line.width() <= 200001);

    // On the sheet: the line, the label box with its pointer and the centred distance.
    QVERIFY(page.move(QPointF(175, y), data.get()).accepted);
    const QList<DragDropGraphicsPathItem *> outlines = outlineItems(page.upper());
    // The order matters: the line comes first and the label box second, which is read by index
    // below.
    QCOMPARE(outlines.size(), 2);
    for (DragDropGraphicsPathItem *item : outlines) {
        QCOMPARE(item->pen().color(), QColor(Qt::blue));
        QCOMPARE(item->pen().widthF(), 1.0);
        QCOMPARE(item->brush().color(), QColor(Qt::blue));
        QVERIFY(!item->isHighlighted());
    }
    const QList<QGraphicsPathItem *> texts = textItems(page.upper());
    QCOMPARE(texts.size(), 1);
    QCOMPARE(texts.first()->brush().color(), QColor(Qt::white));
    QCOMPARE(texts.first()->pen().style(), Qt::NoPen);
    QCOMPARE(texts.first()->cacheMode(), QGraphicsItem::ItemCoordinateCache);

    // The font has to match the one used for the label, including the cut to whole points, or the
    // text sizes compared below would differ.
    QFont font(QStringLiteral("Verdana"));
    font.setPointSize(int(pointsForPixels(11)));
    QPainterPath expectedText;
    expectedText.addText(QPointF(0, 0), font, QStringLiteral("12.50 mm"));
    const QRectF textBounds = texts.first()->path().boundingRect();
    // Only the size is compared, because the expected text is laid out at the origin; the position
    // is covered by the containment check at the end.
    QCOMPARE(textBounds.size(), expectedText.boundingRect().size());
    // The label: at least 80 wide, 15 high, beginning 5 view pixels right of the view's left edge.
    const QRectF labelBox = outlines.at(1)->path().boundingRect();
    // The pointer takes up the 5 view pixels between the view's edge and the label's body, so the
    // path's bounds begin at the edge while the body's width counts from the anchor. Both points
    // are mapped to the scene, as the zoom changes what 5 pixels amount to there.
    const QPointF viewLeft = page.editor.view->mapToScene(QPoint(0, 0));
    const QPointF anchor = page.editor.view->mapToScene(QPoint(5, 0));
    QCOMPARE(labelBox.left(), viewLeft.x());
    // A text 60 wide needs 70 with its margins, so the minimum of 80 applies; a text 75 wide gives
    // 85.
    QCOMPARE(labelBox.right(),
             anchor.x() + std::max(80.0, QFontMetricsF(font).boundingRect("12.50 mm").width() + 10));
    QCOMPARE(labelBox.height(), 15.0);
    // The box is centred on the guide, 7.5 above and 7.5 below.
    QVERIFY(std::abs(labelBox.center().y() - y) < 1e-9);
    QVERIFY(labelBox.contains(textBounds));
}

void TestDropIndicators::previewMessage()
{
    DropPage page;
    QVERIFY(page.open());
    UserDefault::instance()->setPreviewDrawingMode(true);
    const auto photos = albumPhotos(2);
    QVERIFY(!page.enter(photoCentre(), photos.get()).accepted);
    // Both actors refused; each shows the greyed sheet and the message.
    for (DragDropActor *actor : {page.upper(), page.lower()}) {
        const QList<DragDropGraphicsPathItem *> outlines = outlineItems(actor);
        QCOMPARE(outlines.size(), 1);
        // The grey area covers the whole sheet of 400 by 300, not only the page under the cursor.
        QVERIFY(nearlyEqual(outlines.first()->path().boundingRect(), QRectF(0, 0, 400, 300)));
        QCOMPARE(outlines.first()->brush().color(), QColor::fromRgbF(0.5, 0.5, 0.5, 0.5));
        QVERIFY(!outlines.first()->isHighlighted());
        const QList<QGraphicsPathItem *> texts = textItems(actor);
        QCOMPARE(texts.size(), 1);
        QCOMPARE(texts.first()->brush().color(), QColor(Qt::red));
        const QRectF text = texts.first()->path().boundingRect();
        // The text must fill more than three quarters of the sheet's width without reaching its
        // full 400, and be centred on it within 3 units.
        QVERIFY2(text.width() > 300, qPrintable(QString::number(text.width())));
        QVERIFY(text.width() < 400);
        QVERIFY(std::abs(text.center().x() - 200) < 3);
    }
    // The refusing actor keeps its message until its next event.
    page.move(photoCentre() + QPointF(1, 1), photos.get());
    QCOMPARE(textItems(page.upper()).size(), 1);
    UserDefault::instance()->setPreviewDrawingMode(false);
    // After the mode is switched off, it is this next move that has to clear the message.
    page.move(leftPage(), photos.get());
    QVERIFY(textItems(page.upper()).isEmpty());
}

void TestDropIndicators::previewMessageAgainstReference()
{
    DropPage page;
    QVERIFY(page.open(false));
    UserDefault::instance()->setPreviewDrawingMode(true);
    const auto photos = albumPhotos(1);
    page.enter(leftPage(), photos.get());
    // Only the upper actor's indicators are drawn.
    QList<QGraphicsItem *> hidden;
    // Only visible top-level items are hidden. Their children vanish with them, and items that
    // were hidden before stay out of the list, so the later show() does not reveal them.
    for (QGraphicsItem *item : page.editor.scene->items()) {
        if (!item->parentItem() && item != page.upper() && item->isVisible()) {
            item->hide();
            hidden << item;
        }
    }
    // The region reaches 8 units past the sheet at the sides and 6 at top and bottom, and is drawn
    // at half size: 416 / 2 = 208 and 312 / 2 = 156. Changing either size needs a new reference
    // image.
    const QImage image = renderSceneRegion(page.editor.scene, QRectF(-8, -6, 416, 312), QSize(208, 156));
    for (QGraphicsItem *item : hidden)
        item->show();
    VELMORA_COMPARE_REFERENCE(image, QStringLiteral("graphics/reference/drop_preview_message.png"));
}

// ---- bad geometry

void TestDropIndicators::badGeometry()
{
    // A sheet of size 0: no number that is not finite in any path, the message loop ends.
    EditorSetup setup = dropSetup();
    // With no width or height, any scale computed by dividing by the sheet's size would become
    // infinite or not a number.
    setup.sheetSize = QSizeF(0, 0);
    setup.makeSheet = {};
    DropPage page(setup);
    QVERIFY(page.open(false));
    UserDefault::instance()->setPreviewDrawingMode(true);
    const auto photos = albumPhotos(1);
    page.enter(QPointF(0, 0), photos.get());
    // Preview mode would refuse the drags below, and their ordinary indicators would never be
    // computed.
    UserDefault::instance()->setPreviewDrawingMode(false);
    DragObjects objects;
    for (const QString &kind :
         {QStringLiteral("photos"), QStringLiteral("background"), QStringLiteral("new guide")}) {
        const auto data = objects.make(kind);
        page.move(QPointF(0, 0), data.get());
        for (DragDropActor *actor : {page.upper(), page.lower()}) {
            // Checks the paths in the drop state, before they become items, for both actors.
            for (const QPainterPath &path : actor->dropState().outlinePaths + actor->dropState().textPaths)
                QVERIFY(pathIsFinite(path));
        }
    }

    // A huge sheet: the preview message stops growing at a bound.
    DropState state;
    state.scene = page.editor.scene;
    DropPage large;
    QVERIFY(large.open(false));
    large.editor.pinCurrentSheet(5000.0);
    UserDefault::instance()->setPreviewDrawingMode(true);
    QElapsedTimer timer;
    timer.start();
    large.enter(QPointF(10, 10), photos.get());
    // A loop that never ends would not get this far; the limit of five seconds catches one that
    // ends only after far too many steps.
    QVERIFY(timer.elapsed() < 5000);
    const QList<QPainterPath> texts = large.upper()->dropState().textPaths;
    QCOMPARE(texts.size(), 1);
    QVERIFY(pathIsFinite(texts.first()));
}

// The class is declared in a .cpp file, so the moc output has to be included after it; without
// that the functions declared by Q_OBJECT would have no definition.
VELMORA_TEST_MAIN(TestDropIndicators)
#include "tst_dropindicators.moc"
