// The geometry changer driven through the editor: moves (with the axis lock), rotations, arrow
// keys, Escape, resizes that switch between free and proportional, control points, the removal
// of the project and of the item during a drag, and input it must not write (no size, values that
// are not finite, handles that name no point).
#include "EditorFixture.h"
#include "PairTranslator.h"
#include "TestMain.h"

#include "core/UserDefault.h"
#include "graphics/ControlPointPicker.h"
#include "graphics/DrawingView.h"
#include "graphics/GeometryChanger.h"
#include "graphics/GraphicsScene.h"
#include "graphics/ItemGraphics.h"
#include "graphics/Picker.h"
#include "graphics/RectPointPicker.h"
#include "graphics/RotationPicker.h"
#include "gui/DocumentManager.h"
#include "model/ImageItem.h"
#include "model/ItemStyle.h"
#include "model/PropertyObserver.h"
#include "model/ShapePath.h"

#include <QCoreApplication>
#include <QGraphicsSceneMouseEvent>
#include <QKeyEvent>
#include <QTemporaryDir>
#include <QUndoStack>

#include <cmath>
#include <limits>
#include <memory>

using namespace velmora::test;

namespace {

// The centre is at (120, 115) and the bottom right corner at (140, 130); many expected positions
// below are worked out from these numbers.
const QRectF kBox(100, 100, 40, 30);

// The editor with one selected box, pinned at a scale; magnets off so that nothing snaps.
struct ChangerEditor
{
    // A constructor cannot stop the test that calls it, so a failed setup step is gathered in ok,
    // which each test checks before it starts to drag or press keys.
    explicit ChangerEditor(double scale = 1.0, const QRectF &rect = kBox,
                           const QPointF &topLeft = QPointF(-20, -20))
    {
        box = editor.addBox<ImageItem>(QStringLiteral("box"), rect);
        ok = editor.isValid() && editor.show();
        editor.setDisplayMode(GraphicsScene::SingleSheetMode);
        // Pinning the sheet gives mouse positions known scene points: at scale 1 the item point
        // (20, 15) of kBox is the scene point (120, 115).
        editor.pinCurrentSheet(scale, topLeft);
        graphics = editor.graphicsOf(box);
        if (!graphics)
            ok = false;
        else
            editor.scene->selectItems({box});
        // ok is false when there are no graphics, and the short circuit then keeps the null
        // pointer from being used.
        ok = ok && graphics->isSelected();
    }
    // A handle of the box's graphics, above everything at a scene point.
    template <class T, class... Args> T *addHandle(const QPointF &at, Args... args)
    {
        // The handle's own arguments come first and the box's graphics last, so T needs a
        // constructor of that shape.
        auto *handle = new T(args..., graphics);
        editor.scene->addItem(handle);
        // The high Z value puts the handle in front of the box, so that a press at its position
        // reaches the handle and not the box.
        handle->setZValue(1e6);
        handle->setPos(at);
        handles.emplace_back(handle);
        return handle;
    }
    QPointF scenePoint(const QPointF &itemPoint) const { return editor.scenePointOf(box, itemPoint); }
    int steps() const { return editor.project.undoStack()->count(); }
    QString lastText() const
    {
        const QUndoStack *stack = editor.project.undoStack();
        // An empty stack gives an empty text instead of being asked for index -1.
        return stack->count() ? stack->text(stack->count() - 1) : QString();
    }

    EditorFixture editor;
    ImageItem *box = nullptr;
    ItemGraphics *graphics = nullptr;
    // Owns the handles although they are also in the scene. Declared after the editor, they are
    // destroyed before it and take themselves out of the scene; a scene that went first would
    // delete them, and they would then be deleted twice.
    std::vector<std::unique_ptr<QGraphicsItem>> handles;
    bool ok = false;
};

// Fills in an event for a direct call to geometryMouseMove: left button held, with the press
// position equal to the current one. The caller keeps the event and gets its address back for use
// in the same expression.
QGraphicsSceneMouseEvent *moveEvent(QGraphicsSceneMouseEvent &event, const QPointF &at)
{
    event.setButtons(Qt::LeftButton);
    event.setButtonDownScenePos(Qt::LeftButton, at);
    event.setScenePos(at);
    return &event;
}

// NaN or infinity in one of the four values is enough for false.
bool finite(const Item *item)
{
    return std::isfinite(item->pos().x()) && std::isfinite(item->pos().y()) &&
           std::isfinite(item->size().width()) && std::isfinite(item->size().height());
}

} // namespace

