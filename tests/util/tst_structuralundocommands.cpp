// The structural undo steps of items, layers and groups: their texts and translation context, who
// keeps a removed object alive and when it goes, and grouping and dissolving with one group
// object, their log lines and the selection they leave in the editor scene.
#include "LogCapture.h"
#include "PairTranslator.h"
#include "TestMain.h"

#include "model/ItemGroup.h"
#include "model/Layer.h"
#include "model/LineItem.h"
#include "model/Project.h"
#include "model/Sheet.h"
#include "util/ItemGroupUndoCommand.h"

#include <QCoreApplication>
#include <QGraphicsScene>
#include <QPointer>
#include <QUndoStack>

#include <memory>

using namespace velmora::test;

namespace {

// A project with one page whose undo stack is active.
struct Tree
{
    // The page is initialized before it joins the project, and its content layer is read last.
    // Building the tree must leave the undo stack empty, because the tests count steps from zero:
    // one change, then count() is 1.
    Tree()
    {
        project.connectToRoot();
        sheet = new Sheet;
        sheet->initialize(Sheet::FirstPage, QSizeF(210, 297), QRectF(3, 3, 204, 291));
        project.addSheet(sheet);
        content = sheet->contentLayer();
    }
    // A new line in the content layer, added without an undo step.
    Item *add(const QPointF &pos)
    {
        // The item is set up while it belongs to no project, so just the insertion has to run with
        // undo suspended. Each suspendUndo() needs its resumeUndo(), otherwise the changes a test
        // makes next would not be recorded. Successive calls append, so adding a and then b gives
        // items() the order {a, b} that the tests compare.
        auto *item = new LineItem;
        item->initialize(pos, QSizeF(20, 10));
        project.suspendUndo();
        content->addItem(item);
        project.resumeUndo();
        return item;
    }
    QUndoStack *stack() const { return project.undoStack(); }

    Project project;
    // Plain pointers into the tree, never deleted here: the page is handed over with addSheet().
    Sheet *sheet = nullptr;
    Layer *content = nullptr;
};

// The editor scene as the group step sees it: it records the selections it is given.
class RecordingScene : public QGraphicsScene, public ItemGroupUndoCommand::Scene
{
public:
    RecordingScene(Project *project, int mode) : mProject(project), mMode(mode) {}
    Project *project() const override { return mProject; }
    int displayMode() const override { return mMode; }
    // One entry per call, so a test can check the order and number of selections as well as their
    // contents.
    void selectObjects(const QList<QObject *> &objects) override { selections << objects; }

    QList<QList<QObject *>> selections;

private:
    // Borrowed: the project must outlive the scene, so tests declare their Tree first.
    Project *mProject;
    int mMode;
};

} // namespace

// Each case builds its own Tree and so starts with an empty stack. Lifetimes are observed through
// QPointer, which turns null when its object is deleted; a raw pointer could not tell.
class TestStructuralUndoCommands : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test calls the slot with the _data suffix first and then runs the test once for each row.
    void textsTranslateInQObject_data();
    void textsTranslateInQObject();
    void removedItemLivesUntilTheStackIsCleared();
    void undoneAddIsDeletedWithItsStep();
    void removedLayerLivesWhileItsStepCanRestoreIt();

    void groupingReusesOneGroup();
    void groupingFewerThanTwoRecordsNothing();
    void dissolvingAGroupThatLostItsMembers();
    void dissolvingKeepsTheGroupUntilItsStepGoes();
    void undoneDissolveBringsBackTheGroupsPlace_data();
    void undoneDissolveBringsBackTheGroupsPlace();
    void selectionOnlyInTheSingleSheetMode_data();
    void selectionOnlyInTheSingleSheetMode();
    void stepOutlivesItsScene();
    void groupRemovedByAnotherStepIsLeftToIt();
};

void TestStructuralUndoCommands::textsTranslateInQObject_data()
{
    // The first column picks the branch of the test, the second is the source text that the step
    // has to look up.
    QTest::addColumn<QString>("change");
    QTest::addColumn<QString>("text");

    QTest::newRow("item added") << "add item"
                                << "item added";
    QTest::newRow("item removed") << "remove item"
                                  << "item removed";
    QTest::newRow("layer added") << "add layer"
                                 << "layer added";
    QTest::newRow("layer removed") << "remove layer"
                                   << "layer removed";
    QTest::newRow("items grouped") << "group"
                                   << "Items grouped";
    // The test has no branch of its own for this word: whatever matches none of the other names
    // ends in the final else, so a misspelled change would dissolve a group as well.
    QTest::newRow("group destroyed") << "dissolve"
                                     << "Item group destroyed";
}

