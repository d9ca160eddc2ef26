// Effect application: when the pixels change form, what the copies keep, the run over a key's
// effect list with its failures, and the scale factor.
#include "TestMain.h"

#include "LogCapture.h"
#include "ProjectFileFixtures.h"
#include "model/Document.h"
#include "model/ImageEffects/CombinedEffect.h"
#include "model/ImageEffects/ImageEffectContainer.h"
#include "model/ImageEffects/ImageEffectFactory.h"
#include "util/ApplyEffectsHelper.h"
#include "util/CacheKey.h"
#include "util/ImageCache.h"
#include "util/ImageManager.h"
#include "util/MagickModule.h"

#include <Magick++.h>

#include <QtTest>

#include <memory>
#include <stdexcept>

using namespace velmora::test;

namespace {

// Calls of the test effects by kind, over all clones (keys hold clones of their effects).
QAtomicInt gMagickCalls[4];
// Counts the runs of PixelTestEffect over all its instances, so the number includes runs of clones
// held by a key.
QAtomicInt gPixelCalls;
// Scale passed to the latest pixel step. The reset value 0 matches neither row of
// scaleFactor_data(), so a step that never ran is noticed there.
double gLastScale = 0;

// ImageMagick step: counts its calls; optionally throws, negates or grows the image.
class MagickTestEffect : public ImageEffect
{
    Q_OBJECT
public:
    // The values double as indexes into gMagickCalls, so a new mode needs a larger array. They
    // also show up in description(): Throw is 1 and is logged as "mode(1)", which
    // failingEffectEndsTheRun() looks for.
    enum Mode
    {
        NoOp,
        Throw,
        Negate,
        Grow
    };
    explicit MagickTestEffect(Mode mode = NoOp) : mMode(mode) {}
    ImageEffect *clone() const override
    {
        // The enabled flag has to travel with the copy: a key works on clones, and
        // onlyEnabledEffectsApply() would run its disabled step if the flag were lost here.
        auto *copy = new MagickTestEffect(mMode);
        copy->setEnabled(enabled());
        return copy;
    }
    bool apply(Magick::Image &image, double) const override
    {
        // Counted before the mode is acted on, so a call that throws is counted too.
        gMagickCalls[mMode].ref();
        if (mMode == Throw)
            throw Magick::ErrorOption("test failure");
        if (mMode == Negate)
            image.negate();
        // Two columns and one row more, so a mix-up of width and height shows: 8x6 becomes 10x7.
        if (mMode == Grow)
            image.extent(Magick::Geometry(image.columns() + 2, image.rows() + 1));
        return true;
    }
    QString description() const override { return QStringLiteral("MagickTestEffect::mode(%1)").arg(mMode); }

private:
    Mode mMode;
};

// Pixel step: sets the first pixel's red to 200.
class PixelTestEffect : public BlitzEffect
{
    Q_OBJECT
public:
    // The copy starts with the default enabled state. Tests that need a disabled test step use
    // MagickTestEffect, whose clone carries the flag.
    ImageEffect *clone() const override { return new PixelTestEffect; }
    void apply(QImage &image, double scale) const override
    {
        gPixelCalls.ref();
        gLastScale = scale;
        // Setting a fixed red value gives the same pixels however often it is repeated. The fixed
        // point row "one pixel step, 10 times" depends on that: red goes from 0 to 200 in the
        // first run and stays there.
        QColor c = image.pixelColor(0, 0);
        c.setRed(200);
        image.setPixelColor(0, 0, c);
    }
    QString description() const override { return QStringLiteral("PixelTestEffect"); }
};

// Has work in both forms, so one step forces a change of form in the middle of itself. The pixel
// overload leaves a fixed colour and the ImageMagick overload only reports success.
class CombinedTestEffect : public CombinedEffect
{
    Q_OBJECT
public:
    ImageEffect *clone() const override { return new CombinedTestEffect; }
    void apply(QImage &image, double) const override { image.setPixelColor(0, 0, QColor(1, 2, 3)); }
    bool apply(Magick::Image &, double) const override { return true; }
};

// The least a Document needs to be created; the tests use it to reach an ImageManager. The
// overrides do nothing or return fixed values.
class TestDocument : public QObject, public Document
{
    Q_OBJECT
public:
    TestDocument() : Document(DbFile::ProjectDocument) { createFileObjects(); }
    // Releases what the constructor set up while the Document base still exists; the base
    // destructor runs only after this body.
    ~TestDocument() override { releaseFileObjects(); }
    void initFromNode(const QDomElement &, SaveMode) override {}
    void saveToNode(XmlElement &, SaveMode) override {}
    QList<ImageItem *> imageItemsWithIds(const QStringList &) const override { return {}; }
    QString documentTitle() const override { return QStringLiteral("test"); }
    void albumsChanged() override {}
};

// Each pixel tells its own position: red is x * 30 and green is y * 40 over a constant blue of 90.
// At the default 8x6 the last pixel is (210, 200, 90), and (1, 0) is (30, 0, 90), the value
// several tests check by hand.
QImage gradient(QImage::Format format, int width = 8, int height = 6)
{
    QImage image(width, height, format);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            image.setPixelColor(x, y,
                                QColor(x * 30, y * 40, 90, format == QImage::Format_ARGB32 ? 255 : 255));
    return image;
}

} // namespace

