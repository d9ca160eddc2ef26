// The process-wide image cache: its log lines for bad input, the pixmap cache's keys, costs and
// pixel ratios, substitutes among link pixmaps, SVG renderers per thread, the built-in
// placeholders, the size cache's limit, and the release at the application's end.
#include "LogCapture.h"
#include "TestMain.h"

#include "util/DisplayRatio.h"
#include "util/ImageCache.h"
#include "util/ImageHelper.h"
#include "util/Utilities.h"

#include <QDir>
#include <QFile>
#include <QPainter>
#include <QSvgRenderer>
#include <QTemporaryDir>
#include <QThread>
#include <QTimer>

#include <memory>

using velmora::test::LogCapture;

namespace {

// Shared by the pixmap tests as the id half of their CacheKeys, so that their entries differ by
// size alone. Thirty-two hex digits, the form of an MD5 hash.
const QString kId = QStringLiteral("0123456789abcdef0123456789abcdef");

// A single colour survives scaling, so one pixel of a result is enough to tell which image it was
// made from. RGB32 has no transparency, which lets pixel() be compared directly with
// QColor::rgb().
QImage solid(int width, int height, const QColor &color)
{
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(color);
    return image;
}

// A colour of its own for each pixmap width, so that a result tells where it came from.
QColor colorOfWidth(int width)
{
    // 7 and 360 share no factor, so two widths get the same hue only if they differ by a multiple
    // of 360. The widths in use give 100 → 340, 200 → 320, 260 → 20, 300 → 300, 400 → 280 and 500
    // → 260.
    return QColor::fromHsv((width * 7) % 360, 200, 220);
}

// `size` is that of the whole photo, not of a pixmap made from it: linkPixmap() fits this size
// into the requested box to find its target. The default is 4:3, like the w × (w × 3/4) pixmaps of
// the tests.
Link linkOf(const QString &url, const QSize &size = QSize(800, 600))
{
    Link link;
    link.url = QUrl(url);
    link.size = size;
    // The URL's own bytes serve as data, so links of different URLs can be told apart by content.
    link.data = url.toUtf8();
    return link;
}

// Returns the full path, or a null string if the file can't be opened or is written only in part;
// callers have to check for that. The QFile closes and flushes as it leaves scope, so the bytes
// are on disk by the time the path is used. The file lasts as long as `dir`.
QString writeFile(const QTemporaryDir &dir, const QString &name, const QByteArray &bytes)
{
    const QString path = dir.filePath(name);
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
        return QString();
    return path;
}

// Runs `work` on a thread of its own and waits for it.
void onWorker(const std::function<void()> &work)
{
    // The pointer owns the thread object, which Qt doesn't delete by itself. Waiting below lets
    // `work` capture the caller's locals by reference and lets the caller read them afterwards
    // without a lock.
    std::unique_ptr<QThread> thread(QThread::create(work));
    thread->start();
    QVERIFY(thread->wait(30000));
}

// Tells badInputLines() which cache call a data row drives. Rows store it as an int, which QtTest
// columns take without a metatype declaration.
enum Operation
{
    PixmapOperation,
    LinkPixmapOperation,
    SvgOperation
};

} // namespace

// All tests work on the one process-wide cache, so each has to begin from a known state: QtTest
// calls init() before every test function and every data row. Test slots run in declaration order,
// which leaves the test that quits the event loop for last.
class TestImageCache : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanupTestCase();

    void placeholders();
    void badInputLines_data();
    void badInputLines();
    void firstPixmapOfAKeyStays();
    void hugePixmapIsAloneAtTheLimit();
    void devicePixelRatios();
    void linkPixmap_data();
    void linkPixmap();
    void substituteWithinTheAllocationLimit();
    void pixmapsOfThumbnailAndPhoto();
    void removeLinkPixmaps();
    void svgRenderers();
    void sizeCacheEvictsLeastRecentlyUsed();
    void releasedWhenTheApplicationQuits();
};

void TestImageCache::initTestCase()
{
    ImageCache::instance().clear();
}

