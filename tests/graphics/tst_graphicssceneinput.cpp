// The editor scene's input routing, sent through its drawing view: Tab through the boxes of a page,
// Return and Escape, arrow keys, presses while animating or in preview drawing mode, editing and
// the presses around an edited box, line drawing with the line key, grouping, and the hit tests.
#include "PosterTree.h"
#include "ProductFixture.h"
#include "TestMain.h"

#include "core/UserDefault.h"
#include "graphics/BackGroundImageGraphics.h"
#include "graphics/DrawingView.h"
#include "graphics/GraphicsScene.h"
#include "graphics/ImageItemGraphics.h"
#include "graphics/ItemGraphics.h"
#include "graphics/OverviewDisplayGraphics.h"
#include "graphics/PreviewSheetGraphics.h"
#include "graphics/SheetGraphics.h"
#include "graphics/SheetOrbit.h"
#include "graphics/TextItemContentGraphics.h"
#include "graphics/TextItemGraphics.h"
#include "gui/DocumentManager.h"
#include "model/CalendarItem.h"
#include "model/ImageItem.h"
#include "model/ItemGroup.h"
#include "model/Layer.h"
#include "model/LineItem.h"
#include "model/StickerItem.h"
#include "model/TextItem.h"
#include "util/ApplicationClipboard.h"
#include "util/ItemGroupUndoCommand.h"
#include "ProjectSheets.h"

#include <QApplication>
#include <QContextMenuEvent>
#include <QGraphicsProxyWidget>
#include <QGraphicsRectItem>
#include <QGraphicsSceneContextMenuEvent>
#include <QLineEdit>
#include <QPainter>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QSignalSpy>
#include <QTextCursor>
#include <QTextDocument>
#include <QUndoStack>

#include <functional>

#include <memory>

using namespace velmora::test;

namespace {

// A poster shown in single-sheet mode in a drawing view, one scene unit a pixel.
struct EditorPage : PosterTree
{
    // Prepares the page without showing it. Tests that only send keys can work on it like this,
    // while those that depend on exposed windows or exact mouse positions call show() first.
    EditorPage()
    {
        // The current sheet is set before the view is made, so that the view and its scene find it
        // from the start.
        project.setCurrentSheet(sheet);
        view = std::make_unique<DrawingView>(&project);
        scene = view->graphicsScene();
        // The sheet's orbit holds its graphics; it stays at the scene's origin at scale 1.
        scene->addItem(scene->sheetOrbit(sheet));
        // The forced form of the change goes through even if the shared animation flag is set.
        scene->setDisplayMode(GraphicsScene::SingleSheetMode, true);
        // The rectangle of 240 by 140 units fits into the view of 400 by 300 pixels at one unit a
        // pixel, so the points used by the tests lie within the visible part.
        view->setSceneRect(QRectF(-20, -20, 240, 140));
        view->resize(400, 300);
    }
    // The view and its scene go first, while the project and the sheet of the base still exist.
    ~EditorPage() { view.reset(); }

    // Returns whether the window was exposed in time; callers verify it, since mouse positions
    // mean nothing in a window that was not laid out.
    bool show()
    {
        view->show();
        view->activateWindow();
        const bool exposed = QTest::qWaitForWindowExposed(view.get());
        // The first layout fits the orbit into the view; the tests work in sheet units.
        SheetOrbit *orbit = scene->findSheetOrbit(sheet);
        // Position 0 and scale 1 make sheet and scene coordinates equal, so a box added at (10,
        // 10) is also pressed there. Set before the window is exposed, they would be lost to the
        // layout.
        orbit->setPos(0, 0);
        orbit->setScale(1);
        view->setSceneRect(QRectF(-20, -20, 240, 140));
        return exposed;
    }
    // Gives null when the cached object is missing or is no ItemGraphics, as dynamic_cast passes a
    // null through.
    ItemGraphics *graphicsOf(Item *item) const
    {
        return dynamic_cast<ItemGraphics *>(item->cachedGraphics(scene));
    }
    // In the scene's order, from bottom to top and without members of groups, so its size can be
    // smaller than the number of graphics marked as selected.
    QList<Item *> selected() const
    {
        QList<Item *> items;
        for (ItemGraphics *graphics : scene->selectedItemGraphics())
            items.append(graphics->item());
        return items;
    }
    // Replaces the earlier selection and works in single-sheet mode only. Locked items are
    // skipped, so a test that needs one selected has to lock it afterwards.
    void select(const QList<Item *> &items) { scene->selectItems(items); }
    // Rounds to whole pixels of the viewport, the coordinates that the simulated mouse events
    // expect.
    QPoint at(const QPointF &scenePoint) const { return view->mapFromScene(scenePoint); }
    // Keys go to the view itself, whereas mouse events go to its viewport, the child widget that
    // receives them in a scroll area.
    void key(int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
    {
        QTest::keyClick(view.get(), Qt::Key(key), modifiers);
    }
    void press(const QPointF &scenePoint, Qt::MouseButton button = Qt::LeftButton)
    {
        QTest::mousePress(view->viewport(), button, Qt::NoModifier, at(scenePoint));
    }
    void release(const QPointF &scenePoint, Qt::MouseButton button = Qt::LeftButton)
    {
        QTest::mouseRelease(view->viewport(), button, Qt::NoModifier, at(scenePoint));
    }
    // Moves the pointer without naming a button; the line drawing test uses it between a press and
    // a release.
    void move(const QPointF &scenePoint) { QTest::mouseMove(view->viewport(), at(scenePoint)); }

    std::unique_ptr<DrawingView> view;
    // Taken from the view in the constructor and not to be used after the view is gone.
    GraphicsScene *scene = nullptr;
};

// A focusable rectangle that counts the keys and context menus it gets.
class RecordingItem : public QGraphicsRectItem
{
public:
    explicit RecordingItem(const QRectF &rect) : QGraphicsRectItem(rect)
    {
        // The toolkit delivers keys to the focus item only, and an item without this flag cannot
        // become it.
        setFlag(QGraphicsItem::ItemIsFocusable);
        // Lies above the boxes of the page, so a context menu at its place meets it first.
        setZValue(1000);
    }
    int keys = 0;
    int menus = 0;

protected:
    void keyPressEvent(QKeyEvent *event) override
    {
        ++keys;
        // Accepting ends the delivery here, so each event is counted once and not passed on.
        event->accept();
    }
    void contextMenuEvent(QGraphicsSceneContextMenuEvent *event) override
    {
        ++menus;
        event->accept();
    }
};

// The product of the fixture, no longer offered.
std::unique_ptr<Product> disabledProduct()
{
    ProductFixture fixture;
    fixture.type = productTypeText(1);
    QString xml = fixture.xml();
    // Puts the element in front of the closing tag at the end of the text and writes that tag
    // again from the captured name. An ending of "</a>" becomes
    // "<productDisabled>true</productDisabled></a>", whatever the root element is called.
    xml.replace(QRegularExpression(QStringLiteral("</(\\w+)>\\s*$")),
                QStringLiteral("<productDisabled>true</productDisabled></\\1>"));
    QDomDocument document;
    Storable::parseDocument(xml.toUtf8(), &document);
    return std::make_unique<Product>(document.documentElement(), QStringLiteral("fixture"));
}

// The answer of the toolkit's own query at the point: the first item graphics that a click
// selects, topmost first.
ItemGraphics *toolkitAnswer(GraphicsScene *scene, const QGraphicsView *view, const QPointF &point)
{
    // The view's transform has to be passed in, because the place of an item that ignores
    // transformations depends on the zoom.
    const QList<QGraphicsItem *> found =
        scene->items(point, Qt::IntersectsItemShape, Qt::DescendingOrder, view->viewportTransform());
    for (QGraphicsItem *graphicsItem : found) {
        auto *graphics = dynamic_cast<ItemGraphics *>(graphicsItem);
        const Item *item = graphics ? graphics->item() : nullptr;
        // Members of a group are passed over, so the search goes on downwards and the group's own
        // graphics can answer. Calendar items and graphics without an item are skipped in the same
        // way.
        if (item && !qobject_cast<ItemGroup *>(item->parentItem()) && !qobject_cast<const CalendarItem *>(item))
            return graphics;
    }
    return nullptr;
}

// A book of six double pages in the page overview of a shown drawing view, two boxes on each
// page.
struct OverviewPage
{
    OverviewPage()
    {
        product = makeProductOfKind(1);
        project.setProduct(product.get());
        // Building the book is setup, so none of it is recorded as an undo step.
        project.suspendUndo();
        // Clears the sheets that the project holds at this point, so that exactly the six made
        // below remain.
        velmora::test::discardSheets(project);
        for (int i = 0; i < 6; ++i) {
            auto *sheet = new Sheet;
            sheet->initialize(Sheet::DoublePage, QSizeF(420, 297), QRectF(0, 0, 420, 297));
            project.addSheet(sheet);
            // For page i the image box is boxes.at(2 * i) and the text box boxes.at(2 * i + 1).
            // The image boxes end at y = 120 and the text boxes start at y = 150 or lower, so the
            // two do not overlap until a test moves one.
            boxes.append(add<ImageItem>(sheet, QRectF(20 + 30 * i, 30, 120, 90)));
            boxes.append(add<TextItem>(sheet, QRectF(240, 150 + 10 * i, 150, 80)));
        }
        project.setCurrentSheet(project.sheets().constFirst());
        project.resumeUndo();
        project.connectToRoot();
        view = std::make_unique<DrawingView>(&project);
        scene = view->graphicsScene();
        scene->setDisplayMode(GraphicsScene::OverviewMode, true);
        view->resize(700, 500);
    }
    // First the view goes, then the project lets go of the product; only after that are the
    // members destroyed.
    ~OverviewPage()
    {
        view.reset();
        project.setProduct(nullptr);
    }
    // Unlike the single page, the overview keeps the layout of the view: it is worked out again
    // once the window is exposed, and pending events are handled so that the tiles have their
    // places before a test reads them.
    bool show()
    {
        view->show();
        const bool exposed = QTest::qWaitForWindowExposed(view.get());
        view->relayout(true);
        QApplication::processEvents();
        return exposed;
    }
    // The geometry is set before the item joins the content layer, so the layer gets an item that
    // already has its place and size.
    template <class T> T *add(Sheet *sheet, const QRectF &rect)
    {
        auto *item = new T;
        item->initialize(rect.topLeft(), rect.size());
        sheet->contentLayer()->addItem(item);
        return item;
    }
    ItemGraphics *graphicsOf(Item *item) const
    {
        return dynamic_cast<ItemGraphics *>(item->cachedGraphics(scene));
    }
    QList<PreviewSheetGraphics *> tiles() const { return scene->overviewDisplay()->previewSheets(); }
    // Where the tiles lie in the scene, with a margin.
    QRectF area() const
    {
        // Starts as a null rectangle, which leaves the first tile's rectangle unchanged when
        // united with it. The margin of 20 units adds empty space around the tiles, so a pass over
        // the area also meets points with nothing to hit.
        QRectF all;
        for (const PreviewSheetGraphics *tile : tiles())
            all |= tile->sceneBoundingRect();
        return all.adjusted(-20, -20, 20, 20);
    }

