// The shop item record of a cart article: cart tags, the book's start pages, the cover-paper text,
// embossing boxes, the enhancement choice, the page count of page-priced products and the price.
#include "LogCapture.h"
#include "ProductFixture.h"
#include "TestMain.h"

#include "cart/CartItem.h"
#include "core/ApplicationConstants.h"

using velmora::test::ProductFixture;

namespace {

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

} // namespace

class TestCartItem : public QObject
{
    Q_OBJECT
private slots:
    void cleanup() { setImageEnhancementEnabledForTesting(std::nullopt); }
    void recordOfABook();
    void pageCountOnlyForPagePricedProducts_data();
    void pageCountOnlyForPagePricedProducts();
};

void TestCartItem::recordOfABook()
{
    setImageEnhancementEnabledForTesting(true);
    ProductFixture fixture;
    fixture.attributes += QStringLiteral(
        R"(<embossingBox id="box" default="1" cartkey="embossing" priceaddperbox="1.50@CHF;1.50@EUR"/>)");
    const auto product = fixture.make();
    CartItem::Options options;
    AttributeValue paper = product->defaultAttributeValue(ProductAttribute::contentPaper);
    paper.setValue(AttributeValueKeys::cartkey, QStringLiteral("paper"));
    paper.setValue(AttributeValueKeys::carttag, QStringLiteral("matt"));
    options.insert(ProductAttribute::contentPaper, paper);
    options.insert(ProductAttribute::coverPaper, option(ProductAttribute::coverPaper, "std", "coverpaper",
                                                        "standard", "1.00@CHF;1.00@EUR"));
    options.insert(ProductAttribute::endleaf, option(ProductAttribute::endleaf, "white", "", "white"));

    const QVariantMap record =
        CartItem::productData(7, "label", 20, 2, options, "special paper", 2, *product, false);
    QCOMPARE(record.value("family").toInt(), 7);
    QCOMPARE(record.value("name").toString(), QStringLiteral("label"));
    QCOMPARE(record.value("page_count").toInt(), 20);
    QCOMPARE(record.value("quantity").toInt(), 2);
    const QVariantMap attributes = record.value("attributes").toMap();
    QCOMPARE(attributes.value("paper").toString(), QStringLiteral("matt"));
    QCOMPARE(attributes.value("startPages").toString(), QStringLiteral("matt_16"));
    QCOMPARE(attributes.value("coverpaper").toString(), QStringLiteral("special paper"));
    QCOMPARE(attributes.value("embossing").toString(), QStringLiteral("embossing_2"));
    QCOMPARE(attributes.value("enhancement").toString(), QStringLiteral("enhancement no"));
    // An option without cart key is not listed.
    QCOMPARE(attributes.size(), 5);
    // Per copy: 21.90 + 4 pages at 10.25 per 2 + 20 pages at 0.10 + 1.00 + 2 boxes at 1.50.
    QCOMPARE(record.value("orvane_price").toString(), QStringLiteral("%1").arg(2 * 48.40, 0, 'f', 2));
}

void TestCartItem::pageCountOnlyForPagePricedProducts_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<QString>("marketing");
    QTest::addColumn<bool>("pageCount");
    QTest::addColumn<bool>("startPages");
    QTest::newRow("book") << 1 << "books" << true << true;
    QTest::newRow("softcover book") << 2 << "books" << true << true;
    QTest::newRow("wired book of another category") << 4 << "others" << true << false;
    QTest::newRow("calendar") << 5 << "calendars" << false << false;
    QTest::newRow("poster") << 11 << "walldecor" << false << false;
    QTest::newRow("canvas") << 8 << "walldecor" << false << false;
}

void TestCartItem::pageCountOnlyForPagePricedProducts()
{
    QFETCH(int, kind);
    QFETCH(QString, marketing);
    QFETCH(bool, pageCount);
    QFETCH(bool, startPages);
    setImageEnhancementEnabledForTesting(false);
    const auto product = velmora::test::makeProductOfKind(kind, marketing);
    CartItem::Options options;
    options.insert(ProductAttribute::contentPaper,
                   option(ProductAttribute::contentPaper, "matt", "paper", "matt"));
    const QVariantMap record = CartItem::productData(0, "x", 24, 1, options, QString(), 0, *product, true);
    QCOMPARE(record.contains("page_count"), pageCount);
    QCOMPARE(record.value("attributes").toMap().contains("startPages"), startPages);
    QVERIFY(!record.value("attributes").toMap().contains("enhancement"));
}

VELMORA_TEST_MAIN(TestCartItem)
#include "tst_cartitem.moc"
