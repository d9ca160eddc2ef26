// "Optimize Project" on a 200 MB project file of which 100 MB are free pages: the controller's run
// (question answered at once, the compaction on its thread, the report) against a VACUUM of a copy
// of the same file through a raw SQLite connection, alternating in one run (medians; bar 1.2x).
// While the compaction runs, the GUI thread must keep turning: the largest gap between two 25 ms
// ticks of the progress overlay and the longest stall of the event loop (wall clock and the
// thread's own busy time) are reported; the bar is 50 ms.
#include "DialogResponder.h"
#include "StallProbe.h"

#include "core/DbFile.h"
#include "gui/DocumentManager.h"
#include "gui/DrawingProjectWidget.h"
#include "gui/MainWindow.h"
#include "gui/ProgressOverlayWidget.h"
#include "model/ModelClassFactory.h"
#include "model/ProductManager.h"
#include "model/Project.h"
#include "services/GoogleAnalyticsManager.h"
#include "util/ImageManager.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QTest>

#include <cstdio>
#include <memory>
#include <vector>

#include "BenchSupport.h"

using namespace velmora::test;

namespace {

// Each insert in buildProjectFile writes one random blob of 1,048,576 bytes, so these counts are
// MiB: 100 rows stay and 100 rows are dropped, which gives a file a little over 200 MB.
constexpr int kKeptMiB = 100;
constexpr int kFreeMiB = 100;
constexpr int kRuns = 3;
constexpr double kBar = 1.2;
constexpr double kGapBarMs = 50;

// Runs the statements in order on one connection, so a BEGIN and its COMMIT may stand in the same
// list. The first failure ends the loop; false means that the opening or one statement failed.
bool execAll(const QString &path, const QStringList &statements)
{
    bool ok = true;
    {
        // The inner block destroys the database handle and every query before removeDatabase,
        // because Qt requires that nothing still uses a connection when it is removed. Removing it
        // frees the fixed name for the next call.
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("bench-raw"));
        db.setDatabaseName(path);
        ok = db.open();
        for (const QString &statement : statements) {
            if (!ok)
                break;
            QSqlQuery query(db);
            ok = query.exec(statement);
        }
        db.close();
    }
    QSqlDatabase::removeDatabase(QStringLiteral("bench-raw"));
    return ok;
}

// A saved project with 100 MB of data that stays and 100 MB of free pages.
bool buildProjectFile(const QString &path)
{
    QString error;
    std::unique_ptr<Project> project(Project::createEmpty(
        ProductManager::instance()->product(QStringLiteral("Premium_A4_Portrait")), false, error));
    if (!project || !project->saveAs(path, error))
        return false;
    // The project object is gone before the raw connection starts writing to the same file.
    project.reset();
    // One transaction holds all 200 inserts; without it SQLite would commit each row on its own,
    // which makes building much slower.
    QStringList statements{QStringLiteral("CREATE TABLE keep(x BLOB)"),
                           QStringLiteral("CREATE TABLE pad(x BLOB)"), QStringLiteral("BEGIN")};
    for (int i = 0; i < kKeptMiB; ++i)
        statements << QStringLiteral("INSERT INTO keep VALUES(randomblob(1048576))");
    for (int i = 0; i < kFreeMiB; ++i)
        statements << QStringLiteral("INSERT INTO pad VALUES(randomblob(1048576))");
    // The drop follows the commit, and it is what turns the pages of pad into free ones.
    statements << QStringLiteral("COMMIT") << QStringLiteral("DROP TABLE pad");
    return execAll(path, statements);
}

// QFile::copy refuses to overwrite, so the target goes first. The result of the removal is ignored
// because a missing target is normal.
bool copyFresh(const QString &from, const QString &to)
{
    QFile::remove(to);
    return QFile::copy(from, to);
}

} // namespace

