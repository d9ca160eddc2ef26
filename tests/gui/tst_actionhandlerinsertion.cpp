// The edit command handler on a real editor page: the action context without an editor, the
// command pattern's macro and analytics rules, the placement flag, the sheet insertion index, the
// undo child count, the target sheet, the placement of new boxes, the embossing rules, the add
// commands, the sticker and spine commands, the typed searches and the emoji matcher.
#include "DialogResponder.h"
#include "LogCapture.h"
#include "PairTranslator.h"
#include "ProductFixture.h"
#include "TestMain.h"

#include "core/ApplicationConstants.h"
#include "core/DbFile.h"
#include "core/UserDefault.h"
#include "graphics/DrawingView.h"
#include "graphics/GraphicsScene.h"
#include "graphics/OverviewDisplayGraphics.h"
#include "graphics/PreviewSheetGraphics.h"
#include "graphics/SheetGraphics.h"
#include "graphics/SheetOrbit.h"
#include "gui/ActionHandler.h"
#include "gui/DocumentManager.h"
#include "gui/DrawingProjectWidget.h"
#include "model/AttributeValue.h"
#include "model/DefaultTextItemStyle.h"
#include "model/DoublePageSheet.h"
#include "model/EmbossingTextItem.h"
#include "model/ImageItem.h"
#include "model/ItemCollectors.h"
#include "model/ItemGroup.h"
#include "model/Layer.h"
#include "model/LineItem.h"
#include "model/MaterialCoverSheet.h"
#include "model/PosterSheet.h"
#include "model/Project.h"
#include "model/SpineTextItem.h"
#include "model/StickerItem.h"
#include "model/TextItem.h"
#include "model/ThemePack.h"
#include "services/GoogleAnalyticsManager.h"
#include "util/ApplicationClipboard.h"
#include "util/ImageManager.h"
#include "ProjectSheets.h"

#include <QBuffer>
#include <QClipboard>
#include <QFile>
#include <QGuiApplication>
#include <QLineF>
#include <QTemporaryDir>
#include <QTransform>
#include <QUndoStack>

#include <cmath>
#include <limits>
#include <memory>
#include <utility>

using namespace velmora::test;

namespace {

// The sink installed by init() receives four arguments and keeps two of them here. The tests
// compare the category and the action; what comes in the other two is dropped.
struct Event
{
    AnalyticsCategory category;
    QString action;
};

// Chooses the sheets Editor builds. With MaterialCover the cover takes index 0 and the ordinary
// pages follow from index 1, so tests address the cover as sheet(0) and its page as sheet(1). The
// data tables carry these values as int and the tests cast them back.
enum PageKind
{
    PlainPage,
    PosterPage,
    MaterialCover,
    DoublePages,
};

// A project of A4 pages (or a poster, or a material cover followed by a page) with a 4 x 4
// magnetic grid, shown in an editor page that is the controller's active editor.
struct Editor
{
    // Builds the whole chain from product to sheets to editor page, in that order, because the
    // page is made from a project that already has its sheets and a current one. At the end the
    // page becomes the active editor, so of two Editor objects the one built last receives the
    // handler's commands.
    explicit Editor(PageKind kind = PlainPage, int pages = 1, const QString &maxBoxCount = QString(),
                    bool withFile = false)
    {
        // A project file, for photos registered into the project.
        QString error;
        // Without a file the setup still goes on and a warning is left in the log. A test that
        // relies on registered photos then fails at its own checks.
        if (withFile && !project.createFile(error))
            qWarning() << "no project file:" << error;
        // Editor owns the product and the project gets the bare pointer, so the product has to
        // live until the destructor has detached it.
        product = makeProductOfKind(1);
        project.setProduct(product.get());
        // The sheets, the grid and the attributes below are set with undo suspended. Tests compare
        // the undo count with exact numbers such as 0 or 1, and a setup step on the stack would
        // shift them all.
        project.suspendUndo();
        velmora::test::discardSheets(project);
        if (kind == MaterialCover) {
            auto *cover = new MaterialCoverSheet;
            // The inner rectangle leaves 10 on each side of the cover: 430 - 2 * 10 = 410 wide and
            // 310 - 2 * 10 = 290 high.
            cover->initializeCover(QSizeF(430, 310), QRectF(10, 10, 410, 290), 5.0);
            project.addSheet(cover);
        }
        for (int i = 0; i < pages; ++i) {
            Sheet *sheet = nullptr;
            if (kind == DoublePages) {
                sheet = new DoublePageSheet;
                // Two A4 pages side by side: 2 * 210 = 420 wide at the same height of 297.
                sheet->initialize(Sheet::DoublePage, QSizeF(420, 297), QRectF(0, 0, 420, 297));
            } else {
                sheet = kind == PosterPage ? new PosterSheet : new Sheet;
                sheet->initialize(kind == PosterPage ? Sheet::Poster : Sheet::FirstPage, QSizeF(210, 297),
                                  QRectF(0, 0, 210, 297));
            }
            project.addSheet(sheet);
        }
        // The grid has 8 columns and 8 rows, a gap of 5 and a margin of 10 on every side. It is
        // set for both values of the flag, so a lookup with either value finds the same grid. The
        // free cell scenario in placement() counts on these columns.
        MagneticGridDefinition grid;
        grid.top = grid.left = grid.right = grid.bottom = 10;
        grid.gap = 5;
        grid.columns = 8;
        grid.rows = 8;
        project.setMagnetDefinition(grid, false);
        project.setMagnetDefinition(grid, true);
        // The test is for a null string, not an empty one: the default argument leaves the
        // attribute unset, which embossingRules() uses for its row with a limit of 0.
        if (!maxBoxCount.isNull()) {
            project.setAttributeValue(ProductAttribute::embossingBox,
                                      AttributeValue(ProductAttribute::embossingBox,
                                                     {{AttributeValueKeys::maxboxcount, maxBoxCount}}));
        }
        // Needs at least one sheet, since constFirst() must not be called on an empty list. A kind
        // other than MaterialCover therefore must not be combined with 0 pages.
        project.setCurrentSheet(project.sheets().constFirst());
        project.resumeUndo();
        project.connectToRoot();
        page = std::make_unique<DrawingProjectWidget>(&project);
        page->resize(900, 700);
        // The view lays its layers out once it has been shown with its size.
        page->show();
        exposed = QTest::qWaitForWindowExposed(page.get());
        // The handler finds its editor through this widget. Before this call a command would run
        // as if no editor were open, or on the editor that was active before.
        DocumentManager::instance()->setActiveProjectWidgetForTesting(page.get());
    }
    // Takes things down in the reverse order of their use. The manager lets go of the page before
    // it is deleted, the page goes before the project it was built on, and the project drops the
    // product pointer before the product itself is freed.
    ~Editor()
    {
        DocumentManager::instance()->setActiveProjectWidgetForTesting(nullptr);
        page.reset();
        project.setProduct(nullptr);
    }
    // The handler belongs to the one document manager, so every Editor returns the same object.
    // Which project a command changes depends on the active widget, not on the Editor it was asked
    // through.
    ActionHandler *handler() const { return DocumentManager::instance()->actionHandler(); }
    GraphicsScene *scene() const { return page->graphicsScene(); }
    DrawingView *view() const { return page->drawingView(); }
    // An index outside the list gives a null pointer, because value() returns a default there.
    // content() uses the result unchecked and so needs a valid index.
    Sheet *sheet(int index = 0) const { return project.sheets().value(index); }
    // Lists the direct children of the content layer and does not descend into groups. Tests take
    // the last entry as the item added most recently.
    QList<Item *> content(int index = 0) const { return sheet(index)->contentLayer()->items(); }
    // Forced: the view's first transition may still hold the application's animating flag.
    void showSheet(int index = 0)
    {
        // The sheet has to be current before the display mode changes, and the relayout comes last
        // so that scenePosOf() maps through the final geometry.
        project.setCurrentSheet(sheet(index));
        scene()->setDisplayMode(GraphicsScene::SingleSheetMode, true);
        view()->relayout(true);
    }
    void showOverview()
    {
        scene()->setDisplayMode(GraphicsScene::OverviewMode, true);
        view()->relayout(true);
    }
    // Selects the overview tiles of the sheets.
    void selectTiles(const QList<int> &indexes)
    {
        scene()->clearSelection();
        for (PreviewSheetGraphics *tile : scene()->overviewDisplay()->previewSheets()) {
            // Qt turns setSelected(true) into no selection on an item without this flag, so the
            // flag must be set before the next call.
            tile->setFlag(QGraphicsItem::ItemIsSelectable);
            tile->setSelected(indexes.contains(tile->index()));
        }
    }
    // Places an item directly in the content layer, past the handler. No placement rule moves it,
    // no embossing rule refuses it and no undo step is recorded, which makes it fit for preparing
    // what a test expects to be there already. The rectangle is in sheet coordinates, and the
    // layer keeps the item.
    template <class T> T *add(const QRectF &rect, int index = 0)
    {
        auto *item = new T;
        item->initialize(rect.topLeft(), rect.size());
        project.suspendUndo();
        sheet(index)->contentLayer()->addItem(item);
        project.resumeUndo();
        item->connectToRoot();
        return item;
    }
    // Turns a point on a sheet into the scene position that the handler's context position and the
    // sticker drop expect. The result holds for the current layout, so call it after showSheet()
    // and not before a change of mode or zoom.
    QPointF scenePosOf(int index, const QPointF &sheetPoint)
    {
        SheetOrbit *orbit = scene()->sheetOrbit(sheet(index));
        return orbit->sheetGraphics()->mapToScene(sheetPoint);
    }

