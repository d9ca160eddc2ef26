// The selection summary of a real editor page: `SelectionSummary::update` with 1,000 selected
// boxes in single-sheet mode and with 200 selected overview tiles (the pointer over the view).
// Baseline in the same run: one loop over the scene's selected items doing the casts and
// class-name reads alone. Then the longest stall of the GUI thread while the Edit menu's
// selection state is built with 1,000 selected boxes.
#include "ProductFixture.h"
#include "StallProbe.h"

#include "graphics/DrawingView.h"
#include "graphics/GraphicsScene.h"
#include "graphics/ItemGraphics.h"
#include "graphics/OverviewDisplayGraphics.h"
#include "graphics/PreviewSheetGraphics.h"
#include "gui/DrawingProjectWidget.h"
#include "gui/EditorSelectionState.h"
#include "gui/SelectionSummary.h"
#include "model/ImageItem.h"
#include "model/ItemStyle.h"
#include "model/Layer.h"
#include "model/ModelClassFactory.h"
#include "model/Project.h"
#include "model/Sheet.h"
#include "model/TextItem.h"

#include <QApplication>
#include <QCursor>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <QTimer>

#include <cstdio>
#include <cstring>
#include <memory>

#include "BenchSupport.h"

namespace {

constexpr int kRuns = 15;
constexpr int kItems = 1000;
constexpr int kTiles = 200;

// An editor page of a photo book with `sheets` pages; the first holds `boxes` boxes (image and
// text boxes by turns).
struct Page
{
    Page(int sheets, int boxes)
    {
        product = velmora::test::makeProductOfKind(1);
        project.setProduct(product.get());
        project.suspendUndo();
        project.removeSheets(project.sheets());
        for (int i = 0; i < sheets; ++i) {
            auto *sheet = new Sheet;
            sheet->initialize(Sheet::FirstPage, QSizeF(210, 297), QRectF(0, 0, 210, 297));
            project.addSheet(sheet);
        }
        Sheet *first = project.sheets().constFirst();
        for (int i = 0; i < boxes; ++i) {
            Item *box = i % 2 ? static_cast<Item *>(new TextItem) : new ImageItem;
            box->initialize(QPointF(i % 190, (i / 190) * 20), QSizeF(20, 20));
            first->contentLayer()->addItem(box);
            items.append(box);
        }
        project.setCurrentSheet(first);
        project.resumeUndo();
        project.connectToRoot();
        page = std::make_unique<DrawingProjectWidget>(&project);
        page->resize(900, 700);
        page->show();
        settle();
    }
    ~Page()
    {
        page.reset();
        project.setProduct(nullptr);
    }
    GraphicsScene *scene() const { return page->graphicsScene(); }
    // Lets the shown page's follow-up work run: at least 100 ms, and until the view's zoom
    // gesture that a relayout starts has ended (its closing repaint of every box is the view's
    // own work, not the work measured here).
    void settle()
    {
        QElapsedTimer shown;
        shown.start();
        while (shown.elapsed() < 100 || (project.isDrawingViewScaling() && shown.elapsed() < 5000))
            QApplication::processEvents(QEventLoop::AllEvents, 5);
        const qint64 end = shown.elapsed() + 100;
        while (shown.elapsed() < end)
            QApplication::processEvents(QEventLoop::AllEvents, 5);
    }
    void showSheet()
    {
        scene()->setDisplayMode(GraphicsScene::SingleSheetMode, true);
        page->drawingView()->relayout(true);
        scene()->selectItems(items);
    }
    void showOverview()
    {
        scene()->setDisplayMode(GraphicsScene::OverviewMode, true);
        page->drawingView()->relayout(true);
        settle();
        for (PreviewSheetGraphics *tile : scene()->overviewDisplay()->previewSheets())
            tile->setSelected(true);
        // The pointer rests over the middle of the view, as for a context menu there: the
        // summary looks for a box under it.
        QWidget *viewport = page->drawingView()->viewport();
        QCursor::setPos(viewport->mapToGlobal(viewport->rect().center()));
    }

