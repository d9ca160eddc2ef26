// Folding a side-bar section: a section holding 40 labelled rows (spin boxes and check boxes),
// styled with the application's sheet in a shown 310 px side bar, unfolded and folded 20 times
// with the real 300 ms animation. Reported: the median and the longest gap between two steps of
// the content's height, and the longest gap between two turns of the GUI thread's loop during the
// animations (wall clock, and the thread's own busy time, on which the bar of 50 ms is checked).
#include "StallProbe.h"

#include "gui/ApplicationStyleLoader.h"
#include "gui/CheckBox.h"
#include "gui/SideBarContainerWidget.h"
#include "gui/SpinBox.h"
#include "gui/WidgetStyles.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QEvent>
#include <QScrollArea>
#include <QTemporaryDir>
#include <QVBoxLayout>
#include <QtTest>

#include <cstdio>
#include <vector>

#include "BenchSupport.h"

namespace {

constexpr int kRows = 40;
constexpr int kFolds = 20;
constexpr int kBarMs = 50;

} // namespace

int main(int argc, char *argv[])
{
    QTemporaryDir root;
    bench::useFoldersBelow(root);
    QApplication app(argc, argv);
    bench::nameApplication();
    ApplicationStyleLoader::registerSettingsHook();

    QWidget window;
    window.setObjectName(QStringLiteral("sideBarDetailPage"));
    window.resize(310, 1000);
    auto *windowLayout = new QVBoxLayout(&window);
    windowLayout->setContentsMargins(0, 0, 0, 0);
    auto *scroll = new QScrollArea(&window);
    scroll->setWidgetResizable(true);
    windowLayout->addWidget(scroll);
    auto *column = new QWidget;
    auto *columnLayout = new QVBoxLayout(column);
    columnLayout->setContentsMargins(0, 0, 0, 0);
    auto *section = new SideBarContainerWidget(QStringLiteral("Geometry"));
    columnLayout->addWidget(section);
    columnLayout->addStretch(1);
    for (int i = 0; i < kRows; ++i) {
        if (i % 2 == 0) {
            auto *spin = new SpinBox;
            spin->setRange(0, 1000);
            spin->setValue(i * 10);
            section->addLabeledWidget(QStringLiteral("Value %1:").arg(i), spin);
        } else {
            section->addLabeledWidget(QStringLiteral("Option %1:").arg(i),
                                      new CheckBox(QStringLiteral("On")));
        }
    }
    scroll->setWidget(column);
    applyStyleSheet(&window);
    window.show();
    if (!QTest::qWaitForWindowExposed(&window))
        return 2;
    QApplication::processEvents();

    QElapsedTimer clock;
    clock.start();
    bench::EventClock steps(&clock, QEvent::Resize);
    section->contentWidget()->installEventFilter(&steps);
    std::vector<double> gaps;
    std::vector<double> foldMs;
    qint64 longestGap = 0;
    qint64 longestBusy = 0;
    const auto fold = [&](bool collapse) {
        steps.steps.clear();
        velmora::test::StallProbe probe;
        probe.start();
        const double began = bench::ms(clock);
        section->collapse(collapse);
        if (!QTest::qWaitFor([section] { return !section->isAnimating(); }, 5000))
            std::printf("a fold did not end within 5 s\n");
        foldMs.push_back(bench::ms(clock) - began);
        probe.stop();
        longestGap = std::max(longestGap, probe.longestGapMs());
        longestBusy = std::max(longestBusy, probe.longestBusyMs());
        for (size_t i = 1; i < steps.steps.size(); ++i)
            gaps.push_back(steps.steps[i] - steps.steps[i - 1]);
        QApplication::processEvents();
    };
    for (int run = 0; run < kFolds; ++run) {
        fold(false);
        fold(true);
    }

    double longestStep = 0.0;
    for (double gap : gaps)
        longestStep = std::max(longestStep, gap);
    std::printf(
        "side-bar fold: %d unfolds and %d folds of a section with %d labelled rows in a 310 px side bar\n",
        kFolds, kFolds, kRows);
    std::printf("fold length:        %8.1f ms (median; %d ms nominal)\n", bench::median(foldMs),
                SideBarContainerWidget::kFoldDurationMs);
    std::printf("step gap:           %8.1f ms median, %.1f ms longest (%d steps)\n", bench::median(gaps),
                longestStep, int(gaps.size()));
    std::printf("longest loop gap:   %8lld ms wall clock, %lld ms busy (bar: at most %d ms busy)\n",
                static_cast<long long>(longestGap), static_cast<long long>(longestBusy), kBarMs);
    if (longestBusy > kBarMs) {
        std::printf("FAILED: the GUI thread was held longer than %d ms\n", kBarMs);
        return 1;
    }
    return 0;
}