class TestApplyEffects : public QObject
{
    Q_OBJECT
private slots:
    // QtTest calls this before each test function and each data row, so counts never carry over.
    // repeatedRunsEndAtTheirFixedPoint() also calls it itself, to drop the counts of its reference
    // run.
    void init()
    {
        ApplyEffectsHelper::resetCounters();
        for (QAtomicInt &calls : gMagickCalls)
            calls.storeRelaxed(0);
        gPixelCalls.storeRelaxed(0);
        gLastScale = 0;
    }
    void cleanupTestCase() { ImageCache::instance().clear(); }

    void magickThreadLimitIsOne();
    void repeatedRunsEndAtTheirFixedPoint_data();
    void repeatedRunsEndAtTheirFixedPoint();
    void copiesHappenOnlyAtFormChanges_data();
    void copiesHappenOnlyAtFormChanges();
    void alphaSurvivesTheRoundTrip();
    void opaquePixelsHaveNoOpacityInMagickForm();
    void indexedImagesBecome32Bit_data();
    void indexedImagesBecome32Bit();
    void sizeChangingEffectReallocates();
    void failingEffectEndsTheRun();
    void onlyEnabledEffectsApply();
    void emptyListAndNullImage();
    void scaleFactor_data();
    void scaleFactor();
    void stepThatCanNeverFitFails();
    void runsWaitForTheirShareOfTheRoom();
    void disabledLookRunsNoRecipe();
};

namespace {

// Not reset by init(); a test that reads it has to set it to zero first.
QAtomicInt gRecipeRuns;

// Takes the place of a recipe's conversion: it does no image work and reports success, so the
// effect carries on as if the conversion had been done.
bool countRecipe(int, const char *const *)
{
    gRecipeRuns.ref();
    return true;
}

} // namespace

void TestApplyEffects::magickThreadLimitIsOne()
{
    // Loading the module starts the library with its limit.
    QVERIFY(MagickModuleLoader::module());
    // Both sides are cast to one type because QCOMPARE does not accept operands of different
    // types.
    QCOMPARE(quint64(Magick::ResourceLimits::thread()), quint64(1));
}

// The expected counts follow from walking the sequence. For "pmpm" the first p needs no copy, m
// copies over (1), p copies back (1), m copies over again (2) and the result copies back (2). One
// ImageMagick image is enough, since the size stays the same. For "mc" the counts fit a combined
// step that does its pixel half first and its ImageMagick half second.
void TestApplyEffects::copiesHappenOnlyAtFormChanges_data()
{
    QTest::addColumn<QString>("sequence"); // m = ImageMagick, p = pixel, c = combined
    QTest::addColumn<quint64>("toMagick");
    QTest::addColumn<quint64>("toPixels");
    QTest::addColumn<quint64>("imagesMade");
    QTest::newRow("three magick effects") << "mmm" << quint64(1) << quint64(1) << quint64(1);
    QTest::newRow("pixel effects only") << "ppp" << quint64(0) << quint64(0) << quint64(0);
    QTest::newRow("combined after magick") << "mc" << quint64(2) << quint64(2) << quint64(1);
    QTest::newRow("alternating") << "pmpm" << quint64(2) << quint64(2) << quint64(1);
}

