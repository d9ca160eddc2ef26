// The Edit menu's refresh (the controller runs it on every selection change): 300 selected boxes
// on one page in the single-sheet view, and all 100 sheets selected in a 100-sheet overview.
// Baseline in the same run: building the action context of the same scene, which the refresh
// builds once itself. Then the longest GUI-thread stall while refreshes run one per event-loop
// turn.
#include "ProductFixture.h"
#include "StallProbe.h"

#include "graphics/DrawingView.h"
#include "graphics/GraphicsScene.h"
#include "graphics/OverviewDisplayGraphics.h"
#include "graphics/PreviewSheetGraphics.h"
#include "gui/ActionHandler.h"
#include "gui/DocumentManager.h"
#include "gui/DrawingProjectWidget.h"
#include "gui/Menu.h"
#include "model/ImageItem.h"
#include "model/Layer.h"
#include "model/ModelClassFactory.h"
#include "model/Project.h"
#include "model/Sheet.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <QTimer>

#include <algorithm>
#include <cstdio>
#include <memory>

#include "BenchSupport.h"

namespace {

// Prepares two editors one after the other, each registered as the controller's active one,
// because the menu refresh and the action context are both reached through the controller. For
// each, measure first times context builds and refreshes in turn, then lets timers trigger
// refreshes while a probe watches the GUI thread, and report prints the figures. The blocks in
// main tear the first editor down before the second is built. The bars are printed for comparison
// and do not affect the exit code.
constexpr int kRuns = 15;
constexpr int kBoxes = 300;
constexpr int kSheets = 100;

// A project of `sheets` A4 pages, the first holding `boxes` boxes, shown in an editor page that
// is the controller's active editor.
struct Editor
{
    // The page is built after the project is complete and connected, and becomes the active editor
    // last. At least one sheet is required, because the first one is fetched even when no boxes
    // are wanted.
    Editor(int sheets, int boxes)
    {
        product = velmora::test::makeProductOfKind(1);
        project.setProduct(product.get());
        project.suspendUndo();
        // Removes whatever sheets the project has at this point, so that it ends up with exactly
        // the requested number.
        project.removeSheets(project.sheets());
        for (int i = 0; i < sheets; ++i) {
            auto *sheet = new Sheet;
            sheet->initialize(Sheet::FirstPage, QSizeF(210, 297), QRectF(0, 0, 210, 297));
            project.addSheet(sheet);
        }
        Sheet *first = project.sheets().constFirst();
        project.setCurrentSheet(first);
        for (int i = 0; i < boxes; ++i) {
            auto *box = new ImageItem;
            // 20 columns, 9 apart, and rows 18 apart. Box 299 is in column 19, row 14, at (181,
            // 262), and ends at (189, 278), still on the 210 x 297 page.
            box->initialize(QPointF(10 + (i % 20) * 9, 10 + (i / 20) * 18), QSizeF(8, 16));
            first->contentLayer()->addItem(box);
            // The parameter hides the member of the same name, hence the explicit this.
            this->boxes.append(box);
        }
        project.resumeUndo();
        project.connectToRoot();
        page = std::make_unique<DrawingProjectWidget>(&project);
        page->resize(1200, 900);
        page->show();
        // Runs the event loop for 100 ms, so that the work of first showing the page does not fall
        // into the measurements.
        QElapsedTimer shown;
        shown.start();
        while (shown.elapsed() < 100)
            QApplication::processEvents(QEventLoop::AllEvents, 5);
        DocumentManager::instance()->setActiveProjectWidgetForTesting(page.get());
    }
    // The controller drops its pointer before the page goes, and the page goes while the project
    // it shows is still alive.
    ~Editor()
    {
        DocumentManager::instance()->setActiveProjectWidgetForTesting(nullptr);
        page.reset();
        project.setProduct(nullptr);
    }
    GraphicsScene *scene() const { return page->graphicsScene(); }

