// Property keys, finding the root, reporting changes and the undoable setter.
#include "LogCapture.h"
#include "SignalRecorder.h"
#include "TestMain.h"
#include "TestObservers.h"

#include "util/PropertyUndoCommand.h"

#include <QLoggingCategory>
#include <QTranslator>
#include <QUndoStack>

#include <cmath>
#include <limits>
#include <memory>

using namespace velmora::test;

namespace {

// Marks every translation with its context, so a test can see which context a text used.
class MarkingTranslator : public QTranslator
{
public:
    // Joins context and source text with a bar, so "Shape opacity changed" looked up under
    // velmora::test::TestShape becomes "velmora::test::TestShape|Shape opacity changed". The
    // disambiguation text and the plural number are ignored.
    QString translate(const char *context, const char *sourceText, const char *, int) const override
    {
        return QString::fromLatin1(context) + QLatin1Char('|') + QString::fromUtf8(sourceText);
    }
    // A QTranslator with no file loaded counts as empty, and Qt treats an empty one as having
    // nothing to offer. This one makes its texts itself, so it has to say otherwise.
    bool isEmpty() const override { return false; }
};

// How far the surroundings of a shape are set up before the tested call. The data tables carry it
// as int, so the enum needs no registration as a column type.
enum Setup
{
    // The shape hangs below another TestShape, which is then the topmost observer.
    NoRoot,
    // A TestRoot is there but connectToRoot() was not called, so its undoStack() is null.
    RootWithoutStack,
    // Connected first and suspended afterwards, so the stack exists but takes no steps from the
    // setters.
    UndoSuspended,
    UndoActive
};

// Goes through the typed C++ setters rather than setProperty(), so no conversion by the
// meta-object system comes between the test and the setter. An unknown name marks the test as
// failed, but QFAIL returns only from this helper.
void callSetter(TestShape &shape, const QByteArray &property, const QVariant &value)
{
    if (property == "pos")
        shape.setPos(value.toPointF());
    else if (property == "size")
        shape.setSize(value.toSizeF());
    else if (property == "opacity")
        shape.setOpacity(value.toDouble());
    else if (property == "name")
        shape.setName(value.toString());
    else
        QFAIL("unknown property");
}

// Exact equality (the variant's own comparison of points and sizes is fuzzy); NaN equals NaN.
bool sameValue(const QVariant &a, const QVariant &b)
{
    // Without this check an int 1 and a double 1.0 could pass as equal through a conversion.
    if (a.metaType() != b.metaType())
        return false;
    if (a.metaType() == QMetaType::fromType<double>()) {
        const double x = a.toDouble(), y = b.toDouble();
        // NaN compares unequal to itself, so the second half is what lets the NaN row of
        // setter_data() pass.
        return x == y || (std::isnan(x) && std::isnan(y));
    }
    // Compared by coordinate, because the == of QPointF would accept 100 + 1e-11 for 100, which is
    // just the difference the tolerance rows must see.
    if (a.metaType() == QMetaType::fromType<QPointF>())
        return a.toPointF().x() == b.toPointF().x() && a.toPointF().y() == b.toPointF().y();
    if (a.metaType() == QMetaType::fromType<QSizeF>())
        return a.toSizeF().width() == b.toSizeF().width() && a.toSizeF().height() == b.toSizeF().height();
    return a == b;
}

// The setter's check for an unchanged value can't hold for this one, since NaN == NaN is false.
const double NaN = std::numeric_limits<double>::quiet_NaN();

} // namespace

class TestPropertyObserver : public QObject
{
    Q_OBJECT
private slots:
    // Qt Test runs this once before the first test function, so the marking translator is in place
    // for all of them.
    void initTestCase();

    void keyTypeIsRegistered();
    void sameTextInAnotherArrayIsAnotherKey();
    void keyTextIsTheDeclaredPropertyName_data();
    void keyTextIsTheDeclaredPropertyName();

    void rootObserver_data();
    void rootObserver();

    void setter_data();
    void setter();
    void undoTextUsesTheDeclaringClass();
    void logLinesOfOneChange_data();
    void logLinesOfOneChange();
    void longValuesAreCutInTheLog();