void TestApplyEffects::copiesHappenOnlyAtFormChanges()
{
    QFETCH(QString, sequence);
    QList<ImageEffect *> effects;
    for (QChar c : sequence) {
        if (c == 'm')
            effects << new MagickTestEffect;
        else if (c == 'p')
            effects << new PixelTestEffect;
        else
            effects << new CombinedTestEffect;
    }
    ApplyEffectsHelper helper(gradient(QImage::Format_RGB32));
    QVERIFY(helper.prepare());
    for (ImageEffect *effect : effects)
        QVERIFY(helper.apply(effect));
    // Asking for the result brings the pixels back from the library's form, so the counters are
    // read only after it. For "mmm" this is the single copy back.
    QVERIFY(!helper.result().isNull());
    const ApplyEffectsHelper::Counters counters = ApplyEffectsHelper::counters();
    QTEST(counters.toEffectImage, "toMagick");
    QTEST(counters.toBlitzImage, "toPixels");
    QTEST(counters.effectImagesMade, "imagesMade");
    qDeleteAll(effects);
}

// A colour under alpha 0, here (10, 20, 30), and colours under half alpha must come back
// unchanged. A detour over premultiplied pixels would lose the first of them.
void TestApplyEffects::alphaSurvivesTheRoundTrip()
{
    QImage image(2, 2, QImage::Format_ARGB32);
    const QRgb pixels[4] = {qRgba(10, 20, 30, 0), qRgba(40, 50, 60, 128), qRgba(70, 80, 90, 255),
                            qRgba(255, 0, 128, 128)};
    // The index runs row by row: i = 2 gives column 0, row 1.
    for (int i = 0; i < 4; ++i)
        image.setPixel(i % 2, i / 2, pixels[i]);
    MagickTestEffect noOp;
    ApplyEffectsHelper helper(image);
    QVERIFY(helper.prepare());
    QVERIFY(helper.apply(&noOp));
    const QImage result = helper.result();
    QCOMPARE(result.format(), QImage::Format_ARGB32);
    // Compares the raw memory: four pixels of 4 bytes make 16. A row takes 8 bytes, already a
    // multiple of 4, so no padding lies between the rows.
    QCOMPARE(QByteArray(reinterpret_cast<const char *>(result.constBits()), 16),
             QByteArray(reinterpret_cast<const char *>(image.constBits()), 16));
}

void TestApplyEffects::opaquePixelsHaveNoOpacityInMagickForm()
{
    QImage image(3, 2, QImage::Format_RGB32);
    image.fill(QColor(12, 34, 56));
    MagickTestEffect noOp;
    ApplyEffectsHelper helper(image);
    QVERIFY(helper.prepare());
    QVERIFY(helper.apply(&noOp));
    QVERIFY(helper.effectImage());
    // The pointer belongs to the image and holds only until its pixels are accessed again, so it
    // is read at once.
    const Magick::PixelPacket *packet = helper.effectImage()->getConstPixels(0, 0, 1, 1);
    QVERIFY(packet);
    // The library counts opacity the other way round from Qt's alpha: 0 is fully opaque, where Qt
    // has 255.
    QCOMPARE(int(packet->opacity), 0);
    QVERIFY(!helper.effectImage()->matte());
    const QImage result = helper.result();
    QCOMPARE(qAlpha(result.pixel(1, 1)), 255);
    QCOMPARE(result.pixelColor(1, 1), QColor(12, 34, 56));
}

void TestApplyEffects::indexedImagesBecome32Bit_data()
{
    QTest::addColumn<bool>("transparent");
    QTest::addColumn<int>("format");
    QTest::newRow("with transparency") << true << int(QImage::Format_ARGB32);
    QTest::newRow("without transparency") << false << int(QImage::Format_RGB32);
}

