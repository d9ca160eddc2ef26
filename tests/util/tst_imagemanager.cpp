// The image manager: registration into a project file, image data and sizes, face records,
// size comparisons, links from local files and the loopback stand-in server, images with and
// without effects and their caches, decode failures, concurrent builds, and pixmap substitutes.
#include "TestMain.h"

#include "ExifFixtures.h"
#include "LogCapture.h"
#include "ProjectFileFixtures.h"
#include "StandInHttpServer.h"
#include "TestImageEffect.h"
#include "core/InstallationConfig.h"
#include "core/UserDefault.h"
#include "model/Document.h"
#include "model/ImageEffects/ImageCorrectionEffect.h"
#include "model/ImageEffects/ImageEffectContainer.h"
#include "model/ImageEffects/ImageEnhancement.h"
#include "model/ImageEffects/SharpenEffect.h"
#include "services/GooglePhotosPickerManager.h"
#include "util/ApplicationClipboard.h"
#include "util/ApplyEffectsHelper.h"
#include "util/CacheKey.h"
#include "util/ImageCache.h"
#include "util/ImageHelper.h"
#include "util/ImageManager.h"
#include "util/Link.h"

#include <Magick++.h>

#include <QBuffer>
#include <QElapsedTimer>
#include <QFile>
#include <QPainter>
#include <QScopeGuard>
#include <QThread>
#include <QtTest>

#include <atomic>
#include <memory>
#include <thread>

using namespace velmora::test;

namespace {

constexpr int kTimeoutMs = 700;

// A picture with detail for the sharpening to work on.
QImage detailedImage()
{
    QImage image(48, 32, QImage::Format_RGB32);
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x)
            image.setPixel(x, y, qRgb((x * 5) & 0xff, ((x / 4 + y / 4) % 2) * 160 + 40, (y * 7) & 0xff));
    }
    return image;
}

class TestDocument : public QObject, public Document
{
    Q_OBJECT
public:
    TestDocument() : Document(DbFile::ProjectDocument) { createFileObjects(); }
    ~TestDocument() override { releaseFileObjects(); }
    void initFromNode(const QDomElement &, SaveMode) override {}
    void saveToNode(XmlElement &, SaveMode) override {}
    QList<ImageItem *> imageItemsWithIds(const QStringList &) const override { return {}; }
    QString documentTitle() const override { return QStringLiteral("test"); }
    void albumsChanged() override {}
};

std::atomic<int> gCountingCalls{0};

// An ImageMagick step that counts its runs over all clones and takes a moment.
class CountingEffect : public ImageEffect
{
    Q_OBJECT
public:
    ImageEffect *clone() const override { return new CountingEffect; }
    bool apply(Magick::Image &, double) const override
    {
        ++gCountingCalls;
        QThread::msleep(50);
        return true;
    }
};

// An ImageMagick step that throws the library's exception.
class ThrowingEffect : public ImageEffect
{
    Q_OBJECT
public:
    ImageEffect *clone() const override { return new ThrowingEffect; }
    bool apply(Magick::Image &, double) const override { throw Magick::ErrorCorruptImage("broken"); }
};

// A TIFF from the toolkit with its Compression entry set to `compression`.
QByteArray tiffWithCompression(quint16 compression)
{
    QImage image(8, 8, QImage::Format_RGB32);
    image.fill(Qt::blue);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "TIFF");
    if (!bytes.startsWith("II"))
        return QByteArray();
    auto u16 = [&bytes](int at) { return quint16(uchar(bytes[at]) | uchar(bytes[at + 1]) << 8); };
    const quint32 ifd = quint32(uchar(bytes[4])) | quint32(uchar(bytes[5])) << 8 |
                        quint32(uchar(bytes[6])) << 16 | quint32(uchar(bytes[7])) << 24;
    const int count = u16(int(ifd));
    for (int i = 0; i < count; ++i) {
        const int entry = int(ifd) + 2 + i * 12;
        if (u16(entry) == 259) {
            bytes[entry + 8] = char(compression & 0xff);
            bytes[entry + 9] = char(compression >> 8);
            return bytes;
        }
    }
    return QByteArray();
}

// A PNG whose header is sound and whose pixel data is not.
QByteArray corruptPng(const QColor &color)
{
    QByteArray bytes = pngBytes(QSize(40, 30), color);
    const int idat = bytes.indexOf("IDAT");
    for (int i = idat + 4; i < idat + 24 && i < bytes.size() - 12; ++i)
        bytes[i] = char(0x5a ^ i);
    return bytes;
}

// A JPEG whose header gives its size and which ends before its pixel data.
QByteArray truncatedJpeg(const QColor &color)
{
    const QByteArray bytes = jpegBytes(QSize(40, 30), color);
    return bytes.left(bytes.indexOf("\xff\xda"));
}

// A 1600 × 1200 JPEG carrying a 160 × 120 EXIF thumbnail (left half red, right half blue).
QByteArray jpegWithThumbnail()
{
    QImage thumbnail(160, 120, QImage::Format_RGB32);
    thumbnail.fill(Qt::red);
    QPainter(&thumbnail).fillRect(80, 0, 80, 120, Qt::blue);
    exiffixture::ExifOptions options;
    options.pixelX = 1600;
    options.pixelY = 1200;
    options.thumbnail = exiffixture::encode(thumbnail, "JPEG", 95);
    const QByteArray exif = exiffixture::wrapInJpeg(exiffixture::buildTiff(options));
    const QByteArray main = jpegBytes(QSize(1600, 1200), Qt::green);
    // SOI, the fixture's segments (without its SOI and EOI), then the main image's segments.
    return main.left(2) + exif.mid(2, exif.size() - 4) + main.mid(2);
}

QString writeFile(const QString &name, const QByteArray &bytes)
{
    const QString path = QDir::temp().filePath(name);
    if (!writeWholeFile(path, bytes))
        return QString();
    return path;
}

} // namespace

