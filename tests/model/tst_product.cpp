// Products read from catalogue files: the reader's edge cases, the property list, default and
// visible options, the kind texts.
#include "LogCapture.h"
#include "TestMain.h"

#include "core/Storable.h"
#include "core/UserDefault.h"
#include "model/Product.h"
#include "util/LocalisationUtilities.h"

#include <QFile>
#include <QFileInfo>
#include <QMetaProperty>
#include <QTemporaryDir>

#include <functional>
#include <limits>
#include <memory>

using velmora::test::LogCapture;

namespace {

using Getter = std::function<QVariant(const Product &)>;

// A whole product as the catalogue writes it.
const char kFullProduct[] = R"(<?xml version="1.0" encoding="UTF-8"?>
<product id="Panorama" productgroup="premium" marketingType="books" type="book" sort="1001.5">
  <title><de>Panorama Buch</de><en>Panorama book</en><fr>Livre panorama</fr></title>
  <description><de>Beschreibung</de><en>Description</en></description>
  <price>
    <baseprice>49.90@CHF;39.90@EUR</baseprice>
    <taxValue>3.70@CHF;7.00@EUR</taxValue>
    <scaleprice from="10" to="19">45.00@CHF;35.00@EUR</scaleprice>
  </price>
  <minImageResolution>150.5</minImageResolution>
  <useTemplate>1</useTemplate>
  <useAutoFill>true</useAutoFill>
  <keepSheetOrder>0</keepSheetOrder>
  <productDisabled>false</productDisabled>
  <themePackKey>PAN</themePackKey>
  <externProductCode>HC.KB.S.Q</externProductCode>
  <attributes>
    <coating id="matt" default="1" carttag="matt"/>
    <coating id="glossy" carttag="glossy"/>
    <orderQuantity id="q" min="2" step="2" max="20" default="1" hidden="1"/>
  </attributes>
  <sheets>
    <sheet type="cover">
      <dimensions><width>620.5</width><height>310</height>
        <cropbox><left>10</left><top>11</top><width>600</width><height>290.25</height></cropbox>
      </dimensions>
      <magneticGrid><top>1</top><left>2</left><right>3</right><bottom>4</bottom><gap>5.5</gap><cols>3</cols><rows>2</rows></magneticGrid>
      <cover><basespinewidth>5.25</basespinewidth></cover>
      <shapeId>RoundedRectPath</shapeId>
    </sheet>
    <sheet type="page">
      <dimensions><width>300</width><height>300</height>
        <cropbox><left>3</left><top>4</top><width>294</width><height>292</height></cropbox>
      </dimensions>
      <magneticGrid><top>6</top><left>7</left><right>8</right><bottom>9</bottom><gap>10</gap><cols>4</cols><rows>5</rows></magneticGrid>
      <page><default>26</default><min>24</min><max>160</max><step>2</step><stepprice>1.50@CHF;1.20@EUR</stepprice></page>
    </sheet>
  </sheets>
</product>
)";

// Pastes children and root attributes in as raw XML without escaping, so callers pass well-formed
// text. The default root carries the five attributes whose absence the reader logs (see
// missingAttributes()), so tests that expect an empty log can use it as it is.
QString wrapped(const QString &children,
                const QString &rootAttributes =
                    QStringLiteral(R"(id="p" productgroup="g" marketingType="books" type="book" sort="1")"))
{
    // The two-argument arg() fills both places in one pass. Chained calls would replace a "%1"
    // inside the attributes or children a second time.
    return QStringLiteral("<product %1>%2</product>").arg(rootAttributes, children);
}

} // namespace

// Lets a std::function travel through a QTest column and QFETCH. The macro specialises a Qt
// template, so it has to stand at global scope, after the unnamed namespace that holds the alias.
Q_DECLARE_METATYPE(Getter)

class TestProduct : public QObject
{
    Q_OBJECT
private slots:
    // Qt Test finds these slots by name through the meta object: initTestCase() runs once, init()
    // before each test function and each data row, and a slot ending in _data fills the table for
    // the slot without that ending. Renaming one of a pair separates the test from its rows.
    void initTestCase();
    void init();

    void fullProduct();
    void propertyList_data();
    void propertyList();

    void otherDocumentElements_data();
    void otherDocumentElements();
    void missingAttributes_data();
    void missingAttributes();
    void marketingType_data();
    void marketingType();
    void titles_data();
    void titles();
    void booleans_data();
    void booleans();
    void scalePrices();
    void sheets_data();
    void sheets();
    void unreadableNumbers();
    void countsBeyondTheBounds_data();
    void countsBeyondTheBounds();
    void unknownOptionsAreSkipped();
    void productTypes_data();
    void productTypes();

    void defaultAttributeValue_data();
    void defaultAttributeValue();
    void visibleAttributeKeys_data();
    void visibleAttributeKeys();
    void findAttributeValue();

private:
    // Writes the XML as a catalogue file, reads it back as the product manager does.
    std::unique_ptr<Product> readFile(const QString &xml,
                                      const QString &fileName = QStringLiteral("1001_test.xml"));

    // Shared by the whole test object and deleted with it. Most reads use the default file name,
    // so one read's file replaces the previous one's.
    QTemporaryDir mFolder;
};

void TestProduct::initTestCase()
{
    // Creating a temporary folder can fail. A failure here makes Qt Test skip the test functions,
    // instead of letting each fail later on a null product.
    QVERIFY(mFolder.isValid());
}

void TestProduct::init()
{
    // Currency and language are static settings that outlive a test, and titles() changes the
    // language. Setting both before every row keeps the results independent of the order of the
    // tests. With CHF current, "49.90@CHF;39.90@EUR" shows as "CHF 49.90".
    UserDefault::setCurrentCurrencyId(QStringLiteral("CHF"));
    LocalisationUtilities::setCurrentLanguageCodeForTesting(QStringLiteral("de"));
}

