// The order job of a generated A4 book with two 3000 x 2000 JPEG photos per page, against the
// bare work in the same run: the same photos decoded at the same print sizes and drawn by a plain
// QPdfWriter at 300 dpi into the same page rectangles. Wall time, peak resident memory (for 10 and
// 100 pages) and file size; and, for a 100-sheet project, the longest stretch the GUI thread was
// busy while the job ran (the snapshot and the sheet reports included).
//
// A photo box of this benchmark decodes its photo at print size each time it paints and draws it
// bracketed by the tracking calls, as the image box graphics do. Real image boxes keep one decoded
// photo per print size, so with the two photos of this book the engine would write each photo
// only once and the job's own work would be hidden.
#include "cart/ZelPdfEngine.h"
#include "core/Storable.h"
#include "graphics/GraphicsScene.h"
#include "graphics/ItemGraphics.h"
#include "model/CoverSheet.h"
#include "model/DoublePageSheet.h"
#include "model/Layer.h"
#include "model/ModelClassFactory.h"
#include "model/PdfRenderPayload.h"
#include "model/PdfRenderRunner.h"
#include "model/Product.h"
#include "model/Project.h"
#include "model/Sheet.h"
#include "util/ImageHelper.h"

#include <QApplication>
#include <QBuffer>
#include <QDir>
#include <QDomDocument>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QImage>
#include <QMutex>
#include <QPainter>
#include <QPdfWriter>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QTimer>

#include <malloc.h>

#include <cmath>
#include <cstdio>
#include <memory>

#include "BenchSupport.h"

namespace {

constexpr int kPhotoWidth = 3000;
constexpr int kPhotoHeight = 2000;
constexpr double kTimeBar = 1.5;
constexpr double kSizeBar = 1.1;
constexpr long kMemoryAllowanceKiB = 64 * 1024;
constexpr qint64 kStallBarMs = 50;
constexpr int kRounds = 2;
const QSizeF kPage(210, 297);
// The two photo boxes of every page, in page millimetres.
const QRectF kBoxes[] = {QRectF(15, 15, 180, 120), QRectF(15, 150, 180, 120)};

QMutex g_bytesMutex;
QHash<QString, QByteArray> g_photoBytes;

QByteArray photoBytes(const QString &path)
{
    QMutexLocker lock(&g_bytesMutex);
    return g_photoBytes.value(path);
}

QSize printSize(const QSizeF &millimetres)
{
    return QSize(qRound(millimetres.width() * 300 / 25.4), qRound(millimetres.height() * 300 / 25.4));
}

} // namespace

// A photo box of the benchmark: decodes its photo at print size whenever it paints.
class BenchPhotoItem : public Item
{
    Q_OBJECT

public:
    QString photo;

    QGraphicsItem *createGraphics(GraphicsScene *scene) override;
    void initFromNode(const QDomElement &element, SaveMode mode) override
    {
        photo = element.attribute(QStringLiteral("benchPhoto"));
        Item::initFromNode(element, mode);
    }
    void saveToNode(XmlElement &element, SaveMode mode) override
    {
        element.setAttribute(QStringLiteral("benchPhoto"), photo);
        Item::saveToNode(element, mode);
    }
};

namespace {

class BenchPhotoGraphics : public ItemGraphics
{
public:
    BenchPhotoGraphics(BenchPhotoItem *item, GraphicsScene *scene) : ItemGraphics(item, scene), mScene(scene)
    {
    }

    void paint(QPainter *painter, const QStyleOptionGraphicsItem *, QWidget *) override
    {
        auto *box = static_cast<BenchPhotoItem *>(item());
        if (!box)
            return;
        PdfRenderInfo *info = mScene ? mScene->pdfRenderInfo() : nullptr;
        if (info && !info->currentSourceRect.isNull() &&
            !sceneBoundingRect().intersects(info->currentSourceRect))
            return;
        // Print size in the order PDF, the painter's own scale elsewhere (thumbnails).
        const QRectF device = painter->transform().mapRect(boundingRect());
        const QSize size =
            info ? printSize(boundingRect().size()) : device.size().toSize().expandedTo(QSize(1, 1));
        const QImage image = ImageHelper::readScaledImage(photoBytes(box->photo), size);
        ZelPdfEngine *engine = ZelPdfEngine::fromPainter(painter);
        if (engine)
            engine->startImageOptimizationTracking(true);
        painter->drawImage(boundingRect(), image);
        if (engine)
            engine->endImageOptimizationTracking();
    }

private:
    GraphicsScene *mScene;
};

} // namespace

