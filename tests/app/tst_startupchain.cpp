// The real program's start-up, one process per case, with its servers on loopback stand-ins: the
// chain's steps in order behind the splash and its two start-up events, the file arguments and
// requests of a second instance (queued, opened, refused), what stage 3 shows, the pixel ratio of
// the main window's screen, a pending update that never finishes, servers that refuse or stall, and
// the pruning of the log folder.
#include "InstallationConfigFixture.h"
#include "ProgramFixture.h"
#include "StandInHttpServer.h"
#include "TestMain.h"

#include "model/ProductManager.h"
#include "model/Project.h"

#include <QRegularExpression>
#include <QCryptographicHash>
#include <QDataStream>
#include <QSettings>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <memory>
#include <optional>

#include <unistd.h>

using namespace velmora::test;

namespace {

// Compared as a whole with the record's splash texts, so a step that is added, dropped, renamed or
// moved fails the cases that check the chain. A run that stops in its first stage has just the
// first entry.
const QStringList kChainTexts = {"Check for pending updates...", "Cleanup Temp Files...",
                                 "Loading Holidays...",          "Loading allowed Versions...",
                                 "Loading Links...",             "Loading Enhancement values...",
                                 "Loading Product Updates...",   "Checking for finished Orders...",
                                 "Loading Webview Config..."};
const QString kNewsPath = QStringLiteral("/updates/newspage_full/newspage_en.html");
const QString kFeedPath = QStringLiteral("/updates/appcast_win.xml");
// Both prefixes are used as substring filters on the log. missingFileIsOnlyLogged() also builds
// the full line from them by adding a blank and the path in quotes, so the trailing colon belongs
// to the text.
const QString kMissingLine = QStringLiteral("DocumentManager: file of the open request does not exist:");
const QString kRequestLine = QStringLiteral("DocumentManager: file open request from outside:");

// A key missing from the record gives an empty list, the same as an empty array; a check against
// an empty list can't tell the two apart. Entries that are not strings become empty strings, so
// the number of entries is kept.
QStringList strings(const QJsonValue &value)
{
    QStringList list;
    for (const QJsonValue &entry : value.toArray())
        list << entry.toString();
    return list;
}

// The program running without blocking this thread, so that the stand-ins here can answer it.
class Program
{
public:
    // Returns without waiting for the start. The case's variables are inserted last and in list
    // order, so they override the folders' environment, and a later entry overrides an earlier one
    // of the same name.
    Program(const ProgramFolders &folders, const QStringList &arguments,
            const QList<QPair<QString, QString>> &variables, const QString &program = kProgram)
    {
        QProcessEnvironment environment = folders.environment();
        environment.insert("VELMORA_TEST_RUN_RECORD", folders.runRecordPath());
        for (const auto &variable : variables)
            environment.insert(variable.first, variable.second);
        mProcess.setProcessEnvironment(environment);
        mProcess.setStandardOutputFile(QProcess::nullDevice());
        mProcess.setStandardErrorFile(folders.path("tmp/run-chain.err"));
        mProcess.start(program, arguments);
    }
    // Ends a run that is still going when a case returns early, times out in finish() or leaves a
    // message box open. Cases declare their ProgramFolders before the Program, so the process is
    // gone before its folders are destroyed.
    ~Program()
    {
        if (mProcess.state() != QProcess::NotRunning) {
            mProcess.kill();
            mProcess.waitForFinished();
        }
    }
    // Waits (serving the stand-ins) until the program has ended; its exit code, -1 otherwise.
    int finish(int timeoutMs = 60000)
    {
        // qWaitFor() keeps this thread's event loop turning; a blocking waitForFinished() would
        // leave the servers in this process unable to answer. After a time-out the process still
        // runs until the destructor kills it.
        if (!QTest::qWaitFor([this] { return mProcess.state() == QProcess::NotRunning; }, timeoutMs))
            return -1;
        // A crash also gives -1, since the exit code has a meaning only after a normal exit.
        return mProcess.exitStatus() == QProcess::NormalExit ? mProcess.exitCode() : -1;
    }

private:
    QProcess mProcess;
};

// Answers every request alike: garbage, or a body of 50 MB streamed from a file.
class HostileServer : public StandInHttpServer
{
public:
    // Has to be set before the program starts; it is then returned for whatever path is requested,
    // which spares a case from listing the addresses of the chain.
    Response answer;

protected:
    std::optional<Response> scriptedResponse(const RecordedRequest &) override { return answer; }
};

} // namespace

