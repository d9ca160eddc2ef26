// The undo root: grouped changes, macros, the suspensions and the undo stack's thread.
#include "LogCapture.h"
#include "SignalRecorder.h"
#include "TestMain.h"
#include "TestObservers.h"

#include "util/PropertyUndoCommand.h"

#include <QPointer>
#include <QThread>
#include <QUndoStack>

#include <memory>

using namespace velmora::test;

namespace {

// Both casts and lookups go unchecked: the step must exist, have that child, and the child must
// really be a PropertyUndoCommand. Nested macros are plain commands, so this helper is no use on
// them.
const PropertyUndoCommand *childCommand(const QUndoStack *stack, int step, int child)
{
    return static_cast<const PropertyUndoCommand *>(stack->command(step)->child(child));
}

} // namespace

// Each test runs on a fresh root with two shapes. Most tests use that fixture; those that need an
// unconnected root or one made on another thread build their own.
class TestRootPropertyObserver : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();

    void groupedChangeRecordsNetEffect();
    void gestureBackToStartLeavesNoStep();
    void revertKeepsTheChangeOpen();
    void secondBeginRecordsTheOpenChange();
    void sideEffectUnderRecordingSuspension();
    void changesUnderSignalSuspension();
    void targetDeletedBeforeEnd();
    void emptyGroupedChangeTextIsRefused();
    void endAndRevertWithoutOpenChange_data();
    void endAndRevertWithoutOpenChange();

    void macroGathersCommands();
    void undoRedoChangedFollowsTheIndex();
    void willAddNewUndoCommand();
    void unpairedResume_data();
    void unpairedResume();

    void stackLivesInTheGuiThread_data();
    void stackLivesInTheGuiThread();
    void secondStackIsRefused();

private:
    std::unique_ptr<TestRoot> mRoot;
    // The shapes are children of mRoot and die with it, so these pointers hold only between init()
    // and cleanup(). A test that deletes a shape itself must null the pointer.
    TestShape *mShape = nullptr;
    TestShape *mOther = nullptr;
    // Asks the root every time instead of keeping a copy, because a root has no stack until
    // connectToRoot() has run.
    QUndoStack *stack() const { return mRoot->undoStack(); }
};

// The shapes are added before connectToRoot(), and the tests rely on starting with an empty stack.
void TestRootPropertyObserver::init()
{
    mRoot = std::make_unique<TestRoot>();
    mShape = new TestShape(mRoot.get());
    mOther = new TestShape(mRoot.get());
    mRoot->connectToRoot();
}

void TestRootPropertyObserver::cleanup()
{
    // Deleting the root also deletes the shapes, so the raw pointers are cleared right afterwards.
    mRoot.reset();
    mShape = mOther = nullptr;
}

