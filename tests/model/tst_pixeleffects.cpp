// The effects that work on the toolkit image: sepia toning (and its ImageMagick step in a
// pipeline run), the sky gradient, the sunshine overlay with its tone table, and the red-eye
// correction with its areas' XML.
#include "MagickFixtures.h"
#include "SignalRecorder.h"
#include "TestMain.h"
#include "TestObservers.h"
#include "WrittenXml.h"

#include "model/ImageEffects/BlueskyEffect.h"
#include "model/ImageEffects/RedEye.h"
#include "model/ImageEffects/RedEyeRemovalEffect.h"
#include "model/ImageEffects/SepiaEffect.h"
#include "model/ImageEffects/SunshineEffect.h"
#include "util/ApplyEffectsHelper.h"

#include <Magick++.h>

#include <QDomDocument>
#include <QPainter>
#include <QPointer>
#include <QUndoStack>
#include <QtTest>

#include <cmath>
#include <cstring>
#include <limits>
#include <memory>

using namespace velmora::test;

using ToneEntries = QList<QPair<int, int>>;

namespace {

// The raw value goes straight into the pixels, so this suits the 32-bit formats used here, where a
// QRgb is the stored pixel. With Format_RGB32 the colour should come from qRgb, whose alpha is
// 255.
QImage filled(QImage::Format format, int width, int height, QRgb pixel)
{
    QImage image(width, height, format);
    image.fill(pixel);
    return image;
}

// Each pair is a rectangle in fractions of the picture's width and height, plus a threshold. Eyes
// are added in list order, so a test can place a degenerate eye ahead of a normal one. The
// returned effect must outlive any use of its eyes, since they are destroyed with it.
std::unique_ptr<RedEyeRemovalEffect> redEyeEffect(const QList<QPair<QRectF, double>> &eyes)
{
    auto effect = std::make_unique<RedEyeRemovalEffect>();
    for (const auto &[rect, threshold] : eyes)
        effect->addRedEye()->setup(rect, threshold);
    return effect;
}

// Gives null when the text is not well-formed XML, so callers have to check the pointer before
// they use it. Otherwise the root element itself is handed to the effect, not the document node.
std::unique_ptr<RedEyeRemovalEffect> readRedEyes(const QString &xml)
{
    QDomDocument document;
    if (!document.setContent(xml))
        return nullptr;
    auto effect = std::make_unique<RedEyeRemovalEffect>();
    effect->initFromNode(document.documentElement(), Storable::File);
    return effect;
}

// The tint of the sky on a white pixel: how far red fell.
int tint(const QImage &image, int row)
{
    // Only meaningful on a picture that started out white, under a sky colour whose red is 0: an
    // untouched row gives 0 and a fully covered one 255. One pixel in the middle column stands for
    // the row.
    return 255 - qRed(image.pixel(image.width() / 2, row));
}

// Allows each channel to be one step off, so blend rounding does not decide the result; (1, 158,
// 228) still counts as (0, 159, 227). Alpha is not looked at.
bool near(QRgb pixel, int red, int green, int blue)
{
    return std::abs(qRed(pixel) - red) <= 1 && std::abs(qGreen(pixel) - green) <= 1 &&
           std::abs(qBlue(pixel) - blue) <= 1;
}

} // namespace

// Qt Test calls the private slots in the order they are declared, and a slot ending in _data
// supplies the rows for the slot of the same name without that ending. The class has no fields and
// no init or cleanup slot, so each test builds its own effects and images and none depends on an
// earlier one.
class TestPixelEffects : public QObject
{
    Q_OBJECT
private slots:
    void sepiaPixels_data();
    void sepiaPixels();
    void sepiaFollowsTheSteps();
    void sepiaInAPipeline();
    void blueskyLeavesTheImage_data();
    void blueskyLeavesTheImage();
    void blueskyHorizonWithoutBand();
    void blueskyBandFadesOut();
    void sunshineToneTable_data();
    void sunshineToneTable();
    void sunshineNeutralAndAlpha();
    void sunshineMatchesPaintingTheImage_data();
    void sunshineMatchesPaintingTheImage();
    void redEyePixels_data();
    void redEyePixels();
    void redEyeEllipse();
    void redEyeClipping();
    void emptyAndOutsideEyesAreSkipped();
    void redEyeXmlReading();
    void redEyeXmlWriting();
    void removeRedEye();
    void descriptions();
    void badInput();
};

