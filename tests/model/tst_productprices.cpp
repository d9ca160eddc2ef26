// What a product contributes to money and the order: project prices with step and scale prices,
// per-page add-ons and option labels, the merge of a price update, image enhancement, and the
// order options and kind codes for the shop.
#include "LogCapture.h"
#include "ProductFixture.h"
#include "TestMain.h"

#include "core/ApplicationConstants.h"
#include "core/UserDefault.h"
#include "model/PriceUpdate.h"
#include "util/LocalisationUtilities.h"

#include <algorithm>

using velmora::test::makeProductOfKind;
using velmora::test::ProductFixture;

namespace {

using AttributeHash = QHash<ProductAttributeKey, QList<AttributeValue>>;

// Turns the per-currency amounts of a price into a map that QCOMPARE can check against amounts().
// The whole map is compared, so a currency too many fails just like a missing one or a wrong
// number.
QVariantMap amountsOf(const Price &price)
{
    QVariantMap map;
    // One local hash serves both iterators of the loop. Taking begin and end from two separate
    // amounts() calls could pair iterators of different containers.
    const QHash<QString, double> amounts = price.amounts();
    for (auto it = amounts.cbegin(); it != amounts.cend(); ++it)
        map.insert(it.key(), it.value());
    return map;
}

// Expected side of the comparison with amountsOf(). It names exactly two currencies, so a price
// with a third amount would no longer match.
QVariantMap amounts(double chf, double eur)
{
    return {{QStringLiteral("CHF"), chf}, {QStringLiteral("EUR"), eur}};
}

// "from-to CHF/EUR" per scale price.
QStringList scaleList(const QList<ScalePrice> &scalePrices)
{
    QStringList list;
    for (const ScalePrice &scale : scalePrices) {
        // Bounds are printed as plain integers around a dash, so negative ones give doubled signs:
        // -5 to -1 becomes "-5--1 20/19". A currency absent from the price reads as 0 through
        // QHash::value(), not as an error.
        list << QStringLiteral("%1-%2 %3/%4")
                    .arg(scale.from)
                    .arg(scale.to)
                    .arg(scale.price.amounts().value("CHF"))
                    .arg(scale.price.amounts().value("EUR"));
    }
    return list;
}

// "key=value" entries, sorted, per value.
QStringList describe(const QList<AttributeValue> &values)
{
    // The outer list keeps the order of the values, because two of them can share an id and are
    // then told apart by position and carttag.
    QStringList list;
    for (const AttributeValue &value : values) {
        QStringList entries;
        const QHash<AttributeValueKey, QVariant> all = value.values();
        for (auto it = all.cbegin(); it != all.cend(); ++it)
            entries << it.key().text() + QLatin1Char('=') + it.value().toString();
        // QHash iterates in no fixed order. Without the sort the same value could give a different
        // text from one run to the next.
        std::sort(entries.begin(), entries.end());
        list << entries.join(QLatin1Char(','));
    }
    return list;
}

// Builds an option value from key and text pairs. The id is not added on its own, which lets a
// scenario leave it out on purpose. A key given twice would keep the later text.
AttributeValue option(ProductAttributeKey key, const QList<std::pair<AttributeValueKey, QString>> &entries)
{
    QHash<AttributeValueKey, QVariant> values;
    for (const auto &[entry, text] : entries)
        values.insert(entry, text);
    return AttributeValue(key, values);
}

// The product that every update scenario starts from.
ProductFixture updateFixture()
{
    // Base, step, scales and options all start with different amounts, and CHF differs from EUR in
    // the prices, so a test can see which part of an update was taken and which was left alone.
    ProductFixture fixture;
    fixture.basePrice = QStringLiteral("29.90@CHF;21.90@EUR");
    fixture.stepPrice = QStringLiteral("1.50@CHF;1.20@EUR");
    fixture.scalePrices = QStringLiteral(R"(<scaleprice from="1" to="9">30@CHF;31@EUR</scaleprice>)"
                                         R"(<scaleprice from="10" to="99">25@CHF;26@EUR</scaleprice>)");
    // Two values share the id "black" and differ in carttag, and the second has no add-on price.
    // The pair shows which of several equal ids an update reaches.
    fixture.attributes =
        QStringLiteral(R"(<endleaf id="white" carttag="w" priceaddperproduct="1@CHF;1@EUR"/>)"
                       R"(<endleaf id="black" carttag="b" priceaddperproduct="2@CHF;2@EUR"/>)"
                       R"(<endleaf id="black" carttag="b2"/>)");
    return fixture;
}

// The fixture above as scaleList() and describe() print it. Both lists must follow any change to
// updateFixture(); applyPriceUpdate() compares them with the fresh product first, so a mismatch
// shows there and not as a wrong merge.
const QStringList kOriginalScales = {"1-9 30/31", "10-99 25/26"};
// The order matters: scenarios reuse single entries by index, 0 for white, 1 for the black value
// with a price and 2 for the one without.
const QStringList kOriginalEndleaf = {"carttag=w,id=white,priceaddperproduct=1@CHF;1@EUR",
                                      "carttag=b,id=black,priceaddperproduct=2@CHF;2@EUR",
                                      "carttag=b2,id=black"};

} // namespace

