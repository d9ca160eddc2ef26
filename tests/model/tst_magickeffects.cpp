// The effects that work on the ImageMagick form: the correction and its value mapping, the
// filters against the library's own calls on copies of the same image, the ends of their ranges,
// bad input, a photo wider than the library allows, and runs on several threads at once.
#include "LogCapture.h"
#include "MagickFixtures.h"
#include "TestMain.h"

#include "core/Storable.h"
#include "model/ImageEffects/ImageCorrectionEffect.h"
#include "model/ImageEffects/ImageEffect.h"
#include "model/ImageEffects/ImageEffectFactory.h"
#include "util/ApplyEffectsHelper.h"

#include <Magick++.h>

#include <QDomDocument>
#include <QThread>
#include <QtTest>

#include <cmath>
#include <memory>

using namespace velmora::test;

namespace {

// Returns null for a class name the factory does not know. The keys of the map have to match the
// declared property names: setProperty() does not fail on an unknown name but adds a dynamic
// property, and the effect would keep its default.
std::unique_ptr<ImageEffect> effectOf(const QString &className, const QVariantMap &values = {})
{
    std::unique_ptr<ImageEffect> effect(ImageEffectFactory::createEffect(className));
    if (!effect)
        return nullptr;
    for (auto it = values.cbegin(); it != values.cend(); ++it)
        effect->setProperty(it.key().toLatin1().constData(), it.value());
    return effect;
}

// The image after one pipeline step with the effect; `ok` tells whether the step succeeded.
QImage applied(const ImageEffect *effect, const QImage &image, bool *ok = nullptr)
{
    // apply() is reached after a successful prepare() alone. The result is returned in every case;
    // after a failed step it is the picture as it was, as the test with the overly wide photo
    // checks.
    ApplyEffectsHelper helper(image);
    const bool prepared = helper.prepare();
    const bool applied = prepared && helper.apply(effect);
    if (ok)
        *ok = applied;
    return helper.result();
}

// The ten filters, the correction and the seven looks.
const QStringList kMagickClasses = {
    QStringLiteral("SharpenEffect"),
    QStringLiteral("BlurEffect"),
    QStringLiteral("EdgeEffect"),
    QStringLiteral("CharcoilEffect"),
    QStringLiteral("GaussianBlurEffect"),
    QStringLiteral("GammaCorrectionEffect"),
    QStringLiteral("GammaCorrectionRGBEffect"),
    QStringLiteral("EnhanceEffect"),
    QStringLiteral("EqualizeEffect"),
    QStringLiteral("NegateEffect"),
    QStringLiteral("ImageCorrectionEffect"),
    QStringLiteral("ToasterEffect"),
    QStringLiteral("GothamEffect"),
    QStringLiteral("NashvilleEffect"),
    QStringLiteral("LomoEffect"),
    QStringLiteral("KelvinEffect"),
    QStringLiteral("TiltShiftEffect"),
    QStringLiteral("GreyscaleEffect"),
};

// A correction that changes the image (at its defaults it is never applied).
const QVariantMap kActiveCorrection = {
    {QStringLiteral("autoCorrect"), true},
    {QStringLiteral("brightness"), 30.0},
    {QStringLiteral("saturation"), 20.0},
};

// The correction is the one class that needs values here. With its defaults it would not be
// applied, and the tests over all classes would say nothing about it.
QVariantMap valuesFor(const QString &className)
{
    return className == QLatin1String("ImageCorrectionEffect") ? kActiveCorrection : QVariantMap();
}

// Compares the three colour channels and ignores alpha. An image without pixels counts as grey.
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

} // namespace

// Most tests go through applied(), which runs one pipeline step as the program would. Two call
// apply() on a Magick image directly: the comparison with the library's own calls, and the empty
// image in badInput(). The tests over kMagickClasses take a new effect in as soon as its name is
// added to that list.
class TestMagickEffects : public QObject
{
    Q_OBJECT
private slots:
    // When this check fails, QtTest runs none of the other functions, so badInput() can use the
    // module without testing it again.
    void initTestCase() { QVERIFY(MagickModuleLoader::module()); }

