// The snap lines of a sheet with 200 content items in lines mode (collected on every mouse move)
// against computing the same 200 mapped rectangles and appending the same 1206 lines in a plain
// loop.
#include "model/Item.h"
#include "model/Layer.h"
#include "model/ModelClassFactory.h"
#include "model/Project.h"
#include "model/Sheet.h"
#include "util/SnapContext.h"

#include <QApplication>
#include <QElapsedTimer>

#include <cstdio>
#include <functional>
#include <vector>

#include "BenchSupport.h"

namespace {

constexpr int kItems = 200;
constexpr int kRepeats = 2000;
constexpr int kRuns = 15;
constexpr std::size_t kLines = 6 + 6 * kItems;

double perCallMicroseconds(const std::function<void()> &work)
{
    QElapsedTimer timer;
    timer.start();
    for (int i = 0; i < kRepeats; ++i)
        work();
    return double(timer.nsecsElapsed()) / 1e3 / kRepeats;
}

} // namespace

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    ModelClassFactory::registerClasses();

    Project project;
    project.connectToRoot();
    auto *sheet = new Sheet;
    sheet->initialize(Sheet::DoublePage, QSizeF(420, 297), QRectF(3, 3, 414, 291));
    project.addSheet(sheet);
    project.suspendUndo();
    for (int i = 0; i < kItems; ++i) {
        auto *item = new Item;
        item->initialize(QPointF((i % 20) * 20.5, (i / 20) * 28.25), QSizeF(18, 25));
        sheet->contentLayer()->addItem(item);
        if (i % 7 == 0)
            item->setRotation(15);
    }
    project.resumeUndo();

    SnapContext context(1, nullptr);
    context.reserveLines(kLines);
    double sink = 0;
    auto collect = [&]() {
        context.clear();
        sheet->collectSnapLines(context);
        sink += context.lines().back().coordinate;
    };
    std::vector<SnapContext::Line> plainLines;
    plainLines.reserve(kLines);
    const QList<Item *> items = sheet->contentLayer()->items();
    auto plain = [&]() {
        plainLines.clear();
        const double w = 420;
        const double h = 297;
        for (double x : {0.0, w / 2, w})
            plainLines.push_back({x, 0, h, 1});
        for (double y : {0.0, h / 2, h})
            plainLines.push_back({y, 0, w, 2});
        for (const Item *item : items) {
            const QRectF r = item->mappedRect();
            plainLines.push_back({r.left(), 0, h, 1});
            plainLines.push_back({r.right(), 0, h, 1});
            plainLines.push_back({r.center().x(), 0, h, 1});
            plainLines.push_back({r.top(), 0, w, 2});
            plainLines.push_back({r.bottom(), 0, w, 2});
            plainLines.push_back({r.center().y(), 0, w, 2});
        }
        sink += plainLines.back().coordinate;
    };

    collect();
    plain();
    if (context.lines().size() != kLines || plainLines.size() != kLines) {
        std::printf("unexpected line counts: %zu and %zu (expected %zu)\n", context.lines().size(),
                    plainLines.size(), kLines);
        return 1;
    }
    std::vector<double> collectTimes;
    std::vector<double> plainTimes;
    for (int r = 0; r < kRuns; ++r) {
        collectTimes.push_back(perCallMicroseconds(collect));
        plainTimes.push_back(perCallMicroseconds(plain));
    }
    const double c = bench::median(collectTimes);
    const double p = bench::median(plainTimes);
    std::printf("collectSnapLines with %d content items (%zu lines): %.2f us per call, plain loop baseline "
                "%.2f us, ratio %.2f (bar 2.0)%s\n",
                kItems, kLines, c, p, c / p, sink == 0 ? " " : "");
    return 0;
}
