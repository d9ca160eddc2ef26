// The automatic-layout rows of a generated 100-page book (a cover and 50 double pages, two photo
// boxes on each page) with automatic layout on, and a template project of 24 page layouts (one
// to four frames, left and right). (1) The page overview opens in a 1600 x 1000 editor view: the
// tiles and the sheets' control actors create their rows (about 200); (2) the view switches to
// single-sheet mode, whose rows show. Timed: the rows' own construction and layout computations,
// summed by the rows. Baseline in the same run: the same `layoutsForSheet` calls made directly,
// one per row, with the placements computed beforehand, each with its own applier as a row has.
// Bar: the rows' work at most 1.2 times the baseline. Reported as well: every row computing at
// once (as rows that did not wait until they show would), the longest single computation and the
// longest GUI-thread stall while single-sheet mode shows its rows (at most 50 ms).
#include "ProductFixture.h"
#include "StallProbe.h"

#include "graphics/AutoLayoutButtonGraphicsItem.h"
#include "graphics/ControlActor.h"
#include "graphics/DrawingView.h"
#include "graphics/GraphicsScene.h"
#include "graphics/OverviewDisplayGraphics.h"
#include "graphics/PreviewSheetGraphics.h"
#include "graphics/SheetOrbit.h"
#include "model/ImageItem.h"
#include "model/ImagePlacementList.h"
#include "model/Layer.h"
#include "model/ModelClassFactory.h"
#include "model/ProductManager.h"
#include "model/Project.h"
#include "model/Sheet.h"
#include "model/ThemePack.h"
#include "util/ImageManager.h"
#include "util/ThemePackManager.h"
#include "util/ThemePackSheetApplier.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QPointer>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <memory>

#include "BenchSupport.h"

namespace {

constexpr int kRuns = 5;
constexpr int kPages = 100;
constexpr double kBarFactor = 1.2;
constexpr double kStallBarMs = 50.0;
const QSize kViewSize(1600, 1000);

// Keeps processing events for the whole interval instead of stopping when the queue is empty, so
// work that timers or posted events start within it still falls into the phase being measured. The
// clock is checked only between passes, so a long handler can overrun the interval.
void settle(int ms)
{
    QElapsedTimer timer;
    timer.start();
    while (timer.elapsed() < ms)
        QApplication::processEvents(QEventLoop::AllEvents, 5);
}

void addBox(Sheet *sheet, const QRectF &rect)
{
    auto *box = new ImageItem;
    box->initialize(rect.topLeft(), rect.size());
    sheet->contentLayer()->addItem(box);
}

// The project, the templates and the view of one run. The constructor leaves view null; measure()
// creates it after zeroing the work counter, so that the rows' construction is counted and the
// setup here is not.
struct Book
{
    Book()
    {
        product = velmora::test::makeProductOfKind(1);
        QString error;
        project.createFile(error);
        project.setProduct(product.get());
        // Undo stays suspended while the sheets are replaced and filled, up to resumeUndo() below.
        project.suspendUndo();
        project.removeSheets(project.sheets());
        for (Sheet *sheet : product->createSheets(kPages))
            project.addSheet(sheet);
        for (Sheet *sheet : project.sheets()) {
            // Sheets of another type, such as the cover, stay without boxes.
            if (sheet->type() != Sheet::DoublePage)
                continue;
            const QSizeF size = sheet->size();
            const double half = size.width() / 2;
            // Each pass fills one page of the spread. On a sheet 400 wide, half is 200: the left
            // page gets boxes at x 10 to 90 and 100 to 180, the right page the same shifted by
            // 200, so none overlap.
            for (double left : {0.0, half}) {
                addBox(sheet, QRectF(left + 10, 10, half / 2 - 20, size.height() / 2));
                addBox(sheet, QRectF(left + half / 2, 20, half / 2 - 20, size.height() / 3));
            }
        }
        project.setCurrentSheet(project.sheets().value(2));
        project.setAutoLayoutActive(true);
        project.resumeUndo();
        project.connectToRoot();

        templateProject.setProduct(product.get());
        templateProject.suspendUndo();
        int id = 0;
        // Two roles, one to four frames and three variants give the 24 layouts.
        for (int role : {int(ThemePack::LeftPageElement), int(ThemePack::RightPageElement)}) {
            for (int frames = 1; frames <= 4; ++frames) {
                for (int variant = 0; variant < 3; ++variant) {
                    Sheet *layout = ThemePackSheetApplier::createTypedSheet(role, product.get());
                    // A role for which no sheet is made is skipped before the id advances, so the
                    // ids stay consecutive.
                    if (!layout)
                        continue;
                    layout->setSheetId(QStringLiteral("layout%1").arg(++id));
                    const QSizeF size = layout->size();
                    // Frames step 20 to the right, while the variant sets the top edge and the
                    // height, so layouts with equal frame counts still differ. On a 300 x 240
                    // sheet, frame 2 of variant 1 lies at (50, 20) and measures 100 x 80.
                    for (int f = 0; f < frames; ++f)
                        addBox(layout, QRectF(10 + f * 20, 10 + variant * 10, size.width() / 3,
                                              size.height() / (2 + variant)));
                    templateProject.appendSheets({layout});
                }
            }
        }
        templateProject.resumeUndo();
        // The lookup ignores the product it is asked about and answers with this book's templates.
        // It captures this, so it must not outlive the book.
        ThemePackManager::setMasterProjectLookupForTesting(
            [this](const Product *) { return &templateProject; });
    }
    // The lookup goes first because it points into this object. The view goes while the project
    // still has its product, and both projects drop the product before the members are destroyed.
    ~Book()
    {
        ThemePackManager::setMasterProjectLookupForTesting({});
        view.reset();
        project.setProduct(nullptr);
        templateProject.setProduct(nullptr);
    }

