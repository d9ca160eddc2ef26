// The developer export over a small catalogue: the price-update template and its round trip
// through the price-update reader, the web-view template, the link page against a golden file,
// the shop check list with its option variants, and the export folder's failures.
#include "LogCapture.h"
#include "TestMain.h"

#include "cart/CartItem.h"
#include "core/ApplicationConstants.h"
#include "core/Storable.h"
#include "model/MarketingProductType.h"
#include "model/PriceUpdate.h"
#include "model/Product.h"
#include "model/ProductGroup.h"
#include "model/ProductManager.h"
#include "util/ConfigExport.h"
#include "util/LocalisationUtilities.h"

#include <QDir>
#include <QDomDocument>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>
#include <QTemporaryDir>

using velmora::test::LogCapture;

namespace {

// The order matters: the "blocked" column of targetThatIsADirectoryOnlyStopsItsExport_data() is an
// index into this list. The longest name has 29 characters and fits the 32 bytes with its
// terminator.
const char kExportFiles[][32] = {"priceupdate.xml", "webview_config_allvalues.json", "presta.json",
                                 "product_links.html"};

// One catalogue file: its name within the catalogue folder and its full XML text.
struct FixtureProduct
{
    QString file;
    QString xml;
};

QString pageSheet(int pageDefault, int pageMin, int pageMax, const QString &stepPrice)
{
    // The page step is fixed at 2, so the step price is the price of two more pages. With a step
    // price of 1.00, going from 24 to 28 pages costs 2.00.
    return QStringLiteral(
               R"(<sheet type="page"><dimensions><width>200</width><height>200</height></dimensions>)"
               R"(<page><default>%1</default><min>%2</min><max>%3</max><step>2</step>)"
               R"(<stepprice>%4</stepprice></page></sheet>)")
        .arg(pageDefault)
        .arg(pageMin)
        .arg(pageMax)
        .arg(stepPrice);
}

QString product(const QString &id, const QString &group, const QString &type, const QString &marketing,
                const QString &sort, const QString &title, bool disabled, const QString &attributes,
                const QString &sheets, bool sheetsFirst = false)
{
    // Every fixture product has the same base price of 20.00 in both currencies, the starting
    // point of all the price sums in the shop tests.
    const QString price = QStringLiteral(R"(<price><baseprice>20.00@CHF;20.00@EUR</baseprice>)"
                                         R"(<taxValue>1.60@CHF;1.60@EUR</taxValue></price>)");
    // The position of the sheets is a parameter because the price template depends on it: a step
    // price is only carried over when the price element comes before the sheets.
    const QString sheetsElement = QStringLiteral("<sheets>%1</sheets>").arg(sheets);
    // The sort value is used twice, as the sort attribute and, behind an X, as the product code.
    // Sort 1001 therefore shows up as "X1001" in the shop record names. Id, group and title are
    // escaped here, so callers pass them as plain text.
    return QStringLiteral(
               R"(<?xml version="1.0" encoding="UTF-8"?>)"
               R"(<product id="%1" productgroup="%2" type="%3" marketingType="%4" sort="%5">)"
               R"(<title><de>%6</de><en>%6</en><fr>%6</fr></title>)"
               R"(<externProductCode>X%5</externProductCode><productDisabled>%7</productDisabled>)")
               .arg(id.toHtmlEscaped(), group.toHtmlEscaped(), type, marketing, sort, title.toHtmlEscaped())
               .arg(disabled ? 1 : 0) +
           (sheetsFirst ? sheetsElement + price : price) +
           QStringLiteral("<attributes>%1</attributes>").arg(attributes) +
           (sheetsFirst ? QString() : sheetsElement) + QStringLiteral("</product>");
}

// Five of these options carry a price: leather, magno, elustre, black and box. The price template
// test expects just those five, and the shop tests add up their amounts, so a change here moves
// both. Some options have no cart key or tag, such as elustre, to cover that case too.
const QString kBookAttributes = QStringLiteral(
    R"(<size id="12" default="1"/><size id="20"/>)"
    R"(<coverMaterial id="linen" default="1" cartkey="cover" carttag="linen"/>)"
    R"(<coverMaterial id="leather" cartkey="cover" carttag="leather" priceaddperproduct="5.00@CHF;5.00@EUR"/>)"
    R"(<coverMaterial id="paper" cartkey="cover" carttag="paper"/>)"
    R"(<contentPaper id="magno" default="1" paperwidth="0.1" cartkey="paper" carttag="magno")"
    R"( priceaddperpage="0.05@CHF;0.05@EUR"/>)"
    R"(<contentPaper id="zoffset" paperwidth="0.1" cartkey="paper" carttag="zoffset"/>)"
    R"(<contentPaper id="elustre" paperwidth="0.1" priceaddperpage="0.10@CHF;0.10@EUR"/>)"
    R"(<endleaf id="white" default="1" cartkey="endleaf" carttag="white"/>)"
    R"(<endleaf id="black" cartkey="endleaf" carttag="black" priceaddperproduct="2.00@CHF;2.00@EUR"/>)"
    R"(<coating id="matt" default="1"/><coating id="weave" cartkey="coating" carttag="weave"/>)"
    R"(<giftBox id="none" default="1"/><giftBox id="giftbox" cartkey="giftbox" carttag="yes"/>)"
    R"(<embossingBox id="box" default="1" cartkey="embossing" priceaddperbox="1.50@CHF;1.50@EUR"/>)"
    R"(<embossingColor id="gold" default="1" cartkey="color" carttag="gold"/>)");

// Eight products, a number that several tests check. Disabled, AdventOne and AdventTwo are
// disabled: they appear in the price and web-view templates but not in the shop list. Ids, groups
// and titles with quotes, ampersands, angle brackets and backslashes test the escaping in every
// format.
QList<FixtureProduct> fixtureCatalogue()
{
    // Default and minimum are both 24 here, for which the shop list reports 28 pages. The second
    // product has a default of 60 above its minimum of 16 and keeps its 60.
    const QString sheets = pageSheet(24, 24, 120, QStringLiteral("1.00@CHF;1.00@EUR"));
    return {
        {"1001_Premium_Book.xml",
         product("Book", "premium", "book", "books", "1001", "Book \"&<\\", false, kBookAttributes, sheets)},
        {"1002_Premium_Other.xml", product("Other&<", "premium", "book", "books", "1002", "Other", false,
                                           R"(<contentPaper id="magno" default="1" paperwidth="0.1"/>)",
                                           pageSheet(60, 16, 120, "2.00@CHF;2.00@EUR"))},
        {"1003_Premium_Disabled.xml",
         product("Disabled", "premium", "book", "books", "1003", "Disabled", true, QString(), sheets, true)},
        {"1004_Calendar_Wall.xml", product("Wall", "calendar", "calendar", "calendars", "1004", "Wall", false,
                                           QString(), pageSheet(13, 13, 13, "0.00@CHF;0.00@EUR"))},
        {"1005_Advent_One.xml", product("AdventOne", "adventcalendar-elegant", "adventcalendar", "calendars",
                                        "1005", "Advent one", true, QString(), QString())},
        {"1006_Advent_Two.xml", product("AdventTwo", "adventcalendar-elegant", "adventcalendar", "calendars",
                                        "1006", "Advent two", true, QString(), QString())},
        {"1007_Acryl_Print.xml",
         product(
             "Acryl", "Acryl & \"Co\" <\\>", "acryl", "walldecor", "1007", "Acryl", false,
             R"(<acrylSuspension id="none" default="1"/><acrylSuspension id="hooks" cartkey="hang" carttag="hooks"/>)"
             R"(<acrylSuspension id="rails" priceaddperproduct="3.00@CHF;3.00@EUR"/>)"
             R"(<coverMaterial id="only" default="1"/><orientation id="portrait" default="1"/>)",
             QString())},
        {"1008_Gift_Box.xml",
         product("Gift", "gift", "gift", "gifts", "1008", "Gift", false, QString(), QString())},
    };
}

QByteArray readFile(const QString &path)
{
    // A file that can't be opened reads as empty, just like a file without content. Callers that
    // compare two files therefore need a separate check that there is something to compare.
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

void writeFile(const QString &path, const QByteArray &data)
{
    // By default a failing QVERIFY or QCOMPARE marks the running test as failed but returns only
    // from this helper, so the caller carries on with its next statement.
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    QCOMPARE(file.write(data), data.size());
}

QJsonArray shopRecords(const QString &folder)
{
    // A missing file, invalid JSON or a document that is no array all end in an empty array, which
    // then fails the checks on the record names.
    return QJsonDocument::fromJson(readFile(folder + "/presta.json")).array();
}

QJsonObject recordNamed(const QJsonArray &records, const QString &name)
{
    // The first record of that name wins. Without a match the caller gets an empty object, in
    // which toInt() reads 0 and toString() an empty string.
    for (const QJsonValue &value : records) {
        if (value.toObject().value("name").toString() == name)
            return value.toObject();
    }
    return QJsonObject();
}

} // namespace

// Qt Test runs all slots on one object, with init() before and cleanup() after each test function
// and each data row. The tests work on the ProductManager singleton and on static settings, so
// they rely on init() to set these up afresh.
class TestConfigExport : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void priceUpdateTemplateKeepsOnlyPrices();
    void priceUpdateTemplateReadsBackAsBuiltInPrices();
    void shippedCatalogueGivesOneRecordPerProduct();
    void webviewTemplateParsesAndListsEverything();
    void productLinksMatchGoldenFile();
    void shopCheckListRecords();
    void shopCheckListVariantsAndCarriedValues();
    void exportConfigsCreatesFolderAndReplacesFiles();
    void targetThatIsADirectoryOnlyStopsItsExport_data();
    void targetThatIsADirectoryOnlyStopsItsExport();
    void folderUnderARegularFileIsReported();

private:
    void loadFixture(bool withBrokenFiles = true);
    // Lives as long as the test object, so files from earlier tests stay in it. Each test
    // therefore exports into a subfolder with a name of its own.
    QTemporaryDir mTemp;
    // The folder of the current fixture catalogue, set by loadFixture().
    QString mCatalogue;
};

