// The image table: content-addressed adding with the identification of the bytes, encrypted
// theme-pack images, thumbnails per reference, lookups, deleting, the removal of unused images
// with the size cache, two threads storing the same bytes, and the face record of older files.
#include "LogCapture.h"
#include "ProjectFileFixtures.h"
#include "TestMain.h"

#include "core/DbFile.h"
#include "core/DbFileConnector.h"
#include "util/ImageCache.h"
#include "util/ImageHelper.h"
#include "util/ImageManager.h"
#include "util/Utilities.h"

#include <QDir>
#include <QFile>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QThread>
#include <QtEndian>

#include <atomic>

using namespace velmora::test;

namespace {

// Exercises DbFile on newly created project files, and in faceRecord on one scripted with an older
// table layout. Results are checked from two sides: through DbFile's own lookups and through the
// sqlite3 program reading the same file, so the stored row is verified as well as the answer. An
// image id is the MD5 hex of the image bytes, which lets a test work out the expected id without
// asking DbFile. ImageCache is one instance shared by the whole process, so init() empties it
// before each run and no test sees sizes left by another. The small PNG builders exist to produce
// headers that an ordinary encoder would not write.
const QString kDocA = QStringLiteral("documenta");
const QString kDocB = QStringLiteral("documentb");

// Bitwise CRC-32 as the PNG format requires it: start with all ones, work with the reflected
// polynomial, complement at the end.
quint32 crc32(const QByteArray &bytes)
{
    quint32 crc = 0xffffffffu;
    for (const char c : bytes) {
        crc ^= quint8(c);
        // Each round shifts out one bit. The term 0u - (crc & 1u) is all ones when the low bit is
        // 1 and zero when it is 0, so the polynomial is mixed in only for a 1 bit, without a
        // branch.
        for (int k = 0; k < 8; ++k)
            crc = (crc >> 1) ^ (0xedb88320u & (0u - (crc & 1u)));
    }
    return ~crc;
}

// Builds one PNG chunk: length, type, data, checksum. The length counts the data alone, while the
// checksum covers type and data, so an empty IEND has length 0 but still a non-zero CRC field.
// Both numbers are big-endian, whatever the machine.
QByteArray pngChunk(const QByteArray &type, const QByteArray &data)
{
    QByteArray chunk(4, '\0');
    qToBigEndian(quint32(data.size()), chunk.data());
    QByteArray crc(4, '\0');
    qToBigEndian(crc32(type + data), crc.data());
    return chunk + type + data + crc;
}

// A PNG whose header declares the size but whose pixel data is a few bytes.
QByteArray forgedPng(quint32 width, quint32 height)
{
    // The 13 bytes of IHDR: width at offset 0, height at offset 4, then bit depth and colour type.
    // The last three bytes (compression, filter, interlace) stay 0, the ordinary values. The chunk
    // checksums are correct, so the header itself is well formed and only the declared size is out
    // of proportion to the data.
    QByteArray header(13, '\0');
    qToBigEndian(width, header.data());
    qToBigEndian(height, header.data() + 4);
    header[8] = 8; // bit depth
    header[9] = 6; // RGBA
    // The length 8 is passed explicitly, so exactly the signature bytes are taken.
    return QByteArray("\x89PNG\r\n\x1a\n", 8) + pngChunk("IHDR", header) +
           pngChunk("IDAT", QByteArray::fromHex("789c030000000001")) + pngChunk("IEND", QByteArray());
}

// Declares 20 x 10, yet the tests expect 10000 x 10000 for it: the size reported for SVG text does
// not come from its width and height attributes.
const QByteArray kSvg = "<?xml version=\"1.0\"?>\n<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"20\" "
                        "height=\"10\"><rect width=\"20\" height=\"10\" fill=\"red\"/></svg>\n";

// Reads the size cache directly, without asking a DbFile. A missing entry gives (-2, -2), which
// differs from every real size and also from the invalid QSize(), which is (-1, -1), so "not
// cached" cannot be mistaken for either.
QSize cachedSize(const QString &id)
{
    QSize size;
    return ImageCache::instance().imageSizeCache().peek(id, size) ? size : QSize(-2, -2);
}

} // namespace

