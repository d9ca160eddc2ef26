// The image detail overlay and the open-spine cover preview.
//
// (1) A grid of 200 generated 12-megapixel JPEGs with the overlay open on the first: 20 steps to
// the next photo at 30 ms intervals. Bar: after the burst exactly one load of the shown photo and
// two preloads (requests and box-size decodes counted), the GUI thread never busy for more than
// 50 ms from the first step until the last photo is shown and its neighbours are cached.
// (2) The cover of a 100-page book of product type 27 (text boxes on its cover sheets): the
// composition on a worker against the same run's baseline of two `createThumbnail` renders of the
// same snapshot at 3840 x 2160, held together (bars: time at most 1.2 x, as medians of the
// worker's CPU time, which other processes on the machine do not inflate; peak memory at most
// 1.3 x); then the overlay composing it behind its spinner (bar: GUI thread busy at most 50 ms).
#include "StallProbe.h"

#include "ProductFixture.h"

#include "core/UserDefault.h"
#include "graphics/AutoScrollGraphicsView.h"
#include "graphics/GraphicsScene.h"
#include "graphics/GridGraphics.h"
#include "graphics/GridGraphicsDelegate.h"
#include "gui/ApplicationStyleLoader.h"
#include "gui/DocumentManager.h"
#include "gui/EmptyHelpWidget.h"
#include "gui/ImageDetailContentWidget.h"
#include "gui/ImageDetailOverlayWidget.h"
#include "gui/LinkPixmapGridItem.h"
#include "gui/MainWindow.h"
#include "gui/SignatureCoverPreviewOverlayWidget.h"
#include "model/AttributeValueKey.h"
#include "model/Layer.h"
#include "model/ModelClassFactory.h"
#include "model/ProductAttributeKey.h"
#include "model/ProductManager.h"
#include "model/Project.h"
#include "model/Sheet.h"
#include "model/SheetThumbnailPainter.h"
#include "model/TextItem.h"
#include "services/GoogleAnalyticsManager.h"
#include "util/AnimationTiming.h"
#include "util/ImageCache.h"
#include "util/ImageHelper.h"
#include "util/ImageManager.h"

#include <QApplication>
#include <QGraphicsScene>
#include <QMutex>
#include <QThread>
#include <QtTest>

#include <malloc.h>

#include <atomic>
#include <cstdio>
#include <memory>
#include <vector>

#include "BenchSupport.h"

