// Theme-pack presets and their change elements: colour texts, de-duplicating additions, look-ups,
// the XML form with its defaults and failure rules, the order by main-preset index and copies made
// through the factory.
#include "PresetFixture.h"
#include "TestMain.h"
#include "WrittenXml.h"

#include "core/Storable.h"
#include "model/ThemePackChangeElement.h"
#include "model/ThemePackPreset.h"

#include <QPointer>

#include <memory>

using namespace velmora::test;

namespace {

// Records the save modes it is written in; registered with the factory under its own name, so
// that a clone made through the factory is one of these again.
class RecordingElement : public ThemePackChangeElement
{
    Q_OBJECT
public:
    // The mode is noted before the base class writes, and the XML stays that of the base class. So
    // a clone gets the same data as without the recording.
    void saveToNode(XmlElement &element, SaveMode mode) override
    {
        savedModes().append(mode);
        ThemePackChangeElement::saveToNode(element, mode);
    }
    // One list serves all instances and lives until the program ends. Entries of earlier saves
    // stay in it, so a test clears it right before the step it wants to observe.
    static QList<int> &savedModes()
    {
        static QList<int> modes;
        return modes;
    }
};

// Notes what each preset is read from. `clone()` reads into an object the test does not hold yet,
// so the notes go into static lists that can be looked at afterwards.
class RecordingPreset : public ThemePackPreset
{
    Q_OBJECT
public:
    // The element is noted before the base class reads it, so the two lists grow together and
    // entry n of one belongs to entry n of the other.
    void initFromNode(const QDomElement &element, SaveMode mode) override
    {
        readFrom().append(qMakePair(element.tagName(), int(mode)));
        // For an element directly below the document, or without a parent, `toElement()` gives a
        // null element and the noted name is empty.
        readParents().append(element.parentNode().toElement().tagName());
        ThemePackPreset::initFromNode(element, mode);
    }
    static QList<QPair<QString, int>> &readFrom()
    {
        static QList<QPair<QString, int>> list;
        return list;
    }
    static QStringList &readParents()
    {
        static QStringList list;
        return list;
    }
};

// The document is static so that the returned element still has its tree after the call. Each call
// replaces that document, so finish with an element before parsing the next text.
QDomElement parsedElement(const QByteArray &xml)
{
    static QDomDocument document;
    document = QDomDocument();
    // `qFatal` ends the program, so a typing error in a fixture cannot pass for a result of the
    // reading rules.
    if (!document.setContent(xml))
        qFatal("fixture does not parse");
    return document.documentElement();
}

// Reads in file mode, while copies made by `clone()` are read in clipboard mode. The preset starts
// with its defaults, so the result also shows which of them reading replaces.
std::unique_ptr<ThemePackPreset> readPreset(const QByteArray &xml)
{
    auto preset = std::make_unique<ThemePackPreset>();
    preset->initFromNode(parsedElement(xml), Storable::File);
    return preset;
}

// value|originalValue|index|type for each element, joined by ";".
QString describe(const ThemePackPreset *preset)
{
    QStringList parts;
    // Both texts go into one `arg` call, so a "%2" inside a value would not be replaced by the
    // original value. A "%3" or "%4" in a text would still be replaced by the later calls, so keep
    // percent signs out of fixture values.
    for (const ThemePackChangeElement *e : preset->elements())
        parts.append(QStringLiteral("%1|%2|%3|%4")
                         .arg(e->value(), e->originalValue())
                         .arg(e->index())
                         .arg(int(e->type())));
    // A preset without elements gives an empty text. An empty field stays visible between its
    // bars: "v||-1|0" has the value "v" and no original value.
    return parts.join(QLatin1Char(';'));
}

} // namespace

// Qt Test runs the private slots in the order of declaration and takes the rows of a test from the
// slot with the same name and "_data". The tests build their own presets, so they do not depend on
// each other.
class TestThemePackPreset : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();

    void colorTexts_data();
    void colorTexts();
    void colorOfOtherValues();
    void addColor_data();
    void addColor();
    void addImage();
    void ownershipOfElements();

    void xmlRoundTrip();
    void xmlReadingRules_data();
    void xmlReadingRules();
    void defaultsAndMissingDescriptions();
    void badInput();

    void counterpart_data();
    void counterpart();
    void orderByMainPresetIndex();

    void clones();
};

