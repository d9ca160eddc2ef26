// The recipe runner of the image effects: how a recipe becomes the interpreter's arguments, and
// what a run leaves in the image and in the log.
#include "LogCapture.h"
#include "MagickFixtures.h"
#include "MagickLimits.h"
#include "TestMain.h"

#include "model/ImageEffects/ImageEffect.h"
#include "model/ImageEffects/ImageEffectFactory.h"
#include "util/ApplyEffectsHelper.h"

#include <Magick++.h>

#include <QtTest>

#include <cstdlib>
#include <memory>

using namespace velmora::test;

namespace {

// The argument vectors handed to the interpreter, with the entry after the last one.
struct RecordedCall
{
    int count = 0;
    QList<QByteArray> arguments;
    bool endsWithNull = false;
};

QList<RecordedCall> gCalls;
// The index of the call that the seam fails, or -1.
int gFailingCall = -1;

bool record(int count, const char *const *arguments)
{
    RecordedCall call;
    call.count = count;
    for (int i = 0; i < count; ++i)
        call.arguments << QByteArray(arguments[i]);
    call.endsWithNull = arguments[count] == nullptr;
    gCalls << call;
    return gCalls.size() - 1 != gFailingCall;
}

std::unique_ptr<ImageEffect> effectNamed(const QString &className)
{
    return std::unique_ptr<ImageEffect>(ImageEffectFactory::createEffect(className));
}

// Argument vectors written with "|" between the elements.
QList<QByteArray> elements(const char *joined)
{
    return QByteArray(joined).split('|');
}

// The image after one pipeline step with the effect; `ok` tells whether the step succeeded.
QImage applied(const ImageEffect *effect, const QImage &image, bool *ok)
{
    ApplyEffectsHelper helper(image);
    *ok = helper.prepare() && helper.apply(effect);
    return helper.result();
}

// Squares of 4 pixels, black and white.
QImage checkerboard(QImage::Format format)
{
    QImage image(256, 192, format);
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            image.setPixel(x, y, ((x / 4 + y / 4) % 2) ? qRgba(230, 220, 210, 200) : qRgba(20, 30, 40, 255));
    return image;
}

// How much neighbouring pixels of a row differ: lower for a more blurred row.
qint64 roughness(const QImage &image, int y)
{
    qint64 sum = 0;
    for (int x = 1; x < image.width(); ++x)
        sum += std::abs(qGreen(image.pixel(x, y)) - qGreen(image.pixel(x - 1, y)));
    return sum;
}

bool isGrey(const QImage &image)
{
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            const QRgb pixel = image.pixel(x, y);
            if (qRed(pixel) != qGreen(pixel) || qGreen(pixel) != qBlue(pixel))
                return false;
        }
    }
    return true;
}

bool sameChannel(const QImage &a, const QImage &b, int (*channel)(QRgb))
{
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x)
            if (channel(a.pixel(x, y)) != channel(b.pixel(x, y)))
                return false;
    return true;
}

std::unique_ptr<ImageEffect> gotham()
{
    return std::unique_ptr<ImageEffect>(ImageEffectFactory::createEffect(QStringLiteral("GothamEffect")));
}

const char kGotham[] =
    "convert input.jpg -modulate 120,10,100 -fill #222b6d -colorize 20 -gamma 0.5 -contrast "
    "-contrast output.jpg";

} // namespace

class TestImageEffectRecipes : public QObject
{
    Q_OBJECT
private slots:
    void init()
    {
        gCalls.clear();
        gFailingCall = -1;
        ImageEffect::setConvertHookForTesting(record);
    }
    void cleanup() { ImageEffect::setConvertHookForTesting(nullptr); }

    void arguments_data();
    void arguments();
    void rejectedRecipeLeavesTheImage();
    void resultReplacesOnlyThisImage();
    void imageTheLibraryCannotHoldFails();
    void lookRecipes_data();
    void lookRecipes();
    void colorizeBlendRecipe_data();
    void colorizeBlendRecipe();
    void rejectedBlendLeavesTheImageForTheNextRecipes();
    void looksOnPixels_data();
    void looksOnPixels();
};

