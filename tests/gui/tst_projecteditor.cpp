// The project editor page: its widget tree, the connections of the active page, the button
// states per mode and product, sheet navigation, the display-mode transitions, preview and zoom,
// the layout-switcher cache, the property reactions, the long-running-process overlay and the
// side bar with its two pages. Real pages offscreen, driven through the bars' buttons.
#include "TestMain.h"

#include "DialogResponder.h"
#include "ProductFixture.h"
#include "ReferenceImage.h"
#include "SignalRecorder.h"
#include "StallProbe.h"

#include "core/Storable.h"
#include "core/UserDefault.h"
#include "graphics/DrawingView.h"
#include "graphics/EffectDisplayGraphics.h"
#include "graphics/GraphicsScene.h"
#include "graphics/ItemGraphics.h"
#include "graphics/OverviewDisplayGraphics.h"
#include "graphics/ProgressIndicator.h"
#include "graphics/SheetDisplayGraphics.h"
#include "graphics/ShowProgressDisplayGraphics.h"
#include "gui/ActionHandler.h"
#include "gui/ApplicationStyleLoader.h"
#include "gui/ComboBox.h"
#include "gui/DocumentManager.h"
#include "gui/DocumentSideBarWidget.h"
#include "gui/DrawingProjectWidget.h"
#include "gui/DrawingProjectWidgetSideBar.h"
#include "gui/EffectPresetsNavigationPage.h"
#include "gui/EffectSideBarWidget.h"
#include "gui/HighlightArrowButton.h"
#include "gui/HighlightButton.h"
#include "gui/ItemClipboardWidget.h"
#include "core/DbFile.h"
#include "gui/MagnetPopoverWidget.h"
#include "gui/SpinBox.h"
#include "model/MagneticGridDefinition.h"
#include "gui/Menu.h"
#include "gui/NavigationWidget.h"
#include "gui/PixelWidget.h"
#include "gui/PopOverNew.h"
#include "gui/PreviewIndicator.h"
#include "gui/ProductAttributeChangedDialog.h"
#include "gui/Ruler.h"
#include "gui/RulerWidget.h"
#include "gui/SecondaryButton.h"
#include "gui/SensitiveSideBar.h"
#include "gui/SideBarToolBar.h"
#include "gui/SvgImageButton.h"
#include "gui/TabButton.h"
#include "gui/ToolBarAutoLayoutButton.h"
#include "gui/ToolBarButton.h"
#include "gui/ToolBarMenuButton.h"
#include "gui/WidgetStyles.h"
#include "gui/ZoomSlider.h"
#include "model/ImageEffects/ImageEffectContainer.h"
#include "model/ImageItem.h"
#include "model/Layer.h"
#include "model/MaterialCoverSheet.h"
#include "model/Product.h"
#include "model/ProductAttributeKey.h"
#include "model/Project.h"
#include "model/PropertyKeys.h"
#include "model/Sheet.h"
#include "model/TextItem.h"
#include "services/GoogleAnalyticsManager.h"
#include "util/AnimationTiming.h"
#include "util/ApplicationClipboard.h"
#include "util/BuiltInFonts.h"
#include "ProjectSheets.h"

#include <QApplication>
#include <QDateTime>
#include <QDir>
#include <QDomDocument>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QMenu>
#include <QPointer>
#include <QPushButton>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QScrollArea>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QSignalSpy>
#include <QStackedWidget>
#include <QTest>
#include <QUndoStack>
#include <QVBoxLayout>

#include <functional>
#include <memory>

using namespace velmora::test;

namespace {

// An event filter that runs a function.
class FunctionEventFilter : public QObject
{
public:
    explicit FunctionEventFilter(std::function<bool(QObject *, QEvent *)> function)
        : mFunction(std::move(function))
    {
    }
    // The result of the function is the result of the filter: true stops the event, so that the
    // watched object never gets it, and false lets it through.
    bool eventFilter(QObject *watched, QEvent *event) override { return mFunction(watched, event); }

private:
    std::function<bool(QObject *, QEvent *)> mFunction;
};

// Product type numbers, which EditorPage turns into the type text of the fixture product. They
// decide which tool bar buttons a page offers.
constexpr int kPhotoBook = 1;
constexpr int kCubeFlat = 28;
constexpr int kAdventCalendar = 31;

// The analytics events of the running test, each as "category/action/label". The sink from
// initTestCase() fills the list and init() empties it.
QStringList &events()
{
    static QStringList list;
    return list;
}

// An aggregate with defaults, so a test can write PageSetup{3} for three sheets and leave the
// rest. The page limits matter for the add and remove buttons: with 5 sheets and pageMax 5 no
// sheet can be added.
struct PageSetup
{
    int sheets = 2;
    bool disabledProduct = false;
    int kind = kPhotoBook;
    int pageMin = 1;
    int pageMax = 400;
    bool materialCover = false;
    bool autoLayout = false;
};

// A project of poster sheets (the first current) in a temporary project file, and its editor page
// at 1400 × 900, taken by the controller as its active editor.
class EditorPage
{
public:
    explicit EditorPage(const PageSetup &setup = PageSetup())
    {
        ProductFixture products;
        products.type = productTypeText(setup.kind);
        products.pageMin = setup.pageMin;
        products.pageMax = setup.pageMax;
        products.pageStep = 1;
        // A disabled product is made by putting one more element in front of the last closing tag
        // of the fixture's XML. The expression matches that tag at the end of the text, whatever
        // its name, and \1 writes the name back: "...</a>" becomes
        // "...<productDisabled>true</productDisabled></a>".
        if (setup.disabledProduct) {
            QString xml = products.xml();
            xml.replace(QRegularExpression(QStringLiteral("</(\\w+)>\\s*$")),
                        QStringLiteral("<productDisabled>true</productDisabled></\\1>"));
            QDomDocument document;
            Storable::parseDocument(xml.toUtf8(), &document);
            product = std::make_unique<Product>(document.documentElement(), QStringLiteral("fixture"));
        } else {
            product = products.make();
        }
        QString error;
        fileMade = project.createFile(error);
        project.setProduct(product.get());
        // The project is built with undo suspended, so a test starts without steps for the sheets
        // added here.
        project.suspendUndo();
        velmora::test::discardSheets(project);
        // The cover goes in first and becomes sheet 0 and the current sheet. The posters then
        // start at index 1, which callers of addBox() have to take into account.
        if (setup.materialCover) {
            auto *cover = new MaterialCoverSheet;
            cover->initializeCover(QSizeF(430, 310), QRectF(10, 10, 410, 290), 5.0);
            project.addSheet(cover);
        }
        for (int i = 0; i < setup.sheets; ++i) {
            auto *sheet = new Sheet;
            sheet->initialize(Sheet::Poster, QSizeF(400, 300), QRectF(0, 0, 400, 300));
            project.addSheet(sheet);
        }
        project.setAutoLayoutActive(setup.autoLayout);
        project.resumeUndo();
        // A project without sheets is a case of its own in badInput(), and constFirst() must not
        // be called on an empty list.
        if (!project.sheets().isEmpty())
            project.setCurrentSheet(project.sheets().constFirst());
        project.connectToRoot();
        // Cleared after everything above, since building the project may mark it as modified, and
        // the tests read this flag to see whether something changed.
        project.setModified(false);
        page = std::make_unique<DrawingProjectWidget>(&project);
        page->resize(1400, 900);
        // Makes this page the controller's active editor. With two pages in one test, the one
        // constructed last is therefore the active one.
        DocumentManager::instance()->setActiveProjectWidgetForTesting(page.get());
    }
    ~EditorPage()
    {
        // The order matters: the controller lets go of the page, the page goes while the project
        // it shows still exists, and the project then drops its undo steps and its product pointer
        // before the members are destroyed.
        DocumentManager::instance()->setActiveProjectWidgetForTesting(nullptr);
        page.reset();
        project.undoStack()->clear();
        project.setProduct(nullptr);
    }

    bool show()
    {
        page->show();
        // False if the window does not appear in time; callers then stop instead of testing a page
        // that was never painted.
        return QTest::qWaitForWindowExposed(page.get());
    }
    // Shown, activated and the first paint run.
    bool open(ItemClipboardWidget *clipboard = nullptr)
    {
        if (!show())
            return false;
        // activate() connects the page and queues the work of the first paint, which runs in the
        // processEvents() that follows. Tests that look at the time between the two call show()
        // and activate() themselves.
        page->activate(clipboard);
        QCoreApplication::processEvents();
        return settle();
    }
    // Until the view's animations have ended.
    bool settle()
    {
        // Transitions are started queued.
        QCoreApplication::processEvents();
        // Waits up to 5 seconds and returns false if an animation is still running then. Without
        // the processEvents() before it, a queued transition would not have begun and the wait
        // would end at once.
        const bool done =
            QTest::qWaitFor([this] { return !page->drawingView()->isAnimationRunning(); }, 5000);
        QCoreApplication::processEvents();
        return done;
    }
    // Switches the scene's mode as the commands do and lets the page follow (as the controller's
    // reaction does on the active page).
    void setMode(int mode)
    {
        // The scene changes its mode alone; the page's bars and side bar follow only through
        // updateForDisplayMode(), called next. For mode 2 the effect display needs its image item
        // set beforehand, as the tests do.
        scene()->setDisplayMode(mode, true);
        page->updateForDisplayMode();
        settle();
    }
    GraphicsScene *scene() const { return page->graphicsScene(); }
    // value() gives null for an index outside the list, so a caller that uses the result must know
    // that the sheet exists.
    Sheet *sheet(int index) const { return project.sheets().value(index); }
    // Puts a new item of type T on the content layer of a sheet, outside the undo history. The
    // sheet must exist, because its layer is used without a check.
    template <class T> T *addBox(int sheetIndex = 0, const QRectF &rect = QRectF(20, 20, 120, 90))
    {
        auto *item = new T;
        item->initialize(rect.topLeft(), rect.size());
        project.suspendUndo();
        sheet(sheetIndex)->contentLayer()->addItem(item);
        project.resumeUndo();
        return item;
    }
    // The item's graphics in this page's scene; null for a null item and for one that has no
    // graphics there.
    ItemGraphics *graphicsOf(const Item *item) const
    {
        return item ? dynamic_cast<ItemGraphics *>(item->cachedGraphics(scene())) : nullptr;
    }
    template <class T = QWidget> T *child(const QWidget *root, const QString &name) const
    {
        return root->findChild<T *>(name);
    }

