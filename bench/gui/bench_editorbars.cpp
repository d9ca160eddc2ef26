// The editor page's refresh of its two bars, as the page runs it after a change: the advent
// buttons, the Expert Mode switch, the preview text and the visibility of every control of both
// bars, for a changing display mode, preview setting and automatic layout, 1000 times, in a shown
// 1400 x 900 page of an advent calendar under the application's full style sheet. Each refresh
// is timed with the event-loop turn that follows it (layout and repaint). Reported: the median
// and the longest refresh, and the longest GUI-thread stall (wall clock, and the thread's busy
// time, on which the bar of 50 ms is checked).
#include "ProductFixture.h"
#include "StallProbe.h"

#include "core/UserDefault.h"
#include "gui/ApplicationStyleLoader.h"
#include "gui/ComboBox.h"
#include "gui/DrawingProjectWidget.h"
#include "gui/EmptyHelpWidget.h"
#include "gui/HighlightArrowButton.h"
#include "gui/HighlightButton.h"
#include "gui/SecondaryButton.h"
#include "gui/TitleBar.h"
#include "gui/ToolBar.h"
#include "gui/ToolBarAutoLayoutButton.h"
#include "gui/WidgetStyles.h"
#include "gui/ZoomSlider.h"
#include "model/ModelClassFactory.h"
#include "model/Product.h"
#include "model/Project.h"
#include "model/Sheet.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>

#include <cstdio>
#include <memory>
#include <vector>

#include "BenchSupport.h"

namespace {

constexpr int kRefreshes = 1000;
constexpr int kSheets = 12;
constexpr int kBarMs = 50;

// One refresh of both bars for display mode `mode` (0 overview, 1 single sheet, 2 effects).
void refresh(DrawingProjectWidget *page, Project *project, int mode, bool preview)
{
    TitleBar *title = page->titleBar();
    ToolBar *tools = page->toolBar();
    const bool multiSheet = project->sheets().size() > 1;
    title->setPreviewActive(preview);
    title->overviewButton()->setVisible(mode == 1 && multiSheet && !preview);
    title->newProjectButton()->setVisible(mode == 0 || (mode == 1 && !multiSheet));
    title->previewButton()->setVisible(mode == 1);
    title->pageChooser()->setVisible(mode == 1 && multiSheet);
    title->prevPageButton()->hide();
    title->nextPageButton()->hide();
    title->applyEffectButton()->setVisible(mode == 2);
    title->cancelButton()->setVisible(mode == 2);

    tools->updateAdventButtons(project);
    tools->updateExpertModeButton(project);
    const bool manual = !project->autoLayoutActive();
    tools->saveButton()->setVisible(mode != 2);
    tools->undoButton()->setVisible(mode != 2);
    tools->redoButton()->setVisible(mode != 2);
    tools->sheetAddButton()->setVisible(mode == 0);
    tools->sheetRemoveButton()->setVisible(mode == 0);
    for (QWidget *box :
         {static_cast<QWidget *>(tools->textBoxButton()), static_cast<QWidget *>(tools->lineBoxButton()),
          static_cast<QWidget *>(tools->imageBoxButton()), static_cast<QWidget *>(tools->magnetModeButton())})
        box->setVisible(mode == 1 && manual);
    tools->embossingTextButton()->hide();
    tools->embossingSpineButton()->hide();
    tools->expertModeButton()->setVisible(mode != 2);
    tools->applyEffectButton()->setVisible(mode == 2);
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
    ApplicationStyleLoader::registerSettingsHook();

    std::unique_ptr<Product> product = velmora::test::makeProductOfKind(31);
    Project project;
    project.setProduct(product.get());
    for (int i = 0; i < kSheets; ++i) {
        auto *sheet = new Sheet;
        sheet->initialize(Sheet::Poster, QSizeF(400, 300), QRectF(0, 0, 400, 300));
        project.addSheet(sheet);
    }
    project.setCurrentSheet(project.sheets().constFirst());
    project.connectToRoot();
    {
        auto page = std::make_unique<DrawingProjectWidget>(&project);
        applyStyleSheet(page.get());
        page->resize(1400, 900);
        page->show();
        QElapsedTimer settle;
        settle.start();
        while (settle.elapsed() < 200)
            QApplication::processEvents(QEventLoop::AllEvents, 5);

        std::vector<double> times;
        times.reserve(kRefreshes);
        velmora::test::StallProbe probe;
        probe.start();
        QElapsedTimer timer;
        for (int i = 0; i < kRefreshes; ++i) {
            project.setAdventDisplayMode(i % 3);
            project.setAutoLayoutActive(i % 4 == 0);
            timer.start();
            refresh(page.get(), &project, i % 3, i % 5 == 0);
            QApplication::processEvents();
            times.push_back(timer.nsecsElapsed() / 1e6);
        }
        probe.stop();
        const double longest = *std::max_element(times.begin(), times.end());
        std::printf("bench_editorbars: %d refreshes of both bars, full application style sheet\n",
                    kRefreshes);
        std::printf("  median refresh: %.3f ms, longest: %.3f ms\n", bench::median(times), longest);
        std::printf("  longest GUI-thread stall: %lld ms wall clock, %lld ms busy (bar %d ms): %s\n",
                    static_cast<long long>(probe.longestGapMs()),
                    static_cast<long long>(probe.longestBusyMs()), kBarMs,
                    probe.longestBusyMs() <= kBarMs ? "met" : "NOT met");
    }
    project.setProduct(nullptr);
    return 0;
}
