// The update driver, the updater, the unarchiver and the installer against the loopback stand-in
// serving the feed and the setup file: the choice of the offer, the download with its MD5 check
// and its failures, the states and signals of a check, the start-up installation with the setup
// stand-in program, the restart and quit requests, and hostile feeds and downloads.
#include "InstallationConfigFixture.h"
#include "LogCapture.h"
#include "SignalRecorder.h"
#include "StandInHttpServer.h"
#include "TestMain.h"

#include "core/ApplicationConstants.h"
#include "core/InstallationConfig.h"
#include "core/TempFileManager.h"
#include "core/Version.h"
#include "updater/Appcast.h"
#include "updater/BasicUpdateDriver.h"
#include "updater/Installer.h"
#include "updater/InstallerExe.h"
#include "updater/Unarchiver.h"
#include "updater/Updater.h"
#include "util/Utilities.h"

#include <QDir>
#include <QEventLoop>
#include <QFile>
#include <QFileInfo>
#include <QPointer>
#include <QSignalSpy>
#include <QThread>

#include <atomic>

using namespace velmora::test;

namespace {

// Handed to useServiceHost as the service timeout. Waits for a whole check allow four times as
// much, 12 seconds, so that a check that ends by timeout still settles within the wait.
constexpr int kTimeoutMs = 3000;
const QString kFeedPath = QStringLiteral("/updates/appcast_win.xml");
const QString kSetupPath = QStringLiteral("/updates/files/setup.exe");
// Its real MD5 is offered in the zip row of checks_data(), so that the row passes the MD5 check
// and fails at extraction.
const QByteArray kZip("PK\x03\x04", 4);

// Filled by position in braces: version, path, md5, win. Fields left out at the end keep the
// defaults below, so {"99.0", kSetupPath, md5} requires Windows 6.1.
struct Offer
{
    QString version;
    QString path = kSetupPath; // on the stand-in, or a full address
    QString md5;
    // Met by the Windows 10.0 that init() sets, so tests that say nothing about the system never
    // have their offer skipped.
    QString win = QStringLiteral("6.1");
};

// A missing or unreadable file gives the same empty array as an empty file, so callers that need
// content must check for it.
QByteArray readFile(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Creates missing parent folders first, as init() removes the download folder before each test.
// The file is closed on return, so the bytes are on disk when the driver looks for them.
bool writeFile(const QString &path, const QByteArray &data)
{
    QDir().mkpath(QFileInfo(path).path());
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(data) == data.size();
}

// Not the same as isFinished(): a driver in ExtractingFinished waits for the user's consent and is
// not finished yet. Waiting for isFinished() after a good download would run into the time limit.
bool isSettled(const BasicUpdateDriver *driver)
{
    const UpdateState state = driver->state();
    return state == ExtractingFinished || state == UpdateFailed || state == NoUpdateAvailable ||
           state == InstallerFinished;
}

} // namespace

// Has to stand outside the unnamed namespace, at global scope. With Offer declared, Qt also
// accepts QList<Offer>, which checks_data() uses as a column type.
Q_DECLARE_METATYPE(Offer)

class TestUpdateDriver : public QObject
{
    Q_OBJECT

    StandInHttpServer m_server;
    QByteArray m_setup; // the setup stand-in program
    QString m_setupMd5;
    QString m_record;
    int m_restarts = 0;
    // The answer the restart hook gives; proceedWithUpdate() sets it to false to act out a refused
    // restart.
    bool m_restartAccepted = true;
    int m_quits = 0;

    // Taken from the build itself, so the rows for an equal version stay right when the version
    // number changes.
    QString running() const { return currentVersion().toString(); }

    // Keeps the order of the list, which matters because the driver's choice depends on which
    // offer comes first.
    QByteArray feed(const QList<Offer> &offers) const
    {
        QByteArray items;
        for (const Offer &offer : offers) {
            const QString url = offer.path.startsWith('/') ? m_server.url(offer.path).toString() : offer.path;
            // The four values go in with a single arg() call, which replaces the markers in one
            // pass. With chained calls, an address containing %2F would have its %2 taken for a
            // marker and a later value written into it.
            items += QStringLiteral(
                         "<item><title>Velmora %1</title><version>%1</version>"
                         "<supported_os win=\"%2\"/><enclosure url=\"%3\" os=\"Q_OS_WIN64\" md5=\"%4\"/>"
                         "</item>")
                         .arg(offer.version, offer.win, url.toHtmlEscaped(), offer.md5)
                         .toUtf8();
        }
        return "<rss><channel>" + items + "</channel></rss>";
    }

    void serve(const QList<Offer> &offers) { m_server.setResponse(kFeedPath, 200, feed(offers)); }

    // A driver of our own, with every state change recorded.
    BasicUpdateDriver *startDriver(QList<UpdateState> *states, bool silent = false, bool autoInstall = false)
    {
        auto *driver = new BasicUpdateDriver(Updater::instance());
        // The modes are set and the recorder is connected before check(), since Checking, the
        // first state the tests expect, would otherwise be missing from the list.
        driver->setSilent(silent);
        driver->setAutoInstall(autoInstall);
        // The state is read while the signal is being delivered, so steps that follow each other
        // without a pause are still recorded one by one. The list is held by pointer and must
        // outlive the driver's activity.
        connect(driver, &UpdateDriver::updateStepChanged, driver,
                [driver, states] { states->append(driver->state()); });
        driver->check(QUrl(appcastUrl()));
        return driver;
    }

