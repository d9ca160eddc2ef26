// The real program, started headless with folders of its own per case: the switches ("-reset",
// "-exportConfigs=", graphics), the first log line, identity and set-up, the translators' order,
// the crash reporter's record, the hand-over of file arguments to a running instance and the
// restart by exit code.
#include "TestMain.h"

#include "ProgramFixture.h"
#include "StandInHttpServer.h"
#include "core/QtLocalPeer.h"
#include "model/ProductManager.h"
#include "util/ConfigExport.h"
#include "util/LocalisationUtilities.h"

#include <QDir>
#include <QDirIterator>
#include <QDomDocument>
#include <QElapsedTimer>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLocalServer>
#include <QProcess>
#include <QRegularExpression>
#include <QSettings>
#include <QStandardPaths>
#include <QTcpServer>
#include <QTemporaryDir>
#include <QThread>
#include <QTranslator>

#include <functional>
#include <memory>

#include <csignal>
#include <sys/types.h>

namespace {

// The rows below pick these by index: 0 for no graphics switch, 1 for desktop OpenGL, 2 for
// "-opengles", 3 for "-openglsw". They are compared as whole lines with the log, so the spelling
// here has to match the program's output character for character.
const QStringList kGraphicsLines = {
    "Using standard opengl", "Using open gl",
    "Wantend opengl ES. That is not valid anymore in QT6. Switch so unset mode",
    "Wanted software GL. Software GL is causing some trouble on Windows and MacOS"};

// An upper bound only: waitFor polls every 50 ms and returns as soon as its condition holds, so a
// quick restart does not pay for the long limit. It is four times waitFor's default of 15000 ms.
constexpr int kRestartWaitMs = 60000;

// An XML text with every element's attributes in name order, for comparisons.
QString canonicalElement(const QDomElement &element)
{
    // Attributes become "name=value" strings and are sorted, so <a y="2" x="1"> and <a x="1"
    // y="2"> both give "<a x=1 y=2>" plus content and end tag. Values are neither quoted nor
    // escaped again: the result serves for comparison and is not meant to be parsed.
    QStringList attributes;
    const QDomNamedNodeMap map = element.attributes();
    for (int i = 0; i < map.count(); ++i)
        attributes.append(map.item(i).nodeName() + "=" + map.item(i).nodeValue());
    attributes.sort();
    QString text = "<" + element.tagName() + " " + attributes.join(' ') + ">";
    // Children keep their document order, so swapped elements still count as a difference; the
    // attribute order alone is levelled out. Nodes that are not elements add their plain value.
    for (QDomNode child = element.firstChild(); !child.isNull(); child = child.nextSibling())
        text += child.isElement() ? canonicalElement(child.toElement()) : child.nodeValue();
    return text + "</" + element.tagName() + ">";
}

QString canonicalXml(const QByteArray &data)
{
    QDomDocument document;
    // The fixed text can not be mistaken for a document's canonical form, since that begins with
    // "<". A broken export therefore shows up as a readable mismatch against the expected XML.
    if (!document.setContent(data))
        return QStringLiteral("unreadable");
    return canonicalElement(document.documentElement());
}

QStringList loadingLines(const QStringList &lines)
{
    QStringList found;
    for (const QString &line : lines) {
        // "Loading translator " is 19 characters long, so mid(19) leaves the bare path: "Loading
        // translator :/translations/qt_de.qm" gives ":/translations/qt_de.qm". Log order and
        // repeated lines are kept, which lets the caller check the order of loading.
        if (line.startsWith("Loading translator "))
            found << line.mid(19);
    }
    return found;
}

} // namespace

// Qt Test calls each private slot as a test and takes its rows from the slot of the same name
// ending in "_data". Each test function makes a fresh ProgramFolders, so no settings, logs or
// markers pass from one row to the next. Two tests also take the single-instance guard in this
// process's own runtime folder and have to give it up by the time they return.
class TestProgramEntry : public QObject
{
    Q_OBJECT
private slots:
    void resetAndEmptyExportPath_data();
    void resetAndEmptyExportPath();
    void lastExportPathIsHandedToController();
    void exportRunWritesTheFourFilesAndQuits();
    void firstLogLineNamesGraphicsMode_data();
    void firstLogLineNamesGraphicsMode();
    void installationProblemsReachTheLog_data();
    void installationProblemsReachTheLog();
    void identityAndSetUp();
    void translatorsLoadInOrder_data();
    void translatorsLoadInOrder();
    void crashReporterReceivesOptionsInOrder_data();
    void crashReporterReceivesOptionsInOrder();
    void secondStartHandsOverFiles();
    void handOverWithoutAnswerFails();
    void restartedInstanceTakesOverGuard();
    void restartByExitCode_data();
    void restartByExitCode();
};

