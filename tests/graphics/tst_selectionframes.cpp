// Selection frames in the editor: the handles' sizes, pictures, cursors and the change each starts,
// which handles a frame shows for an item kind and project, control-point handles, the selection
// actor's frames as the user selects, deselects, edits and deletes, the placement and visibility
// of the item tool bar and the image popover, the rotation mark, the changes a frame follows, and
// frames whose graphics are gone.
#include "EditorFixture.h"
#include "ReferenceImage.h"
#include "TestMain.h"

#include "core/UserDefault.h"
#include "graphics/ControlPointPicker.h"
#include "graphics/DrawingView.h"
#include "graphics/EditSelectionRect.h"
#include "graphics/GeometryChanger.h"
#include "graphics/GraphicsScene.h"
#include "graphics/ItemGraphics.h"
#include "graphics/MovePicker.h"
#include "graphics/RectPointPicker.h"
#include "graphics/ReferenceLineActor.h"
#include "graphics/ReferenceLineGraphics.h"
#include "graphics/RotationIndicatorGraphics.h"
#include "graphics/RotationPicker.h"
#include "graphics/SelectionActor.h"
#include "graphics/SelectionRect.h"
#include "graphics/SheetGraphics.h"
#include "graphics/SheetOrbit.h"
#include "gui/ImageItemPopoverWidget.h"
#include "gui/ItemWidget.h"
#include "model/BackgroundImageItem.h"
#include "model/EmbossingTextItem.h"
#include "model/ImageItem.h"
#include "model/ItemGroup.h"
#include "model/ItemStyle.h"
#include "model/Layer.h"
#include "model/LineItem.h"
#include "model/PropertyKeys.h"
#include "model/ReferenceLine.h"
#include "model/ShapePath.h"
#include "model/SpineTextItem.h"
#include "model/StickerItem.h"
#include "model/TextItem.h"
#include "util/AnimationTiming.h"
#include "util/EditorCursors.h"

#include <QGraphicsSceneMouseEvent>
#include <QHBoxLayout>
#include <QPainter>
#include <QScrollBar>
#include <QUndoStack>

#include <cmath>
#include <functional>
#include <limits>

using namespace velmora::test;

namespace {

// Returns the editor to rest after a change that is answered through the event queue. Several
// passes are made because a handler run in one pass may post further events, which the next pass
// then delivers. Checks of frames made by selecting or editing belong after this call; where a
// test leaves it out, it means to prove that the reaction is immediate.
void settle()
{
    // Selections reach the actor queued; deferred deletions follow.
    for (int i = 0; i < 3; ++i)
        QCoreApplication::processEvents();
    // processEvents() does not deliver the deletions that deleteLater() posted at this loop level,
    // so they are sent by name. Without this, replaced tool bars and popovers would still exist
    // when a test counts the view's children or looks at a QPointer.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// The editor in single-sheet mode with the current sheet pinned at a zoom (and the view turned).
struct Frames
{
    // Takes any setup but always overrides its view size, so a test can choose the product kind
    // and still rely on the same viewport.
    explicit Frames(const EditorSetup &setup = EditorSetup()) : editor(withViewport(setup)) {}
    // An 800 x 600 viewport inside the view's frame.
    static EditorSetup withViewport(EditorSetup setup)
    {
        // The view's frame takes one pixel on each side: 802 - 2 = 800 and 602 - 2 = 600.
        // toolBarPlacement() computes its right limit from exactly 800.
        setup.viewSize = QSize(802, 602);
        return setup;
    }

    // Shows the editor and returns true once there is a selection actor to ask. Items may be added
    // before or after it, but select() and the frame look-ups need it first. A view rotation of 0
    // leaves the view's own rotation alone.
    bool open(double zoom = 1.0, double viewRotation = 0.0)
    {
        if (!editor.isValid() || !editor.show())
            return false;
        editor.setDisplayMode(GraphicsScene::SingleSheetMode);
        editor.pinCurrentSheet(zoom);
        if (viewRotation != 0.0)
            editor.view->setRotation(viewRotation);
        settle();
        // The view's first layout counts as a zoom until its gesture timer ends.
        if (!QTest::qWaitFor(
                [this] { return !editor.project.isDrawingViewScaling() && !editor.scene->isAnimating(); }))
            return false;
        // Checked here once, so tests that passed open() can use actor() without a null check of
        // their own. The wait above gives up after Qt Test's default time-out, so a gesture that
        // never ends fails the test and does not hang it.
        return actor() != nullptr;
    }
    // Looked up afresh on each call through the current orbit, and null while there is none, so no
    // test keeps the actor of an orbit that is no longer current.
    SelectionActor *actor() const
    {
        SheetOrbit *orbit = editor.currentOrbit();
        return orbit ? orbit->selectionActor() : nullptr;
    }
    // Selects through the scene and waits until the actor has reacted, so frameOf() and handle()
    // may be used directly after it.
    void select(const QList<Item *> &items)
    {
        editor.scene->selectItems(items);
        settle();
    }
    // Null both without an actor and when the item has no frame. Tests use the null result as the
    // sign that an item is not framed, so open() must have succeeded before that means anything.
    SelectionRect *frameOf(const Item *item) const
    {
        return actor() ? actor()->itemFrame(editor.graphicsOf(item)) : nullptr;
    }
    // The frame's handle with the edge flags (the move handle for 16).
    RectPointPicker *handle(const Item *item, int edges) const
    {
        SelectionRect *frame = frameOf(item);
        if (!frame)
            return nullptr;
        // The flags are compared for equality and not as a mask. By the row names of
        // resizeCursors_data(), 3 is top-left, 6 top-right and 12 bottom-right, while 18, 20 and
        // 17 are the middles of top, right and left; 16 alone must therefore not match 18.
        for (RectPointPicker *picker : frame->rectPointPickers()) {
            if (picker->edges() == edges)
                return picker;
        }
        return nullptr;
    }
    // A handle's rectangle in viewport pixels.
    QRectF viewRect(const QGraphicsItem *item) const
    {
        // deviceTransform() takes account of items that ignore the view's transformation, which a
        // plain mapping through the scene would not. mapRect() returns the upright bounds of the
        // result, so a handle that turned with the view would measure more than its 9 pixels.
        return item->deviceTransform(editor.view->viewportTransform()).mapRect(item->boundingRect());
    }
    // With the default argument this gives the place of the item's origin, which for the handles
    // is the point they mark, not a corner of their rectangle.
    QPointF viewPoint(const QGraphicsItem *item, const QPointF &local = QPointF()) const
    {
        return item->deviceTransform(editor.view->viewportTransform()).map(local);
    }
    // The length of the whole undo stack, undone commands included. Tests compare it before and
    // after an action, as setting up the boxes may already have added steps.
    int steps() const { return editor.project.undoStack()->count(); }
    // For preparing a situation: the change is made while undo is suspended, so it should not show
    // in steps() nor be what a later undo() takes back.
    void withoutUndo(const std::function<void()> &change)
    {
        editor.project.suspendUndo();
        change();
        editor.project.resumeUndo();
    }

    EditorFixture editor;
};

// Counts the move handles when moveHandle is true and the resize handles when it is false. Qt
// reports the children of a hidden item as not visible, so all handles of a hidden frame count as
// 0.
int visibleCount(const QList<RectPointPicker *> &pickers, bool moveHandle)
{
    int count = 0;
    for (const RectPointPicker *picker : pickers) {
        if ((picker->type() == MovePicker::Type) == moveHandle && picker->isVisible())
            ++count;
    }
    return count;
}

// The rectangle of the pixels a handle paints, drawn alone at its origin.
QRect paintedExtent(QGraphicsItem *item)
{
    // The origin is put at (32, 32), so up to 32 pixels on each side of it are seen. Anything
    // painted further out is cut off and would not enlarge the result.
    QImage image(64, 64, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.translate(32, 32);
    // The style option and the widget are null, so this also requires that the paint() of the
    // items tested here manages without them.
    item->paint(&painter, nullptr, nullptr);
    painter.end();
    // Starts as a null rectangle and is united with one pixel at a time. If nothing is painted it
    // stays equal to QRect(), which framesWithoutGraphics() compares with. Half-covered edge
    // pixels count too, since any alpha above 0 is taken.
    QRect extent;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            if (qAlpha(image.pixel(x, y)) > 0)
                extent |= QRect(x, y, 1, 1);
        }
    }
    return extent;
}

// The points are fractions of the item's size, not sheet units: 0.25, 0.25 on a box of 160 x 120
// puts the handle at 40, 30. Returns null if the shape could not be created.
ShapePath *shapeWithPoints(const QList<QPointF> &relative)
{
    ShapePath *shape = ShapePath::create(QStringLiteral("RectPath"));
    if (shape)
        shape->setControlPoints(relative);
    return shape;
}

// Runs clockwise from the top-left corner; an inset of 0.2 gives (0.2, 0.2), (0.8, 0.2), (0.8,
// 0.8), (0.2, 0.8). controlPoints() relies on this order when it replaces index 2, the lower right
// point.
QList<QPointF> cornerPoints(double inset)
{
    return {QPointF(inset, inset), QPointF(1 - inset, inset), QPointF(1 - inset, 1 - inset),
            QPointF(inset, 1 - inset)};
}

// The values travel through the int columns of the test tables, hence the int(...) around them in
// the rows and the int parameter of addKind().
enum Kind
{
    PlainImage,
    PhotoImage,
    Text,
    SpineText,
    EmbossingText,
    Line,
    Sticker,
    Group,
};

// A box of the kind on the editor's sheet; a group holds two lines.
Item *addKind(EditorFixture &editor, int kind, const QRectF &rect)
{
    switch (kind) {
    case PhotoImage: {
        auto *box = editor.addBox<ImageItem>(QStringLiteral("box"), rect);
        editor.project.suspendUndo();
        // The hash is what sets this box apart from PlainImage: changeKinds_data() expects a
        // different change at the corner of a box that has one. It is set with undo suspended, as
        // part of the preparation.
        box->setImageHash(QStringLiteral("0123456789abcdef0123456789abcdef"));
        editor.project.resumeUndo();
        return box;
    }
    case Text:
        return editor.addBox<TextItem>(QStringLiteral("box"), rect);
    case SpineText:
        return editor.addBox<SpineTextItem>(QStringLiteral("box"), rect);
    case EmbossingText:
        return editor.addBox<EmbossingTextItem>(QStringLiteral("box"), rect);
    case Line:
        return editor.addBox<LineItem>(QStringLiteral("box"), rect);
    case Sticker:
        return editor.addBox<StickerItem>(QStringLiteral("box"), rect);
    case Group: {
        // Each line takes half the width and height, one from the top-left corner and one from the
        // centre. For 100, 60, 160 x 120 they lie at 100, 60 and 180, 120 with 80 x 60 each, so
        // together they span the given rectangle again.
        Item *a = editor.addBox<LineItem>(QStringLiteral("a"), QRectF(rect.topLeft(), rect.size() / 2));
        Item *b = editor.addBox<LineItem>(QStringLiteral("b"), QRectF(rect.center(), rect.size() / 2));
        editor.project.suspendUndo();
        // The group, not its two lines, is what the caller selects and asks for its frame.
        ItemGroup *group = ItemGroup::groupItems(nullptr, {a, b});
        editor.project.resumeUndo();
        return group;
    }
    // Shares its branch with default, so a number outside the enumeration gives an empty image box
    // and not a null pointer.
    case PlainImage:
    default:
        return editor.addBox<ImageItem>(QStringLiteral("box"), rect);
    }
}

// Sends a mouse move with the left button straight to a handle.
void moveOn(QGraphicsItem *handle, const QPointF &scenePoint)
{
    // No press comes before this event and neither the view nor the mouse grabber takes part, so a
    // handle can be reached that could no longer be dragged in the ordinary way.
    QGraphicsSceneMouseEvent event(QEvent::GraphicsSceneMouseMove);
    event.setButtons(Qt::LeftButton);
    event.setButtonDownScenePos(Qt::LeftButton, scenePoint);
    event.setScenePos(scenePoint);
    event.setPos(handle->mapFromScene(scenePoint));
    // The scene, not the application, has to deliver it, because graphics items get their events
    // from their scene.
    handle->scene()->sendEvent(handle, &event);
}

} // namespace

