// The thumbnail grid's selection gestures, keys, context menu, reordering and drops, driven
// through a shown view with a recording delegate.
#include "GridTestSupport.h"

#include "TestMain.h"
#include "graphics/GridContainerGraphics.h"
#include "graphics/GridThumbGraphics.h"
#include "graphics/SheetDragIndicatorGraphics.h"
#include "util/DragManager.h"
#include "util/DragMimeData.h"

#include <QAction>
#include <QContextMenuEvent>
#include <QGraphicsSceneDragDropEvent>
#include <QGraphicsView>
#include <QHBoxLayout>
#include <QMimeData>
#include <QScrollBar>
#include <QSignalSpy>
#include <QtTest>

using namespace velmora::test;

namespace {

// Both ends are included: range(5, 8) gives 5, 6, 7, 8, and a `from` above `to` gives an empty
// list.
QList<int> range(int from, int to)
{
    QList<int> indexes;
    for (int i = from; i <= to; ++i)
        indexes << i;
    return indexes;
}

// The view point at the centre of a tile's frame.
QPoint tilePoint(GridFixture &f, int index)
{
    // Mapped through the view's present transform and scroll position, so the point has to be
    // taken after the tiles are laid out and no longer fits once the view scrolls.
    const QPointF centre = f.grid->containers().at(index)->thumb()->sceneBoundingRect().center();
    return f.view.mapFromScene(centre);
}

// The tile item's bounds in grid coordinates, the system in which the drop indicator's position is
// compared. mapFromItem() gives a polygon, so its bounding rectangle is taken.
QRectF tileBox(GridFixture &f, int index)
{
    const GridDelegateItem *tile = f.grid->itemAt(index);
    return f.grid->mapFromItem(tile, tile->boundingRect()).boundingRect();
}

// Delivers the event to the viewport synchronously, so its effects can be checked on return.
// `button` is the one that changed and `buttons` those held afterwards: Left and Left for a press,
// none and Left for a move, Left and none for a release.
void sendMouse(GridFixture &f, QEvent::Type type, const QPoint &at, Qt::MouseButton button,
               Qt::MouseButtons buttons, Qt::KeyboardModifiers modifiers = {})
{
    QMouseEvent event(type, at, f.view.viewport()->mapToGlobal(at), button, buttons, modifiers);
    QCoreApplication::sendEvent(f.view.viewport(), &event);
}

// A drag event of `type` at the scene point carrying `data`, sent to the grid; the drag comes
// from the grid's own view unless `source` names another widget.
bool sendDrag(GridFixture &f, QEvent::Type type, const QPointF &scenePos, QMimeData *data,
              QWidget *source = nullptr)
{
    // The event goes straight to the grid without the scene's hit test, so the positions that the
    // scene would otherwise fill in are set by hand. The item position is derived from the scene
    // position to keep the two in agreement.
    QGraphicsSceneDragDropEvent event(type);
    event.setSource(source ? source : &f.view);
    event.setScenePos(scenePos);
    event.setPos(f.grid->mapFromScene(scenePos));
    event.setMimeData(data);
    event.setPossibleActions(Qt::MoveAction | Qt::CopyAction);
    event.setProposedAction(Qt::MoveAction);
    event.setDropAction(Qt::MoveAction);
    // The event starts out accepted, so a false return means that its handling ignored it.
    event.setAccepted(true);
    f.scene.sendEvent(f.grid, &event);
    return event.isAccepted();
}

// The grid in a shown window with a command of the window that has the shortcut, as the main
// window's commands have.
struct GridBesideACommand
{
    // Moves the fixture's view into the window's layout, so that the grid and the command live in
    // one window and compete for the same key.
    explicit GridBesideACommand(const QKeySequence &shortcut)
    {
        auto *layout = new QHBoxLayout(&window);
        f.view.setParent(&window);
        layout->addWidget(&f.view);
        window.resize(600, 300);
        window.show();
        command.setShortcut(shortcut);
        // With the application-wide context the command fires wherever the focus is in the
        // program. What stops it is the focused widget accepting the ShortcutOverride event that
        // Qt sends before it triggers a shortcut.
        command.setShortcutContext(Qt::ApplicationShortcut);
        window.addAction(&command);
    }
    // The view belongs to the fixture, so the window gives it up as a child before either of them
    // is destroyed.
    ~GridBesideACommand() { f.view.setParent(nullptr); }

    // Declared before the command, which takes it as its parent. Members go in reverse order, so
    // the command and the fixture are gone before the window deletes the children it has left.
    QWidget window;
    GridFixture f;
    QAction command{&window};
};

} // namespace

