// Preset lists of image effects: the built-in presets, writing, reading, naming of unnamed
// presets, the "All" preset, documents that cannot be read, presets that cannot be read (left out
// on reading, kept by the user store and the export) and the export to a file.
#include "LogCapture.h"
#include "TestMain.h"

#include "core/ApplicationConstants.h"
#include "core/UserDefault.h"
#include "model/ImageEffects/GreyscaleEffect.h"
#include "model/ImageEffects/ImageEffectFactory.h"
#include "model/ImageEffects/SepiaEffect.h"

#include <QDomDocument>
#include <QFile>
#include <QSettings>
#include <QTemporaryDir>

using namespace velmora::test;

namespace {

// Effects are added in list order, which the tests rely on when they compare the written elements
// and the reloaded classes one by one.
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

QVariant value(const ImageEffect *effect, const char *property)
{
    return effect->property(property);
}

// The names of the "ImageEffectContainer" elements of a stored list, in order.
QStringList storedElementNames(const QByteArray &data)
{
    // Looks at the XML itself instead of loading the list, so presets that loading leaves out are
    // seen too, at any depth. Data that does not parse gives a marker entry, which makes the
    // caller's comparison fail with a telling text.
    QDomDocument document;
    if (!document.setContent(data))
        return {"not a document"};
    QStringList out;
    const QDomNodeList elements = document.documentElement().elementsByTagName("ImageEffectContainer");
    for (int i = 0; i < elements.count(); ++i)
        out << elements.at(i).toElement().attribute("name");
    return out;
}

QByteArray storedUserPresets()
{
    // This key must be the one UserDefault uses: the tests store data here and read it through
    // UserDefault, and the other way round.
    return QSettings().value("userEffectPresets").toByteArray();
}

void storeUserPresets(const QByteArray &data)
{
    QSettings settings;
    settings.setValue("userEffectPresets", data);
    settings.sync();
}

QByteArray readFile(const QString &path)
{
    QFile file(path);
    // The marker tells a file that cannot be opened from an empty one.
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
}

bool writeFile(const QString &path, const QByteArray &data)
{
    QFile file(path);
    // Opening for writing empties an existing file. A short write, or -1 for a failed one, does
    // not equal the size and gives false.
    return file.open(QIODevice::WriteOnly) && file.write(data) == data.size();
}

// One good, one unreadable (an element of no effect class), one good preset.
const QByteArray kListWithABadPreset =
    "<Presets>"
    "<ImageEffectContainer name=\"Warm\"><SepiaEffect treshhold=\"0.7\"/>"
    "</ImageEffectContainer>"
    "<ImageEffectContainer name=\"Renamed class\"><SepiaEffect/>"
    "<FormerGlowEffect strength=\"3\"><detail a=\"b\">text</detail>"
    "</FormerGlowEffect></ImageEffectContainer>"
    "<ImageEffectContainer name=\"Grey\"><GreyscaleEffect/></ImageEffectContainer>"
    "</Presets>";

} // namespace

class TestEffectPresets : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void builtInPresets();
    void fullListIsReadOnEveryCall();
    void writtenForm();
    void roundTrip();
    void emptyListGivesNothing();
    void namingAndTheAllPreset_data();
    void namingAndTheAllPreset();
    void unreadableData_data();
    void unreadableData();
    void prologueBeforeTheRoot_data();
    void prologueBeforeTheRoot();
    void unknownEffectLeavesOutItsPresetOnly();
    void userStoreKeepsUnreadablePresets();
    void removingCustomIgnoresItsValues();
    void exportToFile_data();
    void exportToFile();
};

void TestEffectPresets::init()
{
    // Qt Test calls init() before each test function and each data row. A user preset left over
    // from another test would lengthen the full list, which tests below expect to hold exactly 11
    // presets.
    QSettings().remove("userEffectPresets");
}

