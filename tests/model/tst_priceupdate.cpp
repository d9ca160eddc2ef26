// Price records read from "product" elements of the price update: which elements count, how
// option entries are mapped, and that stored scale prices parse back.
#include "LogCapture.h"
#include "TestMain.h"

#include "core/Storable.h"
#include "model/AttributeValueKey.h"
#include "model/PriceUpdate.h"
#include "model/ProductAttributeKey.h"

#include <QDomDocument>

// Checks PriceUpdate by giving it small XML documents written in the tests. Each text goes through
// Storable::parseDocument() into a QDomDocument, whose root element is handed to the PriceUpdate
// constructor, and the results are then read through its accessors. The table-driven test covers
// validity, price texts and counts. The other two look inside the option entries, with a log
// capture for skipped names, and send a stored scale price through the parser a second time. The
// tests share no state, so they can run in any order.
class TestPriceUpdate : public QObject
{
    Q_OBJECT

private slots:
    void readXml_data()
    {
        QTest::addColumn<QByteArray>("xml");
        QTest::addColumn<bool>("valid");
        // Price texts are compared as plain strings. A single pair such as 1@EUR is therefore fine
        // here, although Price itself requires two.
        QTest::addColumn<QString>("basePrice");
        QTest::addColumn<QString>("stepPrice");
        QTest::addColumn<int>("scalePrices");
        QTest::addColumn<int>("attributeKeys");

        QTest::newRow("complete")
            << QByteArray(
                   R"(<product id="P"><price><baseprice>1@EUR</baseprice>)"
                   R"(<stepprice>2@EUR</stepprice><scaleprice from="1" to="5">3@EUR</scaleprice>)"
                   R"(<group><scaleprice from="6" to="9">4@EUR</scaleprice></group></price></product>)")
            << true << "1@EUR"
            << "2@EUR" << 2 << 0;
        // An invalid record still fills its fields: the base price is readable although the
        // missing id makes isValid() false.
        QTest::newRow("no id") << QByteArray(
                                      R"(<product><price><baseprice>1@EUR</baseprice></price></product>)")
                               << false << "1@EUR"
                               << "" << 0 << 0;
        QTest::newRow("no baseprice")
            << QByteArray(R"(<product id="P"><price><stepprice>2@EUR</stepprice></price></product>)") << false
            << ""
            << "2@EUR" << 0 << 0;
        QTest::newRow("basePrice is another name")
            << QByteArray(R"(<product id="P"><price><basePrice>1@EUR</basePrice></price></product>)") << false
            << ""
            << "" << 0 << 0;
        // The price element is matched whatever its case, unlike baseprice in the row above and
        // attributes in the row below, which must be lower case.
        QTest::newRow("PRICE in capitals")
            << QByteArray(R"(<product id="P"><PRICE><baseprice>1@EUR</baseprice></PRICE></product>)") << true
            << "1@EUR"
            << "" << 0 << 0;
        QTest::newRow("Attributes in capitals ignored")
            << QByteArray(R"(<product id="P"><price><baseprice>1@EUR</baseprice></price>)"
                          R"(<Attributes><endleaf id="white"/></Attributes></product>)")
            << true << "1@EUR"
            << "" << 0 << 0;
        QTest::newRow("price only as a direct child")
            << QByteArray(
                   R"(<product id="P"><other><price><baseprice>1@EUR</baseprice></price></other></product>)")
            << false << ""
            << "" << 0 << 0;
        // The two price elements are merged: the later base price, 5@EUR, replaces the first,
        // while the scale prices add up to 1 + 1 = 2.
        QTest::newRow("second price element")
            << QByteArray(
                   R"(<product id="P"><price><baseprice>1@EUR</baseprice><scaleprice from="1" to="2">1@EUR</scaleprice>)"
                   R"(</price><price><baseprice>5@EUR</baseprice><scaleprice from="3" to="4">2@EUR</scaleprice></price></product>)")
            << true << "5@EUR"
            << "" << 2 << 0;
    }

