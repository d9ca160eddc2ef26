// Drag moves of 5 album photos across the page overview of a generated photo book of 100 pages (a
// cover and 50 double pages, 400 image boxes, 8 per double page) in an editor view of 1600 x 1000.
// Every box is filled but those of the last two sheets, so the fill targets walk the sheets after
// the one under the point. 200 moves at points spread over the viewport; per move the upper drop
// actor's `analyseDrag` plus `applyDropState`, median and 95th percentile. Baseline in the same
// run: `collectImageItems` over the sheets after the one under the point plus `sheetGraphicsAt`
// and `itemGraphicsAt` at the point. The whole move as the scene delivers it (the event, its
// indicators and the repaint that follows) is timed too.
// Bars: median and 95th percentile at most 1.5 x the baseline's; no move over 50 ms.
#include "graphics/DragDropActor.h"
#include "graphics/DrawingView.h"
#include "graphics/GraphicsScene.h"
#include "graphics/SheetGraphics.h"
#include "model/DoublePageSheet.h"
#include "model/ImageItem.h"
#include "model/ItemCollectors.h"
#include "model/Layer.h"
#include "model/ModelClassFactory.h"
#include "model/ProductManager.h"
#include "model/Project.h"
#include "model/Sheet.h"
#include "util/DragMimeData.h"

#include <QApplication>
#include <QGraphicsSceneDragDropEvent>
#include <QScrollBar>

#include <algorithm>
#include <cstdio>
#include <memory>
#include <vector>

#include "BenchSupport.h"
#include "BookSupport.h"

namespace {

constexpr int kDoublePages = 50;
constexpr int kBoxesPerSheet = 8;
constexpr int kMoves = 200;
constexpr int kPhotos = 5;
const QSize kViewSize(1600, 1000);

double percentile95(std::vector<double> values)
{
    if (values.empty())
        return 0;
    std::sort(values.begin(), values.end());
    return values[std::min(values.size() - 1, size_t(double(values.size()) * 0.95))];
}

double longest(const std::vector<double> &values)
{
    return values.empty() ? 0 : *std::max_element(values.begin(), values.end());
}

// 200 scene points on a zigzag over the viewport: 20 columns, 10 rows, alternating direction.
QList<QPointF> dragPoints(const DrawingView &view)
{
    QList<QPointF> points;
    const QSize size = view.viewport()->size();
    for (int row = 0; row < 10; ++row) {
        for (int c = 0; c < kMoves / 10; ++c) {
            const int column = row % 2 ? kMoves / 10 - 1 - c : c;
            const QPoint at(int((column + 0.5) * size.width() / (kMoves / 10)),
                            int((row + 0.5) * size.height() / 10));
            points.append(view.mapToScene(at));
        }
    }
    return points;
}

} // namespace

