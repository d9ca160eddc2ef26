// The scene: the contract of render scenes, the editor scene's display mode and its signal, the
// selection operations and the selection of grouping steps.
#include "PosterTree.h"
#include "ProductFixture.h"
#include "SignalRecorder.h"
#include "TestMain.h"

#include "graphics/GraphicsScene.h"
#include "graphics/ItemGraphics.h"
#include "graphics/SheetGraphics.h"
#include "model/Item.h"
#include "model/ItemGroup.h"
#include "model/Layer.h"
#include "model/Project.h"
#include "model/Sheet.h"
#include "util/ApplicationClipboard.h"
#include "util/ItemGroupUndoCommand.h"

#include <QThread>
#include <QUndoStack>

#include <algorithm>
#include <atomic>

#include <memory>

using namespace velmora::test;

namespace {

// Each test declares its tree before the scene. Locals are destroyed in reverse order, so the
// scene goes while the project, the sheet and the items still exist.
struct SceneTree : PosterTree
{
    // The sheet's graphics in the scene, so that its items can be selected.
    void show(GraphicsScene &scene) { scene.addItem(sheet->graphics(&scene)); }
};

// Receives the display mode through a connection by signature.
class ModeReceiver : public QObject
{
    Q_OBJECT

public:
    // The received modes in order of arrival, kept as int so that they compare directly with a
    // list of numbers.
    QList<int> modes;

public slots:
    // moc records the parameter type as it is spelled here, so the text in SLOT() has to name the
    // qualified type too.
    void onDisplayModeChanged(GraphicsScene::DisplayMode mode) { modes.append(int(mode)); }
};

// Keeps the order of the graphics, for tests that check stacking order. Each entry is
// dereferenced, so the list must hold no null.
QList<Item *> itemsOf(const QList<ItemGraphics *> &graphics)
{
    QList<Item *> items;
    for (ItemGraphics *g : graphics)
        items.append(g->item());
    return items;
}

// Drops the order, for tests where only membership counts.
QSet<Item *> itemSetOf(const QList<ItemGraphics *> &graphics)
{
    const QList<Item *> items = itemsOf(graphics);
    // Both iterators come from the one named list; two calls of itemsOf() would give iterators
    // into two different lists.
    return QSet<Item *>(items.begin(), items.end());
}

} // namespace

// Qt Test runs each private slot as a test. A slot ending in _data supplies the rows of the test
// with the same name, and cleanup() runs after each row, also after a failed one.
class TestGraphicsScene : public QObject
{
    Q_OBJECT

private slots:
    void cleanup();
    void renderSceneContract_data();
    void renderSceneContract();
    void editorDisplayMode();
    void displayModeWhileAnimating();
    void displayModeSignalIsQueueable();
    void selectItemsOnlyInSingleSheetMode();
    void selectedItemGraphicsByZ();
    void groupingStepSelectsThroughTheScene();
    void scenesComeAndGoOnSeveralThreads();
};

// The clipboard object is shared by the whole process. If its flag stayed set, later tests would
// have their unforced mode changes refused.
void TestGraphicsScene::cleanup()
{
    ApplicationClipboard::instance()->setAnimating(false);
}

void TestGraphicsScene::renderSceneContract_data()
{
    QTest::addColumn<int>("context");
    // Context 0 is the one row that expects an editor scene; the rows 1 to 6 expect render scenes.
    for (int context = 0; context <= 6; ++context)
        QTest::addRow("context %d", context) << context;
}