// Many changes between begin and end must become one step with one child per changed property,
// holding the first old and the last new value.
void TestRootPropertyObserver::groupedChangeRecordsNetEffect()
{
    mShape->setPos(QPointF(1, 1));
    mShape->setSize(QSizeF(10, 10));
    // The two setters above each leave a step of their own. Clearing them makes the counts below
    // start at 0 while the shape keeps its values, so the old values to expect are (1, 1) and 10 x
    // 10 rather than the defaults.
    stack()->clear();

    PropertyObserver::beginGroupedChange(mShape, QStringLiteral("Move"), mShape, "isMoving");
    QVERIFY(mShape->isMoving());
    QVERIFY(PropertyObserver::isGroupedChangeOpen(mShape));
    // The last pass sets (11, 1). The nine positions before it must not show up in the recorded
    // step.
    for (int i = 1; i <= 10; ++i)
        mShape->setPos(QPointF(1 + i, 1));
    mShape->setSize(QSizeF(11, 10));
    mShape->setSize(QSizeF(12, 10));
    QCOMPARE(stack()->count(), 0);
    PropertyObserver::endGroupedChange(mShape);

    QVERIFY(!mShape->isMoving());
    QVERIFY(!PropertyObserver::isGroupedChangeOpen(mShape));
    QVERIFY(!mRoot->isUndoSuspended());
    QCOMPARE(stack()->count(), 1);
    QCOMPARE(stack()->text(0), QStringLiteral("Move"));
    QCOMPARE(stack()->command(0)->childCount(), 2);
    // Keyed by property name, so that the check does not depend on the order in which the children
    // were recorded.
    QHash<QByteArray, QPair<QVariant, QVariant>> recorded;
    for (int i = 0; i < 2; ++i) {
        const PropertyUndoCommand *child = childCommand(stack(), 0, i);
        QCOMPARE(child->object(), mShape);
        recorded.insert(child->key().name(), {child->oldValue(), child->newValue()});
    }
    // Ten moves and two resizes shrink to two pairs: pos from (1, 1) to (11, 1), and size from 10
    // x 10 to 12 x 10. The width of 11 in between is lost on purpose.
    QCOMPARE(recorded.value("pos"), (QPair<QVariant, QVariant>(QPointF(1, 1), QPointF(11, 1))));
    QCOMPARE(recorded.value("size"), (QPair<QVariant, QVariant>(QSizeF(10, 10), QSizeF(12, 10))));
    // QUndoStack::push() runs redo() at once, so recording the step writes to the shape again. The
    // values must come out unchanged.
    QCOMPARE(mShape->pos(), QPointF(11, 1));
    QCOMPARE(mShape->size(), QSizeF(12, 10));

    stack()->undo();
    QCOMPARE(mShape->pos(), QPointF(1, 1));
    QCOMPARE(mShape->size(), QSizeF(10, 10));
    stack()->redo();
    QCOMPARE(mShape->pos(), QPointF(11, 1));
    QCOMPARE(mShape->size(), QSizeF(12, 10));
}

// The position starts at (0, 0), goes to (5, 5) and returns. Old and new value are equal, so there
// is no net effect to record.
void TestRootPropertyObserver::gestureBackToStartLeavesNoStep()
{
    LogCapture log;
    mRoot->beginGroupedChange(QStringLiteral("Move"), mShape, "isMoving");
    mShape->setPos(QPointF(5, 5));
    mShape->setPos(QPointF(0, 0));
    mRoot->endGroupedChange();
    QCOMPARE(stack()->count(), 0);
    // An empty macro would still leave a step on the stack, so the macro must not even be started
    // when nothing changed.
    QVERIFY(!log.contains(QStringLiteral("beginning macro ")));
    QVERIFY(!log.contains(QStringLiteral("end macro ")));
    QVERIFY(!mShape->isMoving());
}

// Reverting puts the values back but does not close the change: the flag stays set and an end is
// still needed.
void TestRootPropertyObserver::revertKeepsTheChangeOpen()
{
    mRoot->beginGroupedChange(QStringLiteral("Resize"), mShape, "isMoving");
    mShape->setPos(QPointF(2, 3));
    mShape->setSize(QSizeF(4, 5));
    // The change was begun on mShape, yet a change to another object of the same root belongs to
    // it as well and is reverted too.
    mOther->setName(QStringLiteral("moved along"));

    SignalRecorder recorder;
    recorder.record("change", mRoot.get(), &PropertyObserver::propertyDidChange);
    mRoot->revertGroupedChange();
    QCOMPARE(mShape->pos(), QPointF(0, 0));
    QCOMPARE(mShape->size(), QSizeF());
    QCOMPARE(mOther->name(), QString());
    // The recorder was attached after the three setters, so it counts just the revert: one signal
    // each for pos, size and name.
    QCOMPARE(recorder.count("change"), 3);
    QVERIFY(mRoot->isGroupedChangeOpen());
    QVERIFY(mShape->isMoving());

    // Changes after the revert still count from the first old values.
    mShape->setPos(QPointF(9, 9));
    mRoot->revertGroupedChange();
    QCOMPARE(mShape->pos(), QPointF(0, 0));

    mRoot->endGroupedChange();
    // The second revert left every property at its first old value, so closing the change finds
    // nothing to record.
    QCOMPARE(stack()->count(), 0);
    QVERIFY(!mShape->isMoving());
}