void TestEffectPresets::builtInPresets()
{
    QFile resource(effectPresetsPath());
    QVERIFY(resource.open(QIODevice::ReadOnly));
    // the writer's form: the root element first
    QVERIFY(resource.readAll().startsWith("<Presets>"));

    // The user list is empty after init(), so this holds the built-in presets alone. The checks
    // below pick them by position, from 0 for "Original" to 10 for "Sharpen Strong".
    const QList<ImageEffectContainer> presets = ImageEffectFactory::effectContainerList();
    QCOMPARE(names(presets), QStringList({"Original", "Custom", "Sepia", "Toaster", "Gotham", "Nashville",
                                          "Lomo", "Kelvin", "Greyscale", "Sharpen Soft", "Sharpen Strong"}));
    for (const ImageEffectContainer &preset : presets)
        QVERIFY2(preset.isBuiltIn(), qPrintable(preset.name()));
    QVERIFY(presets.at(0).effects().isEmpty());

    // "Custom": every effect the user adjusts, switched off, at its defaults
    const ImageEffectContainer &custom = presets.at(1);
    QCOMPARE(effectClasses(custom),
             QStringList({"GammaCorrectionEffect", "GammaCorrectionRGBEffect", "RedEyeRemovalEffect",
                          "BlueskyEffect", "SunshineEffect", "GreyscaleEffect", "SepiaEffect", "NegateEffect",
                          "CharcoilEffect", "EdgeEffect"}));
    for (const ImageEffect *effect : custom.effects()) {
        QVERIFY2(!effect->enabled(), qPrintable(effect->className()));
        // The expected values come from the effect definitions, so a default changed there has to
        // be changed in the preset resource as well.
        for (const EffectParameterDefinition &parameter :
             ImageEffectFactory::effectDefinition(effect).parameters) {
            QVERIFY2(qFuzzyCompare(value(effect, parameter.propertyName.name()).toDouble(),
                                   parameter.defaultValue.toDouble()),
                     qPrintable(effect->className() + ' ' + parameter.propertyName.name()));
        }
    }

    // Starts at 2 because "Original" has no effects and "Custom" has ten, all switched off. The
    // other presets hold one effect each, switched on.
    for (int i = 2; i < presets.size(); ++i) {
        QCOMPARE(presets.at(i).effects().size(), 1);
        QVERIFY2(presets.at(i).effects().first()->enabled(), qPrintable(presets.at(i).name()));
    }
    QCOMPARE(value(presets.at(2).effects().first(), "treshhold").toDouble(), 0.8);
    QCOMPARE(effectClasses(presets.at(8)), QStringList{"GreyscaleEffect"});
    // The soft and the strong preset differ in amount only, and radius and sigma share it: 1.5 at
    // position 9, 3.5 at position 10.
    for (const auto &[index, amount] : {std::pair{9, 1.5}, std::pair{10, 3.5}}) {
        const ImageEffect *sharpen = presets.at(index).effects().first();
        QCOMPARE(sharpen->className(), QString("SharpenEffect"));
        QCOMPARE(value(sharpen, "radius").toDouble(), amount);
        QCOMPARE(value(sharpen, "sigma").toDouble(), amount);
    }
}

void TestEffectPresets::fullListIsReadOnEveryCall()
{
    const QList<ImageEffectContainer> first = ImageEffectFactory::effectContainerList();
    QCOMPARE(first.size(), 11);
    // A preset added between the two calls must appear in the second list, after the built-in
    // ones: 11 + 1 = 12. A list kept from the first call would miss it.
    UserDefault::addUserEffectPreset(container("Mine", {new SepiaEffect()}));
    const QList<ImageEffectContainer> second = ImageEffectFactory::effectContainerList();
    QCOMPARE(second.size(), first.size() + 1);
    QCOMPARE(second.last().name(), QString("Mine"));
    QVERIFY(!second.last().isBuiltIn());
    // new effects for every caller
    QVERIFY(first.at(2).effects().first() != second.at(2).effects().first());
}

void TestEffectPresets::writtenForm()
{
    auto *disabled = new GreyscaleEffect();
    // A switched-off effect is still written; otherwise the first preset would have one element
    // below instead of two.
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
    // hasAttribute() is needed here, since attribute() returns an empty string for a missing
    // attribute too. An unnamed preset is written with the attribute present.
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
    // Whether presets are built in is decided by this argument, not by the data: the same list
    // gives user presets above and built-in ones here.
    QVERIFY(ImageEffectFactory::loadEffectContainerList(ImageEffectFactory::saveEffectContainerList(presets),
                                                        true, false)
                .first()
                .isBuiltIn());
}

