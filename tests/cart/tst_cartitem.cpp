// A cart entry: its "item" element and reading rules, the upload records of its files, the file
// list it keeps in the cart folder, its prices, its order payload and the shop item record that
// the configuration export shares, and what it does with cart files that are not its own.
#include "CartFixture.h"
#include "LogCapture.h"
#include "ProductFixture.h"
#include "TestMain.h"
#include "WrittenXml.h"

#include "cart/CartItem.h"
#include "cart/CartItemFile.h"
#include "cart/CartOrder.h"
#include "core/ApplicationConstants.h"
#include "core/Clock.h"
#include "core/UserDefault.h"
#include "core/Version.h"
#include "model/AttributeValueKey.h"
#include "model/ProductManager.h"

#include <QCryptographicHash>
#include <QElapsedTimer>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>
#include <QSysInfo>
#include <QTemporaryDir>

#include <memory>

using namespace velmora::test;

namespace {

// The shared id of the test entries. File names in the cart folder are built from it, such as this
// id plus "_content.vmo", so files written under it belong to an entry read from bookItem() as
// well as to one made by entryWithFiles().
const QString kId = QStringLiteral("0A1B2C3D-0000-4000-8000-00000000ABCD");

// Builds an option by hand. Empty arguments leave their key unset instead of storing an empty
// text, so a test can make an option that has a tag but no cart key.
AttributeValue option(ProductAttributeKey key, const QString &id, const QString &cartKey,
                      const QString &cartTag, const QString &pricePerProduct = QString())
{
    AttributeValue value(key, {});
    value.setValue(AttributeValueKeys::id, id);
    if (!cartKey.isEmpty())
        value.setValue(AttributeValueKeys::cartkey, cartKey);
    if (!cartTag.isEmpty())
        value.setValue(AttributeValueKeys::carttag, cartTag);
    if (!pricePerProduct.isEmpty())
        value.setValue(AttributeValueKeys::priceaddperproduct, pricePerProduct);
    return value;
}

// The products were handed to the manager in initTestCase(), so the pointer is borrowed and must
// not be deleted. The helpers below use it without a null check: pass the id of one of the three
// adopted products.
Product *catalogue(const QString &id)
{
    return ProductManager::instance()->product(id);
}

// The result of the search is not checked, so the option id must exist in the product. A mistyped
// id shows up later, in the comparison that uses the value.
AttributeValue valueOf(const QString &productId, ProductAttributeKey key, const QString &id)
{
    AttributeValue value;
    catalogue(productId)->findAttributeValue(key, id, value);
    return value;
}

// An "item" element read into a new entry (with a cart, when given).
std::unique_ptr<CartItem> readItem(const QString &xml, CartOrder *cart = nullptr)
{
    // Text that cannot be parsed gives a null pointer, which is why tests check the result with
    // QVERIFY before they use it.
    QDomDocument document;
    if (!Storable::parseDocument(xml.toUtf8(), &document))
        return nullptr;
    auto item = std::make_unique<CartItem>();
    // The cart has to be set before the element is read, as reading is the step under test. It is
    // passed as a plain pointer, and the tests that create a cart delete it themselves.
    item->setCartOrder(cart);
    item->initFromNode(document.documentElement(), Storable::File);
    return item;
}

// An "item" element of the book with the given attributes and children.
QString bookItem(const QString &attributes, const QString &children = QString())
{
    // The version is one that reading accepts, so the other infoPlacedInCart values stay as given;
    // rows that need another version replace the text "6.0.1". The three-argument arg() fills the
    // places in one pass, so a "%1" inside the attributes or children would not be filled again.
    return QStringLiteral(
               R"(<item itemId="%1" product="cartbook" infoPlacedInCartVersion="6.0.1" %2>%3</item>)")
        .arg(kId, attributes, children);
}

QStringList childNames(const QDomElement &element)
{
    // Document order is kept, so comparing the list checks the order of the children as well as
    // their names.
    QStringList names;
    for (const QDomElement &child : Storable::childElements(element))
        names.append(child.tagName());
    return names;
}

QString md5Of(const QByteArray &bytes)
{
    // Lower-case hex, the form in which CartItemFile::checksum() is compared.
    return QString::fromLatin1(QCryptographicHash::hash(bytes, QCryptographicHash::Md5).toHex());
}

// Writes an entry's order files and thumbnail into the cart folder.
void writeJobFiles(const QString &itemId, bool cover)
{
    // Sizes and bytes differ per file (300, 200, 100), so a mixed-up content, cover or thumbnail
    // shows in both size and checksum. Some tests rely on the 300 and 200.
    writeBytes(cartFile(itemId + "_content.vmo"), QByteArray(300, 'c'));
    // Products without a separate cover get no cover file, so an entry's folder holds two or three
    // files.
    if (cover)
        writeBytes(cartFile(itemId + "_cover.vmo"), QByteArray(200, 'v'));
    writeBytes(cartFile(itemId + ".png"), QByteArray(100, 'p'));
}

// An entry of the product whose files lie in the cart folder, with its records.
std::unique_ptr<CartItem> entryWithFiles(const QString &productId, const QString &itemId = kId)
{
    // The files must exist before updateFiles() runs, because the records take size and checksum
    // from the disk; for a missing file they would be 0 and empty. Id and product come before it
    // too, since together they decide which files are listed.
    writeJobFiles(itemId, catalogue(productId)->hasSeparateCover());
    auto item = std::make_unique<CartItem>();
    item->setItemId(itemId);
    item->setProduct(catalogue(productId));
    item->updateFiles();
    return item;
}

// Walks down nested maps by a dotted path such as "extra_data.productData". A missing step gives
// an empty map and not an error, so a wrong path looks like missing content.
QVariantMap mapAt(const QVariantMap &map, const QString &path)
{
    QVariantMap current = map;
    for (const QString &key : path.split(QLatin1Char('.')))
        current = current.value(key).toMap();
    return current;
}

// Compares `actual` with `expected` key by key, naming the first difference.
void compareMaps(const QVariantMap &actual, const QVariantMap &expected, const QString &where)
{
    // Comparing the key lists first catches surplus keys as well as missing ones; the loop below
    // goes through the expected keys only. Both lists are sorted, as the maps are.
    QCOMPARE(QStringList(actual.keys()), QStringList(expected.keys()));
    for (auto entry = expected.cbegin(); entry != expected.cend(); ++entry) {
        const QVariant value = actual.value(entry.key());
        // The label grows with the depth, for example "payload.attributes.paper", so a failure
        // names the exact place.
        const QString label = where + QLatin1Char('.') + entry.key();
        if (entry.value().typeId() == QMetaType::QVariantMap) {
            compareMaps(value.toMap(), entry.value().toMap(), label);
            // A failed QCOMPARE or QVERIFY leaves only the function it stands in. Without this
            // check the outer loop would go on after a difference found deeper down. Callers of
            // compareMaps() need the same check for the same reason.
            if (QTest::currentTestFailed())
                return;
        } else {
            // Numbers of different types compare by value here, so an expected int 20 matches a
            // count held as a 64-bit number.
            QVERIFY2(value == entry.value(),
                     qPrintable(label + ": " + value.toString() + " != " + entry.value().toString()));
        }
    }
}

} // namespace

// Qt Test runs a slot once for each row of the slot with the same name plus "_data", with init()
// before and cleanup() after each run. The tests share process-wide state: the catalogue, the
// currency, the clock, the enhancement switch, the data folder variable and the cart folder. A
// test that changes one of these relies on init() or cleanup() to put it back.
class TestCartItem : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();
    void cleanupTestCase();

    void recordOfABook();
    void pageCountOnlyWithoutFixedSheetCount_data();
    void pageCountOnlyWithoutFixedSheetCount();
    void recordPriceTimesMinimumOrderQuantity();

    void elementRoundTrip();
    void readingRules_data();
    void readingRules();
    void statisticForms_data();
    void statisticForms();
    void attributeSelectionIsRebuiltFromTheProduct();
    void cartFileRecord();
    void updateFiles_data();
    void updateFiles();
    void shopTitle_data();
    void shopTitle();
    void prices_data();
    void prices();

    void payloadOfABookWithEmbossing();
    void payloadOfAFixedSheetCalendar();
    void payloadOfARotatedCanvas();
    void payloadRules_data();
    void payloadRules();
    void coverPaperTag_data();
    void coverPaperTag();

    void unsafeItemIdTouchesNothing_data();
    void unsafeItemIdTouchesNothing();
    void foreignRecordsAreRebuilt_data();
    void foreignRecordsAreRebuilt();
    void unknownProduct();
    void fileTypesLookAtTheFileNameOnly();
    void pdfRenameKeepsTheCartFolder();
    void largeEntriesReadInLinearTime_data();
    void largeEntriesReadInLinearTime();

