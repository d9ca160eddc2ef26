// The product-data and price update against the loopback stand-in of the update server: every
// combination of installed and remote update, the order of the replies, failed and silent
// servers, staging and installing (with injected write and rename failures), damaged and
// oversized downloads, refused addresses, price records and the catalogue built from them.
#include "LogCapture.h"
#include "ProductUpdateFixtures.h"
#include "StandInHttpServer.h"
#include "TestMain.h"

#include "core/ApplicationConstants.h"
#include "core/ApplicationFolders.h"
#include "core/InstallationConfig.h"
#include "model/Price.h"
#include "model/Product.h"
#include "model/ProductManager.h"
#include "util/LocalisationUtilities.h"
#include "util/ProductUpdater.h"
#include "util/Utilities.h"

#include <QDir>
#include <QFile>
#include <QNetworkReply>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QTemporaryDir>

using namespace velmora::test;

namespace {

// This is the transfer timeout that useServer() writes to the installation file. Other waits build
// on it: runUpdate() allows 8 * 600 = 4800 ms by default, failedServer() 10 * 600 = 6000 ms. The
// reply delays in replyOrder_data(), at most 400 ms, have to stay below it, or a slow reply would
// become a failed one.
constexpr int kTimeoutMs = 600;
const char kControlPath[] = "/updates/productupdate_2_0/productupdate.xml";
const char kPricePath[] = "/updates/priceupdate.xml";
// The last part is the file name "remote.dat" that the tests put into the control file, and the
// folder is that of the control file, so the three have to change together.
const QString kRemoteDataPath = QStringLiteral("/updates/productupdate_2_0/remote.dat");

// The parent folders are created first because QFile::open() does not create them. WriteOnly
// truncates, so a shorter text leaves nothing of an earlier, longer one behind.
void writeBytes(const QString &path, const QByteArray &data)
{
    QDir().mkpath(QFileInfo(path).path());
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    QCOMPARE(file.write(data), data.size());
}

// Points the configuration at one server. Each test calls it before it creates the updater or
// starts the manager.
void useServer(const QString &baseUrl)
{
    // VELMORA_TEST_ROOT has to be set and writable: with the variable unset the path would become
    // "/installation.ini" in the root of the file system.
    const QString path = qEnvironmentVariable("VELMORA_TEST_ROOT") + "/installation.ini";
    writeBytes(path, "[hosts]\nserviceHostUrl = " + baseUrl.toUtf8() +
                         "\n[network]\ntransferTimeoutMs = " + QByteArray::number(kTimeoutMs) + "\n");
    // The variable has to name the finished file before the reload, which replaces the host taken
    // over by an earlier test in the same process.
    qputenv("VELMORA_INSTALLATION_CONFIG", QFile::encodeName(path));
    InstallationConfig::reloadForTesting();
}

// Receives the update's replies as the product manager does and counts the true results.
class UpdaterOwner : public QObject
{
    Q_OBJECT
public:
    // Set by runUpdate() before start(), since onRequestFinished() uses it without a check. The
    // tests that use an owner delete the updater themselves once they have read its results.
    ProductUpdater *updater = nullptr;
    // A true result of handleReply() marks the reply that completes the whole update, so the tests
    // expect 1 here however many replies came.
    int trueResults = 0;
    int replies = 0;

public slots:
    void onRequestFinished(QNetworkReply *reply)
    {
        // Counted before the reply is handled, so replies with a false result are included: an
        // update with a download ends with 3 replies and 1 true result.
        ++replies;
        if (updater->handleReply(reply))
            ++trueResults;
    }
};

// The local and the remote bundle share one product file with different titles, and each has a
// marker file of its own. The title tells which bundle was loaded, and the marker shows that the
// rest came from the same one.
const QByteArray kLocalData =
    bundle({{"1001_Premium_Panorama.xml", productFile("Panorama", "Local")}, {"local-only.xml", "<local/>"}});
const QByteArray kRemoteData = bundle(
    {{"1001_Premium_Panorama.xml", productFile("Panorama", "Remote")}, {"remote-only.xml", "<remote/>"}});

} // namespace

// The tests share one local update folder, the process-wide hooks of ProductUpdater and the single
// ProductManager. They therefore depend on init() and cleanup() to start from an empty folder and
// default settings, and can not run side by side on the same application data folder.
class TestProductUpdater : public QObject
{
    Q_OBJECT

    QString m_local;   // the local update folder
    // Held without a closing separator, unlike m_local, which ends with one. File names are
    // appended directly to m_local, while paths below this folder need a "/" in between.
    QString m_appData; // its parent

    // Installs an update directly into the local folder.
    void install(const QString &minApp, const QString &maxApp, const QString &version = QStringLiteral("5"))
    {
        // The order of the limits changes here: install() takes the lowest application version
        // first, controlFileFor() the highest. install("1.0", "99.0") thus passes "5", "99.0",
        // "1.0". The control file is made from the same bytes that are written as local.dat next.
        writeBytes(m_local + "productupdate.xml",
                   controlFileFor(kLocalData, "local.dat", version, maxApp, minApp));
        writeBytes(m_local + "local.dat", kLocalData);
    }