void TestProgramEntry::resetAndEmptyExportPath_data()
{
    // The rows pin that the arguments are judged from left to right and that the first deciding
    // one wins: "-reset" before an empty export path ends with 0, the same two swapped end with 2.
    // File names and graphics switches ahead of them change nothing, and an earlier good path does
    // not make up for a later empty one.
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<int>("exitCode");
    QTest::newRow("-reset") << QStringList{"-reset"} << 0;
    QTest::newRow("-reset after files") << QStringList{"a.velmora", "-opengl", "-reset"} << 0;
    QTest::newRow("-reset before an empty export") << QStringList{"-reset", "-exportConfigs="} << 0;
    QTest::newRow("empty export before -reset") << QStringList{"-exportConfigs=", "-reset"} << 2;
    QTest::newRow("empty export") << QStringList{"b.velmora", "-exportConfigs="} << 2;
    QTest::newRow("empty export after a good one")
        << QStringList{"-exportConfigs=/a", "-exportConfigs="} << 2;
}

void TestProgramEntry::resetAndEmptyExportPath()
{
    QFETCH(QStringList, arguments);
    QFETCH(int, exitCode);
    ProgramFolders folders;
    const Result result = run(folders, arguments);
    QCOMPARE(result.exitCode, exitCode);
    // Checked in both directions: the message must appear for exit code 2 and must be absent for
    // 0, so a reset that also complains about the path fails here.
    QCOMPARE(result.standardError.contains("No path given for exportConfigs"), exitCode == 2);
    // no log file, no settings, no lock: nothing at all
    QCOMPARE(folders.entries(), QStringList());
}

void TestProgramEntry::lastExportPathIsHandedToController()
{
    ProgramFolders folders;
    // Two export paths with a file name between them: the later path has to replace the earlier
    // one, and "f1" must still be collected as a file. What was passed on is read from the run
    // record, not from exported files.
    const Result result =
        run(folders, {"-exportConfigs=" + folders.path("a"), "f1", "-exportConfigs=" + folders.path("b")},
            {{"VELMORA_TEST_QUIT_AFTER_MS", "0"}, {"VELMORA_TEST_RUN_RECORD", folders.runRecordPath()}});
    QCOMPARE(result.exitCode, 0);
    const QJsonObject record = folders.runRecord();
    QCOMPARE(record.value("exportPath").toString(), folders.path("b"));
    QCOMPARE(record.value("files").toString(), QStringLiteral("f1"));
}

void TestProgramEntry::exportRunWritesTheFourFilesAndQuits()
{
    ProgramFolders folders;
    // The update server is a closed loopback port: the catalogue is the built-in one.
    QFile builtIn(QStringLiteral(":/config/installation.ini"));
    // The built-in configuration serves as the base, so that everything except the service host
    // and the appended network section stays as the program ships it.
    QVERIFY(builtIn.open(QIODevice::ReadOnly));
    QString configuration = QString::fromUtf8(builtIn.readAll());
    // The pattern stops at the line end, so only the value of this one key is replaced and the
    // lines after it survive.
    configuration.replace(
        QRegularExpression("serviceHostUrl = [^\\n]*"),
        QStringLiteral("serviceHostUrl = http://127.0.0.1:%1").arg(velmora::test::unusedLoopbackPort()));
    configuration += QStringLiteral("\n[network]\ntransferTimeoutMs = 2000\n");
    const QString configurationPath = folders.path("installation.ini");
    {
        // The inner block closes the file, and so flushes it, before the program is started and
        // reads it.
        QFile file(configurationPath);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(configuration.toUtf8());
    }
    // ProgramFolders creates "tmp" but neither "export" nor "configs" below it, so the export has
    // to create both levels by itself.
    const QString exportFolder = folders.path("tmp/export/configs");
    // No VELMORA_TEST_QUIT_AFTER_MS here: the export run has to end on its own. If it does not
    // within 60000 ms, runProgram kills it and leaves the exit code at -1, which fails the next
    // check.
    const Result result = run(folders, {"-exportConfigs=" + exportFolder},
                              {{"VELMORA_INSTALLATION_CONFIG", configurationPath},
                               {"VELMORA_TEST_RUN_RECORD", folders.runRecordPath()}},
                              60000);
    QCOMPARE(result.exitCode, 0);
    QCOMPARE(folders.runRecord().value("exportPath").toString(), exportFolder);
    // A missing key would also read as false; the export path compared just before shows that the
    // record was really written.
    QVERIFY(!folders.runRecord().value("mainWindowVisible").toBool());

    // The same export in this process, in the program's language (English for this locale).
    QTranslator translator;
    // Translator and language code are set before the products are loaded, so that texts taken up
    // while loading, grouping or exporting are in the same language as those of the started
    // program.
    QVERIFY(translator.load(QStringLiteral(":/translations/Orvane_en.qm")));
    QCoreApplication::installTranslator(&translator);
    LocalisationUtilities::setCurrentLanguageCodeForTesting(QStringLiteral("en"));
    ProductManager *manager = ProductManager::instance();
    manager->loadProducts();
    manager->buildGroups();
    // The expected files are produced by calling exportConfigs directly, so the test follows
    // changes of the catalogue without stored reference files. It proves that the switch gives the
    // same result as the function, not that the content itself is right.
    QTemporaryDir direct;
    exportConfigs(direct.path());
    for (const char *name :
         {"priceupdate.xml", "webview_config_allvalues.json", "presta.json", "product_links.html"}) {
        QFile exported(exportFolder + QLatin1Char('/') + QLatin1String(name));
        QVERIFY2(exported.open(QIODevice::ReadOnly), name);
        QFile expected(direct.filePath(QLatin1String(name)));
        QVERIFY(expected.open(QIODevice::ReadOnly));
        const QByteArray bytes = exported.readAll();
        // Without this check two empty files would compare as equal and the case would pass with
        // nothing exported.
        QVERIFY2(!bytes.isEmpty(), name);
        // The XML writer's attribute order carries no meaning and differs between processes.
        if (QByteArray(name).endsWith(".xml"))
            QCOMPARE(canonicalXml(bytes), canonicalXml(expected.readAll()));
        else
            QVERIFY2(bytes == expected.readAll(), name);
    }
    // The translator and the ProductManager singleton belong to the whole test process; both are
    // put back so that later tests do not start with this catalogue and language.
    QCoreApplication::removeTranslator(&translator);
    manager->resetForTesting();
}

