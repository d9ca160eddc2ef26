// The Edit menu of the edit command handler on a real editor page: its entries, sub-menus,
// shortcuts and separators; the refresh that shows and enables them by display mode, selection
// and clipboard; what Cut, Copy, Paste, Delete and Select All would act on; the scene's context
// menu (what a right-click selects, the spelling suggestions, the copied sub-menus); the view
// commands; and undo and redo with the texts of their entries and buttons.
#include "LogCapture.h"
#include "PairTranslator.h"
#include "ProductFixture.h"
#include "TestMain.h"

#include "ProjectSheets.h"
#include "core/ApplicationConstants.h"
#include "core/UserDefault.h"
#include "graphics/DrawingView.h"
#include "graphics/EffectDisplayGraphics.h"
#include "graphics/GraphicsScene.h"
#include "graphics/ItemGraphics.h"
#include "graphics/OverviewDisplayGraphics.h"
#include "graphics/PreviewSheetGraphics.h"
#include "graphics/SheetGraphics.h"
#include "graphics/SheetOrbit.h"
#include "graphics/TextItemGraphics.h"
#include "gui/ActionHandler.h"
#include "gui/DocumentManager.h"
#include "gui/DrawingProjectWidget.h"
#include "gui/DrawingProjectWidgetSideBar.h"
#include "gui/EffectSideBarWidget.h"
#include "gui/Menu.h"
#include "model/BackgroundImageItem.h"
#include "model/BookEndLeafSheet.h"
#include "model/DefaultTextItemStyle.h"
#include "model/DoublePageSheet.h"
#include "model/EmbossingTextItem.h"
#include "model/ImageEffects/ImageEffectContainer.h"
#include "model/ImageEffects/ImageEffectFactory.h"
#include "model/ImageItem.h"
#include "model/ItemGroup.h"
#include "model/Layer.h"
#include "model/MaterialCoverSheet.h"
#include "model/PosterSheet.h"
#include "model/Project.h"
#include "model/PropertyObserver.h"
#include "model/SpineTextItem.h"
#include "model/TextItem.h"
#include "services/GoogleAnalyticsManager.h"
#include "util/ApplicationClipboard.h"
#include "util/SpellChecker.h"

#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QCursor>
#include <QElapsedTimer>
#include <QGraphicsSceneContextMenuEvent>
#include <QPushButton>
#include <QSignalSpy>
#include <QTabWidget>
#include <QTextCursor>
#include <QThread>
#include <QTimer>
#include <QUndoStack>

#include <memory>
#include <type_traits>

using namespace velmora::test;

namespace {

// Rows and tests name their sheets by these values, and Editor turns such a list into real sheets
// in the same order, so position 0 of the list is sheet index 0. A new value needs its own case in
// makeSheet(), because one that reaches the end of the switch becomes a plain first page.
enum SheetKind
{
    PlainPage,
    DoublePage,
    MaterialCover,
    EndLeafFirst,
    EndLeafLast,
    Poster,
};

// Builds one sheet with fixed geometry. The result is a bare heap object that nobody owns yet;
// Editor passes it straight to project.addSheet(). The sizes matter to the tests that click at
// sheet positions: on the plain page, for example, (100, 100) lies inside 210 x 297 and (-60, -60)
// lies outside.
Sheet *makeSheet(SheetKind kind)
{
    switch (kind) {
    case DoublePage: {
        auto *sheet = new DoublePageSheet;
        sheet->initialize(Sheet::DoublePage, QSizeF(420, 297), QRectF(0, 0, 420, 297));
        return sheet;
    }
    case MaterialCover: {
        auto *cover = new MaterialCoverSheet;
        // The inner rectangle leaves the same border on every side: 10 + 410 + 10 = 430 across and
        // 10 + 290 + 10 = 310 down.
        cover->initializeCover(QSizeF(430, 310), QRectF(10, 10, 410, 290), 5.0);
        return cover;
    }
    case EndLeafFirst:
    case EndLeafLast: {
        auto *leaf = new BookEndLeafSheet;
        // Both end leaves share class and geometry. Only the sheet type tells them apart, and the
        // refresh rows for an end leaf depend on that type.
        leaf->initialize(kind == EndLeafFirst ? Sheet::FirstPage : Sheet::LastPage, QSizeF(416, 156),
                         QRectF(0, 0, 416, 156));
        return leaf;
    }
    case Poster: {
        auto *poster = new PosterSheet;
        poster->initialize(Sheet::Poster, QSizeF(300, 400), QRectF(0, 0, 300, 400));
        return poster;
    }
    // Leaves the switch instead of returning, so the plain sheet is built after it and the
    // function returns a sheet on every path.
    case PlainPage:
        break;
    }
    auto *sheet = new Sheet;
    sheet->initialize(Sheet::FirstPage, QSizeF(210, 297), QRectF(0, 0, 210, 297));
    return sheet;
}

// A project of the product kind with the sheets, shown in an editor page that is the
// controller's active editor.
struct Editor
{
    // Sets up a complete page in a fixed order: product, sheets, current sheet, widget,
    // registration as the active page. The list of kinds must not be empty, because its first
    // sheet is made current through constFirst(). The page made last is the active one, which
    // matters when a test holds two editors.
    explicit Editor(const QList<SheetKind> &kinds = {PlainPage}, int productKind = 1)
    {
        product = makeProductOfKind(productKind);
        project.setProduct(product.get());
        // The set-up is kept off the undo stack, from discarding the first sheets to choosing the
        // current one. Tests count on a fresh editor starting at index 0; one recorded set-up step
        // would shift all their index and count checks.
        project.suspendUndo();
        velmora::test::discardSheets(project);
        for (SheetKind kind : kinds)
            project.addSheet(makeSheet(kind));
        project.setCurrentSheet(project.sheets().constFirst());
        project.resumeUndo();
        project.connectToRoot();
        page = std::make_unique<DrawingProjectWidget>(&project);
        page->resize(900, 700);
        page->show();
        // The result is stored and not checked here, because a failing QVERIFY would only return
        // from the constructor and the test would go on. refresh() checks it in its own body.
        exposed = QTest::qWaitForWindowExposed(page.get());
        // The shared action handler works on whichever page is registered here, so without this
        // line the menu would behave as if no project were open.
        DocumentManager::instance()->setActiveProjectWidgetForTesting(page.get());
        showSheet(0);
    }
    // The order runs from the outside in: the controller drops its pointer before the page is
    // deleted, the page goes before the project it shows, and the project lets go of the product
    // while both still exist.
    ~Editor()
    {
        DocumentManager::instance()->setActiveProjectWidgetForTesting(nullptr);
        page.reset();
        project.setProduct(nullptr);
    }
    // This handler belongs to the application-wide DocumentManager and outlives each Editor, so
    // menu state carries over from one test to the next. Tests that need a freshly built menu, or
    // that destroy parts of one, create their own ActionHandler.
    static ActionHandler *handler() { return DocumentManager::instance()->actionHandler(); }
    GraphicsScene *scene() const { return page->graphicsScene(); }
    DrawingView *view() const { return page->drawingView(); }
    // An index out of range gives a null pointer, because QList::value() returns a default value
    // where at() would assert.
    Sheet *sheet(int index = 0) const { return project.sheets().value(index); }
    // Makes the sheet current and brings the scene back to single sheet mode, so it also serves to
    // leave the overview. The view is laid out again at once, which lets a test map sheet points
    // to the screen directly afterwards.
    void showSheet(int index)
    {
        project.setCurrentSheet(sheet(index));
        scene()->setDisplayMode(GraphicsScene::SingleSheetMode, true);
        view()->relayout(true);
    }
    void showOverview()
    {
        scene()->setDisplayMode(GraphicsScene::OverviewMode, true);
        view()->relayout(true);
    }
    // Leaves exactly the tiles with the given indexes selected; an empty list leaves none. The
    // selectable flag comes first because QGraphicsItem::setSelected() has no effect on an item
    // without it. Tiles exist for the overview, so call showOverview() before.
    void selectTiles(const QList<int> &indexes)
    {
        scene()->clearSelection();
        for (PreviewSheetGraphics *tile : scene()->overviewDisplay()->previewSheets()) {
            tile->setFlag(QGraphicsItem::ItemIsSelectable);
            tile->setSelected(indexes.contains(tile->index()));
        }
    }
    // Puts a new item on the content layer of a sheet without recording an undo step, then
    // connects it to the project so that later changes are recorded. After add() and one setPos(),
    // for example, the undo stack holds one command. The content flag matters for image and text
    // types only and does nothing for others.
    template <class T> T *add(const QRectF &rect, bool withContent = false, int index = 0)
    {
        auto *item = new T;
        item->initialize(rect.topLeft(), rect.size());
        project.suspendUndo();
        // The branch is resolved at compile time, so setImageHash() has to exist only for types
        // derived from ImageItem. With a plain if, add<TextItem>() would not compile. The text
        // branch below works the same way.
        if constexpr (std::is_base_of_v<ImageItem, T>) {
            if (withContent)
                item->setImageHash(QStringLiteral("0123456789abcdef"));
        }
        if constexpr (std::is_base_of_v<TextItem, T>) {
            if (withContent)
                item->setHtmlString(QStringLiteral("<p>Sommer</p>"));
        }
        sheet(index)->contentLayer()->addItem(item);
        project.resumeUndo();
        item->connectToRoot();
        return item;
    }
    // Giving the background item an image hash is what makes the refresh treat that background as
    // filled. It is done without an undo step, like the rest of the set-up.
    void fillBackground(int index, DataTypes::BackgroundPosition position)
    {
        project.suspendUndo();
        sheet(index)->backgroundImageItem(position)->setImageHash(QStringLiteral("fedcba9876543210"));
        project.resumeUndo();
    }
    // Looks up the item's graphics in this editor's scene. The result is null when there is none
    // yet or when it is not an ItemGraphics; callers here use it at once, so they need an item
    // that the scene already shows.
    ItemGraphics *graphicsOf(const Item *item) const
    {
        return dynamic_cast<ItemGraphics *>(item->cachedGraphics(scene()));
    }
    // Lets tests give click positions in sheet coordinates, whatever place the layout gave the
    // sheet in the scene. The point need not lie on the sheet: negative values give a spot above
    // and to the left of it, which is how the tests click beside a sheet.
    QPointF scenePosOf(int index, const QPointF &sheetPoint) const
    {
        SheetOrbit *orbit = scene()->sheetOrbit(sheet(index));
        return orbit->sheetGraphics()->mapToScene(sheetPoint);
    }