private:
    // The data folder variable as it was at the start. Two tests point it elsewhere to move the
    // cart folder.
    QByteArray mDataHome;
};

void TestCartItem::initTestCase()
{
    mDataHome = qgetenv("XDG_DATA_HOME");
    // release() gives up ownership, so from here on the products belong to the manager and live
    // until cleanupTestCase(). Tests compare product pointers, which works because these same
    // objects are used throughout.
    ProductManager::instance()->adoptProductsForTesting(
        {makeCartBook().release(), makeCartCalendar().release(), makeCartCanvas().release()});
}

void TestCartItem::init()
{
    // The fixtures state some prices in CHF and EUR with different amounts, so the expected sums
    // hold only for a known currency.
    UserDefault::setCurrentCurrencyId(QStringLiteral("CHF"));
    // Most entries use the same id, so files left by an earlier test would be listed and measured
    // as if they were this test's own.
    clearCartFolder();
}

void TestCartItem::cleanup()
{
    // The overrides are static and would otherwise carry over into the next test. Resetting them
    // here and not at the end of a test also covers tests that stop early at a failed check.
    setImageEnhancementEnabledForTesting(std::nullopt);
    Clock::setCurrentDateTimeForTesting(std::nullopt);
    UserDefault::setCurrentCurrencyId(QStringLiteral("CHF"));
    // A variable that was not set at the start is removed again; setting it to an empty text would
    // not be the same state.
    if (mDataHome.isEmpty())
        qunsetenv("XDG_DATA_HOME");
    else
        qputenv("XDG_DATA_HOME", mDataHome);
}

void TestCartItem::cleanupTestCase()
{
    ProductManager::instance()->resetForTesting();
}

// ---- the shop item record

void TestCartItem::recordOfABook()
{
    // The "enhancement" attribute is listed only while this switch is on; it is one of the nine
    // attributes counted below.
    setImageEnhancementEnabledForTesting(true);
    ProductFixture fixture;
    // The box has to be added before make(), which builds the product from this text. It has a
    // cart key but no cart tag, so the value sent for it can come only from the number of boxes.
    fixture.attributes += QStringLiteral(
        R"(<embossingBox id="box" default="1" cartkey="embossing" priceaddperbox="1.50@CHF;1.50@EUR"/>)");
    const auto product = fixture.make();
    CartItem::Options options;
    AttributeValue paper = product->defaultAttributeValue(ProductAttribute::contentPaper);
    // Starts from the product's default paper and adds only cart key and tag, so the price per
    // page that belongs to the default option still counts in the sum below.
    paper.setValue(AttributeValueKeys::cartkey, QStringLiteral("paper"));
    paper.setValue(AttributeValueKeys::carttag, QStringLiteral("matt"));
    options.insert(ProductAttribute::contentPaper, paper);
    options.insert(ProductAttribute::coverPaper, option(ProductAttribute::coverPaper, "std", "coverpaper",
                                                        "standard", "1.00@CHF;1.00@EUR"));
    // This one has a tag but no cart key. The tag alone must not bring it into the record.
    options.insert(ProductAttribute::endleaf, option(ProductAttribute::endleaf, "white", "", "white"));
    options.insert(ProductAttribute::embossingBox,
                   product->defaultAttributeValue(ProductAttribute::embossingBox));

    const QVariantMap record =
        CartItem::productData(7, "label", 20, 2, options, "special paper", 2, *product, false);
    // Family, name, page count and quantity are passed through as given.
    QCOMPARE(record.value("family").toInt(), 7);
    QCOMPARE(record.value("name").toString(), QStringLiteral("label"));
    QCOMPARE(record.value("page_count").toInt(), 20);
    QCOMPARE(record.value("quantity").toInt(), 2);
    const QVariantMap attributes = record.value("attributes").toMap();
    // The kind's fixed options come first.
    QCOMPARE(attributes.value("cover").toString(), QStringLiteral("hardcover"));
    QCOMPARE(attributes.value("binding").toString(), QStringLiteral("glue"));
    QCOMPARE(attributes.value("presentationBox").toString(), QStringLiteral("No"));
    QCOMPARE(attributes.value("e-book").toString(), QStringLiteral("no"));
    QCOMPARE(attributes.value("paper").toString(), QStringLiteral("matt"));
    // Derived from the tag of the content paper: "matt" becomes "matt_16".
    QCOMPARE(attributes.value("startPages").toString(), QStringLiteral("matt_16"));
    // The cover paper tag passed as an argument wins over the option's own tag "standard".
    QCOMPARE(attributes.value("coverpaper").toString(), QStringLiteral("special paper"));
    // With embossing boxes the value is the word "embossing" and their number, here 2.
    QCOMPARE(attributes.value("embossing").toString(), QStringLiteral("embossing_2"));
    QCOMPARE(attributes.value("enhancement").toString(), QStringLiteral("enhancement no"));
    // An option without cart key is not listed.
    QCOMPARE(attributes.size(), 9);
    // One set of the add-ons, not one per copy: 21.90 + 4 pages at 10.25 per 2 + 20 pages at 0.10
    // + 1.00 + 2 boxes at 1.50 of the chosen box option. The shop multiplies by the quantity.
    QCOMPARE(record.value("orvane_price").toString(), QStringLiteral("48.40"));

    // Without the box option in the selection the boxes add nothing to the price.
    options.remove(ProductAttribute::embossingBox);
    // The count of 2 boxes is still passed. Only the option with its price is gone: 48.40 less 2
    // times 1.50 gives 45.40.
    QCOMPARE(CartItem::productData(7, "label", 20, 2, options, QString(), 2, *product, false)
                 .value("orvane_price")
                 .toString(),
             QStringLiteral("45.40"));
}

void TestCartItem::pageCountOnlyWithoutFixedSheetCount_data()
{
    // The last two columns tell whether the record must have the key "page_count" and the
    // attribute "startPages". They are separate because a product can have the first without the
    // second, as the wired book and the folded card show.
    QTest::addColumn<int>("kind");
    QTest::addColumn<QString>("marketing");
    QTest::addColumn<bool>("pageCount");
    QTest::addColumn<bool>("startPages");
    QTest::newRow("book") << 1 << "books" << true << true;
    QTest::newRow("softcover book") << 2 << "books" << true << true;
    QTest::newRow("wired book of another category") << 4 << "others" << true << false;
    QTest::newRow("calendar") << 5 << "calendars" << false << false;
    QTest::newRow("wall picture poster") << 11 << "wallpictures" << false << false;
    QTest::newRow("wall picture canvas") << 8 << "wallpictures" << false << false;
    // Folded cards are sold per unit but have no fixed count of sheets: the shop gets the count.
    QTest::newRow("folded card") << 9 << "cards" << true << false;
}

void TestCartItem::pageCountOnlyWithoutFixedSheetCount()
{
    QFETCH(int, kind);
    QFETCH(QString, marketing);
    QFETCH(bool, pageCount);
    QFETCH(bool, startPages);
    // Switched off so that the check at the end can show that the attribute is missing even though
    // the call asks for enhancement.
    setImageEnhancementEnabledForTesting(false);
    const auto product = velmora::test::makeProductOfKind(kind, marketing);
    CartItem::Options options;
    // The paper gives "startPages" its tag. It is present in each row, so a missing "startPages"
    // is due to the product and not to a missing paper.
    options.insert(ProductAttribute::contentPaper,
                   option(ProductAttribute::contentPaper, "matt", "paper", "matt"));
    const QVariantMap record = CartItem::productData(0, "x", 24, 1, options, QString(), 0, *product, true);
    // Checks for the key itself: a product with a fixed sheet count must leave it out, and sending
    // 0 or the given 24 would be wrong.
    QCOMPARE(record.contains("page_count"), pageCount);
    QCOMPARE(record.value("attributes").toMap().contains("startPages"), startPages);
    QVERIFY(!record.value("attributes").toMap().contains("enhancement"));
}

void TestCartItem::recordPriceTimesMinimumOrderQuantity()
{
    // 30.00 a copy, at least two copies: the price is that of the minimum order, whatever the
    // quantity sent.
    const QVariantMap record =
        CartItem::productData(0, "x", 14, 5, {}, QString(), 0, *catalogue("cartcalendar"), false);
    QCOMPARE(record.value("orvane_price").toString(), QStringLiteral("60.00"));
    QCOMPARE(record.value("quantity").toInt(), 5);
    // No options were passed, so this attribute comes from the product itself.
    QCOMPARE(record.value("attributes").toMap().value("type").toString(), QStringLiteral("classic"));
}