void TestStructuralUndoCommands::textsTranslateInQObject()
{
    QFETCH(QString, change);
    QFETCH(QString, text);

    PairTranslator translator;
    // Just this one text in the context QObject is mapped. A step that looked it up in another
    // context, or with different wording, would not get the marker compared at the end.
    translator.map("QObject", text.toUtf8());
    QCoreApplication::installTranslator(&translator);
    Tree t;
    Item *a = t.add(QPointF(0, 0));
    Item *b = t.add(QPointF(40, 0));
    if (change == QLatin1String("add item")) {
        auto *item = new LineItem;
        item->initialize(QPointF(5, 5), QSizeF(5, 5));
        t.content->addItem(item);
    } else if (change == QLatin1String("remove item")) {
        // Both items came in without a step, so this removal is the single one on the stack.
        t.content->removeItem(a);
    } else if (change == QLatin1String("add layer")) {
        auto *layer = new Layer;
        layer->initialize(Layer::TopLayer, t.sheet->size());
        t.sheet->addLayer(layer);
    } else if (change == QLatin1String("remove layer")) {
        t.sheet->removeLayer(t.sheet->layers().constLast());
    } else if (change == QLatin1String("group")) {
        ItemGroup::groupItems(nullptr, {a, b});
    } else {
        // Grouping has to happen without a step here, otherwise the stack would hold two and
        // text(0) would be the grouping's. The group is still created and returned while undo is
        // suspended.
        t.project.suspendUndo();
        ItemGroup *group = ItemGroup::groupItems(nullptr, {a, b});
        t.project.resumeUndo();
        ItemGroup::ungroupItems(group, nullptr);
    }
    // Removed before the checks for two reasons. A failing QCOMPARE leaves the function at once
    // and would leave a destroyed translator behind, and the text can match the marker only if it
    // was translated when the step was made.
    QCoreApplication::removeTranslator(&translator);
    QCOMPARE(t.stack()->count(), 1);
    QCOMPARE(t.stack()->text(0), PairTranslator::marker(QStringLiteral("QObject"), text));
}

void TestStructuralUndoCommands::removedItemLivesUntilTheStackIsCleared()
{
    Tree t;
    QPointer<Item> item = t.add(QPointF(0, 0));
    Item *other = t.add(QPointF(50, 0));
    t.content->removeItem(item);
    QVERIFY(item);
    // Without a parent nothing in the tree would delete the item, so the step on the stack is what
    // keeps it.
    QVERIFY(!item->parent());
    // Another step keeps the removal applied.
    other->setRotation(45);
    QCOMPARE(t.stack()->count(), 2);
    QVERIFY(item);
    // The first undo takes back the rotation, the second the removal.
    t.stack()->undo();
    t.stack()->undo();
    QCOMPARE(item->parentItem(), t.content);
    // Redoes the removal alone, leaving the index at 1 of 2. The removal is therefore applied when
    // clear() deletes the steps, which is the state in which the item has to go with it.
    t.stack()->redo();
    QVERIFY(!item->parentItem());
    t.stack()->clear();
    QVERIFY(!item);
}

void TestStructuralUndoCommands::undoneAddIsDeletedWithItsStep()
{
    Tree t;
    QPointer<Item> item = new LineItem;
    item->initialize(QPointF(5, 5), QSizeF(5, 5));
    t.content->addItem(item);
    QCOMPARE(item->parentItem(), t.content);
    t.stack()->undo();
    // The undone step can still be redone, so the item must survive outside the tree.
    QVERIFY(item);
    // The next push discards the undone step, and the item with it.
    t.add(QPointF(0, 0))->setRotation(10);
    // It is the rotation that pushes, since add() runs suspended. QUndoStack deletes the steps
    // above its index on a push, here the undone add.
    QVERIFY(!item);
    // An applied add leaves its item to the tree.
    QPointer<Item> kept = new LineItem;
    kept->initialize(QPointF(5, 5), QSizeF(5, 5));
    t.content->addItem(kept);
    // Deletes the step while it is applied, the opposite state to the undone add above.
    t.stack()->clear();
    QCOMPARE(kept->parentItem(), t.content);
}

void TestStructuralUndoCommands::removedLayerLivesWhileItsStepCanRestoreIt()
{
    Tree t;
    QPointer<Layer> layer = t.sheet->layers().constLast();
    const int count = int(t.sheet->layers().size());
    t.sheet->removeLayer(layer);
    QCOMPARE(t.sheet->layers().size(), count - 1);
    QVERIFY(layer);
    t.stack()->undo();
    // Comparing with the last layer checks the position too: the layer has to return to its old
    // index, not just to the page.
    QCOMPARE(t.sheet->layers().constLast(), layer.data());
    // Applied again before clearing, because an undone removal would leave the layer to the page.
    t.stack()->redo();
    t.stack()->clear();
    QVERIFY(!layer);
}