    // Members are destroyed from the last to the first, so page, project and product go in that
    // order and none outlives what it points to. Keep this order when adding members.
    std::unique_ptr<Product> product;
    Project project;
    std::unique_ptr<DrawingProjectWidget> page;
    bool exposed = false;
};

// The entry of the Edit menu (or of a menu) at a path of texts, "Adjust Content>Fit Image to
// Frame"; a part ending in "#" names an entry without sub-menu of that text. Null when there is
// none.
QAction *entryAt(QMenu *menu, const QString &path)
{
    const QStringList parts = path.split(QLatin1Char('>'));
    QAction *found = nullptr;
    for (QString part : parts) {
        // A part that follows an entry without a sub-menu arrives here with a null menu.
        // "Cut>Anything" therefore ends in null and not in a crash.
        if (!menu)
            return nullptr;
        const bool plain = part.endsWith(QLatin1Char('#'));
        if (plain)
            part.chop(1);
        found = nullptr;
        const QList<QAction *> actions = menu->actions();
        for (QAction *action : actions) {
            // The first match wins, which matters for texts the menu holds twice. "Delete this
            // Background" exists with a page sub-menu and, further down, without one: the bare
            // text finds the first, and the text with "#" skips it because it has a menu and finds
            // the second.
            if (!action->isSeparator() && action->text() == part && !(plain && action->menu())) {
                found = action;
                break;
            }
        }
        if (!found)
            return nullptr;
        menu = found->menu();
    }
    return found;
}

QAction *entry(const QString &path)
{
    // Always searches the shared handler's menu. A test with its own ActionHandler must ask that
    // object for its actions, as the result here would belong to another menu.
    return entryAt(Editor::handler()->editMenu(), path);
}

// The menu as lines: "text [shortcut]", "-" for a separator, sub-menu entries indented.
QStringList structureOf(const QMenu *menu, const QString &indent = QString())
{
    // Visibility and enabled state are ignored, so hidden entries are listed too and the result
    // shows how the menu was built, not what the user sees. Each level of nesting adds two spaces,
    // the same indentation the expected lines use.
    QStringList lines;
    const QList<QAction *> actions = menu->actions();
    for (const QAction *action : actions) {
        if (action->isSeparator()) {
            lines.append(indent + QStringLiteral("-"));
            continue;
        }
        QString line = indent + action->text();
        const QList<QKeySequence> shortcuts = action->shortcuts();
        // An action may carry several shortcuts, and each gets its own brackets in the order of
        // the action. The portable form keeps the text the same on platforms that display keys
        // with their own symbols.
        for (const QKeySequence &shortcut : shortcuts)
            line += QStringLiteral(" [") + shortcut.toString(QKeySequence::PortableText) + QLatin1Char(']');
        lines.append(line);
        if (action->menu())
            lines += structureOf(action->menu(), indent + QStringLiteral("  "));
    }
    return lines;
}

QString keys(QKeySequence::StandardKey key)
{
    // Asks Qt for the bindings of the platform the test runs on and writes them in the format of
    // structureOf(). Where Undo is bound to Ctrl+Z alone, the expected line becomes "Undo
    // [Ctrl+Z]"; a key without a binding adds nothing.
    QString text;
    const QList<QKeySequence> sequences = QKeySequence::keyBindings(key);
    for (const QKeySequence &sequence : sequences)
        text += QStringLiteral(" [") + sequence.toString(QKeySequence::PortableText) + QLatin1Char(']');
    return text;
}

QStringList goldenEditMenu(bool designer)
{
    // The expected lines of a newly built menu, before any refresh has changed texts or
    // visibility. Order counts, since structure() compares line by line. Standard keys come from
    // keys(), while the fixed shortcuts are written out because they are the same on each
    // platform.
    QStringList lines{QStringLiteral("Go to Details"),
                      QStringLiteral("-"),
                      QStringLiteral("Auto Correct"),
                      QStringLiteral("Undo") + keys(QKeySequence::Undo),
                      QStringLiteral("Redo") + keys(QKeySequence::Redo),
                      QStringLiteral("-"),
                      QStringLiteral("Cut") + keys(QKeySequence::Cut),
                      QStringLiteral("Copy") + keys(QKeySequence::Copy),
                      QStringLiteral("Paste") + keys(QKeySequence::Paste),
                      QStringLiteral("Delete [Del]"),
                      QStringLiteral("Delete Item under Cursor"),
                      QStringLiteral("-"),
                      QStringLiteral("Select All") + keys(QKeySequence::SelectAll),
                      QStringLiteral("-"),
                      QStringLiteral("Add To Global Clipboard"),
                      QStringLiteral("-"),
                      QStringLiteral("Copy Image style / effect"),
                      QStringLiteral("Copy Text style / format"),
                      QStringLiteral("Paste Image content")};
    if (designer)
        lines << QStringLiteral("applyTextStyleToSameTypes")
              << QStringLiteral("Apply Image Style To Same Types");
    // These three indented lines are the common content of six paste sub-menus, three for images
    // and three for texts. Changing one of them changes the expectation for all six.
    const QStringList apply{QStringLiteral("  Apply to selection"), QStringLiteral("  Apply to sheet"),
                            QStringLiteral("  Apply to project")};
    lines << QStringLiteral("-") << QStringLiteral("Paste Image style / effects") << apply
          << QStringLiteral("Paste Image effects") << apply << QStringLiteral("Paste Image style") << apply;
    // This line follows directly on the entries of "Paste Image style", so it belongs to that
    // sub-menu, and only in designer mode. Its text counterpart below is listed in both modes:
    // that action is always built, and structure() checks its visibility instead.
    if (designer)
        lines << QStringLiteral("  Apply to all projects");
    lines << QStringLiteral("-") << QStringLiteral("Paste Text style / format") << apply
          << QStringLiteral("Paste Text format") << apply << QStringLiteral("Paste Text style") << apply
          << QStringLiteral("  Apply to all projects") << QStringLiteral("-")
          << QStringLiteral("Change to effect mode") << QStringLiteral("Show details")
          << QStringLiteral("Fixation for Reference Line on") << QStringLiteral("Edit Content")
          << QStringLiteral("Adjust Content") << QStringLiteral("  Edit Image Content")
          << QStringLiteral("  Fit Image to Frame [Ctrl+Alt+E]")
          << QStringLiteral("  Fit Frame to Image [Ctrl+Alt+C]") << QStringLiteral("  -")
          << QStringLiteral("  Flip Image Horizontally") << QStringLiteral("  Flip Image Vertically")
          << QStringLiteral("  Image rotate 90") << QStringLiteral("Clear content [Ctrl+J]");
    const QStringList pages{QStringLiteral("  This Double page"), QStringLiteral("  This Left page"),
                            QStringLiteral("  This Right page")};
    // "Delete this Background" and "Apply Layout" each appear twice on purpose, once as a sub-menu
    // by page side and once as a plain entry. The refresh shows the form that suits the product,
    // so the order of the two is part of the expectation; entryAt() relies on it as well.
    lines << QStringLiteral("Delete this Background") << pages << QStringLiteral("Delete this Background")
          << QStringLiteral("Define Background Effects") << pages
          << QStringLiteral("Define Background Effect") << QStringLiteral("Apply Layout")
          << QStringLiteral("  on all Double pages") << QStringLiteral("  on all Left pages")
          << QStringLiteral("  on all Right pages") << QStringLiteral("Apply Layout");
    if (designer) {
        lines << QStringLiteral("ThemePack Background Changes") << QStringLiteral("  Change Backgound Mode")
              << QStringLiteral("  Apply to Project") << QStringLiteral("  Apply to all Projects");
    }
    // Group and Ungroup share Ctrl+G. Qt treats a shortcut of two enabled actions as ambiguous, so
    // the pair works because the refresh rows expect at most one of them enabled. The page numbers
    // under "Add sheet" are those from construction; addSheetEntries() shows how a refresh
    // rewrites them.
    lines << QStringLiteral("-") << QStringLiteral("Arrange")
          << QStringLiteral("  Bring to Front [Ctrl+Shift+F]")
          << QStringLiteral("  Send to Back [Ctrl+Shift+B]")
          << QStringLiteral("  Bring Forward [Ctrl+Alt+Shift+F]")
          << QStringLiteral("  Send Backward [Ctrl+Alt+Shift+B]") << QStringLiteral("Group [Ctrl+G]")
          << QStringLiteral("Ungroup [Ctrl+G]") << QStringLiteral("-")
          << QStringLiteral("Add TextBox [Ctrl+T]") << QStringLiteral("Add ImageBox [Ctrl+P]")
          << QStringLiteral("Add EmbossingBox") << QStringLiteral("Add LineBox [Ctrl+L]")
          << QStringLiteral("-") << QStringLiteral("Add sheet") << QStringLiteral("  1 pages")
          << QStringLiteral("  2 pages") << QStringLiteral("  4 pages") << QStringLiteral("  8 pages")
          << QStringLiteral("  16 pages") << QStringLiteral("-") << QStringLiteral("Open external with...")
          << QStringLiteral("Reset to original Image");
    return lines;
}

QStringList visibleTexts(const QMenu *menu)
{
    // Looks at the top level only and keeps separators as "-", so callers that care about texts
    // alone remove them afterwards. QAction's own visible flag is read, which works without the
    // menu ever being on screen.
    QStringList texts;
    const QList<QAction *> actions = menu->actions();
    for (const QAction *action : actions) {
        if (action->isVisible())
            texts.append(action->isSeparator() ? QStringLiteral("-") : action->text());
    }
    return texts;
}

// Records every translation asked for with its disambiguation.
class RecordingTranslator : public QTranslator
{
public:
    // Notes the request and returns a null string, which makes Qt go on to the next translator and
    // in the end use the source text. The menu texts therefore stay English while this is
    // installed. The method is const in QTranslator, which is why the list is mutable.
    QString translate(const char *context, const char *sourceText, const char *disambiguation,
                      int) const override
    {
        asked.append(
            QStringLiteral("%1|%2|%3")
                .arg(QLatin1String(context), QLatin1String(sourceText), QLatin1String(disambiguation)));
        return QString();
    }
    // A QTranslator that has loaded no file reports itself as empty, and installTranslator()
    // answers false for an empty one. This object produces its results in code, so it says that it
    // has content.
    bool isEmpty() const override { return false; }
    mutable QStringList asked;
};

// An undo command whose children note the thread they are undone and redone on.
class ThreadNotingCommand : public QUndoCommand
{
public:
    // Passing the parent to QUndoCommand makes this command a child that the parent owns, undoes
    // and redoes. The list belongs to the caller and must be alive at each undo or redo;
    // destroying the command does not touch it.
    ThreadNotingCommand(QUndoCommand *parent, QList<QThread *> *threads)
        : QUndoCommand(parent), mThreads(threads)
    {
    }
    void undo() override { mThreads->append(QThread::currentThread()); }
    void redo() override { mThreads->append(QThread::currentThread()); }

private:
    QList<QThread *> *mThreads;
};

// A macro of `children` commands on the project's stack, each moving the box by 1 mm.
void pushMoveMacro(Project &project, Item *box, int children, QList<QThread *> *threads = nullptr)
{
    // One setPos() records one command, so the macro ends up with as many children as there are
    // steps, and the box lies that many units further to the right. The macro counts as a single
    // step on the stack: 200 children still raise the index by one.
    project.beginMacro(QStringLiteral("many steps"));
    for (int i = 0; i < children; ++i)
        box->setPos(box->pos() + QPointF(1, 0));
    project.endMacro();
    if (threads) {
        // The notes ride along as further children of the same macro.
        auto *macro =
            const_cast<QUndoCommand *>(project.undoStack()->command(project.undoStack()->index() - 1));
        // The parent owns the new child, so no pointer is kept. Adding it to a finished macro does
        // not run its redo(), so the list stays empty until the first real undo. The macro then
        // has one child more than the number asked for.
        new ThreadNotingCommand(macro, threads);
    }
}

// Builds the context menu without opening it, so no nested event loop runs and the test can look
// at the entries directly through sceneContextMenu(). Scene and screen position are derived from
// the same point so that they agree. The selection made by the click stays, while the handler's
// context position is not active after this.
void runContextMenuEvent(Editor &editor, const QPointF &scenePos, Qt::KeyboardModifiers modifiers)
{
    QGraphicsSceneContextMenuEvent event(QEvent::GraphicsSceneContextMenu);
    event.setScenePos(scenePos);
    event.setScreenPos(editor.view()->viewport()->mapToGlobal(editor.view()->mapFromScene(scenePos)));
    event.setModifiers(modifiers);
    event.setReason(QGraphicsSceneContextMenuEvent::Mouse);
    Editor::handler()->buildSceneContextMenu(&event);
}

// Puts a text style on the application's own clipboard, within one begin() and commit() pair. The
// menu also looks at the system clipboard, so a test that wants the style offered for pasting has
// to put something there too and call updateFromSystemClipboard().
void holdTextStyle(ItemStyle *style)
{
    ApplicationClipboard *clipboard = ApplicationClipboard::instance();
    clipboard->begin();
    clipboard->setTextStyle(style);
    clipboard->commit();
}

// Makes the items available for pasting in the same bracketed way as holdTextStyle(). The source
// items need no project or sheet; the tests use plain local objects.
void holdItems(const QList<Item *> &items)
{
    ApplicationClipboard *clipboard = ApplicationClipboard::instance();
    clipboard->begin();
    clipboard->setItems(items, {});
    clipboard->commit();
}

} // namespace

// Qt Test runs the private slots in the order of declaration and calls a test once for each row of
// its "_data" slot, with init() and cleanup() around each run. Most tests build a local Editor and
// then drive the shared action handler, so whatever they change in application-wide objects has to
// be undone in cleanup() or by the test itself.
class TestEditMenu : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void structure_data();
    void structure();
    void groupTextsCarryTheirDisambiguation();
    void noProjectOffersOnlyTheBasicEntries();
    void refresh_data();
    void refresh();
    void addSheetEntries();
    void noAddSheetWithoutRoomForSheets_data();
    void noAddSheetWithoutRoomForSheets();
    void fixationEntryToggles();
    void deletedEntriesAreSkipped();
    void copyKind_data();
    void copyKind();

    void rightClickSelects_data();
    void rightClickSelects();
    void pasteNeedsASheetUnderTheClick();
    void suggestionsLeadTheMenu_data();
    void suggestionsLeadTheMenu();
    void suggestionKeepsTheInputRules_data();
    void suggestionKeepsTheInputRules();
    void undoAndRedoOnlyWhileATextIsEdited();
    void subMenusAreCopies();
    void contextIsEmptyAfterTheRun();
    void commandsFollowTheSelectionAfterTheMenu();
    void layoutModeSwitchRefreshesTheCommands();
    void openExternalCopyKeepsItsEntriesWhileOpen();
    void contextMenuComesThroughTheScene();
    void contextMenuInEffectModeOrWithoutView();

    void goToDetails();
    void showDetails();
    void changeToEditMode();
    void showEffectsCategory_data();
    void showEffectsCategory();
    void effectEditorTab_data();
    void effectEditorTab();

    void undoEntriesFollowTheStack();
    void textEditingUsesTheTextStack();
    void effectModeUndoesNothing();
    void heldPanelDragUndoesNothing_data();
    void heldPanelDragUndoesNothing();
    void largeStepsShowTheOverlayFirst_data();
    void largeStepsShowTheOverlayFirst();
    void largeStepStaysOnTheGuiThread();

