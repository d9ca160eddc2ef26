// The photo export of a project whose file holds 500 photos of about 2 MB, each used by one image
// box: the export dialog's progress page from "Next" until its finished page, against the
// baseline of the same run, reading the same blobs through DbFile and writing them with QSaveFile
// in one loop (bar: at most 1.3 times). Meanwhile the longest GUI-thread stall (bar: 50 ms of
// busy time, the write of one photo included).
#include "DialogResponder.h"
#include "StallProbe.h"

#include "cart/WizardNavigationToolBar.h"
#include "core/DbFile.h"
#include "gui/DocumentManager.h"
#include "gui/DrawingProjectWidget.h"
#include "gui/MainWindow.h"
#include "gui/NavigationWidget.h"
#include "gui/RedShapedProgressButton.h"
#include "gui/SaveImagesDialog.h"
#include "gui/SaveImagesOptionNavigationPage.h"
#include "gui/SaveImagesProgressNavigationPage.h"
#include "model/ImageItem.h"
#include "model/Layer.h"
#include "model/ModelClassFactory.h"
#include "model/ProductManager.h"
#include "model/Project.h"
#include "model/Sheet.h"
#include "util/ImageManager.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QSaveFile>
#include <QTemporaryDir>

#include <cstdio>
#include <memory>
#include <vector>

#include "BenchSupport.h"

using namespace velmora::test;

namespace {

constexpr int kPhotos = 500;
// Has to divide `kPhotos` evenly: 500 / 50 gives 10 boxes a sheet. With 60 sheets the division
// would give 8, so 480 photos, and main would stop at its count check.
constexpr int kSheets = 50;
constexpr int kRuns = 3;
constexpr double kBar = 1.3;
constexpr qint64 kStallBarMs = 50;

// Writes the project that main then opens through the DocumentManager. `photoBytes` receives the
// size of the base JPEG, which is used for the report only. Any failure returns false, and the
// local project is gone on return in either case.
bool buildProjectFile(const QString &path, qint64 &photoBytes)
{
    Project project;
    QString error;
    if (!project.createFile(error))
        return false;
    project.setProduct(ProductManager::instance()->product(QStringLiteral("Premium_A4_Portrait")));
    if (!project.product())
        return false;
    const QByteArray base = bench::smoothNoiseJpeg(4000, 3000, 11);
    photoBytes = base.size();
    int photo = 0;
    for (int s = 0; s < kSheets; ++s) {
        auto *sheet = new Sheet;
        sheet->initialize(Sheet::DoublePage, QSizeF(420, 297), QRectF(3, 3, 414, 291));
        for (int i = 0; i < kPhotos / kSheets; ++i) {
            // The running number 0 to 499 asks for another variant of the one base JPEG per box,
            // which spares generating 500 large images. An empty id means that the photo was not
            // stored.
            const QString id =
                project.dbFile()->addImage(bench::jpegVariant(base, photo++), DbFile::PhotoImage, QString());
            if (id.isEmpty())
                return false;
            auto *box = new ImageItem;
            // The tenth box starts at 10 + 40 * 9 = 370 and ends at 408, inside the 420 wide
            // double page.
            box->initialize(QPointF(10 + 40 * i, 20), QSizeF(38, 30));
            box->setImageHash(id);
            sheet->contentLayer()->addItem(box);
        }
        project.addSheet(sheet);
    }
    project.connectToRoot();
    return project.saveAs(path, error);
}

// Reads every photo through the file and writes it with QSaveFile, one after the other.
double baselineMs(DbFile *file, const QStringList &ids, const QString &folder)
{
    // The folder is made before the timer starts, as in `exportRun`, so neither figure contains
    // it.
    QDir().mkpath(folder);
    QElapsedTimer timer;
    timer.start();
    for (const QString &id : ids) {
        const QByteArray bytes = file->imageData(id);
        QSaveFile out(folder + QLatin1Char('/') + id + QStringLiteral(".jpg"));
        // A failed open, a short write or a failed commit ends the loop with -1, which main takes
        // as an incomplete run. QSaveFile puts the file in place only on `commit()`, so that step
        // belongs to the measured cost.
        if (!out.open(QIODevice::WriteOnly) || out.write(bytes) != bytes.size() || !out.commit())
            return -1;
    }
    return bench::ms(timer);
}

// The -1 in `ms` stands for a run without a valid result; it is set again when the finished page
// is not reached.
struct ExportRun
{
    double ms = -1;
    qint64 busyMs = -1;
    qint64 gapMs = -1;
    int files = 0;
};

// Drives the real dialog: answers what opens with it, enters the target folder, clicks "Next" and
// turns the event loop until the progress page reports that it has finished.
ExportRun exportRun(MainWindow &window, const QString &folder)
{
    ExportRun run;
    QDir().mkpath(folder);
    DialogResponder responder;
    // The export window itself, then its folder dialog.
    responder.answer(DialogAnswer::pressKey(Qt::Key_Shift));
    // The folder dialog can be cancelled because the path is written straight into the option
    // page's field further down.
    responder.answer(DialogAnswer::cancel());
    SaveImagesDialog dialog(window.centralWidget());
    dialog.show();
    QElapsedTimer wait;
    wait.start();
    // Lets both answers be used up and the page slide end before the probe starts, so that opening
    // the dialog is not counted as an export stall. Gives up waiting after 10 s.
    while ((responder.pendingAnswers() > 0 || dialog.navigationWidget()->animationIsRunning()) &&
           wait.elapsed() < 10000)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    dialog.optionPage()->folderField()->setText(folder);

    // Probe and timer start before the click, because `click()` runs its directly connected slots
    // before it returns and that work belongs to the export.
    StallProbe probe;
    probe.start();
    QElapsedTimer timer;
    timer.start();
    dialog.optionPage()->toolBar()->nextButton()->click();
    auto *page = qobject_cast<SaveImagesProgressNavigationPage *>(dialog.navigationWidget()->currentPage());
    // Without a progress page the loop is skipped. Otherwise it runs for at most 600000 ms, ten
    // minutes, and an unfinished page then turns the time into -1 below.
    while (page && !page->isFinished() && timer.elapsed() < 600000)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    // Taken before the probe stops and the folder is listed, so neither adds to the export time.
    run.ms = bench::ms(timer);
    probe.stop();
    run.busyMs = probe.longestBusyMs();
    run.gapMs = probe.longestGapMs();
    run.files = int(QDir(folder).entryList(QDir::Files).size());
    if (!page || !page->isFinished())
        run.ms = -1;
    return run;
}

} // namespace