void TestGraphicsScene::renderSceneContract()
{
    QFETCH(int, context);
    GraphicsScene scene(context);
    QCOMPARE(scene.context(), context);
    QCOMPARE(scene.isRenderScene(), context != 0);
    // Without an index the toolkit keeps no tree of item positions, and item lookups walk the
    // items instead.
    QCOMPARE(scene.itemIndexMethod(), QGraphicsScene::NoIndex);
    QVERIFY(!scene.view());
    QVERIFY(!scene.project());
    QVERIFY(!scene.isAnimating());
    QVERIFY(!scene.isInteractionBlocked());
    QVERIFY(!scene.editingItemGraphics());
    QCOMPARE(scene.displayMode(), int(GraphicsScene::OverviewMode));
    SignalRecorder recorder;
    recorder.record(QStringLiteral("mode"), &scene, &GraphicsScene::displayModeChanged);
    scene.setDisplayMode(GraphicsScene::SingleSheetMode);
    // Only the editor scene shows modes.
    QCOMPARE(scene.displayMode(), context == 0 ? 1 : 0);
    // The signal follows the actual change: context 0 goes from mode 0 to 1 and announces it once,
    // while context 3, for example, stays at 0 and announces nothing.
    QCOMPARE(recorder.count(QStringLiteral("mode")), context == 0 ? 1 : 0);
    // A render scene has no items of its own.
    QVERIFY(scene.items().isEmpty());
}

void TestGraphicsScene::editorDisplayMode()
{
    SceneTree tree;
    Item *item = tree.add(QRectF(10, 10, 40, 30));
    GraphicsScene scene(GraphicsScene::EditorContext);
    tree.show(scene);
    SignalRecorder recorder;
    recorder.record(QStringLiteral("mode"), &scene, &GraphicsScene::displayModeChanged);
    recorder.record(QStringLiteral("editing"), &scene, &GraphicsScene::editItemGraphicsChanged);
    scene.setDisplayMode(GraphicsScene::SingleSheetMode);
    // A change of mode announces the editing graphics before the mode, even here where nothing was
    // being edited.
    QCOMPARE(recorder.names(), QStringList({"editing", "mode"}));
    QCOMPARE(recorder.lastArguments(QStringLiteral("mode")).constFirst().value<GraphicsScene::DisplayMode>(),
             GraphicsScene::SingleSheetMode);

    // The same mode again clears the selection, but neither ends editing nor announces anything.
    auto *graphics = dynamic_cast<ItemGraphics *>(item->graphics(&scene));
    // Selecting works in single-sheet mode only, so this relies on the mode set above.
    scene.selectItems({item});
    scene.setEditingItemGraphics(graphics, QPointF(0, 0), false);
    QVERIFY(item->isEditing());
    // Drops what the start of editing announced, so that the check below sees only the repeated
    // mode.
    recorder.clear();
    scene.setDisplayMode(GraphicsScene::SingleSheetMode);
    QVERIFY(scene.selectedItems().isEmpty());
    QCOMPARE(scene.editingItemGraphics(), graphics);
    QVERIFY(recorder.emissions().isEmpty());

    // A new mode ends editing first.
    scene.setDisplayMode(GraphicsScene::EffectMode);
    QVERIFY(!scene.editingItemGraphics());
    QVERIFY(!item->isEditing());
    QCOMPARE(recorder.names(), QStringList({"editing", "mode"}));

    // Editing graphics that go away are cleared silently.
    scene.setEditingItemGraphics(graphics, QPointF(0, 0), false);
    recorder.clear();
    // The local pointer dangles from here on, so the checks below ask the scene and the recorder
    // only.
    delete graphics;
    QVERIFY(!scene.editingItemGraphics());
    QVERIFY(recorder.emissions().isEmpty());
}

void TestGraphicsScene::displayModeWhileAnimating()
{
    GraphicsScene scene(GraphicsScene::EditorContext);
    SignalRecorder recorder;
    recorder.record(QStringLiteral("mode"), &scene, &GraphicsScene::displayModeChanged);
    ApplicationClipboard::instance()->setAnimating(true);
    scene.setDisplayMode(GraphicsScene::SingleSheetMode);
    QCOMPARE(scene.displayMode(), int(GraphicsScene::OverviewMode));
    QCOMPARE(recorder.count(QStringLiteral("mode")), 0);
    // The second argument carries the change through although the flag is still set. The count of
    // 1 also shows that the refused call left nothing pending.
    scene.setDisplayMode(GraphicsScene::SingleSheetMode, true);
    QCOMPARE(scene.displayMode(), int(GraphicsScene::SingleSheetMode));
    QCOMPARE(recorder.count(QStringLiteral("mode")), 1);
}