// Each case prepares its folders, server answers and settings first, then starts the real program
// as a separate process and judges it by what it leaves behind: the JSON run record, the log
// lines, the files and the requests the server saw. The server lives in this thread, so waits
// during a run have to keep the event loop going. initTestCase() makes the shared project once;
// init() resets the server and the configuration before each case and each data row.
class TestStartupChain : public QObject
{
    Q_OBJECT

    StandInHttpServer mServer;
    // Path of the project saved by initTestCase(). The cases share this one file, so one that
    // needs a second project copies it.
    QString mProject;

    // The installation: every server on the stand-in here, short time-outs.
    void useStandIn(int timeoutMs = 2000)
    {
        QVERIFY(!useInstallationConfig(QStringLiteral("[hosts]\nserviceHostUrl = %1\n[network]\ntransferTimeoutMs = %2\n")
                                           .arg(mServer.baseUrl())
                                           .arg(timeoutMs)
                                           .toUtf8())
                     .isEmpty());
    }

    // A run that ends shortly after its start-up; its record.
    QJsonObject runToEnd(const ProgramFolders &folders, const QStringList &arguments,
                         QList<QPair<QString, QString>> variables = {})
    {
        // Appended last, so 300 ms wins over a quit time the caller may pass. A case that needs a
        // longer run has to create its Program directly, as waitingDownload() does with 6000 ms.
        variables << qMakePair(QStringLiteral("VELMORA_TEST_QUIT_AFTER_STARTUP_MS"), QStringLiteral("300"));
        Program program(folders, arguments, variables);
        const int exitCode = program.finish();
        if (exitCode != 0)
            qWarning() << "the program ended with" << exitCode;
        return folders.runRecord();
    }

private slots:
    void initTestCase()
    {
        QVERIFY(mServer.start());
        // A project file for the runs to open.
        ProductManager::instance()->loadProducts();
        // The products have to be loaded and grouped before product() is asked for one below.
        ProductManager::instance()->buildGroups();
        QString error;
        std::unique_ptr<Project> project(
            Project::createEmpty(ProductManager::instance()->product("Premium_A4_Portrait"), false, error));
        QVERIFY2(project, qPrintable(error));
        // The folder has to exist before saveAs() writes into it.
        QVERIFY(QDir().mkpath(QDir::home().filePath("projects")));
        mProject = QDir::home().filePath("projects/Book.velmora");
        QVERIFY2(project->saveAs(mProject, error), qPrintable(error));
    }

    // Clearing the recorded requests makes the request counts of a case cover its own run alone.
    // The news page and the feed are the two answers that cases set on the shared server, so both
    // are removed here.
    void init()
    {
        mServer.clearRequests();
        mServer.removeResponse(kNewsPath);
        mServer.removeResponse(kFeedPath);
        useStandIn();
    }

    // The expected requests are listed apart from the arguments because they differ: the option
    // "-opengl" makes no request, while an empty argument does make one.
    void chainAndFileArguments_data()
    {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<QStringList>("requests");
        QTest::addColumn<bool>("withProject");
        const QString project = QDir::home().filePath("projects/Book.velmora");
        QTest::newRow("no file arguments") << QStringList() << QStringList() << false;
        QTest::newRow("-opengl and a project") << QStringList{"-opengl", project} << QStringList{project} << true;
        // Two requests are expected here, but the test expects a single queue entry: repeated
        // paths are merged in the queue and not in the requests.
        QTest::newRow("the same project twice")
            << QStringList{project, project} << QStringList{project, project} << true;
        // Three requests, the middle one empty. None of the three exists as a file, so the run
        // counts as a start without a project.
        QTest::newRow("a||b") << QStringList{"a.velmora", "", "b.velmora"}
                              << QStringList{"a.velmora", "", "b.velmora"} << false;
    }