void TestApplyEffects::indexedImagesBecome32Bit()
{
    QFETCH(bool, transparent);
    QImage image(4, 4, QImage::Format_Indexed8);
    // Only entry 0 changes between the rows. One transparent table entry decides whether the
    // 32-bit image needs an alpha channel.
    image.setColorTable({qRgba(255, 0, 0, transparent ? 0 : 255), qRgb(0, 255, 0)});
    image.fill(1);
    // On an indexed image the last argument is a table index, not a colour: one pixel uses entry
    // 0, the others entry 1.
    image.setPixel(0, 0, 0);
    ApplyEffectsHelper helper(image);
    QVERIFY(helper.prepare());
    // No effect has run, so the change to 32 bits does not depend on a step.
    QTEST(int(helper.result().format()), "format");
}

// The image that comes back must have the new size, and its rows must be read with the new width.
// Pixel (1, 1) keeps (30, 40, 90) only if the second row starts in the right place.
void TestApplyEffects::sizeChangingEffectReallocates()
{
    MagickTestEffect grow(MagickTestEffect::Grow);
    ApplyEffectsHelper helper(gradient(QImage::Format_RGB32, 8, 6));
    QVERIFY(helper.prepare());
    QVERIFY(helper.apply(&grow));
    const QImage result = helper.result();
    QCOMPARE(result.size(), QSize(10, 7));
    QCOMPARE(result.pixelColor(1, 1), QColor(30, 40, 90));
}

void TestApplyEffects::failingEffectEndsTheRun()
{
    TestDocument document;
    QString error;
    QVERIFY(document.createFile(error));
    const QString id =
        document.imageManager()->registerImageData(pngBytes(QSize(8, 6), Qt::white), 0, QString());
    QVERIFY(!id.isEmpty());

    // The failing step stands second, with one step of each kind behind it, so a run that carried
    // on in either form would show in the counts.
    ImageEffectContainer effects;
    effects.addEffect(new PixelTestEffect);
    effects.addEffect(new MagickTestEffect(MagickTestEffect::Throw));
    effects.addEffect(new MagickTestEffect(MagickTestEffect::Negate));
    effects.addEffect(new PixelTestEffect);
    const CacheKey key(id, effects);

    LogCapture log;
    const QImage result = document.imageManager()->applyEffects(key, gradient(QImage::Format_RGB32));
    QCOMPARE(result.pixelColor(0, 0).red(), 200); // the first effect's work
    // The neighbour of the changed pixel still has its gradient colour; had the negation run, it
    // would be (225, 255, 165).
    QCOMPARE(result.pixelColor(1, 0), QColor(30, 0, 90));
    QCOMPARE(gMagickCalls[MagickTestEffect::Throw].loadRelaxed(), 1);
    QCOMPARE(gMagickCalls[MagickTestEffect::Negate].loadRelaxed(), 0);
    QCOMPARE(gPixelCalls.loadRelaxed(), 1);
    QCOMPARE(log.countContaining(QStringLiteral("error applying effect MagickTestEffect::mode(1)")), 1);
    // The log line names the method with its full signature, so changing the parameters or the
    // return type of apply() changes this text.
    QVERIFY(log.contains(QStringLiteral("bool ApplyEffectsHelper::apply(const ImageEffect*)")));
}

void TestApplyEffects::onlyEnabledEffectsApply()
{
    TestDocument document;
    ImageEffectContainer effects;
    auto *disabled = new MagickTestEffect(MagickTestEffect::Negate);
    // Has to happen before the key is built, since the key clones the effects at that moment.
    disabled->setEnabled(false);
    effects.addEffect(disabled);
    effects.addEffect(new MagickTestEffect(MagickTestEffect::NoOp));
    // No image is registered under this id. The pixels are handed to applyEffects() directly, so a
    // made-up id will do here.
    const CacheKey key(QStringLiteral("0123456789abcdef0123456789abcdef"), effects);
    const QImage input = gradient(QImage::Format_RGB32);
    const QImage result = document.imageManager()->applyEffects(key, input);
    QCOMPARE(gMagickCalls[MagickTestEffect::Negate].loadRelaxed(), 0);
    QCOMPARE(gMagickCalls[MagickTestEffect::NoOp].loadRelaxed(), 1);
    // The one step that runs changes no pixel, so the trip to the library's form and back must
    // give equal images.
    QCOMPARE(result, input);
}