private:
    // Filled by the event sink that init() installs, one pair of category and action for each
    // event reported. Tests clear it before the step they measure, so that only the events of that
    // step are counted.
    QList<QPair<AnalyticsCategory, QString>> mEvents;
    // A member and not a local object, so that cleanup() can remove it even when a test returns
    // early after a failed check. Removing it when it was never installed does no harm.
    PairTranslator mTranslator;
};

void TestEditMenu::initTestCase()
{
    // Tests that expect an event in mEvents depend on this permission. The check that follows
    // makes a disabled manager fail here, once, instead of as missing events in several tests.
    UserDefault::setGoogleAnalyticsAllowed(true);
    QVERIFY(GoogleAnalyticsManager::instance()->isEnabled());
    QVERIFY(Editor::handler());
}

void TestEditMenu::init()
{
    // Each row starts from the same state: no events, an empty system clipboard and a reference
    // line that is not fixed. The clipboard matters because paste entries depend on it, and
    // fixationEntryToggles() expects the text ending in "on", which stands for the unfixed state.
    mEvents.clear();
    GoogleAnalyticsManager::setEventSinkForTesting(
        [this](AnalyticsCategory category, const QString &action, const QString &, int) {
            mEvents.append({category, action});
        });
    QGuiApplication::clipboard()->clear();
    UserDefault::instance()->setReferenceLineFixed(false);
}

void TestEditMenu::cleanup()
{
    // Runs after failed rows as well, so it cannot assume that a test reached its end. A context
    // position still active is closed first; the translator, the event sink, the designer mode
    // override and the clipboard follow, since each of them would change the results of the next
    // test.
    ActionHandler *handler = Editor::handler();
    if (handler->isContextPosActive())
        handler->endContextPos(true);
    QCoreApplication::removeTranslator(&mTranslator);
    GoogleAnalyticsManager::setEventSinkForTesting({});
    setThemePackDesignerModeForTesting(std::nullopt);
    QGuiApplication::clipboard()->clear();
}

void TestEditMenu::structure_data()
{
    QTest::addColumn<bool>("designer");
    QTest::newRow("standard") << false;
    QTest::newRow("designer") << true;
}

void TestEditMenu::structure()
{
    QFETCH(bool, designer);
    // The mode has to be set before the handler is constructed, because construction decides which
    // designer entries exist. That is also why a local handler is used: the shared one was built
    // earlier and would not gain or lose entries.
    setThemePackDesignerModeForTesting(designer);
    ActionHandler handler;
    QStringList built = structureOf(handler.editMenu());
    QStringList golden = goldenEditMenu(designer);
    for (int i = 0; i < std::min(built.size(), golden.size()); ++i)
        QVERIFY2(built.at(i) == golden.at(i),
                 qPrintable(QStringLiteral("line %1: %2 / %3").arg(i).arg(built.at(i), golden.at(i))));
    QCOMPARE(built.size(), golden.size());
    QCOMPARE(handler.editMenu()->title(), QStringLiteral("Edit"));
    QVERIFY(!handler.editMenu()->parent());

    // In standard mode these actions are not built at all, so the lookup gives null. "Apply to all
    // projects" of the text style differs: it exists in both modes and is only hidden, so a caller
    // has to test for null in the first case and for visibility in the second.
    const ActionHandler::ActionId designerOnly[] = {ActionHandler::ApplyTextStyleToSameTypesAction,
                                                    ActionHandler::ApplyImageStyleToSameTypesAction,
                                                    ActionHandler::PasteImageStyleToAllProjects,
                                                    ActionHandler::ThemePackBackgroundMenuAction,
                                                    ActionHandler::ChangeBackgroundModeAction,
                                                    ActionHandler::ThemePackBackgroundToProjectAction,
                                                    ActionHandler::ThemePackBackgroundToAllProjectsAction};
    for (ActionHandler::ActionId id : designerOnly)
        QCOMPARE(handler.action(id) != nullptr, designer);
    QCOMPARE(handler.menu(ActionHandler::ThemePackBackgroundMenu) != nullptr, designer);
    QCOMPARE(handler.action(ActionHandler::PasteTextStyleToAllProjects)->isVisible(), designer);
    // Every sub-menu is a widget-kit menu.
    for (int id = 0; id < ActionHandler::MenuCount; ++id) {
        // Without designer mode the lookup of the theme pack menu gives null, so missing menus are
        // passed over here and their absence is checked above.
        if (QMenu *menu = handler.menu(ActionHandler::MenuId(id)))
            QVERIFY2(qobject_cast<Menu *>(menu), qPrintable(menu->title()));
    }
    // Before the first refresh only the seven basic entries show.
    QStringList shown = visibleTexts(handler.editMenu());
    // Only the text entries are compared here. How separators behave after a refresh is checked in
    // noProjectOffersOnlyTheBasicEntries().
    shown.removeAll(QStringLiteral("-"));
    QCOMPARE(shown, (QStringList{"Undo", "Redo", "Cut", "Copy", "Paste", "Delete", "Select All"}));
}

void TestEditMenu::groupTextsCarryTheirDisambiguation()
{
    // Texts are looked up while a handler is constructed, so the recorder is installed only around
    // the creation of a new one. It is removed before the checks, so a failing check cannot leave
    // a pointer to a destroyed local translator behind.
    RecordingTranslator translator;
    QCoreApplication::installTranslator(&translator);
    ActionHandler handler;
    QCoreApplication::removeTranslator(&translator);
    QVERIFY(
        translator.asked.contains(QStringLiteral("ActionHandler|Group|in context of to group something")));
    QVERIFY(
        translator.asked.contains(QStringLiteral("ActionHandler|Ungroup|in context of to group something")));
}

void TestEditMenu::noProjectOffersOnlyTheBasicEntries()
{
    // Without an active page the refresh has no selection and no project to look at. The basic
    // entries must then stay visible but disabled, and all others disappear. Emitting aboutToShow
    // runs the refresh without opening a popup.
    DocumentManager::instance()->setActiveProjectWidgetForTesting(nullptr);
    Menu *menu = Editor::handler()->editMenu();
    emit menu->aboutToShow();
    const QStringList basic{"Undo", "Redo", "Cut", "Copy", "Paste", "Delete", "Select All"};
    QStringList shown;
    // Starting with true makes a separator at the very top count as doubled. Hidden entries are
    // passed over in the loop, so two separators whose entries between them are all hidden are
    // caught as neighbours.
    bool previousWasSeparator = true;
    for (const QAction *action : menu->actions()) {
        if (!action->isVisible())
            continue;
        if (action->isSeparator()) {
            QVERIFY2(!previousWasSeparator, "a leading or doubled separator shows");
            previousWasSeparator = true;
            continue;
        }
        previousWasSeparator = false;
        shown.append(action->text());
        QVERIFY2(!action->isEnabled(), qPrintable(action->text()));
    }
    QCOMPARE(shown, basic);
}

// Expectations: "+text" shown and enabled, "~text" shown and disabled, "-text" hidden, "!text"
// not enabled (hidden or not); "menu>entry" names an entry of a sub-menu.
void TestEditMenu::refresh_data()
{
    // The scenario number is the link to refresh(), which chooses sheets, selection and display
    // mode by it. The numbers need not follow the order of the rows, but 7 to 13 and 15 are run in
    // the overview, so a new number has to be added to that condition if it needs the overview
    // too.
    QTest::addColumn<int>("scenario");
    QTest::addColumn<QStringList>("expected");
    // One photo among two boxes is enough to enable the content commands, while the next row
    // expects them disabled when both boxes are empty. Copying an image style is disabled for two
    // boxes, although one has a photo, and enabled for the single box of scenario 2.
    QTest::newRow("two image boxes, one empty") << 0
                                                << QStringList{"+Adjust Content>Fit Image to Frame",
                                                               "~Copy Image style / effect",
                                                               "+Cut",
                                                               "+Copy",
                                                               "+Delete",
                                                               "+Select All",
                                                               "+Arrange",
                                                               "+Arrange>Bring to Front",
                                                               "+Group",
                                                               "~Ungroup",
                                                               "-Edit Content",
                                                               "-Go to Details",
                                                               "-Add sheet",
                                                               "-Adjust Content>Edit Image Content",
                                                               "+Adjust Content>Flip Image Horizontally",
                                                               "-Adjust Content>Image rotate 90",
                                                               "-Change to effect mode",
                                                               "+Show details",
                                                               "+Fixation for Reference Line on",
                                                               "~Paste Image content",
                                                               "+Clear content"};
    QTest::newRow("two empty image boxes")
        << 1
        << QStringList{"~Adjust Content>Fit Image to Frame", "~Adjust Content>Flip Image Vertically",
                       "~Paste Image style / effects>Apply to selection"};
    QTest::newRow("one image box with photo") << 2
                                              << QStringList{"+Open external with...",
                                                             "+Change to effect mode",
                                                             "+Clear content",
                                                             "~Reset to original Image",
                                                             "+Copy Image style / effect",
                                                             "+Adjust Content>Edit Image Content",
                                                             "+Add To Global Clipboard",
                                                             "~Group",
                                                             "~Ungroup"};
    // For a single text box the refresh gives "Edit Content" the text "Edit Text Content", so the
    // row looks for the new text. Paths are resolved after the refresh for this reason.
    QTest::newRow("one text box") << 3 << QStringList{"+Edit Text Content",
                                                      "+Copy Text style / format",
                                                      "-Copy Image style / effect",
                                                      "-Adjust Content",
                                                      "-Paste Image effects",
                                                      "~Paste Text style",
                                                      "-Paste Text style / format",
                                                      "+Add To Global Clipboard",
                                                      "+Clear content"};
    // A group can be ungrouped, but it offers no content to edit or clear. The next row repeats
    // the same group under automatic layout, where the entries for grouping, clearing and adding a
    // text box must vanish altogether instead of being greyed out.
    QTest::newRow("one group") << 4 << QStringList{"+Ungroup",
                                                   "~Group",
                                                   "~Edit Content",
                                                   "~Clear content",
                                                   "+Add To Global Clipboard",
                                                   "-Adjust Content"};
    QTest::newRow("one group, automatic layout")
        << 5 << QStringList{"-Ungroup", "-Group", "-Clear content", "-Add TextBox", "-Show details"};
    // Only a style is held, no format. The entry for the style is therefore offered, while the
    // combined entry and the one for the format stay hidden, and so does the image counterpart.
    QTest::newRow("text style held, text boxes selected")
        << 6
        << QStringList{"+Paste Text style",
                       "+Paste Text style>Apply to selection",
                       "+Paste Text style>Apply to project",
                       "-Paste Text style / format",
                       "-Paste Text format",
                       "-Paste Image style",
                       "+Group"};
    // Only the left half of the spread has a background, so the deleting and effect entries are
    // enabled for that side alone. Applying a layout to left pages is enabled too, although no
    // item is selected, because the overview works on the selected tile.
    QTest::newRow("overview, double page, left background")
        << 7
        << QStringList{"+Delete this Background>This Left page",
                       "+Define Background Effects>This Left page",
                       "!Delete this Background>This Right page",
                       "!Define Background Effects>This Right page",
                       "!Delete this Background>This Double page",
                       "+Apply Layout>on all Left pages",
                       "+Go to Details",
                       "-Delete Item under Cursor",
                       "-Fixation for Reference Line on",
                       "+Add TextBox",
                       "-Add EmbossingBox",
                       "+Show details"};
    // A leaf of type first page is offered as a right page only. Without a background there is
    // nothing to delete, yet the layout entry for right pages is enabled, so the two do not depend
    // on the same condition.
    QTest::newRow("overview, end leaf of type first page")
        << 8
        << QStringList{"!Delete this Background>This Right page", "+Apply Layout>on all Right pages",
                       "!Apply Layout>on all Left pages",         "!Apply Layout>on all Double pages",
                       "!Delete this Background>This Left page",  "!Define Background Effects>This Left page",
                       "!Delete this Background>This Double page"};
    // The background is filled at the full page position, not at the right one, and must still
    // appear under "This Right page". A leaf has one page surface, so the menu translates its side
    // and not the position of the background item.
    QTest::newRow("overview, end leaf with background")
        << 9
        << QStringList{"+Delete this Background>This Right page",
                       "+Define Background Effects>This Right page", "+Apply Layout>on all Right pages",
                       "!Delete this Background>This Left page"};
    // The entries are marked with "!" because only their being unusable matters here; hiding them
    // or greying them out both pass. Of the new-box commands, the cover takes embossing and
    // refuses text, the reverse of the spread in scenario 7.
    QTest::newRow("overview, material cover") << 10
                                              << QStringList{"!Delete this Background>This Double page",
                                                             "!Delete this Background>This Left page",
                                                             "!Delete this Background>This Right page",
                                                             "!Define Background Effects>This Double page",
                                                             "!Define Background Effects>This Left page",
                                                             "!Define Background Effects>This Right page",
                                                             "!Apply Layout>on all Double pages",
                                                             "!Apply Layout>on all Left pages",
                                                             "!Apply Layout>on all Right pages",
                                                             "+Add EmbossingBox",
                                                             "-Add TextBox"};
    // A flat product uses the plain forms without a page side. "#" picks the plain entry of the
    // two with this text, and the same text without it finds the one with the sub-menu, which must
    // be hidden. Deleting is visible but disabled, as no background is filled.
    QTest::newRow("overview, flat product")
        << 11
        << QStringList{"~Delete this Background#", "+Define Background Effect", "+Apply Layout#",
                       "-Define Background Effects", "-Delete this Background"};
    // With two tiles selected, deleting backgrounds is offered even though none was filled in this
    // set-up, while defining effects and applying a layout are not.
    QTest::newRow("overview, two sheets")
        << 12
        << QStringList{"+Delete this Background>This Left page", "+Delete this Background>This Double page",
                       "!Define Background Effects>This Left page", "!Apply Layout>on all Left pages",
                       "+Go to Details"};
    // This row and the next have automatic layout in common and differ in what lies under the
    // mouse. The entry is visible in both and enabled only with a box under the cursor, so
    // scenario 13 has to move the real cursor.
    QTest::newRow("overview, automatic layout, mouse over a box")
        << 13 << QStringList{"+Delete Item under Cursor", "-Apply Layout"};
    QTest::newRow("overview, automatic layout, nothing under the mouse")
        << 15 << QStringList{"~Delete Item under Cursor", "+Go to Details"};
    QTest::newRow("effect mode") << 14
                                 << QStringList{"-Add TextBox", "-Show details", "~Cut", "~Select All",
                                                "-Fixation for Reference Line on"};
}