void TestProgramEntry::firstLogLineNamesGraphicsMode_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<bool>("marker");
    QTest::addColumn<QString>("firstLine");
    QTest::addColumn<bool>("desktopOpenGL");
    // Besides the single switches, the rows fix two rules: of "-opengl" and "-opengles" the later
    // one decides, and the marker file wins over "-openglsw". The last column is true exactly
    // where the line "Using open gl" is expected, so log and actual setting can not drift apart
    // unnoticed.
    QTest::newRow("none") << QStringList() << false << kGraphicsLines[0] << false;
    QTest::newRow("marker") << QStringList() << true << kGraphicsLines[1] << true;
    QTest::newRow("-opengl -opengles")
        << QStringList{"-opengl", "-opengles"} << false << kGraphicsLines[2] << false;
    QTest::newRow("-openglsw") << QStringList{"-openglsw"} << false << kGraphicsLines[3] << false;
    QTest::newRow("-openglsw, marker") << QStringList{"-openglsw"} << true << kGraphicsLines[1] << true;
    QTest::newRow("-opengles -opengl")
        << QStringList{"-opengles", "-opengl"} << false << kGraphicsLines[1] << true;
}

void TestProgramEntry::firstLogLineNamesGraphicsMode()
{
    QFETCH(QStringList, arguments);
    QFETCH(bool, marker);
    QFETCH(QString, firstLine);
    QFETCH(bool, desktopOpenGL);
    ProgramFolders folders;
    if (marker) {
        // QFile does not create missing folders, hence mkpath first. Opening for writing is enough
        // to create the marker; it stays empty, so its mere existence has to switch the mode.
        QDir().mkpath(folders.dataFolder() + "/opengl");
        QFile file(folders.dataFolder() + "/opengl/forceOpenGL.bin");
        QVERIFY(file.open(QIODevice::WriteOnly));
    }
    const Result result =
        run(folders, arguments,
            {{"VELMORA_TEST_QUIT_AFTER_MS", "0"}, {"VELMORA_TEST_RUN_RECORD", folders.runRecordPath()}});
    QCOMPARE(result.exitCode, 0);
    const QStringList lines = folders.logLines();
    // Has to come before lines.first(), which must not be called on an empty list. logLines
    // returns an empty list when the log can not be opened.
    QVERIFY(!lines.isEmpty());
    QCOMPARE(lines.first(), firstLine);
    QCOMPARE(folders.runRecord().value("useDesktopOpenGL").toBool(), desktopOpenGL);
}

void TestProgramEntry::installationProblemsReachTheLog_data()
{
    // The file's text; none: no file at that path.
    QTest::addColumn<QByteArray>("configuration");
    QTest::addColumn<QString>("logged");
    // The default-constructed QByteArray is null, not merely empty, and that is what tells the
    // test to write no file. The second column is a fragment to be found within a log line, since
    // the full messages can carry more text.
    QTest::newRow("missing file")
        << QByteArray() << "InstallationConfig::fromFile - can not read the installation configuration";
    QTest::newRow("refused host") << QByteArray("[hosts]\nserviceHostUrl = http://example.invalid\n")
                                  << "InstallationConfig::checkHosts - hosts/serviceHostUrl refused:";
    QTest::newRow("malformed line") << QByteArray("[hosts]\nno value on this line\n")
                                    << "is malformed and ignored";
}