    // Every row of the scene: the tiles' and the control actors'.
    QList<AutoLayoutButtonGraphicsItem *> rows() const
    {
        // Needs view to be set. The two sources are simply joined, and sheets without an orbit
        // contribute nothing.
        QList<AutoLayoutButtonGraphicsItem *> found;
        GraphicsScene *scene = view->graphicsScene();
        for (PreviewSheetGraphics *tile : scene->overviewDisplay()->previewSheets())
            found += tile->layoutButtons().values();
        for (Sheet *sheet : project.sheets()) {
            if (SheetOrbit *orbit = scene->findSheetOrbit(sheet))
                found += orbit->controlActor()->autoLayoutButtons().values();
        }
        return found;
    }

    std::unique_ptr<Product> product;
    Project project;
    Project templateProject;
    std::unique_ptr<DrawingView> view;
};

// The figures of one measure() call. The times of the rows' work come from one counter shared by
// all rows, which is zeroed before each phase and read after it, in nanoseconds divided by 1e6.
struct Run
{
    int rows = 0;
    int overviewCalculations = 0;
    int singleCalculations = 0;
    double overviewMs = 0;
    double singleMs = 0;
    double eagerMs = 0;
    double baselineMs = 0;
    double longestCalculationMs = 0;
    qint64 singleBusyMs = 0;
    qint64 singleGapMs = 0;
    int layoutsPerRow = 0;
};

using Rows = QList<QPointer<AutoLayoutButtonGraphicsItem>>;

// Sums the computations of the rows that still exist; a row deleted since the list was made reads
// as null and adds nothing.
int calculations(const Rows &rows)
{
    int count = 0;
    for (const QPointer<AutoLayoutButtonGraphicsItem> &row : rows) {
        if (row)
            count += row->layoutCalculations();
    }
    return count;
}

Run measure()
{
    Run run;
    Book book;
    // Zeroed after the book is built but before the view exists, because the view's rows already
    // add to the counter while they are constructed.
    AutoLayoutButtonGraphicsItem::resetWorkNanoseconds();
    book.view = std::make_unique<DrawingView>(&book.project);
    book.view->setFixedSize(kViewSize);
    book.view->show();
    GraphicsScene *scene = book.view->graphicsScene();
    scene->setDisplayMode(GraphicsScene::OverviewMode, true);
    book.view->relayout(true);
    settle(200);
    run.overviewMs = double(AutoLayoutButtonGraphicsItem::workNanoseconds()) / 1e6;
    // Guarded pointers, since switching the mode may delete rows and the list is used again in
    // every later phase.
    Rows rows;
    for (AutoLayoutButtonGraphicsItem *row : book.rows())
        rows.append(row);
    run.rows = int(rows.size());
    run.overviewCalculations = calculations(rows);
    if (qEnvironmentVariableIsSet("BENCH_DEBUG")) {
        int tileRows = 0, editorRows = 0;
        for (const QPointer<AutoLayoutButtonGraphicsItem> &row : rows) {
            if (row && row->layoutCalculations() > 0) {
                // A row counts as a tile row only if its direct parent is a tile; one with any
                // other parent, or none, is counted as an editor row.
                if (dynamic_cast<PreviewSheetGraphics *>(row->parentItem()))
                    ++tileRows;
                else
                    ++editorRows;
            }
        }
        std::printf("computed in the overview: %d tile rows, %d editor rows\n", tileRows, editorRows);
    }

    // The overview's total has been read by now, so from here the counter holds the work of
    // single-sheet mode alone.
    AutoLayoutButtonGraphicsItem::resetWorkNanoseconds();
    velmora::test::StallProbe probe;
    probe.start();
    scene->setDisplayMode(GraphicsScene::SingleSheetMode, true);
    book.view->relayout(true);
    settle(200);
    probe.stop();
    run.singleMs = double(AutoLayoutButtonGraphicsItem::workNanoseconds()) / 1e6;
    // The rows' own counts run on across both phases, so the overview's share is taken off: 40
    // before and 55 now give 15.
    run.singleCalculations = calculations(rows) - run.overviewCalculations;
    // Read before the forced computations below, so that none of those can become the longest one.
    run.longestCalculationMs = double(AutoLayoutButtonGraphicsItem::longestCalculationNanoseconds()) / 1e6;
    run.singleBusyMs = probe.longestBusyMs();
    run.singleGapMs = probe.longestGapMs();

    // Every row at once.
    AutoLayoutButtonGraphicsItem::resetWorkNanoseconds();
    int live = 0;
    for (const QPointer<AutoLayoutButtonGraphicsItem> &row : rows) {
        if (row) {
            // Called whether or not the row shows or has computed before.
            row->calculateLayouts();
            ++live;
        }
    }
    run.eagerMs = double(AutoLayoutButtonGraphicsItem::workNanoseconds()) / 1e6;
    // Fewer live rows mean that the time just taken covers only the survivors.
    if (live != run.rows)
        std::printf("warning: %d of %d rows went with the overview\n", run.rows - live, run.rows);
    for (const QPointer<AutoLayoutButtonGraphicsItem> &row : rows) {
        if (row)
            run.layoutsPerRow = std::max(run.layoutsPerRow, int(row->layouts().size()));
    }

    // The baseline: one direct call per row with its placements made beforehand.
    struct Call
    {
        Sheet *sheet;
        int elementType;
        // Filled while the list of calls is built, which keeps this work out of the timed part.
        ImagePlacementList placements;
    };
    std::vector<Call> calls;
    for (const QPointer<AutoLayoutButtonGraphicsItem> &row : rows) {
        if (row && row->sheet())
            calls.push_back(
                {row->sheet(), row->elementType(), row->sheet()->imagePlacements(row->elementType())});
    }
    // Adding up the results shows afterwards whether the baseline did find layouts; without any,
    // the comparison would say little.
    int found = 0;
    run.baselineMs = bench::ms([&] {
        for (const Call &call : calls) {
            // Creating and destroying the applier happens inside the loop, so both count towards
            // the baseline.
            std::unique_ptr<ThemePackSheetApplier> applier(call.sheet->createSheetApplier());
            if (applier)
                found += int(applier->layoutsForSheet(call.placements, call.elementType).size());
        }
    });
    // The styles are released only once the clock has stopped and the last call using the
    // placements is done.
    for (const Call &call : calls) {
        QList<ItemStyle *> styles;
        for (const ImagePlacement &placement : call.placements)
            styles.append(placement.itemStyle());
        ImagePlacementList::releaseUnclaimedStyles(styles);
    }
    if (found == 0)
        std::printf("warning: the baseline found no layouts\n");
    return run;
}

} // namespace