void TestEditMenu::refresh()
{
    QFETCH(int, scenario);
    QFETCH(QStringList, expected);
    // Must agree with the scenario numbers in the rows above. Scenarios outside this condition
    // select items on a single sheet; the ones inside select tiles.
    const bool overview = (scenario >= 7 && scenario <= 13) || scenario == 15;
    QList<SheetKind> kinds{PlainPage};
    int productKind = 1;
    if (scenario == 7 || scenario == 12)
        kinds = {DoublePage, DoublePage};
    else if (scenario == 8 || scenario == 9)
        kinds = {EndLeafFirst};
    else if (scenario == 10)
        kinds = {MaterialCover};
    else if (scenario == 11) {
        kinds = {Poster};
        productKind = 11;
    }
    Editor editor(kinds, productKind);
    QVERIFY(editor.exposed);
    QList<Item *> selection;
    switch (scenario) {
    case 0:
        selection = {editor.add<ImageItem>(QRectF(10, 10, 50, 50), true),
                     editor.add<ImageItem>(QRectF(70, 10, 50, 50))};
        break;
    case 1:
        selection = {editor.add<ImageItem>(QRectF(10, 10, 50, 50)),
                     editor.add<ImageItem>(QRectF(70, 10, 50, 50))};
        break;
    case 2:
    case 14:
        selection = {editor.add<ImageItem>(QRectF(10, 10, 50, 50), true)};
        break;
    case 3:
        selection = {editor.add<TextItem>(QRectF(10, 10, 80, 30), true)};
        break;
    case 4:
    case 5: {
        Item *a = editor.add<ImageItem>(QRectF(10, 10, 50, 50));
        Item *b = editor.add<ImageItem>(QRectF(70, 10, 50, 50));
        // The group is made without an undo step and then connected to the project, as add() does
        // for single items. What gets selected is the group itself and not its two members, which
        // is what enables Ungroup.
        editor.project.suspendUndo();
        ItemGroup *group = ItemGroup::groupItems(nullptr, {a, b});
        editor.project.resumeUndo();
        QVERIFY(group);
        group->connectToRoot();
        selection = {group};
        if (scenario == 5)
            editor.project.setAutoLayoutActive(true);
        break;
    }
    case 6:
        selection = {editor.add<TextItem>(QRectF(10, 10, 80, 30), true),
                     editor.add<TextItem>(QRectF(10, 50, 80, 30))};
        // Held styles count while the system clipboard holds anything at all.
        QGuiApplication::clipboard()->setText(QStringLiteral("x"));
        holdTextStyle(selection.constFirst()->itemStyle());
        // Recomputes the content flags after the system clipboard has changed. The check that
        // follows makes sure that the style really counts as held, so a failure in the menu rows
        // cannot come from the set-up.
        ApplicationClipboard::instance()->updateFromSystemClipboard();
        QVERIFY(
            ApplicationClipboard::instance()->contentFlags().testFlag(ApplicationClipboard::HasTextStyle));
        break;
    case 7:
        editor.fillBackground(0, DataTypes::LeftPage);
        break;
    case 9:
        editor.fillBackground(0, DataTypes::FullPage);
        break;
    case 15:
        editor.project.setAutoLayoutActive(true);
        break;
    case 13:
        editor.project.setAutoLayoutActive(true);
        // The box has to cover the middle of the page, since the cursor goes to the tile's centre.
        // It spans 20 to 170 in both directions, and the centre of a 210 x 297 page is at (105,
        // 148.5), so the point lies inside with room to spare.
        editor.add<ImageItem>(QRectF(20, 20, 150, 150), true);
        break;
    default:
        break;
    }
    if (overview) {
        editor.showOverview();
        editor.selectTiles(scenario == 12 ? QList<int>{0, 1} : QList<int>{0});
        if (scenario == 13) {
            PreviewSheetGraphics *tile = editor.scene()->overviewDisplay()->previewSheets().value(0);
            QVERIFY(tile);
            const QPointF centre = tile->sceneBoundingRect().center();
            // The refresh asks where the mouse is, and no event carries a position in this case,
            // so the real cursor is moved. The point goes from scene to view to global screen
            // coordinates.
            QCursor::setPos(editor.view()->viewport()->mapToGlobal(editor.view()->mapFromScene(centre)));
            // The selection summary counts the box the overview's hit test gives under the cursor.
            ItemGraphics *under = editor.scene()->itemGraphicsAt(centre);
            // Requires exactly an ImageItem: qobject_cast would also accept derived classes, so
            // the meta object is compared as well. If the hit test finds something else, the row
            // is skipped because its premise does not hold.
            if (!under || !qobject_cast<ImageItem *>(under->item()) ||
                under->item()->metaObject() != &ImageItem::staticMetaObject)
                QSKIP("the overview's hit test gives no photo box under the tile's centre");
        }
    } else {
        // Items are selected before the switch to effect mode, so scenario 14 shows that the mode
        // disables Cut and Select All in spite of a selected photo.
        editor.scene()->selectItems(selection);
        if (scenario == 14)
            editor.scene()->setDisplayMode(GraphicsScene::EffectMode, true);
    }
    emit Editor::handler()->editMenu()->aboutToShow();
    for (const QString &expectation : std::as_const(expected)) {
        const QChar kind = expectation.at(0);
        const QString path = expectation.mid(1);
        // Resolved after the refresh, since some texts change with the selection. A null result
        // satisfies "-" and "!" but fails "+" and "~", so a misspelled path in a hidden
        // expectation would pass unnoticed; copy the text exactly.
        QAction *action = entry(path);
        if (kind == QLatin1Char('-')) {
            QVERIFY2(!action || !action->isVisible(), qPrintable(expectation));
            continue;
        }
        if (kind == QLatin1Char('!')) {
            QVERIFY2(!action || !action->isEnabled(), qPrintable(expectation));
            continue;
        }
        QVERIFY2(action, qPrintable(expectation));
        QVERIFY2(action->isVisible(), qPrintable(expectation));
        QVERIFY2(action->isEnabled() == (kind == QLatin1Char('+')), qPrintable(expectation));
    }
}

void TestEditMenu::addSheetEntries()
{
    // A book of five spreads: 10 pages, at least 16 in steps of 2.
    Editor editor({DoublePage, DoublePage, DoublePage, DoublePage, DoublePage}, 1);
    editor.showOverview();
    editor.selectTiles({2});
    emit Editor::handler()->editMenu()->aboutToShow();
    // The enabled state of the sub-menu's own entry is checked apart from its content: it stays
    // usable while at least some of the steps inside can be chosen.
    QAction *menu = Editor::handler()->action(ActionHandler::AddSheetMenuAction);
    QVERIFY(menu->isVisible());
    QVERIFY(menu->isEnabled());
    const QList<QAction *> entries = Editor::handler()->addSheetActions();
    QCOMPARE(entries.size(), 5);
    QStringList texts;
    QList<int> sheets;
    QList<bool> enabled;
    for (const QAction *action : entries) {
        texts.append(action->text());
        sheets.append(action->data().toInt());
        enabled.append(action->isEnabled());
    }
    // Each double page sheet counts as two pages, so the texts are twice the sheet numbers held in
    // the actions' data. From 10 pages, adding 2 or 4 gives 12 or 14, below the minimum of 16, so
    // these are disabled. Adding 8, 16 or 32 gives 18, 26 and 42, which are allowed.
    QCOMPARE(texts, (QStringList{"2 pages", "4 pages", "8 pages", "16 pages", "32 pages"}));
    QCOMPARE(sheets, (QList<int>{1, 2, 4, 8, 16}));
    QCOMPARE(enabled, (QList<bool>{false, false, true, true, true}));
}

void TestEditMenu::noAddSheetWithoutRoomForSheets_data()
{
    QTest::addColumn<int>("productKind");
    QTest::addColumn<int>("sheetCount");
    // Both rows expect the whole sub-menu to be hidden. The second uses the same product kind as
    // addSheetEntries() with three spreads instead of five, so the number of sheets alone makes
    // the difference.
    QTest::newRow("cube flat") << 28 << 5;
    QTest::newRow("book without insertable range") << 1 << 3;
}

void TestEditMenu::noAddSheetWithoutRoomForSheets()
{
    QFETCH(int, productKind);
    QFETCH(int, sheetCount);
    // The parentheses are needed: they call the constructor that makes that many copies of
    // DoublePage, whereas braces would be read as a list of two values.
    Editor editor(QList<SheetKind>(sheetCount, DoublePage), productKind);
    editor.showOverview();
    editor.selectTiles({});
    emit Editor::handler()->editMenu()->aboutToShow();
    QVERIFY(!Editor::handler()->action(ActionHandler::AddSheetMenuAction)->isVisible());
}

// The text names what the next trigger does, so it ends in "on" while the line is not fixed. A
// trigger changes the stored setting, and the test refreshes again before it reads the new text.
void TestEditMenu::fixationEntryToggles()
{
    Editor editor;
    emit Editor::handler()->editMenu()->aboutToShow();
    QAction *fixation = Editor::handler()->action(ActionHandler::ReferenceLineFixationAction);
    QCOMPARE(fixation->text(), QStringLiteral("Fixation for Reference Line on"));
    QVERIFY(fixation->isVisible() && fixation->isEnabled());
    fixation->trigger();
    QVERIFY(UserDefault::instance()->referenceLineFixed());
    emit Editor::handler()->editMenu()->aboutToShow();
    QCOMPARE(fixation->text(), QStringLiteral("Fixation for Reference Line off"));
    fixation->trigger();
    QVERIFY(!UserDefault::instance()->referenceLineFixed());
}

