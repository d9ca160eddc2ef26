// The convert-command interpreter of the ImageMagick module: command lines mapped to result,
// report and image; the options it refuses; settings across parentheses; the effect recipes; and
// runs on several threads at once.
#include "TestMain.h"

#include "MagickFixtures.h"
#include "model/ImageEffects/ImageEffect.h"

#include <Magick++.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtConcurrent>
#include <QtTest>

using namespace velmora::test;

namespace {

// The nesting rows put these together with repeated(); other rows write their parentheses into the
// text that words() splits.
const QByteArray kOpen = "(";
const QByteArray kClose = ")";

// Splits at each single blank and knows no quoting, so two blanks in a row would give an empty
// element. Rows that need an empty element, a lone blank or an argument with blanks inside build
// their list directly.
QList<QByteArray> words(const char *text)
{
    return QByteArray(text).split(' ');
}

QList<QByteArray> repeated(const QByteArray &element, int times)
{
    return QList<QByteArray>(times, element);
}

// The expected text comes from the library's own message lookup, so the tests compare with
// whatever wording it gives for the tag instead of a literal.
QByteArray libraryReason(int severity, const QByteArray &tag)
{
    return QByteArray(
        MagickCore::GetLocaleExceptionMessage(MagickCore::ExceptionType(severity), tag.constData()));
}

// Whether the record holds a report of this severity, tag and description (any description when
// empty).
bool holdsReport(const MagickConvertOutcome &outcome, int severity, const QByteArray &tag,
                 const QByteArray &description)
{
    // One matching report is enough. Others may stand before or behind it, so a caller that needs
    // an exact number has to check the size of the list itself.
    for (const MagickReport &report : outcome.reports) {
        // The severity is compared first, so the message lookup runs just for reports that could
        // match.
        if (report.severity == severity &&
            QByteArray::fromStdString(report.reason) == libraryReason(severity, tag) &&
            (description.isEmpty() || QByteArray::fromStdString(report.description) == description))
            return true;
    }
    return false;
}

// Reads the pixel at 0,0 into a 1 x 1 image. Opacity is dropped: the RGB32 format reads back as
// opaque, which lets the result be compared directly with qRgb() values.
QImage pixelOf(const MagickCore::Image *image)
{
    // The exception record belongs to this function and has to be destroyed after the read, or
    // each call would leak one.
    MagickCore::ExceptionInfo *exception = MagickCore::AcquireExceptionInfo();
    MagickCore::PixelPacket pixel{};
    MagickCore::GetOneVirtualPixel(image, 0, 0, &pixel, exception);
    MagickCore::DestroyExceptionInfo(exception);
    QImage result(1, 1, QImage::Format_RGB32);
    // The library's quantum may be wider than 8 bits; scaling it down gives the 0 to 255 range
    // that qRgb() takes.
    result.setPixel(0, 0,
                    qRgb(MagickCore::ScaleQuantumToChar(pixel.red),
                         MagickCore::ScaleQuantumToChar(pixel.green),
                         MagickCore::ScaleQuantumToChar(pixel.blue)));
    return result;
}

// Records the final list of level 0: its length and the first pixel of each image.
struct FinalListRecorder
{
    // Stays -1 until the callback has run, which tells a run that never reached its final list
    // from one that ended with an empty list (0).
    int length = -1;
    QList<QRgb> firstPixels;