    void unrootedForwarders();
    void rootWithoutStackForwarders();
    void emitPropertyDidChange_data();
    void emitPropertyDidChange();
    void observeRoot();
    void setterFromSlotDuringCommandAssignsDirectly();
    void wrongTypeByNameChangesNothing();

private:
    // A member, so that it lives as long as the test object. The application keeps only a pointer
    // to an installed translator.
    MarkingTranslator mTranslator;
};

void TestPropertyObserver::initTestCase()
{
    QCoreApplication::installTranslator(&mTranslator);
}

// The key has to survive being carried in a QVariant, as setter() reads it back from recorded
// signal arguments that way.
void TestPropertyObserver::keyTypeIsRegistered()
{
    // Looking a type up by its name works only once it is registered under exactly that name.
    const QMetaType type = QMetaType::fromName("PropertyKeyType");
    QVERIFY(type.isValid());
    QCOMPARE(type, QMetaType::fromType<PropertyKeyType>());
    const QVariant carried = QVariant::fromValue(PropertyKey::pos);
    QCOMPARE(carried.value<PropertyKeyType>(), PropertyKey::pos);
}

// Shows that a key is identified by its character array and not by its text: two keys reading
// "pos" still differ. Code that compares keys must therefore use the shared PropertyKey constants.
void TestPropertyObserver::sameTextInAnotherArrayIsAnotherKey()
{
    // A second array with the same characters has its own address.
    static const char otherPos[] = "pos";
    const PropertyKeyType other(otherPos);
    QCOMPARE(QByteArray(other.name()), QByteArray(PropertyKey::pos.name()));
    QVERIFY(other != PropertyKey::pos);

    TestRoot root;
    auto *shape = new TestShape(&root);
    root.connectToRoot();
    auto *listener = new TestListener(&root);
    PropertyObserver::observeRoot(listener, shape);

    // Only reports a change and leaves the shape at (0, 0). The listener hears it but doesn't
    // count it as a pos key.
    PropertyObserver::emitPropertyDidChange(shape, shape, other, QPointF(), QPointF(1, 1));
    QCOMPARE(listener->changes.size(), 1);
    QCOMPARE(listener->posKeys, 0);
    // Still a real change, from (0, 0) to (1, 1), and the setter reports it with the shared key,
    // so posKeys goes from 0 to 1 while the list grows to 2.
    shape->setPos(QPointF(1, 1));
    QCOMPARE(listener->changes.size(), 2);
    QCOMPARE(listener->posKeys, 1);
}

// Each value has to differ from what a fresh shape holds, otherwise the setter would see no change
// and the expected undo step would be missing.
void TestPropertyObserver::keyTextIsTheDeclaredPropertyName_data()
{
    QTest::addColumn<PropertyKeyType>("key");
    QTest::addColumn<QVariant>("value");
    QTest::newRow("pos") << PropertyKey::pos << QVariant(QPointF(3, 4));
    QTest::newRow("size") << PropertyKey::size << QVariant(QSizeF(5, 6));
    QTest::newRow("opacity") << PropertyKey::opacity << QVariant(0.25);
    QTest::newRow("name") << PropertyKey::name << QVariant(QStringLiteral("Frame"));
}

void TestPropertyObserver::keyTextIsTheDeclaredPropertyName()
{
    QFETCH(PropertyKeyType, key);
    QFETCH(QVariant, value);
    TestRoot root;
    auto *shape = new TestShape(&root);
    root.connectToRoot();

    // A misspelt key would give -1 here.
    QVERIFY(shape->metaObject()->indexOfProperty(key.name()) >= 0);
    QVERIFY(shape->setProperty(key.name(), value));
    QCOMPARE(shape->property(key.name()), value);
    // One step proves that writing by name went through the undoable setter and not around it.
    QCOMPARE(root.undoStack()->count(), 1);
    // For an undeclared name setProperty() would create a dynamic property, which could then be
    // read back without any error.
    QVERIFY(shape->dynamicPropertyNames().isEmpty());
}

// The depth counts the shapes chained below the start object, which is the root or, if asked for,
// a plain QObject below it. With depth 0 the start object itself is looked up.
void TestPropertyObserver::rootObserver_data()
{
    QTest::addColumn<int>("depth");
    QTest::addColumn<bool>("plainObjectBetween");
    QTest::addColumn<bool>("rooted");
    QTest::newRow("the root itself") << 0 << false << true;
    QTest::newRow("child") << 1 << false << true;
    QTest::newRow("grandchild") << 2 << false << true;
    // The plain object breaks the chain of observers: the shapes below it have the root as an
    // ancestor but don't find it.
    QTest::newRow("below a plain object") << 2 << true << false;
    // Asked directly, the plain object does lead to the root, because its own parent is an
    // observer.
    QTest::newRow("a plain object below the root") << 0 << true << true;
}

