// QR code pictures: the SVG text of a symbol, the rendered monochrome image, and the refusals
// (unknown level, border too large, text too long, size 0) that give a null image.
#include "LogCapture.h"
#include "TestMain.h"

#include "core/QrCodeGenerator.h"

#include <QFile>

#include <qrcodegen.hpp>

using velmora::test::LogCapture;

// Most expected numbers follow from "abc", which makes a symbol of 21 by 21 modules. The view box
// adds the border on both sides: 21 for border 0, 23 for border 1 and 29 for border 4.
class TestQrCodeGenerator : public QObject
{
    Q_OBJECT
private slots:
    void svgTextMatchesGoldenFile();
    void borderMovesModulesAndViewBox_data();
    void borderMovesModulesAndViewBox();
    void imageIsMonochromeWithWhiteBorder();
    void imageHasRequestedSize_data();
    void imageHasRequestedSize();
    void refusalsGiveNullImageAndWarning_data();
    void refusalsGiveNullImageAndWarning();
    void emptyTextGivesSymbol();
};

namespace {

// encodeText throws when the text does not fit a symbol. The tests call this with "abc" and an
// empty text, which do fit.
qrcodegen::QrCode symbolOf(const char *text, qrcodegen::QrCode::Ecc level = qrcodegen::QrCode::Ecc::MEDIUM)
{
    return qrcodegen::QrCode::encodeText(text, level);
}

} // namespace