void TestEffectPresets::emptyListGivesNothing()
{
    LogCapture log;
    // An empty list gives no bytes at all, not even a root element. The loader cannot read such
    // data, as the "empty" row of unreadableData_data() shows.
    QCOMPARE(ImageEffectFactory::saveEffectContainerList({}), QByteArray());
    QVERIFY(log.contains("no EffectContainers to save!", QtDebugMsg));
    QVERIFY(log.contains("saveEffectContainerList", QtDebugMsg));
}

void TestEffectPresets::namingAndTheAllPreset_data()
{
    QTest::addColumn<bool>("builtIn");
    QTest::addColumn<bool>("onlyAll");
    QTest::addColumn<QStringList>("expected");
    // The number counts the unnamed presets, not positions: the second unnamed one is the fourth
    // preset in the data and still becomes "User 2". Built-in presets keep their empty name.
    QTest::newRow("user presets") << false << false << QStringList({"User 1", "Mine", "User 2"});
    QTest::newRow("built-in presets") << true << false << QStringList({"", "Mine", ""});
    QTest::newRow("only All") << false << true << QStringList{"All"};
}

void TestEffectPresets::namingAndTheAllPreset()
{
    QFETCH(bool, builtIn);
    QFETCH(bool, onlyAll);
    QFETCH(QStringList, expected);
    // The root need not be called "Presets", and presets are found below other elements too, as
    // the one inside the group shows.
    const QByteArray data = "<?xml version=\"1.0\"?>\n<Anything>"
                            "<ImageEffectContainer><SepiaEffect/></ImageEffectContainer>"
                            "<ImageEffectContainer name=\"All\"><GreyscaleEffect/></ImageEffectContainer>"
                            "<ImageEffectContainer name=\"Mine\"/>"
                            "<group><ImageEffectContainer/></group>"
                            "<ImageEffectContainer name=\"all\"/>"
                            "</Anything>";
    QStringList got = names(ImageEffectFactory::loadEffectContainerList(data, builtIn, onlyAll));
    // The match with "All" is case-sensitive, so "all" is an ordinary name. It comes last in both
    // rows that leave out "All", and is taken off here so that the expected lists need not repeat
    // it.
    if (!onlyAll) {
        QCOMPARE(got.takeLast(), QString("all"));
    }
    QCOMPARE(got, expected);
}

void TestEffectPresets::unreadableData_data()
{
    QTest::addColumn<QByteArray>("data");
    QTest::addColumn<QString>("line");
    // Both elements are left open, so parsing fails as a whole and no half-read preset is
    // returned.
    QTest::newRow("not xml") << QByteArray("<Presets><ImageEffectContainer>")
                             << "can not initialize DomDocument";
    QTest::newRow("empty") << QByteArray() << "can not initialize DomDocument";
}

void TestEffectPresets::unreadableData()
{
    QFETCH(QByteArray, data);
    QFETCH(QString, line);
    LogCapture log;
    QCOMPARE(ImageEffectFactory::loadEffectContainerList(data, false, false).size(), 0);
    QVERIFY2(log.contains(line, QtDebugMsg), qPrintable(log.texts().join('\n')));
}

void TestEffectPresets::prologueBeforeTheRoot_data()
{
    QTest::addColumn<QByteArray>("prologue");
    // XML allows each of these before the root element, so loading accepts them although the
    // written form starts without a declaration.
    QTest::newRow("declaration") << QByteArray("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n");
    QTest::newRow("comment") << QByteArray("<!-- exported presets -->\n");
    QTest::newRow("processing instruction") << QByteArray("<?presets v2?>");
}

void TestEffectPresets::prologueBeforeTheRoot()
{
    // a well-formed list is never read as no presets (and then written over)
    QFETCH(QByteArray, prologue);
    const QByteArray data = prologue + "<Presets><ImageEffectContainer name=\"a\"><SepiaEffect/>"
                                       "</ImageEffectContainer></Presets>";
    QCOMPARE(names(ImageEffectFactory::loadEffectContainerList(data, false, false)), QStringList{"a"});
}