    void mapCorrectionValue_data();
    void mapCorrectionValue();
    void correctionMatchesTheLibraryCalls_data();
    void correctionMatchesTheLibraryCalls();
    void blurSigmaDoesNotReachTheBlur();
    void neutralAndDefaultGammaPerChannel();
    void endsOfTheRanges_data();
    void endsOfTheRanges();
    void badInput_data();
    void badInput();
    void smallPicturesTakeEveryStep_data();
    void smallPicturesTakeEveryStep();
    void equalizeKeepsTransparency();
    void radiusFromAFileIsBounded();
    void photoWiderThanTheLibraryAllowsFailsItsStep();
    void parallelRunsGiveTheSerialPixels();
};

// Two straight pieces meet at the middle value. For gamma, -50 is half way down from 1.0 to 0.6,
// which gives 0.8, and 50 is half way up from 1.0 to 2.3, which gives 1.65. The slopes differ, so
// a single line from low to high would be wrong at both points. NaN gives the middle, which is the
// neutral value.
void TestMagickEffects::mapCorrectionValue_data()
{
    QTest::addColumn<double>("value");
    QTest::addColumn<double>("low");
    QTest::addColumn<double>("middle");
    QTest::addColumn<double>("high");
    QTest::addColumn<double>("result");
    QTest::newRow("-100 gamma") << -100.0 << 0.6 << 1.0 << 2.3 << 0.6;
    QTest::newRow("-50 gamma") << -50.0 << 0.6 << 1.0 << 2.3 << 0.8;
    QTest::newRow("0 gamma") << 0.0 << 0.6 << 1.0 << 2.3 << 1.0;
    QTest::newRow("50 gamma") << 50.0 << 0.6 << 1.0 << 2.3 << 1.65;
    QTest::newRow("100 gamma") << 100.0 << 0.6 << 1.0 << 2.3 << 2.3;
    QTest::newRow("NaN gamma") << qQNaN() << 0.6 << 1.0 << 2.3 << 1.0;
    QTest::newRow("-30 contrast") << -30.0 << -100.0 << 0.0 << 100.0 << -30.0;
    QTest::newRow("-100 saturation") << -100.0 << 0.0 << 100.0 << 200.0 << 0.0;
    QTest::newRow("100 saturation") << 100.0 << 0.0 << 100.0 << 200.0 << 200.0;
}

void TestMagickEffects::mapCorrectionValue()
{
    QFETCH(double, value);
    QFETCH(double, low);
    QFETCH(double, middle);
    QFETCH(double, high);
    QFETCH(double, result);
    const double mapped = ImageCorrectionEffect::mapCorrectionValue(value, low, middle, high);
    // The tolerance is absolute because one row expects exactly 0, where a relative one would
    // permit nothing.
    QVERIFY2(std::abs(mapped - result) < 1e-12, qPrintable(QString::number(mapped, 'g', 17)));
}

// The first four columns are the settings of the effect, the last three what the library should
// receive. In the last row brightness -50 becomes gamma 0.8, contrast 25 stays 25 and saturation
// 50 becomes 150 percent.
void TestMagickEffects::correctionMatchesTheLibraryCalls_data()
{
    QTest::addColumn<bool>("autoCorrect");
    QTest::addColumn<double>("brightness");
    QTest::addColumn<double>("contrast");
    QTest::addColumn<double>("saturation");
    // What the library is called with: gamma 1, contrast 0 and saturation 100 mean no call.
    QTest::addColumn<double>("gamma");
    QTest::addColumn<double>("contrastPercent");
    QTest::addColumn<double>("saturationPercent");
    QTest::newRow("brightness 50") << false << 50.0 << 0.0 << 0.0 << 1.65 << 0.0 << 100.0;
    QTest::newRow("contrast -30") << false << 0.0 << -30.0 << 0.0 << 1.0 << -30.0 << 100.0;
    QTest::newRow("saturation -100") << false << 0.0 << 0.0 << -100.0 << 1.0 << 0.0 << 0.0;
    QTest::newRow("automatic correction") << true << 0.0 << 0.0 << 0.0 << 1.0 << 0.0 << 100.0;
    QTest::newRow("all four") << true << -50.0 << 25.0 << 50.0 << 0.8 << 25.0 << 150.0;
}