// Returns null only when the file can't be written or reopened. XML that doesn't parse still gives
// a product, built from a null document element, and otherDocumentElements() relies on that. The
// caller owns the result.
std::unique_ptr<Product> TestProduct::readFile(const QString &xml, const QString &fileName)
{
    const QString path = mFolder.filePath(fileName);
    QFile file(path);
    // The open must come first in the condition: when it fails, the write is not tried. write()
    // reports an error as -1, so an empty document with 0 bytes written passes.
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(xml.toUtf8()) < 0)
        return nullptr;
    // Closing flushes the buffered bytes to disk and frees the QFile for the second open(), which
    // fails on a file that is still open.
    file.close();
    if (!file.open(QIODevice::ReadOnly))
        return nullptr;
    QDomDocument document;
    // The raw bytes are handed over, not a decoded string, so the document goes through the same
    // byte-level parsing as a file on disk. After a parse error the document has no root and
    // documentElement() is null.
    Storable::parseDocument(file.readAll(), &document);
    // baseName() cuts at the first dot, so "1005_x.v2.xml" arrives as "1005_x". The reader puts
    // this name into its log messages.
    return std::make_unique<Product>(document.documentElement(), QFileInfo(path).baseName());
}

// Reads one document with every part filled in and checks each value. Numbers differ between cover
// and page where possible, so a value taken from the wrong sheet shows up.
void TestProduct::fullProduct()
{
    // The capture has to exist before readFile(), because the messages are written while the
    // product is being read.
    LogCapture log;
    const auto product =
        readFile(QString::fromUtf8(kFullProduct), QStringLiteral("1001_Premium_Panorama.xml"));
    QVERIFY(product);
    // On failure the captured messages themselves become the failure text, which names the element
    // the reader complained about.
    QVERIFY2(log.lines().isEmpty(), qPrintable(log.texts().join('\n')));

    QCOMPARE(product->productId(), QStringLiteral("Panorama"));
    QCOMPARE(product->productType(), Product::ProductType::Book);
    QVERIFY(product->hasSeparateCover());
    QCOMPARE(product->group(), QStringLiteral("premium"));
    QCOMPARE(product->marketingType(), QStringLiteral("books"));
    // group() is the text of the productgroup attribute, while productGroup() is a pointer that
    // stays null until setProductGroup() is called. Reading a file doesn't set it.
    QCOMPARE(product->productGroup(), nullptr);
    QCOMPARE(product->title(), QStringLiteral("Panorama Buch"));
    QCOMPARE(product->description(), QStringLiteral("Beschreibung"));
    QCOMPARE(product->sortNumber(), 1001.5);
    QCOMPARE(product->basePrice().toString(), QStringLiteral("CHF 49.90"));
    QCOMPARE(product->taxValue().value(), 3.7);
    QCOMPARE(product->minImageResolution(), 150.5);
    // The four flags are written as "1", "true", "0" and "false", so both spellings of each state
    // are covered here. booleans() covers the odd ones.
    QVERIFY(product->useTemplate());
    QVERIFY(product->useAutoFill());
    QVERIFY(!product->keepSheetOrder());
    QVERIFY(!product->productDisabled());
    QCOMPARE(product->themePackKey(), QStringLiteral("PAN"));
    QCOMPARE(product->externProductCode(), QStringLiteral("HC.KB.S.Q"));
    QCOMPARE(product->pageCountDefault(), 26);
    QCOMPARE(product->pageCountMin(), 24);
    QCOMPARE(product->pageCountMax(), 160);
    QCOMPARE(product->pageCountStep(), 2);
    QCOMPARE(product->stepPrice().value(), 1.5);
    // The limits come from min, step and max of the orderQuantity option. Its default="1" marks
    // the default option value and is not a quantity. The extra parentheses keep the macro from
    // splitting the braces at their commas.
    QCOMPARE(product->orderQuantity(), (OrderQuantity{2, 2, 20}));
    // The size comes from the width and height directly under dimensions, not from those in the
    // nested cropbox: 620.5 here against 600 in the crop box.
    QCOMPARE(product->coverSize(), QSizeF(620.5, 310));
    QCOMPARE(product->coverCropBox(), QRectF(10, 11, 600, 290.25));
    QCOMPARE(product->pageSize(), QSizeF(300, 300));
    QCOMPARE(product->pageCropBox(), QRectF(3, 4, 294, 292));
    QCOMPARE(product->baseSpineWidth(), 5.25);
    QCOMPARE(product->coverShapeId(), QStringLiteral("RoundedRectPath"));
    // The page sheet has no shapeId, so the result is an empty string and the cover's
    // "RoundedRectPath" doesn't leak into it.
    QCOMPARE(product->pageShapeId(), QString());

    const MagneticGridDefinition cover = product->coverMagneticGrid();
    QCOMPARE(cover.top, 1.0);
    QCOMPARE(cover.left, 2.0);
    QCOMPARE(cover.right, 3.0);
    QCOMPARE(cover.bottom, 4.0);
    QCOMPARE(cover.gap, 5.5);
    QCOMPARE(cover.columns, 3);
    QCOMPARE(cover.rows, 2);
    // The grid in the file names no colour, so the definition keeps its default.
    QCOMPARE(cover.color, MagneticGridDefinition::defaultColor());
    const MagneticGridDefinition page = product->pageMagneticGrid();
    QCOMPARE(page.top, 6.0);
    QCOMPARE(page.gap, 10.0);
    QCOMPARE(page.columns, 4);
    QCOMPARE(page.rows, 5);

    QCOMPARE(product->scalePrices().size(), 1);
    QCOMPARE(product->scalePrices().first().from, 10);
    QCOMPARE(product->scalePrices().first().to, 19);
    // The scale price holds both currencies like the base price, and value() gives the amount in
    // the current one: 45.00 for CHF, not 35.00 for EUR.
    QCOMPARE(product->scalePrices().first().price.value(), 45.0);

    QCOMPARE(product->attributeValues(ProductAttribute::coating).size(), 2);
    QCOMPARE(product->attributeValues(ProductAttribute::coating).at(1).id(), QStringLiteral("glossy"));
    QVERIFY(product->attributeValues(ProductAttribute::endleaf).isEmpty());
    // Keys are counted once per option, not per value: two coating elements and one orderQuantity
    // make 2. The hidden orderQuantity counts too, unlike in visibleAttributeKeys().
    QCOMPARE(product->attributeKeys().size(), 2);
}