void TestPixelEffects::sepiaPixels_data()
{
    QTest::addColumn<double>("treshhold");
    QTest::addColumn<QRgb>("pixel");
    QTest::addColumn<QRgb>("expected");
    for (const QImage::Format format : {QImage::Format_RGB32, QImage::Format_ARGB32}) {
        // The suffix is more than a label: sepiaPixels() reads the image format back from the end
        // of the row name, so changing it here means changing it there.
        const QByteArray suffix = format == QImage::Format_RGB32 ? " RGB32" : " ARGB32";
        auto row = [&](const char *name, double treshhold, QRgb pixel, QRgb expected) {
            QTest::newRow((name + suffix).constData()) << treshhold << pixel << expected;
        };
        row("1 white", 1.0, qRgb(255, 255, 255), qRgb(255, 213, 213));
        row("1 black", 1.0, qRgb(0, 0, 0), qRgb(0, 36, 36));
        // Traced by hand: t = 0.85 * 255 = 216.75 and the intensity of the grey is 128. Red is 128
        // + 255 - 216.75 = 166.25, green 128 + 255 - 252.875 = 130.125, blue 128 - 36.125 =
        // 91.875, which round to 166, 130 and 92.
        row("0.85 grey", 0.85, qRgb(128, 128, 128), qRgb(166, 130, 92));
        // Shows the lower limit at work: green would be 2.125 and blue 0, but both are lifted to t
        // / 7 = 30.96, so 31. Red has no such limit and stays at 38.25, so 38.
        row("0.85 black", 0.85, qRgb(0, 0, 0), qRgb(38, 31, 31));
        row("0.5 red", 0.5, qRgb(200, 40, 40), qRgb(202, 180, 53));
        if (format == QImage::Format_ARGB32)
            row("alpha kept", 0.85, qRgba(128, 128, 128, 77), qRgba(166, 130, 92, 77));
    }
}

void TestPixelEffects::sepiaPixels()
{
    QFETCH(double, treshhold);
    QFETCH(QRgb, pixel);
    QFETCH(QRgb, expected);
    // The longer name has to be the one tested for, because a tag ending in "ARGB32" also ends in
    // "RGB32".
    const QImage::Format format =
        QByteArray(QTest::currentDataTag()).endsWith("ARGB32") ? QImage::Format_ARGB32 : QImage::Format_RGB32;
    QImage image = filled(format, 3, 2, pixel);
    SepiaEffect sepia;
    sepia.setTreshhold(treshhold);
    sepia.apply(image, 1.0);
    QCOMPARE(image.format(), format);
    // Compared as QColor so that a failure prints colour components instead of one large integer;
    // fromRgba keeps the alpha, which the "alpha kept" row relies on.
    for (int y = 0; y < 2; ++y)
        for (int x = 0; x < 3; ++x)
            QCOMPARE(QColor::fromRgba(image.pixel(x, y)), QColor::fromRgba(expected));
}

// The toning step by step, as written down, on colours spread over the whole cube.
void TestPixelEffects::sepiaFollowsTheSteps()
{
    // The negated test comes first so that NaN, for which every comparison is false, ends up as 0
    // and never reaches the int conversion. Values in between round half up: 212.5 becomes 213.
    auto toByte = [](double v) { return !(v > 0) ? 0 : (v >= 255 ? 255 : int(v + 0.5)); };
    QImage input(128, 128, QImage::Format_RGB32);
    // The 16384 pixels get multiples of 1021 as their colour. The largest, 16383 * 1021 =
    // 16727043, is still below 0x1000000, so no colour occurs twice and they reach from black to
    // nearly white.
    for (int y = 0; y < 128; ++y)
        for (int x = 0; x < 128; ++x)
            input.setPixel(x, y, 0xff000000u | quint32((y * 128 + x) * 1021 % 0x1000000));
    for (const double treshhold : {0.5, 0.6180339, 0.85, 1.0}) {
        const double t = treshhold * 255;
        QImage expected = input;
        for (int y = 0; y < 128; ++y) {
            for (int x = 0; x < 128; ++x) {
                const QRgb p = input.pixel(x, y);
                const double i = 0.212656 * qRed(p) + 0.715158 * qGreen(p) + 0.072186 * qBlue(p);
                // Both branches meet at the limit: with i equal to t the sum is exactly 255. Green
                // does the same at 7/6 of t, and blue leaves 0 at t / 6, so the curves have no
                // jumps.
                const int r = toByte(i > t ? 255 : i + 255 - t);
                int g = toByte(i > t * 7 / 6 ? 255 : i + 255 - t * 7 / 6);
                int b = toByte(i < t / 6 ? 0 : i - t / 6);
                // The floor is compared with the already rounded byte and then rounded itself. It
                // has to follow the curves above, since it replaces their result in dark pixels.
                if (t / 7 > g)
                    g = toByte(t / 7);
                if (t / 7 > b)
                    b = toByte(t / 7);
                expected.setPixel(x, y, qRgb(r, g, b));
            }
        }
        SepiaEffect sepia;
        sepia.setTreshhold(treshhold);
        QImage image = input;
        sepia.apply(image, 1.0);
        // The threshold is put in the message because the loop runs under a single test name,
        // which would not tell which of the four values failed.
        QVERIFY2(image == expected, qPrintable(QString::number(treshhold)));
    }
}