    // Declared before the project, so it is destroyed after it.
    std::unique_ptr<Product> product;
    Project project;
    QList<Item *> boxes;
    std::unique_ptr<DrawingView> view;
    GraphicsScene *scene = nullptr;
};

} // namespace

// Most tests send real widget events through the view, so the toolkit's own dispatch is part of
// what they check. A few call the scene directly, where the state to reach matters more than the
// way there.
class TestGraphicsSceneInput : public QObject
{
    Q_OBJECT

private slots:
    void cleanup();
    void tabCyclesThroughTheCandidates_data();
    void tabCyclesThroughTheCandidates();
    void tabWithoutCandidatesIsSwallowed();
    void returnAndEscape_data();
    void returnAndEscape();
    void controlSetsTheZoomModifier();
    void arrowKeysMoveTheSelectionOneStep_data();
    void arrowKeysMoveTheSelectionOneStep();
    void pressesWhileAnimatingOrPreviewing_data();
    void pressesWhileAnimatingOrPreviewing();
    void pressOnThePreviewRibbonLeavesTheMode();
    void pressesAroundAnEditedBox();
    void clicksInTheMarginOfAnEditedText();
    void contextMenuOnAnEditedTextPlacesTheCursor();
    void rightPressOnlyRecordsThePressedGraphics();
    void pressInAPreviewOfADisabledProduct();
    void lineDrawing_data();
    void lineDrawing();
    void grouping_data();
    void grouping();
    void hitTests();
    void hitTestAgreesWithTheToolkitQuery_data();
    void hitTestAgreesWithTheToolkitQuery();
    void overviewHitTestAgreesWithTheToolkitQuery_data();
    void overviewHitTestAgreesWithTheToolkitQuery();
    void editingGraphicsDestroyedIsClearedSilently();
    void photoDoubleClickedGoesIntoTheSelectedBoxes();
    void gridScenesSkipTheEditorSteps();
};

// Both flags belong to objects shared by the whole process. Left set by a failed row, either would
// swallow the presses of the tests that follow.
void TestGraphicsSceneInput::cleanup()
{
    ApplicationClipboard::instance()->setAnimating(false);
    UserDefault::instance()->setPreviewDrawingMode(false);
}

void TestGraphicsSceneInput::tabCyclesThroughTheCandidates_data()
{
    // Items in sheet order: image A, text, image B, sticker, line, plain item (no candidate).
    QTest::addColumn<QList<int>>("selectedBefore");
    // The index of the item that one Tab must select. By kind first and by sheet order within a
    // kind, the cycle runs 0, 2, 1, 3, 4 and back to 0; item 5 is not part of it.
    QTest::addColumn<int>("expected");
    QTest::newRow("nothing selected: the first image box") << QList<int>{} << 0;
    QTest::newRow("image boxes first, in sheet order") << QList<int>{0} << 2;
    QTest::newRow("then the text box") << QList<int>{2} << 1;
    QTest::newRow("then stickers") << QList<int>{1} << 3;
    QTest::newRow("then lines") << QList<int>{3} << 4;
    QTest::newRow("the last wraps to the first") << QList<int>{4} << 0;
    QTest::newRow("a non-candidate goes to the first") << QList<int>{5} << 0;
    // Of several selected items the lowest on the page counts, whatever the order of selecting.
    QTest::newRow("two selected: on from the lower") << QList<int>{3, 2} << 1;
    QTest::newRow("two selected, other order") << QList<int>{2, 3} << 1;
}

void TestGraphicsSceneInput::tabCyclesThroughTheCandidates()
{
    QFETCH(QList<int>, selectedBefore);
    QFETCH(int, expected);
    EditorPage page;
    const QList<Item *> items{
        page.add<ImageItem>(QRectF(10, 10, 30, 20)), page.add<TextItem>(QRectF(50, 10, 30, 20)),
        page.add<ImageItem>(QRectF(90, 10, 30, 20)), page.add<StickerItem>(QRectF(130, 10, 30, 20)),
        page.add<LineItem>(QRectF(10, 50, 30, 20)),  page.add<Item>(QRectF(50, 50, 30, 20))};
    // Keeps the order given by the row, since two rows differ in nothing but the order of
    // selecting.
    QList<Item *> selected;
    for (int index : selectedBefore)
        selected.append(items.at(index));
    if (!selected.isEmpty())
        page.select(selected);
    page.key(Qt::Key_Tab);
    QCOMPARE(page.selected(), QList<Item *>{items.at(expected)});
    // Tab also records its item as the pressed one, as a mouse press would, but does not start
    // editing.
    QCOMPARE(page.scene->pressedItemGraphics(), page.graphicsOf(items.at(expected)));
    QVERIFY(!page.scene->editingItemGraphics());
}

void TestGraphicsSceneInput::tabWithoutCandidatesIsSwallowed()
{
    EditorPage page;
    Item *plain = page.add<Item>(QRectF(10, 10, 30, 20));
    page.select({plain});
    QKeyEvent tab(QEvent::KeyPress, Qt::Key_Tab, Qt::NoModifier);
    // A new event counts as accepted. It is set to ignored first, so that isAccepted() below can
    // only be true if the scene took the key.
    tab.ignore();
    QVERIFY(QCoreApplication::sendEvent(page.scene, &tab));
    QVERIFY(tab.isAccepted());
    // Swallowing the key leaves the selection as it was: the plain item is neither replaced nor
    // deselected.
    QCOMPARE(page.selected(), QList<Item *>{plain});
    // Outside single-sheet mode there is nothing to cycle, and Tab is still the scene's.
    page.scene->setDisplayMode(GraphicsScene::OverviewMode, true);
    QKeyEvent again(QEvent::KeyPress, Qt::Key_Tab, Qt::NoModifier);
    again.ignore();
    QVERIFY(QCoreApplication::sendEvent(page.scene, &again));
    QVERIFY(again.isAccepted());
}

// Each row names a starting state, sends one key and states what is left of editing, selection and
// preview drawing mode.
void TestGraphicsSceneInput::returnAndEscape_data()
{
    QTest::addColumn<QString>("start");
    QTest::addColumn<int>("key");
    // "none", "text" or "image": what is edited afterwards.
    QTest::addColumn<QString>("editedAfter");
    QTest::addColumn<int>("selectedAfter");
    QTest::addColumn<bool>("previewAfter");
    QTest::newRow("Return on a text box chosen by Tab")
        << "tab to text" << int(Qt::Key_Return) << "text" << 1 << false;
    QTest::newRow("Enter on a text box chosen by Tab")
        << "tab to text" << int(Qt::Key_Enter) << "text" << 1 << false;
    QTest::newRow("Return ends the editing of an image box")
        << "image edited" << int(Qt::Key_Return) << "none" << 1 << false;
    // Here Return belongs to the text as input, so editing goes on, unlike for the image box
    // above.
    QTest::newRow("Return goes to the edited text")
        << "text edited" << int(Qt::Key_Return) << "text" << 1 << false;
    // Escape takes back one thing a press: editing, preview drawing mode or, with neither active,
    // the selection. The selected counts 1, 1 and 0 of the three Escape rows show which one it
    // was.
    QTest::newRow("Escape ends editing") << "text edited" << int(Qt::Key_Escape) << "none" << 1 << false;
    QTest::newRow("Escape leaves preview drawing mode")
        << "preview" << int(Qt::Key_Escape) << "none" << 1 << false;
    QTest::newRow("Escape clears the selection")
        << "tab to text" << int(Qt::Key_Escape) << "none" << 0 << false;
    QTest::newRow("Return on a box selected by a command after a press on another")
        << "text pressed, other selected" << int(Qt::Key_Return) << "other" << 1 << false;
}

void TestGraphicsSceneInput::returnAndEscape()
{
    QFETCH(QString, start);
    QFETCH(int, key);
    QFETCH(QString, editedAfter);
    QFETCH(int, selectedAfter);
    QFETCH(bool, previewAfter);
    EditorPage page;
    auto *text = page.add<TextItem>(QRectF(50, 10, 60, 30));
    // A plain item on the page that Tab must pass over on its way from the image box.
    auto *image = page.add<Item>(QRectF(10, 50, 30, 20));
    Q_UNUSED(image)
    auto *box = page.add<ImageItem>(QRectF(120, 50, 30, 20));
    auto *other = page.add<TextItem>(QRectF(160, 10, 40, 30));
    QVERIFY(page.show());
    if (start == QLatin1String("text pressed, other selected")) {
        // The centre of the text box, which spans 50 to 110 across and 10 to 40 down.
        page.press(QPointF(80, 25));
        page.release(QPointF(80, 25));
        QCOMPARE(page.selected(), QList<Item *>{text});
        // No press takes place here. Return must therefore follow the selection to the other box
        // and not the last press, which was on the first one.
        page.select({other});
    } else if (start == QLatin1String("tab to text")) {
        // The image box is the first candidate; its successor is the text box.
        page.select({box});
        page.key(Qt::Key_Tab);
        QCOMPARE(page.selected(), QList<Item *>{text});
    } else if (start == QLatin1String("image edited")) {
        page.select({box});
        // Editing is started directly on the scene, so these rows do not depend on how a double
        // click or a key starts it.
        page.scene->setEditingItemGraphics(page.graphicsOf(box), QPointF(), true);
    } else if (start == QLatin1String("text edited")) {
        page.select({text});
        page.scene->setEditingItemGraphics(page.graphicsOf(text), QPointF(), true);
    } else {
        page.select({text});
        // The text stays selected, so the row can show that Escape leaves the mode but keeps the
        // selection.
        UserDefault::instance()->setPreviewDrawingMode(true);
    }
    page.key(key);
    ItemGraphics *edited = page.scene->editingItemGraphics();
    // Translates the names used in the rows into the items of this run, which do not exist yet
    // when the rows are built.
    const QHash<QString, Item *> named{
        {QStringLiteral("text"), text}, {QStringLiteral("image"), box}, {QStringLiteral("other"), other}};
    if (editedAfter == QLatin1String("none"))
        QVERIFY(!edited);
    else
        QCOMPARE(edited, page.graphicsOf(named.value(editedAfter)));
    QCOMPARE(page.selected().size(), selectedAfter);
    QCOMPARE(UserDefault::instance()->previewDrawingMode(), previewAfter);
}

void TestGraphicsSceneInput::controlSetsTheZoomModifier()
{
    EditorPage page;
    QTest::keyPress(page.view.get(), Qt::Key_Control, Qt::ControlModifier);
    QVERIFY(page.scene->isZoomModifierHeld());
    // The release is of another key and carries no Control modifier; that is enough to clear the
    // flag.
    QTest::keyRelease(page.view.get(), Qt::Key_A);
    QVERIFY(!page.scene->isZoomModifierHeld());
    // Not while a box is edited.
    auto *text = page.add<TextItem>(QRectF(50, 10, 60, 30));
    // From here on Control belongs to the editor of the box, so the scene must not take it as the
    // zoom modifier.
    page.scene->setEditingItemGraphics(page.graphicsOf(text), QPointF(), true);
    QTest::keyPress(page.view.get(), Qt::Key_Control, Qt::ControlModifier);
    QVERIFY(!page.scene->isZoomModifierHeld());
}

void TestGraphicsSceneInput::arrowKeysMoveTheSelectionOneStep_data()
{
    QTest::addColumn<int>("modifiers");
    // The distance each box must move to the right: 1 for the plain key, 10 with Shift.
    QTest::addColumn<double>("millimetres");
    QTest::newRow("Right") << int(Qt::NoModifier) << 1.0;
    QTest::newRow("Shift+Right") << int(Qt::ShiftModifier) << 10.0;
}

void TestGraphicsSceneInput::arrowKeysMoveTheSelectionOneStep()
{
    QFETCH(int, modifiers);
    QFETCH(double, millimetres);
    EditorPage page;
    const QList<Item *> items{page.add(QRectF(10, 10, 20, 20)), page.add(QRectF(50, 10, 20, 20)),
                              page.add(QRectF(90, 10, 20, 20))};
    QList<QPointF> before;
    for (Item *item : items)
        before.append(item->pos());
    page.select(items);
    // Counted after the setup, so that only what the key adds is measured.
    const int steps = page.project.undoStack()->count();
    page.key(Qt::Key_Right, Qt::KeyboardModifiers(modifiers));
    for (int i = 0; i < items.size(); ++i)
        QCOMPARE(items.at(i)->pos(), before.at(i) + QPointF(millimetres, 0));
    // Three boxes move, but a single step is recorded, so one undo below brings all of them back.
    QCOMPARE(page.project.undoStack()->count(), steps + 1);
    // Steps are numbered from 0, so the earlier count is the index of the step just added.
    QCOMPARE(page.project.undoStack()->text(steps), QStringLiteral("item moved"));
    page.project.undoStack()->undo();
    for (int i = 0; i < items.size(); ++i)
        QCOMPARE(items.at(i)->pos(), before.at(i));
}

void TestGraphicsSceneInput::pressesWhileAnimatingOrPreviewing_data()
{
    QTest::addColumn<bool>("animating");
    QTest::newRow("view animating") << true;
    QTest::newRow("preview drawing mode") << false;
}

void TestGraphicsSceneInput::pressesWhileAnimatingOrPreviewing()
{
    // Both states must swallow presses, double clicks and context menus. They differ for keys,
    // which is why the checks further down depend on this value.
    QFETCH(bool, animating);
    EditorPage page;
    QVERIFY(page.show());
    Item *a = page.add(QRectF(10, 10, 30, 20));
    Item *b = page.add(QRectF(60, 10, 30, 20));
    auto *text = page.add<TextItem>(QRectF(100, 40, 60, 30));
    page.select({a});
    if (animating)
        page.view->setAnimationRunning(true);
    else
        UserDefault::instance()->setPreviewDrawingMode(true);
    // The centre of the second box: an ordinary press here would move the selection to it.
    page.press(QPointF(75, 20));
    page.release(QPointF(75, 20));
    // The centre of the text box, where a double click would otherwise start editing.
    QTest::mouseDClick(page.view->viewport(), Qt::LeftButton, Qt::NoModifier, page.at(QPointF(130, 55)));
    QCOMPARE(page.selected(), QList<Item *>{a});
    QVERIFY(!page.scene->editingItemGraphics());
    Q_UNUSED(b)
    Q_UNUSED(text)
    // No context menu either; keys reach the focus item while animating, never in preview
    // drawing mode.
    page.scene->clearSelection();
    // addItem() makes the scene the owner, so the test does not delete it.
    auto *recorder = new RecordingItem(QRectF(150, 75, 40, 20));
    page.scene->addItem(recorder);
    page.scene->setFocusItem(recorder);
    const QPoint onRecorder = page.at(QPointF(170, 85));
    // Sent straight to the viewport, as the toolkit does for a right click. It needs the position
    // both in the widget and on the screen.
    QContextMenuEvent menu(QContextMenuEvent::Mouse, onRecorder,
                           page.view->viewport()->mapToGlobal(onRecorder));
    QCoreApplication::sendEvent(page.view->viewport(), &menu);
    QCOMPARE(recorder->menus, 0);
    page.key(Qt::Key_A);
    QCOMPARE(recorder->keys, animating ? 1 : 0);
    // Selected anew, because the selection was cleared for the key test and Escape needs something
    // to act on.
    page.select({a});
    // Keys are not swallowed while animating: Escape clears the selection. In preview drawing
    // mode it leaves the mode first.
    page.key(Qt::Key_Escape);
    // While animating, Escape acts as usual and empties the selection. In preview drawing mode the
    // same press is used up by leaving the mode, so the box stays selected.
    QCOMPARE(page.selected().isEmpty(), animating);
    QVERIFY(!UserDefault::instance()->previewDrawingMode());
    // Once the view rests, the menu reaches the item.
    page.view->setAnimationRunning(false);
    // The same place as before; the total of 1 shows that this menu arrived and the earlier one
    // did not.
    QContextMenuEvent again(QContextMenuEvent::Mouse, onRecorder,
                            page.view->viewport()->mapToGlobal(onRecorder));
    QCoreApplication::sendEvent(page.view->viewport(), &again);
    QCOMPARE(recorder->menus, 1);
}

void TestGraphicsSceneInput::pressOnThePreviewRibbonLeavesTheMode()
{
    EditorPage page;
    QVERIFY(page.show());
    if (!UserDefault::instance()->useOpenGL())
        QSKIP("the ribbon is drawn with the accelerated view only");
    // A box under the first press, so that the check for an empty selection has something that
    // could have been selected.
    Item *a = page.add(QRectF(10, 10, 30, 20));
    UserDefault::instance()->setPreviewDrawingMode(true);
    // Elsewhere in the view: swallowed, the mode stays.
    page.press(QPointF(25, 20));
    page.release(QPointF(25, 20));
    QVERIFY(UserDefault::instance()->previewDrawingMode());
    QVERIFY(page.selected().isEmpty());
    // On the band, 215 pixels from the right edge along the top, turned by 45 degrees.
    QTransform band;
    // Operations added later apply to a point first, so the point is turned by 45 degrees and then
    // shifted. (150, -30) turns into about (127, 85), which ends about 88 pixels left of the right
    // edge and 85 below the top.
    band.translate(page.view->viewport()->width() - 215, 0);
    band.rotate(45);
    const QPoint onBand = band.map(QPointF(150, -30)).toPoint();
    // Makes sure that the point lies in the viewport at all; otherwise the press could not test
    // the ribbon.
    QVERIFY(page.view->viewport()->rect().contains(onBand));
    QTest::mousePress(page.view->viewport(), Qt::LeftButton, Qt::NoModifier, onBand);
    QTest::mouseRelease(page.view->viewport(), Qt::LeftButton, Qt::NoModifier, onBand);
    QVERIFY(!UserDefault::instance()->previewDrawingMode());
    Q_UNUSED(a)
}

void TestGraphicsSceneInput::pressesAroundAnEditedBox()
{
    EditorPage page;
    QVERIFY(page.show());
    auto *text = page.add<TextItem>(QRectF(50, 10, 100, 60));
    page.select({text});
    ItemGraphics *graphics = page.graphicsOf(text);
    page.scene->setEditingItemGraphics(graphics, QPointF(), true);
    // Attached after editing has started, so it counts only what the presses below cause.
    QSignalSpy changed(page.scene, &GraphicsScene::editItemGraphicsChanged);
    // Inside the box: editing goes on.
    const QPointF inside = graphics->mapToScene(graphics->boundingRect().center());
    // The centre of the box, mapped to the scene from the graphics themselves and so independent
    // of where the box was placed.
    page.press(inside);
    page.release(inside);
    QCOMPARE(page.scene->editingItemGraphics(), graphics);
    // Outside, over a widget proxy: editing goes on too.
    auto *proxy = page.scene->addWidget(new QLineEdit);
    // Lies to the right of and below the edited box, so the press at (170, 85) hits the proxy and
    // not the box.
    proxy->setGeometry(QRectF(160, 80, 30, 15));
    page.press(QPointF(170, 85));
    page.release(QPointF(170, 85));
    QCOMPARE(page.scene->editingItemGraphics(), graphics);
    // Taken away before the last press, so that only the empty page is left outside the box. The
    // proxy deletes its line edit with it.
    delete proxy;
    // Outside the box: editing ends.
    page.press(QPointF(10, 90));
    page.release(QPointF(10, 90));
    QVERIFY(!page.scene->editingItemGraphics());
    // The single signal belongs to the last press; the two before it announced nothing.
    QCOMPARE(changed.size(), 1);
}

namespace {

// A text box being edited, its editor's text area in the scene and a point of its margin below
// the text at the text's left edge.
struct EditedText
{
    // Adds the box, fills it, selects it and starts editing, in this order. An empty html leaves
    // the text as it was created, which gives a box with an empty document.
    EditedText(EditorPage &page, const QRectF &rect, const QString &html)
    {
        text = page.add<TextItem>(rect);
        if (!html.isEmpty()) {
            // The text is setup and must not appear as an undo step.
            page.project.suspendUndo();
            text->setHtmlString(html);
            page.project.resumeUndo();
        }
        page.select({text});
        graphics = dynamic_cast<TextItemGraphics *>(page.graphicsOf(text));
        page.scene->setEditingItemGraphics(graphics, QPointF(), true);
        // Stays null if the box has no text graphics, and so do the area and the margin's left
        // edge that depend on it. The tests verify the content before they use these.
        content = graphics ? graphics->content() : nullptr;
        if (content)
            area = content->mapRectToScene(content->boundingRect());
        // One unit right of the text's left edge and three above the bottom of the box. For a box
        // from y = 10 to 90 this is y = 87, below a text of one line.
        margin = QPointF(area.left() + 1, rect.bottom() - 3);
    }
    void moveCursor(QTextCursor::MoveOperation operation)
    {
        // The local cursor is a copy. Moving it has no effect on the editor until it is set again
        // below.
        QTextCursor cursor = graphics->textCursor();
        cursor.movePosition(operation);
        graphics->setTextCursor(cursor);
    }