// ---- the "item" element

void TestCartItem::elementRoundTrip()
{
    // The book has a separate cover, so the entry has three records: content, cover and thumbnail.
    auto item = entryWithFiles("cartbook");
    // Setting a title also marks it as changed, which is why the element below has titleChanged
    // "1" without a further call.
    item->setTitle("My book");
    item->setRemoteProjectId("77");
    item->setPageCount(24);
    item->setQuantity(3);
    // Only two of the product's options are set. Reading must complete the selection with
    // defaults, which the coating check further down shows.
    item->setProductAttributes(
        {{ProductAttribute::contentPaper, valueOf("cartbook", ProductAttribute::contentPaper, "glossy")},
         {ProductAttribute::endleaf, valueOf("cartbook", ProductAttribute::endleaf, "black")}});
    item->setEmbossingCount(1);
    item->setShapeUsed(true);
    // Whole seconds on purpose: the date is written as ISO text without milliseconds, so a finer
    // time would not come back equal.
    item->setInfoPlacedInCartDate(QDateTime(QDate(2024, 5, 6), QTime(7, 8, 9)));
    item->setInfoPlacedInCartVersion("6.0.2");
    item->setInfoPlacedInCartOs("debian 12.0");
    item->setInfoFileSizeContentPdf(300);
    item->setInfoFileSizeCoverPdf(200);
    item->setInfoUsedThemePack("Summer");
    item->setInfoAutoEnhancement(true);
    item->setInfoAutoBrightness(false);
    item->setEmbossingInfo("Times:16;");
    // The logo statistic is already in the list. Without it reading would append one, and the two
    // lists would differ.
    item->setStatisticInfo({"isFormatChange;1", "isLogoVelmoraRemoved;0"});
    item->setOrdered(true);
    // Only the second record, the cover, gets an upload state and a remote id. If reading swapped
    // records or spread the state to the others, the loop at the end would fail.
    item->files().at(1)->setItemUploaded(true);
    item->files().at(1)->setRemoteFileId("f-2");

    const QByteArray text = writtenText(item.get(), Storable::File, "item");
    // The order is checked on the written text because a parsed DOM element does not keep the
    // order of its attributes.
    QCOMPARE(attributeOrder(text, "item"),
             QStringList({"quantity", "itemId", "title", "remoteProjectId", "titleChanged", "ordered",
                          "product", "embossingCount", "pageCount", "infoPlacedInCartDate",
                          "infoPlacedInCartVersion", "infoPlacedInCartOs", "infoFileSizeContentPdf",
                          "infoFileSizeCoverPdf", "infoUsedThemePack", "infoAutoEnhancement",
                          "infoAutoBrightness", "embossingInfo", "shapeUsed"}));
    QCOMPARE(attributeOrder(text, "CartFile"),
             QStringList({"fileSize", "isThumbnail", "itemUploaded", "localPath", "checksum", "remoteFileId",
                          "remoteProjectId", "baseName"}));
    const QDomDocument document = writtenDocument(item.get(), Storable::File, "item");
    const QDomElement element = document.documentElement();
    QCOMPARE(childNames(element),
             QStringList({"pdfFiles", "productAttributes", "CartFiles", "statisticInfo"}));
    QCOMPARE(element.attribute("infoPlacedInCartDate"), QStringLiteral("2024-05-06T07:08:09"));
    QCOMPARE(element.attribute("titleChanged"), QStringLiteral("1"));
    // A chosen option is stored as a child named after its key and carrying the option's id; the
    // rest is looked up in the product on reading.
    QCOMPARE(element.firstChildElement("productAttributes").firstChildElement("contentPaper").attribute("id"),
             QStringLiteral("glossy"));

    // Read without a cart, from the bytes checked above.
    auto read = readItem(QString::fromUtf8(text));
    QVERIFY(read);
    QCOMPARE(read->itemId(), kId);
    QCOMPARE(read->title(), QStringLiteral("My book"));
    QVERIFY(read->titleChanged());
    QCOMPARE(read->remoteProjectId(), QStringLiteral("77"));
    // Compares pointers: the read entry refers to the product in the catalogue, not to a copy.
    QCOMPARE(read->product(), catalogue("cartbook"));
    QCOMPARE(read->pageCount(), quint64(24));
    QCOMPARE(read->quantity(), quint64(3));
    QCOMPARE(read->embossingCount(), 1);
    QVERIFY(read->shapeUsed());
    QCOMPARE(read->infoPlacedInCartDate(), item->infoPlacedInCartDate());
    QCOMPARE(read->infoPlacedInCartVersion(), QStringLiteral("6.0.2"));
    QCOMPARE(read->infoPlacedInCartOs(), QStringLiteral("debian 12.0"));
    QCOMPARE(read->infoFileSizeContentPdf(), quint64(300));
    QCOMPARE(read->infoFileSizeCoverPdf(), quint64(200));
    QCOMPARE(read->infoUsedThemePack(), QStringLiteral("Summer"));
    QVERIFY(read->infoAutoEnhancement());
    QVERIFY(!read->infoAutoBrightness());
    QCOMPARE(read->embossingInfo(), QStringLiteral("Times:16;"));
    QCOMPARE(read->statisticInfo(), item->statisticInfo());
    QCOMPARE(read->pdfFiles(), item->pdfFiles());
    QVERIFY(read->ordered());
    // Every key of the product is chosen; the stored ones as stored.
    QCOMPARE(read->productAttributes().size(), catalogue("cartbook")->attributeKeys().size());
    QCOMPARE(read->attributeValue(ProductAttribute::contentPaper).id(), QStringLiteral("glossy"));
    QCOMPARE(read->attributeValue(ProductAttribute::endleaf).id(), QStringLiteral("black"));
    // Never set on the written entry, so this is the product's default.
    QCOMPARE(read->attributeValue(ProductAttribute::coating).id(), QStringLiteral("none"));
    QCOMPARE(read->files().size(), 3);
    for (int i = 0; i < 3; ++i) {
        const CartItemFile *expected = item->files().at(i);
        const CartItemFile *actual = read->files().at(i);
        // The records must name the new entry as their parent, not the one that was written.
        QCOMPARE(actual->parent(), read.get());
        QCOMPARE(actual->localPath(), expected->localPath());
        QCOMPARE(actual->isThumbnail(), expected->isThumbnail());
        QCOMPARE(actual->itemUploaded(), expected->itemUploaded());
        QCOMPARE(actual->checksum(), expected->checksum());
        QCOMPARE(actual->fileSize(), expected->fileSize());
        QCOMPARE(actual->remoteFileId(), expected->remoteFileId());
        QCOMPARE(actual->baseName(), expected->baseName());
    }
}

