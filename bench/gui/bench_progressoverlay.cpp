// The progress overlay at 3840 x 2160 with a detail text: 200 ticks of its timer, each followed by
// the repaint it asks for (the window's backing store included). Baseline in the same run: a
// widget of the same size that fills its area with "#333" at half opacity and draws the panel's
// rounded rectangle, repainted in full per frame. Also a full repaint of the overlay per frame
// (as after showing or resizing it), and the longest GUI-thread stall while the overlay turns on
// its own timer. Baseline and overlay passes alternate.
#include "StallProbe.h"

#include "gui/ProgressOverlayWidget.h"
#include "util/BuiltInFonts.h"

#include <QApplication>
#include <QPainter>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>

#include <cstdio>

#include "BenchSupport.h"

namespace {

constexpr int kTicks = 200;
constexpr int kRounds = 4;
const QSize kArea(3840, 2160);

// What every frame of the overlay must at least do: the dimmed area and the panel.
class BaselineWidget : public QWidget
{
public:
    using QWidget::QWidget;

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setOpacity(0.5);
        painter.fillRect(rect(), QColor(0x33, 0x33, 0x33));
        painter.setOpacity(1.0);
        painter.setPen(Qt::NoPen);
        painter.setBrush(QColor(0x33, 0x33, 0x33));
        painter.drawRoundedRect(QRectF((width() - 400) / 2.0, (height() - 160) / 2.0, 400, 160), 10, 10);
    }
};

} // namespace

int main(int argc, char *argv[])
{
    QTemporaryDir root;
    bench::useFoldersBelow(root);
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    bench::nameApplication();
    initializeFonts();

    QWidget window;
    window.resize(kArea);
    auto *content = new QWidget(&window);
    content->setGeometry(window.rect());
    content->setAutoFillBackground(true);
    auto *baseline = new BaselineWidget(&window);
    baseline->setGeometry(window.rect());
    auto *overlay = new ProgressOverlayWidget(&window);
    overlay->setGeometry(window.rect());
    window.show();
    if (!QTest::qWaitForWindowExposed(&window))
        return 2;

    const QString detail = QStringLiteral(
        "The photos of your project are being prepared for printing. This can take a few minutes for a large "
        "photo book; the project stays open.");
    auto *timer = overlay->findChild<QTimer *>();

    std::vector<double> baselineFrames;
    std::vector<double> tickFrames;
    std::vector<double> fullFrames;
    double longestTick = 0.0;
    for (int round = 0; round < kRounds; ++round) {
        overlay->hideOverlay();
        baseline->show();
        QApplication::processEvents();
        for (int i = 0; i < kTicks / kRounds; ++i) {
            baselineFrames.push_back(bench::ms([&] {
                baseline->update();
                QApplication::processEvents();
            }));
        }
        baseline->hide();
        overlay->showProgress(QStringLiteral("Optimising project"), detail);
        // The ticks are driven here, one at a time.
        timer->stop();
        QApplication::processEvents();
        for (int i = 0; i < kTicks / kRounds; ++i) {
            const double frame = bench::ms([&] {
                QMetaObject::invokeMethod(timer, "timeout");
                QApplication::processEvents();
            });
            tickFrames.push_back(frame);
            longestTick = std::max(longestTick, frame);
        }
        for (int i = 0; i < kTicks / kRounds; ++i) {
            fullFrames.push_back(bench::ms([&] {
                overlay->update();
                QApplication::processEvents();
            }));
        }
    }

    // The overlay on its own 25 ms timer for 200 ticks, with the stall probe running.
    overlay->showProgress(QStringLiteral("Optimising project"), detail);
    velmora::test::StallProbe probe;
    probe.start();
    QElapsedTimer running;
    running.start();
    QTest::qWait(kTicks * 25);
    probe.stop();

    const double base = bench::median(baselineFrames);
    const double tick = bench::median(tickFrames);
    const double full = bench::median(fullFrames);
    std::printf(
        "baseline: dimmed 3840 x 2160 area and the panel, full repaint: %8.3f ms per frame (median of %d)\n",
        base, int(baselineFrames.size()));
    std::printf(
        "overlay tick and the repaint it asks for:                       %8.3f ms per frame (median of %d)\n",
        tick, int(tickFrames.size()));
    std::printf("overlay full repaint (as after showing or resizing):            %8.3f ms per frame\n", full);
    const double ratio = tick / base;
    const double fullRatio = full / base;
    std::printf("ratio tick: %.2f, ratio full repaint: %.2f (bar: at most 2.00)\n", ratio, fullRatio);
    std::printf(
        "longest tick %.2f ms; on its own timer: longest GUI-thread stall %lld ms (wall-clock gap %lld ms), "
        "%d probe turns in %lld ms (bar: at most 50)\n",
        longestTick, probe.longestBusyMs(), probe.longestGapMs(), probe.ticks(), running.elapsed());
    overlay->hideOverlay();
    const bool ok = ratio <= 2.0 && fullRatio <= 2.0 && longestTick <= 50.0 && probe.longestBusyMs() <= 50;
    std::printf("%s\n", ok ? "PASS" : "FAIL");
    return ok ? 0 : 1;
}