    // Polls with the event loop running, up to 12 seconds. The 30 ms afterwards let late signals
    // and requests arrive, so a count of exactly one also catches a second one that comes just
    // after the end.
    static bool settle(BasicUpdateDriver *driver)
    {
        const bool settled = QTest::qWaitFor([driver] { return isSettled(driver); }, 4 * kTimeoutMs);
        QTest::qWait(30);
        return settled;
    }

    static QString folder() { return BasicUpdateDriver::downloadFolder(); }

private slots:
    void initTestCase()
    {
        QVERIFY(m_server.start());
        QVERIFY(useServiceHost(m_server.baseUrl(), kTimeoutMs));
        QCOMPARE(appcastUrl(), m_server.baseUrl() + kFeedPath);

        m_setup = readFile(QStringLiteral(VELMORA_SETUP_STANDIN));
        // readFile() returns nothing on failure, and with an empty program the comparisons of
        // downloaded bytes would prove little.
        QVERIFY(!m_setup.isEmpty());
        m_setupMd5 = md5Hex(m_setup);
        m_record = qEnvironmentVariable("VELMORA_TEST_ROOT") + "/setup-record.txt";
        // The setup program runs as a process of its own and inherits this variable, so it has to
        // be set before the first installation.
        qputenv("VELMORA_SETUP_RECORD", QFile::encodeName(m_record));
        // Restart and quit are counted instead of carried out; a real quit would end the test
        // program in the middle of its run.
        BasicUpdateDriver::setRestartRequestForTesting([this] {
            ++m_restarts;
            return m_restartAccepted;
        });
        BasicUpdateDriver::setApplicationQuitForTesting([this] { ++m_quits; });
    }

    void init()
    {
        m_server.clearRequests();
        m_server.setResponse(kSetupPath, {200, m_setup, "application/octet-stream", 0, {}});
        // No feed is left over from the test before, so each test has to serve its own before it
        // starts a check.
        m_server.removeResponse(kFeedPath);
        // A setup file left here could be taken for a pending update by the start-up tests, whose
        // first row relies on an empty disk.
        removeDirectory(folder());
        QFile::remove(m_record);
        m_restarts = 0;
        m_quits = 0;
        m_restartAccepted = true;
        // Fixes the system version, so the choice of an offer does not depend on the machine that
        // runs the tests.
        BasicUpdateDriver::setWindowsVersionForTesting(
            QOperatingSystemVersion(QOperatingSystemVersion::Windows, 10, 0));
    }

    // Qt Test calls this after each test and data row, even when a QVERIFY has returned early. The
    // hooks are therefore reset here and not at the end of the tests that set them.
    void cleanup()
    {
        Updater::instance()->resetForTesting();
        // Has to happen before the next init(): a hook that still refused removals would keep
        // init() from clearing the download folder.
        setRemoveEntryHookForTesting({});
        BasicUpdateDriver::setMaximumDownloadBytesForTesting(0);
        BasicUpdateDriver::setWindowsVersionForTesting(std::nullopt);
        Appcast::setTimeoutIntervalForTesting(0);
        // Runs the event loop, so that queued events and deferred deletions are dealt with before
        // the next test starts.
        QTest::qWait(20);
    }

    void downloadFolderIsPrivate()
    {
        const QString private_ = TempFileManager::privateTempDirectory();
        QVERIFY(!private_.isEmpty());
        QCOMPARE(folder(), private_ + "/velmora_update");
        const QFileDevice::Permissions others = QFile::ReadGroup | QFile::WriteGroup | QFile::ExeGroup |
                                                QFile::ReadOther | QFile::WriteOther | QFile::ExeOther;
        // No bit for group or others may be set, since the setup file is later started from below
        // this directory.
        QVERIFY(!(QFileInfo(private_).permissions() & others));
    }

    void stateNames()
    {
        // The position in the list is the numeric value of the state, 0 to 9. A state inserted in
        // the middle of the enumeration shifts the later ones and fails the comparison.
        const QStringList names{"NotDefined",   "Checking",           "Downloading", "MD5Check",
                                "Extracting",   "ExtractingFinished", "Installing",  "InstallerFinished",
                                "UpdateFailed", "NoUpdateAvailable"};
        for (int i = 0; i < names.size(); ++i)
            QCOMPARE(updateStateName(UpdateState(i)), names.at(i));
        // With ten names, 10 is the first value past the end. It and -1 must give a name too, not
        // a read outside the table.
        QCOMPARE(updateStateName(UpdateState(10)), QStringLiteral("Unknown"));
        QCOMPARE(updateStateName(UpdateState(-1)), QStringLiteral("Unknown"));
    }