void TestCartItem::readingRules_data()
{
    // "field" names the getter that readingRules() checks, and "expected" is converted to that
    // getter's type there.
    QTest::addColumn<QString>("xml");
    QTest::addColumn<QString>("field");
    QTest::addColumn<QVariant>("expected");
    // Unlike the other flag, a missing titleChanged counts as true.
    QTest::newRow("no titleChanged") << bookItem("") << "titleChanged" << QVariant(true);
    QTest::newRow("titleChanged 0") << bookItem("titleChanged=\"0\"") << "titleChanged" << QVariant(false);
    // For a flag, "false" in any case and an empty text mean false; another text such as "yes"
    // means true.
    QTest::newRow("ordered FALSE") << bookItem("ordered=\"FALSE\"") << "ordered" << QVariant(false);
    QTest::newRow("ordered empty") << bookItem("ordered=\"\"") << "ordered" << QVariant(false);
    QTest::newRow("ordered yes") << bookItem("ordered=\"yes\"") << "ordered" << QVariant(true);
    // A number that cannot be read becomes 0, and so does a negative one. The unsigned fields must
    // not turn "-1" into a huge value.
    QTest::newRow("quantity abc") << bookItem("quantity=\"abc\"") << "quantity" << QVariant(0);
    QTest::newRow("quantity 5") << bookItem("quantity=\"5\"") << "quantity" << QVariant(5);
    QTest::newRow("quantity -1") << bookItem("quantity=\"-1\"") << "quantity" << QVariant(0);
    QTest::newRow("pageCount -24") << bookItem("pageCount=\"-24\"") << "pageCount" << QVariant(0);
    QTest::newRow("embossingCount -2")
        << bookItem("embossingCount=\"-2\"") << "embossingCount" << QVariant(0);
    // 2000000000 still fits into an int, so this is about the range and not about overflow. The
    // result is 0, not the highest allowed count.
    QTest::newRow("embossingCount beyond any cover")
        << bookItem("embossingCount=\"2000000000\"") << "embossingCount" << QVariant(0);
    QTest::newRow("size -1") << bookItem("infoFileSizeContentPdf=\"-1\"") << "infoFileSizeContentPdf"
                             << QVariant(0);
    // Larger than 32 bits can hold (4294967295), so the size must be read as a 64-bit number.
    QTest::newRow("size 5000000000") << bookItem("infoFileSizeContentPdf=\"5000000000\"")
                                     << "infoFileSizeContentPdf" << QVariant(5000000000LL);
    // The attribute "placedInCart" is still read when "infoPlacedInCartDate" is missing; the next
    // row shows that it loses when both are there.
    QTest::newRow("older date attribute")
        << bookItem("placedInCart=\"2020-01-02T03:04:05\"") << "date" << QVariant("2020-01-02T03:04:05");
    QTest::newRow("newer date wins")
        << bookItem("infoPlacedInCartDate=\"2021-01-02T03:04:05\" placedInCart=\"2020-01-02T03:04:05\"")
        << "date" << QVariant("2021-01-02T03:04:05");
    // Without either attribute the date is the moment of reading, here the clock time that
    // readingRules() sets.
    QTest::newRow("no date") << bookItem("") << "date" << QVariant("2030-06-07T08:09:10");
    // Two parts are enough for a valid version, so date and operating system are kept. The
    // expected text packs version, date and system, separated by "|".
    QTest::newRow("version 6.0 kept")
        << QString(bookItem("infoPlacedInCartDate=\"2021-01-02T03:04:05\" infoPlacedInCartOs=\"os\""))
               .replace("6.0.1", "6.0")
        << "version" << QVariant("6.0|2021-01-02T03:04:05|os");
    // An unreadable version makes the other stored details count for nothing: "current" stands for
    // date, version and system of the moment of reading, although the element has a date and a
    // system.
    QTest::newRow("version abc replaced")
        << QString(bookItem("infoPlacedInCartDate=\"2021-01-02T03:04:05\" infoPlacedInCartOs=\"os\""))
               .replace("6.0.1", "abc")
        << "version" << QVariant("current");
    QTest::newRow("version missing replaced")
        << QString(bookItem("infoPlacedInCartDate=\"2021-01-02T03:04:05\" infoPlacedInCartOs=\"os\""))
               .replace("infoPlacedInCartVersion=\"6.0.1\"", "")
        << "version" << QVariant("current");
}

void TestCartItem::readingRules()
{
    QFETCH(QString, xml);
    QFETCH(QString, field);
    QFETCH(QVariant, expected);
    // Must be set before the entry is read, since reading takes a missing date from the clock.
    Clock::setCurrentDateTimeForTesting(QDateTime(QDate(2030, 6, 7), QTime(8, 9, 10)));
    const auto item = readItem(xml);
    QVERIFY(item);
    if (field == "titleChanged")
        QCOMPARE(item->titleChanged(), expected.toBool());
    else if (field == "ordered")
        QCOMPARE(item->ordered(), expected.toBool());
    else if (field == "quantity")
        QCOMPARE(item->quantity(), expected.toULongLong());
    else if (field == "pageCount")
        QCOMPARE(item->pageCount(), expected.toULongLong());
    else if (field == "embossingCount")
        QCOMPARE(item->embossingCount(), expected.toInt());
    else if (field == "infoFileSizeContentPdf")
        QCOMPARE(item->infoFileSizeContentPdf(), expected.toULongLong());
    else if (field == "date")
        QCOMPARE(item->infoPlacedInCartDate().toString(Qt::ISODate), expected.toString());
    else if (field == "version" && expected.toString() == "current") {
        // Date, version, operating system and sizes of the moment of reading.
        QCOMPARE(item->infoPlacedInCartVersion(), currentVersion().toString());
        QCOMPARE(item->infoPlacedInCartOs(), operatingSystemName());
        QCOMPARE(item->infoPlacedInCartDate(), QDateTime(QDate(2030, 6, 7), QTime(8, 9, 10)));
        // init() has emptied the cart folder, so there is no order file to measure.
        QCOMPARE(item->infoFileSizeContentPdf(), quint64(0));
    } else if (field == "version") {
        const QStringList parts = expected.toString().split('|');
        QCOMPARE(item->infoPlacedInCartVersion(), parts.at(0));
        QCOMPARE(item->infoPlacedInCartDate().toString(Qt::ISODate), parts.at(1));
        QCOMPARE(item->infoPlacedInCartOs(), parts.at(2));
    } else {
        // Keeps a row with a mistyped field name from passing without a check.
        QFAIL("unknown field");
    }
}

void TestCartItem::statisticForms_data()
{
    QTest::addColumn<QString>("xml");
    QTest::addColumn<QStringList>("expected");
    // In this form the tag is the name and the text is the value, joined by a semicolon: the
    // fontList element becomes "fontList;A,B". A comma in the value stays as it is.
    QTest::newRow("older form")
        << bookItem("", "<statisticInfo><isFormatChange>1</isFormatChange><fontList>A,B</fontList>"
                        "<isLogoVelmoraRemoved>1</isLogoVelmoraRemoved></statisticInfo>")
        << QStringList({"isFormatChange;1", "fontList;A,B", "isLogoVelmoraRemoved;1"});
    QTest::newRow("list form")
        << bookItem("",
                    "<statisticInfo><value>a;1</value><value>isLogoVelmoraRemoved;1</value></statisticInfo>")
        << QStringList({"a;1", "isLogoVelmoraRemoved;1"});
    // In the list form every child is a value: the older entries collected before are replaced.
    QTest::newRow("a value child switches to the list form")
        << bookItem("", "<statisticInfo><old>1</old><value>a;1</value></statisticInfo>")
        << QStringList({"1", "a;1", "isLogoVelmoraRemoved;0"});
    // The element has no statistics at all. The entry with the value 0 comes from the barcode
    // being present.
    QTest::newRow("logo statistic added for the barcode")
        << bookItem("", "<productAttributes><barcode id=\"normal-barcode\"/></productAttributes>")
        << QStringList({"isLogoVelmoraRemoved;0"});
    // "no-barcode" gives the value 1, and the new entry goes behind the stored ones.
    QTest::newRow("logo statistic added for no barcode")
        << bookItem("", "<productAttributes><barcode id=\"no-barcode\"/></productAttributes>"
                        "<statisticInfo><value>x;2</value></statisticInfo>")
        << QStringList({"x;2", "isLogoVelmoraRemoved;1"});
    // The barcode alone would give 1, but a stored value is neither changed nor doubled.
    QTest::newRow("an existing logo statistic stays")
        << bookItem("", "<productAttributes><barcode id=\"no-barcode\"/></productAttributes>"
                        "<statisticInfo><value>isLogoVelmoraRemoved;0</value></statisticInfo>")
        << QStringList({"isLogoVelmoraRemoved;0"});
}

void TestCartItem::statisticForms()
{
    QFETCH(QString, xml);
    QFETCH(QStringList, expected);
    const auto item = readItem(xml);
    QVERIFY(item);
    QCOMPARE(item->statisticInfo(), expected);
}

void TestCartItem::attributeSelectionIsRebuiltFromTheProduct()
{
    // Four cases in one element: an option the product offers, a key the product does not have, an
    // unknown option of a known key and an unknown key. The coating is left out as a fifth.
    const auto item =
        readItem(bookItem("", "<productAttributes><contentPaper id=\"glossy\"/><framethickness id=\"slim\"/>"
                              "<endleaf id=\"gold-leaf\"/><noSuchKey id=\"x\"/></productAttributes>"));
    QVERIFY(item);
    const CartItem::Options chosen = item->productAttributes();
    // A stored choice the product offers is kept.
    QCOMPARE(chosen.value(ProductAttribute::contentPaper).id(), QStringLiteral("glossy"));
    // A key the product lacks is ignored.
    QVERIFY(!chosen.contains(ProductAttribute::framethickness));
    // An unknown option id and a missing key give the default option.
    QCOMPARE(chosen.value(ProductAttribute::endleaf).id(), QStringLiteral("white"));
    QCOMPARE(chosen.value(ProductAttribute::coating).id(), QStringLiteral("none"));
    // The size also shows that "noSuchKey" added nothing.
    QCOMPARE(chosen.size(), catalogue("cartbook")->attributeKeys().size());
}