void TestImageCache::init()
{
    ImageCache::instance().clear();
    // devicePixelRatios() sets an override of 2. Resetting it here, and not at that test's end,
    // also covers the case where a failed check returns from it early.
    setDevicePixelRatioOverrideForTesting(0);
}

void TestImageCache::cleanupTestCase()
{
    setDevicePixelRatioOverrideForTesting(0);
    ImageCache::instance().clear();
}

// A placeholder's id is the MD5 of its SVG bytes. placeholderHashes() is what loads the set;
// isPlaceholder() and placeholder() merely look into what is loaded, so before that call they
// answer false and an empty Link, and again after clear().
void TestImageCache::placeholders()
{
    ImageCache &cache = ImageCache::instance();
    QFile first(":/empty_placeholder/001.svg");
    QVERIFY(first.open(QIODevice::ReadOnly));
    const QString firstId = md5Hex(first.readAll());
    QVERIFY(!cache.isPlaceholder(firstId)); // nothing loaded before the first request
    QCOMPARE(cache.placeholder(firstId).data, QByteArray());

    const QStringList ids = cache.placeholderHashes();
    QCOMPARE(ids.size(), 25);
    // Through a set, two files with the same bytes would collapse into one id and the count would
    // fall below 25.
    QCOMPARE(QSet<QString>(ids.begin(), ids.end()).size(), 25);
    QVERIFY(ids.contains(firstId));
    for (const QString &id : ids) {
        QVERIFY(cache.isPlaceholder(id));
        const Link link = cache.placeholder(id);
        QCOMPARE(md5Hex(link.data), id);
        QVERIFY(ImageHelper::isSvgData(link.data));
        QVERIFY(!link.size.isEmpty());
        QVERIFY(!link.isThumbnail);
        QVERIFY(link.url.toString().contains("empty_placeholder"));
    }

    // The set holds whole lists, and lists with the same ids in another order are different
    // elements. Five calls must therefore yield at least two orders, while the check in the loop
    // makes sure that the ids themselves stay the same.
    QSet<QStringList> orders{ids};
    for (int i = 0; i < 4; ++i) {
        const QStringList again = cache.placeholderHashes();
        QCOMPARE(QSet<QString>(again.begin(), again.end()), QSet<QString>(ids.begin(), ids.end()));
        orders << again;
    }
    QVERIFY(orders.size() >= 2);

    cache.clear();
    QVERIFY(!cache.isPlaceholder(firstId));
    QCOMPARE(cache.placeholderHashes().size(), 25);
    QVERIFY(cache.isPlaceholder(firstId));
}

// `key` is the id, the URL or the path, depending on the operation; columns an operation doesn't
// use stay empty. Each row spoils one argument, except the one with both an empty id and a null
// image: it expects E1, which fixes that the id is checked before the image.
void TestImageCache::badInputLines_data()
{
    QTest::addColumn<int>("operation");
    QTest::addColumn<QString>("key");
    QTest::addColumn<QImage>("image");
    QTest::addColumn<QByteArray>("svg");
    QTest::addColumn<QString>("line");

    const QImage valid = solid(4, 4, Qt::red);
    QTest::newRow("pixmap: empty id, valid image")
        << int(PixmapOperation) << QString() << valid << QByteArray()
        << "ImageCache::cacheImageAsPixmap E1. given hash is empty";
    QTest::newRow("pixmap: empty id, null image")
        << int(PixmapOperation) << QString() << QImage() << QByteArray()
        << "ImageCache::cacheImageAsPixmap E1. given hash is empty";
    QTest::newRow("pixmap: null image")
        << int(PixmapOperation) << kId << QImage() << QByteArray()
        << "ImageCache::cacheImageAsPixmap E2. can not create pixmap from \"null\" image!";
    QTest::newRow("link pixmap: empty url, valid image")
        << int(LinkPixmapOperation) << QString() << valid << QByteArray()
        << "ImageCache::cacheImageAsLinkPixmap E1. given linkKey is empty";
    QTest::newRow("link pixmap: null image")
        << int(LinkPixmapOperation) << "file:///photos/a.jpg" << QImage() << QByteArray()
        << "ImageCache::cacheImageAsLinkPixmap E2. can not create link pixmap from \"null\" image!";
    QTest::newRow("svg: empty path") << int(SvgOperation) << QString() << QImage() << QByteArray("<svg/>")
                                     << "ImageCache::cacheSvgRenderer E1. given svgKey is empty";
    QTest::newRow("svg: empty data") << int(SvgOperation) << ":/some.svg" << QImage() << QByteArray()
                                     << "ImageCache::cacheSvgRenderer E2. given data is NULL!";
}

