// Paper looks of sheet thumbnails on four render threads: 100 thumbnails of one spread's look
// (one render, then pictures from the shared look store) and the thumbnails of 100 spreads, whose
// looks are distinct (crop boxes of their own: one render each, pixels of their own), painted by the look actors of each thread's own render
// scenes. Baselines in the same run: one render of the look plus 100 draws of the ready picture at
// the same device rectangle, and 100 renders of the distinct looks, each drawn into its thumbnail
// without the store (and, for comparison, the looks drawn as vectors straight into the
// thumbnails). Also the peak memory of the distinct run against the 100 stored pictures plus one
// thumbnail picture per thread.
#include "graphics/GraphicsScene.h"
#include "graphics/LookFeelActor.h"
#include "graphics/LookFeelCache.h"
#include "graphics/SheetGraphics.h"
#include "model/ModelClassFactory.h"
#include "model/ProductManager.h"
#include "model/Project.h"
#include "model/WiredDoublePageSheet.h"
#include "util/ImageHelper.h"
#include "util/ImageManager.h"

#include <QApplication>
#include <QPainter>
#include <QStyleOptionGraphicsItem>
#include <QThread>

#include <atomic>
#include <algorithm>
#include <cstdio>
#include <functional>
#include <memory>
#include <vector>

#include "BenchSupport.h"

namespace {

constexpr int kRuns = 5;
constexpr int kThreads = 4;
constexpr int kThumbnails = 100;
constexpr double kSameBar = 1.2;
constexpr double kDistinctBar = 1.1;
const QSizeF kSpread(420, 297);

// Every thumbnail has this device size; distinct looks are those of distinct sheets.
QSize thumbnailSize()
{
    return QSize(640, int(640 * kSpread.height() / kSpread.width()));
}

QTransform transformFor(const QSize &size)
{
    const double scale = size.width() / kSpread.width();
    return QTransform::fromScale(scale, scale);
}

// One render thread: its own snapshot of the project.
struct RenderThread
{
    std::unique_ptr<Project> snapshot;
};

// Runs `work(index, actor, graphics)` for the thumbnails 0 … 99 on kThreads threads (thumbnail i
// on thread i % 4), each thread with its own render scene per sheet. Thumbnail i shows sheet i, or
// sheet 0 for all when `sameSheet`.
void onThreads(std::vector<RenderThread> &threads, bool sameSheet,
               const std::function<void(int index, LookFeelActor *actor, SheetGraphics *graphics)> &work)
{
    std::vector<std::unique_ptr<QThread>> running;
    for (int t = 0; t < kThreads; ++t) {
        running.emplace_back(QThread::create([&threads, &work, sameSheet, t] {
            std::vector<std::unique_ptr<GraphicsScene>> scenes;
            for (int i = t; i < kThumbnails; i += kThreads) {
                Sheet *sheet = threads[t].snapshot->sheets().value(sameSheet ? 0 : i);
                scenes.push_back(std::make_unique<GraphicsScene>(GraphicsScene::ThumbnailContext));
                GraphicsScene *scene = scenes.back().get();
                SheetGraphics *graphics = sheet ? sheet->sheetGraphics(scene) : nullptr;
                if (!graphics)
                    return;
                scene->addItem(graphics);
                auto *actor = new LookFeelActor(graphics, scene);
                scene->addItem(actor);
                graphics->reparentDecorations(actor);
                work(i, actor, graphics);
            }
        }));
        running.back()->start();
    }
    for (auto &thread : running)
        thread->wait();
}

// A white thumbnail picture with `paint` drawing the look into it under the thumbnail's scale.
void paintThumbnail(const QSize &size, std::atomic<qint64> &checksum, const std::function<void(QPainter &)> &paint)
{
    QImage target(size, QImage::Format_ARGB32_Premultiplied);
    target.fill(Qt::white);
    QPainter painter(&target);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::TextAntialiasing);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.setWorldTransform(transformFor(size));
    paint(painter);
    painter.end();
    checksum += target.pixel(size.width() / 2, size.height() / 2);
}

// Through the actor: a picture from the store, or rendered and stored.
void paintThroughActor(LookFeelActor *actor, const QSize &size, std::atomic<qint64> &checksum)
{
    paintThumbnail(size, checksum, [actor](QPainter &painter) {
        QStyleOptionGraphicsItem option;
        actor->paint(&painter, &option, nullptr);
    });
}

