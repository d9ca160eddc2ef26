// The text style's XML attributes, its defaults and the text-style comparison.
#include "TestMain.h"
#include "WrittenXml.h"

#include "model/DefaultTextItemStyle.h"
#include "model/SpineTextItemStyle.h"

#include <QDomDocument>
#include <QTextCharFormat>

#include <functional>
#include <memory>

namespace {

using Change = std::function<void(DefaultTextItemStyle &)>;

// The constructor alone is not relied on for the defaults: initDefaults() sets them explicitly.
// Each call hands out a separate object, so a test can change one style and still compare it with
// an untouched one.
std::unique_ptr<DefaultTextItemStyle> defaultStyle()
{
    auto style = std::make_unique<DefaultTextItemStyle>();
    style->initDefaults();
    return style;
}

// Builds an element carrying just the given attributes. The element is a handle into the caller's
// document, not a copy, which is why the document is passed in by reference.
QDomElement element(QDomDocument &document, const QMap<QString, QString> &attributes)
{
    QDomElement e = document.createElement("DefaultTextItemStyle");
    document.appendChild(e);
    for (auto it = attributes.cbegin(); it != attributes.cend(); ++it)
        e.setAttribute(it.key(), it.value());
    return e;
}

// initDefaults() is deliberately not called here, so what a test sees for a missing attribute
// comes from construction and initFromNode(). The document dies on return, so the style has to be
// complete by then.
std::unique_ptr<DefaultTextItemStyle> read(const QMap<QString, QString> &attributes)
{
    QDomDocument document;
    auto style = std::make_unique<DefaultTextItemStyle>();
    style->initFromNode(element(document, attributes), Storable::Clipboard);
    return style;
}

// The caller's document is replaced, not extended. It is a parameter so that the document behind
// the returned root element outlives this call.
QDomElement written(QDomDocument &document, DefaultTextItemStyle &style)
{
    document =
        velmora::test::writtenDocument(&style, Storable::Clipboard, QStringLiteral("DefaultTextItemStyle"));
    return document.documentElement();
}

// The format is changed on a local copy, so the change reaches the style only through setFormat().
// Starting from the current format keeps the properties that the callback leaves alone.
void changeFormat(DefaultTextItemStyle &style, const std::function<void(QTextCharFormat &)> &change)
{
    QTextCharFormat format = style.format();
    change(format);
    style.setFormat(format);
}

} // namespace

// Lets Qt Test store a Change in a data column and QFETCH take it out again. The macro has to
// stand at global scope, hence after the anonymous namespace is closed.
Q_DECLARE_METATYPE(Change)

class TestTextStyle : public QObject
{
    Q_OBJECT
private slots:
    // Qt Test runs the private slots as test functions. A slot ending in _data is not a test
    // itself but fills the table for the slot of the same name without the suffix, so rename such
    // a pair together.
    void defaults();
    void readingMissingAndOddValues();
    void writtenAttributes();
    void roundTrip_data();
    void roundTrip();
    void sameTextStyle_data();
    void sameTextStyle();
    void hostileValues_data();
    void hostileValues();
    void blockFormatCarriesAlignment();
    void spineStyleDefaults();
};

void TestTextStyle::defaults()
{
    const auto style = defaultStyle();
    QCOMPARE(style->alignment(), Qt::Alignment(Qt::AlignLeft));
    QCOMPARE(style->vAlignment(), Qt::Alignment(Qt::AlignTop));
    QCOMPARE(style->format().foreground(), QBrush(Qt::black));
    QCOMPARE(style->format().fontPointSize(), 12.0);
    QCOMPARE(style->format().fontFamilies().toStringList(), QStringList{"Arial"});
    // Compare with the 0 that reading an element without a "bold" attribute gives.
    QCOMPARE(style->format().fontWeight(), 400);
    QCOMPARE(style->lineHeightFactor(), 1.0);
    QCOMPARE(style->originalTextColor(), QColor(Qt::black));
}

