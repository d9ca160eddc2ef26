// Source pictures of resources (stencil palettes as alpha masks) and the rendering of stretch
// images: sizes and slices, the caches and their keys, bad input, concurrent requests, pixmaps
// and the release of the registry.
#include "TestMain.h"

#include "LogCapture.h"
#include "util/ResourceDefinition.h"
#include "util/ResourceFactory.h"
#include "util/StretchImageDefinition.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QDomDocument>
#include <QFile>
#include <QImage>
#include <QMutex>
#include <QPixmapCache>
#include <QSemaphore>
#include <QTemporaryDir>
#include <QThread>

#include <atomic>
#include <cmath>
#include <functional>
#include <memory>
#include <vector>

using velmora::test::LogCapture;

namespace {

// Pixels per millimetre at 300 dpi, about 11.811. Sizes are rounded up to whole pixels: 100 mm is
// 1181.1 and gives 1182, 50 mm is 590.55 and gives 591.
constexpr double kResourceScale = 300 / 25.4;

// Runs `count` threads that start together and returns when all have finished.
void runTogether(int count, const std::function<void(int)> &work)
{
    // Starts at zero, so each thread blocks in acquire() until all of them have been started.
    QSemaphore go;
    std::vector<std::unique_ptr<QThread>> threads;
    for (int i = 0; i < count; ++i) {
        // The semaphore and the work are captured by reference, which holds because this function
        // waits for every thread before it returns. The index is copied, as the loop variable
        // moves on.
        threads.emplace_back(QThread::create([&go, &work, i] {
            go.acquire();
            work(i);
        }));
        threads.back()->start();
    }
    go.release(count);
    for (auto &thread : threads)
        thread->wait();
}

// Null if the id is unknown or the resource is not a stretch image; dynamic_cast passes a null
// pointer through.
const StretchImageDefinition *shipped(ResourceFactory::Type type, const QString &id)
{
    return dynamic_cast<const StretchImageDefinition *>(ResourceFactory::instance()->resource(type, id));
}

// Both caches are static and shared by all registries, including those made for testing.
// QPixmapCache is not touched here.
void clearCaches()
{
    ResourceFactory::sourceImageCache().clear();
    ResourceFactory::stretchImageCache().clear();
}

// The first column, from the left, of a row whose pixel is fully transparent.
int firstClearColumn(const QImage &image, int y)
{
    for (int x = 0; x < image.width(); ++x) {
        if (qAlpha(image.pixel(x, y)) == 0)
            return x;
    }
    // Callers have to rule this value out before they calculate with the column.
    return -1;
}

// A small test tree with one background definition whose picture may be missing.
struct BackgroundTree
{
    // Declared before the factory and therefore destroyed after it, so the files outlast the
    // registry that reads them.
    QTemporaryDir root;
    std::unique_ptr<ResourceFactory> factory;
    QString folder;

    // Writes the XML that names the picture but not the picture itself. The definition can thus be
    // found while its sourceImage() is still null, until a test saves the file.
    explicit BackgroundTree(const QString &fileName)
    {
        folder = root.path() + "/stretchImage/background/";
        QDir().mkpath(folder);
        QFile xml(folder + "background.xml");
        if (xml.open(QIODevice::WriteOnly))
            xml.write(QStringLiteral(
                          "<xml><group name=\"basic\"><image filename=\"%1\" sliceX=\"10\" sliceY=\"10\"/>"
                          "</group></xml>")
                          .arg(fileName)
                          .toUtf8());
        // Flushes the buffered text; the loader opens the same path a few lines on.
        xml.close();
        // A registry of its own beside ResourceFactory::instance(), owned by this struct.
        factory.reset(ResourceFactory::createForTesting(root.path()));
        factory->loadStretchImageDefinitinons(ResourceFactory::Background, folder + "background.xml", false);
    }

    const StretchImageDefinition *definition(const QString &fileName) const
    {
        return dynamic_cast<const StretchImageDefinition *>(
            factory->resource(ResourceFactory::Background, fileName));
    }
};

// Opaque and of one colour; the side is in pixels.
QImage filledPicture(int side)
{
    QImage image(side, side, QImage::Format_ARGB32);
    image.fill(QColor(200, 100, 50));
    return image;
}

} // namespace

