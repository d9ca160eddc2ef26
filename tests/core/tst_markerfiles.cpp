// Marker files: the restart and crash markers, the graphics-mode markers and the graphics-mode
// query that runs before the application object exists.
#include "LogCapture.h"
#include "TestMain.h"
#include "UserDefaultProbe.h"

#include "core/ApplicationFolders.h"
#include "core/PlatformServices.h"
#include "core/UserDefault.h"
#include "util/Utilities.h"

#include <QDir>
#include <QFile>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <functional>

using namespace velmora::test;

using MarkerExists = std::function<bool()>;
using MarkerSetter = std::function<void(bool)>;
using ModeAction = std::function<void(const QString &openGLFolder)>;
// QFETCH and addColumn move values through QVariant, so each std::function alias must be a
// declared metatype before a data table can hold it.
Q_DECLARE_METATYPE(MarkerExists)
Q_DECLARE_METATYPE(MarkerSetter)
Q_DECLARE_METATYPE(ModeAction)

namespace {

// An unopenable file yields a sentinel instead of an empty array, so a missing marker cannot be
// mistaken for an empty one in a comparison.
QByteArray fileBytes(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<unreadable>");
}

// Creates missing parent folders first, so callers can name nested paths. It has to return void
// because QVERIFY expands to a plain return on failure; the file is flushed and closed when it
// goes out of scope.
void writeFile(const QString &path, const QByteArray &bytes)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

QString openGLFolder()
{
    return appDataDirectory() + "/opengl";
}

// Subfolders are listed too, so a leftover directory shows up in the comparison, and sorting by
// name makes the order predictable. A missing folder also gives an empty list, which is why
// graphicsModeMarkers() checks isDir() separately.
QStringList openGLFolderEntries()
{
    return QDir(openGLFolder()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot, QDir::Name);
}

} // namespace

// Qt Test finds the private slots through the meta-object and pairs each test with the slot of the
// same name plus "_data", so both must be renamed together.
class TestMarkerFiles : public QObject
{
    Q_OBJECT
private slots:
    // Runs before every test function and every data row, so no row sees markers left by the one
    // before.
    void init();

    void restartAndCrashMarkers_data();
    void restartAndCrashMarkers();
    void restartMarkerQueryLogsPath();

    void graphicsModeMarkers_data();
    void graphicsModeMarkers();
    void markerQueryBeforeApplicationObject();
    void markerFolderMatchesDataFolder_data();
    void markerFolderMatchesDataFolder();
    void modeOfApplicationAttributes_data();
    void modeOfApplicationAttributes();
    void dataFolderThatCannotBeCreated();
};

void TestMarkerFiles::init()
{
    // A false result from the removal is accepted as long as the folder does not exist afterwards.
    QVERIFY(removeDirectory(appDataDirectory()) || !QFileInfo::exists(appDataDirectory()));
    ensureDir(appDataDirectory());
}

void TestMarkerFiles::restartAndCrashMarkers_data()
{
    QTest::addColumn<QString>("fileName");
    QTest::addColumn<MarkerExists>("exists");
    QTest::addColumn<MarkerSetter>("set");

    // The explicit wrapping matters: Qt Test checks the streamed type against the column type, and
    // a bare function pointer would not match.
    QTest::newRow("restart marker") << "singleApplication.bin"
                                    << MarkerExists(UserDefault::multipleInstanceMarkerExists)
                                    << MarkerSetter(UserDefault::setMultipleInstanceMarker);
    QTest::newRow("crash marker") << "crashed.bin" << MarkerExists(UserDefault::crashMarkerExists)
                                  << MarkerSetter(UserDefault::setCrashMarker);
}

void TestMarkerFiles::restartAndCrashMarkers()
{
    QFETCH(QString, fileName);
    QFETCH(MarkerExists, exists);
    QFETCH(MarkerSetter, set);
    const QString path = appDataDirectory() + "/" + fileName;

    // clearing an absent marker does nothing
    QVERIFY(!exists());
    set(false);
    // The file is looked up directly, independently of the query under test, so a setter and a
    // query that agreed on a wrong path would still be caught once the marker is set.
    QVERIFY(!QFileInfo::exists(path));

    set(true);
    QVERIFY(exists());
    QCOMPARE(fileBytes(path), QByteArray("asd"));

    // an existing marker is left byte for byte
    writeFile(path, "left by an earlier run\r\n");
    set(true);
    QCOMPARE(fileBytes(path), QByteArray("left by an earlier run\r\n"));

    set(false);
    QVERIFY(!exists());
    QVERIFY(!QFileInfo::exists(path));
}

void TestMarkerFiles::restartMarkerQueryLogsPath()
{
    const QString path = appDataDirectory() + "/singleApplication.bin";
    LogCapture log;
    // Called only for the debug message it logs; the result is irrelevant here.
    UserDefault::multipleInstanceMarkerExists();
    QVERIFY(log.contains(path, QtDebugMsg));
    log.clear();
    UserDefault::crashMarkerExists();
    QVERIFY(!log.contains("crashed.bin"));
}