void TestPropertyObserver::rootObserver()
{
    QFETCH(int, depth);
    QFETCH(bool, plainObjectBetween);
    QFETCH(bool, rooted);

    TestRoot root;
    root.connectToRoot();
    // Each new object is created as a child of the previous one, so everything is deleted along
    // with the root.
    QObject *object = &root;
    if (plainObjectBetween)
        object = new QObject(object);
    QList<TestShape *> shapes;
    for (int i = 0; i < depth; ++i) {
        shapes.append(new TestShape(object));
        object = shapes.last();
    }

    QCOMPARE(PropertyObserver::rootObserver(object), rooted ? &root : nullptr);
    // Without a root there is nothing to record to, and this counts as suspended.
    QCOMPARE(PropertyObserver::isUndoSuspended(object), !rooted);
    // The depth 0 rows made no shape that could be changed.
    if (depth > 0) {
        // A change below a plain object ends at the topmost observer of its own chain.
        TestShape *shape = shapes.last();
        shape->setOpacity(0.5);
        QCOMPARE(shape->opacity(), 0.5);
        // For "below a plain object" the second shape is changed, and the first one, being the
        // topmost observer of that chain, gets the single report while the root's stack stays
        // empty.
        QCOMPARE(shapes.first()->unrootedChanges.size(), rooted ? 0 : 1);
        QCOMPARE(root.undoStack()->count(), rooted ? 1 : 0);
    }
}

// Each row gives the setup, the property with its start and new value, how often the setter is
// called, and then the expected totals of undo steps, root signals and log lines after all calls.
void TestPropertyObserver::setter_data()
{
    QTest::addColumn<int>("setup");
    QTest::addColumn<QByteArray>("property");
    QTest::addColumn<QVariant>("initial");
    QTest::addColumn<QVariant>("value");
    QTest::addColumn<int>("calls");
    QTest::addColumn<int>("steps");
    QTest::addColumn<int>("signalCount");
    QTest::addColumn<int>("logLines");
    // Whether the new value is stored exactly, else the initial value stays.
    QTest::addColumn<bool>("stored");

    QTest::newRow("set to the stored value") << int(UndoActive) << QByteArray("opacity") << QVariant(0.5)
                                             << QVariant(0.5) << 1 << 0 << 0 << 0 << true;
    // Both calls count as a change, 1.0 to NaN and then NaN to NaN, and the two steps are not
    // merged into one.
    QTest::newRow("opacity set to NaN twice") << int(UndoActive) << QByteArray("opacity") << QVariant(1.0)
                                              << QVariant(NaN) << 2 << 2 << 2 << 2 << true;
    QTest::newRow("no root at all") << int(NoRoot) << QByteArray("opacity") << QVariant(1.0) << QVariant(2.0)
                                    << 1 << 0 << 0 << 0 << true;
    // The value is assigned but the root sends no signal, unlike a direct emitPropertyDidChange()
    // in the same setup.
    QTest::newRow("root without undo stack") << int(RootWithoutStack) << QByteArray("opacity")
                                             << QVariant(1.0) << QVariant(2.0) << 1 << 0 << 0 << 0 << true;
    // A suspended root still reports the change; only the undo step and the log line are left out.
    QTest::newRow("undo suspended on the root") << int(UndoSuspended) << QByteArray("opacity")
                                                << QVariant(1.0) << QVariant(2.0) << 1 << 0 << 1 << 0 << true;
    QTest::newRow("undo active") << int(UndoActive) << QByteArray("opacity") << QVariant(1.0) << QVariant(2.0)
                                 << 1 << 1 << 1 << 1 << true;
    // Qt's fuzzy comparison takes two doubles as equal if their difference times 1e12 is at most
    // the smaller magnitude. Here 1e-11 gives 10, which is below 100, so the setter keeps the old
    // point.
    QTest::newRow("pos within the fuzzy tolerance")
        << int(UndoActive) << QByteArray("pos") << QVariant(QPointF(100, 50))
        << QVariant(QPointF(100 + 1e-11, 50)) << 1 << 0 << 0 << 0 << false;
    // A relative tolerance would be zero next to 0, so Qt uses an absolute limit of 1e-12 there,
    // and 1e-13 stays below it.
    QTest::newRow("pos near zero within the tolerance")
        << int(UndoActive) << QByteArray("pos") << QVariant(QPointF(0, 0)) << QVariant(QPointF(1e-13, 0)) << 1
        << 0 << 0 << 0 << false;
    // The difference 1e-6 times 1e12 is 1e6, far above 100, so this is a change.
    QTest::newRow("pos beyond the tolerance")
        << int(UndoActive) << QByteArray("pos") << QVariant(QPointF(100, 50))
        << QVariant(QPointF(100 + 1e-6, 50)) << 1 << 1 << 1 << 1 << true;
    QTest::newRow("size with undo active")
        << int(UndoActive) << QByteArray("size") << QVariant(QSizeF(10, 20)) << QVariant(QSizeF(10, 21)) << 1
        << 1 << 1 << 1 << true;
    // Here 1e-12 times 1e12 is 1, below 20, so the height is taken as unchanged.
    QTest::newRow("size within the fuzzy tolerance")
        << int(UndoActive) << QByteArray("size") << QVariant(QSizeF(10, 20))
        << QVariant(QSizeF(10, 20 + 1e-12)) << 1 << 0 << 0 << 0 << false;
    QTest::newRow("name with undo active")
        << int(UndoActive) << QByteArray("name") << QVariant(QStringLiteral("a"))
        << QVariant(QStringLiteral("b")) << 1 << 1 << 1 << 1 << true;
}

