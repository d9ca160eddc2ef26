// The controller's menu refresh (`updateMenus`, run on every selection, display-mode and document
// change) with an active 100-page project whose shown page holds 500 selected boxes. Baseline in
// the same run: building one editor selection state for the same scene, which the Edit menu's
// refresh inside it builds as well. Then the longest GUI-thread stall while refreshes run one per
// event-loop turn.
#include "ProductFixture.h"
#include "StallProbe.h"

#include "graphics/DrawingView.h"
#include "graphics/GraphicsScene.h"
#include "gui/ApplicationStyleLoader.h"
#include "gui/DocumentManager.h"
#include "gui/DrawingProjectWidget.h"
#include "gui/EditorSelectionState.h"
#include "model/ImageItem.h"
#include "model/Layer.h"
#include "model/ModelClassFactory.h"
#include "model/Project.h"
#include "model/Sheet.h"
#include "services/GoogleAnalyticsManager.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <QTimer>

#include <algorithm>
#include <cstdio>
#include <memory>

#include "BenchSupport.h"

namespace {

// Builds a large project in memory, shows it in an editor page and makes that page the document
// manager's active one, then times the menu refresh in two ways. The first loop calls it directly,
// each call right after the building of a selection state, and compares the medians. The second
// lets timers fire it inside a running event loop while a probe watches the GUI thread. Page,
// single-sheet mode and selection have to be in place before the first timed call. The bars only
// shape the printed text: the exit code is 0 either way.
constexpr int kRuns = 25;
constexpr int kBoxes = 500;
constexpr int kSheets = 100;
constexpr double kBarMs = 5.0;

} // namespace

int main(int argc, char *argv[])
{
    QTemporaryDir home;
    // Set before QApplication exists, so that settings and data paths resolve into the temporary
    // folder and the user's own configuration neither influences the run nor gets changed by it.
    qputenv("HOME", QFile::encodeName(home.path()));
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(home.path() + "/config"));
    qputenv("XDG_DATA_HOME", QFile::encodeName(home.path() + "/data"));
    QApplication app(argc, argv);
    QCoreApplication::setOrganizationName("Velmora");
    QCoreApplication::setApplicationName("Velmora");
    QCoreApplication::setApplicationVersion(QStringLiteral(VELMORA_VERSION_STRING));
    ModelClassFactory::registerClasses();
    ApplicationStyleLoader::registerSettingsHook();
    GoogleAnalyticsManager::registerSettingsHook();

    // Declared before the project, so it is destroyed after it.
    std::unique_ptr<Product> product = velmora::test::makeProductOfKind(1);
    Project project;
    project.setProduct(product.get());
    project.suspendUndo();
    // Sheets already in the project go first, so that it ends up with exactly kSheets pages.
    project.removeSheets(project.sheets());
    for (int i = 0; i < kSheets; ++i) {
        auto *sheet = new Sheet;
        sheet->initialize(Sheet::FirstPage, QSizeF(210, 297), QRectF(0, 0, 210, 297));
        project.addSheet(sheet);
    }
    Sheet *first = project.sheets().constFirst();
    project.setCurrentSheet(first);
    QList<Item *> boxes;
    for (int i = 0; i < kBoxes; ++i) {
        auto *box = new ImageItem;
        // 25 columns by 20 rows without overlap: box 499 lies at x = 5 + 24 * 8 = 197 and y = 5 +
        // 19 * 14 = 271, so it ends at 204 by 283, still inside the 210 x 297 page.
        box->initialize(QPointF(5 + (i % 25) * 8, 5 + (i / 25) * 14), QSizeF(7, 12));
        first->contentLayer()->addItem(box);
        boxes.append(box);
    }
    project.resumeUndo();
    project.connectToRoot();
    auto page = std::make_unique<DrawingProjectWidget>(&project);
    page->resize(1200, 900);
    page->show();
    QElapsedTimer shown;
    shown.start();
    while (shown.elapsed() < 100)
        QApplication::processEvents(QEventLoop::AllEvents, 5);
    DocumentManager *manager = DocumentManager::instance();
    manager->setActiveProjectWidgetForTesting(page.get());
    GraphicsScene *scene = page->graphicsScene();
    scene->setDisplayMode(GraphicsScene::SingleSheetMode, true);
    page->drawingView()->relayout(true);
    scene->selectItems(boxes);

    std::vector<double> baseline;
    std::vector<double> refreshes;
    int selected = 0;
    for (int run = 0; run < kRuns; ++run) {
        // Both measurements alternate within one run, so that a slow phase of the machine hits
        // both medians. The state is also destroyed inside the timed block, so its teardown counts
        // towards the baseline.
        baseline.push_back(bench::ms([&] {
            const EditorSelectionState state(page.get());
            selected = int(state.selection.objects.size());
        }));
        refreshes.push_back(bench::ms([&] { manager->updateMenus(); }));
    }
    const double base = bench::median(baseline);
    const double refresh = bench::median(refreshes);
    const double longest = *std::max_element(refreshes.begin(), refreshes.end());

    // The selection's first paint runs in the event loop: the stall figure is of the refreshes alone.
    QElapsedTimer settle;
    settle.start();
    while (settle.elapsed() < 1000)
        QApplication::processEvents(QEventLoop::AllEvents, 5);
    velmora::test::StallProbe probe;
    probe.start();
    // The timers fire about 20, 50, and so on up to 290 ms after this loop, so each refresh gets
    // its own turn. The 400 ms wait below leaves roughly 110 ms after the last one, and the probe
    // has to keep running until then.
    for (int run = 0; run < 10; ++run)
        QTimer::singleShot(20 + 30 * run, manager, [manager] { manager->updateMenus(); });
    QElapsedTimer wait;
    wait.start();
    while (wait.elapsed() < 400)
        QApplication::processEvents(QEventLoop::AllEvents, 5);
    probe.stop();

    std::printf("updateMenus, %d-page project, %d objects selected on the shown page\n", kSheets, selected);
    std::printf("  editor selection state (baseline): %8.3f ms (median of %d)\n", base, kRuns);
    std::printf("  updateMenus:                       %8.3f ms (median of %d), longest %.3f ms\n", refresh,
                kRuns, longest);
    // The bar applies to the difference of the medians, not to their ratio: a baseline of 2.0 ms
    // and a refresh of 6.5 ms differ by 4.5 ms and count as within.
    std::printf("  difference: %.3f ms (bar: at most %.1f ms) -> %s\n", refresh - base, kBarMs,
                refresh <= base + kBarMs ? "within" : "OVER");
    std::printf("  one refresh per event-loop turn: longest GUI-thread busy stretch %lld ms, wall-clock gap "
                "%lld ms (bar: 50 ms)\n",
                qint64(probe.longestBusyMs()), qint64(probe.longestGapMs()));
    // The manager lets go of the page before it is deleted, and the page is deleted before the
    // project it shows, which lives on the stack.
    manager->setActiveProjectWidgetForTesting(nullptr);
    page.reset();
    project.setProduct(nullptr);
    return 0;
}