    QStringList localListing() const
    {
        // Hidden entries are included so that a leftover dot file would also fail a comparison.
        // The names come sorted, so expected lists have to be alphabetical, and a missing folder
        // gives an empty list just as an empty one does.
        return QDir(m_local).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden, QDir::Name);
    }

    QStringList stagingFolders() const
    {
        // The anchors and the exact length keep other folders of the application data folder, the
        // local update among them, out of the result. This matters because init() deletes whatever
        // is found here.
        const QRegularExpression staging(QStringLiteral("^[0-9a-f]{32}$"));
        QStringList found;
        for (const QString &name : QDir(m_appData).entryList(QDir::Dirs | QDir::NoDotAndDotDot))
            if (staging.match(name).hasMatch())
                found << name;
        return found;
    }

    // Runs one update to its end; returns the owner (whose updater is still alive).
    void runUpdate(UpdaterOwner &owner, int waitMs = 8 * kTimeoutMs)
    {
        // The pointer is stored before start() so that it is valid when the first reply reaches
        // the owner.
        owner.updater = new ProductUpdater(&owner);
        owner.updater->start();
        // The macro runs the event loop while it waits, which is what lets the network replies
        // arrive in this thread.
        QTRY_VERIFY_WITH_TIMEOUT(owner.updater->isDone(), waitMs);
        // Keeps the event loop running a little longer, so that a surplus reply after the end is
        // still counted and a second true result shows up.
        QTest::qWait(100);
    }