int main(int argc, char *argv[])
{
    // Declared before the application, so the folder is removed only after the application is
    // gone.
    QTemporaryDir home;
    bench::useFoldersBelow(home);
    QApplication app(argc, argv);
    bench::nameApplication();
    ModelClassFactory::registerClasses();
    ImageManager::registerProjectFileHooks();

    std::vector<double> rowWork, eager, baselines, longest, singleWork;
    Run worst;
    Run last;
    for (int r = 0; r < kRuns; ++r) {
        const Run run = measure();
        // Summed per run before the median is taken. The single-sheet median printed below is
        // taken separately and may stem from another run.
        rowWork.push_back(run.overviewMs + run.singleMs);
        singleWork.push_back(run.singleMs);
        eager.push_back(run.eagerMs);
        baselines.push_back(run.baselineMs);
        longest.push_back(run.longestCalculationMs);
        // With >= the first run is taken even if its stall is 0 ms, and of equal runs the later
        // one stays.
        if (run.singleBusyMs >= worst.singleBusyMs)
            worst = run;
        last = run;
    }
    const double base = bench::median(baselines);
    const double work = bench::median(rowWork);
    const double all = bench::median(eager);
    std::printf(
        "rows: %d (up to %d layouts fit a row), computations: %d in the overview, %d in single-sheet mode\n",
        last.rows, last.layoutsPerRow, last.overviewCalculations, last.singleCalculations);
    std::printf("direct layoutsForSheet, one per row (baseline):        %8.3f ms (median of %d)\n", base,
                kRuns);
    std::printf("rows: construction and computations, overview + single: %8.3f ms (%.2fx the baseline)\n",
                work, base > 0 ? work / base : 0.0);
    std::printf("  of which single-sheet mode:                          %8.3f ms\n",
                bench::median(singleWork));
    std::printf("every row computing at once:                           %8.3f ms (%.2fx the baseline)\n", all,
                base > 0 ? all / base : 0.0);
    std::printf("longest single computation:                            %8.3f ms\n", bench::median(longest));
    // The run was picked by its busy time, so the wall time shown belongs to that run and need not
    // be the longest of all.
    std::printf("single-sheet mode shown: longest GUI-thread stall %lld ms busy, %lld ms wall (worst run)\n",
                static_cast<long long>(worst.singleBusyMs), static_cast<long long>(worst.singleGapMs));
    // A baseline of zero fails the bar instead of passing by default. With a baseline of 10 ms,
    // 11.9 ms of row work meets it and 12.1 ms does not.
    const bool workOk = base > 0 && work <= kBarFactor * base;
    // Judged by the worst run, not a median, so one long stall is enough to miss the bar.
    const bool stallOk = double(worst.singleBusyMs) <= kStallBarMs;
    std::printf("bar (rows <= %.1fx the baseline, stall <= %.0f ms): %s\n", kBarFactor, kStallBarMs,
                workOk && stallOk ? "met" : "NOT met");
    // The exit code is 0 whether or not the bar is met; the verdict is only in the printed line.
    return 0;
}