    // Declared before the project so that it is destroyed after it; members are destroyed from
    // last to first, hence page, project, product.
    std::unique_ptr<Product> product;
    Project project;
    std::unique_ptr<DrawingProjectWidget> page;
    bool exposed = false;
};

// Gives the positions in list order, so a comparison with an expected list checks the order of
// insertion as well as the places.
QList<QPointF> positionsOf(const QList<Item *> &items)
{
    QList<QPointF> positions;
    for (const Item *item : items)
        positions.append(item->pos());
    return positions;
}

// Returns an item without a parent. The caller owns it until it is handed to a layer or to
// insertItems(), which either keeps it or deletes it when a rule refuses it.
EmbossingTextItem *newEmbossing(bool onSpine)
{
    auto *item = new EmbossingTextItem;
    item->initialize(QPointF(20, 20), QSizeF(60, 15));
    item->setIsOnSpine(onSpine);
    return item;
}

} // namespace

// Qt Test runs init() and cleanup() around every data row, and a function ending in _data fills
// the rows of the test with the same name. Each test that needs an editor builds its own, but the
// document manager, its handler and the clipboard are shared by the whole run, so state left in
// them reaches the next test.
class TestActionHandlerInsertion : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();
    void withoutEditorNothingChanges_data();
    void withoutEditorNothingChanges();
    void lineToolWithoutEditorDeletesTheLine();
    void drawnLineBecomesOneBox_data();
    void drawnLineBecomesOneBox();
    void categoryFollowsTheOrigin_data();
    void categoryFollowsTheOrigin();
    void macroOnTheContextsProject();
    void placementFlagIsKeptByNestedCalls();
    void sheetInsertIndex_data();
    void sheetInsertIndex();
    void undoCommandChildCount_data();
    void undoCommandChildCount();
    void targetSheet_data();
    void targetSheet();
    void placement_data();
    void placement();
    void contextPlacementKeepsTheLayout();
    void embossingRules_data();
    void embossingRules();
    void pastedSpineEmbossingTakesTheSpine_data();
    void pastedSpineEmbossingTakesTheSpine();
    void embossingLimitFromOddCounts_data();
    void embossingLimitFromOddCounts();
    void undoTextsLogAndSelection_data();
    void undoTextsLogAndSelection();
    void overviewAddKeepsTheSelection();
    void heldTextStyleGoesToPlainTextBoxesOnly_data();
    void heldTextStyleGoesToPlainTextBoxesOnly();
    void defaultTextSizeUnlessDesignStyle();
    void stickerDrop_data();
    void stickerDrop();
    void spineEmbossingAddedOnce();
    void spineEventAlsoOnAnOrdinaryPage();
    void badEntriesAreDroppedOrRefused();
    void nonFiniteGeometryStaysFinite();
    void thousandPastedItemsAreOneStep();
    void typedSheetSearches_data();
    void typedSheetSearches();
    void selectionSearchesSkipDeletedObjects();
    void emojiExpression_data();
    void emojiExpression();
    void unreadableEmojiResource();

private:
    // Filled by the sink while a test runs and emptied by init(), so the counts refer to one data
    // row.
    QList<Event> mEvents;
    // Must outlive its installation: init() installs it and cleanup() removes it again.
    PairTranslator mTranslator;
};

// The event checks need analytics switched on. With it off, a count of 0 would say nothing about
// the rule under test.
void TestActionHandlerInsertion::initTestCase()
{
    UserDefault::setGoogleAnalyticsAllowed(true);
    QVERIFY(GoogleAnalyticsManager::instance()->isEnabled());
}

void TestActionHandlerInsertion::init()
{
    mEvents.clear();
    // The sink captures this object, which is why cleanup() replaces it with an empty one before
    // the object can go away.
    GoogleAnalyticsManager::setEventSinkForTesting(
        [this](AnalyticsCategory category, const QString &action, const QString &, int) {
            mEvents.append({category, action});
        });
    // The undo text checks compare with the markers of these three texts. A further text checked
    // by its marker has to be mapped here too; the embossing limit message is not mapped and is
    // compared in its source wording.
    for (const char *text : {"item added", "%1 items added", "Spine Embossing added"})
        mTranslator.map("ActionHandler", text);
    QCoreApplication::installTranslator(&mTranslator);
}

// Runs after a failed check as well, since a failing QCOMPARE or QVERIFY returns from the test
// function before its own last lines. Everything shared that a test may have switched is put back
// here.
void TestActionHandlerInsertion::cleanup()
{
    // A failed check may leave a taken placement flag behind.
    ActionHandler *handler = DocumentManager::instance()->actionHandler();
    // Passing true clears the flag no matter which caller took it. In the tests themselves the
    // value returned by beginContextPos() is passed instead.
    if (handler->isContextPosActive())
        handler->endContextPos(true);
    QCoreApplication::removeTranslator(&mTranslator);
    GoogleAnalyticsManager::setEventSinkForTesting({});
    setThemePackDesignerModeForTesting(std::nullopt);
}

// Five commands, each with no active widget and with a widget that is no editor page, give ten
// rows. An empty event name means that the command must not send one.
void TestActionHandlerInsertion::withoutEditorNothingChanges_data()
{
    QTest::addColumn<QByteArray>("slot");
    QTest::addColumn<QString>("event");
    QTest::addColumn<bool>("otherWidget");
    const QList<QPair<QByteArray, QString>> commands{{"onAddTextItem", "AddTextItem"},
                                                     {"onAddImageItem", "AddImageItem"},
                                                     {"onAddLineItem", "AddLineItem"},
                                                     {"onAddEmbossingTextItem", "onAddEmbossingTextItem"},
                                                     {"onAddEmbossingSpineTextItem", QString()}};
    for (const auto &[slot, event] : commands) {
        QTest::addRow("%s, no project", slot.constData()) << slot << event << false;
        QTest::addRow("%s, no editor page", slot.constData()) << slot << event << true;
    }
}

// The editor exists and shows a sheet but is not the active widget, so a command that reached it
// by some other way would show up in its content or on its undo stack. Both the cover and the page
// are checked.
void TestActionHandlerInsertion::withoutEditorNothingChanges()
{
    QFETCH(QByteArray, slot);
    QFETCH(QString, event);
    QFETCH(bool, otherWidget);
    Editor editor(MaterialCover, 1, QStringLiteral("2"));
    editor.showSheet(1);
    QWidget other;
    DocumentManager::instance()->setActiveProjectWidgetForTesting(otherWidget ? &other : nullptr);
    ActionHandler *handler = editor.handler();
    QVERIFY(!handler->actionContext().editorWidget);
    // The slot is called by its name, so a renamed slot makes invokeMethod() return false and the
    // row fails instead of testing nothing.
    QVERIFY(QMetaObject::invokeMethod(handler, slot.constData()));
    QCOMPARE(editor.project.undoStack()->count(), 0);
    QVERIFY(editor.content(0).isEmpty());
    QVERIFY(editor.content(1).isEmpty());
    // The four commands with an event name report the call although nothing is inserted. The spine
    // command is the exception and reports nothing without an editor.
    QCOMPARE(mEvents.size(), event.isEmpty() ? 0 : 1);
    if (!event.isEmpty()) {
        QCOMPARE(mEvents.constFirst().category, AnalyticsCategory::App);
        QCOMPARE(mEvents.constFirst().action, event);
    }
}

void TestActionHandlerInsertion::lineToolWithoutEditorDeletesTheLine()
{
    // The line is given away to the handler, which declines it without an editor: it must not
    // stay behind (a leak checker sees it otherwise).
    DocumentManager::instance()->setActiveProjectWidgetForTesting(nullptr);
    // The manager announces the line whether or not an editor is there. Declining it is the
    // handler's part, so the signal is expected once here.
    QSignalSpy announced(DocumentManager::instance(), &DocumentManager::lineItemRequested);
    DocumentManager::instance()->addLineItem(QPointF(10, 10), QPointF(60, 40));
    QCOMPARE(announced.size(), 1);

    // With an editor the line box lands on the current sheet: as long as the line, 20 high.
    Editor editor;
    editor.showSheet();
    // The line tool names no point: the sheet under the stored position takes the line.
    editor.handler()->setContextScenePos(editor.scenePosOf(0, QPointF(30, 10)));
    DocumentManager::instance()->addLineItem(QPointF(10, 10), QPointF(60, 10));
    QCOMPARE(editor.content().size(), 1);
    auto *line = qobject_cast<LineItem *>(editor.content().constFirst());
    QVERIFY(line);
    // From (10, 10) to (60, 10) the line is 50 long. The box is 20 high with the line through its
    // middle, so its top lies at 10 - 20 / 2 = 0.
    QCOMPARE(line->size(), QSizeF(50, 20));
    QCOMPARE(line->pos(), QPointF(10, 0));
}