// A typical drag here is a press, a small first move that starts the change, further moves
// measured from there, and a release. Then the box, the number of undo steps and the text of the
// last step are checked.
class TestGeometryChanger : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void moveDragIsOneStep();
    void photoArrivingDuringADragStays();
    void shiftLocksAnAxis_data();
    void shiftLocksAnAxis();
    void rotation_data();
    void rotation();
    void arrowKeys_data();
    void arrowKeys();
    void escapeTakesTheDragBack();
    void dragBackToTheStartLeavesNoStep();
    void keyDuringADragStartsANewChange();
    void releasingShiftResizesFreely();
    void controlPointDrag();
    void projectRemovalFinishesTheChange();
    void changeOfNoKindRecordsNothing();

    void geometryThatCannotChange_data();
    void geometryThatCannotChange();
    void sheetOfNoSize();
    void controlPointsThatAreNotThere_data();
    void controlPointsThatAreNotThere();
    void itemGoneDuringADrag_data();
    void itemGoneDuringADrag();
};

// Positions are compared exactly, so magnets and the ruler are switched off before each test and
// each data row.
void TestGeometryChanger::init()
{
    UserDefault::setMagnetMode(0);
    UserDefault::instance()->setRulerActive(false);
}

// The settings are shared by the whole process, not held by one editor, so they are set again
// after each test, also after a failed one. The values are fixed ones, not those that init found.
void TestGeometryChanger::cleanup()
{
    UserDefault::setMagnetMode(1);
    UserDefault::instance()->setRulerActive(true);
}

void TestGeometryChanger::moveDragIsOneStep()
{
    ChangerEditor e;
    QVERIFY(e.ok);
    const int steps = e.steps();
    const QPointF from = e.scenePoint(QPointF(20, 15));
    e.editor.press(from);
    // Twenty moves of one pixel each must end as one step, not twenty.
    for (int i = 1; i <= 20; ++i) {
        e.editor.move(from + QPointF(i, i));
        QVERIFY(e.box->isMoving());
    }
    // The moves are collected in one grouped change, which stays open until the release.
    QVERIFY(PropertyObserver::isGroupedChangeOpen(e.box));
    e.editor.release(from + QPointF(20, 20));
    QVERIFY(!e.box->isMoving());
    QVERIFY(!PropertyObserver::isGroupedChangeOpen(e.box));
    QCOMPARE(e.steps(), steps + 1);
    QCOMPARE(e.lastText(), QStringLiteral("item moved"));
    // The change starts at the first move, one pixel on.
    QCOMPARE(e.box->pos(), QPointF(119, 119));
    // A single undo has to cover the whole distance back to (100, 100).
    e.editor.project.undoStack()->undo();
    QCOMPARE(e.box->pos(), kBox.topLeft());
}

void TestGeometryChanger::photoArrivingDuringADragStays()
{
    // Another box's photo comes in while a box is dragged: the drag's steps must not write it
    // back, and it is a step of its own.
    ChangerEditor e;
    QVERIFY(e.ok);
    // Added before the steps are counted, and placed away from the dragged box, so that the press
    // hits the right one.
    auto *other = e.editor.addBox<ImageItem>(QStringLiteral("other"), QRectF(10, 10, 40, 30));
    QTemporaryDir dir;
    QImage pixels(40, 30, QImage::Format_RGB32);
    pixels.fill(Qt::red);
    const QString file = dir.filePath(QStringLiteral("photo.png"));
    QVERIFY(pixels.save(file));
    const int steps = e.steps();
    const QPointF from = e.scenePoint(QPointF(20, 15));
    e.editor.press(from);
    e.editor.move(from + QPointF(1, 1));
    e.editor.move(from + QPointF(5, 5));
    // The photo is asked for in the middle of the drag, with moves before and after it. It need
    // not be there when the call returns, hence the QTRY_VERIFY below, which processes events
    // while it waits.
    other->registerImageUrl(QUrl::fromLocalFile(file), false);
    e.editor.move(from + QPointF(10, 10));
    e.editor.move(from + QPointF(20, 20));
    e.editor.release(from + QPointF(20, 20));
    QTRY_VERIFY(!other->imageHash().isEmpty());
    QCOMPARE(other->imageSize().isEmpty(), false);
    QCOMPARE(e.box->pos(), QPointF(119, 119));
    QCOMPARE(e.steps(), steps + 2);
    QUndoStack *stack = e.editor.project.undoStack();
    // Undo texts are indexed from 0, so steps is the first new entry: the move comes first
    // although the photo was asked for before the release.
    QCOMPARE(stack->text(steps), QStringLiteral("item moved"));
    QCOMPARE(stack->text(steps + 1), QStringLiteral("Image assigned"));
    // Undoing the photo leaves the move; undoing the move too leaves the box empty again.
    stack->undo();
    QVERIFY(other->imageHash().isEmpty());
    QCOMPARE(e.box->pos(), QPointF(119, 119));
    stack->undo();
    QCOMPARE(e.box->pos(), kBox.topLeft());
}

