// The list operations of an image effect container: inserting, removing and moving pairs without
// an undo root, and as undo steps below a project's root (texts, undo and redo, and who deletes the
// effects a step holds).
#include "PairTranslator.h"
#include "SignalRecorder.h"
#include "TestMain.h"

#include "model/ImageEffects/ImageEffect.h"
#include "model/ImageEffects/ImageEffectContainer.h"
#include "model/ImageEffects/ImageEffectFactory.h"
#include "model/Project.h"
#include "util/ImageEffectListModifyUndoCommand.h"

#include <QPointer>
#include <QUndoStack>
#include <QtTest>

#include <memory>

using namespace velmora::test;

namespace {

// The new effect has no owner yet. The caller must hand it to a container or delete it.
ImageEffect *effect(const char *className = "NegateEffect")
{
    return ImageEffectFactory::createEffect(QString::fromLatin1(className));
}

// A container with `n` effects added directly, and the recorder of its changed().
struct List
{
    // Inserting at index i of a list of length i appends. The recorder connects only after the
    // filling, so changes() starts at 0 for each test.
    explicit List(int n = 0)
    {
        for (int i = 0; i < n; ++i)
            container.insertEffectsAt(i, {effect()});
        recorder.record(QStringLiteral("changed"), &container, &ImageEffectContainer::changed);
    }
    int changes() const { return recorder.count(QStringLiteral("changed")); }
    ImageEffect *at(int i) const { return container.effects().at(i); }

    ImageEffectContainer container;
    // Declared after the container and therefore destroyed before it, so the recorder never
    // outlives the object it listens to.
    SignalRecorder recorder;
};

// A container below a project's undo root.
struct RootedList : List
{
    // The base is built empty because the project does not exist yet at that point. The effects
    // are added only once the container is below the root.
    explicit RootedList(int n) : List(0)
    {
        project.connectToRoot();
        PropertyObserver::setObserverParent(&container, &project);
        // Undo is suspended while filling, so the stack starts empty and a test's first step is
        // step 0. Clearing the recorder afterwards drops whatever the filling emitted.
        project.suspendUndo();
        for (int i = 0; i < n; ++i)
            container.addEffect(effect());
        project.resumeUndo();
        recorder.clear();
    }
    // The project is a member of the derived struct and dies before the container in the base. The
    // container has to be detached here, while both still exist.
    ~RootedList() { PropertyObserver::setObserverParent(&container, nullptr); }
    QUndoStack *stack() const { return project.undoStack(); }

    Project project;
};

using Pairs = QList<QPair<int, ImageEffect *>>;

} // namespace

class TestImageEffectLists : public QObject
{
    Q_OBJECT
private slots:
    void insertPairs();
    void removalUnparents();
    void effectHeldTwiceGoesEverywhere();
    void removingAnAbsentEffect();
    void reversePairsRestoreTheOrder();
    void emptyPairListsDoNothing();
    void addEffectEmitsOnce();
    void stepsBelowARoot_data();
    void stepsBelowARoot();
    void stepHoldingRemovedEffectsDeletesThem();
    void undoneAdditionGoesWithItsStep();
};

// Pairs apply one after another, each index counting in the list as it is by then: [x y] becomes
// [a x y] and then [a x b y]. Read against the original list, index 2 would have put b at the end.
// The whole batch emits once.
void TestImageEffectLists::insertPairs()
{
    List list(2);
    ImageEffect *x = list.at(0);
    ImageEffect *y = list.at(1);
    ImageEffect *a = effect();
    ImageEffect *b = effect();
    list.container.insertEffects({{0, a}, {2, b}});
    QCOMPARE(list.container.effects(), (QList<ImageEffect *>{a, x, b, y}));
    QCOMPARE(list.changes(), 1);
    QCOMPARE(a->parent(), &list.container);
    QCOMPARE(b->parent(), &list.container);
}

// A removed effect loses its parent and is handed back to the caller. The unique_ptr deletes it
// here, since the container no longer will.
void TestImageEffectLists::removalUnparents()
{
    List list(3);
    std::unique_ptr<ImageEffect> removed(list.at(1));
    list.container.removeEffect(removed.get());
    QCOMPARE(list.container.effects().size(), 2);
    QVERIFY(!list.container.effects().contains(removed.get()));
    QVERIFY(!removed->parent());
    QCOMPARE(list.changes(), 1);
}