// The rows give the two ends as drawn and the box they must become. "right to left" expects the
// same box as "left to right", with rotation 0 and not 180, because the ends are ordered by x
// first.
void TestActionHandlerInsertion::drawnLineBecomesOneBox_data()
{
    QTest::addColumn<QPointF>("a");
    QTest::addColumn<QPointF>("b");
    // The box: its length, position and rotation; the drawn ends are checked on the box itself.
    QTest::addColumn<double>("length");
    QTest::addColumn<QPointF>("pos");
    QTest::addColumn<double>("rotation");
    QTest::newRow("left to right") << QPointF(10, 50) << QPointF(90, 50) << 80.0 << QPointF(10, 40) << 0.0;
    QTest::newRow("right to left") << QPointF(90, 50) << QPointF(10, 50) << 80.0 << QPointF(10, 40) << 0.0;
    // The line runs straight down, so its angle is 270 and angleTo() the horizontal gives 90.
    // Turned by 90 about (20, 10), the left edge's middle (0, 10) goes to (-10, 0) and lands on
    // (10, 10), the first end; (50, 10) lands on (10, 60), the second.
    QTest::newRow("vertical, a first")
        << QPointF(10, 10) << QPointF(10, 60) << 50.0 << QPointF(20, 10)
        << QLineF(QPointF(10, 10), QPointF(10, 60)).angleTo(QLineF(QPointF(10, 10), QPointF(60, 10)));
    // A triangle of 30, 40 and 50, so the length is exact. The empty position means it is not
    // compared; the check of the two ends fixes it anyway, at (8, -6), since the turned offset (0,
    // 10) becomes (-8, 6).
    QTest::newRow("slanted")
        << QPointF(0, 0) << QPointF(30, 40) << 50.0 << QPointF()
        << QLineF(QPointF(0, 0), QPointF(30, 40)).angleTo(QLineF(QPointF(0, 0), QPointF(50, 0)));
    // Both ends are equal, so the length is 0, yet a box is still inserted, with its middle height
    // at y 40.
    QTest::newRow("a point") << QPointF(40, 40) << QPointF(40, 40) << 0.0 << QPointF(40, 30) << 0.0;
    // 9000 + 5000 = 14000: neither the length nor the position is cut to the sheet.
    QTest::newRow("far outside the sheet")
        << QPointF(-5000, 20) << QPointF(9000, 20) << 14000.0 << QPointF(-5000, 10) << 0.0;
}

void TestActionHandlerInsertion::drawnLineBecomesOneBox()
{
    QFETCH(QPointF, a);
    QFETCH(QPointF, b);
    QFETCH(double, length);
    QFETCH(QPointF, pos);
    QFETCH(double, rotation);
    Editor editor;
    editor.showSheet();
    // The line command looks for its sheet under the stored scene position, so one on the sheet is
    // set first. The point has no influence on the box, whose position follows from the drawn
    // ends.
    editor.handler()->setContextScenePos(editor.scenePosOf(0, QPointF(30, 10)));
    const int steps = editor.project.undoStack()->count();
    DocumentManager::instance()->addLineItem(a, b);
    QCOMPARE(editor.content().size(), 1);
    auto *line = qobject_cast<LineItem *>(editor.content().constFirst());
    QVERIFY(line);
    QCOMPARE(line->size(), QSizeF(length, 20));
    QVERIFY2(qAbs(line->rotation() - rotation) < 1e-9, qPrintable(QString::number(line->rotation())));
    // QPointF::isNull() is true for (0, 0), so a row cannot ask for exactly that position through
    // this column.
    if (!pos.isNull())
        QCOMPARE(line->pos(), pos);
    // The origin the box turned about is given back.
    LineItem fresh;
    fresh.initialize(QPointF(), QSizeF(10, 20));
    QCOMPARE(line->rotationOrigin(), fresh.rotationOrigin());
    // The box runs along the drawn line: the middles of its left and right edges are its ends.
    QTransform placement;
    // With the translation first, a mapped point is turned about the top left corner of the box
    // and then moved to the box's place. The other order would turn the place as well.
    placement.translate(line->pos().x(), line->pos().y());
    placement.rotate(line->rotation());
    // With equal x the first end counts as the left one, in both lines alike, so a vertical line
    // keeps its drawn direction.
    const QPointF left = a.x() <= b.x() ? a : b;
    const QPointF right = a.x() <= b.x() ? b : a;
    const QPointF start = placement.map(QPointF(0, 10));
    const QPointF end = placement.map(QPointF(length, 10));
    QVERIFY2(QLineF(start, left).length() < 1e-6, qPrintable(QStringLiteral("%1 %2").arg(start.x()).arg(start.y())));
    QVERIFY2(QLineF(end, right).length() < 1e-6, qPrintable(QStringLiteral("%1 %2").arg(end.x()).arg(end.y())));
    // One undo step takes the box away again.
    QCOMPARE(editor.project.undoStack()->count(), steps + 1);
    editor.project.undoStack()->undo();
    QVERIFY(editor.content().isEmpty());

    // Ends that are not finite insert nothing.
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    // Each pair spoils one end and keeps the other valid, the first with NaN and the second with
    // infinity. The undo above has emptied the sheet, so any box found here comes from these
    // calls.
    for (const auto &[p, q] : {std::pair{QPointF(nan, 0), b}, std::pair{a, QPointF(0, inf)}}) {
        DocumentManager::instance()->addLineItem(p, q);
        QVERIFY(editor.content().isEmpty());
    }
}

// Mode 0 is the overview, 1 the single sheet and 2 the effects view. From the side bar the mode
// makes no difference; from the context menu it picks the category, and in the effects view no
// event is sent. The -1 there is not compared.
void TestActionHandlerInsertion::categoryFollowsTheOrigin_data()
{
    QTest::addColumn<int>("mode");
    QTest::addColumn<bool>("fromContextMenu");
    QTest::addColumn<bool>("sent");
    QTest::addColumn<int>("category");
    const int sideBar = int(AnalyticsCategory::SideBar);
    QTest::newRow("side bar, overview") << 0 << false << true << sideBar;
    QTest::newRow("side bar, single sheet") << 1 << false << true << sideBar;
    QTest::newRow("side bar, effects") << 2 << false << true << sideBar;
    QTest::newRow("context menu, single sheet") << 1 << true << true << int(AnalyticsCategory::Detailview);
    QTest::newRow("context menu, overview") << 0 << true << true << int(AnalyticsCategory::Overview);
    QTest::newRow("context menu, effects") << 2 << true << false << -1;
}

void TestActionHandlerInsertion::categoryFollowsTheOrigin()
{
    QFETCH(int, mode);
    QFETCH(bool, fromContextMenu);
    QFETCH(bool, sent);
    QFETCH(int, category);
    Editor editor;
    editor.scene()->setDisplayMode(mode, true);
    const EditorSelectionState context = editor.handler()->actionContext();
    // Starts with a category that no row expects, so a call that reports success without writing
    // its result fails the comparison.
    AnalyticsCategory chosen = AnalyticsCategory::App;
    QCOMPARE(ActionHandler::commandCategory(context, fromContextMenu, &chosen), sent);
    if (sent)
        QCOMPARE(int(chosen), category);
}

// Both editors share the handler, so the two undo stacks show where the command went. A macro left
// open would also be noticed: its text, count and index are read right after the command.
void TestActionHandlerInsertion::macroOnTheContextsProject()
{
    Editor editor;
    Editor second;
    // The second editor is active: the command's macro goes to its project, closed on return.
    editor.showSheet();
    second.showSheet();
    second.handler()->onAddTextItem();
    QCOMPARE(editor.project.undoStack()->count(), 0);
    QCOMPARE(second.project.undoStack()->count(), 1);
    QCOMPARE(second.project.undoStack()->text(0), PairTranslator::marker("ActionHandler", "item added"));
    QCOMPARE(second.project.undoStack()->index(), 1);
    // Undo takes the whole step back.
    second.project.undoStack()->undo();
    QVERIFY(second.content().isEmpty());

    // A command without target opens no macro.
    second.showOverview();
    second.selectTiles({});
    second.handler()->onAddImageItem();
    // The undone text step is still on the stack. Opening a macro would throw it away and put a
    // new entry in its place, so the count would stay at 1 and only the index, 1 instead of 0,
    // would give it away. Both are needed.
    QCOMPARE(second.project.undoStack()->count(), 1);
    QCOMPARE(second.project.undoStack()->index(), 0);
}

// beginContextPos() tells its caller whether it was the one to set the flag, and endContextPos()
// clears it for that caller alone. The sticker command inside takes part in the same rule: nested
// in an open menu it must leave the flag set, and called alone it must clear it.
void TestActionHandlerInsertion::placementFlagIsKeptByNestedCalls()
{
    Editor editor;
    editor.showSheet();
    ActionHandler *handler = editor.handler();
    QVERIFY(!handler->isContextPosActive());
    // An open context menu holds the flag; the sticker placed meanwhile leaves it set.
    const bool menuSet = handler->beginContextPos();
    QVERIFY(menuSet);
    const QPointF drop = editor.scenePosOf(0, QPointF(100, 100));
    handler->onAddSticker(QStringLiteral("missing"), nullptr, drop);
    QVERIFY(handler->isContextPosActive());
    QCOMPARE(handler->contextScenePos(), drop);
    handler->endContextPos(menuSet);
    QVERIFY(!handler->isContextPosActive());
    // The stored position stays afterwards; a placement alone sets and clears the flag.
    QCOMPARE(handler->contextScenePos(), drop);
    handler->onAddSticker(QStringLiteral("missing"), nullptr, drop);
    QVERIFY(!handler->isContextPosActive());
    // Both calls have added a box although the picture name is unknown and no pack is given.
    QCOMPARE(editor.content().size(), 2);
}