    void verifiedDownload()
    {
        serve({{"99.0", kSetupPath, m_setupMd5}});
        QList<UpdateState> states;
        BasicUpdateDriver *driver = startDriver(&states);
        // Connected after check() has returned, so signals sent inside that call are not counted.
        // The one showUpdateGUI expected below comes later, while the download is running or done.
        SignalRecorder recorder;
        recorder.record("showUpdateGUI", driver, &UpdateDriver::showUpdateGUI);
        recorder.record("updateAborted", driver, &UpdateDriver::updateAborted);
        QVERIFY(settle(driver));
        QCOMPARE(states,
                 (QList<UpdateState>{Checking, Downloading, MD5Check, Extracting, ExtractingFinished}));
        QCOMPARE(recorder.count("showUpdateGUI"), 1);
        QCOMPARE(recorder.count("updateAborted"), 0);
        // Without automatic installation the driver stops here and stays open for the user's
        // consent.
        QVERIFY(!driver->isFinished());
        QCOMPARE(driver->downloadPath(), folder() + "/setup.exe");
        QCOMPARE(readFile(driver->downloadPath()), m_setup);
        // The setup file must be the only file, which rules out a leftover partial or temporary
        // download.
        QCOMPARE(QDir(folder()).entryList(QDir::Files), QStringList{"setup.exe"});
        QCOMPARE(m_server.requestsFor(kSetupPath).size(), 1);
        // Both counters start at zero and only grow, so a sum of zero means neither was asked for.
        QCOMPARE(m_quits + m_restarts, 0);
        delete driver;
    }

    // The message is compared only for UpdateFailed, and an empty log line is not looked for. The
    // downloads column counts requests for kSetupPath alone, so rows that offer another path have
    // 0 even if that file was fetched.
    void checks_data()
    {
        QTest::addColumn<QList<Offer>>("offers");
        QTest::addColumn<int>("feedStatus");
        QTest::addColumn<bool>("silent");
        QTest::addColumn<int>("state");
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("logLine");
        QTest::addColumn<int>("downloads");

        const QString md5 = m_setupMd5;
        const QString newest = QStringLiteral("You already have the newest version of Velmora.");
        QTest::newRow("feed error")
            << QList<Offer>() << 404 << false << int(UpdateFailed)
            << "An error occurred in retrieving update information. Please try again later."
            << "UPDATE Error: failed at step Checking" << 0;
        // The same feed ends differently by mode: a silent check reports UpdateFailed with a
        // message, a non-silent one NoUpdateAvailable, as the next row shows.
        QTest::newRow("silent, running version")
            << QList<Offer>{{running(), kSetupPath, md5}} << 200 << true << int(UpdateFailed) << newest
            << "UPDATE: no update available -" << 0;
        QTest::newRow("not silent, running version")
            << QList<Offer>{{running(), kSetupPath, md5}} << 200 << false << int(NoUpdateAvailable) << ""
            << "" << 0;
        QTest::newRow("empty feed") << QList<Offer>() << 200 << false << int(NoUpdateAvailable) << ""
                                    << "" << 0;
        // The first offer decides: 1.0 is not newer than the running version, so the check ends
        // there and 99.0 is never considered. A feed has to list its newest version first.
        QTest::newRow("older first, newer second")
            << QList<Offer>{{"1.0", kSetupPath, md5}, {"99.0", kSetupPath, md5}} << 200 << false
            << int(NoUpdateAvailable) << ""
            << "" << 0;
        // Text that is no version number does not count as newer.
        QTest::newRow("version abc") << QList<Offer>{{"abc", kSetupPath, md5}} << 200 << false
                                     << int(NoUpdateAvailable) << ""
                                     << "" << 0;
        QTest::newRow("MD5 wrong") << QList<Offer>{{"99.0", kSetupPath, QString(32, 'a')}} << 200 << false
                                   << int(UpdateFailed) << "MD5 Check Error: MD5 Check not succeeded."
                                   << "MD5 check failed for " + folder() + "/setup.exe - expected " +
                                          QString(32, 'a') + " got " + md5
                                   << 1;
        // A digest that lacks its last digit must fail, so a match of the beginning is not enough.
        QTest::newRow("MD5 of 31 digits") << QList<Offer>{{"99.0", kSetupPath, md5.left(31)}} << 200 << false
                                          << int(UpdateFailed) << "MD5 Check Error: MD5 Check not succeeded."
                                          << "MD5 check failed for" << 1;
        // The comparison respects case: the digest must be written in the feed exactly as the
        // driver computes it, in small letters.
        QTest::newRow("MD5 in capitals") << QList<Offer>{{"99.0", kSetupPath, md5.toUpper()}} << 200 << false
                                         << int(UpdateFailed) << "MD5 Check Error: MD5 Check not succeeded."
                                         << "MD5 check failed for" << 1;
        QTest::newRow("download 404")
            << QList<Offer>{{"99.0", "/updates/files/missing.exe", md5}} << 200 << false << int(UpdateFailed)
            << "An error occurred while downloading the update. Please try again later."
            << "Update download failed:" << 0;
        // The MD5 matches, so the failure comes from the .zip suffix, for which there is no
        // unarchiver.
        QTest::newRow("zip download")
            << QList<Offer>{{"99.0", "/updates/files/setup.zip", md5Hex(kZip)}} << 200 << false
            << int(UpdateFailed) << "An error occurred while extracting the archive. Please try again later."
            << "Updater Error: No valid unarchiver for " + folder() + "/setup.zip!" << 0;
        // Nothing follows the last slash, so there is no file name to save under and the check
        // fails with the folder message.
        QTest::newRow("address ending in a folder")
            << QList<Offer>{{"99.0", "/updates/files/", md5}} << 200 << false << int(UpdateFailed)
            << "Can't make a temporary directory for the update download at " + folder() + "."
            << "" << 0;
        // Decoded, the last segment is two dots, which would name the parent of the download
        // folder. It is refused as a file name.
        QTest::newRow("name that climbs out")
            << QList<Offer>{{"99.0", "/updates/files/%2E%2E", md5}} << 200 << false << int(UpdateFailed)
            << "Can't make a temporary directory for the update download at " + folder() + "."
            << "" << 0;
    }