void TestQrCodeGenerator::svgTextMatchesGoldenFile()
{
    // Without the environment variable the path starts at /tests, so opening the file fails and
    // ends the test here.
    QFile golden(qEnvironmentVariable("VELMORA_SOURCE_DIR") +
                 QStringLiteral("/tests/core/data/qr_abc_m_border1.svg"));
    QVERIFY(golden.open(QIODevice::ReadOnly));
    QrCodeGenerator generator;
    const QString svg = generator.svgText(symbolOf("abc"), 1);
    // Compares the complete text. The checks after it name the single parts, which tells more when
    // the golden file is replaced.
    QCOMPARE(svg, QString::fromUtf8(golden.readAll()));

    const QStringList lines = svg.split(QLatin1Char('\n'));
    QCOMPARE(lines.size(), 7); // six lines, each ended by a line feed
    QVERIFY(lines.last().isEmpty());
    QCOMPARE(lines[0], QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?>"));
    QVERIFY(lines[1].startsWith(QStringLiteral("<!DOCTYPE svg PUBLIC \"-//W3C//DTD SVG 1.1//EN\"")));
    QVERIFY(lines[2].contains(QStringLiteral("version=\"1.1\" viewBox=\"0 0 23 23\" stroke=\"none\">")));
    QCOMPARE(lines[3], QStringLiteral("\t<rect width=\"100%\" height=\"100%\" fill=\"#FFFFFF\"/>"));
    // The first dark module is the corner of the finder pattern, at 0,0 in the symbol and at 1,1
    // after the border is added.
    QVERIFY(lines[4].startsWith(QStringLiteral("\t<path d=\"M1,1h1v1h-1z M2,1h1v1h-1z")));
    QVERIFY(lines[4].endsWith(QStringLiteral("\" fill=\"#000000\"/>")));
    QCOMPARE(lines[5], QStringLiteral("</svg>"));
}

void TestQrCodeGenerator::borderMovesModulesAndViewBox_data()
{
    QTest::addColumn<int>("border");
    QTest::addColumn<QString>("viewBox");
    QTest::addColumn<QString>("pathStart");
    QTest::newRow("0") << 0 << "viewBox=\"0 0 21 21\""
                       << "<path d=\"M0,0h1v1h-1z M1,0h1v1h-1z";
    QTest::newRow("4") << 4 << "viewBox=\"0 0 29 29\""
                       << "<path d=\"M4,4h1v1h-1z M5,4h1v1h-1z";
}

void TestQrCodeGenerator::borderMovesModulesAndViewBox()
{
    QFETCH(int, border);
    QFETCH(QString, viewBox);
    QFETCH(QString, pathStart);
    const QString svg = QrCodeGenerator().svgText(symbolOf("abc"), quint16(border));
    QVERIFY(svg.contains(viewBox));
    // The tab in front ties the match to the start of the path line, so the first square must be
    // the one at the border offset.
    QVERIFY2(svg.contains(QLatin1Char('\t') + pathStart), qPrintable(svg.left(400)));
    // one unit square per dark module, no more
    const qrcodegen::QrCode symbol = symbolOf("abc");
    int dark = 0;
    for (int y = 0; y < symbol.getSize(); ++y)
        for (int x = 0; x < symbol.getSize(); ++x)
            dark += symbol.getModule(x, y) ? 1 : 0;
    // Light modules get no square, as the white background already covers them.
    QCOMPARE(svg.count(QStringLiteral("h1v1h-1z")), dark);
}

void TestQrCodeGenerator::imageIsMonochromeWithWhiteBorder()
{
    // 200 pixels for 23 modules make about 8.7 pixels each. Pixel 12 falls into module 1, the
    // finder's dark edge, and pixel 197 into module 22, the right and bottom border.
    const QImage image =
        QrCodeGenerator().createImage(QStringLiteral("abc"), 200, 1, QrCodeGenerator::Medium);
    QCOMPARE(image.size(), QSize(200, 200));
    QCOMPARE(image.format(), QImage::Format_Mono);
    QCOMPARE(QColor(image.pixel(2, 2)), QColor(Qt::white));     // border
    QCOMPARE(QColor(image.pixel(12, 12)), QColor(Qt::black));   // inside the top-left finder
    QCOMPARE(QColor(image.pixel(197, 197)), QColor(Qt::white)); // border, bottom right
    // the finder's white ring: module 1 of the symbol (module 2 of the view box, about 17 px)
    QCOMPARE(QColor(image.pixel(22, 22)), QColor(Qt::white));
}

void TestQrCodeGenerator::imageHasRequestedSize_data()
{
    // The 30 characters of the text need 29 modules, 31 with the border. Sizes 1 and 23 thus leave
    // less than a pixel per module, and 201 is no multiple of 31.
    QTest::addColumn<int>("size");
    QTest::newRow("1") << 1;
    QTest::newRow("23") << 23;
    QTest::newRow("201") << 201;
    QTest::newRow("1000") << 1000;
}

void TestQrCodeGenerator::imageHasRequestedSize()
{
    QFETCH(int, size);
    const QImage image = QrCodeGenerator().createImage(QStringLiteral("https://127.0.0.1/picker?id=42"),
                                                       quint16(size), 1, QrCodeGenerator::Medium);
    QCOMPARE(image.size(), QSize(size, size));
    QCOMPARE(image.format(), QImage::Format_Mono);
}

// Levels -1 and 4 lie just outside the valid range 0 to 3. The view box side may reach 32767:
// border 16374 gives 21 + 2 * 16374 = 32769 and is refused, while 16373 gives exactly 32767. The
// largest symbol at level H holds 1273 bytes, far fewer than 4000.
void TestQrCodeGenerator::refusalsGiveNullImageAndWarning_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("size");
    QTest::addColumn<int>("border");
    QTest::addColumn<int>("level");
    QTest::addColumn<QString>("warning");
    QTest::newRow("level -1") << "abc" << 200 << 1 << -1 << "error-correction level";
    QTest::newRow("level 4") << "abc" << 200 << 1 << 4 << "error-correction level";
    QTest::newRow("border 16384") << "abc" << 200 << 16384 << 1 << "Border too large";
    QTest::newRow("border 16374 with 21 modules") << "abc" << 200 << 16374 << 1 << "Border too large";
    QTest::newRow("4000 bytes at H") << QString(4000, QLatin1Char('x')) << 200 << 1 << 3 << "no QR code";
    QTest::newRow("size 0") << "abc" << 0 << 1 << 1 << "size 0";
}

void TestQrCodeGenerator::refusalsGiveNullImageAndWarning()
{
    QFETCH(QString, text);
    QFETCH(int, size);
    QFETCH(int, border);
    QFETCH(int, level);
    QFETCH(QString, warning);
    LogCapture log;
    // The casts keep the values, since the sizes and borders of the rows fit into 16 bits. The
    // level stays a plain int so that -1 can be passed.
    const QImage image = QrCodeGenerator().createImage(text, quint16(size), quint16(border), level);
    QVERIFY(image.isNull());
    QVERIFY2(log.contains(warning, QtWarningMsg), qPrintable(log.texts().join('\n')));
}

// An empty text is valid input, unlike size 0: it still makes a symbol of 21 modules, here drawn
// without a border.
void TestQrCodeGenerator::emptyTextGivesSymbol()
{
    const QImage image = QrCodeGenerator().createImage(QString(), 50, 0, QrCodeGenerator::Low);
    QCOMPARE(image.size(), QSize(50, 50));
    // the largest border that still fits the view box of a version 1 symbol
    QVERIFY(!QrCodeGenerator().svgText(symbolOf(""), 16373).isEmpty());
}

VELMORA_TEST_MAIN(TestQrCodeGenerator)
#include "tst_qrcodegenerator.moc"