// Each row combines the possible sources of an insert position: the context position, the selected
// tiles and the insertable range of the project. The product and the designer mode decide whether
// the result is limited to that range.
void TestActionHandlerInsertion::sheetInsertIndex_data()
{
    QTest::addColumn<bool>("withProduct");
    QTest::addColumn<QList<int>>("selected");
    QTest::addColumn<int>("contextTile");
    QTest::addColumn<bool>("designer");
    QTest::addColumn<int>("expected");
    // Context tile: -1 no context position, -2 a position off every tile, k the left edge of
    // tile k. Expected: -2 stands for the end of the insertable range, -3 for its first place,
    // -4 for the overview's drop index at the context position.
    QTest::newRow("nothing selected: range end") << true << QList<int>{} << -1 << false << -2;
    // The last selected index is 1, so the new sheet goes to 1 + 1 = 2.
    QTest::newRow("behind the last selected sheet") << true << QList<int>{0, 1} << -1 << false << 2;
    QTest::newRow("context position off every tile") << true << QList<int>{0} << -2 << false << -4;
    QTest::newRow("context position at the third tile") << true << QList<int>{0} << 2 << false << -4;
    QTest::newRow("no sheet may be added: first place") << false << QList<int>{} << -1 << false << -3;
    QTest::newRow("designer mode keeps -1") << false << QList<int>{} << -1 << true << -1;
}

// The expected value is worked out from the live project, because the range depends on the product
// and the drop index on the layout. The codes are resolved first and the result is then limited to
// the range, in the same order for every row.
void TestActionHandlerInsertion::sheetInsertIndex()
{
    QFETCH(bool, withProduct);
    QFETCH(QList<int>, selected);
    QFETCH(int, contextTile);
    QFETCH(bool, designer);
    QFETCH(int, expected);
    // Set before the editor is built, so that the project is set up in the mode under test;
    // cleanup() takes it back.
    setThemePackDesignerModeForTesting(designer);
    // Eight double pages make the sixteen pages the product starts with.
    Editor editor(DoublePages, 8);
    // Taking the product away after the setup leaves a project to which no sheet may be added, as
    // the rows with withProduct false need it.
    if (!withProduct)
        editor.project.setProduct(nullptr);
    editor.showOverview();
    editor.selectTiles(selected);
    ActionHandler *handler = editor.handler();
    const bool contextPos = contextTile != -1;
    QPointF position(-5000, -5000);
    if (contextTile >= 0) {
        const QRectF tile =
            editor.scene()->overviewDisplay()->previewSheetForIndex(contextTile)->sceneBoundingRect();
        // One unit inside the left edge at half height: the point is on the tile but in its front
        // part, so the drop index is the tile's own, 2 for the third tile, and not the one behind
        // it.
        position = QPointF(tile.left() + 1, tile.center().y());
    }
    // Without a context position beginContextPos() is not called at all and setHere is false, so
    // the endContextPos() at the end has nothing to clear.
    const bool setHere = contextPos && handler->beginContextPos();
    if (contextPos)
        handler->setContextScenePos(position);
    // Taken after the tiles are selected and the position is stored, so that it describes the
    // final state.
    const EditorSelectionState context = handler->actionContext();
    const auto [first, last] = editor.project.insertableSheetRange();
    if (expected == -2)
        expected = last;
    if (expected == -3)
        expected = first;
    if (expected == -4) {
        expected = context.overviewLayer->dropIndexAt(context.overviewLayer->mapFromScene(position));
        // Past every tile the sheets go behind the last one; at a tile's left edge before it.
        QCOMPARE(expected, contextTile >= 0 ? contextTile : int(editor.project.sheets().size()));
    }
    // The lower bound is applied last and wins when the range is empty. If last is smaller than
    // first, std::min() gives at most last and std::max() lifts it to first, which is the "first
    // place" row. In designer mode the -1 passes unlimited.
    if (!designer)
        expected = std::max(first, std::min(last, expected));
    QCOMPARE(handler->sheetInsertIndex(context), expected);
    handler->endContextPos(setHere);
}

// The number refers to the command that the next undo or redo would run. Zero stands both for no
// such command and for a command without children.
void TestActionHandlerInsertion::undoCommandChildCount_data()
{
    QTest::addColumn<int>("macroChildren");
    QTest::addColumn<bool>("plain");
    QTest::addColumn<bool>("undoFirst");
    QTest::addColumn<bool>("forUndo");
    QTest::addColumn<int>("expected");
    QTest::newRow("empty stack, undo") << 0 << false << false << true << 0;
    QTest::newRow("empty stack, redo") << 0 << false << false << false << 0;
    QTest::newRow("nothing to redo") << 3 << false << false << false << 0;
    QTest::newRow("undo of a macro of 3") << 3 << false << false << true << 3;
    QTest::newRow("redo of a macro of 3") << 3 << false << true << false << 3;
    QTest::newRow("undo of a plain command") << 0 << true << false << true << 0;
}

// The stack is built by hand, so no editor is needed. Three pushes inside a macro become one entry
// with three children; the null stack is checked in every row.
void TestActionHandlerInsertion::undoCommandChildCount()
{
    QFETCH(int, macroChildren);
    QFETCH(bool, plain);
    QFETCH(bool, undoFirst);
    QFETCH(bool, forUndo);
    QFETCH(int, expected);
    QCOMPARE(ActionHandler::undoCommandChildCount(nullptr, forUndo), 0);
    QUndoStack stack;
    if (macroChildren > 0) {
        stack.beginMacro(QStringLiteral("macro"));
        for (int i = 0; i < macroChildren; ++i)
            stack.push(new QUndoCommand(QStringLiteral("child")));
        stack.endMacro();
    }
    if (plain)
        stack.push(new QUndoCommand(QStringLiteral("plain")));
    // Undoing moves the macro from the undo side to the redo side, so a redo finds it. In the
    // "nothing to redo" row it stays applied and the same question gives 0.
    if (undoFirst)
        stack.undo();
    QCOMPARE(ActionHandler::undoCommandChildCount(&stack, forUndo), expected);
}

// An expected -1 stands for no sheet. The overview needs exactly one selected tile: with two there
// is no single target, and with none there is no fallback to the current sheet.
void TestActionHandlerInsertion::targetSheet_data()
{
    QTest::addColumn<int>("mode");
    QTest::addColumn<QList<int>>("selected");
    QTest::addColumn<bool>("contextOnSheet");
    QTest::addColumn<bool>("contextOffSheets");
    QTest::addColumn<int>("expected");
    QTest::newRow("context position on the second sheet") << 1 << QList<int>{} << true << false << 1;
    QTest::newRow("context position off every sheet") << 1 << QList<int>{} << false << true << -1;
    QTest::newRow("single sheet: the current sheet") << 1 << QList<int>{} << false << false << 0;
    QTest::newRow("overview, one selected sheet") << 0 << QList<int>{2} << false << false << 2;
    QTest::newRow("overview, two selected sheets") << 0 << QList<int>{1, 2} << false << false << -1;
    QTest::newRow("overview, nothing selected") << 0 << QList<int>{} << false << false << -1;
}

// A context position overrides the other sources, even when it misses. Off every sheet the result
// is null although the single-sheet view has a current sheet that would otherwise be taken.
void TestActionHandlerInsertion::targetSheet()
{
    QFETCH(int, mode);
    QFETCH(QList<int>, selected);
    QFETCH(bool, contextOnSheet);
    QFETCH(bool, contextOffSheets);
    QFETCH(int, expected);
    Editor editor(PlainPage, 3);
    ActionHandler *handler = editor.handler();
    QPointF scenePoint;
    if (contextOnSheet) {
        editor.showSheet(1);
        scenePoint = editor.scenePosOf(1, QPointF(50, 70));
    } else if (mode == 1) {
        editor.showSheet(0);
    } else {
        editor.showOverview();
        editor.selectTiles(selected);
    }
    const bool setHere = (contextOnSheet || contextOffSheets) && handler->beginContextPos();
    if (contextOnSheet)
        handler->setContextScenePos(scenePoint);
    if (contextOffSheets)
        handler->setContextScenePos(QPointF(-90000, -90000));
    // Both outputs start with values that the rows without a hit must change, true to false and
    // (-1, -1) to (0, 0). An output left unwritten would therefore be noticed.
    bool onSheet = true;
    QPointF posInSheet(-1, -1);
    Sheet *sheet = handler->targetSheet(handler->actionContext(), &onSheet, &posInSheet);
    handler->endContextPos(setHere);
    QCOMPARE(sheet, expected < 0 ? nullptr : editor.sheet(expected));
    QCOMPARE(onSheet, contextOnSheet);
    if (contextOnSheet) {
        QVERIFY(std::abs(posInSheet.x() - 50) < 1e-6 && std::abs(posInSheet.y() - 70) < 1e-6);
    } else {
        QCOMPARE(posInSheet, QPointF(0, 0));
    }
}

void TestActionHandlerInsertion::placement_data()
{
    QTest::addColumn<QString>("scenario");
    QTest::newRow("two text boxes at zoom 1") << QStringLiteral("free cells");
    QTest::newRow("zoom 1.5: centred, then cascaded") << QStringLiteral("zoomed");
    QTest::newRow("poster: cascaded") << QStringLiteral("poster");
    QTest::newRow("three pastes onto the source page") << QStringLiteral("pastes");
    QTest::newRow("reaching the page bottom: next column") << QStringLiteral("bottom");
    QTest::newRow("line box") << QStringLiteral("line");
}