    void checks()
    {
        QFETCH(QList<Offer>, offers);
        QFETCH(int, feedStatus);
        QFETCH(bool, silent);
        QFETCH(int, state);
        QFETCH(QString, message);
        QFETCH(QString, logLine);
        QFETCH(int, downloads);

        m_server.setResponse("/updates/files/setup.zip", 200, kZip);
        // The body is built for the 404 row as well, where the list is empty and the status alone
        // decides.
        m_server.setResponse(kFeedPath, feedStatus, feed(offers));
        // A folder left by an earlier check.
        QVERIFY(writeFile(folder() + "/old.exe", "old"));
        LogCapture log;
        Updater *updater = Updater::instance();
        // The spy must exist before the check starts, as a non-silent check asks for the user
        // interface at once.
        QSignalSpy shown(updater, &Updater::showUpdateGUI);
        updater->checkForUpdates(silent);
        BasicUpdateDriver *driver = updater->driver();
        QVERIFY(driver);
        QVERIFY(settle(driver));

        QCOMPARE(int(driver->state()), state);
        QVERIFY(driver->isFinished());
        if (state == UpdateFailed)
            QCOMPARE(driver->errorMessage(), message);
        if (!logLine.isEmpty())
            QVERIFY2(log.contains(logLine), qPrintable(log.texts().join('\n')));
        QCOMPARE(m_server.requestsFor(kSetupPath).size(), downloads);
        // A silent check asks for no user interface; a non-silent one at once and at its end.
        if (silent)
            QCOMPARE(shown.count(), 0);
        else
            QVERIFY(shown.count() >= 2);
        // A check that finds nothing newer also clears the folder, including old.exe. The message
        // is tested too because the silent case ends in UpdateFailed.
        if (state == NoUpdateAvailable || message.startsWith("You already"))
            QVERIFY(!QFileInfo::exists(folder()));
        // After a failed MD5 check the file stays on disk. The start-up installation therefore
        // cannot rely on a file merely being there and compares the MD5 again.
        if (logLine.startsWith("MD5 check failed for"))
            QVERIFY(QFileInfo::exists(folder() + "/setup.exe"));
        if (logLine == "Update download failed:")
            QVERIFY(!QFileInfo::exists(folder()));
        // Nothing lands beside the download folder.
        QVERIFY(!QFileInfo::exists(QFileInfo(folder()).path() + "/setup.exe"));
        // init() renews only the setup and feed responses, so other paths have to be taken back by
        // the test that set them.
        m_server.removeResponse("/updates/files/setup.zip");
    }

    void systemRequirementSkipsAnOffer_data()
    {
        QTest::addColumn<int>("major");
        QTest::addColumn<int>("minor");
        QTest::addColumn<QString>("downloaded");

        // The first offer requires 10.0 and is passed over on 6.1; the second requires 6.1 and is
        // taken although its version, 98.0, is lower.
        QTest::newRow("Windows 7 skips the first") << 6 << 1 << "/updates/files/second.exe";
        QTest::newRow("Windows 10 takes the first") << 10 << 0 << "/updates/files/first.exe";
        // When the system is not a known Windows, requirements are not applied, so the first offer
        // is taken in spite of its 10.0.
        QTest::newRow("no Windows version") << -1 << -1 << "/updates/files/first.exe";
    }

    void systemRequirementSkipsAnOffer()
    {
        QFETCH(int, major);
        QFETCH(int, minor);
        QFETCH(QString, downloaded);

        // A negative major number marks the row without a Windows version.
        if (major < 0)
            BasicUpdateDriver::setWindowsVersionForTesting(
                QOperatingSystemVersion(QOperatingSystemVersion::Unknown, -1));
        else
            BasicUpdateDriver::setWindowsVersionForTesting(
                QOperatingSystemVersion(QOperatingSystemVersion::Windows, major, minor));
        m_server.setResponse("/updates/files/first.exe", 200, m_setup);
        m_server.setResponse("/updates/files/second.exe", 200, m_setup);
        serve({{"99.0", "/updates/files/first.exe", m_setupMd5, "10.0"},
               {"98.0", "/updates/files/second.exe", m_setupMd5, "6.1"}});
        QList<UpdateState> states;
        BasicUpdateDriver *driver = startDriver(&states);
        QVERIFY(settle(driver));
        QCOMPARE(driver->state(), ExtractingFinished);
        QCOMPARE(m_server.requestsFor(downloaded).size(), 1);
        // Together with the line before, a sum of 1 proves that the other setup file was not
        // requested.
        QCOMPARE(m_server.requestsFor("/updates/files/first.exe").size() +
                     m_server.requestsFor("/updates/files/second.exe").size(),
                 1);
        delete driver;
    }

