// The page overview of a photo book of 100 pages (a cover and 50 double pages) holding 500
// distinct 1200 x 900 JPEGs, saved and opened again from its project file, shown in an editor
// view of 1600 x 1000 in mode 0, in the program's own style and style sheet:
// (1) show: from building the view until every image box in the viewport is painted from a
// pixmap of its exact size (no indicator, loads idle), the viewport grabbed into a QImage;
// (2) scroll: top to bottom in quarter-viewport steps, each a synchronous repaint and one hover
// move over a tile, a cold and a warm pass, per-frame median and 95th percentile. The warm pass
// starts once the loads of the cold pass are idle, so that every tile it shows was seen and
// loaded before.
// Baseline in the same run: the same photos decoded by the image pipeline at the pixel sizes
// the tiles asked for and drawn clipped at the same device rectangles into a QImage of the
// viewport (first screen with decoding, warm frames from the decoded images). Also the resident
// memory growth after the full scroll against three times all thumbnails at tile size.
#include "core/AsyncQueueManager.h"
#include "core/DbFile.h"
#include "graphics/DrawingView.h"
#include "graphics/GraphicsScene.h"
#include "graphics/ImageItemGraphics.h"
#include "gui/ApplicationStyleLoader.h"
#include "gui/WidgetStyles.h"
#include "model/Document.h"
#include "model/DoublePageSheet.h"
#include "model/ImageItem.h"
#include "model/Item.h"
#include "model/Layer.h"
#include "model/ModelClassFactory.h"
#include "model/ProductManager.h"
#include "model/Project.h"
#include "model/Sheet.h"
#include "util/CacheKey.h"
#include "util/ImageCache.h"
#include "util/ImageHelper.h"
#include "util/ImageManager.h"

#include <QApplication>
#include <QMouseEvent>
#include <QMutex>
#include <QPainter>
#include <QScrollBar>

#include <algorithm>
#include <cstdio>
#include <memory>
#include <vector>

#include "BenchSupport.h"
#include "BookSupport.h"

namespace {

constexpr int kDoublePages = 50;
constexpr int kBoxesPerSheet = 10;
const QSize kViewSize(1600, 1000);

double percentile95(std::vector<double> values)
{
    if (values.empty())
        return 0;
    std::sort(values.begin(), values.end());
    return values[std::min(values.size() - 1, size_t(double(values.size()) * 0.95))];
}

// A box shown in the viewport: its photo, the device rectangle and its size there in pixels.
struct Shown
{
    QString hash;
    QRect device;
    QSize pixels;
};

// The pixel size at which the image pipeline was last asked for each photo (any thread).
QMutex requestedMutex;
QHash<QString, QSize> requestedSizes;

void recordRequest(const CacheKey &key)
{
    QMutexLocker lock(&requestedMutex);
    requestedSizes.insert(key.hash(), key.size());
}

// The size the tiles asked for, else the box's device size.
QSize requestedSize(const Shown &box)
{
    QMutexLocker lock(&requestedMutex);
    return requestedSizes.value(box.hash, box.pixels);
}

bool loadsIdle(const QList<ImageItem *> &boxes)
{
    const AsyncQueueManager *queues = AsyncQueueManager::instance();
    if (!queues->runningRunners().isEmpty() || !queues->normalQueue().isEmpty() ||
        !queues->privateQueue().isEmpty())
        return false;
    for (ImageItem *box : boxes) {
        if (box->progressShown())
            return false;
    }
    return true;
}

QList<Shown> shownBoxes(DrawingView &view, const QList<ImageItem *> &boxes)
{
    QList<Shown> shown;
    const QRect viewport = view.viewport()->rect();
    for (ImageItem *box : boxes) {
        auto *graphics = dynamic_cast<QGraphicsItem *>(box->graphics(view.graphicsScene()));
        if (!graphics || !graphics->isVisible() || !graphics->scene())
            continue;
        const QRect device =
            view.mapFromScene(graphics->mapToScene(QRectF(QPointF(0, 0), box->size()))).boundingRect();
        if (!device.intersects(viewport))
            continue;
        shown.append({box->effectiveImageHash(), device, device.size()});
    }
    return shown;
}

// Paints until no box in the viewport shows its indicator and two grabs in a row agree.
QImage settle(DrawingView &view, const QList<ImageItem *> &boxes, bool &complete)
{
    QImage grab;
    QElapsedTimer limit;
    limit.start();
    while (limit.elapsed() < 120000) {
        grab = view.viewport()->grab().toImage();
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
        bool busy = false;
        for (ImageItem *box : boxes) {
            if (box->progressShown())
                busy = true;
        }
        if (!busy) {
            const QImage again = view.viewport()->grab().toImage();
            bool still = true;
            for (ImageItem *box : boxes)
                still = still && !box->progressShown();
            if (still) {
                complete = true;
                return again;
            }
        }
    }
    complete = false;
    return grab;
}

// `opacity` below 1 makes keys that nothing cached yet, so that the photos are decoded anew.
QImage baselineFrame(const ImageManager *manager, const QList<Shown> &shown, const QSize &size,
                     double opacity = 1.0)
{
    QImage frame(size, QImage::Format_ARGB32_Premultiplied);
    frame.fill(QColor(113, 113, 113));
    QPainter painter(&frame);
    for (const Shown &box : shown) {
        const QImage photo = manager->image(CacheKey(box.hash, requestedSize(box), QRect(), opacity));
        painter.save();
        painter.setClipRect(box.device);
        painter.drawImage(box.device, photo);
        painter.restore();
    }
    return frame;
}

void hoverOver(DrawingView &view)
{
    const QPoint at(view.viewport()->width() / 3, view.viewport()->height() / 3);
    QMouseEvent move(QEvent::MouseMove, QPointF(at), view.viewport()->mapToGlobal(QPointF(at)), Qt::NoButton,
                     Qt::NoButton, Qt::NoModifier);
    QCoreApplication::sendEvent(view.viewport(), &move);
}

} // namespace