    // Registers this object's address with the module, so a recorder has to be created before the
    // run it watches, stay in place and outlive that run. The tests keep it as a local variable
    // above runConvert().
    FinalListRecorder()
    {
        MagickConvertObserver observer;
        observer.context = this;
        // The callback captures nothing and finds its recorder through the context pointer set
        // above.
        observer.finalList = [](void *context, const MagickCore::_Image *images) {
            auto *self = static_cast<FinalListRecorder *>(context);
            self->length = int(MagickCore::GetImageListLength(images));
            // Follows the next links from the image it is given, so firstPixels has the order of
            // the list and, after one run, as many entries as length says.
            for (const MagickCore::Image *image = images; image; image = image->next)
                self->firstPixels << pixelOf(image).pixel(0, 0);
        };
        MagickModuleLoader::module()->setConvertObserverForTesting(&observer);
    }
    // Takes the observer away again, also when a failed check leaves the test function early.
    // Otherwise a later run would call back into a recorder that no longer exists.
    ~FinalListRecorder() { MagickModuleLoader::module()->setConvertObserverForTesting(nullptr); }
};

// The recipes of the effect looks, with the image size in Kelvin's.
QList<QByteArray> recipe(const QByteArray &text, const QSize &size = QSize())
{
    QByteArray filled = text;
    // Every %1 is filled in: for 1024 x 768, both "-size %1" and "rectangle 0,0 %1" get 1024x768.
    // Other percent signs, such as those in "100%" or "%h", stay. A text without %1 may leave out
    // the size, whose default is invalid.
    filled.replace("%1", QByteArray::number(size.width()) + 'x' + QByteArray::number(size.height()));
    QList<QByteArray> arguments = ImageEffect::recipeArguments(filled);
    arguments.removeFirst(); // the command word, which runConvert puts in
    return arguments;
}

// Three images reach -composite: the input, a clone coloured all over by "-colorize 100%", and a
// grey clone that acts as the mask. The mask is negated unless noNegate is set, which swaps the
// areas where the colour shows strongly and weakly.
QByteArray colorizeBlend(const char *colour, bool noNegate)
{
    return QByteArray("convert input.jpg ( -clone 0 -fill ") + colour +
           " -colorize 100% ) ( -clone 0 -colorspace gray " + (noNegate ? "" : "-negate") +
           " ) -compose blend -define compose:args=100,0 -composite output.jpg";
}

// Shared by the recipe table and the test with several threads, so both run the same command.
const char kGotham[] =
    "convert input.jpg -modulate 120,10,100 -fill #222b6d -colorize 20 -gamma 0.5 -contrast "
    "-contrast output.jpg";

} // namespace

// Qt Test calls each slot whose name ends in _data first and then runs the slot of the same name
// once per row. The column names in the one must match those fetched in the other.
class TestImConvert : public QObject
{
    Q_OBJECT
private slots:
    // Qt Test runs this before the other slots and skips them when it fails. FinalListRecorder
    // relies on that, as it uses module() without a check.
    void initTestCase() { QVERIFY(MagickModuleLoader::module()); }

    void commands_data();
    void commands();
    void refusedWords_data();
    void refusedWords();
    void concatenationTouchesNoFile();
    void namesAreNotGlobbed();
    void settingsCarryAcrossGroups_data();
    void settingsCarryAcrossGroups();
    void recipes_data();
    void recipes();
    void kelvinDrawLeavesItsReport();
    void alphaImage_data();
    void alphaImage();
    void threadsGiveSerialPixels();
};