// Runs before the tests, even when just one of them is selected. `clones()` needs both
// registrations, because it expects the factory to return the recording subclasses.
void TestThemePackPreset::initTestCase()
{
    QVERIFY(Storable::registerClass<RecordingElement>());
    QVERIFY(Storable::registerClass<RecordingPreset>());
}

// The text is the ARGB value in hexadecimal, in lower case and without leading zeros.
void TestThemePackPreset::colorTexts_data()
{
    QTest::addColumn<QColor>("color");
    QTest::addColumn<QString>("text");
    QTest::newRow("opaque red") << QColor(Qt::red) << "ffff0000";
    // The eight digits 0aff0000 lose their first zero, which leaves seven. A reader of such texts
    // must not expect a fixed length.
    QTest::newRow("leading zeros dropped") << QColor::fromRgba(0x0AFF0000) << "aff0000";
    // All four channels are 0, and one digit remains instead of an empty text.
    QTest::newRow("transparent") << QColor(Qt::transparent) << "0";
    QTest::newRow("opaque white") << QColor(Qt::white) << "ffffffff";
}

void TestThemePackPreset::colorTexts()
{
    QFETCH(QColor, color);
    QFETCH(QString, text);
    QCOMPARE(ThemePackChangeElement::colorText(color), text);
    bool ok = false;
    // Parsing the text as a base 16 number gives the same colour again, so the dropped zeros lose
    // nothing: "aff0000" is read as 0x0AFF0000.
    QCOMPARE(QColor::fromRgba(text.toUInt(&ok, 16)).rgba(), color.rgba());
    QVERIFY(ok);

    ThemePackChangeElement element;
    // This works without setting a type because a new element is a colour element. On an image
    // element `setColor` changes nothing.
    element.setColor(color);
    QCOMPARE(element.value(), text);
    QCOMPARE(element.color().rgba(), color.rgba());
}

void TestThemePackPreset::colorOfOtherValues()
{
    ThemePackChangeElement element;
    // A text that is no hexadecimal number still gives a valid colour with the ARGB value 0, the
    // same as the text "0". The `ok` flag is what tells the two apart.
    element.setValue(QStringLiteral("zz"));
    // Starts as true so that the check below proves that the call has set it to false.
    bool ok = true;
    const QColor notHex = element.color(&ok);
    QVERIFY(notHex.isValid());
    QCOMPARE(notHex.rgba(), 0u);
    QVERIFY(!ok);

    ThemePackChangeElement image;
    image.setType(ThemePackChangeElement::ImageElement);
    // This text would be opaque red in a colour element. The type decides: an image element gives
    // an invalid colour and keeps its text when a colour is set.
    image.setValue(QStringLiteral("ffff0000"));
    QVERIFY(!image.color().isValid());
    image.setColor(Qt::blue);
    QCOMPARE(image.value(), QStringLiteral("ffff0000"));

    ThemePackChangeElement fresh;
    // -1 stands for an element that has no position yet, since the first element added to an empty
    // preset gets index 0.
    QCOMPARE(fresh.index(), -1);
    QCOMPARE(fresh.type(), ThemePackChangeElement::ColorElement);
}

void TestThemePackPreset::addColor_data()
{
    QTest::addColumn<QList<QColor>>("added");
    QTest::addColumn<QString>("expected");

    // The ARGB value 0 adds no element at all.
    QTest::newRow("transparent") << QList<QColor>{Qt::transparent} << "";
    // Colours are compared without their alpha, so half-transparent red counts as the red already
    // there. The element keeps the text of the colour that came first.
    QTest::newRow("alpha variant of a colour present")
        << QList<QColor>{Qt::red, QColor(255, 0, 0, 128)} << "ffff0000|ffff0000|0|0";
    // Alpha 0 alone is no reason to skip a colour. 0x00FF0000 is added, and its text is "ff0000"
    // because the zeros of the alpha are dropped.
    QTest::newRow("alpha 0 alone") << QList<QColor>{QColor::fromRgba(0x00FF0000)} << "ff0000|ff0000|0|0";
    // Red is added and its alpha variant skipped. 0x0000FF00 is a new colour and gets index 1 with
    // the text "ff00". 0x00FF0000 has the same red, green and blue as the first element and is
    // skipped.
    QTest::newRow("alpha 0, not black")
        << QList<QColor>{Qt::red, QColor(255, 0, 0, 128), QColor::fromRgba(0x0000FF00),
                         QColor::fromRgba(0x00FF0000)}
        << "ffff0000|ffff0000|0|0;ff00|ff00|1|0";
    // The second white takes no index, so the last colour gets 2 and not 3. Opaque black is added
    // although its red, green and blue are 0, because its ARGB value is not.
    QTest::newRow("indexes in order of addition")
        << QList<QColor>{Qt::white, Qt::black, Qt::white, QColor::fromRgba(0x800000FF)}
        << "ffffffff|ffffffff|0|0;ff000000|ff000000|1|0;800000ff|800000ff|2|0";
}