int main(int argc, char *argv[])
{
    QTemporaryDir root(QDir::currentPath() + QStringLiteral("/bench-overviewtiles-XXXXXX"));
    if (!root.isValid())
        return 2;
    bench::useFoldersBelow(root);
    QApplication app(argc, argv);
    bench::nameApplication();
    ModelClassFactory::registerClasses();
    ApplicationStyleLoader::registerSettingsHook();
    ImageManager::registerProjectFileHooks();
    ImageHelper::applyImageAllocationLimit();
    ProductManager::instance()->loadProducts();
    Product *product = ProductManager::instance()->product(QStringLiteral("Premium_A4_Portrait"));
    if (!product) {
        std::fprintf(stderr, "no catalogue product\n");
        return 2;
    }
    const QString bookPath = root.filePath(QStringLiteral("book.velmora"));
    QString error;
    {
        Project project;
        if (!project.createFile(error)) {
            std::fprintf(stderr, "no project file: %s\n", qPrintable(error));
            return 2;
        }
        const bench::BookSheets book = bench::startBook(project, product, kDoublePages);
        const QByteArray jpeg = bench::smoothNoiseJpeg(1200, 900, 11);
        for (int s = 0; s < kDoublePages; ++s) {
            DoublePageSheet *sheet = book.spreads.at(s);
            for (int b = 0; b < kBoxesPerSheet; ++b) {
                const QRectF rect(10 + (b % 5) * 82, 40 + (b / 5) * 120, 76, 57);
                if (bench::addPhotoBox(project, sheet, rect, bench::jpegVariant(jpeg, s * kBoxesPerSheet + b))
                        .isEmpty()) {
                    std::fprintf(stderr, "photo not registered\n");
                    return 2;
                }
            }
        }
        bench::finishBook(project, book);
        if (!project.saveAs(bookPath, error)) {
            std::fprintf(stderr, "project not saved: %s\n", qPrintable(error));
            return 2;
        }
    }
    // Opened from its file, in a process that has decoded none of its photos.
    std::unique_ptr<Document> opened(Document::createFromFile(bookPath, error));
    Project *book = opened ? opened->asProject() : nullptr;
    if (!book) {
        std::fprintf(stderr, "project not opened: %s\n", qPrintable(error));
        return 2;
    }
    ImageCache::instance().clear();
    QList<ImageItem *> boxes;
    for (Sheet *sheet : book->sheets()) {
        for (Item *item : sheet->itemsOfClass(QStringLiteral("ImageItem")))
            boxes.append(static_cast<ImageItem *>(item));
    }
    if (boxes.size() != kDoublePages * kBoxesPerSheet) {
        std::fprintf(stderr, "opened book holds %lld boxes\n", static_cast<long long>(boxes.size()));
        return 2;
    }
    ImageManager::setImageRequestHookForTesting(recordRequest);
    Project &project = *book;

    // (1) show.
    bool shownComplete = false;
    QElapsedTimer showClock;
    showClock.start();
    auto view = std::make_unique<DrawingView>(&project);
    view->graphicsScene()->setDisplayMode(GraphicsScene::OverviewMode, true);
    // Styled as the program's window styles it.
    applyFusionStyle(view.get());
    applyStyleSheet(view.get());
    view->resize(kViewSize);
    view->show();
    const QImage firstScreen = settle(*view, boxes, shownComplete);
    const double show = bench::ms(showClock);
    Q_UNUSED(firstScreen);
    const QList<Shown> firstShown = shownBoxes(*view, boxes);
    const QSize viewport = view->viewport()->size();
    const double showBase =
        bench::ms([&] { baselineFrame(project.imageManager(), firstShown, viewport, 0.999); });

    // (2) scroll: cold, then warm.
    const long rssBefore = bench::statusKiB("VmRSS:");
    QScrollBar *bar = view->verticalScrollBar();
    std::vector<double> cold;
    std::vector<double> warm;
    std::vector<double> baseWarm;
    QList<QList<Shown>> frames;
    bool warmComplete = false;
    for (int pass = 0; pass < 2; ++pass) {
        if (pass == 1) {
            QElapsedTimer limit;
            limit.start();
            while (!loadsIdle(boxes) && limit.elapsed() < 120000)
                QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
            warmComplete = loadsIdle(boxes);
        }
        bar->setValue(0);
        QCoreApplication::processEvents();
        const int step = std::max(1, view->viewport()->height() / 4);
        for (int value = 0;; value += step) {
            bar->setValue(std::min(value, bar->maximum()));
            const double frame = bench::ms([&] {
                view->viewport()->repaint();
                hoverOver(*view);
            });
            (pass == 0 ? cold : warm).push_back(frame);
            if (pass == 0)
                frames.append(shownBoxes(*view, boxes));
            QCoreApplication::processEvents();
            if (value >= bar->maximum())
                break;
        }
    }
    const long rssAfter = bench::statusKiB("VmRSS:");
    // Warm baseline frames from the decoded images.
    for (const QList<Shown> &frame : std::as_const(frames))
        baselineFrame(project.imageManager(), frame, viewport);
    for (const QList<Shown> &frame : std::as_const(frames))
        baseWarm.push_back(bench::ms([&] { baselineFrame(project.imageManager(), frame, viewport); }));
    qint64 thumbnailBytes = 0;
    {
        const QList<Shown> all = [&] {
            QList<Shown> list;
            for (const QList<Shown> &frame : std::as_const(frames))
                list += frame;
            return list;
        }();
        QHash<QString, qint64> perPhoto;
        for (const Shown &box : all)
            perPhoto.insert(box.hash, qint64(box.pixels.width()) * box.pixels.height() * 4);
        for (qint64 bytes : std::as_const(perPhoto))
            thumbnailBytes += bytes;
    }
    const double warmP95 = percentile95(warm);
    const double baseMedian = bench::median(baseWarm);
    const double growthKiB = double(rssAfter - rssBefore);
    std::printf(
        "photo book: cover + %d double pages, %d photos 1200x900; view %dx%d, first screen %lld boxes; "
        "complete: %s; loads idle before the warm pass: %s\n",
        kDoublePages, int(boxes.size()), kViewSize.width(), kViewSize.height(),
        static_cast<long long>(firstShown.size()), shownComplete ? "yes" : "NO", warmComplete ? "yes" : "NO");
    std::printf("show %.1f ms, baseline (decode + draw) %.1f ms, ratio %.2f (bar 2): %s\n", show, showBase,
                show / showBase, show <= 2 * showBase ? "within" : "ABOVE");
    std::printf("scroll %zu frames: cold median %.2f ms p95 %.2f ms; warm median %.2f ms p95 %.2f ms; "
                "baseline frame median %.2f ms; warm p95 / baseline %.2f (bar 3): %s\n",
                warm.size(), bench::median(cold), percentile95(cold), bench::median(warm), warmP95,
                baseMedian, warmP95 / baseMedian, warmP95 <= 3 * baseMedian ? "within" : "ABOVE");
    std::printf("resident memory growth over the scroll %.0f KiB, bar 3 x thumbnails %.0f KiB: %s\n",
                growthKiB, 3.0 * double(thumbnailBytes) / 1024.0,
                growthKiB <= 3.0 * double(thumbnailBytes) / 1024.0 ? "within" : "ABOVE");
    view.reset();
    ImageManager::setImageRequestHookForTesting({});
    return shownComplete && warmComplete ? 0 : 1;
}