void TestImageEffectRecipes::arguments_data()
{
    QTest::addColumn<QByteArray>("recipe");
    QTest::addColumn<QList<QByteArray>>("arguments");
    QTest::newRow("two spaces") << QByteArray("convert input.jpg  output.jpg")
                                << QList<QByteArray>{"convert", "input.jpg", "", "output.jpg"};
    QTest::newRow("quoted run")
        << QByteArray("convert input.jpg -sparse-color Barycentric '0,0 black 0,%h white' out")
        << QList<QByteArray>{"convert", "input.jpg", "-sparse-color", "Barycentric", "0,0 black 0,%h white",
                             "out"};
    QTest::newRow("unterminated quote")
        << QByteArray("convert input.jpg -draw 'rectangle 0,0 4x3 out")
        << QList<QByteArray>{"convert", "input.jpg", "-draw", "rectangle 0,0 4x3 out"};
    QTest::newRow("Latin-1") << QString::fromUtf8("convert input.jpg é").toLatin1()
                             << QList<QByteArray>{"convert", "input.jpg", QByteArray("\xE9")};
    QTest::newRow("empty replacement") << QByteArray("convert input.jpg ( -clone 0 -colorspace gray  ) out")
                                       << QList<QByteArray>{"convert",     "input.jpg", "(", "-clone", "0",
                                                            "-colorspace", "gray",      "",  ")",      "out"};
}

void TestImageEffectRecipes::arguments()
{
    QFETCH(QByteArray, recipe);
    QFETCH(QList<QByteArray>, arguments);
    MagickImagePtr image = magickImage(patternImage(4, 3));
    gotham()->cmdExec(*image, recipe.constData());
    QCOMPARE(gCalls.size(), 1);
    QCOMPARE(gCalls[0].count, int(arguments.size()));
    QCOMPARE(gCalls[0].arguments, arguments);
    QVERIFY(gCalls[0].endsWithNull);
}

void TestImageEffectRecipes::rejectedRecipeLeavesTheImage()
{
    const QImage pixels = patternImage(6, 5);
    MagickImagePtr image = magickImage(pixels);
    LogCapture log;
    const char recipe[] = "convert input.jpg -write x.png output.jpg";
    QVERIFY(!gotham()->cmdExec(*image, recipe));
    QCOMPARE(pixelsOf(image.get()), pixels.convertToFormat(QImage::Format_ARGB32));
    QVERIFY(log.contains(QStringLiteral("ImageEffect::cmdExec")));
    QVERIFY(log.contains(QStringLiteral("error during image conversion")));
    QVERIFY(log.contains(QString::fromLatin1(recipe)));
}

void TestImageEffectRecipes::resultReplacesOnlyThisImage()
{
    const QImage pixels = patternImage(6, 5);
    MagickImagePtr image = magickImage(pixels);
    const Magick::Image sharing = *image;
    LogCapture log;
    QVERIFY(gotham()->cmdExec(*image, kGotham));
    QVERIFY(pixelsOf(image.get()) != pixels.convertToFormat(QImage::Format_ARGB32));
    QCOMPARE(pixelsOf(image.get()).size(), pixels.size());
    QCOMPARE(pixelsOf(&sharing), pixels.convertToFormat(QImage::Format_ARGB32));
    QVERIFY(!log.contains(QStringLiteral("error during image conversion")));
}

void TestImageEffectRecipes::imageTheLibraryCannotHoldFails()
{
    // The interpreter hands an image back, with a cache error in the record.
    const QImage pixels = patternImage(300, 200);
    MagickImagePtr image = magickImage(pixels);
    bool applied = true;
    {
        NoRoomForPixels noRoom;
        applied = gotham()->cmdExec(*image, kGotham);
    }
    QVERIFY(!applied);
    QCOMPARE(pixelsOf(image.get()).size(), pixels.size());
}

