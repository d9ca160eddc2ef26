// The effect container: deep copies, ownership, the effects hash, assignment, comparison and
// its change signal.
#include "SignalRecorder.h"
#include "TestImageEffect.h"
#include "TestMain.h"
#include "TestObservers.h"

#include "model/ImageEffects/BlurEffect.h"
#include "model/ImageEffects/ImageEffectContainer.h"

#include <QCryptographicHash>
#include <QPointer>
#include <QtConcurrent>

using namespace velmora::test;

namespace {

// Amounts of test effects; a negative amount is a disabled effect.
void fill(ImageEffectContainer &container, const QList<double> &amounts)
{
    // The sign carries the enabled flag, so {0.5, -0.2} adds an enabled effect of 0.5 and then a
    // disabled one of 0.2. Zero passes v >= 0 and therefore counts as enabled.
    for (double v : amounts)
        container.addEffect(new TestImageEffect(qAbs(v), v >= 0));
}

} // namespace

// Each slot builds its own containers, so the slots share no state and can run in any order. A
// slot ending in _data supplies the rows for the slot of the same name, which runs once per row.
class TestImageEffectContainer : public QObject
{
    Q_OBJECT
private slots:
    void effectsHash_data();
    void effectsHash();
    void hashCoversClassNameAndValues();
    void copyOwnsClones();
    void addEffectTakesOwnership();
    void copyOnWorkerBelongsToGuiThread();

    void copyTakesFlagAndName();
    void copyClonesRealEffects();
    void comparison_data();
    void comparison();
    void assignment_data();
    void assignment();
    void assignmentToItself();
    void sameEffectTwice();
    void effectChangeWithoutRootEmitsChanged();
    void effectChangeBelowARootEmitsNothing();
};

void TestImageEffectContainer::effectsHash_data()
{
    // Amounts of the effects in order; a negative amount is a disabled effect.
    QTest::addColumn<QList<double>>("left");
    QTest::addColumn<QList<double>>("right");
    QTest::addColumn<bool>("sameHash");
    QTest::newRow("same effects") << QList<double>{0.5, 0.2} << QList<double>{0.5, 0.2} << true;
    // Without the disabled entries both sides reduce to {0.5}. Neither the amount of a disabled
    // effect (0.9 against 0.1) nor its position (last against first) may reach the hash.
    QTest::newRow("disabled ones ignored") << QList<double>{0.5, -0.9} << QList<double>{-0.1, 0.5} << true;
    QTest::newRow("order counts") << QList<double>{0.5, 0.2} << QList<double>{0.2, 0.5} << false;
    QTest::newRow("values count") << QList<double>{0.5} << QList<double>{0.25} << false;
    // The right side has no enabled effect left, so its hash is the empty string, while the left
    // side has a real one.
    QTest::newRow("disabled vs enabled") << QList<double>{0.5} << QList<double>{-0.5} << false;
}

void TestImageEffectContainer::effectsHash()
{
    QFETCH(QList<double>, left);
    QFETCH(QList<double>, right);
    QFETCH(bool, sameHash);
    ImageEffectContainer a;
    ImageEffectContainer b;
    for (double v : left)
        a.addEffect(new TestImageEffect(qAbs(v), v >= 0));
    for (double v : right)
        b.addEffect(new TestImageEffect(qAbs(v), v >= 0));
    // The outcome of the comparison is checked, not the hashes themselves, so one line serves both
    // the matching and the differing rows.
    QCOMPARE(a.effectsHash() == b.effectsHash(), sameHash);
}