    TextItem *text = nullptr;
    TextItemGraphics *graphics = nullptr;
    TextItemContentGraphics *content = nullptr;
    QRectF area;
    QPointF margin;
};

} // namespace

void TestGraphicsSceneInput::clicksInTheMarginOfAnEditedText()
{
    EditorPage page;
    QVERIFY(page.show());
    EditedText edited(page, QRectF(20, 10, 120, 80), QStringLiteral("<p>Hello</p>"));
    QVERIFY(edited.content);
    // Preconditions of the test: the point must lie outside the text area but still inside the
    // box, or the clicks would test something else.
    QVERIFY(!edited.area.contains(edited.margin));
    QVERIFY(edited.graphics->sceneBoundingRect().contains(edited.margin));
    // Start is the place furthest from the one expected after the double click, so a cursor that
    // moved and one that stayed can be told apart.
    edited.moveCursor(QTextCursor::Start);
    // Takes the focus away, so that having it after the press proves that the press gave it back.
    edited.content->clearFocus();
    // A press there keeps editing and gives the text the focus; the cursor stays.
    page.press(edited.margin);
    page.release(edited.margin);
    QCOMPARE(page.scene->editingItemGraphics(), edited.graphics);
    QVERIFY(edited.content->hasFocus());
    QCOMPARE(edited.graphics->textCursor().position(), 0);
    // A double click there puts the cursor at the nearest place of the text: below it, its end.
    QTest::mouseDClick(page.view->viewport(), Qt::LeftButton, Qt::NoModifier, page.at(edited.margin));
    QCOMPARE(page.scene->editingItemGraphics(), edited.graphics);
    // "Hello" has five characters, so position 5 is the place after the last one.
    QCOMPARE(edited.graphics->textCursor().position(), 5);
    QCOMPARE(edited.graphics->document()->toPlainText(), QStringLiteral("Hello"));

    // An empty text takes its style's formats again.
    EditedText empty(page, QRectF(150, 10, 60, 80), QString());
    // The text is empty but its editor is there. This box has taken over the editing from the
    // first one and lies beside it, without overlapping.
    QVERIFY(empty.content && empty.graphics->document()->isEmpty());
    QVERIFY(!empty.area.contains(empty.margin));
    QTextCursor cursor = empty.graphics->textCursor();
    QTextCharFormat odd = cursor.charFormat();
    // A size that the style does not use, set on the cursor only, as there is no character that
    // could carry it.
    odd.setFontPointSize(77);
    cursor.setCharFormat(odd);
    empty.graphics->setTextCursor(cursor);
    // Confirms that the odd size was taken; without this the last check could pass although
    // nothing had been reset.
    QCOMPARE(empty.graphics->textCursor().charFormat().fontPointSize(), 77.0);
    QTest::mouseDClick(page.view->viewport(), Qt::LeftButton, Qt::NoModifier, page.at(empty.margin));
    QCOMPARE(page.scene->editingItemGraphics(), empty.graphics);
    const double stylePointSize = empty.text->charFormat().fontPointSize();
    // Rules out that the style itself has the odd size, which would make the comparison below
    // meaningless.
    QVERIFY(stylePointSize != 77);
    QCOMPARE(empty.graphics->textCursor().charFormat().fontPointSize(), stylePointSize);
}

void TestGraphicsSceneInput::contextMenuOnAnEditedTextPlacesTheCursor()
{
    // The menu of an edited text works at the click: the cursor goes there first.
    EditorPage page;
    QVERIFY(page.show());
    EditedText edited(page, QRectF(20, 10, 160, 80), QStringLiteral("<p>Hello world</p>"));
    QVERIFY(edited.content);
    // Starts at the far end, position 11, so that reaching 0 proves that the click moved the
    // cursor.
    edited.moveCursor(QTextCursor::End);
    // Half a unit inside the left edge of the text, so the nearest place for the cursor is before
    // the first letter.
    const QPoint onStart = page.at(QPointF(edited.area.left() + 0.5, edited.area.center().y()));
    QContextMenuEvent menu(QContextMenuEvent::Mouse, onStart, page.view->viewport()->mapToGlobal(onStart));
    QCoreApplication::sendEvent(page.view->viewport(), &menu);
    // The editor's own menu of this bare view is not wanted here.
    if (QWidget *popup = QApplication::activePopupWidget())
        popup->close();
    QCOMPARE(page.scene->editingItemGraphics(), edited.graphics);
    // The click only places the cursor; it does not select the word under it.
    QVERIFY(!edited.graphics->textCursor().hasSelection());
    QCOMPARE(edited.graphics->textCursor().position(), 0);
}

void TestGraphicsSceneInput::rightPressOnlyRecordsThePressedGraphics()
{
    EditorPage page;
    QVERIFY(page.show());
    Item *a = page.add(QRectF(10, 10, 30, 20));
    Item *b = page.add(QRectF(60, 10, 30, 20));
    page.select({a});
    // The centre of the second box. The selection stays on the first one, so a menu could tell the
    // box under the pointer from the selected one.
    page.press(QPointF(75, 20), Qt::RightButton);
    page.release(QPointF(75, 20), Qt::RightButton);
    QCOMPARE(page.selected(), QList<Item *>{a});
    QCOMPARE(page.scene->pressedItemGraphics(), page.graphicsOf(b));
    // A left press selects.
    page.press(QPointF(75, 20));
    page.release(QPointF(75, 20));
    QCOMPARE(page.selected(), QList<Item *>{b});
}

void TestGraphicsSceneInput::pressInAPreviewOfADisabledProduct()
{
    // A view of no editor page (the preview of a copy): the press is an ordinary one.
    EditorPage page;
    QVERIFY(page.show());
    Item *a = page.add(QRectF(10, 10, 30, 20));
    // Destroyed before the page, as it is declared after it. The page's project must therefore
    // stop using it before the test ends.
    std::unique_ptr<Product> disabled = disabledProduct();
    QVERIFY(disabled->productDisabled());
    page.project.setProduct(disabled.get());
    QSignalSpy formatChange(DocumentManager::instance(), &DocumentManager::formatChangeRequested);
    page.press(QPointF(25, 20));
    page.release(QPointF(25, 20));
    // A disabled product alone does not lead to a request for a format change, and the press still
    // selects as usual.
    QCOMPARE(formatChange.size(), 0);
    QCOMPARE(page.selected(), QList<Item *>{a});
    // Gives the project its own product back while the disabled one still exists; otherwise the
    // project would be left with a pointer to a destroyed object.
    page.project.setProduct(page.product.get());
}

void TestGraphicsSceneInput::lineDrawing_data()
{
    QTest::addColumn<bool>("moved");
    QTest::addColumn<bool>("leaveBetween");
    // The scene shows the active project's sheet (not a preview of a copy).
    QTest::addColumn<bool>("active");
    // How many lines must be requested. It takes both a move during the press and the active
    // project's sheet; leaving the view in between does not matter once the line has been started.
    QTest::addColumn<int>("lines");
    QTest::newRow("press, drag, release") << true << false << true << 1;
    QTest::newRow("leaving the view keeps a started line") << true << true << true << 1;
    QTest::newRow("no line without a move") << false << false << true << 0;
    QTest::newRow("another project's sheet") << true << false << false << 0;
}

void TestGraphicsSceneInput::lineDrawing()
{
    QFETCH(bool, moved);
    QFETCH(bool, leaveBetween);
    QFETCH(bool, active);
    QFETCH(int, lines);
    EditorPage page;
    QVERIFY(page.show());
    // A second project that takes the place of the active one in the last row.
    PosterTree live;
    live.project.setCurrentSheet(live.sheet);
    DocumentManager::instance()->setActiveProject(active ? &page.project : &live.project);
    // Runs on every way out, also when a check fails and returns early. It is declared after both
    // projects, so it clears the active project before either of them is destroyed.
    const auto inactive = qScopeGuard([] { DocumentManager::instance()->setActiveProject(nullptr); });
    QSignalSpy added(DocumentManager::instance(), &DocumentManager::lineItemRequested);
    // A press without a release, as the key is held down while the line is drawn.
    QTest::keyPress(page.view.get(), Qt::Key_L);
    QVERIFY(page.scene->isLineDrawingMode());
    page.press(QPointF(20, 30));
    QCOMPARE(page.scene->lineStart(), QPointF(20, 30));
    if (moved) {
        page.move(QPointF(120, 70));
        // The line follows the pointer in cyan.
        QImage picture(240, 140, QImage::Format_ARGB32_Premultiplied);
        picture.fill(Qt::white);
        QPainter painter(&picture);
        // Source and target have the same size and the source starts at (-20, -20), so the scene
        // point (x, y) is drawn at the pixel (x + 20, y + 20).
        page.scene->render(&painter, QRectF(0, 0, 240, 140), QRectF(-20, -20, 240, 140));
        painter.end();
        // The middle between (20, 30) and (120, 70) is (70, 50), which is the pixel (90, 70) of
        // the picture.
        QCOMPARE(picture.pixelColor(QPoint(70 + 20, 50 + 20)), QColor(Qt::cyan));
    }
    // Leaving ends the mode, but the start point is kept, so the release below still finishes the
    // line.
    if (leaveBetween) {
        QEvent leave(QEvent::Leave);
        QCoreApplication::sendEvent(page.view.get(), &leave);
        QVERIFY(!page.scene->isLineDrawingMode());
    }
    page.release(moved ? QPointF(120, 70) : QPointF(20, 30));
    QCOMPARE(added.size(), lines);
    if (lines) {
        SheetGraphics *sheet = page.scene->currentSheetGraphics();
        // The request carries the two ends in the coordinates of the sheet, not in those of the
        // scene where the mouse events took place.
        QCOMPARE(added.constFirst().at(0).toPointF(), sheet->mapFromScene(QPointF(20, 30)));
        QCOMPARE(added.constFirst().at(1).toPointF(), sheet->mapFromScene(QPointF(120, 70)));
    }
    // With or without a finished line, the release puts the start point back to the value that
    // stands for no line.
    QCOMPARE(page.scene->lineStart(), GraphicsScene::noLinePoint());
    QVERIFY(!page.scene->isLineDrawingMode());
    QTest::keyRelease(page.view.get(), Qt::Key_L);
    // A press after the line is an ordinary press again.
    page.press(QPointF(20, 30));
    page.release(QPointF(20, 30));
    // The count is unchanged: the press finds no drawing mode and starts no second line.
    QCOMPARE(added.size(), lines);
}

void TestGraphicsSceneInput::grouping_data()
{
    QTest::addColumn<QString>("selection");
    QTest::addColumn<bool>("group");
    // Whether the row groups or ungroups. An empty step text means that the command must leave the
    // undo stack as it is.
    QTest::addColumn<QString>("step");
    QTest::newRow("movable and locked") << "movable locked" << true << QString();
    QTest::newRow("two movable") << "movable movable" << true << "Items grouped";
    QTest::newRow("two photo boxes") << "image image" << true << "Items grouped";
    // the product locks its boxes in place
    QTest::newRow("two photo boxes, editing locked") << "image image locked product" << true << QString();
    QTest::newRow("one movable") << "movable" << true << QString();
    // Ungrouping works on exactly one selected group; the row with two groups expects nothing to
    // happen.
    QTest::newRow("one group") << "group" << false << "Item group destroyed";
    QTest::newRow("two groups") << "group group" << false << QString();
}

void TestGraphicsSceneInput::grouping()
{
    QFETCH(QString, selection);
    QFETCH(bool, group);
    QFETCH(QString, step);
    // Outlives the page, whose project may hold it.
    const std::unique_ptr<Product> lockedProduct = makeProductOfKind(31);
    EditorPage page;
    if (selection.endsWith(QLatin1String("locked product"))) {
        page.project.setProduct(lockedProduct.get());
        QVERIFY(page.project.isEditingLocked());
        // Cuts the ending off, so "image image locked product" becomes "image image". What is left
        // no longer ends in "locked", and the step further down that locks a single box is
        // skipped.
        selection.chop(int(qstrlen(" locked product")));
    }
    QList<Item *> selected;
    double x = 10;
    // The word "locked" has no branch of its own here: it makes an ordinary box, which is locked
    // after the selecting.
    for (const QString &kind : selection.split(QLatin1Char(' '))) {
        if (kind == QLatin1String("image")) {
            selected.append(page.add<ImageItem>(QRectF(x, 10, 20, 20)));
        } else if (kind == QLatin1String("group")) {
            Item *first = page.add(QRectF(x, 10, 10, 10));
            Item *second = page.add(QRectF(x + 12, 10, 10, 10));
            page.project.undoStack()->push(
                new ItemGroupUndoCommand({first, second}, nullptr, page.scene, ItemGroupUndoCommand::Group));
            // The push has already carried out the grouping, so the parent of the first box is now
            // the new group.
            selected.append(first->parentItem());
        } else {
            selected.append(page.add(QRectF(x, 10, 20, 20)));
        }
        // Boxes are 20 wide and groups 22, so steps of 40 keep them apart.
        x += 40;
    }
    page.select(selected);
    // Ensures that nothing was skipped while selecting; a smaller selection could make a row pass
    // for the wrong reason.
    QCOMPARE(page.selected().size(), selected.size());
    // Locked once selected (a locked box is not selected by the scene).
    if (selection.endsWith(QLatin1String("locked"))) {
        page.project.suspendUndo();
        selected.constLast()->setGeometryLock(true);
        page.project.resumeUndo();
        // Locking does not drop the box from the selection, so the grouping command really meets a
        // locked one.
        QCOMPARE(page.selected().size(), selected.size());
    }
    // Read after the setup, because making the groups of a row has already added steps.
    const int steps = page.project.undoStack()->count();
    if (group)
        page.scene->onGroupItems();
    else
        page.scene->onUnGroupItems();
    QCOMPARE(page.project.undoStack()->count(), steps + (step.isEmpty() ? 0 : 1));
    if (!step.isEmpty())
        QCOMPARE(page.project.undoStack()->text(steps), step);
}

void TestGraphicsSceneInput::hitTests()
{
    EditorPage page;
    Item *low = page.add(QRectF(10, 10, 60, 40));
    Item *high = page.add(QRectF(30, 20, 60, 40));
    Item *first = page.add(QRectF(120, 10, 10, 10));
    Item *second = page.add(QRectF(135, 10, 10, 10));
    page.project.undoStack()->push(
        new ItemGroupUndoCommand({first, second}, nullptr, page.scene, ItemGroupUndoCommand::Group));
    Item *group = first->parentItem();
    QVERIFY(qobject_cast<ItemGroup *>(group));
    // The topmost selectable item; a group member answers with its group.
    QCOMPARE(page.scene->itemGraphicsAt(QPointF(40, 30)), page.graphicsOf(high));
    // Only the lower box covers (15, 15), whereas (40, 30) lies in both and gives the upper one.
    QCOMPARE(page.scene->itemGraphicsAt(QPointF(15, 15)), page.graphicsOf(low));
    QCOMPARE(page.scene->itemGraphicsAt(QPointF(125, 15)), page.graphicsOf(group));
    // The sheet's background image is hit where no box lies; nothing outside the sheet.
    QVERIFY(dynamic_cast<BackGroundImageGraphics *>(page.scene->itemGraphicsAt(QPointF(190, 90))));
    QCOMPARE(page.scene->itemGraphicsAt(QPointF(215, 115)), nullptr);
    QCOMPARE(page.scene->contentItemGraphicsAt(QPointF(215, 115)), nullptr);
    // The content pick: the higher index, or the parent of the pick.
    QCOMPARE(page.scene->contentItemGraphicsAt(QPointF(40, 30)), page.graphicsOf(high));
    QCOMPARE(page.scene->contentItemGraphicsAt(QPointF(125, 15)), page.graphicsOf(group));
    // The content pick leaves out the background, which itemGraphicsAt() does find at this same
    // point.
    QCOMPARE(page.scene->contentItemGraphicsAt(QPointF(190, 90)), nullptr);
    QPointF mapped;
    QCOMPARE(page.scene->sheetGraphicsAt(QPointF(190, 90), &mapped), page.scene->currentSheetGraphics());
    // The optional second argument receives the point in the coordinates of the sheet that was
    // found.
    QCOMPARE(mapped, page.scene->currentSheetGraphics()->mapFromScene(QPointF(190, 90)));
    QCOMPARE(page.scene->sheetGraphicsAt(QPointF(500, 500)), nullptr);
    // While a box is edited, it is what lies everywhere.
    page.scene->setEditingItemGraphics(page.graphicsOf(low), QPointF(), false);
    // The point lies far outside the edited box, and without editing it would give the background.
    QCOMPARE(page.scene->itemGraphicsAt(QPointF(190, 90)), page.graphicsOf(low));
}

// Each row builds one arrangement in which a search of its own could differ from the toolkit's:
// stacking, rotation, clipping, visibility, opacity, zoom or grouping.
void TestGraphicsSceneInput::hitTestAgreesWithTheToolkitQuery_data()
{
    QTest::addColumn<QString>("setup");
    // Without the sheet's background most points hold one box or none.
    QTest::addColumn<bool>("background");
    QTest::newRow("one box") << "one" << false;
    QTest::newRow("one box on the background") << "one" << true;
    QTest::newRow("overlapping boxes") << "overlapping" << false;
    QTest::newRow("overlapping boxes on the background") << "overlapping" << true;
    QTest::newRow("rotated box over another") << "rotated" << false;
    QTest::newRow("box reaching past the sheet") << "clipped" << false;
    QTest::newRow("hidden box") << "hidden" << false;
    QTest::newRow("transparent box") << "transparent" << false;
    QTest::newRow("transparent layer, one box keeping its opacity") << "ignoresOpacity" << false;
    QTest::newRow("transparent layer not passing its opacity on") << "unpropagatedOpacity" << false;
    QTest::newRow("box ignoring the view's zoom") << "untransformedBox" << false;
    QTest::newRow("layer ignoring the view's zoom") << "untransformedLayer" << false;
    QTest::newRow("grouped boxes") << "group" << false;
    QTest::newRow("orbit moved and scaled before each row") << "movedOrbit" << false;
    QTest::newRow("orbit moved and scaled, on the background") << "movedOrbit" << true;
}

void TestGraphicsSceneInput::hitTestAgreesWithTheToolkitQuery()
{
    QFETCH(QString, setup);
    QFETCH(bool, background);
    EditorPage page;
    QVERIFY(page.show());
    if (!background) {
        const QList<QGraphicsItem *> all = page.scene->items();
        for (QGraphicsItem *graphicsItem : all) {
            // Hidden rather than removed, so the graphics still exist in the scene but must not be
            // hit.
            if (dynamic_cast<BackGroundImageGraphics *>(graphicsItem))
                graphicsItem->setVisible(false);
        }
    }
    Item *low = page.add(QRectF(10, 10, 60, 40));
    // Its parent is the graphics of the layer, which several rows below change as a whole.
    ItemGraphics *lowGraphics = page.graphicsOf(low);
    if (setup != QLatin1String("one")) {
        Item *high = page.add<TextItem>(QRectF(30, 20, 60, 40));
        page.add(QRectF(120, 10, 40, 40));
        if (setup == QLatin1String("rotated")) {
            high->setRotation(35);
        } else if (setup == QLatin1String("clipped")) {
            // Reaches to (230, 120), past the edge of the sheet, so the points out there show
            // whether both searches treat the clipped part alike.
            page.add(QRectF(170, 60, 60, 60));
        } else if (setup == QLatin1String("hidden")) {
            page.graphicsOf(high)->setVisible(false);
        } else if (setup == QLatin1String("transparent")) {
            page.graphicsOf(high)->setOpacity(0);
        } else if (setup == QLatin1String("ignoresOpacity")) {
            // The layer becomes fully transparent while one of its boxes opts out, so the search
            // must not give up at the layer.
            lowGraphics->parentItem()->setOpacity(0);
            page.graphicsOf(high)->setFlag(QGraphicsItem::ItemIgnoresParentOpacity);
        } else if (setup == QLatin1String("unpropagatedOpacity")) {
            // The toolkit's walk passes only children that ignore the layer's opacity, although
            // the others keep their own.
            lowGraphics->parentItem()->setOpacity(0);
            lowGraphics->parentItem()->setFlag(QGraphicsItem::ItemDoesntPropagateOpacityToChildren);
            page.graphicsOf(high)->setFlag(QGraphicsItem::ItemIgnoresParentOpacity);
        } else if (setup == QLatin1String("untransformedBox")) {
            // A zoom other than 1 is needed here; at scale 1 a box that ignores it would lie where
            // the others do.
            page.view->setTransform(QTransform::fromScale(1.5, 1.5));
            page.graphicsOf(high)->setFlag(QGraphicsItem::ItemIgnoresTransformations);
        } else if (setup == QLatin1String("untransformedLayer")) {
            page.view->setTransform(QTransform::fromScale(1.5, 1.5));
            lowGraphics->parentItem()->setFlag(QGraphicsItem::ItemIgnoresTransformations);
        } else if (setup == QLatin1String("group")) {
            // The two members overlap between x = 75 and 80, so some points of the group lie in
            // both.
            Item *first = page.add(QRectF(60, 60, 20, 20));
            Item *second = page.add(QRectF(75, 65, 20, 20));
            page.project.undoStack()->push(
                new ItemGroupUndoCommand({first, second}, nullptr, page.scene, ItemGroupUndoCommand::Group));
        }
    }
    SheetOrbit *orbit = page.scene->findSheetOrbit(page.sheet);
    const bool moveOrbit = setup == QLatin1String("movedOrbit");
    QSet<ItemGraphics *> answers;
    // Steps of 2.5 give 57 rows of 101 points, 5757 in all. The value has an exact binary form, so
    // the steps add no rounding and the last row and column are reached.
    for (double y = -15; y <= 125; y += 2.5) {
        // Moved before each row: the first hit test of the row meets transforms not yet worked out.
        if (moveOrbit) {
            // The scale goes from 0.585 in the first row to 0.725 in the last, and the orbit moves
            // left from 26.5 to 12.5, so each row meets a new transform.
            orbit->setScale(0.6 + y / 1000);
            orbit->setPos(25 - y / 10, 12);
        }
        for (double x = -15; x <= 235; x += 2.5) {
            const QPointF point(x, y);
            ItemGraphics *actual = page.scene->itemGraphicsAt(point);
            ItemGraphics *expected = toolkitAnswer(page.scene, page.view.get(), point);
            // Compares the objects themselves, and the first difference ends the test with its
            // coordinates.
            if (actual != expected)
                QFAIL(qPrintable(QStringLiteral("at (%1, %2)").arg(x).arg(y)));
            answers.insert(expected);
        }
    }
    // Empty space and something to hit were met.
    QVERIFY(answers.contains(nullptr));
    // Null counts as one answer, so two mean that at least one graphics was hit.
    QVERIFY(answers.size() >= 2);
}

void TestGraphicsSceneInput::overviewHitTestAgreesWithTheToolkitQuery_data()
{
    // What changes after a first pass over the points, before the second.
    QTest::addColumn<QString>("change");
    // Without the pages' backgrounds most points hold one box or none.
    QTest::addColumn<bool>("background");
    QTest::newRow("nothing") << "none" << false;
    QTest::newRow("nothing, on the backgrounds") << "none" << true;
    QTest::newRow("a tile moved, on the backgrounds") << "moveTile" << true;
    QTest::newRow("a tile moved") << "moveTile" << false;
    QTest::newRow("a tile scaled and rotated") << "transformTile" << false;
    QTest::newRow("a box moved and resized") << "moveBox" << false;
    QTest::newRow("a box rotated") << "rotateBox" << false;
    QTest::newRow("a box overlapping another") << "overlap" << false;
    QTest::newRow("a box reaching past its page") << "pastPage" << false;
    QTest::newRow("a box added") << "addBox" << false;
    QTest::newRow("a tile hidden") << "hideTile" << false;
    QTest::newRow("a box of size 0") << "emptyBox" << false;
    QTest::newRow("a box ignoring the view's zoom") << "untransformedBox" << false;
    QTest::newRow("the view zoomed") << "zoomView" << false;
}

void TestGraphicsSceneInput::overviewHitTestAgreesWithTheToolkitQuery()
{
    QFETCH(QString, change);
    QFETCH(bool, background);
    OverviewPage page;
    QVERIFY(page.show());
    QCOMPARE(page.tiles().size(), 6);
    if (!background) {
        const QList<QGraphicsItem *> all = page.scene->items();
        for (QGraphicsItem *graphicsItem : all) {
            if (dynamic_cast<BackGroundImageGraphics *>(graphicsItem))
                graphicsItem->setVisible(false);
        }
    }
    // Collects the answers of both passes, for the check at the end that the points met more than
    // empty space.
    QSet<ItemGraphics *> answers;
    // A small further step of the change before each row of points, so that the first test of
    // the row meets transforms and bounds not yet worked out.
    std::function<void()> nudge = [] {};
    const auto compare = [&page, &answers](const QPointF &point) {
        // Asked before the toolkit's query, which works out every transform on its way.
        ItemGraphics *actual = page.scene->itemGraphicsAt(point);
        ItemGraphics *expected = toolkitAnswer(page.scene, page.view.get(), point);
        answers.insert(expected);
        return actual == expected;
    };
    // Returns an empty text on success or the place of the first difference. The verifying macros
    // leave a function without a value, so they cannot be used in here and the test checks the
    // text instead.
    const auto compareAll = [&page, &compare, &nudge](const char *when) {
        const auto failed = [when](const QPointF &point) {
            return QStringLiteral("%1, at (%2, %3)").arg(QLatin1String(when)).arg(point.x()).arg(point.y());
        };
        // Read anew in each pass, so that a tile moved or turned between the passes is covered at
        // its new place.
        const QRectF area = page.area();
        for (double y = area.top(); y <= area.bottom(); y += area.height() / 60) {
            // Once a row and not once a point, so that the first point meets stale values and the
            // others meet the values just worked out.
            nudge();
            for (double x = area.left(); x <= area.right(); x += area.width() / 90) {
                if (!compare(QPointF(x, y)))
                    return failed(QPointF(x, y));
            }
        }
        // Each box's centre and the spot just above and left of its corner.
        QList<QPointF> points;
        // Fetched after the grid, when the small steps are over, so the points fit the final
        // places of the boxes. A grid this coarse could miss a small box or its edge.
        const QList<QGraphicsItem *> all = page.scene->items();
        for (QGraphicsItem *graphicsItem : all) {
            if (!dynamic_cast<ItemGraphics *>(graphicsItem))
                continue;
            points.append(graphicsItem->sceneBoundingRect().center());
            // A tenth of a unit outside the corner, where a search that relies on slightly too
            // large bounds would give a wrong hit.
            points.append(graphicsItem->mapToScene(graphicsItem->boundingRect().topLeft()) - QPointF(0.1, 0.1));
        }
        for (const QPointF &point : std::as_const(points)) {
            if (!compare(point))
                return failed(point);
        }
        return QString();
    };
    // The first pass leaves the toolkit's bounds of the tiles worked out.
    QString failure = compareAll("before");
    QVERIFY2(failure.isEmpty(), qPrintable(failure));
    PreviewSheetGraphics *tile = page.tiles().at(2);
    // The image box of the third sheet, at (80, 30) and 120 by 90 in size; its neighbour on that
    // page is the text box at (240, 170).
    Item *box = page.boxes.at(4);
    if (change == QLatin1String("moveTile")) {
        tile->moveBy(35, 25);
        // The steps go against part of the first move, so the tile keeps changing its place by
        // small amounts during the pass.
        nudge = [tile] { tile->moveBy(-0.5, 0.25); };
    } else if (change == QLatin1String("transformTile")) {
        tile->setScale(1.3);
        tile->setRotation(20);
        nudge = [tile] { tile->setRotation(tile->rotation() + 0.5); };
    } else if (change == QLatin1String("moveBox")) {
        box->setPos(QPointF(200, 120));
        // The box now spans 200 to 380 across and 120 to 270 down at first, so it also covers a
        // part of the text box.
        box->setSize(QSizeF(180, 150));
        nudge = [box] { box->setPos(box->pos() + QPointF(1, 0.5)); };
    } else if (change == QLatin1String("rotateBox")) {
        box->setRotation(40);
        nudge = [box] { box->setRotation(box->rotation() + 1); };
    } else if (change == QLatin1String("overlap")) {
        // Now spans 220 to 340 across and 140 to 230 down. It shares the area from (240, 170) to
        // (340, 230) with the text box, where the stacking order decides.
        box->setPos(QPointF(220, 140));
    } else if (change == QLatin1String("pastPage")) {
        // Reaches to (500, 340) on a page of 420 by 297, so a part of it lies outside.
        box->setPos(QPointF(380, 250));
    } else if (change == QLatin1String("addBox")) {
        // A box that did not exist in the first pass, in a free part of the fourth page, so
        // anything remembered from that pass must take it in.
        page.add<ImageItem>(page.project.sheets().at(3), QRectF(300, 20, 100, 60));
    } else if (change == QLatin1String("hideTile")) {
        tile->setVisible(false);
    } else if (change == QLatin1String("emptyBox")) {
        // Without any area the box has its centre and its corner at the same point, and both
        // searches must agree on whether that point hits it.
        page.add<ImageItem>(page.project.sheets().at(3), QRectF(310, 20, 0, 0));
    } else if (change == QLatin1String("untransformedBox")) {
        page.view->setTransform(QTransform::fromScale(1.5, 1.5));
        page.graphicsOf(box)->setFlag(QGraphicsItem::ItemIgnoresTransformations);
    } else if (change == QLatin1String("zoomView")) {
        // The scene itself stays as it was; only the transform handed to the toolkit's query
        // changes.
        page.view->setTransform(QTransform::fromScale(0.7, 0.7));
    }
    failure = compareAll("after");
    QVERIFY2(failure.isEmpty(), qPrintable(failure));
    // Empty space and several boxes were met.
    QVERIFY(answers.contains(nullptr));
    // Null and at least five different graphics, so a pass that kept hitting the same box would
    // not be enough.
    QVERIFY(answers.size() >= 6);
}

void TestGraphicsSceneInput::editingGraphicsDestroyedIsClearedSilently()
{
    EditorPage page;
    auto *text = page.add<TextItem>(QRectF(50, 10, 60, 30));
    page.select({text});
    // The page has a single candidate, so Tab comes back to the same text box and records it as
    // the pressed one.
    page.key(Qt::Key_Tab);
    page.scene->setEditingItemGraphics(page.graphicsOf(text), QPointF(), true);
    // Attached after the start of editing, so any signal it sees comes from the destruction or the
    // double click.
    QSignalSpy changed(page.scene, &GraphicsScene::editItemGraphicsChanged);
    delete page.graphicsOf(text);
    QVERIFY(!page.scene->editingItemGraphics());
    QVERIFY(changed.isEmpty());
    // The pressed graphics went too: a double click finds nothing to edit.
    QVERIFY(!page.scene->pressedItemGraphics());
    // A point inside the former box. The scene must not reach for the destroyed graphics here.
    QTest::mouseDClick(page.view->viewport(), Qt::LeftButton, Qt::NoModifier, page.at(QPointF(70, 20)));
    QVERIFY(changed.isEmpty());
}

void TestGraphicsSceneInput::photoDoubleClickedGoesIntoTheSelectedBoxes()
{
    EditorPage page;
    QList<ImageItem *> boxes;
    for (int i = 0; i < 5; ++i)
        boxes.append(page.add<ImageItem>(QRectF(10 + 35 * i, 10, 30, 20)));
    // The photo as the double click hands it over, given by the address of a local file.
    LinkInformation link;
    link.url = QUrl::fromLocalFile(QStringLiteral("/photos/one.jpg"));
    // Two empty boxes: both start loading the photo; the selection moves to the next empty box
    // after the first.
    page.select({boxes.at(1), boxes.at(2)});
    // Called by name through the meta-object, so the argument type is matched at run time; the
    // result is false if no such method is found.
    QVERIFY(QMetaObject::invokeMethod(page.scene, "indexDoubleClicked", Q_ARG(LinkInformation, link)));
    for (int i = 0; i < boxes.size(); ++i)
        QCOMPARE(boxes.at(i)->isChangingImage(), i == 1 || i == 2);
    // The search starts after box 1. Box 2 has just begun to load and no longer counts as empty,
    // so box 3 is next.
    QCOMPARE(page.selected(), QList<Item *>{boxes.at(3)});
    // The last box: back to the page's first image box.
    page.select({boxes.at(4)});
    QVERIFY(QMetaObject::invokeMethod(page.scene, "indexDoubleClicked", Q_ARG(LinkInformation, link)));
    // Nothing follows box 4, so the selection wraps round to box 0.
    QCOMPARE(page.selected(), QList<Item *>{boxes.at(0)});
    // Not every selected item a plain image box: nothing.
    Item *plain = page.add(QRectF(10, 50, 30, 20));
    page.select({boxes.at(1), plain});
    QVERIFY(QMetaObject::invokeMethod(page.scene, "indexDoubleClicked", Q_ARG(LinkInformation, link)));
    // The plain item spoils the whole selection: both stay selected, and the selection does not
    // move on.
    QCOMPARE(page.selected().size(), 2);
}

void TestGraphicsSceneInput::gridScenesSkipTheEditorSteps()
{
    PosterTree tree;
    auto *text = tree.add<TextItem>(QRectF(50, 10, 60, 30));
    // A scene of another context than the editor's, shown in a plain toolkit view. The view is
    // declared after the scene and so goes before it.
    GraphicsScene scene(GraphicsScene::GridPictureContext);
    scene.addItem(tree.sheet->graphics(&scene));
    QGraphicsView view(&scene);
    view.resize(300, 200);
    // In the editor these keys would start line drawing, select the text box and edit it.
    for (int key : {int(Qt::Key_L), int(Qt::Key_Tab), int(Qt::Key_Return)})
        QTest::keyClick(&view, Qt::Key(key));
    // The point lies inside the text box, so the press has something it could select.
    QTest::mousePress(view.viewport(), Qt::RightButton, Qt::NoModifier, view.mapFromScene(QPointF(70, 20)));
    QTest::mouseRelease(view.viewport(), Qt::RightButton, Qt::NoModifier, view.mapFromScene(QPointF(70, 20)));
    QVERIFY(!scene.isLineDrawingMode());
    QVERIFY(!scene.editingItemGraphics());
    QVERIFY(scene.selectedItems().isEmpty());
    Q_UNUSED(text)
}

VELMORA_TEST_MAIN(TestGraphicsSceneInput)
#include "tst_graphicssceneinput.moc"