    void requirementForms_data()
    {
        QTest::addColumn<QString>("win");
        QTest::addColumn<bool>("met");

        // On Windows 6.1.
        QTest::newRow("same") << "6.1" << true;
        QTest::newRow("lower minor") << "6.0" << true;
        QTest::newRow("higher minor") << "6.2" << false;
        QTest::newRow("higher major") << "10.0" << false;
        // The major number is compared first: 5 is below 6, so the minor 9 against 1 no longer
        // matters.
        QTest::newRow("lower major, higher minor") << "5.9" << true;
        QTest::newRow("no requirement") << "" << true;
        // Only the form with two numbers counts as a requirement. Read as 10.0, this value would
        // exclude Windows 6.1; instead it is ignored, as are the two forms below.
        QTest::newRow("one number") << "10" << true;
        QTest::newRow("three numbers") << "10.0.1" << true;
        QTest::newRow("not a number") << "x.y" << true;
    }

    void requirementForms()
    {
        QFETCH(QString, win);
        QFETCH(bool, met);

        BasicUpdateDriver::setWindowsVersionForTesting(
            QOperatingSystemVersion(QOperatingSystemVersion::Windows, 6, 1));
        serve({{"99.0", kSetupPath, m_setupMd5, win}});
        QList<UpdateState> states;
        BasicUpdateDriver *driver = startDriver(&states);
        QVERIFY(settle(driver));
        // The feed holds a single offer, so skipping it leaves nothing to install and the check
        // ends without an error.
        QCOMPARE(driver->state(), met ? ExtractingFinished : NoUpdateAvailable);
        delete driver;
    }

    // The number selects the branch in failedDownloads(); the two lists have to be kept in step.
    void failedDownloads_data()
    {
        QTest::addColumn<int>("kind");
        QTest::newRow("cut connection") << 0;
        QTest::newRow("beyond the bound") << 1;
        QTest::newRow("redirect loop") << 2;
        QTest::newRow("redirect elsewhere over plain http") << 3;
        QTest::newRow("refused connection") << 4;
    }

    void failedDownloads()
    {
        QFETCH(int, kind);

        QString path = QStringLiteral("/updates/files/broken.exe");
        if (kind == 0) {
            StandInHttpServer::Response cut{200, m_setup, "application/octet-stream", 0, {}};
            // The setup program has to be larger than 1000 bytes for this to cut the transfer
            // short.
            cut.cutAfterBytes = 1000;
            m_server.setResponse(path, cut);
        } else if (kind == 1) {
            // One byte less than the file, the tightest bound that must still refuse it. cleanup()
            // takes the bound back.
            BasicUpdateDriver::setMaximumDownloadBytesForTesting(m_setup.size() - 1);
            m_server.setResponse(path, 200, m_setup);
        } else if (kind == 2) {
            // The path redirects to itself, so only the driver's own limit ends the download.
            m_server.setRedirect(path, path.toUtf8());
        } else if (kind == 3) {
            // The target lies in a range reserved for documentation, so the test does not depend
            // on a real host.
            m_server.setRedirect(path, "http://192.0.2.1/setup.exe");
        } else {
            // Nothing listens on this port, so the connection is refused. feed() passes the full
            // address on unchanged.
            path = QStringLiteral("http://127.0.0.1:%1/setup.exe").arg(unusedLoopbackPort());
        }
        serve({{"99.0", path, m_setupMd5}});
        LogCapture log;
        QList<UpdateState> states;
        BasicUpdateDriver *driver = startDriver(&states);
        SignalRecorder recorder;
        recorder.record("updateAborted", driver, &UpdateDriver::updateAborted);
        QVERIFY(settle(driver));
        QCOMPARE(driver->state(), UpdateFailed);
        QCOMPARE(driver->errorMessage(),
                 QStringLiteral("An error occurred while downloading the update. Please try again later."));
        QVERIFY2(log.contains("Update download failed:", QtWarningMsg), qPrintable(log.texts().join('\n')));
        QVERIFY(!QFileInfo::exists(folder()));
        QCOMPARE(recorder.count("updateAborted"), 1);
        // MD5Check is missing from the list: an incomplete download is given up before its content
        // is judged.
        QCOMPARE(states, (QList<UpdateState>{Checking, Downloading, UpdateFailed}));
        // The first request plus one for each redirect followed makes the limit plus one.
        if (kind == 2)
            QCOMPARE(m_server.requestsFor(path).size(), BasicUpdateDriver::MaximumRedirects + 1);
        m_server.removeResponse(path);
        delete driver;
    }

    // An empty body with status 200 is a complete download, so it is the MD5 check that rejects it
    // and not the download step. The log names the digest of empty data as the one found.
    void emptyDownloadFailsTheCheck()
    {
        m_server.setResponse(kSetupPath, 200, "");
        serve({{"99.0", kSetupPath, m_setupMd5}});
        LogCapture log;
        QList<UpdateState> states;
        BasicUpdateDriver *driver = startDriver(&states);
        QVERIFY(settle(driver));
        QCOMPARE(driver->state(), UpdateFailed);
        QCOMPARE(states, (QList<UpdateState>{Checking, Downloading, MD5Check, UpdateFailed}));
        QVERIFY(log.contains("got " + md5Hex(QByteArray())));
        delete driver;
    }