// The toning first, then normalize and the contrast step with its sharpen flag on.
void TestPixelEffects::sepiaInAPipeline()
{
    // The ImageMagick module has to be available before the helper and the direct calls further
    // down can use it, so the test stops here if it is not.
    QVERIFY(MagickModuleLoader::module());
    const QImage input = patternImage(64, 48);
    SepiaEffect sepia;
    sepia.setTreshhold(0.85);
    ApplyEffectsHelper helper(input);
    QVERIFY(helper.prepare());
    QVERIFY(helper.apply(&sepia));
    const QImage result = helper.result();

    // The expected picture is built by hand from the same input: toning through apply() alone,
    // then the two ImageMagick calls in this order. Swapping them would give another picture, as
    // normalize stretches the range that contrast then works on.
    QImage toned = input;
    sepia.apply(toned, 1.0);
    MagickImagePtr direct = magickImage(toned);
    QVERIFY(direct);
    direct->normalize();
    direct->contrast(true);
    // QImage equality also compares the format, so the pixels are brought to RGB32 first;
    // otherwise equal colours could still count as different.
    QImage expected = pixelsOf(direct.get()).convertToFormat(QImage::Format_RGB32);
    QCOMPARE(result, expected);
    // Proves that the ImageMagick steps changed something. Without it, the comparison above would
    // also hold for an input on which both steps do nothing.
    QVERIFY(result != toned);
}

void TestPixelEffects::blueskyLeavesTheImage_data()
{
    QTest::addColumn<double>("opacity");
    QTest::addColumn<double>("position");
    QTest::addColumn<double>("transition");
    QTest::newRow("opacity 0") << 0.0 << 50.0 << 50.0;
    QTest::newRow("opacity 0 hard horizon") << 0.0 << 50.0 << 0.0;
    // Here the opacity is high, and the picture stays as it was only because a horizon at 0 with
    // no transition leaves no row above it to colour.
    QTest::newRow("position 0 transition 0") << 80.0 << 0.0 << 0.0;
}

void TestPixelEffects::blueskyLeavesTheImage()
{
    QFETCH(double, opacity);
    QFETCH(double, position);
    QFETCH(double, transition);
    BlueskyEffect sky;
    sky.setOpacity(opacity);
    sky.setPosition(position);
    sky.setTransition(transition);
    // Both formats are tried, as a blend with no visible effect could still disturb the alpha
    // channel or change the format, and the image comparison notices either.
    for (const bool alpha : {false, true}) {
        const QImage input = patternImage(40, 30, alpha);
        QImage image = input;
        sky.apply(image, 1.0);
        QCOMPARE(image, input);
    }
}

void TestPixelEffects::blueskyHorizonWithoutBand()
{
    BlueskyEffect sky;
    sky.setOpacity(100);
    sky.setPosition(50);
    sky.setTransition(0);
    QImage image = filled(QImage::Format_RGB32, 40, 100, qRgb(255, 255, 255));
    sky.apply(image, 1.0);
    for (int y = 0; y < 100; ++y) {
        // Steps through columns 0, 13, 26 and 39, so the first and the last column are both
        // covered.
        for (int x = 0; x < 40; x += 13) {
            const QRgb pixel = image.pixel(x, y);
            // Position 50 of 100 rows puts the horizon at row 50: row 49 has the full sky colour
            // and row 50 is the first untouched one. The rows below are compared exactly, since
            // nothing may be blended there.
            if (y < 50)
                QVERIFY2(near(pixel, 0, 159, 227), qPrintable(QStringLiteral("row %1").arg(y)));
            else
                QCOMPARE(pixel, qRgb(255, 255, 255));
        }
    }
}