void TestMagickEffects::correctionMatchesTheLibraryCalls()
{
    QFETCH(bool, autoCorrect);
    QFETCH(double, brightness);
    QFETCH(double, contrast);
    QFETCH(double, saturation);
    QFETCH(double, gamma);
    QFETCH(double, contrastPercent);
    QFETCH(double, saturationPercent);

    // A low-contrast image, so that normalising changes it.
    QImage input(64, 48, QImage::Format_RGB32);
    // Red runs from 60 to 123, green from 80 to 127 and blue from 100 to 139, so there is room at
    // both ends of the scale for normalising to stretch into.
    for (int y = 0; y < 48; ++y)
        for (int x = 0; x < 64; ++x)
            input.setPixel(x, y, qRgb(60 + x, 80 + y, 100 + (x + y) % 40));
    MagickImagePtr image = magickImage(input);
    QVERIFY(image);
    // Copied before the effect runs, so both paths start from the same pixels.
    Magick::Image direct(*image);

    ImageCorrectionEffect effect;
    effect.setAutoCorrect(autoCorrect);
    effect.setBrightness(brightness);
    effect.setContrast(contrast);
    effect.setSaturation(saturation);
    QVERIFY(effect.apply(*image, 1.0));

    // The sequence of normalise, gamma, contrast and saturation is part of what is tested. These
    // operations do not commute, so the row with all four would differ if the effect used another
    // order.
    if (autoCorrect)
        direct.normalize();
    if (gamma != 1.0)
        direct.gamma(gamma);
    if (contrastPercent != 0.0)
        QVERIFY(MagickCore::BrightnessContrastImage(direct.image(), 0, contrastPercent));
    // The arguments are brightness, saturation and hue in percent, where 100 leaves a property as
    // it is.
    if (saturationPercent != 100.0)
        direct.modulate(100, saturationPercent, 100);

    const QImage result = pixelsOf(image.get());
    QCOMPARE(result, pixelsOf(&direct));
    // Guards against both sides agreeing because nothing happened. QImage compares the format as
    // well, so the input is converted first; otherwise it could differ without a changed pixel.
    QVERIFY(result != input.convertToFormat(QImage::Format_ARGB32));
    if (saturation == -100.0)
        QVERIFY(isGrey(result));
}

// Two blurs with radius 10 and sigma 25 or 1 must give the same pixels, yet still count as
// different effects in their description, stored values and isEqual(). The sigma is therefore kept
// and compared although it has no influence on the picture.
void TestMagickEffects::blurSigmaDoesNotReachTheBlur()
{
    const std::unique_ptr<ImageEffect> wide = effectOf(
        QStringLiteral("BlurEffect"), {{QStringLiteral("radius"), 10.0}, {QStringLiteral("sigma"), 25.0}});
    const std::unique_ptr<ImageEffect> narrow = effectOf(
        QStringLiteral("BlurEffect"), {{QStringLiteral("radius"), 10.0}, {QStringLiteral("sigma"), 1.0}});
    const QImage input = patternImage(40, 30);
    bool wideOk = false;
    bool narrowOk = false;
    const QImage wideResult = applied(wide.get(), input, &wideOk);
    QVERIFY(wideOk);
    QCOMPARE(applied(narrow.get(), input, &narrowOk), wideResult);
    QVERIFY(narrowOk);
    // Without this, the equality above would also hold for a blur that did nothing.
    QVERIFY(wideResult != input);
    QCOMPARE(wide->description(), QStringLiteral("BlurEffect::blur(10, 25)"));
    QCOMPARE(narrow->description(), QStringLiteral("BlurEffect::blur(10, 1)"));
    QVERIFY(wide->valuesData() != narrow->valuesData());
    QVERIFY(!wide->isEqual(narrow.get()));
}