void TestEffectPresets::unknownEffectLeavesOutItsPresetOnly()
{
    LogCapture log;
    // One unknown effect is enough to leave out its preset, while a preset with no effects at all
    // is kept. Of the two unnamed ones, the first uses up number 1 and is dropped, so the last
    // becomes "User 2".
    const QList<ImageEffectContainer> presets = ImageEffectFactory::loadEffectContainerList(
        "<Presets><ImageEffectContainer name=\"a\"><SepiaEffect/></ImageEffectContainer>"
        "<ImageEffectContainer name=\"b\"><CalendarHoliday/></ImageEffectContainer>"
        "<ImageEffectContainer><Bogus/></ImageEffectContainer>"
        "<ImageEffectContainer/></Presets>",
        false, false);
    // the unnamed unreadable preset still takes its number
    QCOMPARE(names(presets), QStringList({"a", "User 2"}));
    QCOMPARE(effectClasses(presets.first()), QStringList{"SepiaEffect"});
    // One message for each of the two presets left out; the lines below check that the log also
    // has the tag that could not be turned into an effect.
    QCOMPARE(log.countContaining("can not create effect!"), 2);
    QVERIFY(log.contains("CalendarHoliday"));
    QVERIFY(log.contains("Bogus"));
}

void TestEffectPresets::userStoreKeepsUnreadablePresets()
{
    storeUserPresets(kListWithABadPreset);
    // The middle preset is left out whole, although its first effect is readable. From here on
    // positions differ: "Grey" is 1 in this list but 2 in the stored one.
    QCOMPARE(names(UserDefault::userEffectPresets()), QStringList({"Warm", "Grey"}));

    // Adding writes the stored list anew. Writing back just the presets that could be read would
    // lose "Renamed class".
    UserDefault::addUserEffectPreset(container("Added", {new GreyscaleEffect()}));
    QCOMPARE(storedElementNames(storedUserPresets()),
             QStringList({"Warm", "Renamed class", "Grey", "Added"}));
    // the unreadable preset's element as it was, children and text included
    QDomDocument document;
    QVERIFY(document.setContent(storedUserPresets()));
    const QDomElement kept =
        document.documentElement().elementsByTagName("ImageEffectContainer").at(1).toElement();
    const QDomElement former = kept.firstChildElement("FormerGlowEffect");
    QCOMPARE(former.attribute("strength"), QString("3"));
    QCOMPARE(former.firstChildElement("detail").attribute("a"), QString("b"));
    QCOMPARE(former.firstChildElement("detail").text(), QString("text"));
    // The readable effect next to the unknown one has to stay as well, so that the preset is still
    // complete in the store.
    QVERIFY(!kept.firstChildElement("SepiaEffect").isNull());

    // Position 1 among the readable presets is "Grey", the third stored element. Using that
    // position on the stored list would rename "Renamed class" instead.
    UserDefault::renameUserEffectPreset(UserDefault::userEffectPresets().at(1), "Silver");
    QCOMPARE(storedElementNames(storedUserPresets()),
             QStringList({"Warm", "Renamed class", "Silver", "Added"}));
    UserDefault::removeUserEffectPreset(UserDefault::userEffectPresets().at(0));
    QCOMPARE(storedElementNames(storedUserPresets()), QStringList({"Renamed class", "Silver", "Added"}));
    QCOMPARE(names(UserDefault::userEffectPresets()), QStringList({"Silver", "Added"}));

    // an "All" preset, which the user list leaves out, is kept as well
    storeUserPresets(
        "<Presets><ImageEffectContainer name=\"All\"><SepiaEffect/></ImageEffectContainer></Presets>");
    UserDefault::addUserEffectPreset(container("Added", {}));
    QCOMPARE(storedElementNames(storedUserPresets()), QStringList({"All", "Added"}));
    QCOMPARE(names(UserDefault::userEffectPresets()), QStringList{"Added"});
}