void TestPixelEffects::blueskyBandFadesOut()
{
    BlueskyEffect sky;
    sky.setOpacity(100);
    sky.setPosition(50);
    sky.setTransition(100);
    QImage image = filled(QImage::Format_RGB32, 40, 100, qRgb(255, 255, 255));
    sky.apply(image, 1.0);
    // The band runs from row 25 to row 75.
    for (int y = 0; y < 25; ++y)
        QVERIFY2(near(image.pixel(20, y), 0, 159, 227), qPrintable(QStringLiteral("row %1").arg(y)));
    // The tint may stay level between neighbouring rows but must not grow downwards. The loop
    // stops at 98 because it also reads row y + 1, and 99 is the last.
    for (int y = 25; y < 99; ++y)
        QVERIFY2(tint(image, y + 1) <= tint(image, y), qPrintable(QStringLiteral("row %1").arg(y)));
    // A constant tint would satisfy the loop above, so this asks for a real drop inside the band.
    QVERIFY(tint(image, 60) < tint(image, 40));
    QCOMPARE(image.pixel(20, 99), qRgb(255, 255, 255));
}

void TestPixelEffects::sunshineToneTable_data()
{
    QTest::addColumn<double>("strength");
    QTest::addColumn<ToneEntries>("entries");
    QTest::newRow("30") << 30.0 << ToneEntries{{0, 0},     {32, 6},    {64, 28},  {128, 129},
                                               {192, 228}, {224, 249}, {255, 255}};
    QTest::newRow("100") << 100.0 << ToneEntries{{0, 0}, {64, 4}, {128, 130}, {192, 251}, {255, 255}};
    // For strength 0 all 256 entries are listed, so the table has to be the exact identity and not
    // just agree at a few points.
    ToneEntries identity;
    for (int i = 0; i < 256; ++i)
        identity << qMakePair(i, i);
    QTest::newRow("0") << 0.0 << identity;
}

void TestPixelEffects::sunshineToneTable()
{
    QFETCH(double, strength);
    // The alias is needed here: the comma inside QPair<int, int> would be taken by the QFETCH
    // macro as the start of another argument.
    QFETCH(ToneEntries, entries);
    SunshineEffect sunshine;
    sunshine.setStrength(strength);
    const std::array<quint8, 256> table = sunshine.toneTable();
    for (const auto &[index, value] : entries)
        QVERIFY2(table[size_t(index)] == value,
                 qPrintable(QStringLiteral("%1 -> %2").arg(index).arg(table[size_t(index)])));
}

void TestPixelEffects::sunshineNeutralAndAlpha()
{
    SunshineEffect neutral;
    neutral.setSunlight(0);
    neutral.setStrength(0);
    for (const bool alpha : {false, true}) {
        const QImage input = patternImage(40, 30, alpha);
        QImage image = input;
        neutral.apply(image, 1.0);
        QCOMPARE(image, input);
    }

    // The tone table changes colours, never alpha.
    SunshineEffect curve;
    // With no sunlight the overlay adds nothing, so any change in the picture comes from the tone
    // table alone.
    curve.setSunlight(0);
    curve.setStrength(30);
    const QImage input = patternImage(40, 30, true);
    QImage image = input;
    curve.apply(image, 1.0);
    QVERIFY(image != input);
    QCOMPARE(image.format(), QImage::Format_ARGB32);
    for (int y = 0; y < 30; ++y)
        for (int x = 0; x < 40; ++x)
            QCOMPARE(qAlpha(image.pixel(x, y)), qAlpha(input.pixel(x, y)));
}

// The same pixels as painting the overlay on the image and passing it through the table.
void TestPixelEffects::sunshineMatchesPaintingTheImage_data()
{
    QTest::addColumn<bool>("alpha");
    QTest::addColumn<double>("sunlight");
    QTest::addColumn<double>("strength");
    QTest::newRow("RGB32 defaults") << false << 25.0 << 30.0;
    QTest::newRow("ARGB32 defaults") << true << 25.0 << 30.0;
    QTest::newRow("ARGB32 full") << true << 100.0 << 100.0;
    QTest::newRow("RGB32 overlay only") << false << 60.0 << 0.0;
}