int main(int argc, char *argv[])
{
    QTemporaryDir root(QDir::currentPath() + QStringLiteral("/bench-projectoptimisation-XXXXXX"));
    if (!root.isValid())
        return 2;
    bench::useFoldersBelow(root);
    // Qt picks its platform plugin while QApplication is constructed, so this has to be set before
    // that.
    qputenv("QT_QPA_PLATFORM", "offscreen");

    QApplication app(argc, argv);
    bench::nameApplication();
    QGuiApplication::setQuitOnLastWindowClosed(false);
    ModelClassFactory::registerClasses();
    ImageManager::registerProjectFileHooks();
    // The products must be loaded before buildProjectFile looks one up by its name.
    ProductManager::instance()->loadProducts();
    ProductManager::instance()->buildGroups();
    DrawingProjectWidget::registerProjectWidgetFactory();

    const QString master = root.filePath(QStringLiteral("master.velmora"));
    const QString projectPath = root.filePath(QStringLiteral("project.velmora"));
    const QString rawPath = root.filePath(QStringLiteral("raw.velmora"));
    if (!buildProjectFile(master)) {
        std::fprintf(stderr, "cannot build the project file\n");
        return 2;
    }
    std::printf("project file: %.1f MB\n", double(QFileInfo(master).size()) / 1048576.0);

    DocumentManager *manager = DocumentManager::instance();
    MainWindow window(manager);
    window.setGeometry(0, 0, 1600, 1000);
    manager->setMainWindowForTesting(&window);
    window.show();
    if (!QTest::qWaitForWindowExposed(&window))
        return 2;
    ProgressOverlayWidget *overlay = window.progressOverlay();

    std::vector<double> baseline;
    std::vector<double> optimise;
    // These three keep the maximum over all runs, while the two durations are reduced to medians,
    // so a single long stall still shows in the report.
    double largestTickGap = 0;
    qint64 longestStall = 0;
    qint64 longestBusy = 0;
    for (int run = 0; run < kRuns; ++run) {
        // Baseline: VACUUM of a copy through a raw connection.
        if (!copyFresh(master, rawPath))
            return 2;
        bool rawOk = false;
        baseline.push_back(bench::ms([&] { rawOk = execAll(rawPath, {QStringLiteral("VACUUM")}); }));
        if (!rawOk) {
            std::fprintf(stderr, "raw VACUUM failed\n");
            return 2;
        }
        QFile::remove(rawPath);

        // Every run starts from a new copy, since a compacted file has no free pages left to
        // reclaim.
        if (!copyFresh(master, projectPath) || !manager->openDocument(projectPath))
            return 2;
        DialogResponder responder;
        // Both answers are queued before the run: Yes for the question, then Ok for the closing
        // report.
        responder.answer(DialogAnswer::button(QMessageBox::Yes));
        responder.answer(DialogAnswer::button(QMessageBox::Ok));
        QElapsedTimer tickClock;
        // -1 marks that no tick has come yet, so the wait for the first tick is not counted as a
        // gap. Ticks at 10, 35 and 95 ms give gaps of 25 and 60 ms, and tickGap ends at 60.
        qint64 lastTick = -1;
        double tickGap = 0;
        // The lambda refers to locals of this run, so it is disconnected before they go out of
        // scope.
        QMetaObject::Connection ticks = QObject::connect(&overlay->animationTimer(), &QTimer::timeout, [&] {
            const qint64 now = tickClock.nsecsElapsed();
            if (lastTick >= 0)
                tickGap = std::max(tickGap, double(now - lastTick) / 1e6);
            lastTick = now;
        });
        StallProbe probe;
        QElapsedTimer timer;
        timer.start();
        tickClock.start();
        probe.start();
        // The slot is looked up by name at run time. If the name did not resolve, the wait below
        // would end at once, and the check for two dialog records would stop the benchmark.
        QMetaObject::invokeMethod(manager, "onOptimizeProject");
        // The wait keeps the event loop turning, which lets the overlay timer tick during the
        // compaction. It gives up after ten minutes.
        const bool ended = QTest::qWaitFor([&] { return !manager->isOptimizingProject(); }, 600000);
        // Read before the wait for the remaining answers, so that wait does not count towards the
        // duration.
        const double elapsed = bench::ms(timer);
        probe.stop();
        QObject::disconnect(ticks);
        QTest::qWaitFor([&] { return responder.pendingAnswers() == 0; }, 10000);
        // The end of the optimisation alone does not prove success: exactly two dialogs must have
        // appeared, and the second must carry the success text.
        if (!ended || responder.records().size() != 2 ||
            !responder.records().at(1).text.startsWith(QStringLiteral("Optimization complete."))) {
            std::fprintf(stderr, "the optimisation did not complete\n");
            return 2;
        }
        optimise.push_back(elapsed);
        largestTickGap = std::max(largestTickGap, tickGap);
        longestStall = std::max(longestStall, probe.longestGapMs());
        longestBusy = std::max(longestBusy, probe.longestBusyMs());
        std::printf("run %d: raw VACUUM %.0f ms, Optimize Project %.0f ms (file now %.1f MB)\n", run,
                    baseline.back(), elapsed, double(QFileInfo(projectPath).size()) / 1048576.0);
        if (Project *project = manager->activeProject())
            project->setModified(false);
        // The project is closed before its file is removed and the next run copies to the same
        // path.
        manager->onCloseAll(false);
        QFile::remove(projectPath);
    }
    // The manager outlives the window, which is a local of main, so its pointer is cleared first.
    manager->setMainWindowForTesting(nullptr);

    const double base = bench::median(baseline);
    const double ours = bench::median(optimise);
    // With medians of 1000 ms raw and 1150 ms here the ratio is 1.15, which passes the bar of 1.2.
    const double ratio = base > 0 ? ours / base : 0;
    std::printf("median raw VACUUM: %.0f ms\n", base);
    std::printf("median Optimize Project: %.0f ms\n", ours);
    std::printf("ratio: %.2fx (bar %.1fx) %s\n", ratio, kBar, ratio <= kBar ? "PASS" : "FAIL");
    std::printf("largest gap between overlay ticks: %.1f ms (bar %.0f ms) %s\n", largestTickGap, kGapBarMs,
                largestTickGap <= kGapBarMs ? "PASS" : "FAIL");
    std::printf("longest event-loop stall: %lld ms wall, %lld ms busy\n",
                static_cast<long long>(longestStall), static_cast<long long>(longestBusy));
    // A missed bar shows only in the printed FAIL; the exit code 2 is kept for a setup or a run
    // that could not complete.
    return 0;
}
