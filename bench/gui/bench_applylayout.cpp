// "Apply Layout" on all double pages of a generated 100-page book, shown in an editor page that
// is the controller's active editor (single-sheet mode, the first double page with five boxes as
// the source). The command lays out one sheet per queued GUI-thread step between the overlay's
// start and finish signals; it is timed between them. Baseline in the same run: the same
// `Sheet::applyLayout` calls in a plain loop inside one undo macro. Reported as well: the longest
// GUI-thread step (the longest busy stretch between two turns of the event loop) and the paint
// events the page's widgets received between the steps.
#include "DialogResponder.h"
#include "ProductFixture.h"
#include "StallProbe.h"

#include "graphics/DrawingView.h"
#include "graphics/GraphicsScene.h"
#include "gui/ActionHandler.h"
#include "gui/DocumentManager.h"
#include "gui/DrawingProjectWidget.h"
#include "model/ImageItem.h"
#include "model/Layer.h"
#include "model/ModelClassFactory.h"
#include "model/ProductManager.h"
#include "model/Project.h"
#include "model/Sheet.h"
#include "model/TextItem.h"
#include "util/ImageManager.h"
#include "util/ThemePackManager.h"
#include "util/ThemePackSheetApplier.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <QUndoStack>

#include <cstdio>
#include <memory>

#include "BenchSupport.h"

namespace {

// Times the layout command against a plain loop over the same kind of book, with a fresh book for
// each measurement. The book fixture installs itself in two process-wide places, the active editor
// page and the template project lookup, and takes itself out again when destroyed, so only one may
// exist at a time. The baseline makes its layout sheet by hand and times just the loop. The
// command run is driven by the project's start, step and finish signals, while the caller turns
// the event loop until the handler reports that it is done. Results are medians, plus the details
// of the run with the longest busy stretch.
constexpr int kRuns = 9;
constexpr int kPages = 100;

// Counts the paint events of one window's widgets.
class PaintCounter : public QObject
{
public:
    // The filter sits on the application, since paint events go to the individual child widgets
    // and not just to the window.
    explicit PaintCounter(QWidget *window) : mWindow(window) { qApp->installEventFilter(this); }
    ~PaintCounter() override { qApp->removeEventFilter(this); }
    int count = 0;

protected:
    // Counts without consuming: returning false lets each event go on to its receiver. The window
    // is compared by identity, so the widget passed in must be a top-level one, as the page in
    // Book is.
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Paint) {
            auto *widget = qobject_cast<QWidget *>(watched);
            if (widget && widget->window() == mWindow)
                ++count;
        }
        return false;
    }

private:
    QWidget *mWindow;
};

// Everything one measurement needs, built anew so that no run starts with sheets or undo steps
// left by another. The product is declared first and therefore outlives both projects that point
// to it.
struct Book
{
    Book()
    {
        product = velmora::test::makeProductOfKind(1);
        QString error;
        project.createFile(error);
        project.setProduct(product.get());
        // Building the book is kept off the undo stack, so that the count read after the command
        // shows the command's own steps.
        project.suspendUndo();
        project.removeSheets(project.sheets());
        for (Sheet *sheet : product->createSheets(kPages))
            project.addSheet(sheet);
        for (Sheet *sheet : project.sheets()) {
            // The first double page wins, and the code below relies on there being one.
            if (!source && sheet->type() == Sheet::DoublePage)
                source = sheet;
        }
        for (int i = 0; i < 4; ++i) {
            auto *box = new ImageItem;
            // Four boxes of width 90 start at x = 20, 120, 220 and 320, which leaves gaps of 10.
            // They end at y = 90, above the text box at 110.
            box->initialize(QPointF(20 + 100 * i, 20), QSizeF(90, 70));
            source->contentLayer()->addItem(box);
        }
        auto *text = new TextItem;
        text->initialize(QPointF(20, 110), QSizeF(200, 30));
        source->contentLayer()->addItem(text);
        project.setCurrentSheet(source);
        project.resumeUndo();
        project.connectToRoot();
        page = std::make_unique<DrawingProjectWidget>(&project);
        page->resize(900, 700);
        page->show();
        QElapsedTimer shown;
        shown.start();
        // Gives the new window 100 ms of events to be shown and laid out before its display mode
        // is changed.
        while (shown.elapsed() < 100)
            QApplication::processEvents(QEventLoop::AllEvents, 5);
        page->graphicsScene()->setDisplayMode(GraphicsScene::SingleSheetMode, true);
        page->drawingView()->relayout(true);
        DocumentManager::instance()->setActiveProjectWidgetForTesting(page.get());
        templateProject.setProduct(product.get());
        // Hands out this book's template project whatever product is asked for. The lambda holds a
        // pointer to this object, so it must be replaced before the object goes away.
        ThemePackManager::setMasterProjectLookupForTesting(
            [this](const Product *) { return &templateProject; });
    }
    ~Book()
    {
        // Both process-wide references are dropped first, while the page and the template project
        // still exist. The page then goes before the project it displays.
        ThemePackManager::setMasterProjectLookupForTesting({});
        DocumentManager::instance()->setActiveProjectWidgetForTesting(nullptr);
        page.reset();
        project.setProduct(nullptr);
        templateProject.setProduct(nullptr);
    }
    // Leaves out the source page, so its own layout is not applied back onto it.
    QList<Sheet *> doublePages() const
    {
        QList<Sheet *> found;
        for (Sheet *sheet : project.sheets()) {
            if (sheet != source && sheet->type() == Sheet::DoublePage)
                found.append(sheet);
        }
        return found;
    }

