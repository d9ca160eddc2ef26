// Product option keys and values: the mapping from XML names, reading option elements, the typed
// accessors and the texture paths.
#include "LogCapture.h"
#include "TestMain.h"

#include "core/ApplicationConstants.h"
#include "core/ApplicationFolders.h"
#include "core/Storable.h"
#include "model/AttributeValue.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

using velmora::test::LogCapture;

namespace {

// One option element read from its XML text.
AttributeValue option(const QString &xml)
{
    // XML that does not parse ends as a default-constructed, null value instead of a test failure.
    // A mistyped row can therefore look like an option with nothing set, so check the XML first
    // when a new row returns only fallbacks.
    QDomDocument document;
    if (!Storable::parseDocument(xml.toUtf8(), &document))
        return AttributeValue();
    // The document is local to this helper, so the returned value has to stay readable after the
    // document has gone out of scope.
    return AttributeValue::fromXml(document.documentElement());
}

struct AttributeKeyRow
{
    const char *text;
    ProductAttributeKey key;
};

struct ValueKeyRow
{
    const char *text;
    AttributeValueKey key;
};

} // namespace

// Qt Test runs initTestCase() once before the tests and cleanupTestCase() once after them. A slot
// ending in _data fills the table for the slot of the same name, which then runs once per row.
// Renaming one half of such a pair breaks the link between them.
class TestProductAttributes : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();

    void attributeKeyMapping_data();
    void attributeKeyMapping();
    void valueKeyMapping_data();
    void valueKeyMapping();
    void optionElementReading();

    void color_data();
    void color();
    void embossingColors_data();
    void embossingColors();
    void embossingFont_data();
    void embossingFont();
    void optionFlags_data();
    void optionFlags();
    void orderQuantity_data();
    void orderQuantity();
    void size_data();
    void size();
    void uncheckedCheckBoxValue();
    void styleValues_data();
    void styleValues();

    void texturePath_data();
    void texturePath();

private:
    // Stands in for the resource folder while the tests run. QTemporaryDir deletes the folder with
    // the test object, so the files written by initTestCase() are still there when texturePath()
    // looks for them.
    QTemporaryDir mProgram;
    // Value of VELMORA_RESOURCES_DIR before the test replaced it, kept for cleanupTestCase().
    QByteArray mPreviousResources;
};

// Points the resource folder at the temporary directory and puts two files in it. Those two names
// are what separates the "present" rows of texturePath_data() from the "missing" ones.
void TestProductAttributes::initTestCase()
{
    QVERIFY(mProgram.isValid());
    mPreviousResources = qgetenv("VELMORA_RESOURCES_DIR");
    qputenv("VELMORA_RESOURCES_DIR", QFile::encodeName(mProgram.path()));
    // Has to be read after the variable is set, because the path is expected to follow it.
    const QString resources = resourcesDirectory();
    // Stops before anything is written if the redirection did not take effect. Otherwise the loop
    // below would create its files in whatever folder resourcesDirectory() returned.
    QVERIFY(resources.startsWith(mProgram.path()));
    for (const QString &file : {QStringLiteral("adventCalendarStyles/adventcalstyle_05_open.png"),
                                QStringLiteral("materialCovers/silk-red.jpg")}) {
        // QFile::open() does not create missing folders, so the parent is made first. The path is
        // joined without a slash, which relies on resourcesDirectory() ending in one.
        QVERIFY(QDir().mkpath(QFileInfo(resources + file).absolutePath()));
        QFile picture(resources + file);
        QVERIFY(picture.open(QIODevice::WriteOnly));
        // The content is not a real image. The tests ask only whether the file exists, so any
        // bytes will do.
        picture.write("picture");
    }
}

void TestProductAttributes::cleanupTestCase()
{
    qputenv("VELMORA_RESOURCES_DIR", mPreviousResources);
}