    void readXml()
    {
        QFETCH(QByteArray, xml);
        QFETCH(bool, valid);
        QFETCH(QString, basePrice);
        QFETCH(QString, stepPrice);
        QFETCH(int, scalePrices);
        QFETCH(int, attributeKeys);
        QDomDocument document;
        // Ends the row if the XML itself is broken, so a typing error in a row cannot pass for a
        // record that is merely invalid.
        QVERIFY(Storable::parseDocument(xml, &document));
        const PriceUpdate update(document.documentElement());
        QCOMPARE(update.isValid(), valid);
        QCOMPARE(update.basePrice(), basePrice);
        QCOMPARE(update.stepPrice(), stepPrice);
        QCOMPARE(update.scalePrices().size(), scalePrices);
        // Counts option names, not entries: two endleaf elements would still give 1.
        QCOMPARE(update.attributes().size(), attributeKeys);
    }

    // Option entries: mapped value names only, empty elements give empty entries, unknown
    // option names are skipped.
    void optionEntries()
    {
        const QByteArray xml = R"(<product id="P"><price><baseprice>1@EUR</baseprice></price><attributes>)"
                               R"(<endleaf id="white" priceaddperproduct="1.00@EUR" noSuchValueKey="x"/>)"
                               R"(<endleaf/><noSuchAttribute id="y"/></attributes></product>)";
        QDomDocument document;
        QVERIFY(Storable::parseDocument(xml, &document));
        // Must exist before the record is built, since the skipped names are expected in the log
        // by the end of the test.
        velmora::test::LogCapture log;
        const PriceUpdate update(document.documentElement());
        const auto attributes = update.attributes();
        QCOMPARE(attributes.size(), 1);
        const QList<AttributeValue> entries = attributes.value(ProductAttribute::endleaf);
        QCOMPARE(entries.size(), 2);
        // The first endleaf has three XML attributes; noSuchValueKey has no mapped key, which
        // leaves id and priceaddperproduct.
        QCOMPARE(entries.at(0).values().size(), 2);
        QCOMPARE(entries.at(0).value(AttributeValueKeys::id).toString(), QStringLiteral("white"));
        QCOMPARE(entries.at(0).value(AttributeValueKeys::priceaddperproduct).toString(),
                 QStringLiteral("1.00@EUR"));
        // The empty element keeps its place in the list, so entries line up with the endleaf
        // elements in document order.
        QVERIFY(entries.at(1).values().isEmpty());
        QVERIFY(log.contains("noSuchValueKey"));
        QVERIFY(log.contains("noSuchAttribute"));
    }

    // A stored scale price parses back as its element.
    void scalePriceParsesBack()
    {
        const QByteArray xml =
            R"(<product id="P"><price><baseprice>1@EUR</baseprice>)"
            R"(<scaleprice from="10" to="20">3.50@CHF;2.50@EUR</scaleprice></price></product>)";
        QDomDocument document;
        QVERIFY(Storable::parseDocument(xml, &document));
        const PriceUpdate update(document.documentElement());
        QCOMPARE(update.scalePrices().size(), 1);
        QDomDocument scale;
        // The stored string has to be a complete XML document of its own, with scaleprice as the
        // root. The parser takes bytes, hence toUtf8().
        QVERIFY(Storable::parseDocument(update.scalePrices().first().toUtf8(), &scale));
        const QDomElement element = scale.documentElement();
        QCOMPARE(element.tagName(), QStringLiteral("scaleprice"));
        QCOMPARE(element.attribute("from"), QStringLiteral("10"));
        QCOMPARE(element.attribute("to"), QStringLiteral("20"));
        // The text must return unchanged, with both pairs and the trailing zero of 3.50.
        QCOMPARE(element.text(), QStringLiteral("3.50@CHF;2.50@EUR"));
    }
};

// As this class is also defined in a .cpp file, its moc output has to follow here.
VELMORA_TEST_MAIN(TestPriceUpdate)
#include "tst_priceupdate.moc"