void TestImageCache::badInputLines()
{
    QFETCH(int, operation);
    QFETCH(QString, key);
    QFETCH(QImage, image);
    QFETCH(QByteArray, svg);
    QFETCH(QString, line);

    ImageCache &cache = ImageCache::instance();
    // Has to exist before the cache call to catch its line. Comparing the whole list at the end
    // also proves that the failed call logs just once and that the lookups after it log nothing.
    LogCapture log;
    switch (operation) {
    case PixmapOperation:
        QVERIFY(cache.cacheImageAsPixmap(CacheKey(key, QSize(4, 4)), image).isNull());
        QVERIFY(cache.pixmapKeys().isEmpty());
        break;
    case LinkPixmapOperation: {
        QVERIFY(cache.cacheImageAsLinkPixmap(linkOf(key), image).isNull());
        // Starts as true, so the check below passes only if the lookup itself writes false when it
        // has nothing for the URL.
        bool substitute = true;
        QVERIFY(cache.linkPixmap(QUrl(key), QSize(4, 4), Qt::KeepAspectRatio, &substitute).isNull());
        QVERIFY(!substitute);
        break;
    }
    case SvgOperation:
        QVERIFY(!cache.cacheSvgRenderer(key, svg));
        QVERIFY(!cache.svgRenderer(key));
        break;
    }
    QCOMPARE(log.texts(), QStringList{line});
}

// Caching under a key that is already taken returns the pixmap in the cache and ignores the new
// image: the second call passes blue and gets red back.
void TestImageCache::firstPixmapOfAKeyStays()
{
    ImageCache &cache = ImageCache::instance();
    const CacheKey key(kId, QSize(8, 8));
    const QPixmap first = cache.cacheImageAsPixmap(key, solid(8, 8, Qt::red));
    const QPixmap second = cache.cacheImageAsPixmap(key, solid(8, 8, Qt::blue));
    QCOMPARE(first.toImage().pixelColor(4, 4), QColor(Qt::red));
    QCOMPARE(second.toImage().pixelColor(4, 4), QColor(Qt::red));
    QCOMPARE(cache.pixmap(key).toImage().pixelColor(4, 4), QColor(Qt::red));
    QCOMPARE(cache.pixmapKeys(), QList<CacheKey>{key});
    // The size is part of the key: the same id at 9 × 9 is a miss, and no scaled 8 × 8 pixmap is
    // offered in its place.
    QVERIFY(cache.pixmap(CacheKey(kId, QSize(9, 9))).isNull());
}

void TestImageCache::hugePixmapIsAloneAtTheLimit()
{
    ImageCache &cache = ImageCache::instance();
    for (int i = 0; i < 3; ++i)
        QVERIFY(!cache.cacheImageAsPixmap(CacheKey(kId, QSize(10 + i, 10)), solid(10 + i, 10, Qt::green))
                     .isNull());
    QCOMPARE(cache.pixmapKeys().size(), 3);
    // A pixmap costs width × height × 3, here (100 + 110 + 120) × 3 = 990.
    QCOMPARE(cache.pixmapTotalCost(), qsizetype((10 + 11 + 12) * 10 * 3));

    // 20000 × 10000 × 3 = 600,000,000, more than the limit: cut to it, so it goes in alone
    QImage huge(20000, 10000, QImage::Format_Mono);
    // At one bit per pixel the source image needs 2,500 bytes per line, 25 MB in all, where a
    // 32-bit one would need 800 MB. The cost is still counted as 3 per pixel.
    huge.fill(1);
    const CacheKey hugeKey(kId, huge.size());
    QVERIFY(!cache.cacheImageAsPixmap(hugeKey, huge).isNull());
    QCOMPARE(cache.pixmapKeys(), QList<CacheKey>{hugeKey});
    QCOMPARE(cache.pixmapTotalCost(), ImageCache::MaximumCacheCost);

    // at exactly the limit, even a 1 × 1 pixmap (cost 3) pushes it out
    const CacheKey tinyKey(kId, QSize(1, 1));
    QVERIFY(!cache.cacheImageAsPixmap(tinyKey, solid(1, 1, Qt::green)).isNull());
    QCOMPARE(cache.pixmapKeys(), QList<CacheKey>{tinyKey});
    QCOMPARE(cache.pixmapTotalCost(), qsizetype(3));
}