// The hand-written rows fix how names are matched. Letter case is ignored, but the whole name must
// agree: the plural "contentpapers" and "coating " with a trailing blank both give a null key.
void TestProductAttributes::attributeKeyMapping_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<ProductAttributeKey>("key");

    QTest::newRow("CONTENTPAPER") << "CONTENTPAPER" << ProductAttribute::contentPaper;
    QTest::newRow("ContentPaper") << "ContentPaper" << ProductAttribute::contentPaper;
    QTest::newRow("contentPaper") << "contentPaper" << ProductAttribute::contentPaper;
    QTest::newRow("plural") << "contentpapers" << ProductAttributeKey();
    QTest::newRow("empty") << "" << ProductAttributeKey();
    QTest::newRow("blank after") << "coating " << ProductAttributeKey();

    // One row per key, with the text in its usual spelling. These texts are what XML elements are
    // matched against, so a changed spelling here means that existing XML is read differently.
    const AttributeKeyRow rows[] = {
        {"endleaf", ProductAttribute::endleaf},
        {"coating", ProductAttribute::coating},
        {"coverMaterial", ProductAttribute::coverMaterial},
        {"embossingColor", ProductAttribute::embossingColor},
        {"embossingFont", ProductAttribute::embossingFont},
        {"contentPaper", ProductAttribute::contentPaper},
        {"coverPaper", ProductAttribute::coverPaper},
        {"framethickness", ProductAttribute::framethickness},
        {"binding", ProductAttribute::binding},
        {"embossingBox", ProductAttribute::embossingBox},
        {"orderQuantity", ProductAttribute::orderQuantity},
        {"orientation", ProductAttribute::orientation},
        {"calendarStyle", ProductAttribute::calendarStyle},
        {"calendarModel", ProductAttribute::calendarModel},
        {"posterShape", ProductAttribute::posterShape},
        {"acrylSuspension", ProductAttribute::acrylSuspension},
        {"barcode", ProductAttribute::barcode},
        {"backside", ProductAttribute::backside},
        {"giftBox", ProductAttribute::giftBox},
        {"sharedProject", ProductAttribute::sharedProject},
        {"eBook", ProductAttribute::eBook},
        {"serverImageEnhancement", ProductAttribute::serverImageEnhancement},
        {"size", ProductAttribute::size},
        {"brassCount", ProductAttribute::brassCount},
        {"adventCalendarStyle", ProductAttribute::adventCalendarStyle},
        {"envelopes", ProductAttribute::envelopes},
        {"photoPrintStyle", ProductAttribute::photoPrintStyle},
        {"photoStripStyle", ProductAttribute::photoStripStyle},
        {"startMonth", ProductAttribute::startMonth},
        {"startYear", ProductAttribute::startYear},
        {"language", ProductAttribute::language},
    };
    // Both counts must be raised together with the table when a key is added. The first notices a
    // row lost from the table, the second a key added to allKeys() without a row here. A mismatch
    // leaves this function before the round-trip rows are added.
    QCOMPARE(int(std::size(rows)), 31);
    QCOMPARE(ProductAttribute::allKeys().size(), 31);
    for (const AttributeKeyRow &row : rows)
        QTest::addRow("round trip %s", row.text) << QString::fromLatin1(row.text) << row.key;
}

void TestProductAttributes::attributeKeyMapping()
{
    QFETCH(QString, name);
    QFETCH(ProductAttributeKey, key);
    // Must exist before the mapping call, since the checks below look for the message that call
    // logs.
    LogCapture log;
    const ProductAttributeKey mapped = attributeKeyFromXml(name);
    QCOMPARE(mapped.name(), key.name()); // the same constant, compared by address
    // An unmapped name is reported as a debug message that ends with the name exactly as it was
    // passed in. A null key has no text worth mapping back, so the row ends here.
    if (key.isNull()) {
        QVERIFY(log.contains("attribute from XML could not be mapped: " + name, QtDebugMsg));
        return;
    }
    // A name that maps must do so silently, whatever its letter case.
    QVERIFY(log.lines().isEmpty());
    // Feeds the key's own text back in. "CONTENTPAPER" maps to contentPaper, and the text of that
    // key must lead to contentPaper again, so text() and the mapping cannot drift apart.
    QCOMPARE(attributeKeyFromXml(mapped.text()).name(), key.name());
}