// Qt Test runs the private slots in the order of declaration. A slot ending in _data fills the
// table for the slot of the same name, which then runs once per row; QFETCH finds the columns by
// name and type, so both must match in the two functions.
class DbFileImagesTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanupTestCase();

    void addImage_data();
    void addImage();
    void sameBytesTwiceGiveOneRow();
    void identifyImageData_data();
    void identifyImageData();
    void thumbnails_data();
    void thumbnails();
    void lookupsOfAnUnknownImage();
    void deletingAnEmptyIdRunsNoStatement();
    void removeUnusedImages_data();
    void removeUnusedImages();
    void failedBatchDeleteIsLogged();
    void twoThreadsAddingTheSameBytesBothGetTheId();
    void faceRecord_data();
    void faceRecord();
    void faceRecordsStoredTogether_data();
    void faceRecordsStoredTogether();

private:
    // Holds the database files that faceRecord writes by path. The X's are replaced to give a
    // unique name, and the directory is removed with its contents when the test object is
    // destroyed.
    QTemporaryDir mFixtures{QDir::homePath() + QStringLiteral("/fixtures-XXXXXX")};
};

// Runs once before everything else. A failed check here makes Qt Test skip the remaining tests, so
// a missing sqlite3 program is reported once with its cause rather than as many unrelated
// mismatches.
void DbFileImagesTest::initTestCase()
{
    QVERIFY(mFixtures.isValid());
    QVERIFY2(!QStandardPaths::findExecutable(QStringLiteral("sqlite3")).isEmpty(),
             "the sqlite3 program is needed (scripts/install-deps)");
}

// Runs before every test function and before each data row. Rows reuse the same bytes and
// therefore the same ids, so without the clearing a size cached by an earlier row could satisfy
// cachedSize().
void DbFileImagesTest::init()
{
    ImageCache::instance().clear();
}

void DbFileImagesTest::cleanupTestCase()
{
    ImageCache::instance().clear();
}

void DbFileImagesTest::addImage_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<int>("type");
    QTest::addColumn<bool>("stored");
    QTest::addColumn<QSize>("size");
    // True for the types 2 and 3 in the rows below; the types 0 and 4 are expected to be stored
    // byte for byte.
    QTest::addColumn<bool>("encrypted"); // img_data differs from the bytes

    const QByteArray png = pngBytes(QSize(64, 48), Qt::red);
    const QByteArray jpeg = jpegBytes(QSize(120, 90), Qt::darkGreen);
    QTest::newRow("PNG photo") << png << 0 << true << QSize(64, 48) << false;
    QTest::newRow("JPEG photo") << jpeg << 0 << true << QSize(120, 90) << false;
    QTest::newRow("external image") << jpeg << 4 << true << QSize(120, 90) << false;
    QTest::newRow("theme-pack background") << png << 2 << true << QSize(64, 48) << true;
    QTest::newRow("theme-pack sticker") << jpeg << 3 << true << QSize(120, 90) << true;
    QTest::newRow("SVG text") << kSvg << 3 << true << QSize(10000, 10000) << true;
    QTest::newRow("no image") << QByteArray("just some words, not a picture") << 0 << false << QSize()
                              << false;
    QTest::newRow("0 bytes") << QByteArray() << 0 << false << QSize() << false;
    // Eight bytes are exactly the PNG signature, so the format is recognisable but there is no
    // header to take a size from.
    QTest::newRow("PNG cut after its signature") << png.left(8) << 0 << false << QSize() << false;
    // 2^31-1 is the largest value a signed 32-bit dimension can hold. The image must be refused
    // although its header can be read.
    QTest::newRow("PNG header declaring 2^31-1 x 2^31-1")
        << forgedPng(0x7fffffffu, 0x7fffffffu) << 0 << false << QSize() << false;
}