// Puts a prepared shape into the surroundings the row asks for, calls the setter, and then
// compares the stack, the signals, the log and the stored value with the row.
void TestPropertyObserver::setter()
{
    QFETCH(int, setup);
    QFETCH(QByteArray, property);
    QFETCH(QVariant, initial);
    QFETCH(QVariant, value);
    QFETCH(int, calls);
    QFETCH(int, steps);
    QFETCH(int, signalCount);
    QFETCH(int, logLines);
    QFETCH(bool, stored);

    // The shape gets its initial value while it is still on its own.
    auto shape = std::make_unique<TestShape>();
    callSetter(*shape, property, initial);
    // On its own the shape is its own topmost observer, so setting the initial value may have left
    // a report in its list.
    shape->unrootedChanges.clear();

    TestShape outer;
    TestRoot root;
    // The root exists in this setup too, but the shape isn't below it, which is why the checks on
    // the root expect zeros.
    if (setup == NoRoot) {
        PropertyObserver::setObserverParent(shape.get(), &outer);
    } else {
        PropertyObserver::setObserverParent(shape.get(), &root);
        if (setup != RootWithoutStack)
            root.connectToRoot();
        // Has to follow connectToRoot(), as the setup is meant to be a root with a stack that is
        // suspended.
        if (setup == UndoSuspended)
            root.suspendUndo();
    }
    // The unique_ptr gives up the shape now that it has an observer parent, and the raw pointer is
    // used from here on.
    TestShape *object = shape.release();

    // Recorder and log start after the preparation, so they hold only what the tested calls cause.
    SignalRecorder recorder;
    recorder.record("change", &root, &PropertyObserver::propertyDidChange);
    LogCapture log;
    for (int i = 0; i < calls; ++i)
        callSetter(*object, property, value);

    // Without connectToRoot() the stack is null, which counts as no steps.
    QCOMPARE(root.undoStack() ? root.undoStack()->count() : 0, steps);
    QCOMPARE(recorder.count("change"), signalCount);
    QCOMPARE(log.lines().size(), logLines);
    // Compared exactly, so in the tolerance rows a shape that had quietly taken the new value
    // would be noticed.
    QVERIFY(sameValue(object->property(property.constData()), stored ? value : initial));
    if (steps > 0)
        QVERIFY(
            root.undoStack()->text(steps - 1).startsWith(QLatin1String("velmora::test::TestShape|Shape ")));
    if (signalCount > 0) {
        // The arguments are object, key, old value and new value, so index 3 is the new value.
        const QVariantList args = recorder.lastArguments("change");
        QCOMPARE(args.at(0).value<PropertyObserver *>(), object);
        QCOMPARE(QByteArray(args.at(1).value<PropertyKeyType>().name()), property);
        QVERIFY(sameValue(args.at(3), value));
    }

    // Only an object without root reports to the topmost observer, with both values.
    QCOMPARE(outer.unrootedChanges.size(), setup == NoRoot ? 1 : 0);
    QVERIFY(object->unrootedChanges.isEmpty());
    if (setup == NoRoot) {
        const ObservedChange &change = outer.unrootedChanges.first();
        QCOMPARE(change.object, object);
        QCOMPARE(QByteArray(change.key.name()), property);
        QCOMPARE(change.oldValue, initial);
        QCOMPARE(change.newValue, value);
    }
}