    // Members are destroyed from the last to the first: the page, then the project, then the
    // product that the project refers to. A new member has to keep to this order.
    std::unique_ptr<Product> product;
    Project project;
    std::unique_ptr<DrawingProjectWidget> page;
    bool fileMade = false;
};

// The buttons whose visibility `updateButtons` decides, by a short name.
QHash<QString, QWidget *> barButtons(DrawingProjectWidget *page)
{
    // The three advent calendar buttons are not in the table; buttonStates() checks them apart,
    // since they depend on the product and not on the mode.
    TitleBar *title = page->titleBar();
    ToolBar *tools = page->toolBar();
    return {
        {QStringLiteral("overview"), title->overviewButton()},
        {QStringLiteral("newProject"), title->newProjectButton()},
        {QStringLiteral("chooser"), title->pageChooser()},
        {QStringLiteral("titleApply"), title->applyEffectButton()},
        {QStringLiteral("preview"), title->previewButton()},
        {QStringLiteral("cancel"), title->cancelButton()},
        {QStringLiteral("undo"), tools->undoButton()},
        {QStringLiteral("redo"), tools->redoButton()},
        {QStringLiteral("toolApply"), tools->applyEffectButton()},
        {QStringLiteral("expert"), tools->expertModeButton()},
        {QStringLiteral("add"), tools->sheetAddButton()},
        {QStringLiteral("remove"), tools->sheetRemoveButton()},
        {QStringLiteral("save"), tools->saveButton()},
        {QStringLiteral("text"), tools->textBoxButton()},
        {QStringLiteral("line"), tools->lineBoxButton()},
        {QStringLiteral("image"), tools->imageBoxButton()},
        {QStringLiteral("embossing"), tools->embossingTextButton()},
        {QStringLiteral("spine"), tools->embossingSpineButton()},
        {QStringLiteral("grid"), tools->magnetModeButton()},
        {QStringLiteral("prev"), title->prevPageButton()},
        {QStringLiteral("next"), title->nextPageButton()},
    };
}

QStringList visibleButtons(DrawingProjectWidget *page)
{
    QStringList names;
    const QHash<QString, QWidget *> buttons = barButtons(page);
    for (auto it = buttons.cbegin(); it != buttons.cend(); ++it) {
        // isHidden() tells whether the button itself was hidden, without regard to its parents, so
        // the answer does not depend on the window being on screen.
        if (!it.value()->isHidden())
            names.append(it.key());
    }
    // A QHash has no fixed order, so the names are sorted before they are compared.
    names.sort();
    return names;
}

// Works on a copy. It lets the expected lists be written in the order that reads best and still
// match the sorted result of visibleButtons().
QStringList sorted(QStringList names)
{
    names.sort();
    return names;
}

} // namespace

// Each test builds its own EditorPage. What the tests share belongs to the whole process: the
// settings in UserDefault, the events() list, and the DocumentManager with its active page and its
// counters. Such counters are therefore compared as differences, not as absolute numbers.
class TestProjectEditor : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void widgetTree();
    void previewIndicatorFollowsOpenGL_data();
    void previewIndicatorFollowsOpenGL();
    void clipboardDocksWhileActive();
    void clipboardWidthChangeReleasesItsView();
    void connectionRows_data();
    void connectionRows();
    void firstPaint_data();
    void firstPaint();
    void buttonStates_data();
    void buttonStates();
    void buttonsWaitForTheAnimation();
    void removeButtonFollowsSelection();
    void navigationStopsAtTheEnds();
    void displaySheetEntersTheSheet();
    void displaySheetAndSelectKeepsToThisScene();
    void overviewAndBack();
    void effectModeCancelAndApply_data();
    void effectModeCancelAndApply();
    void editingDisablesTheTitleBar_data();
    void editingDisablesTheTitleBar();
    void previewEndedWhileAway();
    void previewButtonAndIndicator();
    void zoomKeysRulersAndStrip();
    void adventButtons();
    void autoSaveOnUndoSteps_data();
    void autoSaveOnUndoSteps();
    void layoutSwitcherCache();
    void propertyReactions_data();
    void propertyReactions();
    void autoLayoutSwitchRefreshesMenus();
    void longRunningProcess();
    void progressFollowsTheVisibleArea();
    void disabledProductClickStartsFormatChange();
    void sideBarPages();
    void designTabWithADesignNavigator();
    void saveButtonSavesTheProject();
    void sideBarFollowsTheMode();
    void leavingThePageDropsItsPendingRebuild();
    void badInput();
    void manyPropertyChanges();
    void looks_data();
    void looks();
};

void TestProjectEditor::initTestCase()
{
    // The tests close their windows again and again; by default the application would take the
    // last closed window as a reason to quit.
    QGuiApplication::setQuitOnLastWindowClosed(false);
    // Shortens the animations to a small part of their time, so that the many calls of settle()
    // end quickly. Some tests also wait a fixed 20 ms for delayed work.
    setAnimationTimeFactorForTesting(0.02);
    UserDefault::setGoogleAnalyticsAllowed(true);
    // Replaces the sending of analytics by an entry in events(). The numeric value of an event is
    // dropped; an event without a label ends in a slash, as in "6/ShowOverview/".
    GoogleAnalyticsManager::setEventSinkForTesting(
        [](AnalyticsCategory category, const QString &action, const QString &label, int) {
            events().append(QStringLiteral("%1/%2/%3").arg(int(category)).arg(action, label));
        });
}

// Sets the settings that decide what a page builds and shows, as an earlier test may have changed
// them. With OpenGL on, a page has no preview indicator; tests that need the indicator switch
// OpenGL off before they construct the page.
void TestProjectEditor::init()
{
    events().clear();
    UserDefault *settings = UserDefault::instance();
    settings->setPreviewDrawingMode(false);
    settings->setUseOpenGL(true);
    settings->setRulerActive(true);
    settings->setItemClipboardActive(false);
    settings->setAutoSaveActive(false);
}

void TestProjectEditor::cleanup()
{
    // A preview left on would be taken over by the next page. Pop-overs are closed here as well,
    // since a test may end while one is open.
    UserDefault::instance()->setPreviewDrawingMode(false);
    PopOverNew::closeAllPopovers();
}

void TestProjectEditor::widgetTree()
{
    EditorPage editor;
    QVERIFY(editor.fileMade);
    DrawingProjectWidget *page = editor.page.get();
    // The page: a vertical box of title bar, rulers grid and tool bar, then the side bar.
    auto *row = qobject_cast<QHBoxLayout *>(page->layout());
    QVERIFY(row);
    QCOMPARE(row->count(), 2);
    auto *column = qobject_cast<QVBoxLayout *>(row->itemAt(0)->layout());
    QVERIFY(column);
    QCOMPARE(row->itemAt(1)->widget(), page->sideBar());
    QCOMPARE(column->count(), 3);
    QCOMPARE(column->itemAt(0)->widget(), page->titleBar());
    auto *grid = qobject_cast<QGridLayout *>(column->itemAt(1)->layout());
    QVERIFY(grid);
    QCOMPARE(column->itemAt(2)->widget(), page->toolBar());
    // Minimum and maximum are equal, so the layout can neither stretch nor squeeze the side bar.
    QCOMPARE(page->sideBar()->maximumWidth(), 310);
    QCOMPARE(page->sideBar()->minimumWidth(), 310);

    // The strip at row 0, column 0 over two rows, left of corner, rulers and view.
    const int strip = grid->indexOf(page->clipboardStack());
    QVERIFY(strip >= 0);
    int r = -1, c = -1, rows = 0, columns = 0;
    grid->getItemPosition(strip, &r, &c, &rows, &columns);
    // Row, column, row span and column span: the strip fills column 0 of both rows. The view then
    // sits at row 1, column 2, behind the left ruler and below the top one.
    QCOMPARE(QList<int>({r, c, rows, columns}), QList<int>({0, 0, 2, 1}));
    grid->getItemPosition(grid->indexOf(page->drawingView()), &r, &c, &rows, &columns);
    QCOMPARE(QList<int>({r, c}), QList<int>({1, 2}));
    QCOMPARE(grid->columnCount(), 3);
    QCOMPARE(page->clipboardStack()->width(), 34);
    QCOMPARE(page->clipboardStack()->maximumWidth(), 34);

    // The details navigation starts on the details side bar.
    QVERIFY(page->detailNavigation());
    QCOMPARE(page->detailNavigation()->parent(), page);
    QVERIFY(page->sensitiveSideBar());
    QCOMPARE(page->detailNavigation()->currentPage(), page->sensitiveSideBar());

    // The add-sheet button opens the handler's menu with its entries; the grid button the pop-over.
    QMenu *menu = page->toolBar()->sheetAddButton()->menu();
    QVERIFY(menu);
    // Action lists hold pointers, so this compares identity: the handler has to give the same
    // actions as those in the button's menu, not new ones with equal texts.
    QCOMPARE(menu->actions(), DocumentManager::instance()->actionHandler()->createAddSheetMenu()->actions());
    QCOMPARE(page->toolBar()->magnetModeButton()->popupWidget(), page->magnetPopover());
    QCOMPARE(page->magnetPopover()->parent(), page);
}

void TestProjectEditor::previewIndicatorFollowsOpenGL_data()
{
    QTest::addColumn<bool>("openGL");
    QTest::newRow("opengl") << true;
    QTest::newRow("raster") << false;
}

void TestProjectEditor::previewIndicatorFollowsOpenGL()
{
    QFETCH(bool, openGL);
    UserDefault::instance()->setUseOpenGL(openGL);
    EditorPage editor;
    // Read before the page is opened: whether there is an indicator is decided while the page is
    // constructed.
    QCOMPARE(editor.page->previewIndicator() != nullptr, !openGL);
    QVERIFY(editor.open());
    // Switched at run time while the page is active: made over the view's top-right corner, or gone.
    UserDefault::instance()->setUseOpenGL(!openGL);
    PreviewIndicator *indicator = editor.page->previewIndicator();
    QCOMPARE(indicator != nullptr, openGL);
    if (indicator) {
        QCOMPARE(indicator->parentWidget(), editor.page->drawingView());
        // QRect::right() is left + width - 1, so an indicator that touches the view's right edge
        // ends at width - 1.
        QCOMPARE(indicator->geometry().right(), editor.page->drawingView()->width() - 1);
        QCOMPARE(indicator->geometry().top(), 0);
        QVERIFY(indicator->isHidden());
    }
}

void TestProjectEditor::clipboardDocksWhileActive()
{
    UserDefault::instance()->setItemClipboardActive(true);
    // The guarded pointer becomes null if a page deletes the clipboard along with its children,
    // which is just what must not happen.
    QPointer<ItemClipboardWidget> clipboard = new ItemClipboardWidget;
    clipboard->setCustomWidth(86);
    {
        EditorPage editor;
        QVERIFY(editor.open(clipboard));
        QCOMPARE(clipboard->parentWidget(), editor.page->clipboardStack());
        // The strip takes the clipboard's own width of 86 in place of its narrow 34.
        QCOMPARE(editor.page->clipboardStack()->width(), 86);
        QVERIFY(editor.page->clipboardStack()->isVisible());
        // Automatic layout hides the strip whatever the setting says.
        editor.project.setAutoLayoutActive(true);
        editor.page->onItemClipboardVisibleChanged(true);
        QVERIFY(editor.page->clipboardStack()->isHidden());
        editor.project.setAutoLayoutActive(false);

        // Deactivating gives the clipboard back without a parent and leaves the stack empty, so
        // another page can take it in.
        editor.page->deactivate();
        QVERIFY(clipboard);
        QVERIFY(!clipboard->parent());
        QCOMPARE(editor.page->clipboardStack()->count(), 0);
        // Docked again, then the page goes: the clipboard outlives it.
        editor.page->activate(clipboard);
        QCOMPARE(clipboard->parentWidget(), editor.page->clipboardStack());
    }
    QVERIFY(clipboard);
    QVERIFY(!clipboard->parent());
    // No page owns the clipboard any more, so the test deletes it.
    delete clipboard.data();
}