void TestPixelEffects::sunshineMatchesPaintingTheImage()
{
    QFETCH(bool, alpha);
    QFETCH(double, sunlight);
    QFETCH(double, strength);
    SunshineEffect sunshine;
    sunshine.setSunlight(sunlight);
    sunshine.setStrength(strength);
    // Every alpha and many component values.
    QImage input(256, 64, alpha ? QImage::Format_ARGB32 : QImage::Format_RGB32);
    for (int y = 0; y < input.height(); ++y)
        for (int x = 0; x < 256; ++x)
            input.setPixel(x, y,
                           qRgba(x, (x * 7 + y * 13) & 0xff, (x * 3 + y * 101) & 0xff, alpha ? x : 255));

    QImage expected = input;
    {
        // The inner scope ends the painter before the loop below writes to the same image
        // directly. The overlay's alpha is cut to a whole number, not rounded: sunlight 25 gives
        // 63.75 and so 63.
        QPainter painter(&expected);
        painter.setCompositionMode(QPainter::CompositionMode_Overlay);
        painter.fillRect(expected.rect(), QColor(255, 127, 0, int(sunlight / 100 * 255)));
    }
    const std::array<quint8, 256> table = sunshine.toneTable();
    for (int y = 0; y < expected.height(); ++y) {
        for (int x = 0; x < expected.width(); ++x) {
            const QRgb pixel = expected.pixel(x, y);
            // Each colour component goes through the table on its own, while alpha is carried
            // over. The lookup comes after the overlay; doing it first would give other colours.
            expected.setPixel(
                x, y, qRgba(table[qRed(pixel)], table[qGreen(pixel)], table[qBlue(pixel)], qAlpha(pixel)));
        }
    }
    QImage image = input;
    sunshine.apply(image, 1.0);
    QCOMPARE(image, expected);
}

void TestPixelEffects::redEyePixels_data()
{
    QTest::addColumn<double>("threshold");
    QTest::addColumn<QRgb>("pixel");
    QTest::addColumn<QRgb>("expected");
    QTest::newRow("0.5 red") << 0.5 << qRgb(200, 40, 40) << qRgb(45, 40, 40);
    QTest::newRow("0.5 grey") << 0.5 << qRgb(100, 100, 100) << qRgb(100, 100, 100);
    // At threshold 1 even a neutral grey is treated, and its red goes up from 100 to 115, so the
    // correction does not always lower red. Green and blue stay as they were in each of these
    // rows.
    QTest::newRow("1 grey") << 1.0 << qRgb(100, 100, 100) << qRgb(115, 100, 100);
    QTest::newRow("0 pure red") << 0.0 << qRgb(255, 0, 0) << qRgb(0, 0, 0);
    QTest::newRow("0 red") << 0.0 << qRgb(200, 40, 40) << qRgb(200, 40, 40);
    QTest::newRow("0.5 orange") << 0.5 << qRgb(200, 150, 40) << qRgb(200, 150, 40);
    QTest::newRow("0.5 red with alpha") << 0.5 << qRgba(200, 40, 40, 77) << qRgba(45, 40, 40, 77);
}

void TestPixelEffects::redEyePixels()
{
    QFETCH(double, threshold);
    QFETCH(QRgb, pixel);
    QFETCH(QRgb, expected);
    // One eye over the whole of a 3 x 3 picture: its middle pixel is the eye's centre.
    QImage image = filled(QImage::Format_ARGB32, 3, 3, pixel);
    // The temporary effect lives until the end of the full statement, long enough for apply().
    redEyeEffect({{QRectF(0, 0, 1, 1), threshold}})->apply(image, 1.0);
    QCOMPARE(QColor::fromRgba(image.pixel(1, 1)), QColor::fromRgba(expected));
}

void TestPixelEffects::redEyeEllipse()
{
    const QImage red = filled(QImage::Format_RGB32, 40, 40, qRgb(200, 40, 40));
    QImage image = red;
    const auto effect = redEyeEffect({{QRectF(0.25, 0.25, 0.5, 0.5), 0.5}});
    QCOMPARE(RedEyeRemovalEffect::pixelRect(effect->redEyes().first()->eyeRect(), image.size()),
             QRectF(10, 10, 20, 20));
    effect->apply(image, 1.0);
    // The rectangle covers 10 to 30 both ways, so the centre is (20, 20) and each radius is 10.
    // Pixel (10, 20) lies exactly on the ellipse, 100 / 100 = 1, and counts as inside. The corner
    // (10, 10) gives 2 and stays. Pixel (30, 20) would also give 1, but the rectangle ends before
    // it.
    QCOMPARE(image.pixel(20, 20), qRgb(45, 40, 40));
    QCOMPARE(image.pixel(10, 10), qRgb(200, 40, 40));
    QCOMPARE(image.pixel(10, 20), qRgb(45, 40, 40));
    QCOMPARE(image.pixel(9, 20), qRgb(200, 40, 40));
    QCOMPARE(image.pixel(30, 20), qRgb(200, 40, 40));
}

