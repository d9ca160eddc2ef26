// An album grid of 2,000 photo tiles (generated JPEGs on disk, loaded through a project's image
// manager) in a shown 800 x 600 view, scrolled from top to bottom in quarter-viewport steps: once
// cold (nothing cached, loads running while it scrolls) and once warm (every tile's pixmap cached).
// Each step's frame is a synchronous repaint of the viewport. Baseline, in the same run: drawing
// the same cached pixmaps into the same rectangles of a QImage, with the view's render hints. Also checked
// after every cold step: no tile that has left the view still has a load that is not cancelled (waiting or
// running), and no tile has more than 2. Bars: the warm frames' 95th percentile at most 3x the baseline's;
// the GUI thread never busy for more than 50 ms at a stretch.
#include "StallProbe.h"

#include "core/AsyncQueueManager.h"
#include "core/AsyncRunnerList.h"
#include "graphics/AutoScrollGraphicsView.h"
#include "graphics/GridGraphics.h"
#include "graphics/GridGraphicsDelegate.h"
#include "gui/LinkPixmapGridItem.h"
#include "model/Project.h"
#include "util/ImageCache.h"
#include "util/ImageManager.h"
#include "util/LinkPixmapLoadRunner.h"

#include <QApplication>
#include <QGraphicsScene>
#include <QHash>
#include <QPainter>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QtTest>

#include <algorithm>
#include <cstdio>
#include <memory>
#include <vector>

#include "BenchSupport.h"

namespace {

constexpr int kTiles = 2000;
constexpr double kWarmBar = 3.0;
constexpr int kBusyBarMs = 50;
constexpr int kMaximumQueuedPerTile = 2;

class AlbumDelegate : public GridGraphicsDelegate
{
public:
    QList<LinkInformation> links;
    Project *project = nullptr;
    GridGraphics *grid = nullptr;
    QList<LinkPixmapGridItem *> tiles;
    int numberOfItems() override { return int(links.size()); }
    GridDelegateItem *itemForIndex(int index, bool *) override
    {
        auto *tile = new LinkPixmapGridItem(index, grid, project, true, PixmapGridItem::UsageCountBadge,
                                            links.at(index));
        tile->setButtonsVisible(true);
        if (index >= tiles.size())
            tiles.resize(index + 1);
        tiles[index] = tile;
        return tile;
    }
};

double percentile(std::vector<double> values, double p)
{
    if (values.empty())
        return 0;
    std::sort(values.begin(), values.end());
    const size_t at = std::min(values.size() - 1, size_t(p * double(values.size() - 1) + 0.5));
    return values[at];
}

struct Drawn
{
    QPixmap pixmap;
    QRectF rect;
};

// The loads not yet done (waiting or running) and not cancelled, by requesting tile.
QHash<QObject *, int> pendingLoads(Project *project)
{
    QHash<QObject *, int> counts;
    for (AsyncRunner *runner : project->runnerList()->runners()) {
        if (qobject_cast<LinkPixmapLoadRunner *>(runner) && !runner->isCanceled() && !runner->isFinished())
            ++counts[runner->payload().receiver()];
    }
    return counts;
}

bool settleLoads(int timeoutMs)
{
    QElapsedTimer clock;
    clock.start();
    while (clock.elapsed() < timeoutMs) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
        AsyncQueueManager *queues = AsyncQueueManager::instance();
        if (queues->privateQueue().isEmpty() && queues->privateCount() == 0) {
            QCoreApplication::processEvents();
            if (queues->privateQueue().isEmpty() && queues->privateCount() == 0)
                return true;
        }
        QThread::msleep(1);
    }
    return false;
}

} // namespace