void TestEditMenu::deletedEntriesAreSkipped()
{
    // Five pages: sheets can be inserted, so the refresh walks the add-sheet entries.
    Editor editor(QList<SheetKind>(5, PlainPage));
    editor.scene()->selectItems({editor.add<ImageItem>(QRectF(10, 10, 50, 50), true)});
    // Parts of the menu are destroyed on purpose, so the test uses a handler of its own; the
    // shared one would stay damaged for all later tests. The local handler still refreshes for the
    // active page that Editor registered.
    ActionHandler handler;
    // Deleting the sub-menu destroys the actions it owns too, which is why the action for fitting
    // the image must be gone two lines later. The lookups then give null instead of a dangling
    // pointer, and the refresh has to pass over such gaps and still reach the entries that follow.
    delete handler.menu(ActionHandler::AdjustContentMenu);
    delete handler.action(ActionHandler::GroupAction);
    QVERIFY(!handler.menu(ActionHandler::AdjustContentMenu));
    QVERIFY(!handler.action(ActionHandler::FitImageToFrameAction));
    emit handler.editMenu()->aboutToShow();
    QVERIFY(handler.action(ActionHandler::ChangeToEffectModeAction)->isEnabled());
    // The add-sheet entries outlive their sub-menu.
    delete handler.menu(ActionHandler::AddSheetMenu);
    editor.showOverview();
    editor.selectTiles({0});
    emit handler.editMenu()->aboutToShow();
    // The count of five shows that these actions are not owned by the deleted sub-menu. The
    // refresh above therefore still walked through them without the menu they used to hang in.
    QCOMPARE(handler.addSheetActions().size(), 5);
    QVERIFY(handler.action(ActionHandler::GoToDetailsAction)->isEnabled());
}

// Each list holds one number per command, in the order given below. As the rows show, 0 means
// there is nothing to act on, 1 stands for sheets, 2 for items and 3 for the text being edited.
void TestEditMenu::copyKind_data()
{
    QTest::addColumn<int>("scenario");
    // cut, copy, paste, remove, context, add to the item clipboard
    QTest::addColumn<QList<int>>("kinds");
    // Without a selected tile only the context is about sheets. In the next row designer mode
    // changes a single value, the one for deleting, from 0 to 1; the other commands still have
    // nothing to act on.
    QTest::newRow("overview, no sheet selected") << 0 << QList<int>{0, 0, 0, 0, 1, 0};
    QTest::newRow("overview, no sheet selected, designer") << 1 << QList<int>{0, 0, 0, 1, 1, 0};
    QTest::newRow("overview, one inner spread") << 2 << QList<int>{1, 1, 0, 1, 1, 0};
    QTest::newRow("single sheet, two boxes") << 3 << QList<int>{2, 2, 0, 2, 2, 0};
    QTest::newRow("single sheet, one box with photo") << 4 << QList<int>{2, 2, 0, 2, 2, 2};
    // A spine text can be selected but neither cut, copied, deleted nor added to the item
    // clipboard. The context still reports items, so the context value must not be taken as
    // permission for the other commands.
    QTest::newRow("single sheet, spine text") << 5 << QList<int>{0, 0, 0, 0, 2, 0};
    QTest::newRow("single sheet, nothing, items held") << 6 << QList<int>{0, 0, 2, 0, 2, 0};
    // The same held item that can be pasted on a plain page in the row above is refused on a
    // material cover, so pasting depends on the kind of sheet and not only on the clipboard.
    QTest::newRow("material cover, plain items held") << 7 << QList<int>{0, 0, 0, 0, 2, 0};
    // With only a cursor in the text there is nothing to cut, copy or delete, but the held text
    // can be pasted. The next row selects a word, and all four commands then act on text.
    QTest::newRow("editing a text, no selection, text held") << 8 << QList<int>{0, 0, 3, 0, 3, 0};
    QTest::newRow("editing a text, word selected, text held") << 9 << QList<int>{3, 3, 3, 3, 3, 0};
    QTest::newRow("effect mode") << 10 << QList<int>{0, 0, 0, 0, 0, 0};
}

void TestEditMenu::copyKind()
{
    QFETCH(int, scenario);
    QFETCH(QList<int>, kinds);
    QList<SheetKind> sheets{PlainPage};
    // Twelve spreads have the indexes 0 to 11, so the tile with index 5 lies well inside the book.
    // It is selected in scenario 2 alone; the two rows before it leave the selection empty.
    if (scenario <= 2)
        sheets = QList<SheetKind>(12, DoublePage);
    else if (scenario == 7)
        sheets = {MaterialCover};
    Editor editor(sheets, 1);
    if (scenario == 1)
        setThemePackDesignerModeForTesting(true);
    switch (scenario) {
    case 0:
    case 1:
    case 2:
        editor.showOverview();
        editor.selectTiles(scenario == 2 ? QList<int>{5} : QList<int>{});
        break;
    case 3:
        editor.scene()->selectItems(
            {editor.add<ImageItem>(QRectF(10, 10, 50, 50)), editor.add<TextItem>(QRectF(70, 10, 50, 50))});
        break;
    case 4:
    case 10:
        editor.scene()->selectItems({editor.add<ImageItem>(QRectF(10, 10, 50, 50), true)});
        if (scenario == 10)
            editor.scene()->setDisplayMode(GraphicsScene::EffectMode, true);
        break;
    case 5:
        editor.scene()->selectItems({editor.add<SpineTextItem>(QRectF(10, 10, 50, 10), true)});
        break;
    case 6:
    case 7: {
        TextItem source;
        source.initialize(QPointF(5, 5), QSizeF(40, 20));
        holdItems({&source});
        break;
    }
    case 8:
    case 9: {
        TextItem *text = editor.add<TextItem>(QRectF(10, 10, 80, 30), true);
        QGuiApplication::clipboard()->setText(QStringLiteral("outside text"));
        editor.scene()->selectItems({text});
        editor.scene()->setEditingItemGraphics(editor.graphicsOf(text), QPointF(0, 0), false);
        auto *graphics = qobject_cast<TextItemGraphics *>(editor.scene()->editingItemGraphics());
        QVERIFY(graphics);
        // textCursor() returns a copy, so moving it changes nothing until setTextCursor() puts it
        // back. Moving to the start leaves no selection; in scenario 9 the anchor is then kept
        // while the position goes to the end of the word, which selects "Sommer".
        QTextCursor cursor = graphics->textCursor();
        cursor.movePosition(QTextCursor::Start);
        if (scenario == 9)
            cursor.movePosition(QTextCursor::EndOfWord, QTextCursor::KeepAnchor);
        graphics->setTextCursor(cursor);
        break;
    }
    default:
        break;
    }
    // Asked directly with the present context and without refreshing the menu, so a failure here
    // points to the decision itself and not to how the entries display it.
    const CopyKinds found = Editor::handler()->copyKind(Editor::handler()->actionContext());
    const QList<int> got{int(found.cut),    int(found.copy),    int(found.paste),
                         int(found.remove), int(found.context), int(found.addToItemClipboard)};
    QCOMPARE(got, kinds);
}

void TestEditMenu::rightClickSelects_data()
{
    QTest::addColumn<int>("modifiers");
    QTest::addColumn<bool>("keepsTheOther");
    QTest::newRow("plain") << int(Qt::NoModifier) << false;
    QTest::newRow("control") << int(Qt::ControlModifier) << true;
    QTest::newRow("shift") << int(Qt::ShiftModifier) << true;
}

// Box a covers 10 to 60 and is selected beforehand; the click at (125, 125) hits the middle of b,
// which covers 100 to 150. The clicked box is always added to the selection, and only a modifier
// key keeps the other one.
void TestEditMenu::rightClickSelects()
{
    QFETCH(int, modifiers);
    QFETCH(bool, keepsTheOther);
    Editor editor;
    Item *a = editor.add<ImageItem>(QRectF(10, 10, 50, 50));
    Item *b = editor.add<ImageItem>(QRectF(100, 100, 50, 50));
    editor.scene()->selectItems({a});
    runContextMenuEvent(editor, editor.scenePosOf(0, QPointF(125, 125)), Qt::KeyboardModifiers(modifiers));
    QVERIFY(editor.graphicsOf(b)->isSelected());
    QCOMPARE(editor.graphicsOf(a)->isSelected(), keepsTheOther);
    // Nothing under the click clears the selection.
    runContextMenuEvent(editor, editor.scenePosOf(0, QPointF(-60, -60)), Qt::ControlModifier);
    // Even with Control held, a click beside the sheet empties the selection. Only the menu was
    // built and never opened, so the handler must not keep a context position afterwards.
    QVERIFY(editor.scene()->selectedItems().isEmpty());
    QVERIFY(!Editor::handler()->isContextPosActive());
}

// The held item is the same for both clicks, so only the position can make the difference: (100,
// 100) lies on the page, (-400, -400) far outside. The entry is looked up again after the second
// click, because it has to be read from the menu built last.
void TestEditMenu::pasteNeedsASheetUnderTheClick()
{
    Editor editor;
    TextItem source;
    source.initialize(QPointF(5, 5), QSizeF(40, 20));
    holdItems({&source});
    runContextMenuEvent(editor, editor.scenePosOf(0, QPointF(100, 100)), Qt::NoModifier);
    QAction *paste = entryAt(Editor::handler()->sceneContextMenu(), QStringLiteral("Paste"));
    QVERIFY(paste);
    QVERIFY(paste->isEnabled());
    runContextMenuEvent(editor, editor.scenePosOf(0, QPointF(-400, -400)), Qt::NoModifier);
    paste = entryAt(Editor::handler()->sceneContextMenu(), QStringLiteral("Paste"));
    QVERIFY(paste);
    QVERIFY(!paste->isEnabled());
}

void TestEditMenu::suggestionsLeadTheMenu_data()
{
    // Each row gives the text of the box and the range to select in it. Rows without a suggestion
    // expect a disabled notice at the top of the menu. In the last one, the range of 11 characters
    // is 5 + 1 + 5 and so includes the line break, which rules out a single word.
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("selectFrom");
    QTest::addColumn<int>("selectLength");
    QTest::addColumn<bool>("suggested");
    QTest::newRow("correct word") << QStringLiteral("summer time") << 0 << 6 << false;
    QTest::newRow("misspelled word") << QStringLiteral("sumer time") << 0 << 5 << true;
    QTest::newRow("10,000 characters") << QString(10000, QLatin1Char('x')) << 0 << 10000 << false;
    QTest::newRow("two lines") << QStringLiteral("sumer\nsumer") << 0 << 11 << false;
}

void TestEditMenu::suggestionsLeadTheMenu()
{
    QFETCH(QString, text);
    QFETCH(int, selectFrom);
    QFETCH(int, selectLength);
    QFETCH(bool, suggested);
    // The language is set for all rows, but only the misspelled row needs a dictionary, so only
    // that one is skipped without it. The rows that expect no suggestion run in any case.
    SpellChecker::setLanguage(3);
    if (suggested && SpellChecker::suggestions(QStringLiteral("sumer")).isEmpty())
        QSKIP("no English dictionary in this build");
    Editor editor;
    auto *box = editor.add<TextItem>(QRectF(10, 10, 180, 60), true);
    editor.scene()->selectItems({box});
    editor.scene()->setEditingItemGraphics(editor.graphicsOf(box), QPointF(0, 0), false);
    auto *graphics = qobject_cast<TextItemGraphics *>(editor.scene()->editingItemGraphics());
    QVERIFY(graphics);
    QTextCursor cursor = graphics->textCursor();
    // Replaces the text that add() put into the box, working on the document being edited. The
    // selection can be set only after that, since its positions refer to the new text.
    cursor.select(QTextCursor::Document);
    cursor.insertText(text);
    cursor.setPosition(selectFrom);
    cursor.setPosition(selectFrom + selectLength, QTextCursor::KeepAnchor);
    graphics->setTextCursor(cursor);

    QElapsedTimer timer;
    timer.start();
    runContextMenuEvent(editor, editor.scenePosOf(0, QPointF(20, 20)), Qt::NoModifier);
    // Guards against a spell check that tries to work on a huge selection: the row with 10,000
    // characters has to give up quickly. The timer covers only the building of the menu, not the
    // set-up.
    QVERIFY(timer.elapsed() < 2000);
    const QList<QAction *> actions = Editor::handler()->sceneContextMenu()->actions();
    QVERIFY(actions.size() > 2);
    if (!suggested) {
        QCOMPARE(actions.at(0)->text(), QStringLiteral("No Suggestions available"));
        QVERIFY(!actions.at(0)->isEnabled());
        QVERIFY(actions.at(1)->isSeparator());
        return;
    }
    // The menu lists the suggestions in reverse. If the checker gives a, b, c, the entries 0 to 2
    // are c, b, a and the separator is at index 3. For the same reason, triggering entry 0 further
    // down must insert the last suggestion.
    const QStringList suggestions = SpellChecker::suggestions(QStringLiteral("sumer"));
    int index = 0;
    for (auto it = suggestions.crbegin(); it != suggestions.crend(); ++it, ++index) {
        QCOMPARE(actions.at(index)->text(), *it);
        QVERIFY(actions.at(index)->isEnabled());
    }
    QVERIFY(actions.at(index)->isSeparator());
    // Choosing one puts it in place of the selection.
    mEvents.clear();
    actions.at(0)->trigger();
    // Only the five selected letters are replaced, so " time" has to follow the inserted word
    // unchanged.
    QVERIFY(
        graphics->document()->toPlainText().startsWith(suggestions.constLast() + QStringLiteral(" time")));
    QCOMPARE(mEvents.size(), 1);
    QCOMPARE(mEvents.at(0).first, AnalyticsCategory::Text);
    QCOMPARE(mEvents.at(0).second, QStringLiteral("WordSuggestClicked"));
}

