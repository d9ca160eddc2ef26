// Opening a generated project of 100 pages with 300 photos through the controller's registry
// (loading, admission, the editor page and the navigators), against loading the same file alone
// with `Document::createFromFile`, interleaved in one run (medians); the registry's share must
// stay within 50 ms. Then closing three such projects one after the other: the longest time the
// GUI thread is held by one close, and the longest gap of its event loop over the whole close-all.
#include "core/DbFile.h"
#include "gui/DocumentManager.h"
#include "gui/DrawingProjectWidget.h"
#include "gui/MainWindow.h"
#include "model/ImageItem.h"
#include "model/Layer.h"
#include "model/ModelClassFactory.h"
#include "model/ProductManager.h"
#include "model/Project.h"
#include "model/Sheet.h"
#include "startscreen/RecentProjectsManager.h"
#include "util/ImageManager.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <QTimer>

#include <cstdio>
#include <memory>
#include <vector>

#include "BenchSupport.h"

namespace {

// Writes one project file, copies it twice and runs two measurements on one controller and main
// window. The first loop alternates between loading a file alone and opening it through the
// controller, closing it after each round; the difference of the two medians is the registry's
// share. The second part opens all three files and closes them from the end of the list. The exit
// code depends on the share and on the longest single close, while the breakdown and the event
// loop's gap are just printed.
constexpr int kSheets = 50; // double pages: 100 pages
constexpr int kPhotos = 300;
constexpr int kRuns = 7;
constexpr double kBarMs = 50;
constexpr double kCloseBarMs = 50;

// Needs the products to be loaded, since it gives up when the product lookup returns null. It also
// returns false when the file cannot be created, a photo gets no id or saving fails. The project
// is local, so it is gone before the caller copies the file.
bool buildProjectFile(const QString &path)
{
    Project project;
    QString error;
    if (!project.createFile(error))
        return false;
    project.setProduct(ProductManager::instance()->product(QStringLiteral("Premium_A4_Portrait")));
    if (!project.product())
        return false;
    const QByteArray base = bench::smoothNoiseJpeg(640, 480, 7);
    // Runs on across the sheets from 0 to 299, so each photo is made from the base image with a
    // number of its own.
    int photo = 0;
    for (int s = 0; s < kSheets; ++s) {
        auto *sheet = new Sheet;
        sheet->initialize(Sheet::DoublePage, QSizeF(420, 297), QRectF(3, 3, 414, 291));
        // 300 photos on 50 sheets make 6 boxes per sheet. The last one starts at x = 10 + 65 * 5 =
        // 335 and ends at 395, within the width of 420.
        for (int i = 0; i < kPhotos / kSheets; ++i) {
            const QString id =
                project.dbFile()->addImage(bench::jpegVariant(base, photo++), DbFile::PhotoImage, QString());
            if (id.isEmpty())
                return false;
            auto *box = new ImageItem;
            box->initialize(QPointF(10 + 65 * i, 20), QSizeF(60, 45));
            // The box refers to its photo by the id that addImage returned, so the photo has to be
            // stored first.
            box->setImageUniqueId(id);
            sheet->contentLayer()->addItem(box);
        }
        project.addSheet(sheet);
    }
    project.connectToRoot();
    return project.saveAs(path, error);
}

} // namespace

