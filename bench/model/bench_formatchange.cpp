// The format change of a generated 50-sheet book with 4 photos per sheet into another book format,
// against the bare work in the same run: a clone of the same project and a copy of the photo rows
// it uses into a new file. Also the longest stretch the GUI thread was busy during the change (a
// 1 ms timer's longest gap), which bounds its longest step.
#include "core/DbFile.h"
#include "model/FormatChangeRunner.h"
#include "model/ImageItem.h"
#include "model/Layer.h"
#include "model/ModelClassFactory.h"
#include "model/Product.h"
#include "model/ProductManager.h"
#include "model/Project.h"
#include "model/Sheet.h"
#include "util/ImageHelper.h"
#include "util/ImageManager.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QSet>
#include <QTemporaryDir>

#include <cstdio>
#include <memory>

#include "BenchSupport.h"

namespace {

constexpr int kSheets = 50;
constexpr int kPhotosPerSheet = 4;
constexpr int kWidth = 2400;
constexpr int kHeight = 1600;
constexpr double kBar = 2.0;
constexpr qint64 kStepBarMs = 50;
const QString kOldProduct = QStringLiteral("Premium_A4_Portrait");
const QString kNewProduct = QStringLiteral("Professional_A4_Landscape");

// Pages for about `sheets` sheets of a book: a cover, then two pages per sheet.
constexpr int kPages = 2 * (kSheets - 1);

Project *makeBook(const QString &productId, bool waiting)
{
    QString error;
    return Project::createForProduct(ProductManager::instance()->product(productId), nullptr, waiting, kPages,
                                     -1, nullptr, error);
}

void addPhotos(Project *project, const QByteArray &jpeg)
{
    project->suspendUndo();
    int n = 0;
    for (Sheet *sheet : project->sheets()) {
        for (int i = 0; i < kPhotosPerSheet; ++i, ++n) {
            const QString id = project->imageManager()->registerImageData(bench::jpegVariant(jpeg, n),
                                                                          DbFile::PhotoImage, QString());
            auto *box = new ImageItem;
            box->initialize(QPointF(20 + 60 * i, 20), QSizeF(50, 40));
            sheet->contentLayer()->addItem(box);
            box->setImageHash(id);
        }
    }
    project->resumeUndo();
}

QStringList usedPhotos(const Project *project)
{
    QStringList ids;
    QSet<QString> seen;
    for (const ImageItem *item : project->imageItems()) {
        if (!item->imageHash().isEmpty() && !seen.contains(item->imageHash())) {
            seen.insert(item->imageHash());
            ids << item->imageHash();
        }
    }
    return ids;
}

// A clone of the project and its photo rows copied into a new project's file.
double runBaseline(Project *source, bool &ok)
{
    QElapsedTimer timer;
    timer.start();
    std::unique_ptr<Project> copy(Project::clone(source, nullptr));
    std::unique_ptr<Project> target(makeBook(kNewProduct, true));
    ok = copy && target && ok;
    if (!ok)
        return 0;
    for (const QString &id : usedPhotos(source)) {
        int type = DbFile::PhotoImage;
        const QByteArray bytes = source->dbFile()->imageData(id, &type);
        ok = !target->imageManager()->registerCopiedImage(id, bytes, type).isEmpty() && ok;
    }
    return bench::ms(timer);
}

class Receiver : public QObject
{
    Q_OBJECT

public:
    QEventLoop loop;
    bool success = false;
    int sheets = 0;

public slots:
    void onFormatChangeFinished(FormatChangePayload payload)
    {
        success = payload.success;
        loop.quit();
    }
    void onSheetFilled(Sheet *, QImage) { ++sheets; }
};

// One format change of the source into a new project; its time, and the longest GUI-thread stretch.
double runChange(Project *source, const QSizeF &thumbnailSize, qint64 &longestGap, bool &ok)
{
    Receiver receiver;
    std::unique_ptr<Project> fresh(makeBook(kNewProduct, true));
    ok = fresh && ok;
    if (!fresh)
        return 0;
    FormatChangePayload payload(&receiver, SLOT(onFormatChangeFinished(FormatChangePayload)),
                                SLOT(onSheetFilled(Sheet *, QImage)));
    payload.sourceProject = source;
    payload.thumbnailSize = thumbnailSize;
    bench::LoopGapMeter meter;
    QElapsedTimer timer;
    timer.start();
    meter.start();
    fresh->startFormatChange(payload);
    receiver.loop.exec();
    const double changeMs = bench::ms(timer);
    meter.stop();
    longestGap = meter.longestGapMs();
    ok = ok && receiver.success && receiver.sheets == int(fresh->sheets().size());
    return changeMs;
}

} // namespace

int main(int argc, char *argv[])
{
    QTemporaryDir root(QDir::currentPath() + QStringLiteral("/bench-formatchange-XXXXXX"));
    if (!root.isValid())
        return 1;
    bench::useFoldersBelow(root);

    ImageHelper::applyImageAllocationLimit();
    QApplication app(argc, argv);
    bench::nameApplication();
    ModelClassFactory::registerClasses();
    ImageManager::registerProjectFileHooks();
    ProductManager::instance()->loadProducts();
    ProductManager::instance()->buildGroups();

    bool ok = true;
    std::unique_ptr<Project> source(makeBook(kOldProduct, false));
    if (!source) {
        std::printf("no source project\nFAIL\n");
        return 1;
    }
    addPhotos(source.get(), bench::smoothNoiseJpeg(kWidth, kHeight, 23));
    const int sheetCount = int(source->sheets().size());
    const int photoCount = int(usedPhotos(source.get()).size());

    double baseMs = runBaseline(source.get(), ok);

    // As the start screen's progress page runs it (a thumbnail of every filled sheet), and
    // without thumbnails (the change of the model alone).
    qint64 longestGap = 0;
    const double changeMs = runChange(source.get(), QSizeF(160, 120), longestGap, ok);
    qint64 bareGap = 0;
    const double bareMs = runChange(source.get(), QSizeF(), bareGap, ok);
    baseMs = qMin(baseMs, runBaseline(source.get(), ok));

    const double ratio = baseMs > 0 ? changeMs / baseMs : 0;
    std::printf("format_change: %d sheets, %d photos of %dx%d, %s to %s\n", sheetCount, photoCount, kWidth,
                kHeight, qPrintable(kOldProduct), qPrintable(kNewProduct));
    std::printf("  format change: %.0f ms\n", changeMs);
    std::printf("  without thumbnails: %.0f ms, longest GUI-thread stretch %lld ms\n", bareMs,
                static_cast<long long>(bareGap));
    std::printf("  clone + photo rows copied: %.0f ms\n", baseMs);
    std::printf("  ratio %.3f (bar %.1f)\n", ratio, kBar);
    std::printf("  longest GUI-thread stretch: %lld ms (bar %lld)\n", static_cast<long long>(longestGap),
                static_cast<long long>(kStepBarMs));
    const bool passed = ok && ratio <= kBar && longestGap <= kStepBarMs;
    std::printf("%s\n", passed ? "PASS" : "FAIL");
    return passed ? 0 : 1;
}

#include "bench_formatchange.moc"