void TestApplyEffects::emptyListAndNullImage()
{
    TestDocument document;
    // The key carries a size but no effects. The image still comes back at 8x6: applyEffects()
    // does not scale to the size in the key.
    const CacheKey key(QStringLiteral("0123456789abcdef0123456789abcdef"), QSize(4, 3));
    const QImage input = gradient(QImage::Format_RGB32);
    {
        LogCapture log;
        const QImage result = document.imageManager()->applyEffects(key, input);
        QCOMPARE(result, input);
        QVERIFY(log.contains(QStringLiteral("no effect to apply ") + key.toString()));
    }
    {
        LogCapture log;
        // Braces are needed: with parentheses this line would declare a function taking a function
        // that returns a QImage.
        ApplyEffectsHelper helper{QImage()};
        QVERIFY(!helper.prepare());
        QVERIFY(helper.result().isNull());
        QVERIFY(log.contains(QStringLiteral("input image is null")));
    }
    QCOMPARE(ApplyEffectsHelper::counters().effectImagesMade, quint64(0));
}

// The registered image is 40x30, so a target of 20x15 gives 20 / 40 = 0.5. A key without a size
// means full size, 1.0.
void TestApplyEffects::scaleFactor_data()
{
    QTest::addColumn<QSize>("target");
    QTest::addColumn<double>("scale");
    QTest::newRow("half width") << QSize(20, 15) << 0.5;
    QTest::newRow("no size") << QSize() << 1.0;
}

void TestApplyEffects::scaleFactor()
{
    QFETCH(QSize, target);
    TestDocument document;
    QString error;
    QVERIFY(document.createFile(error));
    const QString id =
        document.imageManager()->registerImageData(pngBytes(QSize(40, 30), Qt::red), 0, QString());
    QVERIFY(!id.isEmpty());
    ImageEffectContainer effects;
    effects.addEffect(new PixelTestEffect);
    const CacheKey key(id, effects, target);
    // The pixels passed in are 8x6 while the registered image is 40x30. The factor 0.5 can only
    // come from the registered size; from the passed pixels it would be 20 / 8 = 2.5.
    document.imageManager()->applyEffects(key, gradient(QImage::Format_RGB32));
    QTEST(gLastScale, "scale");
}

// A request larger than the whole room fails its step; a step whose recipe holds more images
// than the room has fails even after a step that fitted.
void TestApplyEffects::stepThatCanNeverFitFails()
{
    const QImage input = gradient(QImage::Format_RGB32, 64, 48);
    // Eight bytes for each pixel in the library's form, 24576 for this image.
    // runsWaitForTheirShareOfTheRoom() checks the same amount against pixelRoomInUse().
    const qint64 oneImage = 64 * 48 * 8;
    std::unique_ptr<ImageEffect> look(ImageEffectFactory::createEffect(QStringLiteral("GreyscaleEffect")));
    // The second block needs a recipe that holds more than one image; with just one it would fit
    // and the step would succeed.
    QVERIFY(look && look->magickImagesHeld() > 1);
    MagickTestEffect noOp;
    {
        // One byte too few, so even a step that changes nothing has to be refused.
        ApplyEffectsHelper::setPixelRoomForTesting(oneImage - 1);
        LogCapture log;
        ApplyEffectsHelper helper(input);
        QVERIFY(helper.prepare());
        QVERIFY(!helper.apply(&noOp));
        // A refused step leaves the helper usable, with the pixels it had before.
        QCOMPARE(helper.result(), input);
        QCOMPARE(log.countContaining(QStringLiteral("error applying effect MagickTestEffect::mode(0)")), 1);
        QVERIFY(log.contains(QStringLiteral("does not fit into ImageMagick's room for pixels: 64x48")));
    }
    {
        // Exactly one image fits: the limit itself is still allowed. The plain step passes, and
        // only the recipe with its further images fails.
        ApplyEffectsHelper::setPixelRoomForTesting(oneImage);
        LogCapture log;
        ApplyEffectsHelper helper(input);
        QVERIFY(helper.prepare());
        QVERIFY(helper.apply(&noOp));
        QVERIFY(!helper.apply(look.get()));
        QCOMPARE(log.countContaining(QStringLiteral("error applying effect GreyscaleEffect")), 1);
        QCOMPARE(helper.result(), input);
    }
    // The setting is static and would otherwise stay in force for the tests that follow.
    ApplyEffectsHelper::setPixelRoomForTesting(-1);
    // Both helpers are gone by now. Neither the refused steps nor the one that fitted may keep a
    // share.
    QCOMPARE(ApplyEffectsHelper::pixelRoomInUse(), quint64(0));
}