// Each scenario runs in a fresh editor. New boxes look for free grid cells at zoom 1 on a page; in
// the zoomed and poster scenarios, and for pastes, an occupied place leads to a step of 8 along
// the diagonal instead.
void TestActionHandlerInsertion::placement()
{
    QFETCH(QString, scenario);
    Editor editor(scenario == QLatin1String("poster") ? PosterPage : PlainPage);
    editor.showSheet();
    ActionHandler *handler = editor.handler();
    Sheet *sheet = editor.sheet();
    const QRectF box = sheet->defaultItemRect();
    QVERIFY(!box.isEmpty());

    if (scenario == QLatin1String("free cells")) {
        const QList<QRectF> blocks = sheet->magneticGridCells(false, 2, 2);
        QVERIFY(blocks.size() >= 2);
        // Free cells are used at this scale; the next scenario shows the other behaviour at 1.5.
        // Checking it first keeps a changed start zoom from looking like a placement error.
        QCOMPARE(editor.view()->zoomScale(), 1.0);
        handler->onAddTextItem();
        handler->onAddTextItem();
        // A box covers four grid columns: the second block of two columns is taken by the first box.
        QVERIFY(blocks.size() >= 3);
        // Blocks are two columns wide and a text box takes four, so the first box covers blocks 0
        // and 1 and the next free one is block 2.
        QCOMPARE(positionsOf(editor.content()),
                 (QList<QPointF>{blocks.at(0).topLeft(), blocks.at(2).topLeft()}));
    } else if (scenario == QLatin1String("zoomed")) {
        editor.view()->onZoomChanged(1.5);
        QCOMPARE(editor.view()->zoomScale(), 1.5);
        handler->onAddTextItem();
        handler->onAddTextItem();
        const QList<Item *> items = editor.content();
        QCOMPARE(items.size(), 2);
        const QPointF first = items.at(0)->pos();
        // 105 is half the page width of 210, so the box is centred across the page. The second box
        // finds this place taken and moves by (8, 8).
        QVERIFY(std::abs(first.x() + box.width() / 2 - 105) < 1e-6);
        QCOMPARE(items.at(1)->pos(), first + QPointF(8, 8));
    } else if (scenario == QLatin1String("poster")) {
        handler->onAddTextItem();
        handler->onAddTextItem();
        // A poster's new box starts where its default rectangle lies; the second one is cascaded
        // 8 further down the diagonal instead of going into a free cell.
        const QPointF start = box.topLeft();
        QVERIFY(start != QPointF(0, 0));
        QCOMPARE(positionsOf(editor.content()), (QList<QPointF>{start, start + QPointF(8, 8)}));
    } else if (scenario == QLatin1String("pastes")) {
        auto *source = editor.add<ImageItem>(QRectF(40, 50, 60, 40));
        // Every copy asks for the source's own position and moves on until the place is free: from
        // (40, 50) the first goes to (48, 58), the second to (56, 66) and the third to (64, 74).
        for (int i = 1; i <= 3; ++i) {
            auto *copy = new ImageItem;
            copy->initialize(source->pos(), source->size());
            handler->insertItems(handler->actionContext(), {copy}, sheet, false, QPointF(), false, false,
                                 true);
            QCOMPARE(copy->pos(), source->pos() + QPointF(8 * i, 8 * i));
        }
    } else if (scenario == QLatin1String("bottom")) {
        // Start at the bottom: an item there pushes the rectangle down, past the page bottom.
        editor.add<ImageItem>(QRectF(30, 247, 30, 30));
        // The copy is 50 high and starts at 247, so it ends exactly at the page height of 297. One
        // step down would reach 247 + 8 + 50 = 305, past the page, so it moves 8 to the right and
        // keeps its height on the page: (38, 247).
        auto *copy = new ImageItem;
        copy->initialize(QPointF(30, 247), QSizeF(30, 50));
        handler->insertItems(handler->actionContext(), {copy}, sheet, false, QPointF(), false, false, true);
        QCOMPARE(copy->pos(), QPointF(38, 247));
    } else if (scenario == QLatin1String("line")) {
        handler->onAddLineItem();
        QCOMPARE(editor.content().size(), 1);
        QCOMPARE(editor.content().constFirst()->height(), 20.0);
        QCOMPARE(editor.content().constFirst()->width(), box.width());
    }
    for (const Item *item : editor.content())
        QVERIFY(std::isfinite(item->pos().x()) && std::isfinite(item->pos().y()));
}

// Follows the path of a paste at a clicked point: take the flag, store the position, read the
// context, resolve the sheet and the point on it, insert, release the flag. The context has to be
// read after the position is stored.
void TestActionHandlerInsertion::contextPlacementKeepsTheLayout()
{
    Editor editor;
    editor.showSheet();
    ActionHandler *handler = editor.handler();
    auto *a = new ImageItem;
    a->initialize(QPointF(0, 0), QSizeF(20, 10));
    auto *b = new TextItem;
    b->initialize(QPointF(40, 30), QSizeF(20, 10));
    const bool setHere = handler->beginContextPos();
    handler->setContextScenePos(editor.scenePosOf(0, QPointF(100, 150)));
    bool onSheet = false;
    QPointF posInSheet;
    const EditorSelectionState context = handler->actionContext();
    Sheet *sheet = handler->targetSheet(context, &onSheet, &posInSheet);
    handler->insertItems(context, {a, b}, sheet, onSheet, posInSheet, true, false, true);
    handler->endContextPos(setHere);
    QVERIFY(onSheet);
    // The bounds (0, 0, 60, 40) are centred on the point; the items keep their distance.
    QVERIFY(std::abs(a->pos().x() - 70) < 1e-6 && std::abs(a->pos().y() - 130) < 1e-6);
    QVERIFY(std::abs(b->pos().x() - 110) < 1e-6 && std::abs(b->pos().y() - 160) < 1e-6);
}

// "present" is 1 for a front embossing already there, -1 for a spine embossing and 0 for none. In
// "insert" the letter f is a front embossing, s a spine one and i an image box, while the word
// "add" runs the command instead. An empty message means that no dialog may appear.
void TestActionHandlerInsertion::embossingRules_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<QString>("maxBoxCount");
    QTest::addColumn<int>("present");
    QTest::addColumn<QString>("insert");
    QTest::addColumn<int>("added");
    QTest::addColumn<QString>("message");
    const QString limit = QStringLiteral("You can only add a maximum of %1 embossings to your product");
    // One of two places is taken, so 2 - 1 = 1 of the three pasted boxes is kept.
    QTest::newRow("limit 2, one present, three pasted")
        << int(MaterialCover) << QStringLiteral("2") << 1 << QStringLiteral("fff") << 1 << limit.arg(2);
    QTest::newRow("no attribute: limit 0")
        << int(MaterialCover) << QString() << 0 << QStringLiteral("add") << 0 << limit.arg(0);
    QTest::newRow("embossing box on an ordinary page")
        << int(PlainPage) << QStringLiteral("2") << 0 << QStringLiteral("add") << 0 << limit.arg(2);
    // The image box does not get in on its own: neither item is added, and the same limit text is
    // shown. On the material cover in the next row one of the two stays.
    QTest::newRow("image box with an embossing on an ordinary page")
        << int(PlainPage) << QStringLiteral("2") << 0 << QStringLiteral("if") << 0 << limit.arg(2);
    QTest::newRow("image box on a material cover")
        << int(MaterialCover) << QStringLiteral("2") << 0 << QStringLiteral("if") << 1 << limit.arg(2);
    QTest::newRow("a second spine embossing: no message")
        << int(MaterialCover) << QStringLiteral("2") << -1 << QStringLiteral("s") << 0 << QString();
    // Both fit under a limit of 2 on an empty cover, so this is the row where everything is
    // accepted without a dialog.
    QTest::newRow("first spine embossing and a front one")
        << int(MaterialCover) << QStringLiteral("2") << 0 << QStringLiteral("fs") << 2 << QString();
}

// Checks three things against each other: how many items survive, how many are on the sheet and
// whether one dialog with the right text was shown.
void TestActionHandlerInsertion::embossingRules()
{
    QFETCH(int, kind);
    QFETCH(QString, maxBoxCount);
    QFETCH(int, present);
    QFETCH(QString, insert);
    QFETCH(int, added);
    QFETCH(QString, message);
    Editor editor(PageKind(kind), 1, maxBoxCount);
    editor.showSheet(0);
    ActionHandler *handler = editor.handler();
    // The embossing that is already there goes straight into the layer, without the handler, so it
    // neither meets the rules nor opens a dialog before the responder is in place.
    if (present > 0) {
        auto *existing = newEmbossing(false);
        editor.project.suspendUndo();
        editor.sheet()->contentLayer()->addItem(existing);
        editor.project.resumeUndo();
    } else if (present < 0) {
        auto *existing = newEmbossing(true);
        editor.project.suspendUndo();
        editor.sheet()->contentLayer()->addItem(existing);
        editor.project.resumeUndo();
    }
    const int before = int(editor.content().size());
    DialogResponder responder;
    // An answer is prepared when a message is expected. A dialog in one of the silent rows is
    // counted as unexpected and fails the check below.
    if (!message.isEmpty())
        responder.answer(DialogAnswer::button(QMessageBox::Ok));
    if (insert == QLatin1String("add")) {
        handler->onAddEmbossingTextItem();
    } else {
        QList<Item *> items;
        // The pointers turn null when an item is deleted, which lets the test tell refused items
        // from accepted ones without touching freed memory.
        QList<QPointer<Item>> watched;
        for (QChar c : insert) {
            Item *item = nullptr;
            if (c == QLatin1Char('f'))
                item = newEmbossing(false);
            else if (c == QLatin1Char('s'))
                item = newEmbossing(true);
            else {
                item = new ImageItem;
                item->initialize(QPointF(30, 30), QSizeF(40, 40));
            }
            items.append(item);
            watched.append(item);
        }
        handler->insertItems(handler->actionContext(), items, editor.sheet(), false, QPointF(), true, false,
                             true);
        // Refused items are deleted; the accepted are the first front ones.
        int alive = 0;
        for (const QPointer<Item> &item : std::as_const(watched))
            alive += item ? 1 : 0;
        QCOMPARE(alive, added);
        if (insert == QLatin1String("fff"))
            QVERIFY(watched.at(0) && !watched.at(1) && !watched.at(2));
    }
    QCOMPARE(int(editor.content().size()) - before, added);
    QCOMPARE(responder.unexpectedCount(), 0);
    QCOMPARE(responder.records().size(), message.isEmpty() ? 0 : 1);
    if (!message.isEmpty()) {
        QCOMPARE(responder.lastRecord().title, QStringLiteral("Item can't be added"));
        QCOMPARE(responder.lastRecord().text, message);
    }
}