void TestTextStyle::readingMissingAndOddValues()
{
    // An element without attributes does not yield the same style as initDefaults(). Size, family
    // and line height agree, but the weight is 0 instead of 400, the alignment has no flag instead
    // of AlignLeft, and the text colour is invalid instead of black.
    const auto empty = read({});
    QCOMPARE(empty->format().fontPointSize(), 12.0);
    QCOMPARE(empty->format().fontFamilies().toStringList(), QStringList{"Arial"});
    QCOMPARE(empty->format().fontWeight(), 0);
    QCOMPARE(empty->lineHeightFactor(), 1.0);
    QCOMPARE(empty->alignment(), Qt::Alignment());
    QVERIFY(!empty->format().foreground().color().isValid());

    // A size that is too small or no number ends at the minimum of 1 point. Only a missing
    // attribute gives 12, so "big" and no attribute at all are different cases.
    QCOMPARE(read({{"fontSize", "0.5"}})->format().fontPointSize(), 1.0);
    QCOMPARE(read({{"fontSize", "big"}})->format().fontPointSize(), 1.0);
    QCOMPARE(read({{"lineHeight", "x"}})->lineHeightFactor(), 1.0);
    // Margins that are no finite number read as none.
    QCOMPARE(read({{"horizontalMargin", "nan"}})->horizontalMargin(), 0.0);
    QCOMPARE(read({{"verticalMargin", "-inf"}})->verticalMargin(), 0.0);
    // The two margins get different values so that mixing up the attributes would show. A negative
    // margin is kept as it is, not raised to 0.
    QCOMPARE(read({{"horizontalMargin", "2.5"}, {"verticalMargin", "-1"}})->horizontalMargin(), 2.5);
    QCOMPARE(read({{"horizontalMargin", "2.5"}, {"verticalMargin", "-1"}})->verticalMargin(), -1.0);
    // A flag need not be exactly "1" to count as set: "2" turns italic on, while the word "no"
    // leaves underline off.
    QCOMPARE(read({{"italic", "2"}, {"underline", "no"}})->format().fontItalic(), true);
    QCOMPARE(read({{"italic", "2"}, {"underline", "no"}})->format().fontUnderline(), false);

    // the original text colour defaults to the text colour read
    QCOMPARE(read({{"textColor", "#ff0000"}})->originalTextColor(), QColor(Qt::red));
    // originalTextColor is written without a leading # and with alpha first: ff is the alpha, then
    // 00 ff 00 is green. textColor uses the #rrggbb form.
    QCOMPARE(read({{"textColor", "#ff0000"}, {"originalTextColor", "ff00ff00"}})->originalTextColor(),
             QColor(Qt::green));

    // a weight that was missing is written back as 0
    QDomDocument document;
    // The style from read() is a temporary, but it lives until the end of the full expression, so
    // written() can still use it.
    QCOMPARE(written(document, *read({})).attribute("bold"), QString("0"));
}

void TestTextStyle::writtenAttributes()
{
    auto style = defaultStyle();
    changeFormat(*style, [](QTextCharFormat &format) {
        format.setForeground(QColor(0x12, 0xab, 0xcd));
        format.setFontPointSize(10.5);
        format.setFontWeight(700);
        format.setFontStrikeOut(true);
    });
    style->setVAlignment(Qt::AlignBottom);
    style->setOriginalTextColor(QColor(1, 2, 3));
    QDomDocument document;
    const QDomElement e = written(document, *style);
    // Alignments are stored as the numbers of Qt's flags, AlignLeft being 1 and AlignBottom 0x40,
    // that is 64. The left alignment comes from the defaults, as it is not set above.
    QCOMPARE(e.attribute("alignment"), QString("1"));
    QCOMPARE(e.attribute("vAlignment"), QString("64"));
    QCOMPARE(e.attribute("textColor"), QString("#12abcd"));
    QCOMPARE(e.attribute("fontSize"), QString("10.5"));
    QCOMPARE(e.attribute("fontFamily"), QString("Arial"));
    // Despite its name, "bold" holds the numeric font weight and not a 0 or 1 flag like "italic"
    // and "strikeout".
    QCOMPARE(e.attribute("bold"), QString("700"));
    QCOMPARE(e.attribute("italic"), QString("0"));
    QCOMPARE(e.attribute("strikeout"), QString("1"));
    QCOMPARE(e.attribute("lineHeight"), QString("1"));
    // The colour was given without alpha, so it is opaque: ff, followed by 01, 02 and 03.
    QCOMPARE(e.attribute("originalTextColor"), QString("ff010203"));
    // No background was set, yet the attribute must be there; its value is left open.
    QVERIFY(e.hasAttribute("backgroundImageId"));
}