// With room for one image, a second run waits until the first has its pixels back.
void TestApplyEffects::runsWaitForTheirShareOfTheRoom()
{
    const QImage input = gradient(QImage::Format_RGB32, 64, 48);
    const quint64 oneImage = 64 * 48 * 8;
    ApplyEffectsHelper::setPixelRoomForTesting(qint64(oneImage));
    MagickTestEffect negate(MagickTestEffect::Negate);
    ApplyEffectsHelper first(input);
    QVERIFY(first.prepare());
    QVERIFY(first.apply(&negate));
    // The share stays taken after apply() returns, for as long as the pixels are in the library's
    // form.
    QCOMPARE(ApplyEffectsHelper::pixelRoomInUse(), oneImage);

    // Declared before the thread because its function captures them by reference; they have to
    // outlive it.
    QAtomicInt secondDone;
    QImage secondResult;
    QThread *second = QThread::create([&] {
        ApplyEffectsHelper helper(input);
        if (helper.prepare() && helper.apply(&negate))
            secondResult = helper.result();
        secondDone.storeRelease(1);
    });
    second->start();
    // Gives the second run time to get as far as the room. Without the limit it would have
    // finished long before.
    QTest::qWait(300);
    QCOMPARE(secondDone.loadAcquire(), 0);

    // This copies the pixels back and gives up the share, which lets the second run go on. It has
    // to come before the wait below, or the second run would never finish.
    const QImage firstResult = first.result();
    QCOMPARE(firstResult.pixelColor(1, 0), QColor(255 - 30, 255, 255 - 90));
    QVERIFY(second->wait(10000));
    // QThread::create() leaves the thread object to its caller, and it may be deleted only once
    // the thread has ended.
    delete second;
    QCOMPARE(secondResult, firstResult);
    // The first helper still exists here, so its share was given back by result() and not by its
    // destructor.
    QCOMPARE(ApplyEffectsHelper::pixelRoomInUse(), quint64(0));
    ApplyEffectsHelper::setPixelRoomForTesting(-1);
}

void TestApplyEffects::disabledLookRunsNoRecipe()
{
    gRecipeRuns.storeRelaxed(0);
    ImageEffect::setConvertHookForTesting(countRecipe);
    TestDocument document;
    ImageEffectContainer effects;
    ImageEffect *toaster = ImageEffectFactory::createEffect(QStringLiteral("ToasterEffect"));
    QVERIFY(toaster);
    toaster->setEnabled(false);
    effects.addEffect(toaster);
    effects.addEffect(new MagickTestEffect(MagickTestEffect::NoOp));
    const CacheKey key(QStringLiteral("0123456789abcdef0123456789abcdef"), effects);
    document.imageManager()->applyEffects(key, gradient(QImage::Format_RGB32));
    // Kept aside before the effect is enabled; the checks wait until the hook is removed.
    const int disabledRuns = gRecipeRuns.loadRelaxed();

    // The first key holds a clone that stays disabled, so the change takes effect only through a
    // new key.
    toaster->setEnabled(true);
    const CacheKey enabledKey(QStringLiteral("0123456789abcdef0123456789abcdef"), effects);
    document.imageManager()->applyEffects(enabledKey, gradient(QImage::Format_RGB32));
    // Removed before the checks, since a failing QCOMPARE leaves the function at once and the hook
    // would stay set for later tests.
    ImageEffect::setConvertHookForTesting(nullptr);
    QCOMPARE(disabledRuns, 0);
    // The counter is not reset in between. As the disabled run added nothing, both recipe runs
    // belong to the enabled one.
    QCOMPARE(gRecipeRuns.loadRelaxed(), 2);
    // Once for each call of applyEffects(), so the second call did its own work too.
    QCOMPARE(gMagickCalls[MagickTestEffect::NoOp].loadRelaxed(), 2);
}