void TestImageEffectRecipes::lookRecipes_data()
{
    QTest::addColumn<QString>("className");
    QTest::addColumn<QSize>("size");
    QTest::addColumn<QList<QByteArray>>("calls");
    const QByteArray blueBlend =
        "convert|input.jpg|(|-clone|0|-fill|#222b6d|-colorize|100%|)|(|-clone|0|-colorspace|"
        "gray|-negate|)|-compose|blend|-define|compose:args=100,0|-composite|output.jpg";
    QTest::newRow("Gotham") << QStringLiteral("GothamEffect") << QSize(4, 3)
                            << QList<QByteArray>{
                                   "convert|input.jpg|-modulate|120,10,100|-fill|#222b6d|-colorize|20|"
                                   "-gamma|0.5|-contrast|-contrast|output.jpg"};
    QTest::newRow("Greyscale") << QStringLiteral("GreyscaleEffect") << QSize(4, 3)
                               << QList<QByteArray>{
                                      "convert|input.jpg|-channel|RGBA|-matte|-colorspace|gray|output.jpg"};
    QTest::newRow("Lomo") << QStringLiteral("LomoEffect") << QSize(4, 3)
                          << QList<QByteArray>{
                                 "convert|input.jpg|-channel|R|-level|33%|-channel|G|-level|33%|output.jpg"};
    QTest::newRow("TiltShift") << QStringLiteral("TiltShiftEffect") << QSize(4, 3)
                               << QList<QByteArray>{
                                      "convert|(|input.jpg|-gamma|0.75|-modulate|100,130|-contrast|)|(|"
                                      "+clone|-sparse-color|Barycentric|0,0 black 0,%h white|-function|"
                                      "polynomial|4,-4,1|-level|0,50%|)|-compose|blur|-set|"
                                      "option:compose:args|5|-composite|output.jpg"};
    QTest::newRow("Kelvin 1x1") << QStringLiteral("KelvinEffect") << QSize(1, 1)
                                << QList<QByteArray>{
                                       "convert|(|input.jpg|-auto-gamma|-modulate|120,50,100|)|(|-size|1x1|"
                                       "-fill|rgba(255,153,0,0.5)|-draw|rectangle 0,0 1x1|)|-compose|"
                                       "multiply|output.jpg"};
    QTest::newRow("Kelvin 1024x768") << QStringLiteral("KelvinEffect") << QSize(1024, 768)
                                     << QList<QByteArray>{
                                            "convert|(|input.jpg|-auto-gamma|-modulate|120,50,100|)|(|"
                                            "-size|1024x768|-fill|rgba(255,153,0,0.5)|-draw|rectangle "
                                            "0,0 1024x768|)|-compose|multiply|output.jpg"};
    QTest::newRow("Nashville")
        << QStringLiteral("NashvilleEffect") << QSize(4, 3)
        << QList<QByteArray>{
               blueBlend,
               "convert|input.jpg|(|-clone|0|-fill|#f7daae|-colorize|100%|)|(|-clone|0|-colorspace|gray|"
               "|)|-compose|blend|-define|compose:args=100,0|-composite|output.jpg",
               "convert|input.jpg|-contrast|-modulate|100,150,100|-auto-gamma|output.jpg"};
    QTest::newRow("Toaster")
        << QStringLiteral("ToasterEffect") << QSize(4, 3)
        << QList<QByteArray>{
               "convert|input.jpg|(|-clone|0|-fill|#330000|-colorize|100%|)|(|-clone|0|-colorspace|gray|"
               "-negate|)|-compose|blend|-define|compose:args=100,0|-composite|output.jpg",
               "convert|input.jpg|-modulate|150,80,100|-gamma|1.2|-contrast|-contrast|output.jpg"};
}

void TestImageEffectRecipes::lookRecipes()
{
    QFETCH(QString, className);
    QFETCH(QSize, size);
    QFETCH(QList<QByteArray>, calls);
    MagickImagePtr image = magickImage(patternImage(size.width(), size.height()));
    QVERIFY(image);
    QVERIFY(effectNamed(className)->apply(*image, 1.0));
    QCOMPARE(gCalls.size(), calls.size());
    for (int i = 0; i < calls.size(); ++i) {
        QCOMPARE(gCalls[i].arguments, elements(calls[i].constData()));
        QVERIFY(gCalls[i].endsWithNull);
    }
}

void TestImageEffectRecipes::colorizeBlendRecipe_data()
{
    QTest::addColumn<int>("percent");
    QTest::addColumn<bool>("noNegate");
    QTest::addColumn<QByteArray>("arguments");
    QTest::newRow("negated") << 100 << false
                             << QByteArray(
                                    "convert|input.jpg|(|-clone|0|-fill|#123456|-colorize|100%|)|(|-clone|0|"
                                    "-colorspace|gray|-negate|)|-compose|blend|-define|compose:args=100,0|"
                                    "-composite|output.jpg");
    QTest::newRow("not negated")
        << 30 << true
        << QByteArray("convert|input.jpg|(|-clone|0|-fill|#123456|-colorize|100%|)|(|-clone|0|"
                      "-colorspace|gray||)|-compose|blend|-define|compose:args=30,70|"
                      "-composite|output.jpg");
}