void TestConfigExport::init()
{
    QVERIFY(mTemp.isValid());
    // Language and image enhancement are settings outside this object that show up in the exported
    // text. Each test starts with the same values; a test that needs another one sets it before
    // its export.
    LocalisationUtilities::setCurrentLanguageCodeForTesting(QStringLiteral("de"));
    setImageEnhancementEnabledForTesting(false);
    loadFixture();
}

void TestConfigExport::cleanup()
{
    // Runs after a failed test too, so products and settings of one test do not reach the next.
    // Passing std::nullopt takes the enhancement override away instead of forcing it on or off.
    ProductManager::instance()->resetForTesting();
    ProductManager::setCatalogueFolderForTesting(QString());
    setImageEnhancementEnabledForTesting(std::nullopt);
}

void TestConfigExport::loadFixture(bool withBrokenFiles)
{
    // The name comes from the test function, not from the data row. The rows of a data-driven test
    // share the folder, which is why it is emptied before it is filled.
    mCatalogue = mTemp.filePath(QStringLiteral("catalogue-%1").arg(QTest::currentTestFunction()));
    QDir(mCatalogue).removeRecursively();
    QVERIFY(QDir().mkpath(mCatalogue));
    for (const FixtureProduct &entry : fixtureCatalogue())
        writeFile(mCatalogue + "/" + entry.file, entry.xml.toUtf8());
    // One file breaks off in the middle of its XML, the other has no bytes at all. Both must be
    // skipped without stopping the load, so the count at the end stays at 8.
    if (withBrokenFiles) {
        writeFile(mCatalogue + "/1098_Broken.xml", "<product id=\"Broken\"><title>");
        writeFile(mCatalogue + "/1099_Empty.xml", QByteArray());
    }
    // The order counts: the folder has to be set before the products are loaded from it, the reset
    // clears what an earlier load left in the singleton, and the groups are built last from the
    // loaded products.
    ProductManager::setCatalogueFolderForTesting(mCatalogue);
    ProductManager *manager = ProductManager::instance();
    manager->resetForTesting();
    manager->loadProducts();
    manager->buildGroups();
    QCOMPARE(manager->products().size(), 8);
}

