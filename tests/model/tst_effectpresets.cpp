// Preset lists of image effects: writing, reading, naming of unnamed presets, the "All" preset
// and documents that cannot be read.
#include "LogCapture.h"
#include "TestMain.h"

#include "model/ImageEffects/GreyscaleEffect.h"
#include "model/ImageEffects/ImageEffectFactory.h"
#include "model/ImageEffects/SepiaEffect.h"

#include <QDomDocument>

using namespace velmora::test;

namespace {

ImageEffectContainer container(const QString &name, QList<ImageEffect *> effects)
{
    ImageEffectContainer result(false, name);
    for (ImageEffect *effect : effects)
        result.addEffect(effect);
    return result;
}

QStringList names(const QList<ImageEffectContainer> &presets)
{
    QStringList out;
    for (const ImageEffectContainer &preset : presets)
        out << preset.name();
    return out;
}

QStringList effectClasses(const ImageEffectContainer &preset)
{
    QStringList out;
    for (const ImageEffect *effect : preset.effects())
        out << effect->className();
    return out;
}

} // namespace

class TestEffectPresets : public QObject
{
    Q_OBJECT
private slots:
    void writtenForm();
    void roundTrip();
    void emptyListGivesNothing();
    void namingAndTheAllPreset_data();
    void namingAndTheAllPreset();
    void unreadableData_data();
    void unreadableData();
};

void TestEffectPresets::writtenForm()
{
    auto *disabled = new GreyscaleEffect();
    disabled->setEnabled(false);
    const QByteArray data = ImageEffectFactory::saveEffectContainerList(
        {container("Warm", {new SepiaEffect(), disabled}), container("", {})});
    QVERIFY(!data.startsWith("<?xml"));
    QVERIFY(data.contains("\n    <ImageEffectContainer"));
    QDomDocument document;
    QVERIFY(document.setContent(data));
    const QDomElement root = document.documentElement();
    QCOMPARE(root.tagName(), QString("Presets"));
    const QList<QDomElement> presets = Storable::childElements(root);
    QCOMPARE(presets.size(), 2);
    QCOMPARE(presets.at(0).tagName(), QString("ImageEffectContainer"));
    QCOMPARE(presets.at(0).attribute("name"), QString("Warm"));
    QVERIFY(presets.at(1).hasAttribute("name"));
    const QList<QDomElement> effects = Storable::childElements(presets.at(0));
    QCOMPARE(effects.size(), 2);
    QCOMPARE(effects.at(0).tagName(), QString("SepiaEffect"));
    QCOMPARE(effects.at(1).tagName(), QString("GreyscaleEffect"));
}

void TestEffectPresets::roundTrip()
{
    const QList<ImageEffectContainer> presets{container("Warm", {new SepiaEffect(), new GreyscaleEffect()}),
                                              container("Plain", {})};
    const QList<ImageEffectContainer> back = ImageEffectFactory::loadEffectContainerList(
        ImageEffectFactory::saveEffectContainerList(presets), false, false);
    QCOMPARE(names(back), QStringList({"Warm", "Plain"}));
    QCOMPARE(effectClasses(back.at(0)), QStringList({"SepiaEffect", "GreyscaleEffect"}));
    QVERIFY(!back.at(0).isBuiltIn());
    QVERIFY(ImageEffectFactory::loadEffectContainerList(ImageEffectFactory::saveEffectContainerList(presets),
                                                        true, false)
                .first()
                .isBuiltIn());
}

void TestEffectPresets::emptyListGivesNothing()
{
    LogCapture log;
    QCOMPARE(ImageEffectFactory::saveEffectContainerList({}), QByteArray());
    QVERIFY(log.contains("no EffectContainers to save!", QtDebugMsg));
    QVERIFY(log.contains("saveEffectContainerList", QtDebugMsg));
}

void TestEffectPresets::namingAndTheAllPreset_data()
{
    QTest::addColumn<bool>("builtIn");
    QTest::addColumn<bool>("onlyAll");
    QTest::addColumn<QStringList>("expected");
    QTest::newRow("user presets") << false << false << QStringList({"User 1", "Mine", "User 2"});
    QTest::newRow("built-in presets") << true << false << QStringList({"", "Mine", ""});
    QTest::newRow("only All") << false << true << QStringList{"All"};
}

void TestEffectPresets::namingAndTheAllPreset()
{
    QFETCH(bool, builtIn);
    QFETCH(bool, onlyAll);
    QFETCH(QStringList, expected);
    const QByteArray data = "<?xml version=\"1.0\"?>\n<Anything>"
                            "<ImageEffectContainer><SepiaEffect/></ImageEffectContainer>"
                            "<ImageEffectContainer name=\"All\"><GreyscaleEffect/></ImageEffectContainer>"
                            "<ImageEffectContainer name=\"Mine\"/>"
                            "<group><ImageEffectContainer/></group>"
                            "<ImageEffectContainer name=\"all\"/>"
                            "</Anything>";
    QStringList got = names(ImageEffectFactory::loadEffectContainerList(data, builtIn, onlyAll));
    if (!onlyAll) {
        QCOMPARE(got.takeLast(), QString("all"));
    }
    QCOMPARE(got, expected);
}

void TestEffectPresets::unreadableData_data()
{
    QTest::addColumn<QByteArray>("data");
    QTest::addColumn<QString>("line");
    QTest::newRow("not xml") << QByteArray("<Presets><ImageEffectContainer>")
                             << "can not initialize DomDocument";
    QTest::newRow("empty") << QByteArray() << "can not initialize DomDocument";
    QTest::newRow("no effect") << QByteArray("<Presets><ImageEffectContainer name=\"a\"><SepiaEffect/>"
                                             "</ImageEffectContainer><ImageEffectContainer name=\"b\">"
                                             "<CalendarHoliday/></ImageEffectContainer></Presets>")
                               << "can not create effect!";
    QTest::newRow("unknown element") << QByteArray("<Presets><ImageEffectContainer><Bogus/>"
                                                   "</ImageEffectContainer></Presets>")
                                     << "can not create effect!";
}

void TestEffectPresets::unreadableData()
{
    QFETCH(QByteArray, data);
    QFETCH(QString, line);
    LogCapture log;
    QCOMPARE(ImageEffectFactory::loadEffectContainerList(data, false, false).size(), 0);
    QVERIFY2(log.contains(line, QtDebugMsg), qPrintable(log.texts().join('\n')));
}

VELMORA_TEST_MAIN(TestEffectPresets)
#include "tst_effectpresets.moc"