// Each row gives a command line and all that commands() expects of it. The last element is
// normally the output name, and many rows test what happens when an option takes it or nothing is
// left for it.
void TestImConvert::commands_data()
{
    QTest::addColumn<QList<QByteArray>>("arguments"); // after "convert"
    QTest::addColumn<bool>("withInput");
    QTest::addColumn<bool>("result");
    QTest::addColumn<int>("severity"); // 0: no report
    QTest::addColumn<QByteArray>("tag");
    QTest::addColumn<QByteArray>("description"); // empty: not compared
    // Value 2 is for commands that change the pixels, where just the size can be foretold.
    QTest::addColumn<int>("image");              // 0 none, 1 equal to the input, 2 of the input's size
    QTest::addColumn<int>("finalImages");        // -1: not looked at

    const QByteArray none;
    QTest::newRow("copy") << words("input.jpg out") << true << true << 0 << none << none << 1 << 1;
    QTest::newRow("input name in upper case")
        << words("INPUT.JPG x") << true << true << 0 << none << none << 1 << 1;
    // Of these names, input.jpg alone brings in an image. A folder in front of it or a generator
    // such as "radial-gradient:" adds nothing and raises no report, so the final list has one
    // image.
    QTest::newRow("other names yield nothing")
        << words("input.jpg d/input.jpg radial-gradient: out") << true << true << 0 << none << none << 1 << 1;
    QTest::newRow("empty element is a name")
        << QList<QByteArray>{"input.jpg", "", "out"} << true << true << 0 << none << none << 1 << 1;
    QTest::newRow("no input image") << words("other.jpg out") << true << false << 410
                                    << QByteArray("NoImagesDefined") << QByteArray("`out'") << 0 << -1;
    QTest::newRow("null input") << words("input.jpg out") << false << false << 410
                                << QByteArray("NoImagesDefined") << QByteArray("`out'") << 0 << -1;
    // The option consumes output.jpg as its argument, which leaves no element for the output name;
    // the report quotes the last element.
    QTest::newRow("fill takes the output name")
        << words("input.jpg -fill output.jpg") << true << false << 410 << QByteArray("MissingAnImageFilename")
        << QByteArray("`output.jpg'") << 0 << -1;
    QTest::newRow("modulate takes the output name")
        << words("input.jpg -modulate output.jpg") << true << false << 410 << QByteArray("InvalidArgument")
        << QByteArray("`-modulate': output.jpg") << 0 << -1;
    QTest::newRow("option as the last element")
        << words("input.jpg -modulate") << true << false << 410 << QByteArray("MissingAnImageFilename")
        << QByteArray("`-modulate'") << 0 << -1;
    QTest::newRow("blank as the last element")
        << QList<QByteArray>{"input.jpg", " "} << true << false << 410 << QByteArray("MissingAnImageFilename")
        << QByteArray("` '") << 0 << -1;
    // Together with the row after the next: the case of an option's first letter counts, that of
    // the later letters does not.
    QTest::newRow("upper-case first letter")
        << words("input.jpg -Modulate 120 out") << true << false << 410 << QByteArray("UnrecognizedOption")
        << QByteArray("`-Modulate'") << 0 << -1;
    QTest::newRow("upper case after the first letter")
        << words("input.jpg -mODULATE 120 out") << true << true << 0 << none << none << 2 << 1;
    // This row and the next fix the limit from both sides: 128 open parentheses are accepted, the
    // 129th is refused.
    QTest::newRow("128 levels") << repeated(kOpen, 128) + QList<QByteArray>{"input.jpg"} +
                                       repeated(kClose, 128) + QList<QByteArray>{"out"}
                                << true << true << 0 << none << none << 1 << 1;
    QTest::newRow("129 levels") << repeated(kOpen, 129) + QList<QByteArray>{"input.jpg"} +
                                       repeated(kClose, 129) + QList<QByteArray>{"out"}
                                << true << false << 410 << QByteArray("ParenthesisNestedTooDeeply")
                                << QByteArray("`('") << 0 << -1;
    QTest::newRow("close before open")
        << words(") input.jpg out") << true << false << 410 << QByteArray("UnableToParseExpression")
        << QByteArray("`)'") << 0 << -1;
    QTest::newRow("unclosed") << words("( input.jpg out") << true << false << 410
                              << QByteArray("UnbalancedParenthesis") << QByteArray("`out'") << 0 << -1;
    // The list ends as the input and its clone, hence two final images, while one image equal to
    // the input is handed back.
    QTest::newRow("clone the first") << words("input.jpg -clone 0 out") << true << true << 0 << none << none
                                     << 1 << 2;
    // The second image is a negated clone, yet the result has to equal the input. That pins down
    // that the first image of the final list is the one handed back.
    QTest::newRow("clone inside a group")
        << words("input.jpg ( +clone -negate ) out") << true << true << 0 << none << none << 1 << 2;
    QTest::newRow("clone beyond the list") << words("input.jpg -clone 5 out") << true << false << 410
                                           << QByteArray("NoSuchImage") << QByteArray("`-clone'") << 0 << -1;
    QTest::newRow("clone without scene list")
        << words("input.jpg -clone x out") << true << false << 410 << QByteArray("InvalidArgument")
        << QByteArray("`-clone': x") << 0 << -1;
    // With no image at all the severity is 465, unlike the 410 for an index beyond an existing
    // list.
    QTest::newRow("clone of nothing")
        << words("+clone out") << true << false << 465 << QByteArray("ImageSequenceRequired")
        << QByteArray("`+clone'") << 0 << -1;
    QTest::newRow("undefine what is not defined")
        << words("input.jpg +define compose:args out") << true << false << 410 << QByteArray("NoSuchOption")
        << QByteArray("`compose:args'") << 0 << -1;
    // Counterpart of the row above: the same +define succeeds once an earlier -define has made the
    // entry.
    QTest::newRow("undefine what is defined")
        << words("-define compose:args=1,2 input.jpg +define compose:args out") << true << true << 0 << none
        << none << 1 << 1;
    QTest::newRow("composition define")
        << words("input.jpg -define compose:args=100,0 out") << true << true << 0 << none << none << 1 << 1;
    QTest::newRow("composition set") << words("input.jpg -set option:compose:args 5 out") << true << true << 0
                                     << none << none << 1 << 1;
    // This row and the two after it try the registry prefix through -define, -set and +define;
    // each has to be refused as an invalid argument.
    QTest::newRow("registry define") << words("input.jpg -define registry:temporary-path=x out") << true
                                     << false << 410 << QByteArray("InvalidArgument")
                                     << QByteArray("`-define': registry:temporary-path=x") << 0 << -1;
    QTest::newRow("registry set") << words("input.jpg -set registry:k v out") << true << false << 410
                                  << QByteArray("InvalidArgument") << QByteArray("`-set': registry:k") << 0
                                  << -1;
    QTest::newRow("registry undefine")
        << words("input.jpg +define registry:temporary-path out") << true << false << 410
        << QByteArray("InvalidArgument") << QByteArray("`+define': registry:temporary-path") << 0 << -1;
    QTest::newRow("unknown colour space")
        << words("input.jpg -colorspace nope out") << true << false << 410
        << QByteArray("UnrecognizedColorspace") << QByteArray("`nope'") << 0 << -1;
    QTest::newRow("unknown channel") << words("input.jpg -channel Q out") << true << false << 410
                                     << QByteArray("UnrecognizedChannelType") << QByteArray("`Q'") << 0 << -1;
    QTest::newRow("unknown function")
        << words("input.jpg -function nope 1 out") << true << false << 410
        << QByteArray("UnrecognizedFunction") << QByteArray("`nope'") << 0 << -1;
    // The library counts no parameters of "-function": an option there would be applied unchecked.
    QTest::newRow("option as function parameters")
        << words("input.jpg -function polynomial -write x out") << true << false << 410
        << QByteArray("InvalidArgument") << QByteArray("`-function': -write") << 0 << -1;
    // The library takes an argument of "+border"; the option behind it would shift its view.
    QTest::newRow("option after an argument the library counts")
        << words("input.jpg +border -fill -write x.png out") << true << false << 410
        << QByteArray("InvalidArgument") << QByteArray("`+border': -fill") << 0 << -1;
    QTest::newRow("sparse colour without points")
        << words("input.jpg -sparse-color Barycentric") << true << false << 410
        << QByteArray("MissingArgument") << QByteArray("`-sparse-color'") << 0 << -1;
    // The points make one element of 100,000 bytes (10 bytes, 10,000 times). Severity -1 matches
    // neither branch in commands(), so reports are left unchecked here; the status, the size and
    // the list length still count.
    QTest::newRow("long sparse colour argument")
        << QList<QByteArray>{"input.jpg", "-sparse-color", "Barycentric",
                             QByteArray("0,0 black ").repeated(10000), "out"}
        << true << true << -1 << none << none << 2 << 1;
    // The command succeeds without handing back an image, so status and image have to be checked
    // apart from each other.
    QTest::newRow("version alone") << words("-version") << true << true << 0 << none << none << 0 << -1;
    QTest::newRow("version with two dashes")
        << words("--version") << true << true << 0 << none << none << 0 << -1;
    QTest::newRow("version in a longer command")
        << words("input.jpg -version out") << true << false << 410 << QByteArray("UnrecognizedOption")
        << QByteArray("`-version'") << 0 << -1;
    QTest::newRow("usage: command word alone")
        << QList<QByteArray>{} << true << true << 0 << none << none << 0 << -1;
    // runConvert() puts the command word in front, so this single word makes two elements.
    QTest::newRow("usage: two elements")
        << words("input.jpg") << true << true << 0 << none << none << 0 << -1;
}

