// A normal update check that downloads and verifies a 256 MiB setup file from the loopback
// stand-in (streamed from disk), from the feed to `ExtractingFinished`. Baseline in the same run:
// a bare QNetworkAccessManager download of the same file into a QFile followed by
// QCryptographicHash over the file. From the second run on, both find the previous run's file
// (the check clears its folder, the baseline truncates its file). Reported: the median times, the peak memory
// above the idle process, and the longest stall of the GUI thread during the check.
#include "StandInHttpServer.h"

#include "core/ApplicationConstants.h"
#include "core/InstallationConfig.h"
#include "updater/BasicUpdateDriver.h"
#include "updater/Updater.h"
#include "util/Utilities.h"

#include <QApplication>
#include <QCryptographicHash>
#include <QDir>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QTimer>

#include <cstdio>

#include "BenchSupport.h"

using velmora::test::StandInHttpServer;

namespace {

// Serves a setup file of random bytes from a local HTTP server and times two ways of fetching and
// verifying it, first the bare download and then the update check, in each run. The MD5 taken
// while the file is written ties both together: the baseline's own hash is compared with it, and
// the feed passes it on to the updater. The environment variables for the folders are set before
// the application object exists, and the installation file naming the server is loaded before the
// first check. Medians, memory peaks and the longest stall decide the exit code.
constexpr qint64 kFileBytes = 256LL * 1024 * 1024;
constexpr int kRuns = 3;

// Measures the longest gap between the turns of the GUI thread's event loop.
class StallProbe
{
public:
    StallProbe()
    {
        mTimer.setInterval(1);
        // The lambda captures `this`; the connection ends with mTimer, a member, so it cannot fire
        // after the probe is gone.
        QObject::connect(&mTimer, &QTimer::timeout, [this] { tick(); });
    }
    void start()
    {
        mLongest = 0;
        // The clock runs from here, not from the first tick, so work that blocks before the event
        // loop is entered counts as a stall too.
        mSince.start();
        mTimer.start();
    }
    double stop()
    {
        // Without this last tick, a stretch between the final timer turn and the stop would go
        // unnoticed.
        tick();
        mTimer.stop();
        return mLongest;
    }

private:
    void tick()
    {
        // The timer's own interval is part of each gap, so an idle loop reads about 1 ms rather
        // than 0.
        mLongest = std::max(mLongest, bench::ms(mSince));
        mSince.restart();
    }
    QTimer mTimer;
    QElapsedTimer mSince;
    double mLongest = 0;
};

// Returns the MD5 as lowercase hex, or an empty string when the file cannot be opened. The hash is
// fed from the blocks in memory, so the file need not be read back.
QString writeSetupFile(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return QString();
    QCryptographicHash hash(QCryptographicHash::Md5);
    // At 4 MiB a block the loop makes 64 rounds for 256 MiB. The total must stay a multiple of the
    // block size, or the last block would run past kFileBytes.
    QByteArray block(4 * 1024 * 1024, Qt::Uninitialized);
    for (qint64 written = 0; written < kFileBytes; written += block.size()) {
        // Fills the whole block, 1,048,576 words of four bytes, so none of the uninitialized
        // content reaches the file.
        QRandomGenerator::global()->fillRange(reinterpret_cast<quint32 *>(block.data()), block.size() / 4);
        hash.addData(block);
        file.write(block);
    }
    return QString::fromLatin1(hash.result().toHex());
}

// The time covers the manager's creation, the transfer and the second pass over the file for the
// hash. The call blocks in an event loop of its own until the reply finishes.
double baselineRun(const QUrl &url, const QString &target, QString *md5)
{
    QElapsedTimer timer;
    timer.start();
    QNetworkAccessManager manager;
    QFile file(target);
    file.open(QIODevice::WriteOnly);
    QNetworkReply *reply = manager.get(QNetworkRequest(url));
    // Draining the reply as data arrives keeps it from gathering the whole file in memory, which
    // would inflate the baseline's peak.
    QObject::connect(reply, &QNetworkReply::readyRead, [&] { file.write(reply->readAll()); });
    QEventLoop loop;
    QObject::connect(reply, &QNetworkReply::finished, &loop, &QEventLoop::quit);
    loop.exec();
    // Picks up what is left in the reply after the last readyRead.
    file.write(reply->readAll());
    // Closing flushes the buffered bytes; the second QFile below must see the complete file.
    file.close();
    reply->deleteLater();
    QFile written(target);
    written.open(QIODevice::ReadOnly);
    QCryptographicHash hash(QCryptographicHash::Md5);
    hash.addData(&written);
    *md5 = QString::fromLatin1(hash.result().toHex());
    return bench::ms(timer);
}

} // namespace