// Grouped changes do not nest. A second begin first records the open one as a step, then starts
// its own.
void TestRootPropertyObserver::secondBeginRecordsTheOpenChange()
{
    mRoot->beginGroupedChange(QStringLiteral("Move"), mShape, "isMoving");
    mShape->setPos(QPointF(1, 2));
    mRoot->beginGroupedChange(QStringLiteral("Resize"), mOther, "isMoving");
    QCOMPARE(stack()->count(), 1);
    // The flag of the first target is cleared by the second begin, not by the end that follows.
    QVERIFY(!mShape->isMoving());
    QVERIFY(mOther->isMoving());
    mOther->setSize(QSizeF(3, 4));
    mRoot->endGroupedChange();

    QCOMPARE(stack()->count(), 2);
    QCOMPARE(stack()->text(0), QStringLiteral("Move"));
    QCOMPARE(stack()->text(1), QStringLiteral("Resize"));
    QCOMPARE(childCommand(stack(), 0, 0)->key(), PropertyKey::pos);
    QCOMPARE(childCommand(stack(), 1, 0)->key(), PropertyKey::size);
    // One end is enough after two begins. A suspension left over from the first begin would show
    // here and would keep later changes off the stack.
    QVERIFY(!mRoot->isUndoSuspended());
}

void TestRootPropertyObserver::sideEffectUnderRecordingSuspension()
{
    // A grouped change may go without a target and flag property; both are then null.
    mRoot->beginGroupedChange(QStringLiteral("Rotate"), nullptr, nullptr);
    mShape->setPos(QPointF(1, 1));
    PropertyObserver::suspendChangeRecording(mShape);
    // The name changes for good but is left out of the step, so undoing "Rotate" would restore the
    // position and leave the name alone.
    mShape->setName(QStringLiteral("side effect"));
    PropertyObserver::resumeChangeRecording(mShape);
    mRoot->endGroupedChange();

    QCOMPARE(stack()->count(), 1);
    QCOMPARE(stack()->command(0)->childCount(), 1);
    QCOMPARE(childCommand(stack(), 0, 0)->key(), PropertyKey::pos);
    QCOMPARE(mShape->name(), QStringLiteral("side effect"));
}

// Recording must not depend on propertyDidChange: the signal is held back here, and the move still
// ends up in the step.
void TestRootPropertyObserver::changesUnderSignalSuspension()
{
    SignalRecorder recorder;
    recorder.record("change", mRoot.get(), &PropertyObserver::propertyDidChange);
    mRoot->suspendChangeSignals();
    mRoot->beginGroupedChange(QStringLiteral("Move"), nullptr, nullptr);
    mShape->setPos(QPointF(4, 4));
    QCOMPARE(mShape->pos(), QPointF(4, 4));
    QCOMPARE(recorder.count("change"), 0);
    mRoot->resumeChangeSignals();
    mRoot->endGroupedChange();

    QCOMPARE(stack()->count(), 1);
    QCOMPARE(stack()->command(0)->childCount(), 1);
    QCOMPARE(mShape->pos(), QPointF(4, 4));
}

// Both the flag's target and one of the changed objects vanish while the change is open. The end
// must not touch the dead object, and its pos entry is dropped, which leaves one child.
void TestRootPropertyObserver::targetDeletedBeforeEnd()
{
    mRoot->beginGroupedChange(QStringLiteral("Move"), mOther, "isMoving");
    mShape->setPos(QPointF(1, 1));
    mOther->setPos(QPointF(2, 2));
    delete mOther;
    mOther = nullptr;
    mRoot->endGroupedChange();

    QCOMPARE(stack()->count(), 1);
    QCOMPARE(stack()->command(0)->childCount(), 1);
    QCOMPARE(childCommand(stack(), 0, 0)->object(), mShape);
    QVERIFY(!mRoot->isUndoSuspended());

    // A new object at a freed address starts afresh.
    mRoot->beginGroupedChange(QStringLiteral("Move"), nullptr, nullptr);
    auto *late = new TestShape(mRoot.get());
    late->setPos(QPointF(3, 3));
    mRoot->endGroupedChange();
    QCOMPARE(stack()->count(), 2);
    // The old value must be the new shape's own (0, 0). A leftover entry from the deleted shape,
    // found again by address, would give another value.
    QCOMPARE(childCommand(stack(), 1, 0)->oldValue(), QVariant(QPointF(0, 0)));
}