    std::unique_ptr<Product> product;
    Project project;
    QList<Item *> items;
    std::unique_ptr<DrawingProjectWidget> page;
};

// The baseline of single-sheet mode: every selected item's graphics cast, its item's class name
// and its style's class name read.
int castItemsAlone(GraphicsScene *scene)
{
    int seen = 0;
    const QList<QGraphicsItem *> selected = scene->selectedItems();
    for (QGraphicsItem *entry : selected) {
        if (auto *graphics = dynamic_cast<ItemGraphics *>(entry)) {
            const Item *item = graphics->item();
            const char *name = item->metaObject()->className();
            const ItemStyle *style = item->itemStyle();
            const char *styleName = style ? style->metaObject()->className() : "";
            seen += int(std::strlen(name) > 0) + int(std::strlen(styleName) > 0);
        }
    }
    return seen;
}

// The baseline of the overview: every selected tile cast and its sheet's class name read.
int castTilesAlone(GraphicsScene *scene)
{
    int seen = 0;
    const QList<QGraphicsItem *> selected = scene->selectedItems();
    for (QGraphicsItem *entry : selected) {
        if (auto *tile = dynamic_cast<PreviewSheetGraphics *>(entry)) {
            const Sheet *sheet = tile->sheet();
            seen += sheet && std::strlen(sheet->metaObject()->className()) > 0;
        }
    }
    return seen;
}

struct Figures
{
    double baseline = 0;
    double update = 0;
};

Figures measure(GraphicsScene *scene, int (*baseline)(GraphicsScene *), int expected)
{
    std::vector<double> base;
    std::vector<double> summary;
    int sink = 0;
    for (int run = 0; run < kRuns; ++run) {
        base.push_back(bench::ms([&] { sink += baseline(scene); }));
        summary.push_back(bench::ms([&] {
            SelectionSummary s(scene);
            s.update();
            sink += int(s.objects.size());
            if (s.objects.size() != expected)
                std::printf("unexpected focus: %d entries\n", int(s.objects.size()));
        }));
    }
    if (sink == 0)
        std::printf("nothing selected\n");
    return {bench::median(base), bench::median(summary)};
}

void report(const char *what, const Figures &figures)
{
    std::printf("%s: baseline %8.3f ms, SelectionSummary::update %8.3f ms (median of %d), ratio %.2f "
                "(bar: at most 2.00)\n",
                what, figures.baseline, figures.update, kRuns, figures.update / figures.baseline);
}

} // namespace

int main(int argc, char *argv[])
{
    QTemporaryDir home;
    bench::useFoldersBelow(home);
    QApplication app(argc, argv);
    bench::nameApplication();
    ModelClassFactory::registerClasses();

    {
        Page page(1, kItems);
        page.showSheet();
        // The selection's own follow-up work runs before anything is measured.
        page.settle();
        report("1000 selected boxes, single-sheet mode", measure(page.scene(), castItemsAlone, kItems));

        // The Edit menu's state while the loop runs: the GUI thread's longest busy stretch.
        double longestBusy = 0;
        double longestGap = 0;
        double stateMs = 0;
        for (int run = 0; run < 5; ++run) {
            velmora::test::StallProbe probe;
            probe.start();
            QTimer::singleShot(20, [&] {
                stateMs = std::max(stateMs, bench::ms([&] {
                                       const EditorSelectionState state(page.page.get());
                                       if (state.selection.objects.size() != kItems)
                                           std::printf("unexpected state: %d entries\n",
                                                       int(state.selection.objects.size()));
                                   }));
            });
            QElapsedTimer wait;
            wait.start();
            while (wait.elapsed() < 150)
                QApplication::processEvents(QEventLoop::AllEvents, 5);
            probe.stop();
            longestBusy = std::max(longestBusy, double(probe.longestBusyMs()));
            longestGap = std::max(longestGap, double(probe.longestGapMs()));
        }
        std::printf(
            "EditorSelectionState with %d selected boxes: longest build %.1f ms, longest GUI-thread busy "
            "stretch %.0f ms, wall-clock gap %.0f ms (bar: 50 ms)\n",
            kItems, stateMs, longestBusy, longestGap);
    }
    {
        Page page(kTiles, 0);
        page.showOverview();
        report("200 selected overview tiles", measure(page.scene(), castTilesAlone, kTiles));
    }
    return 0;
}