class TestImageManager : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();
    void cleanupTestCase();

    // registration
    void sameBytesGiveOneRow();
    void thumbnailTypeReplacesItsReference();
    void refusedBytes_data();
    void refusedBytes();
    void svgIsStoredAtFixedSize();
    void registerFromDocument();

    // data and sizes
    void ensureImageData();
    void formatIsRecorded();
    void invalidSizesAreNotCached();
    void faceRecords_data();
    void faceRecords();
    void staleFaceStateReadsAsUnknown();
    void sizeComparisons_data();
    void sizeComparisons();

    // links
    void exifThumbnailAndFullReload();
    void thumbnailOrFullFile_data();
    void thumbnailOrFullFile();
    void largeRequestTakesTheFullFile();
    void twoDotNameHasNoThumbnail();
    void smallCachedImageReloads();
    void photoLibraryLinks();
    void freshDownloadRegistration();
    void failedLoads_data();
    void failedLoads();
    void stalledServerReleasesTheClaim();
    void pickerSendsTokenOnlyToAllowedHosts();

    // images
    void invalidKey();
    void plainKeyUsesOnlyTheImageCache();
    void effectKeyCachesTwice();
    void recorderAnswersOnlyFromTheCaches();
    void throwingEffectKeepsThePixels();
    void storedSizeServesTargetSizes();
    void unmeasurableJpegIsNotStored();
    void corruptStoredBytes_data();
    void corruptStoredBytes();
    void concurrentEffectBuildsOnce();
    void enhancedImage();
    void enhancementEffects_data();
    void enhancementEffects();
    void cachedCorrectionsFollowTheSwitches_data();
    void cachedCorrectionsFollowTheSwitches();
    void pixmapSubstitute();

private:
    QString registerPng(const QSize &size, const QColor &color);

    std::unique_ptr<TestDocument> mDocument;
    ImageManager *mManager = nullptr;
    StandInHttpServer mServer;
    QByteArray mServerJpeg;
};

void TestImageManager::initTestCase()
{
    QFile builtIn(InstallationConfig::builtInFilePath());
    QVERIFY(builtIn.open(QIODevice::ReadOnly));
    const QByteArray config = builtIn.readAll() + "\n[hosts]\npickerImageHosts = 127.0.0.1\n[network]\n" +
                              "transferTimeoutMs = " + QByteArray::number(kTimeoutMs) + "\n";
    const QString path = writeFile(QStringLiteral("installation.ini"), config);
    QVERIFY(!path.isEmpty());
    qputenv("VELMORA_INSTALLATION_CONFIG", path.toLocal8Bit());
    InstallationConfig::reloadForTesting();
    QCOMPARE(InstallationConfig::instance().transferTimeoutMs(), kTimeoutMs);

    QVERIFY(mServer.start());
    mServerJpeg = jpegBytes(QSize(200, 150), Qt::yellow);
    StandInHttpServer::Response jpeg;
    jpeg.body = mServerJpeg;
    jpeg.contentType = "image/jpeg";
    mServer.setResponse(QStringLiteral("/photo.jpg"), jpeg);
    mServer.setResponse(QStringLiteral("/small.jpg"), jpeg);
    mServer.setResponse(QStringLiteral("/fresh.jpg"), jpeg);
    mServer.setResponse(QStringLiteral("/picker.jpg"), jpeg);
    StandInHttpServer::Response html{404, "<html>not here</html>", "text/html"};
    mServer.setResponse(QStringLiteral("/missing.html"), html);
    StandInHttpServer::Response png{404, pngBytes(QSize(20, 20), Qt::red), "image/png"};
    mServer.setResponse(QStringLiteral("/missing.png"), png);
}

void TestImageManager::init()
{
    ImageCache::instance().clear();
    mDocument = std::make_unique<TestDocument>();
    QString error;
    QVERIFY(mDocument->createFile(error));
    mManager = mDocument->imageManager();
}

void TestImageManager::cleanup()
{
    ApplicationClipboard::instance()->setAnimating(false);
    ImageHelper::setReaderCallHookForTesting({});
    mDocument.reset();
    mManager = nullptr;
    ImageCache::instance().clear();
}

void TestImageManager::cleanupTestCase()
{
    ImageCache::instance().clear();
}

QString TestImageManager::registerPng(const QSize &size, const QColor &color)
{
    return mManager->registerImageData(pngBytes(size, color), DbFile::PhotoImage, QString());
}

// ---- registration

void TestImageManager::sameBytesGiveOneRow()
{
    const QByteArray bytes = pngBytes(QSize(12, 8), Qt::darkCyan);
    const QString first = mManager->registerImageData(bytes, DbFile::PhotoImage, QString());
    const QString second = mManager->registerImageData(bytes, DbFile::PhotoImage, QString());
    QCOMPARE(second, first);
    QCOMPARE(first, QString::fromLatin1(QCryptographicHash::hash(bytes, QCryptographicHash::Md5).toHex()));
    QVERIFY(QRegularExpression(QStringLiteral("^[0-9a-f]{32}$")).match(first).hasMatch());
    QCOMPARE(mDocument->dbFile()->imageIds(DbFile::PhotoImage), QStringList{first});
}

void TestImageManager::thumbnailTypeReplacesItsReference()
{
    const QString reference = QStringLiteral("document-1");
    const QString old = mManager->registerImageData(pngBytes(QSize(10, 10), Qt::red), 1, reference);
    QVERIFY(!old.isEmpty());
    const QString replacement = mManager->registerImageData(pngBytes(QSize(10, 10), Qt::blue), 1, reference);
    QVERIFY(!replacement.isEmpty());
    QVERIFY(replacement != old);
    QVERIFY(!mDocument->dbFile()->hasImage(old));
    QCOMPARE(mDocument->dbFile()->imageIdForReference(reference), replacement);
}

void TestImageManager::refusedBytes_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::newRow("empty") << QByteArray();
    QTest::newRow("not an image") << QByteArray("definitely not a picture, just some text");
    const QByteArray tiff = tiffWithCompression(7);
    QVERIFY(!tiff.isEmpty());
    QTest::newRow("tiff with jpeg compression") << tiff;
}