// Pixmaps cached by id carry the display's ratio, both as returned and as looked up later. Link
// pixmaps stay at 1.0 under the same override, so their size() is in real pixels.
void TestImageCache::devicePixelRatios()
{
    ImageCache &cache = ImageCache::instance();
    setDevicePixelRatioOverrideForTesting(2);
    const CacheKey key(kId, QSize(20, 10));
    QCOMPARE(cache.cacheImageAsPixmap(key, solid(20, 10, Qt::red)).devicePixelRatio(), 2.0);
    QCOMPARE(cache.pixmap(key).devicePixelRatio(), 2.0);
    const Link link = linkOf("file:///photos/ratio.jpg", QSize(20, 10));
    QCOMPARE(cache.cacheImageAsLinkPixmap(link, solid(20, 10, Qt::red)).devicePixelRatio(), 1.0);
    QCOMPARE(cache.linkPixmap(link.url, QSize(20, 10), Qt::KeepAspectRatio).devicePixelRatio(), 1.0);
}

void TestImageCache::linkPixmap_data()
{
    // Link pixmaps of an 800 × 600 photo, w × (w × 3/4) each, inserted in the listed order.
    QTest::addColumn<QList<int>>("widths");
    // Pixmaps cached under a second URL. They include the exact size asked for, so a lookup that
    // mixed up URLs would find them and fail the row.
    QTest::addColumn<QList<int>>("otherUrlWidths");
    QTest::addColumn<QSize>("requested");
    QTest::addColumn<int>("aspectMode");
    QTest::addColumn<int>("chosenWidth"); // 0: null pixmap
    QTest::addColumn<QSize>("resultSize");
    QTest::addColumn<bool>("substitute");

    const int keep = Qt::KeepAspectRatio;
    QTest::newRow("nothing of the url")
        << QList<int>{} << QList<int>{300} << QSize(300, 225) << keep << 0 << QSize() << false;
    // The exact size is inserted first, last and in the middle, so neither the first nor the last
    // pixmap of a URL can win by its position.
    for (const QList<int> &order :
         {QList<int>{300, 100, 400}, QList<int>{100, 400, 300}, QList<int>{400, 300, 100}})
        QTest::addRow("exact size among %d, %d, %d", order[0], order[1], order[2])
            << order << QList<int>{} << QSize(300, 225) << keep << 300 << QSize(300, 225) << false;
    // 400 is 100 away from the wanted 300, and 100 is 200 away, so the larger one is scaled down.
    QTest::newRow("widths 100 and 400 for 300: the 400 one, scaled")
        << QList<int>{100, 400} << QList<int>{300} << QSize(300, 225) << keep << 400 << QSize(300, 225)
        << true;
    // An 800 × 600 photo kept within 300 × 300 becomes 300 × 225. Width 260 is 40 off and 500 is
    // 200 off, so the nearest wins even though it has to be enlarged.
    QTest::newRow("nearest is smaller")
        << QList<int>{260, 500} << QList<int>{} << QSize(300, 300) << keep << 260 << QSize(300, 225) << true;
    // To cover 300 × 300 the photo needs 400 × 300. The cached 400 × 300 is thus an exact match
    // and no substitute, although its size differs from the requested box.
    QTest::newRow("target by expanding")
        << QList<int>{400, 100} << QList<int>{} << QSize(300, 300) << int(Qt::KeepAspectRatioByExpanding)
        << 400 << QSize(400, 300) << false;
    // The target is the box itself, 180 × 50. By width, 200 is 20 off and 100 is 80 off; by
    // height, 100 × 75 would be nearer than 200 × 150. The row therefore pins down that width
    // decides.
    QTest::newRow("target ignoring the ratio") << QList<int>{100, 200} << QList<int>{} << QSize(180, 50)
                                               << int(Qt::IgnoreAspectRatio) << 200 << QSize(180, 50) << true;
}