// Qt Test calls each slot ending in _data first and then runs the slot of the same name once per
// row. The class holds no data: every test builds its own Frames, so no selection, undo step or
// project setting passes from one row to the next.
class TestSelectionFrames : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void handleSizes_data();
    void handleSizes();
    void framePictures_data();
    void framePictures();
    void turnedSquares();
    void resizeCursors_data();
    void resizeCursors();
    void otherCursors();
    void changeKinds_data();
    void changeKinds();
    void releaseWhileAnimatingEndsTheDrag_data();
    void releaseWhileAnimatingEndsTheDrag();
    void lockedItemResizesNothing();
    void handleSets_data();
    void handleSets();
    void outlineWidth_data();
    void outlineWidth();
    void controlPoints();
    void clickSelection();
    void rubberBandSelection();
    void toolBarFollowsTheSingleSelection_data();
    void toolBarFollowsTheSingleSelection();
    void deselectionDuringDragIsOneStep();
    void itemSelectionDeselectsGuides();
    void deletedItemLosesItsFrame();
    void textEditingFrames();
    void editedGraphicsDestroyed();
    void toolBarPlacement_data();
    void toolBarPlacement();
    void toolBarVisibility_data();
    void toolBarVisibility();
    void imagePopover();
    void backgroundPopover();
    void widgetsFollowTheScroll_data();
    void widgetsFollowTheScroll();
    void rotationIndicator();
    void rotationMarkPicture();
    void reactions_data();
    void reactions();
    void badItems_data();
    void badItems();
    void framesWithoutGraphics();
};

// Called once before the first test. The factor is not set back, so it shortens the waiting in
// every later open().
void TestSelectionFrames::initTestCase()
{
    // The view's zoom gesture ends after its timer.
    setAnimationTimeFactorForTesting(0.02);
}

// ---- handles

void TestSelectionFrames::handleSizes_data()
{
    // The expected sizes are not a column, because they must be the same in each row: neither the
    // zoom nor the turn of the view may change a handle's size on the screen.
    QTest::addColumn<double>("zoom");
    QTest::addColumn<double>("viewRotation");
    QTest::newRow("zoom 0.5") << 0.5 << 0.0;
    QTest::newRow("zoom 1") << 1.0 << 0.0;
    QTest::newRow("zoom 4") << 4.0 << 0.0;
    QTest::newRow("zoom 1, view turned 30") << 1.0 << 30.0;
    QTest::newRow("zoom 4, view turned 30") << 4.0 << 30.0;
}

// Measures everything in viewport pixels. At zoom 0.5 the box is only 30 x 20 pixels, less than
// the 42-pixel move picture, and still all nine handles must be there and visible.
void TestSelectionFrames::handleSizes()
{
    QFETCH(double, zoom);
    QFETCH(double, viewRotation);
    Frames f;
    Item *box = f.editor.addBox<ImageItem>(QStringLiteral("box"), QRectF(40, 30, 60, 40));
    // A shape with points is set before the frame exists, so the frame must pick the four points
    // up when it is made. controlPoints() covers points that arrive later.
    f.withoutUndo([&] {
        auto *style = box->itemStyle();
        style->setShapePath(shapeWithPoints(cornerPoints(0.2)));
    });
    QVERIFY(f.open(zoom, viewRotation));
    f.select({box});
    SelectionRect *frame = f.frameOf(box);
    QVERIFY(frame);
    QCOMPARE(frame->rectPointPickers().size(), 9);
    QCOMPARE(visibleCount(frame->rectPointPickers(), false), 8);
    QCOMPARE(visibleCount(frame->rectPointPickers(), true), 1);
    for (RectPointPicker *picker : frame->rectPointPickers()) {
        // The tolerance absorbs the rounding of the sine and cosine in the rows with a turned
        // view.
        const QSizeF size = f.viewRect(picker).size();
        const QSizeF expected = picker->type() == MovePicker::Type ? QSizeF(42, 42) : QSizeF(9, 9);
        QVERIFY2(qAbs(size.width() - expected.width()) < 1e-6 &&
                     qAbs(size.height() - expected.height()) < 1e-6,
                 qPrintable(QStringLiteral("%1 x %2").arg(size.width()).arg(size.height())));
        QCOMPARE(picker->brush().color(), QColor(QStringLiteral("#4AB4FB")));
    }
    // The move picture in the centre.
    RectPointPicker *move = f.handle(box, 16);
    QVERIFY(move);
    // The centre goes through the frame's own transform, so the comparison holds in the turned
    // view too, where the middle of the frame's upright bounds would have to be argued separately.
    const QPointF centre = f.viewPoint(frame, frame->boundingRect().center());
    QVERIFY(QLineF(f.viewPoint(move), centre).length() < 1e-6);
    QCOMPARE(frame->controlPointPickers().size(), 4);
    for (ControlPointPicker *point : frame->controlPointPickers())
        QCOMPARE(f.viewRect(point).size(), QSizeF(9, 9));

    // The rotation handle 20 view pixels above the middle of the top edge, in the selection colour.
    RotationPicker *rotation = frame->rotationPicker();
    QVERIFY(rotation && rotation->isVisible());
    QCOMPARE(f.viewRect(rotation).size(), QSizeF(9, 9));
    const QPointF topMiddle = f.viewPoint(frame, QPointF(60 / 2.0, 0));
    // The distance is in view pixels, so in sheet units it depends on the zoom: 20 units at zoom
    // 1, but 5 at zoom 4. A handle placed at a fixed sheet distance would pass at zoom 1 only.
    // Just the length is checked, which works for any view rotation.
    QVERIFY(std::abs(QLineF(f.viewPoint(rotation), topMiddle).length() - 20) < 1e-6);
    QCOMPARE(rotation->brush().color(), UserDefault::selectionColor());
}

// Each row names the picture it must match, and two rows may name the same one when different ways
// must lead to the same look.
void TestSelectionFrames::framePictures_data()
{
    QTest::addColumn<double>("zoom");
    QTest::addColumn<double>("viewRotation");
    QTest::addColumn<double>("itemRotation");
    QTest::addColumn<QString>("reference");
    // Turned while its frame shows: the handles' kept pictures are drawn again.
    QTest::addColumn<bool>("turnedLater");
    QTest::newRow("zoom 0.5") << 0.5 << 0.0 << 0.0 << "frame_zoom05" << false;
    QTest::newRow("zoom 1") << 1.0 << 0.0 << 0.0 << "frame_zoom1" << false;
    QTest::newRow("zoom 4") << 4.0 << 0.0 << 0.0 << "frame_zoom4" << false;
    QTest::newRow("zoom 1, view turned 30") << 1.0 << 30.0 << 0.0 << "frame_zoom1_view30" << false;
    QTest::newRow("zoom 1, item turned 30") << 1.0 << 0.0 << 30.0 << "frame_zoom1_item30" << false;
    // Uses the picture of the row before it: turning the item under a shown frame must give the
    // same image as selecting an item that was already turned.
    QTest::newRow("zoom 1, item turned 30 while selected")
        << 1.0 << 0.0 << 30.0 << "frame_zoom1_item30" << true;
}

void TestSelectionFrames::framePictures()
{
    QFETCH(double, zoom);
    QFETCH(double, viewRotation);
    QFETCH(double, itemRotation);
    QFETCH(QString, reference);
    QFETCH(bool, turnedLater);
    Frames f;
    // Keeps the picture within the 256 pixels checked below. At zoom 4 a width of 60 would be 240
    // pixels, and with the 9 pixels of the handles and the margin of 16 already 265; a width of 30
    // gives 120 + 9 + 16 = 145.
    const QSizeF size = zoom >= 4 ? QSizeF(30, 22) : QSizeF(60, 40);
    Item *box = f.editor.addBox<ImageItem>(QStringLiteral("box"), QRectF(QPointF(60, 60), size));
    if (itemRotation != 0.0 && !turnedLater)
        f.withoutUndo([&] { box->setRotation(itemRotation); });
    QVERIFY(f.open(zoom, viewRotation));
    f.select({box});
    if (turnedLater) {
        // Paints the frame once while it is upright, so that the handles have pictures to keep.
        // Without this grab nothing would be out of date after the turn and the row would test no
        // more than the one before.
        f.editor.view->viewport()->grab();
        f.withoutUndo([&] { box->setRotation(itemRotation); });
        settle();
    }
    SelectionRect *frame = f.frameOf(box);
    QVERIFY(frame);
    // The frame with its handles and 30 pixels around them.
    QRectF around = f.viewRect(frame);
    for (QGraphicsItem *child : frame->childItems())
        around |= f.viewRect(child);
    // Adds 8 pixels on each side and rounds outwards, so no partly covered pixel is cut off. The
    // children include hidden ones, so the size of the crop does not depend on which handles are
    // showing.
    const QRect crop = around.adjusted(-8, -8, 8, 8).toAlignedRect();
    QVERIFY2(crop.width() <= 256 && crop.height() <= 256,
             qPrintable(QStringLiteral("%1 x %2").arg(crop.width()).arg(crop.height())));
    const QImage shown = f.editor.view->viewport()->grab(crop).toImage();
    VELMORA_COMPARE_REFERENCE(shown, QStringLiteral("graphics/reference/selection_%1.png").arg(reference));
}

// The handles keep their size in the view, but their squares turn with the item. The test
// therefore looks at two things: what the handle paints, which must change, and its rectangle in
// the view, which must not.
void TestSelectionFrames::turnedSquares()
{
    Frames f;
    Item *box = f.editor.addBox<ImageItem>(QStringLiteral("box"), QRectF(60, 60, 60, 40));
    QVERIFY(f.open());
    f.select({box});
    RectPointPicker *corner = f.handle(box, 3);
    QVERIFY(corner);
    // Upright: the 9-pixel square with its one-pixel outline.
    const QRect upright = paintedExtent(corner);
    // The square of 9 and half an outline on each side make 10 pixels; 11 leaves room for one more
    // partly covered row, as paintedExtent() counts every pixel with some alpha.
    QVERIFY2(upright.width() <= 11 && upright.height() <= 11, qPrintable(QString::number(upright.width())));
    f.withoutUndo([&] { box->setRotation(30); });
    settle();
    // The frame takes over the item's rotation. The handle pointer from before the turn is used
    // again below, so the frame must keep its handles and not make new ones.
    QCOMPARE(f.frameOf(box)->rotation(), 30.0);
    // Turned by 30 degrees: the square's corners reach 9 (cos 30 + sin 30) = 12.3 pixels across.
    const QRect turned = paintedExtent(corner);
    QVERIFY2(turned.width() >= 12 && turned.height() >= 12, qPrintable(QString::number(turned.width())));
    // The control-point circle is not turned, and the handle stays 9 x 9 in the view.
    QCOMPARE(f.viewRect(corner).size(), QSizeF(9, 9));
}

