// The effect container: deep copies, ownership and the effects hash.
#include "TestImageEffect.h"
#include "TestMain.h"

#include "model/ImageEffects/ImageEffectContainer.h"

#include <QCryptographicHash>
#include <QPointer>
#include <QtConcurrent>

using velmora::test::TestImageEffect;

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
};

void TestImageEffectContainer::effectsHash_data()
{
    // Amounts of the effects in order; a negative amount is a disabled effect.
    QTest::addColumn<QList<double>>("left");
    QTest::addColumn<QList<double>>("right");
    QTest::addColumn<bool>("sameHash");
    QTest::newRow("same effects") << QList<double>{0.5, 0.2} << QList<double>{0.5, 0.2} << true;
    QTest::newRow("disabled ones ignored") << QList<double>{0.5, -0.9} << QList<double>{-0.1, 0.5} << true;
    QTest::newRow("order counts") << QList<double>{0.5, 0.2} << QList<double>{0.2, 0.5} << false;
    QTest::newRow("values count") << QList<double>{0.5} << QList<double>{0.25} << false;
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
    QCOMPARE(a.effectsHash() == b.effectsHash(), sameHash);
}

void TestImageEffectContainer::hashCoversClassNameAndValues()
{
    ImageEffectContainer empty;
    QVERIFY(empty.effectsHash().isEmpty());
    ImageEffectContainer allDisabled;
    allDisabled.addEffect(new TestImageEffect(0.5, false));
    QVERIFY(allDisabled.effectsHash().isEmpty());

    ImageEffectContainer one;
    auto *effect = new TestImageEffect(0.5);
    one.addEffect(effect);
    const QByteArray data = QByteArray("velmora::test::TestImageEffect") + effect->valuesData();
    QCOMPARE(one.effectsHash(),
             QString::fromLatin1(QCryptographicHash::hash(data, QCryptographicHash::Md5).toHex()));
}

void TestImageEffectContainer::copyOwnsClones()
{
    ImageEffectContainer source;
    source.addEffect(new TestImageEffect(0.5));
    source.addEffect(new TestImageEffect(0.7, false));
    const QString hash = source.effectsHash();

    QPointer<ImageEffect> cloned;
    {
        ImageEffectContainer copy(source);
        QCOMPARE(copy.effects().size(), 2);
        QVERIFY(copy.parent() == nullptr);
        QCOMPARE(copy.effectsHash(), hash);
        QVERIFY(!copy.effects().at(1)->enabled());
        for (int i = 0; i < 2; ++i) {
            QVERIFY(copy.effects().at(i) != source.effects().at(i));
            QCOMPARE(copy.effects().at(i)->parent(), &copy);
        }
        static_cast<TestImageEffect *>(copy.effects().first())->setAmount(0.9);
        QVERIFY(copy.effectsHash() != hash);
        QCOMPARE(source.effectsHash(), hash);
        cloned = copy.effects().first();
    }
    QVERIFY(cloned.isNull());
}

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

void TestImageEffectContainer::copyOnWorkerBelongsToGuiThread()
{
    ImageEffectContainer source;
    source.addEffect(new TestImageEffect(0.5));
    QThread *gui = QThread::currentThread();
    const bool ok = QtConcurrent::run([&source, gui] {
                        ImageEffectContainer copy(source);
                        auto *added = new TestImageEffect(0.2);
                        copy.addEffect(added);
                        bool same = copy.thread() == gui;
                        for (ImageEffect *e : copy.effects())
                            same = same && e->thread() == gui && e->parent() == &copy;
                        return same && copy.effects().size() == 2;
                    }).result();
    QVERIFY(ok);
}

VELMORA_TEST_MAIN(TestImageEffectContainer)
#include "tst_imageeffectcontainer.moc"
