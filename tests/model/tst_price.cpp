// Prices: reading price texts, showing amounts in the current currency, the currency setting.
#include "LogCapture.h"
#include "TestMain.h"

#include "core/UserDefault.h"
#include "model/Price.h"

#include <QSettings>

#include <cmath>
#include <limits>

using velmora::test::LogCapture;

namespace {

// Stops short of the check number, so one filter finds a refusal whichever check it reports; tests
// that care about the number append it.
const QString kRefusedMarker = QStringLiteral("is invalid!!!!!! CHECK");

// Writes the setting without going through UserDefault::setCurrentCurrencyId(), so a test can
// store an id such as USD directly. The key has to match the one the currency setting reads, or
// the tests that call this would change nothing.
void storeRawCurrency(const QString &id)
{
    QSettings settings;
    settings.setValue(QStringLiteral("currentCurrencyId"), id);
    settings.sync();
}

QVariantMap amountsOf(const Price &price)
{
    QVariantMap map;
    // Kept in a local so that cbegin() and cend() belong to the same container, even if amounts()
    // returns a fresh hash on each call.
    const QHash<QString, double> amounts = price.amounts();
    for (auto it = amounts.cbegin(); it != amounts.cend(); ++it)
        map.insert(it.key(), it.value());
    return map;
}

// The refusal lines captured: each must name the parser and end with the text and its check.
QStringList refusals(const LogCapture &log)
{
    QStringList lines;
    for (const QString &text : log.texts()) {
        // Other messages caught in the same scope are passed over, so callers count refusals, not
        // log lines.
        if (text.contains(kRefusedMarker))
            lines << text;
    }
    return lines;
}

} // namespace

// Qt Test runs the private slots by name: init() before each test function and each data row, and
// a slot ending in _data to fill the table for its namesake. Renaming one of such a pair alone
// separates the rows from their test.
class TestPrice : public QObject
{
    Q_OBJECT
private slots:
    void init();

    void parsing_data();
    void parsing();
    void badInputStoresNothing_data();
    void badInputStoresNothing();

    void formatting_data();
    void formatting();
    void missingAmountShowsZero();
    void singleAmountKeepsAllDigits();
    void nonFiniteAmountIsNoAmount();

    void currencyIsReadOnEveryCall();
    void unknownStoredCurrencyFallsBack();
    void travelsInVariant();
};

void TestPrice::init()
{
    // Several tests leave EUR or a raw id in the settings, while the expected texts assume CHF at
    // the start of each row.
    UserDefault::setCurrentCurrencyId(QStringLiteral("CHF"));
}

void TestPrice::parsing_data()
{
    QTest::addColumn<QString>("before"); // read first, optional, without a line
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("optional");
    QTest::addColumn<QVariantMap>("amounts");
    QTest::addColumn<int>("check"); // -1: no line

    const QVariantMap none;
    QTest::newRow("both") << ""
                          << "29.90@CHF;21.90@EUR" << false << QVariantMap{{"CHF", 29.9}, {"EUR", 21.9}}
                          << -1;
    QTest::newRow("zero EUR") << ""
                              << "39.00@CHF;00.00@EUR" << false << QVariantMap{{"CHF", 39.0}, {"EUR", 0.0}}
                              << -1;
    // Two pairs are required: a single well-formed one is refused and nothing of it is stored.
    QTest::newRow("one pair") << ""
                              << "29.90@CHF" << false << none << 2;
    QTest::newRow("unknown currency first") << ""
                                            << "29.90@USD;21.90@EUR" << false << none << 5;
    // Pieces are stored as they are read: EUR is already in when the second piece fails, and it
    // stays.
    QTest::newRow("second piece without @")
        << ""
        << "21.90@EUR;29.90CHF" << false << QVariantMap{{"EUR", 21.9}} << 3;
    QTest::newRow("decimal commas") << ""
                                    << "29,90@CHF;21,90@EUR" << false << none << 6;
    QTest::newRow("no amount") << ""
                               << "@CHF;1@EUR" << false << none << 4;
    QTest::newRow("no currency") << ""
                                 << "1@;1@EUR" << false << none << 4;
    QTest::newRow("lower-case currency") << ""
                                         << "1@chf;1@EUR" << false << none << 5;
    // The later pair wins for CHF; EUR, which the new text does not name, keeps its earlier 6.
    QTest::newRow("currency twice") << "5@CHF;6@EUR"
                                    << "1@CHF;2@CHF" << false << QVariantMap{{"CHF", 2.0}, {"EUR", 6.0}}
                                    << -1;
    QTest::newRow("empty optional") << ""
                                    << "" << true << none << -1;
    QTest::newRow("empty required") << ""
                                    << "" << false << none << 0;
    QTest::newRow("empty keeps amounts") << "5@CHF;6@EUR"
                                         << "" << false << QVariantMap{{"CHF", 5.0}, {"EUR", 6.0}} << 0;
    QTest::newRow("refused keeps amounts")
        << "5@CHF;6@EUR"
        << "29.90@CHF" << false << QVariantMap{{"CHF", 5.0}, {"EUR", 6.0}} << 2;
    // CHF has already gone from 5 to 7 when x fails as a number. Nothing is rolled back, so the
    // price mixes the new CHF with the old EUR.
    QTest::newRow("partly refused replaces the first")
        << "5@CHF;6@EUR"
        << "7@CHF;x@EUR" << false << QVariantMap{{"CHF", 7.0}, {"EUR", 6.0}} << 6;
}