void TestConfigExport::priceUpdateTemplateKeepsOnlyPrices()
{
    const QString folder = mTemp.filePath("prices");
    // The capture starts after init() has loaded the fixture. The two messages about broken files
    // must therefore come from the export itself, which reads the catalogue files again.
    LogCapture log;
    exportPriceUpdateTemplate(folder);
    QVERIFY(log.contains("can not load product 1099_Empty.xml"));
    QVERIFY(log.contains("error creating product 1098_Broken.xml"));
    QVERIFY(log.contains("creating priceupdate.xml at " + folder + "/priceupdate.xml", QtInfoMsg));

    QDomDocument document;
    QVERIFY(Storable::parseDocument(readFile(folder + "/priceupdate.xml"), &document));
    const QDomElement root = document.documentElement();
    QCOMPARE(root.tagName(), QStringLiteral("products"));
    // Products are looked up by id below, so the checks don't depend on their order in the file.
    // Two products with the same id would fall into one entry and fail the count.
    QHash<QString, QDomElement> products;
    for (QDomElement product = root.firstChildElement(); !product.isNull();
         product = product.nextSiblingElement()) {
        QCOMPARE(product.tagName(), QStringLiteral("product"));
        products.insert(product.attribute("id"), product);
    }
    QCOMPARE(products.size(), 8);

    const QDomElement book = products.value("Book");
    // In the fixture the price comes before the attributes; in the template the attributes come
    // first and the price last.
    QCOMPARE(book.firstChildElement().tagName(), QStringLiteral("attributes"));
    QCOMPARE(book.lastChildElement().tagName(), QStringLiteral("price"));
    QStringList priced;
    for (QDomElement option = book.firstChildElement("attributes").firstChildElement(); !option.isNull();
         option = option.nextSiblingElement()) {
        // The attribute map of a DOM element promises no order, so the names are sorted before
        // they are joined. Leather gives "coverMaterial:leather:id,priceaddperproduct".
        QStringList names;
        for (int i = 0; i < option.attributes().count(); ++i)
            names.append(option.attributes().item(i).nodeName());
        names.sort();
        priced.append(option.tagName() + ":" + option.attribute("id") + ":" + names.join(','));
    }
    // Options without a price, such as linen or zoffset, are gone. The others keep just their id
    // and their price: magno loses its default mark, paper width, cart key and tag.
    QCOMPARE(priced,
             QStringList({"coverMaterial:leather:id,priceaddperproduct",
                          "contentPaper:magno:id,priceaddperpage", "contentPaper:elustre:id,priceaddperpage",
                          "endleaf:black:id,priceaddperproduct", "embossingBox:box:id,priceaddperbox"}));
    QStringList priceChildren;
    // Each child becomes one "name=text" entry, so a single comparison covers names, values and
    // order. The step price stands under the sheet's page element in the source and is moved into
    // the price element here.
    for (QDomElement child = book.firstChildElement("price").firstChildElement(); !child.isNull();
         child = child.nextSiblingElement())
        priceChildren.append(child.tagName() + "=" + child.text());
    QCOMPARE(priceChildren, QStringList({"baseprice=20.00@CHF;20.00@EUR", "taxValue=1.60@CHF;1.60@EUR",
                                         "stepprice=1.00@CHF;1.00@EUR"}));

    // Sheets before the price: no step price is appended.
    const QDomElement disabled = products.value("Disabled").firstChildElement("price");
    QVERIFY(!disabled.isNull());
    QVERIFY(disabled.firstChildElement("stepprice").isNull());
    // An empty option list stays as an empty element.
    QVERIFY(products.value("Wall").firstChildElement("attributes").firstChildElement().isNull());
}