// The clipboard's width change marks the shown project's view as animating; a switch to another
// project before it ends still releases that view (the whole application waits while any view
// animates).
void TestProjectEditor::clipboardWidthChangeReleasesItsView()
{
    // The first page is constructed after the second, which makes it the active editor and its
    // view the one that the width change marks.
    EditorPage second;
    QVERIFY(second.open());
    EditorPage first;
    QVERIFY(first.open());
    DrawingView *view = first.page->drawingView();
    ItemClipboardWidget panel;
    panel.animateWidth(ItemClipboardWidget::kWideWidth);
    // The share is held as soon as the animation starts. Then the active page is changed while the
    // width is still moving.
    QVERIFY(ApplicationClipboard::instance()->holdsAnimationShare(view));
    DocumentManager::instance()->setActiveProjectWidgetForTesting(second.page.get());
    QTRY_COMPARE(panel.customWidth(), ItemClipboardWidget::kWideWidth);
    // The share must be given back by the view that took it, not by the view that is active when
    // the animation ends.
    QTRY_VERIFY(!ApplicationClipboard::instance()->holdsAnimationShare(view));
    QVERIFY(!view->isAnimationRunning());
    // This is the state that the whole application waits for; one share left behind would keep it
    // true for good.
    QVERIFY(!ApplicationClipboard::instance()->isAnimating());
}

void TestProjectEditor::connectionRows_data()
{
    QTest::addColumn<QString>("row");
    // The names select the branches in connectionRows(). A name without a branch leaves its
    // functions empty and fails there, so both places have to be changed together.
    for (const char *row : {"overview",  "cancel",       "titleApply",   "toolApply",        "preview",
                            "chooser",   "overviewTile", "remove",       "textBox",          "imageBox",
                            "lineBox",   "zoom",         "undo",         "longProcess",      "orientation",
                            "themePack", "dirtyFlag",    "rulerSetting", "clipboardSetting", "sheetList",
                            "editItem"})
        QTest::newRow(row) << QString::fromLatin1(row);
}

// Each row drives one sender of the connection table and checks what its receiver did; once the
// page is deactivated the same input changes nothing.
void TestProjectEditor::connectionRows()
{
    QFETCH(QString, row);
    EditorPage editor(PageSetup{3});
    QVERIFY(editor.open());
    DrawingProjectWidget *page = editor.page.get();
    GraphicsScene *scene = editor.scene();
    TitleBar *title = page->titleBar();
    ToolBar *tools = page->toolBar();
    ImageItem *box = editor.addBox<ImageItem>();
    DocumentManager *controller = DocumentManager::instance();

    // Prepares the state for the row, drives the sender; returns the observed result.
    std::function<void()> prepare = [] {};
    // The functions refer to the local variables by reference, which works because they run only
    // inside this test. Each row sets drive and observe, and most also set prepare.
    std::function<void()> drive;
    std::function<QVariant()> observe;
    if (row == QLatin1String("overview")) {
        prepare = [&] { editor.setMode(1); };
        drive = [&] { title->overviewButton()->click(); };
        observe = [&] { return scene->displayMode(); };
    } else if (row == QLatin1String("cancel") || row == QLatin1String("titleApply") ||
               row == QLatin1String("toolApply")) {
        prepare = [&] {
            // The image has to be handed to the effect display before mode 2 is entered, so the
            // page goes to mode 1 first.
            editor.setMode(1);
            scene->effectDisplay()->setImageItem(box);
            editor.setMode(2);
        };
        drive = [&] {
            if (row == QLatin1String("cancel"))
                title->cancelButton()->click();
            else if (row == QLatin1String("titleApply"))
                title->applyEffectButton()->click();
            else
                tools->applyEffectButton()->click();
        };
        observe = [&] { return scene->displayMode(); };
    } else if (row == QLatin1String("preview")) {
        prepare = [&] {
            editor.setMode(1);
            UserDefault::instance()->setPreviewDrawingMode(false);
        };
        drive = [&] { title->previewButton()->click(); };
        observe = [&] { return UserDefault::instance()->previewDrawingMode(); };
    } else if (row == QLatin1String("chooser")) {
        prepare = [&] { editor.setMode(1); };
        drive = [&] { emit title->sheetChanged(editor.sheet(2)); };
        // The sheet is compared by its address, wrapped in a QVariant so that all rows can share
        // one type of result.
        observe = [&] { return QVariant::fromValue<void *>(editor.project.currentSheet()); };
    } else if (row == QLatin1String("overviewTile")) {
        prepare = [&] { editor.setMode(0); };
        drive = [&] { emit scene->overviewDisplay()->displaySheet(editor.sheet(1)); };
        observe = [&] { return QVariant::fromValue<void *>(editor.project.currentSheet()); };
    } else if (row == QLatin1String("remove")) {
        // The observer is stored outside this test and may be called after an early return from
        // it, so the list is shared and captured by value and does not live on the stack.
        auto commands = std::make_shared<QStringList>();
        ActionHandler::setCommandObserverForTesting([commands](const char *name) { commands->append(name); });
        prepare = [&] { editor.setMode(0); };
        drive = [&] { tools->sheetRemoveButton()->click(); };
        observe = [commands] { return commands->count(QStringLiteral("onRemoveSheet")); };
    } else if (row == QLatin1String("textBox") || row == QLatin1String("imageBox") ||
               row == QLatin1String("lineBox")) {
        prepare = [&] { editor.setMode(1); };
        drive = [&] {
            if (row == QLatin1String("textBox"))
                tools->textBoxButton()->click();
            else if (row == QLatin1String("imageBox"))
                tools->imageBoxButton()->click();
            else
                tools->lineBoxButton()->click();
        };
        observe = [&] { return int(editor.sheet(0)->contentLayer()->items().size()); };
    } else if (row == QLatin1String("zoom")) {
        prepare = [&] { editor.setMode(1); };
        drive = [&] { tools->zoomSlider()->setValueAndNotify(1.6); };
        observe = [&] { return page->drawingView()->sheetZoomScale(); };
    } else if (row == QLatin1String("undo")) {
        prepare = [&] {
            editor.setMode(1);
            // Moving the box makes the undo step that the button then takes back; the index of the
            // undo stack goes down by one.
            box->setPos(box->pos() + QPointF(5, 5));
        };
        drive = [&] {
            // Enabled by hand, since a click on a disabled button does nothing and the row would
            // then test the button's state and not its connection.
            tools->undoButton()->setEnabled(true);
            tools->undoButton()->click();
        };
        observe = [&] { return editor.project.undoStack()->index(); };
    } else if (row == QLatin1String("longProcess")) {
        drive = [&] {
            emit editor.project.longRunningProcessStarted(QStringLiteral("busy"));
            // The page receives this signal queued, so the event has to be handled before the
            // result is read.
            QCoreApplication::processEvents();
        };
        observe = [&] { return page->isShowingLongRunningProcess(); };
    } else if (row == QLatin1String("orientation")) {
        prepare = [&] {
            editor.setMode(1);
            // Hidden by hand as a trace: the button is visible again only if the signal led to an
            // update of the buttons.
            title->overviewButton()->hide();
        };
        drive = [&] {
            emit editor.project.orientationChanged();
            QCoreApplication::processEvents();
        };
        observe = [&] { return title->overviewButton()->isHidden(); };
    } else if (row == QLatin1String("themePack")) {
        prepare = [&] {
            editor.setMode(1);
            page->showLayoutSwitcher(2, QPointF(10, 10));
        };
        drive = [&] { emit editor.project.thempackChanged(); };
        observe = [&] { return int(page->layoutSwitchers().size()); };
    } else if (row == QLatin1String("dirtyFlag")) {
        prepare = [&] {
            editor.project.setModified(true);
            // The project is modified but the button is switched off, so it comes on only if the
            // page reacts to the controller's signal.
            tools->saveButton()->setEnabled(false);
        };
        drive = [&] { emit controller->dirtyFlagChanged(&editor.project); };
        observe = [&] { return tools->saveButton()->isEnabled(); };
    } else if (row == QLatin1String("rulerSetting")) {
        prepare = [&] {
            editor.setMode(1);
            UserDefault::instance()->setRulerActive(true);
            page->onRulerActiveChanged();
        };
        drive = [&] { UserDefault::instance()->setRulerActive(false); };
        observe = [&] { return page->ruler()->isVisible(); };
    } else if (row == QLatin1String("clipboardSetting")) {
        prepare = [&] { page->onItemClipboardVisibleChanged(false); };
        drive = [&] { UserDefault::instance()->setItemClipboardActive(true); };
        observe = [&] { return page->clipboardStack()->isHidden(); };
    } else if (row == QLatin1String("sheetList")) {
        prepare = [&] { editor.setMode(0); };
        drive = [&] {
            auto *sheet = new Sheet;
            sheet->initialize(Sheet::Poster, QSizeF(400, 300), QRectF(0, 0, 400, 300));
            // A sheet inserted by the project, without a command of the page. What is observed is
            // how many sheets the overview has selected afterwards.
            editor.project.insertSheets(1, {sheet});
        };
        observe = [&] { return int(scene->overviewDisplay()->selectedIndexes().size()); };
    } else if (row == QLatin1String("editItem")) {
        TextItem *text = editor.addBox<TextItem>();
        prepare = [&] { editor.setMode(1); };
        // The text box is local to this branch, so its pointer is captured by value while the rest
        // is captured by reference.
        drive = [&, text] {
            if (ItemGraphics *graphics = editor.graphicsOf(text))
                scene->setEditingItemGraphics(graphics, QPointF(), false);
        };
        observe = [&] { return title->isEnabled(); };
    }
    QVERIFY(drive && observe);

    // Active: the receiver reacts.
    prepare();
    const QVariant before = observe();
    drive();
    QCoreApplication::processEvents();
    const QVariant activeResult = observe();
    // Each row has to show a difference while the page is active. Without this check a row whose
    // sender does nothing would also pass the inactive half.
    QVERIFY2(activeResult != before, qPrintable(row));

    // Inactive: the same input reaches nothing.
    editor.page->onLongRunningProcessFinished();
    // Ends the editing and empties the undo stack, so that the second round starts from a state
    // that prepare() can set up again.
    scene->setEditingItemGraphics(nullptr, QPointF(), false);
    editor.project.undoStack()->clear();
    page->deactivate();
    prepare();
    const QVariant inactiveBefore = observe();
    drive();
    QCoreApplication::processEvents();
    // The box rows and the sheet list row are driven without a demand on the result; the other 17
    // rows must read the same value before and after.
    if (row != QLatin1String("textBox") && row != QLatin1String("imageBox") &&
        row != QLatin1String("lineBox") && row != QLatin1String("sheetList"))
        QVERIFY2(observe() == inactiveBefore, qPrintable(row));
    // Takes the observer of the "remove" row out again; for the other rows this changes nothing.
    ActionHandler::setCommandObserverForTesting({});
}