void TestImageManager::refusedBytes()
{
    QFETCH(QByteArray, bytes);
    LogCapture log;
    QVERIFY(mManager->registerImageData(bytes, DbFile::PhotoImage, QString()).isEmpty());
    QVERIFY(log.contains(QStringLiteral("ImageManager::registerImageData E2. invalid imageData!")));
    QVERIFY(mDocument->dbFile()->imageIds(DbFile::PhotoImage).isEmpty());
}

void TestImageManager::svgIsStoredAtFixedSize()
{
    const QByteArray svg = "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"20\" height=\"10\">"
                           "<rect width=\"20\" height=\"10\" fill=\"red\"/></svg>";
    const QString id = mManager->registerImageData(svg, DbFile::PhotoImage, QString());
    QVERIFY(!id.isEmpty());
    QCOMPARE(mDocument->dbFile()->imageSize(id), QSize(10000, 10000));
}

void TestImageManager::registerFromDocument()
{
    TestDocument other;
    QString error;
    QVERIFY(other.createFile(error));
    const QString id = other.imageManager()->registerImageData(pngBytes(QSize(6, 6), Qt::magenta),
                                                               DbFile::ExternalImage, QString());
    QVERIFY(!id.isEmpty());

    QCOMPARE(mManager->registerImageFromDocument(id, nullptr), QString());
    QCOMPARE(mManager->registerImageFromDocument(id, &other), id);
    int type = -1;
    QVERIFY(!mDocument->dbFile()->imageData(id, &type).isEmpty());
    QCOMPARE(type, int(DbFile::ExternalImage));
    // Present already: no other document is needed.
    QCOMPARE(mManager->registerImageFromDocument(id, nullptr), id);
}

// ---- data and sizes

void TestImageManager::ensureImageData()
{
    ImageManager detached(nullptr);
    {
        LogCapture log;
        QVERIFY(detached.ensureImageData(QString()).isNull());
        QVERIFY(log.contains(QStringLiteral("ImageManager::ensureImageData E1. hash is null!")));
    }
    const QStringList placeholders = ImageManager::placeholderHashes();
    QVERIFY(!placeholders.isEmpty());
    const QByteArray placeholderBytes = detached.ensureImageData(placeholders.first());
    QCOMPARE(placeholderBytes, ImageCache::instance().placeholder(placeholders.first()).data);
    {
        LogCapture log;
        QVERIFY(mManager->ensureImageData(QStringLiteral("0123456789abcdef0123456789abcdef")).isNull());
        QVERIFY(log.contains(
            QStringLiteral("ImageManager::ensureImageData E2. can not load imageData for hash!")));
    }
    const QString id = registerPng(QSize(5, 5), Qt::gray);
    QCOMPARE(mManager->ensureImageData(id), pngBytes(QSize(5, 5), Qt::gray));
}

void TestImageManager::formatIsRecorded()
{
    ImageManager detached(nullptr);
    const QByteArray bytes = jpegBytes(QSize(8, 8), Qt::blue);
    const QString id = QStringLiteral("fedcba9876543210fedcba9876543210");
    QCOMPARE(detached.ensureImageData(id, bytes), bytes);
    QString format;
    QVERIFY(ImageCache::instance().imageFormatCache().peek(id, format));
    QCOMPARE(format, QStringLiteral("jpeg"));
    QCOMPARE(detached.imageFormat(id), QStringLiteral("jpeg"));

    const QString stored = registerPng(QSize(4, 4), Qt::green);
    QCOMPARE(mManager->imageFormat(stored), QStringLiteral("png"));

    LogCapture log;
    QCOMPARE(mManager->imageFormat(QStringLiteral("00000000000000000000000000000000")), QString());
    QCOMPARE(log.countContaining(QStringLiteral("E2. can not load imageData for hash!")), 1);
}

void TestImageManager::invalidSizesAreNotCached()
{
    const QByteArray bytes = pngBytes(QSize(33, 22), Qt::cyan);
    const QString id = QString::fromLatin1(QCryptographicHash::hash(bytes, QCryptographicHash::Md5).toHex());
    QVERIFY(!mManager->imageSize(id).isValid());
    QCOMPARE(registerPng(QSize(33, 22), Qt::cyan), id);
    QCOMPARE(mManager->imageSize(id), QSize(33, 22));
    QVERIFY(ImageManager::removeCachedImageSize(id));
    QVERIFY(!ImageManager::removeCachedImageSize(id));
    QCOMPARE(mManager->imageSize(id), QSize(33, 22));
}

void TestImageManager::faceRecords_data()
{
    QTest::addColumn<int>("detectorState");
    QTest::addColumn<bool>("stored");
    QTest::addColumn<int>("kind");
    QTest::addColumn<int>("state");
    QTest::addColumn<double>("centerX");
    QTest::newRow("none") << 0 << false << 0 << 0 << 0.0;
    QTest::newRow("failed") << 1 << false << 0 << 0 << 0.0;
    QTest::newRow("no centre") << 2 << true << 1 << 10 << 0.0;
    QTest::newRow("centre") << 3 << true << 2 << 10 << 0.25;
    QTest::newRow("unknown state") << 7 << false << 0 << 0 << 0.0;
}

void TestImageManager::faceRecords()
{
    QFETCH(int, detectorState);
    const QString id = registerPng(QSize(9, 9), Qt::yellow);
    QTEST(mManager->setFaceInfo(id, detectorState, 0.25, 0.75), "stored");
    const ImageManager::FaceInfo info = mManager->faceInfo(id);
    QTEST(int(info.kind), "kind");
    QTEST(int(info.faceState), "state");
    QTEST(info.centerX, "centerX");
    if (info.kind == 2)
        QCOMPARE(info.centerY, 0.75);
    QVERIFY(!mManager->setFaceInfo(QString(), detectorState));
}

