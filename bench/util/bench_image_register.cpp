// Registering photos from memory: 200 distinct generated 12-megapixel JPEGs (4 to 6 MB each)
// go through ImageManager::registerImageData into a fresh project file on one thread, against
// the bare work in the same run on the same bytes: their MD5 plus a prepared insert into a fresh
// file with the same image table. Also the peak memory growth meanwhile, against one photo.
#include "core/DbFile.h"
#include "model/Document.h"
#include "util/ImageHelper.h"
#include "util/ImageManager.h"
#include "util/Utilities.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QImage>
#include <QRandomGenerator>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTemporaryDir>

#include <cstdio>
#include <malloc.h>

#include "BenchSupport.h"

namespace {

using bench::resetPeak;
using bench::statusKiB;

// The row count after the timed loop must be one more than this, because the warm-up photo is
// registered too.
constexpr int kPhotos = 200;
constexpr int kWidth = 4000;
constexpr int kHeight = 3000;
// Both limits are inclusive. generatedJpeg() aims only at the upper one; main() checks the result
// against both before anything is measured.
constexpr qsizetype kMinimumBytes = 4 * 1000 * 1000;
constexpr qsizetype kMaximumBytes = 6 * 1000 * 1000;
// Largest accepted registerMs / baseMs: if the bare work takes 10 ms per photo, registration may
// take 13 ms.
constexpr double kBar = 1.3;

// The least that makes Document concrete: the overrides do nothing or return fixed values, so the
// benchmark gets a file and an image manager without any document content. The file objects are
// created in the constructor body and released in the destructor body, while this class is still
// complete.
class BenchDocument : public Document
{
public:
    BenchDocument() : Document(DbFile::ProjectDocument) { createFileObjects(); }
    ~BenchDocument() override { releaseFileObjects(); }
    void initFromNode(const QDomElement &, SaveMode) override {}
    void saveToNode(XmlElement &, SaveMode) override {}
    QList<ImageItem *> imageItemsWithIds(const QStringList &) const override { return {}; }
    QString documentTitle() const override { return QStringLiteral("bench"); }
    void albumsChanged() override {}
};

// Smooth noise: a photo-like JPEG of 4 to 6 MB at some quality.
QByteArray generatedJpeg()
{
    // A 32-bit format, so that each scan line can be written as an array of quint32 below.
    QImage image(kWidth, kHeight, QImage::Format_RGB32);
    // A fixed seed gives the same pixels on each run, which keeps runs comparable.
    QRandomGenerator random(11);
    for (int y = 0; y < kHeight; ++y) {
        auto *line = reinterpret_cast<quint32 *>(image.scanLine(y));
        for (int x = 0; x < kWidth; ++x) {
            const quint32 n = random.generate();
            // Each channel is a slow gradient plus noise of 0 to 63, cut to 8 bits. With a noise
            // value of 10, red at x = 800 is 100 + 10 = 110, while at x = 2000 it is 250 + 10 =
            // 260, which wraps to 4.
            line[x] = 0xff000000u | ((((x >> 3) + (n & 0x3f)) & 0xff) << 16) |
                      ((((y >> 3) + ((n >> 8) & 0x3f)) & 0xff) << 8) |
                      ((((x + y) >> 4) + ((n >> 16) & 0x3f)) & 0xff);
        }
    }
    QByteArray best;
    // Tries 95, 90 and so on down to 25 and stops at the first result that is not too large. If
    // none fits, the one for 25 is returned and main() rejects it by size.
    for (int quality = 95; quality > 20; quality -= 5) {
        QByteArray bytes;
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::WriteOnly);
        image.save(&buffer, "JPEG", quality);
        best = bytes;
        if (bytes.size() <= kMaximumBytes)
            break;
    }
    return best;
}

} // namespace