void TestImConvert::commands()
{
    QFETCH(QList<QByteArray>, arguments);
    QFETCH(bool, withInput);
    QFETCH(int, severity);
    QFETCH(QByteArray, tag);
    QFETCH(QByteArray, description);
    QFETCH(int, image);
    QFETCH(int, finalImages);

    const QImage pixels = patternImage(16, 12);
    MagickImagePtr input = magickImage(pixels);
    QVERIFY(input);
    // Has to exist before runConvert(), since the final list is seen just while the command runs.
    FinalListRecorder recorder;
    MagickImagePtr result;
    std::string properties;
    const MagickConvertOutcome outcome =
        runConvert(arguments, withInput ? input.get() : nullptr, &result, &properties);

    // QTEST compares with the column of that name directly. The column is not fetched above
    // because QFETCH would declare a variable called result, a name the image pointer already has.
    QTEST(outcome.status, "result");
    // Zero demands that there be no report at all, a positive value demands a matching one, and a
    // negative value checks neither.
    if (severity == 0) {
        QCOMPARE(outcome.report.severity, 0);
        QVERIFY(outcome.reports.empty());
    } else if (severity > 0) {
        QCOMPARE(outcome.report.severity, severity);
        QVERIFY2(holdsReport(outcome, severity, tag, description), outcome.report.reason.c_str());
    }
    // Checked for every row, refused commands included: the caller's image must keep its pixels
    // whatever the command did.
    QCOMPARE(pixelsOf(input.get()), pixels.convertToFormat(QImage::Format_ARGB32));
    QCOMPARE(result != nullptr, image != 0);
    if (image == 0) {
        // Without an image there must be no properties either; the remaining checks need an image
        // and are skipped.
        QVERIFY(properties.empty());
        return;
    }
    const QImage handedBack = pixelsOf(result.get());
    QCOMPARE(handedBack.size(), pixels.size());
    if (image == 1)
        QCOMPARE(handedBack, pixels.convertToFormat(QImage::Format_ARGB32));
    // The properties begin with width and height, here 16 and 12 from the pattern's size.
    QVERIFY2(QByteArray::fromStdString(properties).startsWith("16,12,"), properties.c_str());
    if (finalImages >= 0)
        QCOMPARE(recorder.length, finalImages);
}

