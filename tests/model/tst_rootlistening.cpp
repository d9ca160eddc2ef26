// The one listener list of a root: what a listener's filter lets through, and the order and
// lifetime rules of the calls with filtered and unfiltered listeners mixed.
#include "TestMain.h"
#include "TestObservers.h"

#include "model/PropertyKeys.h"
#include "model/RootListening.h"

#include <QStringList>

#include <functional>
#include <memory>

using namespace velmora::test;

namespace {

// Notes its name in a shared log for every change it hears; may run an action while called.
class NamedListener : public QObject
{
public:
    // The log is borrowed and has to outlive the listener. Listeners sharing one list make its
    // order the order of the calls.
    NamedListener(QString name, QStringList *log) : mName(std::move(name)), mLog(log) {}

    // The class has no Q_OBJECT, so this is an ordinary member function and not a slot that could
    // be found by name.
    void onPropertyDidChange(PropertyObserver *, PropertyKeyType, const QVariant &, const QVariant &)
    {
        // Noted before the action runs, so the log holds this call whatever the action does to
        // other listeners.
        mLog->append(mName);
        if (whenCalled)
            whenCalled();
    }

    // Belongs to the listener and ends with it, which is how destroying a listener stops it from
    // being called.
    RootListening listening;
    std::function<void()> whenCalled;

private:
    QString mName;
    QStringList *mLog;
};

// root
// ├── a (TestShape)
// │   └── a1 (TestShape)
// ├── b (TestShape)
// └── s (TestSubShape)
struct Tree
{
    // The shapes are created as children and are deleted with the root, so the plain pointers need
    // no cleanup.
    Tree()
    {
        root.connectToRoot();
        a = new TestShape(&root);
        a1 = new TestShape(a);
        b = new TestShape(&root);
        s = new TestSubShape(&root);
    }
    // Turns the names in the data table into objects; a name other than a, a1 or b gives s.
    PropertyObserver *object(const QString &name) const
    {
        if (name == QLatin1String("a"))
            return a;
        if (name == QLatin1String("a1"))
            return a1;
        if (name == QLatin1String("b"))
            return b;
        return s;
    }
    // Reports a change without making one. The values 1 and 2 only fill the arguments, as the
    // filters look at the object and the key.
    void change(PropertyObserver *object, PropertyKeyType key)
    {
        PropertyObserver::emitPropertyDidChange(&root, object, key, QVariant(1), QVariant(2));
    }

    TestRoot root;
    TestShape *a = nullptr;
    TestShape *a1 = nullptr;
    TestShape *b = nullptr;
    TestSubShape *s = nullptr;
};

} // namespace

class TestRootListening : public QObject
{
    Q_OBJECT
private slots:
    void filterDecidesWhatIsHeard_data();
    void filterDecidesWhatIsHeard();
    void filteredAndOpenListenersKeepTheirOrder();
    void changesDuringAnEmission();
};

// The filter column is a text that the test turns into a filter, because the objects it refers to
// exist only once the tree is built. A false sizeKey means that pos is reported.
void TestRootListening::filterDecidesWhatIsHeard_data()
{
    QTest::addColumn<QString>("filter");
    QTest::addColumn<QString>("changed");
    QTest::addColumn<bool>("sizeKey");
    QTest::addColumn<bool>("heard");
    QTest::newRow("everything") << "everything" << "b" << true << true;
    QTest::newRow("scope: the object") << "scope a" << "a" << true << true;
    // A scope covers the object and what is below it, but not its parent, as the row with a1 and a
    // shows.
    QTest::newRow("scope: an object below it") << "scope a" << "a1" << true << true;
    QTest::newRow("scope: another object") << "scope a" << "b" << true << false;
    QTest::newRow("scope: the object's parent") << "scope a1" << "a" << true << false;
    QTest::newRow("key: of any object") << "key size" << "b" << true << true;
    QTest::newRow("key: another key") << "key size" << "b" << false << false;
    // Scope and keys widen each other: b is outside a, but its size is heard because of the key.
    // Only a change that matches neither is dropped, as in the next row.
    QTest::newRow("scope and key: the key elsewhere") << "scope a, key size" << "b" << true << true;
    QTest::newRow("scope and key: another key elsewhere") << "scope a, key size" << "b" << false << false;
    QTest::newRow("class: its own") << "class shape" << "b" << false << true;
    // The class test follows inheritance, so a TestSubShape passes a filter for TestShape but not
    // the other way round.
    QTest::newRow("class: a derived one") << "class shape" << "s" << false << true;
    QTest::newRow("class: a base of it") << "class subshape" << "b" << false << false;
}

