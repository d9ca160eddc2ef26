// Start-up cost of the holiday lists: reading a generated list file of 40 lists × 20 regions ×
// 30 dates (each list and region with 30 holidays named in three languages). Baseline in the same
// run: QDomDocument::setContent of the same bytes. Then the whole loader against the loopback
// stand-in, with the longest stall of the GUI thread while the lists arrive, are read (on the
// loader's thread) and stored.
#include "StandInHttpServer.h"

#include "core/ApplicationConstants.h"
#include "core/InstallationConfig.h"
#include "core/Storable.h"
#include "util/HolidayListLoader.h"

#include <QApplication>
#include <QDomDocument>
#include <QElapsedTimer>
#include <QFile>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTimer>

#include <cstdio>

#include "BenchSupport.h"

using velmora::test::StandInHttpServer;

namespace {

// Every list has its own dates besides those of its regions, so the file holds 40 x 21 x 30 =
// 25200 holidays.
constexpr int kLists = 40;
constexpr int kRegions = 20;
constexpr int kDates = 30;
constexpr int kRuns = 25;

QByteArray dates(int seed)
{
    QByteArray xml = "<dates>";
    for (int d = 0; d < kDates; ++d) {
        // 11 and 365 share no factor, so the thirty dates of one seed are all different, and the
        // remainder keeps them inside 2027. Seed 1 with d = 2 gives 7 + 22 = 29 days after 1
        // January, which is 30 January.
        const QDate date = QDate(2027, 1, 1).addDays((seed * 7 + d * 11) % 365);
        const QByteArray n = QByteArray::number(seed) + "-" + QByteArray::number(d);
        // The file has no XML declaration, so a parser takes it as UTF-8; the accented letters
        // here have to be stored that way.
        xml += "<holiday><value>" + date.toString("yyyyMMdd").toLatin1() + "</value><de>Feiertag " + n +
               "</de><en>Holiday " + n + "</en><fr>Jour férié " + n + "</fr></holiday>";
    }
    return xml + "</dates>";
}

QByteArray listFile()
{
    QByteArray xml = "<holidays><result>";
    for (int l = 0; l < kLists; ++l) {
        // The key becomes an element name, and XML names cannot begin with a digit, hence the word
        // before the number.
        const QByteArray key = "list" + QByteArray::number(l);
        xml += "<" + key + "><name><de>Liste " + QByteArray::number(l) + "</de><en>List " +
               QByteArray::number(l) + "</en></name>" + dates(l) + "<regions>";
        for (int r = 0; r < kRegions; ++r) {
            const QByteArray region = "region" + QByteArray::number(r);
            // Region keys repeat from list to list, but the seed does not: list 2, region 3 uses 2
            // x 20 + 3 = 43.
            xml += "<" + region + "><name><de>Region " + QByteArray::number(r) + "</de></name>" +
                   dates(l * kRegions + r) + "</" + region + ">";
        }
        xml += "</regions></" + key + ">";
    }
    return xml + "</result></holidays>";
}

} // namespace