// Pixel rectangle (-10, 5, 20, 20): the offsets are q = x and r = y - 15, and they end before
// the rectangle's right and bottom edges.
void TestPixelEffects::redEyeClipping()
{
    QImage image = filled(QImage::Format_ARGB32, 40, 40, qRgb(200, 40, 40));
    redEyeEffect({{QRectF(-0.25, 0.125, 0.5, 0.5), 0.5}})->apply(image, 1.0);
    int changed = 0;
    for (int y = 0; y < 40; ++y) {
        for (int x = 0; x < 40; ++x) {
            const bool inside = x * x / 100.0 + (y - 15) * (y - 15) / 100.0 <= 1.0 && x < 10 && y < 25;
            QCOMPARE(image.pixel(x, y), inside ? qRgb(45, 40, 40) : qRgb(200, 40, 40));
            changed += inside;
        }
    }
    // The counter adds up the pixels the formula expects to change, not those seen to change. It
    // makes sure the clipped half of the ellipse really is a sizeable area and the comparison is
    // not made on an untouched picture.
    QVERIFY(changed > 100);
}

void TestPixelEffects::emptyAndOutsideEyesAreSkipped()
{
    const QImage red = filled(QImage::Format_RGB32, 100, 100, qRgb(200, 40, 40));
    const QRectF middle(0.4, 0.4, 0.2, 0.2);
    const QList<QPair<QRectF, double>> firstEyes = {
        {QRectF(2, 2, 0.1, 0.1), 0.5},      // wholly outside
        {QRectF(0.5, 0.1, 0, 0.2), 0.5},    // no width on a whole pixel
        {QRectF(-0.5, 0.1, 0.2, 0.2), 0.5}, // wholly left of the picture
    };
    for (const auto &first : firstEyes) {
        QImage image = red;
        // The normal eye comes second on purpose: an eye that covers nothing has to be passed over
        // without ending the loop over the rest. The pixel at (50, 20) lies on the line of the eye
        // without width, and (0, 0) is where a badly clamped outside eye would leave a mark.
        redEyeEffect({first, {middle, 0.5}})->apply(image, 1.0);
        QCOMPARE(image.pixel(50, 50), qRgb(45, 40, 40));
        QCOMPARE(image.pixel(50, 20), qRgb(200, 40, 40));
        QCOMPARE(image.pixel(0, 0), qRgb(200, 40, 40));
    }
}

void TestPixelEffects::redEyeXmlReading()
{
    const auto none = readRedEyes(QStringLiteral("<RedEyeRemovalEffect enabled=\"1\"/>"));
    QVERIFY(none);
    QVERIFY(none->redEyes().isEmpty());

    auto two = readRedEyes(QStringLiteral(
        "<RedEyeRemovalEffect enabled=\"1\">"
        "<redEyes><RedEye eyeRect=\"QRectF(0.1, 0.2, 0.3, 0.4)\" threshold=\"0.25\"/></redEyes>"
        "<redEyes><RedEye eyeRect=\"QRectF(0.5, 0.6, 0.1, 0.1)\"/><Other threshold=\"abc\"/>"
        "<RedEye eyeRect=\"\" threshold=\"1e300\"/></redEyes>"
        "</RedEyeRemovalEffect>"));
    QVERIFY(two);
    const QList<RedEye *> eyes = two->redEyes();
    // Each child element of both lists becomes an eye, in document order and whatever its tag, so
    // the "Other" element counts too. The size is checked before the indexing below, which would
    // otherwise go out of range.
    QCOMPARE(eyes.size(), 4);
    QCOMPARE(eyes[0]->eyeRect(), QRectF(0.1, 0.2, 0.3, 0.4));
    QCOMPARE(eyes[0]->threshold(), 0.25);
    QCOMPARE(eyes[1]->eyeRect(), QRectF(0.5, 0.6, 0.1, 0.1));
    // A missing threshold gives 0.5, whereas text that is not a number, as in the next eye, gives
    // 0. The last eye's 1e300 is limited to 1.
    QCOMPARE(eyes[1]->threshold(), 0.5);
    QVERIFY(eyes[2]->eyeRect().isNull());
    QCOMPARE(eyes[2]->threshold(), 0.0);
    QVERIFY(eyes[3]->eyeRect().isNull());
    QCOMPARE(eyes[3]->threshold(), 1.0);
    for (RedEye *eye : eyes)
        QCOMPARE(eye->parent(), two.get());

    // Eyes go with their effect.
    QPointer<RedEye> first = eyes[0];
    two.reset();
    QVERIFY(first.isNull());
}