// Each row ties a property's place in the class to its name and its C++ getter. propertyList()
// then checks the three against the meta object.
void TestProduct::propertyList_data()
{
    QTest::addColumn<int>("position"); // in declaration order
    QTest::addColumn<QString>("name");
    QTest::addColumn<Getter>("getter");

    // Counts up with each ROW, so the rows must follow the declaration order of the properties. A
    // row put in the wrong place shifts every later position and makes those rows fail as well.
    int position = 0;
// Uses one token for the row tag, the expected property name and the getter call, so the three
// can't drift apart. fromValue() keeps the getter's exact return type, which propertyList()
// compares with the property's type.
#define ROW(property)                                                                                        \
    QTest::newRow(#property) << position++ << #property                                                      \
                             << Getter([](const Product &p) { return QVariant::fromValue(p.property()); })
    ROW(productId);
    ROW(productType);
    ROW(group);
    ROW(marketingType);
    ROW(productGroup);
    ROW(title);
    ROW(description);
    ROW(sortNumber);
    ROW(basePrice);
    ROW(taxValue);
    ROW(minImageResolution);
    ROW(useTemplate);
    ROW(useAutoFill);
    ROW(keepSheetOrder);
    ROW(productDisabled);
    ROW(themePackKey);
    ROW(externProductCode);
    ROW(pageCountDefault);
    ROW(pageCountMin);
    ROW(pageCountMax);
    ROW(pageCountStep);
    ROW(stepPrice);
    ROW(orderQuantity);
    ROW(pageShapeId);
    ROW(coverShapeId);
#undef ROW
}

void TestProduct::propertyList()
{
    QFETCH(int, position);
    QFETCH(QString, name);
    QFETCH(Getter, getter);
    const auto product = readFile(QString::fromUtf8(kFullProduct));
    QVERIFY(product);
    // Gives productGroup a real pointer; otherwise that row would just compare null with null. The
    // group is declared after the product and so goes out of scope first, while the product it
    // lists still exists.
    ProductGroup group(QStringLiteral("premium"), {product.get()});
    product->setProductGroup(&group);

    const QMetaObject *meta = product->metaObject();
    // Subtracting the offset leaves out inherited properties such as QObject's objectName. The
    // number matches the rows of propertyList_data(), so a new property needs both a row and a
    // higher count here.
    QCOMPARE(meta->propertyCount() - meta->propertyOffset(), 25);
    // Positions are relative to the class: row 0, productId, is the property at the offset itself.
    const QMetaProperty property = meta->property(meta->propertyOffset() + position);
    QCOMPARE(QString::fromLatin1(property.name()), name);
    QVERIFY(property.isReadable());
    QVERIFY(!property.isWritable());

    const QVariant expected = getter(*product);
    const QVariant read = product->property(name.toLatin1().constData());
    // Types are compared before values because QVariant can treat different numeric types as
    // equal, for example an int and a double. Without this line a property declared with the wrong
    // type could pass.
    QCOMPARE(read.metaType(), expected.metaType());
    QVERIFY2(read == expected, qPrintable(name));
    // The variant must carry the complete Price: the amounts of every currency, and the text for
    // the current one.
    if (name == QLatin1String("basePrice")) {
        QCOMPARE(read.value<Price>().amounts(), product->basePrice().amounts());
        QCOMPARE(read.value<Price>().toString(), QStringLiteral("CHF 49.90"));
    }
    // An enum property is usable by name only if the meta-object system knows the enum. These
    // checks cover the property's kind, its qualified type name and the lookup of that name in the
    // meta type registry.
    if (name == QLatin1String("productType")) {
        QVERIFY(property.isEnumType());
        QCOMPARE(QString::fromLatin1(property.typeName()), QStringLiteral("Product::ProductType"));
        QVERIFY(QMetaType::fromName("Product::ProductType").isValid());
    }
}

void TestProduct::otherDocumentElements_data()
{
    QTest::addColumn<QString>("xml");
    // Element names are case sensitive. With a capital P this is not a product element, so its id,
    // type and title are not read.
    QTest::newRow("Product")
        << R"(<Product id="p" productgroup="g" type="book"><title><en>T</en></title></Product>)";
    // A product nested in another root is not searched for; the document element itself has to be
    // the product.
    QTest::newRow("products") << R"(<products><product id="p" type="book" sort="3"/></products>)";
    // An empty file and a broken one both leave the document without a root, so the reader gets a
    // null element.
    QTest::newRow("empty file") << "";
    QTest::newRow("unparsable file") << "<product id=";
}

// Pins the state of a product that was read from nothing. Every getter has to work and give its
// default.
void TestProduct::otherDocumentElements()
{
    QFETCH(QString, xml);
    LogCapture log;
    const auto product = readFile(xml);
    QVERIFY(product);
    // A foreign root is passed over silently: not even the messages about missing attributes
    // appear, though the null and foreign elements lack what a product needs.
    QVERIFY2(log.lines().isEmpty(), qPrintable(log.texts().join('\n')));
    QCOMPARE(product->productId(), QString());
    // Stays empty here. The fallback "books" applies to a product element without the attribute,
    // as missingAttributes() shows.
    QCOMPARE(product->marketingType(), QString());
    QCOMPARE(product->productType(), Product::ProductType::Unknown);
    QCOMPARE(product->title(), QString());
    QCOMPARE(product->sortNumber(), 0.0);
    QVERIFY(!product->basePrice().isValid());
    // Without an orderQuantity option the defaults are 1, 1 and -1 for the maximum.
    QCOMPARE(product->orderQuantity(), (OrderQuantity{1, 1, -1}));
    // A size of -1 by -1 means that no dimensions were read. Dimensions that are present but empty
    // or unreadable give 0 by 0 instead, see unreadableNumbers().
    QCOMPARE(product->pageSize(), QSizeF(-1, -1));
    QCOMPARE(product->coverSize(), QSizeF(-1, -1));
    QCOMPARE(product->pageCropBox(), QRectF());
    QVERIFY(product->pageMagneticGrid().isEmpty());
    QVERIFY(product->attributeKeys().isEmpty());
    QVERIFY(!product->hasSeparateCover());
}

// Each row leaves out exactly one of the five root attributes, and the second column names it for
// the expected message.
void TestProduct::missingAttributes_data()
{
    QTest::addColumn<QString>("attributes");
    QTest::addColumn<QString>("missing");
    QTest::newRow("sort") << R"(id="p" productgroup="g" marketingType="books" type="book")"
                          << "sort";
    QTest::newRow("id") << R"(productgroup="g" marketingType="books" type="book" sort="1")"
                        << "id";
    QTest::newRow("productgroup") << R"(id="p" marketingType="books" type="book" sort="1")"
                                  << "productgroup";
    QTest::newRow("marketingType") << R"(id="p" productgroup="g" type="book" sort="1")"
                                   << "marketingType";
    QTest::newRow("type") << R"(id="p" productgroup="g" marketingType="books" sort="1")"
                          << "type";
}

void TestProduct::missingAttributes()
{
    QFETCH(QString, attributes);
    QFETCH(QString, missing);
    LogCapture log;
    // The second dot in the name shows that the message carries the base name up to the first dot,
    // "1005_x".
    const auto product = readFile(wrapped(QString(), attributes), QStringLiteral("1005_x.v2.xml"));
    QVERIFY(product);
    // Exactly one message: the four attributes that are present log nothing, and neither do the
    // absent child elements such as title, price or sheets.
    QCOMPARE(log.lines().size(), 1);
    QCOMPARE(log.lines().first().text,
             QStringLiteral("Product XML-Attribute is missing: <product %1=\"?\" /> in file: 1005_x")
                 .arg(missing));
    // The product is still usable after the message and falls back to fixed values: 0 for sort,
    // Unknown for type, "books" for marketingType.
    if (missing == QLatin1String("sort"))
        QCOMPARE(product->sortNumber(), 0.0);
    if (missing == QLatin1String("type"))
        QCOMPARE(product->productType(), Product::ProductType::Unknown);
    if (missing == QLatin1String("marketingType"))
        QCOMPARE(product->marketingType(), QStringLiteral("books"));
}

// An empty attribute also reads as "books", but without a message because the attribute is there.
// Other text is kept as written, including a trailing blank, and is not matched against the type:
// "calendars" stands beside type="book".
void TestProduct::marketingType_data()
{
    QTest::addColumn<QString>("value");
    QTest::addColumn<QString>("read");
    QTest::newRow("empty") << ""
                           << "books";
    QTest::newRow("trailing blank") << "wallpictures "
                                    << "wallpictures ";
    QTest::newRow("calendars") << "calendars"
                               << "calendars";
}

void TestProduct::marketingType()
{
    QFETCH(QString, value);
    QFETCH(QString, read);
    LogCapture log;
    const auto product = readFile(wrapped(
        QString(),
        QStringLiteral(R"(id="p" productgroup="g" marketingType="%1" type="book" sort="1")").arg(value)));
    QCOMPARE(product->marketingType(), read);
    QVERIFY(log.lines().isEmpty());
}

// The reader tries the current language first, then English, then gives an empty string.
void TestProduct::titles_data()
{
    QTest::addColumn<QString>("language");
    QTest::addColumn<QString>("children");
    QTest::addColumn<QString>("title");
    QTest::newRow("current language") << "de"
                                      << "<de>Buch</de><en>Book</en>"
                                      << "Buch";
    QTest::newRow("language missing") << "fr"
                                      << "<de>Buch</de><en>Book</en>"
                                      << "Book";
    // A language that occurs twice counts as not found: with two "de" entries neither "Buch" nor
    // "Fotobuch" is used and the English "Book" is taken.
    QTest::newRow("language twice") << "de"
                                    << "<de>Buch</de><de>Fotobuch</de><en>Book</en>"
                                    << "Book";
    // With neither French nor English present, the German text is not used as a substitute.
    QTest::newRow("neither") << "fr"
                             << "<de>Buch</de>"
                             << "";
    // The language element may lie deeper than directly under the title; it is found inside
    // another element too.
    QTest::newRow("nested") << "fr"
                            << "<group><fr>Livre</fr></group>"
                            << "Livre";
    QTest::newRow("empty") << "de"
                           << ""
                           << "";
}

void TestProduct::titles()
{
    QFETCH(QString, language);
    QFETCH(QString, children);
    QFETCH(QString, title);
    // Replaces the "de" set by init(), which restores it before the next row.
    LocalisationUtilities::setCurrentLanguageCodeForTesting(language);
    const auto product =
        readFile(wrapped(QStringLiteral("<title>%1</title><description>%1</description>").arg(children)));
    QCOMPARE(product->title(), title);
    QCOMPARE(product->description(), title);
}

// A text counts as false when it is empty, "0" or "false" in whatever case. Other text is true, so
// "no" reads as true.
void TestProduct::booleans_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("value");
    QTest::newRow("TRUE") << "TRUE" << true;
    QTest::newRow("no") << "no" << true;
    QTest::newRow("1") << "1" << true;
    QTest::newRow("False") << "False" << false;
    QTest::newRow("FALSE") << "FALSE" << false;
    QTest::newRow("0") << "0" << false;
    QTest::newRow("empty") << "" << false;
}