// The object is a TestSubShape, but opacity is declared in TestShape. The translation has to be
// looked up under the declaring class, as the text would otherwise be searched for in the context
// of each derived class.
void TestPropertyObserver::undoTextUsesTheDeclaringClass()
{
    TestRoot root;
    auto *sub = new TestSubShape(&root);
    root.connectToRoot();
    sub->setOpacity(0.3);
    QCOMPARE(root.undoStack()->count(), 1);
    QCOMPARE(root.undoStack()->text(0), QStringLiteral("velmora::test::TestShape|Shape opacity changed"));
}

// The doubled spaces and the trailing one in "end macro " are part of the expected text, because
// the lines are compared as a whole.
void TestPropertyObserver::logLinesOfOneChange_data()
{
    QTest::addColumn<bool>("inMacro");
    QTest::addColumn<bool>("infoShown");
    QTest::addColumn<QStringList>("expected");
    const QString redo = QStringLiteral("redoing  opacity from  QVariant(double, 1) to  QVariant(double, 2)");
    QTest::newRow("undo active") << false << true << QStringList{redo};
    // Inside a macro the property change gets a line of its own after the redo line, which the row
    // without a macro doesn't have.
    QTest::newRow("inside a macro")
        << true << true
        << QStringList{QStringLiteral("beginning macro  \"Fade\""), redo,
                       QStringLiteral(
                           "property did change  opacity from  QVariant(double, 1) to  QVariant(double, 2)"),
                       QStringLiteral("end macro ")};
    // With info lines off nothing is logged, yet the opacity and the undo step must come out the
    // same.
    QTest::newRow("info lines off, inside a macro") << true << false << QStringList{};
}

void TestPropertyObserver::logLinesOfOneChange()
{
    QFETCH(bool, inMacro);
    QFETCH(bool, infoShown);
    QFETCH(QStringList, expected);
    TestRoot root;
    auto *shape = new TestShape(&root);
    root.connectToRoot();

    LogCapture log;
    // Switches off the info lines of Qt's default logging category.
    if (!infoShown)
        QLoggingCategory::setFilterRules(QStringLiteral("default.info=false"));
    if (inMacro)
        PropertyObserver::beginMacro(shape, QStringLiteral("Fade"));
    shape->setOpacity(2);
    if (inMacro)
        PropertyObserver::endMacro(shape);
    // The rules hold for the whole process. They are reset before the checks, since a failing
    // QCOMPARE leaves the function at once and would carry them into later tests.
    QLoggingCategory::setFilterRules(QString());

    QCOMPARE(shape->opacity(), 2.0);
    QCOMPARE(log.texts(), expected);
    for (const LogCapture::Line &line : log.lines())
        QCOMPARE(line.type, QtInfoMsg);
    // One step in each row: the macro with its single change counts as one entry on the stack.
    QCOMPARE(root.undoStack()->count(), 1);
}

void TestPropertyObserver::longValuesAreCutInTheLog()
{
    TestRoot root;
    auto *shape = new TestShape(&root);
    root.connectToRoot();
    const QString longName(500, QLatin1Char('x'));

    LogCapture log;
    shape->setName(longName);
    QCOMPARE(shape->name(), longName);
    // The cut applies to the printed variant and not to the name: the opening QVariant(QString, "
    // takes 19 characters, so 181 of the 500 x are left before the dots.
    const QString cut = (QStringLiteral("QVariant(QString, \"") + longName).left(200) + QStringLiteral("...");
    QCOMPARE(log.texts(),
             QStringList{QStringLiteral("redoing  name from  QVariant(QString, \"\") to  ") + cut});
}