// Lets PriceUpdate be a test data column, since QTest stores column values by their metatype.
Q_DECLARE_METATYPE(PriceUpdate)

class TestProductPrices : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();

    void price_data();
    void price();
    void priceForCount_data();
    void priceForCount();
    void attributeValueLabel_data();
    void attributeValueLabel();

    void applyPriceUpdate_data();
    void applyPriceUpdate();
    void applyPrice_data();
    void applyPrice();

    void offersImageEnhancement();
    void cartOptions_data();
    void cartOptions();
    void cartOptionsReplaceEntries();
};

// Runs before every data row. The expected texts depend on both settings: the euro amounts on the
// current currency, the words "per Page" on the language.
void TestProductPrices::init()
{
    UserDefault::setCurrentCurrencyId(QStringLiteral("EUR"));
    LocalisationUtilities::setCurrentLanguageCodeForTesting(QStringLiteral("en"));
}

// Runs after every row, also after a failed one, and drops the override that
// offersImageEnhancement() sets. Otherwise the global setting would leak into the tests that
// follow.
void TestProductPrices::cleanup()
{
    setImageEnhancementEnabledForTesting(std::nullopt);
}

void TestProductPrices::price_data()
{
    QTest::addColumn<QString>("stepPrice");
    QTest::addColumn<QString>("scalePrices");
    QTest::addColumn<int>("pages");
    QTest::addColumn<int>("quantity");
    QTest::addColumn<double>("total");
    QTest::addColumn<QString>("text");
    // Step and scale texts carry the same numbers in both currencies, so one expected total can
    // stand for every amount of the price.
    const QString step = QStringLiteral("10.25@CHF;10.25@EUR");
    const QString scales = QStringLiteral(R"(<scaleprice from="1" to="9">30@CHF;30@EUR</scaleprice>)"
                                          R"(<scaleprice from="10" to="99">25@CHF;25@EUR</scaleprice>)");
    // Base 21.90, minimum 16, step 2.
    QTest::newRow("60 pages") << step << QString() << 60 << 1 << 247.40 << "247,40 €";
    QTest::newRow("minimum") << step << QString() << 16 << 1 << 21.90 << "21,90 €";
    // Half steps count: 17 pages are 0.5 * 10.25 = 5.125 above the minimum, which makes 27.025.
    // The text shows 27,05, so it is rounded more coarsely than to cents, while the amount itself
    // keeps its digits.
    QTest::newRow("odd count") << step << QString() << 17 << 1 << 27.025 << "27,05 €";
    // Fewer pages than the minimum are not clamped: (10 - 16) / 2 = -3 steps take off 30.75, and
    // the price falls below zero.
    QTest::newRow("below the minimum lowers") << step << QString() << 10 << 1 << -8.85 << "-8,85 €";
    QTest::newRow("no step price") << QString() << QString() << 60 << 1 << 21.90 << "21,90 €";
    QTest::newRow("scale 1-9") << step << scales << 16 << 5 << 30.0 << "30,00 €";
    // The rows for 10 and 99 pin both ends of the second scale as inclusive. At 100 no scale
    // matches and the base price comes back.
    QTest::newRow("scale 10") << step << scales << 16 << 10 << 25.0 << "25,00 €";
    QTest::newRow("scale 99") << step << scales << 16 << 99 << 25.0 << "25,00 €";
    QTest::newRow("beyond the scales") << step << scales << 16 << 100 << 21.90 << "21,90 €";
    QTest::newRow("scale with pages") << step << scales << 60 << 5 << 255.5 << "255,50 €";
    // A quantity of zero or less is no error. It matches no scale, so the base price is used.
    QTest::newRow("quantity 0") << step << scales << 16 << 0 << 21.90 << "21,90 €";
    QTest::newRow("quantity -5") << step << scales << 16 << -5 << 21.90 << "21,90 €";
}