void TestImConvert::refusedWords_data()
{
    QTest::addColumn<QList<QByteArray>>("arguments");
    const char *const refused[] = {
        "-write", "+write",   "-profile", "-texture",      "-tile",     "-font",        "-map",    "-remap",
        "-print", "-process", "-display", "-authenticate", "-encipher", "-decipher",    "-debug",  "-limit",
        "-log",   "-list",    "-resize",  "-fx",           "-help",     "-concatenate", "-respect"};
    // Each word has an element behind it that could serve as its argument, and an output name
    // remains. The refusal can therefore not be mistaken for a complaint about a missing element.
    for (const char *word : refused)
        QTest::newRow(word) << QList<QByteArray>{"input.jpg", word, "x.png", "out"};
    // Tried directly behind the command word as well, a place the loop above does not cover
    // because it puts input.jpg there.
    QTest::newRow("-concatenate first") << QList<QByteArray>{"-concatenate", "a", "b", "out"};
}

void TestImConvert::refusedWords()
{
    QFETCH(QList<QByteArray>, arguments);
    MagickImagePtr input = magickImage(patternImage(4, 3));
    MagickImagePtr result;
    const MagickConvertOutcome outcome = runConvert(arguments, input.get(), &result);
    QVERIFY(!outcome.status);
    QVERIFY(!result);
    QCOMPARE(outcome.report.severity, 410);
    QCOMPARE(QByteArray::fromStdString(outcome.report.reason), libraryReason(410, "UnrecognizedOption"));
    // Exactly one report: the refusal must not be followed by further complaints about the rest of
    // the line.
    QCOMPARE(outcome.reports.size(), size_t(1));
}