void TestImageEffectRecipes::colorizeBlendRecipe()
{
    QFETCH(int, percent);
    QFETCH(bool, noNegate);
    QFETCH(QByteArray, arguments);
    MagickImagePtr image = magickImage(patternImage(8, 6));
    QVERIFY(gotham()->colorizeBlend(*image, QStringLiteral("#123456"), percent, noNegate));
    QCOMPARE(gCalls.size(), 1);
    QCOMPARE(gCalls[0].arguments, elements(arguments.constData()));
}

// A first recipe that fails for another reason than room leaves the image to the other two,
// and the look reports the failure.
void TestImageEffectRecipes::rejectedBlendLeavesTheImageForTheNextRecipes()
{
    const QImage pixels = patternImage(64, 48);
    MagickImagePtr image = magickImage(pixels);
    gFailingCall = 0;
    LogCapture log;
    QVERIFY(!effectNamed(QStringLiteral("NashvilleEffect"))->apply(*image, 1.0));
    QCOMPARE(gCalls.size(), 3);
    QVERIFY(log.contains(QStringLiteral("error during image conversion")));

    gFailingCall = -1;
    MagickImagePtr expected = magickImage(pixels);
    const std::unique_ptr<ImageEffect> runner = gotham();
    QVERIFY(runner->colorizeBlend(*expected, QStringLiteral("#f7daae"), 100, true));
    QVERIFY(runner->cmdExec(*expected,
                            "convert input.jpg -contrast -modulate 100,150,100 -auto-gamma output.jpg"));
    QCOMPARE(pixelsOf(image.get()), pixelsOf(expected.get()));
}

void TestImageEffectRecipes::looksOnPixels_data()
{
    QTest::addColumn<QString>("className");
    QTest::addColumn<int>("format");
    const QStringList looks = {QStringLiteral("GreyscaleEffect"), QStringLiteral("LomoEffect"),
                               QStringLiteral("TiltShiftEffect"), QStringLiteral("ToasterEffect"),
                               QStringLiteral("GothamEffect"),    QStringLiteral("NashvilleEffect"),
                               QStringLiteral("KelvinEffect")};
    for (const QString &look : looks) {
        QTest::newRow(qPrintable(look + QLatin1String(" RGB32"))) << look << int(QImage::Format_RGB32);
        QTest::newRow(qPrintable(look + QLatin1String(" ARGB32"))) << look << int(QImage::Format_ARGB32);
    }
}

void TestImageEffectRecipes::looksOnPixels()
{
    QFETCH(QString, className);
    QFETCH(int, format);
    ImageEffect::setConvertHookForTesting(nullptr);
    const QImage input = checkerboard(QImage::Format(format));
    LogCapture log;
    bool ok = false;
    const QImage result = applied(effectNamed(className).get(), input, &ok);
    QVERIFY(ok);
    QVERIFY(!log.contains(QStringLiteral("error applying effect")));
    QCOMPARE(result.size(), input.size());
    QVERIFY(result != input);
    if (className == QLatin1String("GreyscaleEffect"))
        QVERIFY(isGrey(result));
    if (className == QLatin1String("LomoEffect")) {
        QVERIFY(sameChannel(result, input, qBlue));
        QVERIFY(!sameChannel(result, input, qRed));
        QVERIFY(!sameChannel(result, input, qGreen));
    }
    if (className == QLatin1String("TiltShiftEffect")) {
        const int middle = input.height() / 2;
        for (const int edge : {0, 1, input.height() - 2, input.height() - 1}) {
            QVERIFY2(roughness(result, edge) * 4 < roughness(result, middle),
                     qPrintable(QStringLiteral("row %1: %2, middle: %3")
                                    .arg(edge)
                                    .arg(roughness(result, edge))
                                    .arg(roughness(result, middle))));
        }
    }
}

VELMORA_TEST_MAIN(TestImageEffectRecipes)
#include "tst_imageeffectrecipes.moc"
