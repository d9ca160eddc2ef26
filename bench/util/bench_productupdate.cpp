// Start-up cost of a product update on the GUI thread: the handling of the data reply (check,
// staging, installing and loading) of a 200-file bundle (about 10 MB) and of an ".opu" archive
// with that bundle and 50 images (about 30 MB), served by the loopback stand-in. Baseline in the
// same run: MD5 of the same bytes, JlCompress extraction of the archive into another folder and
// a plain QDataStream read of the bundle.
#include "StandInHttpServer.h"

#include "core/ApplicationConstants.h"
#include "core/ApplicationFolders.h"
#include "core/InstallationConfig.h"
#include "util/ProductUpdater.h"
#include "util/Utilities.h"

#include <QCoreApplication>
#include <QDataStream>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QNetworkReply>
#include <QRandomGenerator>
#include <QTemporaryDir>

#include <quazip/JlCompress.h>
#include <quazip/quazip.h>
#include <quazip/quazipfile.h>
#include <quazip/quazipnewinfo.h>

#include <cstdio>
#include <sys/resource.h>

#include "BenchSupport.h"

using velmora::test::StandInHttpServer;

namespace {

using bench::peakRssKiB;

// The hash and size are taken from the very bytes that will be served or packed, so they match.
// The calls to arg() fill the markers in order: version into %1, name and hash together into %2
// and %3, size into %4.
QByteArray controlFor(const QByteArray &data, const QString &name, int version)
{
    return QStringLiteral("<productupdate updateVersion=\"%1\" minAppVersion=\"1.0\" maxAppVersion=\"99.0\" "
                          "dataFileName=\"%2\" dataFileHash=\"%3\" dataFileSize=\"%4\"/>")
        .arg(version)
        .arg(name, md5Hex(data))
        .arg(data.size())
        .toUtf8();
}

// Layout: a qint32 count, then for each file a QString name and a QByteArray with its contents.
// baselineMs() reads it back in this order, so both must change together.
QByteArray makeBundle()
{
    QByteArray data;
    QDataStream stream(&data, QIODevice::WriteOnly);
    stream << qint32(200);
    for (int i = 0; i < 200; ++i) {
        QByteArray file = "<?xml version=\"1.0\"?><product id=\"P" + QByteArray::number(i) + "\">";
        // Each file grows to at least 51,200 bytes, which makes about 10.2 MB for 200 files.
        // Random ids keep the files from being identical.
        while (file.size() < 50 * 1024)
            file += "<option id=\"o" + QByteArray::number(QRandomGenerator::global()->generate()) + "\"/>";
        file += "</product>";
        // The names run from 1000_Group_P0.xml to 1199_Group_P199.xml; runUpdate() looks up the
        // first one to see whether the bundle was loaded.
        stream << QStringLiteral("%1_Group_P%2.xml").arg(1000 + i).arg(i) << file;
    }
    return data;
}

bool writeArchive(const QString &path, const QByteArray &bundle)
{
    QuaZip zip(path);
    if (!zip.open(QuaZip::mdCreate))
        return false;
    // The QuaZipFile is closed when the lambda returns, which has to happen before the next entry
    // is opened, as a zip is written one entry at a time.
    auto add = [&zip](const QString &name, const QByteArray &data) {
        QuaZipFile file(&zip);
        return file.open(QIODevice::WriteOnly, QuaZipNewInfo(name)) && file.write(data) == data.size();
    };
    bool ok = add("productupdate.xml", controlFor(bundle, "products.dat", 1)) && add("products.dat", bundle);
    // May start uninitialized because fillRange() overwrites all 573,440 bytes for each image.
    // Random bytes hardly compress, so 50 images add about 28.7 MB to the archive.
    QByteArray image(560 * 1024, Qt::Uninitialized);
    for (int i = 0; ok && i < 50; ++i) {
        QRandomGenerator::global()->fillRange(reinterpret_cast<quint32 *>(image.data()), image.size() / 4);
        ok = add(QStringLiteral("materialCovers/m%1.jpg").arg(i), image);
    }
    // Closing writes the zip's central directory, so the error code is read only afterwards.
    zip.close();
    return ok && zip.getZipError() == 0;
}

// Receives the replies and times the handling of the data reply.
class Owner : public QObject
{
    Q_OBJECT
public:
    // Set after construction, because the updater itself is constructed with a pointer to this
    // object; it must be in place before the first reply arrives.
    ProductUpdater *updater = nullptr;
    QString dataName;
    double dataReplyMs = 0;
    long rssGrowthKiB = 0;

public slots:
    void onRequestFinished(QNetworkReply *reply)
    {
        // Decided before handleReply(), so the reply isn't touched once the updater has dealt with
        // it. The control file and other replies are passed on too, but their times are not
        // recorded.
        const bool isData = reply->url().path().endsWith(dataName);
        const long rssBefore = peakRssKiB();
        QElapsedTimer timer;
        timer.start();
        updater->handleReply(reply);
        if (isData) {
            dataReplyMs = timer.nsecsElapsed() / 1e6;
            // The difference of two peaks: handling that stays below an earlier peak counts as no
            // growth.
            rssGrowthKiB = peakRssKiB() - rssBefore;
        }
    }
};

// Serves one control file with its data, runs a whole update and returns only the time spent
// handling the data reply, not the transfer. The result stays 0 if no such reply came.
double runUpdate(StandInHttpServer &server, const QString &name, const QByteArray &data, int version,
                 long *rss, int *files)
{
    server.setResponse("/updates/productupdate_2_0/productupdate.xml", 200, controlFor(data, name, version));
    server.setResponse("/updates/productupdate_2_0/" + name, 200, data);
    Owner owner;
    owner.dataName = name;
    owner.updater = new ProductUpdater(&owner);
    owner.updater->start();
    QElapsedTimer wait;
    wait.start();
    // Replies are delivered through this thread's event loop, so it has to be kept turning. The
    // limit of 60 seconds ends the wait if the update never finishes.
    while (!owner.updater->isDone() && wait.elapsed() < 60000)
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 50);
    *rss = owner.rssGrowthKiB;
    *files = owner.updater->fileData("1000_Group_P0.xml").isEmpty() ? 0 : 1;
    // Deleted only after fileData() was read above, and while the owner it was given still exists.
    delete owner.updater;
    return owner.dataReplyMs;
}

