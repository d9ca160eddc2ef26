// The Details side bar's rebuild on a 100-page photo book, single-sheet view of a page with 50
// text boxes, all 50 selected: the whole rebuild (the selection state built, the decision table,
// `panelFor` with the panels that exist now, the new content in the scroll area) against the
// baseline of building the `EditorSelectionState` alone, in the same run and alternating. The
// side bar's own share is the rebuild less the baseline. Then a selection change (select all,
// then the debounced rebuild) with the GUI thread's longest stall.
#include "PanelFixture.h"
#include "StallProbe.h"
#include "TestMain.h"

#include "graphics/GraphicsScene.h"
#include "gui/DrawingProjectWidget.h"
#include "gui/EditorSelectionState.h"
#include "gui/PropertyWidget.h"
#include "gui/SensitiveSideBar.h"
#include "model/TextItem.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QScrollArea>
#include <QTemporaryDir>
#include <QVBoxLayout>

#include <algorithm>
#include <cstdio>
#include <memory>
#include <vector>

#include "BenchSupport.h"

namespace {

constexpr int kPages = 100;
constexpr int kTextBoxes = 50;
constexpr int kRuns = 40;
constexpr int kChanges = 10;

void settle(int milliseconds = 50)
{
    QElapsedTimer timer;
    timer.start();
    while (timer.elapsed() < milliseconds)
        QApplication::processEvents(QEventLoop::AllEvents, 5);
}

void report(const char *name, const std::vector<double> &values)
{
    std::printf("  %-54s median %8.3f ms   max %8.3f ms\n", name, bench::median(values),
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

    velmora::test::PanelSetup setup;
    setup.productId = QStringLiteral("Premium_A4_Portrait");
    setup.pageCount = kPages;
    velmora::test::PanelFixture fixture(setup);
    if (!fixture.isValid()) {
        std::printf("fixture: %s\n", qPrintable(fixture.error()));
        return 1;
    }
    // Text boxes keep their geometry panel only without automatic layout.
    fixture.project()->setAutoLayoutActive(false);
    const int sheet = 2;
    QList<Item *> boxes;
    for (int i = 0; i < kTextBoxes; ++i)
        boxes.append(fixture.addBox<TextItem>(QRectF(10 + (i % 5) * 38, 10 + (i / 5) * 25, 34, 20), sheet));
    fixture.showSheet(sheet);
    fixture.selectItems(boxes);
    settle();

    auto sideBar = std::make_unique<SensitiveSideBar>(fixture.editor(), nullptr);
    sideBar->resize(320, 900);
    sideBar->show();
    settle();
    // The first rebuild makes the panels; the runs reuse them.
    sideBar->onTimerTimeOut();
    settle();
    std::printf("Details side bar, %d-page book, %d selected text boxes, %zu sheets in the project\n",
                kPages, kTextBoxes, static_cast<size_t>(fixture.project()->sheets().size()));
    const SensitiveSideBar::PanelChoice choice =
        SensitiveSideBar::choosePanels(EditorSelectionState(fixture.editor()));
    std::printf("  panels chosen: %s; built: %lld\n",
                qPrintable(choice.classNames.join(QStringLiteral(", "))),
                static_cast<long long>(sideBar->cachedPanels().size()));

    std::vector<double> baseline;
    std::vector<double> rebuild;
    std::vector<double> table;
    std::vector<double> panels;
    for (int run = 0; run < kRuns; ++run) {
        baseline.push_back(bench::ms([&] {
            const EditorSelectionState state(fixture.editor());
            (void)state;
        }));
        rebuild.push_back(bench::ms([&] { sideBar->onTimerTimeOut(); }));
        QApplication::processEvents();
        const EditorSelectionState state(fixture.editor());
        table.push_back(bench::ms([&] { (void)SensitiveSideBar::choosePanels(state); }));
        panels.push_back(bench::ms([&] {
            for (const QString &name : choice.classNames)
                sideBar->panelFor(name, state);
        }));
    }
    // The toolkit's floor of a content swap: a new widget with its layout taking the shown
    // panels over, put into the scroll area in place of the last one.
    std::vector<double> swap;
    {
        QScrollArea area;
        area.setWidgetResizable(true);
        area.resize(310, 900);
        area.show();
        QList<PropertyWidget *> shown;
        for (const QString &name : choice.classNames) {
            if (PropertyWidget *panel = sideBar->cachedPanel(name))
                shown.append(panel);
        }
        for (int run = 0; run < kRuns; ++run) {
            swap.push_back(bench::ms([&] {
                auto *content = new QWidget;
                auto *layout = new QVBoxLayout(content);
                for (PropertyWidget *panel : shown)
                    layout->addWidget(panel);
                layout->addStretch(1);
                area.setWidget(content);
            }));
            QApplication::processEvents();
        }
        sideBar->onTimerTimeOut();
        QApplication::processEvents();
    }
    std::vector<double> ownShare;
    ownShare.reserve(rebuild.size());
    for (size_t i = 0; i < rebuild.size(); ++i)
        ownShare.push_back(std::max(0.0, rebuild[i] - baseline[i]));

    std::printf("(1) rebuild (%d runs, alternating)\n", kRuns);
    report("baseline: EditorSelectionState alone", baseline);
    report("rebuild: state, table, panels, content", rebuild);
    report("side bar's own share (rebuild - baseline)", ownShare);
    report("  of it: the decision table", table);
    report("  of it: panelFor of the chosen panels", panels);
    report("toolkit floor: new content with the panels swapped in", swap);
    std::printf("  own share / baseline (medians) %.2f (bar 2.0)\n",
                bench::median(ownShare) / bench::median(baseline));

    // (2) Selection changes through the scene and the debounced rebuild.
    velmora::test::StallProbe probe;
    probe.start();
    for (int change = 0; change < kChanges; ++change) {
        fixture.selectItems(change % 2 ? boxes : boxes.mid(0, kTextBoxes - 1));
        sideBar->scheduleRebuild();
        settle(160);
    }
    probe.stop();
    std::printf("(2) %d selection changes with the debounced rebuild\n", kChanges);
    std::printf("  GUI thread: longest busy %lld ms (bar 50), longest gap %lld ms\n",
                static_cast<long long>(probe.longestBusyMs()), static_cast<long long>(probe.longestGapMs()));
    sideBar.reset();
    return 0;
}