void TestPrice::parsing()
{
    QFETCH(QString, before);
    QFETCH(QString, text);
    QFETCH(bool, optional);
    QFETCH(QVariantMap, amounts);
    QFETCH(int, check);

    Price price;
    if (!before.isEmpty())
        price.setXmlPrice(before, true);
    // Started after the preparing read, so the lines counted below come from the text under test
    // alone.
    LogCapture log;
    price.setXmlPrice(text, optional);

    QCOMPARE(amountsOf(price), amounts);
    // One stored amount makes the price valid, even if the rest of the text was refused.
    QCOMPARE(price.isValid(), !amounts.isEmpty());
    const QStringList lines = refusals(log);
    // The early return also keeps first() below from being called on an empty list.
    if (check < 0) {
        QVERIFY2(lines.isEmpty(), qPrintable(lines.join('\n')));
        return;
    }
    QCOMPARE(lines.size(), 1);
    const QString suffix = QStringLiteral(" -> \"%1\" is invalid!!!!!! CHECK%2").arg(text).arg(check);
    QVERIFY2(lines.first().endsWith(suffix), qPrintable(lines.first()));
    QVERIFY2(lines.first().contains("Price::setXmlPrice"), qPrintable(lines.first()));
}

void TestPrice::badInputStoresNothing_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("check");
    // Gives two empty pieces, so the count is right and the missing @ is what fails. The lone @ in
    // the next row is one piece and fails on the count.
    QTest::newRow("semicolon") << ";" << 3;
    QTest::newRow("at") << "@" << 2;
    QTest::newRow("two ats per piece") << "@@;@@" << 3;
    // 1e400 is above the largest double, about 1.8e308, and must fail as a number instead of being
    // stored as infinity.
    QTest::newRow("overflowing exponent") << "1e400@CHF;1@EUR" << 6;
    QTest::newRow("nan and inf") << "nan@CHF;inf@EUR" << 6;
    QTest::newRow("negative infinity") << "-inf@CHF;1@EUR" << 6;
    QTest::newRow("1 MB without separators") << QString(1 << 20, QLatin1Char('7')) << 2;
    QTest::newRow("1 MB amount") << QString(1 << 20, QLatin1Char('9')) + "@CHF;1@EUR" << 6;
    // Far too many pieces are reported with the same check as too few.
    QTest::newRow("1 MB of separators") << QString(1 << 20, QLatin1Char(';')) << 2;
}

void TestPrice::badInputStoresNothing()
{
    QFETCH(QString, text);
    QFETCH(int, check);
    LogCapture log;
    const Price price(text, false);
    QVERIFY(!price.isValid());
    QCOMPARE(price.toString(), QStringLiteral("CHF 0.00"));
    const QStringList lines = refusals(log);
    QCOMPARE(lines.size(), 1);
    // Unlike parsing(), this compares only the marker and the number, not the quoted input, which
    // is over a million characters long in some rows.
    QVERIFY(lines.first().endsWith(QStringLiteral("is invalid!!!!!! CHECK%1").arg(check)));
}

