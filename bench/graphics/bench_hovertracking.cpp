// Hover tracking over the page overview of a generated photo book of 100 pages (a cover and 50
// double pages, 10 image boxes each), every sheet's orbit present in its tile, in an editor view of
// 1600 x 1000: 200 hover calculations at points spread over the viewport, across tiles, gaps and
// boxes (the hovered tiles show their tool bar, the boxes their frame), per-calculation median,
// 95th percentile and longest. Baseline in the same run: the scene query alone at the same points
// (`QGraphicsScene::items` by bounding rectangle, topmost first, with the view's transform).
// Bars: median and 95th percentile at most 1.5 x the baseline's; no calculation over 50 ms.
#include "graphics/DrawingView.h"
#include "graphics/GraphicsScene.h"
#include "graphics/HoverActor.h"
#include "gui/ApplicationStyleLoader.h"
#include "gui/WidgetStyles.h"
#include "model/DoublePageSheet.h"
#include "model/ImageItem.h"
#include "model/Layer.h"
#include "model/ModelClassFactory.h"
#include "model/ProductManager.h"
#include "model/Project.h"
#include "model/Sheet.h"

#include <QApplication>
#include <QGraphicsItem>
#include <QMetaObject>
#include <QScrollBar>

#include <algorithm>
#include <cstdio>
#include <memory>
#include <vector>

#include "BenchSupport.h"
#include "BookSupport.h"

namespace {

constexpr int kDoublePages = 50;
constexpr int kBoxesPerSheet = 10;
constexpr int kMoves = 200;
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
QList<QPointF> hoverPoints(const DrawingView &view)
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
    QTemporaryDir root(QDir::currentPath() + QStringLiteral("/bench-hovertracking-XXXXXX"));
    if (!root.isValid())
        return 2;
    bench::useFoldersBelow(root);
    QApplication app(argc, argv);
    bench::nameApplication();
    ModelClassFactory::registerClasses();
    ApplicationStyleLoader::registerSettingsHook();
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
            box->initialize(QPointF(10 + (b % 5) * 82, 40 + (b / 5) * 120), QSizeF(76, 57));
            sheet->contentLayer()->addItem(box);
        }
    }
    bench::finishBook(project, book);

    auto view = std::make_unique<DrawingView>(&project);
    GraphicsScene *scene = view->graphicsScene();
    scene->setDisplayMode(GraphicsScene::OverviewMode, true);
    applyFusionStyle(view.get());
    applyStyleSheet(view.get());
    view->resize(kViewSize);
    view->show();
    for (int i = 0; i < 20; ++i)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    // A third of the way down: tiles above and below the viewport are in the scene as well.
    view->verticalScrollBar()->setValue(view->verticalScrollBar()->maximum() / 3);
    QCoreApplication::processEvents();
    const int graphicsCount = int(scene->items().size());
    const QList<QPointF> points = hoverPoints(*view);
    HoverActor *actor = scene->hoverActor();
    if (!actor) {
        std::fprintf(stderr, "no hover actor\n");
        return 2;
    }

    std::vector<double> calculations;
    std::vector<double> baseline;
    int hoveredTotal = 0;
    // Keeps the baseline's query from being left out.
    volatile qsizetype found = 0;
    for (int pass = 0; pass < 2; ++pass) {
        const bool measured = pass == 1;
        for (const QPointF &point : points) {
            const double calculation = bench::ms([&] {
                QMetaObject::invokeMethod(actor, "onCalculateHover", Qt::DirectConnection,
                                          Q_ARG(QPointF, point));
            });
            hoveredTotal += measured ? int(actor->hoveredItems().size()) : 0;
            // What the view shows between two moves (tool bars, frames) is drawn outside the timing.
            QCoreApplication::processEvents();
            const double query = bench::ms([&] {
                found += scene
                             ->items(point, Qt::IntersectsItemBoundingRect, Qt::DescendingOrder,
                                     view->viewportTransform())
                             .size();
            });
            if (measured) {
                calculations.push_back(calculation);
                baseline.push_back(query);
            }
        }
    }
    const double median = bench::median(calculations);
    const double p95 = percentile95(calculations);
    const double baseMedian = bench::median(baseline);
    const double baseP95 = percentile95(baseline);
    const double worst = longest(calculations);
    std::printf(
        "photo book: cover + %d double pages, %d boxes each; overview %dx%d, %d graphics in the scene; "
        "%d calculations, %.2f hovered graphics on average\n",
        kDoublePages, kBoxesPerSheet, kViewSize.width(), kViewSize.height(), graphicsCount,
        int(calculations.size()), double(hoveredTotal) / std::max<size_t>(1, calculations.size()));
    std::printf(
        "calculation median %.3f ms p95 %.3f ms longest %.3f ms; baseline (scene query) median %.3f ms "
        "p95 %.3f ms\n",
        median, p95, worst, baseMedian, baseP95);
    const bool medianWithin = median <= 1.5 * baseMedian;
    const bool p95Within = p95 <= 1.5 * baseP95;
    const bool stallWithin = worst <= 50.0;
    std::printf(
        "median ratio %.2f, p95 ratio %.2f (bar 1.5): %s; longest calculation %.3f ms (bar 50 ms): %s\n",
        median / baseMedian, p95 / baseP95, medianWithin && p95Within ? "within" : "ABOVE", worst,
        stallWithin ? "within" : "ABOVE");
    view.reset();
    return 0;
}