void TestConfigExport::priceUpdateTemplateReadsBackAsBuiltInPrices()
{
    const QString folder = mTemp.filePath("roundtrip");
    exportPriceUpdateTemplate(folder);
    QDomDocument document;
    QVERIFY(Storable::parseDocument(readFile(folder + "/priceupdate.xml"), &document));
    int records = 0;
    for (QDomElement element = document.documentElement().firstChildElement(); !element.isNull();
         element = element.nextSiblingElement()) {
        const PriceUpdate update(element);
        QVERIFY(update.isValid());
        Product *product = ProductManager::instance()->product(update.id());
        QVERIFY(product);
        // Both prices are saved before the update is applied. The template was made from the same
        // catalogue, so applying it must succeed and leave them as they were.
        const Price basePrice = product->basePrice();
        const Price stepPrice = product->stepPrice();
        QVERIFY(product->applyPriceUpdate(update));
        QCOMPARE(product->basePrice(), basePrice);
        QCOMPARE(product->stepPrice(), stepPrice);
        ++records;
    }
    // Without this count an empty document would pass, since the loop above would never run.
    QCOMPARE(records, 8);
}

void TestConfigExport::shippedCatalogueGivesOneRecordPerProduct()
{
    // Points the export away from the fixture folder that init() had set. The singleton keeps its
    // eight fixture products, yet the record count has to match the files under ":/products",
    // because this export reads the files and not the loaded products.
    ProductManager::setCatalogueFolderForTesting(QString());
    const QString folder = mTemp.filePath("shipped");
    exportPriceUpdateTemplate(folder);
    QDomDocument document;
    QVERIFY(Storable::parseDocument(readFile(folder + "/priceupdate.xml"), &document));
    const int files = QDir(":/products").entryList({"*.xml"}, QDir::Files).size();
    // Guards against a resource folder that is not built in: zero files and zero records would
    // otherwise count as a match.
    QVERIFY(files > 0);
    int records = 0;
    for (QDomElement element = document.documentElement().firstChildElement(); !element.isNull();
         element = element.nextSiblingElement()) {
        QVERIFY2(PriceUpdate(element).isValid(), qPrintable(element.attribute("id")));
        ++records;
    }
    QCOMPARE(records, files);
}