void TestActionHandlerInsertion::pastedSpineEmbossingTakesTheSpine_data()
{
    QTest::addColumn<bool>("withBox");
    QTest::newRow("product with an embossing box") << true;
    QTest::newRow("product without one") << false;
}

// The pasted box arrives with its own place, size and rotation and must give up all three for
// those of the cover's spine text. It also has to stay movable in the sense of isStatic() being
// false. Both rows expect the same, whether or not the product states an embossing size.
void TestActionHandlerInsertion::pastedSpineEmbossingTakesTheSpine()
{
    QFETCH(bool, withBox);
    Editor editor(MaterialCover, 1, QStringLiteral("2"));
    if (withBox) {
        editor.project.suspendUndo();
        // Replaces the attribute set by the Editor, so the box count has to be given again next to
        // the size. Undo is suspended around it to keep the stack empty.
        editor.project.setAttributeValue(
            ProductAttribute::embossingBox,
            AttributeValue(ProductAttribute::embossingBox,
                           {{AttributeValueKeys::maxboxcount, QStringLiteral("2")},
                            {AttributeValueKeys::size, QStringLiteral("120;20")}}));
        editor.project.resumeUndo();
    }
    editor.showSheet(0);
    auto *cover = qobject_cast<MaterialCoverSheet *>(editor.sheet());
    QVERIFY(cover && cover->spineTextItem());
    const SpineTextItem *spine = cover->spineTextItem();
    // A spine embossing as a cut from another cover leaves it: placed elsewhere and turned.
    EmbossingTextItem *pasted = newEmbossing(true);
    pasted->setRotation(90);
    QPointer<EmbossingTextItem> watched(pasted);
    ActionHandler *handler = editor.handler();
    handler->insertItems(handler->actionContext(), {pasted}, editor.sheet(), false, QPointF(), true, false,
                         true);
    // Checked before the item is read, because a refused item would have been deleted and the
    // pointer below would be dangling.
    QVERIFY(watched);
    QVERIFY(pasted->isOnSpine());
    QVERIFY(!pasted->isStatic());
    QCOMPARE(pasted->rotation(), spine->rotation());
    QCOMPARE(pasted->pos(), spine->pos());
    QCOMPARE(pasted->size(), spine->size());
}

// A text that is no whole number counts as 0 and a negative count is raised to 0, so no embossing
// fits. Spaces around the digits do no harm.
void TestActionHandlerInsertion::embossingLimitFromOddCounts_data()
{
    QTest::addColumn<QString>("maxBoxCount");
    QTest::addColumn<int>("limit");
    QTest::newRow("negative") << QStringLiteral("-3") << 0;
    QTest::newRow("no number") << QStringLiteral("abc") << 0;
    QTest::newRow("exponent") << QStringLiteral("1e9") << 0;
    QTest::newRow("large count") << QStringLiteral("1000000000") << 1000000000;
    QTest::newRow("spaces") << QStringLiteral(" 3 ") << 3;
}

// Calls the rule alone, without inserting. checkEmbossingLimit() shortens the list it is given to
// what still fits and returns the message, empty when nothing had to go. With four boxes and a
// limit of 3, three stay and the message names 3; with 1000000000 all four stay and there is no
// message.
void TestActionHandlerInsertion::embossingLimitFromOddCounts()
{
    QFETCH(QString, maxBoxCount);
    QFETCH(int, limit);
    Editor editor(MaterialCover, 1, maxBoxCount);
    editor.showSheet(0);
    ActionHandler *handler = editor.handler();
    QList<Item *> items{newEmbossing(false), newEmbossing(false), newEmbossing(false), newEmbossing(false)};
    const QString message = handler->checkEmbossingLimit(handler->actionContext(), editor.sheet(), items);
    QCOMPARE(int(items.size()), std::min(limit, 4));
    QCOMPARE(message.isEmpty(), limit >= 4);
    if (!message.isEmpty())
        QVERIFY(message.contains(QString::number(limit)));
    // Nothing was inserted, so the boxes left in the list still belong to the test.
    qDeleteAll(items);
}

// A single item has a text of its own; for more the number is put into the translated text, so the
// marker has to keep its %1.
void TestActionHandlerInsertion::undoTextsLogAndSelection_data()
{
    QTest::addColumn<int>("count");
    QTest::addColumn<QString>("text");
    QTest::newRow("one item") << 1 << PairTranslator::marker("ActionHandler", "item added");
    QTest::newRow("three items") << 3 << PairTranslator::marker("ActionHandler", "%1 items added").arg(3);
}

void TestActionHandlerInsertion::undoTextsLogAndSelection()
{
    QFETCH(int, count);
    QFETCH(QString, text);
    Editor editor;
    editor.showSheet();
    ActionHandler *handler = editor.handler();
    QList<Item *> items;
    for (int i = 0; i < count; ++i) {
        // The second item is the text box. Three items are therefore two image boxes and one text
        // box, and a single item is an image box, which the log counts below rely on.
        Item *item = i == 1 ? static_cast<Item *>(new TextItem) : new ImageItem;
        item->initialize(QPointF(10 * i, 10 * i), QSizeF(30, 20));
        items.append(item);
    }
    // Starts after the items are built, so the lines counted come from the insertion.
    LogCapture log;
    handler->insertItems(handler->actionContext(), items, editor.sheet(), false, QPointF(), true, false,
                         true);
    QCOMPARE(editor.project.undoStack()->count(), 1);
    QCOMPARE(editor.project.undoStack()->text(0), text);
    QCOMPARE(log.countContaining(QStringLiteral("added item ImageItem")), count == 1 ? 1 : 2);
    QCOMPARE(log.countContaining(QStringLiteral("added item TextItem")), count == 1 ? 0 : 1);
    // The new items are selected in the single-sheet view.
    const SelectionSummary &summary = handler->actionContext().selection;
    QCOMPARE(summary.items(QString()).size(), count);
}

// In the overview the text box goes to the sheet of the selected tile. Unlike in the single-sheet
// view, the new item does not replace the selection: the sheet stays selected, so a further
// command has the same target.
void TestActionHandlerInsertion::overviewAddKeepsTheSelection()
{
    Editor editor(PlainPage, 2);
    editor.showOverview();
    editor.selectTiles({1});
    ActionHandler *handler = editor.handler();
    handler->onAddTextItem();
    QCOMPARE(editor.content(1).size(), 1);
    QVERIFY(editor.content(0).isEmpty());
    const SelectionSummary summary = handler->actionContext().selection;
    QCOMPARE(summary.sheets(), QList<Sheet *>{editor.sheet(1)});
}

void TestActionHandlerInsertion::heldTextStyleGoesToPlainTextBoxesOnly_data()
{
    QTest::addColumn<bool>("embossing");
    QTest::newRow("text box") << false;
    QTest::newRow("embossing box") << true;
}

// The text box goes on the page, sheet 1, and the embossing on the cover, sheet 0. The copied
// style is ready in both rows; the difference is whether the new box takes it.
void TestActionHandlerInsertion::heldTextStyleGoesToPlainTextBoxesOnly()
{
    QFETCH(bool, embossing);
    Editor editor(MaterialCover, 1, QStringLiteral("3"));
    editor.showSheet(embossing ? 0 : 1);
    // A copied text style in the application clipboard.
    auto *source = editor.add<TextItem>(QRectF(20, 20, 60, 20), 1);
    QTextCharFormat format = source->textItemStyle()->format();
    // A size used as a mark: the new box has it exactly when the held style was applied.
    format.setFontPointSize(31);
    source->textItemStyle()->setFormat(format);
    ApplicationClipboard *clipboard = ApplicationClipboard::instance();
    clipboard->begin();
    clipboard->setTextStyle(source->itemStyle());
    clipboard->commit();
    // The held styles show while the system clipboard holds anything.
    QGuiApplication::clipboard()->setText(QStringLiteral("x"));
    // Needs the text set on the system clipboard just before, as the flags are worked out from its
    // state.
    clipboard->updateFromSystemClipboard();
    QVERIFY(clipboard->contentFlags().testFlag(ApplicationClipboard::HasTextStyle));
    const int before = int(editor.content(embossing ? 0 : 1).size());
    if (embossing)
        editor.handler()->onAddEmbossingTextItem();
    else
        editor.handler()->onAddTextItem();
    const QList<Item *> items = editor.content(embossing ? 0 : 1);
    QCOMPARE(int(items.size()), before + 1);
    // The cast also accepts the embossing box, which is a kind of text box, so one check serves
    // both rows.
    auto *added = qobject_cast<TextItem *>(items.constLast());
    QVERIFY(added);
    QCOMPARE(added->textItemStyle()->format().fontPointSize() == 31, !embossing);
    // The application clipboard outlives this test. An empty round of begin and commit keeps the
    // held style from reaching text boxes added by later tests.
    clipboard->begin();
    clipboard->commit();
}