void TestProjectEditor::firstPaint_data()
{
    QTest::addColumn<bool>("disabledProduct");
    QTest::addColumn<bool>("attributeChanged");
    QTest::addColumn<bool>("withTable");
    QTest::addColumn<bool>("autoLayout");
    QTest::newRow("plain") << false << false << false << false;
    QTest::newRow("disabled product") << true << false << false << false;
    QTest::newRow("changed attributes") << false << true << true << false;
    // The flag alone, with no replaced attribute noted: the flag is cleared and the project counts
    // as modified, but no notice is shown.
    QTest::newRow("changed flag without table") << false << true << false << false;
    QTest::newRow("new project with automatic layout") << false << false << false << true;
}

void TestProjectEditor::firstPaint()
{
    QFETCH(bool, disabledProduct);
    QFETCH(bool, attributeChanged);
    QFETCH(bool, withTable);
    QFETCH(bool, autoLayout);
    // Switched off so that the first paint leaves a trace: it turns the setting on, and the test
    // sees from it whether that work has run.
    UserDefault::setUseFaceDetectionAutoFill(false);
    PageSetup setup;
    setup.autoLayout = autoLayout;
    setup.disabledProduct = disabledProduct;
    EditorPage editor(setup);
    editor.project.setAttributeChanged(attributeChanged);
    if (withTable)
        editor.project.noteReplacedAttribute(ProductAttribute::embossingFont, AttributeValue());
    // The counter belongs to the controller and goes on over all rows, so only the difference is
    // used at the end.
    const int hints = DocumentManager::instance()->autoLayoutHintRequests();
    QVERIFY(editor.show());
    editor.page->activate(nullptr);
    // Queued: nothing of the first paint has run yet.
    QVERIFY(!UserDefault::useFaceDetectionAutoFill());
    // The flag is still as it was set, because activate() has only queued the work that reads and
    // clears it.
    QCOMPARE(editor.project.attributeChanged(), attributeChanged);
    QCoreApplication::processEvents();

    QVERIFY(UserDefault::useFaceDetectionAutoFill());
    QVERIFY(!ApplicationClipboard::instance()->isAnimating());
    QCOMPARE(editor.page->drawingView()->isEnabled(), !disabledProduct);
    QCOMPARE(editor.page->sensitiveSideBar()->isEnabled(), !disabledProduct);

    QVERIFY(!editor.project.attributeChanged());
    QList<ProductAttributeChangedDialog *> notices;
    // The notice is a window of its own and not a child that could be looked up in the page, so it
    // is searched for among the top-level windows.
    for (QWidget *window : QApplication::topLevelWidgets()) {
        if (auto *dialog = qobject_cast<ProductAttributeChangedDialog *>(window);
            dialog && dialog->isVisible())
            notices.append(dialog);
    }
    QCOMPARE(notices.size(), withTable ? 1 : 0);
    if (attributeChanged)
        QVERIFY(editor.project.isModified());
    // The notices do not belong to the page. Left open, they would be found and counted by the
    // next row.
    qDeleteAll(notices);
    // The project file is a temporary one: a never-saved project.
    QCOMPARE(DocumentManager::instance()->autoLayoutHintRequests() - hints, autoLayout ? 1 : 0);
}

void TestProjectEditor::buttonStates_data()
{
    QTest::addColumn<int>("mode");
    QTest::addColumn<int>("sheets");
    QTest::addColumn<bool>("preview");
    QTest::addColumn<bool>("autoLayout");
    QTest::addColumn<int>("kind");
    QTest::addColumn<bool>("materialCover");
    QTest::addColumn<QStringList>("visible");

    // The buttons of an ordinary sheet in mode 1 with more than one sheet. The other rows are best
    // read against this list.
    const QStringList sheetMode{"overview", "chooser", "preview", "undo",  "redo", "expert",
                                "save",     "text",    "line",    "image", "grid"};
    // With a single sheet there is nothing to choose from: the overview button and the page
    // chooser are gone, and the new-project button shows instead.
    QTest::newRow("one sheet, mode 1") << 1 << 1 << false << false << kPhotoBook << false
                                       << QStringList{"newProject", "preview", "undo", "redo",  "expert",
                                                      "save",       "text",    "line", "image", "grid"};
    QTest::newRow("two sheets, mode 1") << 1 << 2 << false << false << kPhotoBook << false << sheetMode;
    // During the preview only the overview button is missing from the usual list.
    QTest::newRow("five sheets, mode 1, preview")
        << 1 << 5 << true << false << kPhotoBook << false
        << QStringList{"chooser", "preview", "undo", "redo",  "expert",
                       "save",    "text",    "line", "image", "grid"};
    QTest::newRow("overview") << 0 << 5 << false << false << kPhotoBook << false
                              << QStringList{"newProject", "undo", "redo", "expert", "add", "remove", "save"};
    // The same overview as in the row above, but this product type does not offer to add or remove
    // sheets.
    QTest::newRow("overview of a cube") << 0 << 5 << false << false << kCubeFlat << false
                                        << QStringList{"newProject", "undo", "redo", "expert", "save"};
    QTest::newRow("automatic layout")
        << 1 << 2 << false << true << kPhotoBook << false
        << QStringList{"overview", "chooser", "preview", "undo", "redo", "expert", "save"};
    // The cover is the current sheet here, so the buttons for text, line and image boxes give way
    // to the two embossing buttons; the grid button stays.
    QTest::newRow("material cover") << 1 << 2 << false << false << kPhotoBook << true
                                    << QStringList{"overview", "chooser", "preview",   "undo",  "redo",
                                                   "expert",   "save",    "embossing", "spine", "grid"};
    QTest::newRow("effect mode") << 2 << 2 << false << false << kPhotoBook << false
                                 << QStringList{"titleApply", "cancel", "toolApply"};
    QTest::newRow("advent calendar") << 1 << 2 << false << false << kAdventCalendar << false
                                     << QStringList{"overview", "chooser", "preview", "undo", "redo", "save"};
}

void TestProjectEditor::buttonStates()
{
    QFETCH(int, mode);
    QFETCH(int, sheets);
    QFETCH(bool, preview);
    QFETCH(bool, autoLayout);
    QFETCH(int, kind);
    QFETCH(bool, materialCover);
    QFETCH(QStringList, visible);
    PageSetup setup;
    setup.sheets = sheets;
    setup.kind = kind;
    setup.autoLayout = autoLayout;
    setup.materialCover = materialCover;
    EditorPage editor(setup);
    QVERIFY(editor.open());
    if (mode == 2) {
        editor.setMode(1);
        // With a material cover the first poster is sheet 1, and the image box has to go on a
        // poster.
        editor.scene()->effectDisplay()->setImageItem(editor.addBox<ImageItem>(materialCover ? 1 : 0));
    }
    editor.setMode(mode);
    UserDefault::instance()->setPreviewDrawingMode(preview);
    editor.settle();
    // Called once more after everything has settled, because the buttons are not changed while an
    // animation runs.
    editor.page->updateButtons();
    QCOMPARE(visibleButtons(editor.page.get()), sorted(visible));
    // The previous and next buttons never show; in mode 1 they are enabled away from the ends.
    if (mode == 1) {
        // The first sheet is the current one, so there is no way back; forward depends on there
        // being a second sheet.
        QVERIFY(!editor.page->titleBar()->prevPageButton()->isEnabled());
        QCOMPARE(editor.page->titleBar()->nextPageButton()->isEnabled(), editor.project.sheets().size() > 1);
        QCOMPARE(editor.page->titleBar()->overviewButton()->text(), QStringLiteral("Overview"));
        QCOMPARE(editor.page->titleBar()->overviewButton()->shortcut(), QKeySequence(Qt::Key_O));
    }
    const bool advent = kind == kAdventCalendar;
    QCOMPARE(!editor.page->toolBar()->adventNormalButton()->isHidden(), advent);
    // The save button follows the modified flag.
    QVERIFY(!editor.page->toolBar()->saveButton()->isEnabled() || editor.project.isModified());
}

void TestProjectEditor::buttonsWaitForTheAnimation()
{
    EditorPage editor(PageSetup{5});
    QVERIFY(editor.open());
    editor.setMode(1);
    // Plays a running animation without starting one, so the test can hold this state for as long
    // as it needs.
    editor.scene()->setAnimationRunningForTesting(true);
    editor.scene()->setDisplayMode(0, true);
    editor.page->updateButtons();
    // Still the buttons of mode 1.
    QVERIFY(!editor.page->titleBar()->previewButton()->isHidden());
    QVERIFY(editor.page->toolBar()->sheetAddButton()->isHidden());
    editor.scene()->setAnimationRunningForTesting(false);
    // The update that was passed over is not made up for by itself in this test; it takes another
    // call once the animation has ended.
    editor.page->updateButtons();
    QVERIFY(editor.page->titleBar()->previewButton()->isHidden());
    QVERIFY(!editor.page->toolBar()->sheetAddButton()->isHidden());
}

void TestProjectEditor::removeButtonFollowsSelection()
{
    struct Row
    {
        int pageMin;
        int pageMax;
        QList<int> selected;
        bool addEnabled;
        bool removeEnabled;
        QString tip;
    };
    const QString one = QStringLiteral("Remove selected sheet");
    const QString many = QStringLiteral("Remove selected sheets");
    // All rows have 5 sheets. Adding needs room below pageMax: with a limit of 5 it is off.
    // Removing needs a selection and must leave at least pageMin sheets: 5 - 2 = 3 is fine for a
    // minimum of 1, 5 - 5 = 0 is not, and 5 - 1 = 4 is too few for a minimum of 5. The tool tip
    // changes to the plural from two selected sheets on, even if the button is off.
    const QList<Row> rows{
        {1, 400, {}, true, false, one},     {1, 400, {1}, true, true, one},
        {1, 400, {1, 2}, true, true, many}, {1, 400, {0, 1, 2, 3, 4}, true, false, many},
        {1, 5, {1}, false, true, one},      {5, 400, {1}, true, false, one},
    };
    for (const Row &row : rows) {
        PageSetup setup;
        setup.sheets = 5;
        setup.pageMin = row.pageMin;
        setup.pageMax = row.pageMax;
        EditorPage editor(setup);
        QVERIFY(editor.open());
        editor.setMode(0);
        QList<Sheet *> selected;
        for (int index : row.selected)
            selected.append(editor.sheet(index));
        editor.scene()->selectOverviewSheets(selected);
        editor.page->updateButtons();
        ToolBar *tools = editor.page->toolBar();
        QCOMPARE(tools->sheetAddButton()->isEnabled(), row.addEnabled);
        QCOMPARE(tools->sheetRemoveButton()->isEnabled(), row.removeEnabled);
        QCOMPARE(tools->sheetRemoveButton()->toolTip(), row.tip);
    }
}

void TestProjectEditor::navigationStopsAtTheEnds()
{
    EditorPage editor(PageSetup{3});
    QVERIFY(editor.open());
    editor.setMode(1);
    editor.page->onPrevSheetButtonClicked();
    QCOMPARE(editor.project.currentSheet(), editor.sheet(0));
    // Two steps lead from sheet 0 over sheet 1 to sheet 2, the last one.
    editor.page->onNextSheetButtonClicked();
    editor.page->onNextSheetButtonClicked();
    QCOMPARE(editor.project.currentSheet(), editor.sheet(2));
    QVERIFY(editor.page->titleBar()->prevPageButton()->isEnabled());
    QVERIFY(!editor.page->titleBar()->nextPageButton()->isEnabled());
    // No wrap-around at the last sheet.
    editor.page->onNextSheetButtonClicked();
    QCOMPARE(editor.project.currentSheet(), editor.sheet(2));
    editor.page->onPrevSheetButtonClicked();
    QCOMPARE(editor.project.currentSheet(), editor.sheet(1));
}