void TestImageManager::staleFaceStateReadsAsUnknown()
{
    const QString id = registerPng(QSize(9, 9), Qt::darkYellow);
    ImageManager::FaceInfo stale;
    stale.kind = 2;
    stale.centerX = 0.5;
    stale.centerY = 0.5;
    stale.faceState = 7;
    QVERIFY(mDocument->dbFile()->setFaceInfo(id, stale));
    const ImageManager::FaceInfo info = mManager->faceInfo(id);
    QCOMPARE(info.kind, 0);
    QCOMPARE(info.faceState, 0);
    QCOMPARE(info.centerX, 0.0);
}

void TestImageManager::sizeComparisons_data()
{
    QTest::addColumn<QSizeF>("a");
    QTest::addColumn<QSizeF>("b");
    QTest::addColumn<bool>("exceeds");
    QTest::newRow("equal widths") << QSizeF(100, 50) << QSizeF(100, 20) << false;
    QTest::newRow("equal heights") << QSizeF(300, 50) << QSizeF(100, 50) << false;
    QTest::newRow("landscape wider") << QSizeF(400, 300) << QSizeF(200, 150) << true;
    QTest::newRow("landscape narrower") << QSizeF(200, 150) << QSizeF(400, 300) << false;
    QTest::newRow("portrait taller") << QSizeF(300, 400) << QSizeF(150, 200) << true;
    QTest::newRow("portrait against landscape, turned") << QSizeF(300, 400) << QSizeF(350, 250) << true;
    QTest::newRow("landscape against portrait, turned") << QSizeF(400, 300) << QSizeF(250, 450) << false;
    QTest::newRow("square compares heights") << QSizeF(100, 100) << QSizeF(300, 90) << true;
}

void TestImageManager::sizeComparisons()
{
    QFETCH(QSizeF, a);
    QFETCH(QSizeF, b);
    QTEST(exceedsSize(a, b), "exceeds");
    QCOMPARE(sizeOrientation(QSizeF(100, 100)), 0);
    QCOMPARE(sizeOrientation(QSizeF()), 0);
    QCOMPARE(sizeOrientation(QSizeF(4, 3)), 1);
    QCOMPARE(sizeOrientation(QSizeF(3, 4)), 2);
}

// ---- links

void TestImageManager::exifThumbnailAndFullReload()
{
    const QString path = writeFile(QStringLiteral("photo.jpg"), jpegWithThumbnail());
    const QUrl url = QUrl::fromLocalFile(path);
    const Link thumbnail = mManager->ensureLink(url, nullptr, true, QSizeF(100, 75));
    QVERIFY(thumbnail.isThumbnail);
    QCOMPARE(thumbnail.size, QSize(160, 120));
    QCOMPARE(ImageHelper::imageFormatFromData(thumbnail.data), QStringLiteral("jpeg"));
    const QImage decoded = QImage::fromData(thumbnail.data);
    QCOMPARE(decoded.size(), QSize(160, 120));
    QVERIFY(qRed(decoded.pixel(20, 60)) > 200 && qBlue(decoded.pixel(140, 60)) > 200);

    const Link full = mManager->ensureLink(url, nullptr, false, QSizeF(100, 75));
    QVERIFY(!full.isThumbnail);
    QCOMPARE(full.size, QSize(1600, 1200));
    QCOMPARE(full.data, jpegWithThumbnail());
    QVERIFY(!mManager->cachedLink(url).isThumbnail);
    QCOMPARE(mManager->cachedLink(url).size, QSize(1600, 1200));
}

void TestImageManager::thumbnailOrFullFile_data()
{
    QTest::addColumn<QSizeF>("request");
    QTest::addColumn<bool>("thumbnail");
    // The embedded thumbnail is 160 x 120, the photo 1600 x 1200.
    QTest::newRow("square tile within the thumbnail's width") << QSizeF(126, 126) << true;
    QTest::newRow("square tile wider than the thumbnail") << QSizeF(170, 170) << false;
    QTest::newRow("portrait box") << QSizeF(80, 110) << true;
    QTest::newRow("landscape box larger than the thumbnail") << QSizeF(200, 150) << false;
}

void TestImageManager::thumbnailOrFullFile()
{
    // What the size test takes the thumbnail for is what is kept: the full file is read only
    // for requests the thumbnail does not cover.
    QFETCH(QSizeF, request);
    QFETCH(bool, thumbnail);
    const QUrl url = QUrl::fromLocalFile(writeFile(QStringLiteral("tile.jpg"), jpegWithThumbnail()));
    QImage decoded;
    const Link link = mManager->ensureLink(url, &decoded, true, request);
    QCOMPARE(link.isThumbnail, thumbnail);
    QCOMPARE(link.size, thumbnail ? QSize(160, 120) : QSize(1600, 1200));
    // The thumbnail decoded for the size test comes along, so that the loader does not decode it
    // again; a full file never comes with the thumbnail's picture.
    if (thumbnail) {
        QCOMPARE(decoded.size(), link.size);
        QVERIFY(qRed(decoded.pixel(20, 60)) > 200 && qBlue(decoded.pixel(140, 60)) > 200);
    } else {
        QVERIFY(decoded.isNull() || decoded.size() == link.size);
    }
    QCOMPARE(mManager->cachedLink(url).isThumbnail, thumbnail);
    // The cached thumbnail serves the same request again.
    QCOMPARE(mManager->ensureLink(url, nullptr, true, request).isThumbnail, thumbnail);
}

void TestImageManager::largeRequestTakesTheFullFile()
{
    const QUrl url = QUrl::fromLocalFile(writeFile(QStringLiteral("large.jpg"), jpegWithThumbnail()));
    const Link link = mManager->ensureLink(url, nullptr, true, QSizeF(400, 300));
    QVERIFY(!link.isThumbnail);
    QCOMPARE(link.size, QSize(1600, 1200));
}

