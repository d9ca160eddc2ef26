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

// Fills one sheet with items, some of them rotated, and times two lambdas that produce the same
// number of lines: one through the sheet and a reused context, the other into a reused vector.
// Both empty their container first and add a coordinate of their last line to a shared sum, so the
// results are used. One untimed call of each comes first, and the line counts must match before
// the timing starts.
constexpr int kItems = 200;
constexpr int kRepeats = 2000;
constexpr int kRuns = 15;
// Six lines for the sheet and six per item: 6 + 6 * 200 = 1206.
constexpr std::size_t kLines = 6 + 6 * kItems;

// Converts nanoseconds to microseconds per call: 4 000 000 ns over 2000 calls is 2 us.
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
        // Twenty columns by ten rows. Item 25 sits at (102.5, 28.25), and the last one ends at
        // (407.5, 279.25) before any rotation, inside the 420 by 297 sheet.
        item->initialize(QPointF((i % 20) * 20.5, (i / 20) * 28.25), QSizeF(18, 25));
        sheet->contentLayer()->addItem(item);
        // Turns items 0, 7, 14 up to 196, 29 in all, so the rectangles to map are not all upright.
        if (i % 7 == 0)
            item->setRotation(15);
    }
    project.resumeUndo();

    SnapContext context(1, nullptr);
    // Room for all lines is reserved ahead on both sides, here and for plainLines below.
    context.reserveLines(qsizetype(kLines));
    double sink = 0;
    // Without the clear, lines would pile up from call to call. Reading the last line needs at
    // least one to have been collected.
    auto collect = [&]() {
        context.clear();
        sheet->collectSnapLines(context);
        sink += context.lines().back()->line.y1();
    };
    std::vector<SnapLine> plainLines;
    plainLines.reserve(kLines);
    const QList<Item *> items = sheet->contentLayer()->items();
    // The same lines as plain values: a vertical line at x from 0 to h, a horizontal one at y.
    auto vertical = [&](double x, double h) {
        plainLines.push_back({1, QLineF(x, 0, x, h), QLineF(-1, -1, -1, -1)});
    };
    auto horizontal = [&](double y, double w) {
        plainLines.push_back({2, QLineF(0, y, w, y), QLineF(-1, -1, -1, -1)});
    };
    auto plain = [&]() {
        plainLines.clear();
        // Must equal the size given to the sheet's initialize, or the baseline computes different
        // lines.
        const double w = 420;
        const double h = 297;
        for (double x : {0.0, w / 2, w})
            vertical(x, h);
        for (double y : {0.0, h / 2, h})
            horizontal(y, w);
        for (const Item *item : items) {
            // Mapped once per item and used for all six of its lines.
            const QRectF r = item->mappedRect();
            vertical(r.left(), h);
            vertical(r.right(), h);
            vertical(r.center().x(), h);
            horizontal(r.top(), w);
            horizontal(r.bottom(), w);
            horizontal(r.center().y(), w);
        }
        sink += plainLines.back().line.y1();
    };

    collect();
    plain();
    // Compares the number of lines, not their positions. A mismatch ends the program with 1, since
    // the two times would then cover different amounts of work.
    if (std::size_t(context.lines().size()) != kLines || plainLines.size() != kLines) {
        std::printf("unexpected line counts: %zu and %zu (expected %zu)\n",
                    std::size_t(context.lines().size()), plainLines.size(), kLines);
        return 1;
    }
    std::vector<double> collectTimes;
    std::vector<double> plainTimes;
    // The two sides take turns, so a slow spell of the machine tends to hit both. Each gets 15
    // samples of 2000 calls.
    for (int r = 0; r < kRuns; ++r) {
        collectTimes.push_back(perCallMicroseconds(collect));
        plainTimes.push_back(perCallMicroseconds(plain));
    }
    const double c = bench::median(collectTimes);
    const double p = bench::median(plainTimes);
    // Printing something that depends on sink keeps the summed coordinates in use, so the
    // optimiser cannot drop them.
    std::printf("collectSnapLines with %d content items (%zu lines): %.2f us per call, plain loop baseline "
                "%.2f us, ratio %.2f (bar 2.0)%s\n",
                kItems, kLines, c, p, c / p, sink == 0 ? " " : "");
    return 0;
}