// Puts the same text into four flags, so they are shown to share one reading rule.
void TestProduct::booleans()
{
    QFETCH(QString, text);
    QFETCH(bool, value);
    const auto product =
        readFile(wrapped(QStringLiteral("<useTemplate>%1</useTemplate><useAutoFill>%1</useAutoFill>"
                                        "<keepSheetOrder>%1</keepSheetOrder>"
                                        "<productDisabled>%1</productDisabled>")
                             .arg(text)));
    QCOMPARE(product->useTemplate(), value);
    QCOMPARE(product->useAutoFill(), value);
    QCOMPARE(product->keepSheetOrder(), value);
    QCOMPARE(product->productDisabled(), value);
}

// Five scale prices go in and two come out. Dropped are the one from -1, the one to -2 and the one
// without a price. A range limit that is absent or unreadable is no reason to drop an entry; it
// becomes 0.
void TestProduct::scalePrices()
{
    LogCapture log;
    const auto product = readFile(
        wrapped(QStringLiteral(R"(<price><baseprice>10@CHF;8@EUR</baseprice><taxValue>1@CHF;1@EUR</taxValue>)"
                               R"(<scaleprice from="-1" to="9">9@CHF;7@EUR</scaleprice>)"
                               R"(<scaleprice from="1" to="-2">9@CHF;7@EUR</scaleprice>)"
                               R"(<scaleprice from="5" to="9"></scaleprice>)"
                               R"(<scaleprice>8@CHF;6@EUR</scaleprice>)"
                               R"(<scaleprice from="10" to="abc">7@CHF;5@EUR</scaleprice></price>)")));
    const QList<ScalePrice> prices = product->scalePrices();
    QCOMPARE(prices.size(), 2);
    // The entry without from and to, priced at 8.00, comes first because the list keeps the order
    // of the file.
    QCOMPARE(prices.at(0).from, 0);
    QCOMPARE(prices.at(0).to, 0);
    QCOMPARE(prices.at(0).price.value(), 8.0);
    QCOMPARE(prices.at(1).from, 10);
    // The text "abc" is not a number, so the upper limit is 0 while the lower one keeps its 10.
    QCOMPARE(prices.at(1).to, 0);
    QCOMPARE(product->basePrice().value(), 10.0);
    // Entries are dropped without a message, even the one whose price is empty.
    QVERIFY(log.lines().isEmpty());

    // A product without prices is still read; the empty required prices are logged.
    LogCapture withoutPrices;
    const auto unpriced = readFile(wrapped(QStringLiteral("<price/>")));
    QVERIFY(!unpriced->basePrice().isValid());
    QVERIFY(!unpriced->taxValue().isValid());
    // One message for the base price and one for the tax value. They depend on the price element
    // being there: a product without it logs nothing about prices, as the single message in
    // missingAttributes() shows.
    QCOMPARE(withoutPrices.countContaining("is invalid!!!!!! CHECK0"), 2);
}

