// A drag of three selected boxes across a 400 x 300 sheet holding 200 other boxes, in magnet mode 1
// (about 1,200 candidate lines): 200 mouse moves through `GeometryChanger::mouseMove`, each with its
// snapping and the magnet actor's update, against a baseline per move of writing the three
// positions with undo suspended plus one pass testing five probes against every candidate with
// `QLineF::intersects`, in the same run. Reported: the per-move median and 95th percentile of both,
// their ratio, and the longest a move kept the GUI thread busy including the repaint that follows
// it. A second drag runs among 2,000 boxes in grid mode over 5,000 grid cells. Bars: the median at most
// 3x the baseline's; no move longer than 50 ms.
#include "EditorFixture.h"

#include "core/UserDefault.h"
#include "graphics/DrawingView.h"
#include "graphics/GeometryChanger.h"
#include "graphics/GraphicsScene.h"
#include "graphics/ItemGraphics.h"
#include "graphics/Snapper.h"
#include "model/ImageItem.h"
#include "model/MagneticGridDefinition.h"
#include "model/ModelClassFactory.h"
#include "util/SnapContext.h"

#include <QApplication>
#include <QGraphicsSceneMouseEvent>
#include <QLineF>
#include <QStandardPaths>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <vector>

#include "BenchSupport.h"

using namespace velmora::test;