    void chainAndFileArguments()
    {
        QFETCH(QStringList, arguments);
        QFETCH(QStringList, requests);
        QFETCH(bool, withProject);
        ProgramFolders folders;
        const QJsonObject record = runToEnd(folders, arguments);

        QCOMPARE(strings(record.value("splashTexts")), kChainTexts);
        QCOMPARE(record.value("startupEvents").toInt(), 2);
        QVERIFY(record.value("startupFinished").toBool());
        QCOMPARE(strings(record.value("openRequests")), requests);
        // Existing files enter the queue once each. The names of the "a||b" row are requested but
        // not queued, because they don't exist.
        QCOMPARE(strings(record.value("queuedFiles")), withProject ? QStringList{mProject} : QStringList());
        QCOMPARE(record.value("activeProject").toString(), withProject ? mProject : QString());
        QVERIFY(record.value("mainWindowVisible").toBool());
        QCOMPARE(record.value("startScreenVisible").toBool(), !withProject);
        if (!withProject)
            QCOMPARE(record.value("startScreenMode").toInt(), 0);
        // The update check of a start with a project is a silent one; none otherwise.
        QCOMPARE(strings(record.value("updateChecks")), withProject ? QStringList{"silent"} : QStringList());
        // Two feed requests belong to the chain, the pending update check and the version gate.
        // The silent check of a start with a project adds the third.
        QCOMPARE(mServer.requestsFor(kFeedPath).size(), withProject ? 3 : 2);
        // No news page on the stand-in: no news overlay.
        QCOMPARE(strings(record.value("overlays")), QStringList());
        // The Instagram and Flickr tokens are cleared, each with its signal.
        QVERIFY(record.value("settingsMenuUpdates").toInt() >= 2);

        const QStringList lines = folders.logLines();
        QCOMPARE(lines.filter(kRequestLine).size(), requests.size());
        // In the rows without a project each request misses its file, the empty one too: "a||b"
        // gives three request lines and three missing lines.
        QCOMPARE(lines.filter(kMissingLine).size(), withProject ? 0 : requests.size());
        // The system lines follow a non-empty argument string, after its requests.
        const int dataDir = int(lines.indexOf(QRegularExpression("^\"DataDir .*\"$")));
        // A start without arguments writes no system lines, so their presence has to agree with
        // there being requests.
        QCOMPARE(dataDir >= 0, !requests.isEmpty());
        if (dataDir >= 0) {
            QVERIFY(lines.value(dataDir + 1).startsWith("\"Resources "));
            QVERIFY(lines.value(dataDir + 2).startsWith("\"Sentry UserID: "));
            // The pattern covers the request lines and the missing-file lines. The last of them
            // stands seven lines before "DataDir": with "DataDir" at index 20 it is at 13, with
            // six other lines between. A log line added to or taken from that block changes the 7.
            QCOMPARE(lines.lastIndexOf(QRegularExpression("^DocumentManager: file (open request|of the).*")),
                     dataDir - 7);
        }
    }

    // A single missing path leaves one request line and one missing line, both with the full path,
    // and the program goes on to the start screen as if no file had been given.
    void missingFileIsOnlyLogged()
    {
        ProgramFolders folders;
        const QString missing = folders.path("home/missing.velmora");
        const QJsonObject record = runToEnd(folders, {missing});
        QCOMPARE(strings(record.value("queuedFiles")), QStringList());
        const QStringList lines = folders.logLines();
        // The shorter filter matches both kinds of line, so a total of 2 also rules out any
        // further line about the file.
        QCOMPARE(lines.filter("DocumentManager: file").size(), 2);
        QCOMPARE(lines.filter(kRequestLine).value(0), kRequestLine + " \"" + missing + "\"");
        QCOMPARE(lines.filter(kMissingLine).value(0), kMissingLine + " \"" + missing + "\"");
        QVERIFY(record.value("startScreenVisible").toBool());
    }