void TestImageCache::linkPixmap()
{
    QFETCH(QList<int>, widths);
    QFETCH(QList<int>, otherUrlWidths);
    QFETCH(QSize, requested);
    QFETCH(int, aspectMode);
    QFETCH(int, chosenWidth);
    QFETCH(QSize, resultSize);
    QFETCH(bool, substitute);

    ImageCache &cache = ImageCache::instance();
    const Link link = linkOf("file:///photos/beach.jpg");
    const Link other = linkOf("file:///photos/other.jpg");
    for (const int w : otherUrlWidths)
        cache.cacheImageAsLinkPixmap(other, solid(w, w * 3 / 4, Qt::black));
    for (const int w : widths)
        QVERIFY(!cache.cacheImageAsLinkPixmap(link, solid(w, w * 3 / 4, colorOfWidth(w))).isNull());

    // Begins as the opposite of the expected value, so a lookup that leaves the flag untouched
    // fails.
    bool flag = !substitute;
    const QPixmap pixmap = cache.linkPixmap(link.url, requested, Qt::AspectRatioMode(aspectMode), &flag);
    QCOMPARE(flag, substitute);
    if (chosenWidth == 0) {
        QVERIFY(pixmap.isNull());
        return;
    }
    QCOMPARE(pixmap.size(), resultSize);
    // The centre pixel identifies the source pixmap by its width's colour, even after scaling.
    QCOMPARE(pixmap.toImage().pixel(pixmap.width() / 2, pixmap.height() / 2),
             colorOfWidth(chosenWidth).rgb());
}

// A long thin photo (4000 x 1) asked to cover 300 x 300 pixels would be a substitute of 1.2
// million pixels' width, 1.4 GB: none is made. Asked to cover a small box, it gets one.
void TestImageCache::substituteWithinTheAllocationLimit()
{
    // Covering 300 × 300 scales the one-pixel height by 300, giving 1,200,000 × 300 pixels at 4
    // bytes each. Covering 3 × 3 gives 12,000 × 3, about 144 kB.
    ImageCache &cache = ImageCache::instance();
    const Link link = linkOf("file:///photos/panorama.png", QSize(4000, 1));
    QVERIFY(!cache.cacheImageAsLinkPixmap(link, solid(200, 1, Qt::red)).isNull());
    bool substitute = false;
    QVERIFY(
        cache.linkPixmap(link.url, QSize(300, 300), Qt::KeepAspectRatioByExpanding, &substitute).isNull());
    // The flag is true although the pixmap is null: it says that no exact pixmap was found, not
    // that a substitute was delivered. Callers need to test the pixmap as well.
    QVERIFY(substitute);
    const QPixmap small =
        cache.linkPixmap(link.url, QSize(3, 3), Qt::KeepAspectRatioByExpanding, &substitute);
    QVERIFY(substitute);
    QCOMPARE(small.size(), QSize(12000, 3));
}

