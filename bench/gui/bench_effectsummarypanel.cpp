// The image correction panel and the image effect summary while the effect editor works on a box:
// an image box with a 6000 x 4000 photo in the effect display of the panel fixture's offscreen
// editor, and 100 changes of one effect value of the box (each one undo step, as the editor's
// slider writes them), with one turn of the event loop after each. Baseline: the same changes with
// no panel alive. Panel run: both panels made by class name, given the selection while shown,
// then hidden as when the side bar shows another tab. Five rounds of each, in turn. Reported: the
// medians of both sides, their ratio (bar 1.2), the longest change (bar 50 ms), the GUI thread's
// longest busy stretch, the time the hidden summaries take to catch up when they are shown again,
// and for comparison the changes with the correction panel shown.
#include "PanelFixture.h"
#include "StallProbe.h"
#include "TestMain.h"

#include "graphics/EffectDisplayGraphics.h"
#include "graphics/GraphicsScene.h"
#include "gui/BackgroundClickLabel.h"
#include "gui/EffectCorrectionPropertyWidget.h"
#include "gui/EffectPropertyWidget.h"
#include "gui/PropertyWidgetRegistry.h"
#include "model/ImageEffects/ImageEffect.h"
#include "model/ImageEffects/ImageEffectContainer.h"
#include "model/ImageEffects/ImageEffectFactory.h"
#include "model/ImageItem.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <QUrl>
#include <QVBoxLayout>

#include <algorithm>
#include <cstdio>
#include <memory>
#include <numeric>
#include <vector>

#include "BenchSupport.h"

namespace {

constexpr int kChanges = 100;
constexpr int kRounds = 5;

void settle(int milliseconds = 100)
{
    QElapsedTimer timer;
    timer.start();
    while (timer.elapsed() < milliseconds)
        QApplication::processEvents(QEventLoop::AllEvents, 5);
}

// The box's effects with the Sepia threshold of change `n`: one undo step.
void changeEffectValue(ImageItem *box, int n)
{
    ImageEffectContainer effects = box->imageEffects();
    effects.effects().constFirst()->setProperty("treshhold", 0.6 + 0.003 * (n % 100));
    box->setImageEffects(effects);
}

std::vector<double> runChanges(ImageItem *box, int offset)
{
    std::vector<double> times;
    for (int i = 0; i < kChanges; ++i) {
        times.push_back(bench::ms([&] {
            changeEffectValue(box, offset + i);
            QApplication::processEvents();
        }));
    }
    return times;
}

void report(const char *name, const std::vector<double> &values)
{
    std::printf("  %-40s median %8.3f ms   max %8.3f ms   total %9.2f ms\n", name, bench::median(values),
                *std::max_element(values.begin(), values.end()),
                std::accumulate(values.begin(), values.end(), 0.0));
}

} // namespace

