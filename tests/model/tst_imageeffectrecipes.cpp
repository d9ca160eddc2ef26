// The recipe runner of the image effects: how a recipe becomes the interpreter's arguments, and
// what a run leaves in the image and in the log.
#include "LogCapture.h"
#include "MagickFixtures.h"
#include "MagickLimits.h"
#include "TestMain.h"

#include "model/ImageEffects/ImageEffect.h"
#include "model/ImageEffects/ImageEffectFactory.h"

#include <Magick++.h>

#include <QtTest>

#include <memory>

using namespace velmora::test;

namespace {

// The argument vectors handed to the interpreter, with the entry after the last one.
struct RecordedCall
{
    int count = 0;
    QList<QByteArray> arguments;
    // An argument vector in the style of argv has a null pointer right after its last entry, which
    // count does not include.
    bool endsWithNull = false;
};

// Filled by record(), a free function with no object of its own to write to, and emptied before
// each test by init().
QList<RecordedCall> gCalls;

void record(int count, const char *const *arguments)
{
    RecordedCall call;
    call.count = count;
    // QByteArray copies the characters, so the recorded arguments stay readable after the caller
    // has released its own. The check after the loop reads entry number count, so the caller must
    // supply one entry more than it counts.
    for (int i = 0; i < count; ++i)
        call.arguments << QByteArray(arguments[i]);
    call.endsWithNull = arguments[count] == nullptr;
    gCalls << call;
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
        // The hook only watches and the recipe still runs: resultReplacesOnlyThisImage() has it
        // installed and sees changed pixels. cleanup() takes it out again even after a failed
        // test.
        ImageEffect::setConvertHookForTesting(record);
    }
    void cleanup() { ImageEffect::setConvertHookForTesting(nullptr); }

    void arguments_data();
    void arguments();
    void rejectedRecipeLeavesTheImage();
    void resultReplacesOnlyThisImage();
    void imageTheLibraryCannotHoldFails();
};

void TestImageEffectRecipes::arguments_data()
{
    QTest::addColumn<QByteArray>("recipe");
    QTest::addColumn<QList<QByteArray>>("arguments");
    // The recipe is split at every single space, so two in a row leave an empty argument between
    // them instead of being merged.
    QTest::newRow("two spaces") << QByteArray("convert input.jpg  output.jpg")
                                << QList<QByteArray>{"convert", "input.jpg", "", "output.jpg"};
    // Single quotes keep a run with spaces together as one argument and are themselves dropped.
    // The %h passes through unchanged.
    QTest::newRow("quoted run")
        << QByteArray("convert input.jpg -sparse-color Barycentric '0,0 black 0,%h white' out")
        << QList<QByteArray>{"convert", "input.jpg", "-sparse-color", "Barycentric", "0,0 black 0,%h white",
                             "out"};
    // A quote that is never closed reaches to the end of the recipe, so "out" becomes part of the
    // drawing text.
    QTest::newRow("unterminated quote")
        << QByteArray("convert input.jpg -draw 'rectangle 0,0 4x3 out")
        << QList<QByteArray>{"convert", "input.jpg", "-draw", "rectangle 0,0 4x3 out"};
    // The recipe is handled as bytes: é stays the single byte E9 and is not turned into the two
    // bytes of UTF-8.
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
    // The result is ignored on purpose, because only the arguments matter here and a row need not
    // be a command that succeeds.
    gotham()->cmdExec(*image, recipe.constData());
    QCOMPARE(gCalls.size(), 1);
    QCOMPARE(gCalls[0].count, int(arguments.size()));
    QCOMPARE(gCalls[0].arguments, arguments);
    QVERIFY(gCalls[0].endsWithNull);
}

// A failing recipe returns false, keeps the pixels and logs the function, the error and the full
// recipe. Comparing in ARGB32 keeps the pixel format from counting as a difference.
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
    // Copies of a Magick::Image share their pixel data by reference count. The run must give the
    // effect's image a result of its own and not write into the shared data, or this copy would
    // change as well.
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
    // Starts as true, so the test passes only if cmdExec() itself reports the failure.
    bool applied = true;
    {
        // The inner block ends the shortage before the pixels are read, so that the reading is not
        // hit by it too. Afterwards only the size, 300 by 200, is checked.
        NoRoomForPixels noRoom;
        applied = gotham()->cmdExec(*image, kGotham);
    }
    QVERIFY(!applied);
    QCOMPARE(pixelsOf(image.get()).size(), pixels.size());
}

VELMORA_TEST_MAIN(TestImageEffectRecipes)
#include "tst_imageeffectrecipes.moc"