    void hostileArgumentsAreLoggedAsMissing()
    {
        ProgramFolders folders;
        // 5,009 characters with the slash and the ending, longer than a usual file name may be, so
        // the lookup fails and the path has to be reported as missing.
        const QString longPath = "/" + QString(5000, 'p') + ".velmora";
        // 10,000 bars: 10,001 empty requests; then a long path and bytes that are not UTF-8.
        const QString python = QStandardPaths::findExecutable("python3");
        QVERIFY(!python.isEmpty());
        Program program(folders, {"-c",
                                  "import os,sys; p=sys.argv[1]; os.execv(p, [p, sys.argv[2], sys.argv[3], "
                                  "'/tmp/a\\udcff\\udcfe.velmora'])",
                                  kProgram, QString(10000, '|'), longPath},
                        {{"VELMORA_TEST_QUIT_AFTER_STARTUP_MS", "300"}}, python);
        QCOMPARE(program.finish(), 0);
        const QJsonObject record = folders.runRecord();
        // 10,000 bars separate 10,001 empty parts; the long path and the path with raw bytes add
        // the other two.
        QCOMPARE(record.value("openRequests").toArray().size(), 10001 + 2);
        QCOMPARE(strings(record.value("queuedFiles")), QStringList());
        QCOMPARE(folders.logLines().filter(kMissingLine).size(), 10001 + 2);
        QVERIFY(record.value("startScreenVisible").toBool());
    }

    // The overlay needs three things together: a page that is not empty, the setting left on, and
    // a project being opened. Each row after the first takes one of them away.
    void newsOverlayAfterAProjectStart_data()
    {
        QTest::addColumn<QByteArray>("news");
        QTest::addColumn<bool>("wanted");
        QTest::addColumn<bool>("withProject");
        QTest::addColumn<QStringList>("overlays");
        QTest::newRow("news") << QByteArray("<p>news</p>") << true << true << QStringList{"image-picker"};
        QTest::newRow("news not wanted") << QByteArray("<p>news</p>") << false << true << QStringList();
        QTest::newRow("empty news") << QByteArray() << true << true << QStringList();
        QTest::newRow("news, no project") << QByteArray("<p>news</p>") << true << false << QStringList();
    }

    void newsOverlayAfterAProjectStart()
    {
        QFETCH(QByteArray, news);
        QFETCH(bool, wanted);
        QFETCH(bool, withProject);
        QFETCH(QStringList, overlays);
        mServer.setResponse(kNewsPath, 200, news);
        ProgramFolders folders;
        // The block ends the life of the QSettings object, which writes the value to the file
        // before the program starts and reads it. When news is wanted the key stays absent, so
        // those rows also cover the default.
        if (!wanted) {
            QSettings settings(folders.settingsFile(), QSettings::IniFormat);
            settings.setValue("showNewsscreenAfterStart", false);
        }
        const QJsonObject record = runToEnd(folders, withProject ? QStringList{mProject} : QStringList());
        // The page is fetched once in every row, even when it is not wanted or no project is
        // opened; those conditions decide about the overlay and not about the request.
        QCOMPARE(mServer.requestsFor(kNewsPath).size(), 1);
        QCOMPARE(strings(record.value("overlays")), overlays);
    }

    void chainEndsWhenServersFail_data()
    {
        QTest::addColumn<bool>("stall");
        QTest::newRow("refused") << false;
        QTest::newRow("stalled") << true;
    }

    // Neither kind of failure may cut the chain short or keep the project from opening: all the
    // splash texts, both start-up events and the main window are still expected.
    void chainEndsWhenServersFail()
    {
        QFETCH(bool, stall);
        StalledTcpServer stalled;
        // Nothing listens on this port, so a connection is refused at once. The stalled row
        // replaces the address by a server that accepts and stays silent, where the time-out has
        // to end the request.
        QString host = QStringLiteral("http://127.0.0.1:%1").arg(unusedLoopbackPort());
        if (stall) {
            QVERIFY(stalled.start());
            host = stalled.url(QString()).toString(QUrl::StripTrailingSlash);
        }
        // Replaces the configuration set by init(). The 400 ms keep the stalled row short, as each
        // stalled request may use up its whole time-out.
        QVERIFY(!useInstallationConfig(
                     QStringLiteral("[hosts]\nserviceHostUrl = %1\n[network]\ntransferTimeoutMs = 400\n").arg(host).toUtf8())
                     .isEmpty());
        ProgramFolders folders;
        const QJsonObject record = runToEnd(folders, {mProject});
        QCOMPARE(strings(record.value("splashTexts")), kChainTexts);
        QCOMPARE(record.value("startupEvents").toInt(), 2);
        QCOMPARE(record.value("activeProject").toString(), mProject);
        QVERIFY(record.value("mainWindowVisible").toBool());
    }