int main(int argc, char *argv[])
{
    // Placed below the working directory instead of the system's temporary folder, so the project
    // files are read from that disk.
    QTemporaryDir root(QDir::currentPath() + QStringLiteral("/bench-documentregistry-XXXXXX"));
    if (!root.isValid())
        return 2;
    bench::useFoldersBelow(root);
    // Qt picks its platform plugin while the application object is constructed, so this has to
    // come before it. It replaces a value set in the environment.
    qputenv("QT_QPA_PLATFORM", "offscreen");

    QApplication app(argc, argv);
    bench::nameApplication();
    QGuiApplication::setQuitOnLastWindowClosed(false);
    ModelClassFactory::registerClasses();
    ImageManager::registerProjectFileHooks();
    // Has to precede buildProjectFile, which looks up its product by id.
    ProductManager::instance()->loadProducts();
    ProductManager::instance()->buildGroups();
    DrawingProjectWidget::registerProjectWidgetFactory();

    QDir().mkpath(root.filePath(QStringLiteral("home/projects")));
    QStringList paths;
    for (int i = 0; i < 3; ++i) {
        const QString path = root.filePath(QStringLiteral("home/projects/book%1.velmora").arg(i));
        // Index 0 builds the file and the others copy it; either way a true condition means
        // failure. QFile::copy does not overwrite, which is no obstacle in a fresh folder.
        if (i == 0 ? !buildProjectFile(path) : !QFile::copy(paths.first(), path)) {
            std::fprintf(stderr, "cannot build the project file\n");
            return 2;
        }
        // Copies carry the same document: each gets its own identity as a file only.
        paths << path;
    }

    DocumentManager *manager = DocumentManager::instance();
    MainWindow window(manager);
    window.setGeometry(0, 0, 1600, 1000);
    manager->setMainWindowForTesting(&window);
    window.show();
    QCoreApplication::processEvents();

    std::vector<double> baseline;
    std::vector<double> registry;
    // Eight rounds, of which the first is dropped, leave seven values for each median.
    for (int run = 0; run < kRuns + 1; ++run) {
        QString error;
        QElapsedTimer timer;
        timer.start();
        std::unique_ptr<Document> alone(Document::createFromFile(paths.first(), error));
        const double aloneMs = bench::ms(timer);
        if (!alone) {
            std::fprintf(stderr, "cannot load: %s\n", qPrintable(error));
            return 2;
        }
        // Destroyed before the timer restarts, so its teardown is in neither time and the
        // controller does not open the file while a second copy is loaded.
        alone.reset();
        timer.restart();
        const bool opened = manager->openDocument(paths.first());
        const double openMs = bench::ms(timer);
        if (!opened) {
            std::fprintf(stderr, "the registry did not open the file\n");
            return 2;
        }
        // Clears the modified state, so that closing has no unsaved changes to deal with.
        manager->activeProject()->setModified(false);
        manager->closeDocument(nullptr);
        QCoreApplication::processEvents();
        if (run == 0)
            continue; // warm-up
        baseline.push_back(aloneMs);
        registry.push_back(openMs);
    }
    const double base = bench::median(baseline);
    const double open = bench::median(registry);
    // The difference of two medians, not the median of the differences: 400 ms alone and 430 ms
    // through the controller give a share of 30 ms.
    const double share = open - base;
    std::printf("createFromFile alone (median of %d): %.1f ms\n", kRuns, base);
    std::printf("openDocument (median of %d): %.1f ms\n", kRuns, open);
    std::printf("registry share: %.1f ms (bar %.0f ms)\n", share, kBarMs);
    {
        // Where the share goes: the editor page and one recent-projects entry, each on its own.
        QString error;
        // Declared before the page, so the page is destroyed while its project still exists. If
        // loading fails, the breakdown is left out and the verdict is unaffected.
        std::unique_ptr<Document> loaded(Document::createFromFile(paths.first(), error));
        Project *project = loaded ? loaded->asProject() : nullptr;
        if (project) {
            QElapsedTimer timer;
            timer.start();
            std::unique_ptr<QWidget> page(ProductManager::instance()->createProjectWidget(project));
            const double pageMs = bench::ms(timer);
            timer.restart();
            RecentProjectsManager::instance()->addRecentProject(paths.first(), project);
            const double recentMs = bench::ms(timer);
            std::printf("  of which: editor page %.1f ms, one recent-projects entry %.1f ms\n", pageMs, recentMs);
        }
    }

    // Three open projects, closed from the last to the first.
    for (const QString &path : paths) {
        if (!manager->openDocument(path)) {
            std::fprintf(stderr, "cannot open %s\n", qPrintable(path));
            return 2;
        }
        manager->activeProject()->setModified(false);
    }
    double longestClose = 0;
    // Covers the whole loop, including the event processing between two closes, which the timer of
    // a single close leaves out.
    bench::LoopGapMeter meter;
    meter.start();
    // Ends when the list is empty, so it relies on closeDocument having removed the project by the
    // time it returns.
    while (!manager->projects().isEmpty()) {
        QElapsedTimer timer;
        timer.start();
        manager->closeDocument(manager->projects().last());
        longestClose = std::max(longestClose, bench::ms(timer));
        QCoreApplication::processEvents();
    }
    meter.stop();
    std::printf(
        "closing three projects: longest single close %.1f ms, longest loop gap %lld ms (bar %.0f ms)\n",
        longestClose, static_cast<long long>(meter.longestGapMs()), kCloseBarMs);
    // The window is a local object, so the controller has to let go of it before main returns.
    manager->setMainWindowForTesting(nullptr);

    const bool pass = share <= kBarMs && longestClose <= kCloseBarMs;
    std::printf("%s\n", pass ? "PASS" : "FAIL");
    return pass ? 0 : 1;
}