// Qt Test runs the private slots in the order of their declaration. A slot ending in _data fills
// the table for the slot of the same name, which then runs once for each row. The class sits in a
// .cpp file, so the moc output has to be included at the end.
class TestGridSelection : public QObject
{
    Q_OBJECT

private slots:
    void cleanup();
    void pressRules_data();
    void pressRules();
    void contextMenu_data();
    void contextMenu();
    void arrowKeys_data();
    void arrowKeys();
    void arrowMoveScrollsQueued();
    void escapeDeleteAndDelegateKeys();
    void selectAllKeepsTheShortcutBack();
    void deleteKeepsTheShortcutBack_data();
    void deleteKeepsTheShortcutBack();
    void dropTargets_data();
    void dropTargets();
    void emptySortableGrid();
    void reorderDrops_data();
    void reorderDrops();
    void foreignDrops();
    void startingAReorder_data();
    void startingAReorder();
    void manyDropsInOneTurn();
};

void TestGridSelection::cleanup()
{
    // startingAReorder() installs a callback that captures its local variables by reference.
    // Resetting it here, and not at the end of that test, also covers a check that fails and
    // returns early.
    DragManager::setExecStepForTesting({});
}

// `mode` is 0 for no selection, 1 for single and 2 for multiple. The result column is the whole
// selection after one press and release, not the difference from the one before.
void TestGridSelection::pressRules_data()
{
    QTest::addColumn<int>("mode");
    QTest::addColumn<QList<int>>("selection");
    QTest::addColumn<int>("pressed");
    QTest::addColumn<int>("modifiers");
    QTest::addColumn<QList<int>>("result");

    const int shift = int(Qt::ShiftModifier);
    const int control = int(Qt::ControlModifier);
    // Shift spans from the first selected tile to the pressed one and drops the rest. With 5 to 8
    // selected and 2 pressed the result is 2 to 5, not 2 to 8.
    QTest::newRow("shift below the selection") << 2 << range(5, 8) << 2 << shift << range(2, 5);
    QTest::newRow("shift beyond the selection") << 2 << range(2, 5) << 9 << shift << range(2, 9);
    // The same anchor makes a range shrink: 2 to 8 with a press on 5 leaves 2 to 5.
    QTest::newRow("shift inside the selection") << 2 << range(2, 8) << 5 << shift << range(2, 5);
    // The new range equals the old one, so this row also expects that no selection change is
    // announced.
    QTest::newRow("shift on the last tile") << 2 << range(2, 5) << 5 << shift << range(2, 5);
    QTest::newRow("shift without a selection") << 2 << QList<int>{} << 4 << shift << QList<int>{4};
    // Control toggles the pressed tile alone: 3 leaves the selection 2, 3, 4, and in the next row
    // 6 joins 2.
    QTest::newRow("control on a selected tile") << 2 << range(2, 4) << 3 << control << QList<int>{2, 4};
    QTest::newRow("control on another tile") << 2 << QList<int>{2} << 6 << control << QList<int>{2, 6};
    QTest::newRow("plain press in multiple selection") << 2 << range(2, 4) << 7 << 0 << QList<int>{7};
    QTest::newRow("single selection") << 1 << QList<int>{3} << 6 << 0 << QList<int>{6};
    // Control has no adding effect in single selection; the pressed tile replaces the selected one
    // as in a plain press.
    QTest::newRow("single selection with control") << 1 << QList<int>{3} << 6 << control << QList<int>{6};
    QTest::newRow("no selection") << 0 << QList<int>{} << 6 << 0 << QList<int>{};
}

void TestGridSelection::pressRules()
{
    QFETCH(int, mode);
    QFETCH(QList<int>, selection);
    QFETCH(int, pressed);
    QFETCH(int, modifiers);
    QFETCH(QList<int>, result);

    GridFixture f;
    f.grid->setSelectionMode(mode);
    f.load(12);
    QVERIFY(QTest::qWaitForWindowExposed(&f.view));
    // Each row starts from a cleared selection. The comparison below proves the starting state, so
    // a later mismatch comes from the press and not from the preparation.
    f.scene.clearSelection();
    if (!selection.isEmpty())
        f.grid->selectIndexes(selection);
    QCOMPARE(f.grid->selectedIndexes(), selection);
    f.delegate.calls.clear();
    // The spy is created after the preparation, so it counts signals from the press and release
    // alone. Rows whose result equals the starting selection expect none, the others exactly one.
    QSignalSpy changed(f.grid, &GridGraphics::gridSelectionChanged);

    const QPoint at = tilePoint(f, pressed);
    const auto keys = Qt::KeyboardModifiers(modifiers);
    sendMouse(f, QEvent::MouseButtonPress, at, Qt::LeftButton, Qt::LeftButton, keys);
    sendMouse(f, QEvent::MouseButtonRelease, at, Qt::LeftButton, Qt::NoButton, keys);

    // Checked after the release, so it covers both halves of the click, including a change that is
    // made or undone when the button goes up.
    QCOMPARE(f.grid->selectedIndexes(), result);
    // One interaction, at most one announcement.
    QCOMPARE(changed.count(), result == selection ? 0 : 1);
    // The delegate sees the press in every mode.
    QCOMPARE(f.delegate.calls, QStringList{QStringLiteral("click %1").arg(pressed)});
}