// The box arrives with 12 points set explicitly, and inserting it replaces this with the default
// size of the product. Reading the expected value from the product keeps the test free of a fixed
// number.
void TestActionHandlerInsertion::defaultTextSizeUnlessDesignStyle()
{
    Editor editor;
    editor.showSheet();
    auto *box = new TextItem;
    box->initialize(QPointF(0, 0), QSizeF(40, 20));
    QTextCharFormat format = box->textItemStyle()->format();
    format.setFontPointSize(12);
    box->textItemStyle()->setFormat(format);
    ActionHandler *handler = editor.handler();
    handler->insertItems(handler->actionContext(), {box}, editor.sheet(), false, QPointF(), true, false,
                         true);
    QCOMPARE(box->textItemStyle()->format().fontPointSize(), editor.product->defaultTextPointSize());
}

void TestActionHandlerInsertion::stickerDrop_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<bool>("packHasPicture");
    QTest::addColumn<bool>("added");
    QTest::newRow("page, picture in the pack") << int(PlainPage) << true << true;
    QTest::newRow("page, picture missing") << int(PlainPage) << false << true;
    QTest::newRow("material cover") << int(MaterialCover) << true << false;
}

// The project gets a file only when the pack has a picture to copy into it. On the material cover
// the drop is refused and the test ends early, after the check that no event was sent; a sticker
// drop reports none in the accepted rows either.
void TestActionHandlerInsertion::stickerDrop()
{
    QFETCH(int, kind);
    QFETCH(bool, packHasPicture);
    QFETCH(bool, added);
    Editor editor(PageKind(kind), 1, QString(), packHasPicture);
    editor.showSheet(0);
    ThemePack pack;
    QString hash = QStringLiteral("no-such-hash");
    if (packHasPicture) {
        // The picture is copied from the pack's file into the project's.
        QString error;
        QVERIFY2(pack.createFile(error), qPrintable(error));
        // Twice as wide as high, so the sticker must take on a ratio of 100 / 50 = 2.
        QImage picture(100, 50, QImage::Format_ARGB32);
        picture.fill(Qt::magenta);
        QByteArray png;
        QBuffer buffer(&png);
        QVERIFY(buffer.open(QIODevice::WriteOnly) && picture.save(&buffer, "PNG"));
        hash = pack.imageManager()->registerImageData(png, DbFile::ThemeStickerImage, QString());
        QVERIFY(!hash.isEmpty());
    }
    // Centred on the drop point, with the pack's picture when it has it, without one otherwise.
    editor.handler()->onAddSticker(hash, &pack, editor.scenePosOf(0, QPointF(100, 120)));
    QCOMPARE(editor.content().size(), added ? 1 : 0);
    QVERIFY(mEvents.isEmpty());
    if (!added)
        return;
    auto *sticker = qobject_cast<StickerItem *>(editor.content().constFirst());
    QVERIFY(sticker);
    if (packHasPicture) {
        // The picture may arrive after the call has returned, so the test runs the event loop for
        // up to ten seconds. The hash and the ratio are read after that.
        QTRY_VERIFY_WITH_TIMEOUT(sticker->hasContent(), 10000);
        QCOMPARE(sticker->imageHash(), hash);
        QVERIFY(std::abs(sticker->width() / sticker->height() - 2.0) < 1e-6);
    } else {
        QVERIFY(!sticker->hasImage());
    }
    const QRectF geometry = sticker->geometry();
    // Checked after the picture has set the ratio: the change of size must not move the centre off
    // the drop point. The tolerance covers rounding on the way through the scene.
    QVERIFY(std::abs(geometry.center().x() - 100) < 1e-6 && std::abs(geometry.center().y() - 120) < 1e-6);
}

// The command may be repeated without harm: a second call finds the spine embossing and selects
// it, without a new item or undo step. Its event is sent both times, so two are counted.
void TestActionHandlerInsertion::spineEmbossingAddedOnce()
{
    Editor editor(MaterialCover, 1, QStringLiteral("2"));
    editor.showSheet(0);
    ActionHandler *handler = editor.handler();
    handler->onAddEmbossingSpineTextItem();
    const QList<EmbossingTextItem *> first = collectEmbossingTextItems(editor.sheet(), QString());
    QCOMPARE(first.size(), 1);
    EmbossingTextItem *spine = first.constFirst();
    QVERIFY(spine->isOnSpine());
    // The box follows the spine, so its geometry is locked from the start.
    QVERIFY(spine->geometryLock());
    QCOMPARE(editor.project.undoStack()->count(), 1);
    QCOMPARE(editor.project.undoStack()->text(0),
             PairTranslator::marker("ActionHandler", "Spine Embossing added"));
    // The second call adds nothing and selects the one there.
    editor.scene()->clearSelection();
    handler->onAddEmbossingSpineTextItem();
    QCOMPARE(collectEmbossingTextItems(editor.sheet(), QString()).size(), 1);
    QCOMPARE(editor.project.undoStack()->count(), 1);
    QCOMPARE(handler->actionContext().selection.items(QString()), QList<Item *>{spine});
    QCOMPARE(mEvents.size(), 2);
    QCOMPARE(mEvents.constLast().action, QStringLiteral("onAddEmbossingSpineTextItem"));
}

// With an editor the event goes out even where no spine exists and nothing is added. Without an
// editor the same command sends none, as withoutEditorNothingChanges() checks.
void TestActionHandlerInsertion::spineEventAlsoOnAnOrdinaryPage()
{
    Editor editor;
    editor.showSheet();
    editor.handler()->onAddEmbossingSpineTextItem();
    QVERIFY(editor.content().isEmpty());
    QCOMPARE(editor.project.undoStack()->count(), 0);
    QCOMPARE(mEvents.size(), 1);
    QCOMPARE(mEvents.constFirst().category, AnalyticsCategory::App);
}

// Of five entries one is inserted: the two nulls are skipped, the repeated pointer counts once,
// and the item that already lies on another sheet is left alone. That last one is neither moved
// nor deleted, unlike new items refused by the embossing rules.
void TestActionHandlerInsertion::badEntriesAreDroppedOrRefused()
{
    Editor editor(PlainPage, 2);
    editor.showSheet(0);
    ActionHandler *handler = editor.handler();
    Item *elsewhere = editor.add<ImageItem>(QRectF(10, 10, 20, 20), 1);
    auto *fresh = new ImageItem;
    fresh->initialize(QPointF(0, 0), QSizeF(30, 30));
    handler->insertItems(handler->actionContext(), {nullptr, fresh, fresh, elsewhere, nullptr},
                         editor.sheet(0), false, QPointF(), true, false, true);
    QCOMPARE(editor.content(0), QList<Item *>{fresh});
    // The item of the other page stays where it is.
    QCOMPARE(editor.content(1), QList<Item *>{elsewhere});
    QCOMPARE(elsewhere->sheet(), editor.sheet(1));
    QCOMPARE(editor.project.undoStack()->count(), 1);
}

// One item has NaN as x and an infinite height, so bounds taken over both items are not finite
// either. A shift computed from them would spoil the second item too, which is what the last check
// rules out.
void TestActionHandlerInsertion::nonFiniteGeometryStaysFinite()
{
    Editor editor;
    editor.showSheet();
    ActionHandler *handler = editor.handler();
    const double nan = std::nan("");
    auto *item = new ImageItem;
    item->initialize(QPointF(nan, 20), QSizeF(30, std::numeric_limits<double>::infinity()));
    auto *other = new ImageItem;
    other->initialize(QPointF(5, 5), QSizeF(30, 30));
    handler->insertItems(handler->actionContext(), {item, other}, editor.sheet(), false, QPointF(), true,
                         false, true);
    // Inserted as one step; the finite item has not been moved to a position that is no number.
    QCOMPARE(editor.content().size(), 2);
    QVERIFY(std::isfinite(other->pos().x()) && std::isfinite(other->pos().y()));
}

// The remainders keep every box on the page: at most 149 + 20 = 169 across and 249 + 20 = 269
// down. The pair of remainders repeats after 750 items, so the last 250 lie exactly on earlier
// ones, and the placement has to cope with this.
void TestActionHandlerInsertion::thousandPastedItemsAreOneStep()
{
    Editor editor;
    editor.showSheet();
    ActionHandler *handler = editor.handler();
    QList<Item *> items;
    for (int i = 0; i < 1000; ++i) {
        auto *item = new ImageItem;
        item->initialize(QPointF(i % 150, i % 250), QSizeF(20, 20));
        items.append(item);
    }
    handler->insertItems(handler->actionContext(), items, editor.sheet(), false, QPointF(), false, false,
                         true);
    QCOMPARE(editor.content().size(), 1000);
    QCOMPARE(editor.project.undoStack()->count(), 1);
    for (const Item *item : editor.content())
        QVERIFY(std::isfinite(item->pos().x()) && std::isfinite(item->pos().y()));
    editor.project.undoStack()->undo();
    QVERIFY(editor.content().isEmpty());
}

