// The project file's two heavy paths, each against the bare work in the same run:
// - 20 saves of a 5 MB document (encrypted row and backup in one transaction, read back before
//   the commit) against encrypting the same bytes plus two raw blob writes in one transaction on
//   a plain table; and the file size after the 20 saves;
// - adding 500 generated 3 MB JPEGs (identification from the header, content-addressed insert)
//   against their MD5 plus a raw blob insert of the same bytes; and the peak memory meanwhile.
#include "core/DbFile.h"
#include "core/DbFileConnector.h"
#include "core/Encryption.h"
#include "util/ImageHelper.h"
#include "util/ImageManager.h"
#include "util/Utilities.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QRandomGenerator>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTemporaryDir>

#include <atomic>
#include <cstdio>
#include <malloc.h>

#include "BenchSupport.h"

namespace {

using bench::resetPeak;
using bench::statusKiB;

// The saves are timed as a sum over all 20, and the size bar is applied to the file after the last
// of them.
constexpr int kSaves = 20;
constexpr qsizetype kDocumentBytes = 5 * 1000 * 1000;
// Each image is a distinct variant of one generated JPEG. Equal bytes would get the same id in a
// content-addressed store, and the count check after the loop would fail.
constexpr int kImages = 500;
constexpr qsizetype kImageBytes = 3 * 1000 * 1000;
constexpr int kImageWidth = 2000;
constexpr int kImageHeight = 1300;

// The save number goes into the header, the positions and the links, so no two saves store the
// same bytes, and reading back the last document can't succeed with an earlier one. For save 3 the
// first item has pos "3,0" and link "photo_3.jpg".
QByteArray generatedDocument(int save)
{
    QByteArray xml;
    xml.reserve(kDocumentBytes + 256);
    xml += "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<root><Project save=\"" + QByteArray::number(save) +
           "\">\n";
    // The loop stops within 32 bytes of the target. One more item of at most about 76 bytes and
    // the 18-byte closing tags can still follow, which the 256 spare bytes reserved above absorb
    // without a reallocation.
    for (int i = 0; xml.size() < kDocumentBytes - 32; ++i)
        xml += "  <ImageItem id=\"" + QByteArray::number(i) + "\" pos=\"" +
               QByteArray::number((i + save) % 297) + "," + QByteArray::number(i % 210) +
               "\" size=\"80,60\" link=\"photo_" + QByteArray::number((i * 7919 + save) % 100000) +
               ".jpg\"/>\n";
    xml += "</Project></root>\n";
    return xml;
}

// A JPEG of noise of about kImageBytes.
QByteArray generatedJpeg()
{
    // Noise hardly compresses, so an image of this size can reach about 3 MB as a JPEG, which a
    // smooth picture would not.
    QImage image(kImageWidth, kImageHeight, QImage::Format_RGB32);
    // The fixed seed gives the same pixels in every run of the benchmark, so results of different
    // runs stay comparable.
    QRandomGenerator random(7);
    for (int y = 0; y < image.height(); ++y) {
        // RGB32 keeps one 32-bit value per pixel, so a scan line can be written as quint32. The
        // top byte is set to 0xff and the random bits fill just the three colour bytes.
        auto *line = reinterpret_cast<quint32 *>(image.scanLine(y));
        for (int x = 0; x < image.width(); ++x)
            line[x] = 0xff000000u | (random.generate() & 0xffffffu);
    }
    QByteArray bytes;
    // Quality falls from 95 in steps of 5 until the result is at most 3,300,000 bytes, which is
    // 110 % of the target. If no step gets there, the encoding at quality 15 is returned as it is.
    for (int quality = 95; quality > 10; quality -= 5) {
        // QBuffer opened for writing starts at position 0 without cutting the array. Without the
        // clear, a smaller encoding would keep the tail of the larger one before it, and the size
        // test would see the old length.
        bytes.clear();
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::WriteOnly);
        image.save(&buffer, "JPEG", quality);
        if (bytes.size() <= kImageBytes * 11 / 10)
            break;
    }
    return bytes;
}