// The rows follow the selection that a right click leaves behind, with the same mode numbers as in
// pressRules_data().
void TestGridSelection::contextMenu_data()
{
    QTest::addColumn<int>("mode");
    QTest::addColumn<QList<int>>("selection");
    QTest::addColumn<int>("over");
    QTest::addColumn<int>("modifiers");
    QTest::addColumn<QList<int>>("result");

    const int control = int(Qt::ControlModifier);
    const int shift = int(Qt::ShiftModifier);
    // over: a tile index, or -1 for the gap between tiles 0 and 1.
    QTest::newRow("multiple, unselected tile") << 2 << QList<int>{1, 3} << 4 << 0 << QList<int>{4};
    // A plain right click on a selected tile does not keep the group: of 1 and 3 only the tile
    // under the pointer stays.
    QTest::newRow("multiple, selected tile") << 2 << QList<int>{1, 3} << 3 << 0 << QList<int>{3};
    QTest::newRow("multiple, control adds") << 2 << QList<int>{1, 3} << 4 << control << QList<int>{1, 3, 4};
    QTest::newRow("multiple, shift on a selected tile")
        << 2 << QList<int>{1, 3} << 3 << shift << QList<int>{1, 3};
    // The gap counts as a click on nothing and empties the selection, while Control, in the next
    // row, leaves it as it was.
    QTest::newRow("multiple, the gap clears") << 2 << QList<int>{1, 3} << -1 << 0 << QList<int>{};
    QTest::newRow("multiple, the gap with control")
        << 2 << QList<int>{1, 3} << -1 << control << QList<int>{1, 3};
    QTest::newRow("single, unselected tile") << 1 << QList<int>{1} << 4 << 0 << QList<int>{4};
    QTest::newRow("single, the gap clears") << 1 << QList<int>{1} << -1 << 0 << QList<int>{};
    QTest::newRow("no selection") << 0 << QList<int>{} << 4 << 0 << QList<int>{};
}

// Sends a context menu event to the viewport and checks three things: the index the delegate is
// told, the screen position it is given and the selection that remains.
void TestGridSelection::contextMenu()
{
    QFETCH(int, mode);
    QFETCH(QList<int>, selection);
    QFETCH(int, over);
    QFETCH(int, modifiers);
    QFETCH(QList<int>, result);

    GridFixture f;
    f.grid->setSelectionMode(mode);
    f.load(6);
    QVERIFY(QTest::qWaitForWindowExposed(&f.view));
    f.scene.clearSelection();
    if (!selection.isEmpty())
        f.grid->selectIndexes(selection);
    f.delegate.calls.clear();

    QPoint at;
    if (over >= 0) {
        at = tilePoint(f, over);
    } else {
        const QRectF left = f.grid->containers().at(0)->thumb()->sceneBoundingRect();
        const QRectF right = f.grid->containers().at(1)->thumb()->sceneBoundingRect();
        // The point is rounded to whole view pixels, so the gap needs some width for the rounded
        // point to stay between the frames.
        QVERIFY2(right.left() - left.right() > 4, "the tiles have a gap between them");
        // Halfway between the right edge of frame 0 and the left edge of frame 1, at the height of
        // frame 0's centre.
        at = f.view.mapFromScene(QPointF((left.right() + right.left()) / 2, left.center().y()));
    }
    const QPoint global = f.view.viewport()->mapToGlobal(at);
    QContextMenuEvent event(QContextMenuEvent::Mouse, at, global, Qt::KeyboardModifiers(modifiers));
    QCoreApplication::sendEvent(f.view.viewport(), &event);

    // `over` doubles as the expected index: the delegate is also asked for a menu over the gap and
    // then gets -1.
    QCOMPARE(f.delegate.calls, QStringList{QStringLiteral("contextMenu %1").arg(over)});
    QCOMPARE(f.delegate.contextMenuScreenPos, global);
    QCOMPARE(f.grid->selectedIndexes(), result);
}

void TestGridSelection::arrowKeys_data()
{
    QTest::addColumn<QList<int>>("selection");
    QTest::addColumn<int>("key");
    QTest::addColumn<QList<int>>("result");

    // Three columns, eight tiles: rows 0-2, 3-5, 6-7.
    QTest::newRow("up on the first row") << QList<int>{1} << int(Qt::Key_Up) << QList<int>{1};
    // Tile 6 would go to 9, past the last index 7, so the selection stays.
    QTest::newRow("down on the last row") << QList<int>{6} << int(Qt::Key_Down) << QList<int>{6};
    // Tile 5 would go to 8, one past the end. The move is dropped and not shortened to tile 7,
    // although the row below exists.
    QTest::newRow("down into a short last row") << QList<int>{5} << int(Qt::Key_Down) << QList<int>{5};
    QTest::newRow("left on tile 0") << QList<int>{0} << int(Qt::Key_Left) << QList<int>{0};
    QTest::newRow("right on the last tile") << QList<int>{7} << int(Qt::Key_Right) << QList<int>{7};
    QTest::newRow("left") << QList<int>{4} << int(Qt::Key_Left) << QList<int>{3};
    // Right steps from the last selected tile: 4 + 1 = 5. A step from the first, 1, would give 2.
    QTest::newRow("right of a range") << QList<int>{1, 2, 4} << int(Qt::Key_Right) << QList<int>{5};
    // Up steps from the first selected tile: 4 - 3 = 1. From 6 it would give 3.
    QTest::newRow("up from a range") << QList<int>{4, 6} << int(Qt::Key_Up) << QList<int>{1};
    // Down also steps from the first selected tile: 0 + 3 = 3. From 7 there would be no row left
    // to go to.
    QTest::newRow("down from a range") << QList<int>{0, 7} << int(Qt::Key_Down) << QList<int>{3};
    // Without a selection there is no tile to step from, and the key does not pick one.
    QTest::newRow("nothing selected") << QList<int>{} << int(Qt::Key_Down) << QList<int>{};
}