    // Members are destroyed in reverse order, so the product, declared first, outlives the project
    // that points to it.
    std::unique_ptr<Product> product;
    Project project;
    // Plain pointers for selecting the boxes later; the destructor does not delete them.
    QList<Item *> boxes;
    std::unique_ptr<DrawingProjectWidget> page;
};

ActionHandler *handler()
{
    return DocumentManager::instance()->actionHandler();
}

// Emits the menu's signal directly, which runs the connected refresh without opening a menu on
// screen.
void refresh()
{
    emit handler()->editMenu()->aboutToShow();
}

// Times are in milliseconds. The first two are medians and longestRefresh is the maximum of the
// same timed calls, while longestBusy and longestGap come from the probe in the timer-driven part.
struct Figures
{
    double baseline = 0;
    double refresh = 0;
    double longestBusy = 0;
    double longestGap = 0;
    double longestRefresh = 0;
    int selected = 0;
};

Figures measure(Editor &editor)
{
    std::vector<double> baseline;
    std::vector<double> refreshes;
    // Both measurements alternate within one loop, so a slow phase of the machine affects them
    // alike.
    for (int run = 0; run < kRuns; ++run) {
        baseline.push_back(
            bench::ms([] { const EditorSelectionState context = handler()->actionContext(); }));
        refreshes.push_back(bench::ms([] { refresh(); }));
    }
    Figures figures;
    figures.baseline = bench::median(baseline);
    figures.refresh = bench::median(refreshes);
    figures.longestRefresh = *std::max_element(refreshes.begin(), refreshes.end());
    figures.selected = int(handler()->actionContext().selection.objects.size());
    // Refreshes one per turn of the event loop, as selection changes would ask for them.
    velmora::test::StallProbe probe;
    probe.start();
    // The timers fire at 20, 50 and so on up to 290 ms, which leaves about 110 ms of the 400 ms
    // wait below for the last refresh to finish.
    for (int run = 0; run < 10; ++run)
        QTimer::singleShot(20 + 30 * run, [] { refresh(); });
    QElapsedTimer wait;
    wait.start();
    // The timers need a running event loop, and main never calls exec, so events are processed
    // here by hand.
    while (wait.elapsed() < 400)
        QApplication::processEvents(QEventLoop::AllEvents, 5);
    probe.stop();
    figures.longestBusy = double(probe.longestBusyMs());
    figures.longestGap = double(probe.longestGapMs());
    (void)editor;
    return figures;
}

void report(const char *name, const Figures &figures)
{
    std::printf("%s (%d objects in the selection summary)\n", name, figures.selected);
    std::printf("  action context (baseline): %8.3f ms (median of %d)\n", figures.baseline, kRuns);
    std::printf("  Edit menu refresh:         %8.3f ms (median of %d)\n", figures.refresh, kRuns);
    // The refresh contains one context build itself, so a ratio of 2 means that the rest of it
    // costs as much again. For example, 0.6 ms against 0.4 ms gives 1.50.
    std::printf("  ratio: %.2f (bar: at most 2.00)\n", figures.refresh / figures.baseline);
    std::printf(
        "  longest single refresh %.3f ms; while refreshing once per event-loop turn: longest GUI-thread\n"
        "  busy stretch %.0f ms, wall-clock gap %.0f ms (bar: 50 ms)\n",
        figures.longestRefresh, figures.longestBusy, figures.longestGap);
}

} // namespace

int main(int argc, char *argv[])
{
    QTemporaryDir home;
    // Set before the application object exists, so that settings and data looked up through these
    // variables land in the temporary folder.
    qputenv("HOME", QFile::encodeName(home.path()));
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(home.path() + "/config"));
    qputenv("XDG_DATA_HOME", QFile::encodeName(home.path() + "/data"));
    QApplication app(argc, argv);
    QCoreApplication::setOrganizationName("Velmora");
    QCoreApplication::setApplicationName("Velmora");
    ModelClassFactory::registerClasses();

    {
        Editor editor(1, kBoxes);
        editor.scene()->setDisplayMode(GraphicsScene::SingleSheetMode, true);
        editor.page->drawingView()->relayout(true);
        // Selected after the mode switch and the layout, so the selection is made in the view that
        // gets measured.
        editor.scene()->selectItems(editor.boxes);
        report("300 selected boxes, single-sheet view", measure(editor));
    }
    {
        Editor editor(kSheets, 0);
        editor.scene()->setDisplayMode(GraphicsScene::OverviewMode, true);
        editor.page->drawingView()->relayout(true);
        for (PreviewSheetGraphics *tile : editor.scene()->overviewDisplay()->previewSheets()) {
            // QGraphicsItem ignores setSelected(true) on an item without this flag, so it has to
            // be set first.
            tile->setFlag(QGraphicsItem::ItemIsSelectable);
            tile->setSelected(true);
        }
        report("all 100 sheets selected, page overview", measure(editor));
    }
    return 0;
}