    void chainEndsWhenServersAnswerBadly_data()
    {
        QTest::addColumn<bool>("huge");
        QTest::newRow("garbage") << false;
        QTest::newRow("50 MB bodies") << true;
    }

    void chainEndsWhenServersAnswerBadly()
    {
        QFETCH(bool, huge);
        HostileServer server;
        QVERIFY(server.start());
        // Holds the body file while the server streams it, so it has to live until the run has
        // ended.
        QTemporaryDir bodies;
        if (huge) {
            const QString path = bodies.filePath("huge.bin");
            QFile file(path);
            QVERIFY(file.open(QIODevice::WriteOnly));
            // resize() gives the file its 52,428,800 bytes without a buffer of that size in the
            // test.
            QVERIFY(file.resize(50LL * 1024 * 1024));
            server.answer = StandInHttpServer::Response(200, QByteArray(), "application/octet-stream");
            server.answer.bodyFile = path;
        } else {
            // The explicit length is needed because the text holds a zero byte: without it
            // QByteArray would stop there and the body would be just "<<".
            server.answer = StandInHttpServer::Response(200, QByteArray("<<\x00\xff{]]garbage", 15), "text/xml");
        }
        QVERIFY(!useInstallationConfig(QStringLiteral("[hosts]\nserviceHostUrl = %1\n[network]\ntransferTimeoutMs = 5000\n")
                                           .arg(server.baseUrl())
                                           .toUtf8())
                     .isEmpty());
        ProgramFolders folders;
        const QJsonObject record = runToEnd(folders, {mProject});
        QCOMPARE(strings(record.value("splashTexts")), kChainTexts);
        QCOMPARE(record.value("activeProject").toString(), mProject);
        // The garbage row shows the overlay because the news text is not examined for its form;
        // the 50 MB body is over the limit and is dropped.
        QVERIFY(record.value("mainWindowVisible").toBool());
        // Any body within the bound counts as news; one beyond it as none.
        QCOMPARE(strings(record.value("overlays")), huge ? QStringList() : QStringList{"image-picker"});
        // Guards against a pass without contact: the chain must have reached the server and not
        // skipped its requests.
        QVERIFY(server.requests().size() >= 8);
    }

    void pendingUpdateThatNeverEndsIsLeftBehind()
    {
        // The feed answers after the whole run: the first stage's wait ends on its own.
        // (the version gate's request of the same feed is answered at once).
        mServer.queueResponses(kFeedPath, {StandInHttpServer::Response(200, "<rss/>", "text/xml", 20000)});
        // Used once the queued, delayed answer has been taken by the first request of the feed.
        mServer.setResponse(kFeedPath, 200, "<rss/>");
        // 30 s is longer than the answer's delay of 20 s, so the network time-out can't be what
        // ends the wait; the 700 ms limit passed to the program has to do it.
        useStandIn(30000);
        ProgramFolders folders;
        QElapsedTimer clock;
        clock.start();
        const QJsonObject record = runToEnd(folders, {}, {{"VELMORA_TEST_PENDING_UPDATE_WAIT_MS", "700"}});
        // Below the 20 s delay, so a run that did wait for the feed's answer would fail here.
        QVERIFY(clock.elapsed() < 15000);
        QCOMPARE(strings(record.value("splashTexts")), kChainTexts);
        QVERIFY(record.value("startScreenVisible").toBool());
        QCOMPARE(folders.logLines()
                     .filter("DocumentManager::startApplicationStage1 - the pending update check did not "
                             "finish within 700 ms")
                     .size(),
                 1);
    }

    void waitingDownload_data()
    {
        QTest::addColumn<bool>("late");
        // The first stage starts the setup program, and the run ends before any window shows.
        QTest::newRow("the feed answers at once") << false;
        // The feed answers after the first stage stopped waiting: the run goes on to its windows
        // and the setup program is not started under them.
        QTest::newRow("the feed answers after the wait") << true;
    }