void TestGeometryChanger::shiftLocksAnAxis_data()
{
    QTest::addColumn<QRectF>("rect");
    QTest::addColumn<QPointF>("start");
    QTest::addColumn<QPointF>("to");
    QTest::addColumn<QPointF>("expected");
    const QPointF start(120, 110);
    // The larger distance wins: 30 across against 10 down keeps the movement in x and leaves y at
    // 100.
    QTest::newRow("wider than high") << kBox << start << start + QPointF(30, 10) << QPointF(130, 100);
    QTest::newRow("higher than wide") << kBox << start << start + QPointF(10, 30) << QPointF(100, 130);
    // A tie goes to the vertical: 20 against 20 leaves x at 100.
    QTest::newRow("equal keeps the vertical")
        << kBox << start << start + QPointF(20, 20) << QPointF(100, 120);
    // The locked point is the scene origin itself: still a lock.
    QTest::newRow("locked onto the origin")
        << QRectF(40, 5, 40, 30) << QPointF(50, 0) << QPointF(0, 40) << QPointF(-10, 5);
}

void TestGeometryChanger::shiftLocksAnAxis()
{
    QFETCH(QRectF, rect);
    QFETCH(QPointF, start);
    QFETCH(QPointF, to);
    QFETCH(QPointF, expected);
    ChangerEditor e(1.0, rect);
    QVERIFY(e.ok);
    // The press has to hit the box, and in the last row the start (50, 0) lies above it, so the
    // press is made 10 lower. The move to start then begins the change, and distances count from
    // there.
    e.editor.press(start + QPointF(0, 10));
    e.editor.move(start);
    e.editor.move(to, Qt::ShiftModifier);
    GeometryChanger *changer = e.graphics->geometryChanger();
    QVERIFY(changer);
    // In the origin row the mouse goes from (50, 0) to (0, 40): 50 across beats 40 down, so the
    // locked point is (0, 0). That is also what lockedPos() answers without a lock, so the
    // position alone cannot tell whether one is on.
    QVERIFY(changer->isAxisLocked());
    QCOMPARE(e.box->pos(), expected);
    // Without Shift the lock is off again.
    e.editor.move(to);
    QVERIFY(!changer->isAxisLocked());
    QCOMPARE(changer->lockedPos(), QPointF(0, 0));
    // The full movement applies again at once: in the first row (30, 10) added to (100, 100) gives
    // (130, 110).
    QCOMPARE(e.box->pos(), rect.topLeft() + (to - start));
    e.editor.release(to);
}

void TestGeometryChanger::rotation_data()
{
    QTest::addColumn<QPointF>("offset");
    QTest::addColumn<int>("modifiers");
    QTest::addColumn<double>("angle");
    // Offsets of the mouse from the box's centre (scene pixels at scale 1).
    QTest::newRow("right of the centre") << QPointF(100, 0) << int(Qt::NoModifier) << 90.0;
    // Angles run clockwise from straight up: atan(98 / 100) is 44.4 degrees, which becomes 44
    // without Shift and 45 with it.
    QTest::newRow("44.4 degrees") << QPointF(98, -100) << int(Qt::NoModifier) << 44.0;
    QTest::newRow("44.4 degrees with Shift") << QPointF(98, -100) << int(Qt::ShiftModifier) << 45.0;
    // 360 less atan(2 / 300) is 359.6 degrees; it is rounded to 360 and not wrapped to 0.
    QTest::newRow("359.6 degrees") << QPointF(-2, -300) << int(Qt::NoModifier) << 360.0;
    // The mouse is at 179.4 degrees, which plain rounding would make 179.
    QTest::newRow("below with Shift") << QPointF(1, 100) << int(Qt::ShiftModifier) << 180.0;
}