// Pins the exact recipe of the hash: MD5 in hex over the class name followed by the bytes of
// valuesData(). Changing the algorithm, the order or the separator-free joining makes this fail,
// even where the comparisons in effectsHash() would still pass.
void TestImageEffectContainer::hashCoversClassNameAndValues()
{
    // With nothing to hash the result is an empty string, not the MD5 of empty data. A container
    // with only disabled effects has to behave the same way.
    ImageEffectContainer empty;
    QVERIFY(empty.effectsHash().isEmpty());
    ImageEffectContainer allDisabled;
    allDisabled.addEffect(new TestImageEffect(0.5, false));
    QVERIFY(allDisabled.effectsHash().isEmpty());

    ImageEffectContainer one;
    auto *effect = new TestImageEffect(0.5);
    one.addEffect(effect);
    // The class name includes its namespaces, so renaming or moving an effect class changes the
    // hash of each container that has such an effect enabled.
    const QByteArray data = QByteArray("velmora::test::TestImageEffect") + effect->valuesData();
    QCOMPARE(one.effectsHash(),
             QString::fromLatin1(QCryptographicHash::hash(data, QCryptographicHash::Md5).toHex()));
}

// A copy must hold new effect objects, parented to the copy, that can change and die without
// touching the source.
void TestImageEffectContainer::copyOwnsClones()
{
    ImageEffectContainer source;
    source.addEffect(new TestImageEffect(0.5));
    source.addEffect(new TestImageEffect(0.7, false));
    const QString hash = source.effectsHash();

    // Declared outside the block so that it outlives the copy. A QPointer turns null when its
    // object is destroyed, which is how the last check sees that the clone went with its
    // container.
    QPointer<ImageEffect> cloned;
    {
        ImageEffectContainer copy(source);
        QCOMPARE(copy.effects().size(), 2);
        QVERIFY(copy.parent() == nullptr);
        QCOMPARE(copy.effectsHash(), hash);
        // The equal hash above says nothing about the second effect, because disabled effects are
        // left out of it. Its flag needs a check of its own.
        QVERIFY(!copy.effects().at(1)->enabled());
        for (int i = 0; i < 2; ++i) {
            QVERIFY(copy.effects().at(i) != source.effects().at(i));
            QCOMPARE(copy.effects().at(i)->parent(), &copy);
        }
        // The cast is unchecked and relies on the clone having the class of its original. Changing
        // the clone must move the copy's hash and leave the source's at the value taken before
        // copying.
        static_cast<TestImageEffect *>(copy.effects().first())->setAmount(0.9);
        QVERIFY(copy.effectsHash() != hash);
        QCOMPARE(source.effectsHash(), hash);
        cloned = copy.effects().first();
    }
    QVERIFY(cloned.isNull());
}

// Adding an effect makes the container its QObject parent, so leaving the block deletes it. A null
// effect is skipped and leaves no entry: the list still has exactly one element afterwards.
void TestImageEffectContainer::addEffectTakesOwnership()
{
    QPointer<ImageEffect> effect = new TestImageEffect(0.1);
    {
        ImageEffectContainer c;
        c.addEffect(effect);
        c.addEffect(nullptr);
        QCOMPARE(c.effects(), QList<ImageEffect *>{effect.data()});
        QCOMPARE(effect->parent(), &c);
    }
    QVERIFY(effect.isNull());
}

// Copying and adding on a worker thread must still give objects that live in the GUI thread, for
// the container as well as for its clones and for effects created on the worker.
void TestImageEffectContainer::copyOnWorkerBelongsToGuiThread()
{
    ImageEffectContainer source;
    source.addEffect(new TestImageEffect(0.5));
    QThread *gui = QThread::currentThread();
    // The lambda returns a bool because QVERIFY leaves its function without a value, which does
    // not fit here. Waiting in result() keeps the captured source alive, but it also blocks the
    // GUI thread, so the copy cannot depend on that thread handling events.
    const bool ok = QtConcurrent::run([&source, gui] {
                        ImageEffectContainer copy(source);
                        // Created on the worker, this effect starts out belonging to the worker
                        // thread. Qt refuses a parent from another thread, so addEffect() has to
                        // bring the effect to the container's thread before the parent check below
                        // can hold.
                        auto *added = new TestImageEffect(0.2);
                        copy.addEffect(added);
                        bool same = copy.thread() == gui;
                        for (ImageEffect *e : copy.effects())
                            same = same && e->thread() == gui && e->parent() == &copy;
                        return same && copy.effects().size() == 2;
                    }).result();
    QVERIFY(ok);
}