void TestThemePackPreset::addColor()
{
    QFETCH(QList<QColor>, added);
    QFETCH(QString, expected);
    ThemePackPreset preset;
    for (const QColor &color : added)
        preset.addColor(color);
    QCOMPARE(describe(&preset), expected);
}

// The preset starts with an element of type 2, which is neither a colour (0) nor an image (1) as
// `addColor` and `addImage` create them.
void TestThemePackPreset::addImage()
{
    const auto preset = makePreset(QString(), {{QStringLiteral("older"), QStringLiteral("older"), 0, 2}});
    // The empty text is skipped, and so is "older", because the element of type 2 already has that
    // value. "abc" gets index 1 once, red gets 2 and "def" gets 3, so images and colours share one
    // numbering.
    preset->addImage(QString());
    preset->addImage(QStringLiteral("older"));
    preset->addImage(QStringLiteral("abc"));
    preset->addImage(QStringLiteral("abc"));
    preset->addColor(Qt::red);
    preset->addImage(QStringLiteral("def"));
    QCOMPARE(describe(preset.get()),
             QStringLiteral("older|older|0|2;abc|abc|1|1;ffff0000|ffff0000|2|0;def|def|3|1"));
    // A colour text is no image: the same text as an image is added.
    preset->addImage(QStringLiteral("ffff0000"));
    // Four elements were there before. The fifth is the image whose text equals that of the red
    // colour element.
    QCOMPARE(preset->elements().size(), 5);
}

void TestThemePackPreset::ownershipOfElements()
{
    auto preset = std::make_unique<ThemePackPreset>();
    preset->addColor(Qt::red);
    preset->addColor(Qt::green);
    // A `QPointer` becomes null when its object is destroyed, so the deletion can be checked
    // without touching freed memory.
    QPointer<ThemePackChangeElement> red = preset->elements().at(0);
    QPointer<ThemePackChangeElement> green = preset->elements().at(1);
    // Keeping green twice and dropping red: red is deleted, green listed once.
    preset->setElements({green, green});
    QVERIFY(red.isNull());
    QCOMPARE(preset->elements(), ThemePackChangeElementList{green.data()});
    // The preset owns the elements it still lists and takes them with it.
    preset.reset();
    QVERIFY(green.isNull());
}

void TestThemePackPreset::xmlRoundTrip()
{
    // The indexes 2, 0, 1 do not follow the list order, so reading that sorted by index would be
    // noticed. Two values differ from their originals, so exchanged attributes would show as well.
    const auto preset =
        makePreset(QStringLiteral("warm"), {{QStringLiteral("ff00ff00"), QStringLiteral("ffff0000"), 2, 0},
                                            {QStringLiteral("hash-b"), QStringLiteral("hash-a"), 0, 1},
                                            {QStringLiteral("ffffffff"), QStringLiteral("ffffffff"), 1, 0}});
    // Each language has its own text, which reveals descriptions that are written or read under
    // the wrong name.
    preset->setDescriptionEN(QStringLiteral("Warm"));
    preset->setDescriptionDE(QStringLiteral("Warm (de)"));
    preset->setDescriptionFR(QStringLiteral("Chaud"));
    preset->setIsMainPreset(true);

    const QByteArray text = writtenText(preset.get());
    // `root` is used up before `readPreset` below, which parses again and replaces the document
    // behind it.
    const QDomElement root = parsedElement(text);
    QCOMPARE(root.attribute("isMainPreset"), QStringLiteral("1"));
    QCOMPARE(root.elementsByTagName("ThemePackChangeElement").size(), 3);
    // The order is taken from the written text, because a `QDomElement` does not keep the order of
    // its attributes.
    QCOMPARE(attributeOrder(text, "ThemePackChangeElement"),
             (QStringList{"index", "value", "originalValue", "type"}));

    const auto read = readPreset(text);
    QCOMPARE(describe(read.get()), describe(preset.get()));
    QCOMPARE(read->identifier(), QStringLiteral("warm"));
    QCOMPARE(read->descriptionEN(), QStringLiteral("Warm"));
    QCOMPARE(read->descriptionDE(), QStringLiteral("Warm (de)"));
    QCOMPARE(read->descriptionFR(), QStringLiteral("Chaud"));
    QVERIFY(read->isMainPreset());

    // False is written out as "0". If the attribute were left out, `attribute()` would return an
    // empty text and the comparison would fail.
    preset->setIsMainPreset(false);
    QCOMPARE(parsedElement(writtenText(preset.get())).attribute("isMainPreset"), QStringLiteral("0"));
}