// A URL's pixmaps made from its embedded 4:3 thumbnail and from the whole 3:2 photo: the photo's
// own pixmap of the asked size is exact, whichever was cached first.
void TestImageCache::pixmapsOfThumbnailAndPhoto()
{
    // Both links have the same URL but different sizes, so each pixmap has a target of its own for
    // the same box. In 240 × 160 the photo's target is exactly 240 × 160, whereas the 4:3
    // thumbnail's would be about 213 × 160.
    ImageCache &cache = ImageCache::instance();
    const QString url = QStringLiteral("file:///photos/harbour.jpg");
    QVERIFY(!cache.cacheImageAsLinkPixmap(linkOf(url, QSize(160, 120)), solid(160, 120, Qt::red)).isNull());
    QVERIFY(
        !cache.cacheImageAsLinkPixmap(linkOf(url, QSize(6000, 4000)), solid(240, 160, Qt::green)).isNull());
    bool substitute = true;
    const QPixmap photo = cache.linkPixmap(QUrl(url), QSize(240, 160), Qt::KeepAspectRatio, &substitute);
    QVERIFY(!substitute);
    QCOMPARE(photo.size(), QSize(240, 160));
    QCOMPARE(photo.toImage().pixel(120, 80), QColor(Qt::green).rgb());
    // A size neither has: the nearest by its own target, scaled to that target.
    const QPixmap near = cache.linkPixmap(QUrl(url), QSize(180, 180), Qt::KeepAspectRatio, &substitute);
    QVERIFY(substitute);
    // In a 180 × 180 box the thumbnail's target is 180 × 135 and the photo's is 180 × 120. The
    // thumbnail's width of 160 is 20 off and the photo's 240 is 60 off, so the red one is chosen
    // and scaled to its own 4:3 target.
    QCOMPARE(near.size(), QSize(180, 135));
    QCOMPARE(near.toImage().pixel(90, 60), QColor(Qt::red).rgb());
}

void TestImageCache::removeLinkPixmaps()
{
    // `a` has pixmaps of two sizes plus bytes in the link cache, `b` has one pixmap plus bytes and
    // must be left alone, and `c` has bytes without a pixmap.
    ImageCache &cache = ImageCache::instance();
    const Link a = linkOf("file:///photos/a.jpg");
    const Link b = linkOf("file:///photos/b.jpg");
    const Link c = linkOf("file:///photos/c.jpg");
    cache.cacheImageAsLinkPixmap(a, solid(100, 75, Qt::red));
    cache.cacheImageAsLinkPixmap(a, solid(200, 150, Qt::red));
    cache.cacheImageAsLinkPixmap(b, solid(100, 75, Qt::blue));
    for (const Link &link : {a, b, c})
        cache.linkCache().insert(link.url, link, link.data.size());

    cache.removeLinkPixmaps(a.url);
    QVERIFY(cache.linkPixmap(a.url, QSize(100, 75), Qt::KeepAspectRatio).isNull());
    QVERIFY(!cache.linkPixmap(b.url, QSize(100, 75), Qt::KeepAspectRatio).isNull());
    Link found;
    QVERIFY(!cache.linkCache().peek(a.url, found));
    QVERIFY(cache.linkCache().peek(b.url, found));

    // no pixmap of the URL: its bytes, which may be stale, leave all the same
    cache.removeLinkPixmaps(c.url);
    QVERIFY(!cache.linkCache().peek(c.url, found));
    QVERIFY(cache.linkCache().peek(b.url, found));
    QCOMPARE(found.data, b.data);
}

void TestImageCache::svgRenderers()
{
    ImageCache &cache = ImageCache::instance();
    QTemporaryDir dir;
    const QString good = writeFile(dir, "ring.svg",
                                   "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"20\" height=\"20\">"
                                   "<circle cx=\"10\" cy=\"10\" r=\"8\" fill=\"#ff0000\"/></svg>");
    QVERIFY(!good.isEmpty());
    const QString missing = dir.filePath("missing.svg");

    // bytes that are not SVG still give a cached renderer, which draws nothing
    QSvgRenderer *invalid = cache.cacheSvgRenderer(":/not-svg", "this is no svg");
    QVERIFY(invalid);
    QCOMPARE(cache.svgRenderer(":/not-svg"), invalid);
    // As with pixmaps, the first entry of a key stays: other bytes for the same path return the
    // existing renderer, so pointers handed out earlier remain the cached ones.
    QCOMPARE(cache.cacheSvgRenderer(":/not-svg", "other bytes"), invalid);
    QImage canvas(20, 20, QImage::Format_ARGB32_Premultiplied);
    canvas.fill(Qt::transparent);
    {
        // The block ends the painter before the canvas is compared; a QImage shouldn't be read
        // while a painter is still active on it.
        QPainter painter(&canvas);
        invalid->render(&painter);
    }
    QImage empty(20, 20, QImage::Format_ARGB32_Premultiplied);
    empty.fill(Qt::transparent);
    QCOMPARE(canvas, empty);

    // the GUI thread shares one renderer through the cache
    LogCapture log;
    // On this thread the helper stores its renderer in ImageCache under the file path, which is
    // why the cache returns the same pointer below. A file that can't be read gives null and no
    // log line.
    QSvgRenderer *gui = ImageHelper::svgRenderer(good);
    QVERIFY(gui && gui->isValid());
    QCOMPARE(ImageHelper::svgRenderer(good), gui);
    QCOMPARE(cache.svgRenderer(good), gui);
    QVERIFY(!ImageHelper::svgRenderer(missing));

    // a worker keeps its own, the same on every call
    QSvgRenderer *worker = nullptr;
    QSvgRenderer *workerAgain = nullptr;
    // These two start at the failing values, so a worker that never ran can't pass the checks.
    bool workerMissing = true;
    bool workerValid = false;
    onWorker([&] {
        worker = ImageHelper::svgRenderer(good);
        workerAgain = ImageHelper::svgRenderer(good);
        // Validity is asked on the worker, while its renderer surely exists. After the thread has
        // ended, the test compares the pointers but doesn't dereference them.
        workerValid = worker && worker->isValid();
        workerMissing = ImageHelper::svgRenderer(missing) != nullptr;
    });
    QVERIFY(workerValid);
    QVERIFY(worker != gui);
    QCOMPARE(workerAgain, worker);
    QVERIFY(!workerMissing);
    QVERIFY(log.texts().isEmpty());
}