void TestPrice::formatting_data()
{
    QTest::addColumn<double>("amount");
    QTest::addColumn<QString>("chf"); // empty: not checked
    QTest::addColumn<QString>("eur");

    QTest::newRow("29.9") << 29.9 << "CHF 29.90"
                          << "29,90 €";
    QTest::newRow("21.9") << 21.9 << "CHF 21.90"
                          << "21,90 €";
    // Amounts are rounded to whole cents, then moved away from zero to the next multiple of 5:
    // 12.31 is 1231 cents and becomes 1235.
    QTest::newRow("cents raised to 5") << 12.31 << "CHF 12.35"
                                       << "12,35 €";
    QTest::newRow("cents carry") << 12.97 << "CHF 13.00"
                                 << "13,00 €";
    QTest::newRow("below half a cent") << 0.004 << "CHF 0.00"
                                       << "0,00 €";
    // 0.5 cent rounds to 1 and is then raised to 5, while the 0.4 cent of the row above rounds to
    // 0 and stays there.
    QTest::newRow("half a cent") << 0.005 << "CHF 0.05"
                                 << "0,05 €";
    QTest::newRow("5.5") << 5.5 << "CHF 5.50"
                         << "5,50 €";
    QTest::newRow("multiple of 5 stays") << 1.15 << "CHF 1.15"
                                         << "1,15 €";
    // Exactly -999 gives the error text in both currencies. The next row, one cent away, is an
    // ordinary amount: 99901 cents become 99905 and the minus is kept.
    QTest::newRow("error marker") << -999.0 << "API ERROR"
                                  << "API ERROR";
    QTest::newRow("next to the error marker") << -999.01 << "CHF -999.05"
                                              << "-999,05 €";
    // The whole part is 0 and has no sign of its own, so the minus must come from the amount
    // itself.
    QTest::newRow("negative below one") << -0.5 << "CHF -0.50"
                                        << "-0,50 €";
    QTest::newRow("negative carry") << -12.97 << "CHF -13.00"
                                    << "-13,00 €";
    QTest::newRow("negative below half a cent") << -0.004 << "CHF 0.00"
                                                << "0,00 €";
    QTest::newRow("beyond 32-bit cents") << 30000000.0 << "CHF 30000000.00"
                                         << "30000000,00 €";
    // 2147483648 cents, one more than a signed 32-bit integer can hold, raised to 2147483650.
    QTest::newRow("just beyond 32-bit cents") << 21474836.48 << "CHF 21474836.50"
                                              << "21474836,50 €";
    QTest::newRow("more than six digits") << 10000.05 << "CHF 10000.05"
                                          << "10000,05 €";
    // 1e302 cents exceed the 64-bit limit of about 9.2e18; such amounts are shown as zero.
    QTest::newRow("beyond 64-bit cents") << 1e300 << "CHF 0.00"
                                         << "0,00 €";
    QTest::newRow("beyond 64-bit cents, negative") << -1e300 << "CHF 0.00"
                                                   << "0,00 €";
}

void TestPrice::formatting()
{
    QFETCH(double, amount);
    QFETCH(QString, chf);
    QFETCH(QString, eur);
    const Price price(amount);
    QCOMPARE(price.toString(), chf);
    UserDefault::setCurrentCurrencyId(QStringLiteral("EUR"));
    QCOMPARE(price.toString(), eur);
}

void TestPrice::missingAmountShowsZero()
{
    QCOMPARE(Price().toString(), QStringLiteral("CHF 0.00"));
    QCOMPARE(Price().value(), 0.0);
    Price onlyEuro;
    onlyEuro.setXmlPrice(QStringLiteral("21.90@EUR;29.90CHF"), false);
    // The stored EUR amount must not stand in for the missing CHF one.
    QCOMPARE(onlyEuro.toString(), QStringLiteral("CHF 0.00"));
    UserDefault::setCurrentCurrencyId(QStringLiteral("EUR"));
    QCOMPARE(onlyEuro.toString(), QStringLiteral("21,90 €"));
    QCOMPARE(Price().toString(), QStringLiteral("0,00 €"));
}