    std::unique_ptr<Product> product;
    Project project;
    Project templateProject;
    Sheet *source = nullptr;
    std::unique_ptr<DrawingProjectWidget> page;
};

// The plain loop: the layout sheet made as the command makes it, then every double page in one
// macro.
double baseline(Book &book, int *laidOut)
{
    // This function keeps ownership of the layout sheet, and the template project holds it only
    // for the duration. It has to be removed again before the return, when the sheet is deleted.
    std::unique_ptr<Sheet> layout(ThemePackSheetApplier::createTypedSheet(8, book.product.get()));
    book.templateProject.suspendUndo();
    book.templateProject.appendSheets({layout.get()});
    book.templateProject.resumeUndo();
    ThemePackSheetApplier::applyTemplateSheet(8, book.source, layout.get());
    const QList<Sheet *> targets = book.doublePages();
    // Only the macro with its loop is timed; making the layout sheet and collecting the targets
    // stay outside.
    const double elapsed = bench::ms([&] {
        book.project.beginMacro(QStringLiteral("Apply Layout"));
        for (Sheet *sheet : targets)
            sheet->applyLayout(layout.get(), 8, false, true);
        book.project.endMacro();
    });
    book.templateProject.suspendUndo();
    book.templateProject.removeSheets({layout.get()});
    book.templateProject.resumeUndo();
    *laidOut = int(targets.size());
    return elapsed;
}

// Figures of one command run. They stay at zero where the signal that fills them does not arrive.
struct CommandRun
{
    double totalMs = 0;
    // From the first step's report to the finish: the steps without the page's own reaction to
    // the overlay (it disables and repaints itself once).
    double afterFirstStepMs = 0;
    qint64 longestBusyMs = 0;
    qint64 longestGapMs = 0;
    int steps = 0;
    int paints = 0;
    int mostPaintsBetweenSteps = 0;
    int undoSteps = 0;
};

// Runs the command once and collects its figures through the project's signals. The connected
// lambdas refer to locals of this function, yet the connections last as long as the project, so a
// book serves for one call only.
CommandRun command(Book &book)
{
    CommandRun run;
    ActionHandler *handler = DocumentManager::instance()->actionHandler();
    velmora::test::DialogResponder responder;
    // The answer is prepared before the command starts, because a message box would otherwise wait
    // for a user.
    responder.answer(velmora::test::DialogAnswer::button(QMessageBox::Yes));
    PaintCounter paints(book.page.get());
    velmora::test::StallProbe probe;
    QElapsedTimer timer;
    QElapsedTimer afterFirst;
    int paintsAtLastStep = 0;
    QObject::connect(&book.project, &Project::longRunningProcessStarted, &book.project, [&] {
        timer.start();
        probe.start();
        paintsAtLastStep = paints.count;
    });
    QObject::connect(&book.project, &Project::longRunningProcessStep, &book.project, [&](double) {
        // The clock starts when the first step is reported, so with 40 steps it covers the
        // remaining 39.
        if (++run.steps == 1)
            afterFirst.start();
        // Paints since the previous report, or since the start signal for the first step: a count
        // of 15 now and 12 then gives 3.
        run.mostPaintsBetweenSteps = std::max(run.mostPaintsBetweenSteps, paints.count - paintsAtLastStep);
        paintsAtLastStep = paints.count;
    });
    QObject::connect(&book.project, &Project::longRunningProcessFinished, &book.project, [&] {
        run.totalMs = bench::ms(timer);
        // The clock is invalid if no step was reported, and the figure is then 0.
        run.afterFirstStepMs = afterFirst.isValid() ? bench::ms(afterFirst) : 0.0;
        probe.stop();
    });
    const int paintsBefore = paints.count;
    handler->onLayoutApply(DataTypes::FullPage);
    // The steps are queued in this thread, so they advance only while events are processed here.
    while (handler->isLayoutApplyRunning())
        QApplication::processEvents(QEventLoop::AllEvents, 5);
    // Spans the whole call, including paints before the start signal and after the finish, so it
    // can exceed the sum of the paints between steps.
    run.paints = paints.count - paintsBefore;
    run.longestBusyMs = probe.longestBusyMs();
    run.longestGapMs = probe.longestGapMs();
    run.undoSteps = book.project.undoStack()->count();
    return run;
}

} // namespace