void TestRootListening::filterDecidesWhatIsHeard()
{
    QFETCH(QString, filter);
    QFETCH(QString, changed);
    QFETCH(bool, sizeKey);
    QFETCH(bool, heard);
    Tree tree;
    // The default filter lets everything through. The row "everything" matches no branch and keeps
    // it.
    RootListenFilter chosen;
    if (filter == QLatin1String("scope a"))
        chosen = RootListenFilter(tree.a, {});
    else if (filter == QLatin1String("scope a1"))
        chosen = RootListenFilter(tree.a1, {});
    else if (filter == QLatin1String("key size"))
        chosen = RootListenFilter(nullptr, {PropertyKey::size});
    else if (filter == QLatin1String("scope a, key size"))
        chosen = RootListenFilter(tree.a, {PropertyKey::size});
    else if (filter.startsWith(QLatin1String("class"))) {
        // With neither a scope nor keys given, the class alone decides what gets through, unlike
        // with the default filter.
        chosen = RootListenFilter(nullptr, {});
        chosen.setObjectClass(filter.endsWith(QLatin1String("subshape")) ? &TestSubShape::staticMetaObject
                                                                         : &TestShape::staticMetaObject);
    }
    QStringList log;
    NamedListener listener(QStringLiteral("listener"), &log);
    listener.listening.listen(&tree.root, &listener, chosen);
    tree.change(tree.object(changed), sizeKey ? PropertyKey::size : PropertyKey::pos);
    QCOMPARE(log.size(), heard ? 1 : 0);
}

// Filtered listeners are called among the others in the order they started listening, and a
// filter changed later counts from the next change on.
void TestRootListening::filteredAndOpenListenersKeepTheirOrder()
{
    // Declared before the listeners, so they are destroyed and stop listening while the root still
    // exists.
    Tree tree;
    QStringList log;
    NamedListener first(QStringLiteral("first"), &log);
    NamedListener ofA(QStringLiteral("ofA"), &log);
    NamedListener third(QStringLiteral("third"), &log);
    NamedListener ofSize(QStringLiteral("ofSize"), &log);
    NamedListener last(QStringLiteral("last"), &log);
    first.listening.listen(&tree.root, &first);
    ofA.listening.listen(&tree.root, &ofA, RootListenFilter(tree.a, {}));
    third.listening.listen(&tree.root, &third);
    ofSize.listening.listen(&tree.root, &ofSize, RootListenFilter(nullptr, {PropertyKey::size}));
    // Matches the first change twice, by scope and by key, and must still be called only once.
    last.listening.listen(&tree.root, &last, RootListenFilter(tree.a1, {PropertyKey::size}));

    tree.change(tree.a1, PropertyKey::size);
    QCOMPARE(log, (QStringList{"first", "ofA", "third", "ofSize", "last"}));
    log.clear();
    // b is outside both scopes and pos isn't the size key, so only the two open listeners hear it.
    tree.change(tree.b, PropertyKey::pos);
    QCOMPARE(log, (QStringList{"first", "third"}));

    log.clear();
    // Replaces the whole filter, whereas addKeys() extends the one there is. Both listeners keep
    // their old places in the order.
    ofSize.listening.setFilter(RootListenFilter());
    // ofA still has its scope and now also hears pos from any object, so the change of b reaches
    // it.
    ofA.listening.addKeys({PropertyKey::pos});
    tree.change(tree.b, PropertyKey::pos);
    QCOMPARE(log, (QStringList{"first", "ofA", "third", "ofSize"}));
}

// A listener stopped while a change is reported is not called for the rest of it; one that
// starts then is called from the next change on.
void TestRootListening::changesDuringAnEmission()
{
    Tree tree;
    QStringList log;
    NamedListener first(QStringLiteral("first"), &log);
    // On the heap, so that it can be destroyed in the middle of a report.
    auto stopped = std::make_unique<NamedListener>(QStringLiteral("stopped"), &log);
    NamedListener late(QStringLiteral("late"), &log);
    first.listening.listen(&tree.root, &first);
    stopped->listening.listen(&tree.root, stopped.get(), RootListenFilter(tree.a, {}));
    // Runs inside the call of the first listener, before the turn of the second one has come.
    first.whenCalled = [&] {
        stopped.reset();
        // Takes the same scope as the stopped listener, so its absence from the first log is due
        // to the time it started and not to its filter.
        late.listening.listen(&tree.root, &late, RootListenFilter(tree.a, {}));
        first.whenCalled = nullptr;
    };
    tree.change(tree.a, PropertyKey::pos);
    // Both the stopped and the late listener would match a change of a, yet neither is called in
    // this round.
    QCOMPARE(log, QStringList{"first"});
    log.clear();
    tree.change(tree.a, PropertyKey::pos);
    QCOMPARE(log, (QStringList{"first", "late"}));
    log.clear();
    // b is outside the scope of the late listener, so a filter given during a report works like
    // any other.
    tree.change(tree.b, PropertyKey::pos);
    QCOMPARE(log, QStringList{"first"});
}

// As the test class with Q_OBJECT is defined in this .cpp file, its .moc has to be included after
// it.
VELMORA_TEST_MAIN(TestRootListening)
#include "tst_rootlistening.moc"