// Naming an effect once removes each of its entries: [twice twice kept] shrinks to [kept] with one
// signal. The object itself survives and is deleted once, by the unique_ptr.
void TestImageEffectLists::effectHeldTwiceGoesEverywhere()
{
    List list(1);
    ImageEffect *kept = list.at(0);
    std::unique_ptr<ImageEffect> twice(effect());
    list.container.insertEffectsAt(0, {twice.get(), twice.get()});
    QCOMPARE(list.container.effects().size(), 3);
    list.recorder.clear();
    list.container.removeEffectList({twice.get()});
    QCOMPARE(list.container.effects(), QList<ImageEffect *>{kept});
    QVERIFY(!twice->parent());
    QCOMPARE(list.changes(), 1);
}

void TestImageEffectLists::removingAnAbsentEffect()
{
    List list(2);
    const QList<ImageEffect *> before = list.container.effects();
    List other(1);
    ImageEffect *foreign = other.at(0);
    list.container.removeEffect(foreign);
    QCOMPARE(list.container.effects(), before);
    // Without a root, removing an effect that is not in the list still emits changed(), although
    // the list stays the same.
    QCOMPARE(list.changes(), 1);
    // It stays where it belongs.
    QCOMPARE(foreign->parent(), &other.container);
    QCOMPARE(other.container.effects(), QList<ImageEffect *>{foreign});
    // Below a root no step is recorded, so no undo can take it into the list.
    RootedList rooted(1);
    // With a root both calls must leave the stack empty. A recorded step would insert the foreign
    // effect on undo, taking it from the container that owns it.
    rooted.container.removeEffect(foreign);
    rooted.container.moveEffects({{0, foreign}});
    QCOMPARE(rooted.stack()->count(), 0);
    QCOMPARE(foreign->parent(), &other.container);
}

void TestImageEffectLists::reversePairsRestoreTheOrder()
{
    List list(4);
    const QList<ImageEffect *> before = list.container.effects();
    Pairs reverse;
    list.container.moveEffects({{3, list.at(0)}, {0, list.at(2)}, {1, list.at(3)}}, &reverse);
    QCOMPARE(list.changes(), 1);
    // [a b c d] -> a to 3: [b c d a] -> c to 0: [c b d a] -> d to 1: [c d b a]
    QCOMPARE(list.container.effects(), (QList<ImageEffect *>{before[2], before[3], before[1], before[0]}));
    QCOMPARE(reverse.size(), 3);
    // The reverse pairs are applied in the order given, with indices that fit each state on the
    // way. Going back from [c d b a], d to 2 gives [c b d a], c to 1 gives [b c d a] and a to 0
    // gives [a b c d].
    list.container.moveEffects(reverse);
    QCOMPARE(list.container.effects(), before);
    QCOMPARE(list.changes(), 2);
}

// Empty input must cost nothing: no signal without a root, and below one neither a signal nor an
// undo step that would do nothing visible.
void TestImageEffectLists::emptyPairListsDoNothing()
{
    List list(2);
    list.container.insertEffects({});
    list.container.removeEffects({});
    list.container.moveEffects({});
    list.container.appendEffects({});
    list.container.removeEffectList({});
    QCOMPARE(list.changes(), 0);
    RootedList rooted(2);
    rooted.container.insertEffects({});
    rooted.container.removeEffects({});
    rooted.container.moveEffects({});
    QCOMPARE(rooted.stack()->count(), 0);
    QCOMPARE(rooted.changes(), 0);
}

void TestImageEffectLists::addEffectEmitsOnce()
{
    List list(1);
    ImageEffect *added = effect();
    list.container.addEffect(added);
    QCOMPARE(list.container.effects().constLast(), added);
    QCOMPARE(list.changes(), 1);
    // A null effect is ignored, so the size stays at the two effects already there.
    list.container.addEffect(nullptr);
    QCOMPARE(list.container.effects().size(), 2);
}