void TestCartItem::cartFileRecord()
{
    const QByteArray bytes("the content of an order file");
    // The dot in front of "_content" is there for the base name, which ends at the first dot:
    // "A-B", not "A-B.x_content".
    const QString path = cartFile("A-B.x_content.vmo");
    QVERIFY(writeBytes(path, bytes));

    // Building a record from a path measures the file at once, so the bytes must be on the disk
    // before this line.
    const CartItemFile measured(path);
    QCOMPARE(measured.localPath(), path);
    QCOMPARE(measured.fileSize(), qint64(bytes.size()));
    QCOMPARE(measured.checksum(), md5Of(bytes));
    QCOMPARE(measured.baseName(), QStringLiteral("A-B"));
    QVERIFY(!measured.isThumbnail());
    QVERIFY(!measured.itemUploaded());

    // A missing file is no error. The empty checksum tells it apart from an existing empty file,
    // whose MD5 is not empty.
    const CartItemFile missing(cartFile("gone.png"));
    QCOMPARE(missing.fileSize(), qint64(0));
    QVERIFY(missing.checksum().isEmpty());

    // A stored size of 0 is taken from the disk; an empty base name from the path.
    QDomDocument document;
    QVERIFY(Storable::parseDocument(
        QStringLiteral(
            R"(<CartFile fileSize="0" localPath="%1" baseName="" checksum="abc" itemUploaded="1"/>)")
            .arg(path)
            .toUtf8(),
        &document));
    CartItemFile read;
    read.initFromNode(document.documentElement(), Storable::File);
    // The 28 bytes on the disk replace the stored 0.
    QCOMPARE(read.fileSize(), qint64(bytes.size()));
    QCOMPARE(read.baseName(), QStringLiteral("A-B"));
    // The checksum is kept as stored, even though it does not fit the file: reading a record fills
    // gaps but does not measure the file again.
    QCOMPARE(read.checksum(), QStringLiteral("abc"));
    QVERIFY(read.itemUploaded());
    // A missing isThumbnail attribute means false.
    QVERIFY(!read.isThumbnail());
}

void TestCartItem::updateFiles_data()
{
    QTest::addColumn<QString>("productId");
    QTest::addColumn<QString>("itemId");
    QTest::addColumn<QStringList>("suffixes");
    // The cover file is on the disk in this row too, but the list must follow the product, which
    // has no separate cover.
    QTest::newRow("product without cover") << "cartcalendar" << kId << QStringList({"_content.vmo", ".png"});
    QTest::newRow("book with cover") << "cartbook" << kId
                                     << QStringList({"_content.vmo", "_cover.vmo", ".png"});
    // Without an id no file name can be built, so nothing is listed.
    QTest::newRow("empty id") << "cartbook" << QString() << QStringList();
}

void TestCartItem::updateFiles()
{
    QFETCH(QString, productId);
    QFETCH(QString, itemId);
    QFETCH(QStringList, suffixes);
    // Written under the fixed id and with a cover for each row, whatever the row's product and id
    // are.
    writeJobFiles(kId, true);
    CartItem item;
    item.setItemId(itemId);
    item.setProduct(catalogue(productId));
    // Set before updateFiles(), because the new records take the project id from the entry.
    item.setRemoteProjectId("55");
    item.updateFiles();
    QStringList expected;
    for (const QString &suffix : suffixes)
        expected << cartDirectory() + QDir::separator() + itemId + suffix;
    // Despite its name the list also holds the thumbnail, as its last element.
    QCOMPARE(item.pdfFiles(), expected);
    QCOMPARE(item.files().size(), expected.size());
    for (int i = 0; i < expected.size(); ++i) {
        const CartItemFile *file = item.files().at(i);
        QCOMPARE(file->localPath(), expected.at(i));
        QCOMPARE(file->isThumbnail(), i == expected.size() - 1);
        QCOMPARE(file->remoteProjectId(), QStringLiteral("55"));
        // The checksum is compared with one taken from the file itself, so it shows that each
        // record measured its own file.
        QCOMPARE(file->checksum(), md5Of(readBytes(expected.at(i))));
        QCOMPARE(file->parent(), &item);
    }
    // The rest takes the first record, which does not exist for the empty id.
    if (expected.isEmpty())
        return;

    // A second call keeps the records with their upload state and gives the same list.
    const QList<CartItemFile *> records = item.files();
    records.first()->setItemUploaded(true);
    item.updateFiles();
    QCOMPARE(item.pdfFiles(), expected);
    // Compares pointers: the second call must keep the record objects themselves, not build equal
    // ones.
    QCOMPARE(item.files(), records);
    QVERIFY(item.files().first()->itemUploaded());
}

void TestCartItem::shopTitle_data()
{
    // The rule behind the rows: a run of the characters . < > { } becomes a single hyphen, so
    // "a.<>{}.b" gives "a-b". Spaces, slashes, ampersands and umlauts stay.
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("expected");
    QTest::newRow("brackets and dot") << "My <best> book."
                                      << "My -best- book-";
    QTest::newRow("run of dots") << "a..b"
                                 << "a-b";
    QTest::newRow("braces") << "{x}"
                            << "-x-";
    QTest::newRow("year in brackets") << "Holiday.Italy <2024>"
                                      << "Holiday-Italy -2024-";
    QTest::newRow("a run of mixed characters") << "a.<>{}.b"
                                               << "a-b";
    QTest::newRow("others stay") << "Ä ö & ß/\\ 1"
                                 << "Ä ö & ß/\\ 1";
}

void TestCartItem::shopTitle()
{
    QFETCH(QString, title);
    QFETCH(QString, expected);
    CartItem item;
    item.setTitle(title);
    QVERIFY(item.titleChanged());
    QCOMPARE(item.shopTitle(), expected);
}

void TestCartItem::prices_data()
{
    // The expected unit price comes to 49.40 in CHF and 47.90 in EUR. The base price of 42.40 is
    // the same in both; the add-ons differ.
    QTest::addColumn<QString>("currency");
    QTest::addColumn<double>("unit");
    // 21.90 + 4 pages at 10.25 per 2 = 42.40; black end leaf 2.00 / 1.50; 20 pages of matt paper
    // at 0.10 / 0.08; 2 embossing boxes at 1.50 / 1.20.
    QTest::newRow("CHF") << "CHF" << 42.40 + 2.00 + 2.00 + 3.00;
    QTest::newRow("EUR") << "EUR" << 42.40 + 1.50 + 1.60 + 2.40;
}

void TestCartItem::prices()
{
    QFETCH(QString, currency);
    QFETCH(double, unit);
    // Must be set before the prices are asked for, as it picks the amount from texts such as
    // "1.50@CHF;1.50@EUR".
    UserDefault::setCurrentCurrencyId(currency);
    CartItem item;
    item.setProduct(catalogue("cartbook"));
    item.setPageCount(20);
    item.setQuantity(3);
    item.setEmbossingCount(2);
    // Only the end leaf is selected, yet the expected unit price also counts the matt paper and
    // the boxes. The order price in payloadRules() differs here: it leaves an unselected paper
    // out.
    item.setProductAttributes(
        {{ProductAttribute::endleaf, valueOf("cartbook", ProductAttribute::endleaf, "black")}});

    // The sums are built from decimal fractions in binary doubles, so they are compared with a
    // tolerance. The total is the unit price times the quantity, 148.20 in CHF.
    QVERIFY(qAbs(item.unitPrice(false).value() - unit) < 1e-9);
    QVERIFY(qAbs(item.totalPrice(false).value() - 3 * unit) < 1e-9);
    QCOMPARE(item.unitPriceText(false), QStringLiteral("unit price: %1").arg(Price(unit).toString()));

    // A shop price is shown until the caller forces the local one.
    item.setShopPrice(10.5);
    // 10.5 and 31.5 are exact in binary, so no tolerance is needed.
    QCOMPARE(item.unitPrice(false).value(), 10.5);
    QCOMPARE(item.totalPrice(false).value(), 31.5);
    // Forcing the local price gives the computed values again, so the shop price covers them
    // without replacing them.
    QVERIFY(qAbs(item.unitPrice(true).value() - unit) < 1e-9);
    QVERIFY(qAbs(item.totalPrice(true).value() - 3 * unit) < 1e-9);
}

// ---- the order payload