void DbFileImagesTest::addImage()
{
    QFETCH(QByteArray, bytes);
    QFETCH(int, type);
    QFETCH(bool, stored);
    QFETCH(QSize, size);
    QFETCH(bool, encrypted);

    DbFile file;
    QString error;
    QVERIFY(file.create(DbFile::ProjectDocument, error));
    const QString id = file.addImage(bytes, type, QString());
    QCOMPARE(id, stored ? md5Hex(bytes) : QString());
    // The id is computed from the bytes here, since addImage returns an empty one for refused
    // input. That way the refused rows also prove that nothing was stored under the id the bytes
    // would have had.
    QCOMPARE(file.hasImage(md5Hex(bytes)), stored);
    QCOMPARE(file.imageIds(type).size(), stored ? 1 : 0);
    if (!stored) {
        QVERIFY(file.imageSize(md5Hex(bytes)).isEmpty());
        QCOMPARE(sqlite3(file.fileName(), QStringLiteral("select count(*) from image")),
                 QStringLiteral("0\n"));
        return;
    }
    QCOMPARE(file.imageSize(id), size);
    QCOMPARE(cachedSize(id), size); // entered by the identification
    int readType = -1;
    // Compares with the plain bytes for every type, so for the encrypted rows this shows that
    // reading undoes what storing did.
    QCOMPARE(file.imageData(id, &readType), bytes);
    QCOMPARE(readType, type);
    const QString path = file.fileName();
    // Looks at the raw row, past any decryption by DbFile. The first column is 1 when img_data
    // equals the input bytes, the last is 1 when no face record was written. The PNG photo gives
    // "1|0|64|48|1", the theme-pack sticker "0|3|120|90|1".
    QCOMPARE(sqlite3(path,
                     QStringLiteral("select img_data = cast(x'%1' as blob), img_type, img_width, img_height, "
                                    "face_state is null from image")
                         .arg(QString::fromLatin1(bytes.toHex()))),
             QStringLiteral("%1|%2|%3|%4|1\n")
                 .arg(encrypted ? 0 : 1)
                 .arg(type)
                 .arg(size.width())
                 .arg(size.height()));
}

void DbFileImagesTest::sameBytesTwiceGiveOneRow()
{
    DbFile file;
    QString error;
    QVERIFY(file.create(DbFile::ProjectDocument, error));
    const QByteArray png = pngBytes(QSize(10, 10), Qt::yellow);
    const QString id = file.addImage(png, 0, QString());
    QCOMPARE(id, md5Hex(png));
    // Later adds change neither type nor size.
    QCOMPARE(file.addImage(png, 2, QStringLiteral("other")), id);
    // The earlier add with type 2 asked for a reference and for an encrypted type; both are
    // ignored because the row exists already.
    QCOMPARE(file.addImage(png, 0, QString()), id);
    // ifnull turns a NULL reference into "-", so the expected text also proves that a null QString
    // was stored as NULL and not as an empty string.
    QCOMPARE(sqlite3(file.fileName(),
                     QStringLiteral("select count(*), img_type, ifnull(img_refid, '-') from image")),
             QStringLiteral("1|0|-\n"));
}

void DbFileImagesTest::identifyImageData_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<bool>("result");
    QTest::addColumn<QSize>("size");
    // How many times the image reader may be asked for a complete decode. Zero means the answer
    // has to come from the header or, for SVG, from the fixed size.
    QTest::addColumn<int>("fullDecodes");

    QTest::newRow("JPEG: header only")
        << jpegBytes(QSize(300, 200), Qt::gray) << true << QSize(300, 200) << 0;
    QTest::newRow("PNG: header only") << pngBytes(QSize(7, 3), Qt::gray) << true << QSize(7, 3) << 0;
    QTest::newRow("SVG: fixed size, no decode") << kSvg << true << QSize(10000, 10000) << 0;
    // At 4 bytes per pixel the declared size would need 16 terabytes. One full decode is expected
    // to be tried, and it has to fail.
    QTest::newRow("forged PNG header: nothing allocated")
        << forgedPng(2000000, 2000000) << false << QSize() << 1;
    QTest::newRow("empty") << QByteArray() << false << QSize() << 0;
}