void TestGraphicsScene::displayModeSignalIsQueueable()
{
    // A queued connection copies its arguments into an event and needs their registered type for
    // that. The signal uses the short name and the slot the qualified one, so both must resolve.
    QVERIFY(QMetaType::fromName("GraphicsScene::DisplayMode").isValid());
    QVERIFY(QMetaType::fromName("DisplayMode").isValid());
    GraphicsScene scene(GraphicsScene::EditorContext);
    ModeReceiver byFunction;
    ModeReceiver bySignature;
    connect(&scene, &GraphicsScene::displayModeChanged, &byFunction, &ModeReceiver::onDisplayModeChanged,
            Qt::QueuedConnection);
    // A connection by signature is matched at run time, so its result is checked; the one by
    // function pointer above is already checked by the compiler.
    QVERIFY(connect(&scene, SIGNAL(displayModeChanged(DisplayMode)), &bySignature,
                    SLOT(onDisplayModeChanged(GraphicsScene::DisplayMode)), Qt::QueuedConnection));
    scene.setDisplayMode(GraphicsScene::EffectMode);
    // Nothing may arrive before the event loop runs. QTRY_COMPARE then runs it until the value 2,
    // EffectMode, has been delivered.
    QVERIFY(byFunction.modes.isEmpty());
    QTRY_COMPARE(byFunction.modes, QList<int>({2}));
    QTRY_COMPARE(bySignature.modes, QList<int>({2}));
}

void TestGraphicsScene::selectItemsOnlyInSingleSheetMode()
{
    SceneTree tree;
    Item *first = tree.add(QRectF(10, 10, 40, 30));
    Item *second = tree.add(QRectF(60, 10, 40, 30));
    Item *locked = tree.add(QRectF(110, 10, 40, 30), true);
    // An item that belongs to no sheet; the selection has to pass it over.
    Item unattached;
    unattached.initialize(QPointF(0, 0), QSizeF(5, 5));
    GraphicsScene scene(GraphicsScene::EditorContext);
    tree.show(scene);
    SignalRecorder recorder;
    recorder.record(QStringLiteral("selection"), &scene, &QGraphicsScene::selectionChanged);

    // Outside single-sheet mode nothing happens at all, not even clearing.
    first->graphics(&scene)->setSelected(true);
    // Drops the signal caused by selecting the first item by hand.
    recorder.clear();
    scene.selectItems({second});
    QCOMPARE(scene.selectedItems(), QList<QGraphicsItem *>({first->graphics(&scene)}));
    QVERIFY(recorder.emissions().isEmpty());

    scene.setDisplayMode(GraphicsScene::SingleSheetMode);
    first->graphics(&scene)->setSelected(true);
    recorder.clear();
    scene.selectItems({second, nullptr, locked, &unattached, first});
    // The old selection is replaced and two items are selected, yet the signal comes once and not
    // for each step. The null, the locked and the unattached entry are skipped without stopping
    // the rest.
    QCOMPARE(recorder.count(QStringLiteral("selection")), 1);
    QCOMPARE(itemSetOf(scene.selectedItemGraphics()), QSet<Item *>({first, second}));
    // The grouping steps select through the same operation.
    recorder.clear();
    // The list may hold objects of other kinds: the scene itself is no item and is passed over.
    scene.selectObjects({second, &scene});
    QCOMPARE(itemsOf(scene.selectedItemGraphics()), QList<Item *>({second}));
    QCOMPARE(recorder.count(QStringLiteral("selection")), 1);
}