namespace {

constexpr int kPhotos = 200;
constexpr int kSteps = 20;
constexpr int kStepIntervalMs = 30;
constexpr int kBusyBarMs = 50;
constexpr int kPages = 100;
constexpr int kRuns = 9;
constexpr double kTimeBar = 1.2;
constexpr double kMemoryBar = 1.3;

class PhotoDelegate : public GridGraphicsDelegate
{
public:
    std::function<GridDelegateItem *(int)> make;
    int count = 0;
    int numberOfItems() override { return count; }
    GridDelegateItem *itemForIndex(int index, bool *) override { return make(index); }
};

// The event loop turns with a rest of 1 ms, leaving the cores to the decoding and composing.
bool waitFor(const std::function<bool()> &done)
{
    return bench::waitFor(done, 120000, 1);
}

// One run of work on a thread of its own: its wall-clock time and the thread's CPU time in ms (the
// CPU time is what the work costs, whatever else the machine runs), and the peak growth of the
// resident memory in KiB while it ran.
struct WorkerRun
{
    double wallMs = 0;
    double cpuMs = 0;
    long peakKiB = 0;
};

WorkerRun onWorker(const std::function<void()> &work)
{
    const long before = bench::statusKiB("VmRSS:");
    bench::resetPeak();
    WorkerRun run;
    QThread *thread = QThread::create([&] {
        const qint64 cpuStart = velmora::test::threadCpuTimeNs();
        run.wallMs = bench::ms(work);
        run.cpuMs = double(velmora::test::threadCpuTimeNs() - cpuStart) / 1e6;
    });
    thread->start();
    thread->wait();
    delete thread;
    run.peakKiB = bench::statusKiB("VmHWM:") - before;
    return run;
}

int benchGridSteps(MainWindow &window)
{
    QTemporaryDir photos;
    bool ok = true;
    const QStringList files = bench::photoFiles(photos.path(), kPhotos, 4000, 3000, 7, ok);
    if (!ok)
        return 2;

    auto product = velmora::test::makeProductOfKind(1);
    Project project;
    QString error;
    project.createFile(error);
    project.setProduct(product.get());
    PhotoDelegate delegate;
    AutoScrollGraphicsView view;
    QGraphicsScene scene;
    view.setScene(&scene);
    view.resize(310, 700);
    view.show();
    auto *grid = new GridGraphics(&view, &delegate);
    scene.addItem(grid);
    QList<LinkInformation> links;
    for (const QString &file : files) {
        LinkInformation link;
        link.url = QUrl::fromLocalFile(file);
        link.thumbnailUrl = link.url;
        link.size = QSize(4000, 3000);
        links << link;
    }
    delegate.count = kPhotos;
    delegate.make = [&](int index) -> GridDelegateItem * {
        return new LinkPixmapGridItem(index, grid, &project, false, 0, links.at(index));
    };
    grid->reloadData(false);
    if (!waitFor([&] { return grid->containers().size() == kPhotos && grid->columns() > 0; }))
        return 3;

    ImageDetailOverlayWidget *viewer = window.imageDetailOverlay();
    QMutex mutex;
    int boxDecodes = 0;
    qint64 lastDecodeMs = 0;
    QElapsedTimer clock;
    clock.start();
    const QSize box = [&] {
        viewer->setGeometry(viewer->parentWidget()->rect());
        return viewer->fittedContentSize();
    }();
    ImageHelper::setReaderCallHookForTesting([&](const ImageHelper::ReaderCall &call) {
        if (call.kind == ImageHelper::ReaderCall::HeaderProbe)
            return;
        QMutexLocker lock(&mutex);
        lastDecodeMs = clock.elapsed();
        if (call.scaledSize.width() >= box.width() / 2)
            ++boxDecodes;
    });
    int loads = 0;
    int preloads = 0;
    ImageDetailContentWidget::setLoadObserverForTesting(
        [&](const LinkPixmapLoadPayload &, bool force) { ++(force ? preloads : loads); });
    auto quiet = [&] {
        QMutexLocker lock(&mutex);
        return clock.elapsed() - lastDecodeMs > 800;
    };

    grid->selectIndexes({0});
    window.toggleImageDetail(QPointer<Project>(&project), QPointer<GridGraphics>(grid), links.at(0));
    if (!waitFor([&] {
            return viewer->isGridConnected() && viewer->content()->pixmapSize().isValid() && quiet();
        }))
        return 4;

    {
        QMutexLocker lock(&mutex);
        boxDecodes = 0;
    }
    loads = 0;
    preloads = 0;
    velmora::test::StallProbe probe;
    bench::LoopGapMeter gaps;
    probe.start();
    gaps.start();
    QElapsedTimer burst;
    burst.start();
    for (int step = 0; step < kSteps; ++step) {
        viewer->showNext();
        QTest::qWait(kStepIntervalMs);
    }
    const double burstMs = bench::ms(burst);
    if (!waitFor([&] {
            return viewer->url() == links.at(kSteps).url && viewer->content()->pixmapSize().isValid() &&
                   !viewer->content()->isWaitingForLoad() && quiet();
        }))
        return 5;
    const double settledMs = bench::ms(burst);
    probe.stop();
    gaps.stop();
    ImageHelper::setReaderCallHookForTesting({});
    ImageDetailContentWidget::setLoadObserverForTesting({});

    std::printf("image detail overlay, %d photos of 4000x3000, box %dx%d, %d steps every %d ms\n", kPhotos,
                box.width(), box.height(), kSteps, kStepIntervalMs);
    std::printf("  burst %.0f ms, last photo shown and neighbours cached after %.0f ms\n", burstMs,
                settledMs);
    std::printf("  after the burst: %d load(s), %d preload(s), %d box-size decode(s)   bar: 1, 2, 3   %s\n",
                loads, preloads, boxDecodes, loads == 1 && preloads == 2 && boxDecodes == 3 ? "ok" : "FAIL");
    std::printf("  GUI thread: longest busy %lld ms, longest gap %lld ms (1 ms meter %lld ms)   bar: busy %d "
                "ms   %s\n",
                probe.longestBusyMs(), probe.longestGapMs(), gaps.longestGapMs(), kBusyBarMs,
                probe.longestBusyMs() <= kBusyBarMs ? "ok" : "FAIL");
    const bool passed = loads == 1 && preloads == 2 && boxDecodes == 3 && probe.longestBusyMs() <= kBusyBarMs;

    viewer->animateVisibility(false);
    waitFor([&] { return !viewer->isVisible(); });
    scene.removeItem(grid);
    delete grid;
    ImageCache::instance().clear();
    return passed ? 0 : 1;
}

int benchCover()
{
    // A catalogue product: a snapshot reads only projects of known products.
    Product *product = ProductManager::instance()->product(QStringLiteral("Signature_Flat_A4_Landscape"));
    if (!product || product->productType() != Product::ProductType::SignatureFlat) {
        std::printf("  no open-spine product in the catalogue\n");
        return 2;
    }
    Project project;
    project.setProduct(product);
    for (int i = 0; i < kPages; ++i) {
        auto *sheet = new Sheet;
        sheet->initialize(Sheet::Poster, QSizeF(211, 156), QRectF(3, 3, 205, 150));
        if (i == 0 || i == kPages - 1) {
            for (int box = 0; box < 6; ++box) {
                auto *text = new TextItem;
                text->initialize(QPointF(10 + 60 * (box % 3), 20 + 60 * (box / 3)), QSizeF(55, 40));
                text->setHtmlStringNoUndo(QStringLiteral("<p>Cover text %1 of sheet %2</p>").arg(box).arg(i));
                sheet->contentLayer()->addItem(text);
            }
        }
        project.addSheet(sheet);
    }
    const QList<AttributeValue> papers = product->attributeValues(ProductAttribute::contentPaper);
    if (!papers.isEmpty())
        project.setAttributeValue(ProductAttribute::contentPaper, papers.first());
    project.connectToRoot();

    std::unique_ptr<Project> snapshot(project.createSnapshot());
    if (!snapshot || snapshot->sheets().size() != kPages)
        return 2;
    Sheet *front = snapshot->sheets().first();
    Sheet *back = snapshot->sheets().last();
    const double spine = SignatureCoverPreviewOverlayWidget::spineWidthMm(snapshot.get());
    const double sheetWidth = front->size().width();
    const int pages = Project::pageCount(snapshot->sheets());
    const QSizeF size = SignatureCoverPreviewOverlayWidget::kRenderSize;

    auto baseline = [&] {
        QImage first = front->createThumbnail(size, GraphicsScene::ThumbnailContext);
        QImage last = back->createThumbnail(size, GraphicsScene::ThumbnailContext);
        if (first.isNull() || last.isNull())
            std::printf("  baseline render failed\n");
    };
    QSize composedSize;
    auto composition = [&] {
        const QImage cover =
            SignatureCoverPreviewOverlayWidget::composeCover(back, front, spine, sheetWidth, pages);
        composedSize = cover.size();
    };
    // Warm-up of fonts and caches.
    onWorker(baseline);
    onWorker(composition);
    std::vector<double> baselineMs;
    std::vector<double> compositionMs;
    std::vector<double> baselineCpuMs;
    std::vector<double> compositionCpuMs;
    long baselineKiB = 0;
    long compositionKiB = 0;
    for (int run = 0; run < kRuns; ++run) {
        const WorkerRun b = onWorker(baseline);
        const WorkerRun c = onWorker(composition);
        baselineMs.push_back(b.wallMs);
        compositionMs.push_back(c.wallMs);
        baselineCpuMs.push_back(b.cpuMs);
        compositionCpuMs.push_back(c.cpuMs);
        baselineKiB = std::max(baselineKiB, b.peakKiB);
        compositionKiB = std::max(compositionKiB, c.peakKiB);
    }
    snapshot.reset();
    const double wallRatio = bench::median(compositionMs) / bench::median(baselineMs);
    const double timeRatio = bench::median(compositionCpuMs) / bench::median(baselineCpuMs);
    const double memoryRatio = double(compositionKiB) / double(std::max(1L, baselineKiB));

    // The overlay: snapshot in steps, composition behind the spinner, the cover on screen.
    SignatureCoverPreviewOverlayWidget overlay(&project);
    overlay.resize(1200, 800);
    overlay.show();
    velmora::test::StallProbe probe;
    probe.start();
    QElapsedTimer shown;
    shown.start();
    overlay.onFullyShown();
    if (!waitFor([&] { return !overlay.isComposing(); }))
        return 3;
    QTest::qWait(100);
    const double endToEndMs = bench::ms(shown);
    probe.stop();
    const bool coverShown = !overlay.pixmapWidget()->pixmap().isNull();

    std::printf("open-spine cover, %d pages, cover %dx%d, render size %.0fx%.0f, %d runs (median, peak)\n",
                kPages, composedSize.width(), composedSize.height(), size.width(), size.height(), kRuns);
    std::printf("  baseline two createThumbnail renders: %.1f ms CPU (%.1f ms wall), %ld KiB\n",
                bench::median(baselineCpuMs), bench::median(baselineMs), baselineKiB);
    std::printf("  composition:                         %.1f ms CPU (%.1f ms wall), %ld KiB\n",
                bench::median(compositionCpuMs), bench::median(compositionMs), compositionKiB);
    std::printf("  time %.2f x (wall %.2f x)   bar %.1f x   %s\n", timeRatio, wallRatio, kTimeBar,
                timeRatio <= kTimeBar ? "ok" : "FAIL");
    std::printf("  memory %.2f x   bar %.1f x   %s\n", memoryRatio, kMemoryBar,
                memoryRatio <= kMemoryBar ? "ok" : "FAIL");
    std::printf("  overlay: cover shown %s after %.0f ms; GUI thread longest busy %lld ms, gap %lld ms   "
                "bar: busy %d "
                "ms   %s\n",
                coverShown ? "yes" : "NO", endToEndMs, probe.longestBusyMs(), probe.longestGapMs(),
                kBusyBarMs, probe.longestBusyMs() <= kBusyBarMs ? "ok" : "FAIL");
    return timeRatio <= kTimeBar && memoryRatio <= kMemoryBar && coverShown &&
                   probe.longestBusyMs() <= kBusyBarMs
               ? 0
               : 1;
}

} // namespace