void TestConfigExport::webviewTemplateParsesAndListsEverything()
{
    const QString folder = mTemp.filePath("webview");
    LogCapture log;
    exportWebviewConfigValues(folder);
    // The message starts with webview_config.json while the path ends in
    // webview_config_allvalues.json. The check needs both as they are logged.
    QVERIFY(log.contains("creating webview_config.json at " + folder + "/webview_config_allvalues.json"));
    const QByteArray text = readFile(folder + "/webview_config_allvalues.json");
    QJsonParseError error;
    const QJsonObject object = QJsonDocument::fromJson(text, &error).object();
    QCOMPARE(error.error, QJsonParseError::NoError);
    // The line checks further down need this layout: the opening brace alone on the first line,
    // and no indentation before the closing ones.
    QVERIFY(text.startsWith("{\n"));
    QVERIFY(text.endsWith("\n}\n}"));

    ProductManager *manager = ProductManager::instance();
    // The expected order of the entries: marketing types, the fixed "giftboxes", product groups,
    // then products, disabled ones included. The names come from the manager, so a new fixture
    // product needs no change here.
    QStringList expectedKeys;
    for (const MarketingProductType *type : manager->marketingTypes())
        expectedKeys.append(type->name());
    expectedKeys.append("giftboxes");
    for (const ProductGroup *group : manager->productGroups())
        expectedKeys.append(group->name());
    for (const Product *product : manager->products())
        expectedKeys.append(product->productId());
    // The entries in the file's order: each one opens with its key at the start of a line.
    QStringList keysInOrder;
    // The raw text is searched because QJsonObject sorts its keys and loses the order in the file.
    const QList<QByteArray> lines = text.split('\n');
    for (const QByteArray &line : lines) {
        // Cutting the last three characters, a colon, a blank and a brace, leaves the quoted key.
        // Put in brackets it is a small JSON array, and the parser undoes the escapes: a line
        // "Other&<": { gives the key Other&<.
        if (line.endsWith("\": {"))
            keysInOrder.append(
                QJsonDocument::fromJson("[" + line.chopped(3) + "]").array().first().toString());
    }
    QCOMPARE(keysInOrder, expectedKeys);
    // A parsed object holds each key once, whereas the same name may occur both as a type and as a
    // group. The set removes such repeats before the sizes are compared.
    QCOMPARE(object.size(), QSet<QString>(expectedKeys.cbegin(), expectedKeys.cend()).size());
    QVERIFY(object.contains("Disabled"));
    QVERIFY(object.contains("Other&<"));
    QVERIFY(object.contains("Acryl & \"Co\" <\\>"));

    const QJsonObject book = object.value("Book").toObject();
    QCOMPARE(book.value("description").toString(),
             " " + LocalisationUtilities::instance()->translatedProductText("premium") + "/Book \"&<\\ ");
    // Twelve members: the description and the eleven tile keys below. The count is needed because
    // a missing key would also read as an empty string in the loop.
    QCOMPARE(book.size(), 12);
    const QStringList tileKeys = {"backgroundColor", "headerTextColor", "descTextColor", "headerTextBold",
                                  "priceTextColor",  "priceTextBold",   "priceTextSize", "showNewIndicator",
                                  "imageUrl",        "discountText",    "descTextBold"};
    for (const QString &key : tileKeys)
        QCOMPARE(book.value(key).toString(), QString());
    // The first entry's lines, as written.
    QStringList firstEntry;
    for (int i = 1; i < 15; ++i)
        firstEntry.append(QString::fromUtf8(lines[i]));
    QCOMPARE(
        firstEntry.mid(2, 11).join('|'),
        QStringList({"\"backgroundColor\": \"\",", "\"headerTextColor\": \"\",", "\"descTextColor\": \"\",",
                     "\"headerTextBold\": \"\",", "\"priceTextColor\": \"\",", "\"priceTextBold\": \"\",",
                     "\"priceTextSize\": \"\",", "\"showNewIndicator\": \"\",", "\"imageUrl\": \"\",",
                     "\"discountText\": \"\",", "\"descTextBold\": \"\""})
            .join('|'));
    QVERIFY(firstEntry[1].startsWith("\"description\": \" "));
    QVERIFY(firstEntry[1].endsWith(" \","));
    QCOMPARE(firstEntry[13], QStringLiteral("},"));
}