    // Puts a setup file where an earlier run would have left it and offers the same file in the
    // feed. Whether the setup program starts depends on when the feed answers, before or after the
    // first stage stops waiting.
    void waitingDownload()
    {
        // A verified download of the offer waits from an earlier run.
        QFETCH(bool, late);
        QFile standIn(QStringLiteral(VELMORA_SETUP_STANDIN));
        QVERIFY(standIn.open(QIODevice::ReadOnly));
        const QByteArray setup = standIn.readAll();
        // The checksum is taken from the same bytes that are written to the download folder below;
        // if the two differed, the waiting file would not match the offer.
        const QByteArray feed =
            QStringLiteral("<rss><channel><item><title>Velmora 99.0</title><version>99.0</version>"
                           "<supported_os win=\"6.1\"/><enclosure url=\"%1\" os=\"Q_OS_WIN64\" md5=\"%2\"/>"
                           "</item></channel></rss>")
                .arg(mServer.url("/updates/files/setup.exe").toString(),
                     QString::fromLatin1(QCryptographicHash::hash(setup, QCryptographicHash::Md5).toHex()))
                .toUtf8();
        // The times depend on each other: the answer comes after 2500 ms, past the wait of 700 ms
        // but well within the 30 s time-out and the 6000 ms the run lasts after its start-up. So
        // the late answer does arrive while the windows are open.
        if (late) {
            mServer.queueResponses(kFeedPath, {StandInHttpServer::Response(200, feed, "text/xml", 2500)});
            mServer.setResponse(kFeedPath, 200, "<rss/>");
            useStandIn(30000);
        } else {
            mServer.setResponse(kFeedPath, 200, feed);
        }
        ProgramFolders folders;
        const QString download = folders.path("tmp/Velmora-%1/velmora_update/setup.exe").arg(::getuid());
        QVERIFY(QDir().mkpath(QFileInfo(download).path()));
        // mkpath() leaves the rights to the process's umask, so both the update folder and the
        // user's folder above it are set to owner-only access explicitly.
        QVERIFY(QFile::setPermissions(QFileInfo(download).path(),
                                      QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));
        QVERIFY(QFile::setPermissions(folders.path(QStringLiteral("tmp/Velmora-%1").arg(::getuid())),
                                      QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));
        {
            // The block closes the file, so its bytes are on disk before the program looks at
            // them.
            QFile file(download);
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write(setup);
        }
        const QString setupRecord = folders.path("tmp/setup-record.txt");
        QList<QPair<QString, QString>> variables{{"VELMORA_SETUP_RECORD", setupRecord}};
        if (late)
            variables << qMakePair(QStringLiteral("VELMORA_TEST_PENDING_UPDATE_WAIT_MS"),
                                   QStringLiteral("700"))
                      << qMakePair(QStringLiteral("VELMORA_TEST_QUIT_AFTER_STARTUP_MS"),
                                   QStringLiteral("6000"));
        // Started directly and not through runToEnd(), whose 300 ms would end the late run before
        // the feed answers. The other row gets no quit time at all: the program has to end by
        // itself after starting the setup.
        Program program(folders, {}, variables);
        QCOMPARE(program.finish(), 0);
        const QJsonObject record = folders.runRecord();
        if (!late) {
            QCOMPARE(strings(record.value("splashTexts")), QStringList{kChainTexts.first()});
            QVERIFY(!record.value("mainWindowVisible").toBool());
            QVERIFY(!record.value("startupFinished").toBool());
            // The setup program is a process of its own and may write its record after the program
            // has ended, hence the wait.
            QVERIFY(QTest::qWaitFor([&] { return QFileInfo::exists(setupRecord); }, 5000));
            return;
        }
        QVERIFY(record.value("startupFinished").toBool());
        QVERIFY(record.value("startScreenVisible").toBool());
        QVERIFY(!QFileInfo::exists(setupRecord));
        // The verified download waits for the next start.
        QVERIFY(QFileInfo::exists(download));
    }

    // A running first instance takes over the paths of a second one. The record is read repeatedly
    // while the first instance is alive, so it serves here as a live view of its state.
    void fileSentLaterOpensAtOnce()
    {
        ProgramFolders folders;
        FirstInstance first(folders, 60000, QString(), {{"VELMORA_TEST_RUN_RECORD", folders.runRecordPath()}});
        // Both conditions have to hold before the second instance starts; a path sent earlier
        // would be queued by the chain and not opened at once.
        QVERIFY(QTest::qWaitFor(
            [&] {
                const QJsonObject record = folders.runRecord();
                return record.value("startupFinished").toBool() && record.value("startScreenVisible").toBool();
            },
            30000));
        // The same file twice while running: opened once, the start screen slides out.
        const Result second = run(folders, {mProject, mProject});
        QCOMPARE(second.exitCode, 0);
        // The second instance's exit doesn't tell that the first has opened the project, so the
        // record is polled until it shows it.
        QVERIFY(QTest::qWaitFor(
            [&] {
                const QJsonObject record = folders.runRecord();
                return record.value("activeProject").toString() == mProject &&
                       !record.value("startScreenVisible").toBool();
            },
            20000));
        // Nothing is queued any more once the start-up has finished.
        QCOMPARE(strings(folders.runRecord().value("queuedFiles")), QStringList());
    }

