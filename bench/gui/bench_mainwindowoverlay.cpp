// The main window's overlay over an editor-sized window: `showOverlay` on a 1600 × 1000 window
// whose project page holds a few hundred styled widgets and a graphics view (snapshot, frame,
// slide start; the blur follows from a worker), and one resize step with the overlay up (the
// snapshot drawn scaled, the re-centred frame, the layout and paint), each against the same run's
// bare grab of the window plus the blur of that grab (bar: 1.3 ×); the GUI thread's longest stall
// in each showing until its slide has ended and its blurred background is in, and in the resize
// steps with the new snapshot taken once they have settled (bar: 50 ms busy). The time until the
// blurred background is in is reported beside them. Then the controller's shutdown with 200
// queued runners: its time less the bounded wait for the runners (bar: 200 ms).
#include "StallProbe.h"
#include "TestRunners.h"

#include "core/AsyncQueueManager.h"
#include "core/AsyncRunnerList.h"
#include "core/UserDefault.h"
#include "gui/ApplicationStyleLoader.h"
#include "gui/CheckBox.h"
#include "gui/DocumentManager.h"
#include "gui/HighlightButton.h"
#include "gui/MainWindow.h"
#include "gui/OrvaneBlurEffect.h"
#include "gui/SpinBox.h"
#include "gui/WidgetStyles.h"
#include "services/GoogleAnalyticsManager.h"
#include "startscreen/StartScreenOverlayWidget.h"
#include "util/AnimationTiming.h"

#include <QApplication>
#include <QGraphicsRectItem>
#include <QGraphicsScene>
#include <QGraphicsView>
#include <QGridLayout>
#include <QLabel>
#include <QStackedWidget>
#include <QTemporaryDir>
#include <QtTest>

#include <cstdio>
#include <vector>

#include "BenchSupport.h"

namespace {

constexpr int kRuns = 15;
constexpr double kRatioBar = 1.3;
constexpr int kStallBarMs = 50;
constexpr int kRunners = 200;
constexpr double kShutdownBarMs = 200.0;

// An editor page: tool bars of buttons, a graphics view with page items, a side bar of rows.
QWidget *editorPage()
{
    auto *page = new QWidget;
    auto *grid = new QGridLayout(page);
    auto *toolBar = new QWidget;
    auto *toolLayout = new QHBoxLayout(toolBar);
    for (int i = 0; i < 24; ++i)
        toolLayout->addWidget(new HighlightButton(QStringLiteral("Tool %1").arg(i)));
    grid->addWidget(toolBar, 0, 0, 1, 2);
    auto *scene = new QGraphicsScene(page);
    for (int i = 0; i < 200; ++i)
        scene->addRect(QRectF((i % 20) * 60, (i / 20) * 80, 50, 70), QPen(Qt::darkGray),
                       QBrush(QColor(240, 240, 240)));
    auto *view = new QGraphicsView(scene);
    view->setRenderHint(QPainter::Antialiasing);
    grid->addWidget(view, 1, 0);
    auto *sideBar = new QWidget;
    sideBar->setFixedWidth(310);
    auto *sideLayout = new QGridLayout(sideBar);
    for (int i = 0; i < 90; ++i) {
        sideLayout->addWidget(new QLabel(QStringLiteral("Value %1:").arg(i)), i / 2, (i % 2) * 2);
        if (i % 3 == 0)
            sideLayout->addWidget(new CheckBox(QStringLiteral("On")), i / 2, (i % 2) * 2 + 1);
        else
            sideLayout->addWidget(new SpinBox, i / 2, (i % 2) * 2 + 1);
    }
    grid->addWidget(sideBar, 1, 1);
    return page;
}

QWidget *panel()
{
    auto *content = new QWidget;
    auto *layout = new QVBoxLayout(content);
    layout->addWidget(new QLabel(QStringLiteral("A hint panel with a headline and a text.")));
    layout->addWidget(new HighlightButton(QStringLiteral("OK")));
    content->setFixedSize(560, 320);
    return content;
}

struct Stall
{
    qint64 busy = 0;
    qint64 wall = 0;
};

} // namespace