void TestConfigExport::productLinksMatchGoldenFile()
{
    const QString folder = mTemp.filePath("links");
    LogCapture log;
    exportProductLinks(folder);
    // Both products of this group are disabled, and the group is still added to the calendars.
    QVERIFY(log.contains("adding advent calendar group adventcalendar-elegant to calendars category",
                         QtDebugMsg));
    QVERIFY(log.contains("creating product_links.html at " + folder + "/product_links.html", QtInfoMsg));
    // The source folder comes from the environment, so the test needs VELMORA_SOURCE_DIR to be
    // set. If it is not, the read gives nothing and the next check fails with a clear cause. A
    // fixture change that shows on the link page calls for a new golden file.
    const QByteArray golden =
        readFile(qEnvironmentVariable("VELMORA_SOURCE_DIR") + "/tests/util/data/product_links.html");
    QVERIFY(!golden.isEmpty());
    QCOMPARE(QString::fromUtf8(readFile(folder + "/product_links.html")), QString::fromUtf8(golden));
}

void TestConfigExport::shopCheckListRecords()
{
    // Switched on before the export so that the base record gets its "enhancement yes" attribute.
    // init() leaves it off, and the variants test checks that the attribute is then absent.
    setImageEnhancementEnabledForTesting(true);
    const QString folder = mTemp.filePath("shop");
    LogCapture log;
    exportShopCheckList(folder);
    QVERIFY(log.contains("creating presta.json at " + folder + "/presta.json", QtInfoMsg));
    const QByteArray text = readFile(folder + "/presta.json");
    // The array is written with an indent of four. "attributes" comes first because QJsonObject
    // writes its keys in sorted order.
    QVERIFY(text.startsWith("[\n    {\n        \"attributes\": {"));
    const QJsonArray records = shopRecords(folder);
    QStringList names;
    for (const QJsonValue &value : records) {
        const QJsonObject record = value.toObject();
        names.append(record.value("name").toString());
        QCOMPARE(record.value("extra_data").toObject(), QJsonObject());
        QCOMPARE(record.value("quantity").toInt(), 1);
        // The price is a string with exactly two decimals, "23.40" and not 23.4.
        QVERIFY(
            QRegularExpression("^\\d+\\.\\d\\d$").match(record.value("orvane_price").toString()).hasMatch());
    }
    // Each base record is followed by its variants, in catalogue order. The three disabled
    // products are missing, and so is Gift, although it is enabled.
    QCOMPARE(names, QStringList({"Book (X1001)", "Book (X1001) leather/3 embossing boxes",
                                 "Book (X1001) paper/1 embossing boxes",
                                 "Book (X1001) zoffset/black endleaf/coating weave/giftbox",
                                 "Book (X1001) elustre/52 pages", "Other&< (X1002)", "Wall (X1004)",
                                 "Acryl (X1007)", "Acryl (X1007) hooks", "Acryl (X1007) rails"}));

    // The base record of the book, built from its default options. The family 12 is the id of the
    // default size.
    const QJsonObject base = records.at(0).toObject();
    QCOMPARE(base.value("family").toInt(), 12);
    QCOMPARE(base.value("page_count").toInt(), 28);
    // 20.00 + 4 pages at 1.00 per 2 + 28 pages of paper at 0.05.
    QCOMPARE(base.value("orvane_price").toString(), QStringLiteral("23.40"));
    const QJsonObject attributes = base.value("attributes").toObject();
    QCOMPARE(attributes.value("cover").toString(), QStringLiteral("linen"));
    QCOMPARE(attributes.value("paper").toString(), QStringLiteral("magno"));
    // Paper tag and page number in one value. It uses the 24 pages of the sheet, not the 28 that
    // the record reports as its page count.
    QCOMPARE(attributes.value("startPages").toString(), QStringLiteral("magno_24"));
    QCOMPARE(attributes.value("enhancement").toString(), QStringLiteral("enhancement yes"));
    // The fixture has a default option for the embossing colour and for the box, yet the base
    // record carries neither. The box count first appears in the cover variants.
    QVERIFY(!attributes.contains("color"));
    QVERIFY(!attributes.contains("embossing"));

    // Without a size option the family is 0; a product whose default is not its minimum keeps it.
    const QJsonObject other = recordNamed(records, "Other&< (X1002)");
    QCOMPARE(other.value("family").toInt(), 0);
    QCOMPARE(other.value("page_count").toInt(), 60);
}