void TestProductPrices::price()
{
    QFETCH(QString, stepPrice);
    QFETCH(QString, scalePrices);
    QFETCH(int, pages);
    QFETCH(int, quantity);
    QFETCH(double, total);
    QFETCH(QString, text);
    ProductFixture fixture;
    fixture.stepPrice = stepPrice;
    fixture.scalePrices = scalePrices;
    const auto product = fixture.make();
    const Price price = product->price(pages, quantity);
    // Checked first, because the loop below would also pass on a price with no amounts or with a
    // currency missing.
    QCOMPARE(price.amounts().size(), Price::currencyFormats().size());
    for (const double amount : price.amounts())
        QVERIFY2(qFuzzyCompare(amount, total), qPrintable(QString::number(amount, 'g', 17)));
    QCOMPARE(price.toString(), text);
}

// Three outcomes: a book multiplies by the pages passed in (60 * 0.10 = 6.00), a product with a
// fixed sheet count multiplies by that and ignores the pages (14 * 0.10 = 1.40 for a calendar),
// and the cards and the flyer keep the single amount.
void TestProductPrices::priceForCount_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<QString>("marketingType");
    QTest::addColumn<int>("pages");
    QTest::addColumn<double>("amount");
    QTest::addColumn<double>("result");
    // A count of -1 means that no page count is known, and the amount comes back as it is. Zero is
    // a real count and gives 0.
    QTest::newRow("book, no count") << 1 << "books" << -1 << 0.10 << 0.10;
    QTest::newRow("book, 60 pages") << 1 << "books" << 60 << 0.10 << 6.0;
    QTest::newRow("book, no amount") << 1 << "books" << 60 << 0.0 << 0.0;
    QTest::newRow("book, 0 pages") << 1 << "books" << 0 << 0.10 << 0.0;
    QTest::newRow("canvas wall picture") << 8 << "wallpictures" << 60 << 0.10 << 0.10;
    QTest::newRow("calendar") << 5 << "calendars" << 60 << 0.10 << 1.40;
    QTest::newRow("calendar, no count") << 5 << "calendars" << -1 << 0.10 << 1.40;
    QTest::newRow("photo prints") << 23 << "photoprints" << 60 << 0.10 << 2.40;
    QTest::newRow("photo strip") << 25 << "photoprints" << 60 << 0.10 << 0.60;
    QTest::newRow("folded card") << 9 << "cards" << 60 << 0.10 << 0.10;
    QTest::newRow("flyer") << 15 << "wallpictures2" << -1 << 0.10 << 0.10;
    QTest::newRow("photo card") << 17 << "cards" << 4 << 0.10 << 0.10;
}

void TestProductPrices::priceForCount()
{
    QFETCH(int, kind);
    QFETCH(QString, marketingType);
    QFETCH(int, pages);
    QFETCH(double, amount);
    QFETCH(double, result);
    QCOMPARE(makeProductOfKind(kind, marketingType)->priceForCount(pages, amount), result);
}