void TestMagickEffects::neutralAndDefaultGammaPerChannel()
{
    const QImage input = patternImage(40, 30, true);
    const std::unique_ptr<ImageEffect> neutral = effectOf(
        QStringLiteral("GammaCorrectionRGBEffect"),
        {{QStringLiteral("red"), 1.0}, {QStringLiteral("green"), 1.0}, {QStringLiteral("blue"), 1.0}});
    bool ok = false;
    // A gamma of 1 on each channel has to give the input back exactly, format included, and the
    // step still counts as successful.
    QCOMPARE(applied(neutral.get(), input, &ok), input);
    QVERIFY(ok);

    // A middle grey is used because gamma leaves black and white where they are. Equal input
    // channels also show whether the three default values act alike: the grey has to come out
    // darker and still grey.
    QImage grey(4, 3, QImage::Format_RGB32);
    grey.fill(qRgb(128, 128, 128));
    const std::unique_ptr<ImageEffect> defaults = effectOf(QStringLiteral("GammaCorrectionRGBEffect"));
    const QRgb pixel = applied(defaults.get(), grey, &ok).pixel(1, 1);
    QVERIFY(ok);
    QVERIFY2(qRed(pixel) < 128, qPrintable(QString::number(qRed(pixel))));
    QCOMPARE(qGreen(pixel), qRed(pixel));
    QCOMPARE(qBlue(pixel), qRed(pixel));
}

void TestMagickEffects::endsOfTheRanges_data()
{
    QTest::addColumn<QString>("className");
    QTest::addColumn<QVariantMap>("values");
    // Turns the C strings into the QString of the column, as QFETCH needs the exact type the
    // column was declared with.
    auto row = [](const char *name, const char *className, const QVariantMap &values) {
        QTest::newRow(name) << QString::fromLatin1(className) << values;
    };
    const QString radius = QStringLiteral("radius");
    const QString sigma = QStringLiteral("sigma");
    const QString width = QStringLiteral("width");
    row("sharpen 0 0", "SharpenEffect", {{radius, 0.0}, {sigma, 0.0}});
    row("sharpen 5 5", "SharpenEffect", {{radius, 5.0}, {sigma, 5.0}});
    row("gaussian 0 0", "GaussianBlurEffect", {{width, 0.0}, {sigma, 0.0}});
    row("gaussian 5 1", "GaussianBlurEffect", {{width, 5.0}, {sigma, 1.0}});
    row("charcoal 0 0", "CharcoilEffect", {{radius, 0.0}, {sigma, 0.0}});
    row("charcoal 5 1", "CharcoilEffect", {{radius, 5.0}, {sigma, 1.0}});
    // The lower and upper end for the blur; 90 is also the value to which
    // radiusFromAFileIsBounded() expects a larger radius to be cut.
    row("blur 0.01", "BlurEffect", {{radius, 0.01}});
    row("blur 90", "BlurEffect", {{radius, 90.0}});
    row("edge 0", "EdgeEffect", {{radius, 0.0}});
    row("edge 10", "EdgeEffect", {{radius, 10.0}});
    row("gamma 0", "GammaCorrectionEffect", {{QStringLiteral("gamma"), 0.0}});
    row("gamma per channel 0", "GammaCorrectionRGBEffect",
        {{QStringLiteral("red"), 0.0}, {QStringLiteral("green"), 0.0}, {QStringLiteral("blue"), 0.0}});
}

// A zero radius, sigma or gamma is a legal setting, so the step must succeed and keep the size of
// the picture. The log is captured before the step, because the pipeline reports a failed effect
// there.
void TestMagickEffects::endsOfTheRanges()
{
    QFETCH(QString, className);
    QFETCH(QVariantMap, values);
    const std::unique_ptr<ImageEffect> effect = effectOf(className, values);
    QVERIFY(effect);
    LogCapture log;
    bool ok = false;
    const QImage result = applied(effect.get(), patternImage(64, 48), &ok);
    QVERIFY(ok);
    QCOMPARE(result.size(), QSize(64, 48));
    QVERIFY(!log.contains(QStringLiteral("error applying effect")));
}

void TestMagickEffects::badInput_data()
{
    QTest::addColumn<QString>("className");
    for (const QString &className : kMagickClasses)
        QTest::newRow(qPrintable(className)) << className;
}