void TestConfigExport::shopCheckListVariantsAndCarriedValues()
{
    const QString folder = mTemp.filePath("variants");
    exportShopCheckList(folder);
    const QJsonArray records = shopRecords(folder);

    const QJsonObject leather = recordNamed(records, "Book (X1001) leather/3 embossing boxes");
    QCOMPARE(leather.value("attributes").toObject().value("cover").toString(), QStringLiteral("leather"));
    QCOMPARE(leather.value("attributes").toObject().value("embossing").toString(),
             QStringLiteral("embossing_3"));
    // 23.40 + 5.00 for leather + 3 boxes at 1.50.
    QCOMPARE(leather.value("orvane_price").toString(), QStringLiteral("32.90"));

    // The last cover record's box count carries into the paper records.
    const QJsonObject zoffset =
        recordNamed(records, "Book (X1001) zoffset/black endleaf/coating weave/giftbox");
    // One record tries several keys at once: the second option of paper, endleaf, coating and gift
    // box. The page count stays at the 28 of the base record.
    const QJsonObject zoffsetAttributes = zoffset.value("attributes").toObject();
    QCOMPARE(zoffsetAttributes.value("embossing").toString(), QStringLiteral("embossing_1"));
    QCOMPARE(zoffsetAttributes.value("paper").toString(), QStringLiteral("zoffset"));
    QCOMPARE(zoffsetAttributes.value("endleaf").toString(), QStringLiteral("black"));
    QCOMPARE(zoffsetAttributes.value("coating").toString(), QStringLiteral("weave"));
    QCOMPARE(zoffsetAttributes.value("giftbox").toString(), QStringLiteral("yes"));
    QCOMPARE(zoffset.value("page_count").toInt(), 28);

    // The third paper is the only key with a further option, so this record changes nothing but
    // paper and page count. The 28 pages charged by the step are 52 - 24. The 2.00 for the black
    // endleaf is not in the price: unlike the box count, that choice does not carry over from the
    // record before.
    const QJsonObject elustre = recordNamed(records, "Book (X1001) elustre/52 pages");
    QCOMPARE(elustre.value("page_count").toInt(), 52);
    // 20.00 + 28 pages at 1.00 per 2 + 52 pages at 0.10 + 1 box at 1.50.
    QCOMPARE(elustre.value("orvane_price").toString(), QStringLiteral("40.70"));
    QVERIFY(!elustre.value("attributes").toObject().contains("enhancement"));

    // A key with a single option gives no variants. Acrylic prints are sold per unit, but outside
    // the wall pictures they have no fixed count of sheets, so the shop gets their page count (the
    // fixture's product has none: 0).
    const QJsonObject rails = recordNamed(records, "Acryl (X1007) rails");
    // The key must be checked first, since toInt() gives 0 for a missing key as well.
    QVERIFY(rails.contains("page_count"));
    QCOMPARE(rails.value("page_count").toInt(), 0);
    QCOMPARE(rails.value("orvane_price").toString(), QStringLiteral("23.00"));
    QCOMPARE(
        recordNamed(records, "Acryl (X1007) hooks").value("attributes").toObject().value("hang").toString(),
        QStringLiteral("hooks"));
}