void TestEffectPresets::removingCustomIgnoresItsValues()
{
    const QList<ImageEffectContainer> builtIn = ImageEffectFactory::effectContainerList();
    QCOMPARE(builtIn.size(), 11);
    ImageEffectContainer edited = builtIn.at(1);
    QCOMPARE(edited.name(), QString("Custom"));
    // These edits must not reach builtIn.at(1), so the copy needs effects of its own. If they were
    // shared, 0.6 would be stored for both and the last check would not find 0.85.
    edited.effects().at(6)->setProperty("treshhold", 0.6);
    edited.effects().at(0)->setEnabled(true);
    UserDefault::setUserEffectPresets({container("Custom", {new SepiaEffect()}), edited, builtIn.at(1)},
                                      false);

    // The preset is passed with its default values, yet the edited one is removed, being the first
    // with this name and the same ten effects. Values and on/off states do not count in the match,
    // but the name alone is not enough.
    UserDefault::removeUserEffectPreset(builtIn.at(1));
    const QList<ImageEffectContainer> left = UserDefault::userEffectPresets();
    QCOMPARE(names(left), QStringList({"Custom", "Custom"}));
    // the one-effect "Custom" stays; of the two with ten effects the first (edited) one went
    QCOMPARE(left.at(0).effects().size(), 1);
    QCOMPARE(left.at(1).effects().size(), 10);
    // 0.85 is the value the built-in preset came with, so the unchanged preset is the one left;
    // 0.6 would mean that the edited one had stayed.
    QCOMPARE(left.at(1).effects().at(6)->property("treshhold").toDouble(), 0.85);
}

void TestEffectPresets::exportToFile_data()
{
    QTest::addColumn<QByteArray>("before"); // "<none>": no file
    QTest::addColumn<bool>("written");
    QTest::addColumn<QStringList>("elements");
    const QByteArray one =
        ImageEffectFactory::saveEffectContainerList({container("First", {new SepiaEffect()})});
    QTest::newRow("new file") << QByteArray("<none>") << true << QStringList{"Exported"};
    // A file with nothing but a line break counts as empty, so the export starts a new list in it.
    QTest::newRow("empty file") << QByteArray("\n") << true << QStringList{"Exported"};
    QTest::newRow("a list") << one << true << QStringList({"First", "Exported"});
    // Exporting keeps the preset that loading would leave out, in its place, and puts the new one
    // at the end.
    QTest::newRow("a list with an unreadable preset")
        << kListWithABadPreset << true << QStringList({"Warm", "Renamed class", "Grey", "Exported"});
    QTest::newRow("not XML") << QByteArray("my notes, not a list <") << false << QStringList();
    // Being well-formed is not enough: this document parses but holds no presets, so it is refused
    // like plain text and not overwritten.
    QTest::newRow("XML without presets")
        << QByteArray("<html><body>page</body></html>") << false << QStringList();
}

void TestEffectPresets::exportToFile()
{
    QFETCH(QByteArray, before);
    QFETCH(bool, written);
    QTemporaryDir dir;
    const QString path = dir.filePath("presets.xml");
    if (before != "<none>")
        QVERIFY(writeFile(path, before));
    LogCapture log;
    QCOMPARE(ImageEffectFactory::exportEffectContainer(path, container("Exported", {new GreyscaleEffect()})),
             written);
    if (written) {
        QTEST(storedElementNames(readFile(path)), "elements");
        // Loading leaves out the unreadable preset that the raw element names include, so only the
        // last name is compared here. It shows that the exported preset can be read back.
        QCOMPARE(names(ImageEffectFactory::loadEffectContainerList(readFile(path), false, false)).last(),
                 QString("Exported"));
    } else {
        // left as it was
        QCOMPARE(readFile(path), before);
        QVERIFY(log.contains("left as it is"));
    }
    // a file that cannot be written: its folder is a regular file
    QVERIFY(writeFile(dir.filePath("plain"), "x"));
    QVERIFY(
        !ImageEffectFactory::exportEffectContainer(dir.filePath("plain/presets.xml"), container("E", {})));
}

// Q_OBJECT is used in a class defined in this .cpp file, so the moc output has to be included
// after it.
VELMORA_TEST_MAIN(TestEffectPresets)
#include "tst_effectpresets.moc"