void TestGraphicsScene::selectedItemGraphicsByZ()
{
    SceneTree tree;
    Item *a = tree.add(QRectF(10, 10, 40, 30));
    Item *b = tree.add(QRectF(60, 10, 40, 30));
    Item *c = tree.add(QRectF(110, 10, 40, 30));
    // With undo suspended, the grouping is part of the setup and not a step on the undo stack.
    tree.project.suspendUndo();
    auto *group = ItemGroup::groupItems(nullptr, {a, b});
    tree.project.resumeUndo();
    QVERIFY(group);
    GraphicsScene scene(GraphicsScene::EditorContext);
    tree.show(scene);
    scene.setDisplayMode(GraphicsScene::SingleSheetMode);
    // Members of a group are left out; the rest come by stacking order.
    for (Item *item : {a, c, static_cast<Item *>(group)})
        item->graphics(&scene)->setSelected(true);
    // The list runs from bottom to top, so c, lowered to -1, comes before the group.
    c->graphics(&scene)->setZValue(-1);
    QCOMPARE(itemsOf(scene.selectedItemGraphics()), QList<Item *>({c, group}));
}

void TestGraphicsScene::groupingStepSelectsThroughTheScene()
{
    SceneTree tree;
    Item *a = tree.add(QRectF(10, 10, 40, 30));
    Item *b = tree.add(QRectF(60, 10, 40, 30));
    GraphicsScene scene(GraphicsScene::EditorContext);
    tree.show(scene);
    scene.setDisplayMode(GraphicsScene::SingleSheetMode);
    // push() runs the command at once, so the group exists and is selected when it returns. The
    // stack owns the command.
    tree.project.undoStack()->push(
        new ItemGroupUndoCommand({a, b}, nullptr, &scene, ItemGroupUndoCommand::Group));
    const QList<ItemGraphics *> selected = scene.selectedItemGraphics();
    QCOMPARE(selected.size(), 1);
    QVERIFY(qobject_cast<ItemGroup *>(selected.constFirst()->item()));
    tree.project.undoStack()->undo();
    // Undoing brings back both members as the selection; the comparison as a set leaves their
    // order open.
    QCOMPARE(itemSetOf(scene.selectedItemGraphics()), QSet<Item *>({a, b}));
}

// Render scenes are made and destroyed on workers while the GUI thread makes its own: the
// toolkit's list of all scenes must stay whole (without the scene lock this corrupts the heap).
void TestGraphicsScene::scenesComeAndGoOnSeveralThreads()
{
    constexpr int kWorkers = 6;
    constexpr int kRounds = 3000;
    std::atomic<int> made{0};
    std::vector<std::unique_ptr<QThread>> workers;
    for (int w = 0; w < kWorkers; ++w) {
        workers.emplace_back(QThread::create([&made] {
            for (int i = 0; i < kRounds; ++i) {
                GraphicsScene scene(GraphicsScene::ThumbnailContext);
                // Relaxed order is enough, because the total is read only after wait() has
                // returned for each worker.
                made.fetch_add(1, std::memory_order_relaxed);
            }
        }));
        workers.back()->start();
    }
    const auto running = [&workers] {
        return std::any_of(workers.begin(), workers.end(),
                           [](const std::unique_ptr<QThread> &worker) { return !worker->isFinished(); });
    };
    int own = 0;
    // The GUI thread goes on while a worker still runs and makes at least 3000 scenes itself, so
    // that both sides overlap.
    while (running() || own < kRounds) {
        auto scene = std::make_unique<GraphicsScene>(GraphicsScene::EditorContext);
        scene.reset();
        ++own;
    }
    for (const std::unique_ptr<QThread> &worker : workers)
        QVERIFY(worker->wait(60000));
    // 6 workers of 3000 rounds each give 18000 scenes.
    QCOMPARE(made.load(), kWorkers * kRounds);
    // The toolkit still reaches every remaining scene (none of ours is left).
    GraphicsScene last(GraphicsScene::EditorContext);
    QCoreApplication::processEvents();
}

VELMORA_TEST_MAIN(TestGraphicsScene)
#include "tst_graphicsscene.moc"