void TestImageManager::twoDotNameHasNoThumbnail()
{
    const QUrl url = QUrl::fromLocalFile(writeFile(QStringLiteral("holiday.final.jpg"), jpegWithThumbnail()));
    const Link link = mManager->ensureLink(url, nullptr, true, QSizeF(100, 75));
    QVERIFY(!link.isThumbnail);
    QCOMPARE(link.size, QSize(1600, 1200));
}

void TestImageManager::smallCachedImageReloads()
{
    const QUrl url = mServer.url(QStringLiteral("/small.jpg"));
    const int before = mServer.hits(QStringLiteral("/small.jpg"));
    QCOMPARE(mManager->ensureLink(url).size, QSize(200, 150));
    QCOMPARE(mServer.hits(QStringLiteral("/small.jpg")), before + 1);
    // Served from the cache when the request is not larger.
    QCOMPARE(mManager->ensureLink(url, nullptr, false, QSizeF(100, 75)).size, QSize(200, 150));
    QCOMPARE(mServer.hits(QStringLiteral("/small.jpg")), before + 1);
    QCOMPARE(mManager->ensureLink(url, nullptr, false, QSizeF(400, 300)).size, QSize(200, 150));
    QCOMPARE(mServer.hits(QStringLiteral("/small.jpg")), before + 2);
    QCOMPARE(mManager->ensureLink(url, nullptr, false, QSizeF(400, 300)).size, QSize(200, 150));
    QCOMPARE(mServer.hits(QStringLiteral("/small.jpg")), before + 3);
}

void TestImageManager::photoLibraryLinks()
{
    const QUrl url(QStringLiteral("appleidentifier://library:AB%2FCD@photos/1"));
    const Link none = mManager->ensureLink(url, nullptr, false, QSizeF(100, 100));
    QVERIFY(none.url.isEmpty());
    QVERIFY(none.data.isNull());
    QVERIFY(!none.isThumbnail);
    const Link reduced = mManager->ensureLink(url, nullptr, true, QSizeF(100, 100));
    QVERIFY(reduced.data.isEmpty());
    QVERIFY(reduced.isThumbnail);
    QVERIFY(mManager->cachedLink(url).url.isEmpty());
}

void TestImageManager::freshDownloadRegistration()
{
    const QUrl url = mServer.url(QStringLiteral("/fresh.jpg"));
    const QString path = QStringLiteral("/fresh.jpg");
    const int before = mServer.hits(path);
    QByteArray loaded;
    const QString id = mManager->registerImageFromUrl(url, DbFile::PhotoImage, QString(), &loaded);
    QVERIFY(!id.isEmpty());
    QCOMPARE(loaded, mServerJpeg);
    QCOMPARE(mManager->registerImageFromUrl(url, DbFile::PhotoImage, QString()), id);
    QCOMPARE(mServer.hits(path), before + 1);
    QCOMPARE(mManager->registerImageFromUrl(url, DbFile::ExternalImage, QString()), id);
    QCOMPARE(mServer.hits(path), before + 2);
}

void TestImageManager::failedLoads_data()
{
    QTest::addColumn<QUrl>("url");
    QTest::addColumn<QString>("path"); // asked of the server, or empty
    QTest::newRow("404 html") << mServer.url(QStringLiteral("/missing.html"))
                              << QStringLiteral("/missing.html");
    QTest::newRow("404 png") << mServer.url(QStringLiteral("/missing.png")) << QStringLiteral("/missing.png");
    QTest::newRow("ftp") << QUrl(QStringLiteral("ftp://127.0.0.1/photo.jpg")) << QString();
    QTest::newRow("remote http") << QUrl(QStringLiteral("http://photos.example.invalid/photo.jpg"))
                                 << QString();
    QTest::newRow("missing file") << QUrl::fromLocalFile(QDir::temp().filePath(QStringLiteral("nothing.jpg")))
                                  << QString();
}

void TestImageManager::failedLoads()
{
    QFETCH(QUrl, url);
    QFETCH(QString, path);
    const int before = path.isEmpty() ? 0 : mServer.hits(path);
    QUrl withSecret = url;
    if (!url.isLocalFile())
        withSecret.setQuery(QStringLiteral("token=secret123"));
    LogCapture log;
    const Link link = mManager->ensureLink(withSecret, nullptr, false, QSizeF(100, 100));
    QVERIFY(link.url.isEmpty());
    QVERIFY(link.data.isEmpty());
    QVERIFY(log.contains(
        QStringLiteral("Link ImageManager::ensureLink(const QUrl&, QImage*, bool, const QSizeF&) const "
                       "Failed to load image data for:")));
    QVERIFY(!log.contains(QStringLiteral("secret123")));
    QVERIFY(mManager->cachedLink(withSecret).url.isEmpty());
    if (!path.isEmpty())
        QCOMPARE(mServer.hits(path), before + 1);
}

void TestImageManager::stalledServerReleasesTheClaim()
{
    StalledTcpServer stalled;
    QVERIFY(stalled.start());
    const QUrl url = stalled.url(QStringLiteral("/never.jpg"));
    std::atomic<int> empties{0};
    std::atomic<qint64> firstCallMs{0};
    auto load = [&] {
        QElapsedTimer call;
        call.start();
        if (mManager->ensureLink(url).data.isEmpty())
            ++empties;
        if (firstCallMs.load() == 0)
            firstCallMs = call.elapsed();
    };
    QElapsedTimer timer;
    timer.start();
    std::unique_ptr<QThread> first(QThread::create(load));
    std::unique_ptr<QThread> second(QThread::create(load));
    first->start();
    QThread::msleep(100);
    second->start();
    QTRY_VERIFY_WITH_TIMEOUT(first->isFinished() && second->isFinished(), 10 * kTimeoutMs);
    QCOMPARE(empties.load(), 2);
    // The second thread waited for the first, then tried itself.
    QVERIFY(timer.elapsed() >= 2 * kTimeoutMs - 100);
    // Each load gives up after the configured time-out.
    QVERIFY2(firstCallMs.load() < kTimeoutMs + 2000, qPrintable(QString::number(firstCallMs.load())));
    QCOMPARE(ImageCache::instance().linkCache().pendingKeyCount(), 0);
}