void TestProductPrices::attributeValueLabel_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<QString>("perProduct");
    QTest::addColumn<QString>("perPage");
    QTest::addColumn<int>("pages");
    QTest::addColumn<QString>("suffix");
    const QString perPage = QStringLiteral("0.10@CHF;0.10@EUR");
    // Without a known count the label shows the price of one page and says so with "per Page".
    // Count 0 gets the same wording, but there the amount is multiplied: 0 * 0.10 = 0,00.
    QTest::newRow("per page, no count") << 1 << QString() << perPage << -1 << ", (+0,10 € per Page)";
    QTest::newRow("per page, count 0") << 1 << QString() << perPage << 0 << ", (+0,00 € per Page)";
    QTest::newRow("per page, 60 pages") << 1 << QString() << perPage << 60 << ", (+6,00 €)";
    // Kind 5 has 14 fixed sheets, so a total can be shown without a page count: 14 * 0.10 = 1,40,
    // and "per Page" is dropped.
    QTest::newRow("per page, fixed count") << 5 << QString() << perPage << -1 << ", (+1,40 €)";
    // An add-on per product wins over one per page and does not depend on the count.
    QTest::newRow("per product") << 1 << "2.00@CHF;2.00@EUR" << perPage << -1 << ", (+2,00 €)";
    QTest::newRow("per product, 60 pages") << 1 << "2.00@CHF;2.00@EUR" << QString() << 60 << ", (+2,00 €)";
    QTest::newRow("neither") << 1 << QString() << QString() << 60 << "";
    // A zero add-on leaves no text at all, unlike the count 0 row, where a real price times zero
    // is still shown.
    QTest::newRow("zero add-ons") << 1 << "0@CHF;0@EUR"
                                  << "0@CHF;0@EUR" << 60 << "";
    // The decimal comma makes this text unreadable, so the label falls back to the per-page price:
    // 60 * 0.10 = 6,00.
    QTest::newRow("unreadable per product") << 1 << "2,00@EUR" << perPage << 60 << ", (+6,00 €)";
}

void TestProductPrices::attributeValueLabel()
{
    QFETCH(int, kind);
    QFETCH(QString, perProduct);
    QFETCH(QString, perPage);
    QFETCH(int, pages);
    QFETCH(QString, suffix);
    QList<std::pair<AttributeValueKey, QString>> entries = {{AttributeValueKeys::id, "matt"}};
    // An empty column means that the key is left out of the value, not that it is stored with an
    // empty price.
    if (!perProduct.isEmpty())
        entries.append({AttributeValueKeys::priceaddperproduct, perProduct});
    if (!perPage.isEmpty())
        entries.append({AttributeValueKeys::priceaddperpage, perPage});
    const AttributeValue value = option(ProductAttribute::contentPaper, entries);
    const QString name = LocalisationUtilities::instance()->translatedProductText(QStringLiteral("matt"));
    // With an empty translation, a label made of nothing but the suffix would pass the comparison
    // below.
    QVERIFY(!name.isEmpty());
    QCOMPARE(makeProductOfKind(kind)->attributeValueLabel(value, pages), name + suffix);
}