void TestImConvert::concatenationTouchesNoFile()
{
    QTemporaryDir folder;
    const QString first = folder.filePath(QStringLiteral("first.bin"));
    const QString second = folder.filePath(QStringLiteral("second.bin"));
    const QString target = folder.filePath(QStringLiteral("joined.bin"));
    // Each file holds its own path as content, so the two differ and overwriting or joining them
    // would show. The file closes at the end of each round, which writes the content out before
    // the command runs.
    for (const QString &path : {first, second}) {
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(QFile::encodeName(path));
    }
    const MagickConvertOutcome outcome = runConvert(
        {"-concatenate", QFile::encodeName(first), QFile::encodeName(second), QFile::encodeName(target)},
        nullptr);
    QVERIFY(!outcome.status);
    QCOMPARE(QByteArray::fromStdString(outcome.report.reason), libraryReason(410, "UnrecognizedOption"));
    // The refusal has to come before any file work: no target appears, and the loop below finds
    // both sources unchanged.
    QVERIFY(!QFile::exists(target));
    for (const QString &path : {first, second}) {
        QFile file(path);
        QVERIFY(file.open(QIODevice::ReadOnly));
        QCOMPARE(file.readAll(), QFile::encodeName(path));
    }
}

void TestImConvert::namesAreNotGlobbed()
{
    // Expanded, the pattern would become two names, the second of them the output name.
    QTemporaryDir folder;
    // Two files have to match the pattern. Opening them for writing is enough to create them;
    // their content plays no part.
    for (const char *name : {"a.png", "b.png"}) {
        QFile file(folder.filePath(QLatin1String(name)));
        QVERIFY(file.open(QIODevice::WriteOnly));
    }
    MagickImagePtr input = magickImage(patternImage(4, 3));
    const QByteArray pattern = QFile::encodeName(folder.path()) + "/*.png";
    // Taken literally, the pattern is the argument of -fill and no output name is left. Expanded,
    // a.png would be the fill and b.png the output name, and the expected report would not come
    // up.
    const MagickConvertOutcome outcome = runConvert({"input.jpg", "-fill", pattern}, input.get());
    QVERIFY(!outcome.status);
    QCOMPARE(QByteArray::fromStdString(outcome.report.reason), libraryReason(410, "MissingAnImageFilename"));
    QCOMPARE(QByteArray::fromStdString(outcome.report.description), "`" + pattern + "'");
}

void TestImConvert::settingsCarryAcrossGroups_data()
{
    QTest::addColumn<QByteArray>("prefix");
    QTest::addColumn<bool>("carried");
    // A prefix that is not empty ends in a blank, because words() would otherwise join its option
    // to the opening parenthesis. The empty one adds no element.
    QTest::newRow("settings stay in force") << QByteArray() << true;
    QTest::newRow("respect parentheses") << QByteArray("-respect-parentheses ") << false;
    QTest::newRow("singular form") << QByteArray("-respect-parenthesis ") << false;
    // The later option wins, so the outcome is that of the first row.
    QTest::newRow("switched off again") << QByteArray("-respect-parentheses +respect-parentheses ") << true;
}

void TestImConvert::settingsCarryAcrossGroups()
{
    QFETCH(QByteArray, prefix);
    QFETCH(bool, carried);
    // Grey differs from both possible fills, red and black, so an image that -colorize left alone
    // could not pass for a coloured one.
    QImage grey(4, 3, QImage::Format_RGB32);
    grey.fill(QColor(128, 128, 128));
    MagickImagePtr input = magickImage(grey);
    FinalListRecorder recorder;
    // Both groups colour at 100 percent, which replaces the pixels by the fill colour. The second
    // names no fill, so its colour shows which setting was in force there.
    const MagickConvertOutcome outcome = runConvert(
        words(prefix + "( input.jpg -fill #ff0000 -colorize 100 ) ( input.jpg -colorize 100 ) out"),
        input.get());
    QVERIFY(outcome.status);
    QCOMPARE(recorder.length, 2);
    QCOMPARE(recorder.firstPixels.value(0), qRgb(255, 0, 0));
    // Without the first group's fill, the second takes the default fill colour, black.
    QCOMPARE(recorder.firstPixels.value(1), carried ? qRgb(255, 0, 0) : qRgb(0, 0, 0));
}