void DbFileImagesTest::identifyImageData()
{
    QFETCH(QByteArray, bytes);
    QFETCH(bool, result);
    QFETCH(QSize, size);
    QFETCH(int, fullDecodes);

    std::atomic<int> decodes{0};
    // The hook sees every call to the image reader; only full decodes are counted, so reading a
    // header does not disturb the number.
    ImageHelper::setReaderCallHookForTesting([&decodes](const ImageHelper::ReaderCall &call) {
        if (call.kind == ImageHelper::ReaderCall::FullDecode)
            ++decodes;
    });
    // Both outputs start with values that no row expects. A failed identification must therefore
    // actively reset the id to empty and the size to invalid, not merely leave them alone.
    QString id = QStringLiteral("stale");
    QSize found(1, 1);
    QCOMPARE(ImageManager::identifyImageData(bytes, id, found), result);
    ImageHelper::setReaderCallHookForTesting({});
    QCOMPARE(id, result ? md5Hex(bytes) : QString());
    QCOMPARE(found, size);
    QCOMPARE(decodes.load(), fullDecodes);
}

void DbFileImagesTest::thumbnails_data()
{
    QTest::addColumn<QString>("steps"); // performed in order, see below
    QTest::addColumn<QString>("rows");  // "img_type|img_refid" of the rows afterwards, sorted

    // a: bytes X added as type 1 for A; b: X added as type 1 for B; p: X added as type 0;
    // r: replace the thumbnail of A by Y; s: replace the thumbnail of A by bytes that are no image.
    QTest::newRow("type-1 bytes of A added for B move to B") << "ab"
                                                             << "1|documentb";
    QTest::newRow("type-1 bytes stored as type 0 stay type 0") << "pa"
                                                               << "0|";
    QTest::newRow("replace for a reference without image adds") << "r"
                                                                << "1|documenta";
    QTest::newRow("replace drops the earlier thumbnail") << "ar"
                                                         << "1|documenta";
    QTest::newRow("a failed replace keeps the earlier thumbnail") << "as"
                                                                  << "1|documenta";
}

// Plays the step letters in order on one file while expectedForA follows which id a lookup for A
// should give. The rows alone cannot tell X from Y: "r", "ar" and "as" all end with "1|documenta",
// and only the id shows whether the old or the new thumbnail remained.
void DbFileImagesTest::thumbnails()
{
    QFETCH(QString, steps);
    QFETCH(QString, rows);
    const QByteArray x = pngBytes(QSize(30, 20), Qt::cyan);
    const QByteArray y = pngBytes(QSize(20, 30), Qt::magenta);

    DbFile file;
    QString error;
    QVERIFY(file.create(DbFile::ProjectDocument, error));
    QString expectedForA;
    // Set once X is stored as type 0. From then on adding X as a thumbnail still returns its id
    // but leaves the row as it is, so A has no thumbnail: "pa" ends with "0|" and an empty
    // expectedForA.
    bool photo = false;
    for (const QChar step : steps) {
        if (step == QLatin1Char('a')) {
            QCOMPARE(file.addImage(x, 1, kDocA), md5Hex(x));
            if (!photo)
                expectedForA = md5Hex(x);
        } else if (step == QLatin1Char('b')) {
            QCOMPARE(file.addImage(x, 1, kDocB), md5Hex(x));
            // The same bytes have a single row and that row holds a single reference, so giving X
            // to B takes it away from A.
            expectedForA.clear();
            QCOMPARE(file.imageIdForReference(kDocB), md5Hex(x));
        } else if (step == QLatin1Char('p')) {
            QCOMPARE(file.addImage(x, 0, QString()), md5Hex(x));
            photo = true;
        } else if (step == QLatin1Char('r')) {
            QCOMPARE(file.replaceImageForReference(y, kDocA), md5Hex(y));
            expectedForA = md5Hex(y);
        } else if (step == QLatin1Char('s')) {
            // Bytes that are no image give an empty id, and expectedForA stays unchanged because
            // the old thumbnail may only go once the new one is accepted.
            QVERIFY(file.replaceImageForReference(QByteArray("no image"), kDocA).isEmpty());
        }
    }
    QCOMPARE(file.imageIdForReference(kDocA), expectedForA);
    QStringList found = sqlite3(file.fileName(), QStringLiteral("select img_type, img_refid from image"))
                            .split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    // The query has no order by, so the lines are sorted before the comparison.
    found.sort();
    QCOMPARE(found.join(QLatin1Char('\n')), rows);
}

