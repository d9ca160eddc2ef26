// A 420 x 297 mm spread with 12 photo boxes (distinct 3000 x 2000 JPEGs in the project file, no
// effects, enhancement off) rendered at 300 dpi into a QImage on a worker through the order-PDF
// scene, the snapshot of the project included; against the same photos decoded by the image
// pipeline at the same pixel sizes and drawn clipped at the same rectangles into an image of that
// size, in the same run (median times and their ratio). Also the peak memory of a render against
// the target image plus twice the decoded photos.
#include "core/DbFile.h"
#include "graphics/GraphicsScene.h"
#include "graphics/SheetGraphics.h"
#include "model/ImageItem.h"
#include "model/Layer.h"
#include "model/ModelClassFactory.h"
#include "model/PdfRenderInfo.h"
#include "model/ProductManager.h"
#include "model/Project.h"
#include "model/Sheet.h"
#include "util/CacheKey.h"
#include "util/ImageHelper.h"
#include "util/ImageManager.h"

#include <QApplication>
#include <QPainter>
#include <QThread>

#include <cstdio>
#include <memory>
#include <vector>

#include "BenchSupport.h"
#include "BookSupport.h"

namespace {

constexpr int kRuns = 5;
constexpr double kBar = 1.3;
constexpr double kDpi = 300.0;
const QSizeF kSpread(420, 297);

struct Box
{
    QRectF rect;
    QString hash;
};

QSize pixelsOf(const QSizeF &millimetres)
{
    return (millimetres * kDpi / 25.4).toSize();
}

template <typename Function> void onWorker(Function function)
{
    std::unique_ptr<QThread> thread(QThread::create(std::move(function)));
    thread->start();
    thread->wait();
}

// The render of our graphics: a snapshot on this thread, the scene drawn on a worker.
QImage renderOurs(Project &project)
{
    std::unique_ptr<Project> snapshot(project.createSnapshot());
    Sheet *sheet = snapshot ? snapshot->sheets().value(0) : nullptr;
    QImage target;
    if (!sheet)
        return target;
    onWorker([&] {
        PdfRenderInfo info(snapshot.get());
        info.currentSourceRect = sheet->rect();
        GraphicsScene scene(GraphicsScene::OrderPdfContext);
        scene.setPdfRenderInfo(&info);
        QGraphicsItem *graphics = sheet->graphics(&scene);
        scene.addItem(graphics);
        const QSize size = pixelsOf(sheet->rect().size());
        if (auto *sheetGraphics = dynamic_cast<SheetGraphics *>(graphics))
            sheetGraphics->setRenderScale(size.width() / sheet->rect().width());
        target = QImage(size, QImage::Format_ARGB32_Premultiplied);
        target.fill(Qt::white);
        QPainter painter(&target);
        scene.render(&painter, QRectF(QPointF(0, 0), size), sheet->rect());
        painter.end();
        if (info.imageFailed)
            target = QImage();
        // Render graphics die with their scene, here.
        sheet->removeAllGraphics();
    });
    return target;
}

// The baseline: the photos decoded at the same sizes and drawn clipped at the same rectangles.
QImage renderBaseline(const ImageManager *manager, const QList<Box> &boxes)
{
    QImage target;
    onWorker([&] {
        const QSize size = pixelsOf(kSpread);
        target = QImage(size, QImage::Format_ARGB32_Premultiplied);
        target.fill(Qt::white);
        QPainter painter(&target);
        const double scale = size.width() / kSpread.width();
        for (const Box &box : boxes) {
            const QRectF pixels(box.rect.topLeft() * scale, box.rect.size() * scale);
            const QImage photo = manager->image(CacheKey(box.hash, pixelsOf(box.rect.size())));
            painter.save();
            painter.setClipRect(pixels);
            painter.drawImage(pixels, photo);
            painter.restore();
        }
    });
    return target;
}

} // namespace