void TestMarkerFiles::graphicsModeMarkers_data()
{
    QTest::addColumn<ModeAction>("action");
    QTest::addColumn<QStringList>("entries"); // of the "opengl" folder; {"*"} when not compared
    // In the table below 0 is expected whenever forceOpenGL.bin is present at the end and 3 in
    // every other case, including when only the ES or software marker exists.
    QTest::addColumn<int>("mode");

    // The mode is captured by value because the action runs later, in the test function, after
    // this one has returned.
    const auto setMode = [](OpenGLMode mode) {
        return ModeAction([mode](const QString &) { UserDefault::setForcedOpenGLMode(mode); });
    };
    const auto place = [](const QStringList &names) {
        return ModeAction([names](const QString &folder) {
            for (const QString &name : names)
                writeFile(folder + "/" + name, "force");
        });
    };

    QTest::newRow("unset leaves an empty folder") << setMode(OpenGLMode::Unset) << QStringList{} << 3;
    QTest::newRow("desktop") << setMode(OpenGLMode::Desktop) << QStringList{"forceOpenGL.bin"} << 0;
    // Two calls in a row must leave one file: the second has to remove the software marker that
    // the first wrote.
    QTest::newRow("software, then desktop") << ModeAction([](const QString &) {
        UserDefault::setForcedOpenGLMode(OpenGLMode::Software);
        UserDefault::setForcedOpenGLMode(OpenGLMode::Desktop);
    }) << QStringList{"forceOpenGL.bin"} << 0;
    QTest::newRow("desktop, then unset") << ModeAction([](const QString &) {
        UserDefault::setForcedOpenGLMode(OpenGLMode::Desktop);
        UserDefault::setForcedOpenGLMode(OpenGLMode::Unset);
    }) << QStringList{} << 3;
    QTest::newRow("ES is written, not honoured")
        << setMode(OpenGLMode::ES) << QStringList{"forceOpenGLES.bin"} << 3;
    QTest::newRow("software is written, not honoured")
        << setMode(OpenGLMode::Software) << QStringList{"forceOpenGLSoftware.bin"} << 3;
    QTest::newRow("desktop and ES markers")
        << place({"forceOpenGL.bin", "forceOpenGLES.bin"}) << QStringList{"*"} << 0;
    QTest::newRow("only ES marker") << place({"forceOpenGLES.bin"}) << QStringList{"*"} << 3;
    QTest::newRow("only software marker") << place({"forceOpenGLSoftware.bin"}) << QStringList{"*"} << 3;
    // The stale file sits in a subfolder, so the setter passes only if it clears the folder
    // recursively.
    QTest::newRow("other files in the folder are removed") << ModeAction([](const QString &folder) {
        writeFile(folder + "/stale/forceOpenGLES.bin", "force");
        writeFile(folder + "/forceOpenGLSoftware.bin", "force");
        UserDefault::setForcedOpenGLMode(OpenGLMode::Desktop);
    }) << QStringList{"forceOpenGL.bin"} << 0;
    QTest::newRow("no folder") << ModeAction([](const QString &) {}) << QStringList{"*"} << 3;
}

void TestMarkerFiles::graphicsModeMarkers()
{
    QFETCH(ModeAction, action);
    QFETCH(QStringList, entries);
    QFETCH(int, mode);

    action(openGLFolder());
    if (entries != QStringList{"*"}) {
        QVERIFY(QFileInfo(openGLFolder()).isDir());
        QCOMPARE(openGLFolderEntries(), entries);
        for (const QString &entry : entries)
            QCOMPARE(fileBytes(openGLFolder() + "/" + entry), QByteArray("force"));
    }
    // The cast lets the result be compared with the plain int column.
    QCOMPARE(int(UserDefault::forcedOpenGLMode(false)), mode);
}

// The query has to run in a separate process, where it can be made before an application object
// exists. Setting the marker here and reading it there also shows that both processes use the same
// folder.
void TestMarkerFiles::markerQueryBeforeApplicationObject()
{
    UserDefault::setForcedOpenGLMode(OpenGLMode::Desktop);
    ProbeResult probe = runUserDefaultProbe({"gl-markers"});
    QCOMPARE(probe.exitCode, 0);
    // The fallback of -1 matters: a missing key would otherwise read as 0, which is the expected
    // value.
    QCOMPARE(probe.output.value("mode").toInt(-1), 0);

    UserDefault::setForcedOpenGLMode(OpenGLMode::Unset);
    probe = runUserDefaultProbe({"gl-markers"});
    QCOMPARE(probe.output.value("mode").toInt(-1), 3);
}