void DbFileImagesTest::lookupsOfAnUnknownImage()
{
    DbFile file;
    QString error;
    QVERIFY(file.create(DbFile::ProjectDocument, error));
    const QString unknown = md5Hex("unknown");
    QVERIFY(!file.imageSize(unknown).isValid());
    QVERIFY(!file.hasImage(unknown));
    int type = 42;
    QVERIFY(file.imageData(unknown, &type).isEmpty());
    // The out parameter is written only when an image is found; a caller's earlier value survives
    // a failed lookup.
    QCOMPARE(type, 42);
    QVERIFY(file.imageIdForReference(kDocA).isEmpty());
    QVERIFY(file.imageIds(0).isEmpty());
    QCOMPARE(file.faceInfo(unknown).kind, 0);
    // A file that is not open gives the empty results.
    DbFile closed;
    QVERIFY(closed.addImage(pngBytes(QSize(2, 2), Qt::red), 0, QString()).isEmpty());
    QVERIFY(closed.imageData(unknown).isEmpty());
}

void DbFileImagesTest::deletingAnEmptyIdRunsNoStatement()
{
    DbFile file;
    QString error;
    QVERIFY(file.create(DbFile::ProjectDocument, error));
    // Without the table every statement that runs fails and is logged.
    QCOMPARE(sqlite3(file.fileName(), QStringLiteral("drop table image")), QString());
    LogCapture log;
    QVERIFY(!file.deleteImage(QString()));
    QVERIFY(!file.deleteImages(QStringList()));
    QVERIFY(!log.contains(QStringLiteral("error executing statement")));
    // The counter-check: a non-empty id does reach the database and is logged, which shows that
    // the silence above came from the empty input and not from a log that captures nothing.
    QVERIFY(!file.deleteImage(QStringLiteral("abc")));
    QVERIFY(log.contains(QStringLiteral("error executing statement"), QtWarningMsg));
}

// Both sets protect an image whatever its type, and type 1 stays without being named in either.
void DbFileImagesTest::removeUnusedImages_data()
{
    QTest::addColumn<QStringList>("used"); // names of the images below
    QTest::addColumn<QStringList>("usedExternal");
    QTest::addColumn<QStringList>("kept");

    // Images: p0 and q0 type 0, t1 type 1, b2 type 2, s3 type 3, e4 type 4.
    QTest::newRow("nothing used: only the thumbnail stays")
        << QStringList() << QStringList() << QStringList{"t1"};
    QTest::newRow("used ids keep photos and theme images")
        << QStringList{"p0", "b2", "s3"} << QStringList() << QStringList{"b2", "p0", "s3", "t1"};
    QTest::newRow("used external ids keep external images")
        << QStringList() << QStringList{"e4"} << QStringList{"e4", "t1"};
    QTest::newRow("a photo named only as an external image stays")
        << QStringList() << QStringList{"q0"} << QStringList{"q0", "t1"};
    QTest::newRow("an external image named only as a used image stays")
        << QStringList{"e4"} << QStringList() << QStringList{"e4", "t1"};
    QTest::newRow("everything used") << QStringList{"p0", "q0", "b2", "s3"} << QStringList{"e4"}
                                     << QStringList{"b2", "e4", "p0", "q0", "s3", "t1"};
}