// The tests count entries in process-wide caches, so each one starts from empty caches and leaves
// no render hook behind. Most use the shipped pictures through the shared registry; the ones that
// need special or missing files build a registry on a temporary folder.
class TestStretchImage : public QObject
{
    Q_OBJECT

private slots:
    void init() { clearCaches(); }
    // The hooks capture local variables of the tests by reference. Removing them here also covers
    // a test that ended early on a failed check.
    void cleanup() { StretchImageDefinition::setRenderHookForTesting({}); }
    void cleanupTestCase()
    {
        ResourceFactory::release();
        // Pixmaps must be gone before the GUI application object ends, and this still runs while
        // it exists.
        QPixmapCache::clear();
    }

    // --- source pictures --------------------------------------------------------------------

    void shapePathHasNoSourcePicture()
    {
        const ResourceDefinition *shape =
            ResourceFactory::instance()->resource(ResourceFactory::ShapePath, "animal_01.svg");
        QVERIFY(shape);
        QVERIFY(shape->sourceImage().isNull());
        QCOMPARE(ResourceFactory::sourceImageCache().count(), 0);
        QCOMPARE(ResourceFactory::stretchImageCache().count(), 0);
        // A request that ends without a picture must not leave its key marked as in progress, or
        // later requests for it could wait for nothing.
        QCOMPARE(ResourceFactory::sourceImageCache().pendingKeyCount(), 0);
    }

    void stencilPaletteBecomesAlpha()
    {
        QTemporaryDir root;
        QDir().mkpath(root.path() + "/stencil");
        QImage palette(3, 2, QImage::Format_Indexed8);
        palette.setColorTable({qRgb(255, 255, 255), qRgb(0, 0, 0), qRgb(255, 0, 0)});
        // The second row is the first one reversed, so mixed-up rows or indexes would show in the
        // comparison below.
        const uchar indexes[2][3] = {{0, 1, 2}, {2, 1, 0}};
        for (int y = 0; y < 2; ++y)
            for (int x = 0; x < 3; ++x)
                palette.setPixel(x, y, indexes[y][x]);
        QVERIFY(palette.save(root.path() + "/stencil/stencil_01.png"));
        QImage plain(4, 4, QImage::Format_ARGB32);
        // Has no colour table and a half transparent colour, to show that such a picture passes
        // through unchanged.
        plain.fill(qRgba(10, 20, 30, 128));
        QVERIFY(plain.save(root.path() + "/stencil/stencil_02.png"));

        std::unique_ptr<ResourceFactory> factory(ResourceFactory::createForTesting(root.path()));
        factory->loadDefinitinons(ResourceFactory::Stencil, false);

        const QImage mask = factory->resource(ResourceFactory::Stencil, "stencil_01.png")->sourceImage();
        QVERIFY(!mask.isNull());
        QCOMPARE(mask.colorCount(), 3);
        // The brightness of a palette colour becomes the alpha of black: white gives 255 and black
        // gives 0.
        QCOMPARE(mask.color(0), qRgba(0, 0, 0, 255));
        QCOMPARE(mask.color(1), qRgba(0, 0, 0, 0));
        // Pure red has the qGray() value 255 * 11 / 32 = 87.66, cut to 87.
        QCOMPARE(mask.color(2), qRgba(0, 0, 0, 87));
        // The indexes stay as they were; only the colour table is rewritten.
        for (int y = 0; y < 2; ++y)
            for (int x = 0; x < 3; ++x)
                QCOMPARE(mask.pixelIndex(x, y), int(indexes[y][x]));

        const QImage kept = factory->resource(ResourceFactory::Stencil, "stencil_02.png")->sourceImage();
        QCOMPARE(kept, QImage(root.path() + "/stencil/stencil_02.png"));
        QCOMPARE(qAlpha(kept.pixel(1, 1)), 128);
        QCOMPARE(ResourceFactory::sourceImageCache().count(), 2);
    }

    void shippedStencilsAreMasks()
    {
        const QImage mask =
            ResourceFactory::instance()->resource(ResourceFactory::Stencil, "stencil_01.png")->sourceImage();
        QVERIFY(mask.colorCount() > 0);
        // Used as x and as y, so the picture has to be taller than half its width.
        const int c = mask.width() / 2;
        QCOMPARE(qAlpha(mask.pixel(c, c)), 255); // white inside
        QCOMPARE(qAlpha(mask.pixel(0, 0)), 0);   // black outside
    }