void TestSelectionFrames::resizeCursors_data()
{
    // The cursor moves one place round the frame for each whole 45 degrees, and a part of a step
    // counts for nothing. At 44 the top-left corner keeps its diagonal, at 45 it takes the
    // vertical cursor of the top, and at 90 the top takes the horizontal one of the right side.
    QTest::addColumn<double>("rotation");
    QTest::addColumn<int>("edges");
    QTest::addColumn<int>("shape");
    QTest::newRow("0, top-left") << 0.0 << 3 << int(Qt::SizeFDiagCursor);
    QTest::newRow("0, top middle") << 0.0 << 18 << int(Qt::SizeVerCursor);
    QTest::newRow("0, top-right") << 0.0 << 6 << int(Qt::SizeBDiagCursor);
    QTest::newRow("0, right middle") << 0.0 << 20 << int(Qt::SizeHorCursor);
    QTest::newRow("0, bottom-right") << 0.0 << 12 << int(Qt::SizeFDiagCursor);
    QTest::newRow("0, left middle") << 0.0 << 17 << int(Qt::SizeHorCursor);
    QTest::newRow("44, top-left") << 44.0 << 3 << int(Qt::SizeFDiagCursor);
    QTest::newRow("44, top middle") << 44.0 << 18 << int(Qt::SizeVerCursor);
    QTest::newRow("45, top-left") << 45.0 << 3 << int(Qt::SizeVerCursor);
    QTest::newRow("45, top middle") << 45.0 << 18 << int(Qt::SizeBDiagCursor);
    QTest::newRow("90, top middle") << 90.0 << 18 << int(Qt::SizeHorCursor);
    QTest::newRow("90, top-left") << 90.0 << 3 << int(Qt::SizeBDiagCursor);
    // Negative angles step the other way and are cut towards zero. -50 is one step back, from
    // top-left to the left side: horizontal. 359 is seven steps forward and also ends on the left,
    // while -359 is seven steps back and ends at the top: vertical.
    QTest::newRow("-50, top-left") << -50.0 << 3 << int(Qt::SizeHorCursor);
    QTest::newRow("359, top-left") << 359.0 << 3 << int(Qt::SizeHorCursor);
    QTest::newRow("-359, top-left") << -359.0 << 3 << int(Qt::SizeVerCursor);
    QTest::newRow("405, top-left") << 405.0 << 3 << int(Qt::SizeVerCursor);
    // This row and the three after it expect the cursor of an unturned frame. For -1e10 that
    // differs from counting steps: a remainder of -280 degrees would be six steps back, from
    // top-left to top-right, with the other diagonal.
    QTest::newRow("not a number") << std::numeric_limits<double>::quiet_NaN() << 18 << int(Qt::SizeVerCursor);
    QTest::newRow("infinite") << std::numeric_limits<double>::infinity() << 18 << int(Qt::SizeVerCursor);
    QTest::newRow("1e20") << 1e20 << 18 << int(Qt::SizeVerCursor);
    QTest::newRow("-1e10") << -1e10 << 3 << int(Qt::SizeFDiagCursor);
}

// Asks the handle for its cursor directly, without moving a mouse, so positions that are odd or
// not finite numbers cannot make the test miss the handle.
void TestSelectionFrames::resizeCursors()
{
    QFETCH(double, rotation);
    QFETCH(int, edges);
    QFETCH(int, shape);
    Frames f;
    Item *box = f.editor.addBox<ImageItem>(QStringLiteral("box"), QRectF(100, 80, 120, 90));
    QVERIFY(f.open());
    f.select({box});
    RectPointPicker *picker = f.handle(box, edges);
    QVERIFY(picker);
    // Turned after the selection and not followed by settle(): the cursor must be worked out from
    // the rotation at the moment it is asked for.
    f.withoutUndo([&] { box->setRotation(rotation); });
    QCursor cursor;
    QVERIFY(picker->hoverCursor(cursor));
    QCOMPARE(int(cursor.shape()), shape);
}

void TestSelectionFrames::otherCursors()
{
    Frames f;
    Item *box = f.editor.addBox<ImageItem>(QStringLiteral("box"), QRectF(100, 80, 120, 90));
    f.withoutUndo([&] { box->itemStyle()->setShapePath(shapeWithPoints(cornerPoints(0.1))); });
    QVERIFY(f.open());
    f.select({box});
    SelectionRect *frame = f.frameOf(box);
    QVERIFY(frame && frame->rotationPicker() && frame->controlPointPickers().size() == 4);
    QCursor cursor;
    QVERIFY(frame->rotationPicker()->hoverCursor(cursor));
    QCOMPARE(cursor.shape(), Qt::BitmapCursor);
    // Equal cache keys mean the very same shared pixmap, not merely an equal picture.
    // rotateCursor() must therefore return the same pixmap on each call.
    QCOMPARE(cursor.pixmap().cacheKey(), rotateCursor().pixmap().cacheKey());
    QVERIFY(frame->controlPointPickers().constFirst()->hoverCursor(cursor));
    QCOMPARE(cursor.shape(), Qt::CrossCursor);

    // The move handle offers no hover cursor: its own hand shows, closed while pressed.
    RectPointPicker *move = f.handle(box, 16);
    QVERIFY(move);
    // A shape that no handle uses, so the lines below can tell that hoverCursor() returned false
    // and also left its argument as it was.
    QCursor untouched(Qt::WaitCursor);
    QVERIFY(!move->hoverCursor(untouched));
    QCOMPARE(untouched.shape(), Qt::WaitCursor);
    QCOMPARE(move->cursor().shape(), Qt::OpenHandCursor);
    // The handle's origin is the centre of the box. Press and release happen at the same point, so
    // only the cursor changes and the item is not moved.
    const QPointF at = move->scenePos();
    f.editor.press(at);
    QCOMPARE(f.editor.scene->mouseGrabberItem(), static_cast<QGraphicsItem *>(move));
    QCOMPARE(move->cursor().shape(), Qt::ClosedHandCursor);
    f.editor.release(at);
    QCOMPARE(move->cursor().shape(), Qt::OpenHandCursor);
    // The move handle looks different while hovered.
    QCOMPARE(static_cast<MovePicker *>(move)->pixmap().size(), QSize(42, 42));
    bool recalculate = false;
    const qint64 normal = static_cast<MovePicker *>(move)->pixmap().cacheKey();
    move->setHovered(true, recalculate);
    // The key was taken before hovering; a different one shows that another pixmap is in use,
    // whatever it looks like.
    QVERIFY(static_cast<MovePicker *>(move)->pixmap().cacheKey() != normal);
    move->setHovered(false, recalculate);
}

// The last column is compared with GeometryChanger::kind(). Rows differ in the kind of item, the
// handle, the editing state and the keys, because each of these can decide which change a press
// starts.
void TestSelectionFrames::changeKinds_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<bool>("edited");
    // The handle: edge flags, 0 the item itself, -1 the rotation handle, -2 a control point.
    QTest::addColumn<int>("handle");
    QTest::addColumn<int>("modifiers");
    QTest::addColumn<int>("change");
    const int shift = int(Qt::ShiftModifier);
    const int shiftControl = int(Qt::ShiftModifier | Qt::ControlModifier);
    QTest::newRow("resize handle") << int(PlainImage) << false << 20 << 0 << 1;
    // Shift alone leads from change 1 to change 2 at the same handle; with Control held as well,
    // the next row expects 1 again.
    QTest::newRow("resize handle, Shift") << int(PlainImage) << false << 20 << shift << 2;
    QTest::newRow("resize handle, Shift+Control") << int(PlainImage) << false << 20 << shiftControl << 1;
    QTest::newRow("empty image box corner") << int(PlainImage) << false << 12 << 0 << 1;
    // For a box with a photo the corner and the edge differ: 2 at the corner, 1 at the edge. While
    // the photo is being edited the corner gives 1 too.
    QTest::newRow("photo box corner") << int(PhotoImage) << false << 12 << 0 << 2;
    QTest::newRow("photo box edge") << int(PhotoImage) << false << 20 << 0 << 1;
    QTest::newRow("edited photo box corner") << int(PhotoImage) << true << 12 << 0 << 1;
    // Stickers and groups give 2 even at an edge and without Shift, unlike the line in the row
    // after the next.
    QTest::newRow("sticker edge") << int(Sticker) << false << 20 << 0 << 2;
    QTest::newRow("group edge") << int(Group) << false << 24 << 0 << 2;
    QTest::newRow("line edge") << int(Line) << false << 24 << 0 << 1;
    QTest::newRow("move handle") << int(PlainImage) << false << 16 << 0 << 3;
    QTest::newRow("the item itself") << int(PlainImage) << false << 0 << 0 << 3;
    QTest::newRow("rotation handle") << int(PlainImage) << false << -1 << 0 << 4;
    QTest::newRow("control point") << int(PlainImage) << false << -2 << 0 << 5;
}

// Presses the chosen handle, moves a little and reads the change while the button is still down.
// The release ends the change, so afterwards there would be nothing left to look at.
void TestSelectionFrames::changeKinds()
{
    QFETCH(int, kind);
    QFETCH(bool, edited);
    QFETCH(int, handle);
    QFETCH(int, modifiers);
    QFETCH(int, change);
    Frames f;
    Item *box = addKind(f.editor, kind, QRectF(100, 60, 160, 120));
    f.withoutUndo([&] { box->itemStyle()->setShapePath(shapeWithPoints(cornerPoints(0.1))); });
    QVERIFY(f.open());
    f.select({box});
    SelectionRect *frame = f.frameOf(box);
    QVERIFY(frame);
    ItemGraphics *graphics = f.editor.graphicsOf(box);
    if (edited) {
        // Editing starts after the selection, so the frame already exists and its handles must
        // adapt to it.
        f.editor.scene->setEditingItemGraphics(graphics, QPointF(), false);
        settle();
        QVERIFY(box->isEditing());
    }
    QGraphicsItem *target = nullptr;
    QPointF at;
    if (handle > 0) {
        target = f.handle(box, handle);
    } else if (handle == -1) {
        target = frame->rotationPicker();
    } else if (handle == -2) {
        target = frame->controlPointPickers().value(0);
    } else {
        target = graphics;
        // Clear of every handle: the move handle covers about 59 to 101 by 39 to 81 around the
        // centre, and the control points lie 16 and 12 units in from the edges. The press at 30,
        // 90 therefore reaches the item itself.
        at = f.editor.scenePointOf(box, QPointF(30, 90));
    }
    QVERIFY(target && target->isVisible());
    if (target != graphics) {
        // Two pixels inside the box, where an edited photo's frame still takes the press.
        at = target->scenePos();
        // Points from the handle to the centre of the 160 x 120 box. Two units are two pixels at
        // zoom 1, well within the 4.5 pixels from a handle's middle to its side. The move handle
        // sits on the centre, where the length is 0; the check below then skips the division.
        const QLineF inward(at, f.editor.scenePointOf(box, QPointF(80, 60)));
        if (inward.length() > 2)
            at = inward.pointAt(2 / inward.length());
    }
    const auto keys = Qt::KeyboardModifiers(modifiers);
    f.editor.press(at, Qt::LeftButton, keys);
    if (target != graphics)
        QCOMPARE(f.editor.scene->mouseGrabberItem(), target);
    // The movement comes in two parts, a small one and a longer one, before the changer is looked
    // for.
    f.editor.move(at + QPointF(3, 2), keys);
    f.editor.move(at + QPointF(9, 6), keys);
    GeometryChanger *changer = graphics->geometryChanger();
    QVERIFY(changer);
    QCOMPARE(changer->kind(), change);
    f.editor.release(at + QPointF(9, 6), Qt::LeftButton, keys);
    QVERIFY(!graphics->geometryChanger());
}