// Each row holds the content of the sheets element and what should be read from it. The stepPrice
// column tells whether the price is valid, not its amount.
void TestProduct::sheets_data()
{
    QTest::addColumn<QString>("sheets");
    QTest::addColumn<QSizeF>("coverSize");
    QTest::addColumn<QSizeF>("pageSize");
    QTest::addColumn<double>("spine");
    QTest::addColumn<int>("pageCountMin");
    QTest::addColumn<bool>("stepPrice");
    QTest::addColumn<QString>("pageShape");
    QTest::addColumn<QString>("coverShape");

    const QString dims = QStringLiteral("<dimensions><width>100</width><height>50</height></dimensions>");
    // The type "Cover" matches neither "cover" nor "page", so size and spine width are not taken
    // over. Its shapeId still ends up as the page shape, since just the exact "cover" sends it to
    // the cover.
    QTest::newRow("Cover with a capital")
        << QStringLiteral(
               R"(<sheet type="Cover">%1<cover><basespinewidth>4</basespinewidth></cover><shapeId>EllipsePath</shapeId></sheet>)")
               .arg(dims)
        << QSizeF(-1, -1) << QSizeF(-1, -1) << 0.0 << 0 << false << "EllipsePath"
        << "";
    // The page size doesn't depend on a page element; without one the counts stay 0.
    QTest::newRow("page without page counts") << QStringLiteral(R"(<sheet type="page">%1</sheet>)").arg(dims)
                                              << QSizeF(-1, -1) << QSizeF(100, 50) << 0.0 << 0 << false << ""
                                              << "";
    // An empty step price leaves the price invalid, but the minimum of 20 beside it is still read.
    QTest::newRow("page with empty step price")
        << QStringLiteral(R"(<sheet type="page">%1<page><min>20</min><stepprice/></page></sheet>)").arg(dims)
        << QSizeF(-1, -1) << QSizeF(100, 50) << 0.0 << 20 << false << ""
        << "";
    QTest::newRow("cover without spine")
        << QStringLiteral(R"(<sheet type="cover">%1<shapeId>RectPath</shapeId></sheet>)").arg(dims)
        << QSizeF(100, 50) << QSizeF(-1, -1) << 0.0 << 0 << false << ""
        << "RectPath";
    // Spine width and size are read independently: 6.5 is taken although the size stays at -1 by
    // -1.
    QTest::newRow("cover without dimensions")
        << R"(<sheet type="cover"><cover><basespinewidth>6.5</basespinewidth></cover></sheet>)"
        << QSizeF(-1, -1) << QSizeF(-1, -1) << 6.5 << 0 << false << ""
        << "";
    // Sheets are found below other elements as well, here inside a part element.
    QTest::newRow("nested sheet")
        << QStringLiteral(
               R"(<part><sheet type="page">%1<page><min>8</min><stepprice>1@CHF;1@EUR</stepprice></page><shapeId>X</shapeId></sheet></part>)")
               .arg(dims)
        << QSizeF(-1, -1) << QSizeF(100, 50) << 0.0 << 8 << true << "X"
        << "";
}