    void sourcePictureIsDecodedOnce()
    {
        const StretchImageDefinition *vintage = shipped(ResourceFactory::Border, "vintage01.png");
        const QImage first = vintage->sourceImage();
        QVERIFY(!first.isNull());
        // Copies of a QImage that share their data have the same cacheKey(), while decoding again
        // would give a new one.
        QCOMPARE(vintage->sourceImage().cacheKey(), first.cacheKey());
        QCOMPARE(ResourceFactory::sourceImageCache().count(), 1);
        // The cost of an entry is its size in bytes.
        QCOMPARE(ResourceFactory::sourceImageCache().totalCost(), first.sizeInBytes());
    }

    void missingPictureIsReadAgain()
    {
        BackgroundTree tree("later.png");
        const StretchImageDefinition *definition = tree.definition("later.png");
        QVERIFY(definition);
        QVERIFY(definition->sourceImage().isNull());
        QVERIFY(definition->image(QRectF(0, 0, 20, 20), kResourceScale).isNull());
        // A failed read is not stored in either cache. If the null picture were kept, the file
        // saved below would never be noticed.
        QCOMPARE(ResourceFactory::sourceImageCache().count(), 0);
        QCOMPARE(ResourceFactory::stretchImageCache().count(), 0);
        QCOMPARE(ResourceFactory::sourceImageCache().pendingKeyCount(), 0);

        QVERIFY(filledPicture(40).save(tree.folder + "later.png"));
        QVERIFY(!definition->sourceImage().isNull());
        const QImage rendered = definition->image(QRectF(0, 0, 20, 20), kResourceScale);
        // 20 mm * 11.811 = 236.2, rounded up to 237.
        QCOMPARE(rendered.size(), QSize(237, 237));
        QCOMPARE(ResourceFactory::stretchImageCache().count(), 1);
    }

    // --- rendering --------------------------------------------------------------------------

    void renderedSizeAndSlices_data()
    {
        QTest::addColumn<double>("factor");
        QTest::addColumn<QSize>("size");
        // 100 x 50 mm is 1181.1 x 590.55 pixels before rounding up. At twice the scale the exact
        // size is doubled, not the rounded one: 2362.2 gives 2363 and not 2364.
        QTest::newRow("300 dpi") << 1.0 << QSize(1182, 591);
        QTest::newRow("twice") << 2.0 << QSize(2363, 1182);
    }

    void renderedSizeAndSlices()
    {
        QFETCH(double, factor);
        QFETCH(QSize, size);
        const StretchImageDefinition *vintage = shipped(ResourceFactory::Border, "vintage01.png");
        QVERIFY(vintage);
        QCOMPARE(vintage->sliceX, 53.0);
        const QImage source = vintage->sourceImage();
        const QImage rendered = vintage->image(QRectF(0, 0, 100, 50), kResourceScale * factor);
        QCOMPARE(rendered.size(), size);
        QVERIFY(rendered.hasAlphaChannel());

        // The picture's band ends inside its 53-pixel slice; the corners keep their 300 dpi size,
        // so the band ends at the same place times the factor, on every side.
        const int band = firstClearColumn(source, source.height() / 2);
        // Also rejects -1, the answer for a row without a clear pixel. Below 53 the whole band
        // lies in the slice, where the stretching of the middle parts cannot move its end.
        QVERIFY(band > 0 && band < 53);
        const int middle = rendered.height() / 2;
        // One pixel of tolerance leaves room for smoothing at the enlarged edge. A band of 20
        // pixels, for example, may end between 39 and 41 at factor 2.
        QVERIFY(qAbs(firstClearColumn(rendered, middle) - band * factor) <= 1.0);
        // Mirroring turns the right edge into the left one, so the same search measures it.
        QVERIFY(qAbs(firstClearColumn(rendered.mirrored(true, false), middle) - band * factor) <= 1.0);
        // The clockwise turn brings the bottom edge to the left. Rows of the turned picture are
        // columns of the original, hence half the original width as the row.
        QVERIFY(qAbs(firstClearColumn(rendered.transformed(QTransform().rotate(90)), rendered.width() / 2) -
                     band * factor) <= 1.0);
        // Only at 300 dpi are the corners copied pixel for pixel; at factor 2 they are enlarged
        // and cannot equal the source.
        if (factor == 1.0) {
            QCOMPARE(rendered.copy(0, 0, 53, 53), source.copy(0, 0, 53, 53));
            QCOMPARE(rendered.copy(rendered.width() - 53, rendered.height() - 53, 53, 53),
                     source.copy(source.width() - 53, source.height() - 53, 53, 53));
        }
        // the border's centre stays empty
        QCOMPARE(qAlpha(rendered.pixel(rendered.width() / 2, middle)), 0);
        // 106 is twice the slice width, so this point lies in the stretched middle and well clear
        // of the corner at either factor.
        QCOMPARE(qAlpha(rendered.pixel(int(106 * factor), middle)), 0);
    }