// A plain database of the bench's own.
class PlainDb
{
public:
    // The connection name is a member initializer, so it is set before this body runs. It is the
    // same for every instance, so two must not live at once; main keeps its two in separate
    // blocks.
    explicit PlainDb(const QString &path)
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), mName);
        db.setDatabaseName(path);
        db.open();
    }
    ~PlainDb()
    {
        // The handle is a temporary that is gone at the end of this statement, and false keeps the
        // lookup from opening the connection again. removeDatabase needs all handles and queries
        // on the connection to be gone first.
        QSqlDatabase::database(mName, false).close();
        QSqlDatabase::removeDatabase(mName);
    }
    // Returns a handle to the shared connection, not a new one. Callers must let it and their
    // queries go before the PlainDb ends.
    QSqlDatabase db() const { return QSqlDatabase::database(mName); }

private:
    QString mName = QStringLiteral("bench-plain");
};

} // namespace

int main(int argc, char *argv[])
{
    // The folder is made below the working directory and not in the system's temporary folder,
    // which may be held in memory and would then take the disk out of the baseline's cost.
    QTemporaryDir root(QDir::currentPath() + QStringLiteral("/bench-dbfile-XXXXXX"));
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
    // Only warnings and criticals yield text with this pattern. Debug and info messages format to
    // nothing, so they don't clutter the results.
    qSetMessagePattern(QStringLiteral("%{if-warning}%{message}%{endif}%{if-critical}%{message}%{endif}"));
    bool ok = true;

    // ---- 500 images
    const QByteArray jpeg = generatedJpeg();
    std::atomic<int> fullDecodes{0};
    ImageHelper::setReaderCallHookForTesting([&fullDecodes](const ImageHelper::ReaderCall &call) {
        if (call.kind == ImageHelper::ReaderCall::FullDecode)
            ++fullDecodes;
    });
    double addMs = 0;
    double addBaseMs = 0;
    long peakKiB = -1;
    bool peakOk = false;
    {
        DbFile file;
        QString error;
        // The call stands before "&& ok" here and in the steps below, so it still runs after an
        // earlier failure, while ok stays false once it has become false.
        ok = file.create(DbFile::ProjectDocument, error) && ok;
        PlainDb plain(root.filePath(QStringLiteral("plain-images.sqlite")));
        QSqlQuery(plain.db()).exec(QStringLiteral("create table plain (id text primary key, data blob)"));
        // Warm both connections before memory is counted.
        ok = !file.addImage(bench::jpegVariant(jpeg, -1), 0, QString()).isEmpty() && ok;
        {
            QSqlQuery warm(plain.db());
            warm.prepare(QStringLiteral("insert into plain (id, data) values ('warm', :data)"));
            warm.bindValue(QStringLiteral(":data"), bench::jpegVariant(jpeg, -1));
            ok = warm.exec() && ok;
        }
        // Resident memory is read before the peak is reset, so the later difference is the growth
        // caused by the loop. If the reset fails, the peak would still include the JPEG
        // generation, and peakOk then drops the memory bar.
        const long before = statusKiB("VmRSS:");
        peakOk = resetPeak();
        for (int i = 0; i < kImages; ++i) {
            const QByteArray bytes = bench::jpegVariant(jpeg, i);
            // The variant is built before the timer starts, so its cost counts for neither side.
            QElapsedTimer timer;
            timer.start();
            const QString id = file.addImage(bytes, 0, QString());
            addMs += timer.nsecsElapsed() / 1e6;
            ok = ok && !id.isEmpty();

            timer.restart();
            // The baseline's time covers the MD5, the preparation of the statement and the insert,
            // each done anew for every image.
            QSqlQuery query(plain.db());
            query.prepare(QStringLiteral("insert into plain (id, data) values (:id, :data)"));
            query.bindValue(QStringLiteral(":id"), md5Hex(bytes));
            query.bindValue(QStringLiteral(":data"), bytes);
            ok = query.exec() && ok;
            addBaseMs += timer.nsecsElapsed() / 1e6;
        }
        peakKiB = statusKiB("VmHWM:") - before;
        // 501 ids are expected: the 500 images and the warm-up variant -1. Looking up variant 7 by
        // its MD5 also checks that the id is the digest of the content and that the stored size is
        // 2000 x 1300.
        ok = ok && file.imageIds(0).size() == kImages + 1 &&
             file.imageSize(md5Hex(bench::jpegVariant(jpeg, 7))) == QSize(kImageWidth, kImageHeight);
        file.close();
    }
    // The hook holds a reference to the local counter. Removing it here also limits the count to
    // the image part.
    ImageHelper::setReaderCallHookForTesting({});
    const double addRatio = addMs / addBaseMs;
    // ---- 20 saves
    double saveMs = 0;
    double saveBaseMs = 0;
    qint64 fileSize = 0;
    {
        DbFile file;
        QString error;
        if (!file.create(DbFile::ProjectDocument, error)) {
            std::printf("FAIL: cannot create the file: %s\n", qPrintable(error));
            return 1;
        }
        PlainDb plain(root.filePath(QStringLiteral("plain-documents.sqlite")));
        QSqlQuery(plain.db()).exec(QStringLiteral("create table plain (id integer primary key, data blob)"));
        for (int save = 0; save < kSaves; ++save) {
            const QByteArray document = generatedDocument(save);
            QElapsedTimer timer;
            timer.start();
            ok = file.setDocumentData(QStringLiteral("benchdocument"), DbFile::ProjectDocument, document) &&
                 ok;
            saveMs += timer.nsecsElapsed() / 1e6;

            // The document is encrypted once and the same cipher text is written to rows 1 and 2,
            // the counterpart of row and backup. "insert or replace" keeps the table at two rows
            // however many saves run.
            timer.restart();
            const QByteArray cipher = encryptDocumentData(document);
            QSqlDatabase db = plain.db();
            db.transaction();
            for (int row = 1; row <= 2; ++row) {
                QSqlQuery query(db);
                query.prepare(QStringLiteral("insert or replace into plain (id, data) values (:id, :data)"));
                query.bindValue(QStringLiteral(":id"), row);
                query.bindValue(QStringLiteral(":data"), cipher);
                ok = query.exec() && ok;
            }
            ok = db.commit() && ok;
            saveBaseMs += timer.nsecsElapsed() / 1e6;
        }
        // Reads the document back and compares it with save 19, the last one, outside the timing.
        ok = ok && file.documentData(QStringLiteral("benchdocument")) == generatedDocument(kSaves - 1);
        fileSize = QFileInfo(file.fileName()).size();
        file.close();
    }
    const double saveRatio = saveMs / saveBaseMs;
    // 7 x 5,000,000 + 1,048,576 = 36,048,576 bytes. A file that kept all 20 documents in full
    // would hold at least 100 MB and miss this bar by far.
    const double sizeLimit = 7.0 * kDocumentBytes + 1048576;

    const double imageKiB = jpeg.size() / 1024.0;
    peakOk = peakOk && peakKiB >= 0;

    std::printf("bench_dbfile: %d saves of a %lld-byte document; %d JPEGs of %lld bytes\n", kSaves,
                static_cast<long long>(kDocumentBytes), kImages, static_cast<long long>(jpeg.size()));
    std::printf(
        "  setDocumentData %.1f ms; encryption + two blob writes in one transaction %.1f ms; ratio %.2f "
        "(bar 1.3)\n",
        saveMs, saveBaseMs, saveRatio);
    std::printf("  file after the saves %lld bytes = %.2f x the document (bar 7 x + 1 MiB = %.0f bytes)\n",
                static_cast<long long>(fileSize), double(fileSize) / kDocumentBytes, sizeLimit);
    std::printf("  addImage %.1f ms; MD5 + one blob insert %.1f ms; ratio %.2f (bar 1.5); full decodes %d\n",
                addMs, addBaseMs, addRatio, fullDecodes.load());
    if (peakOk)
        std::printf("  peak memory growth while adding: %ld KiB = %.2f x one image (bar 3.0)\n", peakKiB,
                    peakKiB / imageKiB);
    else
        std::printf("  peak memory could not be measured on this system\n");
    // The memory bar counts only if the peak was measured; otherwise the other bars decide alone.
    // For a JPEG of 3,000,000 bytes it is about 8,789 KiB. A single full decode fails the run.
    const bool pass = ok && saveRatio <= 1.3 && fileSize <= sizeLimit && addRatio <= 1.5 &&
                      fullDecodes.load() == 0 && (!peakOk || peakKiB <= 3 * imageKiB);
    std::printf("%s\n", pass ? "PASS" : (ok ? "FAIL: over a bar" : "FAIL: an operation failed"));
    return pass ? 0 : 1;
}