// The base price is taken first and the option values last, with step and scale prices in between.
// A part that cannot be read ends the update with false; what was applied before it stays, and
// what comes after it is skipped.
void TestProductPrices::applyPriceUpdate_data()
{
    QTest::addColumn<PriceUpdate>("update");
    QTest::addColumn<bool>("ok");
    QTest::addColumn<QVariantMap>("base");
    QTest::addColumn<QVariantMap>("step");
    QTest::addColumn<QStringList>("scales");
    QTest::addColumn<QStringList>("endleaf");

    const QVariantMap oldBase = amounts(29.90, 21.90);
    const QVariantMap oldStep = amounts(1.50, 1.20);
    const QString newBase = QStringLiteral("39.90@CHF;31.90@EUR");
    const QVariantMap newBaseAmounts = amounts(39.90, 31.90);
    // Also passed in rows that must fail or do nothing, to show that the options stay untouched
    // there.
    const AttributeHash blackUpdate = {
        {ProductAttribute::endleaf,
         {option(ProductAttribute::endleaf,
                 {{AttributeValueKeys::id, "black"},
                  {AttributeValueKeys::priceaddperproduct, "3.00@CHF;2.45@EUR"}})}}};
    // Only the first "black" value takes the new price. The text is stored as sent, and the
    // carttag, which the update does not mention, is kept.
    const QStringList blackMerged = {
        kOriginalEndleaf[0], "carttag=b,id=black,priceaddperproduct=3.00@CHF;2.45@EUR", kOriginalEndleaf[2]};

    // An update without an id or without a base text changes nothing and still returns true. Both
    // rows carry further parts that must be ignored.
    QTest::newRow("no id") << PriceUpdate(QString(), newBase, QString(), {}, blackUpdate) << true << oldBase
                           << oldStep << kOriginalScales << kOriginalEndleaf;
    QTest::newRow("no base text") << PriceUpdate("fixture", QString(), "9@CHF;9@EUR", {}, blackUpdate) << true
                                  << oldBase << oldStep << kOriginalScales << kOriginalEndleaf;
    QTest::newRow("base only") << PriceUpdate("fixture", newBase, QString(), {}, {}) << true << newBaseAmounts
                               << oldStep << kOriginalScales << kOriginalEndleaf;
    QTest::newRow("base and step") << PriceUpdate("fixture", newBase, "2@CHF;1.80@EUR", {}, {}) << true
                                   << newBaseAmounts << amounts(2, 1.80) << kOriginalScales
                                   << kOriginalEndleaf;
    // Nothing is rolled back: "2@CHF" has no EUR piece, so the step is refused with false, but the
    // new base stays.
    QTest::newRow("failing step keeps the new base")
        << PriceUpdate("fixture", newBase, "2@CHF", {}, blackUpdate) << false << newBaseAmounts << oldStep
        << kOriginalScales << kOriginalEndleaf;
    // The CHF piece alone could be read. The text is refused as a whole, so CHF must still be
    // 29.90 and not 30.00.
    QTest::newRow("half-read base") << PriceUpdate("fixture", "30.00@CHF;29,90@EUR", QString(), {},
                                                   blackUpdate)
                                    << false << oldBase << oldStep << kOriginalScales << kOriginalEndleaf;
    QTest::newRow("base with a CHF piece only")
        << PriceUpdate("fixture", "30.00@CHF", QString(), {}, {}) << false << oldBase << oldStep
        << kOriginalScales << kOriginalEndleaf;
    QTest::newRow("unknown currency") << PriceUpdate("fixture", "30@CHF;29@USD", QString(), {}, {}) << false
                                      << oldBase << oldStep << kOriginalScales << kOriginalEndleaf;
    // The new list takes the place of both old scales and is not merged by range. An empty list,
    // as in the rows above, leaves them as they were.
    QTest::newRow("scale prices replace")
        << PriceUpdate("fixture", newBase, QString(),
                       {R"(<scaleprice from="5" to="50">20@CHF;19@EUR</scaleprice>)"}, {})
        << true << newBaseAmounts << oldStep << QStringList{"5-50 20/19"} << kOriginalEndleaf;
    QTest::newRow("negative bounds") << PriceUpdate(
                                            "fixture", newBase, QString(),
                                            {R"(<scaleprice from="-5" to="-1">20@CHF;19@EUR</scaleprice>)"},
                                            {})
                                     << true << newBaseAmounts << oldStep << QStringList{"-5--1 20/19"}
                                     << kOriginalEndleaf;
    // "x" is no number and "to" is missing. Both bounds become 0 and the scale is still taken; a
    // bad bound is no reason to refuse, unlike a bad price text.
    QTest::newRow("unreadable bound")
        << PriceUpdate("fixture", newBase, QString(), {"<scaleprice from='x'>1@CHF;1@EUR</scaleprice>"}, {})
        << true << newBaseAmounts << oldStep << QStringList{"0-0 1/1"} << kOriginalEndleaf;
    // The first entry is readable, the second is cut off. The list is replaced completely or not
    // at all, so the first scale must not show up.
    QTest::newRow("broken scale price")
        << PriceUpdate("fixture", newBase, QString(),
                       {R"(<scaleprice from="1" to="2">1@CHF;1@EUR</scaleprice>)", "<scaleprice"},
                       blackUpdate)
        << false << newBaseAmounts << oldStep << kOriginalScales << kOriginalEndleaf;
    // A list holding one empty text is not an empty list: the entry counts as an unreadable scale,
    // and the update fails.
    QTest::newRow("empty scale price")
        << PriceUpdate("fixture", newBase, QString(), {""}, blackUpdate) << false << newBaseAmounts << oldStep
        << kOriginalScales << kOriginalEndleaf;
    QTest::newRow("half-read scale price")
        << PriceUpdate("fixture", newBase, QString(),
                       {"<scaleprice from='1' to='2'>30@CHF;29,90@EUR</scaleprice>"}, blackUpdate)
        << false << newBaseAmounts << oldStep << kOriginalScales << kOriginalEndleaf;
    QTest::newRow("option entry") << PriceUpdate("fixture", newBase, QString(), {}, blackUpdate) << true
                                  << newBaseAmounts << oldStep << kOriginalScales << blackMerged;

    // Four things without a counterpart on the product: an unknown id, a value without id, a new
    // key on a known id, and an option type the fixture lacks. Only the new key has an effect,
    // giving "white" its color; the rest is dropped without an error.
    const AttributeHash unmatched = {
        {ProductAttribute::endleaf,
         {option(ProductAttribute::endleaf,
                 {{AttributeValueKeys::id, "red"}, {AttributeValueKeys::carttag, "r"}}),
          option(ProductAttribute::endleaf, {{AttributeValueKeys::carttag, "no id"}}),
          option(ProductAttribute::endleaf,
                 {{AttributeValueKeys::id, "white"}, {AttributeValueKeys::color, "#ffffff"}})}},
        {ProductAttribute::coating, {option(ProductAttribute::coating, {{AttributeValueKeys::id, "matt"}})}}};
    const QStringList whiteColored = {"carttag=w,color=#ffffff,id=white,priceaddperproduct=1@CHF;1@EUR",
                                      kOriginalEndleaf[1], kOriginalEndleaf[2]};
    QTest::newRow("unmatched values and keys")
        << PriceUpdate("fixture", newBase, QString(), {}, unmatched) << true << newBaseAmounts << oldStep
        << kOriginalScales << whiteColored;
}