void TestImageManager::pickerSendsTokenOnlyToAllowedHosts()
{
    UserDefault::setGoogleAuthTokens(QStringLiteral("fake-token"), QStringLiteral("fake-refresh"),
                                     QDateTime::currentSecsSinceEpoch() + 3600);
    const QString path = QStringLiteral("/picker.jpg");
    QUrl picker = mServer.url(path);
    picker.setScheme(QStringLiteral("googlepickerhttp"));
    const Link link = mManager->ensureLink(picker);
    QCOMPARE(link.data, mServerJpeg);
    QCOMPARE(mServer.lastHeader(path, "Authorization"), QByteArray("Bearer fake-token"));

    QSignalSpy errors(GooglePhotosPickerManager::instance(), &GooglePhotosPickerManager::errorOccurred);
    const QUrl foreign(QStringLiteral("googlepickerhttps://images.example.invalid/picker.jpg"));
    QVERIFY(GooglePhotosPickerManager::instance()->fetchImageBytes(foreign).isEmpty());
    QCOMPARE(errors.count(), 1);
    QVERIFY(GooglePhotosPickerManager::instance()->fetchImageBytes(mServer.url(path)).isEmpty());
    QCOMPARE(errors.count(), 1); // no picker link: nothing reported

    // Without a token nothing is sent.
    UserDefault::setGoogleAuthTokens(QString(), QString(), -1);
    QSignalSpy unauthenticated(GooglePhotosPickerManager::instance(),
                               &GooglePhotosPickerManager::notAuthenticated);
    const int hits = mServer.hits(path);
    QVERIFY(GooglePhotosPickerManager::instance()->fetchImageBytes(picker).isEmpty());
    QCOMPARE(unauthenticated.count(), 1);
    QCOMPARE(errors.count(), 2);
    QCOMPARE(errors.last().at(2).toString(), QStringLiteral("Missing access token"));
    QCOMPARE(mServer.hits(path), hits);
}

// ---- images

void TestImageManager::invalidKey()
{
    LogCapture log;
    QVERIFY(mManager->image(CacheKey()).isNull());
    QVERIFY(log.contains(QStringLiteral("ImageManager::image E1. invalid hash key!")));
}

void TestImageManager::plainKeyUsesOnlyTheImageCache()
{
    const QString id = registerPng(QSize(40, 30), Qt::red);
    ImageCache::instance().clear();
    const QImage image = mManager->image(CacheKey(id, QSize(20, 15)));
    QCOMPARE(image.size(), QSize(20, 15));
    QCOMPARE(ImageCache::instance().imageCache().count(), 1);
    QCOMPARE(ImageCache::instance().effectImageCache().count(), 0);
}

void TestImageManager::effectKeyCachesTwice()
{
    const QString id = registerPng(QSize(40, 30), Qt::red);
    ImageCache::instance().clear();
    ImageEffectContainer effects;
    effects.addEffect(new TestImageEffect(1.0));
    const CacheKey key(id, effects, QSize(20, 15), QRect(), 0.5);
    const QImage image = mManager->image(key);
    QCOMPARE(image.size(), QSize(20, 15));
    QVERIFY(qAbs(image.pixelColor(5, 5).alpha() - 128) <= 1);

    QImage withoutEffects;
    QVERIFY(ImageCache::instance().imageCache().peek(key.withoutEffectsAndOpacity(), withoutEffects));
    QCOMPARE(withoutEffects.pixelColor(5, 5).alpha(), 255);
    QImage withEffects;
    QVERIFY(ImageCache::instance().effectImageCache().peek(key, withEffects));
    QVERIFY(qAbs(withEffects.pixelColor(5, 5).alpha() - 128) <= 1);
    QCOMPARE(ImageCache::instance().imageCache().count(), 1);
    QCOMPARE(ImageCache::instance().effectImageCache().count(), 1);
}

// A recorder finds out which images a paint misses without building one; another thread builds
// as usual meanwhile.
void TestImageManager::recorderAnswersOnlyFromTheCaches()
{
    const QString id = registerPng(QSize(40, 30), Qt::red);
    ImageCache::instance().clear();
    ImageEffectContainer effects;
    effects.addEffect(new TestImageEffect(1.0));
    const CacheKey plain(id, QSize(20, 15));
    const CacheKey withEffects(id, effects, QSize(20, 15));
    const CacheKey cached(id, QSize(10, 8));
    QCOMPARE(mManager->image(cached).size(), QSize(10, 8));

    std::atomic<int> decodes{0};
    ImageHelper::setReaderCallHookForTesting([&decodes](const ImageHelper::ReaderCall &call) {
        if (call.kind != ImageHelper::ReaderCall::HeaderProbe)
            ++decodes;
    });
    const auto removeHook = qScopeGuard([] { ImageHelper::setReaderCallHookForTesting({}); });
    {
        ImageManager::RequestRecorder outer;
        QVERIFY(mManager->image(plain).isNull());
        {
            ImageManager::RequestRecorder inner;
            QVERIFY(mManager->image(withEffects).isNull());
            QCOMPARE(inner.missedKeys(), QList<CacheKey>{withEffects});
        }
        QVERIFY(mManager->image(plain).isNull());
        QCOMPARE(mManager->image(cached).size(), QSize(10, 8));
        QVERIFY(mManager->image(CacheKey(QString(), QSize(5, 5))).isNull());
        // Another thread is not recording.
        QImage built;
        std::thread other([&] { built = mManager->image(plain); });
        other.join();
        QCOMPARE(built.size(), QSize(20, 15));
        QCOMPARE(outer.missedKeys(), QList<CacheKey>{plain});
        QCOMPARE(decodes.load(), 1);
    }
    QCOMPARE(ImageCache::instance().effectImageCache().count(), 0);
    QCOMPARE(mManager->image(withEffects).size(), QSize(20, 15));
}