void TestGridSelection::arrowKeys()
{
    QFETCH(QList<int>, selection);
    QFETCH(int, key);
    QFETCH(QList<int>, result);

    GridFixture f;
    f.load(8);
    QVERIFY(QTest::qWaitForWindowExposed(&f.view));
    // The expected indexes hold for three columns only, and the column count depends on the layout
    // in the fixture's view. This check fails first if that changes.
    QCOMPARE(f.grid->columns(), 3);
    f.scene.clearSelection();
    if (!selection.isEmpty())
        f.grid->selectIndexes(selection);
    QSignalSpy changed(f.grid, &GridGraphics::gridSelectionChanged);
    f.delegate.calls.clear();

    QTest::keyClick(&f.view, Qt::Key(key));
    QCOMPARE(f.grid->selectedIndexes(), result);
    QCOMPARE(changed.count(), result == selection ? 0 : 1);
    // The delegate is offered the key exactly once, also in the rows where the selection cannot
    // move.
    QCOMPARE(f.delegate.calls, QStringList{QStringLiteral("key %1").arg(key)});
}

// Checks that an arrow key changes the selection at once but leaves the scrolling to a later turn
// of the event loop.
void TestGridSelection::arrowMoveScrollsQueued()
{
    GridFixture f;
    f.load(30);
    QVERIFY(QTest::qWaitForWindowExposed(&f.view));
    QCOMPARE(f.grid->columns(), 3);
    f.grid->selectIndexes({24});
    // Lets any scrolling that the selection of tile 24 has queued run now. Left pending, it could
    // move the view after the scroll bar is set to 0 and be taken for the effect of the key.
    QCoreApplication::processEvents();
    f.view.verticalScrollBar()->setValue(0);
    QTest::keyClick(&f.view, Qt::Key_Down);
    // One row down in three columns: 24 + 3 = 27.
    QCOMPARE(f.grid->selectedIndexes(), QList<int>{27});
    // The view follows from the event loop.
    QCOMPARE(f.view.verticalScrollBar()->value(), 0);
    QCoreApplication::processEvents();
    QVERIFY(f.view.verticalScrollBar()->value() > 0);
    // The visible part of the scene after the queued scroll. Only the centre of tile 27 has to lie
    // in it, so the test does not depend on how much margin the view leaves.
    const QRectF visible = f.view.mapToScene(f.view.viewport()->rect()).boundingRect();
    QVERIFY(visible.contains(f.grid->itemAt(27)->sceneBoundingRect().center()));
}

void TestGridSelection::escapeDeleteAndDelegateKeys()
{
    GridFixture f;
    // The first option turns on deleting with the Delete key; deleteKeepsTheShortcutBack()
    // switches the same one.
    f.grid->setItemOptions(true, false, false);
    f.load(6);
    QVERIFY(QTest::qWaitForWindowExposed(&f.view));
    f.scene.clearSelection();
    QSignalSpy aborted(f.grid, &GridGraphics::gridSelectionAbort);

    // Escape announces the abort and goes on to the view.
    QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
    QCoreApplication::sendEvent(&f.view, &escape);
    QCOMPARE(aborted.count(), 1);
    QVERIFY(!escape.isAccepted());

    // Delete on an empty selection is consumed without the delegate.
    f.delegate.calls.clear();
    // Built by hand and not sent through keyClick(), so that its accepted state can be read after
    // delivery.
    QKeyEvent del(QEvent::KeyPress, Qt::Key_Delete, Qt::NoModifier);
    QCoreApplication::sendEvent(&f.view, &del);
    QVERIFY(del.isAccepted());
    // The delegate is still offered the key and records that. What does not follow is a delete
    // call, as there is no tile to delete.
    QCOMPARE(f.delegate.calls, QStringList{QStringLiteral("key %1").arg(int(Qt::Key_Delete))});

    // A key the delegate takes goes no further: no abort, no move.
    f.grid->selectIndexes({2});
    f.delegate.acceptedKeys = {Qt::Key_Escape, Qt::Key_Right};
    // The abort count stays at the 1 from the first Escape, and Right would have moved the
    // selection from 2 to 3 if the grid had handled it.
    QTest::keyClick(&f.view, Qt::Key_Escape);
    QTest::keyClick(&f.view, Qt::Key_Right);
    QCOMPARE(aborted.count(), 1);
    QCOMPARE(f.grid->selectedIndexes(), QList<int>{2});
}