    void redirectedDownloadIsFollowed()
    {
        m_server.setRedirect("/updates/files/latest.exe", kSetupPath.toUtf8());
        serve({{"99.0", "/updates/files/latest.exe", m_setupMd5}});
        QList<UpdateState> states;
        BasicUpdateDriver *driver = startDriver(&states);
        QVERIFY(settle(driver));
        QCOMPARE(driver->state(), ExtractingFinished);
        // The file is named after the address in the feed, not after the redirect's target, which
        // would give setup.exe.
        QCOMPARE(driver->downloadPath(), folder() + "/latest.exe");
        QCOMPARE(readFile(driver->downloadPath()), m_setup);
        m_server.removeResponse("/updates/files/latest.exe");
        delete driver;
    }

    void nameSegmentsEndInTheFolder()
    {
        // Decoded, the last segment reads as two dots, a backslash, sub, a slash and setup.exe.
        // Both kinds of separator must be cut at, leaving setup.exe. The final state is not
        // compared here, just where the file would go.
        serve({{"99.0", "/updates/files/..%5Csub%2Fsetup.exe", m_setupMd5}});
        QList<UpdateState> states;
        BasicUpdateDriver *driver = startDriver(&states);
        QVERIFY(settle(driver));
        QCOMPARE(driver->downloadPath(), folder() + "/setup.exe");
        QVERIFY(!QFileInfo::exists(QFileInfo(folder()).path() + "/setup.exe"));
        QVERIFY(!QFileInfo::exists(QFileInfo(folder()).path() + "/sub"));
        delete driver;
    }

    void folderThatCannotBeCleared()
    {
        // There has to be something in the folder, or the refusing hook would have nothing to
        // refuse.
        QVERIFY(writeFile(folder() + "/old.exe", "old"));
        setRemoveEntryHookForTesting([](const QString &) { return false; });
        serve({{"99.0", kSetupPath, m_setupMd5}});
        QList<UpdateState> states;
        BasicUpdateDriver *driver = startDriver(&states);
        QVERIFY(settle(driver));
        QCOMPARE(driver->state(), UpdateFailed);
        QCOMPARE(driver->errorMessage(), QStringLiteral("cannot delete temp folder"));
        // The folder is cleared before the download begins, so a failure there must not cause a
        // request.
        QCOMPARE(m_server.requestsFor(kSetupPath).size(), 0);
        delete driver;
    }

    void finishedFlagIsReadFromAnotherThread()
    {
        // As the start-up's first stage waits: a local loop that a polling thread ends.
        m_server.setResponse(kFeedPath, {404, "", "text/plain", 200, {}});
        QList<UpdateState> states;
        BasicUpdateDriver *driver = startDriver(&states, true);
        SignalRecorder recorder;
        recorder.record("updateAborted", driver, &UpdateDriver::updateAborted);
        QEventLoop loop;
        // Written by the polling thread and read by the test's thread, hence atomic.
        std::atomic<bool> sawFinished{false};
        QThread *poller = QThread::create([driver, &loop, &sawFinished] {
            while (!driver->isFinished())
                QThread::msleep(20);
            sawFinished = true;
            // The loop belongs to the test's thread, so the call is queued there. If it is posted
            // before exec() has started, it is delivered once the loop runs.
            QMetaObject::invokeMethod(&loop, "quit", Qt::QueuedConnection);
        });
        poller->start(QThread::LowestPriority);
        // A way out if the driver never finishes: the loop ends after 12 seconds and the wait for
        // the thread below then fails.
        QTimer::singleShot(4 * kTimeoutMs, &loop, &QEventLoop::quit);
        loop.exec();
        // A QThread must not be destroyed while it runs, so its end is awaited before the
        // deletion.
        QVERIFY(poller->wait(1000));
        delete poller;
        QVERIFY(sawFinished);
        QCOMPARE(driver->state(), UpdateFailed);
        QCOMPARE(recorder.count("updateAborted"), 1);
        delete driver;
    }

    void proceedWithUpdate_data()
    {
        QTest::addColumn<bool>("accepted");
        QTest::newRow("restart accepted") << true;
        QTest::newRow("restart refused") << false;
    }

    void proceedWithUpdate()
    {
        QFETCH(bool, accepted);

        m_restartAccepted = accepted;
        serve({{"99.0", kSetupPath, m_setupMd5}});
        Updater *updater = Updater::instance();
        updater->proceedWithUpdate(); // without a driver: nothing
        QCOMPARE(m_restarts, 0);
        updater->checkForUpdates(true);
        BasicUpdateDriver *driver = updater->driver();
        updater->proceedWithUpdate(); // still checking: nothing
        QVERIFY(settle(driver));
        QCOMPARE(driver->state(), ExtractingFinished);
        QCOMPARE(m_restarts, 0);

        // Connected only now, so the list holds the installation steps without those of the check.
        QList<UpdateState> states;
        connect(driver, &UpdateDriver::updateStepChanged, driver,
                [driver, &states] { states.append(driver->state()); });
        QSignalSpy shown(updater, &Updater::showUpdateGUI);
        updater->proceedWithUpdate();
        // Compared right after the call with no event loop in between, so both steps have to
        // happen inside proceedWithUpdate().
        QCOMPARE(states, (QList<UpdateState>{Installing, InstallerFinished}));
        QCOMPARE(m_restarts, 1);
        QCOMPARE(m_quits, 0);
        QVERIFY(driver->isFinished());
        // A refused restart brings the user interface up once more; an accepted one leaves it
        // alone.
        QCOMPARE(shown.count(), accepted ? 0 : 1);
        // Nothing was started: the next start installs the download.
        QVERIFY(!QFileInfo::exists(m_record));
        QVERIFY(QFileInfo::exists(folder() + "/setup.exe"));

        // Agreeing again asks for the restart again.
        updater->proceedWithUpdate();
        QCOMPARE(m_restarts, 2);
        // Agreeing again repeats the request without running through the installation states
        // again.
        QCOMPARE(states.size(), 2);
    }

