// The registration of the built-in fonts: font files of a folder are registered, a file the font
// database refuses is logged and skipped, other files are ignored.
#include "LogCapture.h"
#include "TestMain.h"

#include "util/BuiltInFonts.h"

#include <QFontDatabase>
#include <QTemporaryDir>

using velmora::test::LogCapture;

class TestBuiltInFonts : public QObject
{
    Q_OBJECT
private slots:
    void registersFontFilesAndLogsRefusals();
    void builtInFolderRegistersWithoutRefusals();
};

void TestBuiltInFonts::registersFontFilesAndLogsRefusals()
{
    QTemporaryDir folder;
    QVERIFY(folder.isValid());
    QVERIFY(QFile::copy("/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf", folder.filePath("good.ttf")));
    for (const char *name : {"broken.otf", "notes.txt"}) {
        QFile file(folder.filePath(name));
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("not a font");
    }
    const int familiesBefore = QFontDatabase::families().size();
    LogCapture log;
    registerFontFolder(folder.path());
    QStringList lines = log.texts();
    QCOMPARE(lines.size(), 3);
    QCOMPARE(lines[0], QStringLiteral("Initializing fonts"));
    QCOMPARE(lines[1], "not added font " + folder.filePath("broken.otf"));
    QCOMPARE(lines[2], QStringLiteral("fonts loading finished"));
    QCOMPARE(log.lines()[1].type, QtWarningMsg);
    QVERIFY(QFontDatabase::families().contains(QStringLiteral("DejaVu Sans")));
    QVERIFY(QFontDatabase::families().size() >= familiesBefore);
}

void TestBuiltInFonts::builtInFolderRegistersWithoutRefusals()
{
    LogCapture log;
    initializeFonts();
    QCOMPARE(log.texts().first(), QStringLiteral("Initializing fonts"));
    QCOMPARE(log.texts().last(), QStringLiteral("fonts loading finished"));
    QCOMPARE(log.countContaining(QStringLiteral("not added font")), 0);
}

VELMORA_TEST_MAIN(TestBuiltInFonts)
#include "tst_builtinfonts.moc"