// Checks that the grid claims the Select All keys before a command of its window can, whether or
// not its mode lets it select everything.
void TestGridSelection::selectAllKeepsTheShortcutBack()
{
    GridBesideACommand shown(QKeySequence::SelectAll);
    GridFixture &f = shown.f;
    QVERIFY(QTest::qWaitForWindowExposed(&shown.window));
    QSignalSpy fired(&shown.command, &QAction::triggered);
    // The shortcut works elsewhere in the window.
    auto *plain = new QWidget(&shown.window);
    shown.window.layout()->addWidget(plain);
    plain->show();
    QTest::keyClick(plain, Qt::Key_A, Qt::ControlModifier);
    // The spy is never reset. This 1 proves that the command is live, so the same 1 after each
    // later key press shows that the grid held the key back.
    QCOMPARE(fired.count(), 1);

    f.load(6);
    QSignalSpy changed(f.grid, &GridGraphics::gridSelectionChanged);
    QTest::keyClick(&f.view, Qt::Key_A, Qt::ControlModifier);
    QCOMPARE(fired.count(), 1);
    QCOMPARE(f.grid->selectedIndexes(), range(0, 5));
    // Six tiles become selected in one step with a single announcement, not one per tile.
    QCOMPARE(changed.count(), 1);

    // Single selection: the shortcut is still held back, nothing is selected.
    f.grid->setSelectionMode(1);
    // Loaded again after the mode change, so that the tiles are set up under single selection,
    // then cleared to start with nothing selected.
    f.load(6);
    f.scene.clearSelection();
    QTest::keyClick(&f.view, Qt::Key_A, Qt::ControlModifier);
    QCOMPARE(fired.count(), 1);
    QCOMPARE(f.grid->selectedIndexes(), QList<int>{});
}

// Both directions matter: the key is withheld from the window only by a grid that makes use of it.
void TestGridSelection::deleteKeepsTheShortcutBack_data()
{
    QTest::addColumn<bool>("deleteWithKey");
    QTest::newRow("a grid that deletes tiles") << true;
    QTest::newRow("a grid that does not") << false;
}

void TestGridSelection::deleteKeepsTheShortcutBack()
{
    QFETCH(bool, deleteWithKey);
    // The window's Delete command, as the editor's is while boxes are selected.
    GridBesideACommand shown(QKeySequence(Qt::Key_Delete));
    GridFixture &f = shown.f;
    QVERIFY(QTest::qWaitForWindowExposed(&shown.window));
    QSignalSpy fired(&shown.command, &QAction::triggered);
    f.grid->setItemOptions(deleteWithKey, false, false);
    f.load(6);
    f.grid->selectIndexes({2});
    f.delegate.calls.clear();
    // The command's context covers the whole application, so having the focus in the grid's view
    // does not by itself keep it from firing.
    f.view.setFocus();
    QTest::keyClick(&f.view, Qt::Key_Delete);
    // Exactly one side acts on the key. With the option on, the delegate gets "delete 2" and the
    // command stays silent; with it off, the command fires once and no tile is deleted.
    QCOMPARE(fired.count(), deleteWithKey ? 0 : 1);
    QCOMPARE(f.delegate.calls.contains(QStringLiteral("delete 2")), deleteWithKey);
}

// `index` is the position at which dropped tiles are inserted, from 0 to the tile count. `bar`
// names where the marker stands: after or before one tile, or between two.
void TestGridSelection::dropTargets_data()
{
    QTest::addColumn<QString>("where");
    QTest::addColumn<int>("index");
    QTest::addColumn<QString>("bar");

    // Seven tiles in three columns: rows 0-2, 3-5, 6.
    QTest::newRow("right of the centre of a row's last tile") << "right of 2" << 3 << "after 2";
    QTest::newRow("left of the centre of a middle tile") << "left of 1" << 1 << "between 0 1";
    QTest::newRow("right of the centre of a middle tile") << "right of 4" << 5 << "between 4 5";
    // Shares insertion index 3 with the point right of tile 2, but the bar differs: it stays in
    // the row under the pointer, here before 3 and there after 2.
    QTest::newRow("left of the centre of a row's first tile") << "left of 3" << 3 << "before 3";
    // Below all tiles means appending: index 7 equals the tile count, with the bar behind the last
    // tile, 6.
    QTest::newRow("below the tiles") << "below" << 7 << "after 6";
    // Just inside a cell's lower edge, where the next row's bounds (with room for the pen) begin.
    QTest::newRow("the lower edge of a first-row cell") << "bottom of 1" << 1 << "between 0 1";
}