// The installation settings are read before the log opens: what they report still reaches it,
// after its first line.
void TestProgramEntry::installationProblemsReachTheLog()
{
    QFETCH(QByteArray, configuration);
    QFETCH(QString, logged);
    ProgramFolders folders;
    const QString config = folders.path("tmp/installation.ini");
    // The variable VELMORA_INSTALLATION_CONFIG names this path in each row; for the null row
    // nothing exists there, which produces the case of the missing file.
    if (!configuration.isNull()) {
        QFile file(config);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(configuration);
    }
    const Result result =
        run(folders, {}, {{"VELMORA_TEST_QUIT_AFTER_MS", "0"}, {"VELMORA_INSTALLATION_CONFIG", config}});
    QCOMPARE(result.exitCode, 0);
    const QStringList lines = folders.logLines();
    QVERIFY(!lines.isEmpty());
    // A bad configuration must neither stop the start nor push its report ahead of the graphics
    // line, which stays first as in a run without problems.
    QCOMPARE(lines.first(), kGraphicsLines[0]);
    bool found = false;
    for (const QString &line : lines)
        found = found || line.contains(logged);
    QVERIFY2(found, qPrintable(lines.join(QLatin1Char('\n'))));
}

void TestProgramEntry::identityAndSetUp()
{
    ProgramFolders folders;
    // "-y" is a switch the program does not know as a file: it has to stay in the recorded
    // arguments but be left out of the file list, which joins the two others with "|".
    const QStringList arguments{"x1.velmora", "-y", "x2.velmora"};
    const Result result =
        run(folders, arguments,
            {{"VELMORA_TEST_QUIT_AFTER_MS", "0"}, {"VELMORA_TEST_RUN_RECORD", folders.runRecordPath()}});
    QCOMPARE(result.exitCode, 0);
    const QJsonObject record = folders.runRecord();
    // nothing added: QT_QPA_PLATFORM decides the plugin
    QStringList seen;
    for (const QJsonValue &value : record.value("arguments").toArray())
        seen << value.toString();
    // The first recorded argument is the program itself, so the comparison starts at index 1.
    QCOMPARE(seen.mid(1), arguments);
    QCOMPARE(record.value("platformName").toString(), QStringLiteral("offscreen"));
    QCOMPARE(record.value("files").toString(), QStringLiteral("x1.velmora|x2.velmora"));
    QCOMPARE(record.value("applicationVersion").toString(), QStringLiteral("6.0.3"));
    QCOMPARE(record.value("organizationName").toString(), QStringLiteral("Velmora"));
    QCOMPARE(record.value("applicationName").toString(), QStringLiteral("Velmora"));
    QCOMPARE(record.value("organizationDomain").toString(), QStringLiteral("velmora-development.localhost"));
    QCOMPARE(record.value("pixmapCacheLimit").toInt(), 153600);
    QCOMPARE(record.value("disableShaderDiskCache").toBool(), true);
    QCOMPARE(record.value("synthesizeTouchForUnhandledMouseEvents").toBool(), false);
    QCOMPARE(record.value("inactiveHighlightEqualsActive").toBool(), true);
    const int maximum = record.value("maxThreadCount").toInt();
    // Compared as a ratio because the ideal count depends on the machine: with 8 ideal threads the
    // maximum has to be 16. The same number is then looked for in the log.
    QCOMPARE(maximum, 2 * record.value("idealThreadCount").toInt());

    const QStringList lines = folders.logLines();
    QVERIFY(lines.contains("Setting max thread count to " + QString::number(maximum)));
    const int start = lines.indexOf("Start setup of App");
    const int fonts = lines.indexOf("Initializing fonts");
    const int fontsDone = lines.indexOf("fonts loading finished");
    const int sentry = lines.indexOf("Setup Sentry");
    const int finished = lines.indexOf("Finished setup of App");
    // indexOf gives -1 for a missing line. As start must be above 0 and each later index above the
    // one before, a single missing line breaks the chain, so this checks presence and order
    // together. Index 0 is ruled out because the graphics line comes first.
    QVERIFY2(start > 0 && start < fonts && fonts < fontsDone && fontsDone < sentry && sentry < finished,
             qPrintable(lines.join('\n')));
}

void TestProgramEntry::translatorsLoadInOrder_data()
{
    QTest::addColumn<QString>("locale");
    QTest::addColumn<QString>("storedLanguage");
    QTest::addColumn<QStringList>("downloaded");
    QTest::addColumn<QStringList>("loaded");
    QTest::addColumn<QString>("debugLine");
    // Two of the three names fit German, but just one may be loaded, ahead of the built-in files.
    // The files are created with b_de.qm first and A_xde.qm is still expected, so the order of
    // creation must not decide.
    QTest::newRow("de with downloaded files")
        << "de_DE.UTF-8"
        << "" << QStringList{"b_de.qm", "A_xde.qm", "c_fr.qm"}
        << QStringList{"<downloaded>/A_xde.qm", ":/translations/qt_de.qm", ":/translations/Orvane_de.qm"}
        << "";
    QTest::newRow("fr, downloaded folder without French")
        << "fr_FR.UTF-8"
        << "" << QStringList{"b_de.qm"}
        << QStringList{":/translations/qt_fr.qm", ":/translations/Orvane_fr.qm"} << "";
    // The list holds the attempts that are logged, not the successes: qt_en.qm is listed although
    // it can not be loaded. That failure is expected as a debug line on standard error only.
    QTest::newRow("en") << "en_GB.UTF-8"
                        << "" << QStringList()
                        << QStringList{":/translations/qt_en.qm", ":/translations/Orvane_en.qm"}
                        << "D: can not load translator :/translations/qt_en.qm";
    // The stored language differs from the locale: with "it" stored, the Qt file for English is no
    // longer tried and just the program's English texts are loaded.
    QTest::newRow("it stored") << "en_GB.UTF-8"
                               << "it" << QStringList() << QStringList{":/translations/Orvane_en.qm"} << "";
}