// Each gives a valid image or a failed step, and nothing escapes.
void TestMagickEffects::badInput()
{
    QFETCH(QString, className);
    const std::unique_ptr<ImageEffect> effect = effectOf(className, valuesFor(className));
    QVERIFY(effect);
    // Here a step may succeed or fail, but a picture must come back either way. If it succeeded,
    // the presence of an alpha channel has to match the input.
    for (const QImage &input : {patternImage(1, 1), patternImage(48, 32, true)}) {
        bool ok = false;
        const QImage result = applied(effect.get(), input, &ok);
        QVERIFY(!result.isNull());
        if (ok)
            QCOMPARE(result.hasAlphaChannel(), input.hasAlphaChannel());
    }
    const MagickModule *magick = MagickModuleLoader::module();
    MagickImagePtr empty(magick->newImage(nullptr));
    QVERIFY(empty);
    // Starts as true, so the check at the end passes only if apply() itself reported the failure.
    bool ok = true;
    // apply() is called without ApplyEffectsHelper in between, so an exception the effect lets
    // through would show here.
    try {
        ok = effect->apply(*empty, 1.0);
    } catch (...) {
        QFAIL("an exception escaped");
    }
    QVERIFY(!ok);
}

void TestMagickEffects::smallPicturesTakeEveryStep_data()
{
    QTest::addColumn<QString>("className");
    QTest::addColumn<QSize>("size");
    for (const QString &className : kMagickClasses) {
        // The sizes cover a single pixel, small squares and strips that are thin in one direction.
        // With 18 classes and 5 sizes this makes 90 rows.
        for (const QSize &size : {QSize(1, 1), QSize(4, 4), QSize(100, 4), QSize(4, 100), QSize(5, 5)})
            QTest::addRow("%s %dx%d", qPrintable(className), size.width(), size.height())
                << className << size;
    }
}

// A box shown small asks for a picture of a few pixels: each effect takes its step there, so that
// the effects after it are still applied.
void TestMagickEffects::smallPicturesTakeEveryStep()
{
    QFETCH(QString, className);
    QFETCH(QSize, size);
    const std::unique_ptr<ImageEffect> effect = effectOf(className, valuesFor(className));
    QVERIFY(effect);
    // Stricter than badInput(): even at 1 x 1 the step has to succeed, not just return a picture.
    bool ok = false;
    const QImage result = applied(effect.get(), patternImage(size.width(), size.height()), &ok);
    QVERIFY(ok);
    QCOMPARE(result.size(), size);
}

void TestMagickEffects::equalizeKeepsTransparency()
{
    // Rows of every transparency over a pattern of colours.
    QImage input = patternImage(48, 32).convertToFormat(QImage::Format_ARGB32);
    // Row y gets the alpha at y % 6, from fully transparent through nearly opaque to opaque. Row 5
    // is opaque, so the pixel (7, 5) compared at the end can differ from the input by its colour
    // alone as long as alpha is kept.
    const QList<int> alphas{0, 1, 128, 200, 254, 255};
    for (int y = 0; y < input.height(); ++y) {
        // Format_ARGB32 stores colours without multiplying them by alpha, so each QRgb can be
        // written directly and keeps its colour even where alpha is 0.
        auto *row = reinterpret_cast<QRgb *>(input.scanLine(y));
        for (int x = 0; x < input.width(); ++x)
            row[x] = qRgba(qRed(row[x]), qGreen(row[x]), qBlue(row[x]), alphas.at(y % alphas.size()));
    }
    const std::unique_ptr<ImageEffect> effect = effectOf(QStringLiteral("EqualizeEffect"));
    bool ok = false;
    const QImage result = applied(effect.get(), input, &ok).convertToFormat(QImage::Format_ARGB32);
    QVERIFY(ok);
    // One column is enough, since alpha is constant along a row. The values must match exactly;
    // even 254 may not become 255.
    for (int y = 0; y < input.height(); ++y)
        QCOMPARE(qAlpha(result.pixel(7, y)), alphas.at(y % alphas.size()));
    // The colours are still equalised.
    QVERIFY(result.pixel(7, 5) != input.pixel(7, 5));
}

// Goes through initFromNode() and not the setter, as the bound has to hold for values from a
// document too: 1e9 is read as 90.
void TestMagickEffects::radiusFromAFileIsBounded()
{
    QDomDocument document;
    QDomElement element = document.createElement(QStringLiteral("BlurEffect"));
    element.setAttribute(QStringLiteral("radius"), QStringLiteral("1e9"));
    std::unique_ptr<Storable> created(Storable::createFromClassName(QStringLiteral("BlurEffect")));
    auto *effect = dynamic_cast<ImageEffect *>(created.get());
    QVERIFY(effect);
    effect->initFromNode(element, Storable::File);
    QCOMPARE(effect->property("radius").toDouble(), 90.0);
    QElapsedTimer timer;
    timer.start();
    bool ok = false;
    QCOMPARE(applied(effect, patternImage(64, 48), &ok).size(), QSize(64, 48));
    QVERIFY(ok);
    // A generous limit that is meant to catch a blur whose cost grows with the radius from the
    // file, not to measure speed.
    QVERIFY(timer.elapsed() < 30000);
}