void DbFileImagesTest::removeUnusedImages()
{
    QFETCH(QStringList, used);
    QFETCH(QStringList, usedExternal);
    QFETCH(QStringList, kept);

    DbFile file;
    QString error;
    QVERIFY(file.create(DbFile::ProjectDocument, error));
    const QList<std::pair<QString, int>> images{{"p0", 0}, {"q0", 0}, {"t1", 1},
                                                {"b2", 2}, {"s3", 3}, {"e4", 4}};
    QHash<QString, QString> ids;
    QHash<QString, QSize> sizes;
    int n = 0;
    for (const auto &[name, type] : images) {
        // Each image gets its own size, from 10 x 20 for p0 to 15 x 25 for e4. As the colour is
        // the same throughout, the size is what makes the bytes and so the ids differ, and it also
        // reveals a size cached under the wrong id.
        const QSize size(10 + n, 20 + n);
        ++n;
        ids.insert(name, file.addImage(pngBytes(size, Qt::blue), type, type == 1 ? kDocA : QString()));
        QVERIFY(!ids.value(name).isEmpty());
        sizes.insert(name, size);
    }
    const auto idsOf = [&](const QStringList &names) {
        QSet<QString> set;
        for (const QString &name : names)
            set.insert(ids.value(name));
        return set;
    };
    // Adding the images has already put their sizes into the cache. They are dropped so that the
    // sizes checked at the end must have been entered after this point.
    ImageCache::instance().clear();

    file.removeUnusedImages(idsOf(used), idsOf(usedExternal));
    QStringList remaining;
    for (const auto &[name, type] : images) {
        if (file.hasImage(ids.value(name)))
            remaining << name;
    }
    remaining.sort();
    QCOMPARE(remaining, kept);
    // The sizes of the remaining images reach the size cache (when anything was deleted).
    if (kept.size() < images.size()) {
        for (const QString &name : kept)
            QCOMPARE(cachedSize(ids.value(name)), sizes.value(name));
    }
}

void DbFileImagesTest::failedBatchDeleteIsLogged()
{
    DbFile file;
    QString error;
    QVERIFY(file.create(DbFile::ProjectDocument, error));
    const QString id = file.addImage(pngBytes(QSize(5, 5), Qt::black), 0, QString());
    QCOMPARE(sqlite3(file.fileName(), QStringLiteral("drop table image")), QString());
    LogCapture log;
    // A batch is logged once with the number of ids handed in, not with the ids themselves;
    // "other" counts although no such image was ever added.
    QVERIFY(!file.deleteImages({id, QStringLiteral("other")}));
    QVERIFY(log.contains(QStringLiteral("error executing statement:  \"delete from image where img_id = "
                                        ":imageId\" boundValues \"2 image ids\""),
                         QtWarningMsg));
}