namespace {

constexpr int kOtherBoxes = 200;
constexpr int kMoves = 200;
constexpr double kBar = 3.0;
constexpr double kStallBarMs = 50;

double percentile(std::vector<double> values, double p)
{
    if (values.empty())
        return 0;
    std::sort(values.begin(), values.end());
    return values[std::min(values.size() - 1, std::size_t(p * double(values.size())))];
}

void sendMove(ItemGraphics *graphics, const QPointF &at)
{
    QGraphicsSceneMouseEvent event(QEvent::GraphicsSceneMouseMove);
    event.setButtons(Qt::LeftButton);
    event.setButtonDownScenePos(Qt::LeftButton, at);
    event.setScenePos(at);
    graphics->geometryMouseMove(graphics, &event);
}

struct Scenario
{
    const char *name;
    int otherBoxes;
    int magnetMode;
    int gridColumns;
    int gridRows;
};

// One drag of three boxes among `otherBoxes` others; true when it keeps the bars.
bool run(const Scenario &scenario)
{
    UserDefault::setMagnetMode(scenario.magnetMode);
    EditorSetup setup;
    // No photos: no project file either.
    setup.withFile = false;
    EditorFixture editor(setup);
    if (!editor.isValid()) {
        std::printf("editor: %s\n", qPrintable(editor.error()));
        return false;
    }
    const int columns = scenario.otherBoxes <= 200 ? 20 : 50;
    const int rows = (scenario.otherBoxes + columns - 1) / columns;
    const double width = 390.0 / columns;
    const double height = 290.0 / rows;
    for (int i = 0; i < scenario.otherBoxes; ++i)
        editor.addBox<ImageItem>(
            QStringLiteral("other%1").arg(i),
            QRectF(5 + (i % columns) * width, 5 + (i / columns) * height, width * 0.73, height * 0.72));
    if (scenario.gridColumns > 0) {
        MagneticGridDefinition grid;
        grid.columns = scenario.gridColumns;
        grid.rows = scenario.gridRows;
        grid.gap = 0.5;
        editor.project.setMagnetDefinition(grid, false);
    }
    QList<Item *> dragged;
    for (int i = 0; i < 3; ++i)
        dragged.append(
            editor.addBox<ImageItem>(QStringLiteral("drag%1").arg(i), QRectF(20 + 50 * i, 120, 30, 20)));
    editor.show();
    editor.setDisplayMode(GraphicsScene::SingleSheetMode);
    editor.pinCurrentSheet(1.0);
    editor.scene->selectItems(dragged);
    ItemGraphics *graphics = editor.graphicsOf(dragged.first());
    if (!graphics || editor.scene->selectedItemGraphics().size() != 3) {
        std::printf("the dragged boxes are not selected\n");
        return false;
    }
    QCoreApplication::processEvents();

    const QPointF start = graphics->mapToScene(QPointF(15, 10));
    auto pointOf = [&](int i) { return start + QPointF(0.83 * i, 0.37 * i + 7 * std::sin(i / 9.0)); };
    sendMove(graphics, start);
    GeometryChanger *changer = graphics->geometryChanger();
    if (!changer || !changer->snapper()) {
        std::printf("no change started\n");
        return false;
    }
    // The candidates' mapped lines, kept for the baseline (the lines go with the change).
    std::vector<QLineF> candidates;
    for (const SnapLine *line : changer->snapper()->context()->lines())
        candidates.push_back(line->mappedLine);

    std::vector<double> moveTimes;
    std::vector<double> withRepaint;
    int snapped = 0;
    for (int i = 1; i <= kMoves; ++i) {
        QGraphicsSceneMouseEvent event(QEvent::GraphicsSceneMouseMove);
        event.setButtons(Qt::LeftButton);
        event.setScenePos(pointOf(i));
        QElapsedTimer timer;
        timer.start();
        changer->mouseMove(&event);
        moveTimes.push_back(bench::ms(timer));
        snapped += changer->snapper()->context()->firstMatch() ? 1 : 0;
        editor.view->viewport()->repaint();
        withRepaint.push_back(bench::ms(timer));
    }
    graphics->finishGeometryChange();

    // Baseline: the three positions written with undo suspended, and one pass of five probes
    // against every candidate.
    std::vector<double> baseTimes;
    double sink = 0;
    const QRectF rect(0, 0, 130, 20);
    for (int i = 1; i <= kMoves; ++i) {
        const QPointF d = pointOf(i) - start;
        QElapsedTimer timer;
        timer.start();
        editor.project.suspendUndo();
        for (int j = 0; j < dragged.size(); ++j)
            dragged.at(j)->setPos(QPointF(20 + 50 * j, 120) + d);
        editor.project.resumeUndo();
        const QPointF probes[] = {rect.topLeft(), rect.topRight(), rect.bottomRight(), rect.bottomLeft(),
                                  rect.center()};
        for (const QLineF &candidate : candidates) {
            const QLineF normal = candidate.normalVector();
            const QPointF direction = normal.p2() - normal.p1();
            for (const QPointF &probe : probes) {
                QPointF point;
                if (candidate.intersects(QLineF(probe + d, probe + d + direction), &point) !=
                    QLineF::NoIntersection)
                    sink += point.x();
            }
        }
        baseTimes.push_back(bench::ms(timer));
    }

    const double median = bench::median(moveTimes);
    const double base = bench::median(baseTimes);
    const double ratio = base > 0 ? median / base : 0;
    const double longest = *std::max_element(withRepaint.begin(), withRepaint.end());
    std::printf("%s: 3 boxes among %d, magnet mode %d (%lld candidate lines, %d of %d moves snapped)\n"
                "  mouseMove per move: median %.3f ms, p95 %.3f ms\n"
                "  baseline per move:  median %.3f ms, p95 %.3f ms\n"
                "  ratio %.2f (bar %.1f); longest move with its repaint %.2f ms (bar %.0f ms)%s\n",
                scenario.name, scenario.otherBoxes, scenario.magnetMode, qlonglong(candidates.size()),
                snapped, kMoves, median, percentile(moveTimes, 0.95), base, percentile(baseTimes, 0.95),
                ratio, kBar, longest, kStallBarMs, sink == 0 ? " " : "");
    return ratio <= kBar && longest <= kStallBarMs;
}

} // namespace

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    // The settings of the run stay in a folder of its own.
    QStandardPaths::setTestModeEnabled(true);
    ModelClassFactory::registerClasses();
    bool ok = run({"lines", 200, 1, 0, 0});
    // For reading only: the same drag without candidates (the cost of the change itself).
    run({"off", 200, 0, 0, 0});
    // The bad-input bound: 2,000 items and 5,000 grid cells (20,000 grid lines).
    ok = run({"grid", 2000, 2, 100, 50}) && ok;
    UserDefault::setMagnetMode(1);
    std::printf("%s\n", ok ? "PASS" : "FAIL");
    return ok ? 0 : 1;
}
