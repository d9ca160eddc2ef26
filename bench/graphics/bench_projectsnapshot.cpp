// The read-only snapshot that rendering off the GUI thread draws, of a project of 100 spreads with
// 3 000 items, against the XML round that it rests on: writing the project's XML
// (`Storable::toXmlData`) and parsing it (`Storable::parseDocument`), interleaved in one run
// (median times and their ratio). A snapshot is made on the GUI thread, so its time is also the
// GUI thread's stall when it is made at once; the render jobs make it in GUI-thread steps, whose
// longest step is the stall then.
#include "core/Storable.h"
#include "model/ImageItem.h"
#include "model/Layer.h"
#include "model/ModelClassFactory.h"
#include "model/ProductManager.h"
#include "model/Project.h"
#include "model/ProjectSnapshotJob.h"
#include "model/Sheet.h"
#include "model/TextItem.h"

#include <QApplication>
#include <QDir>
#include <QDomDocument>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QTemporaryDir>

#include <cstdio>
#include <memory>
#include <vector>

#include "BenchSupport.h"

namespace {

constexpr int kSheets = 100;
constexpr int kItemsPerSheet = 30;
constexpr int kRuns = 11;
// Upper limit for the median `createSnapshot` time divided by the median XML round time; a higher
// ratio makes the exit code 1.
constexpr double kBar = 3.0;
// The longest stretch of the GUI thread in the copy made in steps.
constexpr qint64 kStallBarMs = 50;

// Adds the sheets to an empty project. Every third item, starting with the first, is a text, so a
// sheet gets 10 texts and 20 image boxes, and the project 1 000 and 2 000.
void buildProject(Project &project)
{
    int photo = 0;
    for (int s = 0; s < kSheets; ++s) {
        auto *sheet = new Sheet;
        sheet->initialize(Sheet::DoublePage, QSizeF(420, 297), QRectF(3, 3, 414, 291));
        for (int placed = 0; placed < kItemsPerSheet; ++placed) {
            // Items overlap in a diagonal cascade but stay on the sheet: the last one, 29, starts
            // at (43.5, 65.25) and ends at (83.5, 95.25) of 420 x 297.
            const QPointF pos(1.5 * placed, 2.25 * placed);
            Item *item = nullptr;
            if (placed % 3 == 0) {
                auto *text = new TextItem;
                text->initialize(pos, QSizeF(40, 30));
                text->setHtmlStringNoUndo(QStringLiteral("<p>Text %1 on sheet %2</p>").arg(placed).arg(s));
                item = text;
            } else {
                auto *box = new ImageItem;
                box->initialize(pos, QSizeF(40, 30));
                // The counter runs on across sheets, so the 2 000 boxes share 500 ids, four boxes
                // to each: sheet 25 starts at count 500 and uses photo-0 again.
                box->setImageUniqueId(QStringLiteral("photo-%1").arg(photo++ % 500));
                item = box;
            }
            sheet->contentLayer()->addItem(item);
        }
        project.addSheet(sheet);
    }
    project.connectToRoot();
}

} // namespace