void TestConfigExport::exportConfigsCreatesFolderAndReplacesFiles()
{
    const QString folder = mTemp.filePath("existing");
    QVERIFY(QDir().mkpath(folder));
    // Each target starts as 100000 bytes of x. An export that wrote over the old file without
    // truncating it would leave a tail of them behind.
    for (const char *name : kExportFiles)
        writeFile(folder + "/" + name, QByteArray(100000, 'x'));

    exportConfigs(folder);
    // Neither this folder nor its parents exist, so the export has to create the whole path.
    const QString fresh = mTemp.filePath("fresh/with/parents");
    exportConfigs(fresh);
    QVERIFY(QFileInfo(fresh).isDir());
    for (const char *name : kExportFiles) {
        const QByteArray replaced = readFile(folder + "/" + name);
        QVERIFY2(!replaced.contains("xxxx"), name);
        // Equal bytes in both folders show that neither the old content nor the target path gets
        // into the files.
        QCOMPARE(replaced, readFile(fresh + "/" + name));
    }
}

void TestConfigExport::targetThatIsADirectoryOnlyStopsItsExport_data()
{
    QTest::addColumn<int>("blocked");
    QTest::addColumn<QString>("warning");
    // The number is the index into kExportFiles. The text is only the start of the warning; the
    // test adds the path of the blocked target.
    QTest::newRow("price update") << 0 << "can not create priceupdate.xml at ";
    QTest::newRow("web view") << 1 << "can not create webview_config.json at ";
    QTest::newRow("shop check list") << 2 << "can not create presta.json at ";
    QTest::newRow("links") << 3 << "can not create product_links.html at ";
}

void TestConfigExport::targetThatIsADirectoryOnlyStopsItsExport()
{
    QFETCH(int, blocked);
    QFETCH(QString, warning);
    const QString folder = mTemp.filePath(QStringLiteral("blocked-%1").arg(blocked));
    const QString blockedPath = folder + "/" + kExportFiles[blocked];
    // Creates the export folder and, in it, a directory under the name of the target file. A
    // directory can't be opened for writing, so just this one export fails.
    QVERIFY(QDir().mkpath(blockedPath));
    LogCapture log;
    exportConfigs(folder);
    QVERIFY(log.contains(warning + blockedPath, QtWarningMsg));
    // Exactly one warning: the other three exports must not be affected, whether they run before
    // or after the blocked one.
    QCOMPARE(log.countContaining(QStringLiteral("can not create")), 1);
    for (int i = 0; i < 4; ++i) {
        const QFileInfo info(folder + "/" + kExportFiles[i]);
        // The blocked target must still be a directory, so the export may not remove it to make
        // room. The other three must be files with content.
        QCOMPARE(info.isDir(), i == blocked);
        if (i != blocked)
            QVERIFY(info.isFile() && info.size() > 0);
    }
}

void TestConfigExport::folderUnderARegularFileIsReported()
{
    writeFile(mTemp.filePath("plain-file"), "x");
    // The parent of this folder is a regular file, so the folder can't be created and none of the
    // four targets can be opened.
    const QString folder = mTemp.filePath("plain-file/export");
    LogCapture log;
    exportConfigs(folder);
    // All four warnings are expected: the first failure must not keep the later exports from
    // trying and reporting their own.
    for (const char *warning :
         {"can not create priceupdate.xml at ", "can not create webview_config.json at ",
          "can not create presta.json at ", "can not create product_links.html at "})
        QVERIFY2(log.contains(QLatin1String(warning), QtWarningMsg), warning);
    // The file in the way has to stay a file; the export may not replace it with a folder.
    QVERIFY(QFileInfo(mTemp.filePath("plain-file")).isFile());
}

VELMORA_TEST_MAIN(TestConfigExport)
#include "tst_configexport.moc"