void TestStructuralUndoCommands::groupingReusesOneGroup()
{
    Tree t;
    Item *a = t.add(QPointF(0, 0));
    Item *b = t.add(QPointF(40, 20));
    LogCapture log;
    // Calling with a null scene is allowed; there is then nothing to select in.
    QPointer<ItemGroup> group = ItemGroup::groupItems(nullptr, {a, b});
    QVERIFY(group);
    QCOMPARE(t.stack()->count(), 1);
    QCOMPARE(t.stack()->text(0), QStringLiteral("Items grouped"));
    // The group stands in the layer in place of its two members, which are now listed by the
    // group.
    QCOMPARE(t.content->items(), QList<Item *>{group.data()});
    QCOMPARE(group->items(), (QList<Item *>{a, b}));
    QCOMPARE(a->pos(), QPointF(0, 0));
    QCOMPARE(b->pos(), QPointF(40, 20));

    // The second round starts from a group that has already been emptied and refilled once, so it
    // would show state left over from the first. The QPointer proves that redo fills the same
    // object again instead of making a new one.
    for (int round = 0; round < 2; ++round) {
        t.stack()->undo();
        QCOMPARE(t.content->items(), (QList<Item *>{a, b}));
        QCOMPARE(b->pos(), QPointF(40, 20));
        QVERIFY(group);
        QVERIFY(!group->parent());
        t.stack()->redo();
        QCOMPARE(t.content->items(), QList<Item *>{group.data()});
        QCOMPARE(a->parentItem(), group.data());
    }
    // The line is logged on the first grouping and on both undo and redo: 1 + 2 rounds x 2 = 5.
    // The undo of a grouping does not count as a destroy.
    QCOMPARE(log.countContaining(QStringLiteral("group create")), 5);
    QCOMPARE(log.countContaining(QStringLiteral("group destroy")), 0);
    // No step of its own came from the group's changes.
    QCOMPARE(t.stack()->count(), 1);
    // Undone first, because a step that is still applied leaves its group to the layer.
    t.stack()->undo();
    t.stack()->clear();
    // Undone, the step owned the empty group.
    QVERIFY(!group);
}

void TestStructuralUndoCommands::groupingFewerThanTwoRecordsNothing()
{
    Tree t;
    Item *a = t.add(QPointF(0, 0));
    QVERIFY(!ItemGroup::groupItems(nullptr, {a}));
    // Duplicates and null entries do not count as members: {a, a, nullptr} comes down to one item,
    // too few for a group.
    QVERIFY(!ItemGroup::groupItems(nullptr, {a, a, nullptr}));
    QCOMPARE(t.stack()->count(), 0);
    // A null group gives an empty list and no step.
    QVERIFY(ItemGroup::ungroupItems(nullptr, nullptr).isEmpty());
    QCOMPARE(t.stack()->count(), 0);
}

// A group can be left with one member or none (a layout took the others out, or a file holds it
// so): its dissolve is undone like any other, and an empty group is left alone.
void TestStructuralUndoCommands::dissolvingAGroupThatLostItsMembers()
{
    Tree t;
    Item *a = t.add(QPointF(0, 0));
    Item *b = t.add(QPointF(40, 20));
    QPointer<ItemGroup> group = ItemGroup::groupItems(nullptr, {a, b});
    QVERIFY(group);
    // Moves b back to the layer without a step, which leaves a group of one. Clearing the stack
    // then drops the grouping step; as that step is applied, the group stays in the layer.
    t.project.suspendUndo();
    group->removeItem(b);
    t.content->addItem(b);
    t.project.resumeUndo();
    t.stack()->clear();
    const QList<Item *> before = t.content->items();
    // Taken from mappedRect() and not from pos(), so that the place can be compared while the
    // parent changes between group and layer.
    const QPointF place = a->mappedRect().topLeft();

    QCOMPARE(ItemGroup::ungroupItems(group, nullptr), QList<Item *>{a});
    QCOMPARE(t.stack()->count(), 1);
    QCOMPARE(a->parentItem(), t.content);
    QCOMPARE(a->mappedRect().topLeft(), place);
    t.stack()->undo();
    QCOMPARE(a->parentItem(), group.data());
    // The lists are compared in order, so undo has to put the group back at its old index among
    // the layer's items.
    QCOMPARE(t.content->items(), before);
    QCOMPARE(a->mappedRect().topLeft(), place);
    t.stack()->redo();
    QCOMPARE(a->parentItem(), t.content);
    // Puts a into the group again, the starting point for emptying it below.
    t.stack()->undo();

    // Without members there is nothing to dissolve.
    t.project.suspendUndo();
    group->removeItem(a);
    t.content->addItem(a);
    t.project.resumeUndo();
    // Here the dissolve is undone, so deleting its step must not take the group, which is back in
    // the layer.
    t.stack()->clear();
    const QList<Item *> empty = t.content->items();
    QVERIFY(ItemGroup::ungroupItems(group, nullptr).isEmpty());
    QCOMPARE(t.stack()->count(), 0);
    QCOMPARE(t.content->items(), empty);
    QVERIFY(group);
}