void TestGeometryChanger::rotation()
{
    QFETCH(QPointF, offset);
    QFETCH(int, modifiers);
    QFETCH(double, angle);
    // The sheet is pinned with a top of -300 instead of -20, because the row with 359.6 degrees
    // moves the mouse up to y = 115 - 300 = -185.
    ChangerEditor e(1.0, kBox, QPointF(-20, -300));
    QVERIFY(e.ok);
    const QPointF centre = e.scenePoint(QPointF(20, 15));
    // The handle sits 20 above the middle of the top edge, straight over the centre, so the first
    // move, one pixel further up, still points to angle 0.
    const QPointF handle = e.scenePoint(QPointF(20, 0)) + QPointF(0, -20);
    e.addHandle<RotationPicker>(handle);
    const int steps = e.steps();
    e.editor.press(handle);
    e.editor.move(handle + QPointF(0, -1));
    e.editor.move(centre + offset, Qt::KeyboardModifiers(modifiers));
    QCOMPARE(e.box->rotation(), angle);
    QVERIFY(e.box->isRotating());
    e.editor.release(centre + offset);
    QVERIFY(!e.box->isRotating());
    QCOMPARE(e.steps(), steps + 1);
    QCOMPARE(e.lastText(), QStringLiteral("item rotated"));
}

void TestGeometryChanger::arrowKeys_data()
{
    QTest::addColumn<double>("scale");
    QTest::addColumn<int>("modifiers");
    QTest::addColumn<double>("step");
    QTest::newRow("zoom 1") << 1.0 << int(Qt::NoModifier) << 1.0;
    QTest::newRow("zoom 1, Shift") << 1.0 << int(Qt::ShiftModifier) << 10.0;
    // The step is the same at zoom 3 as at zoom 1: keys move the box in its own units, not in
    // screen pixels.
    QTest::newRow("zoom 3") << 3.0 << int(Qt::NoModifier) << 1.0;
    QTest::newRow("zoom 3, Shift") << 3.0 << int(Qt::ShiftModifier) << 10.0;
}

void TestGeometryChanger::arrowKeys()
{
    QFETCH(double, scale);
    QFETCH(int, modifiers);
    QFETCH(double, step);
    PairTranslator translator;
    translator.map("ItemGraphics", "item moved");
    // When a check below fails, the function returns before its last line; the QTranslator
    // destructor then takes the translator out of the application.
    QCoreApplication::installTranslator(&translator);
    ChangerEditor e(scale);
    QVERIFY(e.ok);
    const int steps = e.steps();
    // Two presses in a row must stay two steps and not be merged into one.
    for (int press = 1; press <= 2; ++press) {
        e.editor.keyClick(Qt::Key_Right, Qt::KeyboardModifiers(modifiers));
        QCOMPARE(e.box->pos(), kBox.topLeft() + QPointF(press * step, 0));
        QCOMPARE(e.steps(), steps + press);
        // The marker proves that the text was translated in the context ItemGraphics; the plain
        // source text would not match it.
        QCOMPARE(e.lastText(),
                 PairTranslator::marker(QStringLiteral("ItemGraphics"), QStringLiteral("item moved")));
        // A key press is a complete change, so the box is no longer marked as moving when the call
        // returns.
        QVERIFY(!e.box->isMoving());
    }
    // This starts from the two steps to the right, so with Shift the box ends at (120, 110).
    e.editor.keyClick(Qt::Key_Down, Qt::KeyboardModifiers(modifiers));
    QCOMPARE(e.box->pos(), kBox.topLeft() + QPointF(2 * step, step));
    QCoreApplication::removeTranslator(&translator);
}