void TestCartItem::payloadOfABookWithEmbossing()
{
    setImageEnhancementEnabledForTesting(true);
    const QDateTime now(QDate(2030, 6, 7), QTime(8, 9, 10));
    // The order date in the payload is the moment jsonData() runs. The date placed in the cart,
    // set further down, is an earlier one, so the two cannot be mixed up unnoticed.
    Clock::setCurrentDateTimeForTesting(now);
    auto item = entryWithFiles("cartbook");
    // Becomes "Our -trip-" in the payload: ">." is one run and gives one hyphen.
    item->setTitle("Our <trip>.");
    item->setPageCount(20);
    item->setQuantity(2);
    item->setEmbossingCount(2);
    // One font pair for two embossed texts. The second text must fall back to another font, which
    // the end of this test checks.
    item->setEmbossingInfo("Arial:28;");
    item->setInfoAutoEnhancement(true);
    item->setInfoUsedThemePack("Summer");
    item->setInfoPlacedInCartDate(QDateTime(QDate(2030, 6, 1), QTime(1, 2, 3)));
    // "a;b;c" has three pieces and must be left out of the payload. "empty;" has two, the second
    // one empty, and is kept.
    item->setStatisticInfo({"isFormatChange;0", "a;b;c", "empty;", "fontList;A,B"});
    // The glossy paper has a cover paper tag of its own, which replaces the tag of the chosen
    // cover paper and is reported in the log.
    item->setProductAttributes(
        {{ProductAttribute::contentPaper, valueOf("cartbook", ProductAttribute::contentPaper, "glossy")},
         {ProductAttribute::coverPaper, valueOf("cartbook", ProductAttribute::coverPaper, "std")},
         {ProductAttribute::endleaf, valueOf("cartbook", ProductAttribute::endleaf, "black")},
         {ProductAttribute::embossingBox, valueOf("cartbook", ProductAttribute::embossingBox, "box")}});

    // Has to exist before jsonData() is called, or the message is missed.
    LogCapture log;
    const QVariantMap payload = item->jsonData();
    QVERIFY(log.contains(
        "CartItem::jsonData: Using specific cover paper for content paper is defined: glossycover",
        QtDebugMsg));
    const QVariantMap top{
        {"family", 12},
        {"name", "Our -trip-"},
        {"page_count", 20},
        {"quantity", 2},
        {"attributes", QVariantMap{{"cover", "hardcover"},
                                   {"binding", "glue"},
                                   {"presentationBox", "No"},
                                   {"e-book", "no"},
                                   {"paper", "glossy"},
                                   {"startPages", "glossy_16"},
                                   {"coverpaper", "glossycover"},
                                   {"endLeaf", "black"},
                                   {"embossing", "embossing_2"},
                                   {"enhancement", "enhancement yes"}}},
        // 42.40 + 2.00 for the end leaf + 2 boxes at 1.50.
        {"orvane_price", "47.40"},
    };
    // The extra data is taken out and checked part by part below, so that the remaining map can be
    // compared in full.
    QVariantMap withoutExtra = payload;
    const QVariantMap extra = withoutExtra.take("extra_data").toMap();
    compareMaps(withoutExtra, top, "payload");
    if (QTest::currentTestFailed())
        return;
    QCOMPARE(QStringList(extra.keys()), QStringList({"clientInfo", "productData", "statisticInfo"}));

    const QVariantMap client = extra.value("clientInfo").toMap();
    // "dpifont" is compared with itself here, so this checks only that the key is there; its value
    // is checked below. The date placed in the cart is still a date value at this point, while the
    // order date is already a text.
    compareMaps(client,
                QVariantMap{{"device", "WIN"},
                            {"version", currentVersion().toString() + " 64Bit"},
                            {"client", "orvane"},
                            {"platform", operatingSystemName()},
                            {"themepack", "Summer"},
                            {"enhancement", "true"},
                            {"dpifont", client.value("dpifont")},
                            {"infoPlacedInCartDate", QDateTime(QDate(2030, 6, 1), QTime(1, 2, 3))},
                            {"infoOrderDate", "2030-06-07T08:09:10"},
                            {"prettyProductName", QSysInfo::prettyProductName()},
                            {"productType", QSysInfo::productType()},
                            {"productVersion", QSysInfo::productVersion()},
                            {"currentCpuArchitecture", QSysInfo::currentCpuArchitecture()},
                            {"sentryUserID", UserDefault::sentryUserId()}},
                "clientInfo");
    if (QTest::currentTestFailed())
        return;
    // A plain decimal number such as 96 or 96.5, without an exponent or a unit.
    QVERIFY(QRegularExpression("^\\d+(\\.\\d+)?$").match(client.value("dpifont").toString()).hasMatch());
    QCOMPARE(client.value("dpifont").toString(), QString::number(logicalDpi(), 'g', 6));
    // Needed because the comparison above would also accept two empty ids.
    QVERIFY(!UserDefault::sentryUserId().isEmpty());
    // The date is written as ISO text with milliseconds by the JSON conversion.
    QCOMPARE(QJsonDocument::fromVariant(client).object().value("infoPlacedInCartDate").toString(),
             QStringLiteral("2030-06-01T01:02:03.000"));

    compareMaps(extra.value("statisticInfo").toMap(),
                QVariantMap{{"isFormatChange", "0"}, {"empty", ""}, {"fontList", "A,B"}}, "statisticInfo");
    if (QTest::currentTestFailed())
        return;

    // The two lists are taken out because each is checked entry by entry below.
    QVariantMap product = extra.value("productData").toMap();
    const QVariantList files = product.take("files").toList();
    const QVariantList embossing = product.take("embossing").toList();
    compareMaps(product,
                QVariantMap{{"productCode", "BK.A4"}, {"productMarketingType", "books"}, {"pageCount", 20}},
                "productData");
    if (QTest::currentTestFailed())
        return;
    QCOMPARE(files.size(), 3);
    // Same order as the entry's records, so the index fits both lists.
    const QStringList types{"content", "cover", "thumbnail"};
    for (int i = 0; i < 3; ++i) {
        const QVariantMap file = files.at(i).toMap();
        const CartItemFile *record = item->files().at(i);
        QCOMPARE(file.value("type").toString(), types.at(i));
        QCOMPARE(file.value("md5").toString(), record->checksum());
        QCOMPARE(file.value("size").toLongLong(), record->fileSize());
        QCOMPARE(file.value("name").toString(), QFileInfo(record->localPath()).fileName());
    }
    // One entry for each embossed text, not for each font pair. Colour and product code are the
    // same in both, since both texts use the same box option.
    QCOMPARE(embossing.size(), 2);
    compareMaps(embossing.at(0).toMap(),
                QVariantMap{{"font", "Arial"}, {"size", "28"}, {"color", "gold"}, {"productCode", "EB-1"}},
                "embossing[0]");
    compareMaps(embossing.at(1).toMap(),
                QVariantMap{{"font", "Times"}, {"size", "16"}, {"color", "gold"}, {"productCode", "EB-1"}},
                "embossing[1]");
}

void TestCartItem::payloadOfAFixedSheetCalendar()
{
    setImageEnhancementEnabledForTesting(false);
    auto item = entryWithFiles("cartcalendar");
    item->setTitle("Year");
    // Differs on purpose from the 14 expected in the product data: for a product with a fixed
    // sheet count the entry's own number is not sent. The top level has no "page_count" either.
    item->setPageCount(13);
    // The quantity equals the minimum order, and the price of 60.00 already covers both copies.
    item->setQuantity(2);
    const QVariantMap payload = item->jsonData();
    QVariantMap withoutExtra = payload;
    const QVariantMap extra = withoutExtra.take("extra_data").toMap();
    compareMaps(withoutExtra,
                QVariantMap{{"family", 30},
                            {"name", "Year"},
                            {"quantity", 2},
                            {"attributes", QVariantMap{{"binding", "wireo"}, {"type", "classic"}}},
                            // 30.00 for each of the two copies of the minimum order.
                            {"orvane_price", "60.00"}},
                "payload");
    if (QTest::currentTestFailed())
        return;
    QVariantMap product = extra.value("productData").toMap();
    // Content and thumbnail; a calendar has no cover file.
    QCOMPARE(product.take("files").toList().size(), 2);
    compareMaps(product,
                QVariantMap{{"productCode", "CAL.A4"},
                            {"productMarketingType", "calendars"},
                            {"pageCount", 14},
                            {"productType", "classic"}},
                "productData");
    // The enhancement switch is off here, so the attributes above do not list it, but the client
    // details still carry a value, as a text.
    QCOMPARE(extra.value("clientInfo").toMap().value("enhancement").toString(), QStringLiteral("false"));
    QCOMPARE(extra.value("statisticInfo").toMap(), QVariantMap());
}