void TestImageEffectContainer::copyTakesFlagAndName()
{
    ImageEffectContainer source(true, QStringLiteral("Sepia"));
    fill(source, {0.5});
    const ImageEffectContainer copy(source);
    QVERIFY(copy.isBuiltIn());
    QCOMPARE(copy.name(), QStringLiteral("Sepia"));
    QVERIFY(!copy.differsFrom(source));
    QVERIFY(copy == source);

    // A default-constructed container is the baseline: not built in and without a name.
    const ImageEffectContainer plain;
    QVERIFY(!plain.isBuiltIn());
    QVERIFY(plain.name().isEmpty());
}

// Repeats the copy check with a production effect class, whose clone must carry each property and
// not only the amount of the test class.
void TestImageEffectContainer::copyClonesRealEffects()
{
    ImageEffectContainer source;
    auto *blur = new BlurEffect;
    // The sigma of 25.0 expected below comes from these defaults. Radius and the enabled flag are
    // then moved away from their initial setup, so a clone that was merely initialised afresh
    // would be noticed.
    blur->initDefaults();
    blur->setRadius(3.5);
    blur->setEnabled(false);
    source.addEffect(blur);

    const ImageEffectContainer copy(source);
    // value(0) yields null for an empty list, where at(0) would assert, so a missing clone ends in
    // the QVERIFY below. The cast also gives null if the clone has another class.
    auto *cloned = qobject_cast<BlurEffect *>(copy.effects().value(0));
    QVERIFY(cloned);
    QVERIFY(cloned != blur);
    QCOMPARE(cloned->radius(), 3.5);
    QCOMPARE(cloned->sigma(), 25.0);
    QVERIFY(!cloned->enabled());
    QVERIFY(cloned->isEqual(blur));
    QCOMPARE(cloned->valuesData(), blur->valuesData());
    // One changed property is enough to break equality, both between the effects and between their
    // containers. The original keeps its 25.0, which shows that nothing is shared.
    cloned->setSigma(1.0);
    QVERIFY(!cloned->isEqual(blur));
    QVERIFY(copy.differsFrom(source));
    QCOMPARE(blur->sigma(), 25.0);
}

void TestImageEffectContainer::comparison_data()
{
    QTest::addColumn<QString>("leftName");
    QTest::addColumn<QList<double>>("left");
    QTest::addColumn<bool>("leftBuiltIn");
    QTest::addColumn<QString>("rightName");
    QTest::addColumn<QList<double>>("right");
    // Equality and difference get separate columns because they are not always opposites, as the
    // "Custom, other values" row shows.
    QTest::addColumn<bool>("equal");
    QTest::addColumn<bool>("different");
    QTest::newRow("same") << "A" << QList<double>{0.5} << false << "A" << QList<double>{0.5} << true << false;
    QTest::newRow("other name") << "A" << QList<double>{0.5} << false << "B" << QList<double>{0.5} << false
                                << true;
    QTest::newRow("other value") << "A" << QList<double>{0.5} << false << "A" << QList<double>{0.6} << false
                                 << true;
    QTest::newRow("other count") << "A" << QList<double>{0.5} << false << "A" << QList<double>{0.5, 0.5}
                                 << false << true;
    QTest::newRow("enabled differs") << "A" << QList<double>{0.5} << false << "A" << QList<double>{-0.5}
                                     << false << true;
    // Two containers named "Custom" compare equal with == whatever their values, here 0.5 against
    // 0.6, while != and differsFrom() still report the difference. Code that needs to know whether
    // the effects changed must not rely on ==.
    QTest::newRow("Custom, other values")
        << "Custom" << QList<double>{0.5} << false << "Custom" << QList<double>{0.6} << true << true;
    // The special name is case sensitive: "custom" is compared by its values like other names.
    QTest::newRow("custom in lower case")
        << "custom" << QList<double>{0.5} << false << "custom" << QList<double>{0.6} << false << true;
    QTest::newRow("Custom against another name")
        << "Custom" << QList<double>{0.5} << false << "Sepia" << QList<double>{0.5} << false << true;
    // The built-in flag takes no part in any of the comparisons.
    QTest::newRow("only the flag differs")
        << "A" << QList<double>{0.5} << true << "A" << QList<double>{0.5} << true << false;
    QTest::newRow("both empty") << "" << QList<double>{} << false << "" << QList<double>{} << true << false;
}

