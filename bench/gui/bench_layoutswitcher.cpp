// The first paint of the layout switcher's built-in grid: a master theme pack with 48 double-page
// layouts of one book (1 to 12 image boxes, some with texts), the switcher in a shown 300 x 600
// pop-over. After the filter "All" is chosen (the list and the tiles rebuilt), the view's first
// paint renders every visible tile's preview once; that paint is timed on the GUI thread, with its
// loop gap (wall clock and busy time). Baseline of the same run: the same previews, of the same
// sheets at the same sizes, rendered in a loop with `Sheet::createLayoutPreviewPixmap`. Bar: the
// paint takes at most 1.2 times the baseline; above 100 ms the paint is named for rendering the
// previews ahead of it.
#include "LayoutSwitcherFixture.h"
#include "StallProbe.h"
#include "TestMain.h"

#include "graphics/AutoScrollGraphicsView.h"
#include "graphics/GridGraphics.h"
#include "gui/FilterButtonToggle.h"
#include "gui/LayoutSwitcher.h"
#include "gui/LayoutSwitcherGrid.h"
#include "gui/LayoutSwitcherGridItem.h"
#include "gui/PopOverNew.h"
#include "model/ProductManager.h"

#include <QApplication>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QtTest>

#include <cstdio>
#include <vector>

#include "BenchSupport.h"

namespace {

constexpr int kLayouts = 48;
constexpr int kRuns = 15;
constexpr double kBarFactor = 1.2;
constexpr double kDecisionMs = 100.0;

const QString kBook = QStringLiteral("Premium_A4_Portrait");

QList<velmora::test::TemplateLayout> layouts()
{
    QList<velmora::test::TemplateLayout> list;
    for (int i = 0; i < kLayouts; ++i) {
        velmora::test::BoxCounts boxes;
        boxes.images = 1 + i % 12;
        boxes.texts = i % 3 == 0 ? 1 : 0;
        boxes.groupedImages = i % 5 == 0 ? 2 : 0;
        list.append({ThemePack::SheetElement, boxes});
    }
    return list;
}

// The rendered tiles of a paint, in index order.
struct PaintedTile
{
    Sheet *sheet = nullptr;
    QSizeF size;
    QRectF source;
};

int renders = 0;

} // namespace

int main(int argc, char *argv[])
{
    QTemporaryDir root;
    bench::useFoldersBelow(root);
    qputenv("VELMORA_RESOURCES_DIR", QFile::encodeName(root.path()));
    velmora::test::applyProcessLimits();
    QApplication app(argc, argv);
    bench::nameApplication();
    velmora::test::registerApplicationClasses();

    ProductManager::instance()->loadProducts();
    ProductManager::instance()->buildGroups();
    QString error;
    if (!velmora::test::writeMasterThemePack({{kBook, layouts()}}, &error)) {
        std::printf("the master theme pack could not be written: %s\n", qPrintable(error));
        return 2;
    }
    std::unique_ptr<Project> project(
        Project::createEmpty(velmora::test::switcherProduct(kBook), false, error));
    if (!project)
        return 2;
    project->setAutoLayoutActive(false);
    for (Sheet *sheet : project->sheets()) {
        if (sheet->type() == Sheet::DoublePage) {
            project->setCurrentSheet(sheet);
            break;
        }
    }

    auto *switcher = new LayoutSwitcher(project.get(), ThemePack::SheetElement);
    PopOverNew popover(switcher, false, true);
    popover.setFixedSize(300, 600);
    popover.show();
    if (!QTest::qWaitForWindowExposed(&popover))
        return 2;
    QApplication::processEvents();
    LayoutSwitcherGrid *grid = switcher->builtInGrid();
    if (grid->numberOfItems() < 40) {
        std::printf("only %d layouts listed\n", grid->numberOfItems());
        return 2;
    }
    Sheet::setRenderHookForTesting([](GraphicsScene *, SheetGraphics *) { ++renders; });

    std::vector<double> paintMs;
    std::vector<double> reloadMs;
    std::vector<double> baselineMs;
    std::vector<double> repaintMs;
    qint64 longestGap = 0;
    qint64 longestBusy = 0;
    int visibleTiles = 0;
    for (int run = 0; run < kRuns; ++run) {
        // The list and the tiles, as the filter button builds them.
        reloadMs.push_back(bench::ms([&] { switcher->filterToggle()->setCurrentIndex(0); }));
        QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        grid->grid()->scrollTo(0);
        grid->view()->verticalScrollBar()->setValue(0);

        renders = 0;
        velmora::test::StallProbe probe;
        probe.start();
        QWidget *viewport = grid->view()->viewport();
        paintMs.push_back(bench::ms([&] { viewport->repaint(); }));
        QApplication::processEvents();
        probe.stop();
        repaintMs.push_back(bench::ms([&] { viewport->repaint(); }));
        longestGap = std::max(longestGap, probe.longestGapMs());
        longestBusy = std::max(longestBusy, probe.longestBusyMs());
        visibleTiles = renders;

        QList<PaintedTile> painted;
        for (int i = 0; i < grid->numberOfItems(); ++i) {
            auto *tile = qobject_cast<LayoutSwitcherGridItem *>(grid->grid()->itemAt(i));
            if (tile && !tile->pixmap().isNull())
                painted.append(
                    {tile->layoutSheet(), QSizeF(tile->rect().toAlignedRect().size()), tile->sourceRect()});
        }
        const int kind = int(project->product()->productType());
        baselineMs.push_back(bench::ms([&] {
            for (const PaintedTile &tile : std::as_const(painted))
                tile.sheet->createLayoutPreviewPixmap(tile.size, tile.source, kind, false);
        }));
    }
    Sheet::setRenderHookForTesting({});

    const double paint = bench::median(paintMs);
    const double baseline = bench::median(baselineMs);
    const double ratio = baseline > 0 ? paint / baseline : 0.0;
    std::printf(
        "layout switcher: %d layouts in the built-in grid of a 300 x 600 pop-over, %d visible tiles\n",
        grid->numberOfItems(), visibleTiles);
    std::printf("list and tiles rebuilt:  %8.1f ms (median of %d)\n", bench::median(reloadMs), kRuns);
    std::printf("first paint (GUI thread): %7.1f ms (median of %d)\n", paint, kRuns);
    std::printf("repaint from the kept pictures: %.1f ms (median of %d)\n", bench::median(repaintMs), kRuns);
    std::printf("baseline previews:       %8.1f ms (median of %d)\n", baseline, kRuns);
    std::printf("paint / baseline:        %8.2f (bar: at most %.1f)\n", ratio, kBarFactor);
    std::printf("longest loop gap:        %8lld ms wall clock, %lld ms busy\n",
                static_cast<long long>(longestGap), static_cast<long long>(longestBusy));
    if (paint > kDecisionMs)
        std::printf(
            "the first paint takes more than %.0f ms: rendering the previews ahead of it is to be decided\n",
            kDecisionMs);
    if (ratio > kBarFactor) {
        std::printf("FAILED: the first paint takes more than %.1f times the baseline\n", kBarFactor);
        return 1;
    }
    return 0;
}