// Returns 2 when the set-up fails, 1 when a bar is missed or a copy is incomplete, else 0.
int main(int argc, char *argv[])
{
    // Declared before the application and the project, so it is destroyed, and its folder removed,
    // after both.
    QTemporaryDir root(QDir::currentPath() + QStringLiteral("/bench-projectsnapshot-XXXXXX"));
    if (!root.isValid())
        return 2;
    for (const char *sub : {"home", "config", "data", "cache", "tmp"})
        QDir().mkpath(root.filePath(QString::fromLatin1(sub)));
    // The variables must be set before QApplication is built, so that start-up already resolves
    // its paths below the temporary folder.
    qputenv("HOME", QFile::encodeName(root.filePath("home")));
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(root.filePath("config")));
    qputenv("XDG_DATA_HOME", QFile::encodeName(root.filePath("data")));
    qputenv("XDG_CACHE_HOME", QFile::encodeName(root.filePath("cache")));
    qputenv("TMPDIR", QFile::encodeName(root.filePath("tmp")));

    QApplication app(argc, argv);
    QCoreApplication::setOrganizationName(QStringLiteral("Velmora"));
    QCoreApplication::setApplicationName(QStringLiteral("Velmora"));
    // Only warnings and critical messages match a condition, so the text of debug and info
    // messages stays out of the output.
    qSetMessagePattern(QStringLiteral("%{if-warning}%{message}%{endif}%{if-critical}%{message}%{endif}"));
    ModelClassFactory::registerClasses();

    Project project;
    ProductManager::instance()->loadProducts();
    project.setProduct(ProductManager::instance()->product(QStringLiteral("Premium_A4_Portrait")));
    if (!project.product()) {
        std::fprintf(stderr, "no catalogue product\n");
        return 2;
    }
    buildProject(project);

    std::vector<double> snapshotTimes;
    std::vector<double> baseTimes;
    bool complete = true;
    qsizetype bytes = 0;
    // Both measurements alternate within each run, so a drift in machine load affects the two
    // medians alike.
    for (int run = 0; run < kRuns; ++run) {
        QElapsedTimer timer;
        timer.start();
        std::unique_ptr<Project> snapshot(project.createSnapshot());
        snapshotTimes.push_back(bench::ms(timer));
        // Once false, `complete` stays false. The null test comes first because the counts
        // dereference the snapshot.
        complete = complete && snapshot && snapshot->sheets().size() == kSheets &&
                   snapshot->imageItems().size() == project.imageItems().size();
        // Destroyed before the timer restarts, so freeing the copy counts in neither time.
        snapshot.reset();

        timer.restart();
        const QByteArray xml = project.toXmlData(Storable::File);
        QDomDocument document;
        const bool parsed = Storable::parseDocument(xml, &document);
        baseTimes.push_back(bench::ms(timer));
        complete = complete && parsed;
        bytes = xml.size();
    }
    // The copy in GUI-thread steps, as the render jobs make it.
    std::vector<double> steppedTimes;
    qint64 longestStep = 0;
    int steps = 0;
    for (int run = 0; run < 5; ++run) {
        QElapsedTimer timer;
        timer.start();
        ProjectSnapshotJob job(&project);
        QEventLoop loop;
        // Connected before `start()`, so a finish during the event loop cannot be missed.
        QObject::connect(&job, &ProjectSnapshotJob::finished, &loop, &QEventLoop::quit);
        job.start();
        // A job that finished inside `start()` has already emitted its signal, and a `quit()`
        // before `exec()` has no effect, so entering the loop then would wait forever.
        if (!job.isFinished())
            loop.exec();
        steppedTimes.push_back(bench::ms(timer));
        std::unique_ptr<Project> snapshot(job.takeSnapshot());
        complete = complete && snapshot && snapshot->sheets().size() == kSheets;
        // The maximum over all five runs, since one long step is enough to miss the bar; the step
        // count below is that of the last run.
        longestStep = qMax(longestStep, job.longestStepMs());
        steps = job.stepCount();
    }
    const double ours = bench::median(snapshotTimes);
    const double base = bench::median(baseTimes);
    const double ratio = ours / base;
    std::printf("project of %d sheets, %d items, %lld bytes of XML; every snapshot complete: %s\n", kSheets,
                kSheets * kItemsPerSheet, static_cast<long long>(bytes), complete ? "yes" : "NO");
    std::printf(
        "Project::createSnapshot %.3f ms (GUI-thread stall), toXmlData + parseDocument %.3f ms, ratio "
        "%.2f (bar %.1f): %s\n",
        ours, base, ratio, kBar, ratio <= kBar ? "within" : "ABOVE");
    std::printf("in steps: %.3f ms in all, %d steps, longest step %lld ms (bar %lld): %s\n",
                bench::median(steppedTimes), steps, static_cast<long long>(longestStep),
                static_cast<long long>(kStallBarMs), longestStep <= kStallBarMs ? "within" : "ABOVE");
    // Limits are inclusive: a longest step of 50 ms passes, 51 ms fails. The total time in steps
    // is only reported.
    return ratio <= kBar && complete && longestStep <= kStallBarMs ? 0 : 1;
}