// Six threads add the same eight images in the same order through one DbFile, 48 adds in all. Each
// thread must get every id, whether its own insert or another thread's created the row, and only
// eight rows may result.
void DbFileImagesTest::twoThreadsAddingTheSameBytesBothGetTheId()
{
    DbFile file;
    QString error;
    QVERIFY(file.create(DbFile::ProjectDocument, error));
    constexpr int kThreads = 6;
    constexpr int kImages = 8;
    QList<QByteArray> bytes;
    for (int i = 0; i < kImages; ++i)
        bytes << pngBytes(QSize(50 + i, 40), QColor::fromHsv(i * 40, 200, 200), true);

    // Sized before the threads start, so each thread appends only to its own element and the outer
    // list is never resized while they run.
    QList<QStringList> results(kThreads);
    QList<QThread *> threads;
    std::atomic<int> ready{0};
    for (int t = 0; t < kThreads; ++t) {
        // t is captured by value because the loop changes it while the thread runs; the rest is
        // shared by reference and outlives the threads that are waited for below.
        threads << QThread::create([&, t] {
            ++ready;
            // A starting gate: nobody adds before all six threads are running, which makes them
            // compete for the same image instead of finishing one after another.
            while (ready.load() < kThreads)
                QThread::yieldCurrentThread();
            for (const QByteArray &image : std::as_const(bytes))
                results[t] << file.addImage(image, 0, QString());
        });
        threads.last()->start();
    }
    for (QThread *thread : std::as_const(threads)) {
        QVERIFY(thread->wait(60000));
        delete thread;
    }
    QStringList expected;
    for (const QByteArray &image : std::as_const(bytes))
        expected << md5Hex(image);
    for (const QStringList &result : std::as_const(results))
        QCOMPARE(result, expected);
    QCOMPARE(file.imageIds(0).size(), kImages);
}

void DbFileImagesTest::faceRecord_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<bool>("stored");
    QTest::addColumn<QString>("row"); // face_cx|face_cy|face_state afterwards ("" for NULL)

    QTest::newRow("face centre known") << 2 << true << "0.25|0.75|10";
    QTest::newRow("detection without a face centre") << 1 << true << "||7";
    QTest::newRow("no record") << 0 << false << "";
}

// Works on a file whose image table lacks the face columns. Opening it, adding an image and asking
// for a face record must all leave the table as it is; only storing a real record adds the
// columns.
void DbFileImagesTest::faceRecord()
{
    QFETCH(int, kind);
    QFETCH(bool, stored);
    QFETCH(QString, row);

    // An image table of an older version, without the face columns.
    const QString path = mFixtures.filePath(QStringLiteral("older-%1.velmora").arg(kind));
    QFile::remove(path);
    QString script;
    // These tables use the current statements; the image table alone is written out in its older
    // form.
    for (const QString &table :
         {QStringLiteral("info"), QStringLiteral("document"), QStringLiteral("document_backup")})
        script += DbFile::tableStatements().value(table) + QLatin1Char(';');
    script += QStringLiteral(
        "CREATE TABLE image (img_id TEXT PRIMARY KEY, img_refid TEXT, img_type INTEGER NOT "
        "NULL, img_width INTEGER NOT NULL, img_height INTEGER NOT NULL, img_data BLOB NOT NULL);"
        "insert into info values ('5.0.0', 1);");
    QCOMPARE(sqlite3(path, script), QString());
    const QString schemaBefore = sqlite3(path, QStringLiteral(".schema image"));

    DbFile file;
    QString error;
    QCOMPARE(file.open(path, error), 1);
    const QString id = file.addImage(pngBytes(QSize(8, 8), Qt::white), 0, QString());
    QVERIFY(!id.isEmpty());
    QCOMPARE(file.faceInfo(id).kind, 0);
    QCOMPARE(sqlite3(path, QStringLiteral(".schema image")), schemaBefore);

    DbFile::FaceInfo info;
    info.kind = kind;
    // The centre is filled in for every kind, but for kind 1 it must not be stored: the row is
    // expected as "||7", with both centre columns NULL. 0.25 and 0.75 are exact in binary, so they
    // can be compared without a tolerance.
    info.centerX = 0.25;
    info.centerY = 0.75;
    info.faceState = kind == 2 ? 10 : 7;
    LogCapture log;
    QCOMPARE(file.setFaceInfo(id, info), stored);
    QVERIFY(!file.setFaceInfo(QString(), info));
    if (!stored) {
        // A record of kind 0 carries nothing to store, so the call returns false and does not add
        // the columns either.
        QCOMPARE(sqlite3(path, QStringLiteral(".schema image")), schemaBefore);
        return;
    }
    QVERIFY2(
        log.contains(QStringLiteral("DbFile::ensureFaceColumns() - added 3 face columns to \"%1\"").arg(path),
                     QtInfoMsg),
        qPrintable(log.texts().join(QLatin1Char('\n'))));
    QCOMPARE(sqlite3(path, QStringLiteral("select face_cx, face_cy, face_state from image")), row + "\n");
    const DbFile::FaceInfo read = file.faceInfo(id);
    QCOMPARE(read.kind, kind);
    QCOMPARE(read.faceState, info.faceState);
    if (kind == 2) {
        QCOMPARE(read.centerX, 0.25);
        QCOMPARE(read.centerY, 0.75);
    }
    // Once present, the columns are not added again.
    log.clear();
    QVERIFY(file.setFaceInfo(id, info));
    QVERIFY(!log.contains(QStringLiteral("ensureFaceColumns")));
    QVERIFY(sqlite3(path, QStringLiteral(".schema image")).contains(QStringLiteral("face_state INTEGER")));
}

