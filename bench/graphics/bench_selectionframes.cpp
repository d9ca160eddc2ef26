// A drag of 50 selected boxes in single-sheet mode: 200 mouse moves through the running geometry
// change, each followed by a repaint of the view, with every box's selection frame following the
// move (handles placed, tool bar hidden since the selection is multiple). Baseline in the same run:
// the same drag with the selection actor hidden and no frames. Reported: the per-move median and
// 95th percentile of both (the move with the frames following it, and with the repaint after it),
// their ratios, and the longest a move kept the GUI thread busy. Bars: the move's median with frames
// at most 1.5x the baseline's; no move with its repaint longer than 50 ms. The repaint, which draws
// some 500 handles more than the baseline, is reported beside them.
#include "EditorFixture.h"

#include "core/UserDefault.h"
#include "graphics/DrawingView.h"
#include "graphics/GeometryChanger.h"
#include "graphics/GraphicsScene.h"
#include "graphics/ItemGraphics.h"
#include "graphics/SelectionActor.h"
#include "graphics/SheetOrbit.h"
#include "model/ImageItem.h"
#include "model/ModelClassFactory.h"

#include <QApplication>
#include <QGraphicsSceneMouseEvent>
#include <QStandardPaths>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <vector>

#include "BenchSupport.h"

using namespace velmora::test;

namespace {

constexpr int kBoxes = 50;
constexpr int kMoves = 200;
constexpr double kBar = 1.5;
constexpr double kStallBarMs = 50;

double percentile(std::vector<double> values, double p)
{
    if (values.empty())
        return 0;
    std::sort(values.begin(), values.end());
    return values[std::min(values.size() - 1, std::size_t(p * double(values.size())))];
}

struct Result
{
    bool ok = false;
    int frames = 0;
    std::vector<double> moves;
    std::vector<double> withRepaint;
};

Result drag(bool withFrames)
{
    Result result;
    EditorSetup setup;
    setup.withFile = false;
    EditorFixture editor(setup);
    if (!editor.isValid()) {
        std::printf("editor: %s\n", qPrintable(editor.error()));
        return result;
    }
    QList<Item *> boxes;
    for (int i = 0; i < kBoxes; ++i)
        boxes.append(editor.addBox<ImageItem>(QStringLiteral("box%1").arg(i),
                                              QRectF(10 + (i % 10) * 34, 20 + (i / 10) * 52, 28, 22)));
    editor.show();
    editor.setDisplayMode(GraphicsScene::SingleSheetMode);
    editor.pinCurrentSheet(1.0);
    editor.scene->selectItems(boxes);
    for (int i = 0; i < 3; ++i)
        QCoreApplication::processEvents();
    SelectionActor *actor = editor.currentOrbit() ? editor.currentOrbit()->selectionActor() : nullptr;
    if (!actor || editor.scene->selectedItemGraphics().size() != kBoxes) {
        std::printf("the boxes are not selected\n");
        return result;
    }
    if (!withFrames) {
        for (Item *box : std::as_const(boxes))
            actor->removeItemFrame(editor.graphicsOf(box));
        actor->setVisible(false);
    }
    result.frames = actor->itemFrameCount();
    editor.view->viewport()->repaint();

    ItemGraphics *graphics = editor.graphicsOf(boxes.first());
    const QPointF start = graphics->mapToScene(QPointF(14, 11));
    auto pointOf = [&](int i) { return start + QPointF(0.2 * i, 0.1 * i + 5 * std::sin(i / 11.0)); };
    {
        QGraphicsSceneMouseEvent event(QEvent::GraphicsSceneMouseMove);
        event.setButtons(Qt::LeftButton);
        event.setButtonDownScenePos(Qt::LeftButton, start);
        event.setScenePos(start);
        graphics->geometryMouseMove(graphics, &event);
    }
    GeometryChanger *changer = graphics->geometryChanger();
    if (!changer) {
        std::printf("no change started\n");
        return result;
    }
    for (int i = 1; i <= kMoves; ++i) {
        QGraphicsSceneMouseEvent event(QEvent::GraphicsSceneMouseMove);
        event.setButtons(Qt::LeftButton);
        event.setScenePos(pointOf(i));
        QElapsedTimer timer;
        timer.start();
        changer->mouseMove(&event);
        result.moves.push_back(bench::ms(timer));
        editor.view->viewport()->repaint();
        result.withRepaint.push_back(bench::ms(timer));
    }
    graphics->finishGeometryChange();
    result.ok = std::abs(boxes.last()->pos().x() - (10 + 9 * 34 + (pointOf(kMoves) - start).x())) < 5;
    if (!result.ok)
        std::printf("the last box did not follow the drag\n");
    return result;
}

} // namespace

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    QStandardPaths::setTestModeEnabled(true);
    ModelClassFactory::registerClasses();
    UserDefault::setMagnetMode(1);
    // A first run warms the caches of both.
    drag(true);
    const Result frames = drag(true);
    const Result base = drag(false);
    if (!frames.ok || !base.ok || frames.frames != kBoxes || base.frames != 0) {
        std::printf("FAIL (set-up: %d and %d frames)\n", frames.frames, base.frames);
        return 1;
    }
    const double median = bench::median(frames.moves);
    const double baseMedian = bench::median(base.moves);
    const double paintMedian = bench::median(frames.withRepaint);
    const double basePaintMedian = bench::median(base.withRepaint);
    const double ratio = baseMedian > 0 ? median / baseMedian : 0;
    const double paintRatio = basePaintMedian > 0 ? paintMedian / basePaintMedian : 0;
    const double longest = *std::max_element(frames.withRepaint.begin(), frames.withRepaint.end());
    std::printf("%d selected boxes, %d moves, magnet mode 1\n"
                "  with frames: move median %.3f ms, p95 %.3f ms; with repaint median %.3f ms, p95 %.3f ms\n"
                "  baseline:    move median %.3f ms, p95 %.3f ms; with repaint median %.3f ms, p95 %.3f ms\n"
                "  ratio of the move %.2f (bar %.1f), with repaint %.2f; longest move with its repaint "
                "%.2f ms (bar %.0f ms)\n",
                kBoxes, kMoves, median, percentile(frames.moves, 0.95), paintMedian,
                percentile(frames.withRepaint, 0.95), baseMedian, percentile(base.moves, 0.95),
                basePaintMedian, percentile(base.withRepaint, 0.95), ratio, kBar, paintRatio, longest,
                kStallBarMs);
    const bool ok = ratio <= kBar && longest <= kStallBarMs;
    std::printf("%s\n", ok ? "PASS" : "FAIL");
    return ok ? 0 : 1;
}