int main(int argc, char *argv[])
{
    QTemporaryDir home;
    qputenv("HOME", QFile::encodeName(home.path()));
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(home.path() + "/config"));
    qputenv("XDG_DATA_HOME", QFile::encodeName(home.path() + "/data"));
    QApplication app(argc, argv);
    QCoreApplication::setOrganizationName("Velmora");
    QCoreApplication::setApplicationName("Velmora");
    QCoreApplication::setApplicationVersion(QStringLiteral(VELMORA_VERSION_STRING));
    ModelClassFactory::registerClasses();
    ImageManager::registerProjectFileHooks();
    // The catalogue knows the book, so that the layout pack can hold a design of it.
    ProductManager::instance()->adoptProductsForTesting({velmora::test::makeProductOfKind(1).release()});

    std::vector<double> baselines;
    std::vector<double> totals;
    std::vector<double> afterFirstSteps;
    CommandRun worst;
    int laidOut = 0;
    // The inner blocks end each book's life before the next one is built, so that the second
    // registers its page and lookup only after the first has withdrawn its own.
    for (int r = 0; r < kRuns; ++r) {
        {
            Book book;
            baselines.push_back(baseline(book, &laidOut));
        }
        {
            Book book;
            const CommandRun run = command(book);
            totals.push_back(run.totalMs);
            afterFirstSteps.push_back(run.afterFirstStepMs);
            // With >= even a first run of 0 ms replaces the empty initial value, and on a tie the
            // later run is kept.
            if (run.longestBusyMs >= worst.longestBusyMs)
                worst = run;
            worst.mostPaintsBetweenSteps = std::max(worst.mostPaintsBetweenSteps, run.mostPaintsBetweenSteps);
        }
    }
    const double base = bench::median(baselines);
    const double total = bench::median(totals);
    std::printf("Sheet::applyLayout on %d double pages in one macro (baseline): %8.3f ms (median of %d)\n",
                laidOut, base, kRuns);
    std::printf("\"Apply Layout\" in GUI-thread steps, start to finish:       %8.3f ms (median of %d)\n",
                total, kRuns);
    std::printf("ratio: %.2f (bar: at most 1.20)\n", base > 0 ? total / base : 0.0);
    const double steps = bench::median(afterFirstSteps);
    // The baseline is scaled down to the sheets the second clock covers: with 40 sheets and 80 ms,
    // the share of 39 sheets is 78 ms, and a measured 78 ms gives a ratio of 1.00.
    std::printf("from the first step's report to the finish (%d of %d sheets): %8.3f ms, ratio %.2f to the "
                "baseline's share\n",
                laidOut - 1, laidOut, steps,
                base > 0 && laidOut > 0 ? steps / (base * (laidOut - 1) / laidOut) : 0.0);
    std::printf("steps: %d, undo steps: %d (bar: 1), longest GUI-thread step: %lld ms busy, %lld ms wall\n",
                worst.steps, worst.undoSteps, static_cast<long long>(worst.longestBusyMs),
                static_cast<long long>(worst.longestGapMs));
    std::printf("paint events during the run: %d, at most %d between two steps\n", worst.paints,
                worst.mostPaintsBetweenSteps);
    return 0;
}