void TestGeometryChanger::escapeTakesTheDragBack()
{
    ChangerEditor e;
    QVERIFY(e.ok);
    const int steps = e.steps();
    const QPointF from = e.scenePoint(QPointF(20, 15));
    e.editor.press(from);
    e.editor.move(from + QPointF(1, 0));
    // The distance counts from the first move: (31, 12) less (1, 0) is (30, 12).
    e.editor.move(from + QPointF(31, 12));
    QCOMPARE(e.box->pos(), QPointF(130, 112));
    e.editor.keyClick(Qt::Key_Escape);
    QCOMPARE(e.box->pos(), kBox.topLeft());
    // The selection stays: the key only took the drag back.
    QVERIFY(e.graphics->isSelected());
    // The button is still down after Escape; its release must neither write the dragged position
    // again nor record a step.
    e.editor.release(from + QPointF(31, 12));
    QCOMPARE(e.box->pos(), kBox.topLeft());
    QCOMPARE(e.steps(), steps);
    QVERIFY(!e.box->isMoving());
}

void TestGeometryChanger::dragBackToTheStartLeavesNoStep()
{
    ChangerEditor e;
    QVERIFY(e.ok);
    const int steps = e.steps();
    const QPointF from = e.scenePoint(QPointF(20, 15));
    e.editor.press(from);
    e.editor.move(from + QPointF(1, 1));
    e.editor.move(from + QPointF(40, 20));
    // This is the point of the first move, not of the press, since the change measures from there.
    // The net movement is zero although the box was at (139, 119) in between.
    e.editor.move(from + QPointF(1, 1));
    e.editor.release(from + QPointF(1, 1));
    QCOMPARE(e.box->pos(), kBox.topLeft());
    QCOMPARE(e.steps(), steps);
}

void TestGeometryChanger::keyDuringADragStartsANewChange()
{
    ChangerEditor e;
    QVERIFY(e.ok);
    const int steps = e.steps();
    const QPointF from = e.scenePoint(QPointF(20, 15));
    e.editor.press(from);
    e.editor.move(from + QPointF(1, 0));
    e.editor.move(from + QPointF(11, 0));
    GeometryChanger *first = e.graphics->geometryChanger();
    QVERIFY(first);
    // A key that has no part in the drag finishes it: the movement so far becomes a step and the
    // changer is gone, while the mouse button stays down.
    e.editor.keyClick(Qt::Key_A);
    QCOMPARE(e.steps(), steps + 1);
    QCOMPARE(e.box->pos(), QPointF(110, 100));
    QVERIFY(!e.graphics->geometryChanger());
    // The next move starts a new change from where the mouse is: no jump.
    e.editor.move(from + QPointF(12, 0));
    QCOMPARE(e.box->pos(), QPointF(110, 100));
    // Five across and three down from the new start at (12, 0) take the box from (110, 100) to
    // (115, 103).
    e.editor.move(from + QPointF(17, 3));
    QCOMPARE(e.box->pos(), QPointF(115, 103));
    e.editor.release(from + QPointF(17, 3));
    QCOMPARE(e.steps(), steps + 2);
    // Takes back the second part only, which shows that the two changes are separate steps.
    e.editor.project.undoStack()->undo();
    QCOMPARE(e.box->pos(), QPointF(110, 100));
}

void TestGeometryChanger::releasingShiftResizesFreely()
{
    ChangerEditor e(1.0, QRectF(100, 100, 40, 20));
    QVERIFY(e.ok);
    const QPointF corner = e.scenePoint(QPointF(40, 20));
    e.addHandle<RectPointPicker>(corner, 12);
    const int steps = e.steps();
    e.editor.press(corner, Qt::LeftButton, Qt::ShiftModifier);
    e.editor.move(corner + QPointF(1, 0), Qt::ShiftModifier);
    // (180, 130): its foot on the diagonal scales by 1.9.
    e.editor.move(QPointF(180, 130), Qt::ShiftModifier);
    // From the fixed corner (100, 100) the mouse is at (80, 30). Its projection on the diagonal
    // (40, 20) is (80 · 40 + 30 · 20) / (40² + 20²) = 3800 / 2000 = 1.9 diagonals, hence 76 × 38.
    QCOMPARE(e.graphics->geometryChanger()->kind(), int(ItemGraphics::ProportionalResize));
    QCOMPARE(e.box->size(), QSizeF(76, 38));
    // Only the key event arrives, no mouse move, so the new kind has to be applied to the last
    // mouse position: the corner goes to the mouse and the size is 80 × 30. The one pixel of the
    // first move is not taken off, unlike in a move.
    e.editor.keyRelease(Qt::Key_Shift, Qt::NoModifier);
    QCOMPARE(e.graphics->geometryChanger()->kind(), int(ItemGraphics::ResizeByEdges));
    QCOMPARE(e.box->size(), QSizeF(80, 30));
    e.editor.release(QPointF(180, 130));
    // Switching the kind in the middle of the drag still leaves one step.
    QCOMPARE(e.steps(), steps + 1);
    QCOMPARE(e.lastText(), QStringLiteral("item resized"));
    QCOMPARE(e.box->pos(), QPointF(100, 100));
}

