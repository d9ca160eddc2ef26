// The box style panel with 60 selected image boxes on one page of the panel fixture's offscreen
// editor, beside every other panel of the Details side bar built for the same selection (hidden ones
// stay connected, as in the side bar's cache): a drag of the opacity slider through 100 positions
// (press, 100 moves, release), against the same 60 x 100 `setOpacity` calls in one grouped change
// with no panel alive. Both sides turn the event loop once per move (and once after the release,
// which ends the grouped change and is timed with the moves) and draw the same scene. The
// drag's longest move and the GUI thread's longest busy stretch are reported beside the ratio, and
// the drag is checked to leave one undo step.
#include "PanelFixture.h"
#include "StallProbe.h"
#include "TestMain.h"

#include "gui/DefaultItemStyleWidget.h"
#include "gui/PropertyWidgetRegistry.h"
#include "gui/Slider.h"
#include "gui/SliderValueWidget.h"
#include "model/DefaultItemStyle.h"
#include "model/ImageItem.h"
#include "model/RootPropertyObserver.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <QUndoStack>

#include <algorithm>
#include <cstdio>
#include <memory>
#include <vector>

#include "BenchSupport.h"

namespace {

constexpr int kItems = 60;
constexpr int kMoves = 100;
constexpr int kRuns = 7;

void settle(int milliseconds = 50)
{
    QElapsedTimer timer;
    timer.start();
    while (timer.elapsed() < milliseconds)
        QApplication::processEvents(QEventLoop::AllEvents, 5);
}

// The slider position of move `i` of run `run`: down from 99 to 0, then back up. Every drag ends
// away from where it began, so that it leaves a step.
int position(int run, int i)
{
    return run % 2 ? i : kMoves - 1 - i;
}

struct Bench
{
    Bench()
    {
        fixture = std::make_unique<velmora::test::PanelFixture>();
        if (!fixture->isValid()) {
            std::printf("fixture: %s\n", qPrintable(fixture->error()));
            return;
        }
        for (int i = 0; i < kItems; ++i)
            items.append(fixture->addBox<ImageItem>(QRectF((i % 10) * 25, (i / 10) * 25, 20, 20)));
        fixture->showSheet(0);
        fixture->selectItems(items);
        settle();
    }

    // Every panel of the side bar for the selection; all but the style panel hidden.
    void makePanels()
    {
        host = std::make_unique<QWidget>();
        host->resize(320, 900);
        const EditorSelectionState state = fixture->selectionState();
        for (const QString &name : PropertyWidgetRegistry::classNames()) {
            PropertyWidget *made = PropertyWidgetRegistry::create(name);
            if (!made)
                continue;
            made->setParent(host.get());
            made->setSelectionState(state);
            made->updateFromSelection(state);
            if (auto *styles = qobject_cast<DefaultItemStyleWidget *>(made))
                panel = styles;
            else
                made->hide();
            panels.push_back(made);
        }
        if (panel) {
            delete panel;
            panels.erase(std::find(panels.begin(), panels.end(), panel));
        }
        // The panel as the image boxes' style page builds it.
        panel = new DefaultItemStyleWidget(host.get(), false);
        panel->setSelectionState(state);
        panel->updateFromSelection(state);
        panels.push_back(panel);
        host->show();
        settle();
    }

    void destroyPanels()
    {
        for (PropertyWidget *made : panels)
            delete made;
        panels.clear();
        panel = nullptr;
        host.reset();
        settle(20);
    }

