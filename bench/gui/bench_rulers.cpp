// The horizontal ruler of a poster whose crop box is 3000 mm wide (and 40 000 mm high), in the panel fixture's
// offscreen editor with the rulers laid out around the view, at the zooms that give c = 10,
// c = 400 and c just above 500 (the 1 mm fallback, where every millimetre of the crop box gets a
// labelled tick). Each round paints the ruler through its paint event into a picture of its size
// (`QWidget::render`, which includes working out the page rectangle) and, as the baseline, a plain
// QPainter drawing the same number of lines and label texts with the same pens and font into a
// picture of the same size. Reported per zoom: the medians of both, their ratio (bar 1.5), and
// the longest on-screen repaint (`QWidget::repaint`, bar 50 ms).
#include "PanelFixture.h"
#include "TestMain.h"

#include "core/DrawingConstants.h"
#include "graphics/DrawingView.h"
#include "graphics/GraphicsScene.h"
#include "gui/DrawingProjectWidget.h"
#include "gui/Ruler.h"
#include "gui/RulerWidget.h"
#include "model/Sheet.h"
#include "util/ApplicationClipboard.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QGridLayout>
#include <QImage>
#include <QPainter>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <memory>
#include <vector>

#include "BenchSupport.h"

namespace {

constexpr int kRounds = 40;
constexpr double kCropWidth = 3000;
constexpr double kSheetHeight = 40000;

void settle(int milliseconds = 100)
{
    QElapsedTimer timer;
    timer.start();
    while (timer.elapsed() < milliseconds)
        QApplication::processEvents(QEventLoop::AllEvents, 5);
}

bool waitUntilStill(GraphicsScene *scene)
{
    QElapsedTimer timer;
    timer.start();
    while (ApplicationClipboard::instance()->isAnimating() || scene->isAnimating()) {
        if (timer.elapsed() > 10000)
            return false;
        QApplication::processEvents(QEventLoop::AllEvents, 10);
    }
    settle(50);
    return true;
}

// What the ruler draws in its range: lines and labels.
struct Work
{
    int lines = 0;
    QStringList labels;
};

Work workOf(RulerWidget *ruler)
{
    QRectF cropBox;
    const QRectF page = ruler->pageRect(&cropBox);
    const double scale = page.width() / cropBox.width();
    const QList<RulerTick> ticks = RulerWidget::ticks(cropBox.width(), scale, -page.left(), ruler->width() - page.left());
    Work work;
    work.lines = int(ticks.size());
    for (const RulerTick &tick : ticks) {
        if (tick.factor == 1.0)
            work.labels.append(RulerWidget::labelText(tick.label, RulerWidget::Horizontal));
    }
    return work;
}

// The same number of lines and texts, spread over the picture as a ruler spreads them.
void paintBaseline(QImage &image, const Work &work)
{
    QPainter painter(&image);
    painter.setRenderHints(QPainter::Antialiasing | QPainter::TextAntialiasing | QPainter::SmoothPixmapTransform);
    painter.fillRect(image.rect(), rulerBackgroundColor);
    QPen tickPen(rulerTickColor, 0);
    tickPen.setCosmetic(true);
    QPen labelPen(rulerLabelColor, 0);
    labelPen.setCosmetic(true);
    painter.setFont(rulerFont());
    painter.setPen(tickPen);
    const double width = image.width();
    const double height = image.height();
    for (int i = 0; i < work.lines; ++i) {
        const double x = width * i / std::max(1, work.lines);
        painter.drawLine(QLineF(x, height, x, height * (i % 4 == 0 ? 0 : 0.8)));
    }
    painter.setPen(labelPen);
    for (int i = 0; i < work.labels.size(); ++i) {
        const double x = width * i / std::max<qsizetype>(1, work.labels.size());
        painter.drawText(QPointF(x + 2, 8), work.labels.at(i));
    }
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

    velmora::test::PanelSetup setup;
    setup.productId = QStringLiteral("Poster_A3");
    velmora::test::PanelFixture fixture(setup);
    if (!fixture.isValid()) {
        std::printf("fixture: %s\n", qPrintable(fixture.error()));
        return 1;
    }
    // A tall poster, so that the fitted sheet is small enough for c = 400 and c = 500 at zooms of
    // at least 1 (the view fits the sheet at zoom 1 and never shows it smaller).
    Sheet *sheet = fixture.sheet(0);
    sheet->setSize(QSizeF(kCropWidth, kSheetHeight));
    sheet->setCropBox(QRectF(0, 0, kCropWidth, kSheetHeight));
    fixture.showSheet(0);
    auto *ruler = new Ruler(fixture.editor());
    auto host = std::make_unique<QWidget>();
    host->resize(1000, 700);
    host->setLayout(ruler->layoutWithView(fixture.view()));
    ruler->setVisible(true);
    host->show();
    settle(300);
    if (!waitUntilStill(fixture.scene())) {
        std::printf("the view does not come to rest\n");
        return 1;
    }
    RulerWidget *horizontal = ruler->horizontalRuler();
    QRectF cropBox;
    const double startScale = horizontal->pageRect(&cropBox).width() / kCropWidth;
    const double startZoom = fixture.view()->sheetZoomScale();
    std::printf("bench_rulers: horizontal ruler %d x %d px, crop box %.0f mm wide, %d rounds\n", horizontal->width(),
                horizontal->height(), kCropWidth, kRounds);
    std::printf("  %-22s %8s %8s %7s %7s %12s %12s %7s %14s\n", "zoom", "c", "px/mm", "lines", "labels",
                "paint (ms)", "base (ms)", "ratio", "repaint max");
    bool withinBars = true;
    for (double c : {10.0, 400.0, 500.5}) {
        const double targetScale = 35 / c;
        fixture.view()->onZoomChanged(startZoom * targetScale / startScale);
        if (!waitUntilStill(fixture.scene())) {
            std::printf("the view does not come to rest\n");
            return 1;
        }
        const double scale = horizontal->pageRect(&cropBox).width() / cropBox.width();
        const Work work = workOf(horizontal);
        QImage picture(horizontal->size(), QImage::Format_ARGB32_Premultiplied);
        std::vector<double> paints;
        std::vector<double> baselines;
        double longestRepaint = 0;
        for (int round = 0; round < kRounds; ++round) {
            paints.push_back(bench::ms([&] { horizontal->render(&picture); }));
            baselines.push_back(bench::ms([&] { paintBaseline(picture, work); }));
            longestRepaint = std::max(longestRepaint, bench::ms([&] { horizontal->repaint(); }));
        }
        const double paint = bench::median(paints);
        const double base = bench::median(baselines);
        const double ratio = base > 0 ? paint / base : 0;
        withinBars = withinBars && ratio <= 1.5 && longestRepaint <= 50;
        std::printf("  c = %-18.1f %8.2f %8.4f %7d %7lld %12.3f %12.3f %7.2f %11.3f ms\n", c, 35 / scale, scale,
                    work.lines, qlonglong(work.labels.size()), paint, base, ratio, longestRepaint);
    }
    std::printf("  bars: paint <= 1.5 x baseline, repaint <= 50 ms: %s\n", withinBars ? "met" : "NOT met");
    fixture.view()->setParent(fixture.editor());
    host.reset();
    return 0;
}