void TestStructuralUndoCommands::undoneDissolveBringsBackTheGroupsPlace_data()
{
    QTest::addColumn<double>("rotation");
    QTest::addColumn<QPointF>("move");
    QTest::newRow("moved") << 0.0 << QPointF(10, 5);
    QTest::newRow("turned 30 degrees and moved") << 30.0 << QPointF(10, 5);
    // No move at all: the case rests on the rotation alone.
    QTest::newRow("turned 90 degrees") << 90.0 << QPointF();
}

// Grouped, turned, moved, dissolved: undo walks back through every step to the boxes' first
// places, and redo forward to where the dissolve left them.
void TestStructuralUndoCommands::undoneDissolveBringsBackTheGroupsPlace()
{
    QFETCH(double, rotation);
    QFETCH(QPointF, move);
    Tree t;
    Item *a = t.add(QPointF(0, 0));
    Item *b = t.add(QPointF(40, 20));
    QPointer<ItemGroup> group = ItemGroup::groupItems(nullptr, {a, b});
    QVERIFY(group);
    group->setRotation(rotation);
    // The position is read after turning, so the move is added to wherever the rotation left the
    // group.
    group->setPos(group->pos() + move);
    const QPointF groupPos = group->pos();
    ItemGroup::ungroupItems(group, nullptr);
    // Read instead of written out, because the rows differ in which setters change something: the
    // first sets a rotation of 0, the last moves by nothing.
    const int steps = t.stack()->count();
    // Position and rotation as text with three decimals, such as "40.000 20.000 0.000", so tiny
    // rounding differences from turning and turning back do not fail the comparison.
    const auto place = [](const Item *item) {
        return QStringLiteral("%1 %2 %3")
            .arg(item->pos().x(), 0, 'f', 3)
            .arg(item->pos().y(), 0, 'f', 3)
            .arg(item->rotation(), 0, 'f', 3);
    };
    const QStringList dissolved{place(a), place(b)};

    // This one step restores the group as it was just before the dissolve, still turned and moved.
    // The loop below then takes back the earlier steps.
    t.stack()->undo();
    QCOMPARE(a->parentItem(), group.data());
    QCOMPARE(group->rotation(), rotation);
    QCOMPARE(group->pos(), groupPos);
    while (t.stack()->canUndo())
        t.stack()->undo();
    QCOMPARE((QStringList{place(a), place(b)}),
             (QStringList{QStringLiteral("0.000 0.000 0.000"), QStringLiteral("40.000 20.000 0.000")}));
    while (t.stack()->canRedo())
        t.stack()->redo();
    // Walking back and forth must not push steps of its own.
    QCOMPARE(t.stack()->count(), steps);
    QCOMPARE((QStringList{place(a), place(b)}), dissolved);
}

void TestStructuralUndoCommands::dissolvingKeepsTheGroupUntilItsStepGoes()
{
    Tree t;
    Item *a = t.add(QPointF(0, 0));
    Item *b = t.add(QPointF(40, 20));
    t.project.suspendUndo();
    QPointer<ItemGroup> group = ItemGroup::groupItems(nullptr, {a, b});
    t.project.resumeUndo();
    // Started after the grouping, so its "group create" line is not captured and the count below
    // can be 0.
    LogCapture log;
    QCOMPARE(ItemGroup::ungroupItems(group, nullptr), (QList<Item *>{a, b}));
    QCOMPARE(t.stack()->count(), 1);
    QCOMPARE(t.stack()->text(0), QStringLiteral("Item group destroyed"));
    QCOMPARE(t.content->items(), (QList<Item *>{a, b}));
    QVERIFY(group);
    // Out of the layer and without a parent, the group now depends on the dissolve step.
    QVERIFY(!group->parent());

    t.stack()->undo();
    QCOMPARE(t.content->items(), QList<Item *>{group.data()});
    t.stack()->redo();
    // Once each for the dissolve, its undo and its redo.
    QCOMPARE(log.countContaining(QStringLiteral("group destroy")), 3);
    QCOMPARE(log.countContaining(QStringLiteral("group create")), 0);
    // Another step keeps the dissolution applied; clearing the stack deletes the group.
    a->setRotation(10);
    QVERIFY(group);
    t.stack()->clear();
    QVERIFY(!group);
    QCOMPARE(a->parentItem(), t.content);
}