void TestImageEffectContainer::comparison()
{
    QFETCH(QString, leftName);
    QFETCH(QList<double>, left);
    QFETCH(bool, leftBuiltIn);
    QFETCH(QString, rightName);
    QFETCH(QList<double>, right);
    QFETCH(bool, equal);
    QFETCH(bool, different);
    ImageEffectContainer a(leftBuiltIn, leftName);
    ImageEffectContainer b(false, rightName);
    fill(a, left);
    fill(b, right);
    QCOMPARE(a == b, equal);
    // Checked on its own, since != follows differsFrom() and is not the negation of ==.
    QCOMPARE(a != b, different);
    QCOMPARE(a.differsFrom(b), different);
    // The container travels in variants, whose equality is the container's.
    QCOMPARE(QVariant::fromValue(a) == QVariant::fromValue(b), equal);
}

void TestImageEffectContainer::assignment_data()
{
    QTest::addColumn<bool>("targetBuiltIn");
    QTest::addColumn<QList<double>>("target");
    QTest::addColumn<bool>("sourceBuiltIn");
    QTest::addColumn<QString>("sourceName");
    QTest::addColumn<QList<double>>("source");
    // True where the assignment has to replace the target's contents. The target is always named
    // "A", so a source named "B" differs by its name alone.
    QTest::addColumn<bool>("takesOver");
    QTest::newRow("equal") << false << QList<double>{0.5} << false << "A" << QList<double>{0.5} << false;
    // The flag is not a difference, so this assignment is skipped as a whole and the target stays
    // not built in although the source is.
    QTest::newRow("only the flag differs")
        << false << QList<double>{0.5} << true << "A" << QList<double>{0.5} << false;
    QTest::newRow("other values") << false << QList<double>{0.5} << true << "A" << QList<double>{0.7, 0.1}
                                  << true;
    QTest::newRow("other name") << true << QList<double>{0.5} << false << "B" << QList<double>{0.5} << true;
    // An empty source is a real difference: the target ends up with no effects instead of keeping
    // its old ones.
    QTest::newRow("empty source") << false << QList<double>{0.5} << false << "A" << QList<double>{} << true;
}

// Assignment compares first: an equal source changes nothing and emits nothing, a different one
// brings over clones, name and flag with a single changed().
void TestImageEffectContainer::assignment()
{
    QFETCH(bool, targetBuiltIn);
    QFETCH(QList<double>, target);
    QFETCH(bool, sourceBuiltIn);
    QFETCH(QString, sourceName);
    QFETCH(QList<double>, source);
    QFETCH(bool, takesOver);

    ImageEffectContainer to(targetBuiltIn, QStringLiteral("A"));
    fill(to, target);
    ImageEffectContainer from(sourceBuiltIn, sourceName);
    fill(from, source);
    const QList<ImageEffect *> before = to.effects();
    QList<QPointer<ImageEffect>> previous;
    for (ImageEffect *effect : before)
        previous.append(effect);

    SignalRecorder recorder;
    // Connected after both containers are filled, so only the assignment itself can be counted.
    recorder.record(QStringLiteral("changed"), &to, &ImageEffectContainer::changed);
    to = from;
    QCOMPARE(recorder.count(QStringLiteral("changed")), takesOver ? 1 : 0);
    if (!takesOver) {
        // The very same effect pointers must still be there, not merely equal clones, so pointers
        // held by other code stay valid.
        QCOMPARE(to.effects(), before);
        QCOMPARE(to.isBuiltIn(), targetBuiltIn);
        return;
    }
    QVERIFY(!to.differsFrom(from));
    QCOMPARE(to.isBuiltIn(), sourceBuiltIn);
    QCOMPARE(to.name(), sourceName);
    for (ImageEffect *effect : to.effects()) {
        QVERIFY(!from.effects().contains(effect));
        QCOMPARE(effect->parent(), &to);
    }
    // The replaced effects live on as children until the container goes.
    for (const QPointer<ImageEffect> &effect : previous) {
        QVERIFY(effect);
        QCOMPARE(effect->parent(), &to);
    }
}

