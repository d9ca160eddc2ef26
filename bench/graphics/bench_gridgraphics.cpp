// The thumbnail grid with 1,000 and 5,000 captioned tiles in a shown 800 x 600 view: `reloadData`
// of an emptied grid (building the containers, frames, items and caption pills, and the layout
// pass) against a baseline that builds the same item trees by hand and positions them in one
// loop, in the same run; and the layout pass that a resize of the view runs. Reported: the median
// times, the memory per tile (heap in use once the tiles are built), the run's peak resident
// memory, the layout passes of a series of resizes at 5,000 tiles and the longest stretch the GUI
// thread was busy meanwhile (repaints included). Bars: reloading at most 2x the baseline, no
// resize's layout pass longer than 50 ms.
#include "StallProbe.h"

#include "graphics/AutoScrollGraphicsView.h"
#include "graphics/CustomGraphicsRectItem.h"
#include "graphics/GridDelegateItem.h"
#include "graphics/GridGraphics.h"
#include "graphics/GridGraphicsDelegate.h"

#include <QApplication>
#include <QFontMetricsF>
#include <QGraphicsPathItem>
#include <QGraphicsScene>
#include <QPainterPath>
#include <QTemporaryDir>
#include <QtTest>

#include <malloc.h>

#include <algorithm>
#include <cstdio>
#include <memory>
#include <vector>

#include "BenchSupport.h"

namespace {

constexpr int kRuns = 5;
constexpr double kReloadBar = 2.0;
constexpr int kResizeBarMs = 50;
constexpr int kResizes = 20;

class PhotoDelegate : public GridGraphicsDelegate
{
public:
    int count = 0;
    GridGraphics *grid = nullptr;
    int numberOfItems() override { return count; }
    GridDelegateItem *itemForIndex(int index, bool *) override { return new GridDelegateItem(index, grid); }
    QString captionForIndex(int index) override
    {
        return QStringLiteral("IMG_%1.jpg").arg(index, 5, 10, QLatin1Char('0'));
    }
};

void flushDeletions()
{
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCoreApplication::processEvents();
}

// The same trees as the grid's tiles, built and placed in one loop: a container, a frame, the
// tile item and a caption pill with the caption elided to the cell.
struct HandBuiltGrid
{
    std::unique_ptr<QGraphicsRectItem> root;
    QObject owner;

    void build(QGraphicsScene *scene, int tiles, const QFont &font)
    {
        root = std::make_unique<QGraphicsRectItem>();
        root->setFlag(QGraphicsItem::ItemHasNoContents, true);
        const int columns = 5;
        const double cell = 770.0 / columns;
        const double tile = 138;
        const double rowHeight = 10 + tile + 8 + 30;
        const QFontMetricsF metrics(font);
        for (int i = 0; i < tiles; ++i) {
            auto *container = new CustomGraphicsRectItem(root.get());
            container->setFlag(QGraphicsItem::ItemHasNoContents, true);
            auto *frame = new QGraphicsRectItem(container);
            frame->setFlag(QGraphicsItem::ItemIgnoresTransformations, true);
            frame->setFlag(QGraphicsItem::ItemIsSelectable, true);
            frame->setAcceptHoverEvents(true);
            auto *item = new GridDelegateItem(i, &owner, frame);
            auto *caption = new QGraphicsPathItem(container);
            caption->setFlag(QGraphicsItem::ItemIgnoresTransformations, true);
            const QString text = QStringLiteral("IMG_%1.jpg").arg(i, 5, 10, QLatin1Char('0'));
            const QString shown = metrics.elidedText(text, Qt::ElideMiddle, cell - 8);
            const double width = metrics.boundingRect(shown).width();
            QPainterPath pill;
            pill.addRoundedRect(QRectF(-(width + 8) / 2, 5, width + 8, 20), 4, 4);
            container->setPos(10 + (i % columns) * cell, (i / columns) * rowHeight);
            container->setRect(0, 0, cell, rowHeight);
            frame->setPos(cell / 2 - (tile + 8) / 2, 10);
            frame->setRect(0, 0, tile + 8, tile + 8);
            item->setPos(4, 4);
            item->setRect(0, 0, tile, tile);
            caption->setPos(cell / 2, 10 + tile + 8);
            caption->setPath(pill);
        }
        scene->addItem(root.get());
    }
    void release() { root.reset(); }
};

struct Figures
{
    double reloadMs = 0;
    double baselineMs = 0;
    double reloadKiBPerTile = 0;
    double baselineKiBPerTile = 0;
};

// Bytes of the heap in use (allocated and not yet freed), independent of what the process keeps.
double heapInUseKiB()
{
    return double(mallinfo2().uordblks) / 1024.0;
}

Figures measure(int tiles, QGraphicsScene *scene, PhotoDelegate *delegate, GridGraphics *grid)
{
    Figures figures;
    std::vector<double> reloads;
    std::vector<double> baselines;
    for (int run = 0; run < kRuns; ++run) {
        // The grid: the previous tiles go first, as in every reload.
        grid->clear();
        flushDeletions();
        double before = heapInUseKiB();
        delegate->count = tiles;
        reloads.push_back(bench::ms([&] { grid->reloadData(false); }));
        if (run == 0)
            figures.reloadKiBPerTile = (heapInUseKiB() - before) / tiles;
        grid->clear();
        flushDeletions();

        HandBuiltGrid hand;
        before = heapInUseKiB();
        baselines.push_back(bench::ms([&] { hand.build(scene, tiles, grid->captionFont()); }));
        if (run == 0)
            figures.baselineKiBPerTile = (heapInUseKiB() - before) / tiles;
        hand.release();
        flushDeletions();
    }
    figures.reloadMs = bench::median(reloads);
    figures.baselineMs = bench::median(baselines);
    return figures;
}

} // namespace