// Returns 2 when the setup fails, 1 when a bar is missed or a result is wrong, and 0 otherwise.
int main(int argc, char *argv[])
{
    // Declared first and so destroyed last: the folder is removed only after everything that uses
    // files in it.
    QTemporaryDir home;
    qputenv("HOME", QFile::encodeName(home.path()));
    qputenv("TMPDIR", QFile::encodeName(home.path() + "/tmp"));
    QDir().mkpath(home.path() + "/tmp");
    QApplication app(argc, argv);
    QCoreApplication::setOrganizationName("Velmora");
    QCoreApplication::setApplicationName("Velmora");
    QCoreApplication::setApplicationVersion("6.0.3");

    const QString source = home.path() + "/served-setup.exe";
    const QString md5 = writeSetupFile(source);
    if (md5.isEmpty())
        return 2;

    StandInHttpServer server;
    if (!server.start())
        return 2;
    StandInHttpServer::Response setup;
    setup.contentType = "application/octet-stream";
    setup.bodyFile = source;
    server.setResponse("/updates/files/setup.exe", setup);
    // Version 99.0 lies above the application's 6.0.3, so the feed offers an update.
    server.setResponse("/updates/appcast_win.xml", 200,
                       "<rss><channel><item><version>99.0</version><enclosure url=\"" +
                           server.url("/updates/files/setup.exe").toEncoded() +
                           "\" os=\"Q_OS_WIN64\" md5=\"" + md5.toLatin1() + "\"/></item></channel></rss>");
    const QString config = home.path() + "/installation.ini";
    QFile configFile(config);
    if (!configFile.open(QIODevice::WriteOnly))
        return 2;
    configFile.write("[hosts]\nserviceHostUrl = " + server.baseUrl().toUtf8() + "\n");
    configFile.close();
    qputenv("VELMORA_INSTALLATION_CONFIG", QFile::encodeName(config));
    InstallationConfig::reloadForTesting();

    std::printf("setup file: %lld MiB, served by the stand-in from disk\n", kFileBytes / (1024 * 1024));
    std::vector<double> baseline;
    std::vector<double> checks;
    long baselinePeakKiB = 0;
    long checkPeakKiB = 0;
    double longestStall = 0;
    bool ok = true;
    for (int run = 0; run < kRuns; ++run) {
        QString baselineMd5;
        // Read anew in each run, so memory kept from earlier runs counts as idle and not as
        // growth.
        const long idleBaseline = bench::statusKiB("VmRSS:");
        bench::resetPeak();
        baseline.push_back(
            baselineRun(server.url("/updates/files/setup.exe"), home.path() + "/baseline.exe", &baselineMd5));
        baselinePeakKiB = std::max(baselinePeakKiB, bench::statusKiB("VmHWM:") - idleBaseline);
        ok = ok && baselineMd5 == md5;

        const long idle = bench::statusKiB("VmRSS:");
        bench::resetPeak();
        StallProbe probe;
        QElapsedTimer timer;
        timer.start();
        probe.start();
        auto *driver = new BasicUpdateDriver(Updater::instance());
        driver->setSilent(true);
        driver->check(QUrl(appcastUrl()));
        QEventLoop loop;
        QTimer poll;
        // Looks at the state once per millisecond, which adds about that much to the time. Testing
        // isFinished() as well ends the wait when the check stops without reaching
        // ExtractingFinished; `ok` then turns false below.
        QObject::connect(&poll, &QTimer::timeout, [&] {
            if (driver->state() == ExtractingFinished || driver->isFinished())
                loop.quit();
        });
        poll.start(1);
        loop.exec();
        checks.push_back(bench::ms(timer));
        longestStall = std::max(longestStall, probe.stop());
        checkPeakKiB = std::max(checkPeakKiB, bench::statusKiB("VmHWM:") - idle);
        ok = ok && driver->state() == ExtractingFinished;
        // Deleted only after its state has been read, and before the next run creates a new
        // driver.
        delete driver;
    }
    const double base = bench::median(baseline);
    const double check = bench::median(checks);
    std::printf("bare download + QCryptographicHash (baseline): %8.1f ms (median of %d), peak %+ld KiB\n",
                base, kRuns, baselinePeakKiB);
    std::printf("update check to ExtractingFinished:            %8.1f ms (median of %d), peak %+ld KiB\n",
                check, kRuns, checkPeakKiB);
    std::printf(
        "ratio: %.2f (bar: at most 1.20); peak above idle %.1f MiB (bar: at most 64); longest GUI-thread "
        "stall %.1f ms (bar: at most 50)\n",
        check / base, checkPeakKiB / 1024.0, longestStall);
    removeDirectory(BasicUpdateDriver::downloadFolder());
    // With a baseline median of 1000 ms the check may take 1200 ms. The peak is in KiB, so 64 *
    // 1024 stands for 64 MiB.
    ok = ok && check / base <= 1.2 && checkPeakKiB <= 64 * 1024 && longestStall <= 50;
    std::printf("%s\n", ok ? "PASS" : "FAIL");
    return ok ? 0 : 1;
}