// The static forwarders have to be callable for an object without a root. They change nothing
// then, but a command handed over is still deleted.
void TestPropertyObserver::unrootedForwarders()
{
    TestShape shape;
    int redoCount = 0;
    bool destroyed = false;
    LogCapture log;
    // The command reports through pointers to locals, so the test can still see what happened
    // after the command is gone.
    PropertyObserver::pushUndoCommand(&shape, new CountingCommand(&redoCount, &destroyed));
    QCOMPARE(redoCount, 0);
    QVERIFY(destroyed);
    QVERIFY(log.contains(QStringLiteral("COMMAND DELETED"), QtDebugMsg));

    QVERIFY(PropertyObserver::isUndoSuspended(&shape));
    QVERIFY(!PropertyObserver::isGroupedChangeOpen(&shape));
    PropertyObserver::beginGroupedChange(&shape, QStringLiteral("Move"), &shape, "isMoving");
    // The flag named by "isMoving" must stay unset, because no grouped change was opened that
    // would clear it again.
    QVERIFY(!shape.isMoving());
    QVERIFY(!PropertyObserver::isGroupedChangeOpen(&shape));
    QCOMPARE(PropertyObserver::resumeUndo(&shape), nullptr);
}

// With a root but no stack a pushed command is deleted without being run, as without a root, but
// the debug line is missing. The macro calls still write their log lines.
void TestPropertyObserver::rootWithoutStackForwarders()
{
    TestRoot root;
    auto *shape = new TestShape(&root);
    int redoCount = 0;
    bool destroyed = false;
    SignalRecorder recorder;
    recorder.record("willAdd", &root, &PropertyObserver::willAddNewUndoCommand);
    LogCapture log;

    PropertyObserver::pushUndoCommand(shape, new CountingCommand(&redoCount, &destroyed));
    QCOMPARE(redoCount, 0);
    QVERIFY(destroyed);
    QVERIFY(!log.contains(QStringLiteral("COMMAND DELETED")));

    PropertyObserver::beginMacro(shape, QStringLiteral("Fill"));
    PropertyObserver::endMacro(shape);
    QCOMPARE(log.texts(),
             (QStringList{QStringLiteral("beginning macro  \"Fill\""), QStringLiteral("end macro ")}));

    PropertyObserver::beginGroupedChange(shape, QStringLiteral("Move"), shape, "isMoving");
    QVERIFY(!PropertyObserver::isGroupedChangeOpen(shape));
    QVERIFY(!shape->isMoving());
    // The signal announces a command that will be added, so neither the dropped command nor the
    // unopened group may send it.
    QCOMPARE(recorder.count("willAdd"), 0);
    // The result is the root that was found, whether or not it has a stack.
    QCOMPARE(PropertyObserver::resumeUndo(shape), &root);
}

// Reporting alone needs a root whose signals aren't suspended; the undo stack and its suspension
// make no difference.
void TestPropertyObserver::emitPropertyDidChange_data()
{
    QTest::addColumn<int>("setup");
    QTest::addColumn<bool>("signalsSuspended");
    QTest::addColumn<int>("signalCount");
    QTest::newRow("no root") << int(NoRoot) << false << 0;
    QTest::newRow("root without undo stack") << int(RootWithoutStack) << false << 1;
    QTest::newRow("undo active") << int(UndoActive) << false << 1;
    QTest::newRow("undo suspended") << int(UndoSuspended) << false << 1;
    QTest::newRow("signals suspended") << int(UndoActive) << true << 0;
}

void TestPropertyObserver::emitPropertyDidChange()
{
    QFETCH(int, setup);
    QFETCH(bool, signalsSuspended);
    QFETCH(int, signalCount);

    TestRoot root;
    TestShape outer;
    // The two branches have unrelated pointer types, and the cast to QObject * gives the
    // conditional a common one.
    auto *shape = new TestShape(setup == NoRoot ? static_cast<QObject *>(&outer) : &root);
    if (setup != NoRoot && setup != RootWithoutStack)
        root.connectToRoot();
    if (setup == UndoSuspended)
        root.suspendUndo();
    if (signalsSuspended)
        root.suspendChangeSignals();
    // Opened before the report so that a remembered change would show up as an undo step when the
    // group ends.
    root.beginGroupedChange(QStringLiteral("Move"), nullptr, nullptr);

    SignalRecorder recorder;
    recorder.record("change", &root, &PropertyObserver::propertyDidChange);
    LogCapture log;
    PropertyObserver::emitPropertyDidChange(shape, shape, PropertyKey::pos, QPointF(), QPointF(1, 2));
    QCOMPARE(recorder.count("change"), signalCount);
    QVERIFY(log.lines().isEmpty());
    // Unlike a setter, this call doesn't fall back to the topmost observer if there is no root.
    QVERIFY(outer.unrootedChanges.isEmpty());

    // Nothing was remembered for the open grouped change.
    root.endGroupedChange();
    QCOMPARE(root.undoStack() ? root.undoStack()->count() : 0, 0);
}