void TestProduct::sheets()
{
    QFETCH(QString, sheets);
    QFETCH(QSizeF, coverSize);
    QFETCH(QSizeF, pageSize);
    QFETCH(double, spine);
    QFETCH(int, pageCountMin);
    QFETCH(bool, stepPrice);
    QFETCH(QString, pageShape);
    QFETCH(QString, coverShape);
    LogCapture log;
    const auto product = readFile(wrapped(QStringLiteral("<sheets>%1</sheets>").arg(sheets)));
    QCOMPARE(product->coverSize(), coverSize);
    QCOMPARE(product->pageSize(), pageSize);
    QCOMPARE(product->baseSpineWidth(), spine);
    QCOMPARE(product->pageCountMin(), pageCountMin);
    QCOMPARE(product->stepPrice().isValid(), stepPrice);
    QCOMPARE(product->pageShapeId(), pageShape);
    QCOMPARE(product->coverShapeId(), coverShape);
    // A step price is optional, so an empty one logs no complaint, unlike an empty base price in
    // scalePrices().
    QCOMPARE(log.countContaining("is invalid!!!!!!"), 0);
}

// Numbers that can't be read become 0, and a double never ends up as nan or infinite. The reader
// goes on with the elements that follow.
void TestProduct::unreadableNumbers()
{
    const auto product = readFile(
        wrapped(QStringLiteral(
                    R"(<minImageResolution>nan</minImageResolution><sheets>)"
                    R"(<sheet type="page"><dimensions><width>12,5</width><height>inf</height></dimensions>)"
                    R"(<magneticGrid><cols>abc</cols><rows>2.5</rows><gap>1e999</gap></magneticGrid>)"
                    R"(<page><min>x</min></page></sheet>)"
                    R"(<sheet type="cover"><dimensions/></sheet></sheets>)"),
                QStringLiteral(R"(id="p" productgroup="g" marketingType="books" type="book" sort="abc")")));
    QCOMPARE(product->sortNumber(), 0.0);
    QCOMPARE(product->minImageResolution(), 0.0);
    // The decimal comma makes "12,5" unreadable as a whole, so the width is 0 and not 12; "inf" is
    // refused as a height. The result is 0 by 0, not -1 by -1, because the dimensions element
    // exists.
    QCOMPARE(product->pageSize(), QSizeF(0, 0));
    QCOMPARE(product->pageMagneticGrid().columns, 0);
    // A count must be a whole number: "2.5" gives 0 and is not cut to 2.
    QCOMPARE(product->pageMagneticGrid().rows, 0);
    // 1e999 is beyond the range of a double and reads as 0 instead of infinity.
    QCOMPARE(product->pageMagneticGrid().gap, 0.0);
    QCOMPARE(product->pageCountMin(), 0);
    // An empty dimensions element is enough to turn the size from -1 by -1 into 0 by 0.
    QCOMPARE(product->coverSize(), QSizeF(0, 0));
    QCOMPARE(product->coverCropBox(), QRectF(0, 0, 0, 0));

    // Qt's text conversion accepts "nan" and "-inf" as valid doubles, so its success flag alone
    // doesn't filter them. A nan used as a sort number would compare false with everything and
    // break the ordering of products.
    for (const char *sort : {"nan", "-inf", "1e999"}) {
        const auto other = readFile(
            wrapped(QString(),
                    QStringLiteral(R"(id="p" productgroup="g" marketingType="books" type="book" sort="%1")")
                        .arg(QLatin1String(sort))));
        QCOMPARE(other->sortNumber(), 0.0);
    }
}

void TestProduct::countsBeyondTheBounds_data()
{
    // A new project makes a sheet for every page and the grid code a cell for every column and
    // row: catalogue files (downloaded updates too) ask for no more than the bounds.
    QTest::addColumn<QString>("page");
    QTest::addColumn<QString>("grid");
    QTest::addColumn<QList<int>>("pageCounts"); // default, minimum, maximum, step
    QTest::addColumn<QList<int>>("gridCounts"); // columns, rows

    // The maximum of 1000 pages and the 100 columns lie exactly on the bounds and are kept, so the
    // bounds are inclusive.
    QTest::newRow("within the bounds")
        << "<default>24</default><min>20</min><max>1000</max><step>2</step>"
        << "<cols>100</cols><rows>3</rows>" << QList<int>{24, 20, 1000, 2} << QList<int>{100, 3};
    // Values above a bound are lowered to it and not dropped: 1001 becomes 1000 and 101 becomes
    // 100. The step has the same bound as the page counts. 2147483647 still fits an int, so it
    // tests the bound and not a failed conversion.
    QTest::newRow("a billion pages") << "<default>1000000000</default><min>1001</min><max>2147483647</max>"
                                        "<step>5000</step>"
                                     << "<cols>2147483647</cols><rows>101</rows>"
                                     << QList<int>{1000, 1000, 1000, 1000} << QList<int>{100, 100};
    // Page counts below 0 stay as read (the page rules treat them); grid counts read as none.
    QTest::newRow("negative counts")
        << "<default>-24</default><min>-1</min><max>-2147483648</max><step>-2</step>"
        << "<cols>-3</cols><rows>-2147483648</rows>"
        << QList<int>{-24, -1, std::numeric_limits<int>::min(), -2} << QList<int>{0, 0};
}

// The same grid text goes into the page and the cover sheet, so the bounds are checked for both.
void TestProduct::countsBeyondTheBounds()
{
    QFETCH(QString, page);
    QFETCH(QString, grid);
    QFETCH(QList<int>, pageCounts);
    QFETCH(QList<int>, gridCounts);
    const auto product = readFile(wrapped(
        QStringLiteral(R"(<sheets><sheet type="page"><page>%1</page><magneticGrid>%2</magneticGrid></sheet>)"
                       R"(<sheet type="cover"><magneticGrid>%2</magneticGrid></sheet></sheets>)")
            .arg(page, grid)));
    QVERIFY(product);
    QCOMPARE(QList<int>({product->pageCountDefault(), product->pageCountMin(), product->pageCountMax(),
                         product->pageCountStep()}),
             pageCounts);
    QCOMPARE(QList<int>({product->pageMagneticGrid().columns, product->pageMagneticGrid().rows}), gridCounts);
    QCOMPARE(QList<int>({product->coverMagneticGrid().columns, product->coverMagneticGrid().rows}),
             gridCounts);
}