void TestGeometryChanger::controlPointDrag()
{
    ChangerEditor e(1.0, QRectF(100, 100, 100, 60));
    QVERIFY(e.ok);
    e.editor.project.suspendUndo();
    e.box->itemStyle()->setShapePath(ShapePath::create(QStringLiteral("various_00.svg")));
    e.editor.project.resumeUndo();
    ShapePath *shape = e.box->itemStyle()->shapePath();
    QVERIFY(shape);
    shape->path();
    // In a box of 100 × 60 the point (50, 18) is (0.5, 0.3) as a fraction, the value that the undo
    // at the end brings back.
    const QPointF point = e.scenePoint(QPointF(50, 18));
    e.addHandle<ControlPointPicker>(point, 0);
    const int steps = e.steps();
    e.editor.press(point);
    e.editor.move(point + QPointF(0, 1));
    // Below the middle: the arrow keeps its point in the upper half.
    e.editor.move(e.scenePoint(QPointF(70, 50)));
    e.editor.release(e.scenePoint(QPointF(70, 50)));
    // Control points are fractions of the box: (70, 50) would be (0.7, 0.83), and the second value
    // is held at 0.5.
    QCOMPARE(shape->controlPoints().value(0), QPointF(0.7, 0.5));
    QCOMPARE(e.steps(), steps + 1);
    QCOMPARE(e.lastText(), QStringLiteral("item shape changed"));
    e.editor.project.undoStack()->undo();
    QCOMPARE(shape->controlPoints().value(0), QPointF(0.5, 0.3));
}

void TestGeometryChanger::projectRemovalFinishesTheChange()
{
    ChangerEditor e;
    QVERIFY(e.ok);
    const int steps = e.steps();
    const QPointF from = e.scenePoint(QPointF(20, 15));
    e.editor.press(from);
    e.editor.move(from + QPointF(1, 0));
    e.editor.move(from + QPointF(21, 0));
    QVERIFY(e.graphics->geometryChanger());
    // No count of steps can be -1, so a slot that is never called makes the comparison below fail.
    int stepsWhenAnnounced = -1;
    // A slot connected after the changer's sees the change finished.
    const QMetaObject::Connection seen =
        QObject::connect(DocumentManager::instance(), &DocumentManager::willRemoveProject,
                         [&](Project *) { stepsWhenAnnounced = e.steps(); });
    // Another project going away leaves the change running.
    Project other;
    emit DocumentManager::instance()->willRemoveProject(&other);
    QVERIFY(e.graphics->geometryChanger());
    // The signal is emitted by hand and the project itself stays, so the box and the steps can
    // still be looked at. Qt calls slots in the order they were connected, which puts the
    // changer's ahead of the lambda.
    emit DocumentManager::instance()->willRemoveProject(&e.editor.project);
    // The lambda refers to local variables, so it is disconnected ahead of the remaining checks,
    // which return from the function when they fail.
    QObject::disconnect(seen);
    QCOMPARE(stepsWhenAnnounced, steps + 1);
    // Either a changer that is gone or one that is finished but still exists is accepted here.
    QVERIFY(!e.graphics->geometryChanger() || e.graphics->geometryChanger()->isFinished());
    QVERIFY(!e.box->isMoving());
    QCOMPARE(e.box->pos(), QPointF(120, 100));
    e.editor.release(from + QPointF(21, 0));
    // The release comes after the change has finished and must not record it a second time.
    QCOMPARE(e.steps(), steps + 1);
}