void TestProgramEntry::translatorsLoadInOrder()
{
    QFETCH(QString, locale);
    QFETCH(QString, storedLanguage);
    QFETCH(QStringList, downloaded);
    QFETCH(QStringList, loaded);
    QFETCH(QString, debugLine);
    ProgramFolders folders;
    const QString downloadFolder = folders.dataFolder() + "/productupdate_2_0/translations";
    // An empty list leaves the download folder out altogether, which covers the case of a missing
    // folder.
    if (!downloaded.isEmpty()) {
        QVERIFY(QDir().mkpath(downloadFolder));
        for (const QString &name : downloaded) {
            // The files stay empty. That is enough, since the test reads which paths are tried and
            // not what they translate.
            QFile file(downloadFolder + '/' + name);
            QVERIFY(file.open(QIODevice::WriteOnly));
        }
    }
    if (!storedLanguage.isEmpty()) {
        // Written and synced before the program starts, because the other process sees only what
        // is on disk.
        QSettings settings(folders.settingsFile(), QSettings::IniFormat);
        settings.setValue("userLanguage", storedLanguage);
        settings.sync();
    }
    // run inserts these variables after those of ProgramFolders, so this LC_ALL replaces the
    // default en_US.UTF-8.
    const Result result = run(folders, {}, {{"VELMORA_TEST_QUIT_AFTER_MS", "0"}, {"LC_ALL", locale}});
    QCOMPARE(result.exitCode, 0);
    // The temporary root is different for each row and unknown to the data function, so the rows
    // carry a placeholder that is filled in here.
    loaded.replaceInStrings("<downloaded>", downloadFolder);
    QCOMPARE(loadingLines(folders.logLines()), loaded);
    if (!debugLine.isEmpty())
        QVERIFY2(result.standardError.contains(debugLine), qPrintable(result.standardError));
    // a missing or unmatched downloaded folder logs nothing
    QCOMPARE(folders.logLines().filter("can not load").size(), 0);
}

void TestProgramEntry::crashReporterReceivesOptionsInOrder_data()
{
    QTest::addColumn<bool>("withAddress");
    QTest::newRow("address") << true;
    QTest::newRow("empty address") << false;
}

void TestProgramEntry::crashReporterReceivesOptionsInOrder()
{
    QFETCH(bool, withAddress);
    ProgramFolders folders;
    // the address names a loopback server of this test, which must see no connection
    QTcpServer server;
    // Without a port argument the system picks a free one; serverPort then supplies it for the
    // address.
    QVERIFY(server.listen(QHostAddress::LocalHost));
    const QString dsn = withAddress ? QStringLiteral("http://0123456789abcdef0123456789abcdef@127.0.0.1:%1/7")
                                          .arg(server.serverPort())
                                    : QString();
    const QString config = folders.path("tmp/installation.ini");
    {
        QFile file(config);
        QVERIFY(file.open(QIODevice::WriteOnly));
        // The key is written even when the address is empty, so the second row tests an empty
        // setting and not an absent one.
        file.write("[hosts]\norganizationDomain = velmora-test.localhost\n[credentials]\ncrashReportDsn = " +
                   dsn.toUtf8() + "\n");
    }
    const QString recordPath = folders.path("tmp/crash-record.json");
    const Result result = run(folders, {},
                              {{"VELMORA_TEST_QUIT_AFTER_MS", "0"},
                               {"VELMORA_INSTALLATION_CONFIG", config},
                               {"VELMORA_TEST_CRASH_REPORTER_RECORD", recordPath}});
    QCOMPARE(result.exitCode, 0);
    QFile file(recordPath);
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QJsonObject record = QJsonDocument::fromJson(file.readAll()).object();

    QStringList operations;
    for (const QJsonValue &value : record.value("operations").toArray())
        operations << value.toString();
    // The whole list is compared, so an added, dropped or moved call fails. It is the same for
    // both rows: an empty address still goes through all the calls, and the difference shows only
    // in "started" and in the database folder.
    QCOMPARE(operations,
             QStringList({"optionsNew", "optionsSetDsn", "optionsSetRelease", "optionsSetHandlerPath",
                          "optionsSetDatabasePath", "optionsAddAttachment", "init", "setLevel",
                          "valueNewObject", "valueNewString", "valueSetByKey", "setUser"}));
    QCOMPARE(record.value("dsn").toString(), dsn);
    QCOMPARE(record.value("release").toString(), QStringLiteral("6.0.3"));
    // The handler is expected next to the program's binary, as an absolute path that does not
    // depend on the working folder.
    QCOMPARE(record.value("handlerPath").toString(),
             QFileInfo(kProgram).absolutePath() + "/crashpad_handler");
    const QString database = folders.dataFolder() + "/sentry-db";
    QCOMPARE(record.value("databasePath").toString(), database);
    QCOMPARE(record.value("attachments").toArray(), QJsonArray({folders.logFile()}));
    QCOMPARE(record.value("level").toInt(), -1);
    // The folders start out empty, so this id was created during the run. Comparing the stored
    // value with the reported one shows that the id sent is the one later starts will find.
    const QString stored =
        QSettings(folders.settingsFile(), QSettings::IniFormat).value("sentryUserId").toString();
    QVERIFY(!stored.isEmpty());
    QCOMPARE(record.value("user").toObject(), QJsonObject({{"id", stored}}));

    QCOMPARE(record.value("started").toBool(), withAddress);
    QCOMPARE(QFileInfo(database).isDir(), withAddress);
    // The server notices a connection only when events are handled. Without this call the next
    // check could pass merely because nobody had looked yet.
    QCoreApplication::processEvents();
    QVERIFY(!server.hasPendingConnections());
}