void TestPixelEffects::redEyeXmlWriting()
{
    RedEyeRemovalEffect empty;
    QDomDocument document = writtenDocument(&empty);
    // An effect without eyes writes no list element at all, rather than an empty one.
    QVERIFY(document.documentElement().firstChildElement(QStringLiteral("redEyes")).isNull());
    QCOMPARE(document.documentElement().attribute(QStringLiteral("enabled")), QStringLiteral("1"));

    RedEyeRemovalEffect effect;
    effect.initDefaults();
    // This eye comes second: initDefaults() has already added one in the middle of the picture,
    // which is the one examined in the written list below.
    effect.addRedEye()->setup(QRectF(0.1, 0.25, 0.3, 0.125), 0.75);
    document = writtenDocument(&effect);
    const QDomElement list = document.documentElement().firstChildElement(QStringLiteral("redEyes"));
    QVERIFY(!list.isNull());
    QVERIFY(list.nextSiblingElement(QStringLiteral("redEyes")).isNull());
    const QDomElement eye = list.firstChildElement();
    QCOMPARE(eye.tagName(), QStringLiteral("RedEye"));
    QCOMPARE(eye.attribute(QStringLiteral("eyeRect")), QStringLiteral("QRectF(0.475, 0.475, 0.05, 0.05)"));
    QCOMPARE(eye.attribute(QStringLiteral("threshold")).toDouble(), 0.5);

    RedEyeRemovalEffect read;
    read.initFromNode(document.documentElement(), Storable::File);
    QCOMPARE(read.redEyes().size(), 2);
    // Asked in both directions, since a comparison that only walks one side's eyes could miss
    // extra ones on the other.
    QVERIFY(read.isEqual(&effect));
    QVERIFY(effect.isEqual(&read));
    QCOMPARE(read.valuesData(), effect.valuesData());
}

void TestPixelEffects::removeRedEye()
{
    TestRoot root;
    auto *effect = new RedEyeRemovalEffect;
    PropertyObserver::setObserverParent(effect, &root);
    root.connectToRoot();
    QPointer<RedEye> first = effect->addRedEye();
    QPointer<RedEye> second = effect->addRedEye();
    SignalRecorder recorder;
    // Recording starts after both eyes were added, so only removals could show up in it.
    recorder.record(QStringLiteral("change"), &root, &PropertyObserver::propertyDidChange);

    RedEye stranger;
    // An eye that belongs to no effect and a null pointer are both accepted and leave the list
    // alone.
    effect->removeRedEye(&stranger);
    effect->removeRedEye(nullptr);
    QCOMPARE(effect->redEyes().size(), 2);

    effect->removeRedEye(first);
    // No event loop runs in between, so the eye has to be destroyed within the call itself and not
    // by a deferred delete.
    QVERIFY(first.isNull());
    QCOMPARE(effect->redEyes(), QList<RedEye *>{second.data()});
    QCOMPARE(root.undoStack()->count(), 0);
    QVERIFY(recorder.emissions().isEmpty());
}