void TestEditMenu::suggestionKeepsTheInputRules_data()
{
    QTest::addColumn<QString>("word");
    QTest::addColumn<bool>("taken");
    // The two words differ only in the way the double s is written. The embossing accepts plain
    // letters and refuses the sharp s, so the second word must leave the text as it was.
    QTest::newRow("letters the embossing has") << QStringLiteral("Strasse") << true;
    // what typing and pasting refuse
    QTest::newRow("a letter it does not have") << QString::fromUtf8("Stra\u00dfe") << false;
}

// A chosen spelling suggestion goes into an embossed text only when typing it would.
void TestEditMenu::suggestionKeepsTheInputRules()
{
    QFETCH(QString, word);
    QFETCH(bool, taken);
    Editor editor;
    auto *box = editor.add<EmbossingTextItem>(QRectF(10, 10, 180, 30));
    editor.scene()->selectItems({box});
    editor.scene()->setEditingItemGraphics(editor.graphicsOf(box), QPointF(0, 0), false);
    auto *graphics = qobject_cast<TextItemGraphics *>(editor.scene()->editingItemGraphics());
    QVERIFY(graphics);
    QTextCursor cursor = graphics->textCursor();
    // The cursor writes directly into the document, which gives a misspelled starting text. It is
    // then selected as a whole, so an accepted suggestion replaces it completely and a refused one
    // leaves "Strase" standing.
    cursor.insertText(QStringLiteral("Strase"));
    cursor.select(QTextCursor::Document);
    graphics->setTextCursor(cursor);
    // Confirms that the box accepts the first word at all. Without this, a box that refuses each
    // input would make the refusing row pass for the wrong reason.
    QVERIFY(box->isInputValid(QString(), QStringLiteral("Strasse")));

    // Stands in for an entry of the suggestion menu, so the test needs no dictionary and can offer
    // a word that the checker might never suggest. The slot takes no argument, so the word travels
    // in the action's data. The connection is verified because one made by slot name can fail only
    // at run time.
    QAction suggestion(word);
    suggestion.setData(word);
    QVERIFY(
        QObject::connect(&suggestion, SIGNAL(triggered()), Editor::handler(), SLOT(onWordSuggestClicked())));
    suggestion.trigger();
    QCOMPARE(graphics->document()->toPlainText(), taken ? word : QStringLiteral("Strase"));
}

void TestEditMenu::undoAndRedoOnlyWhileATextIsEdited()
{
    Editor editor;
    auto *box = editor.add<TextItem>(QRectF(10, 10, 180, 60), true);
    // The box covers y from 10 to 70, so this click at y 100 hits the empty page. The entries are
    // compared as pointers: plain entries of the context menu are the handler's own actions, while
    // sub-menus are copies, as subMenusAreCopies() shows.
    runContextMenuEvent(editor, editor.scenePosOf(0, QPointF(100, 100)), Qt::NoModifier);
    QList<QAction *> actions = Editor::handler()->sceneContextMenu()->actions();
    QVERIFY(!actions.contains(Editor::handler()->action(ActionHandler::UndoAction)));
    QVERIFY(!actions.contains(Editor::handler()->action(ActionHandler::RedoAction)));
    QVERIFY(actions.contains(Editor::handler()->action(ActionHandler::CutAction)));

    editor.scene()->selectItems({box});
    editor.scene()->setEditingItemGraphics(editor.graphicsOf(box), QPointF(0, 0), false);
    runContextMenuEvent(editor, editor.scenePosOf(0, QPointF(20, 20)), Qt::NoModifier);
    actions = Editor::handler()->sceneContextMenu()->actions();
    QVERIFY(actions.contains(Editor::handler()->action(ActionHandler::UndoAction)));
    QVERIFY(actions.contains(Editor::handler()->action(ActionHandler::RedoAction)));
    // A click beside the edited box ends the editing.
    runContextMenuEvent(editor, editor.scenePosOf(0, QPointF(150, 250)), Qt::NoModifier);
    // The click at (150, 250) is on the sheet but below the box. Ending the editing here also
    // takes undo and redo out of the context menu, since they are there only for the text.
    QVERIFY(!editor.scene()->editingItemGraphics());
}

// A copied sub-menu has its own action and its own menu object, but the entries inside are the
// same action objects as in the Edit menu. A trigger or a change of state therefore works in both
// places, while closing or deleting the context menu leaves the Edit menu whole.
void TestEditMenu::subMenusAreCopies()
{
    Editor editor;
    Item *box = editor.add<ImageItem>(QRectF(10, 10, 50, 50), true);
    runContextMenuEvent(editor, editor.scenePosOf(0, QPointF(30, 30)), Qt::NoModifier);
    Menu *menu = Editor::handler()->sceneContextMenu();
    QVERIFY(menu);
    QVERIFY(editor.graphicsOf(box)->isSelected());
    int subMenus = 0;
    for (QAction *action : menu->actions()) {
        if (!action->menu())
            continue;
        ++subMenus;
        QAction *original = entry(action->text());
        QVERIFY2(original && original->menu(), qPrintable(action->text()));
        QVERIFY(action != original);
        QVERIFY(action->menu() != original->menu());
        QVERIFY(qobject_cast<Menu *>(action->menu()));
        QCOMPARE(action->isEnabled(), original->isEnabled());
        QCOMPARE(action->isVisible(), original->isVisible());
        QCOMPARE(action->menu()->actions(), original->menu()->actions());
    }
    // Makes sure the loop compared something. With no sub-menus in the context menu, all checks
    // inside it would be passed over and the test would still succeed.
    QVERIFY(subMenus >= 10);
    QVERIFY(entryAt(menu, QStringLiteral("Adjust Content"))->isVisible());
    QVERIFY(entryAt(menu, QStringLiteral("Adjust Content>Fit Image to Frame"))->isEnabled());
}

void TestEditMenu::contextIsEmptyAfterTheRun()
{
    Editor editor;
    Item *box = editor.add<ImageItem>(QRectF(10, 10, 50, 50), true);
    const QPointF point = editor.scenePosOf(0, QPointF(30, 30));
    QGraphicsSceneContextMenuEvent event(QEvent::GraphicsSceneContextMenu);
    event.setScenePos(point);
    event.setScreenPos(editor.view()->viewport()->mapToGlobal(editor.view()->mapFromScene(point)));
    // The values are collected while the menu is open and checked only afterwards, since a failing
    // QVERIFY inside the lambda would just return from the lambda. Starting with false makes the
    // test fail if the timer never fires.
    bool contextWhileOpen = false;
    bool flagWhileOpen = false;
    // Has to be set up before the call that opens the menu, because that call blocks in its own
    // event loop until the menu closes. The timer fires inside that loop, reads the state and
    // closes the popup; without it the test would hang.
    QTimer::singleShot(50, this, [&] {
        contextWhileOpen = Editor::handler()->contextMenuContext().editorWidget != nullptr;
        flagWhileOpen = Editor::handler()->isContextPosActive();
        if (QWidget *popup = QApplication::activePopupWidget())
            popup->close();
        else if (Menu *menu = Editor::handler()->sceneContextMenu())
            menu->close();
    });
    Editor::handler()->execSceneContextMenu(&event);
    QVERIFY(contextWhileOpen);
    QVERIFY(flagWhileOpen);
    // The stored context points to the page and to selected items, which may be deleted at any
    // time after the menu has closed. It must therefore be emptied at the end of the run, while
    // the selection made by the click stays.
    QVERIFY(!Editor::handler()->contextMenuContext().editorWidget);
    QVERIFY(Editor::handler()->contextMenuContext().selection.objects.isEmpty());
    QVERIFY(!Editor::handler()->isContextPosActive());
    QVERIFY(editor.graphicsOf(box)->isSelected());
}

// A right click beside the sheet gives paste and the new-box commands no place; once the menu
// has gone their shortcuts work again for the selection.
void TestEditMenu::commandsFollowTheSelectionAfterTheMenu()
{
    Editor editor;
    TextItem source;
    source.initialize(QPointF(5, 5), QSizeF(40, 20));
    holdItems({&source});
    editor.scene()->clearSelection();
    ActionHandler *handler = Editor::handler();
    // Called by name, since the slot is not called directly from here, and with a direct
    // connection so that the refresh is finished before the next line reads the actions. It sets
    // the starting point: both commands are enabled before the menu opens.
    QMetaObject::invokeMethod(handler, "onMenuEditWillShow", Qt::DirectConnection);
    QVERIFY(handler->action(ActionHandler::PasteAction)->isEnabled());
    QVERIFY(handler->action(ActionHandler::AddTextBoxAction)->isEnabled());
    const QPointF beside = editor.scenePosOf(0, QPointF(-400, -400));
    QGraphicsSceneContextMenuEvent event(QEvent::GraphicsSceneContextMenu);
    event.setScenePos(beside);
    event.setScreenPos(editor.view()->viewport()->mapToGlobal(editor.view()->mapFromScene(beside)));
    // Starts as true, the value that fails the check below, so a timer that never ran cannot be
    // mistaken for a disabled entry.
    bool pasteWhileOpen = true;
    QTimer::singleShot(50, this, [&] {
        pasteWhileOpen = handler->action(ActionHandler::PasteAction)->isEnabled();
        if (QWidget *popup = QApplication::activePopupWidget())
            popup->close();
        else if (Menu *menu = handler->sceneContextMenu())
            menu->close();
    });
    handler->execSceneContextMenu(&event);
    QVERIFY(!pasteWhileOpen);
    // The menu and the shortcuts share the same actions, so a state left over from the click
    // beside the sheet would keep the shortcuts dead. The handler has to refresh once more for the
    // normal selection after the menu has closed.
    QVERIFY(handler->action(ActionHandler::PasteAction)->isEnabled());
    QVERIFY(handler->action(ActionHandler::AddTextBoxAction)->isEnabled());
}

// The new-box commands exist in manual layout only: switching the mode refreshes them, also in a
// project that was modified already (whose switch changes no modified flag).
void TestEditMenu::layoutModeSwitchRefreshesTheCommands()
{
    Editor editor;
    // Active as the window's page is, so that it hears its project.
    editor.page->activate(nullptr);
    // Both calls prepare the case where the switch is the only news: the project starts in manual
    // layout and is already marked as modified, so no change of that flag can trigger the refresh
    // by accident.
    editor.project.setAutoLayoutActive(false);
    editor.project.setModified(true);
    ActionHandler *handler = Editor::handler();
    QMetaObject::invokeMethod(handler, "onMenuEditWillShow", Qt::DirectConnection);
    QAction *addText = handler->action(ActionHandler::AddTextBoxAction);
    QVERIFY(addText->isVisible());
    // No refresh is called by hand between here and the checks. The visibility has to change by
    // itself, through the signals of the project reaching the active page.
    editor.project.setAutoLayoutActive(true);
    QVERIFY(!addText->isVisible());
    editor.project.setAutoLayoutActive(false);
    QVERIFY(addText->isVisible());
    QVERIFY(addText->isEnabled());
}