// A refused begin must leave no half-open state behind: no open change, no suspension, no flag.
// The move afterwards is therefore an ordinary step.
void TestRootPropertyObserver::emptyGroupedChangeTextIsRefused()
{
    LogCapture log;
    mRoot->beginGroupedChange(QString(), mShape, "isMoving");
    QVERIFY(log.contains(QStringLiteral("RootPropertyObserver::beginGroupedChange - "), QtWarningMsg));
    QVERIFY(!mRoot->isGroupedChangeOpen());
    QVERIFY(!mRoot->isUndoSuspended());
    QVERIFY(!mShape->isMoving());
    mShape->setPos(QPointF(1, 1));
    QCOMPARE(stack()->count(), 1);
}

void TestRootPropertyObserver::endAndRevertWithoutOpenChange_data()
{
    QTest::addColumn<bool>("withStack");
    QTest::newRow("with stack") << true;
    QTest::newRow("without stack") << false;
}

// Ending or reverting with nothing open is a silent no-op, unlike an unpaired resume, which logs a
// warning. It must hold with and without an undo stack.
void TestRootPropertyObserver::endAndRevertWithoutOpenChange()
{
    QFETCH(bool, withStack);
    TestRoot root;
    auto *shape = new TestShape(&root);
    if (withStack)
        root.connectToRoot();
    shape->setPos(QPointF(1, 1));
    // With a stack, the setter above has pushed a step. It is removed so that both rows expect a
    // count of 0.
    if (withStack)
        root.undoStack()->clear();

    SignalRecorder recorder;
    recorder.record("change", &root, &PropertyObserver::propertyDidChange);
    LogCapture log;
    root.revertGroupedChange();
    root.endGroupedChange();
    // The static forms start from the shape and find the root themselves, so they are tried next
    // to the members.
    PropertyObserver::revertGroupedChange(shape);
    PropertyObserver::endGroupedChange(shape);
    QVERIFY(log.lines().isEmpty());
    QCOMPARE(recorder.count("change"), 0);
    QCOMPARE(shape->pos(), QPointF(1, 1));
    QCOMPARE(root.undoStack() ? root.undoStack()->count() : 0, 0);
    // A root that was never connected reports undo as suspended, so the expected value is the
    // opposite of withStack.
    QCOMPARE(root.isUndoSuspended(), !withStack);
}

void TestRootPropertyObserver::macroGathersCommands()
{
    PropertyObserver::beginMacro(mShape, QStringLiteral("Arrange"));
    mShape->setPos(QPointF(1, 1));
    mOther->setPos(QPointF(2, 2));
    PropertyObserver::beginMacro(mShape, QStringLiteral("Inner"));
    mOther->setName(QStringLiteral("inner"));
    PropertyObserver::endMacro(mShape);
    PropertyObserver::endMacro(mShape);

    QCOMPARE(stack()->count(), 1);
    QCOMPARE(stack()->text(0), QStringLiteral("Arrange"));
    // The three children are the two moves and the inner macro. The name change sits inside the
    // inner macro and is not counted here.
    QCOMPARE(stack()->command(0)->childCount(), 3);
    // One undo takes back both levels, including the name set in the inner macro.
    stack()->undo();
    QCOMPARE(mShape->pos(), QPointF(0, 0));
    QCOMPARE(mOther->pos(), QPointF(0, 0));
    QCOMPARE(mOther->name(), QString());
}

