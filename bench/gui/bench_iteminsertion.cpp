// Item insertion of the edit command handler: a paste-like insertion of 300 boxes onto a page
// that already holds 300 boxes on the cascade path (the cascade search restarts its pass after
// every step), with the new items selected. Baseline in the same run: appending the same 300
// boxes to the content layer with undo suspended and selecting them. Then the longest stall of
// the GUI thread while a paste of 30 boxes runs.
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
#include "model/Project.h"
#include "model/Sheet.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <QTimer>

#include <cstdio>
#include <memory>

#include "BenchSupport.h"

namespace {

constexpr int kRuns = 9;
constexpr int kBoxes = 300;
constexpr int kStallBoxes = 30;

// An A4 page whose content layer holds `stacked` boxes at the places the cascade gives one after
// the other, in an editor page that is the controller's active editor.
struct Page
{
    explicit Page(int stacked)
    {
        product = velmora::test::makeProductOfKind(1);
        project.setProduct(product.get());
        project.suspendUndo();
        project.removeSheets(project.sheets());
        sheet = new Sheet;
        sheet->initialize(Sheet::FirstPage, QSizeF(210, 297), QRectF(0, 0, 210, 297));
        project.addSheet(sheet);
        project.setCurrentSheet(sheet);
        for (int i = 0; i < stacked; ++i) {
            auto *box = new ImageItem;
            box->initialize(QPointF(0, 0), QSizeF(20, 20));
            box->setPos(box->pos() + sheet->pasteOffset(box->geometry()));
            sheet->contentLayer()->addItem(box);
        }
        project.resumeUndo();
        project.connectToRoot();
        page = std::make_unique<DrawingProjectWidget>(&project);
        page->resize(900, 700);
        // Shown and laid out, so that the sheet's orbit holds the boxes' graphics.
        page->show();
        QElapsedTimer shown;
        shown.start();
        while (shown.elapsed() < 100)
            QApplication::processEvents(QEventLoop::AllEvents, 5);
        page->graphicsScene()->setDisplayMode(GraphicsScene::SingleSheetMode, true);
        page->drawingView()->relayout(true);
        DocumentManager::instance()->setActiveProjectWidgetForTesting(page.get());
    }
    ~Page()
    {
        DocumentManager::instance()->setActiveProjectWidgetForTesting(nullptr);
        page.reset();
        project.setProduct(nullptr);
    }

    std::unique_ptr<Product> product;
    Project project;
    Sheet *sheet = nullptr;
    std::unique_ptr<DrawingProjectWidget> page;
};

QList<Item *> newBoxes(int count)
{
    QList<Item *> boxes;
    for (int i = 0; i < count; ++i) {
        auto *box = new ImageItem;
        box->initialize(QPointF(0, 0), QSizeF(20, 20));
        boxes.append(box);
    }
    return boxes;
}

void paste(Page &page, const QList<Item *> &boxes)
{
    ActionHandler *handler = DocumentManager::instance()->actionHandler();
    handler->insertItems(handler->actionContext(), boxes, page.sheet, false, QPointF(), false, false, true);
}

void append(Page &page, const QList<Item *> &boxes)
{
    page.project.suspendUndo();
    for (Item *box : boxes) {
        page.sheet->contentLayer()->addItem(box);
        box->connectToRoot();
    }
    page.project.resumeUndo();
    page.page->graphicsScene()->selectItems(boxes);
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

    std::vector<double> baseline;
    std::vector<double> insertion;
    for (int run = 0; run < kRuns; ++run) {
        {
            Page page(kBoxes);
            const QList<Item *> boxes = newBoxes(kBoxes);
            baseline.push_back(bench::ms([&] { append(page, boxes); }));
        }
        {
            Page page(kBoxes);
            const QList<Item *> boxes = newBoxes(kBoxes);
            insertion.push_back(bench::ms([&] { paste(page, boxes); }));
        }
    }
    const double base = bench::median(baseline);
    const double insert = bench::median(insertion);
    std::printf("append %d boxes, undo suspended, and select (baseline): %8.3f ms (median of %d)\n", kBoxes,
                base, kRuns);
    std::printf("ActionHandler::insertItems of %d boxes onto %d stacked:  %8.3f ms (median of %d)\n", kBoxes,
                kBoxes, insert, kRuns);
    std::printf("ratio: %.2f (bar: at most 3.00)\n", insert / base);

    // The GUI thread's longest busy stretch (and the wall-clock gap) while 30 boxes are pasted.
    double longestBusy = 0;
    double longestGap = 0;
    for (int run = 0; run < 5; ++run) {
        Page page(kBoxes);
        const QList<Item *> boxes = newBoxes(kStallBoxes);
        velmora::test::StallProbe probe;
        probe.start();
        QTimer::singleShot(20, [&] { paste(page, boxes); });
        QElapsedTimer wait;
        wait.start();
        while (wait.elapsed() < 200)
            QApplication::processEvents(QEventLoop::AllEvents, 5);
        probe.stop();
        longestBusy = std::max(longestBusy, double(probe.longestBusyMs()));
        longestGap = std::max(longestGap, double(probe.longestGapMs()));
    }
    std::printf(
        "paste of %d boxes: longest GUI-thread busy stretch %.0f ms, wall-clock gap %.0f ms (bar: 50 ms)\n",
        kStallBoxes, longestBusy, longestGap);
    return 0;
}