void TestThemePackPreset::xmlReadingRules_data()
{
    QTest::addColumn<QByteArray>("xml");
    QTest::addColumn<bool>("isMain");
    QTest::addColumn<QString>("elements");

    // The flag is no general boolean: neither "true" nor a number other than 1 makes a main
    // preset.
    QTest::newRow("true is not main")
        << QByteArray("<ThemePackPreset isMainPreset=\"true\"/>") << false << "";
    QTest::newRow("2 is not main") << QByteArray("<ThemePackPreset isMainPreset=\"2\"/>") << false << "";
    QTest::newRow("1 is main") << QByteArray("<ThemePackPreset isMainPreset=\"1\"/>") << true << "";
    // Attributes that are absent get their defaults: no original value, index -1 and type 0.
    QTest::newRow("missing index reads -1")
        << QByteArray("<ThemePackPreset><ThemePackChangeElement value=\"v\"/></ThemePackPreset>") << false
        << "v||-1|0";
    // An index that is present but no number becomes 0, unlike an absent one, which becomes -1.
    // The type "y" becomes 0 too, so the element is read as a colour.
    QTest::newRow("index that is no number reads 0")
        << QByteArray("<ThemePackPreset><ThemePackChangeElement index=\"x\" type=\"y\"/></ThemePackPreset>")
        << false << "||0|0";
    // Unknown tags, other items and even a nested preset are passed over without ending the
    // reading, so the element between them is still found.
    QTest::newRow("another tag is ignored")
        << QByteArray("<ThemePackPreset><ImageItem/><ThemePackChangeElement index=\"4\" value=\"a\" "
                      "originalValue=\"b\" type=\"1\"/><ThemePackPreset/><foo/></ThemePackPreset>")
        << false << "a|b|4|1";
    // The number 7 is kept as it is and not turned into a colour or an image.
    QTest::newRow("unknown type kept")
        << QByteArray("<ThemePackPreset><ThemePackChangeElement type=\"7\" value=\"\"/></ThemePackPreset>")
        << false << "||-1|7";
}

void TestThemePackPreset::xmlReadingRules()
{
    QFETCH(QByteArray, xml);
    QFETCH(bool, isMain);
    QFETCH(QString, elements);
    const auto preset = readPreset(xml);
    QCOMPARE(preset->isMainPreset(), isMain);
    QCOMPARE(describe(preset.get()), elements);
}

void TestThemePackPreset::defaultsAndMissingDescriptions()
{
    ThemePackPreset fresh;
    QCOMPARE(fresh.descriptionEN(), QStringLiteral("New ThemePack Preset (EN)"));
    QCOMPARE(fresh.descriptionDE(), QStringLiteral("New ThemePack Preset (DE)"));
    QCOMPARE(fresh.descriptionFR(), QStringLiteral("New ThemePack Preset (FR)"));
    QVERIFY(!fresh.isMainPreset());
    QVERIFY(fresh.identifier().isEmpty());
    QVERIFY(fresh.elements().isEmpty());

    // Reading replaces the defaults and the elements held before.
    fresh.addColor(Qt::red);
    QPointer<ThemePackChangeElement> before = fresh.elements().first();
    // An absent description is read as empty and does not leave the default text standing. The
    // element added above is deleted, not just taken off the list.
    fresh.initFromNode(parsedElement("<ThemePackPreset identifier=\"x\"/>"), Storable::File);
    QVERIFY(fresh.descriptionEN().isEmpty());
    QVERIFY(fresh.descriptionDE().isEmpty());
    QVERIFY(fresh.descriptionFR().isEmpty());
    QCOMPARE(fresh.identifier(), QStringLiteral("x"));
    QVERIFY(fresh.elements().isEmpty());
    QVERIFY(before.isNull());
}