void TestRootPropertyObserver::undoRedoChangedFollowsTheIndex()
{
    SignalRecorder recorder;
    recorder.record("undoRedo", mRoot.get(), &RootPropertyObserver::undoRedoChanged);
    mShape->setOpacity(0.5);
    QCOMPARE(recorder.count("undoRedo"), 1);
    // Setting the value already held pushes no command, so the index and the signal count stay as
    // they are.
    mShape->setOpacity(0.5);
    QCOMPARE(recorder.count("undoRedo"), 1);
    stack()->undo();
    QCOMPARE(recorder.count("undoRedo"), 2);
    // The index is already 0, so this undo does nothing and must not signal.
    stack()->undo();
    QCOMPARE(recorder.count("undoRedo"), 2);
    stack()->redo();
    QCOMPARE(recorder.count("undoRedo"), 3);

    mRoot->beginMacro(QStringLiteral("Two"));
    mShape->setName(QStringLiteral("a"));
    mShape->setPos(QPointF(1, 0));
    // Commands inside an open macro do not move the stack's index. It goes up once, when the
    // outermost macro ends, hence 3 here and 4 after endMacro().
    QCOMPARE(recorder.count("undoRedo"), 3);
    mRoot->endMacro();
    QCOMPARE(recorder.count("undoRedo"), 4);
}

// The signal announces a command before it is added. The running total is 1 after a plain change,
// 2 after a macro begins, 3 after a grouped change begins, and 5 once that change has been
// recorded.
void TestRootPropertyObserver::willAddNewUndoCommand()
{
    SignalRecorder recorder;
    recorder.record("willAdd", mRoot.get(), &PropertyObserver::willAddNewUndoCommand);
    mShape->setOpacity(0.5);
    QCOMPARE(recorder.count("willAdd"), 1);
    mRoot->beginMacro(QStringLiteral("Macro"));
    QCOMPARE(recorder.count("willAdd"), 2);
    mRoot->endMacro();
    mRoot->beginGroupedChange(QStringLiteral("Move"), nullptr, nullptr);
    QCOMPARE(recorder.count("willAdd"), 3);
    mShape->setPos(QPointF(1, 1));
    // Changes inside the grouped change are only collected, so they announce nothing yet.
    QCOMPARE(recorder.count("willAdd"), 3);
    mRoot->endGroupedChange();
    // The recorded step opens a macro and pushes one command into it.
    QCOMPARE(recorder.count("willAdd"), 5);
}

void TestRootPropertyObserver::unpairedResume_data()
{
    QTest::addColumn<QString>("which");
    // The text selects the branch in the test and is also the method name expected in the warning,
    // so it must match the method exactly.
    QTest::newRow("resumeUndo") << QStringLiteral("resumeUndo");
    QTest::newRow("resumeChangeRecording") << QStringLiteral("resumeChangeRecording");
    QTest::newRow("resumeChangeSignals") << QStringLiteral("resumeChangeSignals");
    QTest::newRow("endMacro") << QStringLiteral("endMacro");
}

// A resume without its suspend must warn and leave the counter at zero.
void TestRootPropertyObserver::unpairedResume()
{
    QFETCH(QString, which);
    LogCapture log;
    if (which == "resumeUndo")
        PropertyObserver::resumeUndo(mShape);
    else if (which == "resumeChangeRecording")
        PropertyObserver::resumeChangeRecording(mShape);
    else if (which == "resumeChangeSignals")
        mRoot->resumeChangeSignals();
    else
        PropertyObserver::endMacro(mShape);
    QVERIFY(
        log.contains(QStringLiteral("RootPropertyObserver::") + which + QStringLiteral(" - "), QtWarningMsg));

    // One suspend after the extra resume still suspends.
    SignalRecorder recorder;
    recorder.record("change", mRoot.get(), &PropertyObserver::propertyDidChange);
    // If the extra resume had taken the counter to -1, the one suspend below would only bring it
    // back to 0 and the move would go through. Each branch makes its single move under that
    // condition.
    if (which == "resumeUndo") {
        PropertyObserver::suspendUndo(mShape);
        mShape->setPos(QPointF(1, 1));
        QCOMPARE(stack()->count(), 0);
        PropertyObserver::resumeUndo(mShape);
    } else if (which == "resumeChangeRecording") {
        // Recording is checked inside a grouped change. The move is its only change, so with
        // recording suspended the end leaves no step.
        mRoot->beginGroupedChange(QStringLiteral("Move"), nullptr, nullptr);
        PropertyObserver::suspendChangeRecording(mShape);
        mShape->setPos(QPointF(1, 1));
        PropertyObserver::resumeChangeRecording(mShape);
        mRoot->endGroupedChange();
        QCOMPARE(stack()->count(), 0);
    } else if (which == "resumeChangeSignals") {
        mRoot->suspendChangeSignals();
        mShape->setPos(QPointF(1, 1));
        QCOMPARE(recorder.count("change"), 0);
        mRoot->resumeChangeSignals();
    } else {
        mRoot->beginMacro(QStringLiteral("After"));
        mShape->setPos(QPointF(1, 1));
        mRoot->endMacro();
        QCOMPARE(stack()->count(), 1);
        QCOMPARE(stack()->command(0)->childCount(), 1);
    }
    QVERIFY(!mRoot->isUndoSuspended());
    mShape->setName(QStringLiteral("afterwards"));
    // The move and the rename give two signals. In the resumeChangeSignals row the move was made
    // silently, which leaves just the rename.
    QCOMPARE(recorder.count("change"), which == "resumeChangeSignals" ? 1 : 2);
}