    void backgroundCentreIsFilled()
    {
        const StretchImageDefinition *basic = shipped(ResourceFactory::Background, "basic_01_01.png");
        QVERIFY(basic);
        const QImage rendered = basic->image(QRectF(0, 0, 100, 50), kResourceScale);
        QCOMPARE(rendered.size(), QSize(1182, 591));
        QCOMPARE(qAlpha(rendered.pixel(591, 295)), 255);
        // A point near the outer corner, to show that the fill reaches beyond the centre part.
        QCOMPARE(qAlpha(rendered.pixel(5, 5)), 255);
    }

    void filledBackgroundHasNoSeams_data()
    {
        QTest::addColumn<QRectF>("rectangle");
        QTest::addColumn<double>("scale");
        QTest::newRow("300 dpi") << QRectF(0, 0, 100, 50) << kResourceScale;
        // 37.3 x 21.7 mm is 440.55 x 256.3 pixels. With such sizes the borders between the slices
        // can fall between pixels, where a see-through line would appear if the parts did not
        // meet.
        QTest::newRow("odd size at 300 dpi") << QRectF(0, 0, 37.3, 21.7) << kResourceScale;
        QTest::newRow("screen") << QRectF(0, 0, 37.3, 21.7) << 72 / 25.4;
        QTest::newRow("zoomed") << QRectF(0, 0, 37.3, 21.7) << 3.3 * kResourceScale;
    }

    void filledBackgroundHasNoSeams()
    {
        QFETCH(QRectF, rectangle);
        QFETCH(double, scale);
        // Format_ARGB32 guarantees four bytes a pixel with plain alpha, which the cast to QRgb
        // below relies on.
        const QImage rendered = shipped(ResourceFactory::Background, "basic_01_01.png")
                                    ->image(rectangle, scale)
                                    .convertToFormat(QImage::Format_ARGB32);
        // A null image has no rows, so the loop would leave the minimum at 255 and the test would
        // pass.
        QVERIFY(!rendered.isNull());
        // Keeps the lowest alpha of the whole picture; a single pixel that is not fully opaque is
        // enough to fail.
        int minimum = 255;
        for (int y = 0; y < rendered.height(); ++y) {
            const QRgb *line = reinterpret_cast<const QRgb *>(rendered.constScanLine(y));
            for (int x = 0; x < rendered.width(); ++x)
                minimum = std::min(minimum, qAlpha(line[x]));
        }
        QCOMPARE(minimum, 255);
    }

    void positionTakesNoPartInTheCache()
    {
        const StretchImageDefinition *vintage = shipped(ResourceFactory::Border, "vintage01.png");
        const QImage first = vintage->image(QRectF(0, 0, 100, 50), kResourceScale);
        const QImage moved = vintage->image(QRectF(20, 30, 100, 50), kResourceScale);
        // Even a fraction of a pixel in the position must not lead to a new rendering, so the
        // drawing cannot depend on it.
        const QImage fractional = vintage->image(QRectF(0.37, 0.61, 100, 50), kResourceScale);
        QCOMPARE(moved.cacheKey(), first.cacheKey());
        QCOMPARE(fractional.cacheKey(), first.cacheKey());
        QCOMPARE(ResourceFactory::stretchImageCache().count(), 1);
        QCOMPARE(ResourceFactory::stretchImageCache().totalCost(), first.sizeInBytes());
    }

    void scalesBeyondSixDigitsShareAnEntry()
    {
        const StretchImageDefinition *vintage = shipped(ResourceFactory::Border, "vintage01.png");
        const QImage a = vintage->image(QRectF(0, 0, 30, 20), 3.5);
        // Numbers enter the key with six significant digits: 3.5000001 becomes 3.5 and shares the
        // first entry, while 3.501 stays distinct.
        const QImage b = vintage->image(QRectF(0, 0, 30, 20), 3.5000001);
        const QImage c = vintage->image(QRectF(0, 0, 30, 20), 3.501);
        QCOMPARE(b.cacheKey(), a.cacheKey());
        QVERIFY(c.cacheKey() != a.cacheKey());
        QCOMPARE(ResourceFactory::stretchImageCache().count(), 2);
    }

