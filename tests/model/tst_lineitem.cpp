// Line items: the set-up values, the reader's defaults for missing attributes, the written form
// and what odd attribute texts read and write back as.
#include "TestMain.h"
#include "WrittenXml.h"

#include "core/Storable.h"
#include "model/LineItem.h"

#include <QDomDocument>
#include <QRegularExpression>

#include <memory>

namespace {

// The eleven line attributes, in writing order.
const QStringList kLineAttributes = {"lineColor",   "penStyle",         "capStyle",      "lineHeight",
                                     "lineOpacity", "horizontalCount",  "verticalCount", "lineTypeStart",
                                     "lineTypeEnd", "horizontalMargin", "verticalMargin"};

// Writes the line inside a root element and returns the first child of that root. The document
// goes out through the parameter, so that a caller can also turn it into text and feed it to
// readLine().
QDomElement writeLine(LineItem *line, QDomDocument &document)
{
    document = velmora::test::writtenInRoot(line, Storable::File);
    return document.documentElement().firstChildElement();
}

// Returns null when the text is not well-formed XML. The new line is not initialized with
// initialize(), so an attribute missing from the text shows what construction and reading leave,
// not the set-up values.
std::unique_ptr<LineItem> readLine(const QString &xml)
{
    QDomDocument document;
    if (!document.setContent(xml))
        return nullptr;
    QDomElement element = document.documentElement();
    // Accepts the element by itself, as the tests write it by hand, and also below a root, as
    // writeLine() produces it.
    if (element.tagName() != QLatin1String("LineItem"))
        element = element.firstChildElement(QStringLiteral("LineItem"));
    auto line = std::make_unique<LineItem>();
    line->initFromNode(element, Storable::File);
    return line;
}

// The tests fill this by position in braces, so the order of the fields is fixed by those lists.
// Swapping two fields of the same type would still compile and compare the wrong values.
struct LineValues
{
    // Held as the number of Qt::PenStyle: 0 is NoPen, 1 SolidLine and 4 DashDotLine.
    int penStyle;
    double lineHeight;
    QColor lineColor;
    int horizontalCount;
    int verticalCount;
    double lineOpacity;
    QString lineTypeStart;
    QString lineTypeEnd;
    // Held as the number of Qt::PenCapStyle: 0 is FlatCap, 16 SquareCap and 32 RoundCap.
    int capStyle;
    double horizontalMargin;
    double verticalMargin;
};

// A failing QCOMPARE leaves just this helper. The test is marked as failed, but the caller goes on
// with its next line.
void compareLine(const LineItem &line, const LineValues &expected)
{
    QCOMPARE(int(line.penStyle()), expected.penStyle);
    QCOMPARE(line.lineHeight(), expected.lineHeight);
    // Comparing the 32-bit values leaves out how each colour was specified. It cannot tell an
    // invalid colour from opaque black, which is why initializedLine() checks validity separately.
    QCOMPARE(line.lineColor().rgba(), expected.lineColor.rgba());
    QCOMPARE(line.horizontalCount(), expected.horizontalCount);
    QCOMPARE(line.verticalCount(), expected.verticalCount);
    QCOMPARE(line.lineOpacity(), expected.lineOpacity);
    QCOMPARE(line.lineTypeStart(), expected.lineTypeStart);
    QCOMPARE(line.lineTypeEnd(), expected.lineTypeEnd);
    QCOMPARE(int(line.capStyle()), expected.capStyle);
    QCOMPARE(line.horizontalMargin(), expected.horizontalMargin);
    QCOMPARE(line.verticalMargin(), expected.verticalMargin);
}

} // namespace

// The tests cover a line's values from three sources: initialize(), a text with attributes
// missing, and a text written by the line itself. The last is read again, so writer and reader are
// checked against each other.
class TestLineItem : public QObject
{
    Q_OBJECT

private slots:
    void initializedLine();
    void missingAttributes();
    void writtenForm();
    void oddAttributeTexts_data();
    void oddAttributeTexts();
};

void TestLineItem::initializedLine()
{
    LineItem line;
    line.initialize(QPointF(5, 6), QSizeF(80, 0));
    // A solid pen (1), square caps (16) and an opacity of 100. A line read without attributes has
    // 0, 0 and 1 in these places, so the two sets must not be merged into one.
    compareLine(line, {1, 1.0, QColor(Qt::black), 1, 1, 100.0, QString(), QString(), 16, 0.0, 0.0});
    QVERIFY(line.lineColor().isValid());
    QCOMPARE(line.pos(), QPointF(5, 6));
    QCOMPARE(line.size(), QSizeF(80, 0));
    QVERIFY(line.itemStyle());
    QVERIFY(line.hasContent());
    // Even an unset line shows content.
    QVERIFY(LineItem().hasContent());
}