// Attribute names follow the same rule on letter case: "fontFamily" and "fontfamily" reach one
// key. The constant is not always spelled like the XML name: "default" belongs to isDefault, "min"
// to minimum and "max" to maximum.
void TestProductAttributes::valueKeyMapping_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<AttributeValueKey>("key");

    QTest::newRow("fontFamily") << "fontFamily" << AttributeValueKeys::fontfamily;
    QTest::newRow("pointSize") << "pointSize" << AttributeValueKeys::pointsize;
    QTest::newRow("pointSizeDisplay") << "pointSizeDisplay" << AttributeValueKeys::pointsizedisplay;
    QTest::newRow("maxBoxCount") << "maxBoxCount" << AttributeValueKeys::maxboxcount;
    QTest::newRow("DEFAULT") << "DEFAULT" << AttributeValueKeys::isDefault;
    QTest::newRow("unknown") << "colour" << AttributeValueKey();
    QTest::newRow("empty") << "" << AttributeValueKey();

    // Some texts, such as "size", "startMonth" and "language", also occur in the element table
    // above. The two key sets are separate, and which one applies depends on whether an element
    // name or an attribute name is being mapped.
    const ValueKeyRow rows[] = {
        {"id", AttributeValueKeys::id},
        {"default", AttributeValueKeys::isDefault},
        {"hidden", AttributeValueKeys::hidden},
        {"alternateExternProductCode", AttributeValueKeys::alternateExternProductCode},
        {"carttagcoverpaper", AttributeValueKeys::carttagcoverpaper},
        {"carttag", AttributeValueKeys::carttag},
        {"framewidth", AttributeValueKeys::framewidth},
        {"cartkey", AttributeValueKeys::cartkey},
        {"color", AttributeValueKeys::color},
        {"priceaddperproduct", AttributeValueKeys::priceaddperproduct},
        {"priceaddperpage", AttributeValueKeys::priceaddperpage},
        {"priceaddperbox", AttributeValueKeys::priceaddperbox},
        {"paperwidth", AttributeValueKeys::paperwidth},
        {"intvalue", AttributeValueKeys::intvalue},
        {"className", AttributeValueKeys::className},
        {"texture", AttributeValueKeys::texture},
        {"embossingColors", AttributeValueKeys::embossingColors},
        {"productCode", AttributeValueKeys::productCode},
        {"fontfamily", AttributeValueKeys::fontfamily},
        {"pointsize", AttributeValueKeys::pointsize},
        {"pointsizedisplay", AttributeValueKeys::pointsizedisplay},
        {"maxboxcount", AttributeValueKeys::maxboxcount},
        {"min", AttributeValueKeys::minimum},
        {"step", AttributeValueKeys::step},
        {"max", AttributeValueKeys::maximum},
        {"size", AttributeValueKeys::size},
        {"marginTop", AttributeValueKeys::marginTop},
        {"marginBottom", AttributeValueKeys::marginBottom},
        {"maxChars", AttributeValueKeys::maxChars},
        {"checked", AttributeValueKeys::checked},
        {"ischeckboxattribute", AttributeValueKeys::ischeckboxattribute},
        {"photoPrintStyleWithoutFrame", AttributeValueKeys::photoPrintStyleWithoutFrame},
        {"photoPrintStylePolaroid", AttributeValueKeys::photoPrintStylePolaroid},
        {"photoPrintStyleWhiteFrame", AttributeValueKeys::photoPrintStyleWhiteFrame},
        {"photoStripStyleClassicWhite", AttributeValueKeys::photoStripStyleClassicWhite},
        {"photoStripStyleVintage", AttributeValueKeys::photoStripStyleVintage},
        {"photoStripStyleCustom", AttributeValueKeys::photoStripStyleCustom},
        {"startMonth", AttributeValueKeys::startMonth},
        {"startYear", AttributeValueKeys::startYear},
        {"language", AttributeValueKeys::language},
    };
    QCOMPARE(int(std::size(rows)), 40);
    QCOMPARE(AttributeValueKeys::allKeys().size(), 40);
    for (const ValueKeyRow &row : rows)
        QTest::addRow("round trip %s", row.text) << QString::fromLatin1(row.text) << row.key;
}