void TestTextStyle::roundTrip_data()
{
    QTest::addColumn<Change>("change");
    QTest::newRow("default") << Change([](DefaultTextItemStyle &) {});
    QTest::newRow("alignments") << Change([](DefaultTextItemStyle &s) {
        s.setAlignment(Qt::AlignHCenter);
        s.setVAlignment(Qt::AlignVCenter);
    });
    QTest::newRow("format") << Change([](DefaultTextItemStyle &s) {
        changeFormat(s, [](QTextCharFormat &f) {
            // hasSameTextStyle() disregards a second family, so this row depends on "DejaVu Sans"
            // alone.
            f.setFontFamilies({"DejaVu Sans", "Arial"});
            f.setFontPointSize(33.25);
            f.setFontItalic(true);
            f.setFontUnderline(true);
            f.setForeground(QColor("#336699"));
        });
    });
    QTest::newRow("line height and margins") << Change([](DefaultTextItemStyle &s) {
        QTextBlockFormat block;
        // Block formats count in percent while the style and its XML use a factor, so 150 here
        // corresponds to a lineHeight of 1.5.
        block.setLineHeight(150, QTextBlockFormat::ProportionalHeight);
        s.setBlockFormat(block);
        // One third has no finite decimal form, so the written text must carry enough digits for
        // the comparison to match after reading.
        s.setHorizontalMargin(1.0 / 3);
        s.setVerticalMargin(4);
    });
    QTest::newRow("background and original colour") << Change([](DefaultTextItemStyle &s) {
        s.setBackgroundImageId("paper-1");
        // An alpha other than 255 checks that transparency survives as well.
        s.setOriginalTextColor(QColor(10, 20, 30, 40));
    });
}

void TestTextStyle::roundTrip()
{
    QFETCH(Change, change);
    auto style = defaultStyle();
    change(*style);
    QDomDocument document;
    const QDomElement e = written(document, *style);
    // The second style gets no initDefaults(), so a compared value that was not written cannot be
    // covered up by the defaults being filled in.
    DefaultTextItemStyle back;
    back.initFromNode(e, Storable::Clipboard);
    QVERIFY(back.hasSameTextStyle(style.get()));
    QVERIFY(style->hasSameTextStyle(&back));
}