// A null guard makes no connection, a repeated call makes no second one, and a listener that isn't
// below the root isn't connected either.
void TestPropertyObserver::observeRoot()
{
    TestRoot root;
    auto *shape = new TestShape(&root);
    root.connectToRoot();

    auto *withoutGuard = new TestListener(&root);
    PropertyObserver::observeRoot(withoutGuard, nullptr);
    auto *twice = new TestListener(&root);
    PropertyObserver::observeRoot(twice, shape);
    PropertyObserver::observeRoot(twice, shape);
    TestListener outside;
    PropertyObserver::observeRoot(&outside, shape);

    shape->setPos(QPointF(1, 1));
    QCOMPARE(withoutGuard->changes.size(), 0);
    QCOMPARE(outside.changes.size(), 0);
    // Two calls, yet one entry for one change.
    QCOMPARE(twice->changes.size(), 1);
    QCOMPARE(twice->changes.first().object, shape);
    QCOMPARE(twice->changes.first().key, PropertyKey::pos);
    QCOMPARE(twice->changes.first().oldValue, QVariant(QPointF(0, 0)));
    QCOMPARE(twice->changes.first().newValue, QVariant(QPointF(1, 1)));

    LogCapture log;
    // Lives on the stack with the shape as parent. Being declared after the root it is destroyed
    // first and leaves the shape's children, so the shape never deletes it.
    QObject noSlot(shape);
    PropertyObserver::observeRoot(&noSlot, shape);
    QVERIFY(log.contains(QStringLiteral("PropertyObserver::observeRoot - no slot onPropertyDidChange"),
                         QtWarningMsg));
}

// While a command runs, a setter called from a slot assigns its value without adding a step, so a
// value that follows from another one isn't recorded twice.
void TestPropertyObserver::setterFromSlotDuringCommandAssignsDirectly()
{
    TestRoot root;
    auto *shape = new TestShape(&root);
    root.connectToRoot();
    connect(&root, &PropertyObserver::propertyDidChange, this,
            [shape](PropertyObserver *, PropertyKeyType key, const QVariant &, const QVariant &newValue) {
                // Reacting to pos alone keeps a report about the name from setting the name again.
                if (key == PropertyKey::pos)
                    shape->setName(QStringLiteral("at %1").arg(newValue.toPointF().x()));
            });

    shape->setPos(QPointF(7, 0));
    QCOMPARE(shape->name(), QStringLiteral("at 7"));
    QCOMPARE(root.undoStack()->count(), 1);
    // The name change wasn't attached to the pos command as a child either.
    QCOMPARE(root.undoStack()->command(0)->childCount(), 0);
    QVERIFY(!root.isUndoSuspended());

    // Undo sets pos back to (0, 0), which is reported as well. The slot then works the name out
    // anew as "at 0", so the name isn't restored to what it was before the move.
    root.undoStack()->undo();
    QCOMPARE(shape->pos(), QPointF(0, 0));
    QCOMPARE(shape->name(), QStringLiteral("at 0"));
    // Undoing moves the index of the stack and removes nothing, so the step is still counted.
    QCOMPARE(root.undoStack()->count(), 1);
}

// A text can't be converted to QPointF, so setProperty() gives up before it calls the setter, and
// no step arises.
void TestPropertyObserver::wrongTypeByNameChangesNothing()
{
    TestRoot root;
    auto *shape = new TestShape(&root);
    root.connectToRoot();
    shape->setProperty("pos", QStringLiteral("not a point"));
    QCOMPARE(shape->pos(), QPointF(0, 0));
    QCOMPARE(root.undoStack()->count(), 0);
}

// The .moc include after this is needed because the Q_OBJECT class is defined in a .cpp file.
VELMORA_TEST_MAIN(TestPropertyObserver)
#include "tst_propertyobserver.moc"