// Mirrors attributeKeyMapping() for attribute names. The wording of the logged message differs,
// which lets a reader of the log tell an unknown attribute from an unknown element.
void TestProductAttributes::valueKeyMapping()
{
    QFETCH(QString, name);
    QFETCH(AttributeValueKey, key);
    LogCapture log;
    const AttributeValueKey mapped = attributeValueKeyFromXml(name);
    QCOMPARE(mapped.name(), key.name());
    if (key.isNull()) {
        QVERIFY(log.contains("attributeValueKey from XML could not be mapped: " + name, QtDebugMsg));
        return;
    }
    QVERIFY(log.lines().isEmpty());
    QCOMPARE(attributeValueKeyFromXml(mapped.text()).name(), key.name());
}

// Follows whole elements through fromXml(): a known element with one unknown attribute, an unknown
// element, and a null element. Known attributes are kept, unknown ones are logged and dropped, and
// an unknown element name discards everything.
void TestProductAttributes::optionElementReading()
{
    LogCapture log;
    const AttributeValue box =
        option(R"(<embossingBox id="two" maxBoxCount="3" priceaddperbox=" 2.00@CHF;1.45@EUR " bogus="1"/>)");
    QCOMPARE(box.attributeKey().name(), ProductAttribute::embossingBox.name());
    // Four attributes go in and three come out: id, maxBoxCount and priceaddperbox are stored,
    // while bogus is left out without spoiling the rest.
    QCOMPARE(box.values().size(), 3);
    // Values are stored as the text from the XML, so this is the string "3" and not a number.
    // Converting is left to the typed accessors.
    QCOMPARE(box.value(AttributeValueKeys::maxboxcount), QVariant(QStringLiteral("3")));
    // The blanks around the price list survive, so code that splits or parses a stored value has
    // to deal with them itself.
    QCOMPARE(box.value(AttributeValueKeys::priceaddperbox), QVariant(QStringLiteral(" 2.00@CHF;1.45@EUR ")));
    QCOMPARE(box.id(), QStringLiteral("two"));
    QVERIFY(log.contains("attributeValueKey from XML could not be mapped: bogus"));

    const AttributeValue unknown = option(R"(<mousepad id="x"/>)");
    QVERIFY(unknown.isNull());
    // The id of the unknown element is not kept either, so a null value carries no leftovers.
    QVERIFY(unknown.values().isEmpty());
    QVERIFY(log.contains("attribute from XML could not be mapped: mousepad"));

    QVERIFY(AttributeValue().isNull());
    QCOMPARE(AttributeValue().id(), QString());
    // A null element is accepted as input and gives a null value, so callers need not test for it
    // first.
    QVERIFY(AttributeValue::fromXml(QDomElement()).isNull());

    // Checks that a value can travel inside a QVariant and come out equal, which needs the type to
    // be known to Qt's meta-type system and to have an equality operator.
    const QVariant variant = QVariant::fromValue(box);
    QVERIFY(variant.value<AttributeValue>() == box);
}