void TestProgramEntry::secondStartHandsOverFiles()
{
    ProgramFolders folders;
    FirstInstance first(folders);
    // The hand-over needs an owner of the guard. Starting the second process earlier would let the
    // two race for it, and the wrong one could become the first instance.
    QVERIFY(first.waitUntilRunning());

    // Both processes use the same folders and thus the same runtime folder, which is how they
    // meet. The second name holds a space and a non-ASCII letter to show that neither is split or
    // changed on the way.
    Result second = run(folders, {"p1", "-opengl", QString::fromUtf8("pü 2.velmora")});
    QCOMPARE(second.exitCode, 0);
    QVERIFY(waitFor([&] { return first.messages().size() == 1; }));
    QCOMPARE(first.messages(), QStringList({QString::fromUtf8("p1|pü 2.velmora")}));
    QVERIFY(folders.logLines().contains("Only a single instance is allowed...shuting down"));

    // without files nothing is sent
    second = run(folders, {"-opengl"});
    QCOMPARE(second.exitCode, 0);
    // There is nothing to poll for when no message is expected, so the test gives a wrong one 300
    // ms to arrive before counting.
    QThread::msleep(300);
    QCOMPARE(first.messages().size(), 1);

    // odd arguments: the ones not starting with "-" arrive unchanged and in order; bytes that are
    // not UTF-8 arrive as replacement characters
    const QString python = QStandardPaths::findExecutable("python3");
    QVERIFY(!python.isEmpty());
    second = runProgram(
        python,
        {"-c", "import os,sys; p=sys.argv[1]; os.execv(p, [p, '-', '--x', '', 'a\\udcff\\udcfeb', 'z'])",
         kProgram},
        folders.environment());
    QCOMPARE(second.exitCode, 0);
    QVERIFY(waitFor([&] { return first.messages().size() == 2; }));
    QCOMPARE(first.messages().last(), QString::fromUtf8("|a\xef\xbf\xbd\xef\xbf\xbd"
                                                        "b|z"));

    QStringList many;
    for (int i = 0; i < 1000; ++i)
        many << QStringLiteral("/photos/file %1.velmora").arg(i);
    second = run(folders, many);
    QCOMPARE(second.exitCode, 0);
    // The first instance records the open requests and the message in two writes of its record.
    QVERIFY(waitFor([&] {
        // The requests add up over the whole test: 2 files from the first hand-over, 3 from the
        // odd arguments with the empty one included, and 1000 now, so 1005. The start without
        // files added none.
        return folders.runRecord().value("openRequests").toArray().size() == 2 + 3 + 1000 &&
               first.messages().size() == 3;
    }));
    QCOMPARE(first.messages().last(), many.join('|'));
}

void TestProgramEntry::handOverWithoutAnswerFails()
{
    ProgramFolders folders;
    // the guard is owned here, but nobody listens: this test's own runtime folder is shared
    auto peer = std::make_unique<QtLocalPeer>(nullptr, QStringLiteral("Orvane"));
    // Must hold before going on: if some other process owned the guard in this folder, the program
    // would meet that one and not the silent peer set up here.
    QVERIFY(!peer->isSecondaryInstance());
    // Only the listening ends; the peer object lives on to the end of the test and keeps the
    // guard. Removing the socket as well leaves the program no address to connect to.
    peer->findChild<QLocalServer *>()->close();
    QLocalServer::removeServer(peer->socketPath());
    QProcessEnvironment environment = folders.environment();
    // Just the runtime folder is shared with this process, so that the program finds the guard
    // held here. Its log, settings and data stay below the temporary root.
    environment.insert("XDG_RUNTIME_DIR", qEnvironmentVariable("XDG_RUNTIME_DIR"));

    Result result = runProgram(kProgram, {"lost.velmora"}, environment);
    QCOMPARE(result.exitCode, 1);
    QVERIFY2(result.standardError.contains("W: main - the running instance did not take the files"),
             qPrintable(result.standardError));
    // With no files there is nothing that could get lost, so the same silent owner leads to a
    // normal exit with 0.
    result = runProgram(kProgram, {}, environment);
    QCOMPARE(result.exitCode, 0);
}