    // A folder passes the existence check, so unlike a missing path it is queued, and it fails
    // later when it is read as a project. The title names it without its ending, "Folder" for
    // "Folder.velmora".
    void folderGivenAsAFileEndsInTheReadErrorBox()
    {
        ProgramFolders folders;
        const QString folder = folders.path("home/Folder.velmora");
        QVERIFY(QDir().mkpath(folder));
        // The box holds the run: the test ends it once the record shows the box.
        Program program(folders, {folder}, {});
        // finish() is not called, as the open box would keep it waiting until its time-out; the
        // Program's destructor kills the process when the case returns.
        QVERIFY(QTest::qWaitFor(
            [&] { return !folders.runRecord().value("messageBox").toString().isEmpty(); }, 30000));
        const QJsonObject record = folders.runRecord();
        QCOMPARE(strings(record.value("queuedFiles")), QStringList{folder});
        QCOMPARE(record.value("messageBoxTitle").toString(),
                 QStringLiteral("The document \"Folder\" could not be read."));
        QCOMPARE(record.value("messageBox").toString(), QStringLiteral("The file does not have a valid format."));
        QCOMPARE(record.value("activeProject").toString(), QString());
    }

    void pathsResentDuringTheChainAreQueuedOnce()
    {
        // Every server stalls, so that the first instance is still in its chain when the second
        // hands its paths over.
        StalledTcpServer stalled;
        QVERIFY(stalled.start());
        QVERIFY(!useInstallationConfig(QStringLiteral("[hosts]\nserviceHostUrl = %1\n[network]\ntransferTimeoutMs = 1000\n")
                                           .arg(stalled.url(QString()).toString(QUrl::StripTrailingSlash))
                                           .toUtf8())
                     .isEmpty());
        ProgramFolders folders;
        const QString copy = folders.path("home/Copy.velmora");
        // A second file with the same content but another path: the queue has to tell files apart
        // by path.
        QVERIFY(QFile::copy(mProject, copy));
        FirstInstance first(folders, 60000, QString(), {{"VELMORA_TEST_RUN_RECORD", folders.runRecordPath()}});
        // The first splash text shows that the chain is under way, and the check after it that it
        // has not finished. The paths sent next therefore meet a start-up in progress.
        QVERIFY(QTest::qWaitFor([&] { return !strings(folders.runRecord().value("splashTexts")).isEmpty(); },
                                30000));
        QVERIFY(!folders.runRecord().value("startupFinished").toBool());

        // 1,000 paths: the two projects in turn.
        QStringList paths;
        // Even numbers give the project and odd ones the copy, 500 of each, so no path directly
        // follows itself and merging only neighbours would not be enough.
        for (int i = 0; i < 1000; ++i)
            paths << (i % 2 ? copy : mProject);
        QCOMPARE(run(folders, paths).exitCode, 0);
        QVERIFY(QTest::qWaitFor([&] { return folders.runRecord().value("startupFinished").toBool(); }, 60000));
        const QJsonObject record = folders.runRecord();
        QCOMPARE(record.value("openRequests").toArray().size(), 1000);
        // 1,000 requests shrink to two entries, in the order in which each path first came.
        QCOMPARE(strings(record.value("queuedFiles")), (QStringList{mProject, copy}));
    }

    void ratioFollowsTheMainWindow_data()
    {
        QTest::addColumn<QRect>("windowGeometry");
        QTest::addColumn<double>("ratio");
        QTest::newRow("on the first screen") << QRect() << 1.0;
        // The second screen starts at x = 1920, so a window at 2020 with a width of 1400 ends at
        // 3420 and lies wholly on it. The invalid QRect() of the other row means that no position
        // is stored.
        QTest::newRow("on the second screen") << QRect(2020, 100, 1400, 900) << 2.0;
    }