// A long list is read completely and in order. The values are hexadecimal and the types run
// through 0 to 3, so the last element has index 9999, value "270f" and type 3.
void TestThemePackPreset::badInput()
{
    QByteArray xml("<ThemePackPreset>");
    for (int i = 0; i < 10000; ++i)
        xml += "<ThemePackChangeElement index=\"" + QByteArray::number(i) + "\" value=\"" +
               QByteArray::number(i, 16) + "\" type=\"" + QByteArray::number(i % 4) + "\"/>";
    xml += "</ThemePackPreset>";
    const auto preset = readPreset(xml);
    QCOMPARE(preset->elements().size(), 10000);
    QCOMPARE(preset->elements().last()->index(), 9999);

    // No value text makes `color` fail.
    for (const QString &value :
         {QString(), QStringLiteral("-1"), QStringLiteral("0x10"), QStringLiteral("ffffffffff"),
          QStringLiteral(" ff"), QString(QChar(0xfffd)), QString(1000, QLatin1Char('f'))}) {
        // A new element is a colour element, so `color()` really tries to read the text. Whether
        // or not that works, the colour must be valid, even for numbers that do not fit into 32
        // bits.
        ThemePackChangeElement element;
        element.setValue(value);
        QVERIFY2(element.color().isValid(), qPrintable(value));
    }
}

void TestThemePackPreset::counterpart_data()
{
    QTest::addColumn<bool>("withMain");
    QTest::addColumn<QString>("value");
    QTest::addColumn<QString>("found");

    // This preset: original "m1" → "x1", original "m2" → "x2"; a look-up by value would find "x2".
    // The main preset: value "v1" with original "m1", value "m2" with original "m9".
    QTest::newRow("without main by original") << false << "m1"
                                              << "x1";
    // "x2" is a value here but no original value, and without a main preset the originals are what
    // is searched.
    QTest::newRow("without main not by value") << false << "x2"
                                               << "";
    // The look-up takes two steps: "v1" is a value in the main preset, its original there is "m1",
    // and the element here with that original has the value "x1".
    QTest::newRow("main value then original") << true << "v1"
                                              << "x1";
    // "m2" leads to the original "m9", which no element here has. That this preset has an original
    // "m2" of its own does not count.
    QTest::newRow("main element without counterpart here") << true << "m2"
                                                           << "";
    // "m1" is an original in the main preset but no value there. The search ends at that point and
    // does not fall back to the direct look-up, which would find "x1".
    QTest::newRow("no main element") << true << "m1"
                                     << "";
}

void TestThemePackPreset::counterpart()
{
    QFETCH(bool, withMain);
    QFETCH(QString, value);
    QFETCH(QString, found);
    const auto preset =
        makePreset(QStringLiteral("p"), {{"x1", "m1", 0, 0}, {"x2", "m2", 1, 0}});
    const auto main = makePreset(QStringLiteral("main"), {{"v1", "m1", 0, 0}, {"m2", "m9", 1, 0}});
    const ThemePackChangeElement *element = preset->counterpart(withMain ? main.get() : nullptr, value);
    // No fixture element has an empty value, so the empty text can stand for a null result.
    QCOMPARE(element ? element->value() : QString(), found);
}