void TestProjectEditor::displaySheetEntersTheSheet()
{
    EditorPage editor(PageSetup{5});
    QVERIFY(editor.open());
    editor.setMode(0);
    // Two sheets are selected in the overview, so the empty selection checked later is a result of
    // entering the sheet.
    editor.scene()->selectOverviewSheets({editor.sheet(0), editor.sheet(1)});
    editor.project.setModified(false);
    SignalRecorder recorder;
    recorder.record(QStringLiteral("change"), static_cast<PropertyObserver *>(&editor.project),
                    &PropertyObserver::propertyDidChange);
    // A grid definition the pop-over has not read yet: the shown sheet's definition is read again.
    MagneticGridDefinition definition = editor.project.magnetDefinitionFor(editor.sheet(3));
    definition.top = 7;
    definition.columns = 3;
    {
        // With the project's signals blocked the pop-over does not hear of the new definition. Its
        // box therefore still shows the old value, which the check below makes sure of.
        const QSignalBlocker quiet(&editor.project);
        editor.project.setMagnetDefinition(definition, false);
    }
    QCOMPARE(editor.project.magnetDefinitionFor(editor.sheet(3)).top, 7.0);
    QVERIFY(editor.page->magnetPopover()->topBox()->value() != 7);
    editor.page->onDisplaySheet(editor.sheet(3));
    QCOMPARE(editor.page->magnetPopover()->topBox()->value(), 7);
    QCOMPARE(editor.project.currentSheet(), editor.sheet(3));
    // The flag was cleared at the start, so it is the change of the current sheet that marks the
    // project as modified.
    QVERIFY(editor.project.isModified());
    QCOMPARE(editor.scene()->displayMode(), int(GraphicsScene::SingleSheetMode));
    QVERIFY(editor.scene()->selectedItems().isEmpty());
    bool announced = false;
    for (const SignalRecorder::Emission &emission : recorder.emissions()) {
        // Argument 1 of the signal is the key, 2 and 3 are the old and the new value. This key is
        // sent as a plain notice, with both values invalid.
        const auto key = emission.arguments.value(1).value<PropertyKeyType>();
        if (key == PropertyKey::checkOutstandingVisibility) {
            announced = true;
            QVERIFY(!emission.arguments.value(2).isValid());
            QVERIFY(!emission.arguments.value(3).isValid());
        }
    }
    QVERIFY(announced);
    // A sheet of no project of this page changes nothing.
    Sheet stray;
    // The sheet belongs to no project. The call must neither make it the current sheet nor keep a
    // pointer to it, as it is destroyed at the end of the test.
    editor.page->onDisplaySheet(&stray);
    QCOMPARE(editor.project.currentSheet(), editor.sheet(3));
}

void TestProjectEditor::displaySheetAndSelectKeepsToThisScene()
{
    EditorPage editor(PageSetup{2});
    EditorPage other(PageSetup{1});
    // Shown once, so that its view no longer counts as animating.
    QVERIFY(other.show());
    QVERIFY(editor.open());
    ImageItem *mine = editor.addBox<ImageItem>(1);
    TextItem *second = editor.addBox<TextItem>(1, QRectF(200, 150, 100, 50));
    ImageItem *foreign = other.addBox<ImageItem>(0);
    QPointer<ImageItem> gone = editor.addBox<ImageItem>(1, QRectF(250, 20, 50, 50));
    // Deleting the item sets the guarded pointer to null, so the list below holds two null
    // entries, one item of another scene and two that can be selected.
    delete gone.data();
    editor.page->displaySheetAndSelect(editor.sheet(1), {mine, nullptr, foreign, gone.data(), second});
    QCOMPARE(editor.project.currentSheet(), editor.sheet(1));
    QList<Item *> selected;
    for (ItemGraphics *graphics : editor.scene()->selectedItemGraphics())
        selected.append(graphics->item());
    // The order of the selection is not fixed, so the addresses are compared as sorted strings.
    // value() gives null for a missing entry, so a selection that is too short fails the
    // comparison instead of reading past the end.
    QCOMPARE(sorted(QStringList{QString::number(quintptr(mine)), QString::number(quintptr(second))}),
             sorted(QStringList{QString::number(quintptr(selected.value(0))),
                                QString::number(quintptr(selected.value(1)))}));
    QCOMPARE(selected.size(), 2);
    // An empty list selects nothing new.
    editor.page->displaySheetAndSelect(editor.sheet(0), {});
    QVERIFY(editor.scene()->selectedItemGraphics().isEmpty());
}

void TestProjectEditor::overviewAndBack()
{
    EditorPage editor(PageSetup{3});
    QVERIFY(editor.open());
    editor.setMode(1);
    UserDefault::instance()->setPreviewDrawingMode(true);
    editor.settle();
    // Entering the sheet and the preview may have sent events of their own; only those of the back
    // button are to be compared.
    events().clear();
    editor.page->onBackButtonClicked();
    QCOMPARE(editor.scene()->displayMode(), int(GraphicsScene::OverviewMode));
    // The overview has no preview, so going back ends it and writes that to the setting, too.
    QVERIFY(!UserDefault::instance()->previewDrawingMode());
    QCOMPARE(events(), QStringList{QStringLiteral("6/ShowOverview/")});
    // In the overview it does nothing, and neither does "Apply Effect".
    editor.page->onBackButtonClicked();
    editor.page->onEffectSaveButtonClicked();
    QCOMPARE(editor.scene()->displayMode(), int(GraphicsScene::OverviewMode));
    QCOMPARE(events().size(), 1);
}

void TestProjectEditor::effectModeCancelAndApply_data()
{
    QTest::addColumn<bool>("apply");
    QTest::newRow("cancel") << false;
    QTest::newRow("apply") << true;
}

void TestProjectEditor::effectModeCancelAndApply()
{
    QFETCH(bool, apply);
    EditorPage editor(PageSetup{2});
    QVERIFY(editor.open());
    ImageItem *box = editor.addBox<ImageItem>();
    editor.setMode(1);
    editor.scene()->effectDisplay()->setImageItem(box);
    editor.page->sideBar()->setEffectTarget(box);
    editor.setMode(2);
    // The effects being edited belong to the effect display and not to the box. The new name shows
    // which of the two is read later: it reaches the box only by applying.
    ImageEffectContainer *edited = editor.scene()->effectDisplay()->imageEffects();
    QVERIFY(edited);
    edited->setName(QStringLiteral("edited"));
    const int steps = editor.project.undoStack()->count();
    // The two ways out are driven from different places: applying through the signal of the effect
    // side bar, cancelling through the button in the title bar.
    if (apply)
        emit editor.page->sideBar()->effectSideBar()->applyEffect();
    else
        editor.page->titleBar()->cancelButton()->click();
    QCOMPARE(editor.scene()->displayMode(), int(GraphicsScene::SingleSheetMode));
    QVERIFY(!editor.scene()->effectDisplay()->imageItem());
    // Applying is one undo step, cancelling none.
    QCOMPARE(editor.project.undoStack()->count(), steps + (apply ? 1 : 0));
    QCOMPARE(box->imageEffects().name() == QLatin1String("edited"), apply);
    const QList<ItemGraphics *> selected = editor.scene()->selectedItemGraphics();
    QCOMPARE(selected.size(), 1);
    // Back on the sheet, the box whose effects were open is selected, whichever way was taken.
    QCOMPARE(selected.constFirst()->item(), box);
    if (apply)
        QVERIFY(!editor.page->sideBar()->effectSideBar()->presetsPage()->correctionRow());
}

void TestProjectEditor::editingDisablesTheTitleBar_data()
{
    // Whether the page is left for another project while the box is edited, and whether the
    // editing ends before it comes back.
    QTest::addColumn<bool>("away");
    QTest::addColumn<bool>("endedAway");
    QTest::newRow("on the page") << false << false;
    QTest::newRow("ended while away") << true << true;
    QTest::newRow("still edited when back") << true << false;
}

void TestProjectEditor::editingDisablesTheTitleBar()
{
    QFETCH(bool, away);
    QFETCH(bool, endedAway);
    EditorPage editor(PageSetup{2});
    QVERIFY(editor.open());
    TextItem *text = editor.addBox<TextItem>();
    editor.setMode(1);
    ItemGraphics *graphics = editor.graphicsOf(text);
    QVERIFY(graphics);
    editor.scene()->setEditingItemGraphics(graphics, QPointF(), false);
    QVERIFY(!editor.page->titleBar()->isEnabled());
    if (away) {
        // A page that is not active does not hear the scene, so it misses the end of the editing.
        // activate() has to read the state again instead of trusting the last signal.
        editor.page->deactivate();
        if (endedAway)
            editor.scene()->setEditingItemGraphics(nullptr, QPointF(), false);
        editor.page->activate(nullptr);
        QCOMPARE(editor.page->titleBar()->isEnabled(), endedAway);
        // The editing is already over in this row, so the ending below has nothing left to show.
        if (endedAway)
            return;
    }
    editor.scene()->setEditingItemGraphics(nullptr, QPointF(), false);
    QVERIFY(editor.page->titleBar()->isEnabled());
}

// The preview ended (by the switch to another project) while the page was not active: back,
// the page has its bars again.
void TestProjectEditor::previewEndedWhileAway()
{
    UserDefault::instance()->setUseOpenGL(false);
    EditorPage editor(PageSetup{3});
    QVERIFY(editor.open());
    editor.setMode(1);
    editor.page->titleBar()->previewButton()->click();
    QCoreApplication::processEvents();
    QVERIFY(editor.settle());
    // In the preview the tool bar is folded to no height; this makes sure the preview had really
    // begun before the page is left.
    QCOMPARE(editor.page->toolBar()->height(), 0);
    editor.page->deactivate();
    // Nobody tells the inactive page. When it is activated again it has to compare the setting
    // with its own state and unfold the bars.
    UserDefault::instance()->setPreviewDrawingMode(false);
    editor.page->activate(nullptr);
    QCoreApplication::processEvents();
    QVERIFY(editor.settle());
    // Height and width are animated, so they are read only after settle().
    QCOMPARE(editor.page->toolBar()->height(), ToolBar::kHeight);
    QCOMPARE(editor.page->sideBar()->width(), DrawingProjectWidgetSideBar::kSideBarWidth);
    QVERIFY(!editor.page->drawingView()->isPreviewShown());
    QCOMPARE(editor.page->titleBar()->previewButton()->text(), QStringLiteral("Preview Mode"));
}