QGraphicsItem *BenchPhotoItem::createGraphics(GraphicsScene *scene)
{
    return new BenchPhotoGraphics(this, scene);
}

namespace {

QByteArray generatedJpeg(int seed)
{
    QImage image(kPhotoWidth, kPhotoHeight, QImage::Format_RGB32);
    QRandomGenerator random(seed);
    for (int y = 0; y < kPhotoHeight; ++y) {
        auto *line = reinterpret_cast<quint32 *>(image.scanLine(y));
        for (int x = 0; x < kPhotoWidth; ++x) {
            const quint32 n = random.generate();
            line[x] = 0xff000000u | ((((x >> 3) + seed * 40 + (n & 0x1f)) & 0xff) << 16) |
                      ((((y >> 3) + ((n >> 8) & 0x1f)) & 0xff) << 8) |
                      ((((x + y) >> 4) + ((n >> 16) & 0x1f)) & 0xff);
        }
    }
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "JPEG", 85);
    return bytes;
}

// The two photos, written once into the bench data folder and held in memory.
QStringList photoFiles()
{
    const QString folder = QStringLiteral(VELMORA_BENCH_DATA_DIR) + QStringLiteral("/orderpdf");
    QDir().mkpath(folder);
    QStringList files;
    for (int i = 0; i < 2; ++i) {
        const QString path = folder + QStringLiteral("/photo_%1.jpg").arg(i);
        if (!QFileInfo::exists(path)) {
            QFile file(path);
            if (file.open(QIODevice::WriteOnly))
                file.write(generatedJpeg(i + 1));
        }
        QFile file(path);
        if (file.open(QIODevice::ReadOnly)) {
            QMutexLocker lock(&g_bytesMutex);
            g_photoBytes.insert(path, file.readAll());
        }
        files << path;
    }
    return files;
}

std::unique_ptr<Product> bookProduct()
{
    const QString xml = QStringLiteral(
        R"(<product id="bench" productgroup="g" marketingType="books" type="book" sort="1001">)"
        R"(<price><baseprice>10@CHF;10@EUR</baseprice></price><attributes/><sheets>)"
        R"(<sheet type="cover"><dimensions><width>430</width><height>303</height><cropbox><left>10</left>)"
        R"(<top>3</top><width>410</width><height>297</height></cropbox></dimensions><cover>)"
        R"(<basespinewidth>5</basespinewidth></cover></sheet><sheet type="page"><dimensions><width>216</width>)"
        R"(<height>303</height><cropbox><left>3</left><top>3</top><width>210</width><height>297</height>)"
        R"(</cropbox></dimensions><page><default>20</default><min>20</min><max>400</max><step>2</step>)"
        R"(<stepprice>1@CHF;1@EUR</stepprice></page></sheet></sheets></product>)");
    QDomDocument document;
    Storable::parseDocument(xml.toUtf8(), &document);
    return std::make_unique<Product>(document.documentElement(), QStringLiteral("bench"));
}

// A book of `spreads` double pages of A4 pages (no bleed), two photo boxes per page.
void buildBook(Project &project, int spreads, const QStringList &photos)
{
    auto *cover = new CoverSheet;
    cover->initializeCover(QSizeF(430, 303), QRectF(10, 3, 410, 297), 5);
    project.addSheet(cover);
    for (int s = 0; s < spreads; ++s) {
        auto *spread = new DoublePageSheet;
        // Crop width 420: each page is the spread's width less half of it, 210 mm.
        spread->initialize(Sheet::DoublePage, QSizeF(420, 297), QRectF(0, 0, 420, 297));
        for (int page = 0; page < 2; ++page) {
            for (int b = 0; b < 2; ++b) {
                auto *box = new BenchPhotoItem;
                box->initialize(kBoxes[b].topLeft() + QPointF(page * 210, 0), kBoxes[b].size());
                box->photo = photos.at(b);
                spread->contentLayer()->addItem(box);
            }
        }
        project.addSheet(spread);
    }
}

struct Run
{
    double ms = 0;
    long peakKiB = 0;
    qint64 bytes = 0;
    qint64 longestStallMs = 0;
    double snapshotMs = 0;
    // The longest stretch once the job had started (the sheet reports and the completion).
    qint64 runningStallMs = 0;
    bool ok = false;
};