void TestImConvert::recipes_data()
{
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<QSize>("size");
    const QSize small(40, 30);
    QTest::newRow("Gotham") << QByteArray(kGotham) << small;
    QTest::newRow("Greyscale") << QByteArray(
                                      "convert input.jpg -channel RGBA -matte -colorspace gray output.jpg")
                               << small;
    QTest::newRow("Lomo") << QByteArray(
                                 "convert input.jpg -channel R -level 33% -channel G -level 33% output.jpg")
                          << small;
    // The quoted points stay together as one argument, and %h reaches the interpreter as it stands
    // because recipe() fills in %1 alone.
    QTest::newRow("TiltShift")
        << QByteArray("convert ( input.jpg -gamma 0.75 -modulate 100,130 -contrast ) ( +clone "
                      "-sparse-color Barycentric '0,0 black 0,%h white' -function polynomial "
                      "4,-4,1 -level 0,50% ) -compose blur -set option:compose:args 5 "
                      "-composite output.jpg")
        << small;
    // The size is written twice into this recipe, as the canvas of the second group and as the end
    // of the rectangle. The test image gets the same size, so both layers cover each other.
    QTest::newRow("Kelvin")
        << QByteArray("convert ( input.jpg -auto-gamma -modulate 120,50,100 ) ( -size %1 -fill "
                      "rgba(255,153,0,0.5) -draw 'rectangle 0,0 %1' ) -compose multiply output.jpg")
        << QSize(1024, 768);
    QTest::newRow("Nashville blend negated") << colorizeBlend("#222b6d", false) << small;
    QTest::newRow("Nashville blend") << colorizeBlend("#f7daae", true) << small;
    QTest::newRow("Nashville")
        << QByteArray("convert input.jpg -contrast -modulate 100,150,100 -auto-gamma output.jpg") << small;
    QTest::newRow("Toaster blend") << colorizeBlend("#330000", false) << small;
    QTest::newRow("Toaster") << QByteArray(
                                    "convert input.jpg -modulate 150,80,100 -gamma 1.2 -contrast -contrast "
                                    "output.jpg")
                             << small;
}

void TestImConvert::recipes()
{
    QFETCH(QByteArray, text);
    QFETCH(QSize, size);
    const QImage pixels = patternImage(size.width(), size.height());
    MagickImagePtr input = magickImage(pixels);
    FinalListRecorder recorder;
    MagickImagePtr result;
    const MagickConvertOutcome outcome = runConvert(recipe(text, size), input.get(), &result);
    QVERIFY(outcome.status);
    QVERIFY(result);
    // Groups and clones have to be merged by the end; a leftover image would mean that -composite
    // did not take in its whole list.
    QCOMPARE(recorder.length, 1);
    const QImage handedBack = pixelsOf(result.get());
    QCOMPARE(handedBack.size(), size);
    // The recipe must have had an effect. A run that passed the input through would satisfy the
    // checks above.
    QVERIFY(handedBack != pixels.convertToFormat(QImage::Format_ARGB32));
    QCOMPARE(pixelsOf(input.get()), pixels.convertToFormat(QImage::Format_ARGB32));
    // Kelvin's rectangle ends at a size, which is no point.
    for (const MagickReport &report : outcome.reports)
        QVERIFY2(QTest::currentDataTag() == QByteArray("Kelvin") && report.severity == 460,
                 report.reason.c_str());
}

