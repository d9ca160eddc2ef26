// The ImageMagick set-up that loading the module makes: below the interpreter's own checks, the
// library writes, reads and starts nothing, keeps the installed limits, and spills pixels only
// into its own temporary folder.
#include "TestMain.h"

#include "MagickFixtures.h"
#include "MagickLimits.h"

#include <Magick++.h>

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

using namespace velmora::test;

namespace {

// Drives ImageMagick below the interpreter, by direct MagickCore calls, and also through the
// module's own runConvert and importPixels. initTestCase loads the module first, because the
// refusals and limits under test come with it. The refusal tests send options through mogrify and
// then search the Record, which owns the library's exception list, for a PolicyError. The spill
// test lowers resource limits that hold for the whole process and puts them back, since later
// tests share them.
struct Record
{
    MagickCore::ExceptionInfo *exception = MagickCore::AcquireExceptionInfo();
    ~Record() { MagickCore::DestroyExceptionInfo(exception); }

    bool holds(int severity) const
    {
        auto *reports = static_cast<MagickCore::LinkedListInfo *>(exception->exceptions);
        // The list keeps its own read position, so without the reset a second call would start
        // where the last one stopped. One run can leave several reports, hence the walk through
        // all of them.
        MagickCore::ResetLinkedListIterator(reports);
        while (auto *entry = static_cast<const MagickCore::ExceptionInfo *>(
                   MagickCore::GetNextValueInLinkedList(reports)))
            if (int(entry->severity) == severity)
                return true;
        return false;
    }
};

// Hands `options` straight to the library's option processing on a copy of a small image.
void mogrify(const QList<QByteArray> &options, Record &record)
{
    MagickImagePtr source = magickImage(patternImage(8, 6));
    QVERIFY(source);
    // A size of 0 by 0 keeps the source's size. The options work on a list that the library may
    // replace through &images, so it gets a copy; whatever the list holds afterwards is freed
    // below, while the source stays with its MagickImagePtr.
    MagickCore::Image *images =
        MagickCore::CloneImage(source->constImage(), 0, 0, MagickCore::MagickTrue, record.exception);
    QVERIFY(images);
    std::vector<const char *> elements;
    for (const QByteArray &option : options)
        elements.push_back(option.constData());
    MagickCore::ImageInfo *settings = MagickCore::AcquireImageInfo();
    MagickCore::MogrifyImages(settings, MagickCore::MagickTrue, int(elements.size()), elements.data(),
                              &images, record.exception);
    MagickCore::DestroyImageInfo(settings);
    MagickCore::DestroyImageList(images);
}

QStringList entries(const QString &folder)
{
    return QDir(folder).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden);
}

} // namespace

class TestMagickPolicy : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();

    void writeCreatesNoFile();
    void filesAreNotRead_data();
    void filesAreNotRead();
    void showStartsNoProgram();
    void installedLimitsStay();
    void pixelsSpillIntoTheTemporaryFolder();
    void importWithoutRoomFails();
    void recipeWithoutRoomReportsTheCache();

private:
    QTemporaryDir mFolder;
    QString mPicture;
};

void TestMagickPolicy::initTestCase()
{
    QVERIFY(MagickModuleLoader::module());
    QVERIFY(mFolder.isValid());
    mPicture = mFolder.filePath(QStringLiteral("picture.png"));
    // Qt writes this picture, not ImageMagick, so a readable file exists although the library
    // itself may write none.
    QVERIFY(patternImage(4, 4).save(mPicture));
}

void TestMagickPolicy::writeCreatesNoFile()
{
    const QString target = mFolder.filePath(QStringLiteral("x.png"));
    Record record;
    mogrify({"-write", QFile::encodeName(target)}, record);
    QVERIFY(!QFile::exists(target));
    // A missing file alone could have another cause; the PolicyError ties it to the policy.
    QVERIFY(record.holds(MagickCore::PolicyError));
}

void TestMagickPolicy::filesAreNotRead_data()
{
    QTest::addColumn<QList<QByteArray>>("options"); // %1: a picture that the library could read
    QTest::newRow("fill pattern") << QList<QByteArray>{"-fill", "%1", "-colorize", "50"};
    QTest::newRow("draw image") << QList<QByteArray>{"-draw", "image over 0,0 0,0 '%1'"};
    QTest::newRow("draw from file") << QList<QByteArray>{"-draw", "@%1"};
}

void TestMagickPolicy::filesAreNotRead()
{
    QFETCH(QList<QByteArray>, options);
    // The rows carry %1 in place of the path, which belongs to this run's temporary folder. The
    // file really exists, so the refusal cannot be taken for a failed search.
    for (QByteArray &option : options)
        option.replace("%1", QFile::encodeName(mPicture));
    Record record;
    mogrify(options, record);
    QVERIFY(record.holds(MagickCore::PolicyError));
}

