// The automatic fill of a book with 500 generated 3000 x 2000 JPEGs from local files, laid out from
// the build's master theme pack, against the bare registration in the same run on the same files:
// ImageManager::registerImageData of each file's bytes into a fresh project file. Also the longest
// stretch the GUI thread was busy during the fill (a 1 ms timer's longest gap), which bounds its
// longest step, and, without a bar, the same fill with face detection on.
#include "core/DbFile.h"
#include "core/UserDefault.h"
#include "model/AutoFillRunner.h"
#include "model/ImageItem.h"
#include "model/ModelClassFactory.h"
#include "model/Product.h"
#include "model/ProductManager.h"
#include "model/Project.h"
#include "util/ImageHelper.h"
#include "util/ImageManager.h"
#include "util/ThemePackManager.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <cstdio>
#include <memory>

#include "BenchSupport.h"

namespace {

constexpr int kPhotos = 500;
constexpr int kWidth = 3000;
constexpr int kHeight = 2000;
constexpr double kBar = 1.5;
constexpr qint64 kStepBarMs = 100;

// Creating the project file is left out of the time, reading each photo from disk is part of it.
// `ok` is only ever cleared here, so one flag can collect the failures of several runs.
double runBaseline(const QStringList &files, bool &ok)
{
    Project project;
    QString error;
    ok = project.createFile(error) && ok;
    QElapsedTimer timer;
    timer.start();
    for (const QString &path : files)
        ok = !project.imageManager()
                  ->registerImageData(bench::readFile(path), DbFile::PhotoImage, QString())
                  .isEmpty() &&
             ok;
    return timer.nsecsElapsed() / 1e6;
}

} // namespace

// The slots are named as text in the payload that runFill builds. A changed name or parameter type
// still compiles but no longer connects, and runFill would wait without end. Q_OBJECT in a source
// file also needs the .moc include at the end.
class FillReceiver : public QObject
{
    Q_OBJECT

public:
    bool finished = false;
    bool success = false;
    int sheets = 0;

public slots:
    void onAutoFillFinished(AutoFillPayload payload)
    {
        // Set on failure too, since it only ends the wait; `success` tells the outcome.
        finished = true;
        success = payload.success;
    }
    void onSheetFilled(Sheet *, QImage) { ++sheets; }
};

namespace {

// The defaults describe a failed fill, so a run that returns early cannot pass the checks in main.
struct FillRun
{
    double ms = 0;
    qint64 longestGapMs = 0;
    int sheets = 0;
    int placed = 0;
    bool success = false;
};

FillRun runFill(Product *product, Project *design, const QStringList &files, bool &ok)
{
    FillRun run;
    QString error;
    // A fresh project for every fill, so no photo is already registered from an earlier run.
    std::unique_ptr<Project> project(
        Project::createForProduct(product, design, true, -1, -1, nullptr, error));
    if (!project) {
        ok = false;
        return run;
    }
    QList<LinkInformation> links;
    for (const QString &path : files) {
        LinkInformation link;
        link.url = QUrl::fromLocalFile(path);
        links << link;
    }
    project->setAutoFillImages(links);
    // The receiver is a local object, so this function may not return before the fill has reported
    // its end.
    FillReceiver receiver;
    AutoFillPayload payload(&receiver, SLOT(onAutoFillFinished(AutoFillPayload)),
                            SLOT(onSheetFilled(Sheet *, QImage)));
    // The progress panel's thumbnail area.
    payload.thumbnailSize = QSizeF(300, 200);
    bench::LoopGapMeter meter;
    QElapsedTimer timer;
    timer.start();
    meter.start();
    project->startAutoFill(payload);
    // The fill's steps on this thread run inside these calls. The 50 ms limit brings the loop back
    // to look at the flag, which only onAutoFillFinished sets.
    while (!receiver.finished)
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 50);
    // Read before the meter is stopped and the boxes are counted, so neither adds to the time.
    run.ms = timer.nsecsElapsed() / 1e6;
    meter.stop();
    run.longestGapMs = meter.longestGapMs();
    run.success = receiver.success;
    run.sheets = receiver.sheets;
    // Counts filled boxes, not distinct photos.
    for (const ImageItem *box : project->imageItems())
        run.placed += box->hasContent() ? 1 : 0;
    return run;
}

} // namespace