void TestCartItem::payloadOfARotatedCanvas()
{
    setImageEnhancementEnabledForTesting(true);
    auto item = entryWithFiles("cartcanvas");
    item->setTitle("Wall");
    item->setPageCount(1);
    item->setQuantity(1);
    item->setProductAttributes(
        {{ProductAttribute::framethickness, valueOf("cartcanvas", ProductAttribute::framethickness, "thick")},
         {ProductAttribute::orientation, valueOf("cartcanvas", ProductAttribute::orientation, "portrait")}});
    // Makes sure the chosen option really is a rotated one; otherwise the orientation expected
    // below would not test that case.
    QVERIFY(item->attributeValue(ProductAttribute::orientation).isRotatedOrientation());
    const QVariantMap payload = item->jsonData();
    QVariantMap withoutExtra = payload;
    const QVariantMap extra = withoutExtra.take("extra_data").toMap();
    // The frame is listed among the shop attributes, while the orientation appears only in the
    // product data below.
    compareMaps(withoutExtra,
                QVariantMap{{"family", 7},
                            {"name", "Wall"},
                            {"quantity", 1},
                            {"attributes", QVariantMap{{"productType", "canvas"},
                                                       {"frame", "thick"},
                                                       {"enhancement", "enhancement no"}}},
                            {"orvane_price", "50.00"}},
                "payload");
    if (QTest::currentTestFailed())
        return;
    QVariantMap product = extra.value("productData").toMap();
    const QVariantList files = product.take("files").toList();
    // Content and thumbnail. The second entry must be the thumbnail even without a cover before
    // it.
    QCOMPARE(files.size(), 2);
    QCOMPARE(files.at(1).toMap().value("type").toString(), QStringLiteral("thumbnail"));
    compareMaps(product,
                QVariantMap{{"productCode", "CV.30"},
                            {"productMarketingType", "wallpictures"},
                            {"pageCount", 1},
                            {"productType", "canvas"},
                            {"frameWidth", "FT40"},
                            {"orientation", "portrait"}},
                "productData");
}

void TestCartItem::payloadRules_data()
{
    // "fonts" holds the font and size expected for each text, "boxAttribute" the value sent for
    // the embossing option.
    QTest::addColumn<int>("embossingCount");
    QTest::addColumn<QString>("embossingInfo");
    QTest::addColumn<QStringList>("fonts");
    QTest::addColumn<QString>("boxAttribute");
    QTest::addColumn<QString>("price");
    // 42.40 for 20 pages; the box option's own tag when there are no texts, and no box price.
    QTest::newRow("no embossed texts") << 0 << "" << QStringList() << "embossing_tag"
                                       << "42.40";
    // The text without a pair of its own gets Times at 16. The price is 42.40 plus 2 boxes at
    // 1.50.
    QTest::newRow("two texts, one pair")
        << 2 << "Arial:28;" << QStringList({"Arial:28", "Times:16"}) << "embossing_2"
        << "45.40";
    // A pair that does not split into exactly two pieces at the colon is not used, and the text
    // gets the fallback font. One box makes the price 43.90.
    QTest::newRow("pair without colon") << 1 << "Arial28;" << QStringList({"Times:16"}) << "embossing_1"
                                        << "43.90";
    QTest::newRow("three pieces") << 1 << "A:1:2;" << QStringList({"Times:16"}) << "embossing_1"
                                  << "43.90";
    // The number of texts limits the list: 500 pairs for 2 texts still give 2 entries.
    QTest::newRow("more pairs than texts")
        << 2 << QString("Arial:28;").repeated(500) << QStringList({"Arial:28", "Arial:28"}) << "embossing_2"
        << "45.40";
}

void TestCartItem::payloadRules()
{
    QFETCH(int, embossingCount);
    QFETCH(QString, embossingInfo);
    QFETCH(QStringList, fonts);
    QFETCH(QString, boxAttribute);
    QFETCH(QString, price);
    // updateFiles() is not called in this test, so the entry has no records and the payload's file
    // list must be empty.
    CartItem item;
    item.setItemId(kId);
    item.setProduct(catalogue("cartbook"));
    item.setPageCount(20);
    item.setQuantity(1);
    item.setEmbossingCount(embossingCount);
    item.setEmbossingInfo(embossingInfo);
    item.setProductAttributes(
        {{ProductAttribute::embossingBox, valueOf("cartbook", ProductAttribute::embossingBox, "box")}});
    const QVariantMap payload = item.jsonData();
    QCOMPARE(payload.value("attributes").toMap().value("embossing").toString(), boxAttribute);
    QCOMPARE(payload.value("orvane_price").toString(), price);
    const QVariantMap product = mapAt(payload, "extra_data.productData");
    // Without texts the key is left out altogether instead of holding an empty list.
    QCOMPARE(product.contains("embossing"), !fonts.isEmpty());
    QStringList sent;
    for (const QVariant &entry : product.value("embossing").toList())
        sent << entry.toMap().value("font").toString() + ":" + entry.toMap().value("size").toString();
    QCOMPARE(sent, fonts);
    QCOMPARE(product.value("files").toList(), QVariantList());
}

void TestCartItem::coverPaperTag_data()
{
    // The rows follow the order of precedence: the coating's tag comes first, then the content
    // paper's, then the cover paper's own. In the first row the glossy paper has a tag too and
    // still loses to the coating.
    QTest::addColumn<QString>("coating");
    QTest::addColumn<QString>("paper");
    QTest::addColumn<QString>("expected");
    QTest::addColumn<bool>("debugLine");
    QTest::newRow("coating's tag") << "linen"
                                   << "glossy"
                                   << "lincover" << false;
    QTest::newRow("content paper's tag") << "none"
                                         << "glossy"
                                         << "glossycover" << true;
    QTest::newRow("none") << "none"
                          << "matt"
                          << "standard" << false;
}

void TestCartItem::coverPaperTag()
{
    QFETCH(QString, coating);
    QFETCH(QString, paper);
    QFETCH(QString, expected);
    QFETCH(bool, debugLine);
    CartItem item;
    item.setProduct(catalogue("cartbook"));
    item.setProductAttributes(
        {{ProductAttribute::coating, valueOf("cartbook", ProductAttribute::coating, coating)},
         {ProductAttribute::contentPaper, valueOf("cartbook", ProductAttribute::contentPaper, paper)},
         {ProductAttribute::coverPaper, valueOf("cartbook", ProductAttribute::coverPaper, "std")}});
    // The debug line belongs only to the case where the content paper decides, so its absence is
    // checked as well.
    LogCapture log;
    const QVariantMap payload = item.jsonData();
    QCOMPARE(payload.value("attributes").toMap().value("coverpaper").toString(), expected);
    QCOMPARE(log.contains("Using specific cover paper for content paper is defined"), debugLine);
}

// ---- cart files from outside

void TestCartItem::unsafeItemIdTouchesNothing_data()
{
    // An id becomes part of a file name, so it must not hold a path separator or a dot. The rows
    // cover climbing out of the folder, an absolute path and a plain dot.
    QTest::addColumn<QString>("itemId");
    QTest::newRow("parent folder") << "../victim";
    QTest::newRow("climbing through a folder") << "a/../../victim";
    QTest::newRow("absolute path") << "/victim";
    QTest::newRow("dot") << "victim.x";
}

void TestCartItem::unsafeItemIdTouchesNothing()
{
    QFETCH(QString, itemId);
    // A file beside the cart folder that "../victim" would name.
    const QString victim = QDir::cleanPath(cartDirectory() + "/../victim_content.pdf");
    QVERIFY(writeBytes(victim, "precious"));
    QVERIFY(!CartItem::isPlainItemId(itemId));
    // The caller owns this cart and deletes it at the end. The entry is read with a cart so that
    // the handling of cart files is part of the test.
    CartOrder *cart = CartOrder::createWithoutCartFile();
    LogCapture log;
    const auto item =
        readItem(QStringLiteral(R"(<item itemId="%1" product="cartbook" infoPlacedInCartVersion="6.0.1"/>)")
                     .arg(itemId),
                 cart);
    QVERIFY(item);
    // Nothing is renamed, listed or measured.
    QVERIFY(item->pdfFiles().isEmpty());
    QVERIFY(item->files().isEmpty());
    QCOMPARE(readBytes(victim), QByteArray("precious"));
    // The name the file would have after a rename.
    QVERIFY(!QFileInfo::exists(QDir::cleanPath(cartDirectory() + "/../victim_content.vmo")));
    QVERIFY(log.contains("not a plain item id"));
    // The static function must refuse the id by itself too, not only when an entry is read.
    QVERIFY(CartItem::ownFilePaths(itemId, catalogue("cartbook")).isEmpty());
    delete cart;
    // The file lies beside the cart folder, so it is removed here.
    QFile::remove(victim);
}

void TestCartItem::foreignRecordsAreRebuilt_data()
{
    // OTHER, CART and TWICE are placeholders. The test replaces them with real paths, since the
    // cart folder is known only at run time.
    QTest::addColumn<QString>("foreignPath");
    QTest::newRow("outside the cart folder") << "/etc/passwd";
    QTest::newRow("another entry's file") << "OTHER";
    QTest::newRow("a path climbing out") << "CART/../../x";
    QTest::newRow("the same file twice") << "TWICE";
}