void TestGeometryChanger::changeOfNoKindRecordsNothing()
{
    ChangerEditor e;
    QVERIFY(e.ok);
    const QPointF at = e.scenePoint(QPointF(20, 15));
    // A plain handle of no known kind.
    e.addHandle<Picker>(at);
    const int steps = e.steps();
    e.editor.press(at);
    e.editor.move(at + QPointF(1, 0));
    e.editor.move(at + QPointF(30, 10));
    // A changer is made even for this handle, but of the kind NoChange: it opens no grouped change
    // and does not mark the box as moving, so the release has nothing to record.
    GeometryChanger *changer = e.graphics->geometryChanger();
    QVERIFY(changer);
    QCOMPARE(changer->kind(), int(ItemGraphics::NoChange));
    QVERIFY(!PropertyObserver::isGroupedChangeOpen(e.box));
    QVERIFY(!e.box->isMoving());
    e.editor.release(at + QPointF(30, 10));
    // The drag began on the handle and must not turn into a move of the box behind it.
    QCOMPARE(e.box->pos(), kBox.topLeft());
    QCOMPARE(e.steps(), steps);
}

void TestGeometryChanger::geometryThatCannotChange_data()
{
    QTest::addColumn<QRectF>("rect");
    QTest::addColumn<QPointF>("mouse");
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    // A size of zero must not end up as a divisor, which would bring NaN or infinity into the box.
    QTest::newRow("no size") << QRectF(100, 100, 0, 0) << QPointF(130, 110);
    QTest::newRow("position not finite") << QRectF(nan, 100, 40, 30) << QPointF(130, 110);
    QTest::newRow("size not finite") << QRectF(100, 100, inf, 30) << QPointF(130, 110);
    QTest::newRow("mouse not finite") << kBox << QPointF(nan, 110);
    QTest::newRow("mouse infinite") << kBox << QPointF(120, -inf);
}

void TestGeometryChanger::geometryThatCannotChange()
{
    QFETCH(QRectF, rect);
    QFETCH(QPointF, mouse);
    // Looking at x and width is enough, since the rows put NaN or infinity nowhere else in the
    // rectangle.
    const bool finiteRect = std::isfinite(rect.x()) && std::isfinite(rect.width());
    // A move, a corner resize and an edge resize, each first moved where it starts.
    const QList<QPair<int, QPointF>> changes{
        {int(MiddleEdge), QPointF(120, 110)}, {12, QPointF(140, 130)}, {20, QPointF(140, 115)}};
    // MiddleEdge stands for dragging the box itself, while the other two numbers go to a
    // RectPointPicker. Each change gets a fresh editor, so that none starts from what the one
    // before it left.
    for (const auto &[edges, start] : changes) {
        ChangerEditor e(1.0, kBox);
        QVERIFY(e.ok);
        e.editor.project.suspendUndo();
        // The editor is built with an ordinary box first; the row's geometry is then set with undo
        // suspended, so that it is in place before the steps are counted.
        e.box->setPos(rect.topLeft());
        e.box->setSize(rect.size());
        e.editor.project.resumeUndo();
        const int steps = e.steps();
        QGraphicsItem *handle = e.graphics;
        if (edges != MiddleEdge)
            handle = e.addHandle<RectPointPicker>(start, edges);
        QGraphicsSceneMouseEvent first(QEvent::GraphicsSceneMouseMove);
        // The call goes straight to the graphics, so the event can carry a scene position with NaN
        // or infinity in it.
        e.graphics->geometryMouseMove(handle, moveEvent(first, start));
        QGraphicsSceneMouseEvent next(QEvent::GraphicsSceneMouseMove);
        e.graphics->geometryMouseMove(handle, moveEvent(next, mouse));
        // NaN is not equal even to itself, so a rectangle that is not finite cannot be compared;
        // those rows check that the calls return and that no step is recorded.
        if (finiteRect) {
            QVERIFY(finite(e.box));
            QCOMPARE(e.box->pos(), rect.topLeft());
            QCOMPARE(e.box->size(), rect.size());
        }
        // No release is sent in this test, so the change is finished by hand.
        e.graphics->finishGeometryChange();
        QCOMPARE(e.steps(), steps);
    }
}

void TestGeometryChanger::sheetOfNoSize()
{
    ChangerEditor e;
    QVERIFY(e.ok);
    e.editor.project.suspendUndo();
    // A sheet of 0 × 0 must not let NaN or infinity into the box, neither through the drag nor
    // through the arrow key pressed in the middle of it.
    e.editor.sheet()->setSize(QSizeF(0, 0));
    e.editor.project.resumeUndo();
    const QPointF from = e.scenePoint(QPointF(20, 15));
    e.editor.press(from);
    e.editor.move(from + QPointF(1, 0));
    e.editor.move(from + QPointF(31, 7));
    e.editor.keyClick(Qt::Key_Right);
    e.editor.release(from + QPointF(31, 7));
    // Where the box ends up is left open; finite values and an unchanged size are what is
    // required.
    QVERIFY(finite(e.box));
    QCOMPARE(e.box->size(), kBox.size());
}