// An unknown option such as mousepad is skipped whole. For an unknown attribute of a known option
// just that attribute is skipped and the value is kept. Each case leaves a message.
void TestProduct::unknownOptionsAreSkipped()
{
    LogCapture log;
    const auto product = readFile(wrapped(QStringLiteral(
        R"(<attributes><mousepad id="m"/><coating id="matt" colour="red" default="1"/><coating id="glossy"/></attributes>)"
        R"(<themePackKey>K</themePackKey>)")));
    QCOMPARE(product->attributeKeys(), QList<ProductAttributeKey>{ProductAttribute::coating});
    QCOMPARE(product->attributeValues(ProductAttribute::coating).size(), 2);
    // The first coating holds 2 entries, id and default; colour is missing from them.
    QCOMPARE(product->attributeValues(ProductAttribute::coating).first().values().size(), 2);
    // Comes after the options in the file, which shows that reading continues past the unknown
    // ones.
    QCOMPARE(product->themePackKey(), QStringLiteral("K"));
    QVERIFY(log.contains("attribute from XML could not be mapped: mousepad"));
    QVERIFY(log.contains("attributeValueKey from XML could not be mapped: colour"));
}

// The order of the texts is the order of the enum values: the first, "book", is 1 and "photocard"
// is 17. A new type goes in at the place of its enum value. Text that matches no type gives 0.
void TestProduct::productTypes_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("value");
    QTest::addColumn<bool>("separateCover");
    const char *const texts[] = {"book",
                                 "softcoverbook",
                                 "materialcoverbook",
                                 "wired",
                                 "calendar",
                                 "booklet",
                                 "realphoto",
                                 "canvas",
                                 "cardfolded",
                                 "realphotoplus",
                                 "poster",
                                 "acryl",
                                 "aludibond",
                                 "forex",
                                 "flyer",
                                 "cup",
                                 "photocard",
                                 "flatbook",
                                 "flatbookplus",
                                 "realphotocalendar",
                                 "gift",
                                 "gallery",
                                 "photoprint",
                                 "photoprint-wood",
                                 "photostrip",
                                 "monthlyplannercalendar",
                                 "signature_flat",
                                 "cube_flat",
                                 "deskcalendar",
                                 "familyplannercalendar",
                                 "adventcalendar",
                                 "stylecalendar"};
    // Numbers of the types with a separate cover, counted from 1 in the list above: for example 7
    // is "realphoto" and 18 is "flatbook".
    const QList<int> separate = {1, 2, 3, 7, 10, 18, 19, 27, 28};
    int value = 1;
    for (const char *text : texts) {
        // addRow() takes a printf format, so the text is passed as an argument to "%s" and not as
        // the format itself.
        QTest::addRow("%s", text) << QString::fromLatin1(text) << value << separate.contains(value);
        ++value;
    }
    // Upper and lower case make no difference, but the text must otherwise match in full: a blank
    // inside or at the end, or a plural "books", gives 0.
    QTest::newRow("photoCard") << "photoCard" << 17 << false;
    QTest::newRow("PHOTOCARD") << "PHOTOCARD" << 17 << false;
    QTest::newRow("photo card") << "photo card" << 0 << false;
    QTest::newRow("cardFolded") << "cardFolded" << 9 << false;
    QTest::newRow("BOOK") << "BOOK" << 1 << true;
    QTest::newRow("plural") << "books" << 0 << false;
    QTest::newRow("blank") << "book " << 0 << false;
    QTest::newRow("empty") << "" << 0 << false;
}

// Checks the static conversion alone first, then the same text through a file, so a failure shows
// whether the conversion or the reading is at fault.
void TestProduct::productTypes()
{
    QFETCH(QString, text);
    QFETCH(int, value);
    QFETCH(bool, separateCover);
    QCOMPARE(int(Product::productTypeFromString(text)), value);
    const auto product = readFile(wrapped(
        QString(),
        QStringLiteral(R"(id="p" productgroup="g" marketingType="books" type="%1" sort="1")").arg(text)));
    QCOMPARE(int(product->productType()), value);
    QCOMPARE(product->hasSeparateCover(), separateCover);
}

void TestProduct::defaultAttributeValue_data()
{
    // Values as "id", "id(d)" for a default one, "id(c)" for a check box, "id(c+)" for a checked one.
    QTest::addColumn<QStringList>("values");
    // The first value that is either a default or a check box decides. If there is none, the first
    // value of the list is taken.
    QTest::addColumn<QString>("id");
    QTest::newRow("default in the middle") << QStringList{"A", "B(d)", "C"} << "B";
    QTest::newRow("first is default") << QStringList{"A(d)", "B"} << "A";
    QTest::newRow("no default") << QStringList{"A", "B"} << "A";
    // With two defaults the earlier one, B, wins.
    QTest::newRow("two defaults") << QStringList{"A", "B(d)", "C(d)"} << "B";
    QTest::newRow("none") << QStringList{} << "";
    QTest::newRow("checked check box") << QStringList{"A(c+)", "B(d)"} << "A";
    // An unchecked check box ends the search too: the default B behind it is not reached, and the
    // result has the id "not-checked".
    QTest::newRow("unchecked check box") << QStringList{"A(c)", "B(d)"} << "not-checked";
    // A is just the fallback for a list without a decision, so the checked box B replaces it and
    // comes before the default C.
    QTest::newRow("check box after the fallback") << QStringList{"A", "B(c+)", "C(d)"} << "B";
    // The default B is met first, so the checked box after it no longer counts.
    QTest::newRow("check box after a default") << QStringList{"A", "B(d)", "C(c+)"} << "B";
}