// The filter names one exact class, while an empty filter takes the function's type with all its
// subclasses. So 4 texts are the two plain ones, the embossing and the spine text, and 3 images
// are the image box, the sticker and the background.
void TestActionHandlerInsertion::typedSheetSearches_data()
{
    QTest::addColumn<QString>("filter");
    QTest::addColumn<int>("texts");
    QTest::addColumn<int>("embossings");
    QTest::addColumn<int>("images");
    QTest::newRow("exact TextItem") << QStringLiteral("TextItem") << 2 << 0 << 0;
    // The page's background image counts among the image boxes.
    QTest::newRow("every kind") << QString() << 4 << 1 << 3;
    // collectTextItems() finds the embossing as well, because the filter asks for the class and an
    // embossing is a text box.
    QTest::newRow("exact EmbossingTextItem") << QStringLiteral("EmbossingTextItem") << 1 << 1 << 0;
    QTest::newRow("exact ImageItem") << QStringLiteral("ImageItem") << 0 << 0 << 1;
}

// Builds one sheet with every kind of item the searches must tell apart and runs all three
// searches with the same filter, so a row also shows what a filter must not find.
void TestActionHandlerInsertion::typedSheetSearches()
{
    QFETCH(QString, filter);
    QFETCH(int, texts);
    QFETCH(int, embossings);
    QFETCH(int, images);
    // Two plain texts (one inside a group), an embossing, a spine text, an image box and a
    // sticker; layers are visited and descended into.
    Editor editor;
    Sheet *sheet = editor.sheet();
    editor.project.suspendUndo();
    // Adds to any parent, layer or group, and returns the item so that the group can be used as
    // the next parent.
    auto add = [&](Item *parent, Item *item) {
        item->initialize(QPointF(1, 1), QSizeF(10, 10));
        parent->addItem(item);
        return item;
    };
    Item *group = add(sheet->contentLayer(), new ItemGroup);
    add(group, new TextItem);
    add(sheet->contentLayer(), new TextItem);
    add(sheet->contentLayer(), new EmbossingTextItem);
    // Placed in another layer than the rest, so the count of 4 texts shows that the search covers
    // more than the content layer.
    add(sheet->topLayer(), new SpineTextItem);
    add(sheet->contentLayer(), new ImageItem);
    add(sheet->contentLayer(), new StickerItem);
    editor.project.resumeUndo();
    QCOMPARE(collectTextItems(sheet, filter).size(), texts);
    QCOMPARE(collectEmbossingTextItems(sheet, filter).size(), embossings);
    QCOMPARE(collectImageItems(sheet, filter).size(), images);
    // Each item before its children: the group's text comes first.
    if (filter == QLatin1String("TextItem"))
        QCOMPARE(collectTextItems(sheet, filter).constFirst()->parentItem(), group);
}

// The summary is put together by hand, in a fixed order, since its searches depend on it. The
// "first" searches go through the list until an object fits, while the "leading" ones and
// firstAsSheet() judge the first entry alone.
void TestActionHandlerInsertion::selectionSearchesSkipDeletedObjects()
{
    Editor editor;
    editor.showSheet();
    auto *spine = editor.add<SpineTextItem>(QRectF(0, 0, 10, 40));
    auto *text = editor.add<TextItem>(QRectF(20, 0, 10, 10));
    auto *sticker = editor.add<StickerItem>(QRectF(40, 0, 10, 10));
    auto *image = editor.add<ImageItem>(QRectF(60, 0, 10, 10));
    SelectionSummary summary;
    for (QObject *object : QList<QObject *>{spine, text, sticker, image})
        summary.objects.append(QPointer<QObject>(object));
    QCOMPARE(summary.spineTextItems(QString()), QList<SpineTextItem *>{spine});
    QCOMPARE(summary.firstSpineTextItem(), spine);
    QCOMPARE(summary.firstTextItem(), text);
    // The sticker comes earlier in the list but is not a plain image box, so it is passed over
    // here and included in imageItems() below.
    QCOMPARE(summary.firstPlainImageItem(), image);
    QCOMPARE(summary.imageItems(QString()), (QList<ImageItem *>{sticker, image}));
    // The list begins with the spine text, so there is no leading image although images follow.
    QCOMPARE(summary.leadingImageItem(QString()), nullptr);
    QCOMPARE(summary.firstAsSheet(QString()), nullptr);
    summary.objects.prepend(QPointer<QObject>(editor.sheet()));
    QCOMPARE(summary.firstAsSheet(QStringLiteral("Sheet")), editor.sheet());
    // The class filter has to match exactly; an ordinary sheet is not returned for another sheet
    // class.
    QCOMPARE(summary.firstAsSheet(QStringLiteral("PosterSheet")), nullptr);
    summary.objects.removeFirst();

    // Removing the items from the layer hands them back to the test, and with undo suspended no
    // command on the stack keeps hold of them. Only then may they be deleted below.
    editor.project.suspendUndo();
    editor.sheet()->contentLayer()->removeItem(spine);
    editor.sheet()->contentLayer()->removeItem(sticker);
    editor.project.resumeUndo();
    delete spine;
    delete sticker;
    QVERIFY(summary.spineTextItems(QString()).isEmpty());
    QCOMPARE(summary.firstSpineTextItem(), nullptr);
    QCOMPARE(summary.imageItems(QString()), QList<ImageItem *>{image});
    // The first entry is now a null pointer left by the deleted spine text. It is not skipped in
    // favour of the next live object, so there is no leading item.
    QCOMPARE(summary.leadingItem(QString()), nullptr);
    // The deleted objects keep their places in the list as null pointers; the searches step over
    // them and do not shorten it.
    QCOMPARE(summary.objects.size(), 4);
}

// A whole sequence has to go at once: the skin tone with its hand, the joiners between the family
// members, the selector behind the heart. A rest of it would remain in the text as an invisible or
// stray sign. Spaces around an emoji are not touched, hence the two in "I  it".
void TestActionHandlerInsertion::emojiExpression_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("cleaned");
    QTest::newRow("plain text stays") << QStringLiteral("Hello, 2024!") << QStringLiteral("Hello, 2024!");
    QTest::newRow("face") << QStringLiteral("Hi \U0001F600!") << QStringLiteral("Hi !");
    QTest::newRow("skin tone") << QStringLiteral("a\U0001F44D\U0001F3FDb") << QStringLiteral("ab");
    QTest::newRow("family (joiners)")
        << QStringLiteral("x\U0001F468\u200D\U0001F469\u200D\U0001F467y") << QStringLiteral("xy");
    QTest::newRow("flag") << QStringLiteral("go \U0001F1E8\U0001F1ED") << QStringLiteral("go ");
    // The digit belongs to the keycap sequence and is removed with it, while the digits of "2024"
    // in the first row stay.
    QTest::newRow("keycap") << QStringLiteral("1\uFE0F\u20E3 one") << QStringLiteral(" one");
    QTest::newRow("heart with presentation selector")
        << QStringLiteral("I \u2764\uFE0F it") << QStringLiteral("I  it");
    QTest::newRow("text-style sign alone stays")
        << QStringLiteral("\u00A9 Velmora") << QStringLiteral("\u00A9 Velmora");
    QTest::newRow("accents stay") << QStringLiteral("\u00E9t\u00E9 \u00FC")
                                  << QStringLiteral("\u00E9t\u00E9 \u00FC");
}

// Checks the expression that the shared handler has loaded, and first that the resource can be
// read. With an empty expression the rows whose text stays the same would pass without testing
// anything.
void TestActionHandlerInsertion::emojiExpression()
{
    QFETCH(QString, text);
    QFETCH(QString, cleaned);
    QFile resource(QStringLiteral(":/emoticons/regex.txt"));
    QVERIFY(resource.open(QIODevice::ReadOnly));
    const QRegularExpression &expression = DocumentManager::instance()->actionHandler()->emoticonRegex();
    QVERIFY(expression.isValid());
    QVERIFY(!expression.pattern().isEmpty());
    QVERIFY(expression.patternOptions().testFlag(QRegularExpression::UseUnicodePropertiesOption));
    QString result = text;
    result.remove(expression);
    QCOMPARE(result, cleaned);
}

// Without a readable resource the handler must still work, with an empty expression that removes
// nothing.
void TestActionHandlerInsertion::unreadableEmojiResource()
{
    QTemporaryDir dir;
    QFile blocker(dir.filePath(QStringLiteral("file")));
    QVERIFY(blocker.open(QIODevice::WriteOnly));
    // An ordinary file is put where the path needs a folder, so opening fails on any platform and
    // regardless of the user's rights.
    blocker.close();
    // A path under a regular file cannot be opened.
    ActionHandler::setEmoticonResourceForTesting(dir.filePath(QStringLiteral("file/regex.txt")));
    // A handler of its own, as the shared one has its expression already. The replaced path has to
    // be in place while this object is built and is reset right after, so other handlers read the
    // usual resource.
    ActionHandler handler(DocumentManager::instance());
    ActionHandler::setEmoticonResourceForTesting(QString());
    QVERIFY(handler.emoticonRegex().pattern().isEmpty());
    QString text = QStringLiteral("kept \U0001F600");
    // An empty pattern matches at every position with length 0, so the removal takes nothing out
    // and the emoji stays.
    text.remove(handler.emoticonRegex());
    QCOMPARE(text, QStringLiteral("kept \U0001F600"));
}

VELMORA_TEST_MAIN(TestActionHandlerInsertion)
#include "tst_actionhandlerinsertion.moc"