void TestImageManager::throwingEffectKeepsThePixels()
{
    const QString id = registerPng(QSize(40, 30), Qt::red);
    ImageEffectContainer effects;
    effects.addEffect(new ThrowingEffect);
    effects.addEffect(new CountingEffect);
    gCountingCalls = 0;
    const CacheKey key(id, effects, QSize(20, 15));
    LogCapture log;
    const QImage image = mManager->image(key);
    QCOMPARE(image.size(), QSize(20, 15));
    QCOMPARE(image.pixelColor(3, 3), QColor(Qt::red));
    QCOMPARE(gCountingCalls.load(), 0);
    QCOMPARE(log.countContaining(QStringLiteral("error applying effect ThrowingEffect")), 1);
    QCOMPARE(ImageCache::instance().effectImageCache().pendingKeyCount(), 0);
    QCOMPARE(ImageCache::instance().imageCache().pendingKeyCount(), 0);
}

void TestImageManager::storedSizeServesTargetSizes()
{
    const QString id = registerPng(QSize(40, 30), Qt::blue);
    ImageCache::instance().clear();
    QCOMPARE(mManager->image(CacheKey(id)).size(), QSize(40, 30));
    std::atomic<int> decodes{0};
    ImageHelper::setReaderCallHookForTesting([&decodes](const ImageHelper::ReaderCall &call) {
        if (call.kind != ImageHelper::ReaderCall::HeaderProbe)
            ++decodes;
    });
    const QImage scaled = mManager->image(CacheKey(id, QSize(20, 15), QRect(0, 0, 10, 10)));
    QCOMPARE(scaled.size(), QSize(10, 10));
    QCOMPARE(scaled.pixelColor(2, 2), QColor(Qt::blue));
    QCOMPARE(decodes.load(), 0);
}

void TestImageManager::unmeasurableJpegIsNotStored()
{
    LogCapture log;
    QVERIFY(mManager->registerImageData(truncatedJpeg(Qt::red), DbFile::PhotoImage, QString()).isEmpty());
    QVERIFY(log.contains(
        QStringLiteral("ImageManager::registerImageData E1. image couldn't be stored in the cache!")));
    QVERIFY(mDocument->dbFile()->imageIds(DbFile::PhotoImage).isEmpty());
}

void TestImageManager::corruptStoredBytes_data()
{
    QTest::addColumn<QByteArray>("storedSize");
    QTest::addColumn<QByteArray>("targetSize");
    QTest::newRow("png with broken pixel data") << corruptPng(Qt::red) << corruptPng(Qt::green);
}

void TestImageManager::corruptStoredBytes()
{
    QFETCH(QByteArray, storedSize);
    QFETCH(QByteArray, targetSize);
    const QString stored = mManager->registerImageData(storedSize, DbFile::PhotoImage, QString());
    QVERIFY(!stored.isEmpty());
    {
        LogCapture log;
        QVERIFY(mManager->image(CacheKey(stored)).isNull());
        QVERIFY(log.contains(
            QStringLiteral("ImageManager::_createImageWithoutEffects E3. QImage::fromData() failed!")));
        QCOMPARE(ImageManager::decodeFailureCount(CacheKey(stored)), 1);
        QVERIFY(mManager->image(CacheKey(stored)).isNull());
        QCOMPARE(ImageManager::decodeFailureCount(CacheKey(stored)), 2);
    }

    const QString target = mManager->registerImageData(targetSize, DbFile::PhotoImage, QString());
    QVERIFY(!target.isEmpty());
    LogCapture log;
    QVERIFY(mManager->image(CacheKey(target, QSize(20, 15))).isNull());
    QStringList lines;
    for (const QString &text : log.texts())
        if (text.startsWith(QStringLiteral("ImageManager::_createImageWithoutEffects")))
            lines << text.section(QLatin1Char(' '), 1, 1);
    QCOMPARE(lines, (QStringList{QStringLiteral("W1."), QStringLiteral("E3."), QStringLiteral("E5.")}));
    QCOMPARE(ImageManager::decodeFailureCount(CacheKey(target)), 1);
    QCOMPARE(ImageCache::instance().imageCache().pendingKeyCount(), 0);
}

void TestImageManager::concurrentEffectBuildsOnce()
{
    const QString id = registerPng(QSize(64, 48), Qt::darkGreen);
    ImageCache::instance().clear();
    ImageEffectContainer effects;
    effects.addEffect(new CountingEffect);
    const CacheKey key(id, effects, QSize(32, 24));
    gCountingCalls = 0;
    std::atomic<int> scaledReads{0};
    ImageHelper::setReaderCallHookForTesting([&scaledReads](const ImageHelper::ReaderCall &call) {
        if (call.kind != ImageHelper::ReaderCall::HeaderProbe)
            ++scaledReads;
    });
    std::atomic<int> good{0};
    std::vector<std::unique_ptr<QThread>> threads;
    for (int i = 0; i < 8; ++i) {
        threads.emplace_back(QThread::create([&] {
            if (mManager->image(key).size() == QSize(32, 24))
                ++good;
        }));
        threads.back()->start();
    }
    for (auto &thread : threads)
        QVERIFY(thread->wait(10000));
    QCOMPARE(good.load(), 8);
    QCOMPARE(gCountingCalls.load(), 1);
    QCOMPARE(scaledReads.load(), 1);
}

void TestImageManager::enhancedImage()
{
    const QString id = registerPng(QSize(16, 12), Qt::gray);
    const CacheKey key(id, QSize(16, 12));
    QImage source(16, 12, QImage::Format_RGB32);
    source.fill(QColor(100, 100, 100));
    ImageEnhancement enhancement;

    ApplicationClipboard::instance()->setAnimating(true);
    QVERIFY(mManager->enhancedImage(key, source, true, true, true, enhancement).isNull());
    ApplicationClipboard::instance()->setAnimating(false);

    const int before = ImageCache::instance().effectImageCache().count();
    QCOMPARE(mManager->enhancedImage(key, source, true, false, false, enhancement), source);
    QCOMPARE(ImageCache::instance().effectImageCache().count(), before);

    LogCapture log;
    QVERIFY(mManager->enhancedImage(CacheKey(), source, true, true, false, enhancement).isNull());
    QVERIFY(log.contains(QStringLiteral("ImageManager::enhancedImage E1. invalid hash key!")));
}