void TestProgramEntry::restartedInstanceTakesOverGuard()
{
    ProgramFolders folders;
    // an instance that is about to go owns the guard (in this test's own runtime folder), and the
    // restart marker lets the new process run
    const QString runtimeFolder = qEnvironmentVariable("XDG_RUNTIME_DIR");
    auto previous = std::make_unique<QtLocalPeer>(nullptr, QStringLiteral("Orvane"));
    QVERIFY(!previous->isSecondaryInstance());
    QVERIFY(QDir().mkpath(folders.dataFolder()));
    {
        // An empty file suffices as marker. It has to exist before the program starts; otherwise
        // the start would count as a second instance and end.
        QFile marker(folders.dataFolder() + "/singleApplication.bin");
        QVERIFY(marker.open(QIODevice::WriteOnly));
    }
    FirstInstance restarted(folders, 20000, runtimeFolder);
    QVERIFY(restarted.waitUntilRunning());
    // The marker is good for one start. If it stayed, the next ordinary start would also pass the
    // guard.
    QVERIFY(!QFileInfo::exists(folders.dataFolder() + "/singleApplication.bin"));
    QVERIFY(folders.logLines().contains(
        "main - restarted while the previous instance still owns the single-instance guard"));

    // Released only after the log has shown that the new process found the guard taken. Released
    // earlier, it would be free from the start and the takeover would not be exercised.
    previous.reset();
    QVERIFY(
        waitFor([&] { return folders.logLines().contains("main - took over the single-instance guard"); }));
    QProcessEnvironment environment = folders.environment();
    environment.insert("XDG_RUNTIME_DIR", runtimeFolder);
    // Started through runProgram with the shared runtime folder, since run would use the one of
    // ProgramFolders, where no instance owns a guard. The file's arrival proves that the takeover
    // includes listening, not just owning.
    const Result later = runProgram(kProgram, {"later.velmora"}, environment);
    QCOMPARE(later.exitCode, 0);
    QVERIFY(waitFor([&] { return restarted.messages() == QStringList({"later.velmora"}); }));
}

void TestProgramEntry::restartByExitCode_data()
{
    QTest::addColumn<int>("code");
    QTest::addColumn<bool>("throughRestartExit");
    // Set: the restart comes from the language question, answered "Restart Application".
    QTest::addColumn<QString>("language");
    QTest::addColumn<QString>("restartLine");
    QTest::addColumn<QStringList>("newArguments");
    QTest::addColumn<QString>("newFirstLine");
    // An empty restart line marks the rows where no new process may appear. "-98" is the mixed
    // case: it leaves through the restart exit and so writes the marker, yet starts nothing, while
    // 5 is a plain exit code without a marker.
    QTest::newRow("-123456789") << -123456789 << true << ""
                                << "Restarting app..." << QStringList() << kGraphicsLines[0];
    QTest::newRow("language question") << -123456789 << true << "de"
                                       << "Restarting app..." << QStringList() << kGraphicsLines[0];
    QTest::newRow("-99") << -99 << true << ""
                         << "Restarting app with open gl..." << QStringList{"-opengl"} << kGraphicsLines[1];
    QTest::newRow("-97") << -97 << true << ""
                         << "Restarting app with open software..." << QStringList{"-openglsw"}
                         << kGraphicsLines[3];
    QTest::newRow("-98") << -98 << true << ""
                         << "" << QStringList() << "";
    QTest::newRow("5") << 5 << false << ""
                       << "" << QStringList() << "";
}