    void keyText_data()
    {
        QTest::addColumn<QRectF>("rectangle");
        QTest::addColumn<double>("scale");
        QTest::addColumn<QString>("text");
        // 72 / 25.4 = 2.834645..., which is 2.83465 with six digits.
        QTest::newRow("screen scale") << QRectF(0, 0, 100, 50) << 72 / 25.4 << "d|100|50|2.83465";
        QTest::newRow("position left out") << QRectF(7, 9, 12.5, 0.25) << 3.5000001 << "d|12.5|0.25|3.5";
        // Large and small values switch to exponents, as with %g, and trailing zeros are dropped:
        // 11.8110 is written as 11.811.
        QTest::newRow("exponent forms")
            << QRectF(0, 0, 1234567, 0.00001) << 11.811023622 << "d|1.23457e+06|1e-05|11.811";
    }

    void keyText()
    {
        QFETCH(QRectF, rectangle);
        QFETCH(double, scale);
        QFETCH(QString, text);
        const StretchImageKey key("d", rectangle, scale);
        QCOMPARE(key.text(), text);
        QCOMPARE(key.hash(), qHash(text, 0));
        // The seed is only combined with the stored hash by XOR, so a lookup need not hash the
        // text again.
        QCOMPARE(qHash(key, 5), key.hash() ^ 5);
        QCOMPARE(StretchImageKey("d", rectangle.translated(3, 4), scale), key);
        // The identity of the definition is part of the key; without it two pictures of equal size
        // would be mixed up.
        QVERIFY(StretchImageKey("e", rectangle, scale) != key);
    }

    void keyNamesTheFileNotTheAddress()
    {
        // A definition at an address an earlier registry used must not find that one's pictures.
        const StretchImageDefinition *vintage = shipped(ResourceFactory::Border, "vintage01.png");
        // A number that differs between borders and backgrounds, a colon, and then the resource
        // path, which itself begins with a colon.
        QCOMPARE(vintage->cacheIdentity(), QStringLiteral("0::/stretchImage/border/vintage01.png"));
        const StretchImageDefinition *background = shipped(ResourceFactory::Background, "vintage_01_01.png");
        QCOMPARE(background->cacheIdentity(),
                 QStringLiteral("1::/stretchImage/background/vintage_01_01.png"));
    }

    void badInput_data()
    {
        QTest::addColumn<QRectF>("rectangle");
        QTest::addColumn<double>("scale");
        QTest::newRow("zero size") << QRectF(0, 0, 0, 0) << kResourceScale;
        QTest::newRow("zero width") << QRectF(0, 0, 0, 50) << kResourceScale;
        QTest::newRow("negative size") << QRectF(0, 0, -10, 50) << kResourceScale;
        QTest::newRow("scale 0") << QRectF(0, 0, 100, 50) << 0.0;
        QTest::newRow("negative scale") << QRectF(0, 0, 100, 50) << -2.0;
        // Every ordered comparison with NaN is false, so a plain test for "scale <= 0" would let
        // it through.
        QTest::newRow("scale not a number") << QRectF(0, 0, 100, 50) << double(NAN);
        QTest::newRow("infinite scale") << QRectF(0, 0, 100, 50) << double(INFINITY);
        QTest::newRow("infinite width") << QRectF(0, 0, double(INFINITY), 50) << kResourceScale;
    }

    void badInput()
    {
        QFETCH(QRectF, rectangle);
        QFETCH(double, scale);
        std::atomic<int> renders{0};
        // Counts real renderings; a request refused up front must not reach the hook.
        StretchImageDefinition::setRenderHookForTesting([&](const QString &) { ++renders; });
        const StretchImageDefinition *vintage = shipped(ResourceFactory::Border, "vintage01.png");
        QVERIFY(vintage->image(rectangle, scale).isNull());
        QVERIFY(vintage->pixmap(rectangle, scale).isNull());
        QCOMPARE(renders.load(), 0);
        QCOMPARE(ResourceFactory::stretchImageCache().count(), 0);
        // The size and scale are judged before the source picture is read.
        QCOMPARE(ResourceFactory::sourceImageCache().count(), 0);
        QCOMPARE(ResourceFactory::stretchImageCache().pendingKeyCount(), 0);
    }