void TestPrice::singleAmountKeepsAllDigits()
{
    LogCapture log;
    // These values would suffer from rounding to cents: 1234.567 must not come back as 1234.57.
    // QCOMPARE allows doubles a relative difference of about 1 in 10^12, far less than such a
    // loss.
    for (const double amount : {1234.567, 10000.05, 0.1 + 0.2, 123456789.123, -0.0001}) {
        const Price price(amount);
        // A plain number is stored once for each known currency, unconverted.
        QCOMPARE(price.amounts().size(), Price::currencyFormats().size());
        for (const double stored : price.amounts())
            QCOMPARE(stored, amount);
        QCOMPARE(price.value(), amount);
    }
    QVERIFY(refusals(log).isEmpty());
}

void TestPrice::nonFiniteAmountIsNoAmount()
{
    for (const double amount :
         {std::numeric_limits<double>::quiet_NaN(), std::numeric_limits<double>::infinity()}) {
        // A new capture per pass keeps the expected count at one.
        LogCapture log;
        const Price price(amount);
        QVERIFY(!price.isValid());
        QCOMPARE(price.toString(), QStringLiteral("CHF 0.00"));
        QCOMPARE(refusals(log).size(), 1);
        QVERIFY(refusals(log).first().endsWith("CHECK6"));
    }
}

void TestPrice::currencyIsReadOnEveryCall()
{
    const Price price(QStringLiteral("29.90@CHF;21.90@EUR"), false);
    QCOMPARE(price.toString(), QStringLiteral("CHF 29.90"));
    QCOMPARE(price.value(), 29.9);
    UserDefault::setCurrentCurrencyId(QStringLiteral("EUR"));
    QCOMPARE(price.toString(), QStringLiteral("21,90 €"));
    QCOMPARE(price.value(), 21.9);
    // Stored past UserDefault, so a currency remembered from the setter call above would still
    // give the EUR text here.
    storeRawCurrency(QStringLiteral("CHF"));
    QCOMPARE(price.toString(), QStringLiteral("CHF 29.90"));
}

void TestPrice::unknownStoredCurrencyFallsBack()
{
    const Price price(QStringLiteral("29.90@CHF;21.90@EUR"), false);
    storeRawCurrency(QStringLiteral("USD"));
    QCOMPARE(price.toString(), QStringLiteral("CHF 29.90"));
    // Read after toString(), the call that meets the unknown id: the fallback must also replace
    // USD in the settings.
    QCOMPARE(QSettings().value(QStringLiteral("currentCurrencyId")).toString(), QStringLiteral("CHF"));
    QVERIFY(!Price::isKnownCurrency(QStringLiteral("chf")));
    QVERIFY(Price::isKnownCurrency(QStringLiteral("CHF")));
}

void TestPrice::travelsInVariant()
{
    // Asked before this function builds a variant, because fromName() finds only types that are
    // already registered.
    QVERIFY(QMetaType::fromName("Price").isValid());
    const Price price(QStringLiteral("29.90@CHF;21.90@EUR"), false);
    const QVariant variant = QVariant::fromValue(price);
    QCOMPARE(variant.metaType(), QMetaType::fromType<Price>());
    const Price back = variant.value<Price>();
    QCOMPARE(amountsOf(back), amountsOf(price));
    QCOMPARE(back.toString(), QStringLiteral("CHF 29.90"));
    QVERIFY(variant == QVariant::fromValue(Price(QStringLiteral("29.90@CHF;21.90@EUR"), false)));
    // Price(29.9) holds 29.9 for both currencies, so the two differ in EUR alone, 29.9 against
    // 21.9.
    QVERIFY(variant != QVariant::fromValue(Price(29.9)));
}

// Q_OBJECT in a .cpp file needs the moc output included after the class, under this file's base
// name; without it the meta-object code is not linked.
VELMORA_TEST_MAIN(TestPrice)
#include "tst_price.moc"