void TestProductPrices::applyPriceUpdate()
{
    QFETCH(PriceUpdate, update);
    QFETCH(bool, ok);
    QFETCH(QVariantMap, base);
    QFETCH(QVariantMap, step);
    QFETCH(QStringList, scales);
    QFETCH(QStringList, endleaf);
    const auto product = updateFixture().make();
    QCOMPARE(scaleList(product->scalePrices()), kOriginalScales);
    QCOMPARE(describe(product->attributeValues(ProductAttribute::endleaf)), kOriginalEndleaf);

    // The result and the state are checked separately, because false can go together with a
    // changed base price.
    QCOMPARE(product->applyPriceUpdate(update), ok);
    QCOMPARE(amountsOf(product->basePrice()), base);
    QCOMPARE(amountsOf(product->stepPrice()), step);
    QCOMPARE(scaleList(product->scalePrices()), scales);
    QCOMPARE(describe(product->attributeValues(ProductAttribute::endleaf)), endleaf);
    // Holds for every row: an update must not add an option type that the product did not have.
    QVERIFY(product->attributeValues(ProductAttribute::coating).isEmpty());
}

void TestProductPrices::applyPrice_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("ok");
    QTest::addColumn<QVariantMap>("result");
    QTest::newRow("complete") << "3@CHF;2@EUR" << true << amounts(3, 2);
    QTest::newRow("empty") << "" << false << amounts(29.90, 21.90);
    QTest::newRow("second piece unreadable") << "3@CHF;2,5@EUR" << false << amounts(29.90, 21.90);
    // Two pieces are present, but EUR is not among them, so counting pieces would not be enough.
    QTest::newRow("a currency twice") << "3@CHF;2@CHF" << false << amounts(29.90, 21.90);
    // Qt parses "inf" as a valid double, so a successful conversion alone does not make an amount
    // usable.
    QTest::newRow("not finite") << "inf@CHF;2@EUR" << false << amounts(29.90, 21.90);
}

void TestProductPrices::applyPrice()
{
    QFETCH(QString, text);
    QFETCH(bool, ok);
    QFETCH(QVariantMap, result);
    Price price(QStringLiteral("29.90@CHF;21.90@EUR"), false);
    QCOMPARE(Product::applyPrice(price, text), ok);
    QCOMPARE(amountsOf(price), result);

    // Without a former price the result is the same: nothing is kept from a refused text.
    Price empty;
    QCOMPARE(Product::applyPrice(empty, text), ok);
    // The flag also gives the expected validity: a complete text makes even an empty price valid,
    // and a refused one leaves it invalid.
    QCOMPARE(empty.isValid(), ok);
}

void TestProductPrices::offersImageEnhancement()
{
    // No override is set yet, so every kind must say no. Both loops end at 32, the last kind in
    // cartOptions_data(), and have to grow with it.
    for (int kind = 0; kind <= 32; ++kind)
        QVERIFY2(!makeProductOfKind(kind)->offersImageEnhancement(), qPrintable(QString::number(kind)));
    setImageEnhancementEnabledForTesting(true);
    for (int kind = 0; kind <= 32; ++kind) {
        // The setting alone does not decide: these three kinds stay without the offer even when it
        // is on.
        const bool expected = kind != 7 && kind != 10 && kind != 20;
        QVERIFY2(makeProductOfKind(kind)->offersImageEnhancement() == expected,
                 qPrintable(QString::number(kind)));
    }
}