int main(int argc, char *argv[])
{
    // Created before the application object, so it is destroyed after it. The variables are set
    // before anything asks Qt for a standard path, which keeps the run out of the user's own data
    // and settings.
    QTemporaryDir home;
    qputenv("HOME", QFile::encodeName(home.path()));
    qputenv("XDG_DATA_HOME", QFile::encodeName(home.path() + "/data"));
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(home.path() + "/config"));
    QApplication app(argc, argv);
    QCoreApplication::setOrganizationName("Velmora");
    QCoreApplication::setApplicationName("Velmora");

    const QByteArray bytes = listFile();
    std::printf("holiday list file: %d lists x %d regions x %d dates, %.2f MB\n", kLists, kRegions, kDates,
                bytes.size() / 1e6);

    std::vector<double> baseline;
    std::vector<double> reading;
    std::vector<double> parsing;
    int listCount = 0;
    for (int run = 0; run < kRuns; ++run) {
        // The document is built and also released inside the timed call, so the baseline includes
        // freeing the tree.
        baseline.push_back(bench::ms([&] {
            QDomDocument document;
            document.setContent(bytes);
        }));
        parsing.push_back(bench::ms([&] {
            QDomDocument document;
            Storable::parseDocument(bytes, &document);
        }));
        // The lists stay for the run in the program: their release is not part of the reading.
        QList<HolidayList> lists;
        reading.push_back(bench::ms([&] { HolidayListLoader::readLists(bytes, lists); }));
        listCount = int(lists.size());
    }
    const double base = bench::median(baseline);
    const double read = bench::median(reading);
    std::printf("QDomDocument::setContent (baseline): %8.2f ms (median of %d)\n", base, kRuns);
    std::printf("Storable::parseDocument:             %8.2f ms\n", bench::median(parsing));
    std::printf("HolidayListLoader::readLists:        %8.2f ms (median of %d), %d lists\n", read, kRuns,
                listCount);
    // Only readLists is held to the bar; the parseDocument time is printed to show how much of the
    // reading is parsing.
    const double ratio = read / base;
    std::printf("ratio: %.2f (bar: at most 1.50)\n", ratio);

    // The whole loader: download from the stand-in, reading, the local copy, `loadingFinished`.
    StandInHttpServer server;
    // Exit code 2 stands for a set-up that failed, 1 for a missed bar.
    if (!server.start())
        return 2;
    server.setResponse("/updates/holidays.xml", 200, bytes);
    const QString config = home.path() + "/installation.ini";
    QFile file(config);
    if (!file.open(QIODevice::WriteOnly))
        return 2;
    file.write("[hosts]\nserviceHostUrl = " + server.baseUrl().toUtf8() + "\n");
    // Closed first so the text is on disk when the configuration is reloaded. The reload in turn
    // has to come before the loader is created, or the loader would not see the local server's
    // address.
    file.close();
    qputenv("VELMORA_INSTALLATION_CONFIG", QFile::encodeName(config));
    InstallationConfig::reloadForTesting();

    double longestStall = 0;
    QElapsedTimer sinceTick;
    QTimer probe;
    probe.setInterval(1);
    // The timer fires on the GUI thread, so a gap between two ticks shows how long that thread was
    // kept from its event loop. Work that blocks it for 12 ms appears as a gap of at least 12 ms.
    QObject::connect(&probe, &QTimer::timeout, [&] {
        longestStall = std::max(longestStall, bench::ms(sinceTick));
        sinceTick.restart();
    });
    QElapsedTimer total;
    total.start();
    // Started before the probe, because the first tick already reads it.
    sinceTick.start();
    probe.start();
    // Created with both clocks running, so time spent blocking inside the creation counts towards
    // the total and the stall.
    HolidayListLoader *loader = HolidayListLoader::instance();
    QSignalSpy finished(loader, &HolidayListLoader::loadingFinished);
    // Runs an event loop, without which the probe could not tick. It returns at the signal or
    // after ten seconds; a timeout shows up later as a signal count of 0.
    finished.wait(10000);
    probe.stop();
    // Adds the gap still open after the last tick; a stall just before the signal would otherwise
    // be lost.
    longestStall = std::max(longestStall, bench::ms(sinceTick));
    std::printf(
        "loader from creation to loadingFinished: %8.2f ms, %d lists, longest GUI-thread stall %.2f ms "
        "(bar: at most 50)\n",
        bench::ms(total), int(loader->lists().size()), longestStall);

    // Exactly one signal is required, so a repeated loadingFinished seen during the wait fails
    // just like a missing one.
    const bool ok =
        finished.count() == 1 && loader->lists().size() == kLists && ratio <= 1.5 && longestStall <= 50;
    std::printf("%s\n", ok ? "PASS" : "FAIL");
    return ok ? 0 : 1;
}