void TestStructuralUndoCommands::selectionOnlyInTheSingleSheetMode_data()
{
    QTest::addColumn<int>("mode");
    QTest::addColumn<bool>("selects");

    QTest::newRow("overview") << 0 << false;
    QTest::newRow("single sheet") << 1 << true;
    QTest::newRow("effects") << 2 << false;
}

void TestStructuralUndoCommands::selectionOnlyInTheSingleSheetMode()
{
    QFETCH(int, mode);
    QFETCH(bool, selects);

    Tree t;
    Item *a = t.add(QPointF(0, 0));
    Item *b = t.add(QPointF(40, 20));
    RecordingScene scene(&t.project, mode);
    // Built by hand, not through groupItems(), so the test can pass its scene and ask the step for
    // the group. The stack owns the command after the push, and the pointer stays valid until the
    // step is deleted.
    auto *command = new ItemGroupUndoCommand({a, b}, nullptr, &scene, ItemGroupUndoCommand::Group);
    t.project.pushUndoCommand(command);
    ItemGroup *group = command->group();
    QVERIFY(group);
    t.stack()->undo();
    if (!selects) {
        // Neither the push nor the undo may select in the other modes.
        QVERIFY(scene.selections.isEmpty());
        return;
    }
    // The group after grouping, the members after dissolving.
    QCOMPARE(scene.selections, (QList<QList<QObject *>>{{group}, {a, b}}));

    // Dissolving through the scene: the step selects the members.
    t.stack()->redo();
    scene.selections.clear();
    ItemGroup::ungroupItems(group, &scene);
    QCOMPARE(scene.selections, (QList<QList<QObject *>>{{a, b}}));
}

void TestStructuralUndoCommands::stepOutlivesItsScene()
{
    Tree t;
    Item *a = t.add(QPointF(0, 0));
    Item *b = t.add(QPointF(40, 20));
    // Mode 1 is the one that selects, so a living scene would be called on the undo and redo
    // below.
    auto scene = std::make_unique<RecordingScene>(&t.project, 1);
    t.project.pushUndoCommand(
        new ItemGroupUndoCommand({a, b}, nullptr, scene.get(), ItemGroupUndoCommand::Group));
    // From here on the step must notice that its scene is gone; calling through the old pointer
    // would reach a deleted object.
    scene.reset();
    // Closed scene: the step still groups and dissolves, it only selects nothing.
    t.stack()->undo();
    QCOMPARE(t.content->items(), (QList<Item *>{a, b}));
    t.stack()->redo();
    QCOMPARE(t.content->items().size(), 1);
}

void TestStructuralUndoCommands::groupRemovedByAnotherStepIsLeftToIt()
{
    Tree t;
    Item *a = t.add(QPointF(0, 0));
    Item *b = t.add(QPointF(40, 20));
    QPointer<ItemGroup> group = ItemGroup::groupItems(nullptr, {a, b});
    // The user deletes the group: the removal step owns it, the group step does not.
    t.content->removeItem(group);
    QCOMPARE(t.stack()->count(), 2);
    // Index 0 is the oldest step, the grouping. The cast result is tested before use, so a
    // different command fails the check instead of crashing.
    const auto *grouping = dynamic_cast<const ItemGroupUndoCommand *>(t.stack()->command(0));
    QVERIFY(grouping && !grouping->ownsGroup());
    // Takes back the removal, not the grouping, so the group returns to the layer with its
    // members.
    t.stack()->undo();
    QCOMPARE(t.content->items(), QList<Item *>{group.data()});
    t.stack()->redo();
    // Deleted once, by the removal step.
    t.stack()->clear();
    // Both steps are applied and go together here. If each thought it owned the group, it would be
    // deleted twice.
    QVERIFY(!group);
}

// The moc file is included after the class, because Q_OBJECT is used in a source file and not in a
// header.
VELMORA_TEST_MAIN(TestStructuralUndoCommands)
#include "tst_structuralundocommands.moc"