// A refresh while the menu is open (a queued selection change) leaves the open copy of the
// "Open external with..." submenu its entries.
void TestEditMenu::openExternalCopyKeepsItsEntriesWhileOpen()
{
    Editor editor;
    Item *box = editor.add<ImageItem>(QRectF(10, 10, 50, 50), true);
    editor.scene()->selectItems({box});
    const QPointF point = editor.scenePosOf(0, QPointF(30, 30));
    QGraphicsSceneContextMenuEvent event(QEvent::GraphicsSceneContextMenu);
    event.setScenePos(point);
    event.setScreenPos(editor.view()->viewport()->mapToGlobal(editor.view()->mapFromScene(point)));
    ActionHandler *handler = Editor::handler();
    QStringList entries;
    bool found = false;
    // The two timers give a fixed order while the menu is open: at 30 ms a refresh is queued, and
    // at 120 ms the copied sub-menu is read and the popup closed. Bringing the two times together
    // could read the entries before the refresh has run.
    QTimer::singleShot(
        30, this, [&] { QMetaObject::invokeMethod(handler, "onMenuEditWillShow", Qt::QueuedConnection); });
    QTimer::singleShot(120, this, [&] {
        if (QAction *copy = entryAt(handler->sceneContextMenu(), QStringLiteral("Open external with..."))) {
            found = copy->menu() != nullptr;
            if (found) {
                for (const QAction *entry : copy->menu()->actions())
                    entries.append(entry->text());
            }
        }
        if (QWidget *popup = QApplication::activePopupWidget())
            popup->close();
        else if (Menu *menu = handler->sceneContextMenu())
            menu->close();
    });
    handler->execSceneContextMenu(&event);
    QVERIFY(found);
    // The refresh may rebuild the list of programs in the Edit menu, and the open copy shares its
    // actions with that menu. Finding this entry shows that the copy was not emptied under the
    // user's hand.
    QVERIFY2(entries.contains(QStringLiteral("Define Own Program...")),
             qPrintable(entries.join(QLatin1Char('|'))));
}

// A right click in the active editor page's view opens the edit command handler's menu; the
// scene of a page that is not the active one keeps the event for its items.
void TestEditMenu::contextMenuComesThroughTheScene()
{
    Editor editor;
    Item *box = editor.add<ImageItem>(QRectF(10, 10, 50, 50), true);
    // Unlike runContextMenuEvent(), this test sends a plain widget event to the viewport, so the
    // event takes the whole way through view and scene. The position is therefore needed in view
    // coordinates.
    const QPoint at = editor.view()->mapFromScene(editor.scenePosOf(0, QPointF(30, 30)));
    auto click = [&] {
        QContextMenuEvent event(QContextMenuEvent::Mouse, at, editor.view()->viewport()->mapToGlobal(at));
        QCoreApplication::sendEvent(editor.view()->viewport(), &event);
    };
    int opened = 0;
    // Must be called before click(): sending the event returns only once the menu has closed, so
    // the timer that closes it has to be waiting already. It counts an opening only when the
    // handler holds a context, so an unrelated popup is closed but not counted.
    auto closeSoon = [&] {
        QTimer::singleShot(50, this, [&] {
            if (Editor::handler()->contextMenuContext().editorWidget)
                ++opened;
            if (QWidget *popup = QApplication::activePopupWidget())
                popup->close();
            else if (Menu *menu = Editor::handler()->sceneContextMenu())
                menu->close();
        });
    };
    closeSoon();
    click();
    QCOMPARE(opened, 1);
    QVERIFY(Editor::handler()->sceneContextMenu());
    QVERIFY(editor.graphicsOf(box)->isSelected());

    DocumentManager::instance()->setActiveProjectWidgetForTesting(nullptr);
    // The menu from the first click is removed, so that a menu found after the second click could
    // only have come from that click. The handler's getter gives null once the menu is deleted.
    delete Editor::handler()->sceneContextMenu();
    click();
    // The event now goes to the items of the scene, which may open a popup of their own. It is
    // closed here so that it cannot disturb the tests that follow.
    if (QWidget *popup = QApplication::activePopupWidget())
        popup->close();
    QVERIFY(!Editor::handler()->sceneContextMenu());
    DocumentManager::instance()->setActiveProjectWidgetForTesting(editor.page.get());
}

void TestEditMenu::contextMenuInEffectModeOrWithoutView()
{
    Editor editor;
    editor.scene()->selectItems({editor.add<ImageItem>(QRectF(10, 10, 50, 50), true)});
    editor.scene()->setDisplayMode(GraphicsScene::EffectMode, true);
    runContextMenuEvent(editor, QPointF(0, 0), Qt::NoModifier);
    Menu *menu = Editor::handler()->sceneContextMenu();
    QVERIFY(menu);
    // In effect mode a menu is still built, but no plain entry that is visible may be usable.
    // Entries with a sub-menu are left out because their own enabled state is not what a user
    // triggers.
    for (const QAction *action : menu->actions()) {
        if (action->isVisible() && !action->isSeparator() && !action->menu())
            QVERIFY2(!action->isEnabled(), qPrintable(action->text()));
    }
    // An event without scene position or view and no editor: nothing is built.
    DocumentManager::instance()->setActiveProjectWidgetForTesting(nullptr);
    QGraphicsSceneContextMenuEvent event(QEvent::GraphicsSceneContextMenu);
    QVERIFY(!Editor::handler()->buildSceneContextMenu(&event));
    // The event counts as handled even though no menu was built for it. The null event in the next
    // line must also end in a null result and not in a crash.
    QVERIFY(event.isAccepted());
    QVERIFY(!Editor::handler()->buildSceneContextMenu(nullptr));
}

// Of the selected tiles, the one with the lower index is shown: 2 and 1 are asked for, and sheet 1
// must come up, once. In single sheet mode the same command must do nothing, so the number of
// signals stays at one.
void TestEditMenu::goToDetails()
{
    Editor editor({DoublePage, DoublePage, DoublePage});
    editor.showOverview();
    editor.selectTiles({2, 1});
    QSignalSpy shown(editor.scene()->overviewDisplay(), &OverviewDisplayGraphics::displaySheet);
    Editor::handler()->onGoToDetails();
    QCOMPARE(shown.size(), 1);
    QCOMPARE(shown.at(0).at(0).value<Sheet *>(), editor.sheet(1));
    editor.showSheet(0);
    Editor::handler()->onGoToDetails();
    QCOMPARE(shown.size(), 1);
}

void TestEditMenu::showDetails()
{
    Editor editor;
    QList<int> asked;
    // The connection is kept so that it can be cut right after the call. The sender is
    // application-wide and the test object lives on, so otherwise a later signal would write into
    // a local list that no longer exists.
    const QMetaObject::Connection connection =
        connect(DocumentManager::instance(), &DocumentManager::onSideBarTabChangeRequested, this,
                [&asked](DataTypes::ActivatedTab tab) { asked.append(int(tab)); });
    Editor::handler()->onShowDetails();
    disconnect(connection);
    QCOMPARE(asked, QList<int>{int(DataTypes::DetailsTab)});
}

// Editing starts only for a single selected item. Two text boxes leave the command without effect,
// one opens its graphics for editing, and an empty image box is refused because it has no content
// to edit.
void TestEditMenu::changeToEditMode()
{
    Editor editor;
    auto *text = editor.add<TextItem>(QRectF(10, 10, 80, 30), true);
    Item *other = editor.add<TextItem>(QRectF(10, 60, 80, 30), true);
    editor.scene()->selectItems({text, other});
    Editor::handler()->onChangeToEditMode();
    QVERIFY(!editor.scene()->editingItemGraphics());
    editor.scene()->selectItems({text});
    Editor::handler()->onChangeToEditMode();
    QCOMPARE(editor.scene()->editingItemGraphics(), editor.graphicsOf(text));
    // An empty image box cannot be edited.
    editor.scene()->onSceneSelectionChanged({});
    Item *empty = editor.add<ImageItem>(QRectF(100, 100, 50, 50));
    editor.scene()->selectItems({empty});
    Editor::handler()->onChangeToEditMode();
    QVERIFY(!editor.scene()->editingItemGraphics());
}

void TestEditMenu::showEffectsCategory_data()
{
    QTest::addColumn<bool>("overview");
    QTest::addColumn<bool>("fromContextMenu");
    QTest::addColumn<int>("category");
    QTest::newRow("side bar") << false << false << int(AnalyticsCategory::SideBar);
    QTest::newRow("context menu, single sheet") << false << true << int(AnalyticsCategory::Detailview);
}

// The handler is told whether the call came from the context menu, and only the category of the
// reported event depends on that. The action name, the switch to effect mode and the image shown
// there are the same in both rows.
void TestEditMenu::showEffectsCategory()
{
    QFETCH(bool, overview);
    QFETCH(bool, fromContextMenu);
    QFETCH(int, category);
    Q_UNUSED(overview)
    Editor editor;
    auto *box = editor.add<ImageItem>(QRectF(10, 10, 50, 50), true);
    editor.scene()->selectItems({box});
    Editor::handler()->onShowEffects(fromContextMenu);
    QCOMPARE(mEvents.size(), 1);
    QCOMPARE(int(mEvents.at(0).first), category);
    QCOMPARE(mEvents.at(0).second, QStringLiteral("ShowImageEffectEditor"));
    QCOMPARE(editor.scene()->displayMode(), int(GraphicsScene::EffectMode));
    QCOMPARE(editor.scene()->effectDisplay()->imageItem(), box);
    // An empty box opens nothing.
    mEvents.clear();
    // The second editor becomes the active page as soon as it is created, so the handler now works
    // on it and the first one is out of play. Its box has no photo: no event may be reported and
    // the display mode must stay as it was.
    Editor other;
    other.scene()->selectItems({other.add<ImageItem>(QRectF(10, 10, 50, 50))});
    Editor::handler()->onShowEffects(fromContextMenu);
    QVERIFY(mEvents.isEmpty());
    QCOMPARE(other.scene()->displayMode(), int(GraphicsScene::SingleSheetMode));
}

void TestEditMenu::effectEditorTab_data()
{
    QTest::addColumn<int>("effects");
    QTest::addColumn<int>("tab");
    // Only effects equal to the preset named "Custom" lead to the details tab. No effects, another
    // preset and effects that match no preset all lead to the photos tab.
    QTest::newRow("no effects") << 0 << int(DataTypes::MyPhotosTab);
    QTest::newRow("equal to the preset Custom") << 1 << int(DataTypes::DetailsTab);
    QTest::newRow("equal to another preset") << 2 << int(DataTypes::MyPhotosTab);
    QTest::newRow("equal to no preset") << 3 << int(DataTypes::MyPhotosTab);
}

void TestEditMenu::effectEditorTab()
{
    QFETCH(int, effects);
    QFETCH(int, tab);
    Editor editor({PlainPage, PlainPage});
    // The box lies on the second sheet while the first is current. Opening the effect editor
    // therefore has to change the sheet as well, which is checked at the end.
    auto *box = editor.add<ImageItem>(QRectF(10, 10, 50, 50), true, 1);
    // The two pointers below point into this list, so it must stay unchanged for the rest of the
    // test. The first preset that has effects and is not named "Custom" serves as the other one.
    const QList<ImageEffectContainer> presets = ImageEffectFactory::effectContainerList();
    const ImageEffectContainer *custom = nullptr;
    const ImageEffectContainer *another = nullptr;
    for (const ImageEffectContainer &preset : presets) {
        if (preset.name() == QLatin1String("Custom"))
            custom = &preset;
        else if (!another && !preset.effects().isEmpty())
            another = &preset;
    }
    editor.project.suspendUndo();
    if (effects == 1) {
        if (!custom || custom->effects().isEmpty())
            QSKIP("no preset named Custom with effects");
        box->setImageEffects(*custom);
    } else if (effects == 2) {
        QVERIFY(another);
        box->setImageEffects(*another);
    } else if (effects == 3) {
        QVERIFY(another);
        // Takes over the effects of an existing preset under a name of its own. It still counts as
        // equal to no preset, so the same effects alone are not enough for a match.
        ImageEffectContainer container(false, QStringLiteral("Mine"));
        container.setEffects(another->effects());
        box->setImageEffects(container);
    }
    editor.project.resumeUndo();
    // The side bar's pages, with the mode changes reaching the page as they do on the active page.
    editor.page->sideBar()->createPages();
    QObject::connect(editor.scene(), &GraphicsScene::displayModeChanged, editor.page.get(),
                     &DrawingProjectWidget::updateForDisplayMode);
    editor.page->sideBar()->setActiveTab(2);
    Editor::handler()->showEffectEditor(Editor::handler()->actionContext(), box);
    QCOMPARE(editor.project.currentSheet(), editor.sheet(1));
    QCOMPARE(editor.scene()->displayMode(), int(GraphicsScene::EffectMode));
    QCOMPARE(editor.scene()->effectDisplay()->imageItem(), box);
    QCOMPARE(editor.page->sideBar()->currentPage(), editor.page->sideBar()->effectSideBar());
    QCOMPARE(editor.page->sideBar()->activeTab(), tab);
}