void TestSelectionFrames::releaseWhileAnimatingEndsTheDrag_data()
{
    // The handle: edge flags, 0 the item itself, -1 the rotation handle.
    QTest::addColumn<int>("handle");
    // One row for each way of starting a drag, since each has its own receiver of the release that
    // the scene refuses.
    QTest::newRow("resize handle") << 20;
    QTest::newRow("move handle") << 16;
    QTest::newRow("the item itself") << 0;
    QTest::newRow("rotation handle") << -1;
}

// A zoom while dragging makes the scene refuse the release; the drag still ends with it: one
// step, no handle left holding the mouse, and a later move without a button changes nothing.
void TestSelectionFrames::releaseWhileAnimatingEndsTheDrag()
{
    QFETCH(int, handle);
    Frames f;
    Item *box = f.editor.addBox<ImageItem>(QStringLiteral("box"), QRectF(100, 60, 160, 120));
    QVERIFY(f.open());
    f.select({box});
    SelectionRect *frame = f.frameOf(box);
    QVERIFY(frame);
    ItemGraphics *graphics = f.editor.graphicsOf(box);
    QPointF at = f.editor.scenePointOf(box, QPointF(30, 90));
    if (handle > 0)
        at = f.handle(box, handle)->scenePos();
    else if (handle < 0)
        at = frame->rotationPicker()->scenePos();
    const int steps = f.steps();
    f.editor.press(at);
    f.editor.move(at + QPointF(3, 2));
    f.editor.move(at + QPointF(9, 6));
    // Proves that a drag is really under way. Without it a press that hit nothing would pass the
    // checks for a finished drag.
    QVERIFY(graphics->geometryChanger());
    // Raised for the release only: press and moves must still get through to start the drag, and
    // the later move must not be refused because of the animation.
    f.editor.scene->setAnimationRunningForTesting(true);
    f.editor.release(at + QPointF(9, 6));
    f.editor.scene->setAnimationRunningForTesting(false);
    QVERIFY(!graphics->geometryChanger());
    QVERIFY(!f.editor.scene->mouseGrabberItem());
    QCOMPARE(f.steps(), steps + 1);
    // Taken after the release, because the drag itself has already changed the box. What counts is
    // that the next move adds nothing to it.
    const QRectF placed(box->pos(), box->size());
    const double rotation = box->rotation();
    f.editor.move(at + QPointF(40, 30));
    QCOMPARE(QRectF(box->pos(), box->size()), placed);
    QCOMPARE(box->rotation(), rotation);
    QCOMPARE(f.steps(), steps + 1);
}

void TestSelectionFrames::lockedItemResizesNothing()
{
    Frames f;
    Item *box = f.editor.addBox<ImageItem>(QStringLiteral("box"), QRectF(100, 60, 160, 120));
    QVERIFY(f.open());
    f.select({box});
    // Locked while selected; the frame takes the lock at its next update.
    f.withoutUndo([&] { box->setGeometryLock(true); });
    // This is the update that makes the frame notice the lock: by reactions_data() a change of
    // geometryLock alone does not place the frame again, while a change of pos does. Without this
    // line the move and rotation handles would still show.
    box->setPos(QPointF(101, 60));
    SelectionRect *frame = f.frameOf(box);
    QVERIFY(frame);
    // Resizable but not movable: the resize handles show, the move and rotation handles do not.
    QCOMPARE(visibleCount(frame->rectPointPickers(), false), 8);
    QCOMPARE(visibleCount(frame->rectPointPickers(), true), 0);
    QVERIFY(!frame->rotationPicker()->isVisible());
    RectPointPicker *corner = f.handle(box, 12);
    // Counted after the setPos() above, which is an ordinary change outside withoutUndo() and may
    // have added a step of its own.
    const int steps = f.steps();
    f.editor.drag(corner->scenePos(), corner->scenePos() + QPointF(30, 20));
    QCOMPARE(box->size(), QSizeF(160, 120));
    QCOMPARE(box->pos(), QPointF(101, 60));
    QCOMPARE(f.steps(), steps);
}

// Made and visible handles are separate columns, since a frame often makes a handle and hides it,
// so that it can come back when the layout mode, the lock or the editing changes.
void TestSelectionFrames::handleSets_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<bool>("autoLayout");
    QTest::addColumn<bool>("locked");
    QTest::addColumn<bool>("edited");
    // Objects made (resize handles and the move handle together) and the visible ones.
    QTest::addColumn<int>("madeRect");
    QTest::addColumn<int>("resize");
    QTest::addColumn<int>("move");
    QTest::addColumn<bool>("madeRotation");
    QTest::addColumn<bool>("rotation");
    QTest::addColumn<bool>("controlPoints");
    // clang-format off
    QTest::newRow("image") << int(PlainImage) << false << false << false << 9 << 8 << 1 << true << true << true;
    // The automatic layout hides every handle of an image or a text. Lines and stickers keep their
    // resize and rotation handles and lose only the move handle and the control points.
    QTest::newRow("image, auto layout") << int(PlainImage) << true << false << false << 9 << 0 << 0 << true << false << false;
    QTest::newRow("image, auto layout, edited") << int(PhotoImage) << true << false << true << 9 << 0 << 0 << true << true << false;
    QTest::newRow("image, locked") << int(PlainImage) << false << true << false << 9 << 0 << 0 << true << false << true;
    QTest::newRow("text") << int(Text) << false << false << false << 9 << 8 << 1 << true << true << true;
    QTest::newRow("text, auto layout") << int(Text) << true << false << false << 9 << 0 << 0 << true << false << false;
    // Spine text gets no resize, move or rotation handles at all, and embossing text lacks only
    // the rotation handle. Here the objects are missing, not hidden, so the rotation picker is
    // null.
    QTest::newRow("spine text") << int(SpineText) << false << false << false << 0 << 0 << 0 << false << false << true;
    QTest::newRow("embossing text") << int(EmbossingText) << false << false << false << 9 << 8 << 1 << false << false << true;
    QTest::newRow("line") << int(Line) << false << false << false << 9 << 8 << 1 << true << true << true;
    QTest::newRow("line, auto layout") << int(Line) << true << false << false << 9 << 8 << 0 << true << true << false;
    // In a locked project the line keeps its rotation handle and the image does not. Both keep
    // their control points.
    QTest::newRow("line, locked") << int(Line) << false << true << false << 9 << 0 << 0 << true << true << true;
    QTest::newRow("sticker, auto layout") << int(Sticker) << true << false << false << 9 << 8 << 0 << true << true << false;
    QTest::newRow("group") << int(Group) << false << false << false << 9 << 8 << 1 << true << true << true;
    // clang-format on
}

void TestSelectionFrames::handleSets()
{
    QFETCH(int, kind);
    QFETCH(bool, autoLayout);
    QFETCH(bool, locked);
    QFETCH(bool, edited);
    QFETCH(int, madeRect);
    QFETCH(int, resize);
    QFETCH(int, move);
    QFETCH(bool, madeRotation);
    QFETCH(bool, rotation);
    QFETCH(bool, controlPoints);
    EditorSetup setup;
    // An advent calendar locks the editing.
    if (locked)
        setup.productKind = 31;
    Frames f(setup);
    Item *box = addKind(f.editor, kind, QRectF(100, 60, 160, 120));
    f.withoutUndo([&] { box->itemStyle()->setShapePath(shapeWithPoints(cornerPoints(0.1))); });
    QVERIFY(f.open());
    // Makes sure the product kind really had the wanted effect on the project. Otherwise the
    // locked rows would fail further down with a misleading count, and the others could run
    // locked.
    QCOMPARE(f.editor.project.isEditingLocked(), locked);
    f.select({box});
    QVERIFY(f.frameOf(box));
    // Switching the automatic layout re-evaluates the shown frame.
    f.editor.project.setAutoLayoutActive(autoLayout);
    if (edited) {
        f.editor.scene->setEditingItemGraphics(f.editor.graphicsOf(box), QPointF(), false);
        settle();
    }
    SelectionRect *frame = f.frameOf(box);
    QVERIFY(frame);
    QCOMPARE(frame->rectPointPickers().size(), madeRect);
    QCOMPARE(visibleCount(frame->rectPointPickers(), false), resize);
    QCOMPARE(visibleCount(frame->rectPointPickers(), true), move);
    // Picker and indicator are made together or not at all, so the same expected value serves
    // both. Code that finds one of them null must expect the same of the other.
    QCOMPARE(frame->rotationPicker() != nullptr, madeRotation);
    QCOMPARE(frame->rotationIndicator() != nullptr, madeRotation);
    if (frame->rotationPicker())
        QCOMPARE(frame->rotationPicker()->isVisible(), rotation);
    // Four in each row, spine text included: the layout mode and the lock decide whether control
    // points show, not whether they are made.
    QCOMPARE(frame->controlPointPickers().size(), 4);
    for (ControlPointPicker *point : frame->controlPointPickers())
        QCOMPARE(point->isVisible(), controlPoints);
}

void TestSelectionFrames::outlineWidth_data()
{
    QTest::addColumn<bool>("autoLayout");
    QTest::addColumn<bool>("locked");
    QTest::addColumn<int>("width");
    // At zoom 4 a sheet unit is 4 pixels.
    QTest::newRow("free layout") << false << false << 1;
    QTest::newRow("automatic layout") << true << false << 4;
    QTest::newRow("editing locked") << false << true << 4;
}