void TestImConvert::kelvinDrawLeavesItsReport()
{
    const QSize size(1024, 768);
    MagickImagePtr input = magickImage(patternImage(size.width(), size.height()));
    MagickImagePtr result;
    const QList<QByteArray> arguments =
        recipe("convert ( input.jpg -auto-gamma -modulate 120,50,100 ) ( -size %1 "
               "-fill rgba(255,153,0,0.5) -draw 'rectangle 0,0 %1' ) -compose "
               "multiply output.jpg",
               size);
    // Makes sure of the premise first: the quotes are gone, the size is filled in and the drawing
    // command is one element despite its blank.
    QVERIFY(arguments.contains("rectangle 0,0 1024x768"));
    const MagickConvertOutcome outcome = runConvert(arguments, input.get(), &result);
    QVERIFY(outcome.status);
    QVERIFY(result);
    // The run succeeds although the drawing command is faulty, so the fault shows in the reports
    // alone. Of 1024x768 the report quotes the part behind the first number, x768.
    QVERIFY(holdsReport(outcome, 460, "NonconformingDrawingPrimitiveDefinition", "`x768'"));
}

void TestImConvert::alphaImage_data()
{
    QTest::addColumn<QSize>("size");
    // The smallest possible image, beside one whose width and height differ so that swapped
    // dimensions would show.
    QTest::newRow("1 x 1") << QSize(1, 1);
    QTest::newRow("5 x 4") << QSize(5, 4);
}

void TestImConvert::alphaImage()
{
    QFETCH(QSize, size);
    const QImage pixels = patternImage(size.width(), size.height(), true);
    MagickImagePtr input = magickImage(pixels);
    MagickImagePtr result;
    const MagickConvertOutcome outcome = runConvert(
        recipe("convert input.jpg -channel RGBA -matte -colorspace gray output.jpg"), input.get(), &result);
    QVERIFY(outcome.status);
    const QImage grey = pixelsOf(result.get());
    QCOMPARE(grey.size(), size);
    for (int y = 0; y < size.height(); ++y) {
        for (int x = 0; x < size.width(); ++x) {
            const QRgb pixel = grey.pixel(x, y);
            // Equal red, green and blue make the pixel grey, whatever weights the conversion uses.
            QCOMPARE(qRed(pixel), qGreen(pixel));
            QCOMPARE(qGreen(pixel), qBlue(pixel));
            // Alpha has to come through unchanged, although "-channel RGBA" includes it and -matte
            // switches the channel on.
            QCOMPARE(qAlpha(pixel), qAlpha(pixels.pixel(x, y)));
        }
    }
}

// Computes each result on one thread first and then repeats all the runs side by side, expecting
// equal pixels. No recorder is used here, as its members are filled without a lock.
void TestImConvert::threadsGiveSerialPixels()
{
    const QList<QByteArray> arguments = recipe(kGotham);
    std::vector<MagickImagePtr> inputs;
    QList<QImage> serial;
    for (int i = 0; i < 8; ++i) {
        // Widths run from 120 to 127 and the last argument changes too, so a result that reached
        // the wrong run would differ at least in size.
        inputs.push_back(magickImage(patternImage(120 + i, 90, false, i)));
        MagickImagePtr result;
        QVERIFY(runConvert(arguments, inputs.back().get(), &result).status);
        serial << pixelsOf(result.get());
    }
    // A pool of its own with eight threads lets all runs overlap even where the global pool would
    // allow fewer. It is declared after the inputs and arguments, so on an early return it is
    // destroyed first, and its destructor waits for the runs that still use them.
    QThreadPool pool;
    pool.setMaxThreadCount(8);
    QList<QFuture<QImage>> runs;
    for (int i = 0; i < 8; ++i) {
        // The vector no longer grows at this point, so pointers to its images stay valid during
        // the runs.
        const Magick::Image *input = inputs[size_t(i)].get();
        // The input pointer is captured by value because it differs per round. The argument list
        // is shared by reference, and the runs just read it.
        runs << QtConcurrent::run(&pool, [&arguments, input] {
            MagickImagePtr result;
            runConvert(arguments, input, &result);
            return pixelsOf(result.get());
        });
    }
    // result() waits for its run to end, so the comparison follows the order of the inputs, not
    // the order in which the threads finish.
    for (int i = 0; i < 8; ++i)
        QCOMPARE(runs[i].result(), serial[i]);
}

VELMORA_TEST_MAIN(TestImConvert)
#include "tst_imconvert.moc"
