// What the photo services exchange: whole numbers from numbers and texts (bad values read as 0),
// texts from strings and whole numbers, bodies as objects, and fully encoded query items.
#include "TestMain.h"

#include "services/ServiceData.h"

#include <QJsonArray>
#include <QtTest>

class TestServiceData : public QObject
{
    Q_OBJECT
private slots:
    void wholeNumbers_data();
    void wholeNumbers();
    void texts_data();
    void texts();
    void objects();
    void encodedItems();
};

// Anything that is no number, or does not fit an int, reads as 0, so a caller cannot tell a bad
// value from a real 0.
void TestServiceData::wholeNumbers_data()
{
    QTest::addColumn<QJsonValue>("value");
    QTest::addColumn<int>("number");
    QTest::newRow("number") << QJsonValue(12) << 12;
    QTest::newRow("fraction truncated") << QJsonValue(3.9) << 3;
    QTest::newRow("negative") << QJsonValue(-5) << -5;
    QTest::newRow("text") << QJsonValue("4032") << 4032;
    // Spaces around the text are ignored and the fraction is cut, not rounded: " 3000.7 " gives
    // 3000.
    QTest::newRow("text with fraction") << QJsonValue(" 3000.7 ") << 3000;
    QTest::newRow("letters") << QJsonValue("abc") << 0;
    // The text parses as a number but exceeds the int maximum of 2147483647. The result is 0 and
    // not the nearest limit.
    QTest::newRow("beyond int as text") << QJsonValue("1e12") << 0;
    QTest::newRow("beyond int") << QJsonValue(1e15) << 0;
    QTest::newRow("not finite as text") << QJsonValue("1e400") << 0;
    QTest::newRow("boolean") << QJsonValue(true) << 0;
    // An array is not unwrapped, even when it holds a single number.
    QTest::newRow("array") << QJsonValue(QJsonArray{1}) << 0;
    QTest::newRow("missing") << QJsonValue(QJsonValue::Undefined) << 0;
}

void TestServiceData::wholeNumbers()
{
    QFETCH(QJsonValue, value);
    QFETCH(int, number);
    QCOMPARE(ServiceData::wholeNumber(value), number);
}

void TestServiceData::texts_data()
{
    QTest::addColumn<QJsonValue>("value");
    QTest::addColumn<QString>("text");
    QTest::newRow("string") << QJsonValue("72157") << "72157";
    QTest::newRow("whole number") << QJsonValue(66) << "66";
    // This is 2^53, up to which a double holds every whole number exactly. It must come out in
    // plain digits, as ids do, and not in exponent form.
    QTest::newRow("large whole number") << QJsonValue(9007199254740992.0) << "9007199254740992";
    // A fraction is no valid id or text here, so it gives an empty string and is not shortened to
    // "1".
    QTest::newRow("fraction") << QJsonValue(1.5) << "";
    QTest::newRow("null") << QJsonValue() << "";
}

void TestServiceData::texts()
{
    QFETCH(QJsonValue, value);
    QFETCH(QString, text);
    QCOMPARE(ServiceData::text(value), text);
}

void TestServiceData::objects()
{
    QCOMPARE(ServiceData::object("{\"a\":1}").value("a").toInt(), 1);
    // Empty input, an array at the top level and broken JSON all give an empty object, the same as
    // "{}". Callers have to check for the keys they need.
    QVERIFY(ServiceData::object("").isEmpty());
    QVERIFY(ServiceData::object("[1,2]").isEmpty());
    QVERIFY(ServiceData::object("{\"a\":").isEmpty());
}

void TestServiceData::encodedItems()
{
    // Keys are encoded like values, and the order is kept. A space becomes %20 and not "+", "~"
    // stays as it is, and "ä" is written as its UTF-8 bytes C3 A4. Encoding "=" and "&" inside a
    // value keeps it from being split into further items.
    QCOMPARE(ServiceData::encodedItems({{"sessionId", "a b"}, {"pageToken", "x+y/=&z~"}, {"ä", "1"}}),
             QByteArray("sessionId=a%20b&pageToken=x%2By%2F%3D%26z~&%C3%A4=1"));
    QCOMPARE(ServiceData::encodedItems({}), QByteArray());
}

VELMORA_TEST_MAIN(TestServiceData)
#include "tst_servicedata.moc"