    void outputBeyondTheAllocationLimit_data()
    {
        QTest::addColumn<QRectF>("rectangle");
        QTest::newRow("100 000 mm square") << QRectF(0, 0, 100000, 100000);
        // 1e12 mm is about 1.2e13 pixels, far more than an int holds, so the limit has to be
        // checked before the size is converted.
        QTest::newRow("past int pixels") << QRectF(0, 0, 1e12, 1);
        QTest::newRow("just past") << QRectF(0, 0, 2800, 2800); // 33071 pixels a side, 4.4 GB
    }

    void outputBeyondTheAllocationLimit()
    {
        QFETCH(QRectF, rectangle);
        std::atomic<int> renders{0};
        StretchImageDefinition::setRenderHookForTesting([&](const QString &) { ++renders; });
        const StretchImageDefinition *vintage = shipped(ResourceFactory::Border, "vintage01.png");
        // Opened after the lookup above, so messages from loading the registry are not counted.
        LogCapture log;
        QVERIFY(vintage->image(rectangle, kResourceScale).isNull());
        QCOMPARE(log.countContaining(QStringLiteral("exceed the image allocation limit")), 1);
        QCOMPARE(renders.load(), 0);
        QCOMPARE(ResourceFactory::stretchImageCache().count(), 0);
        QCOMPARE(ResourceFactory::sourceImageCache().count(), 0); // not even the picture was read
    }

    void imageLargerThanTheLimitIsCachedAlone()
    {
        const StretchImageDefinition *vintage = shipped(ResourceFactory::Border, "vintage01.png");
        QVERIFY(!vintage->image(QRectF(0, 0, 10, 10), kResourceScale).isNull());
        QVERIFY(!vintage->image(QRectF(0, 0, 20, 10), kResourceScale).isNull());
        QCOMPARE(ResourceFactory::stretchImageCache().count(), 2);
        // 440 mm at 300 dpi: 5197 pixels a side, 108 MB
        const QImage large = vintage->image(QRectF(0, 0, 440, 440), kResourceScale);
        QVERIFY(large.sizeInBytes() > ResourceFactory::ImageCacheCost);
        // Storing the large picture pushed out both small ones.
        QCOMPARE(ResourceFactory::stretchImageCache().count(), 1);
        // The entry is charged with the limit and not with its real 108 MB. At its true cost it
        // would exceed the whole cache and could not be kept.
        QCOMPARE(ResourceFactory::stretchImageCache().totalCost(), ResourceFactory::ImageCacheCost);
        // The second request gets the stored picture, so the large one is not rendered each time.
        QCOMPARE(vintage->image(QRectF(0, 0, 440, 440), kResourceScale).cacheKey(), large.cacheKey());
    }

    // --- concurrency ------------------------------------------------------------------------

    void oneKeyRendersOnce()
    {
        const StretchImageDefinition *vintage = shipped(ResourceFactory::Border, "vintage02.png");
        std::atomic<int> renders{0};
        // The hook runs in whichever thread renders, so the counter has to be atomic.
        StretchImageDefinition::setRenderHookForTesting([&](const QString &) {
            ++renders;
            QThread::msleep(100); // the others arrive while this one renders
        });
        // Sized beforehand so that each thread writes only its own element and the list never
        // grows while they run.
        QList<qint64> keys(8);
        runTogether(
            8, [&](int i) { keys[i] = vintage->image(QRectF(0, 0, 60, 40), kResourceScale).cacheKey(); });
        QCOMPARE(renders.load(), 1);
        for (qint64 key : keys)
            QCOMPARE(key, keys.first());
        // The cacheKey() of a null image is 0, so eight failed requests would also have looked
        // equal.
        QVERIFY(keys.first() != 0);
        QCOMPARE(ResourceFactory::stretchImageCache().pendingKeyCount(), 0);
        QCOMPARE(ResourceFactory::sourceImageCache().count(), 1);
    }

