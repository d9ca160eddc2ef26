// The editor page's two interactions that the user repeats most: switching between two open
// projects of 100 pages each (the page of the old project deactivated, the new one activated, its
// first paint included) and showing the next sheet (`onDisplaySheet`). Each step is timed with the
// event-loop turns that follow it (queued work, layout and repaint), in shown 1400 x 900 pages under
// the application's full style sheet. The baseline of the same run is the view's own
// `centerOnCurrentSheet` for the same step. Reported: the medians and the longest step against the
// bar (baseline + 20 ms), `updateButtons` alone (bar 2 ms) and the longest GUI-thread stall (bar
// 50 ms on the thread's busy time), the first paint excluded.
#include "ProductFixture.h"
#include "StallProbe.h"

#include "core/UserDefault.h"
#include "graphics/DrawingView.h"
#include "graphics/GraphicsScene.h"
#include "gui/ApplicationStyleLoader.h"
#include "gui/DocumentManager.h"
#include "gui/DrawingProjectWidget.h"
#include "gui/WidgetStyles.h"
#include "model/ModelClassFactory.h"
#include "model/Product.h"
#include "model/Project.h"
#include "model/Sheet.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QStackedWidget>
#include <QTemporaryDir>

#include <cstdio>
#include <memory>
#include <vector>

#include "BenchSupport.h"

namespace {

constexpr int kSheets = 100;
constexpr int kSwitches = 40;
constexpr int kSteps = 99;
constexpr int kUpdates = 500;
constexpr double kStepAllowanceMs = 20.0;
constexpr double kUpdateBarMs = 2.0;
constexpr int kStallBarMs = 50;

void settle(int ms)
{
    QElapsedTimer timer;
    timer.start();
    while (timer.elapsed() < ms)
        QApplication::processEvents(QEventLoop::AllEvents, 5);
}

// The step, then the event-loop turns it queued; milliseconds.
double timed(const std::function<void()> &step)
{
    QElapsedTimer timer;
    timer.start();
    step();
    QApplication::processEvents();
    QApplication::processEvents();
    return timer.nsecsElapsed() / 1e6;
}

void fill(Project &project)
{
    for (int i = 0; i < kSheets; ++i) {
        auto *sheet = new Sheet;
        sheet->initialize(Sheet::Poster, QSizeF(400, 300), QRectF(0, 0, 400, 300));
        project.addSheet(sheet);
    }
    project.setCurrentSheet(project.sheets().constFirst());
    project.connectToRoot();
}

void report(const char *name, const std::vector<double> &steps, const std::vector<double> &baseline)
{
    const double longest = *std::max_element(steps.begin(), steps.end());
    const double medianBase = bench::median(baseline);
    const double bar = medianBase + kStepAllowanceMs;
    std::printf("  %s: median %.3f ms, longest %.3f ms; baseline median %.3f ms; bar %.3f ms: %s\n", name,
                bench::median(steps), longest, medianBase, bar, longest <= bar ? "met" : "NOT met");
}

} // namespace

int main(int argc, char *argv[])
{
    QTemporaryDir home;
    qputenv("HOME", QFile::encodeName(home.path()));
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(home.path() + "/config"));
    qputenv("XDG_DATA_HOME", QFile::encodeName(home.path() + "/data"));
    QApplication app(argc, argv);
    QCoreApplication::setOrganizationName("Velmora");
    QCoreApplication::setApplicationName("Velmora");
    ModelClassFactory::registerClasses();
    ApplicationStyleLoader::registerSettingsHook();
    UserDefault::instance()->setRulerActive(true);

    std::unique_ptr<Product> product = velmora::test::makeProductOfKind(1);
    Project first;
    Project second;
    first.setProduct(product.get());
    second.setProduct(product.get());
    fill(first);
    fill(second);
    DocumentManager *controller = DocumentManager::instance();
    {
        QStackedWidget stack;
        applyStyleSheet(&stack);
        auto *a = new DrawingProjectWidget(&first);
        auto *b = new DrawingProjectWidget(&second);
        stack.addWidget(a);
        stack.addWidget(b);
        stack.resize(1400, 900);
        stack.show();
        // Both pages shown once (their first paint is not measured).
        for (DrawingProjectWidget *page : {b, a}) {
            stack.setCurrentWidget(page);
            controller->setActiveProjectWidgetForTesting(page);
            page->activate(nullptr);
            settle(150);
            page->deactivate();
        }
        stack.setCurrentWidget(a);
        controller->setActiveProjectWidgetForTesting(a);
        a->activate(nullptr);
        settle(150);

        velmora::test::StallProbe probe;
        probe.start();
        // Switching projects, overview mode (the mode a project opens in).
        std::vector<double> switches;
        std::vector<double> switchBase;
        DrawingProjectWidget *current = a;
        for (int i = 0; i < kSwitches; ++i) {
            DrawingProjectWidget *next = current == a ? b : a;
            switches.push_back(timed([&] {
                current->deactivate();
                stack.setCurrentWidget(next);
                controller->setActiveProjectWidgetForTesting(next);
                next->activate(nullptr);
            }));
            switchBase.push_back(timed([&] { next->drawingView()->centerOnCurrentSheet(true); }));
            current = next;
            settle(20);
        }

        // The next sheet, in the single-sheet mode.
        current->graphicsScene()->setDisplayMode(GraphicsScene::SingleSheetMode, true);
        current->updateForDisplayMode();
        settle(150);
        Project *project = current->project();
        std::vector<double> steps;
        std::vector<double> stepBase;
        for (int i = 0; i < kSteps; ++i) {
            Sheet *target = project->sheets().at((i + 1) % kSheets);
            steps.push_back(timed([&] { current->onDisplaySheet(target); }));
            stepBase.push_back(timed([&] { current->drawingView()->centerOnCurrentSheet(true); }));
        }
        probe.stop();

        std::vector<double> updates;
        for (int i = 0; i < kUpdates; ++i) {
            QElapsedTimer timer;
            timer.start();
            current->updateButtons();
            updates.push_back(timer.nsecsElapsed() / 1e6);
        }
        QApplication::processEvents();

        std::printf(
            "bench_projecteditor: two projects of %d sheets, 1400 x 900, full application style sheet\n",
            kSheets);
        report("switch projects (deactivate + activate + first paint)", switches, switchBase);
        report("next sheet (onDisplaySheet)", steps, stepBase);
        const double updateMedian = bench::median(updates);
        std::printf("  updateButtons alone: median %.3f ms, longest %.3f ms (bar %.1f ms): %s\n",
                    updateMedian, *std::max_element(updates.begin(), updates.end()), kUpdateBarMs,
                    updateMedian <= kUpdateBarMs ? "met" : "NOT met");
        std::printf("  longest GUI-thread stall: %lld ms wall clock, %lld ms busy (bar %d ms): %s\n",
                    static_cast<long long>(probe.longestGapMs()),
                    static_cast<long long>(probe.longestBusyMs()), kStallBarMs,
                    probe.longestBusyMs() <= kStallBarMs ? "met" : "NOT met");
        current->deactivate();
        controller->setActiveProjectWidgetForTesting(nullptr);
    }
    first.setProduct(nullptr);
    second.setProduct(nullptr);
    return 0;
}