void TestPixelEffects::descriptions()
{
    RedEyeRemovalEffect redEye;
    // With no eyes the text ends right after the colons; each eye then brings its own leading
    // space.
    QCOMPARE(redEye.description(), QStringLiteral("RedEyeRemovalEffect::"));
    redEye.initDefaults();
    QCOMPARE(redEye.description(),
             QStringLiteral("RedEyeRemovalEffect:: RedEye(QRectF(0.475, 0.475, 0.05, 0.05), 0.5)"));
    // One third shows the number format: it is written with six significant digits, as 0.333333.
    redEye.addRedEye()->setup(QRectF(0.1, 0.2, 1.0 / 3, 0.4), 0.25);
    QCOMPARE(redEye.description(),
             QStringLiteral("RedEyeRemovalEffect:: RedEye(QRectF(0.475, 0.475, 0.05, 0.05), 0.5) "
                            "RedEye(QRectF(0.1, 0.2, 0.333333, 0.4), 0.25)"));

    SepiaEffect sepia;
    sepia.initDefaults();
    QCOMPARE(sepia.description(), QStringLiteral("SepiaEffect::Sepia (0.85)"));
    BlueskyEffect sky;
    sky.initDefaults();
    QCOMPARE(sky.description(), QStringLiteral("BlueskyEffect::opacity=80 position=50 transition=50"));
    SunshineEffect sunshine;
    sunshine.initDefaults();
    QCOMPARE(sunshine.description(), QStringLiteral("SunshineEffect::sunlight=25 intensity=30"));
}

// Nothing crashes, and nothing outside the image changes.
void TestPixelEffects::badInput()
{
    const double nan = std::numeric_limits<double>::quiet_NaN();
    // In order: an eye cut off by the left edge, one so large that its pixel coordinates do not
    // fit an int, one with NaN in its position and height, and one with a threshold far above 1.
    const auto eyes = redEyeEffect({{QRectF(-0.3, 0.2, 0.5, 0.5), 0.5},
                                    {QRectF(-0.5e12, -0.5e12, 1e12, 1e12), 0.5},
                                    {QRectF(nan, 0.1, 0.2, nan), 0.5},
                                    {QRectF(0.4, 0.4, 0.2, 0.2), 1e300}});
    SunshineEffect sunshine;
    sunshine.initDefaults();
    SepiaEffect sepia;
    sepia.initDefaults();
    BlueskyEffect sky;
    sky.initDefaults();
    BlueskyEffect lowSky;
    lowSky.setOpacity(100);
    lowSky.setPosition(100);
    lowSky.setTransition(100);
    const QList<const BlitzEffect *> effects = {eyes.get(), &sunshine, &sepia, &sky, &lowSky};

    // Rows longer than their pixels, with a guard after the last row.
    const int width = 7;
    const int height = 5;
    // 7 pixels take 28 bytes and each row is 40 bytes long, which keeps the rows 4-byte aligned as
    // QImage requires. An effect that treats the image as one unbroken run of pixels would write
    // into the 12 bytes in between.
    const int bytesPerLine = width * 4 + 12;
    for (const BlitzEffect *effect : effects) {
        for (const bool alpha : {false, true}) {
            QByteArray buffer(bytesPerLine * height + 16, char(0x5a));
            // The image works directly on the buffer without copying it, so the buffer has to
            // outlive it and stray writes land where the checks below can see them.
            QImage padded(reinterpret_cast<uchar *>(buffer.data()), width, height, bytesPerLine,
                          alpha ? QImage::Format_ARGB32 : QImage::Format_RGB32);
            for (int y = 0; y < height; ++y)
                for (int x = 0; x < width; ++x)
                    padded.setPixel(x, y, qRgba(200, 40 + x, 40 + y, alpha ? 120 : 255));
            effect->apply(padded, 1.0);
            QCOMPARE(padded.size(), QSize(width, height));
            for (int y = 0; y < height; ++y) {
                // For row 1 this points at byte 40 + 28 = 68, and the 12 bytes from there must
                // still hold the fill value.
                const char *rest = buffer.constData() + y * bytesPerLine + width * 4;
                for (int i = 0; i < bytesPerLine - width * 4; ++i)
                    QVERIFY2(rest[i] == char(0x5a), qPrintable(effect->description()));
            }
            for (int i = bytesPerLine * height; i < buffer.size(); ++i)
                QCOMPARE(buffer[i], char(0x5a));

            // A single pixel drives sizes derived from the picture to their smallest: an eye of
            // 0.2 is then only a fifth of a pixel wide.
            QImage tiny =
                filled(alpha ? QImage::Format_ARGB32 : QImage::Format_RGB32, 1, 1, qRgb(200, 40, 40));
            effect->apply(tiny, 1.0);
            QCOMPARE(tiny.size(), QSize(1, 1));
        }
    }
}

// The include below has to stay, because a Q_OBJECT class defined in a .cpp file needs its
// generated meta-object code compiled in the same place; Qt Test finds the slots through it.
VELMORA_TEST_MAIN(TestPixelEffects)
#include "tst_pixeleffects.moc"