void TestProgramEntry::restartByExitCode()
{
    QFETCH(int, code);
    QFETCH(bool, throughRestartExit);
    QFETCH(QString, language);
    QFETCH(QString, restartLine);
    QFETCH(QStringList, newArguments);
    QFETCH(QString, newFirstLine);
    ProgramFolders folders;
    const QString marker = folders.dataFolder() + "/singleApplication.bin";
    QList<QPair<QString, QString>> variables{{"VELMORA_TEST_RUN_RECORD", folders.runRecordPath()}};
    // The three branches reach the exit by different ways: the answered language question, the
    // restart exit, or a plain code after 100 ms. In the first two the quit timer is set to 60000
    // ms, beyond the 30000 ms that run waits, so a restart that never comes shows as a failure and
    // not as a normal quit.
    if (!language.isEmpty())
        variables << qMakePair(QStringLiteral("VELMORA_TEST_CHANGE_LANGUAGE"), language)
                  << qMakePair(QStringLiteral("VELMORA_TEST_QUESTION_ANSWER"),
                               QStringLiteral("Restart Application"))
                  << qMakePair(QStringLiteral("VELMORA_TEST_QUIT_AFTER_MS"), QStringLiteral("60000"));
    else if (throughRestartExit)
        variables << qMakePair(QStringLiteral("VELMORA_TEST_EXIT_FOR_RESTART"), QString::number(code))
                  << qMakePair(QStringLiteral("VELMORA_TEST_QUIT_AFTER_MS"), QStringLiteral("60000"));
    else
        variables << qMakePair(QStringLiteral("VELMORA_TEST_EXIT_CODE"), QString::number(code))
                  << qMakePair(QStringLiteral("VELMORA_TEST_QUIT_AFTER_MS"), QStringLiteral("100"));
    const Result result = run(folders, {}, variables);
    // The system keeps only the low 8 bits of an exit code: -123456789 arrives as 235, -99 as 157,
    // -98 as 158, -97 as 159, and 5 stays 5. The full number is therefore looked for in the log as
    // a line of its own.
    QCOMPARE(result.exitCode, code & 0xff);

    QStringList lines = folders.logLines();
    QVERIFY2(lines.contains(QString::number(code)), qPrintable(lines.join('\n')));
    if (restartLine.isEmpty()) {
        for (const QString &line : lines)
            QVERIFY(!line.startsWith("Restarting app"));
        // A wrongly started process would need a moment to write its first line, so the count is
        // taken after a pause.
        QThread::msleep(500);
        QCOMPARE(folders.logLines().filter(kGraphicsLines[0]).size(), 1); // no second start
        // the restart exit leaves its marker for the next start
        QCOMPARE(QFileInfo::exists(marker), throughRestartExit);
        return;
    }

    // the restarted process runs, removes the marker and, when the old one still owned the
    // guard, takes it over once that one has gone (by now it may have written the run record)
    const qint64 oldPid = result.pid;
    // A start that failed leaves the id at 0, and the search for a different process below would
    // then mean nothing.
    QVERIFY(oldPid > 0);
    qint64 newPid = 0;
    // A restart is a whole second start-up: on a machine busy with builds it can take far longer
    // than the other waits here.
    QVERIFY2(waitFor(
                 [&] {
                     // Both processes write to the same path, so the id tells whose record this
                     // is. It is read once per round so that id and window state come from the
                     // same version. A record that is missing or can not be parsed gives id 0,
                     // which differs from the old one, but no visible window, so the wait goes on.
                     const QJsonObject record = folders.runRecord();
                     newPid = record.value("pid").toInteger();
                     return newPid != oldPid && record.value("mainWindowVisible").toBool();
                 },
                 kRestartWaitMs),
             qPrintable(folders.logLines().join('\n')));
    // ends the restarted process however the test ends
    const auto stop = qScopeGuard([newPid] {
        ::kill(pid_t(newPid), SIGTERM);
        // The restarted process is not a child of this test, so QProcess can not wait for it. It
        // counts as gone when its /proc entry is missing or shows state Z, ended but not yet
        // collected. The guard was declared after the folders and so runs before the temporary
        // root is deleted.
        waitFor([newPid] {
            QFile stat(QStringLiteral("/proc/%1/stat").arg(newPid));
            return !stat.open(QIODevice::ReadOnly) || stat.readAll().contains(") Z ");
        });
    });
    QStringList arguments;
    for (const QJsonValue &value : folders.runRecord().value("arguments").toArray())
        arguments << value.toString();
    QCOMPARE(arguments.mid(1), newArguments);
    QVERIFY(!QFileInfo::exists(marker));
    // The restarted process speaks the language chosen before the restart.
    if (!language.isEmpty())
        QVERIFY2(folders.runRecord().value("defaultLocale").toString().startsWith(language),
                 qPrintable(folders.runRecord().value("defaultLocale").toString()));

    lines = folders.logLines();
    // Both processes log to the same file, so the new one's first line has to follow the restart
    // line directly. value gives an empty string past the end, which turns a missing line into a
    // failed comparison.
    const int restartAt = lines.indexOf(restartLine);
    QVERIFY2(restartAt > 0, qPrintable(lines.join('\n')));
    QCOMPARE(lines.value(restartAt + 1), newFirstLine);
    // Whether the old process still held the guard is a matter of timing, and both outcomes are
    // allowed. Only when the overlap was logged is the takeover awaited, because the next start
    // needs an owner that listens.
    if (lines.contains("main - restarted while the previous instance still owns the single-instance guard"))
        QVERIFY(waitFor(
            [&] { return folders.logLines().contains("main - took over the single-instance guard"); }));

    // a third start hands its files to the restarted instance
    const Result third = run(folders, {"third.velmora"});
    QCOMPARE(third.exitCode, 0);
    QVERIFY(waitFor(
        [&] { return folders.runRecord().value("messages").toArray() == QJsonArray({"third.velmora"}); }));
}

// The class is declared in this source file, so the code that moc generates for its Q_OBJECT has
// to be included here, after the declaration.
VELMORA_TEST_MAIN(TestProgramEntry)
#include "tst_programentry.moc"