void TestMagickEffects::photoWiderThanTheLibraryAllowsFailsItsStep()
{
    // Only the width is extreme; with a height of 2 the picture has 32002 pixels and stays cheap
    // to build and compare.
    const QImage input = patternImage(16001, 2);
    const std::unique_ptr<ImageEffect> blur = effectOf(QStringLiteral("BlurEffect"));
    LogCapture log;
    bool ok = true;
    const QImage result = applied(blur.get(), input, &ok);
    QVERIFY(!ok);
    QCOMPARE(result, input);
    // The effect was created without values, so 10 and 25 are its defaults. The failure has to be
    // logged exactly one time.
    QCOMPARE(log.countContaining(QStringLiteral("error applying effect BlurEffect::blur(10, 25)")), 1);
    QVERIFY(log.contains(QStringLiteral("larger than ImageMagick allows: 16001x2")));
    // The helper inside applied() is gone by now, so any pixel room it had taken must have been
    // given back, even though the step failed.
    QCOMPARE(ApplyEffectsHelper::pixelRoomInUse(), quint64(0));
}

// Computes the results of every effect on eight pictures one after another, then again on eight
// threads at once, and expects the same pixels. State shared between effects or inside the library
// would show up as a difference.
void TestMagickEffects::parallelRunsGiveTheSerialPixels()
{
    constexpr int kThreads = 8;
    QList<std::shared_ptr<ImageEffect>> effects;
    for (const QString &className : kMagickClasses)
        effects << std::shared_ptr<ImageEffect>(effectOf(className, valuesFor(className)));
    QList<QImage> inputs;
    QList<QList<QImage>> serial;
    for (int t = 0; t < kThreads; ++t) {
        inputs << patternImage(72, 54, t % 2 == 1, t);
        QList<QImage> results;
        for (const std::shared_ptr<ImageEffect> &effect : std::as_const(effects))
            results << applied(effect.get(), inputs[t]);
        serial << results;
    }

    // Given its full size beforehand, so each thread appends to its own inner list and the outer
    // one does not move. Neither this list nor the inputs may be copied or resized while the
    // threads run, because the non-const operator[] would then detach.
    QList<QList<QImage>> parallel(kThreads);
    QList<QThread *> threads;
    for (int t = 0; t < kThreads; ++t) {
        // Each thread works with clones of its own, as the pipeline does.
        QList<std::shared_ptr<ImageEffect>> clones;
        for (const std::shared_ptr<ImageEffect> &effect : std::as_const(effects))
            clones << std::shared_ptr<ImageEffect>(effect->clone());
        // The clones are captured by value, which keeps them alive as long as the thread's
        // function, and t by value because the loop goes on changing it.
        threads << QThread::create([&parallel, &inputs, clones, t] {
            for (const std::shared_ptr<ImageEffect> &effect : clones)
                parallel[t] << applied(effect.get(), inputs[t]);
        });
    }
    // Started in a loop of their own, after all of them exist, so that the runs overlap as much as
    // possible.
    for (QThread *thread : std::as_const(threads))
        thread->start();
    // QThread::create() leaves the thread to the caller, so each is deleted here once it has
    // finished. The wait allows two minutes per thread.
    for (QThread *thread : std::as_const(threads)) {
        QVERIFY(thread->wait(120000));
        delete thread;
    }
    for (int t = 0; t < kThreads; ++t) {
        // value(e) gives a null image if a thread stored fewer results, so a missing one fails the
        // comparison instead of reading past the end. The message names the effect and the thread.
        for (int e = 0; e < effects.size(); ++e)
            QVERIFY2(parallel[t].value(e) == serial[t][e],
                     qPrintable(QStringLiteral("%1 on thread %2").arg(kMagickClasses[e]).arg(t)));
    }
}

VELMORA_TEST_MAIN(TestMagickEffects)
#include "tst_magickeffects.moc"