// The raw string needs its own delimiter x, because the attribute values contain a closing bracket
// followed by a quote, which would end a plain raw string early.
void TestLineItem::missingAttributes()
{
    // Written by older versions: no pen, flat caps and an opacity of 1 (not 100).
    const auto line = readLine(QStringLiteral(R"x(<LineItem pos="QPointF(1, 2)" size="QSizeF(30, 1)"/>)x"));
    QVERIFY(line);
    compareLine(*line, {0, 1.0, QColor(Qt::black), 1, 1, 1.0, QString(), QString(), 0, 0.0, 0.0});
    QCOMPARE(line->pos(), QPointF(1, 2));
}

void TestLineItem::writtenForm()
{
    LineItem line;
    line.initialize(QPointF(10, 20), QSizeF(100, 3));
    line.setPenStyle(Qt::DashDotLine);
    line.setLineHeight(0.35);
    // The alpha comes first: 0x80 is a half-transparent alpha and 123456 the colour. The attribute
    // is expected in the same order, without a leading '#'.
    line.setLineColor(QColor::fromRgba(0x80123456));
    line.setHorizontalCount(4);
    line.setVerticalCount(3);
    line.setLineOpacity(42.5);
    line.setLineTypeStart(QStringLiteral("arrow_01"));
    line.setLineTypeEnd(QStringLiteral("dot_02"));
    line.setCapStyle(Qt::RoundCap);
    line.setHorizontalMargin(2.25);
    line.setVerticalMargin(0.1);

    QDomDocument document;
    const QDomElement element = writeLine(&line, document);
    // The line's own attributes, in writing order, then those of every item.
    const QStringList itemAttributes = {"pos",          "size",      "rotation",     "rotationOrigin",
                                        "geometryLock", "isVisible", "isOutstanding"};
    // The order is taken from the output of toXmlData(), since a QDomElement keeps its attributes
    // in a hash and cannot tell in which order they were written.
    QCOMPARE(velmora::test::attributeOrder(line.toXmlData(Storable::File), QStringLiteral("LineItem")),
             kLineAttributes + itemAttributes);
    QCOMPARE(element.attribute("lineColor"), QStringLiteral("80123456"));
    QCOMPARE(element.attribute("penStyle"), QStringLiteral("4"));
    QCOMPARE(element.attribute("capStyle"), QStringLiteral("32"));
    // Neither 0.35 nor 0.1 has an exact binary form, so these texts also show that numbers are
    // written briefly, without a tail of rounding digits.
    QCOMPARE(element.attribute("lineHeight"), QStringLiteral("0.35"));
    QCOMPARE(element.attribute("verticalMargin"), QStringLiteral("0.1"));

    // An indent of -1 makes QDom add no white space at all.
    const QString text = document.toString(-1);
    const auto read = readLine(text);
    QVERIFY(read);
    compareLine(*read, {4, 0.35, QColor::fromRgba(0x80123456), 4, 3, 42.5, QStringLiteral("arrow_01"),
                        QStringLiteral("dot_02"), 32, 2.25, 0.1});
    QCOMPARE(read->pos(), QPointF(10, 20));
    QCOMPARE(read->size(), QSizeF(100, 3));
}

// Each row gives an attribute, the text read into it and the text written afterwards. A number
// that parses is kept even if it names no style or makes no sense as a count; a text that does not
// parse becomes 0.
void TestLineItem::oddAttributeTexts_data()
{
    QTest::addColumn<QString>("attribute");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("written");

    QTest::newRow("unknown pen style") << "penStyle"
                                       << "99"
                                       << "99";
    QTest::newRow("unknown cap style") << "capStyle"
                                       << "7"
                                       << "7";
    QTest::newRow("no segments") << "horizontalCount"
                                 << "0"
                                 << "0";
    QTest::newRow("negative rows") << "verticalCount"
                                   << "-1"
                                   << "-1";
    // The result is 0 and not the 1 of a missing attribute: the default applies when the attribute
    // is absent, not when its text is bad. The count below behaves the same way.
    QTest::newRow("opacity not a number") << "lineOpacity"
                                          << "abc"
                                          << "0";
    QTest::newRow("count not a number") << "horizontalCount"
                                        << "many"
                                        << "0";
    QTest::newRow("height not finite") << "lineHeight"
                                       << "inf"
                                       << "0";
    // A colour name is not understood, as the attribute holds hexadecimal digits. The value 0 is
    // written as a single digit, without padding to eight.
    QTest::newRow("colour not hexadecimal") << "lineColor"
                                            << "black"
                                            << "0";
}

void TestLineItem::oddAttributeTexts()
{
    QFETCH(QString, attribute);
    QFETCH(QString, text);
    QFETCH(QString, written);

    const auto line = readLine(QStringLiteral(R"(<LineItem %1="%2"/>)").arg(attribute, text));
    QVERIFY(line);
    QDomDocument document;
    const QDomElement element = writeLine(line.get(), document);
    QCOMPARE(element.attribute(attribute), written);
    // And reads back as written.
    const auto again = readLine(document.toString(-1));
    QVERIFY(again);
    QDomDocument second;
    QCOMPARE(writeLine(again.get(), second).attribute(attribute), written);
}

VELMORA_TEST_MAIN(TestLineItem)
#include "tst_lineitem.moc"