    void ratioFollowsTheMainWindow()
    {
        QFETCH(QRect, windowGeometry);
        QFETCH(double, ratio);
        ProgramFolders folders;
        // Two screens side by side: the first (the primary one) of ratio 1, the second of ratio 2.
        const QString screens = folders.path("tmp/two-screens.json");
        QFile config(screens);
        QVERIFY(config.open(QIODevice::WriteOnly));
        config.write(R"({"windowFrameMargins": false, "screens": [
            {"name": "first", "x": 0, "y": 0, "width": 1920, "height": 1080, "dpr": 1},
            {"name": "second", "x": 1920, "y": 0, "width": 1920, "height": 1080, "dpr": 2}]})");
        // Writes out the buffered text before the program's platform plugin reads the file.
        config.close();
        if (windowGeometry.isValid()) {
            // A stored window record on the second screen, as the toolkit writes it.
            QByteArray geometry;
            QDataStream stream(&geometry, QIODevice::WriteOnly);
            stream.setVersion(QDataStream::Qt_4_0);
            // The reader takes the fields one after another, so their order and widths matter:
            // without the casts the plain numbers would go out as four-byte integers and shift
            // what follows. The stream version set above fixes the encoding in the same way.
            stream << quint32(0x1D9D0CB) << quint16(3) << quint16(0) << windowGeometry << windowGeometry
                   << qint32(1) << quint8(0) << quint8(0) << qint32(1920) << windowGeometry;
            QSettings settings(folders.settingsFile(), QSettings::IniFormat);
            settings.setValue("geometry", geometry);
        }
        const QJsonObject record =
            runToEnd(folders, {mProject}, {{"QT_QPA_PLATFORM", "offscreen:configfile=" + screens}});
        QVERIFY(record.value("mainWindowVisible").toBool());
        QCOMPARE(record.value("devicePixelRatio").toDouble(), ratio);
    }

    // Without a project a start normally ends in the start screen; with this variable set the main
    // window stands alone, and no update check is made.
    void designerModeWithoutProject()
    {
        ProgramFolders folders;
        const QJsonObject record = runToEnd(folders, {}, {{"VELMORA_TEST_THEMEPACK_DESIGNER", "1"}});
        QCOMPARE(strings(record.value("splashTexts")), kChainTexts);
        QVERIFY(record.value("mainWindowVisible").toBool());
        QVERIFY(!record.value("startScreenVisible").toBool());
        QCOMPARE(strings(record.value("updateChecks")), QStringList());
    }

    // The limit applies to the older files, before today's is counted: twelve lose two, ten lose
    // none, and today's log makes eleven in both rows.
    void logFolderKeepsTheTenNewest_data()
    {
        QTest::addColumn<int>("files");
        QTest::addColumn<int>("deleted");
        QTest::newRow("twelve") << 12 << 2;
        QTest::newRow("ten") << 10 << 0;
    }

    void logFolderKeepsTheTenNewest()
    {
        QFETCH(int, files);
        QFETCH(int, deleted);
        ProgramFolders folders;
        const QString logs = folders.dataFolder() + "/logs";
        QVERIFY(QDir().mkpath(logs));
        QStringList names;
        // Counts down so that the names run from the oldest to yesterday's. With 12 files the
        // first name is 12 days old and mid(2) leaves those of 10 days to 1 day.
        for (int day = files; day >= 1; --day) {
            names << QDate::currentDate().addDays(-day).toString("yyyy_MM_dd") + ".txt";
            QFile file(logs + '/' + names.last());
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write("old\n");
        }
        runToEnd(folders, {});
        QStringList expected = names.mid(deleted);
        expected << QDate::currentDate().toString("yyyy_MM_dd") + ".txt";
        // The names are written as year, month, day, so sorting by name is sorting by date and the
        // listing can be compared directly with the expected order.
        QCOMPARE(QDir(logs).entryList({"*.txt"}, QDir::Files, QDir::Name), expected);
        QVERIFY(!folders.logLines().isEmpty());
    }
};

// The .moc file is included below because the Q_OBJECT class is declared in this source file and
// not in a header.
VELMORA_TEST_MAIN(TestStartupChain)
#include "tst_startupchain.moc"
