// The geometry panel with 300 selected boxes on one page of the panel fixture's offscreen editor:
// (1) one X entry for all 300 boxes through the panel, against the same `setPos` calls in one
// macro with no panel; (2) a move of all 300 boxes in 50 steps of one grouped change (as the
// scene's geometry changer drives a drag), per step with one turn of the event loop, with the
// panel alive and with no panel. Both sides draw the same scene. The GUI thread's longest busy
// stretch during the panel's move is reported beside it.
#include "PanelFixture.h"
#include "StallProbe.h"
#include "TestMain.h"

#include "gui/DoubleSpinBox.h"
#include "gui/DrawingProjectWidget.h"
#include "gui/GeometryPropertyWidget.h"
#include "gui/PropertyWidgetRegistry.h"
#include "model/ImageItem.h"
#include "model/RootPropertyObserver.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <memory>
#include <vector>

#include "BenchSupport.h"

namespace {

constexpr int kItems = 300;
constexpr int kEntryRuns = 15;
constexpr int kMoveRuns = 5;
constexpr int kMoveSteps = 50;

void settle(int milliseconds = 50)
{
    QElapsedTimer timer;
    timer.start();
    while (timer.elapsed() < milliseconds)
        QApplication::processEvents(QEventLoop::AllEvents, 5);
}

struct Bench
{
    Bench()
    {
        velmora::test::PanelSetup setup;
        fixture = std::make_unique<velmora::test::PanelFixture>(setup);
        if (!fixture->isValid()) {
            std::printf("fixture: %s\n", qPrintable(fixture->error()));
            return;
        }
        fixture->project()->suspendUndo();
        fixture->sheet(0)->setSize(QSizeF(210, 297));
        fixture->project()->resumeUndo();
        for (int i = 0; i < kItems; ++i)
            items.append(fixture->addBox<ImageItem>(QRectF((i % 20) * 10, (i / 20) * 18, 8, 8)));
        fixture->showSheet(0);
        fixture->selectItems(items);
        settle();
    }

    void makePanel()
    {
        panel.reset(qobject_cast<GeometryPropertyWidget *>(
            PropertyWidgetRegistry::create(QStringLiteral("GeometryPropertyWidget"))));
        panel->setParent(fixture->editor());
        panel->move(0, 0);
        panel->show();
        panel->setSelectionState(fixture->selectionState());
        panel->updateFromSelection(fixture->selectionState());
        settle();
    }

    RootPropertyObserver *root() const { return fixture->project(); }

    std::unique_ptr<velmora::test::PanelFixture> fixture;
    QList<Item *> items;
    std::unique_ptr<GeometryPropertyWidget> panel;
};

// The same positions the panel writes for an X entry (the clamp to the item area included).
void setXInOneMacro(Bench &bench, double x)
{
    RootPropertyObserver *root = bench.root();
    root->beginMacro(QStringLiteral("Item position changed"));
    for (Item *item : std::as_const(bench.items))
        item->setPos(QPointF(std::clamp(x, -30.0, 240.0 - item->size().width()), item->pos().y()));
    root->endMacro();
}

// One grouped change over all items in steps of 0.2 mm; the time of each step with one turn of
// the loop after it.
std::vector<double> moveInSteps(Bench &bench, double direction)
{
    std::vector<double> steps;
    RootPropertyObserver *root = bench.root();
    root->beginGroupedChange(QStringLiteral("Item position changed"), bench.items.constFirst(), "isMoving");
    for (int step = 0; step < kMoveSteps; ++step) {
        steps.push_back(bench::ms([&] {
            for (Item *item : std::as_const(bench.items))
                item->setPos(item->pos() + QPointF(0.2 * direction, 0.1 * direction));
            QApplication::processEvents();
        }));
    }
    root->endGroupedChange();
    return steps;
}

void report(const char *name, const std::vector<double> &values)
{
    std::printf("  %-44s median %8.3f ms   max %8.3f ms\n", name, bench::median(values),
                *std::max_element(values.begin(), values.end()));
}

} // namespace

int main(int argc, char *argv[])
{
    QTemporaryDir home;
    bench::useFoldersBelow(home);
    QApplication app(argc, argv);
    bench::nameApplication();
    velmora::test::registerApplicationClasses();

    Bench bench;
    if (!bench.fixture->isValid())
        return 1;
    std::printf("geometry panel, %d selected boxes on a 210 x 297 sheet\n", kItems);

    // (1) one X entry.
    std::vector<double> baselineEntry;
    std::vector<double> panelEntry;
    for (int run = 0; run < kEntryRuns; ++run) {
        const double x = run % 2 ? 40.0 : 20.0;
        baselineEntry.push_back(bench::ms([&] {
            setXInOneMacro(bench, x);
            QApplication::processEvents();
        }));
    }
    settle();
    std::vector<double> baselineSteps;
    for (int run = 0; run < kMoveRuns; ++run) {
        const std::vector<double> steps = moveInSteps(bench, run % 2 ? -1.0 : 1.0);
        baselineSteps.insert(baselineSteps.end(), steps.begin(), steps.end());
        settle(20);
    }

    bench.makePanel();
    for (int run = 0; run < kEntryRuns; ++run) {
        const double x = run % 2 ? 40.0 : 20.0;
        panelEntry.push_back(bench::ms([&] {
            bench.panel->xBox()->setValue(x);
            QApplication::processEvents();
        }));
    }
    settle();
    std::vector<double> panelSteps;
    velmora::test::StallProbe probe;
    probe.start();
    for (int run = 0; run < kMoveRuns; ++run) {
        const std::vector<double> steps = moveInSteps(bench, run % 2 ? -1.0 : 1.0);
        panelSteps.insert(panelSteps.end(), steps.begin(), steps.end());
        settle(20);
    }
    probe.stop();

    std::printf("(1) one X entry for all boxes (%d runs)\n", kEntryRuns);
    report("baseline: setPos calls in one macro", baselineEntry);
    report("panel: X box entry", panelEntry);
    std::printf("  ratio of medians %.2f (bar 2.0)\n",
                bench::median(panelEntry) / bench::median(baselineEntry));
    std::printf("(2) move of all boxes, %d steps of one grouped change (%d runs)\n", kMoveSteps, kMoveRuns);
    report("baseline: no panel, per step", baselineSteps);
    report("panel alive, per step", panelSteps);
    std::printf("  ratio of medians %.2f (bar 2.0); longest step %.3f ms (bar 50)\n",
                bench::median(panelSteps) / bench::median(baselineSteps),
                *std::max_element(panelSteps.begin(), panelSteps.end()));
    std::printf("  GUI thread during the panel's moves: longest busy %lld ms, longest gap %lld ms\n",
                static_cast<long long>(probe.longestBusyMs()), static_cast<long long>(probe.longestGapMs()));
    bench.panel.reset();
    return 0;
}