void TestImageEffectContainer::assignmentToItself()
{
    ImageEffectContainer c(false, QStringLiteral("A"));
    fill(c, {0.5, -0.2});
    const QList<ImageEffect *> before = c.effects();
    SignalRecorder recorder;
    recorder.record(QStringLiteral("changed"), &c, &ImageEffectContainer::changed);
    // Through the reference, operator= receives the container itself as its source. The effects
    // must neither be cloned nor dropped, and no signal may go out.
    ImageEffectContainer &same = c;
    c = same;
    QCOMPARE(c.effects(), before);
    QCOMPARE(recorder.count(QStringLiteral("changed")), 0);
}

// The list may hold one effect in two places, though it has only one parent. Copying and assigning
// clone per entry, so the copy gets two separate objects.
void TestImageEffectContainer::sameEffectTwice()
{
    QPointer<ImageEffect> effect = new TestImageEffect(0.4);
    QString copiedHash;
    {
        ImageEffectContainer c;
        c.addEffect(effect);
        c.addEffect(effect);
        QCOMPARE(c.effects().size(), 2);
        const ImageEffectContainer copy(c);
        QCOMPARE(copy.effects().size(), 2);
        QVERIFY(copy.effects().at(0) != copy.effects().at(1));
        QVERIFY(!copy.differsFrom(c));
        copiedHash = copy.effectsHash();
        QCOMPARE(copiedHash, c.effectsHash());
        ImageEffectContainer other;
        other = c;
        QCOMPARE(other.effects().size(), 2);
    }
    // Destroyed once, with its container.
    QVERIFY(effect.isNull());
    // Rules out that the hashes matched above only because both were empty.
    QVERIFY(!copiedHash.isEmpty());
}

void TestImageEffectContainer::effectChangeWithoutRootEmitsChanged()
{
    ImageEffectContainer c;
    auto *effect = new TestImageEffect(0.1);
    c.addEffect(effect);
    SignalRecorder recorder;
    recorder.record(QStringLiteral("changed"), &c, &ImageEffectContainer::changed);
    // Going from 0.1 to 0.2 emits, setting 0.2 again does not, and disabling emits once more:
    // three calls, two signals.
    effect->setAmount(0.2);
    effect->setAmount(0.2);
    effect->setEnabled(false);
    QCOMPARE(recorder.count(QStringLiteral("changed")), 2);
}

// Counterpart of the test above: once the container hangs below a root, a change in one of its
// effects no longer makes it emit changed().
void TestImageEffectContainer::effectChangeBelowARootEmitsNothing()
{
    TestRoot root;
    auto *c = new ImageEffectContainer;
    PropertyObserver::setObserverParent(c, &root);
    root.connectToRoot();
    auto *effect = new TestImageEffect(0.1);
    c->addEffect(effect);
    SignalRecorder recorder;
    recorder.record(QStringLiteral("changed"), c, &ImageEffectContainer::changed);
    root.suspendUndo();
    effect->setAmount(0.3);
    root.resumeUndo();
    // Shows that the new amount did arrive, so the count of zero below is not down to an ignored
    // setter.
    QCOMPARE(effect->amount(), 0.3);
    QCOMPARE(recorder.count(QStringLiteral("changed")), 0);
}

VELMORA_TEST_MAIN(TestImageEffectContainer)
#include "tst_imageeffectcontainer.moc"