void TestImageManager::enhancementEffects_data()
{
    QTest::addColumn<bool>("brightness");
    QTest::addColumn<bool>("sharpen");
    QTest::newRow("both") << true << true;
    QTest::newRow("brightness only") << true << false;
    QTest::newRow("sharpen only") << false << true;
}

void TestImageManager::enhancementEffects()
{
    QFETCH(bool, brightness);
    QFETCH(bool, sharpen);
    const QString id = registerPng(QSize(48, 32), Qt::darkCyan);
    const QImage source = detailedImage();
    // the defaults: correction (no auto correction, brightness 14, contrast 0, saturation 0), then
    // sharpening (radius 0, sigma 1.55), each applied on its own
    ImageCorrectionEffect correction;
    correction.setAutoCorrect(false);
    correction.setBrightness(14);
    correction.setContrast(0);
    correction.setSaturation(0);
    SharpenEffect sharpening;
    sharpening.setRadius(0);
    sharpening.setSigma(1.55);
    QImage expected = source;
    for (const ImageEffect *effect :
         {static_cast<const ImageEffect *>(&correction), static_cast<const ImageEffect *>(&sharpening)}) {
        if ((effect == &correction && !brightness) || (effect == &sharpening && !sharpen))
            continue;
        ApplyEffectsHelper helper(expected);
        QVERIFY(helper.prepare());
        QVERIFY(helper.apply(effect));
        expected = helper.result();
    }
    QVERIFY(expected != source);

    const ImageEnhancement enhancement(nullptr, true);
    const QImage enhanced =
        mManager->enhancedImage(CacheKey(id, QSize(48, 32)), source, false, brightness, sharpen, enhancement);
    QCOMPARE(enhanced.convertToFormat(QImage::Format_RGB32), expected.convertToFormat(QImage::Format_RGB32));
}

// One cache entry per photo and key: a second order with other correction switches gets the
// picture of its own switches, not the first order's (none at all: the photo as drawn).
void TestImageManager::cachedCorrectionsFollowTheSwitches_data()
{
    QTest::addColumn<bool>("firstBrightness");
    QTest::addColumn<bool>("firstSharpen");
    QTest::addColumn<bool>("brightness");
    QTest::addColumn<bool>("sharpen");
    QTest::newRow("both, then brightness only") << true << true << true << false;
    QTest::newRow("brightness only, then both") << true << false << true << true;
    QTest::newRow("sharpen only, then brightness only") << false << true << true << false;
    QTest::newRow("both, then none") << true << true << false << false;
    QTest::newRow("the same again") << true << false << true << false;
}

void TestImageManager::cachedCorrectionsFollowTheSwitches()
{
    QFETCH(bool, firstBrightness);
    QFETCH(bool, firstSharpen);
    QFETCH(bool, brightness);
    QFETCH(bool, sharpen);
    const QString id = registerPng(QSize(48, 32), Qt::darkCyan);
    const CacheKey key(id + "_enhanced", QSize(48, 32));
    const QImage source = detailedImage();
    const ImageEnhancement enhancement(nullptr, true);
    const QImage expected = brightness || sharpen
                                ? mManager->enhancedImage(CacheKey(id + "_apart", QSize(48, 32)), source,
                                                          false, brightness, sharpen, enhancement)
                                : source;

    mManager->enhancedImage(key, source, true, firstBrightness, firstSharpen, enhancement);
    const QImage second = mManager->enhancedImage(key, source, true, brightness, sharpen, enhancement);
    QCOMPARE(second.convertToFormat(QImage::Format_RGB32), expected.convertToFormat(QImage::Format_RGB32));
    // A third request with the second's switches is served from the cache, whatever it brings.
    if (brightness || sharpen) {
        const QImage third = mManager->enhancedImage(key, QImage(), true, brightness, sharpen, enhancement);
        QCOMPARE(third.convertToFormat(QImage::Format_RGB32), expected.convertToFormat(QImage::Format_RGB32));
    }
}

void TestImageManager::pixmapSubstitute()
{
    const QString id = registerPng(QSize(400, 300), Qt::white);
    QImage red(100, 75, QImage::Format_RGB32);
    red.fill(Qt::red);
    QImage blue(300, 225, QImage::Format_RGB32);
    blue.fill(Qt::blue);
    ImageCache &cache = ImageCache::instance();
    QVERIFY(!cache.cacheImageAsPixmap(CacheKey(id, QSize(100, 75)), red).isNull());
    QVERIFY(!cache.cacheImageAsPixmap(CacheKey(id, QSize(300, 225), QRect(), 0.5), blue).isNull());

    bool substitute = false;
    const QPixmap exact = mManager->pixmap(CacheKey(id, QSize(100, 75)), &substitute);
    QVERIFY(!exact.isNull());
    QVERIFY(!substitute);

    const QPixmap nearest = mManager->pixmap(CacheKey(id, QSize(180, 135), QRect(0, 0, 50, 50)), &substitute);
    QVERIFY(substitute);
    QCOMPARE(nearest.size(), QSize(180, 135));
    QCOMPARE(nearest.toImage().pixelColor(90, 60), QColor(Qt::red));

    // The other opacity still serves when it is nearer.
    const QPixmap wide = mManager->pixmap(CacheKey(id, QSize(280, 210)), &substitute);
    QVERIFY(substitute);
    QCOMPARE(wide.toImage().pixelColor(10, 10), QColor(Qt::blue));

    QVERIFY(
        mManager
            ->pixmap(CacheKey(QStringLiteral("11111111111111111111111111111111"), QSize(10, 10)), &substitute)
            .isNull());
    QVERIFY(!substitute);
}

VELMORA_TEST_MAIN(TestImageManager)
#include "tst_imagemanager.moc"