int main(int argc, char *argv[])
{
    std::setvbuf(stdout, nullptr, _IOLBF, 0);
    // Every picture of a megabyte or more is a mapping of its own, given back when it goes: the
    // baseline and the composition both pay for fresh pages in every run, and the peaks of
    // resident memory compare what each holds (the allocator keeps no freed pictures around).
    mallopt(M_MMAP_THRESHOLD, 1 << 20);
    QTemporaryDir root;
    bench::useFoldersBelow(root);
    QApplication app(argc, argv);
    bench::nameApplication();
    ApplicationStyleLoader::registerSettingsHook();
    GoogleAnalyticsManager::registerSettingsHook();
    ModelClassFactory::registerClasses();
    ImageManager::registerProjectFileHooks();
    ImageHelper::applyImageAllocationLimit();
    QGuiApplication::setQuitOnLastWindowClosed(false);
    UserDefault::setGoogleAnalyticsAllowed(false);
    ProductManager::instance()->loadProducts();
    ProductManager::instance()->buildGroups();

    DocumentManager *manager = DocumentManager::instance();
    manager->setStartupFinishedForTesting(true);
    int result = 0;
    {
        MainWindow window(manager);
        window.setGeometry(40, 40, 1600, 1000);
        window.show();
        if (!QTest::qWaitForWindowExposed(&window))
            return 2;
        QTest::qWait(200);
        result = benchGridSteps(window);
        if (result > 1)
            std::printf("image detail overlay: the run failed (%d)\n", result);
    }
    const int cover = benchCover();
    if (cover > 1)
        std::printf("open-spine cover: the run failed (%d)\n", cover);
    ImageCache::instance().clear();
    return result != 0 ? result : cover;
}