void TestApplyEffects::repeatedRunsEndAtTheirFixedPoint_data()
{
    // One letter per effect: s sepia, g greyscale (the library's and our own steps), p the pixel
    // test step, n the library test step that negates; the run is repeated `times` times and
    // `tail` follows it.
    QTest::addColumn<QString>("run");
    QTest::addColumn<int>("times");
    QTest::addColumn<QString>("tail");
    // Test-step calls expected of the whole list; -1: not counted.
    QTest::addColumn<int>("pixelCalls");
    QTest::addColumn<int>("magickCalls");
    QTest::newRow("sepia and grey, 40 times") << "sg" << 40 << "" << -1 << -1;
    // 25 runs of two steps and one more, 51 in all. The tail must still be applied when the runs
    // before it are cut short.
    QTest::newRow("sepia and grey with a tail") << "sg" << 25 << "s" << -1 << -1;
    // The pixel step's second run starts from its first run's result: nothing changes after it.
    QTest::newRow("one pixel step, 10 times") << "p" << 10 << "" << 2 << 0;
    // Each run negates the image again: the runs never start from the same pixels.
    QTest::newRow("pixel step and negation, 6 times") << "pn" << 6 << "" << 6 << 6;
    // A run that starts in the library's form is never compared.
    QTest::newRow("negation twice and the pixel step") << "nnp" << 4 << "" << 4 << 8;
}

// Compares applyAll(), which may leave out runs that change nothing, with the same list applied
// step by step. The pixels must be equal, and the counts show how many steps really ran.
void TestApplyEffects::repeatedRunsEndAtTheirFixedPoint()
{
    QFETCH(QString, run);
    QFETCH(int, times);
    QFETCH(QString, tail);
    QFETCH(int, pixelCalls);
    QFETCH(int, magickCalls);
    // Owns the effects while the list below holds plain pointers to them. Every step is an object
    // of its own, so a repeated run cannot be recognised by comparing pointers.
    std::vector<std::unique_ptr<ImageEffect>> owned;
    QList<const ImageEffect *> effects;
    const QString letters = run.repeated(times) + tail;
    for (QChar c : letters) {
        if (c == 's')
            owned.emplace_back(ImageEffectFactory::createEffect(QStringLiteral("SepiaEffect")));
        else if (c == 'g')
            owned.emplace_back(ImageEffectFactory::createEffect(QStringLiteral("GreyscaleEffect")));
        else if (c == 'p')
            owned.emplace_back(new PixelTestEffect);
        else
            owned.emplace_back(new MagickTestEffect(MagickTestEffect::Negate));
        QVERIFY(owned.back());
        effects << owned.back().get();
    }
    const QImage source = gradient(QImage::Format_RGB32, 40, 30);
    // Every step one after the other, as the reference.
    ApplyEffectsHelper stepwise(source);
    QVERIFY(stepwise.prepare());
    for (const ImageEffect *effect : std::as_const(effects))
        QVERIFY(stepwise.apply(effect));
    const QImage expected = stepwise.result();

    // The reference run has raised the counters; only the calls of applyAll() are to be counted.
    init();
    ApplyEffectsHelper whole(source);
    QVERIFY(whole.prepare());
    whole.applyAll(effects);
    QCOMPARE(whole.result(), expected);
    if (pixelCalls >= 0)
        QCOMPARE(gPixelCalls.loadRelaxed(), pixelCalls);
    if (magickCalls >= 0)
        QCOMPARE(gMagickCalls[MagickTestEffect::Negate].loadRelaxed(), magickCalls);
}

// Supplies main(). The moc output is included below because the classes with Q_OBJECT are defined
// in this source file and not in a header.
VELMORA_TEST_MAIN(TestApplyEffects)
#include "tst_applyeffects.moc"