void TestProductPrices::cartOptions_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<QVariantMap>("options");
    QTest::addColumn<QString>("code");

    // The capital in "No" and the small letter in "no" are both intended here, since the
    // comparison is case-sensitive.
    const auto book = [](const char *cover, const char *binding) {
        return QVariantMap{
            {"cover", cover}, {"binding", binding}, {"presentationBox", "No"}, {"e-book", "no"}};
    };
    // For kinds 29 and 32 the "binding" key must be absent. An empty value would not match,
    // because the maps are compared key by key.
    const auto calendar = [](const char *type, bool wired) {
        QVariantMap map{{"type", type}};
        if (wired)
            map.insert("binding", "wireo");
        return map;
    };
    const QVariantMap none;
    // Each kind from 0 to 32 has a row. The code repeats the "type", "productType" or "card_type"
    // value where there is one and is empty otherwise, so books and print packs have options but
    // no code.
    const struct
    {
        int kind;
        QVariantMap options;
        const char *code;
    } rows[] = {
        {0, none, ""},
        {1, book("hardcover", "glue"), ""},
        {2, book("softcover", "glue"), ""},
        {3, book("hardcover", "glue"), ""},
        {4, book("wireo", "wireo"), ""},
        {5, calendar("classic", true), "classic"},
        {6, book("booklet", "stitch"), ""},
        {7, book("hardcover", "flat"), ""},
        {8, {{"productType", "canvas"}}, "canvas"},
        {9, {{"card_type", "folded"}}, "folded"},
        {10, book("hardcover", "flat"), ""},
        {11, {{"productType", "poster"}}, "poster"},
        {12, {{"productType", "acryl"}}, "acryl"},
        {13, {{"productType", "aludibond"}}, "aludibond"},
        {14, {{"productType", "forex"}}, "forex"},
        {15, none, ""},
        {16, none, ""},
        {17, {{"card_type", "card"}}, "card"},
        {18, book("hardcover", "flat"), ""},
        {19, book("hardcover", "flat"), ""},
        {20, calendar("realPhoto", true), "realPhoto"},
        {21, none, ""},
        {22, {{"productType", "gallery"}}, "gallery"},
        {23, {{"packQuantity", "24"}}, ""},
        {24, {{"packQuantity", "24"}}, ""},
        {25, none, ""},
        {26, calendar("monthlyplaner", true), "monthlyplaner"},
        {27, book("hardcover", "flat"), ""},
        {28, none, ""},
        {29, calendar("tableCalendar", false), "tableCalendar"},
        {30, calendar("familyCalendar", true), "familyCalendar"},
        {31, calendar("advent", true), "advent"},
        {32, calendar("styleCalendar", false), "styleCalendar"},
    };
    for (const auto &row : rows) {
        QTest::addRow("%d %s", row.kind, qPrintable(velmora::test::productTypeText(row.kind)))
            << row.kind << row.options << QString::fromLatin1(row.code);
    }
}

void TestProductPrices::cartOptions()
{
    QFETCH(int, kind);
    QFETCH(QVariantMap, options);
    QFETCH(QString, code);
    const auto product = makeProductOfKind(kind);
    QVariantMap map;
    product->addCartOptions(map);
    QCOMPARE(map, options);
    QCOMPARE(product->cartProductType(), code);
    // Every value has to be text, also the pack quantity: "24" and not the number 24.
    for (const QVariant &value : std::as_const(map))
        QCOMPARE(value.typeId(), QMetaType::QString);
}

void TestProductPrices::cartOptionsReplaceEntries()
{
    // The map may already hold entries. A key that the product sets is overwritten ("glue" becomes
    // "wireo"), a foreign one such as "quantity" stays, and missing ones are added.
    QVariantMap map{{"binding", "glue"}, {"quantity", 3}};
    makeProductOfKind(5)->addCartOptions(map);
    QCOMPARE(map, (QVariantMap{{"binding", "wireo"}, {"quantity", 3}, {"type", "classic"}}));
}

// The Q_OBJECT class is declared in this source file, so its moc output has to be included after
// it, as the next line does.
VELMORA_TEST_MAIN(TestProductPrices)
#include "tst_productprices.moc"