// The faster round's time, the higher memory peak; both rounds must have succeeded.
Run keepFaster(const Run &a, const Run &b)
{
    Run kept = a.ms <= b.ms ? a : b;
    kept.peakKiB = qMax(a.peakKiB, b.peakKiB);
    kept.ok = a.ok && b.ok;
    return kept;
}

void startMeasuring()
{
    malloc_trim(0);
    bench::resetPeak();
}

// The plain writer: the same photos at the same print sizes into the same rectangles.
Run runBaseline(const QString &path, int pages, const QStringList &photos)
{
    Run run;
    startMeasuring();
    const long start = bench::statusKiB("VmRSS:");
    QElapsedTimer timer;
    timer.start();
    {
        QPdfWriter writer(path);
        writer.setResolution(300);
        writer.setPageMargins(QMarginsF(0, 0, 0, 0), QPageLayout::Millimeter);
        writer.setPdfVersion(QPagedPaintDevice::PdfVersion_1_6);
        writer.setPageSize(QPageSize(kPage, QPageSize::Millimeter, QString(), QPageSize::FuzzyMatch));
        QPainter painter(&writer);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setRenderHint(QPainter::SmoothPixmapTransform);
        const double scale = 300 / 25.4;
        for (int page = 0; page < pages; ++page) {
            if (page > 0)
                writer.newPage();
            for (int b = 0; b < 2; ++b) {
                const QImage image =
                    ImageHelper::readScaledImage(photoBytes(photos.at(b)), printSize(kBoxes[b].size()));
                const QRectF r = kBoxes[b];
                painter.drawImage(QRectF(r.x() * scale, r.y() * scale, r.width() * scale, r.height() * scale),
                                  image);
            }
        }
        run.ok = painter.end();
    }
    run.ms = bench::ms(timer);
    run.peakKiB = bench::statusKiB("VmHWM:") - start;
    run.bytes = QFileInfo(path).size();
    return run;
}

// The order job of a book with `pages` content pages, through the runner.
Run runOrderJob(const QString &folder, int pages, const QStringList &photos, Product *product)
{
    Run run;
    auto project = std::make_unique<Project>();
    project->setProduct(product);
    buildBook(*project, pages / 2, photos);
    QDir().mkpath(folder);

    PdfRenderInfo info = makeOrderRenderInfo(project.get());
    info.outputFolder = folder;
    info.thumbnailSize = QSizeF(120, 120);
    PdfRenderPayload payload;
    payload.info = info;

    startMeasuring();
    const long start = bench::statusKiB("VmRSS:");
    QElapsedTimer clock;
    qint64 last = 0;
    QTimer ticker;
    ticker.setInterval(1);
    QObject::connect(&ticker, &QTimer::timeout, [&] {
        const qint64 now = clock.elapsed();
        run.runningStallMs = qMax(run.runningStallMs, now - last);
        last = now;
    });
    QElapsedTimer timer;
    timer.start();
    clock.start();
    ticker.start();
    PdfRenderRunner *runner = project->startPdfRender(payload);
    run.snapshotMs = bench::ms(timer);
    last = clock.elapsed();
    QEventLoop loop;
    PdfRenderPayload finished;
    int sheets = 0;
    QObject::connect(runner, &PdfRenderRunner::notifySheetRendered,
                     [&](Sheet *, const QImage &) { ++sheets; });
    QObject::connect(runner, &PdfRenderRunner::notifyFinished, &loop, [&](const PdfRenderPayload &done) {
        finished = done;
        loop.quit();
    });
    loop.exec();
    run.ms = bench::ms(timer);
    ticker.stop();
    run.runningStallMs = qMax(run.runningStallMs, clock.elapsed() - last);
    run.longestStallMs = qMax(qint64(std::ceil(run.snapshotMs)), run.runningStallMs);
    run.peakKiB = bench::statusKiB("VmHWM:") - start;
    run.bytes = finished.info.contentFile.size;
    run.ok = finished.info.result == 0 && sheets == pages / 2 + 1;
    project.reset();
    return run;
}

} // namespace

