// Item styles: painting 500 styled boxes (library outline, fill, 2 mm border) onto a
// 2000 x 2000 image against filling the same outlines and their strokes by hand, and the outline
// of 500 boxes sharing one library shape against mapping the cached outline.
#include "graphics/GraphicsScene.h"
#include "graphics/ItemGraphics.h"
#include "graphics/PaintContext.h"
#include "model/DefaultImageItemStyle.h"
#include "model/ImageItem.h"
#include "model/Layer.h"
#include "model/ModelClassFactory.h"
#include "model/Project.h"
#include "model/Sheet.h"
#include "model/SvgShapePath.h"

#include "BenchSupport.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QImage>
#include <QPainter>
#include <QPainterPathStroker>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <memory>
#include <vector>

namespace {

constexpr int kItems = 500;
// Odd, so that the median is a measured middle sample: of 9 sorted times it is index 4, and of the
// 27 path timings below index 13.
constexpr int kRuns = 9;
constexpr double kScale = 4.0; // pixels per millimetre: the image covers 500 x 500 mm
const QString kShape = QStringLiteral("animal_01.svg");

// Takes its own copy because sorting reorders it, leaving the caller's samples in run order. The
// vector must not be empty, since the middle element is read unchecked.
double median(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

} // namespace

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    ModelClassFactory::registerClasses();

    Project project;
    auto *sheet = new Sheet;
    sheet->initialize(Sheet::FirstPage, QSizeF(500, 500), QRectF(0, 0, 500, 500));
    project.addSheet(sheet);
    // Undo stays suspended while 500 items are added and styled, and must be resumed once the loop
    // is done.
    project.suspendUndo();
    std::vector<ImageItem *> items;
    for (int i = 0; i < kItems; ++i) {
        auto *item = new ImageItem;
        // A grid of 25 columns and 20 rows with a 20 mm pitch: item 26 lands at (21, 21), and item
        // 499 ends at (499, 399), inside the sheet. Boxes of 18 mm leave 2 mm between neighbours.
        item->initialize(QPointF((i % 25) * 20 + 1, (i / 25) * 20 + 1), QSizeF(18, 18));
        sheet->contentLayer()->addItem(item);
        // The cast is unchecked, so it relies on a new ImageItem carrying a DefaultItemStyle.
        auto *style = static_cast<DefaultItemStyle *>(item->itemStyle());
        style->setShapeId(kShape);
        style->setUseOwnProperty(~quint64(0));
        style->setFillColor(QColor(200, 120, 40));
        style->setBorderLineType(Qt::SolidLine);
        style->setBorderWidth(2);
        style->setBorderColor(Qt::darkBlue);
        items.push_back(item);
    }
    project.resumeUndo();

    GraphicsScene scene(GraphicsScene::OrderPdfContext);
    // graphics[i] belongs to items[i], and the paint loop depends on that shared index. Declared
    // after the scene, the graphics are destroyed before it.
    std::vector<std::unique_ptr<ItemGraphics>> graphics;
    for (ImageItem *item : items)
        graphics.push_back(std::make_unique<ItemGraphics>(item, &scene));
    QImage image(2000, 2000, QImage::Format_ARGB32_Premultiplied);

    auto styled = [&]() {
        image.fill(Qt::white);
        QPainter painter(&image);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.scale(kScale, kScale);
        for (size_t i = 0; i < items.size(); ++i) {
            ImageItem *item = items[i];
            painter.save();
            painter.translate(item->pos());
            PaintContext context;
            context.painter = &painter;
            context.item = item;
            context.style = item->itemStyle();
            context.itemGraphics = graphics[i].get();
            // The outline is requested again for each item in each run, so its cost counts towards
            // the styled time.
            context.clipPath = item->itemStyle()->outlinePath();
            context.scene = &scene;
            context.sceneContext = scene.context();
            item->itemStyle()->paint(context);
            painter.restore();
        }
    };
    // Clears the image and sets up the painter just as the styled run does, so those costs fall on
    // both sides of the ratio.
    auto plain = [&]() {
        image.fill(Qt::white);
        QPainter painter(&image);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.scale(kScale, kScale);
        for (ImageItem *item : items) {
            painter.save();
            painter.translate(item->pos());
            const QPainterPath outline = item->itemStyle()->shapePath()->path();
            painter.fillPath(outline, QColor(200, 120, 40));
            QPainterPathStroker stroker;
            // A stroke is centred on its path, so a width of 4 reaches 2 mm to either side of the
            // outline, matching the items' border width.
            stroker.setWidth(4);
            stroker.setJoinStyle(Qt::MiterJoin);
            painter.fillPath(stroker.createStroke(outline), Qt::darkBlue);
            painter.restore();
        }
    };
    std::vector<double> styledTimes;
    std::vector<double> plainTimes;
    // One untimed run of each, so first-use costs stay out of the samples.
    styled();
    plain();
    // The two kinds alternate, so a change in machine load affects both.
    for (int r = 0; r < kRuns; ++r) {
        styledTimes.push_back(bench::ms(styled));
        plainTimes.push_back(bench::ms(plain));
    }
    const double s = median(styledTimes);
    const double p = median(plainTimes);
    std::printf("paint %d styled items: %.1f ms, fillPath baseline %.1f ms, ratio %.2f (bar 1.5)\n", kItems,
                s, p, s / p);

    // Fetched once outside the timing, so the baseline below pays for the mapping alone.
    const QPainterPath cached = SvgShapePath(kShape).svgPath();
    const QRectF bounds = cached.boundingRect();
    std::vector<double> pathTimes;
    std::vector<double> mapTimes;
    // Collects the element counts so that the timed loops have a result that is used; the final
    // line prints 1 when it is positive.
    qreal sink = 0;
    for (int r = 0; r < kRuns * 3; ++r) {
        pathTimes.push_back(bench::ms([&]() {
            for (ImageItem *item : items)
                sink += item->itemStyle()->shapePath()->path().elementCount();
        }));
        // Scales the outline's bounds to the item size: bounds 90 wide would give 18 / 90 = 0.2.
        // The origin is not shifted, which is harmless as only elements are counted.
        mapTimes.push_back(bench::ms([&]() {
            for (ImageItem *item : items)
                sink += QTransform::fromScale(item->size().width() / bounds.width(),
                                              item->size().height() / bounds.height())
                            .map(cached)
                            .elementCount();
        }));
    }
    const double a = median(pathTimes);
    const double b = median(mapTimes);
    std::printf(
        "path of %d items sharing one shape: %.3f ms, QTransform::map baseline %.3f ms, ratio %.2f (bar 2)"
        " [%g]\n",
        kItems, a, b, a / b, double(sink > 0));
    // The ratios are for reading: the exit status does not depend on them.
    return 0;
}