void DbFileImagesTest::faceRecordsStoredTogether_data()
{
    QTest::addColumn<bool>("withTheRow"); // else set afterwards, several in one go
    QTest::newRow("stored with the new row") << true;
    QTest::newRow("several records in one go") << false;
}

void DbFileImagesTest::faceRecordsStoredTogether()
{
    QFETCH(bool, withTheRow);

    DbFile file;
    QString error;
    QVERIFY(file.create(DbFile::ProjectDocument, error));
    // A face centre, "no face" and no record.
    QList<DbFile::FaceInfo> infos(3);
    infos[0].kind = 2;
    infos[0].centerX = 0.25;
    infos[0].centerY = 0.75;
    infos[0].faceState = 10;
    infos[1].kind = 1;
    infos[1].faceState = 10;
    QStringList ids;
    QList<QPair<QString, DbFile::FaceInfo>> records;
    for (int i = 0; i < infos.size(); ++i) {
        const QByteArray bytes = pngBytes(QSize(8, 8), QColor::fromHsv(i * 90, 200, 200));
        // Passes the record along with the new row, or nullptr to leave the row without one until
        // setFaceInfos below. Both ways must end in the same table contents. The hues 0, 90 and
        // 180 keep the bytes distinct, so three rows arise.
        ids << file.addImage(bytes, 0, QString(), withTheRow ? &infos.at(i) : nullptr);
        QVERIFY(!ids.last().isEmpty());
        records.append({ids.last(), infos.at(i)});
    }
    if (!withTheRow)
        QVERIFY(file.setFaceInfos(records));
    for (int i = 0; i < infos.size(); ++i) {
        const DbFile::FaceInfo read = file.faceInfo(ids.at(i));
        QCOMPARE(read.kind, infos.at(i).kind);
        QCOMPARE(read.faceState, infos.at(i).faceState);
        QCOMPARE(read.centerX, infos.at(i).centerX);
        QCOMPARE(read.centerY, infos.at(i).centerY);
    }
    // rowid follows the order of insertion here, so the lines match infos one by one: the centre
    // and state, then the state alone, then three NULLs.
    QCOMPARE(sqlite3(file.fileName(),
                     QStringLiteral("select face_cx, face_cy, face_state from image order by rowid")),
             QStringLiteral("0.25|0.75|10\n||10\n||\n"));
    // Later records replace earlier ones; an id the file does not hold is passed over.
    DbFile::FaceInfo other = infos.at(0);
    other.centerX = 0.5;
    QVERIFY(file.setFaceInfos({{ids.at(0), other}, {QStringLiteral("missing"), other}}));
    QCOMPARE(file.faceInfo(ids.at(0)).centerX, 0.5);
}

// The class with Q_OBJECT is defined in this .cpp file, so its generated moc code has to be
// included here, after the definition.
VELMORA_TEST_MAIN(DbFileImagesTest)
#include "tst_dbfileimages.moc"