private slots:
    void initTestCase()
    {
        LocalisationUtilities::setCurrentLanguageCodeForTesting(QStringLiteral("en"));
        m_local = productUpdateDirectory(false);
        m_appData = appDataDirectory();
        // init() deletes m_local with all its contents, so the path is first checked to lie under
        // the application data folder. When this check fails, Qt Test runs none of the test
        // functions.
        QVERIFY(m_local.startsWith(m_appData));
    }

    void init()
    {
        // A test that stopped at a failed check can leave an update or a staging folder behind.
        // Both go before each test and each data row, so no row sees the result of another.
        removeDirectory(m_local);
        for (const QString &name : stagingFolders())
            removeDirectory(m_appData + "/" + name);
    }

    void cleanup()
    {
        // Qt Test calls cleanup() after a failed test too. That is needed here because the write
        // hooks capture local variables of the test function by reference, which are gone once it
        // has returned.
        ProductUpdater::setWriteHookForTesting(nullptr);
        ProductUpdater::setRenameHookForTesting(nullptr);
        ProductManager::instance()->resetForTesting();
        ProductManager::setCatalogueFolderForTesting(QString());
        // This check comes last because a failing QVERIFY returns at once, and the resets above
        // have to happen in any case. It holds every test to leaving no staging folder, including
        // those that do not look for one.
        QVERIFY(stagingFolders().isEmpty());
    }

    void startTable_data()
    {
        QTest::addColumn<QString>("installed");
        QTest::addColumn<QString>("remote");
        QTest::addColumn<QString>("files"); // "remote", "local" or "none"
        QTest::addColumn<QStringList>("logLines");

        // Builds the row name from both states, for example "usable x not usable", so that a
        // failure names its combination. The same two texts drive startTable(), which compares
        // them literally.
        auto row = [](const char *installed, const char *remote, const char *files,
                      const QStringList &lines) {
            QTest::addRow("%s x %s", installed, remote)
                << QString::fromLatin1(installed) << QString::fromLatin1(remote) << QString::fromLatin1(files)
                << lines;
        };
        // startTable() also looks for exactly this text in a row's list to decide whether a
        // download may be logged at all, so both places have to keep the same wording.
        const QString loading = "loading product update";
        const QString same = "local and remote product update is same";
        const QString notForThisVersion = "ProductUpdate::parseControlData(): Can not use update version:";
        const QString unreachable = "error on receiving remote product update definition";
        // The unreachable message followed by the quoted reason, so this row also proves that the
        // reply was recognised as empty.
        const QString empty = "error on receiving remote product update definition \"data is null\"";
        const QString inconsistent = "ProductUpdate::parseControlData(): Inconsistent Control File!";
        const QString removing = "removing inconsistent local product update 5";
        // The two spaces before "loaded" belong to the logged message and have to stay.
        auto loaded = [](const char *version) {
            return QStringLiteral("product update %1  loaded...").arg(version);
        };

        // Nothing installed: every usable remote update is downloaded.
        row("none", "usable higher", "remote", {loading, loaded("9")});
        row("none", "usable equal", "remote", {loading, loaded("5")});
        // With nothing installed there is no version to compare with, so even 3 is taken, while
        // the same remote update loses against an installed version 5.
        row("none", "usable lower", "remote", {loading, loaded("3")});
        row("none", "not usable", "none", {notForThisVersion});
        row("none", "unreachable", "none", {unreachable});
        row("none", "empty", "none", {empty});
        row("none", "inconsistent", "none", {inconsistent});

        // A usable update (version 5) is replaced only by a higher one and kept when the server fails.
        row("usable", "usable higher", "remote", {loading, loaded("9")});
        row("usable", "usable equal", "local", {same, loaded("5")});
        row("usable", "usable lower", "local", {same, loaded("5")});
        // A readable control file meant for other application versions takes the installed update
        // away, although that one is usable. A server that fails leaves it in place, as the next
        // three rows show.
        row("usable", "not usable", "none", {notForThisVersion});
        row("usable", "unreachable", "local", {unreachable, loaded("5")});
        row("usable", "empty", "local", {empty, loaded("5")});
        row("usable", "inconsistent", "local", {inconsistent, loaded("5")});

        // Installed for later application versions only (maxAppVersion not below ours): replaced by
        // any usable update, removed when the server fails.
        row("not usable, high maxAppVersion", "usable higher", "remote", {loading, loaded("9")});
        row("not usable, high maxAppVersion", "usable equal", "remote", {loading, loaded("5")});
        row("not usable, high maxAppVersion", "usable lower", "remote", {loading, loaded("3")});
        row("not usable, high maxAppVersion", "not usable", "none", {notForThisVersion});
        row("not usable, high maxAppVersion", "unreachable", "none", {unreachable, removing});
        row("not usable, high maxAppVersion", "empty", "none", {empty, removing});
        row("not usable, high maxAppVersion", "inconsistent", "none", {inconsistent, removing});

        // Installed for earlier application versions only: never replaced at this start, removed.
        row("not usable, low maxAppVersion", "usable higher", "none", {same, removing});
        row("not usable, low maxAppVersion", "usable equal", "none", {same, removing});
        row("not usable, low maxAppVersion", "usable lower", "none", {same, removing});
        row("not usable, low maxAppVersion", "not usable", "none", {notForThisVersion});
        row("not usable, low maxAppVersion", "unreachable", "none", {unreachable, removing});
        row("not usable, low maxAppVersion", "empty", "none", {empty, removing});
        row("not usable, low maxAppVersion", "inconsistent", "none", {inconsistent, removing});
    }

    // One start per combination of installed and remote update: what the folder holds
    // afterwards, what was logged and which product files the update hands out.
    void startTable()
    {
        QFETCH(QString, installed);
        QFETCH(QString, remote);
        QFETCH(QString, files);
        QFETCH(QStringList, logLines);

        // The ranges are chosen to lie clearly around or beside the running application version:
        // 1.0 to 99.0 holds it, 999.0 to 9999.0 lies above and 0.1 to 0.2 below. For "none" the
        // folder stays empty.
        if (installed == "usable")
            install("1.0", "99.0");
        else if (installed.contains("high"))
            install("999.0", "9999.0");
        else if (installed.contains("low"))
            install("0.1", "0.2");

        StandInHttpServer server;
        QVERIFY(server.start());
        // The installed update has version 5, so 9, 5 and 3 stand for higher, equal and lower. The
        // remaining remote states also get "3" here but do not use it.
        const QString version = remote == "usable higher" ? "9" : remote == "usable equal" ? "5" : "3";
        // The test is for the beginning of the text because "not usable" contains "usable" as
        // well.
        if (remote.startsWith("usable"))
            server.setResponse(kControlPath, 200, controlFileFor(kRemoteData, "remote.dat", version));
        else if (remote == "not usable")
            server.setResponse(kControlPath, 200,
                               controlFileFor(kRemoteData, "remote.dat", "9", "0.2", "0.1"));
        else if (remote == "empty")
            server.setResponse(kControlPath, 200, QByteArray());
        else if (remote == "inconsistent")
            server.setResponse(kControlPath, 200, "<productupdate updateVersion=\"9\"/>");
        // The data file is served in every row, so a download that should not happen would succeed
        // and be seen in the hit count and in the folder.
        server.setResponse(kRemoteDataPath, 200, kRemoteData);
        server.setResponse(kPricePath, 200, "<prices/>");
        if (remote == "unreachable")
            useServer(QStringLiteral("http://127.0.0.1:%1").arg(unusedLoopbackPort()));
        else
            useServer(server.baseUrl());

        LogCapture log;
        UpdaterOwner owner;
        runUpdate(owner);
        QCOMPARE(owner.trueResults, 1);

        for (const QString &line : logLines)
            QVERIFY2(log.contains(line), qPrintable(line + "\n---\n" + log.texts().join('\n')));
        // Compares in both directions: a row that lists the loading message needs it in the log,
        // and a row that does not list it fails when it appears. The other messages are only
        // checked for being present.
        QCOMPARE(log.contains("loading product update"), logLines.contains("loading product update"));
        QCOMPARE(server.hits(kRemoteDataPath), files == "remote" ? 1 : 0);

        QStringList expectedListing;
        if (files == "remote")
            expectedListing = {"productupdate.xml", "remote.dat"};
        else if (files == "local")
            expectedListing = {"local.dat", "productupdate.xml"};
        // For "none" the expected list is empty, so a control file left without its data file
        // would fail here too.
        QCOMPARE(localListing(), expectedListing);

        // Read from the updater and not from the folder, which shows that what it has loaded
        // agrees with what is installed.
        const QByteArray panorama = owner.updater->fileData("1001_Premium_Panorama.xml");
        if (files == "none") {
            QVERIFY(panorama.isEmpty());
        } else {
            QVERIFY(panorama.contains(files == "remote" ? "Remote" : "Local"));
            // The column value is used as part of the name: "remote" becomes "remote-only.xml" and
            // "local" becomes "local-only.xml".
            QVERIFY(!owner.updater->fileData(files + "-only.xml").isEmpty());
        }
        delete owner.updater;
    }

    void replyOrder_data()
    {
        QTest::addColumn<int>("controlDelay");
        QTest::addColumn<int>("priceDelay");
        QTest::addColumn<int>("dataDelay");
        QTest::addColumn<bool>("download");
        // The control reply is held back for 300 ms, so the price part is over before the updater
        // knows whether it needs a download.
        QTest::newRow("price first") << 300 << 0 << 0 << false;
        QTest::newRow("control first") << 0 << 300 << 0 << false;
        QTest::newRow("price first, then data") << 0 << 0 << 300 << true;
        // The price reply comes after 400 ms, when control and data file have long arrived, so
        // here the price reply has to be the one that completes the update.
        QTest::newRow("control, data, then price") << 0 << 400 << 0 << true;
    }

    // Whatever the order, exactly one reply completes the update.
    void replyOrder()
    {
        QFETCH(int, controlDelay);
        QFETCH(int, priceDelay);
        QFETCH(int, dataDelay);
        QFETCH(bool, download);
        // An installed version 9 equals the remote one, so no data file is requested. The download
        // rows start with an empty folder and fetch it.
        if (!download)
            install("1.0", "99.0", "9");
        StandInHttpServer server;
        QVERIFY(server.start());
        StandInHttpServer::Response control;
        control.body = controlFileFor(kRemoteData, "remote.dat", "9");
        control.delayMs = controlDelay;
        server.setResponse(kControlPath, control);
        StandInHttpServer::Response price;
        price.body =
            "<prices><product id=\"Panorama\"><price><baseprice>1@EUR</baseprice></price></product></prices>";
        price.delayMs = priceDelay;
        server.setResponse(kPricePath, price);
        StandInHttpServer::Response data;
        data.body = kRemoteData;
        data.delayMs = dataDelay;
        server.setResponse(kRemoteDataPath, data);
        useServer(server.baseUrl());

        UpdaterOwner owner;
        runUpdate(owner);
        // Together with the 100 ms in runUpdate() this leaves time for a delayed reply to come in
        // after the update has already called itself done.
        QTest::qWait(300);
        QCOMPARE(owner.trueResults, 1);
        // Control file, price file and, in the download rows, the data file: 3 replies, otherwise
        // 2.
        QCOMPARE(owner.replies, download ? 3 : 2);
        QVERIFY(owner.updater->priceUpdate("Panorama").isValid());
        // Product ids are compared with regard to case, so a record for "Panorama" is not found as
        // "panorama".
        QVERIFY(!owner.updater->priceUpdate("panorama").isValid());
        QVERIFY(!owner.updater->fileData("1001_Premium_Panorama.xml").isEmpty());
        delete owner.updater;
    }

    void failedServer_data()
    {
        QTest::addColumn<QString>("mode");
        QTest::newRow("stopped server") << "stopped";
        QTest::newRow("server that never answers") << "stalled";
    }

    // A stopped or silent server ends both parts; the catalogue holds the built-in files and
    // the installed update, and the signal comes once.
    void failedServer()
    {
        QFETCH(QString, mode);
        install("1.0", "99.0");
        StalledTcpServer stalled;
        if (mode == "stalled") {
            QVERIFY(stalled.start());
            useServer(QStringLiteral("http://127.0.0.1:%1").arg(stalled.serverPort()));
        } else {
            useServer(QStringLiteral("http://127.0.0.1:%1").arg(unusedLoopbackPort()));
        }
        QTemporaryDir catalogue;
        // Three titles tell the sources apart: "Built-in" has to give way to "Local" from the
        // installed bundle, while product Other, which that bundle lacks, keeps its built-in
        // title.
        writeBytes(catalogue.path() + "/1001_Premium_Panorama.xml", productFile("Panorama", "Built-in"));
        writeBytes(catalogue.path() + "/1002_Premium_Other.xml", productFile("Other", "Other built-in"));
        ProductManager::setCatalogueFolderForTesting(catalogue.path());

        LogCapture log;
        ProductManager *manager = ProductManager::instance();
        QSignalSpy finished(manager, &ProductManager::productUpdateFinished);
        manager->startProductUpdate();
        // The stalled server accepts work but sends no answer, so the end depends on the transfer
        // timeout of 600 ms. The limit of 6000 ms leaves ample room for it.
        QVERIFY(finished.wait(10 * kTimeoutMs));
        QTest::qWait(200);
        QCOMPARE(finished.count(), 1);
        // Neither request succeeds here and the message is expected twice. In priceReplies(),
        // where a price file does arrive and only the control file fails, it is expected once.
        QCOMPARE(log.countContaining("error on receiving remote product update definition"), 2);
        QVERIFY(log.contains("no Price Update found"));
        QVERIFY(manager->product("Panorama"));
        QCOMPARE(manager->product("Panorama")->title(), QStringLiteral("Local"));
        QCOMPARE(manager->product("Other")->title(), QStringLiteral("Other built-in"));
        QCOMPARE(manager->products().size(), 2);
        // Two connections are expected, so neither a repeated attempt nor a request for a data
        // file may follow the two that time out.
        if (mode == "stalled")
            QCOMPARE(stalled.connectionCount(), 2);
    }

    // An http address that is not loopback is never requested; both parts end at once.
    void refusedAddress()
    {
        useServer(QStringLiteral("http://updates.example.com"));
        QTemporaryDir catalogue;
        writeBytes(catalogue.path() + "/1001_Premium_Panorama.xml", productFile("Panorama", "Built-in"));
        ProductManager::setCatalogueFolderForTesting(catalogue.path());
        ProductManager *manager = ProductManager::instance();
        QSignalSpy finished(manager, &ProductManager::productUpdateFinished);
        manager->startProductUpdate();
        // QSignalSpy::wait() only counts a signal that arrives while it is waiting. The manager
        // therefore has to report the end from the event loop; a signal sent from within
        // startProductUpdate() would make this check fail.
        QVERIFY(finished.wait(2000));
        QTest::qWait(100);
        QCOMPARE(finished.count(), 1);
        QCOMPARE(manager->product("Panorama")->title(), QStringLiteral("Built-in"));
    }

    // Staging: the control bytes land byte for byte in a folder of 32 hexadecimal digits in the
    // application data folder, then the data file; the folder becomes the local update.
    void stagingAndInstall()
    {
        StandInHttpServer server;
        QVERIFY(server.start());
        // The comment and the blanks after the document would be lost if the control file were
        // parsed and written anew, so they reveal anything but a plain copy of the received bytes.
        const QByteArray control = controlFileFor(kRemoteData, "remote.dat", "9") + "\n<!-- trailer -->  \n";
        server.setResponse(kControlPath, 200, control);
        server.setResponse(kRemoteDataPath, 200, kRemoteData);
        server.setResponse(kPricePath, 200, "<prices/>");
        useServer(server.baseUrl());
        QStringList writes;
        // The hook takes the place of the real write, so it has to store the data itself and
        // report success, or the installation would stop at the first file.
        ProductUpdater::setWriteHookForTesting([&writes](const QString &path, const QByteArray &data) {
            writes << path;
            QFile file(path);
            return file.open(QIODevice::WriteOnly) && file.write(data) == data.size();
        });
        UpdaterOwner owner;
        runUpdate(owner);
        QCOMPARE(writes.size(), 2);
        // The folder path is escaped because it may hold characters with a meaning in a regular
        // expression, such as dots or the backslash used as separator on Windows.
        const QString staging = QRegularExpression::escape(m_appData + QDir::separator());
        QVERIFY2(QRegularExpression("^" + staging + "[0-9a-f]{32}/productupdate\\.xml$")
                     .match(writes.at(0))
                     .hasMatch(),
                 qPrintable(writes.at(0)));
        QCOMPARE(QFileInfo(writes.at(1)).fileName(), QStringLiteral("remote.dat"));
        // Both files have to share one folder, since a single rename then turns the complete
        // folder into the local update.
        QCOMPARE(QFileInfo(writes.at(1)).path(), QFileInfo(writes.at(0)).path());
        QFile installed(m_local + "productupdate.xml");
        QVERIFY(installed.open(QIODevice::ReadOnly));
        QCOMPARE(installed.readAll(), control);
        QVERIFY(!owner.updater->fileData("remote-only.xml").isEmpty());
        delete owner.updater;
    }

    void installFailure_data()
    {
        QTest::addColumn<QString>("fault");
        QTest::addColumn<QString>("message");
        QTest::newRow("same size, other digest") << "digest"
                                                 << "";
        QTest::newRow("shorter than announced") << "size"
                                                << "";
        QTest::newRow("larger than announced") << "larger"
                                               << "is too large and is not read";
        QTest::newRow("control write fails") << "write control"
                                             << "";
        QTest::newRow("data write fails") << "write data"
                                          << "";
        QTest::newRow("rename fails") << "rename"
                                      << "can not rename temp product update folder";
    }

    // A failed download or installation leaves the previous update installed and loaded, and no
    // staging folder behind.
    void installFailure()
    {
        QFETCH(QString, fault);
        QFETCH(QString, message);
        install("1.0", "99.0", "5");
        StandInHttpServer server;
        QVERIFY(server.start());
        server.setResponse(kControlPath, 200, controlFileFor(kRemoteData, "remote.dat", "9"));
        QByteArray served = kRemoteData;
        // Flipping the lowest bit of the last byte keeps the size as announced, so only the digest
        // can tell the difference. The next two cases change the size instead, by one byte less
        // and by 100000 bytes more.
        if (fault == "digest")
            served[served.size() - 1] = served.at(served.size() - 1) ^ 1;
        else if (fault == "size")
            served.chop(1);
        else if (fault == "larger")
            served += QByteArray(100000, 'x');
        server.setResponse(kRemoteDataPath, 200, served);
        server.setResponse(kPricePath, 200, "<prices/>");
        useServer(server.baseUrl());
        int writes = 0;
        // The count shows whether anything was written at all. For the two write cases the hook
        // returns false without creating the file; all other writes are carried out.
        ProductUpdater::setWriteHookForTesting([&](const QString &path, const QByteArray &data) {
            ++writes;
            if ((fault == "write control" && path.endsWith("productupdate.xml")) ||
                (fault == "write data" && path.endsWith("remote.dat")))
                return false;
            QFile file(path);
            return file.open(QIODevice::WriteOnly) && file.write(data) == data.size();
        });
        if (fault == "rename")
            ProductUpdater::setRenameHookForTesting(
                [this, failed = false](const QString &from, const QString &to) mutable {
                    // Only the first rename onto the local folder fails. Putting the old update
                    // back has the same target, so without the flag it would fail as well and the
                    // previous update would be lost. The separator is cut off because the target
                    // is given without it.
                    if (!failed && to == m_local.chopped(1)) {
                        failed = true; // the staging folder does not come in; the old one goes back
                        return false;
                    }
                    return QDir().rename(from, to);
                });

        LogCapture log;
        UpdaterOwner owner;
        runUpdate(owner);
        QCOMPARE(owner.trueResults, 1);
        // A download of the wrong size or digest is turned down before the staging folder gets its
        // first file, so not even the control file is written.
        if (fault == "digest" || fault == "size" || fault == "larger")
            QCOMPARE(writes, 0);
        if (!message.isEmpty())
            QVERIFY2(log.contains(message), qPrintable(log.texts().join('\n')));
        QCOMPARE(localListing(), QStringList({"local.dat", "productupdate.xml"}));
        // The previous version has to be loaded again in the same start, not merely remain on
        // disk.
        QVERIFY(log.contains("product update 5  loaded..."));
        QVERIFY(owner.updater->fileData("1001_Premium_Panorama.xml").contains("Local"));
        QVERIFY(stagingFolders().isEmpty());
        delete owner.updater;
    }

    void largeDownloadIsCheckedWhole_data()
    {
        QTest::addColumn<int>("changedByte"); // -1: none
        QTest::newRow("intact") << -1;
        QTest::newRow("first byte changed") << 0;
        QTest::newRow("a byte in the middle changed") << 1000000;
        // The size of the bundle is not known here, so -2 stands for the last byte and is turned
        // into an index in the test.
        QTest::newRow("last byte changed") << -2;
    }

    // A data file that arrives in many parts is digested whole: any changed byte keeps the
    // previous update.
    void largeDownloadIsCheckedWhole()
    {
        QFETCH(int, changedByte);
        install("1.0", "99.0", "5");
        QByteArray big(2 * 1024 * 1024, Qt::Uninitialized);
        // The factor 7919 leaves 15 when divided by 26, and 15 shares no divisor with 26, so the
        // text runs through all 26 letters before it repeats: a, p, e and so on. The product is
        // formed in 64 bits because near the end it reaches about 16.6 billion, too much for an
        // int.
        for (int i = 0; i < big.size(); ++i)
            big[i] = char('a' + (qint64(i) * 7919) % 26);
        const QByteArray data = bundle({{"remote-only.xml", big}});
        QByteArray served = data;
        if (changedByte != -1) {
            const int at = changedByte == -2 ? int(served.size()) - 1 : changedByte;
            // Only one bit changes and the length stays the same, so the size check passes and the
            // digest has to find the difference.
            served[at] = char(served.at(at) ^ 1);
        }
        StandInHttpServer server;
        QVERIFY(server.start());
        server.setResponse(kControlPath, 200, controlFileFor(data, "remote.dat", "9"));
        server.setResponse(kRemoteDataPath, 200, served);
        server.setResponse(kPricePath, 200, "<prices/>");
        useServer(server.baseUrl());

        UpdaterOwner owner;
        runUpdate(owner);
        QCOMPARE(owner.trueResults, 1);
        // A rejected data file is not requested a second time in the same start.
        QCOMPARE(server.hits(kRemoteDataPath), 1);
        if (changedByte == -1) {
            QCOMPARE(localListing(), QStringList({"productupdate.xml", "remote.dat"}));
            // Compares the full 2 MiB, so parts that were lost, doubled or put in the wrong order
            // would show.
            QCOMPARE(owner.updater->fileData("remote-only.xml"), big);
        } else {
            QCOMPARE(localListing(), QStringList({"local.dat", "productupdate.xml"}));
            QVERIFY(owner.updater->fileData("remote-only.xml").isEmpty());
            QVERIFY(!owner.updater->fileData("local-only.xml").isEmpty());
        }
        delete owner.updater;
    }

    // A local control file whose data file is gone: the same remote version is not fetched, the
    // local update is removed, and the next start downloads.
    void deletedLocalDataFile()
    {
        install("1.0", "99.0", "5");
        // The control file stays and still announces version 5, which is what makes the remote
        // version look the same.
        QVERIFY(QFile::remove(m_local + "local.dat"));
        StandInHttpServer server;
        QVERIFY(server.start());
        server.setResponse(kControlPath, 200, controlFileFor(kRemoteData, "remote.dat", "5"));
        server.setResponse(kRemoteDataPath, 200, kRemoteData);
        server.setResponse(kPricePath, 200, "<prices/>");
        useServer(server.baseUrl());
        {
            LogCapture log;
            UpdaterOwner owner;
            runUpdate(owner);
            QVERIFY(log.contains("local and remote product update is same"));
            QVERIFY(log.contains("removing inconsistent local product update 5"));
            // The comparison of versions is made before the missing file is noticed, so this start
            // ends with no update at all.
            QCOMPARE(server.hits(kRemoteDataPath), 0);
            QVERIFY(localListing().isEmpty());
            delete owner.updater;
        }
        // The first start has emptied the folder, so this one behaves like "none x usable equal"
        // and fetches version 5.
        UpdaterOwner owner;
        runUpdate(owner);
        QCOMPARE(server.hits(kRemoteDataPath), 1);
        QCOMPARE(localListing(), QStringList({"productupdate.xml", "remote.dat"}));
        delete owner.updater;
    }

    // An archive download is installed, unpacked on loading, and its own control file stays.
    void archiveDownload()
    {
        QTemporaryDir dir;
        const QString archivePath = dir.path() + "/update.opu";
        // The archive brings its own control file, which names inner.dat, while the served one
        // names update.opu and describes the archive bytes. The different names show later which
        // control file belongs to the result.
        QVERIFY(
            writeArchive(archivePath, {{"productupdate.xml", controlFileFor(kRemoteData, "inner.dat", "9")},
                                       {"inner.dat", kRemoteData},
                                       {"coatings/matt.jpg", "jpeg"}}));
        QFile archive(archivePath);
        QVERIFY(archive.open(QIODevice::ReadOnly));
        const QByteArray archiveBytes = archive.readAll();
        StandInHttpServer server;
        QVERIFY(server.start());
        server.setResponse(kControlPath, 200, controlFileFor(archiveBytes, "update.opu", "9"));
        // The address is made of the folder of the control file and the file name given in it.
        server.setResponse("/updates/productupdate_2_0/update.opu", 200, archiveBytes);
        server.setResponse(kPricePath, 200, "<prices/>");
        useServer(server.baseUrl());
        UpdaterOwner owner;
        runUpdate(owner);
        // update.opu is no longer listed, so the archive itself is gone after unpacking, and its
        // subfolder has been kept.
        QCOMPARE(localListing(), QStringList({"coatings", "inner.dat", "productupdate.xml"}));
        QVERIFY(owner.updater->fileData("1001_Premium_Panorama.xml").contains("Remote"));
        delete owner.updater;
    }

    void priceReplies_data()
    {
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<int>("status");
        QTest::addColumn<QString>("id"); // a record expected under this id; empty: none at all
        QTest::addColumn<QString>("message");
        // The second product lies one level deeper, inside another element, so the row also shows
        // that records are found at any depth. The prices are 1@EUR and then 2@EUR, and the test
        // expects the latter.
        QTest::newRow("two products, one id")
            << QByteArray("<p><product id=\"A\"><price><baseprice>1@EUR</baseprice>"
                          "</price></product><x><product id=\"A\"><price><baseprice>"
                          "2@EUR</baseprice></price></product></x></p>")
            << 200 << "A"
            << "";
        QTest::newRow("not XML") << QByteArray("this is not xml <") << 200 << ""
                                 << "";
        QTest::newRow("empty") << QByteArray() << 200 << ""
                               << "\"data is null\"";
        QTest::newRow("not found") << QByteArray("gone") << 404 << ""
                                   << "no Price Update found";
        // 20 * 1024 * 1024 blanks are 20971520 bytes, beyond what is accepted for a price file.
        QTest::newRow("20 MB") << QByteArray(20 * 1024 * 1024, ' ') << 200 << ""
                               << "is too large and is not read";
        // The document has about 7.4 million bytes, so it is large but still has to be accepted.
        // The test asks for the last id, P99999, which is only there when the document was read to
        // its end.
        QByteArray many = "<prices>";
        for (int i = 0; i < 100000; ++i)
            many += "<product id=\"P" + QByteArray::number(i) +
                    "\"><price><baseprice>1@EUR</baseprice></price></product>";
        many += "</prices>";
        QTest::newRow("100000 products") << many << 200 << "P99999"
                                         << "";
    }

    // Price records: the last of one id wins; broken, empty, missing and oversized documents
    // give no records, and the price part still completes.
    void priceReplies()
    {
        QFETCH(QByteArray, body);
        QFETCH(int, status);
        QFETCH(QString, id);
        QFETCH(QString, message);
        StandInHttpServer server;
        QVERIFY(server.start());
        // With no control file the product data part ends early and nothing is installed, so the
        // result depends on the price reply alone.
        server.setResponse(kControlPath, 404, "");
        server.setResponse(kPricePath, status, body);
        useServer(server.baseUrl());
        LogCapture log;
        UpdaterOwner owner;
        // The limit is raised from 4800 to 20000 ms because the large documents have to be
        // transferred and read within it.
        runUpdate(owner, 20000);
        QCOMPARE(owner.trueResults, 1);
        if (!message.isEmpty())
            QVERIFY2(log.contains(message), qPrintable(log.texts().join('\n')));
        if (id.isEmpty()) {
            QVERIFY(!owner.updater->priceUpdate("A").isValid());
            // This applies to the row that is not XML: the document arrives properly, so its lack
            // of records must not be reported as a failed transfer.
            if (message.isEmpty())
                QCOMPARE(log.countContaining("error on receiving"), 1); // the control reply only
        } else {
            QVERIFY(owner.updater->priceUpdate(id).isValid());
            if (id == "A")
                QCOMPARE(owner.updater->priceUpdate(id).basePrice(), QStringLiteral("2@EUR"));
        }
        delete owner.updater;
    }

    // The catalogue takes update files only in place of built-in files, never as new products,
    // applies valid price records and logs the names the update lacks.
    void catalogueFromUpdate()
    {
        const QByteArray data = bundle({{"1001_Premium_Panorama.xml", productFile("Panorama", "Updated")},
                                        {"9999_Premium_Extra.xml", productFile("Extra", "Extra")}});
        // The local and the remote control file are made from the same data with the same default
        // version, so the installed update is kept and no data file has to be served.
        writeBytes(m_local + "productupdate.xml", controlFileFor(data, "local.dat"));
        writeBytes(m_local + "local.dat", data);
        StandInHttpServer server;
        QVERIFY(server.start());
        server.setResponse(kControlPath, 200, controlFileFor(data, "local.dat"));
        // Other gets a base price in two currencies. The record for Panorama has a step price but
        // no base price, so it is not valid and must not be applied.
        server.setResponse(
            kPricePath, 200,
            "<prices><product id=\"Other\"><price><baseprice>12.00@CHF;10.00@EUR</baseprice></price>"
            "</product><product id=\"Panorama\"><price><stepprice>1@EUR</stepprice></price></product>"
            "</prices>");
        useServer(server.baseUrl());
        QTemporaryDir catalogue;
        writeBytes(catalogue.path() + "/1001_Premium_Panorama.xml", productFile("Panorama", "Built-in"));
        writeBytes(catalogue.path() + "/1002_Premium_Other.xml", productFile("Other", "Other"));
        ProductManager::setCatalogueFolderForTesting(catalogue.path());

        LogCapture log;
        ProductManager *manager = ProductManager::instance();
        QSignalSpy finished(manager, &ProductManager::productUpdateFinished);
        manager->startProductUpdate();
        QVERIFY(finished.wait(5000));
        QCOMPARE(manager->products().size(), 2);
        QCOMPARE(manager->product("Panorama")->title(), QStringLiteral("Updated"));
        // The bundle holds a file for Extra but the catalogue folder does not, so the product must
        // stay unknown.
        QCOMPARE(manager->product("Extra"), nullptr);
        // "12.00@CHF;10.00@EUR" is split into one amount per currency, and the euro amount of
        // 10.00 is read back.
        QCOMPARE(manager->product("Other")->basePrice().amounts().value("EUR"), 10.0);
        // 21.90 is the price from the product file itself, which the record without a base price
        // has left untouched.
        QCOMPARE(manager->product("Panorama")->basePrice().amounts().value("EUR"), 21.90);
        QVERIFY(log.contains("product update does not contain file 1002_Premium_Other.xml"));
    }
};

// Both Q_OBJECT classes are defined in this source file and not in a header, so the generated moc
// code has to be included after them.
VELMORA_TEST_MAIN(TestProductUpdater)
#include "tst_productupdater.moc"