// The text column holds the untranslated source text. Steps for several effects use a %1 text, and
// those for a single one have a text without a number.
void TestImageEffectLists::stepsBelowARoot_data()
{
    QTest::addColumn<QString>("change");
    QTest::addColumn<QString>("text");
    QTest::newRow("add one") << "add"
                             << "Image Effect added";
    QTest::newRow("add two") << "add two"
                             << "%1 Image Effects added";
    QTest::newRow("remove two") << "remove two"
                                << "%1 Image Effects removed";
    QTest::newRow("remove one") << "remove"
                                << "Image Effect removed";
    QTest::newRow("move one") << "move"
                              << "Image Effect moved";
}

// Each row makes one change, which must give one undo step with the right text, and then runs
// undo, redo and undo against the lists saved before and after.
void TestImageEffectLists::stepsBelowARoot()
{
    QFETCH(QString, change);
    QFETCH(QString, text);
    RootedList list(3);
    const QList<ImageEffect *> before = list.container.effects();
    ImageEffect *extra = effect();
    ImageEffect *second = effect();

    PairTranslator translator;
    translator.map("QObject", text.toUtf8());
    // Installed only around the change. The step text is read after the translator is gone and
    // must still carry its marker, so it has to be translated when the step is created and not
    // when it is read.
    QCoreApplication::installTranslator(&translator);
    if (change == QLatin1String("add"))
        list.container.addEffect(extra);
    else if (change == QLatin1String("add two"))
        list.container.insertEffectsAt(1, {extra, second});
    else if (change == QLatin1String("remove two"))
        list.container.removeEffectList({before[0], before[2]});
    else if (change == QLatin1String("remove"))
        list.container.removeEffect(before[1]);
    else
        list.container.moveEffects({{2, before[0]}});
    QCoreApplication::removeTranslator(&translator);
    // Both spare effects are created for each row, but only "add two" hands over both. Those that
    // no container or step took over are deleted here.
    if (!change.startsWith(QLatin1String("add"))) {
        delete extra;
        delete second;
    } else if (change == QLatin1String("add")) {
        delete second;
    }

    QCOMPARE(list.stack()->count(), 1);
    QString expected = PairTranslator::marker(QStringLiteral("QObject"), text);
    // Both rows with a number in their text change two effects, hence the fixed 2.
    if (text.contains(QLatin1String("%1")))
        expected = expected.arg(2);
    QCOMPARE(list.stack()->text(0), expected);
    QCOMPARE(list.changes(), 1);
    const QList<ImageEffect *> after = list.container.effects();
    // If the change had done nothing, the undo and redo comparisons below would pass without
    // proving anything.
    QVERIFY(after != before);
    list.stack()->undo();
    QCOMPARE(list.container.effects(), before);
    list.stack()->redo();
    QCOMPARE(list.container.effects(), after);
    list.stack()->undo();
    QCOMPARE(list.container.effects(), before);
    // One signal for the change itself and one each for undo, redo and undo.
    QCOMPARE(list.changes(), 4);
    for (ImageEffect *e : list.container.effects())
        QCOMPARE(e->parent(), &list.container);
}

// Removed effects have no parent, so the undo step is what keeps them alive for a later undo.
// Deleting the step deletes them, and the effect still in the list is untouched.
void TestImageEffectLists::stepHoldingRemovedEffectsDeletesThem()
{
    RootedList list(3);
    QPointer<ImageEffect> first = list.at(0);
    QPointer<ImageEffect> last = list.at(2);
    list.container.removeEffectList({first, last});
    QCOMPARE(list.container.effects().size(), 1);
    QVERIFY(first && last);
    QVERIFY(!first->parent());
    list.stack()->clear();
    QVERIFY(!first);
    QVERIFY(!last);
    QCOMPARE(list.container.effects().size(), 1);
}

// After an undo the added effect belongs to the step, not to the container. Pushing a new step
// makes QUndoStack delete the undone one, which takes the effect along, and leaves the removal as
// the only step.
void TestImageEffectLists::undoneAdditionGoesWithItsStep()
{
    RootedList list(1);
    QPointer<ImageEffect> added = effect();
    list.container.addEffect(added);
    list.stack()->undo();
    QVERIFY(added);
    QVERIFY(!added->parent());
    // A new step discards the undone one, and the effect with it.
    list.container.removeEffect(list.at(0));
    QVERIFY(!added);
    QCOMPARE(list.stack()->count(), 1);
}

VELMORA_TEST_MAIN(TestImageEffectLists)
#include "tst_imageeffectlists.moc"
