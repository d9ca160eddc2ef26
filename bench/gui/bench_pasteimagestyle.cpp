// Pasting a held image style onto a whole project: "Paste Image style" -> "Apply to project" on a
// 100-page book with 600 image boxes, shown in an editor page that is the controller's active
// editor (single-sheet mode). Baseline in the same run: the same 600 copies of the held style read
// from the clipboard and set with undo suspended. The paste must stay one undo step.
#include "ProductFixture.h"

#include "graphics/DrawingView.h"
#include "graphics/GraphicsScene.h"
#include "gui/ActionHandler.h"
#include "gui/DocumentManager.h"
#include "gui/DrawingProjectWidget.h"
#include "model/DefaultImageItemStyle.h"
#include "model/ImageItem.h"
#include "model/Layer.h"
#include "model/ModelClassFactory.h"
#include "model/Project.h"
#include "model/Sheet.h"
#include "util/ApplicationClipboard.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <QUndoStack>

#include <cstdio>
#include <memory>

#include "BenchSupport.h"

namespace {

constexpr int kRuns = 9;
constexpr int kPages = 100;
// Six boxes on each of 100 pages give the 600 boxes that main prints; `changedBoxes` counts the
// project's own boxes instead of relying on this product.
constexpr int kBoxesPerPage = 6;

// A book of `kPages` A4 pages with six image boxes each, in the active editor page.
struct Book
{
    // Builds the whole book with undo suspended, because main later reads the total count of the
    // undo stack and expects to see the paste alone there. The sheets the project already has are
    // removed first, so that the page count is exactly `kPages`.
    Book()
    {
        product = velmora::test::makeProductOfKind(1);
        project.setProduct(product.get());
        project.suspendUndo();
        project.removeSheets(project.sheets());
        for (int page = 0; page < kPages; ++page) {
            auto *sheet = new Sheet;
            sheet->initialize(Sheet::FirstPage, QSizeF(210, 297), QRectF(0, 0, 210, 297));
            for (int i = 0; i < kBoxesPerPage; ++i) {
                auto *box = new ImageItem;
                // Two columns and three rows: box 5 lies at x = 10 + 100 = 110 and y = 10 + 190 =
                // 200 and ends at 200 x 285, still inside the 210 x 297 page.
                box->initialize(QPointF(10 + 100 * (i % 2), 10 + 95 * (i / 2)), QSizeF(90, 85));
                sheet->contentLayer()->addItem(box);
            }
            project.addSheet(sheet);
        }
        project.setCurrentSheet(project.sheets().constFirst());
        project.resumeUndo();
        project.connectToRoot();
        page = std::make_unique<DrawingProjectWidget>(&project);
        page->resize(900, 700);
        page->show();
        QElapsedTimer shown;
        shown.start();
        // Turns the event loop for 100 ms, so that pending show, layout and paint events are
        // handled here and not inside a measured step.
        while (shown.elapsed() < 100)
            QApplication::processEvents(QEventLoop::AllEvents, 5);
        page->graphicsScene()->setDisplayMode(GraphicsScene::SingleSheetMode, true);
        page->drawingView()->relayout(true);
        // `paste` reaches the book only through the DocumentManager, so the page has to be
        // registered there before the action is triggered.
        DocumentManager::instance()->setActiveProjectWidgetForTesting(page.get());
    }
    // Takes the page away from the manager before deleting it, or the manager would keep a
    // dangling pointer. The page goes before the project it was built on.
    ~Book()
    {
        DocumentManager::instance()->setActiveProjectWidgetForTesting(nullptr);
        page.reset();
        project.setProduct(nullptr);
    }

    // Members are destroyed in reverse order, so the product, to which the project holds a plain
    // pointer, has to stay declared before the project.
    std::unique_ptr<Product> product;
    Project project;
    std::unique_ptr<DrawingProjectWidget> page;
};

// The red fill is the mark by which `changedBoxes` recognises a pasted style; change both
// together.
void holdStyle()
{
    DefaultImageItemStyle style;
    style.initDefaults();
    style.setFillColor(Qt::red);
    style.setBorderWidth(2);
    ApplicationClipboard *clipboard = ApplicationClipboard::instance();
    clipboard->begin();
    clipboard->setImageStyle(&style);
    clipboard->commit();
}

int changedBoxes(const Project &project)
{
    int changed = 0;
    for (const ImageItem *box : project.imageItems(QStringLiteral("ImageItem"))) {
        // A box with no style, or one of another type, gives null here and counts as unchanged.
        // The border width is not compared.
        const auto *style = qobject_cast<const DefaultItemStyle *>(box->itemStyle());
        changed += style && style->fillColor() == QColor(Qt::red) ? 1 : 0;
    }
    return changed;
}

void baseline(Book &book)
{
    ApplicationClipboard *clipboard = ApplicationClipboard::instance();
    // The system clipboard is read once, while `imageStyle()` is called anew for every box, so its
    // cost enters the baseline 600 times.
    clipboard->updateFromSystemClipboard();
    book.project.suspendUndo();
    for (ImageItem *box : book.project.imageItems(QStringLiteral("ImageItem")))
        box->setItemStyle(clipboard->imageStyle());
    book.project.resumeUndo();
}

void paste()
{
    QAction *entry = DocumentManager::instance()->actionHandler()->action(ActionHandler::PasteImageStyleToProject);
    // QAction ignores `trigger()` while it is disabled, so the entry is enabled by hand first.
    entry->setEnabled(true);
    entry->trigger();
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
    ModelClassFactory::registerClasses();
    // Held styles are reported only while the system clipboard holds something.
    QGuiApplication::clipboard()->setText(QStringLiteral("elsewhere"));
    holdStyle();

    std::vector<double> baselines;
    std::vector<double> pastes;
    int steps = -1;
    int changed = -1;
    for (int run = 0; run < kRuns; ++run) {
        {
            // Each measurement gets a fresh book, built outside the timed call. The separate
            // blocks matter: the destructor clears the manager's active page, so a first book that
            // outlived the second's construction would unregister the second one.
            Book book;
            baselines.push_back(bench::ms([&] { baseline(book); }));
        }
        {
            Book book;
            pastes.push_back(bench::ms([&] { paste(); }));
            steps = book.project.undoStack()->count();
            changed = changedBoxes(book.project);
        }
    }
    const double base = bench::median(baselines);
    const double pasted = bench::median(pastes);
    const int boxes = kPages * kBoxesPerPage;
    std::printf("set %d style copies, undo suspended (baseline):      %8.3f ms (median of %d)\n", boxes, base,
                kRuns);
    std::printf("\"Paste Image style\" -> \"Apply to project\", %d boxes: %8.3f ms (median of %d)\n", boxes, pasted,
                kRuns);
    std::printf("ratio: %.2f (bar: at most 2.00); undo steps: %d (bar: 1); boxes changed: %d of %d\n",
                pasted / base, steps, changed, boxes);
    return 0;
}