int main(int argc, char *argv[])
{
    QTemporaryDir root(QDir::currentPath() + QStringLiteral("/bench-spreadrender-XXXXXX"));
    if (!root.isValid())
        return 2;
    bench::useFoldersBelow(root);
    QApplication app(argc, argv);
    bench::nameApplication();
    ModelClassFactory::registerClasses();
    ImageManager::registerProjectFileHooks();
    ImageHelper::applyImageAllocationLimit();
    ProductManager::instance()->loadProducts();
    Product *product = ProductManager::instance()->product(QStringLiteral("Premium_A4_Portrait"));
    if (!product) {
        std::fprintf(stderr, "no catalogue product\n");
        return 2;
    }

    Project project;
    QString error;
    if (!project.createFile(error)) {
        std::fprintf(stderr, "no project file: %s\n", qPrintable(error));
        return 2;
    }
    project.setProduct(product);
    project.connectToRoot();
    project.suspendUndo();
    project.removeSheets(project.sheets());
    auto *sheet = new Sheet;
    sheet->initialize(Sheet::DoublePage, kSpread, QRectF(3, 3, kSpread.width() - 6, kSpread.height() - 6));
    project.addSheet(sheet);

    // Four columns and three rows of 3:2 boxes.
    const QByteArray jpeg = bench::smoothNoiseJpeg(3000, 2000, 7);
    QList<Box> boxes;
    qint64 decodedBytes = 0;
    for (int i = 0; i < 12; ++i) {
        const QRectF rect(10 + (i % 4) * 101, 15 + (i / 4) * 90, 96, 64);
        const QString hash = bench::addPhotoBox(project, sheet, rect, bench::jpegVariant(jpeg, i));
        if (hash.isEmpty()) {
            std::fprintf(stderr, "photo %d not registered\n", i);
            return 2;
        }
        boxes.append({rect, hash});
        const QSize pixels = pixelsOf(rect.size());
        decodedBytes += qint64(pixels.width()) * pixels.height() * 4;
    }
    project.resumeUndo();
    const QSize targetSize = pixelsOf(kSpread);
    const qint64 targetBytes = qint64(targetSize.width()) * targetSize.height() * 4;

    std::vector<double> ourTimes;
    std::vector<double> baseTimes;
    bool complete = true;
    long ourPeakGrowth = 0;
    for (int run = 0; run < kRuns; ++run) {
        const long before = bench::statusKiB("VmRSS:");
        bench::resetPeak();
        QImage ours;
        ourTimes.push_back(bench::ms([&] { ours = renderOurs(project); }));
        const long peak = bench::statusKiB("VmHWM:");
        if (before > 0 && peak > 0)
            ourPeakGrowth = std::max(ourPeakGrowth, peak - before);
        complete = complete && !ours.isNull() && ours.size() == targetSize;
        ours = QImage();

        QImage base;
        baseTimes.push_back(bench::ms([&] { base = renderBaseline(project.imageManager(), boxes); }));
        complete = complete && !base.isNull();
    }
    const double ours = bench::median(ourTimes);
    const double base = bench::median(baseTimes);
    const double ratio = ours / base;
    const double memoryBar = double(targetBytes + 2 * decodedBytes) / 1024.0;
    std::printf("spread %dx%d px, 12 photos of 3000x2000; every render complete: %s\n", targetSize.width(),
                targetSize.height(), complete ? "yes" : "NO");
    std::printf("order-scene render on a worker (snapshot included) %.1f ms, baseline %.1f ms, ratio %.2f "
                "(bar %.1f): %s\n",
                ours, base, ratio, kBar, ratio <= kBar ? "within" : "ABOVE");
    std::printf("peak memory growth of a render %ld KiB, bar (target + 2 x decoded photos) %.0f KiB: %s\n",
                ourPeakGrowth, memoryBar, ourPeakGrowth <= memoryBar ? "within" : "ABOVE");
    return complete ? 0 : 1;
}