    void differentKeysRenderInParallel()
    {
        const StretchImageDefinition *vintage = shipped(ResourceFactory::Border, "vintage03.png");
        std::atomic<int> inside{0};
        std::atomic<bool> overlapped{false};
        StretchImageDefinition::setRenderHookForTesting([&](const QString &) {
            // Never counted down, so a render that wakes late still sees 2 after the other has
            // finished.
            ++inside;
            // each render waits until the other one has begun as well
            QDeadlineTimer deadline(10000);
            // If renders were serialised, the first would wait here for a partner that cannot
            // start. The deadline turns that deadlock into a failed check after ten seconds.
            while (inside.load() < 2 && !deadline.hasExpired())
                QThread::usleep(200);
            if (inside.load() >= 2)
                overlapped = true;
        });
        QList<QImage> images(2);
        // The widths of 30 and 40 mm make two different keys: 354.3 and 472.4 pixels, rounded up
        // to 355 and 473.
        runTogether(
            2, [&](int i) { images[i] = vintage->image(QRectF(0, 0, 30 + 10 * i, 30), kResourceScale); });
        QVERIFY(overlapped.load());
        QCOMPARE(images[0].width(), 355);
        QCOMPARE(images[1].width(), 473);
        QCOMPARE(ResourceFactory::stretchImageCache().count(), 2);
    }

    // --- pixmaps and release ----------------------------------------------------------------

    void pixmapIsKept()
    {
        // init() does not empty this cache, and a pixmap from an earlier test could be found
        // instead of a new one.
        QPixmapCache::clear();
        const StretchImageDefinition *vintage = shipped(ResourceFactory::Border, "vintage04.png");
        const QPixmap first = vintage->pixmap(QRectF(0, 0, 40, 30), kResourceScale);
        QVERIFY(!first.isNull());
        QCOMPARE(first.size(), QSize(473, 355));
        const QPixmap again = vintage->pixmap(QRectF(5, 5, 40, 30), kResourceScale);
        // The same size at another position gives the same pixmap, as with images.
        QCOMPARE(again.cacheKey(), first.cacheKey());
        QPixmap cached;
        // Looks the pixmap up from outside by the text of the key, which fixes that text as the
        // name used in QPixmapCache.
        QVERIFY(QPixmapCache::find(
            StretchImageKey(vintage->cacheIdentity(), QRectF(0, 0, 40, 30), kResourceScale).text(), &cached));
        QCOMPARE(cached.cacheKey(), first.cacheKey());
    }

    void releaseClearsTheCachesAndInstanceLoadsAgain()
    {
        const StretchImageDefinition *vintage = shipped(ResourceFactory::Border, "vintage05.png");
        QVERIFY(!vintage->image(QRectF(0, 0, 20, 20), kResourceScale).isNull());
        QCOMPARE(ResourceFactory::stretchImageCache().count(), 1);
        QCOMPARE(ResourceFactory::sourceImageCache().count(), 1);
        // The definition fetched above belongs to the registry dropped here, so the pointer is not
        // used again.
        ResourceFactory::release();
        QCOMPARE(ResourceFactory::stretchImageCache().count(), 0);
        QCOMPARE(ResourceFactory::sourceImageCache().count(), 0);

        // Starts after the release, so it records only what loading the registry again reports.
        LogCapture log;
        ResourceFactory *factory = ResourceFactory::instance();
        // The exact numbers of shipped groups and definitions; they change when resources are
        // added or removed.
        QCOMPARE(factory->groups(ResourceFactory::Border).size(), 7);
        QCOMPARE(factory->groups(ResourceFactory::ShapePath).size(), 12);
        QCOMPARE(factory->groups(ResourceFactory::LineType).first().definitions.size(), 36);
        QVERIFY(factory->resource(ResourceFactory::Stencil, "stencil_17.png"));
        QCOMPARE(log.countContaining(QStringLiteral("DefinitionChecker(")), 0);
    }

    void concurrentFirstUseGetsOneRegistry()
    {
        // Without this the registry of earlier tests would be handed out and no thread would meet
        // the first use.
        ResourceFactory::release();
        QList<ResourceFactory *> seen(6);
        QList<int> counts(6);
        runTogether(6, [&](int i) {
            seen[i] = ResourceFactory::instance();
            // Read at once in the same thread: a registry published before it was fully loaded
            // could show fewer groups here.
            counts[i] = seen[i]->groups(ResourceFactory::Background).size();
        });
        // Compared after all threads have ended, because a failed QCOMPARE inside the lambda would
        // only leave the lambda and not the test.
        for (int i = 0; i < 6; ++i) {
            QCOMPARE(seen[i], seen.first());
            QCOMPARE(counts[i], 4);
        }
    }
};

// The .moc file is included after this line because the Q_OBJECT class is declared in a source
// file and not in a header.
VELMORA_TEST_MAIN(TestStretchImage)
#include "tst_stretchimage.moc"