int main(int argc, char *argv[])
{
    QTemporaryDir root;
    bench::useFoldersBelow(root);
    QApplication app(argc, argv);
    bench::nameApplication();
    ImageManager::registerProjectFileHooks();

    bool ok = true;
    const QStringList files =
        bench::photoFiles(root.filePath(QStringLiteral("album")), kTiles, 320, 240, 7, ok);
    if (!ok) {
        std::printf("FAILED: the photos could not be written\n");
        return 2;
    }
    Project project;
    QString error;
    if (!project.createFile(error)) {
        std::printf("FAILED: no project file: %s\n", qPrintable(error));
        return 2;
    }

    QWidget window;
    window.resize(820, 620);
    QGraphicsScene scene;
    auto *view = new AutoScrollGraphicsView(&window);
    view->setScene(&scene);
    view->resize(800, 600);
    AlbumDelegate delegate;
    delegate.project = &project;
    for (const QString &file : files) {
        LinkInformation link;
        link.url = QUrl::fromLocalFile(file);
        link.thumbnailUrl = link.url;
        link.name = QFileInfo(file).fileName();
        delegate.links << link;
    }
    auto *grid = new GridGraphics(view, &delegate);
    delegate.grid = grid;
    scene.addItem(grid);
    grid->setItemOptions(false, false, true);
    grid->setZoomScale(GridGraphics::ZoomScale1);
    window.show();
    if (!QTest::qWaitForWindowExposed(&window))
        return 2;
    grid->reloadData(false);
    QApplication::processEvents();

    QScrollBar *bar = view->verticalScrollBar();
    const int step = std::max(1, view->viewport()->height() / 4);
    std::vector<int> positions;
    for (int value = 0; value <= bar->maximum(); value += step)
        positions.push_back(value);
    if (positions.back() != bar->maximum())
        positions.push_back(bar->maximum());

    velmora::test::StallProbe probe;
    probe.start();

    // Cold: nothing cached; the loads run while the grid scrolls.
    std::vector<double> cold;
    int leftWithQueuedLoad = 0;
    int mostQueuedPerTile = 0;
    for (int value : positions) {
        bar->setValue(value);
        cold.push_back(bench::ms([&] { view->viewport()->repaint(); }));
        const QHash<QObject *, int> queued = pendingLoads(&project);
        // The grid scrolls down: the tiles that have left the view lie wholly above it.
        const double visibleTop = view->mapToScene(view->viewport()->rect()).boundingRect().top();
        for (auto it = queued.cbegin(); it != queued.cend(); ++it) {
            auto *tile = qobject_cast<PixmapGridItem *>(it.key());
            if (tile && tile->sceneBoundingRect().bottom() < visibleTop)
                ++leftWithQueuedLoad;
            mostQueuedPerTile = std::max(mostQueuedPerTile, it.value());
        }
        QTest::qWait(16);
    }

    // Filling: every step waits for its loads, so that each tile's pixmap of its drawn size is cached.
    for (int value : positions) {
        bar->setValue(value);
        view->viewport()->repaint();
        settleLoads(10000);
        view->viewport()->repaint();
    }

    // Warm, and the baseline of the same pictures.
    std::vector<double> warm;
    std::vector<double> baseline;
    int warmLoads = 0;
    const double ratio = view->devicePixelRatioF();
    ImageManager *manager = project.imageManager();
    for (int value : positions) {
        bar->setValue(value);
        QApplication::processEvents();
        warm.push_back(bench::ms([&] { view->viewport()->repaint(); }));
        std::vector<Drawn> drawn;
        for (LinkPixmapGridItem *tile : std::as_const(delegate.tiles)) {
            if (!tile || !tile->isVisibleInView())
                continue;
            if (manager->hasPendingLinkLoad(tile))
                ++warmLoads;
            const QSize whole = tile->boundingRect().size().toSize();
            const QSize target(qRound(whole.width() * ratio), qRound(whole.height() * ratio));
            bool substitute = false;
            const QPixmap pixmap =
                manager->linkPixmap(tile->link().thumbnailUrl, target, Qt::KeepAspectRatio, &substitute);
            const QRectF rect = view->mapFromScene(tile->mapToScene(tile->contentRect())).boundingRect();
            drawn.push_back({pixmap, rect});
        }
        QImage frame(view->viewport()->size() * ratio, QImage::Format_ARGB32_Premultiplied);
        frame.setDevicePixelRatio(ratio);
        baseline.push_back(bench::ms([&] {
            frame.fill(Qt::white);
            QPainter painter(&frame);
            // The view's own hints, so that both draw the pictures the same way.
            painter.setRenderHints(view->renderHints());
            for (const Drawn &each : drawn)
                painter.drawPixmap(each.rect, each.pixmap, QRectF(each.pixmap.rect()));
        }));
    }
    probe.stop();
    settleLoads(20000);

    const double warm95 = percentile(warm, 0.95);
    const double base95 = percentile(baseline, 0.95);
    const double warmRatio = base95 > 0 ? warm95 / base95 : 0;
    std::printf("album grid: %d photo tiles in an 800 x 600 view, %zu quarter-viewport steps\n", kTiles,
                positions.size());
    std::printf("cold frames: median %.2f ms, 95th percentile %.2f ms, longest %.2f ms\n",
                bench::median(cold), percentile(cold, 0.95), *std::max_element(cold.begin(), cold.end()));
    std::printf("warm frames: median %.2f ms, 95th percentile %.2f ms, longest %.2f ms\n",
                bench::median(warm), warm95, *std::max_element(warm.begin(), warm.end()));
    std::printf("baseline (the same pixmaps drawn into a QImage): median %.2f ms, 95th percentile %.2f ms\n",
                bench::median(baseline), base95);
    std::printf("warm 95th percentile / baseline 95th percentile: %.2f (bar: at most %.1f)\n", warmRatio,
                kWarmBar);
    std::printf("loads started by the warm pass: %d\n", warmLoads);
    std::printf(
        "loads not cancelled (waiting or running) of tiles that had left the view: %d; most such loads of "
        "one tile: %d (bar: at most %d)\n",
        leftWithQueuedLoad, mostQueuedPerTile, kMaximumQueuedPerTile);
    std::printf("longest loop gap over the run: %lld ms wall clock, %lld ms busy (bar: at most %d ms busy)\n",
                static_cast<long long>(probe.longestGapMs()), static_cast<long long>(probe.longestBusyMs()),
                kBusyBarMs);
    std::printf("peak resident memory of the run: %ld KiB\n", bench::peakRssKiB());

    bool failed = false;
    if (warmRatio > kWarmBar) {
        std::printf("FAILED: the warm frames took more than %.1f times the baseline\n", kWarmBar);
        failed = true;
    }
    if (probe.longestBusyMs() > kBusyBarMs) {
        std::printf("FAILED: the GUI thread was busy longer than %d ms at a stretch\n", kBusyBarMs);
        failed = true;
    }
    if (leftWithQueuedLoad > 0 || mostQueuedPerTile > kMaximumQueuedPerTile) {
        std::printf("FAILED: loads stayed queued for tiles out of view, or too many for one tile\n");
        failed = true;
    }
    scene.removeItem(grid);
    delete grid;
    ImageCache::instance().clear();
    return failed ? 1 : 0;
}
