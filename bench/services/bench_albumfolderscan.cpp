// The album refresh service's folder scan of 2000 generated 3000 × 2000 JPEGs with EXIF (dates
// and an orientation). Baseline in the same run: a plain loop of QImageReader::size and
// ExifHeader::loadFromJpegFile over the same files. Bar: the scan takes at most 1.3 × the
// baseline, and its resident memory grows with the records only (under 2 KiB per file, for one
// scan of 2000 files and for two more).
#include "PhotoFileFixtures.h"

#include "services/AlbumRefreshManager.h"
#include "util/ExifHeader.h"
#include "util/Utilities.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QImageReader>
#include <QTemporaryDir>

#include <cstdio>

#include "BenchSupport.h"

namespace {

constexpr int kFiles = 2000;
constexpr int kRuns = 5;
constexpr double kBar = 1.3;

long baselineSum(const QFileInfoList &files)
{
    long sum = 0;
    for (const QFileInfo &file : files) {
        QImageReader reader(file.absoluteFilePath());
        sum += reader.size().width();
        ExifHeader exif;
        sum += exif.loadFromJpegFile(file.absoluteFilePath()) ? 1 : 0;
    }
    return sum;
}

} // namespace

int main(int argc, char **argv)
{
    QTemporaryDir root;
    bench::useFoldersBelow(root);
    QApplication application(argc, argv);
    bench::nameApplication();

    const QString folder = root.filePath("photos");
    QDir().mkpath(folder);
    const QByteArray picture = bench::smoothNoiseJpeg(3000, 2000, 7);
    // One picture, each file with its own EXIF block in front of it.
    for (int i = 0; i < kFiles; ++i) {
        velmora::test::ExifFields fields;
        fields.dateTimeOriginal = QDateTime(QDate(2020, 1, 1), QTime(0, 0))
                                      .addSecs(i * 3600)
                                      .toString("yyyy:MM:dd HH:mm:ss")
                                      .toLatin1();
        fields.dateTime = fields.dateTimeOriginal;
        fields.orientation = quint16(i % 2 ? 6 : 1);
        const QByteArray exif = QByteArray("Exif\0\0", 6) + velmora::test::exifTiff(fields);
        const int length = int(exif.size()) + 2;
        const QByteArray bytes = picture.left(2) + QByteArray("\xFF\xE1", 2) + char(length >> 8) +
                                 char(length & 0xFF) + exif + picture.mid(2);
        if (!velmora::test::writeFile(QStringLiteral("%1/IMG_%2.jpg").arg(folder).arg(i, 4, 10, QChar('0')),
                                      bytes)) {
            std::printf("could not write the photos\n");
            return 1;
        }
    }
    const QFileInfoList files = imageFilesInDirectory(folder);

    // Every scan reads the files: the records a scan keeps for the next read of the folder are
    // forgotten first (outside the timing), so the figures are the reading's, not the memory's.
    const auto scanAfresh = [&folder] {
        AlbumRefreshManager::instance()->clearAllForTesting();
        return AlbumRefreshManager::scanFolder(folder);
    };
    const auto forget = [] { AlbumRefreshManager::instance()->clearAllForTesting(); };

    // Warm both paths (file cache, plugins) once.
    volatile long sink = baselineSum(files);
    sink = sink + scanAfresh().size();

    std::vector<double> baseline;
    std::vector<double> scan;
    std::vector<double> listing;
    for (int run = 0; run < kRuns; ++run) {
        listing.push_back(bench::ms([&] { sink = sink + imageFilesInDirectory(folder).size(); }));
        baseline.push_back(bench::ms([&] { sink = sink + baselineSum(files); }));
        forget();
        scan.push_back(bench::ms([&] { sink = sink + AlbumRefreshManager::scanFolder(folder).size(); }));
    }
    const double baselineMs = bench::median(baseline);
    const double scanMs = bench::median(scan);
    const double ratio = scanMs / baselineMs;
    const double listingMs = bench::median(listing);

    // Memory: the records of one scan, and of a scan of twice the files.
    bench::resetPeak();
    const long before = bench::statusKiB("VmRSS:");
    QList<LinkInformation> records = scanAfresh();
    const long afterOne = bench::statusKiB("VmRSS:");
    QList<LinkInformation> more = scanAfresh();
    more += scanAfresh();
    const long afterTwo = bench::statusKiB("VmRSS:");
    const double perFileOne = double(afterOne - before) / kFiles;
    const double perFileTwo = double(afterTwo - afterOne) / (2 * kFiles);
    // A record (URLs, names, dates) takes well under 2 KiB; more per file would be kept pixels.
    const bool memoryOk = perFileOne <= 2.0 && perFileTwo <= 2.0;

    std::printf("folder scan of %d 3000x2000 JPEGs with EXIF, median of %d runs\n", kFiles, kRuns);
    std::printf("  baseline (QImageReader::size + ExifHeader::loadFromJpegFile): %.1f ms\n", baselineMs);
    std::printf("  scanFolder: %.1f ms (%.2f x baseline, bar %.1f x), of which listing the folder %.1f ms\n",
                scanMs, ratio, kBar, listingMs);
    std::printf("  resident memory: %+ld KiB for %d records (%.2f KiB each), %+ld KiB for %d more (%.2f KiB "
                "each)\n",
                afterOne - before, kFiles, perFileOne, afterTwo - afterOne, 2 * kFiles, perFileTwo);
    std::printf("  %zu records kept\n", size_t(records.size() + more.size()));
    const bool ok = ratio <= kBar && memoryOk;
    std::printf("%s\n", ok ? "PASS" : "FAIL");
    return ok ? 0 : 1;
}