    void startupInstallsTheVerifiedDownload()
    {
        QVERIFY(writeFile(folder() + "/setup.exe", m_setup));
        serve({{"99.0", kSetupPath, m_setupMd5}});
        LogCapture log;
        SignalRecorder recorder;
        BasicUpdateDriver *driver = Updater::instance()->checkForStartupUpdates();
        // The start-up check has a driver separate from the updater's own, and the test deletes it
        // at the end.
        QVERIFY(driver != Updater::instance()->driver());
        QVERIFY(driver->isSilent());
        QVERIFY(driver->isAutoInstall());
        recorder.record("showUpdateGUI", driver, &UpdateDriver::showUpdateGUI);
        QVERIFY(QTest::qWaitFor([driver] { return driver->isFinished(); }, 4 * kTimeoutMs));
        QCOMPARE(driver->state(), InstallerFinished);
        // This path asks to quit and not to restart, as the setup program has already been
        // started.
        QCOMPARE(m_quits, 1);
        QCOMPARE(m_restarts, 0);
        QVERIFY(log.contains("Found a pending update. Trying to install it.", QtInfoMsg));
        // The setup program runs on its own, so its record may appear some time after the driver
        // has finished.
        QTRY_VERIFY_WITH_TIMEOUT(QFileInfo::exists(m_record), kTimeoutMs);
        QCOMPARE(readFile(m_record), QByteArray("/LOG\n/SILENT\n/NOCANCEL\n"));
        // Nothing was downloaded in this mode.
        QCOMPARE(m_server.requestsFor(kSetupPath).size(), 0);
        delete driver;
    }

    // Empty bytes together with a file name mean the genuine setup program; other bytes are
    // written as they stand.
    void startupWithoutAnInstallation_data()
    {
        QTest::addColumn<QString>("onDisk");
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("offered");
        QTest::addColumn<QString>("version");
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("logLine");

        const QString pending = QStringLiteral("did not find any pending udpate");
        QTest::newRow("nothing on disk") << "" << QByteArray() << kSetupPath << "99.0" << pending
                                         << "UPDATE Error: failed at step Downloading - " + pending;
        // The name fits but the content does not have the offered MD5, so the file does not count
        // as a pending update.
        QTest::newRow("another file on disk")
            << "setup.exe" << QByteArray("changed") << kSetupPath << "99.0" << pending
            << "UPDATE Error: failed at step Downloading - " + pending;
        // The file on disk matches the MD5, yet the offer is not newer than the running version,
        // so it is not installed and the folder is removed.
        QTest::newRow("running version offered") << "setup.exe" << QByteArray() << kSetupPath << running()
                                                 << "You already have the newest version of Velmora."
                                                 << "UPDATE: no update available -";
        // The unarchiver accepts the suffix in any case, but the search for an installer does not
        // find this name. The check therefore gets as far as the installation and fails there.
        QTest::newRow("suffix in capitals")
            << "SETUP.EXE" << QByteArray() << "/updates/files/SETUP.EXE"
            << "99.0"
            << "An error occurred while installing the update. Please try again later."
            << "Installer Error: No valid installer for";
    }

    void startupWithoutAnInstallation()
    {
        QFETCH(QString, onDisk);
        QFETCH(QByteArray, bytes);
        QFETCH(QString, offered);
        QFETCH(QString, version);
        QFETCH(QString, message);
        QFETCH(QString, logLine);

        if (!onDisk.isEmpty())
            QVERIFY(writeFile(folder() + "/" + onDisk, bytes.isEmpty() ? m_setup : bytes));
        serve({{version, offered, m_setupMd5}});
        LogCapture log;
        BasicUpdateDriver *driver = Updater::instance()->checkForStartupUpdates();
        QVERIFY(QTest::qWaitFor([driver] { return driver->isFinished(); }, 4 * kTimeoutMs));
        // Gives a wrongly started setup program or a late quit request time to show up before
        // their absence is checked.
        QTest::qWait(30);
        QCOMPARE(driver->state(), UpdateFailed);
        QCOMPARE(driver->errorMessage(), message);
        QVERIFY2(log.contains(logLine), qPrintable(log.texts().join('\n')));
        QCOMPARE(m_quits, 0);
        QVERIFY(!QFileInfo::exists(m_record));
        QCOMPARE(m_server.requestsFor(offered).size(), 0);
        if (version == running())
            QVERIFY(!QFileInfo::exists(folder()));
        delete driver;
    }