void TestEditMenu::undoEntriesFollowTheStack()
{
    // Only the pattern for undo is translated, while the one for redo stays English. The expected
    // undo text below is therefore the marker with the command's text filled in, and the redo text
    // is the plain English pattern.
    mTranslator.map("ActionHandler", "Undo \"%1\"");
    QCoreApplication::installTranslator(&mTranslator);
    Editor editor;
    QAction *undo = Editor::handler()->action(ActionHandler::UndoAction);
    QAction *redo = Editor::handler()->action(ActionHandler::RedoAction);
    QPushButton *undoButton = editor.page->toolBar()->undoButton();
    // Called by hand, because this project is not connected to the controller in the way an opened
    // one is. Each change of the stack in this test needs the call before texts and states are
    // read.
    Editor::handler()->onUndoRedoChanged();
    QCOMPARE(undo->text(), QStringLiteral("Undo"));
    QCOMPARE(redo->text(), QStringLiteral("Redo"));
    QVERIFY(!undo->isEnabled() && !redo->isEnabled());
    QVERIFY(!undoButton->isEnabled());

    Item *a = editor.add<ImageItem>(QRectF(10, 10, 50, 50));
    Item *b = editor.add<ImageItem>(QRectF(70, 10, 50, 50));
    // Unlike in refresh(), undo is not suspended here, so grouping records a command. Its text,
    // "Items grouped", is what the entries and tool tips must show.
    QVERIFY(ItemGroup::groupItems(nullptr, {a, b}));
    Editor::handler()->onUndoRedoChanged();
    const QString expected =
        PairTranslator::marker(QStringLiteral("ActionHandler"), QStringLiteral("Undo \"%1\""))
            .arg(QStringLiteral("Items grouped"));
    QCOMPARE(undo->text(), expected);
    QVERIFY(undo->isEnabled());
    QVERIFY(undoButton->isEnabled());
    QCOMPARE(undoButton->toolTip(), expected);
    QVERIFY(!editor.page->toolBar()->redoButton()->isEnabled());

    // The tool bar's button undoes through the controller while the page is the active one.
    editor.page->activate(nullptr);
    undoButton->click();
    // Creating the boxes recorded nothing, so grouping was the only step and a single undo leads
    // back to index 0.
    QCOMPARE(editor.project.undoStack()->index(), 0);
    Editor::handler()->onUndoRedoChanged();
    QCOMPARE(redo->text(), QStringLiteral("Redo \"Items grouped\""));
    QVERIFY(redo->isEnabled());
    QCOMPARE(editor.page->toolBar()->redoButton()->toolTip(), redo->text());
}

// While a text is being edited, undo and redo work on a stack of their own. The main stack holds
// one step from moving the box, and the undo must leave that step and the position alone, although
// it could be undone as well.
void TestEditMenu::textEditingUsesTheTextStack()
{
    Editor editor;
    auto *box = editor.add<TextItem>(QRectF(10, 10, 180, 60), true);
    box->setPos(QPointF(20, 20));
    QCOMPARE(editor.project.undoStack()->count(), 1);
    editor.scene()->selectItems({box});
    editor.scene()->setEditingItemGraphics(editor.graphicsOf(box), QPointF(0, 0), false);
    QUndoStack *text = editor.project.textEditUndoStack();
    QVERIFY(text);
    // An empty command is enough, since only its text and the index of the stack are checked. The
    // stack takes ownership in push().
    auto *typing = new QUndoCommand(QStringLiteral("typing"));
    text->push(typing);
    Editor::handler()->onUndoRedoChanged();
    QCOMPARE(Editor::handler()->action(ActionHandler::UndoAction)->text(), QStringLiteral("Undo \"typing\""));
    Editor::handler()->onUndo();
    QCOMPARE(text->index(), 0);
    QCOMPARE(editor.project.undoStack()->index(), 1);
    QCOMPARE(box->pos(), QPointF(20, 20));
    Editor::handler()->onUndoRedoChanged();
    QCOMPARE(Editor::handler()->action(ActionHandler::RedoAction)->text(), QStringLiteral("Redo \"typing\""));
    // Once editing ends the main stack is in charge again.
    editor.scene()->onSceneSelectionChanged({});
    Editor::handler()->onUndoRedoChanged();
    // The step for moving the box is still on the main stack, so the undo entry stays enabled
    // after editing ends, but now with the text of that step.
    QVERIFY(Editor::handler()->action(ActionHandler::UndoAction)->text() !=
            QStringLiteral("Undo \"typing\""));
    QVERIFY(Editor::handler()->action(ActionHandler::UndoAction)->isEnabled());
}

void TestEditMenu::effectModeUndoesNothing()
{
    Editor editor;
    auto *box = editor.add<ImageItem>(QRectF(10, 10, 50, 50), true);
    box->setPos(QPointF(30, 30));
    editor.scene()->setDisplayMode(GraphicsScene::EffectMode, true);
    Editor::handler()->onUndoRedoChanged();
    // The entry is enabled because the stack has a step, yet calling undo in effect mode must
    // change nothing. The refusal lies in onUndo() itself, so an enabled entry does not promise
    // that a step will be undone.
    QVERIFY(Editor::handler()->action(ActionHandler::UndoAction)->isEnabled());
    Editor::handler()->onUndo();
    QCOMPARE(editor.project.undoStack()->index(), 1);
    QCOMPARE(box->pos(), QPointF(30, 30));
}

void TestEditMenu::heldPanelDragUndoesNothing_data()
{
    QTest::addColumn<bool>("undo");
    QTest::newRow("undo") << true;
    QTest::newRow("redo") << false;
}

// A panel's slider that is still held holds its steps back until its release, which records the
// drag as one step: an undo or redo in between is refused, as inside an open macro.
void TestEditMenu::heldPanelDragUndoesNothing()
{
    QFETCH(bool, undo);
    Editor editor;
    auto *box = editor.add<ImageItem>(QRectF(10, 10, 50, 50), true);
    // Two recorded moves give both rows something to do. For undo the test stays at index 2 with
    // the box at (35, 30). For redo one step is taken back first, so it starts at index 1 with the
    // box at (30, 30) and one step left to redo.
    box->setPos(QPointF(30, 30));
    box->setPos(QPointF(35, 30));
    QUndoStack *stack = editor.project.undoStack();
    if (!undo)
        stack->undo();
    const int index = stack->index();
    const QPointF before = box->pos();
    // From here until endGroupedChange() the changes to the box are gathered and not recorded one
    // by one. The box does move at once, but the stack stays still, so an undo now would work on a
    // state the stack knows nothing about.
    PropertyObserver::beginGroupedChange(box, QStringLiteral("item moved"), nullptr, nullptr);
    box->setPos(QPointF(60, 60));
    undo ? Editor::handler()->onUndo() : Editor::handler()->onRedo();
    QCOMPARE(stack->index(), index);
    QCOMPARE(box->pos(), QPointF(60, 60));
    // Released, the drag is one step, and the undo takes it back.
    PropertyObserver::endGroupedChange(box);
    // The drag becomes one step on top of the current index and replaces any steps that were still
    // to be redone. For undo, index and count go from 2 to 3; for redo, both end at 2, so the
    // undone move can no longer be redone.
    QCOMPARE(stack->index(), index + 1);
    QCOMPARE(stack->count(), index + 1);
    Editor::handler()->onUndo();
    QCOMPARE(box->pos(), before);
}

void TestEditMenu::largeStepsShowTheOverlayFirst_data()
{
    QTest::addColumn<int>("children");
    QTest::addColumn<bool>("overlay");
    // The two rows sit on either side of the limit: with 199 children the step runs at once, and
    // from 200 on the overlay is shown first.
    QTest::newRow("199 children") << 199 << false;
    QTest::newRow("200 children") << 200 << true;
}

void TestEditMenu::largeStepsShowTheOverlayFirst()
{
    QFETCH(int, children);
    QFETCH(bool, overlay);
    Editor editor;
    Item *box = editor.add<ImageItem>(QRectF(10, 10, 50, 50), true);
    // A small step first: an undo asked for while the long one waits must not undo it.
    box->setPos(QPointF(5, 10));
    pushMoveMacro(editor.project, box, children);
    QCOMPARE(ActionHandler::undoCommandChildCount(editor.project.undoStack(), true), children);
    // The three signals write into one list, so the checks can compare their order and not just
    // their number. "index" marks the moment when the stack has really moved.
    QStringList signalsSeen;
    connect(&editor.project, &RootPropertyObserver::undoRedoChanged, this,
            [&] { signalsSeen.append(QStringLiteral("index")); });
    // As the controller connects the active project.
    connect(&editor.project, SIGNAL(undoRedoChanged()), DocumentManager::instance(),
            SLOT(onUndoRedoChanged()));
    connect(&editor.project, &Project::longRunningProcessStarted, this,
            [&](const QString &text) { signalsSeen.append(QStringLiteral("started ") + text); });
    connect(&editor.project, &Project::longRunningProcessFinished, this,
            [&] { signalsSeen.append(QStringLiteral("finished")); });

    Editor::handler()->onUndo();
    if (!overlay) {
        // A small step is finished when onUndo() returns. The end signal is sent even though no
        // start was announced, so receivers must accept an end without a start.
        QCOMPARE(box->pos(), QPointF(5, 10));
        QCOMPARE(signalsSeen, (QStringList{"index", "finished"}));
        QVERIFY(!editor.page->isShowingLongRunningProcess());
        return;
    }
    // The step waits for the overlay's turn of the event loop; a second undo meanwhile is dropped.
    QCOMPARE(box->pos(), QPointF(5 + children, 10));
    QCOMPARE(signalsSeen, QStringList{QStringLiteral("started Please be patient...")});
    // This second request has to be dropped and not queued. The stack holds the small move and the
    // macro, so a queued request would take the index to 0 and undo the small move as well.
    Editor::handler()->onUndo();
    QVERIFY(QTest::qWaitFor([&] { return editor.project.undoStack()->index() == 1; }, 2000));
    QTRY_VERIFY(!editor.page->isShowingLongRunningProcess());
    QCOMPARE(signalsSeen, (QStringList{QStringLiteral("started Please be patient..."), "index", "finished"}));
    // Gives a request that was wrongly kept the time to run before index and position are checked
    // again. Without this pause, the test could end before the fault shows.
    QTest::qWait(20);
    QCOMPARE(editor.project.undoStack()->index(), 1);
    QCOMPARE(box->pos(), QPointF(5, 10));
    QCOMPARE(editor.project.undoStack()->count(), 2);
    QVERIFY(editor.page->isEnabled());
}

void TestEditMenu::largeStepStaysOnTheGuiThread()
{
    Editor editor;
    Item *box = editor.add<ImageItem>(QRectF(10, 10, 50, 50), true);
    QList<QThread *> threads;
    // With 500 steps and the note added to them, the macro is well above the limit of 200, so both
    // undo and redo take the delayed way with the overlay.
    pushMoveMacro(editor.project, box, 500, &threads);
    connect(&editor.project, SIGNAL(undoRedoChanged()), DocumentManager::instance(),
            SLOT(onUndoRedoChanged()));
    QSignalSpy started(&editor.project, &Project::longRunningProcessStarted);
    QSignalSpy finished(&editor.project, &Project::longRunningProcessFinished);
    Editor::handler()->onUndo();
    // The redo may be asked for only when the undo has finished, because a request made while a
    // long step is waiting is dropped. The wait also runs the event loop that the delayed step
    // needs.
    QVERIFY(QTest::qWaitFor([&] { return editor.project.undoStack()->index() == 0; }, 2000));
    Editor::handler()->onRedo();
    QVERIFY(QTest::qWaitFor([&] { return editor.project.undoStack()->index() == 1; }, 2000));
    QCOMPARE(started.size(), 2);
    QCOMPARE(finished.size(), 2);
    // Undo and redo cancel each other out, so the box is back at 10 + 500 = 510. The note was run
    // once in each direction, which gives two threads, and both must be the application's own: the
    // items and graphics changed by such a step belong to it.
    QCOMPARE(box->pos(), QPointF(510, 10));
    QCOMPARE(threads.size(), 2);
    for (QThread *thread : std::as_const(threads))
        QCOMPARE(thread, QCoreApplication::instance()->thread());
}

// The test class is declared in a source file and not in a header, so the generated .moc file has
// to be included below. Without it the meta-object code of the class would be missing and the
// program would not link.
VELMORA_TEST_MAIN(TestEditMenu)
#include "tst_editmenu.moc"