// Each point is tested twice, first by asking for the target directly and then by a drag move over
// it that has to put the bar in the matching place.
void TestGridSelection::dropTargets()
{
    QFETCH(QString, where);
    QFETCH(int, index);
    QFETCH(QString, bar);

    // Taller than the rows need, so that the grid reaches below its last tile and the "below"
    // point still lies on it. A check further down confirms this.
    GridFixture f(QSize(400, 500));
    f.grid->setSortingEnabled(true);
    f.load(7);
    QVERIFY(QTest::qWaitForWindowExposed(&f.view));
    QCOMPARE(f.grid->columns(), 3);

    QPointF at;
    const QStringList parts = where.split(QLatin1Char(' '));
    if (parts.first() == QLatin1String("below")) {
        double bottom = 0;
        for (GridContainerGraphics *container : f.grid->containers())
            bottom = std::max(bottom, container->sceneBoundingRect().bottom());
        QVERIFY(f.grid->sceneBoundingRect().bottom() > bottom + 4);
        at = QPointF(f.grid->sceneBoundingRect().center().x(), bottom + 2);
    } else if (parts.first() == QLatin1String("bottom")) {
        const GridContainerGraphics *container = f.grid->containers().at(parts.last().toInt());
        // The cell comes from rect() and not from the bounding rectangle, which is larger by the
        // room for the pen and overlaps the next row.
        const QRectF cell = container->mapRectToScene(container->rect());
        const QRectF tile = f.grid->itemAt(parts.last().toInt())->sceneBoundingRect();
        // One unit above the cell's lower edge and 5 left of the tile's centre, so the target has
        // to be tile 1 itself and not a tile in the row below.
        at = QPointF(tile.center().x() - 5, cell.bottom() - 1);
    } else {
        const QRectF tile = f.grid->itemAt(parts.last().toInt())->sceneBoundingRect();
        // The tile's vertical centre line decides: 5 to its right gives the index after the tile,
        // 5 to its left the tile's own index.
        at = QPointF(tile.center().x() + (parts.first() == QLatin1String("right") ? 5 : -5),
                     tile.center().y());
    }
    const GridDropTarget target = f.grid->dropTargetAt(at);
    QCOMPARE(target.index, index);

    // The bar while a reorder drag is over the point.
    GridSortMimeData data({0});
    QVERIFY(sendDrag(f, QEvent::GraphicsSceneDragMove, at, &data));
    SheetDragIndicatorGraphics *indicator = f.grid->dropIndicator();
    QVERIFY(indicator->isVisible());
    // "between 0 1" splits into the kind and two tile indexes; "after" and "before" carry one
    // index.
    const QStringList barParts = bar.split(QLatin1Char(' '));
    double x = 0;
    QRectF heightFrom;
    if (barParts.first() == QLatin1String("after")) {
        heightFrom = tileBox(f, barParts.at(1).toInt());
        // At the end of a row the bar has no second neighbour, so it stands 8 outside the tile's
        // edge; before a row's first tile it does the same on the left.
        x = heightFrom.right() + 8;
    } else if (barParts.first() == QLatin1String("before")) {
        heightFrom = tileBox(f, barParts.at(1).toInt());
        x = heightFrom.left() - 8;
    } else {
        const QRectF left = tileBox(f, barParts.at(1).toInt());
        const QRectF right = tileBox(f, barParts.at(2).toInt());
        x = (left.right() + right.left()) / 2;
        // Between two tiles the bar covers the height of both together, so tiles of different
        // heights are spanned from the higher top to the lower bottom.
        heightFrom = left.united(right);
    }
    // QCOMPARE on doubles is a fuzzy comparison, so small rounding differences in the mapped
    // coordinates do not matter.
    QCOMPARE(indicator->pos().x(), x);
    QCOMPARE(indicator->pos().y(), heightFrom.top());
    QCOMPARE(indicator->markerHeight(), heightFrom.height());

    // Leaving hides the bar.
    sendDrag(f, QEvent::GraphicsSceneDragLeave, at, &data);
    QVERIFY(!indicator->isVisible());
}

// Covers the two ways in which there is no tile to aim at: a sortable grid without tiles, which
// still has index 0 to insert at, and a grid without sorting.
void TestGridSelection::emptySortableGrid()
{
    GridFixture f;
    f.grid->setSortingEnabled(true);
    f.load(0);
    QVERIFY(QTest::qWaitForWindowExposed(&f.view));
    const QPointF at(50, 50);
    const GridDropTarget target = f.grid->dropTargetAt(at);
    QCOMPARE(target.index, 0);
    QVERIFY(!target.container);
    GridSortMimeData data({0});
    sendDrag(f, QEvent::GraphicsSceneDragMove, at, &data);
    // With no container in the target there is nothing for the bar to stand beside, so it stays
    // hidden although the index is valid.
    QVERIFY(!f.grid->dropIndicator()->isVisible());

    // A grid that takes no drops has no target below its tiles.
    GridFixture plain;
    plain.load(2);
    // Index -1 means no target at all, unlike the 0 of the empty sortable grid above.
    QCOMPARE(plain.grid->dropTargetAt(QPointF(350, 290)).index, -1);
}