// Each row changes one aspect of a default style. The value after the Change tells whether the two
// styles must still count as the same text style; fill, opacity, border, shadow, shape and stencil
// do not take part in it.
void TestTextStyle::sameTextStyle_data()
{
    QTest::addColumn<Change>("change");
    QTest::addColumn<bool>("same");
    QTest::newRow("fill colour only")
        << Change([](DefaultTextItemStyle &s) { s.setFillColor(Qt::red); }) << true;
    QTest::newRow("opacity only") << Change([](DefaultTextItemStyle &s) { s.setOpacity(0.5); }) << true;
    // The default family is Arial, so the first entry stays equal and the added one is ignored.
    // The "family" row further down replaces the first entry and must be noticed.
    QTest::newRow("second font family") << Change([](DefaultTextItemStyle &s) {
        changeFormat(s, [](QTextCharFormat &f) { f.setFontFamilies({"Arial", "Other"}); });
    }) << true;
    QTest::newRow("alignment") << Change([](DefaultTextItemStyle &s) { s.setAlignment(Qt::AlignRight); })
                               << false;
    QTest::newRow("vAlignment") << Change([](DefaultTextItemStyle &s) { s.setVAlignment(Qt::AlignBottom); })
                                << false;
    QTest::newRow("colour") << Change([](DefaultTextItemStyle &s) {
        changeFormat(s, [](QTextCharFormat &f) { f.setForeground(QColor(1, 1, 1)); });
    }) << false;
    QTest::newRow("size") << Change([](DefaultTextItemStyle &s) {
        changeFormat(s, [](QTextCharFormat &f) { f.setFontPointSize(12.5); });
    }) << false;
    QTest::newRow("family") << Change([](DefaultTextItemStyle &s) {
        changeFormat(s, [](QTextCharFormat &f) { f.setFontFamilies({"Other"}); });
    }) << false;
    QTest::newRow("weight") << Change([](DefaultTextItemStyle &s) {
        changeFormat(s, [](QTextCharFormat &f) { f.setFontWeight(700); });
    }) << false;
    QTest::newRow("italic") << Change([](DefaultTextItemStyle &s) {
        changeFormat(s, [](QTextCharFormat &f) { f.setFontItalic(true); });
    }) << false;
    QTest::newRow("underline") << Change([](DefaultTextItemStyle &s) {
        changeFormat(s, [](QTextCharFormat &f) { f.setFontUnderline(true); });
    }) << false;
    QTest::newRow("strike-out") << Change([](DefaultTextItemStyle &s) {
        changeFormat(s, [](QTextCharFormat &f) { f.setFontStrikeOut(true); });
    }) << false;
    QTest::newRow("line height") << Change([](DefaultTextItemStyle &s) {
        QTextBlockFormat block;
        block.setLineHeight(200, QTextBlockFormat::ProportionalHeight);
        s.setBlockFormat(block);
    }) << false;
    QTest::newRow("horizontal margin")
        << Change([](DefaultTextItemStyle &s) { s.setHorizontalMargin(1); }) << false;
    QTest::newRow("vertical margin") << Change([](DefaultTextItemStyle &s) { s.setVerticalMargin(1); })
                                     << false;
    QTest::newRow("original colour") << Change([](DefaultTextItemStyle &s) {
        s.setOriginalTextColor(Qt::white);
    }) << false;
    // Unlike the border, shadow or shape, the background picture is part of the comparison.
    QTest::newRow("background") << Change([](DefaultTextItemStyle &s) { s.setBackgroundImageId("x"); })
                                << false;
    QTest::newRow("border") << Change([](DefaultTextItemStyle &s) {
        s.setBorderLineType(Qt::DashLine);
        s.setBorderWidth(3);
        s.setBorderColor(Qt::blue);
    }) << true;
    QTest::newRow("shadow") << Change([](DefaultTextItemStyle &s) {
        s.setHasShadow(true);
        s.setShadowOffsetX(4);
    }) << true;
    QTest::newRow("background opacity")
        << Change([](DefaultTextItemStyle &s) { s.setBackgroundOpacity(0.3); }) << true;
    QTest::newRow("shape") << Change([](DefaultTextItemStyle &s) { s.setShapeId("basic_00.svg"); }) << true;
    QTest::newRow("stencil") << Change([](DefaultTextItemStyle &s) { s.setStencilId("stencil.png"); })
                             << true;
}

void TestTextStyle::sameTextStyle()
{
    QFETCH(Change, change);
    QFETCH(bool, same);
    const auto reference = defaultStyle();
    auto other = defaultStyle();
    change(*other);
    // Comparing in both directions makes sure the answer does not depend on which style is asked.
    QCOMPARE(other->hasSameTextStyle(reference.get()), same);
    QCOMPARE(reference->hasSameTextStyle(other.get()), same);
    // A null pointer is a permitted argument and never equals a style.
    QVERIFY(!reference->hasSameTextStyle(nullptr));
}

// Each row sets a single attribute but states all three expected results, so a bad value must not
// disturb its neighbours. Untouched ones keep what a missing attribute gives: 12 points, weight 0
// and line height 1.
void TestTextStyle::hostileValues_data()
{
    QTest::addColumn<QString>("attribute");
    QTest::addColumn<QString>("text");
    QTest::addColumn<double>("pointSize");
    QTest::addColumn<int>("weight");
    QTest::addColumn<double>("lineHeight");
    QTest::newRow("fontSize -3") << "fontSize"
                                 << "-3" << 1.0 << 0 << 1.0;
    QTest::newRow("fontSize abc") << "fontSize"
                                  << "abc" << 1.0 << 0 << 1.0;
    QTest::newRow("fontSize nan") << "fontSize"
                                  << "nan" << 1.0 << 0 << 1.0;
    // Infinity is treated like text that is no number and gives 1, whereas the huge but finite
    // 1e300 below is cut to the maximum of 1000.
    QTest::newRow("fontSize inf") << "fontSize"
                                  << "inf" << 1.0 << 0 << 1.0;
    QTest::newRow("fontSize 1e300") << "fontSize"
                                    << "1e300" << 1000.0 << 0 << 1.0;
    // Half a point above the limit pins the maximum at 1000.
    QTest::newRow("fontSize 1000.5") << "fontSize"
                                     << "1000.5" << 1000.0 << 0 << 1.0;
    QTest::newRow("bold abc") << "bold"
                              << "abc" << 12.0 << 0 << 1.0;
    // Zero and negative line heights fall back to the neutral factor 1 instead of being raised to
    // some small positive minimum.
    QTest::newRow("lineHeight 0") << "lineHeight"
                                  << "0" << 12.0 << 0 << 1.0;
    QTest::newRow("lineHeight -1") << "lineHeight"
                                   << "-1" << 12.0 << 0 << 1.0;
    QTest::newRow("lineHeight nan") << "lineHeight"
                                    << "nan" << 12.0 << 0 << 1.0;
    // A valid value among the bad ones shows that the factor is really read and not always
    // replaced by 1.
    QTest::newRow("lineHeight 1.5") << "lineHeight"
                                    << "1.5" << 12.0 << 0 << 1.5;
}