void TestMagickPolicy::showStartsNoProgram()
{
    QTemporaryDir programs;
    const QString marker = programs.filePath(QStringLiteral("started"));
    const QString display = programs.filePath(QStringLiteral("display"));
    QFile script(display);
    QVERIFY(script.open(QIODevice::WriteOnly));
    script.write("#!/bin/sh\ntouch '" + QFile::encodeName(marker) + "'\n");
    script.close();
    QVERIFY(script.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));
    const QByteArray path = qgetenv("PATH");
    // The folder goes in front, so that a search for display finds the script before an installed
    // program of that name.
    qputenv("PATH", QFile::encodeName(programs.path()) + ':' + path);

    Record record;
    mogrify({"-write", "show:"}, record);
    // A program started in the background may need a moment to leave its marker.
    QTest::qWait(300);
    // Put back before the checks, since a failing QVERIFY returns at once and would leave the
    // changed PATH to later tests.
    qputenv("PATH", path);
    QVERIFY(!QFile::exists(marker));
    QVERIFY(record.holds(MagickCore::PolicyError));
    // The stand-in works: started, it leaves its marker.
    QCOMPARE(QProcess::execute(display, {}), 0);
    QVERIFY(QFile::exists(marker));
}

void TestMagickPolicy::installedLimitsStay()
{
    QCOMPARE(quint64(MagickCore::GetMagickResourceLimit(MagickCore::WidthResource)), quint64(16000));
    QCOMPARE(quint64(MagickCore::GetMagickResourceLimit(MagickCore::ThreadResource)), quint64(1));
}

void TestMagickPolicy::pixelsSpillIntoTheTemporaryFolder()
{
    const QString folder =
        QFile::decodeName(QByteArray::fromStdString(MagickModuleLoader::temporaryFolder()));
    QVERIFY(!folder.isEmpty());
    QVERIFY(folder.startsWith(QDir::tempPath()));
    QVERIFY(entries(folder).isEmpty());
    const auto memory = MagickCore::GetMagickResourceLimit(MagickCore::MemoryResource);
    const auto map = MagickCore::GetMagickResourceLimit(MagickCore::MapResource);
    // Both limits drop to 1 << 20 = 1,048,576 bytes. The picture has 1,000,000 pixels, so even
    // three channels of one byte need 3,000,000 bytes, too many for memory or for mapping, and the
    // pixels have to go to disk.
    MagickCore::SetMagickResourceLimit(MagickCore::MemoryResource, 1 << 20);
    MagickCore::SetMagickResourceLimit(MagickCore::MapResource, 1 << 20);
    {
        MagickImagePtr input = magickImage(patternImage(1000, 1000));
        QVERIFY(input);
        MagickImagePtr result;
        const MagickConvertOutcome outcome =
            runConvert({"input.jpg", "-modulate", "120,10,100", "out"}, input.get(), &result);
        QVERIFY(outcome.status);
        QCOMPARE(pixelsOf(result.get()).size(), QSize(1000, 1000));
        QVERIFY(!entries(folder).isEmpty());
    }
    MagickCore::SetMagickResourceLimit(MagickCore::MemoryResource, memory);
    MagickCore::SetMagickResourceLimit(MagickCore::MapResource, map);
    // The inner block has ended, so input and result are destroyed and their spill files must be
    // gone with them.
    QCOMPARE(entries(folder), QStringList());
}

void TestMagickPolicy::importWithoutRoomFails()
{
    const QImage pixels = patternImage(200, 100);
    const MagickModule *magick = MagickModuleLoader::module();
    MagickImagePtr image(magick->newImage(nullptr));
    std::string error;
    bool imported = false;
    {
        // Begins after the empty image exists and ends before the checks, so that the shortage
        // falls on importPixels.
        NoRoomForPixels noRoom;
        imported = magick->importPixels(image.get(), 200, 100, pixels.constBits(), false, &error);
    }
    QVERIFY(!imported);
    QVERIFY(!error.empty());
}

void TestMagickPolicy::recipeWithoutRoomReportsTheCache()
{
    // The copy of the input shares its pixels; the operator finds no room for its own. The
    // interpreter still hands an image back, so its callers look at the record.
    MagickImagePtr input = magickImage(patternImage(300, 200));
    MagickImagePtr result;
    MagickConvertOutcome outcome;
    {
        NoRoomForPixels noRoom;
        outcome = runConvert({"input.jpg", "-modulate", "120,10,100", "out"}, input.get(), &result);
    }
    QVERIFY(outcome.status);
    QVERIFY(result);
    QCOMPARE(outcome.report.severity, int(MagickCore::CacheError));
    // The expected text is asked of the library, so the check follows its wording and locale.
    QCOMPARE(
        QByteArray::fromStdString(outcome.report.reason),
        QByteArray(MagickCore::GetLocaleExceptionMessage(MagickCore::CacheError, "CacheResourcesExhausted")));
}

VELMORA_TEST_MAIN(TestMagickPolicy)
#include "tst_magickpolicy.moc"