void TestGridSelection::reorderDrops_data()
{
    QTest::addColumn<QList<int>>("indexes");
    QTest::addColumn<QStringList>("calls");

    QTest::newRow("the selection") << QList<int>{1, 2} << QStringList{"move 1,2 to 3"};
    QTest::newRow("no indexes") << QList<int>{} << QStringList{};
    // With six tiles the valid indexes are 0 to 5, so 9, -1 and 6 drop out. Repeated 2s count
    // once, at their first place, and the order of the record is kept: 2,0 and not 0,2.
    QTest::newRow("outside, duplicated, negative")
        << QList<int>{9, 2, 2, -1, 0, 6, 2} << QStringList{"move 2,0 to 3"};
    // Index 6 is one past the last tile. With nothing left after filtering, the delegate is not
    // called.
    QTest::newRow("none of them valid") << QList<int>{-4, 6, 100} << QStringList{};
}

void TestGridSelection::reorderDrops()
{
    QFETCH(QList<int>, indexes);
    QFETCH(QStringList, calls);

    GridFixture f;
    f.grid->setSortingEnabled(true);
    f.load(6);
    QVERIFY(QTest::qWaitForWindowExposed(&f.view));
    const QRectF tile = f.grid->itemAt(2)->sceneBoundingRect();
    // Right of tile 2's centre, so the insertion index in all rows is 3.
    const QPointF at(tile.center().x() + 5, tile.center().y());
    GridSortMimeData data(indexes);
    f.delegate.calls.clear();
    const bool accepted = sendDrag(f, QEvent::GraphicsSceneDrop, at, &data);
    QCOMPARE(f.delegate.calls, calls);
    // The drop is accepted exactly when a move reached the delegate; an empty or wholly invalid
    // record comes back ignored.
    QCOMPARE(accepted, !calls.isEmpty());
    QVERIFY(!f.grid->dropIndicator()->isVisible());
}

// Drags of other data are the delegate's decision, while reorder records take their own path. The
// test goes through refusal, acceptance, a record of this grid and a record from another view.
void TestGridSelection::foreignDrops()
{
    GridFixture f;
    // The second option is the one that lets the grid take drops of other data.
    f.grid->setItemOptions(false, true, false);
    f.load(6);
    QVERIFY(QTest::qWaitForWindowExposed(&f.view));
    const QRectF tile = f.grid->itemAt(4)->sceneBoundingRect();
    const QPointF at(tile.center().x() - 5, tile.center().y());
    QMimeData text;
    text.setText(QStringLiteral("photo"));

    // Left unaccepted by the delegate: no target, no bar.
    f.delegate.calls.clear();
    QVERIFY(!sendDrag(f, QEvent::GraphicsSceneDragMove, at, &text));
    QCOMPARE(f.delegate.calls, QStringList{"dragMove 4"});
    QVERIFY(!f.grid->dropIndicator()->isVisible());

    // Taken by the delegate: the bar shows, the drop reaches it with the index.
    f.delegate.acceptsForeignDrags = true;
    // Entering is passed to the delegate in the same way as moving, so it is recorded as a second
    // "dragMove 4".
    QVERIFY(sendDrag(f, QEvent::GraphicsSceneDragEnter, at, &text));
    QVERIFY(f.grid->dropIndicator()->isVisible());
    QVERIFY(sendDrag(f, QEvent::GraphicsSceneDrop, at, &text));
    // The list was not cleared since the refused move, so its first entry is that one, followed by
    // the enter and the drop.
    QCOMPARE(f.delegate.calls, (QStringList{"dragMove 4", "dragMove 4", "drop 4"}));
    QVERIFY(!f.grid->dropIndicator()->isVisible());
    // A reorder record never reaches the foreign-drop path.
    GridSortMimeData sort({1});
    f.delegate.calls.clear();
    sendDrag(f, QEvent::GraphicsSceneDrop, at, &sort);
    // The delegate still accepts foreign drags here, yet the record arrives as a move alone,
    // without a "drop 4".
    QCOMPARE(f.delegate.calls, QStringList{"move 1 to 4"});
    // A reorder record from another grid's view is no reorder here: its indexes are that grid's.
    QGraphicsView otherView;
    f.delegate.calls.clear();
    // The delegate now refuses foreign data, so an accepted event could only come from the reorder
    // path.
    f.delegate.acceptsForeignDrags = false;
    QVERIFY(!sendDrag(f, QEvent::GraphicsSceneDragMove, at, &sort, &otherView));
    sendDrag(f, QEvent::GraphicsSceneDrop, at, &sort, &otherView);
    // Only the move is ruled out; the delegate may still have been asked about the drag as foreign
    // data.
    QVERIFY(!f.delegate.calls.contains(QStringLiteral("move 1 to 4")));
}