// Six digits mean an opaque colour. With eight digits the first pair is the alpha: "#80112233"
// gives alpha 0x80, red 0x11, green 0x22 and blue 0x33. Other lengths, non-hexadecimal digits and
// a missing or empty attribute fall back to opaque white.
void TestProductAttributes::color_data()
{
    QTest::addColumn<QString>("xml");
    QTest::addColumn<QColor>("color");
    QTest::newRow("six digits") << R"(<endleaf id="w" color="#FFFFFF"/>)" << QColor(255, 255, 255, 255);
    QTest::newRow("six digits black") << R"(<endleaf id="b" color="#000000"/>)" << QColor(0, 0, 0, 255);
    QTest::newRow("eight digits") << R"(<endleaf id="w" color="#7FFFFFFF"/>)" << QColor(255, 255, 255, 0x7F);
    QTest::newRow("eight digits colour")
        << R"(<endleaf id="w" color="#80112233"/>)" << QColor(0x11, 0x22, 0x33, 0x80);
    QTest::newRow("three digits") << R"(<endleaf id="w" color="#FFF"/>)" << QColor(Qt::white);
    QTest::newRow("not hexadecimal") << R"(<endleaf id="w" color="#GGGGGG"/>)" << QColor(Qt::white);
    QTest::newRow("absent") << R"(<endleaf id="w"/>)" << QColor(Qt::white);
    QTest::newRow("empty") << R"(<endleaf id="w" color=""/>)" << QColor(Qt::white);
    QTest::newRow("too long") << R"(<endleaf id="w" color="#1122334455"/>)" << QColor(Qt::white);
}

void TestProductAttributes::color()
{
    QFETCH(QString, xml);
    QFETCH(QColor, color);
    const QColor read = option(xml).color();
    // QColor's equality also looks at the colour model, so color() has to return an RGB colour.
    // The same shade stored as HSV would fail.
    QCOMPARE(read, color);
    QCOMPARE(read.alpha(), color.alpha());
}

// The text is split at semicolons and empty pieces stay in place, so "black;;gold" gives three
// entries. A missing attribute gives a list with one empty string, not an empty list, so testing
// the list with isEmpty() does not reveal that no colours were given.
void TestProductAttributes::embossingColors_data()
{
    QTest::addColumn<QString>("xml");
    QTest::addColumn<QStringList>("colors");
    QTest::newRow("five")
        << R"(<coverMaterial id="a" embossingColors="black;gold;white;silver;transparent"/>)"
        << QStringList{"black", "gold", "white", "silver", "transparent"};
    QTest::newRow("empty piece kept")
        << R"(<coverMaterial id="a" embossingColors="black;;gold"/>)" << QStringList{"black", "", "gold"};
    QTest::newRow("absent") << R"(<coverMaterial id="a"/>)" << QStringList{""};
}

void TestProductAttributes::embossingColors()
{
    QFETCH(QString, xml);
    QFETCH(QStringList, colors);
    QCOMPARE(option(xml).embossingColors(), colors);
}

// Times and Arial are replaced by other families. For Times the rows show that surrounding blanks
// and letter case do not matter. The whole name has to match, though: "Times New Roman" begins
// with a replaced name and still passes through unchanged.
void TestProductAttributes::embossingFont_data()
{
    QTest::addColumn<QString>("xml");
    QTest::addColumn<QString>("family");
    QTest::addColumn<int>("pointSize");
    QTest::newRow("Times with blanks") << R"(<embossingFont id="t" fontFamily=" Times " pointSize="19"/>)"
                                       << "DiethelmARA" << 19;
    QTest::newRow("TIMES") << R"(<embossingFont id="t" fontfamily="TIMES" pointsize="12"/>)"
                           << "DiethelmARA" << 12;
    QTest::newRow("Arial") << R"(<embossingFont id="a" fontFamily="Arial" pointSize="14"/>)"
                           << "Normal Grotesk FSL" << 14;
    QTest::newRow("other family") << R"(<embossingFont id="c" fontFamily="Courier" pointSize="10"/>)"
                                  << "Courier" << 10;
    QTest::newRow("Times New Roman stays")
        << R"(<embossingFont id="c" fontFamily="Times New Roman" pointSize="9"/>)"
        << "Times New Roman" << 9;
}

void TestProductAttributes::embossingFont()
{
    QFETCH(QString, xml);
    QFETCH(QString, family);
    QFETCH(int, pointSize);
    const QFont font = option(xml).embossingFont();
    // QFont::family() returns the family that was asked for, not the one the system picks, so the
    // fonts need not be installed where the test runs.
    QCOMPARE(font.family(), family);
    QCOMPARE(font.pointSize(), pointSize);
    QVERIFY(!font.italic());
    QCOMPARE(font.weight(), QFont::Normal);
}