double baselineMs(const QByteArray &data, const QByteArray &bundle, const QString &archivePath,
                  const QString &out)
{
    QElapsedTimer timer;
    timer.start();
    const QString digest = md5Hex(data);
    if (!archivePath.isEmpty()) {
        // Clears what the previous round extracted, so that each round writes its files anew.
        removeDirectory(out);
        JlCompress::extractDir(archivePath, out);
    }
    // Reads the bundle passed in, also in the archive case, rather than the extracted copy.
    QDataStream stream(bundle);
    qint32 count = 0;
    stream >> count;
    QHash<QString, QByteArray> files;
    for (qint32 i = 0; i < count; ++i) {
        QString name;
        QByteArray contents;
        stream >> name >> contents;
        files.insert(name, contents);
    }
    const double ms = timer.nsecsElapsed() / 1e6;
    // The hash has one entry per distinct name, so its size equals the count only if no name was
    // repeated or lost.
    return digest.isEmpty() || files.size() != count ? -1 : ms;
}

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    QCoreApplication::setOrganizationName("VelmoraBench");
    QCoreApplication::setApplicationName("VelmoraBench");
    QCoreApplication::setApplicationVersion("6.0.3");
    QTemporaryDir home;
    // Set before the update folder is first asked for, so that paths derived from these variables
    // land in the temporary home.
    qputenv("HOME", QFile::encodeName(home.path()));
    qputenv("XDG_DATA_HOME", QFile::encodeName(home.path() + "/data"));

    StandInHttpServer server;
    if (!server.start())
        return 1;
    const QString ini = home.filePath("installation.ini");
    {
        // The block closes the file, and so flushes it, before the configuration is reloaded from
        // it below. The server has to be running already, because its address is written here.
        QFile file(ini);
        if (!file.open(QIODevice::WriteOnly))
            return 1;
        file.write("[hosts]\nserviceHostUrl = " + server.baseUrl().toUtf8() + "\n");
    }
    qputenv("VELMORA_INSTALLATION_CONFIG", QFile::encodeName(ini));
    InstallationConfig::reloadForTesting();
    server.setResponse("/updates/priceupdate.xml", 200, "<prices/>");

    const QByteArray bundle = makeBundle();
    const QString archivePath = home.filePath("update.opu");
    if (!writeArchive(archivePath, bundle))
        return 1;
    QFile archiveFile(archivePath);
    if (!archiveFile.open(QIODevice::ReadOnly))
        return 1;
    const QByteArray archive = archiveFile.readAll();

    // An empty archive path marks the plain bundle and makes baselineMs() skip the extraction.
    struct Case
    {
        const char *label;
        QString name;
        QByteArray data;
        QString archive;
    };
    const Case cases[] = {{"bundle", "products.dat", bundle, QString()},
                          {"archive", "update.opu", archive, archivePath}};
    int failures = 0;
    // Incremented before each run, so the bundle runs announce 11 to 13 and the archive runs 14 to
    // 16, each higher than the one before.
    int version = 10;
    for (const Case &c : cases) {
        double best = 1e300;
        double base = 1e300;
        long rss = 0;
        int files = 0;
        for (int i = 0; i < 3; ++i) {
            // Removes what the previous run installed, so that each run starts from an empty
            // update folder.
            removeDirectory(productUpdateDirectory(false));
            long runRss = 0;
            best = std::min(best, runUpdate(server, c.name, c.data, ++version, &runRss, &files));
            // The largest growth is kept, while times keep the smallest: later runs may fit under
            // the peak of the first and show little or no growth.
            rss = std::max(rss, runRss);
            base = std::min(base, baselineMs(c.data, bundle, c.archive, home.filePath("extracted")));
        }
        const double ratio = best / base;
        // Converts KiB to bytes first: a growth of 20,480 KiB for 10,485,760 bytes of data gives
        // 2.0.
        const double memoryFactor = rss * 1024.0 / c.data.size();
        // A case passes if the sample file was loaded and both bars hold; with a baseline of 100
        // ms, the update may take 130 ms.
        const bool ok = files == 1 && ratio <= 1.3 && memoryFactor <= 3.0;
        std::printf(
            "productupdate %-8s %.1f MB: %.1f ms (baseline %.1f ms, %.2fx), peak memory growth %.1f MB "
            "(%.2fx data) %s\n",
            c.label, c.data.size() / 1e6, best, base, ratio, rss / 1024.0, memoryFactor, ok ? "ok" : "FAIL");
        failures += ok ? 0 : 1;
    }
    return failures == 0 ? 0 : 1;
}

#include "bench_productupdate.moc"