void TestProjectEditor::previewButtonAndIndicator()
{
    UserDefault::instance()->setUseOpenGL(false);
    EditorPage editor(PageSetup{3});
    QVERIFY(editor.open());
    editor.setMode(1);
    TitleBar *title = editor.page->titleBar();
    QVERIFY(editor.page->previewIndicator());
    QVERIFY(editor.page->previewIndicator()->isHidden());
    QCOMPARE(title->previewButton()->text(), QStringLiteral("Preview Mode"));
    QVERIFY(!title->overviewButton()->isHidden());
    title->previewButton()->click();
    QVERIFY(UserDefault::instance()->previewDrawingMode());
    // The text, the indicator and the overview button change within the click itself; only the
    // view's transition is left to the event loop.
    QCOMPARE(title->previewButton()->text(), QStringLiteral("Back to Project"));
    QVERIFY(!editor.page->previewIndicator()->isHidden());
    QVERIFY(title->overviewButton()->isHidden());
    // The view follows queued.
    QVERIFY(!editor.page->drawingView()->isAnimationRunning());
    QCoreApplication::processEvents();
    QVERIFY(editor.page->drawingView()->isAnimationRunning());
    QVERIFY(editor.settle());
    title->previewButton()->click();
    QCOMPARE(title->previewButton()->text(), QStringLiteral("Preview Mode"));
    QVERIFY(editor.page->previewIndicator()->isHidden());
    QVERIFY(!title->overviewButton()->isHidden());
    // The way back is animated as well, and it ends before the page is destroyed.
    QVERIFY(editor.settle());
}

void TestProjectEditor::zoomKeysRulersAndStrip()
{
    EditorPage editor(PageSetup{2});
    QVERIFY(editor.open());
    editor.setMode(1);
    ZoomSlider *slider = editor.page->zoomSlider();
    const double start = slider->value();
    QTest::keyClick(editor.page.get(), Qt::Key_Plus);
    QVERIFY(slider->value() > start);
    // The key moves the slider and the view follows it, so both have to show the same scale.
    QVERIFY(qAbs(editor.page->drawingView()->sheetZoomScale() - slider->value()) < 1e-9);
    QTest::keyClick(editor.page.get(), Qt::Key_Minus);
    // One key press down takes back exactly one press up, within the limits of floating-point
    // numbers.
    QVERIFY(qAbs(slider->value() - start) < 1e-9);
    editor.settle();

    struct Row
    {
        int mode;
        bool rulerSetting;
        bool autoLayout;
        bool clipboardSetting;
        bool rulers;
        bool strip;
    };
    // The rulers need mode 1, their setting and no automatic layout. The strip needs its setting
    // and no automatic layout, but it also stays in the overview: the third row has a strip and no
    // rulers. The fourth row has both settings on and shows neither, because automatic layout
    // wins.
    const QList<Row> rows{
        {1, true, false, true, true, true},    {1, false, false, false, false, false},
        {0, true, false, true, false, true},   {1, true, true, true, false, false},
        {2, true, false, false, false, false},
    };
    ImageItem *box = editor.addBox<ImageItem>();
    for (const Row &row : rows) {
        // Each row starts again from mode 1, as an image can be handed to the effect display only
        // from there.
        editor.setMode(1);
        editor.project.setAutoLayoutActive(row.autoLayout);
        UserDefault::instance()->setRulerActive(row.rulerSetting);
        UserDefault::instance()->setItemClipboardActive(row.clipboardSetting);
        if (row.mode == 2)
            editor.scene()->effectDisplay()->setImageItem(box);
        editor.setMode(row.mode);
        QCOMPARE(editor.page->ruler()->isVisible(), row.rulers);
        QCOMPARE(editor.page->clipboardStack()->isVisible(), row.strip);
    }
}

void TestProjectEditor::adventButtons()
{
    PageSetup setup;
    setup.kind = kAdventCalendar;
    EditorPage editor(setup);
    QVERIFY(editor.open());
    editor.setMode(1);
    ToolBar *tools = editor.page->toolBar();
    // The order is the order of the mode numbers: 0 poster, 1 normal, 2 numbers, so that an index
    // into the list is also the expected mode.
    const QList<ToolBarButton *> buttons{tools->adventPosterButton(), tools->adventNormalButton(),
                                         tools->adventNumbersButton()};
    for (int mode : {2, 0, 1}) {
        buttons.at(mode)->click();
        QCOMPARE(editor.project.adventDisplayMode(), mode);
        // The style property is a text, not a bool. Exactly one of the three buttons may say
        // "yes".
        for (int k = 0; k < 3; ++k)
            QCOMPARE(buttons.at(k)->property("isChecked").toString(), k == mode ? "yes" : "no");
    }
    // Called by anything but a tool-bar button: nothing changes.
    editor.page->onSwitchAdventCalendarViewMode();
    // Called through the meta-object the slot has no sender, just as in the direct call above. As
    // it finds out the mode from the button that sent the signal, it has to leave the mode as it
    // is.
    QMetaObject::invokeMethod(editor.page.get(), "onSwitchAdventCalendarViewMode");
    QCOMPARE(editor.project.adventDisplayMode(), 1);
}

void TestProjectEditor::autoSaveOnUndoSteps_data()
{
    QTest::addColumn<bool>("autoSave");
    QTest::addColumn<bool>("active");
    QTest::newRow("on") << true << true;
    QTest::newRow("off") << false << true;
    QTest::newRow("on, page inactive") << true << false;
}

void TestProjectEditor::autoSaveOnUndoSteps()
{
    QFETCH(bool, autoSave);
    QFETCH(bool, active);
    EditorPage editor(PageSetup{2});
    QString error;
    const QString path = QDir::home().filePath(QStringLiteral("autosave.velmora"));
    // An earlier row has left its file behind. The project needs a file of its own here, because
    // automatic saving is tested on a project that has a name.
    QFile::remove(path);
    QVERIFY2(editor.project.saveAs(path, error), qPrintable(error));
    QVERIFY(editor.open());
    if (!active)
        editor.page->deactivate();
    UserDefault::instance()->setAutoSaveActive(autoSave);
    ImageItem *box = editor.addBox<ImageItem>();
    const QDateTime before = QFileInfo(path).lastModified();
    // Lets some time pass, so that a save gets a later file time than the one just read.
    QTest::qWait(20);
    // Each undo step: a save when the setting is on (the modified flag goes back).
    for (int step = 1; step <= 2; ++step) {
        box->setPos(QPointF(10 * step, 10));
        // Saving clears the modified flag. With the setting off, or on an inactive page, the step
        // leaves the project modified.
        QCOMPARE(editor.project.isModified(), !(autoSave && active));
    }
    // An undo moves the undo stack as a new step does and has to save in the same way.
    editor.project.undoStack()->undo();
    QCOMPARE(editor.project.isModified(), !(autoSave && active));
    QCOMPARE(QFileInfo(path).lastModified() != before, autoSave && active);
    UserDefault::instance()->setAutoSaveActive(false);
}

void TestProjectEditor::layoutSwitcherCache()
{
    EditorPage editor(PageSetup{3});
    QVERIFY(editor.open());
    editor.setMode(1);
    DrawingProjectWidget *page = editor.page.get();
    // The middle of the sheet in scene coordinates, so that the pop-over opens at a point that
    // lies in the view.
    const QPointF point =
        editor.scene()->sheetDisplay()->mapToScene(editor.scene()->sheetDisplay()->rect().center());
    page->showLayoutSwitcher(2, point);
    QCOMPARE(page->layoutSwitchers().size(), 1);
    QPointer<PopOverNew> first = page->layoutSwitchers().value(2);
    QVERIFY(first);
    QCOMPARE(first->size(), QSize(300, 600));
    QCOMPARE(first->boundingWidget(), page->drawingView());
    QVERIFY(first->isVisible());
    // Asks for the switcher of another number: it gets a pop-over of its own, and the one before
    // is hidden but kept.
    page->showLayoutSwitcher(4, point);
    QVERIFY(!first->isVisible());
    page->showLayoutSwitcher(2, point);
    // The same object comes back for number 2; it was shown again and not built a second time.
    QCOMPARE(page->layoutSwitchers().value(2), first.data());
    QCOMPARE(page->layoutSwitchers().size(), 2);
    QVERIFY(first->isVisible());
    // Inside the view's screen area, 5 px in.
    const QRect bound =
        QRect(page->drawingView()->mapToGlobal(QPoint()), page->drawingView()->size()).adjusted(5, 5, -5, -5);
    // The pop-over is 600 high. If the view has less room than that, its corner cannot be asked to
    // stay inside.
    QVERIFY(bound.contains(first->geometry().topLeft()) || first->height() > bound.height());

    // The theme pack, the automatic-layout switch and item insertion under automatic layout clear it.
    // A clear that comes from the pop-over's own handling (a layout chosen in it) leaves it alive
    // until that handling has returned.
    bool aliveInItsHandler = false;
    // Plays a choice made in the pop-over: while it handles an event of its own, the theme pack
    // changes and the cache is cleared. If the pop-over were deleted on the spot, the rest of the
    // event handling would work on a dead object.
    FunctionEventFilter handler([&](QObject *, QEvent *event) {
        if (event->type() != QEvent::User)
            return false;
        emit editor.project.thempackChanged();
        aliveInItsHandler = !first.isNull() && !first->isVisible();
        return true;
    });
    first->installEventFilter(&handler);
    QEvent click(QEvent::User);
    QCoreApplication::sendEvent(first.data(), &click);
    QVERIFY(aliveInItsHandler);
    QVERIFY(page->layoutSwitchers().isEmpty());
    // The deletion is only put off, so it has to follow once the event loop runs.
    QTRY_VERIFY(!first);
    page->showLayoutSwitcher(2, point);
    editor.project.setAutoLayoutActive(true);
    QVERIFY(page->layoutSwitchers().isEmpty());
    page->showLayoutSwitcher(2, point);
    QCOMPARE(page->layoutSwitchers().size(), 1);
    auto *item = new ImageItem;
    item->initialize(QPointF(5, 5), QSizeF(20, 20));
    // Added with undo active and straight to the layer, not through addBox(), so the page sees an
    // insertion as in normal use.
    editor.sheet(0)->contentLayer()->addItem(item);
    QVERIFY(page->layoutSwitchers().isEmpty());
    // Without automatic layout an insertion keeps the cache.
    editor.project.setAutoLayoutActive(false);
    page->showLayoutSwitcher(2, point);
    auto *another = new ImageItem;
    another->initialize(QPointF(5, 5), QSizeF(20, 20));
    editor.sheet(0)->contentLayer()->addItem(another);
    QCOMPARE(page->layoutSwitchers().size(), 1);
    // The sheet list changes while a pop-over shows; then the page goes.
    editor.project.removeSheets({editor.sheet(2)});
    QCoreApplication::processEvents();
}

void TestProjectEditor::propertyReactions_data()
{
    QTest::addColumn<QString>("item");
    QTest::addColumn<QString>("key");
    QTest::addColumn<bool>("reacts");
    QTest::newRow("image hash") << "image"
                                << "imageHash" << true;
    QTest::newRow("external image hash") << "image"
                                         << "externalImageHash" << true;
    QTest::newRow("image item style") << "image"
                                      << "itemStyle" << true;
    QTest::newRow("text item style") << "text"
                                     << "itemStyle" << false;
    QTest::newRow("image position") << "image"
                                    << "pos" << false;
}