// Each row sets all four flags, so it also proves that an option does not switch on a flag that
// belongs to another kind. The rules differ: some flags look at the element name as well as the
// id, while the barcode flag goes by the id.
void TestProductAttributes::optionFlags_data()
{
    QTest::addColumn<QString>("xml");
    QTest::addColumn<bool>("rotated");
    QTest::addColumn<bool>("noBarcode");
    QTest::addColumn<bool>("normalBackside");
    QTest::addColumn<bool>("enhancementOn");

    QTest::newRow("default orientation")
        << R"(<orientation id="portrait" default="1"/>)" << false << false << false << false;
    QTest::newRow("other orientation")
        << R"(<orientation id="landscape"/>)" << true << false << false << false;
    // "0" counts the same as a missing attribute. An orientation is rotated unless it is marked
    // default="1", while the coating below has no default either and is not rotated, because it is
    // no orientation.
    QTest::newRow("orientation default 0")
        << R"(<orientation id="landscape" default="0"/>)" << true << false << false << false;
    QTest::newRow("coating") << R"(<coating id="matt"/>)" << false << false << false << false;
    QTest::newRow("no-barcode") << R"(<barcode id="no-barcode"/>)" << false << true << false << false;
    // The element here is a coating, yet the flag is set: the id alone decides. Its letter case
    // matters, as the row with the id in capitals shows.
    QTest::newRow("no-card-barcode on coating")
        << R"(<coating id="no-card-barcode"/>)" << false << true << false << false;
    QTest::newRow("no-cube-barcode") << R"(<giftBox id="no-cube-barcode"/>)" << false << true << false
                                     << false;
    QTest::newRow("barcode in capitals")
        << R"(<barcode id="NO-BARCODE"/>)" << false << false << false << false;
    QTest::newRow("normal backside") << R"(<backside id="normal"/>)" << false << false << true << false;
    // Counterpart to the row above: the id "normal" means a normal backside only on a backside
    // element.
    QTest::newRow("normal coating") << R"(<coating id="normal"/>)" << false << false << false << false;
    QTest::newRow("enhancement on") << R"(<serverImageEnhancement id="serverImageEnhancement-true"/>)"
                                    << false << false << false << true;
    QTest::newRow("enhancement off") << R"(<serverImageEnhancement id="serverImageEnhancement-false"/>)"
                                     << false << false << false << false;
}

void TestProductAttributes::optionFlags()
{
    QFETCH(QString, xml);
    QFETCH(bool, rotated);
    QFETCH(bool, noBarcode);
    QFETCH(bool, normalBackside);
    QFETCH(bool, enhancementOn);
    const AttributeValue value = option(xml);
    // Rows that expect four false flags could otherwise pass without any option having been read,
    // for example after a typing error in the XML or in the element name.
    QVERIFY(!value.isNull());
    QCOMPARE(value.isRotatedOrientation(), rotated);
    QCOMPARE(value.isNoBarcode(), noBarcode);
    QCOMPARE(value.isNormalBackside(), normalBackside);
    QCOMPARE(value.isServerImageEnhancementOn(), enhancementOn);
}

// Expected values are given in the order min, step, max. The three attributes count only as a set:
// with max missing, the given min="2" and step="2" are ignored and the result is 1, 1, -1. Once
// all three are there each is converted by itself, so min="x" becomes 0 while step and max keep
// their values.
void TestProductAttributes::orderQuantity_data()
{
    QTest::addColumn<QString>("xml");
    QTest::addColumn<OrderQuantity>("quantity");
    QTest::newRow("all three") << R"(<orderQuantity id="q" min="2" step="2" max="20" default="1"/>)"
                               << OrderQuantity{2, 2, 20};
    QTest::newRow("no max") << R"(<orderQuantity id="q" min="2" step="2" default="1"/>)"
                            << OrderQuantity{1, 1, -1};
    QTest::newRow("none") << R"(<orderQuantity id="q"/>)" << OrderQuantity{1, 1, -1};
    QTest::newRow("not a number") << R"(<orderQuantity id="q" min="x" step="1" max="5"/>)"
                                  << OrderQuantity{0, 1, 5};
    // Here -1 is read from the XML like any other number. The result equals the fallback, so
    // callers cannot tell the two cases apart.
    QTest::newRow("catalogue form") << R"(<orderQuantity id="q" min="1" step="1" max="-1" hidden="1"/>)"
                                    << OrderQuantity{1, 1, -1};
}