int main(int argc, char *argv[])
{
    QTemporaryDir root;
    bench::useFoldersBelow(root);
    QApplication app(argc, argv);
    bench::nameApplication();

    QWidget window;
    window.resize(820, 620);
    QGraphicsScene scene;
    auto *view = new AutoScrollGraphicsView(&window);
    view->setScene(&scene);
    view->resize(800, 600);
    PhotoDelegate delegate;
    auto *grid = new GridGraphics(view, &delegate);
    delegate.grid = grid;
    scene.addItem(grid);
    grid->setItemOptions(false, false, true);
    grid->setZoomScale(GridGraphics::ZoomScale1);
    window.show();
    if (!QTest::qWaitForWindowExposed(&window))
        return 2;
    QApplication::processEvents();

    bool failed = false;
    std::printf("thumbnail grid: captioned tiles in an 800 x 600 view, median of %d runs\n", kRuns);
    for (int tiles : {1000, 5000}) {
        const Figures figures = measure(tiles, &scene, &delegate, grid);
        const double ratio = figures.baselineMs > 0 ? figures.reloadMs / figures.baselineMs : 0;
        std::printf(
            "%5d tiles: reloadData %8.1f ms, hand-built baseline %8.1f ms, ratio %.2f (bar: at most %.1f)\n",
            tiles, figures.reloadMs, figures.baselineMs, ratio, kReloadBar);
        std::printf(
            "             memory per tile (heap in use once built): grid %.2f KiB, baseline %.2f KiB\n",
            figures.reloadKiBPerTile, figures.baselineKiBPerTile);
        if (ratio > kReloadBar) {
            std::printf("FAILED: reloading %d tiles took more than %.1f times the baseline\n", tiles,
                        kReloadBar);
            failed = true;
        }
    }

    // Resizes at 5,000 tiles: each runs one layout pass that moves every tile.
    delegate.count = 5000;
    grid->reloadData(false);
    flushDeletions();
    std::vector<double> passes;
    velmora::test::StallProbe probe;
    probe.start();
    for (int i = 0; i < kResizes; ++i) {
        const int width = i % 2 ? 800 : 640;
        passes.push_back(bench::ms([&] { view->resize(width, 600); }));
        QTest::qWait(20);
    }
    probe.stop();
    const double longestPass = *std::max_element(passes.begin(), passes.end());
    std::printf("5000 tiles: layout pass after a resize %8.1f ms (median of %d), longest %.1f ms (bar: at "
                "most %d ms)\n",
                bench::median(passes), kResizes, longestPass, kResizeBarMs);
    // The turn of the loop that follows also repaints the view, whose scene index takes in the moved tiles.
    std::printf("longest loop gap during the resizes, repaints included: %lld ms wall clock, %lld ms busy\n",
                static_cast<long long>(probe.longestGapMs()), static_cast<long long>(probe.longestBusyMs()));
    if (longestPass > kResizeBarMs) {
        std::printf("FAILED: a resize's layout pass held the GUI thread longer than %d ms\n", kResizeBarMs);
        failed = true;
    }
    std::printf("peak resident memory of the run: %ld KiB\n", bench::peakRssKiB());
    return failed ? 1 : 0;
}