    void updaterRepeatsAndReplacesChecks()
    {
        Updater *updater = Updater::instance();
        QSignalSpy shown(updater, &Updater::showUpdateGUI);
        // A running check: a silent check is ignored, a non-silent one shows it.
        m_server.setResponse(kFeedPath,
                             {200, feed({{running(), kSetupPath, m_setupMd5}}), "application/xml", 400, {}});
        updater->checkForUpdates(true);
        BasicUpdateDriver *first = updater->driver();
        QVERIFY(first);
        QCOMPARE(shown.count(), 0);
        updater->checkForUpdates(true);
        QCOMPARE(updater->driver(), first);
        QCOMPARE(shown.count(), 0);
        updater->checkForUpdates(false);
        QCOMPARE(updater->driver(), first);
        QVERIFY(!first->isSilent());
        QCOMPARE(shown.count(), 1);
        QVERIFY(settle(first));
        // The check began as silent and would then have ended in UpdateFailed for the running
        // version. This state shows that the change of mode took effect while it was running.
        QCOMPARE(first->state(), NoUpdateAvailable);

        // A finished check in another state than InstallerFinished is replaced.
        QPointer<BasicUpdateDriver> guard(first);
        serve({{"99.0", kSetupPath, m_setupMd5}});
        updater->checkForUpdates(true);
        BasicUpdateDriver *second = updater->driver();
        QVERIFY(second != first);
        // The old driver is not necessarily gone when checkForUpdates() returns, so its deletion
        // is awaited through the guard.
        QTRY_VERIFY(!guard);
        QVERIFY(settle(second));
        QCOMPARE(second->state(), ExtractingFinished);

        // Waiting for the user: a non-silent check shows the install question again.
        shown.clear();
        updater->checkForUpdates(false);
        QCOMPARE(updater->driver(), second);
        QCOMPARE(shown.count(), 1);

        // After the installation every check only shows it again.
        updater->proceedWithUpdate();
        QCOMPARE(second->state(), InstallerFinished);
        shown.clear();
        // Leaves just the requests of the two calls below to be counted, neither of which may
        // contact the server.
        m_server.clearRequests();
        updater->checkForUpdates(true);
        updater->checkForUpdates(false);
        QCOMPARE(updater->driver(), second);
        // Here the silent call shows the user interface as well, unlike a silent call during a
        // running check.
        QCOMPARE(shown.count(), 2);
        QTest::qWait(50);
        QVERIFY(m_server.requests().isEmpty());
    }

    void installerFactory()
    {
        // The space in the name is deliberate for the test: each path below it has to survive
        // being passed to a new process.
        const QString base = QDir::tempPath() + "/installer factory";
        removeDirectory(base);
        QVERIFY(writeFile(base + "/empty/readme.txt", "x"));
        QVERIFY(!Installer::create(base + "/empty"));
        QVERIFY(!Installer::create(base + "/missing"));
        // A folder whose name ends in .exe must not be taken for the setup file.
        QDir().mkpath(base + "/folder only/sub.exe");
        QVERIFY(!Installer::create(base + "/folder only"));

        QVERIFY(writeFile(base + "/with spaces/my setup.exe", m_setup));
        std::unique_ptr<Installer> installer(Installer::create(base + "/with spaces"));
        QVERIFY(installer);
        QCOMPARE(installer->setupPath(), base + "/with spaces/my setup.exe");
        QSignalSpy finished(installer.get(), &Installer::finished);
        installer->install();
        QCOMPARE(finished.count(), 1);
        // The second argument is the error flag: false once the program was started, true for the
        // text file further down.
        QCOMPARE(finished.first().at(1).toBool(), false);
        QTRY_VERIFY_WITH_TIMEOUT(QFileInfo::exists(m_record), kTimeoutMs);
        QCOMPARE(readFile(m_record), QByteArray("/LOG\n/SILENT\n/NOCANCEL\n"));
        QCOMPARE(InstallerExe::arguments(), (QStringList{"/LOG", "/SILENT", "/NOCANCEL"}));

        // A file that is no program does not start.
        QVERIFY(writeFile(base + "/not a program/setup.exe", "not a program"));
        // The suffix alone is enough to create an installer; that the content is no program shows
        // only when it is started.
        installer.reset(Installer::create(base + "/not a program"));
        QVERIFY(installer);
        QSignalSpy failed(installer.get(), &Installer::finished);
        installer->install();
        QCOMPARE(failed.count(), 1);
        QCOMPARE(failed.first().at(1).toBool(), true);
        removeDirectory(base);
    }

    void unarchiverFactory_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("made");
        QTest::newRow("exe") << "setup.exe" << true;
        QTest::newRow("EXE") << "SETUP.EXE" << true;
        QTest::newRow("Exe") << "setup.Exe" << true;
        QTest::newRow("zip") << "setup.zip" << false;
        // Only the last suffix counts, so .exe in the middle of the name does not help.
        QTest::newRow("exe inside the name") << "setup.exe.zip" << false;
        QTest::newRow("no suffix") << "setup" << false;
    }

    void unarchiverFactory()
    {
        QFETCH(QString, name);
        QFETCH(bool, made);
        // The test puts no file at this path: the choice is made by name.
        std::unique_ptr<Unarchiver> unarchiver(Unarchiver::create(QDir::tempPath() + "/" + name));
        QCOMPARE(bool(unarchiver), made);
        if (!unarchiver)
            return;
        QSignalSpy finished(unarchiver.get(), &Unarchiver::finished);
        unarchiver->unarchive();
        // Counted without running the event loop, so the signal must be sent inside unarchive()
        // itself.
        QCOMPARE(finished.count(), 1);
        QCOMPARE(finished.first().at(1).toBool(), false);
    }
};

VELMORA_TEST_MAIN(TestUpdateDriver)
#include "tst_updatedriver.moc"