void TestGridSelection::startingAReorder_data()
{
    QTest::addColumn<bool>("sorting");
    QTest::addColumn<int>("mode");
    QTest::addColumn<int>("distance");
    QTest::addColumn<bool>("drags");

    // The distance is a platform setting, so the rows are built relative to it. The short row uses
    // 1 pixel.
    const int far = QApplication::startDragDistance() + 2;
    QTest::newRow("past the distance") << true << 2 << far << true;
    QTest::newRow("short of the distance") << true << 2 << 1 << false;
    QTest::newRow("without sorting") << false << 2 << far << false;
    QTest::newRow("without a selection") << true << 0 << far << false;
}

// Presses on tile 3, moves and releases, while a callback stands in for the drag and records what
// would have been carried.
void TestGridSelection::startingAReorder()
{
    QFETCH(bool, sorting);
    QFETCH(int, mode);
    QFETCH(int, distance);
    QFETCH(bool, drags);

    GridFixture f;
    f.grid->setSelectionMode(mode);
    f.grid->setSortingEnabled(sorting);
    f.load(6);
    QVERIFY(QTest::qWaitForWindowExposed(&f.view));
    f.scene.clearSelection();
    if (mode == 2)
        f.grid->selectIndexes({1, 3});

    QList<QList<int>> dragged;
    QImage picture;
    QObject *source = nullptr;
    // Replaces the step that would run the drag until the user drops. The data is copied out
    // inside the callback because the drag object need not outlive it, and IgnoreAction reports a
    // drag that ended without a drop.
    DragManager::setExecStepForTesting([&](QDrag *drag, Qt::DropActions, Qt::DropAction) {
        if (auto *record = qobject_cast<GridSortMimeData *>(drag->mimeData()))
            dragged << record->indexes();
        picture = drag->pixmap().toImage();
        source = drag->parent();
        return Qt::IgnoreAction;
    });
    const QPoint at = tilePoint(f, 3);
    // Tile 3 is already selected, and a full Control click would take it out. The record checked
    // below still has to hold both 1 and 3.
    sendMouse(f, QEvent::MouseButtonPress, at, Qt::LeftButton, Qt::LeftButton, Qt::ControlModifier);
    sendMouse(f, QEvent::MouseMove, at + QPoint(distance, 0), Qt::NoButton, Qt::LeftButton,
              Qt::ControlModifier);
    sendMouse(f, QEvent::MouseButtonRelease, at + QPoint(distance, 0), Qt::LeftButton, Qt::NoButton,
              Qt::ControlModifier);

    QCOMPARE(dragged.size(), drags ? 1 : 0);
    // The delegate hears of the start in all rows past the distance, also where sorting is off or
    // nothing can be selected and so no reorder record is dragged.
    QCOMPARE(f.delegate.calls.contains(QStringLiteral("startDrag 3")), distance > 1);
    if (drags) {
        QCOMPARE(dragged.first(), (QList<int>{1, 3}));
        // The first selected tile's picture, asked for at 50.
        auto *first = static_cast<RatioItem *>(f.grid->itemAt(1));
        QCOMPARE(first->dragEdge, 50);
        QCOMPARE(picture.size(), QSize(50, 50));
        // Sampled in the middle, away from the edges of the picture. The colour belongs to tile 1,
        // the first selected, not to the pressed tile 3.
        QCOMPARE(picture.pixelColor(25, 25).rgba(), RatioItem::colorFor(1).rgba());
        // The drag's parent is the grid's own view, the same source that sendDrag() uses by
        // default and by which a grid tells its own reorders from those of another view.
        QCOMPARE(source, &f.view);
    }
}

// Fifty drops with a reload after each, without returning to the event loop, so the replaced tiles
// pile up for deferred deletion.
void TestGridSelection::manyDropsInOneTurn()
{
    GridFixture f;
    f.grid->setSortingEnabled(true);
    f.load(6);
    QVERIFY(QTest::qWaitForWindowExposed(&f.view));
    // The delegate reloads the grid from every drop: the tiles it dropped on go later.
    int moves = 0;
    f.delegate.onClick = nullptr;
    // A copy of the rectangle, taken once, because the tile itself is replaced by the first
    // reload. The grid keeps its size and tile count, so the point remains valid.
    const QRectF tile = f.grid->itemAt(1)->sceneBoundingRect();
    for (int i = 0; i < 50; ++i) {
        // Two different valid indexes in each round, wrapping at the end: i = 5 gives 5 and 0.
        // None is filtered out, so all 50 drops have to be accepted.
        GridSortMimeData data({i % 6, (i + 1) % 6});
        if (sendDrag(f, QEvent::GraphicsSceneDrop, tile.center(), &data))
            ++moves;
        f.grid->reloadData(true);
    }
    QCOMPARE(moves, 50);
    // Delivers the pending deletions at once, since inside a running test they otherwise wait for
    // control to return to an event loop. The grid then has to hold just its six current tiles.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCOMPARE(f.grid->containers().size(), 6);
}

VELMORA_TEST_MAIN(TestGridSelection)
#include "tst_gridselection.moc"