int main(int argc, char *argv[])
{
    QTemporaryDir root(QDir::currentPath() + QStringLiteral("/bench-photoexport-XXXXXX"));
    if (!root.isValid())
        return 2;
    bench::useFoldersBelow(root);
    // Qt picks its platform plugin when the QApplication is constructed, so this has to come
    // before it.
    qputenv("QT_QPA_PLATFORM", "offscreen");

    QApplication app(argc, argv);
    bench::nameApplication();
    QGuiApplication::setQuitOnLastWindowClosed(false);
    ModelClassFactory::registerClasses();
    ImageManager::registerProjectFileHooks();
    // The products have to be loaded before `buildProjectFile`, which looks one up by name and
    // fails without it.
    ProductManager::instance()->loadProducts();
    ProductManager::instance()->buildGroups();
    DrawingProjectWidget::registerProjectWidgetFactory();

    const QString path = root.filePath(QStringLiteral("home/export.velmora"));
    QDir().mkpath(QFileInfo(path).path());
    qint64 photoBytes = 0;
    if (!buildProjectFile(path, photoBytes)) {
        std::fprintf(stderr, "cannot build the project file\n");
        return 2;
    }

    DocumentManager *manager = DocumentManager::instance();
    MainWindow window(manager);
    window.setGeometry(0, 0, 1600, 1000);
    manager->setMainWindowForTesting(&window);
    window.show();
    QCoreApplication::processEvents();
    manager->setStartupFinishedForTesting(true);
    if (!manager->openDocument(path) || !manager->activeProject()) {
        std::fprintf(stderr, "cannot open the project file\n");
        return 2;
    }
    Project *project = manager->activeProject();
    // The list comes from the export page itself, so the baseline reads the same photos that the
    // dialog will export.
    const QStringList ids = SaveImagesProgressNavigationPage::exportedImageHashes(project);
    if (ids.size() != kPhotos) {
        std::fprintf(stderr, "the project uses %d photos\n", int(ids.size()));
        return 2;
    }

    std::vector<double> baseline;
    std::vector<double> exports;
    qint64 busy = 0;
    qint64 gap = 0;
    bool complete = true;
    for (int i = 0; i < kRuns; ++i) {
        const QString base = root.filePath(QStringLiteral("baseline%1").arg(i));
        const double b = baselineMs(project->dbFile(), ids, base);
        // Each pass writes 500 photos, so its folder is removed, outside the timing, before the
        // next pass fills another.
        QDir(base).removeRecursively();
        const QString target = root.filePath(QStringLiteral("export%1").arg(i));
        const ExportRun run = exportRun(window, target);
        QDir(target).removeRecursively();
        // One failed pass or one wrong file count fails the whole benchmark, even if the other
        // rounds are good.
        if (b < 0 || run.ms < 0 || run.files != kPhotos)
            complete = false;
        baseline.push_back(b);
        exports.push_back(run.ms);
        busy = std::max(busy, run.busyMs);
        gap = std::max(gap, run.gapMs);
        QCoreApplication::processEvents();
    }
    const double b = bench::median(baseline);
    const double e = bench::median(exports);
    const double ratio = e / b;
    std::printf("photo export of %d photos of %.2f MB: %.0f ms, baseline DbFile + QSaveFile %.0f ms "
                "(median of %d); ratio %.3f (bar %.1f)\n",
                kPhotos, photoBytes / 1e6, e, b, kRuns, ratio, kBar);
    std::printf(
        "GUI thread during the export: longest busy stretch %lld ms (bar %lld), longest gap %lld ms\n",
        static_cast<long long>(busy), static_cast<long long>(kStallBarMs), static_cast<long long>(gap));
    // `complete` has to be part of the test, since a failed export enters the list as -1 and could
    // pull the ratio under the bar. For valid runs, 5000 ms against 4000 ms gives 1.25 and passes,
    // while 5400 ms gives 1.35 and fails.
    const bool ok = complete && ratio <= kBar && busy <= kStallBarMs;
    std::printf("%s\n", ok ? "PASS" : "FAIL");

    // Clears the modified marks first, so that closing finds no project with unsaved changes.
    for (Project *open : manager->projects())
        open->setModified(false);
    manager->onCloseAll(true);
    // The window is a local of main, so the manager has to let go of it before it is destroyed.
    manager->setMainWindowForTesting(nullptr);
    return ok ? 0 : 1;
}