int main(int argc, char *argv[])
{
    QTemporaryDir home;
    bench::useFoldersBelow(home);
    velmora::test::applyProcessLimits();
    QApplication app(argc, argv);
    bench::nameApplication();
    velmora::test::registerApplicationClasses();

    bool written = true;
    const QStringList photos =
        bench::photoFiles(QStringLiteral(VELMORA_BENCH_DATA_DIR "/effectpanel"), 1, 6000, 4000, 129, written);
    if (!written) {
        std::printf("the photo could not be written\n");
        return 1;
    }
    velmora::test::PanelFixture fixture;
    if (!fixture.isValid()) {
        std::printf("fixture: %s\n", qPrintable(fixture.error()));
        return 1;
    }
    fixture.showSheet(0);
    ImageItem *box = fixture.addBox<ImageItem>(QRectF(10, 10, 240, 160));
    box->registerImageUrl(QUrl::fromLocalFile(photos.constFirst()), false);
    if (!box->hasContent()) {
        std::printf("the photo was not registered\n");
        return 1;
    }
    ImageEffectContainer sepia;
    for (const ImageEffectContainer &preset : ImageEffectFactory::effectContainerList()) {
        if (preset.name() == QLatin1String("Sepia"))
            sepia = preset;
    }
    box->setImageEffects(sepia);
    fixture.selectItems({box});
    GraphicsScene *scene = fixture.scene();
    scene->effectDisplay()->setImageItem(box);
    scene->setDisplayMode(GraphicsScene::EffectMode);
    settle(500);
    std::printf("effect summary and correction panels, %d changes of one effect value of a box with a "
                "6000 x 4000 photo in the effect display\n",
                kChanges);

    // Warm-up, then rounds of the baseline (no panel) and of the hidden panels in turn, so that
    // the load of the machine falls on both sides alike.
    runChanges(box, 0);
    settle();
    std::vector<double> baseline;
    std::vector<double> hidden;
    std::vector<double> baselineRounds;
    std::vector<double> hiddenRounds;
    std::vector<double> fills;
    std::vector<double> catchUps;
    bool sameTile = true;
    qint64 longestBusy = 0;
    qint64 longestGap = 0;
    for (int round = 0; round < kRounds; ++round) {
        const std::vector<double> base = runChanges(box, 1 + 2 * round);
        baseline.insert(baseline.end(), base.begin(), base.end());
        baselineRounds.push_back(std::accumulate(base.begin(), base.end(), 0.0));
        settle();

        // The side bar's panels: made, filled while shown, then hidden behind another tab.
        auto sideBar = std::make_unique<QWidget>();
        auto *layout = new QVBoxLayout(sideBar.get());
        auto *correction = qobject_cast<EffectCorrectionPropertyWidget *>(
            PropertyWidgetRegistry::create(QStringLiteral("EffectCorrectionPropertyWidget")));
        auto *summary = qobject_cast<EffectPropertyWidget *>(
            PropertyWidgetRegistry::create(QStringLiteral("EffectPropertyWidget")));
        layout->addWidget(correction);
        layout->addWidget(summary);
        sideBar->resize(310, 700);
        sideBar->show();
        const EditorSelectionState state = fixture.selectionState();
        correction->setSelectionState(state);
        summary->setSelectionState(state);
        fills.push_back(bench::ms([&] {
            correction->updateFromSelection(state);
            summary->updateFromSelection(state);
        }));
        settle();
        sideBar->hide();
        settle();

        velmora::test::StallProbe probe;
        probe.start();
        const std::vector<double> changes = runChanges(box, 2 + 2 * round);
        probe.stop();
        longestBusy = std::max<qint64>(longestBusy, probe.longestBusyMs());
        longestGap = std::max<qint64>(longestGap, probe.longestGapMs());
        hidden.insert(hidden.end(), changes.begin(), changes.end());
        hiddenRounds.push_back(std::accumulate(changes.begin(), changes.end(), 0.0));
        settle();
        catchUps.push_back(bench::ms([&] {
            sideBar->show();
            QApplication::processEvents();
        }));
        // The tile the summaries show now is the one they would have shown all along.
        const QString expected = summary->previewTile()->text();
        sameTile = sameTile && expected == QLatin1String("User") &&
                   correction->effectSummary()->previewTile()->text() == expected &&
                   !summary->isSummaryPending() && !correction->effectSummary()->isSummaryPending();
        settle();
    }

    // For comparison: changes with the panels shown, the summaries drawing the box each time.
    QWidget sideBar;
    auto *layout = new QVBoxLayout(&sideBar);
    auto *correction = qobject_cast<EffectCorrectionPropertyWidget *>(
        PropertyWidgetRegistry::create(QStringLiteral("EffectCorrectionPropertyWidget")));
    layout->addWidget(correction);
    sideBar.show();
    correction->setSelectionState(fixture.selectionState());
    correction->updateFromSelection(fixture.selectionState());
    settle();
    const std::vector<double> shown = runChanges(box, 99);

    std::printf("  filling the two panels while shown (each draws the box once): median %.3f ms\n",
                bench::median(fills));
    report("baseline: no panel", baseline);
    report("panels cached and hidden", hidden);
    report("correction panel shown (for comparison)", shown);
    std::printf("  hidden / baseline (%d rounds of %d changes): median change %.2f, median round total %.2f "
                "(bar 1.2); longest change %.3f ms (bar 50)\n",
                kRounds, kChanges, bench::median(hidden) / bench::median(baseline),
                bench::median(hiddenRounds) / bench::median(baselineRounds),
                *std::max_element(hidden.begin(), hidden.end()));
    std::printf("  GUI thread during the hidden runs: longest busy %lld ms, longest gap %lld ms\n",
                static_cast<long long>(longestBusy), static_cast<long long>(longestGap));
    std::printf("  showing again, the summaries catch up: median %.3f ms (tile %s)\n",
                bench::median(catchUps), sameTile ? "as expected" : "NOT as expected");
    delete correction;
    return 0;
}