int main(int argc, char *argv[])
{
    // Declared first, so the folder is removed last, after the document and the database handles
    // declared below have been destroyed.
    QTemporaryDir root(QDir::currentPath() + QStringLiteral("/bench-imageregister-XXXXXX"));
    if (!root.isValid())
        return 1;
    bench::useFoldersBelow(root);

    // Large buffers come from and go back to the system, so that resident memory shows what lives.
    mallopt(M_MMAP_THRESHOLD, 256 * 1024);
    ImageHelper::applyImageAllocationLimit();
    QCoreApplication app(argc, argv);
    QCoreApplication::setOrganizationName(QStringLiteral("Velmora"));
    QCoreApplication::setApplicationName(QStringLiteral("Velmora"));
    QCoreApplication::setApplicationVersion(QStringLiteral(VELMORA_VERSION_STRING));
    ImageManager::registerProjectFileHooks();
    // Debug and info messages format to nothing under this pattern, so they don't mix with the
    // printed results.
    qSetMessagePattern(QStringLiteral("%{if-warning}%{message}%{endif}%{if-critical}%{message}%{endif}"));

    const QByteArray jpeg = generatedJpeg();
    if (jpeg.size() < kMinimumBytes || jpeg.size() > kMaximumBytes) {
        std::printf("FAIL: generated photo has %lld bytes, not 4 to 6 MB\n",
                    static_cast<long long>(jpeg.size()));
        return 1;
    }
    const qsizetype largest = jpeg.size() + 16;
    // Collects failures up to the final verdict. Set-up steps stand to the left of "&& ok", so
    // they run even after an earlier one has failed.
    bool ok = true;

    BenchDocument document;
    QString error;
    ok = document.createFile(error) && ok;
    ImageManager *manager = document.imageManager();

    const QString plainName = QStringLiteral("bench-plain");
    {
        // This handle lives only in the block; the named connection stays open and is fetched
        // again below.
        QSqlDatabase plain = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), plainName);
        plain.setDatabaseName(root.filePath(QStringLiteral("plain.sqlite")));
        ok = plain.open() && ok;
        ok = QSqlQuery(plain).exec(DbFile::tableStatements().value(QStringLiteral("image"))) && ok;
    }
    QSqlDatabase plain = QSqlDatabase::database(plainName);
    QSqlQuery insert(plain);
    ok = insert.prepare(
             QStringLiteral("insert into image (img_id, img_refid, img_type, img_width, img_height, "
                            "img_data) values (:imageId, :refid, :imageType, :width, :height, :data)")) &&
         ok;

    // Warm both paths before memory is counted.
    ok = !manager->registerImageData(bench::jpegVariant(jpeg, -1), DbFile::PhotoImage, QString()).isEmpty() &&
         ok;
    // The MD5 is computed inside the lambda because it belongs to the bare work being timed. The
    // statement is prepared once and only rebound for each photo.
    const auto plainInsert = [&insert](const QByteArray &bytes) {
        insert.bindValue(QStringLiteral(":imageId"), md5Hex(bytes));
        insert.bindValue(QStringLiteral(":refid"), QString());
        insert.bindValue(QStringLiteral(":imageType"), 0);
        insert.bindValue(QStringLiteral(":width"), kWidth);
        insert.bindValue(QStringLiteral(":height"), kHeight);
        insert.bindValue(QStringLiteral(":data"), bytes);
        return insert.exec();
    };
    // Variant -1 lies outside the loop's 0 to 199, so the warm-up doesn't use up one of the timed
    // photos.
    ok = plainInsert(bench::jpegVariant(jpeg, -1)) && ok;

    double registerMs = 0;
    double baseMs = 0;
    qint64 totalBytes = 0;
    const long before = statusKiB("VmRSS:");
    // The peak is reset after the warm-up, so that only the loop counts. If this or the reading
    // before it fails, the memory bar is not applied.
    const bool peakOk = resetPeak() && before >= 0;
    for (int i = 0; i < kPhotos; ++i) {
        // Built before the timer starts, so making the variant is charged to neither side.
        const QByteArray bytes = bench::jpegVariant(jpeg, i);
        totalBytes += bytes.size();
        QElapsedTimer timer;
        timer.start();
        const QString id = manager->registerImageData(bytes, DbFile::PhotoImage, QString());
        registerMs += timer.nsecsElapsed() / 1e6;
        // Runs after registerMs was updated and before the timer restarts, so this extra MD5 is
        // not timed.
        ok = ok && id == md5Hex(bytes);

        timer.restart();
        ok = plainInsert(bytes) && ok;
        baseMs += timer.nsecsElapsed() / 1e6;
    }
    // The peak spans the whole loop, so it includes the plain insert and the photo bytes held
    // here, not just registration.
    const long peakKiB = peakOk ? statusKiB("VmHWM:") - before : -1;
    // 200 timed photos and the warm-up photo make 201 ids; a lower count would mean that variants
    // had collapsed into one id.
    ok = ok && document.dbFile()->imageIds(DbFile::PhotoImage).size() == kPhotos + 1 &&
         manager->imageSize(md5Hex(bench::jpegVariant(jpeg, 3))) == QSize(kWidth, kHeight);
    // The query and then the handle must let go of the connection before removeDatabase(), which
    // otherwise warns that it is still in use.
    insert.finish();
    insert = QSqlQuery();
    plain = QSqlDatabase();
    QSqlDatabase::removeDatabase(plainName);

    const double mb = totalBytes / 1e6;
    const double ratio = registerMs / baseMs;
    const double photoKiB = largest / 1024.0;
    std::printf("image_register: %d photos of %dx%d, %.2f MB each\n", kPhotos, kWidth, kHeight,
                jpeg.size() / 1e6);
    std::printf("  registerImageData: %.2f ms per photo, %.1f MB/s\n", registerMs / kPhotos,
                mb / (registerMs / 1000));
    std::printf("  MD5 + plain insert: %.2f ms per photo, %.1f MB/s\n", baseMs / kPhotos,
                mb / (baseMs / 1000));
    std::printf("  ratio %.3f (bar %.1f)\n", ratio, kBar);
    if (peakKiB >= 0)
        std::printf("  peak memory growth: %ld KiB = %.2f x the largest photo (bar 3.0)\n", peakKiB,
                    peakKiB / photoKiB);
    else
        std::printf("  peak memory could not be measured on this system\n");
    // A peak of -1 means not measured and passes; otherwise growth must stay below three times the
    // photo size. For a photo of 5,000 KiB that is 15,000 KiB.
    const bool passed = ok && ratio <= kBar && (peakKiB < 0 || peakKiB < 3 * photoKiB);
    std::printf("%s\n", passed ? "PASS" : "FAIL");
    return passed ? 0 : 1;
}