    std::unique_ptr<velmora::test::PanelFixture> fixture;
    QList<Item *> items;
    std::unique_ptr<QWidget> host;
    std::vector<PropertyWidget *> panels;
    DefaultItemStyleWidget *panel = nullptr;
};

// The same writes in one grouped change, with one turn of the loop per move.
std::vector<double> baselineRun(Bench &bench, int run)
{
    std::vector<double> moves;
    RootPropertyObserver *root = bench.fixture->project();
    root->beginGroupedChange(QStringLiteral("Opacity changed"), nullptr, nullptr);
    for (int i = 0; i < kMoves; ++i) {
        const double opacity = position(run, i) / 100.0;
        moves.push_back(bench::ms([&] {
            for (Item *item : std::as_const(bench.items))
                qobject_cast<DefaultItemStyle *>(item->itemStyle())->setOpacity(opacity);
            QApplication::processEvents();
        }));
    }
    // The end of the gesture (its one recorded step) counts as a move.
    moves.push_back(bench::ms([&] {
        root->endGroupedChange();
        QApplication::processEvents();
    }));
    return moves;
}

std::vector<double> panelRun(Bench &bench, int run)
{
    std::vector<double> moves;
    Slider *slider = bench.panel->opacitySlider()->slider();
    slider->setSliderDown(true);
    for (int i = 0; i < kMoves; ++i) {
        moves.push_back(bench::ms([&] {
            slider->setSliderPosition(position(run, i));
            QApplication::processEvents();
        }));
    }
    moves.push_back(bench::ms([&] {
        slider->setSliderDown(false);
        QApplication::processEvents();
    }));
    return moves;
}

double total(const std::vector<double> &moves)
{
    double sum = 0;
    for (double move : moves)
        sum += move;
    return sum;
}

void report(const char *name, const std::vector<double> &totals, const std::vector<double> &moves)
{
    std::printf("  %-46s median %8.3f ms per drag   longest move %8.3f ms\n", name, bench::median(totals),
                *std::max_element(moves.begin(), moves.end()));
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
    std::printf("box style panel, opacity drag over %d selected image boxes, %d moves (%d runs)\n", kItems,
                kMoves, kRuns);

    // Baseline and panel runs alternate (the panels are built before and removed after each of
    // their runs), so that a machine loaded by other work shifts both alike. Every drag goes the
    // other way than the one before it, so that each leaves a step.
    QUndoStack *stack = bench.fixture->undoStack();
    std::vector<double> baselineTotals;
    std::vector<double> baselineMoves;
    std::vector<double> panelTotals;
    std::vector<double> panelMoves;
    bool oneStepEach = true;
    size_t panelCount = 0;
    velmora::test::StallProbe probe;
    qint64 longestBusyMs = 0;
    qint64 longestGapMs = 0;
    for (int run = 0; run < 2 * kRuns; ++run) {
        if (run % 2 == 0) {
            const std::vector<double> moves = baselineRun(bench, run);
            baselineTotals.push_back(total(moves));
            baselineMoves.insert(baselineMoves.end(), moves.begin(), moves.end());
            settle(20);
            continue;
        }
        bench.makePanels();
        panelCount = bench.panels.size();
        const int before = stack->index();
        probe.start();
        const std::vector<double> moves = panelRun(bench, run);
        probe.stop();
        longestBusyMs = std::max(longestBusyMs, probe.longestBusyMs());
        longestGapMs = std::max(longestGapMs, probe.longestGapMs());
        oneStepEach = oneStepEach && stack->index() == before + 1;
        panelTotals.push_back(total(moves));
        panelMoves.insert(panelMoves.end(), moves.begin(), moves.end());
        settle(20);
        bench.destroyPanels();
    }
    std::printf("  panels alive during the drags: %zu\n", panelCount);

    report("baseline: setOpacity in one grouped change", baselineTotals, baselineMoves);
    report("panel: opacity slider drag", panelTotals, panelMoves);
    const double ratio = bench::median(panelTotals) / bench::median(baselineTotals);
    const double longest = *std::max_element(panelMoves.begin(), panelMoves.end());
    std::printf(
        "  ratio of medians %.2f (bar 1.5); longest move %.3f ms (bar 50); one undo step per drag: %s\n",
        ratio, longest, oneStepEach ? "yes" : "NO");
    std::printf("  GUI thread during the drags: longest busy %lld ms, longest gap %lld ms\n",
                static_cast<long long>(longestBusyMs), static_cast<long long>(longestGapMs));
    return 0;
}