void TestCartItem::foreignRecordsAreRebuilt()
{
    QFETCH(QString, foreignPath);
    // Content, cover and thumbnail all exist, so a rebuilt list has three measured records.
    writeJobFiles(kId, true);
    const QString content = cartFile(kId + "_content.vmo");
    QString path = foreignPath;
    if (path == "OTHER")
        path = cartFile("FFFF_content.vmo");
    else if (path == "TWICE")
        path = content;
    else
        path.replace("CART", cartDirectory());
    // The first record is the entry's own, the second comes from the row. One record that does not
    // belong is enough to drop the whole list, including the upload state of the first.
    const QString records =
        QStringLiteral(
            R"(<CartFiles><CartFile localPath="%1" checksum="old" fileSize="9" itemUploaded="1" remoteFileId="r1"/>)"
            R"(<CartFile localPath="%2" checksum="x" fileSize="1" itemUploaded="1"/></CartFiles>)")
            .arg(content, path);
    CartOrder *cart = CartOrder::createWithoutCartFile();
    LogCapture log;
    const auto item = readItem(bookItem("", records), cart);
    QVERIFY(log.contains("dropping the upload records"));
    // Rebuilt and measured afresh: they will be uploaded again.
    QCOMPARE(item->files().size(), 3);
    QCOMPARE(item->files().first()->localPath(), cartDirectory() + QDir::separator() + kId + "_content.vmo");
    // The stored checksum "old" is gone and the file has been measured again.
    QCOMPARE(item->files().first()->checksum(), md5Of(readBytes(content)));
    QVERIFY(!item->files().first()->itemUploaded());
    QVERIFY(item->files().first()->remoteFileId().isEmpty());
    delete cart;

    // The entry's own records are kept with their upload state.
    const auto own = readItem(bookItem(
        "",
        QStringLiteral(
            R"(<CartFiles><CartFile localPath="%1" checksum="old" fileSize="9" itemUploaded="1"/></CartFiles>)")
            .arg(content)));
    // No cart is given here, and the list stays at the one stored record instead of growing to
    // three.
    QCOMPARE(own->files().size(), 1);
    QVERIFY(own->files().first()->itemUploaded());
    // A checksum that does not fit the file shows that the record was kept and not measured again.
    QCOMPARE(own->files().first()->checksum(), QStringLiteral("old"));
}

void TestCartItem::unknownProduct()
{
    writeJobFiles(kId, true);
    CartOrder *cart = CartOrder::createWithoutCartFile();
    LogCapture log;
    // The element names the end leaf, a page count and a quantity, so the checks below show that
    // stored values do not lead to options, a price or a payload without a product.
    const auto item =
        readItem(QStringLiteral(R"(<item itemId="%1" product="withdrawn" quantity="2" pageCount="20"
        infoPlacedInCartVersion="6.0.1"><productAttributes><endleaf id="black"/></productAttributes></item>)")
                     .arg(kId),
                 cart);
    QVERIFY(log.contains("the catalogue has no product withdrawn"));
    // The entry itself is still created; it just has no product.
    QVERIFY(!item->product());
    QVERIFY(item->productAttributes().isEmpty());
    QVERIFY(item->pdfFiles().isEmpty());
    QVERIFY(item->files().isEmpty());
    QCOMPARE(item->unitPrice(true).value(), 0.0);
    QVERIFY(item->jsonData().isEmpty());
    // Asking for an option must work without a product and give a null value, even for a key
    // stored in the element.
    QVERIFY(item->attributeValue(ProductAttribute::endleaf).isNull());
    // Its files are left alone.
    QVERIFY(QFileInfo::exists(cartFile(kId + "_cover.vmo")));
    delete cart;
}

void TestCartItem::fileTypesLookAtTheFileNameOnly()
{
    // The folder name contains "_cover". If the type were decided on the whole path, the content
    // file and the thumbnail would count as covers too.
    const QString home = QDir::tempPath() + "/anna_cover";
    qputenv("XDG_DATA_HOME", QFile::encodeName(home));
    // Makes sure the variable took effect; in the usual folder the test would prove nothing.
    QVERIFY(cartDirectory().contains("anna_cover"));
    auto item = entryWithFiles("cartbook");
    item->fillPlacedInCartInfo();
    // 300 and 200 are the sizes from writeJobFiles(), so swapped files would show here.
    QCOMPARE(item->infoFileSizeContentPdf(), quint64(300));
    QCOMPARE(item->infoFileSizeCoverPdf(), quint64(200));
    QCOMPARE(item->contentPdfInfo().path, item->pdfFiles().at(0));
    QCOMPARE(item->coverPdfInfo().path, item->pdfFiles().at(1));
    QStringList types;
    for (const QVariant &file : mapAt(item->jsonData(), "extra_data.productData").value("files").toList())
        types << file.toMap().value("type").toString();
    QCOMPARE(types, QStringList({"content", "cover", "thumbnail"}));
    QDir(home).removeRecursively();
}

void TestCartItem::pdfRenameKeepsTheCartFolder()
{
    // The folder name ends in ".pdf", so replacing the suffix anywhere in the path would point to
    // a folder that does not exist.
    const QString home = QDir::tempPath() + "/files.pdf";
    qputenv("XDG_DATA_HOME", QFile::encodeName(home));
    QVERIFY(cartDirectory().contains(".pdf"));
    // Only the .pdf file is written, so the .vmo file read below can come only from the rename.
    QVERIFY(writeBytes(cartFile(kId + "_content.pdf"), "old order file"));
    CartItem item;
    item.setItemId(kId);
    item.setProduct(catalogue("cartcalendar"));
    item.updateFiles();
    // Only the file's own suffix changes.
    QVERIFY(!QFileInfo::exists(cartFile(kId + "_content.pdf")));
    QCOMPARE(readBytes(cartFile(kId + "_content.vmo")), QByteArray("old order file"));
    // The 14 bytes of "old order file": the record is measured after the rename, under the new
    // name.
    QCOMPARE(item.files().first()->fileSize(), qint64(14));
    QDir(home).removeRecursively();
}

void TestCartItem::largeEntriesReadInLinearTime_data()
{
    QTest::addColumn<QString>("xml");
    QString statistics;
    // Each statistic has a different name. Searching the whole list for each new one would take
    // about 50 million comparisons for 10000 entries.
    for (int i = 0; i < 10000; ++i)
        statistics += QStringLiteral("<s%1>%1</s%1>").arg(i);
    QTest::newRow("10000 statistics") << bookItem("", "<statisticInfo>" + statistics + "</statisticInfo>");
    QString records;
    // The records all name the same file, so this row covers repeated paths as well as a long
    // list.
    for (int i = 0; i < 1000; ++i)
        records +=
            QStringLiteral(R"(<CartFile localPath="%1" fileSize="5"/>)").arg(cartFile(kId + "_content.vmo"));
    QTest::newRow("1000 records") << bookItem("", "<CartFiles>" + records + "</CartFiles>");
    // One byte per character in UTF-8. The row uses the text four times, about 4 MB in all: in
    // three attributes and as an unknown option id.
    const QString huge(1024 * 1024, QLatin1Char('x'));
    QTest::newRow("1 MB values") << bookItem(
        QStringLiteral("title=\"%1\" embossingInfo=\"%1\" remoteProjectId=\"%1\"").arg(huge),
        "<productAttributes><endleaf id=\"" + huge + "\"/></productAttributes>");
}

void TestCartItem::largeEntriesReadInLinearTime()
{
    QFETCH(QString, xml);
    // Keeps the rows within the size allowed for a cart file.
    QVERIFY(xml.toUtf8().size() < CartOrder::MaximumCartFileBytes);
    QElapsedTimer timer;
    // Started after the text is built, so only parsing and reading are timed.
    timer.start();
    const auto item = readItem(xml);
    QVERIFY(item);
    // A wide limit: it is there to catch time that grows with the square of the input, not to
    // measure speed on a slow machine.
    QVERIFY2(timer.elapsed() < 5000, qPrintable(QString::number(timer.elapsed())));
    // The default in each row: two rows store no end leaf, and the huge id is not one the product
    // offers.
    QCOMPARE(item->attributeValue(ProductAttribute::endleaf).id(), QStringLiteral("white"));
    // At most one record may remain, even from the 1000 that name the same file.
    QVERIFY(item->files().isEmpty() || item->files().size() == 1);
}

VELMORA_TEST_MAIN(TestCartItem)
#include "tst_cartitem.moc"