void TestProjectEditor::propertyReactions()
{
    QFETCH(QString, item);
    QFETCH(QString, key);
    QFETCH(bool, reacts);
    EditorPage editor(PageSetup{2});
    QVERIFY(editor.open());
    editor.setMode(1);
    Item *box = item == QLatin1String("text") ? static_cast<Item *>(editor.addBox<TextItem>())
                                              : static_cast<Item *>(editor.addBox<ImageItem>());
    QTimer *timer = editor.page->detailsRefreshTimer();
    // Opening the page and adding the box may have started the timer; it has to be still before
    // the reaction is tested.
    timer->stop();
    // A hidden button shows again when the buttons are updated.
    editor.page->titleBar()->previewButton()->hide();
    // The key must be the shared constant: a copy of its text is another key.
    PropertyKeyType shared;
    if (key == QLatin1String("imageHash"))
        shared = PropertyKey::imageHash;
    else if (key == QLatin1String("externalImageHash"))
        shared = PropertyKey::externalImageHash;
    else if (key == QLatin1String("itemStyle"))
        shared = PropertyKey::itemStyle;
    else
        shared = PropertyKey::pos;
    // Kept in a variable of its own, so that the pointer in the key made from it stays valid
    // during the call.
    const QByteArray text = key.toLatin1();
    editor.page->onPropertyDidChange(box, PropertyKeyType{text.constData()}, QVariant(), QVariant());
    // The key with the copied text must do nothing, although it reads the same. Only then does the
    // call with the shared constant show a reaction.
    QVERIFY(!timer->isActive());
    editor.page->onPropertyDidChange(box, shared, QVariant(), QVariant());
    // A reaction is seen in two places: the timer for the details runs, and the button hidden
    // before is visible again. The rows without a reaction must show neither.
    QCOMPARE(timer->isActive(), reacts);
    QCOMPARE(!editor.page->titleBar()->previewButton()->isHidden(), reacts);
}

void TestProjectEditor::autoLayoutSwitchRefreshesMenus()
{
    EditorPage editor(PageSetup{2});
    QVERIFY(editor.open());
    editor.setMode(1);
    DocumentManager *controller = DocumentManager::instance();
    // Counters of the controller, which other pages have already raised; the test asks for exactly
    // one more of each.
    const int views = controller->viewMenuUpdateCountForTesting();
    const int projects = controller->projectMenuUpdateCountForTesting();
    QSignalSpy zoom(editor.page->drawingView(), &DrawingView::zoomChanged);
    editor.project.setAutoLayoutActive(true);
    QCOMPARE(controller->viewMenuUpdateCountForTesting(), views + 1);
    QCOMPARE(controller->projectMenuUpdateCountForTesting(), projects + 1);
    QVERIFY(zoom.count() >= 1);
    // The expert button is the opposite of automatic layout: checked while the user places the
    // boxes.
    QVERIFY(!editor.page->toolBar()->expertModeButton()->isChecked());
    QVERIFY(editor.page->toolBar()->textBoxButton()->isHidden());
    editor.project.setAutoLayoutActive(false);
    QVERIFY(editor.page->toolBar()->expertModeButton()->isChecked());
}

void TestProjectEditor::longRunningProcess()
{
    UserDefault::instance()->setUseOpenGL(false);
    EditorPage editor(PageSetup{2});
    QVERIFY(editor.open());
    editor.setMode(1);
    DrawingProjectWidget *page = editor.page.get();
    ShowProgressDisplayGraphics *progress = editor.scene()->showProgressDisplay();
    QVERIFY(progress);
    // Finished while nothing shows: the layer is only reset.
    progress->setProgress(0.5);
    emit editor.project.longRunningProcessFinished();
    QCoreApplication::processEvents();
    // The value of 0.5 is gone although no process was shown: the end signal resets the layer in
    // any case.
    QCOMPARE(progress->progress(), 0.0);
    QVERIFY(page->isEnabled());
    QTRY_VERIFY(progress->indicator()->isShown());

    // The preview is switched on so that its indicator is visible; it has to give way while the
    // process is shown.
    UserDefault::instance()->setPreviewDrawingMode(true);
    editor.settle();
    emit editor.project.longRunningProcessStarted(QStringLiteral("Applying the layout"));
    // Queued.
    QVERIFY(!page->isShowingLongRunningProcess());
    QCoreApplication::processEvents();
    QVERIFY(page->isShowingLongRunningProcess());
    QVERIFY(!page->isEnabled());
    // A disabled page alone is not all: with this attribute mouse events pass it by as well. Both
    // have to be taken back at the end.
    QVERIFY(page->testAttribute(Qt::WA_TransparentForMouseEvents));
    QVERIFY(progress->isVisible());
    QCOMPARE(progress->text(), QStringLiteral("Applying the layout"));
    QVERIFY(page->previewIndicator()->isHidden());
    QVERIFY(!ApplicationClipboard::instance()->isAnimating());
    // A second start while one process is shown is ignored, and the first text stays.
    emit editor.project.longRunningProcessStarted(QStringLiteral("second"));
    QCoreApplication::processEvents();
    QCOMPARE(progress->text(), QStringLiteral("Applying the layout"));

    // At 0 there is no progress to draw yet, so the turning indicator stays. The first value above
    // 0 puts the progress in its place.
    emit editor.project.longRunningProcessStep(0);
    QCoreApplication::processEvents();
    QVERIFY(progress->indicator()->isShown());
    emit editor.project.longRunningProcessStep(0.4);
    QCoreApplication::processEvents();
    QVERIFY(!progress->indicator()->isShown());
    QCOMPARE(progress->progress(), 0.4);

    emit editor.project.longRunningProcessFinished();
    QCoreApplication::processEvents();
    QVERIFY(!page->isShowingLongRunningProcess());
    QVERIFY(page->isEnabled());
    QVERIFY(!page->testAttribute(Qt::WA_TransparentForMouseEvents));
    QVERIFY(!progress->isVisible());
    QTRY_VERIFY(progress->indicator()->isShown());

    // A process whose end never comes before the page goes.
    emit editor.project.longRunningProcessStarted(QStringLiteral("never ends"));
    QCoreApplication::processEvents();
    QVERIFY(page->isShowingLongRunningProcess());
    // The page goes while the overlay is still shown. The end signal that follows then finds no
    // page and must reach nothing that has been destroyed.
    editor.page.reset();
    emit editor.project.longRunningProcessFinished();
    QCoreApplication::processEvents();
}

// The progress layer covers what the view shows: an overview scrolled away from its top, and
// scrolled again while the process runs.
void TestProjectEditor::progressFollowsTheVisibleArea()
{
    UserDefault::instance()->setUseOpenGL(false);
    // So many sheets that the overview is more than two views high; only then can the visible part
    // lie wholly away from the top.
    EditorPage editor(PageSetup{60});
    QVERIFY(editor.open());
    editor.setMode(GraphicsScene::OverviewMode);
    DrawingView *view = editor.page->drawingView();
    QScrollBar *scroll = view->verticalScrollBar();
    QVERIFY(scroll->maximum() > view->height());
    // The view's area in scene coordinates, computed anew on each call because scrolling changes
    // it.
    const auto visibleArea = [view] { return view->mapToScene(view->viewport()->rect()).boundingRect(); };
    ShowProgressDisplayGraphics *progress = editor.scene()->showProgressDisplay();

    scroll->setValue(scroll->maximum());
    QCoreApplication::processEvents();
    emit editor.project.longRunningProcessStarted(QStringLiteral("busy"));
    QCoreApplication::processEvents();
    QVERIFY(progress->isVisible());
    QVERIFY(visibleArea().contains(progress->box()->rect()));

    scroll->setValue(scroll->maximum() / 2);
    QCoreApplication::processEvents();
    // The layer has to move along with the view, or the box would stay behind at the place where
    // the process began.
    QVERIFY(visibleArea().contains(progress->box()->rect()));
    emit editor.project.longRunningProcessFinished();
    QCoreApplication::processEvents();
}

void TestProjectEditor::disabledProductClickStartsFormatChange()
{
    PageSetup setup;
    setup.disabledProduct = true;
    EditorPage editor(setup);
    QVERIFY(editor.open());
    QVERIFY(!editor.page->drawingView()->isEnabled());
    QSignalSpy format(DocumentManager::instance(), &DocumentManager::formatChangeRequested);
    // The clicks go to the page itself, as the view is disabled. This point lies over the view, in
    // the page's coordinates.
    const QPoint inside = editor.page->drawingView()->geometry().center();
    QTest::mouseClick(editor.page.get(), Qt::RightButton, {}, inside);
    // Only the left button and only over the view counts: neither the right click before nor this
    // click on the side bar may ask for another format.
    QTest::mouseClick(editor.page.get(), Qt::LeftButton, {}, editor.page->sideBar()->geometry().center());
    QCOMPARE(format.count(), 0);
    QTest::mouseClick(editor.page.get(), Qt::LeftButton, {}, inside);
    QCOMPARE(format.count(), 1);
}

void TestProjectEditor::sideBarPages()
{
    EditorPage editor(PageSetup{2});
    DrawingProjectWidgetSideBar *bar = editor.page->sideBar();
    QCOMPARE(bar->borderLine()->objectName(), QStringLiteral("sideBarLeftBorder"));
    QCOMPARE(bar->borderLine()->width(), 3);
    // The pages of the side bar are made when the editor page is activated, not when it is
    // constructed.
    QVERIFY(!bar->documentSideBar());
    QVERIFY(editor.open());
    QPointer<DocumentSideBarWidget> document = bar->documentSideBar();
    QPointer<EffectSideBarWidget> effects = bar->effectSideBar();
    QVERIFY(document && effects);
    QCOMPARE(bar->stack()->count(), 2);
    SideBarToolBar *tabs = document->toolBar();
    QCOMPARE(tabs->designButton()->toolTip(), QStringLiteral("show design"));
    QCOMPARE(tabs->photosButton()->toolTip(), QStringLiteral("show my photos"));
    QCOMPARE(tabs->detailsButton()->toolTip(), QStringLiteral("show product details"));
    QCOMPARE(effects->toolBar()->photosButton()->toolTip(), QStringLiteral("use preset effects"));
    QCOMPARE(effects->toolBar()->detailsButton()->toolTip(), QStringLiteral("create own effects"));
    // Both set up on My Photos; the details page is the page's details navigation; no design
    // navigator (no document registered), so no Design tab.
    QCOMPARE(tabs->activeTab(), DataTypes::MyPhotosTab);
    QCOMPARE(effects->toolBar()->activeTab(), DataTypes::MyPhotosTab);
    QCOMPARE(document->detailPage(), editor.page->detailNavigation());
    QCOMPARE(document->detailPage()->objectName(), QStringLiteral("sideBarDetailPage"));
    QVERIFY(document->toolBar()->designButton()->isHidden());
    QVERIFY(document->cartWidget());
    QCOMPARE(bar->currentPage(), document.data());

    // Activated again: the same pages, rebuilt on My Photos.
    bar->setActiveTab(DataTypes::DetailsTab);
    editor.page->deactivate();
    editor.page->activate(nullptr);
    QCOMPARE(bar->documentSideBar(), document.data());
    QCOMPARE(bar->effectSideBar(), effects.data());
    // Activating again must reuse the two pages; new ones would make the stack grow with every
    // change of project.
    QCOMPARE(bar->stack()->count(), 2);
    QCOMPARE(tabs->activeTab(), DataTypes::MyPhotosTab);

    // The active tab again: no announcement.
    QSignalSpy changed(tabs, &SideBarToolBar::activeButtonChanged);
    bar->setActiveTab(DataTypes::MyPhotosTab);
    QCOMPARE(changed.count(), 0);
    bar->setActiveTab(DataTypes::DetailsTab);
    QCOMPARE(changed.count(), 1);
    QCOMPARE(bar->activeTab(), int(DataTypes::DetailsTab));
}