int main(int argc, char *argv[])
{
    QTemporaryDir root(QDir::currentPath() + QStringLiteral("/bench-orderpdf-XXXXXX"));
    if (!root.isValid())
        return 1;
    for (const char *sub : {"home", "config", "data", "cache", "tmp"})
        QDir().mkpath(root.filePath(QString::fromLatin1(sub)));
    qputenv("HOME", QFile::encodeName(root.filePath("home")));
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(root.filePath("config")));
    qputenv("XDG_DATA_HOME", QFile::encodeName(root.filePath("data")));
    qputenv("XDG_CACHE_HOME", QFile::encodeName(root.filePath("cache")));
    qputenv("TMPDIR", QFile::encodeName(root.filePath("tmp")));

    ImageHelper::applyImageAllocationLimit();
    QApplication app(argc, argv);
    QCoreApplication::setOrganizationName(QStringLiteral("Velmora"));
    QCoreApplication::setApplicationName(QStringLiteral("Velmora"));
    ModelClassFactory::registerClasses();
    Storable::registerClass<BenchPhotoItem>();
    qSetMessagePattern(QStringLiteral("%{if-warning}%{message}%{endif}%{if-critical}%{message}%{endif}"));

    const QStringList photos = photoFiles();
    std::unique_ptr<Product> product = bookProduct();
    bool passed = photos.size() == 2 && !photoBytes(photos.at(0)).isEmpty();

    std::printf("order_pdf: A4 book, 2 photos of %dx%d per page drawn at 300 dpi\n", kPhotoWidth,
                kPhotoHeight);
    for (int pages : {10, 100}) {
        // Two rounds, each the plain writer and then the job, so that a change in the load of a
        // shared machine falls on both: the faster time of each, the higher memory peak of each.
        Run base;
        Run job;
        for (int round = 0; round < kRounds; ++round) {
            const Run b =
                runBaseline(root.filePath(QStringLiteral("plain-%1.pdf").arg(pages)), pages, photos);
            const Run j = runOrderJob(root.filePath(QStringLiteral("order-%1").arg(pages)), pages, photos,
                                      product.get());
            base = round == 0 ? b : keepFaster(base, b);
            job = round == 0 ? j : keepFaster(job, j);
        }
        const double ratio = job.ms / base.ms;
        const double sizeRatio = double(job.bytes) / double(base.bytes);
        const bool timeOk = pages < 100 || ratio <= kTimeBar;
        const bool memoryOk = job.peakKiB <= base.peakKiB + kMemoryAllowanceKiB;
        const bool sizeOk = sizeRatio <= kSizeBar;
        std::printf("  %d pages: order job %.0f ms, plain writer %.0f ms, ratio %.3f%s\n", pages, job.ms,
                    base.ms, ratio, pages < 100 ? "" : " (bar 1.5)");
        std::printf("    peak memory above the start: job %.1f MB, plain writer %.1f MB (bar +64 MB)\n",
                    job.peakKiB / 1024.0, base.peakKiB / 1024.0);
        std::printf("    content file %.1f MB, plain file %.1f MB, ratio %.3f (bar 1.1)\n", job.bytes / 1e6,
                    base.bytes / 1e6, sizeRatio);
        passed = passed && base.ok && job.ok && timeOk && memoryOk && sizeOk;
    }

    // The snapshot alone, of the 100-sheet project.
    {
        Project project;
        project.setProduct(product.get());
        buildBook(project, 99, photos);
        std::vector<double> times;
        for (int i = 0; i < 5; ++i) {
            Project *snapshot = nullptr;
            times.push_back(bench::ms([&] { snapshot = project.createSnapshot(); }));
            delete snapshot;
        }
        std::printf("  100 sheets: snapshot %.1f ms (median of 5)\n", bench::median(times));
    }

    // The GUI thread while a 100-sheet job runs: the snapshot and every sheet report.
    const Run stall = runOrderJob(root.filePath(QStringLiteral("order-stall")), 198, photos, product.get());
    std::printf("  100 sheets: snapshot and start %.1f ms, longest GUI-thread stretch while it ran %lld ms, "
                "longest of both %lld ms (bar %lld)\n",
                stall.snapshotMs, static_cast<long long>(stall.runningStallMs),
                static_cast<long long>(stall.longestStallMs), static_cast<long long>(kStallBarMs));
    passed = passed && stall.ok && stall.longestStallMs <= kStallBarMs;
    std::printf("%s\n", passed ? "PASS" : "FAIL");
    return passed ? 0 : 1;
}

#include "bench_orderpdf.moc"