void TestProductAttributes::orderQuantity()
{
    QFETCH(QString, xml);
    QFETCH(OrderQuantity, quantity);
    const OrderQuantity read = option(xml).orderQuantity();
    // Comparing the parts one by one makes a failure name the part that differs.
    QCOMPARE(read.min, quantity.min);
    QCOMPARE(read.step, quantity.step);
    QCOMPARE(read.max, quantity.max);
}

// Exactly two pieces, width and then height, make a size. One piece, three pieces or no attribute
// give QSize(-1, -1), for which isValid() is false. A piece that is not a number becomes 0
// instead, so "abc;297" gives QSize(0, 297): isValid() accepts it, and only isEmpty() reveals it.
void TestProductAttributes::size_data()
{
    QTest::addColumn<QString>("xml");
    QTest::addColumn<QSize>("size");
    QTest::newRow("two pieces") << R"(<size id="a4" size="210;297"/>)" << QSize(210, 297);
    QTest::newRow("absent") << R"(<size id="a4"/>)" << QSize(-1, -1);
    QTest::newRow("no separator") << R"(<size id="a4" size="210"/>)" << QSize(-1, -1);
    QTest::newRow("three pieces") << R"(<size id="a4" size="1;2;3"/>)" << QSize(-1, -1);
    QTest::newRow("not a number") << R"(<size id="a4" size="abc;297"/>)" << QSize(0, 297);
}

void TestProductAttributes::size()
{
    QFETCH(QString, xml);
    QFETCH(QSize, size);
    QCOMPARE(option(xml).size(), size);
}

// Building a value from a key alone describes a check box that is not ticked. No XML is involved,
// so the constructor itself has to supply the id and the check box mark.
void TestProductAttributes::uncheckedCheckBoxValue()
{
    const AttributeValue value(ProductAttribute::eBook);
    QCOMPARE(value.attributeKey().name(), ProductAttribute::eBook.name());
    QCOMPARE(value.id(), QStringLiteral("not-checked"));
    QCOMPARE(value.value(AttributeValueKeys::ischeckboxattribute), QVariant(QStringLiteral("1")));
    // Two entries and no more: any further default added to the constructor shows up here.
    QCOMPARE(value.values().size(), 2);
}

// Names are looked up without regard to letter case, and the id comes out in its fixed spelling.
// The short form "polaroid" is not accepted for "photoPrintStylePolaroid" and leaves the id empty.
void TestProductAttributes::styleValues_data()
{
    QTest::addColumn<bool>("strip");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("id");
    QTest::newRow("white frame in capitals") << false << "PHOTOPRINTSTYLEWHITEFRAME"
                                             << "photoPrintStyleWhiteFrame";
    QTest::newRow("polaroid in capitals") << false << "PHOTOPRINTSTYLEPOLAROID"
                                          << "photoPrintStylePolaroid";
    QTest::newRow("strip in lower case") << true << "photostripstylevintage"
                                         << "photoStripStyleVintage";
    QTest::newRow("unknown") << false << "polaroid"
                             << "";
}

void TestProductAttributes::styleValues()
{
    QFETCH(bool, strip);
    QFETCH(QString, name);
    QFETCH(QString, id);
    const AttributeValue value =
        strip ? AttributeValue::photoStripStyle(name) : AttributeValue::photoPrintStyle(name);
    // The key is set even when the name is unknown, so an empty id, not a missing key, is the sign
    // of an unknown style.
    QCOMPARE(value.attributeKey().name(),
             (strip ? ProductAttribute::photoStripStyle : ProductAttribute::photoPrintStyle).name());
    QCOMPARE(value.id(), id);
}