// With a design navigator for the shown project the Design tab is there, showing that navigator.
void TestProjectEditor::designTabWithADesignNavigator()
{
    EditorPage editor(PageSetup{2});
    DocumentManager *manager = DocumentManager::instance();
    manager->setActiveProject(&editor.project);
    manager->createNavigators(&editor.project);
    // Declared after the editor, so it runs before the editor is destroyed, and also when a check
    // ends the test early. The navigators and the active project then still refer to a living
    // project.
    const auto cleanUp = qScopeGuard([&] {
        manager->destroyNavigators(&editor.project);
        manager->setActiveProject(nullptr);
    });
    QVERIFY(manager->designNavigator(&editor.project));
    // Opened only after the navigators exist, because the side bar looks for the design navigator
    // when it sets up its pages.
    QVERIFY(editor.open());
    DocumentSideBarWidget *document = editor.page->sideBar()->documentSideBar();
    QVERIFY(document);
    QVERIFY(!document->toolBar()->designButton()->isHidden());
    QCOMPARE(document->backgroundPage(), manager->designNavigator(&editor.project));
}

// The save button reaches the controller's save of the current document: a project on a
// temporary file is saved under the name chosen in the file dialog. A deactivated page's button
// saves nothing.
void TestProjectEditor::saveButtonSavesTheProject()
{
    EditorPage editor(PageSetup{2});
    DocumentManager *manager = DocumentManager::instance();
    // Saving works on the controller's current document, which is not set by EditorPage. The guard
    // below takes it back before the project goes.
    manager->setActiveProject(&editor.project);
    const auto cleanUp = qScopeGuard([&] { manager->setActiveProject(nullptr); });
    QVERIFY(editor.open());
    editor.project.setModified(true);
    QPushButton *save = editor.page->toolBar()->saveButton();
    // The button follows the modified flag through a signal of the controller, so the test gives
    // it time.
    QTRY_VERIFY(save->isEnabled());
    const QString path = QDir(QDir::homePath()).filePath(QStringLiteral("saved by the button.velmora"));
    {
        // The file dialog keeps click() from returning until it is answered, so the responder and
        // its answer have to be ready before the click.
        velmora::test::DialogResponder responder;
        responder.answer(velmora::test::DialogAnswer::path(path));
        save->click();
        QCOMPARE(responder.records().size(), 1);
        QCOMPARE(responder.lastRecord().kind, QStringLiteral("QFileDialog"));
    }
    QVERIFY(!editor.project.isModified());
    // The project has moved from its temporary file to the chosen one, so the next save will not
    // have to ask.
    QCOMPARE(editor.project.dbFile()->fileName(), path);

    editor.page->deactivate();
    editor.project.setModified(true);
    velmora::test::DialogResponder responder;
    // Enabled by hand, because the inactive page no longer follows the modified flag. The click
    // then really happens, and only the missing connection keeps it from saving.
    save->setEnabled(true);
    save->click();
    QVERIFY(responder.records().isEmpty());
    QVERIFY(editor.project.isModified());
}

// A page left within the side bar's quiet time does not rebuild its hidden panels; coming back
// rebuilds them.
void TestProjectEditor::leavingThePageDropsItsPendingRebuild()
{
    EditorPage editor(PageSetup{2});
    QVERIFY(editor.open());
    SensitiveSideBar *details = editor.page->sensitiveSideBar();
    // Waits for the first build of the details, and the pause after it lets rebuilds that are
    // still pending run out. Otherwise one of them could replace the content noted below.
    QTRY_VERIFY(details->scrollArea()->widget());
    QTest::qWait(20);
    // The scroll area deletes the content that a rebuild replaces.
    QPointer<QWidget> content = details->scrollArea()->widget();
    // Asks for a rebuild, and the page is left at once, before the delay is over.
    editor.page->updateForDisplayMode();
    editor.page->deactivate();
    QTest::qWait(20);
    // The content is still the same object, so the rebuild was dropped and not merely late: the
    // wait is longer than the delay.
    QVERIFY(content);
    editor.page->activate(nullptr);
    QTRY_VERIFY(!content);
}

void TestProjectEditor::sideBarFollowsTheMode()
{
    EditorPage editor(PageSetup{2});
    QVERIFY(editor.open());
    DrawingProjectWidgetSideBar *bar = editor.page->sideBar();
    ImageItem *box = editor.addBox<ImageItem>();
    editor.setMode(1);
    // Chosen before effect mode, so that the return can be checked to bring back this tab and not
    // the default.
    bar->setActiveTab(DataTypes::DetailsTab);
    editor.scene()->effectDisplay()->setImageItem(box);
    editor.setMode(2);
    QCOMPARE(bar->currentPage(), bar->effectSideBar());
    QVERIFY(bar->effectSideBar()->isVisible());
    editor.page->onBackButtonClicked();
    // The test calls this as the controller would after a change of mode; the side bar goes back
    // to the document page here.
    editor.page->updateForDisplayMode();
    QCOMPARE(bar->currentPage(), bar->documentSideBar());
    QCOMPARE(bar->activeTab(), int(DataTypes::DetailsTab));
    // The effect page's request reaches the page while it is active (and not once it is not).
    editor.scene()->effectDisplay()->setImageItem(box);
    editor.setMode(2);
    emit bar->effectSideBar()->applyEffect();
    QCOMPARE(editor.scene()->displayMode(), int(GraphicsScene::SingleSheetMode));
    editor.page->deactivate();
    editor.scene()->effectDisplay()->setImageItem(box);
    // Set directly and not through setMode(), because the page is inactive and must not follow.
    editor.scene()->setDisplayMode(2, true);
    emit bar->effectSideBar()->applyEffect();
    QCOMPARE(editor.scene()->displayMode(), int(GraphicsScene::EffectMode));
    // Called directly, which works without the connections; it leaves the scene out of effect mode
    // before the page goes.
    editor.page->onBackButtonClicked();
}

void TestProjectEditor::badInput()
{
    // A project without sheets.
    {
        // Without sheets there is also no current sheet. Each of these calls has to cope with
        // that, and with a null sheet and an empty list.
        PageSetup setup;
        setup.sheets = 0;
        EditorPage editor(setup);
        QVERIFY(editor.open());
        editor.page->onNextSheetButtonClicked();
        editor.page->onPrevSheetButtonClicked();
        editor.page->updateButtons();
        editor.page->updateForDisplayMode();
        editor.page->showLayoutSwitcher(2, QPointF());
        editor.page->onProjectPageNumberStringsChanged();
        editor.page->displaySheetAndSelect(nullptr, {});
        QVERIFY(editor.page->titleBar()->pageChooser()->isHidden());
    }
    // A current sheet that is not among the sheets.
    {
        EditorPage editor(PageSetup{3});
        QVERIFY(editor.open());
        editor.setMode(1);
        // Made the current sheet without being added, so looking it up in the list of sheets finds
        // nothing. Next and previous then have no neighbour to go to, and both buttons are off.
        Sheet outside;
        outside.initialize(Sheet::Poster, QSizeF(400, 300), QRectF(0, 0, 400, 300));
        editor.project.setCurrentSheet(&outside);
        editor.page->onNextSheetButtonClicked();
        editor.page->onPrevSheetButtonClicked();
        editor.page->updateButtons();
        QVERIFY(!editor.page->titleBar()->prevPageButton()->isEnabled());
        QVERIFY(!editor.page->titleBar()->nextPageButton()->isEnabled());
        // The outside sheet is destroyed before the editor, so the project must stop pointing to
        // it first.
        editor.project.setCurrentSheet(editor.sheet(0));
    }
}

void TestProjectEditor::manyPropertyChanges()
{
    EditorPage editor(PageSetup{2});
    QVERIFY(editor.open());
    editor.setMode(1);
    ImageItem *box = editor.addBox<ImageItem>();
    QElapsedTimer clock;
    clock.start();
    // Sent through the observer's own function, so each change takes the full way from the item to
    // the active page, as it would when many images finish loading.
    for (int i = 0; i < 1000; ++i)
        PropertyObserver::emitPropertyDidChange(&editor.project, box, PropertyKey::imageHash, QVariant(),
                                                QString::number(i));
    const qint64 elapsed = clock.elapsed();
    // Each change updated the buttons at once (2 ms each at most) and restarted the refresh.
    QVERIFY2(elapsed < 2000, qPrintable(QString::number(elapsed)));
    // The side bar is not rebuilt a thousand times: each change only starts the timer again, and
    // it is still running after the last one.
    QVERIFY(editor.page->detailsRefreshTimer()->isActive());
    QCoreApplication::processEvents();
}

void TestProjectEditor::looks_data()
{
    QTest::addColumn<int>("mode");
    QTest::addColumn<QString>("reference");
    QTest::newRow("overview") << 0 << "gui/reference/projecteditor_overview.png";
    QTest::newRow("single sheet") << 1 << "gui/reference/projecteditor_sheet.png";
    QTest::newRow("effects") << 2 << "gui/reference/projecteditor_effects.png";
}

// The whole page at 1400 x 900 under the dark style, scaled to the reference size.
void TestProjectEditor::looks()
{
    QFETCH(int, mode);
    QFETCH(QString, reference);
    // The pictures contain text, so the fonts have to be loaded before the page is built and
    // measured.
    initializeFonts();
    UserDefault::instance()->setRulerActive(false);
    EditorPage editor(PageSetup{3});
    // Applied before the page is opened, so that the first layout already uses the sizes of this
    // style.
    applyStyleSheetOfStyle(editor.page.get(), 2);
    QVERIFY(editor.open());
    ImageItem *box = editor.addBox<ImageItem>(0, QRectF(40, 40, 200, 150));
    editor.setMode(1);
    if (mode == 2)
        editor.scene()->effectDisplay()->setImageItem(box);
    editor.setMode(mode);
    // The frame and handles of a selected box would otherwise be part of the picture.
    editor.scene()->clearSelection();
    editor.page->updateButtons();
    QVERIFY(editor.settle());
    QTest::qWait(50);
    // The ratio of 1400 to 900 is kept, so the picture becomes 256 wide and 164 high (256 * 900 /
    // 1400, rounded down) and does not fill the square.
    const QImage picture =
        editor.page->grab().toImage().scaled(256, 256, Qt::KeepAspectRatio, Qt::SmoothTransformation);
    VELMORA_COMPARE_REFERENCE(picture.convertToFormat(QImage::Format_ARGB32_Premultiplied), reference);
}

VELMORA_TEST_MAIN(TestProjectEditor)
#include "tst_projecteditor.moc"