// Turns the short notation into option elements: "B(d)" becomes an eBook element with id "B" and
// default="1".
void TestProduct::defaultAttributeValue()
{
    QFETCH(QStringList, values);
    QFETCH(QString, id);
    QString options;
    // Takes a copy of each entry because the suffix is cut off below while the row's list must
    // stay unchanged.
    for (QString value : values) {
        QString extra;
        if (value.endsWith("(d)"))
            extra = R"( default="1")";
        else if (value.endsWith("(c)"))
            extra = R"( ischeckboxattribute="1" checked="0")";
        else if (value.endsWith("(c+)"))
            extra = R"( ischeckboxattribute="1" checked="1")";
        // Keeps the part before the first bracket, "B(d)" to "B"; "A" has none and stays whole.
        // This must follow the suffix tests, which need the bracket.
        value = value.section('(', 0, 0);
        options += QStringLiteral(R"(<eBook id="%1"%2/>)").arg(value, extra);
    }
    const auto product = readFile(wrapped(QStringLiteral("<attributes>%1</attributes>").arg(options)));
    const AttributeValue chosen = product->defaultAttributeValue(ProductAttribute::eBook);
    // The result carries the requested key even when the product has no value for it.
    QCOMPARE(chosen.attributeKey().name(), ProductAttribute::eBook.name());
    QCOMPARE(chosen.id(), id);
    if (values.isEmpty())
        QVERIFY(chosen.values().isEmpty());
    // An unchecked box yields a value equal to one built from the key alone, without the
    // attributes written in the file.
    if (id == QLatin1String("not-checked"))
        QVERIFY(chosen == AttributeValue(ProductAttribute::eBook));
}

// The visible options come in a fixed order of their own, whatever order the file uses. The first
// two rows hold the same options in different orders and expect the same list.
void TestProduct::visibleAttributeKeys_data()
{
    QTest::addColumn<QString>("options");
    QTest::addColumn<QStringList>("visible");
    // contentPaper is hidden and so is missing from the expected lists, though it would stand
    // between size and coating.
    const QString four =
        QStringLiteral(R"(<eBook id="e"/><coating id="c"/><size id="s"/><contentPaper id="p" hidden="1"/>)");
    QTest::newRow("four options") << four << QStringList{"size", "coating", "eBook"};
    QTest::newRow("other order")
        << QStringLiteral(
               R"(<contentPaper id="p" hidden="1"/><size id="s"/><coating id="c"/><eBook id="e"/>)")
        << QStringList{"size", "coating", "eBook"};
    // One hidden value is enough: coating disappears although its value "a" is not hidden.
    QTest::newRow("one hidden value hides the option")
        << QStringLiteral(R"(<coating id="a"/><coating id="b" hidden="1"/><endleaf id="w"/>)")
        << QStringList{"endleaf"};
    // The value of the attribute counts, not its presence.
    QTest::newRow("hidden 0 is visible")
        << QStringLiteral(R"(<coating id="a" hidden="0"/>)") << QStringList{"coating"};

    // Every option, written in reverse of the order shown.
    const QStringList all = {"size",
                             "orientation",
                             "embossingFont",
                             "endleaf",
                             "contentPaper",
                             "coating",
                             "calendarStyle",
                             "binding",
                             "acrylSuspension",
                             "framethickness",
                             "coverMaterial",
                             "embossingColor",
                             "barcode",
                             "envelopes",
                             "brassCount",
                             "coverPaper",
                             "calendarModel",
                             "posterShape",
                             "embossingBox",
                             "orderQuantity",
                             "backside",
                             "adventCalendarStyle",
                             "photoPrintStyle",
                             "photoStripStyle",
                             "serverImageEnhancement",
                             "giftBox",
                             "eBook",
                             "sharedProject"};
    // The list above is both input and expected result. Writing it backwards makes sure that a
    // result in file order would fail.
    QString reversed;
    for (auto it = all.crbegin(); it != all.crend(); ++it)
        reversed += QStringLiteral(R"(<%1 id="x"/>)").arg(*it);
    QTest::newRow("all options") << reversed << all;
}

void TestProduct::visibleAttributeKeys()
{
    QFETCH(QString, options);
    QFETCH(QStringList, visible);
    const auto product = readFile(wrapped(QStringLiteral("<attributes>%1</attributes>").arg(options)));
    QStringList names;
    for (const ProductAttributeKey key : product->visibleAttributeKeys()) {
        // A key's text must lead back to the same key through attributeKeyFromXml(), so the text
        // can serve both for display here and for reading XML.
        QCOMPARE(key.name(), attributeKeyFromXml(key.text()).name());
        names << key.text();
    }
    QCOMPARE(names, visible);
}

// The lookup reports success as a bool and hands the value over through its last argument.
void TestProduct::findAttributeValue()
{
    const auto product = readFile(QString::fromUtf8(kFullProduct));
    AttributeValue value;
    QVERIFY(product->findAttributeValue(ProductAttribute::coating, QStringLiteral("glossy"), value));
    // The found value is the complete one from the file, with its cart tag, and not just the id
    // that was searched for.
    QCOMPARE(value.value(AttributeValueKeys::carttag), QVariant(QStringLiteral("glossy")));
    // Filled with a recognisable value first, so that a failed lookup which writes to its argument
    // would be noticed.
    AttributeValue untouched = AttributeValue(ProductAttribute::eBook);
    // Ids are compared with case: "Glossy" doesn't find "glossy".
    QVERIFY(!product->findAttributeValue(ProductAttribute::coating, QStringLiteral("Glossy"), untouched));
    QVERIFY(untouched == AttributeValue(ProductAttribute::eBook));
    // The id "matt" exists, but under coating. The search stays within the given option, and an
    // option the product lacks gives false.
    QVERIFY(!product->findAttributeValue(ProductAttribute::endleaf, QStringLiteral("matt"), untouched));
}

// The class with Q_OBJECT is defined in this source file and not in a header, so the moc output
// has to be included here, after the class.
VELMORA_TEST_MAIN(TestProduct)
#include "tst_product.moc"