void TestThemePackPreset::orderByMainPresetIndex()
{
    const auto main =
        makePreset(QStringLiteral("main"), {{"a", "a", 0, 0}, {"b", "b", 1, 0}, {"c", "c", 2, 0}});
    // "a", "b" and "c" have the places 0, 1 and 2 in the main preset, which puts "4", "5" and "2"
    // first. "zz" and "yy" match nothing there, so "1" and "3" follow. Sorting by their own
    // indexes would begin with "2".
    const auto preset = makePreset(
        QStringLiteral("p"),
        {{"1", "zz", 9, 0}, {"2", "c", 0, 0}, {"3", "yy", 9, 0}, {"4", "a", 5, 0}, {"5", "b", 1, 0}});
    // Sorted by the main elements' indexes, not their own; unmatched ones after, in their order.
    preset->sortByMainPresetIndex(main.get());
    // Only the positions change. The elements keep their own indexes 5, 1, 0, 9 and 9, which
    // therefore no longer rise along the list.
    QCOMPARE(describe(preset.get()), QStringLiteral("4|a|5|0;5|b|1|0;2|c|0|0;1|zz|9|0;3|yy|9|0"));

    // Without main preset nothing moves.
    const auto other = makePreset(QStringLiteral("q"), {{"1", "c", 0, 0}, {"2", "a", 0, 0}});
    // With the main preset above, "a" would come before "c", so the unchanged order shows that a
    // null pointer turns the sorting off.
    other->sortByMainPresetIndex(nullptr);
    QCOMPARE(describe(other.get()), QStringLiteral("1|c|0|0;2|a|0|0"));
    QVERIFY(!ThemePackChangeElement::lessThanByMainPresetIndex(other->elements().at(0),
                                                               other->elements().at(1), nullptr));
}

void TestThemePackPreset::clones()
{
    // Elements: through the factory (the registered subclass comes back) in clipboard mode.
    RecordingElement element;
    // All four fields differ from those of a new element, so a field that the copy loses would
    // show.
    element.setValue(QStringLiteral("ff00ff00"));
    element.setOriginalValue(QStringLiteral("ffff0000"));
    element.setIndex(3);
    element.setType(ThemePackChangeElement::ImageElement);
    RecordingElement::savedModes().clear();
    // The caller owns the returned object, so it goes into a `unique_ptr` at once.
    std::unique_ptr<ThemePackChangeElement> copy(element.clone());
    QVERIFY(qobject_cast<RecordingElement *>(copy.get()));
    // The list was cleared just before, so this also proves that cloning saves the element exactly
    // once.
    QCOMPARE(RecordingElement::savedModes(), QList<int>{Storable::Clipboard});
    QCOMPARE(copy->value(), element.value());
    QCOMPARE(copy->originalValue(), element.originalValue());
    QCOMPARE(copy->index(), 3);
    QCOMPARE(copy->type(), ThemePackChangeElement::ImageElement);
    copy->setValue(QStringLiteral("other"));
    QCOMPARE(element.value(), QStringLiteral("ff00ff00"));

    // Presets: read from an element under "root", in clipboard mode, descriptions included.
    RecordingPreset preset;
    preset.setIdentifier(QStringLiteral("id"));
    // An empty description must stay empty in the copy and not come back as the default text for
    // new presets.
    preset.setDescriptionEN(QString());
    preset.setIsMainPreset(true);
    preset.addColor(Qt::red);
    preset.addImage(QStringLiteral("hash"));
    RecordingPreset::readFrom().clear();
    RecordingPreset::readParents().clear();
    std::unique_ptr<ThemePackPreset> presetCopy(preset.clone());
    QVERIFY(qobject_cast<RecordingPreset *>(presetCopy.get()));
    // One entry means that the copy was read once. The tag is the class name of the subclass, not
    // that of the base class.
    QCOMPARE(RecordingPreset::readFrom(),
             (QList<QPair<QString, int>>{{"RecordingPreset", int(Storable::Clipboard)}}));
    QCOMPARE(RecordingPreset::readParents(), QStringList{"root"});
    // A parent would delete the copy too, beside the `unique_ptr` that owns it here.
    QVERIFY(!presetCopy->parent());
    QCOMPARE(describe(presetCopy.get()), describe(&preset));
    QCOMPARE(presetCopy->identifier(), QStringLiteral("id"));
    QVERIFY(presetCopy->descriptionEN().isEmpty());
    QCOMPARE(presetCopy->descriptionDE(), preset.descriptionDE());
    QVERIFY(presetCopy->isMainPreset());
    // The copy has element objects of its own. Changing one of them and adding another must leave
    // the source as it was.
    QVERIFY(presetCopy->elements().first() != preset.elements().first());
    presetCopy->elements().first()->setColor(Qt::blue);
    presetCopy->addColor(Qt::green);
    QCOMPARE(describe(&preset), QStringLiteral("ffff0000|ffff0000|0|0;hash|hash|1|1"));
}

VELMORA_TEST_MAIN(TestThemePackPreset)
#include "tst_themepackpreset.moc"