void TestMarkerFiles::markerFolderMatchesDataFolder_data()
{
    QTest::addColumn<QString>("dataHome"); // "<unset>": removed from the environment
    QTest::addColumn<QString>("home");
    QTest::addColumn<bool>("found");

    const QString root = qEnvironmentVariable("VELMORA_TEST_ROOT");
    QTest::newRow("absolute XDG_DATA_HOME") << root + "/alt-data" << root + "/home" << true;
    QTest::newRow("XDG_DATA_HOME unset") << "<unset>" << root + "/home" << true;
    QTest::newRow("XDG_DATA_HOME empty") << "" << root + "/home" << true;
    QTest::newRow("relative XDG_DATA_HOME") << "relative/data" << root + "/home" << true;
    QTest::newRow("HOME unset") << "<unset>"
                                << "<unset>" << false;
}

// Compares the folder found before the application object exists ("before") with the one used
// afterwards ("after"), then plants a marker there to prove that the early query really reads it.
void TestMarkerFiles::markerFolderMatchesDataFolder()
{
    QFETCH(QString, dataHome);
    QFETCH(QString, home);
    QFETCH(bool, found);

    // Serves as the probe's working directory, so a relative data path resolves inside it and
    // disappears with it.
    QTemporaryDir workingDirectory;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    for (const auto &[name, value] :
         {std::pair<QString, QString>{"XDG_DATA_HOME", dataHome}, {"HOME", home}}) {
        // Removing a variable and setting it to an empty string are different cases, so "<unset>"
        // needs its own marker value while "" is inserted as it is.
        if (value == "<unset>")
            environment.remove(name);
        else
            environment.insert(name, value);
    }

    // ask once without a marker, to learn the folder the writer uses
    ProbeResult probe = runUserDefaultProbe({"marker-folder"}, environment, workingDirectory.path());
    QCOMPARE(probe.exitCode, 0);
    const QString writerFolder = probe.output.value("after").toString();
    QVERIFY(!writerFolder.isEmpty());
    QCOMPARE(probe.output.value("markerBefore").toBool(), false);
    // Without HOME the early lookup is expected to report no folder, so there is no place to plant
    // a marker.
    if (!found) {
        QCOMPARE(probe.output.value("before").toString(), QString());
        return;
    }
    QCOMPARE(probe.output.value("before").toString(), writerFolder);

    // An absolute folder passes through unchanged, while "relative/data" would become a path below
    // the temporary directory, matching what the probe sees.
    const QString absoluteFolder = QDir(workingDirectory.path()).absoluteFilePath(writerFolder);
    writeFile(absoluteFolder + "/forceOpenGL.bin", "force");
    probe = runUserDefaultProbe({"marker-folder"}, environment, workingDirectory.path());
    QCOMPARE(probe.output.value("markerBefore").toBool(), true);
    // Several rows share the same HOME, so a marker left here could break the markerBefore check
    // of a later row.
    QFile::remove(absoluteFolder + "/forceOpenGL.bin");
}

void TestMarkerFiles::modeOfApplicationAttributes_data()
{
    QTest::addColumn<QString>("attribute");
    QTest::addColumn<int>("mode");
    QTest::newRow("desktop OpenGL attribute") << "desktop" << 0;
    QTest::newRow("no attribute") << "none" << 3;
}

void TestMarkerFiles::modeOfApplicationAttributes()
{
    QFETCH(QString, attribute);
    QFETCH(int, mode);
    // the markers do not count for the running application
    UserDefault::setForcedOpenGLMode(attribute == "none" ? OpenGLMode::Desktop : OpenGLMode::Unset);
    const ProbeResult probe = runUserDefaultProbe({"gl-attribute", attribute});
    QCOMPARE(probe.exitCode, 0);
    QCOMPARE(probe.output.value("mode").toInt(-1), mode);
}

void TestMarkerFiles::dataFolderThatCannotBeCreated()
{
    const QString root = qEnvironmentVariable("VELMORA_TEST_ROOT");
    // A regular file in the middle of the path makes directory creation fail even for a privileged
    // user, which removing write permission would not.
    writeFile(root + "/data-blocker", "a regular file");
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert("XDG_DATA_HOME", root + "/data-blocker/data");

    const ProbeResult probe = runUserDefaultProbe({"data-writes"}, environment);
    QCOMPARE(probe.exitCode, 0);
    // The default of true makes a missing key fail the check instead of passing as false.
    QCOMPARE(probe.output.value("multipleInstanceMarker").toBool(true), false);
    QCOMPARE(probe.output.value("crashMarker").toBool(true), false);
    QCOMPARE(probe.output.value("mode").toInt(-1), 3);
    // a token that cannot be protected is not stored in the clear
    QCOMPARE(probe.output.value("storedFacebookToken").toString(), QString());
    QVERIFY(!probe.standardError.contains("blocked-token"));
    // An empty stored token could also mean a missing key, so this message confirms that the
    // refusal happened; it names the setting and not its value.
    QVERIFY(probe.standardError.contains("\"facebookToken\" not stored"));
}

VELMORA_TEST_MAIN(TestMarkerFiles)
#include "tst_markerfiles.moc"