void TestRootPropertyObserver::stackLivesInTheGuiThread_data()
{
    QTest::addColumn<bool>("rootMovedFirst");
    QTest::newRow("root moved to the GUI thread first") << true;
    QTest::newRow("root still on its worker") << false;
}

// A root may be built on a worker thread, but its stack has to live in the GUI thread, whether the
// root is moved there before or after connectToRoot().
void TestRootPropertyObserver::stackLivesInTheGuiThread()
{
    QFETCH(bool, rootMovedFirst);
    QThread *guiThread = QThread::currentThread();
    TestRoot *root = nullptr;
    LogCapture log;
    std::unique_ptr<QThread> worker(QThread::create([&] {
        root = new TestRoot;
        new TestShape(root);
        if (rootMovedFirst)
            root->moveToThread(guiThread);
        // In the first row the root already belongs to the GUI thread while this call still runs
        // on the worker. In the second row the root is still the worker's own.
        root->connectToRoot();
        if (!rootMovedFirst)
            root->moveToThread(guiThread);
    }));
    worker->start();
    // The GUI thread is blocked here and handles no events, so connectToRoot() must not wait for
    // it. Once the worker has finished, root can be read without a lock.
    QVERIFY(worker->wait(5000));
    std::unique_ptr<TestRoot> owner(root);

    // The QPointer turns null when the stack is destroyed, which the last check of this test
    // needs.
    QPointer<QUndoStack> stack = root->undoStack();
    QVERIFY(stack);
    QCOMPARE(stack->thread(), guiThread);
    // Qt allows a parent only within the same thread. The stack is thus a child of the root only
    // when the root had moved first; otherwise it has no parent.
    QCOMPARE(stack->parent() == root, rootMovedFirst);
    QVERIFY(!log.contains(QStringLiteral("Cannot set parent")));

    SignalRecorder recorder;
    recorder.record("undoRedo", root, &RootPropertyObserver::undoRedoChanged);
    auto *shape = root->findChild<TestShape *>();
    shape->setPos(QPointF(1, 1));
    QCOMPARE(stack->count(), 1);
    QCOMPARE(recorder.count("undoRedo"), 1);

    owner.reset();
    // The stack must go with the root in both rows, even where no parent link would delete it.
    QVERIFY(!stack);
}

// Connecting in init() already made a stack. A second request must warn and keep the first one
// together with its step, since replacing it would lose the undo history.
void TestRootPropertyObserver::secondStackIsRefused()
{
    QUndoStack *first = stack();
    mShape->setPos(QPointF(1, 1));
    LogCapture log;
    mRoot->createUndoStack();
    QCOMPARE(stack(), first);
    QCOMPARE(stack()->count(), 1);
    QVERIFY(log.contains(QStringLiteral("RootPropertyObserver::createUndoStack - "), QtWarningMsg));
}

VELMORA_TEST_MAIN(TestRootPropertyObserver)
#include "tst_rootpropertyobserver.moc"