int main(int argc, char *argv[])
{
    QTemporaryDir root;
    bench::useFoldersBelow(root);
    QApplication app(argc, argv);
    bench::nameApplication();
    ApplicationStyleLoader::registerSettingsHook();
    GoogleAnalyticsManager::registerSettingsHook();
    QGuiApplication::setQuitOnLastWindowClosed(false);
    UserDefault::setGoogleAnalyticsAllowed(false);

    DocumentManager *manager = DocumentManager::instance();
    MainWindow window(manager);
    window.projectWidgetStack()->addWidget(editorPage());
    window.setGeometry(40, 40, 1600, 1000);
    window.show();
    if (!QTest::qWaitForWindowExposed(&window))
        return 2;
    QTest::qWait(200);
    QWidget *source = window.projectWidgetStack()->parentWidget();
    StartScreenOverlayWidget *layer = window.overlayLayer();

    // Baseline: a bare grab of the window's area and the blur of that grab.
    std::vector<double> baseline;
    for (int run = 0; run < kRuns; ++run)
        baseline.push_back(bench::ms([source] { OrvaneBlurEffect::blurPixmap(source->grab(), 0); }));

    // Showing, including the frame's slide-in to its end and the blurred background.
    OrvaneBlurEffect *blur = window.blurEffect();
    std::vector<double> showing;
    std::vector<double> blurArrival;
    Stall showStall;
    for (int run = 0; run < kRuns; ++run) {
        velmora::test::StallProbe probe;
        probe.start();
        QElapsedTimer shown;
        shown.start();
        showing.push_back(bench::ms([&window] { window.showOverlay(panel(), QStringLiteral("bench")); }));
        if (!QTest::qWaitFor([blur] { return !blur->isBlurPending(); }, 5000))
            std::printf("a blurred background did not come within 5 s\n");
        blurArrival.push_back(bench::ms(shown));
        if (!QTest::qWaitFor([layer] { return !layer->isAnimating(); }, 5000))
            std::printf("a slide-in did not end within 5 s\n");
        probe.stop();
        showStall.busy = std::max(showStall.busy, probe.longestBusyMs());
        showStall.wall = std::max(showStall.wall, probe.longestGapMs());
        if (run + 1 < kRuns) {
            window.hideOverlays();
            QApplication::processEvents();
        }
    }

    // Resize steps with the overlay up: the resize handled and the window painted.
    std::vector<double> resizing;
    Stall resizeStall;
    for (int run = 0; run < kRuns; ++run) {
        const QSize size = run % 2 ? QSize(1600, 1000) : QSize(1580, 990);
        velmora::test::StallProbe probe;
        probe.start();
        resizing.push_back(bench::ms([&window, size] {
            window.resize(size);
            QApplication::processEvents();
        }));
        QTest::qWait(20);
        probe.stop();
        resizeStall.busy = std::max(resizeStall.busy, probe.longestBusyMs());
        resizeStall.wall = std::max(resizeStall.wall, probe.longestGapMs());
    }
    // The new snapshot once the size has settled.
    {
        velmora::test::StallProbe probe;
        probe.start();
        if (!QTest::qWaitFor([blur] { return !blur->isBlurPending(); }, 5000))
            std::printf("no new blurred background after the resizing\n");
        QTest::qWait(20);
        probe.stop();
        resizeStall.busy = std::max(resizeStall.busy, probe.longestBusyMs());
        resizeStall.wall = std::max(resizeStall.wall, probe.longestGapMs());
    }
    window.hideOverlays();
    QApplication::processEvents();

    // The shutdown with 200 queued runners, whose work returns at once.
    velmora::test::RunnerProbe runnerProbe;
    runnerProbe.maximumWaitMs = 0;
    AsyncRunnerList runners;
    for (int i = 0; i < kRunners; ++i)
        (new velmora::test::TestRunner(&runners, &runnerProbe, QStringLiteral("r%1").arg(i)))->start();
    QElapsedTimer clock;
    double beforeRunners = 0.0;
    double afterRunners = 0.0;
    DocumentManager::setShutdownStepObserverForTesting([&](const QString &step) {
        if (step == QLatin1String("ribbon"))
            beforeRunners = bench::ms(clock);
        else if (step == QLatin1String("runners"))
            afterRunners = bench::ms(clock);
    });
    clock.start();
    manager->shutdown();
    const double shutdownMs = bench::ms(clock);
    const double runnerWaitMs = afterRunners - beforeRunners;
    const double shutdownOwnMs = shutdownMs - runnerWaitMs;

    const double base = bench::median(baseline);
    const double show = bench::median(showing);
    const double resize = bench::median(resizing);
    std::printf("main-window overlay on a 1600 x 1000 window with an editor-sized page (median of %d)\n",
                kRuns);
    std::printf("baseline grab + blur: %8.2f ms\n", base);
    std::printf("showOverlay:          %8.2f ms (%.2f x; bar %.1f x)\n", show, show / base, kRatioBar);
    std::printf("resize step:          %8.2f ms (%.2f x; bar %.1f x)\n", resize, resize / base, kRatioBar);
    std::printf("blurred background in: %7.2f ms after showOverlay (median)\n", bench::median(blurArrival));
    std::printf("longest stall showing: %lld ms busy, %lld ms wall clock (bar %d ms busy)\n",
                static_cast<long long>(showStall.busy), static_cast<long long>(showStall.wall), kStallBarMs);
    std::printf("longest stall resizing: %lld ms busy, %lld ms wall clock (bar %d ms busy)\n",
                static_cast<long long>(resizeStall.busy), static_cast<long long>(resizeStall.wall),
                kStallBarMs);
    std::printf(
        "shutdown with %d runners: %.1f ms, of which the runner wait %.1f ms: %.1f ms (bar %.0f ms)\n",
        kRunners, shutdownMs, runnerWaitMs, shutdownOwnMs, kShutdownBarMs);
    bool failed = false;
    if (show > kRatioBar * base || resize > kRatioBar * base) {
        std::printf("FAILED: an overlay step is above %.1f x the baseline\n", kRatioBar);
        failed = true;
    }
    if (showStall.busy > kStallBarMs || resizeStall.busy > kStallBarMs) {
        std::printf("FAILED: the GUI thread was held longer than %d ms\n", kStallBarMs);
        failed = true;
    }
    if (shutdownOwnMs > kShutdownBarMs) {
        std::printf("FAILED: the shutdown took longer than %.0f ms besides the runner wait\n",
                    kShutdownBarMs);
        failed = true;
    }
    return failed ? 1 : 0;
}