void TestGeometryChanger::controlPointsThatAreNotThere_data()
{
    QTest::addColumn<int>("index");
    QTest::addColumn<bool>("withShape");
    QTest::newRow("index beyond the points") << 5 << true;
    QTest::newRow("negative index") << -1 << true;
    QTest::newRow("style without shape") << 0 << false;
}

void TestGeometryChanger::controlPointsThatAreNotThere()
{
    QFETCH(int, index);
    QFETCH(bool, withShape);
    ChangerEditor e(1.0, QRectF(100, 100, 100, 60));
    QVERIFY(e.ok);
    e.editor.project.suspendUndo();
    e.box->itemStyle()->setShapePath(withShape ? ShapePath::create(QStringLiteral("various_00.svg"))
                                               : nullptr);
    e.editor.project.resumeUndo();
    const QList<QPointF> before =
        withShape ? e.box->itemStyle()->shapePath()->controlPoints() : QList<QPointF>();
    const QPointF at = e.scenePoint(QPointF(50, 18));
    e.addHandle<ControlPointPicker>(at, index);
    const int steps = e.steps();
    e.editor.press(at);
    e.editor.move(at + QPointF(0, 1));
    e.editor.move(at + QPointF(20, 10));
    e.editor.release(at + QPointF(20, 10));
    // Without a shape there is no list to compare, and that row rests on the step count and the
    // position below.
    if (withShape)
        QCOMPARE(e.box->itemStyle()->shapePath()->controlPoints(), before);
    QCOMPARE(e.steps(), steps);
    // A handle that names no point must not fall back to moving the box.
    QCOMPARE(e.box->pos(), QPointF(100, 100));
}

void TestGeometryChanger::itemGoneDuringADrag_data()
{
    QTest::addColumn<QString>("gone");
    QTest::newRow("item removed by a command") << QStringLiteral("removed");
    QTest::newRow("item deleted") << QStringLiteral("deleted");
    QTest::newRow("graphics deleted") << QStringLiteral("graphics");
}

void TestGeometryChanger::itemGoneDuringADrag()
{
    QFETCH(QString, gone);
    ChangerEditor e;
    QVERIFY(e.ok);
    const QPointF from = e.scenePoint(QPointF(20, 15));
    e.editor.press(from);
    e.editor.move(from + QPointF(1, 0));
    e.editor.move(from + QPointF(11, 0));
    // The changer may be deleted while the test still looks at it, so it is held in a QPointer,
    // which then turns null by itself.
    QPointer<GeometryChanger> changer = e.graphics->geometryChanger();
    QVERIFY(changer);
    // Counted while the drag is still open, so the drag's own step is not yet included.
    const int steps = e.steps();
    std::unique_ptr<Item> removed;
    if (gone == QLatin1String("removed")) {
        // Removed by other code while the change runs: its graphics go with it.
        e.box->layer()->removeItem(e.box);
        removed.reset(e.box);
    } else if (gone == QLatin1String("deleted")) {
        // From here e.box dangles, as e.graphics does in the branch below, so the rest of the test
        // goes through e.editor and the QPointer.
        delete e.box;
    } else {
        delete e.graphics;
    }
    // The next move and key finish the change; nothing is reached through freed memory.
    e.editor.move(from + QPointF(21, 0));
    e.editor.keyClick(Qt::Key_Right);
    e.editor.release(from + QPointF(21, 0));
    QVERIFY(!changer || changer->isFinished());
    // The deletion may be left to the event loop, which QTRY_VERIFY keeps running while it waits.
    QTRY_VERIFY(!changer);
    // Whether the interrupted drag leaves a step is left open, but there may be at most one more
    // than before.
    QVERIFY(e.steps() <= steps + 1);
    // The project is asked here, because the box may no longer exist.
    QVERIFY(!PropertyObserver::isGroupedChangeOpen(&e.editor.project));
}

VELMORA_TEST_MAIN(TestGeometryChanger)
#include "tst_geometrychanger.moc"