// The two kinds of option build their file name differently. An advent calendar style uses its
// texture, so "adventcalstyle_05" becomes "adventcalstyle_05_open.png". A cover material uses its
// id, so "silk-red" becomes "silk-red.jpg", but it still needs a texture attribute before it gets
// a path.
void TestProductAttributes::texturePath_data()
{
    QTest::addColumn<QString>("xml");
    QTest::addColumn<QString>("folder"); // "resources", "update" or "" (no path)
    QTest::addColumn<QString>("name");

    QTest::newRow("advent style present") << R"(<adventCalendarStyle id="s5" texture="adventcalstyle_05"/>)"
                                          << "resources"
                                          << "adventCalendarStyles/adventcalstyle_05_open.png";
    // No such file was created in the resource folder, so the path moves to the update folder. It
    // is returned although nothing is there yet.
    QTest::newRow("advent style missing") << R"(<adventCalendarStyle id="s6" texture="adventcalstyle_06"/>)"
                                          << "update"
                                          << "adventCalendarStyles/adventcalstyle_06_open.png";
    QTest::newRow("advent style without texture") << R"(<adventCalendarStyle id="s5"/>)"
                                                  << ""
                                                  << "";
    QTest::newRow("cover material present") << R"(<coverMaterial id="silk-red" texture="silk"/>)"
                                            << "resources"
                                            << "materialCovers/silk-red.jpg";
    QTest::newRow("cover material missing") << R"(<coverMaterial id="linen-blue" texture="linen"/>)"
                                            << "update"
                                            << "materialCovers/linen-blue.jpg";
    QTest::newRow("cover material without texture") << R"(<coverMaterial id="silk-red"/>)"
                                                    << ""
                                                    << "";
    QTest::newRow("texture without id") << R"(<coverMaterial texture="silk"/>)"
                                        << ""
                                        << "";
    // The name is taken from the XML and joined to a folder, so a name that could point elsewhere
    // gives no path at all. This row and those below cover slashes, a backslash and a bare "..".
    QTest::newRow("advent texture with folder")
        << R"(<adventCalendarStyle texture="../../adventcalstyle_05"/>)"
        << ""
        << "";
    QTest::newRow("advent texture with slash") << R"(<adventCalendarStyle texture="a/adventcalstyle_05"/>)"
                                               << ""
                                               << "";
    QTest::newRow("advent texture with backslash") << R"(<adventCalendarStyle texture="a\b"/>)"
                                                   << ""
                                                   << "";
    QTest::newRow("cover id leaving the folder")
        << R"(<coverMaterial id="../../../etc/passwd" texture="silk"/>)"
        << ""
        << "";
    QTest::newRow("cover id with dots") << R"(<coverMaterial id=".." texture="silk"/>)"
                                        << ""
                                        << "";
}

void TestProductAttributes::texturePath()
{
    QFETCH(QString, xml);
    QFETCH(QString, folder);
    QFETCH(QString, name);
    const QString path = option(xml).texturePath();
    // An empty folder column means that the accessor must return an empty string, not a folder
    // without a file name.
    if (folder.isEmpty()) {
        QCOMPARE(path, QString());
        return;
    }
    const QString root =
        folder == QLatin1String("resources") ? resourcesDirectory() : productUpdateDirectory(false);
    QCOMPARE(path, root + name);
    // Rows for the update folder require the file to be absent. That shows the accessor did not
    // choose the folder because it found the picture there.
    QCOMPARE(QFile::exists(path), folder == QLatin1String("resources"));
}

// The class uses Q_OBJECT inside a .cpp file, so its generated meta-object code has to be included
// below. Without that include the program does not link.
VELMORA_TEST_MAIN(TestProductAttributes)
#include "tst_productattributes.moc"