void TestTextStyle::hostileValues()
{
    QFETCH(QString, attribute);
    QFETCH(QString, text);
    QFETCH(double, pointSize);
    QFETCH(int, weight);
    QFETCH(double, lineHeight);
    const auto style = read({{attribute, text}});
    QCOMPARE(style->format().fontPointSize(), pointSize);
    QCOMPARE(style->format().fontWeight(), weight);
    QCOMPARE(style->lineHeightFactor(), lineHeight);
    // The raw block format must hold the height as a proportional percentage even in rows without
    // a lineHeight attribute. A factor of 1.5 is stored as 150.
    QCOMPARE(style->rawBlockFormat().lineHeightType(), int(QTextBlockFormat::ProportionalHeight));
    QCOMPARE(style->rawBlockFormat().lineHeight(), lineHeight * 100);
    // Independent of the row's data: an unreadable text colour gives an invalid colour, not black.
    QVERIFY(!read({{"textColor", "zz"}})->format().foreground().color().isValid());
}

void TestTextStyle::blockFormatCarriesAlignment()
{
    auto style = defaultStyle();
    QTextBlockFormat stored;
    stored.setAlignment(Qt::AlignJustify);
    stored.setLineHeight(150, QTextBlockFormat::ProportionalHeight);
    style->setBlockFormat(stored);
    style->setAlignment(Qt::AlignRight);
    // The style keeps its own alignment beside the stored block format. rawBlockFormat() returns
    // the stored one, still justified, while blockFormat() returns the style's alignment together
    // with the stored line height.
    QCOMPARE(style->rawBlockFormat().alignment(), Qt::AlignJustify);
    QCOMPARE(style->blockFormat().alignment(), Qt::AlignRight);
    QCOMPARE(style->blockFormat().lineHeight(), 150.0);
    // A later setAlignment() shows up in blockFormat() without another setBlockFormat() call.
    style->setAlignment(Qt::AlignHCenter);
    QCOMPARE(style->blockFormat().alignment(), Qt::AlignHCenter);
    // No background picture, or one that names no resource: no margins.
    QCOMPARE(style->backgroundImageMargins(), QMarginsF());
    style->setBackgroundImageId(QStringLiteral("no-such-background.png"));
    QCOMPARE(style->backgroundImageMargins(), QMarginsF());
}

// The spine style differs from the plain text style in its size, 9 instead of 12 points, and in
// being centred vertically instead of at the top. Left alignment and Arial are the same in both.
void TestTextStyle::spineStyleDefaults()
{
    SpineTextItemStyle spine;
    spine.initDefaults();
    QCOMPARE(spine.format().fontPointSize(), 9.0);
    QCOMPARE(spine.vAlignment(), Qt::Alignment(Qt::AlignVCenter));
    QCOMPARE(spine.alignment(), Qt::Alignment(Qt::AlignLeft));
    QCOMPARE(spine.format().fontFamilies().toStringList(), QStringList{"Arial"});
}

// The test class uses Q_OBJECT inside a .cpp file, so the moc output has to be included at the
// end, after the class definition it refers to.
VELMORA_TEST_MAIN(TestTextStyle)
#include "tst_textstyle.moc"