// Tells a line of fixed pixel width from one measured in sheet units. Both would be 1 pixel wide
// at zoom 1, so the test runs at zoom 4.
void TestSelectionFrames::outlineWidth()
{
    QFETCH(bool, autoLayout);
    QFETCH(bool, locked);
    QFETCH(int, width);
    EditorSetup setup;
    if (locked)
        setup.productKind = 31;
    Frames f(setup);
    Item *box = f.editor.addBox<LineItem>(QStringLiteral("box"), QRectF(20, 20, 30, 20));
    QVERIFY(f.open(4.0));
    f.editor.project.setAutoLayoutActive(autoLayout);
    f.select({box});
    SelectionRect *frame = f.frameOf(box);
    QVERIFY(frame);
    // The outline alone, drawn as the view draws it (4 pixels per unit), without antialiasing.
    QImage image(200, 160, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    // Puts the frame's top-left corner at (20, 20), so the half of the outline that lies outside
    // the frame is inside the image as well.
    painter.translate(20, 20);
    painter.scale(4, 4);
    frame->paint(&painter, nullptr, nullptr);
    painter.end();
    // Across the middle of the left edge.
    int painted = 0;
    // The row at 20 + 40 is half way down, as the box is 20 units or 80 pixels high. The scan
    // stops at 60, long before the right edge at 20 + 30 * 4 = 140, so it meets the left edge
    // only.
    for (int x = 0; x < 60; ++x) {
        if (qAlpha(image.pixel(x, 20 + 40)) > 128)
            ++painted;
    }
    QCOMPARE(painted, width);
}

// Follows one frame through changes of its item's shape. There is no settle() after the changes,
// so the handles must be up to date as soon as the setter returns.
void TestSelectionFrames::controlPoints()
{
    Frames f;
    Item *box = f.editor.addBox<ImageItem>(QStringLiteral("box"), QRectF(100, 60, 160, 120));
    QVERIFY(f.open());
    f.select({box});
    SelectionRect *frame = f.frameOf(box);
    QVERIFY(frame);
    QVERIFY(frame->controlPointPickers().isEmpty());
    ItemStyle *style = box->itemStyle();

    // A shape with four points: four handles at the points.
    style->setShapePath(shapeWithPoints(cornerPoints(0.25)));
    QList<ControlPointPicker *> handles = frame->controlPointPickers();
    QCOMPARE(handles.size(), 4);
    // The fractions times the size of 160 x 120: 0.25 gives 40 and 30, 0.75 gives 120 and 90. They
    // are matched by the handle's index() and not by its place in the list.
    const QList<QPointF> expected{QPointF(40, 30), QPointF(120, 30), QPointF(120, 90), QPointF(40, 90)};
    for (ControlPointPicker *handle : handles) {
        QCOMPARE(handle->pos(), expected.at(handle->index()));
        QVERIFY(handle->isVisible());
    }

    // A change that keeps the count moves the same handle objects.
    QList<QPointF> moved = cornerPoints(0.25);
    // Index 2 is the lower right point; 0.5 of 160 x 120 takes it to 80, 60.
    moved[2] = QPointF(0.5, 0.5);
    style->shapePath()->setControlPoints(moved);
    // Compares the pointers, so the handles must be the same objects. A handle that was replaced
    // whenever its point moved would be lost in the middle of its own drag.
    QCOMPARE(frame->controlPointPickers(), handles);
    QCOMPARE(frame->controlPointPickers().at(2)->pos(), QPointF(80, 60));
    // The item's size moves them too.
    box->setSize(QSizeF(80, 60));
    QCOMPARE(frame->controlPointPickers(), handles);
    // The points are fractions, so they scale with the item: with 80 x 60, index 1 lies at 0.75 *
    // 80 = 60 and 0.25 * 60 = 15.
    QCOMPARE(frame->controlPointPickers().at(1)->pos(), QPointF(60, 15));

    // Back to a rectangle: the handles go.
    style->setShapePath(ShapePath::create(QStringLiteral("RectPath")));
    QVERIFY(frame->controlPointPickers().isEmpty());
    // Undo brings the four again.
    f.editor.project.undoStack()->undo();
    // Only the count is compared and not the old pointers, because those handles went away
    // together with the points.
    QCOMPARE(frame->controlPointPickers().size(), 4);
}

// ---- selection

void TestSelectionFrames::clickSelection()
{
    Frames f;
    Item *a = f.editor.addBox<ImageItem>(QStringLiteral("a"), QRectF(40, 80, 100, 80));
    Item *b = f.editor.addBox<ImageItem>(QStringLiteral("b"), QRectF(220, 80, 100, 80));
    QVERIFY(f.open());
    // Point 15, 65 of the 100 x 80 box is away from the middle, where the move handle of a
    // selected box would lie, and away from the edges with the resize handles.
    f.editor.click(f.editor.scenePointOf(a, QPointF(15, 65)));
    settle();
    QCOMPARE(f.actor()->itemFrameCount(), 1);
    SelectionRect *first = f.frameOf(a);
    QVERIFY(first && first->isPrimary());
    QVERIFY(first->itemWidget() && first->itemWidget()->isVisible());
    // The sheet's frame and the item frames exclude each other here: the sheet has one only while
    // no item is selected, as the last part of this test shows.
    QVERIFY(!f.actor()->hasSheetFrame(f.editor.currentOrbit()->sheetGraphics()));

    f.editor.click(f.editor.scenePointOf(b, QPointF(15, 65)));
    settle();
    QCOMPARE(f.actor()->itemFrameCount(), 1);
    QVERIFY(!f.frameOf(a));
    SelectionRect *second = f.frameOf(b);
    QVERIFY(second && second->isPrimary());
    QVERIFY(second->itemWidget() && second->itemWidget()->isVisible());

    // A click on the empty sheet leaves the sheet frame alone.
    f.editor.click(QPointF(200, 250));
    settle();
    QCOMPARE(f.actor()->itemFrameCount(), 0);
    // The click at 200, 250 is below both boxes, which end at y = 160, so it clears the selection
    // and the sheet's frame takes over.
    QVERIFY(f.actor()->hasSheetFrame(f.editor.currentOrbit()->sheetGraphics()));
    // Tool bars left over are deleted.
    QCOMPARE(f.editor.view->findChildren<ItemWidget *>().size(), 0);
}

void TestSelectionFrames::rubberBandSelection()
{
    Frames f;
    QList<Item *> boxes;
    for (int i = 0; i < 3; ++i)
        boxes.append(
            f.editor.addBox<ImageItem>(QStringLiteral("box%1").arg(i), QRectF(60 + 90 * i, 100, 60, 50)));
    QVERIFY(f.open());
    // The rubber band of the editor page's view (the fixture's view is the preview's kind).
    f.editor.view->setDragMode(QGraphicsView::RubberBandDrag);
    f.editor.view->setRubberBandSelectionMode(Qt::IntersectsItemShape);
    // The drag starts on the empty sheet, since a press on a box would move that box and not open
    // a rubber band. The band covers all three boxes, which lie between x 60 and 300 and y 100 and
    // 150.
    f.editor.drag(QPointF(30, 60), QPointF(350, 200), 8);
    settle();
    QCOMPARE(f.editor.scene->selectedItemGraphics().size(), 3);
    QCOMPARE(f.actor()->itemFrameCount(), 3);
    // Counted instead of naming the primary one, because the order in which the rubber band
    // selects the boxes is not what this test is about. There must be exactly one, and with
    // several items none has a tool bar.
    int primaries = 0;
    for (SelectionRect *frame : f.actor()->itemFrames()) {
        primaries += frame->isPrimary() ? 1 : 0;
        QVERIFY(!frame->itemWidget());
    }
    QCOMPARE(primaries, 1);
    QCOMPARE(f.editor.view->findChildren<ItemWidget *>().size(), 0);
}

void TestSelectionFrames::toolBarFollowsTheSingleSelection_data()
{
    QTest::addColumn<bool>("deselectSecond");
    QTest::addColumn<bool>("toolBar");
    QTest::newRow("second deselected: the first's bar is back") << true << true;
    // The tool bar belongs to the primary frame, and the second frame does not become primary when
    // the first goes. So one item is selected here and still has no bar.
    QTest::newRow("first deselected: the second has none") << false << false;
}

void TestSelectionFrames::toolBarFollowsTheSingleSelection()
{
    QFETCH(bool, deselectSecond);
    QFETCH(bool, toolBar);
    Frames f;
    Item *a = f.editor.addBox<ImageItem>(QStringLiteral("a"), QRectF(40, 80, 100, 80));
    Item *b = f.editor.addBox<ImageItem>(QStringLiteral("b"), QRectF(220, 80, 100, 80));
    QVERIFY(f.open());
    f.select({a});
    QVERIFY(f.frameOf(a)->itemWidget());
    // Adds to the selection, while Frames::select() is used for choosing a whole set. The first
    // box thus stays the earlier one and its frame the primary one, but its bar goes as soon as
    // there are two.
    f.editor.graphicsOf(b)->setSelected(true);
    settle();
    QCOMPARE(f.actor()->itemFrameCount(), 2);
    QVERIFY(f.frameOf(a)->isPrimary());
    QVERIFY(!f.frameOf(b)->isPrimary());
    QVERIFY(!f.frameOf(a)->itemWidget() && !f.frameOf(b)->itemWidget());

    Item *kept = deselectSecond ? a : b;
    f.editor.graphicsOf(deselectSecond ? b : a)->setSelected(false);
    settle();
    QCOMPARE(f.actor()->itemFrameCount(), 1);
    SelectionRect *frame = f.frameOf(kept);
    QVERIFY(frame);
    QCOMPARE(frame->itemWidget() != nullptr, toolBar);
    if (toolBar)
        QVERIFY(frame->itemWidget()->isVisible());
}

// Takes the frame away under a drag that is still running. The change must be finished by that,
// with one undo step and the size reached so far, even though the button is released only later.
void TestSelectionFrames::deselectionDuringDragIsOneStep()
{
    Frames f;
    Item *box = f.editor.addBox<ImageItem>(QStringLiteral("box"), QRectF(100, 60, 160, 120));
    QVERIFY(f.open());
    f.select({box});
    RectPointPicker *corner = f.handle(box, 12);
    QVERIFY(corner);
    const QPointF at = corner->scenePos();
    const int steps = f.steps();
    f.editor.press(at);
    f.editor.move(at + QPointF(5, 5));
    f.editor.move(at + QPointF(20, 10));
    ItemGraphics *graphics = f.editor.graphicsOf(box);
    QVERIFY(graphics->geometryChanger());
    const QSizeF dragged = box->size();
    QVERIFY(dragged != QSizeF(160, 120));

    // The handle that holds the mouse disappears with its frame here, so it will not see the
    // release. The frame's removal has to end the change instead.
    f.editor.scene->clearSelection();
    settle();
    QVERIFY(!f.frameOf(box));
    QVERIFY(!graphics->geometryChanger());
    QCOMPARE(f.steps(), steps + 1);
    QCOMPARE(box->size(), dragged);
    // The rest of the drag changes nothing more.
    f.editor.move(at + QPointF(40, 30));
    f.editor.release(at + QPointF(40, 30));
    QCOMPARE(f.steps(), steps + 1);
    QCOMPARE(box->size(), dragged);
    // One undo leads back to the size before the press, so the single step covers the whole drag
    // and not only its last move.
    f.editor.project.undoStack()->undo();
    QCOMPARE(box->size(), QSizeF(160, 120));
}

void TestSelectionFrames::itemSelectionDeselectsGuides()
{
    Frames f;
    auto *line = new ReferenceLine;
    line->setLine(250, true);
    f.editor.project.addReferenceLine(Sheet::Poster, line);
    Item *box = f.editor.addBox<ImageItem>(QStringLiteral("box"), QRectF(40, 40, 100, 80));
    QVERIFY(f.open());
    ReferenceLineActor *guides = f.editor.scene->referenceLineActor();
    // Called directly so that the guide has its graphics at once and can be selected in the next
    // lines.
    guides->onCalculateReferenceLines();
    QCOMPARE(guides->referenceLineGraphics().size(), 1);
    ReferenceLineGraphics *guide = guides->referenceLineGraphics().constFirst();
    guide->setSelected(true);
    QVERIFY(guide->isSelected());
    // Selected beside the guide, not in place of it.
    f.editor.graphicsOf(box)->setSelected(true);
    // The guide is still selected straight after the box, which shows that Qt's own selection did
    // not clear it. Only settle() lets the reaction run that deselects it.
    QVERIFY(guide->isSelected());
    settle();
    QVERIFY(f.frameOf(box));
    QVERIFY(!guide->isSelected());
}

void TestSelectionFrames::deletedItemLosesItsFrame()
{
    Frames f;
    Item *a = f.editor.addBox<ImageItem>(QStringLiteral("a"), QRectF(40, 80, 100, 80));
    Item *b = f.editor.addBox<TextItem>(QStringLiteral("b"), QRectF(220, 80, 100, 80));
    QVERIFY(f.open());
    f.select({a, b});
    QCOMPARE(f.actor()->itemFrameCount(), 2);
    QPointer<ItemGraphics> graphics = f.editor.graphicsOf(a);
    QPointer<SelectionRect> frame = f.frameOf(a);
    QVERIFY(frame);
    // The graphics go while the selection still holds them.
    delete graphics.data();
    // Checked without settle(): the frame must go in the same moment as the graphics, because a
    // repaint in between would otherwise use a frame whose item is gone.
    QVERIFY(!frame);
    QCOMPARE(f.actor()->itemFrameCount(), 1);
    // Lets the notices still waiting from the selection and the deletion run. They must neither
    // bring a frame back nor remove the one of the other item.
    settle();
    QCOMPARE(f.actor()->itemFrameCount(), 1);
    // The model's deletion of the other one.
    Layer *layer = b->layer();
    // Takes the other way out, through the model: the layer removes the item, and the frame has to
    // follow from that.
    layer->removeItem(b);
    settle();
    QCOMPARE(f.actor()->itemFrameCount(), 0);
    // The selection actor goes on working.
    Item *c = f.editor.addBox<ImageItem>(QStringLiteral("c"), QRectF(40, 200, 60, 40));
    f.select({c});
    QCOMPARE(f.actor()->itemFrameCount(), 1);
}

void TestSelectionFrames::textEditingFrames()
{
    Frames f;
    Item *text = f.editor.addBox<TextItem>(QStringLiteral("text"), QRectF(40, 80, 120, 60));
    Item *image = f.editor.addBox<ImageItem>(QStringLiteral("image"), QRectF(220, 80, 100, 80));
    QVERIFY(f.open());
    f.select({text, image});
    QCOMPARE(f.actor()->itemFrameCount(), 2);
    ItemGraphics *graphics = f.editor.graphicsOf(text);
    // As a double click on the text starts its editing.
    f.editor.scene->setEditingItemGraphics(graphics, f.editor.scenePointOf(text, QPointF(20, 15)), true);
    settle();
    QCOMPARE(f.editor.scene->editingItemGraphics(), graphics);
    // The image's frame is hidden as well, though only the text is edited. The frames are hidden
    // and not deleted, so they can return when the editing ends.
    for (SelectionRect *frame : f.actor()->itemFrames())
        QVERIFY(!frame->isVisible());
    EditSelectionRect *edit = f.actor()->editFrame(graphics);
    QVERIFY(edit && edit->isVisible());
    // The frame's rectangle starts at its own origin and has the text's size, while its place on
    // the sheet is in pos(). A move of the text therefore changes pos() only.
    QCOMPARE(edit->boundingRect(), QRectF(0, 0, 120, 60));
    QCOMPARE(edit->pos(), QPointF(40, 80));
    // The edit frame follows the text.
    text->setPos(QPointF(50, 90));
    // No settle() comes before this, so the edit frame must move together with the text and not
    // through the event queue.
    QCOMPARE(edit->pos(), QPointF(50, 90));

    // The scene reports no editing item: the frames are back, the edit frame is gone.
    f.editor.scene->setEditingItemGraphics(nullptr, QPointF(), false);
    settle();
    QCOMPARE(f.actor()->editFrameCount(), 0);
    for (SelectionRect *frame : f.actor()->itemFrames())
        QVERIFY(frame->isVisible());
}

void TestSelectionFrames::editedGraphicsDestroyed()
{
    Frames f;
    Item *text = f.editor.addBox<TextItem>(QStringLiteral("text"), QRectF(40, 80, 120, 60));
    QVERIFY(f.open());
    f.select({text});
    QPointer<ItemGraphics> graphics = f.editor.graphicsOf(text);
    f.editor.scene->setEditingItemGraphics(graphics, QPointF(), false);
    settle();
    QPointer<EditSelectionRect> edit = f.actor()->editFrame(graphics);
    QVERIFY(edit);
    delete graphics.data();
    // The edit frame and the ordinary frame both depend on these graphics. Both must be gone when
    // the delete returns, before any event runs.
    QVERIFY(!edit);
    QCOMPARE(f.actor()->editFrameCount(), 0);
    QCOMPARE(f.actor()->itemFrameCount(), 0);
    settle();
    // Painting the scene reaches nothing that is gone.
    f.editor.view->viewport()->grab();
}

// ---- the tool bar and the popover

void TestSelectionFrames::toolBarPlacement_data()
{
    // The rotation is set on the item, while the zoom belongs to the view. At most one limit
    // applies in a row, so a failure points to one of them.
    QTest::addColumn<QRectF>("rect");
    QTest::addColumn<double>("rotation");
    QTest::addColumn<double>("zoom");
    // Expected clamping: x to 0, y to 0, x to the right edge.
    QTest::addColumn<bool>("leftClamped");
    QTest::addColumn<bool>("topClamped");
    QTest::addColumn<bool>("rightClamped");
    QTest::newRow("centred above") << QRectF(200, 150, 120, 80) << 0.0 << 1.0 << false << false << false;
    QTest::newRow("zoom 2") << QRectF(100, 100, 80, 60) << 0.0 << 2.0 << false << false << false;
    QTest::newRow("zoom 0.5") << QRectF(300, 300, 200, 100) << 0.0 << 0.5 << false << false << false;
    QTest::newRow("turned by 45: level above the bounds")
        << QRectF(200, 150, 120, 80) << 45.0 << 1.0 << false << false << false;
    QTest::newRow("at the top") << QRectF(200, 2, 120, 80) << 0.0 << 1.0 << false << true << false;
    QTest::newRow("at the left") << QRectF(-10, 150, 30, 80) << 0.0 << 1.0 << true << false << false;
    QTest::newRow("at the right") << QRectF(370, 150, 30, 80) << 0.0 << 2.0 << false << false << true;
}

void TestSelectionFrames::toolBarPlacement()
{
    QFETCH(QRectF, rect);
    QFETCH(double, rotation);
    QFETCH(double, zoom);
    QFETCH(bool, leftClamped);
    QFETCH(bool, topClamped);
    QFETCH(bool, rightClamped);
    Frames f;
    Item *box = f.editor.addBox<ImageItem>(QStringLiteral("box"), rect);
    if (rotation != 0.0)
        f.withoutUndo([&] { box->setRotation(rotation); });
    QVERIFY(f.open(zoom));
    // The calculation below uses 800 as the viewport's width, so this makes a different frame
    // width of the view show up here and not as a wrong tool bar position.
    QCOMPARE(f.editor.view->viewport()->size(), QSize(800, 600));
    f.select({box});
    SelectionRect *frame = f.frameOf(box);
    QVERIFY(frame);
    ItemWidget *bar = frame->itemWidget();
    QVERIFY(bar && bar->isVisible());
    const QSize hint = bar->sizeHint();
    // The item's axis-parallel bounds in the viewport.
    SheetGraphics *sheet = f.editor.graphicsOf(box)->sheetGraphics();
    // For a turned item these are the upright bounds around it, so the bar stays level and is
    // centred above the highest point of the item, not beside its turned top edge.
    const QRectF bounds = box->mappedRect();
    const QPointF topCentre =
        f.editor.view->mapFromScene(sheet->mapToScene(QPointF(bounds.center().x(), bounds.top())));
    double x = topCentre.x() - hint.width() / 2.0;
    // A gap of 36.5 view pixels at every zoom. The rotation handle reaches 20 + 4.5 = 24.5 pixels
    // above the frame, so the bar stays clear of it.
    double y = topCentre.y() - 36.5 - hint.height();
    if (leftClamped) {
        // Makes sure that the row really reaches the limit it is named after. If the bar's size
        // changed so that it fitted, the row would pass without testing the limit.
        QVERIFY(x < 0);
        x = 0;
    }
    if (topClamped) {
        QVERIFY(y < 0);
        y = 0;
    }
    if (rightClamped) {
        QVERIFY(x + hint.width() > 800);
        x = 800 - hint.width();
    }
    // Widgets stand on whole pixels and mapFromScene() rounds as well, so one pixel of difference
    // is accepted in each direction.
    QVERIFY2(
        std::abs(bar->x() - x) <= 1 && std::abs(bar->y() - y) <= 1,
        qPrintable(QStringLiteral("at %1, %2, expected %3, %4").arg(bar->x()).arg(bar->y()).arg(x).arg(y)));
    // It follows the item.
    box->setPos(box->pos() + QPointF(10, 0));
    // Moving the item by 10 units must take the bar along at once. The rows held at the left or
    // right edge are excepted, since the bar may rightly stay where it is there.
    QVERIFY(bar->x() > x || rightClamped || leftClamped);
}

void TestSelectionFrames::toolBarVisibility_data()
{
    QTest::addColumn<int>("situation");
    QTest::addColumn<bool>("shown");
    QTest::newRow("plain") << 0 << true;
    QTest::newRow("text edited") << 1 << false;
    QTest::newRow("scene animating") << 2 << false;
    QTest::newRow("view zooming") << 3 << false;
    QTest::newRow("no button: a line of a locked project") << 4 << false;
}

void TestSelectionFrames::toolBarVisibility()
{
    QFETCH(int, situation);
    QFETCH(bool, shown);
    EditorSetup setup;
    if (situation == 4)
        setup.productKind = 31;
    Frames f(setup);
    // The cast gives both branches the common type Item *, without which the conditional
    // expression would not compile.
    Item *box =
        situation == 4
            ? static_cast<Item *>(f.editor.addBox<LineItem>(QStringLiteral("box"), QRectF(100, 100, 120, 60)))
            : f.editor.addBox<TextItem>(QStringLiteral("box"), QRectF(100, 100, 120, 60));
    QVERIFY(f.open());
    f.select({box});
    SelectionRect *frame = f.frameOf(box);
    QVERIFY(frame && frame->itemWidget());
    switch (situation) {
    case 1:
        f.editor.scene->setEditingItemGraphics(f.editor.graphicsOf(box), QPointF(), false);
        settle();
        break;
    case 2:
        f.editor.scene->setAnimationRunningForTesting(true);
        // The view announces the animation's start on the project.
        PropertyObserver::emitPropertyDidChange(&f.editor.project, &f.editor.project,
                                                PropertyKey::animationStateChanged, false, true);
        break;
    case 3:
        // Zooming is a state of the project, not of the scene, so this case leaves the scene's
        // animation flag alone. The frame looks at the state when the key below arrives.
        f.editor.project.setDrawingViewScaling(true);
        PropertyObserver::emitPropertyDidChange(&f.editor.project, &f.editor.project,
                                                PropertyKey::animationStateChanged, false, true);
        break;
    default:
        break;
    }
    // In every situation the bar still exists: it is hidden, not deleted, so that it can be shown
    // again without a new selection.
    QVERIFY(frame->itemWidget());
    QCOMPARE(frame->itemWidget()->isVisible(), shown);
    // Separates the two reasons for a hidden bar. A line in a locked project has no button to
    // offer, while in the other situations the buttons are there and only the bar as a whole is
    // held back.
    QCOMPARE(frame->itemWidget()->hasVisibleButtons(), situation != 4);
    // The end of the animation is announced with the same key, and the same bar has to come back
    // without being selected again.
    if (situation == 2) {
        f.editor.scene->setAnimationRunningForTesting(false);
        PropertyObserver::emitPropertyDidChange(&f.editor.project, &f.editor.project,
                                                PropertyKey::animationStateChanged, true, false);
        QVERIFY(frame->itemWidget()->isVisible());
    }
}

void TestSelectionFrames::imagePopover()
{
    Frames f;
    Item *box = addKind(f.editor, PhotoImage, QRectF(200, 150, 120, 80));
    QVERIFY(f.open());
    f.select({box});
    SelectionRect *frame = f.frameOf(box);
    QVERIFY(frame);
    ImageItemPopoverWidget *popover = frame->imagePopover();
    QVERIFY(popover);
    // A child of the view and not a window of its own, so its position is relative to the view. It
    // is made together with the frame, but hidden until the photo is edited.
    QCOMPARE(popover->parentWidget(), static_cast<QWidget *>(f.editor.view.get()));
    QVERIFY(!popover->isVisible());
    QVERIFY(frame->itemWidget() && frame->itemWidget()->isVisible());
    f.editor.scene->setEditingItemGraphics(f.editor.graphicsOf(box), QPointF(), false);
    settle();
    QVERIFY(popover->isVisible());
    QVERIFY(!frame->itemWidget()->isVisible());
    // Gap 0, centred without the 24-pixel close-button column.
    popover->ensurePolished();
    const QSize hint = popover->sizeHint();
    // Makes sure the hint is usable before it enters the calculation; with an empty hint the
    // position checks would say nothing about the centring.
    QVERIFY(hint.width() > 24 && hint.height() > 0);
    SheetGraphics *sheet = f.editor.graphicsOf(box)->sheetGraphics();
    const QPointF topCentre = f.editor.view->mapFromScene(sheet->mapToScene(QPointF(260, 150)));
    // The close-button column hangs over on the right: with a hint 224 pixels wide, the left edge
    // would lie (224 - 24) / 2 = 100 pixels left of the item's middle. The middle is x = 200 + 120
    // / 2 = 260 on the sheet.
    QVERIFY(std::abs(popover->x() - (topCentre.x() - (hint.width() - 24) / 2.0)) <= 1);
    QVERIFY(std::abs(popover->y() - (topCentre.y() - hint.height())) <= 1);

    f.editor.scene->setEditingItemGraphics(nullptr, QPointF(), false);
    settle();
    QVERIFY(!popover->isVisible());
    QVERIFY(frame->itemWidget()->isVisible());
    // The frame takes the popover with it.
    QPointer<ImageItemPopoverWidget> watched = popover;
    f.editor.scene->clearSelection();
    settle();
    // The popover's parent is the view, which lives on, so the frame itself has to see to its
    // deletion. Otherwise one more would stay in the view after each selected photo.
    QVERIFY(!watched);
}

void TestSelectionFrames::backgroundPopover()
{
    Frames f;
    // Nothing is selected here, so the sheet's own frame is showing. Editing the background uses
    // that frame, because the background has no item frame to carry a popover.
    QVERIFY(f.open());
    Sheet *sheet = f.editor.sheet();
    BackgroundImageItem *background = sheet->backgroundImageItem(DataTypes::FullPage);
    if (!background)
        QSKIP("the sheet has no background image");
    SheetGraphics *sheetGraphics = f.editor.currentOrbit()->sheetGraphics();
    SelectionRect *sheetFrame = f.actor()->sheetFrame(sheetGraphics);
    QVERIFY(sheetFrame && sheetFrame->isSheetFrame());
    QVERIFY(!sheetFrame->imagePopover());
    QCOMPARE(sheetFrame->boundingRect(), QRectF(QPointF(0, 0), sheet->size()));

    // The base type returned by graphics() does not fit setEditingItemGraphics(), hence the cast;
    // a null result would mean that the background has graphics of another kind.
    auto *graphics = dynamic_cast<ItemGraphics *>(background->graphics(f.editor.scene));
    QVERIFY(graphics);
    f.editor.scene->setEditingItemGraphics(graphics, QPointF(), false);
    settle();
    QVERIFY(background->isEditing());
    QPointer<ImageItemPopoverWidget> first = sheetFrame->imagePopover();
    QVERIFY(first && first->isVisible());
    f.editor.scene->setEditingItemGraphics(nullptr, QPointF(), false);
    settle();
    // After the editing the popover is only hidden, not deleted. It goes when the next editing
    // makes a new one, which the check of the same pointer below confirms.
    QVERIFY(first && !first->isVisible());
    // Each editing gets a popover of its own.
    f.editor.scene->setEditingItemGraphics(graphics, QPointF(), false);
    settle();
    QVERIFY(!first);
    QVERIFY(sheetFrame->imagePopover() && sheetFrame->imagePopover()->isVisible());
    // The sheet frame follows the sheet's size: it places again, and no image of it is given.
    PropertyObserver::emitPropertyDidChange(sheet, sheet, PropertyKey::size, QVariant(), QVariant());
    QVERIFY(!sheetFrame->imagePopover()->isVisible());
    f.editor.scene->setEditingItemGraphics(nullptr, QPointF(), false);
    settle();
}

void TestSelectionFrames::widgetsFollowTheScroll_data()
{
    QTest::addColumn<QString>("widget");
    QTest::newRow("tool bar") << "toolBar";
    QTest::newRow("popover of an edited photo") << "boxPopover";
}

// The tool bar and the photo popover float over the view; when the view scrolls they keep their
// place above the box, which moved under them.
void TestSelectionFrames::widgetsFollowTheScroll()
{
    QFETCH(QString, widget);
    Frames f;
    Item *box = addKind(f.editor, PhotoImage, QRectF(150, 120, 120, 80));
    QVERIFY(f.open());
    // Zoomed in by the view itself, which then lays the sheet out larger than the viewport.
    f.editor.view->onZoomChanged(1.5);
    QVERIFY(QTest::qWaitFor(
        [&] { return !f.editor.project.isDrawingViewScaling() && !f.editor.scene->isAnimating(); }));
    settle();
    QScrollBar *bar = f.editor.view->verticalScrollBar();
    // Without a scroll range of at least 40 pixels the value set below would be cut short and the
    // widget would have no reason to move. pinCurrentSheet() at zoom 1 is not enough for this, so
    // the view zooms itself.
    QVERIFY(bar->maximum() - bar->minimum() >= 40);
    bar->setValue(bar->minimum());
    settle();
    f.select({box});
    SelectionRect *frame = f.frameOf(box);
    QVERIFY(frame);
    const bool toolBar = widget == QLatin1String("toolBar");
    // The two widgets replace each other: the popover shows while the photo is edited, the tool
    // bar while it is not.
    if (!toolBar) {
        f.editor.scene->setEditingItemGraphics(f.editor.graphicsOf(box), QPointF(), false);
        settle();
    }
    QWidget *floating = toolBar ? static_cast<QWidget *>(frame->itemWidget()) : frame->imagePopover();
    QVERIFY(floating && floating->isVisible());
    SheetGraphics *sheet = f.editor.currentOrbit()->sheetGraphics();
    // Where the widget belongs: centred above the box's top (the tool bar clears the rotation
    // handle, the popover's close-button column is left out), kept inside the viewport.
    const auto expected = [&] {
        // Worked out anew on each call, because scrolling changes what mapFromScene() returns for
        // the same point of the sheet.
        const QRectF bounds = box->mappedRect();
        const QPointF top =
            f.editor.view->mapFromScene(sheet->mapToScene(QPointF(bounds.center().x(), bounds.top())));
        const QSize hint = floating->sizeHint();
        // The popover is centred without its 24-pixel column, but the limit at the right edge
        // below uses the full width, so the column stays inside the viewport too.
        const double width = toolBar ? hint.width() : hint.width() - 24;
        double x = std::max(0.0, top.x() - width / 2);
        const double y = std::max(0.0, top.y() - hint.height() - (toolBar ? 36.5 : 0.0));
        const int viewportWidth = f.editor.view->viewport()->width();
        if (x + hint.width() > viewportWidth)
            x = viewportWidth - hint.width();
        return QPointF(x, y);
    };
    const QPointF before = floating->pos();
    bar->setValue(bar->minimum() + 40);
    settle();
    // Makes sure the scroll moved the right place by more than 30 pixels. A widget that simply
    // stayed where it was would then miss the next check by far.
    QVERIFY(QLineF(expected(), before).length() > 30);
    const QPointF at = floating->pos();
    // One pixel of rounding in both directions is a distance of about 1.41, which is still within
    // 1.5.
    QVERIFY2(QLineF(at, expected()).length() <= 1.5, qPrintable(QStringLiteral("at %1, %2, expected %3, %4")
                                                                    .arg(at.x())
                                                                    .arg(at.y())
                                                                    .arg(expected().x())
                                                                    .arg(expected().y())));
    QVERIFY(floating->isVisible());
    f.editor.scene->setEditingItemGraphics(nullptr, QPointF(), false);
    settle();
}

// ---- the rotation mark

void TestSelectionFrames::rotationIndicator()
{
    // The mark belongs to the turning: hidden before, shown at the rotation handle while the
    // button is down, and hidden again after the release.
    Frames f;
    Item *box = f.editor.addBox<ImageItem>(QStringLiteral("box"), QRectF(150, 100, 120, 80));
    QVERIFY(f.open());
    f.select({box});
    SelectionRect *frame = f.frameOf(box);
    QVERIFY(frame && frame->rotationIndicator() && frame->rotationPicker());
    RotationIndicatorGraphics *indicator = frame->rotationIndicator();
    QVERIFY(!indicator->isVisible());
    // With this flag the mark is painted before the frame, so it does not cover the frame's
    // outline.
    QVERIFY(indicator->flags() & QGraphicsItem::ItemStacksBehindParent);
    const QPointF at = frame->rotationPicker()->scenePos();
    const QPointF centre = f.editor.scenePointOf(box, QPointF(60, 40));
    const int steps = f.steps();
    f.editor.press(at);
    f.editor.move(at + QPointF(0, -1));
    // The handle is straight above the centre, and the target is the top-right corner of the 120 x
    // 80 box, 60 to the right and 40 up. That is a turn of about 56 degrees clockwise.
    f.editor.move(centre + QPointF(60, -40));
    QVERIFY(box->isRotating());
    QVERIFY(indicator->isVisible());
    QCOMPARE(indicator->pos(), frame->rotationPicker()->pos());
    // From the handle down to the bottom edge, as wide as the frame.
    const QRectF bounds = indicator->boundingRect();
    // The mark's origin is the handle, 20 units above the box at zoom 1. The bottom edge is
    // therefore at 20 + 80 = 100, and half the width of 120 lies on each side.
    QVERIFY(bounds.contains(QRectF(-60, 0, 120, 80 + 20)));
    f.editor.release(centre + QPointF(60, -40));
    QVERIFY(!box->isRotating());
    QVERIFY(!indicator->isVisible());
    QCOMPARE(f.steps(), steps + 1);
}

void TestSelectionFrames::rotationMarkPicture()
{
    Frames f;
    Item *box = f.editor.addBox<ImageItem>(QStringLiteral("box"), QRectF(150, 100, 60, 80));
    QVERIFY(f.open());
    f.select({box});
    SelectionRect *frame = f.frameOf(box);
    QVERIFY(frame);
    RotationIndicatorGraphics *indicator = frame->rotationIndicator();
    // The mark is placed here by hand, because it has no part in the frame until the item is
    // turned, and no turn takes place in this test.
    indicator->setPos(frame->rotationPicker()->pos());
    // The mark alone at zoom 1: the handle at (40, 10).
    QImage image(80, 140, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::white);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.translate(40, 10);
    indicator->paint(&painter, nullptr, nullptr);
    painter.end();
    // The centre (40, 10 + 20 + 40) is orange; the line ends 18 pixels below it.
    const QColor centre = image.pixelColor(40, 70);
    QVERIFY2(centre.red() > 200 && centre.green() > 80 && centre.green() < 180 && centre.blue() < 80,
             qPrintable(centre.name()));
    // Samples one pixel inside the end of the 18-pixel line and the next one 21 pixels out, which
    // must be untouched. A blue value below 128 means orange, since the white ground has 255. The
    // left arm is tested in the same way.
    QVERIFY(image.pixelColor(40, 70 + 17).blue() < 128);
    QCOMPARE(image.pixelColor(40, 70 + 21), QColor(Qt::white));
    QVERIFY(image.pixelColor(40 - 17, 70).blue() < 128);
    QCOMPARE(image.pixelColor(40 - 21, 70), QColor(Qt::white));
    VELMORA_COMPARE_REFERENCE(image, "graphics/reference/selection_rotation_mark.png");
}

// ---- reactions

void TestSelectionFrames::reactions_data()
{
    QTest::addColumn<int>("observer");
    QTest::addColumn<PropertyKeyType>("key");
    // 0 nothing, 1 re-placed, 2 tool bar rebuilt.
    QTest::addColumn<int>("effect");
    // The numbers must fit the switch in reactions(), which does not see these names: 0 is the
    // item, 1 its style and so on, with the sheet falling under default. A new entry belongs in
    // both places.
    enum Observer
    {
        ItemObserver,
        StyleObserver,
        ShapeObserver,
        ProjectObserver,
        OtherItem,
        SheetObserver,
    };
    QTest::newRow("item pos") << int(ItemObserver) << PropertyKey::pos << 1;
    QTest::newRow("item size") << int(ItemObserver) << PropertyKey::size << 1;
    QTest::newRow("item rotation") << int(ItemObserver) << PropertyKey::rotation << 1;
    QTest::newRow("item isEditing") << int(ItemObserver) << PropertyKey::isEditing << 1;
    QTest::newRow("item itemStyle") << int(ItemObserver) << PropertyKey::itemStyle << 1;
    QTest::newRow("item imageHash") << int(ItemObserver) << PropertyKey::imageHash << 2;
    QTest::newRow("item htmlString") << int(ItemObserver) << PropertyKey::htmlString << 2;
    // No reaction at all, not even for the item's own lock. lockedItemResizesNothing() therefore
    // moves the box to make the frame take notice.
    QTest::newRow("item geometryLock") << int(ItemObserver) << PropertyKey::geometryLock << 0;
    QTest::newRow("style shapePath") << int(StyleObserver) << PropertyKey::shapePath << 1;
    QTest::newRow("style other key") << int(StyleObserver) << PropertyKey::hasShadow << 0;
    QTest::newRow("shape controlPoints") << int(ShapeObserver) << PropertyKey::controlPoints << 1;
    // A shape counts with any key, while the row above for the style shows that there the key must
    // be the right one.
    QTest::newRow("shape any key") << int(ShapeObserver) << PropertyKey::size << 1;
    QTest::newRow("project animationStateChanged")
        << int(ProjectObserver) << PropertyKey::animationStateChanged << 1;
    QTest::newRow("project autoLayoutActive") << int(ProjectObserver) << PropertyKey::autoLayoutActive << 1;
    // The layout mode matters whoever announces it, even an item without a frame. The next row is
    // the counterpart: another item's position must leave this frame alone.
    QTest::newRow("other item autoLayoutActive") << int(OtherItem) << PropertyKey::autoLayoutActive << 1;
    QTest::newRow("other item pos") << int(OtherItem) << PropertyKey::pos << 0;
    QTest::newRow("project pos") << int(ProjectObserver) << PropertyKey::pos << 0;
    QTest::newRow("sheet size") << int(SheetObserver) << PropertyKey::size << 0;
}

void TestSelectionFrames::reactions()
{
    QFETCH(int, observer);
    QFETCH(PropertyKeyType, key);
    QFETCH(int, effect);
    Frames f;
    Item *box = f.editor.addBox<ImageItem>(QStringLiteral("box"), QRectF(150, 100, 120, 80));
    Item *other = f.editor.addBox<ImageItem>(QStringLiteral("other"), QRectF(20, 20, 40, 30));
    f.withoutUndo([&] { box->itemStyle()->setShapePath(shapeWithPoints(cornerPoints(0.2))); });
    QVERIFY(f.open());
    f.select({box});
    SelectionRect *frame = f.frameOf(box);
    QVERIFY(frame && frame->itemWidget());
    QPointer<ItemWidget> bar = frame->itemWidget();
    // Puts the frame where the box certainly is not. If the notice makes the frame place itself,
    // it returns to the box's position; otherwise it stays here, and that is the whole test.
    frame->setPos(-500, -500);
    PropertyObserver *changed = nullptr;
    switch (observer) {
    case 0:
        changed = box;
        break;
    case 1:
        changed = box->itemStyle();
        break;
    case 2:
        changed = box->itemStyle()->shapePath();
        break;
    case 3:
        changed = &f.editor.project;
        break;
    case 4:
        changed = other;
        break;
    default:
        changed = f.editor.sheet();
        break;
    }
    // Only the notice is sent; the model keeps its values and the old and new value are empty. The
    // frame must read what it needs from the item and not from the notice.
    PropertyObserver::emitPropertyDidChange(changed, changed, key, QVariant(), QVariant());
    // Read before settle(), as placing the frame is expected at once. For the rebuilt tool bar the
    // frame must stay at -500, -500: effect 2 does not include effect 1.
    const bool replaced = frame->pos() == box->pos();
    QCOMPARE(replaced, effect == 1);
    settle();
    // A rebuilt bar shows in two ways: the old one is deleted and the QPointer is null, or another
    // one has taken its place. For every other effect the same bar must still be there.
    QCOMPARE(!bar || bar != frame->itemWidget(), effect == 2);
    QVERIFY(frame->itemWidget());
}

// ---- bad input

void TestSelectionFrames::badItems_data()
{
    QTest::addColumn<int>("situation");
    QTest::newRow("size 0") << 0;
    QTest::newRow("no shape path") << 1;
    QTest::newRow("500 control points") << 2;
    QTest::newRow("rotation not a number") << 3;
}

void TestSelectionFrames::badItems()
{
    QFETCH(int, situation);
    Frames f;
    Item *box = f.editor.addBox<ImageItem>(QStringLiteral("box"), situation == 0 ? QRectF(100, 100, 0, 0)
                                                                                 : QRectF(100, 100, 120, 80));
    f.withoutUndo([&] {
        if (situation == 1)
            box->itemStyle()->setShapePath(nullptr);
        if (situation == 2) {
            QList<QPointF> points;
            // A grid of 25 columns and 20 rows, with all fractions below 1. The division i / 25 is
            // a whole number on purpose: point 30 is column 5 of row 1, at (0.2, 0.05).
            for (int i = 0; i < 500; ++i)
                points.append(QPointF((i % 25) / 25.0, (i / 25) / 20.0));
            box->itemStyle()->setShapePath(shapeWithPoints(points));
        }
        if (situation == 3)
            box->setRotation(std::numeric_limits<double>::quiet_NaN());
    });
    QVERIFY(f.open());
    f.select({box});
    SelectionRect *frame = f.frameOf(box);
    QVERIFY(frame);
    // The other three situations have no control points; a missing shape path counts as a shape
    // without points and not as an error.
    QCOMPARE(frame->controlPointPickers().size(), situation == 2 ? 500 : 0);
    if (situation == 0) {
        QCOMPARE(frame->boundingRect(), QRectF(0, 0, 0, 0));
        // Every handle still shows, all on the point.
        QCOMPARE(visibleCount(frame->rectPointPickers(), false), 8);
        // Covers the move handle as well. With a size of 0 all nine share one point, so the
        // frame's placing may not divide by the width or height without care for 0.
        for (RectPointPicker *picker : frame->rectPointPickers())
            QCOMPARE(picker->pos(), QPointF(0, 0));
    }
    QCursor cursor;
    // Asked in every situation, since the cursor depends on the rotation and may not fail on a box
    // without size or shape. A rotation that is not a number counts as none, so top-left keeps its
    // diagonal.
    QVERIFY(f.handle(box, 3)->hoverCursor(cursor));
    if (situation == 3)
        QCOMPARE(cursor.shape(), Qt::SizeFDiagCursor);
    f.editor.view->viewport()->grab();
}

void TestSelectionFrames::framesWithoutGraphics()
{
    // Frames of nothing.
    {
        // The casts choose between the constructors for items and for sheets; a bare nullptr would
        // fit both.
        SelectionRect itemFrame(static_cast<ItemGraphics *>(nullptr), true);
        SelectionRect sheetFrame(static_cast<SheetGraphics *>(nullptr));
        QVERIFY(itemFrame.boundingRect().isEmpty() && sheetFrame.boundingRect().isEmpty());
        itemFrame.showItemWidget();
        QVERIFY(!itemFrame.itemWidget());
    }
    // An item without project or sheet graphics: the handles are made, nothing is placed.
    {
        // The order of these objects matters: they are destroyed from last to first, so the frame
        // goes before the item and the item before the scene.
        GraphicsScene scene(GraphicsScene::EditorContext);
        ImageItem loose;
        loose.initialize(QPointF(10, 10), QSizeF(40, 30));
        auto *graphics = dynamic_cast<ItemGraphics *>(loose.graphics(&scene));
        QVERIFY(graphics);
        SelectionRect frame(graphics, true);
        QCOMPARE(frame.rectPointPickers().size(), 9);
        // The item lies at 10, 10, but without sheet graphics the frame has no place to take over
        // and stays at the origin.
        QCOMPARE(frame.pos(), QPointF(0, 0));
        QVERIFY(frame.controlPointPickers().isEmpty());
        frame.showItemWidget();
        QVERIFY(!frame.itemWidget());
    }
    // Graphics destroyed before the actor removes the frame.
    Frames f;
    Item *box = f.editor.addBox<ImageItem>(QStringLiteral("box"), QRectF(100, 100, 120, 80));
    QVERIFY(f.open());
    ItemGraphics *graphics = f.editor.graphicsOf(box);
    // Made by hand for a box that is not selected, so that the test decides when the frame goes:
    // after its graphics, the opposite of the usual order.
    auto *frame = new SelectionRect(graphics, true, f.actor());
    RectPointPicker *corner = frame->rectPointPickers().constFirst();
    const int steps = f.steps();
    // Only the graphics go; the box in the model lives on. It can still send notices to the frame,
    // which is what the lines below try.
    delete graphics;
    QVERIFY(frame->boundingRect().isEmpty());
    QVERIFY(!frame->itemGraphics());
    // QRect() means that not a single pixel was painted, as paintedExtent() then never leaves its
    // null rectangle.
    QCOMPARE(paintedExtent(frame), QRect());
    QCOMPARE(paintedExtent(frame->rotationIndicator()), QRect());
    // Unturned squares, moves ignored, changes ignored.
    QVERIFY(paintedExtent(corner).width() <= 11);
    // Sent straight to the handle, whose frame no longer has anything to resize. The unchanged
    // step count below shows that nothing reached the project.
    moveOn(corner, QPointF(300, 300));
    // The two keys take the two paths listed in reactions_data(): pos would place the frame again,
    // imageHash would rebuild the tool bar. Neither may touch the deleted graphics.
    PropertyObserver::emitPropertyDidChange(box, box, PropertyKey::pos, QVariant(), QVariant());
    PropertyObserver::emitPropertyDidChange(box, box, PropertyKey::imageHash, QVariant(), QVariant());
    QVERIFY(!frame->itemWidget());
    QCOMPARE(f.steps(), steps);
    delete frame;
}

// The class with Q_OBJECT is defined in this source file and not in a header, so moc's code has to
// be included at the end, after the class; without it the program would not link.
VELMORA_TEST_MAIN(TestSelectionFrames)
#include "tst_selectionframes.moc"