// The look's picture, rendered the way the actor renders a missing one.
QImage renderLook(SheetGraphics *graphics, const QSize &size)
{
    QImage picture(size, QImage::Format_ARGB32_Premultiplied);
    picture.fill(Qt::transparent);
    QPainter painter(&picture);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::TextAntialiasing);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.setWorldTransform(transformFor(size));
    QStyleOptionGraphicsItem option;
    graphics->paintCropBoxBleed(&painter, &option, nullptr);
    graphics->paintLookAndFeel(&painter, &option, nullptr);
    painter.end();
    return picture;
}

// The look's vectors drawn straight into the thumbnail.
void paintLook(SheetGraphics *graphics, QPainter &painter)
{
    QStyleOptionGraphicsItem option;
    graphics->paintCropBoxBleed(&painter, &option, nullptr);
    graphics->paintLookAndFeel(&painter, &option, nullptr);
}

} // namespace

int main(int argc, char *argv[])
{
    QTemporaryDir root(QDir::currentPath() + QStringLiteral("/bench-lookfeel-XXXXXX"));
    if (!root.isValid())
        return 2;
    bench::useFoldersBelow(root);
    QApplication app(argc, argv);
    bench::nameApplication();
    ModelClassFactory::registerClasses();
    ImageManager::registerProjectFileHooks();
    ImageHelper::applyImageAllocationLimit();
    ProductManager::instance()->loadProducts();
    Product *product = ProductManager::instance()->product(QStringLiteral("Wired_A4_Portrait"));
    if (!product) {
        std::fprintf(stderr, "no catalogue product\n");
        return 2;
    }
    Project project;
    project.setProduct(product);
    project.connectToRoot();
    project.suspendUndo();
    project.removeSheets(project.sheets());
    // The crop boxes differ from spread to spread, so that distinct looks differ pixel for pixel
    // (spreads of one size would each have a key of their own but the same picture).
    for (int i = 0; i < kThumbnails; ++i) {
        auto *sheet = new WiredDoublePageSheet;
        const double top = 3 + 0.05 * i;
        sheet->initialize(Sheet::DoublePage, kSpread,
                          QRectF(3, top, kSpread.width() - 6, kSpread.height() - 3 - top));
        project.addSheet(sheet);
    }
    project.resumeUndo();

    std::vector<RenderThread> threads(kThreads);
    for (RenderThread &thread : threads)
        thread.snapshot.reset(project.createSnapshot());

    std::vector<double> sameTimes, sameBaseTimes, distinctTimes, distinctBaseTimes, vectorTimes;
    std::atomic<qint64> checksum{0};
    std::atomic<int> rendered{0};
    std::vector<size_t> lookHashes(kThumbnails, 0);
    long peakGrowth = 0;
    qint64 storedBytes = 0;
    int storedCount = 0;
    for (int run = 0; run < kRuns; ++run) {
        // Same look: the first thread to miss renders, the others wait and share the picture.
        LookFeelCache::instance().clear();
        sameTimes.push_back(bench::ms([&] {
            onThreads(threads, true, [&](int, LookFeelActor *actor, SheetGraphics *) {
                paintThroughActor(actor, thumbnailSize(), checksum);
            });
        }));
        // Its baseline: one render of the look's picture, then 100 draws of it.
        sameBaseTimes.push_back(bench::ms([&] {
            QImage look;
            onThreads(threads, true, [&](int index, LookFeelActor *, SheetGraphics *graphics) {
                if (index != 0)
                    return;
                const QSize size = thumbnailSize();
                look = QImage(size, QImage::Format_ARGB32_Premultiplied);
                look.fill(Qt::transparent);
                QPainter painter(&look);
                painter.setRenderHint(QPainter::Antialiasing);
                painter.setRenderHint(QPainter::TextAntialiasing);
                painter.setRenderHint(QPainter::SmoothPixmapTransform);
                painter.setWorldTransform(transformFor(size));
                paintLook(graphics, painter);
            });
            onThreads(threads, true, [&](int, LookFeelActor *, SheetGraphics *) {
                paintThumbnail(thumbnailSize(), checksum, [&look](QPainter &painter) {
                    painter.setWorldTransform(QTransform());
                    painter.drawImage(QPoint(0, 0), look);
                });
            });
        }));

        // Distinct looks: every thumbnail renders and stores its own.
        LookFeelCache::instance().clear();
        const long before = bench::statusKiB("VmRSS:");
        bench::resetPeak();
        distinctTimes.push_back(bench::ms([&] {
            onThreads(threads, false, [&](int, LookFeelActor *actor, SheetGraphics *) {
                paintThroughActor(actor, thumbnailSize(), checksum);
            });
        }));
        const long peak = bench::statusKiB("VmHWM:");
        if (before > 0 && peak > 0)
            peakGrowth = std::max(peakGrowth, peak - before);
        storedCount = int(LookFeelCache::instance().count());
        // Its baseline: the same pictures rendered and drawn without the store.
        distinctBaseTimes.push_back(bench::ms([&] {
            onThreads(threads, false, [&](int index, LookFeelActor *, SheetGraphics *graphics) {
                const QSize size = thumbnailSize();
                const QImage look = renderLook(graphics, size);
                if (run == 0)
                    lookHashes[index] = qHashBits(look.constBits(), size_t(look.sizeInBytes()));
                paintThumbnail(size, checksum, [&look](QPainter &painter) {
                    painter.setWorldTransform(QTransform());
                    painter.drawImage(QPoint(0, 0), look);
                });
                ++rendered;
            });
        }));
        // For comparison: the looks' vectors drawn straight into the thumbnails.
        vectorTimes.push_back(bench::ms([&] {
            onThreads(threads, false, [&](int, LookFeelActor *, SheetGraphics *graphics) {
                paintThumbnail(thumbnailSize(), checksum,
                               [graphics](QPainter &painter) { paintLook(graphics, painter); });
            });
        }));
    }
    const qint64 pictureBytes = qint64(thumbnailSize().width()) * thumbnailSize().height() * 4;
    storedBytes = kThumbnails * pictureBytes;
    const qint64 threadBytes = kThreads * pictureBytes;
    const double memoryBar = double(storedBytes + threadBytes) / 1024.0;

    const double same = bench::median(sameTimes);
    const double sameBase = bench::median(sameBaseTimes);
    const double distinct = bench::median(distinctTimes);
    const double distinctBase = bench::median(distinctBaseTimes);
    const double vectors = bench::median(vectorTimes);
    const double sameRatio = same / sameBase;
    const double distinctRatio = distinct / distinctBase;
    const bool complete = storedCount == kThumbnails && rendered == kRuns * kThumbnails;
    std::sort(lookHashes.begin(), lookHashes.end());
    const int differentLooks = int(std::unique(lookHashes.begin(), lookHashes.end()) - lookHashes.begin());
    std::printf("wired A4 book of %d spreads, thumbnails %dx%d px on %d threads; %d looks stored: %s\n", kThumbnails,
                thumbnailSize().width(), thumbnailSize().height(),
                kThreads, storedCount, complete ? "yes" : "NO");
    std::printf("distinct looks that differ pixel for pixel: %d of %d\n", differentLooks, kThumbnails);
    std::printf("same look, 100 thumbnails %.1f ms, baseline (1 render + 100 draws) %.1f ms, ratio %.2f "
                "(bar %.1f): %s\n",
                same, sameBase, sameRatio, kSameBar, sameRatio <= kSameBar ? "within" : "ABOVE");
    std::printf("distinct looks, 100 thumbnails %.1f ms, baseline (100 renders drawn, no store) %.1f ms, ratio "
                "%.2f (bar %.1f): %s\n",
                distinct, distinctBase, distinctRatio, kDistinctBar,
                distinctRatio <= kDistinctBar ? "within" : "ABOVE");
    std::printf("for comparison, the 100 distinct looks drawn as vectors straight into the thumbnails %.1f ms "
                "(%.2f of the store)\n",
                vectors, vectors / distinct);
    std::printf("peak memory growth of the distinct run %ld KiB, bar (100 stored + %d thread pictures) %.0f "
                "KiB: %s\n",
                peakGrowth, kThreads, memoryBar, peakGrowth <= memoryBar ? "within" : "ABOVE");
    std::printf("(checksum %lld)\n", static_cast<long long>(checksum.load()));
    return complete ? 0 : 1;
}