// Each entry costs 1, so the limit of 10000 is a count of entries. peek() counts as a use: reading
// "0" makes "1" the oldest, and the next insert evicts "1" alone.
void TestImageCache::sizeCacheEvictsLeastRecentlyUsed()
{
    LockedCache<QString, QSize> &sizes = ImageCache::instance().imageSizeCache();
    QCOMPARE(sizes.maxCost(), qsizetype(10000));
    for (int i = 0; i < 10000; ++i)
        sizes.insert(QString::number(i), QSize(i, i), 1);
    QSize size;
    QVERIFY(sizes.peek("0", size)); // now the most recently used
    QCOMPARE(size, QSize(0, 0));
    sizes.insert("10000", QSize(1, 1), 1);
    QCOMPARE(sizes.count(), qsizetype(10000));
    QVERIFY(sizes.peek("0", size));
    QVERIFY(!sizes.peek("1", size));
    QVERIFY(sizes.peek("2", size));
    QVERIFY(sizes.peek("10000", size));
}

// Fills each store of the cache, then lets the application's event loop end without calling
// clear(). The lookups afterwards show that the contents are gone while the cache object itself
// can still be used.
void TestImageCache::releasedWhenTheApplicationQuits()
{
    ImageCache &cache = ImageCache::instance();
    cache.cacheImageAsPixmap(CacheKey(kId, QSize(4, 4)), solid(4, 4, Qt::red));
    cache.cacheImageAsLinkPixmap(linkOf("file:///photos/a.jpg"), solid(4, 4, Qt::red));
    QVERIFY(cache.cacheSvgRenderer(":/x.svg", "<svg/>"));
    cache.imageSizeCache().insert(kId, QSize(4, 4), 1);
    // Loads the placeholders; without this, isPlaceholder() would be false at the end for lack of
    // loading and prove nothing.
    const QStringList placeholders = cache.placeholderHashes();
    QVERIFY(!placeholders.isEmpty());

    // The quit has to come from inside the running loop, since QCoreApplication::quit() does
    // nothing before exec() has started. A zero timer fires as soon as the loop handles events.
    QTimer::singleShot(0, qApp, &QCoreApplication::quit);
    qApp->exec();

    QVERIFY(cache.pixmapKeys().isEmpty());
    QVERIFY(cache.linkPixmap(QUrl("file:///photos/a.jpg"), QSize(4, 4), Qt::KeepAspectRatio).isNull());
    QVERIFY(!cache.svgRenderer(":/x.svg"));
    QSize size;
    QVERIFY(!cache.imageSizeCache().peek(kId, size));
    QVERIFY(!cache.isPlaceholder(placeholders.first()));
}

VELMORA_TEST_MAIN(TestImageCache)
#include "tst_imagecache.moc"