int main(int argc, char *argv[])
{
    QTemporaryDir root(QDir::currentPath() + QStringLiteral("/bench-autofill-XXXXXX"));
    if (!root.isValid())
        return 1;
    bench::useFoldersBelow(root);
    // The build's Resources folder: the master theme pack and the face cascades.
    qputenv("VELMORA_RESOURCES_DIR", VELMORA_BUILD_DIR);

    ImageHelper::applyImageAllocationLimit();
    QApplication app(argc, argv);
    QCoreApplication::setOrganizationName(QStringLiteral("Velmora"));
    QCoreApplication::setApplicationName(QStringLiteral("Velmora"));
    QCoreApplication::setApplicationVersion(QStringLiteral(VELMORA_VERSION_STRING));
    ModelClassFactory::registerClasses();
    ImageManager::registerProjectFileHooks();
    // Only warnings and critical messages have a branch in the pattern; debug and info messages
    // expand to nothing and stay out of the printed figures.
    qSetMessagePattern(QStringLiteral("%{if-warning}%{message}%{endif}%{if-critical}%{message}%{endif}"));

    bool ok = true;
    const QStringList files = bench::photoFiles(QStringLiteral(VELMORA_BENCH_DATA_DIR "/autofill"), kPhotos,
                                                kWidth, kHeight, 23, ok);
    // This also reads every file once before the first timed run, so no run pays for a first read
    // alone.
    qint64 totalBytes = 0;
    for (const QString &path : files)
        totalBytes += bench::readFile(path).size();

    ProductManager::instance()->loadProducts();
    ProductManager::instance()->buildGroups();
    Product *product = ProductManager::instance()->product(QStringLiteral("Premium_A4_Portrait"));
    if (!product || product->pageCountMax() < 100) {
        std::printf("no book with at least 100 pages\nFAIL\n");
        return 1;
    }
    Project *design = ThemePackManager::instance()->masterProjectForProduct(product);
    if (!design) {
        std::printf("no master design for %s\nFAIL\n", qPrintable(product->productId()));
        return 1;
    }

    UserDefault::setUseFaceDetection(false);
    // The baseline runs before and after the plain fill and the faster one counts, which is the
    // stricter choice: a fill of 5,600 ms would pass against 4,000 ms with 1.40 but fails against
    // 3,600 ms with 1.56.
    double baseMs = runBaseline(files, ok);
    const FillRun plain = runFill(product, design, files, ok);
    baseMs = qMin(baseMs, runBaseline(files, ok));
    // The run with faces comes after both baselines, so it cannot disturb the ratio that is
    // judged.
    UserDefault::setUseFaceDetection(true);
    UserDefault::setUseFaceDetectionAutoFill(true);
    const FillRun faces = runFill(product, design, files, ok);
    UserDefault::setUseFaceDetection(false);

    const double mb = totalBytes / 1e6;
    const double ratio = plain.ms / baseMs;
    std::printf("autofill: %s (pages up to %d), %d photos of %dx%d, %.2f MB each\n",
                qPrintable(product->productId()), product->pageCountMax(), kPhotos, kWidth, kHeight,
                mb / kPhotos);
    std::printf("  registerImageData baseline: %.0f ms\n", baseMs);
    std::printf("  fill, face detection off: %.0f ms, %d sheets, %d photos placed, ratio %.3f (bar %.1f)\n",
                plain.ms, plain.sheets, plain.placed, ratio, kBar);
    std::printf("  longest GUI-thread stretch: %lld ms (bar %lld)\n",
                static_cast<long long>(plain.longestGapMs), static_cast<long long>(kStepBarMs));
    std::printf(
        "  fill, face detection on: %.0f ms (%.3f x baseline), %d photos placed, longest stretch %lld ms\n",
        faces.ms, faces.ms / baseMs, faces.placed, static_cast<long long>(faces.longestGapMs));
    // The fill with face detection only has to succeed; the number of placed photos and both bars
    // are checked for the plain fill alone.
    ok = ok && plain.success && faces.success && plain.placed == kPhotos;
    const bool passed = ok && ratio <= kBar && plain.longestGapMs <= kStepBarMs;
    std::printf("%s\n", passed ? "PASS" : "FAIL");
    return passed ? 0 : 1;
}

#include "bench_autofill.moc"