int main(int argc, char *argv[])
{
    QTemporaryDir root(QDir::currentPath() + QStringLiteral("/bench-dropactor-XXXXXX"));
    if (!root.isValid())
        return 2;
    bench::useFoldersBelow(root);
    QApplication app(argc, argv);
    bench::nameApplication();
    ModelClassFactory::registerClasses();
    ProductManager::instance()->loadProducts();
    Product *product = ProductManager::instance()->product(QStringLiteral("Premium_A4_Portrait"));
    if (!product) {
        std::fprintf(stderr, "no catalogue product\n");
        return 2;
    }
    Project project;
    const bench::BookSheets book = bench::startBook(project, product, kDoublePages);
    for (int s = 0; s < kDoublePages; ++s) {
        DoublePageSheet *sheet = book.spreads.at(s);
        for (int b = 0; b < kBoxesPerSheet; ++b) {
            auto *box = new ImageItem;
            box->initialize(QPointF(10 + (b % 4) * 104, 40 + (b / 4) * 130), QSizeF(96, 110));
            if (s < kDoublePages - 2)
                box->setImageHash(QStringLiteral("hash%1").arg(s * kBoxesPerSheet + b));
            sheet->contentLayer()->addItem(box);
        }
    }
    bench::finishBook(project, book);

    auto view = std::make_unique<DrawingView>(&project);
    GraphicsScene *scene = view->graphicsScene();
    scene->setDisplayMode(GraphicsScene::OverviewMode, true);
    view->resize(kViewSize);
    view->show();
    for (int i = 0; i < 20; ++i)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    view->verticalScrollBar()->setValue(view->verticalScrollBar()->maximum() / 3);
    QCoreApplication::processEvents();
    const QList<QPointF> points = dragPoints(*view);
    DragDropActor *actor = scene->autoLayoutDragDropActor();
    if (!actor) {
        std::fprintf(stderr, "no drop actor\n");
        return 2;
    }

    QList<ImageDragEntry> entries;
    for (int i = 0; i < kPhotos; ++i) {
        ImageDragEntry entry;
        entry.url = QUrl::fromLocalFile(QStringLiteral("/photos/photo%1.jpg").arg(i));
        entries.append(entry);
    }
    ImageDragMimeData photos(entries);
    auto eventAt = [&](QGraphicsSceneDragDropEvent &event, const QPointF &point) {
        event.setScenePos(point);
        event.setScreenPos(view->viewport()->mapToGlobal(view->mapFromScene(point)));
        event.setWidget(view->viewport());
        event.setMimeData(&photos);
        event.setButtons(Qt::LeftButton);
        event.setPossibleActions(Qt::CopyAction | Qt::MoveAction);
        event.setProposedAction(Qt::CopyAction);
        event.setDropAction(Qt::CopyAction);
    };

    std::vector<double> moves;
    std::vector<double> baseline;
    std::vector<double> delivered;
    int targets = 0;
    int accepted = 0;
    volatile qsizetype found = 0;
    const QList<Sheet *> sheets = project.sheets();
    for (int pass = 0; pass < 2; ++pass) {
        const bool measured = pass == 1;
        for (const QPointF &point : points) {
            QGraphicsSceneDragDropEvent event(QEvent::GraphicsSceneDragMove);
            eventAt(event, point);
            DropState state;
            const double move = bench::ms([&] {
                state = actor->analyseDrag(&event);
                actor->applyDropState(state);
            });
            const double query = bench::ms([&] {
                QPointF mapped;
                SheetGraphics *sheetGraphics = scene->sheetGraphicsAt(point, &mapped);
                found += scene->itemGraphicsAt(point) != nullptr;
                Sheet *sheet = sheetGraphics ? sheetGraphics->sheet() : nullptr;
                const qsizetype index = sheet ? sheets.indexOf(sheet) : sheets.size();
                for (qsizetype i = index + 1; i < sheets.size(); ++i)
                    found += collectImageItems(sheets.at(i), QStringLiteral("ImageItem")).size();
            });
            // The whole move through the scene, and what the view draws of it.
            QGraphicsSceneDragDropEvent sceneEvent(QEvent::GraphicsSceneDragMove);
            eventAt(sceneEvent, point);
            const double whole = bench::ms([&] {
                QCoreApplication::sendEvent(scene, &sceneEvent);
                QCoreApplication::processEvents();
            });
            if (measured) {
                moves.push_back(move);
                baseline.push_back(query);
                delivered.push_back(whole);
                targets += int(state.fillTargets.size());
                accepted += state.hasAction() ? 1 : 0;
            }
        }
    }
    actor->clearDropState();

    const double median = bench::median(moves);
    const double p95 = percentile95(moves);
    const double baseMedian = bench::median(baseline);
    const double baseP95 = percentile95(baseline);
    const double worst = longest(delivered);
    std::printf("photo book: cover + %d double pages, %d boxes each (all filled but the last two sheets); "
                "overview %dx%d; %d moves of %d photos, %d accepted, %.2f fill targets on average\n",
                kDoublePages, kBoxesPerSheet, kViewSize.width(), kViewSize.height(), int(moves.size()),
                kPhotos, accepted, double(targets) / std::max<size_t>(1, moves.size()));
    std::printf(
        "analyse + apply median %.3f ms p95 %.3f ms longest %.3f ms; baseline median %.3f ms p95 %.3f ms\n",
        median, p95, longest(moves), baseMedian, baseP95);
    std::printf("whole move through the scene with repaint: median %.3f ms longest %.3f ms\n",
                bench::median(delivered), worst);
    const bool medianWithin = median <= 1.5 * baseMedian;
    const bool p95Within = p95 <= 1.5 * baseP95;
    const bool stallWithin = worst <= 50.0;
    std::printf("median ratio %.2f, p95 ratio %.2f (bar 1.5): %s; longest move %.3f ms (bar 50 ms): %s\n",
                median / baseMedian, p95 / baseP95, medianWithin && p95Within ? "within" : "ABOVE", worst,
                stallWithin ? "within" : "ABOVE");
    view.reset();
    return 0;
}
