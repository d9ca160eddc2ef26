// The selection state of the editor on real scenes: the display-mode and edit bits, the summary
// of each display mode (objects, graphics and the exact bits), the typed queries, bad selections
// and the state of an editor page.
#include "EditorFixture.h"
#include "LogCapture.h"
#include "TestMain.h"

#include "graphics/DrawingView.h"
#include "graphics/EffectDisplayGraphics.h"
#include "graphics/GraphicsScene.h"
#include "graphics/ImageItemGraphics.h"
#include "graphics/ItemGraphics.h"
#include "graphics/OverviewDisplayGraphics.h"
#include "graphics/PreviewSheetGraphics.h"
#include "graphics/ReferenceLineGraphics.h"
#include "graphics/SheetOrbit.h"
#include "graphics/TextItemGraphics.h"
#include "gui/DrawingProjectWidget.h"
#include "gui/EditorSelectionState.h"
#include "gui/SceneFlags.h"
#include "gui/SelectionSummary.h"
#include "model/EmbossingTextItem.h"
#include "model/ImageItem.h"
#include "model/ItemStyle.h"
#include "model/Layer.h"
#include "model/MaterialCoverSheet.h"
#include "model/PosterSheet.h"
#include "model/Product.h"
#include "model/ReferenceLine.h"
#include "model/SpineTextItem.h"
#include "model/StickerItem.h"
#include "model/TextItem.h"
#include "util/ApplicationClipboard.h"

#include <QCursor>
#include <QRandomGenerator>
#include <QScrollBar>

#include <algorithm>
#include <functional>
#include <memory>

using namespace velmora::test;
using S = SelectionSummary;

// QVERIFY for the scenario functions, which return what they expect.
#define VERIFY_IN_SCENARIO(condition)                                                                        \
    do {                                                                                                     \
        if (!QTest::qVerify(static_cast<bool>(condition), #condition, "", __FILE__, __LINE__))               \
            return Expected();                                                                               \
    } while (false)

namespace {

// What a row expects of the summary.
struct Expected
{
    // Compared entry by entry, so order counts and a null pointer stands for an entry without a
    // live object.
    QList<QObject *> objects;
    // Need not be as long as the objects list: a focused project adds no entry here, while a
    // reference line is expected to add a null one.
    QList<QObject *> graphics;
    // Compared as a whole value, so a bit too many fails a row just as a missing one does.
    quint32 flags = 0;
};

// Builds the row's scene state on the editor (shown, in the row's display mode) and says what the
// summary must give.
using Scenario = std::function<Expected(EditorFixture &)>;

// The project-dependent bits as the project's own rules answer them: the summary only carries them.
quint32 projectBits(const EditorFixture &f, bool focusIsSheets, const QList<Sheet *> &focused)
{
    // The fixture comes in as const, which makes its project const as well; the cast gives the
    // plain reference that the rule queries below are called on.
    Project &project = const_cast<Project &>(f.project);
    quint32 bits = 0;
    if (project.canInsertSheets({}, -1, false))
        bits |= S::CanAddSheet;
    // Either condition is enough. For the cube flat product the first one is false and the bit
    // still has to be set because of the type.
    if (project.hasFixedSheetSequence() || project.product()->productType() == Product::ProductType::CubeFlat)
        bits |= S::FixedSheetSequence;
    // The two removal bits are asked for only when sheets are in focus. Rows that focus the
    // project or page boxes pass false and so expect neither bit, whatever the project would
    // answer for its sheets.
    if (focusIsSheets) {
        if (project.canRemoveSheets(focused))
            bits |= S::CanRemoveSheets;
        if (project.areSheetsRemovable(focused))
            bits |= S::SheetsRemovable;
    }
    return bits;
}

// Deleted objects become null entries instead of being dropped, so a comparison still sees the
// real length and the position of each entry.
QList<QObject *> alive(const QList<QPointer<QObject>> &list)
{
    QList<QObject *> objects;
    for (const QPointer<QObject> &entry : list)
        objects.append(entry.data());
    return objects;
}

// The index counts from zero in sheet order. Callers use the result without a check, so the
// overview must already hold a tile for that index.
PreviewSheetGraphics *tileOf(const EditorFixture &f, int index)
{
    return f.scene->overviewDisplay()->previewSheetForIndex(index);
}

// Replaces the selection. The tiles are selected in the order of the given list, which lets a row
// such as {3, 1} show that the summary answers in sheet order, here 1 and then 3.
void selectTiles(EditorFixture &f, const QList<int> &indexes)
{
    f.scene->clearSelection();
    for (int index : indexes)
        tileOf(f, index)->setSelected(true);
}

// Moves the mouse pointer out of the view's way.
void parkCursor(const EditorFixture &f)
{
    // The point lies 400 pixels left of and above the view's top left corner. The overview summary
    // takes in a box under the pointer, so a pointer left over the view by an earlier row could
    // add an object nobody selected.
    QCursor::setPos(f.view->mapToGlobal(QPoint(-400, -400)));
}

// Takes the centre of the box through scene, viewport and screen coordinates. For the 80 by 60
// photo box that is the point (40, 30) within the box. The view must already be shown in its final
// place and scroll position, or the pointer lands elsewhere.
void putCursorOver(const EditorFixture &f, const Item *item)
{
    const QPointF centre = f.scenePointOf(item, QPointF(item->width() / 2, item->height() / 2));
    QCursor::setPos(f.view->viewport()->mapToGlobal(f.viewPoint(centre)));
}

// The item must already belong to a project, because undo is suspended there around the change.
// Suspend and resume have to stay paired.
void setText(TextItem *text, const QString &html)
{
    Project *project = text->project();
    project->suspendUndo();
    text->setHtmlString(html);
    project->resumeUndo();
}

// Sets nothing but the hash string; no picture is supplied. That is what makes a box count as one
// with an image in the rows below.
void givePhoto(ImageItem *box, const QString &hash)
{
    Project *project = box->project();
    project->suspendUndo();
    box->setImageHash(hash);
    project->resumeUndo();
}

// Gives a snapshot of the scene at the time of the call. Changes made afterwards are not followed,
// so a test has to finish its selection, display mode and pointer position first.
SelectionSummary summaryOf(GraphicsScene *scene)
{
    SelectionSummary summary(scene);
    summary.update();
    return summary;
}

// The boxes, each with its graphics, in the order in which the scene lists its selected items.
Expected inSelectionOrder(const EditorFixture &f, QList<Item *> boxes, quint32 flags)
{
    // Qt promises no particular order for the selected items, so the expected order is read from
    // the scene rather than fixed in the rows. The list is fetched once, so that each comparison
    // of the sort uses the same order.
    const QList<QGraphicsItem *> selected = f.scene->selectedItems();
    std::sort(boxes.begin(), boxes.end(), [&](const Item *a, const Item *b) {
        // The cast gives the pointer the element type of the selected list, so that equal items
        // compare equal. A box that is not selected would get index -1 and sort to the front.
        return selected.indexOf(static_cast<QGraphicsItem *>(f.graphicsOf(a))) <
               selected.indexOf(static_cast<QGraphicsItem *>(f.graphicsOf(b)));
    });
    Expected expected{{}, {}, flags};
    for (Item *box : std::as_const(boxes)) {
        expected.objects.append(box);
        expected.graphics.append(f.graphicsOf(box));
    }
    return expected;
}

// Runs the row's scenario on the shown editor and compares the summary with what it expects.
void checkScenario(EditorFixture &f, const Scenario &scenario)
{
    // The scenario both prepares the scene and names the result, so it has to run before the
    // summary is taken.
    const Expected expected = scenario(f);
    // A failed check inside a scenario returns an empty Expected. Stopping here keeps the real
    // failure from being followed by misleading mismatches against that empty value.
    if (QTest::currentTestFailed())
        return;
    const SelectionSummary summary = summaryOf(f.scene);
    QCOMPARE(alive(summary.objects), expected.objects);
    QCOMPARE(alive(summary.graphics), expected.graphics);
    QCOMPARE(summary.flags, expected.flags);
}

} // namespace

// Lets a Scenario travel through a test data column and be fetched again by type. It stands
// outside the unnamed namespace because the macro specialises a Qt template, which must happen at
// global scope.
Q_DECLARE_METATYPE(Scenario)

class TestSelectionSummary : public QObject
{
    Q_OBJECT

private slots:
    void inertScenes_data();
    void inertScenes();
    void displayModeBits_data();
    void displayModeBits();
    void overview_data();
    void overview();
    void pointerBesideTheView_data();
    void pointerBesideTheView();
    void singleSheet_data();
    void singleSheet();
    void effectMode_data();
    void effectMode();
    void editBits_data();
    void editBits();
    void randomSelectionsKeepTheInvariants();
    void exactClassFilters();
    void deletedObjectsDropOutButStillCount();
    void leadingAndSingleQueries();
    void selectedItemStylesKeepOneEntryPerItem();
    void badSelections_data();
    void badSelections();
    void summaryOutlivesItsScene();
    void stateOfNoEditor();
    void stateOfAnEditorPage();
};

void TestSelectionSummary::inertScenes_data()
{
    // A value of -1 stands for no scene at all; the other rows pass their value to the scene's
    // constructor.
    QTest::addColumn<int>("context");
    QTest::newRow("null scene") << -1;
    QTest::newRow("thumbnail render scene") << int(GraphicsScene::ThumbnailContext);
    QTest::newRow("order render scene") << int(GraphicsScene::OrderPdfContext);
}

void TestSelectionSummary::inertScenes()
{
    QFETCH(int, context);
    std::unique_ptr<GraphicsScene> scene(context < 0 ? nullptr : new GraphicsScene(context));
    // A render scene with selected content still gives nothing.
    if (scene) {
        auto *rect = scene->addRect(0, 0, 10, 10);
        // Qt ignores a selection request on an item that is not selectable, so this flag has to be
        // set before the next call or the scene would have nothing selected.
        rect->setFlag(QGraphicsItem::ItemIsSelectable);
        rect->setSelected(true);
    }
    SceneFlags mode(scene.get());
    // Starting with all bits set shows that the update clears old state; starting from zero, an
    // update that did nothing would pass as well.
    mode.flags = 0xffffffff;
    mode.updateDisplayModeFlags();
    QCOMPARE(mode.flags, 0u);
    SceneFlags edit(scene.get());
    edit.flags = 0xffffffff;
    edit.updateEditFlags();
    QCOMPARE(edit.flags, 0u);
    QCOMPARE(edit.editingItemGraphics(), nullptr);
    QVERIFY(edit.editingTextCursor().isNull());
    QCOMPARE(edit.editingTextDocument(), nullptr);

    SelectionSummary summary(scene.get());
    // The summary gets the same treatment as the flags: stale bits and a stale entry in both
    // lists, which the update has to remove although the scene gives it nothing new.
    summary.flags = 0xffffffff;
    summary.objects.append(QPointer<QObject>(scene.get()));
    summary.graphics.append(QPointer<QObject>(scene.get()));
    summary.update();
    QCOMPARE(summary.flags, 0u);
    QVERIFY(summary.objects.isEmpty());
    QVERIFY(summary.graphics.isEmpty());
    // Only the results are reset; the summary keeps the scene it was made for, which is null in
    // the first row.
    QCOMPARE(summary.scene, scene.get());
}

void TestSelectionSummary::displayModeBits_data()
{
    QTest::addColumn<int>("mode");
    QTest::addColumn<quint32>("bits");
    // Each known mode has exactly one bit. The number 7 in the last row matches no known mode and
    // must give zero instead of falling back to some other mode.
    QTest::newRow("overview") << 0 << quint32(SceneFlags::OverviewShown);
    QTest::newRow("single sheet") << 1 << quint32(SceneFlags::SheetShown);
    QTest::newRow("effects") << 2 << quint32(SceneFlags::EffectShown);
    QTest::newRow("mode 3") << 3 << quint32(SceneFlags::ModeThreeShown);
    QTest::newRow("unknown mode") << 7 << 0u;
}

void TestSelectionSummary::displayModeBits()
{
    QFETCH(int, mode);
    QFETCH(quint32, bits);
    // The editor is never shown here, so the bits must follow from the scene's mode alone.
    EditorFixture f;
    f.scene->setDisplayMode(mode, true);
    SceneFlags flags(f.scene);
    flags.updateDisplayModeFlags();
    QCOMPARE(flags.flags, bits);
}

void TestSelectionSummary::overview_data()
{
    // Besides choosing the product, this number decides the sheets: kind 11 gets a single one, the
    // other kinds get three and an appended poster sheet.
    QTest::addColumn<int>("productKind");
    QTest::addColumn<Scenario>("scenario");

    // With no tile selected the project itself is the one focused object. It has no graphics, so
    // that list stays empty while the single-object bit is still set.
    QTest::newRow("nothing selected, pointer on empty space") << 1 << Scenario([](EditorFixture &f) {
        return Expected{
            {&f.project}, {}, S::HasProject | S::SingleObject | S::SameClass | projectBits(f, false, {})};
    });
    QTest::newRow("poster: nothing selected") << 11 << Scenario([](EditorFixture &f) {
        // A poster takes no further sheet and has no room to move one.
        return Expected{
            {&f.project}, {}, S::HasProject | S::SingleObject | S::SameClass | S::FixedSheetSequence};
    });
    QTest::newRow("cube flat: fixed by its type") << 28 << Scenario([](EditorFixture &f) {
        // Sheets 1 and 2 of four could be moved; the type alone fixes the sequence.
        VERIFY_IN_SCENARIO(!f.project.hasFixedSheetSequence());
        // Worked out here instead of through projectBits, so that the fixed-sequence bit is
        // written as a plain constant below. Taking both from the helper would compare the rule
        // with itself.
        const quint32 canAdd = f.project.canInsertSheets({}, -1, false) ? quint32(S::CanAddSheet) : 0u;
        return Expected{{&f.project},
                        {},
                        S::HasProject | S::SingleObject | S::SameClass | S::FixedSheetSequence | canAdd};
    });
    // The tiles are selected as sheets 3, 1, 2, but the expected list is 1, 2, 3: the order of the
    // sheets decides, not the order of selection.
    QTest::newRow("tiles 3, 1, 2 of one class") << 1 << Scenario([](EditorFixture &f) {
        tileOf(f, 2)->setSelected(true);
        tileOf(f, 0)->setSelected(true);
        tileOf(f, 1)->setSelected(true);
        const QList<Sheet *> sheets{f.sheet(0), f.sheet(1), f.sheet(2)};
        return Expected{{f.sheet(0), f.sheet(1), f.sheet(2)},
                        {f.scene->findSheetOrbit(f.sheet(0)), f.scene->findSheetOrbit(f.sheet(1)),
                         f.scene->findSheetOrbit(f.sheet(2))},
                        S::HasSheets | S::MultipleObjects | S::SameClass | projectBits(f, true, sheets)};
    });
    QTest::newRow("tiles after a sheet move: in the new order") << 1 << Scenario([](EditorFixture &f) {
        Sheet *first = f.sheet(0);
        Sheet *second = f.sheet(1);
        Sheet *third = f.sheet(2);
        bool moved = false;
        f.project.suspendUndo();
        // The target position counts the sheets as they stand before the move. With first, second,
        // third and poster, moving the first to 3 puts it in front of the poster, giving second,
        // third, first, poster. It therefore ends at index 2, which the check below confirms
        // before the row relies on it.
        f.project.moveSheetsTo(3, {first}, &moved);
        f.project.resumeUndo();
        VERIFY_IN_SCENARIO(moved);
        VERIFY_IN_SCENARIO(f.sheet(2) == first);
        // Tiles are looked up by sheet here, since the move has changed the indexes. The selection
        // order first, third, second differs from both the old and the new sheet order, so neither
        // can pass by accident.
        f.scene->overviewDisplay()->previewSheetOf(first)->setSelected(true);
        f.scene->overviewDisplay()->previewSheetOf(third)->setSelected(true);
        f.scene->overviewDisplay()->previewSheetOf(second)->setSelected(true);
        const QList<Sheet *> sheets{second, third, first};
        return Expected{
            {second, third, first},
            {f.scene->findSheetOrbit(second), f.scene->findSheetOrbit(third), f.scene->findSheetOrbit(first)},
            S::HasSheets | S::MultipleObjects | S::SameClass | projectBits(f, true, sheets)};
    });
    QTest::newRow("tiles of two classes") << 1 << Scenario([](EditorFixture &f) {
        // Sheet 4 is a poster sheet.
        selectTiles(f, {3, 1});
        // The two sheets differ in class, so the same-class bit is missing from the expected
        // value, while the sheet bits and the multiple-objects bit remain.
        const QList<Sheet *> sheets{f.sheet(1), f.sheet(3)};
        return Expected{{f.sheet(1), f.sheet(3)},
                        {f.scene->findSheetOrbit(f.sheet(1)), f.scene->findSheetOrbit(f.sheet(3))},
                        S::HasSheets | S::MultipleObjects | projectBits(f, true, sheets)};
    });
    QTest::newRow("one tile") << 1 << Scenario([](EditorFixture &f) {
        selectTiles(f, {1});
        // The base case for the pointer rows below: one sheet gives both the single-sheet bit and
        // the bit for accepting boxes, and both are lost as soon as a box joins the focus.
        return Expected{{f.sheet(1)},
                        {f.scene->findSheetOrbit(f.sheet(1))},
                        S::HasSheets | S::SingleObject | S::SameClass | S::SingleSheet |
                            S::SheetAcceptsBoxes | projectBits(f, true, {f.sheet(1)})};
    });
    QTest::newRow("one tile, pointer over a photo box of it") << 1 << Scenario([](EditorFixture &f) {
        selectTiles(f, {0});
        Item *box = f.box("photo");
        // The pointer was parked before the scenario started, so this call alone brings the box
        // into the focus.
        putCursorOver(f, box);
        // The box joins the focus without changing the class bits, so the focus is no single
        // sheet any more.
        return Expected{{f.sheet(0), box},
                        {f.scene->findSheetOrbit(f.sheet(0)), f.graphicsOf(box)},
                        S::HasSheets | S::MultipleObjects | S::SameClass |
                            projectBits(f, true, {f.sheet(0)})};
    });
    QTest::newRow("nothing selected, pointer over a text box") << 1 << Scenario([](EditorFixture &f) {
        Item *box = f.box("text");
        putCursorOver(f, box);
        // The project comes first and the box under the pointer is appended. There are two objects
        // but one graphics entry, so the lists cannot be matched by index here. Unlike the row
        // with a tile selected, this one expects no same-class bit.
        return Expected{{&f.project, box},
                        {f.graphicsOf(box)},
                        S::HasProject | S::MultipleObjects | projectBits(f, false, {})};
    });
    QTest::newRow("pointer over a sticker: not counted") << 1 << Scenario([](EditorFixture &f) {
        selectTiles(f, {0});
        putCursorOver(f, f.box("sticker"));
        // The expectation is the same as for one selected tile without a pointer over anything,
        // down to the single-sheet bit.
        return Expected{{f.sheet(0)},
                        {f.scene->findSheetOrbit(f.sheet(0))},
                        S::HasSheets | S::SingleObject | S::SameClass | S::SingleSheet |
                            S::SheetAcceptsBoxes | projectBits(f, true, {f.sheet(0)})};
    });
    QTest::newRow("mode 3: no sheet in focus") << 1 << Scenario([](EditorFixture &f) {
        f.scene->setDisplayMode(3, true);
        // The scene shows no layer of its own in this mode; the tiles are made visible to select one.
        f.scene->overviewDisplay()->setVisible(true);
        // Qt does not select an invisible item, so the tile can be selected only after the
        // overview has been made visible. The expected bits are those of one selected tile without
        // the one for accepting boxes.
        selectTiles(f, {1});
        return Expected{{f.sheet(1)},
                        {f.scene->findSheetOrbit(f.sheet(1))},
                        S::HasSheets | S::SingleObject | S::SameClass | S::SingleSheet |
                            projectBits(f, true, {f.sheet(1)})};
    });
}

void TestSelectionSummary::overview()
{
    QFETCH(int, productKind);
    QFETCH(Scenario, scenario);
    EditorSetup setup;
    setup.productKind = productKind;
    setup.sheetType = Sheet::FirstPage;
    setup.sheetSize = QSizeF(210, 150);
    // For the kinds with three sheets the poster sheet added below becomes index 3. The rows about
    // two classes and about moving sheets depend on that position.
    setup.sheetCount = productKind == 11 ? 1 : 3;
    EditorFixture f(setup);
    QVERIFY(f.isValid());
    if (productKind != 11) {
        auto *poster = new PosterSheet;
        poster->initialize(Sheet::Poster, QSizeF(210, 150), QRectF(0, 0, 210, 150));
        f.project.suspendUndo();
        f.project.addSheet(poster);
        f.project.resumeUndo();
    }
    // The three boxes lie apart on the 210 by 150 sheet: the photo ends at x = 100, the text and
    // the sticker start at 120, and the text ends at y = 50 above the sticker at 80. A pointer at
    // the centre of one can therefore hit no other.
    f.addBox<ImageItem>(QStringLiteral("photo"), QRectF(20, 20, 80, 60));
    f.addBox<TextItem>(QStringLiteral("text"), QRectF(120, 20, 60, 30));
    f.addBox<StickerItem>(QStringLiteral("sticker"), QRectF(120, 80, 40, 40));
    QVERIFY(f.show());
    f.setDisplayMode(GraphicsScene::OverviewMode);
    // Has to follow showing the view, because the parking place is worked out from the view's
    // position on the screen.
    parkCursor(f);
    checkScenario(f, scenario);
}

void TestSelectionSummary::pointerBesideTheView_data()
{
    QTest::addColumn<bool>("scrolledOff");
    QTest::newRow("box shown under the pointer: counted") << false;
    // Where the menu bar would be: the point maps onto the box, which the user cannot see.
    QTest::newRow("box scrolled above the view, pointer over its place there: left out") << true;
}

void TestSelectionSummary::pointerBesideTheView()
{
    QFETCH(bool, scrolledOff);
    EditorSetup setup;
    setup.sheetType = Sheet::FirstPage;
    setup.sheetSize = QSizeF(210, 150);
    // Twelve sheets in a view 240 pixels high make the overview taller than the view, without
    // which there would be no way to scroll the box out of sight.
    setup.sheetCount = 12;
    setup.viewSize = QSize(800, 240);
    EditorFixture f(setup);
    QVERIFY(f.isValid());
    Item *box = f.addBox<ImageItem>(QStringLiteral("photo"), QRectF(20, 20, 80, 60));
    QVERIFY(f.show());
    f.setDisplayMode(GraphicsScene::OverviewMode);
    // The first sheet stays selected in both rows, so the rows differ only in whether the box on
    // it joins the focus.
    selectTiles(f, {0});
    QScrollBar *bar = f.view->verticalScrollBar();
    QVERIFY2(bar->maximum() > 0, "the overview is taller than the view");
    // The box is on the first sheet, so scrolling to the end moves it out above the upper edge,
    // and zero brings it back into view.
    bar->setValue(scrolledOff ? bar->maximum() : 0);
    // Worked out after scrolling, so the point follows the box. The offset (40, 30) is the centre
    // of the 80 by 60 box.
    const QPoint at = f.viewPoint(f.scenePointOf(box, QPointF(40, 30)));
    // Checks the premise of the row: the point is inside the viewport exactly when the box was not
    // scrolled off. Without it a change of layout could leave both rows testing the same case.
    QCOMPARE(f.view->viewport()->rect().contains(at), !scrolledOff);
    QCursor::setPos(f.view->viewport()->mapToGlobal(at));

    const SelectionSummary summary = summaryOf(f.scene);
    const QList<QObject *> expected =
        scrolledOff ? QList<QObject *>{f.sheet(0)} : QList<QObject *>{f.sheet(0), box};
    QCOMPARE(alive(summary.objects), expected);
    // The box under the pointer makes a second object, so the single-sheet bit holds only in the
    // row where the box is left out.
    QCOMPARE(summary.has(S::SingleSheet), scrolledOff);
}

void TestSelectionSummary::singleSheet_data()
{
    // Chooses the product and whether a cover is inserted in front and made current, because that
    // must be done before the editor is shown and so cannot be left to the scenario.
    QTest::addColumn<bool>("materialCover");
    QTest::addColumn<Scenario>("scenario");

    QTest::newRow("nothing selected") << false << Scenario([](EditorFixture &f) {
        // Without a selection this mode puts the current sheet in focus, where the overview puts
        // the project. The bits equal those of one selected tile.
        Sheet *current = f.project.currentSheet();
        return Expected{{current},
                        {f.scene->findSheetOrbit(current)},
                        S::HasSheets | S::SingleObject | S::SameClass | S::SingleSheet |
                            S::SheetAcceptsBoxes | projectBits(f, true, {current})};
    });
    QTest::newRow("two image boxes, one with a photo") << false << Scenario([](EditorFixture &f) {
        auto *empty = f.addBox<ImageItem>(QStringLiteral("a"), QRectF(10, 10, 40, 40));
        auto *filled = f.addBox<ImageItem>(QStringLiteral("b"), QRectF(60, 10, 40, 40));
        givePhoto(filled, QStringLiteral("somephoto"));
        f.scene->selectItems({empty, filled});
        // One box with a photo is enough for the two image bits although the other box is empty.
        // The bits for a single object with content are missing because there are two boxes.
        return inSelectionOrder(f, {empty, filled},
                                S::HasPageObjects | S::MultipleObjects | S::SameClass | S::SameStyleClass |
                                    S::ImageBoxes | S::ImageBoxWithImage | S::OnlyImagesOrStickers |
                                    S::ImageOrStickerWithImage | S::SheetAcceptsBoxes |
                                    projectBits(f, false, {}));
    });
    QTest::newRow("image box and sticker") << false << Scenario([](EditorFixture &f) {
        auto *box = f.addBox<ImageItem>(QStringLiteral("a"), QRectF(10, 10, 40, 40));
        auto *sticker = f.addBox<StickerItem>(QStringLiteral("b"), QRectF(60, 10, 40, 40));
        givePhoto(box, QStringLiteral("somephoto"));
        f.scene->selectItems({box, sticker});
        // The classes differ, so none of the class bits; the image-or-sticker bits still hold.
        return inSelectionOrder(f, {box, sticker},
                                S::HasPageObjects | S::MultipleObjects | S::OnlyImagesOrStickers |
                                    S::ImageOrStickerWithImage | S::SheetAcceptsBoxes |
                                    projectBits(f, false, {}));
    });
    QTest::newRow("one empty sticker") << false << Scenario([](EditorFixture &f) {
        auto *sticker = f.addBox<StickerItem>(QStringLiteral("a"), QRectF(10, 10, 40, 40));
        f.scene->selectItems({sticker});
        // Compared with a filled image box, an empty sticker lacks the content bit and the
        // with-image bit, but it still counts among images and stickers.
        return Expected{{sticker},
                        {f.graphicsOf(sticker)},
                        S::HasPageObjects | S::SingleObject | S::SameClass | S::SameStyleClass | S::Stickers |
                            S::OnlyImagesOrStickers | S::SheetAcceptsBoxes | projectBits(f, false, {})};
    });
    QTest::newRow("one spine text") << false << Scenario([](EditorFixture &f) {
        auto *spine = f.addBox<SpineTextItem>(QStringLiteral("a"), QRectF(10, 10, 10, 80));
        setText(spine, QStringLiteral("Spine"));
        f.scene->selectItems({spine});
        // Exact class filters: a spine text is no text box.
        return Expected{{spine},
                        {f.graphicsOf(spine)},
                        S::HasPageObjects | S::SingleObject | S::SameClass | S::SameStyleClass |
                            S::SingleWithContent | S::SheetAcceptsBoxes | projectBits(f, false, {})};
    });
    QTest::newRow("two text boxes, one without style") << false << Scenario([](EditorFixture &f) {
        auto *a = f.addBox<TextItem>(QStringLiteral("a"), QRectF(10, 10, 60, 30));
        auto *b = f.addBox<TextItem>(QStringLiteral("b"), QRectF(10, 60, 60, 30));
        f.project.suspendUndo();
        // One box without a style is enough to drop the same-style bit. The same-class bit stays,
        // since both are still text boxes.
        b->setItemStyle(nullptr);
        f.project.resumeUndo();
        f.scene->selectItems({a, b});
        return inSelectionOrder(f, {a, b},
                                S::HasPageObjects | S::MultipleObjects | S::SameClass | S::TextBoxes |
                                    S::SheetAcceptsBoxes | projectBits(f, false, {}));
    });
    QTest::newRow("one text box with text") << false << Scenario([](EditorFixture &f) {
        auto *text = f.addBox<TextItem>(QStringLiteral("a"), QRectF(10, 10, 60, 30));
        setText(text, QStringLiteral("Hello"));
        f.scene->selectItems({text});
        // The content bit depends on the text set above, and the single-text-box bit is added
        // because the one object is exactly a TextItem. The spine text row has the first of these
        // bits but not the second.
        return Expected{{text},
                        {f.graphicsOf(text)},
                        S::HasPageObjects | S::SingleObject | S::SameClass | S::SameStyleClass |
                            S::TextBoxes | S::SingleWithContent | S::SingleTextBox | S::SheetAcceptsBoxes |
                            projectBits(f, false, {})};
    });
    QTest::newRow("one image box with a photo") << false << Scenario([](EditorFixture &f) {
        auto *box = f.addBox<ImageItem>(QStringLiteral("a"), QRectF(10, 10, 40, 40));
        givePhoto(box, QStringLiteral("somephoto"));
        f.scene->selectItems({box});
        return Expected{{box},
                        {f.graphicsOf(box)},
                        S::HasPageObjects | S::SingleObject | S::SameClass | S::SameStyleClass |
                            S::ImageBoxes | S::SingleWithContent | S::SingleImageBox | S::ImageBoxWithImage |
                            S::OnlyImagesOrStickers | S::ImageOrStickerWithImage | S::SheetAcceptsBoxes |
                            projectBits(f, false, {})};
    });
    QTest::newRow("a reference line") << false << Scenario([](EditorFixture &f) {
        auto *line = new ReferenceLine;
        // The project becomes the line's parent and deletes it with itself, so the row has nothing
        // to clean up.
        line->setParent(&f.project);
        line->setLine(40, true);
        auto *graphics = new ReferenceLineGraphics(line, f.scene, nullptr);
        f.scene->addItem(graphics);
        graphics->setSelected(true);
        // The line counts as a page object and its graphics is selected, yet the matching graphics
        // entry is expected to be null. It is still an entry, so both lists have length one.
        return Expected{{line},
                        {nullptr},
                        S::HasPageObjects | S::SingleObject | S::SameClass | S::SameStyleClass |
                            S::ReferenceLines | S::SheetAcceptsBoxes | projectBits(f, false, {})};
    });
    QTest::newRow("current sheet a material cover") << true << Scenario([](EditorFixture &f) {
        Sheet *cover = f.project.currentSheet();
        // Checks that the setup really made the cover the current sheet. Otherwise the row would
        // go on to compare the bits of an ordinary sheet.
        VERIFY_IN_SCENARIO(qobject_cast<MaterialCoverSheet *>(cover));
        // On a material cover the bit for accepting boxes gives way to the material cover bit; the
        // other bits are those of an ordinary current sheet.
        return Expected{{cover},
                        {f.scene->findSheetOrbit(cover)},
                        S::HasSheets | S::SingleObject | S::SameClass | S::SingleSheet | S::OnMaterialCover |
                            projectBits(f, true, {cover})};
    });
}

void TestSelectionSummary::singleSheet()
{
    QFETCH(bool, materialCover);
    QFETCH(Scenario, scenario);
    EditorSetup setup;
    setup.productKind = materialCover ? 3 : 1;
    setup.sheetType = Sheet::FirstPage;
    setup.sheetSize = QSizeF(210, 150);
    setup.sheetCount = 2;
    EditorFixture f(setup);
    QVERIFY(f.isValid());
    if (materialCover) {
        auto *cover = new MaterialCoverSheet;
        // The inner rectangle leaves a margin of 10 on each side: 10 + 410 + 10 = 430 in width and
        // 10 + 290 + 10 = 310 in height.
        cover->initializeCover(QSizeF(430, 310), QRectF(10, 10, 410, 290), 5.0);
        f.project.suspendUndo();
        f.project.insertSheets(0, {cover});
        f.project.resumeUndo();
        // Inserting the cover at position 0 is not relied on to make it current. The scenario
        // reads the current sheet, so it is set explicitly before the editor is shown.
        f.project.setCurrentSheet(cover);
    }
    QVERIFY(f.show());
    f.setDisplayMode(GraphicsScene::SingleSheetMode);
    checkScenario(f, scenario);
}

void TestSelectionSummary::effectMode_data()
{
    QTest::addColumn<bool>("withImage");
    QTest::newRow("no image") << false;
    QTest::newRow("image box shown") << true;
}

void TestSelectionSummary::effectMode()
{
    QFETCH(bool, withImage);
    EditorFixture f;
    QVERIFY(f.show());
    auto *box = f.addBox<ImageItem>(QStringLiteral("a"), QRectF(10, 10, 40, 40));
    givePhoto(box, QStringLiteral("somephoto"));
    // The sheet is shown once before the effect mode is entered. The row with an image later
    // expects the box to have cached graphics in this scene.
    f.setDisplayMode(GraphicsScene::SingleSheetMode);
    f.setDisplayMode(GraphicsScene::EffectMode);
    if (withImage)
        f.scene->effectDisplay()->setImageItem(box);
    const SelectionSummary summary = summaryOf(f.scene);
    // Both rows share these bits. Even without an image, when the only object is the project, the
    // page-object and same-style bits are expected in this mode.
    const quint32 common =
        S::HasPageObjects | S::SingleObject | S::SameClass | S::SameStyleClass | projectBits(f, false, {});
    if (withImage) {
        QCOMPARE(alive(summary.objects), QList<QObject *>{box});
        auto *graphics = dynamic_cast<ImageItemGraphics *>(box->cachedGraphics(f.scene));
        // Without this check a missing graphics object would turn the next comparison into null
        // against null, which could pass.
        QVERIFY(graphics);
        QCOMPARE(alive(summary.graphics), QList<QObject *>{graphics});
        // The same selected box in single-sheet mode also gives the images-or-stickers bits and
        // the bit for accepting boxes; in effect mode none of them is expected.
        QCOMPARE(summary.flags,
                 common | S::ImageBoxes | S::SingleWithContent | S::SingleImageBox | S::ImageBoxWithImage);
    } else {
        QCOMPARE(alive(summary.objects), QList<QObject *>{&f.project});
        QVERIFY(summary.graphics.isEmpty());
        QCOMPARE(summary.flags, common | S::HasProject);
    }
}

void TestSelectionSummary::editBits_data()
{
    // The name of the box to edit; an empty name means that no editing is started.
    QTest::addColumn<QString>("edited");
    QTest::addColumn<bool>("selectText");
    QTest::addColumn<quint32>("bits");
    QTest::newRow("nothing edited") << QString() << false << 0u;
    QTest::newRow("image box") << QStringLiteral("photo") << false
                               << quint32(SceneFlags::Editing | SceneFlags::EditingImageBox);
    QTest::newRow("text box, no selection")
        << QStringLiteral("text") << false << quint32(SceneFlags::Editing | SceneFlags::EditingTextBox);
    QTest::newRow("text box with a selection")
        << QStringLiteral("text") << true
        << quint32(SceneFlags::Editing | SceneFlags::EditingTextBox | SceneFlags::TextSelected);
}

void TestSelectionSummary::editBits()
{
    QFETCH(QString, edited);
    QFETCH(bool, selectText);
    QFETCH(quint32, bits);
    EditorFixture f;
    auto *photo = f.addBox<ImageItem>(QStringLiteral("photo"), QRectF(10, 10, 80, 60));
    givePhoto(photo, QStringLiteral("somephoto"));
    auto *text = f.addBox<TextItem>(QStringLiteral("text"), QRectF(100, 10, 80, 40));
    setText(text, QStringLiteral("Some words"));
    QVERIFY(f.show());
    f.setDisplayMode(GraphicsScene::SingleSheetMode);
    // Taken after the single-sheet mode is set, so that the graphics asked for are those of the
    // sheet on show.
    ItemGraphics *graphics = edited.isEmpty() ? nullptr : f.graphicsOf(edited);
    if (!edited.isEmpty()) {
        QVERIFY(graphics);
        f.scene->setEditingItemGraphics(graphics, QPointF(), false);
    }
    // Set only in a row that edits the text box, so the graphics object here is a text one.
    if (selectText) {
        auto *textGraphics = qobject_cast<TextItemGraphics *>(graphics);
        QTextCursor cursor = textGraphics->textCursor();
        cursor.select(QTextCursor::Document);
        // The selection was made in a local copy of the cursor. Until the copy is handed back, the
        // text item itself has no selection and the last bit would stay off.
        textGraphics->setTextCursor(cursor);
    }
    SceneFlags flags(f.scene);
    flags.updateEditFlags();
    QCOMPARE(flags.flags, bits);
    // In the row without editing both sides are null, so the comparison also covers the empty
    // case.
    QCOMPARE(flags.editingItemGraphics(), graphics);
    // The typed accessors must agree with the bits: each gives an object exactly when its bit is
    // set. While an image box is edited there is thus no text document and the text cursor is
    // null.
    QCOMPARE(flags.editingImageItemGraphics() != nullptr, bool(bits & SceneFlags::EditingImageBox));
    QCOMPARE(flags.editingTextItemGraphics() != nullptr, bool(bits & SceneFlags::EditingTextBox));
    QCOMPARE(flags.editingTextDocument() != nullptr, bool(bits & SceneFlags::EditingTextBox));
    QCOMPARE(flags.editingTextCursor().isNull(), !(bits & SceneFlags::EditingTextBox));
    if (selectText)
        QCOMPARE(flags.editingTextCursor().selectedText(), QStringLiteral("Some words"));
}

void TestSelectionSummary::randomSelectionsKeepTheInvariants()
{
    EditorFixture f;
    QList<Item *> items;
    for (int i = 0; i < 12; ++i) {
        // Lays the items out in two rows of six without overlap. Item 7, for example, gets x = 10
        // + 25 * 1 = 35 and y = 10 + 40 * 1 = 50, and the step of 25 exceeds the width of 20.
        const QRectF rect(10 + 25 * (i % 6), 10 + 40 * (i / 6), 20, 20);
        const QString name = QString::number(i);
        // Twelve items over six cases give two of each kind. The first two cases are both image
        // boxes, one with a photo and one empty, so that the image bits see mixed selections.
        switch (i % 6) {
        case 0:
            items.append(f.addBox<ImageItem>(name, rect));
            givePhoto(static_cast<ImageItem *>(items.last()), QStringLiteral("p%1").arg(i));
            break;
        case 1:
            items.append(f.addBox<ImageItem>(name, rect));
            break;
        case 2:
            items.append(f.addBox<StickerItem>(name, rect));
            break;
        case 3:
            items.append(f.addBox<TextItem>(name, rect));
            break;
        case 4:
            items.append(f.addBox<SpineTextItem>(name, rect));
            break;
        default:
            items.append(f.addBox<EmbossingTextItem>(name, rect));
            break;
        }
    }
    QVERIFY(f.show());
    // The fixed seed makes each run repeat the same rounds, so a failing round number can be
    // looked into again. Adding or removing a draw inside the loop changes the rounds that follow.
    QRandomGenerator random(97);
    for (int round = 0; round < 200; ++round) {
        // Gives 0 to 3, which covers the four known display modes.
        const int mode = int(random.bounded(4));
        f.scene->setDisplayMode(mode, true);
        QList<Item *> chosen;
        for (Item *item : std::as_const(items)) {
            if (random.bounded(3) == 0)
                chosen.append(item);
        }
        // A new selection is made only in these two modes, and in the overview in about half of
        // the rounds. Elsewhere the summary has to cope with whatever the previous rounds left
        // selected.
        if (mode == GraphicsScene::SingleSheetMode)
            f.scene->selectItems(chosen);
        else if (mode == GraphicsScene::OverviewMode && random.bounded(2))
            selectTiles(f, {0});
        const SelectionSummary summary = summaryOf(f.scene);
        // Used as the failure message, so that a report names the round that broke a rule.
        const QByteArray where = QByteArray::number(round);
        // The mask covers the lowest 27 bits, so no bit above these may ever be set.
        QVERIFY2((summary.flags & ~quint32(0x7ffffff)) == 0, where);
        // An empty focus is allowed and sets neither bit. One entry must set exactly the first bit
        // and two or more exactly the second, as the next two checks spell out.
        QVERIFY2(!(summary.has(S::SingleObject) && summary.has(S::MultipleObjects)), where);
        QVERIFY2(summary.has(S::SingleObject) == (summary.objects.size() == 1), where);
        QVERIFY2(summary.has(S::MultipleObjects) == (summary.objects.size() > 1), where);
        // This rule and the next hold in one direction only: a single image box implies the bits
        // for image boxes and a single object, while the reverse is not checked.
        if (summary.has(S::SingleImageBox))
            QVERIFY2(summary.has(S::ImageBoxes | S::SingleObject), where);
        if (summary.has(S::ImageOrStickerWithImage))
            QVERIFY2(summary.has(S::OnlyImagesOrStickers), where);
    }
}

void TestSelectionSummary::exactClassFilters()
{
    EditorFixture f;
    auto *text = f.addBox<TextItem>(QStringLiteral("text"), QRectF(0, 0, 20, 10));
    auto *spine = f.addBox<SpineTextItem>(QStringLiteral("spine"), QRectF(30, 0, 10, 40));
    auto *embossing = f.addBox<EmbossingTextItem>(QStringLiteral("embossing"), QRectF(50, 0, 20, 10));
    auto *sticker = f.addBox<StickerItem>(QStringLiteral("sticker"), QRectF(80, 0, 10, 10));
    auto *image = f.addBox<ImageItem>(QStringLiteral("image"), QRectF(100, 0, 10, 10));
    // Has no scene and is never updated. The queries work on the object list alone, so the test
    // can fill it by hand with a mixture no real selection would have to produce.
    SelectionSummary summary;
    // The spine text stands before the text box and the sticker before the image box, so a filter
    // that merely took the first related class would give the wrong object.
    for (QObject *object : QList<QObject *>{spine, text, embossing, sticker, image, f.sheet()})
        summary.objects.append(QPointer<QObject>(object));

    // An empty class name switches the exact filter off. Subclasses then count as text items too,
    // and the order of the entries is kept.
    QCOMPARE(summary.textItems(QString()), (QList<TextItem *>{spine, text, embossing}));
    QCOMPARE(summary.textItems(QStringLiteral("TextItem")), QList<TextItem *>{text});
    // Without an argument the filter is the exact class, which leaves out the spine and embossing
    // texts although both can be held as TextItem.
    QCOMPARE(summary.textItems(), QList<TextItem *>{text});
    // Class names are matched with case, so a lower-case name finds nothing.
    QCOMPARE(summary.textItems(QStringLiteral("textitem")), QList<TextItem *>());
    QCOMPARE(summary.spineTextItems(), QList<SpineTextItem *>{spine});
    QCOMPARE(summary.embossingTextItems(), QList<EmbossingTextItem *>{embossing});
    // A sticker is also an image item, so it turns up without a filter, and in first place as it
    // was entered. The default filter below drops it again.
    QCOMPARE(summary.imageItems(QString()), (QList<ImageItem *>{sticker, image}));
    QCOMPARE(summary.imageItems(), QList<ImageItem *>{image});
    QCOMPARE(summary.stickerItems(), QList<StickerItem *>{sticker});
    QCOMPARE(summary.items(QStringLiteral("StickerItem")), QList<Item *>{sticker});
    // Six entries went in, and the sheet is no item.
    QCOMPARE(summary.items(QString()).size(), 5);
    QCOMPARE(summary.sheets(), QList<Sheet *>{f.sheet()});
    QCOMPARE(summary.lineItems(), QList<LineItem *>());
    // The first match is the second entry: the spine text in front of it is passed over because
    // its class differs.
    QCOMPARE(summary.firstTextItem(), text);
    QCOMPARE(summary.firstPlainImageItem(), image);
    QCOMPARE(summary.firstEmbossingTextItem(), embossing);
    QCOMPARE(summary.firstLineItem(), nullptr);
}

void TestSelectionSummary::deletedObjectsDropOutButStillCount()
{
    EditorFixture f;
    auto *box = f.addBox<ImageItem>(QStringLiteral("a"), QRectF(10, 10, 40, 40));
    QVERIFY(f.show());
    f.setDisplayMode(GraphicsScene::SingleSheetMode);
    f.scene->selectItems({box});
    SelectionSummary summary = summaryOf(f.scene);
    QVERIFY(summary.has(S::SingleObject | S::SingleImageBox));
    f.project.suspendUndo();
    // The box is taken out of its layer before it is deleted, so that the layer does not go on
    // listing a destroyed item.
    f.sheet()->contentLayer()->removeItem(box);
    f.project.resumeUndo();
    delete box;
    // The entry stays in the list as a null pointer and the bits remain those of the last update.
    // Size and bits therefore tell what was selected, and the queries below tell what is still
    // there.
    QCOMPARE(summary.objects.size(), 1);
    QVERIFY(summary.has(S::SingleObject));
    QVERIFY(summary.items(QString()).isEmpty());
    QVERIFY(summary.imageItems().isEmpty());
    QCOMPARE(summary.singleItem(), nullptr);
    QCOMPARE(summary.leadingImageItem(QString()), nullptr);
    QVERIFY(summary.selectedItemStyles().isEmpty());
}

void TestSelectionSummary::leadingAndSingleQueries()
{
    EditorFixture f;
    auto *text = f.addBox<TextItem>(QStringLiteral("text"), QRectF(0, 0, 20, 10));
    auto *image = f.addBox<ImageItem>(QStringLiteral("image"), QRectF(30, 0, 20, 10));
    // Serves as an object that is no item, to stand in front of the real ones.
    ReferenceLine line;

    SelectionSummary summary;
    // On an empty list these queries give null instead of reading a first entry that does not
    // exist.
    QCOMPARE(summary.leadingItem(QString()), nullptr);
    QCOMPARE(summary.singleItem(), nullptr);
    QCOMPARE(summary.singleSheet(), nullptr);

    // Only the first entry is looked at.
    summary.objects = {QPointer<QObject>(&line), QPointer<QObject>(text), QPointer<QObject>(image)};
    QCOMPARE(summary.leadingItem(QString()), nullptr);
    QCOMPARE(summary.leadingImageItem(QString()), nullptr);
    summary.objects = {QPointer<QObject>(text), QPointer<QObject>(image)};
    QCOMPARE(summary.leadingItem(QString()), text);
    QCOMPARE(summary.leadingItem(QStringLiteral("TextItem")), text);
    // There is an image box in the list, but it comes second; the filter is applied to the leading
    // entry and the search does not go on.
    QCOMPARE(summary.leadingItem(QStringLiteral("ImageItem")), nullptr);
    QCOMPARE(summary.leadingImageItem(QString()), nullptr);
    // Two entries make the answer null, even though the first one is an item.
    QCOMPARE(summary.singleItem(), nullptr);

    summary.objects = {QPointer<QObject>(image)};
    QCOMPARE(summary.singleItem(), image);
    QCOMPARE(summary.leadingImageItem(QStringLiteral("ImageItem")), image);
    QCOMPARE(summary.singleSheet(), nullptr);
    summary.objects = {QPointer<QObject>(f.sheet())};
    QCOMPARE(summary.singleSheet(), f.sheet());
    QCOMPARE(summary.singleItem(), nullptr);
    QCOMPARE(summary.firstAsSheet(QStringLiteral("Sheet")), f.sheet());
    // The same sheet entered twice counts as two entries, so there is no single sheet: the length
    // of the list decides, not the number of different objects.
    summary.objects = {QPointer<QObject>(f.sheet()), QPointer<QObject>(f.sheet())};
    QCOMPARE(summary.singleSheet(), nullptr);
}

void TestSelectionSummary::selectedItemStylesKeepOneEntryPerItem()
{
    EditorFixture f;
    auto *a = f.addBox<TextItem>(QStringLiteral("a"), QRectF(0, 0, 20, 10));
    auto *b = f.addBox<ImageItem>(QStringLiteral("b"), QRectF(30, 0, 20, 10));
    auto *bare = f.addBox<ImageItem>(QStringLiteral("bare"), QRectF(60, 0, 20, 10));
    f.project.suspendUndo();
    bare->setItemStyle(nullptr);
    f.project.resumeUndo();
    SelectionSummary summary;
    // Mixes the cases that could disturb the style list: a sheet in the middle, the same text box
    // twice and a box without a style.
    summary.objects = {QPointer<QObject>(a), QPointer<QObject>(f.sheet()), QPointer<QObject>(b),
                       QPointer<QObject>(a), QPointer<QObject>(bare)};
    // The sheet adds nothing, the repeated box adds its style a second time, and the bare box adds
    // null. Five entries thus give four styles in the order of the items.
    QCOMPARE(summary.selectedItemStyles(),
             (QList<ItemStyle *>{a->itemStyle(), b->itemStyle(), a->itemStyle(), nullptr}));
}

void TestSelectionSummary::badSelections_data()
{
    QTest::addColumn<QString>("kind");
    QTest::newRow("5000 selected items, every other without style") << QStringLiteral("many");
    QTest::newRow("tile whose sheet has no orbit") << QStringLiteral("orbitless");
    QTest::newRow("single-sheet mode without sheets") << QStringLiteral("no sheets");
}

void TestSelectionSummary::badSelections()
{
    QFETCH(QString, kind);
    EditorSetup setup;
    setup.sheetCount = kind == QLatin1String("no sheets") ? 0 : 2;
    EditorFixture f(setup);
    QList<Item *> items;
    if (kind == QLatin1String("many")) {
        // Made before the editor shows the sheet.
        for (int i = 0; i < 5000; ++i) {
            auto *box = f.addBox<ImageItem>(QString::number(i), QRectF(i % 300, i % 200, 10, 10));
            // The odd numbers from 0 to 4999 lose their style, which makes the 2500 null entries
            // expected below.
            if (i % 2) {
                f.project.suspendUndo();
                box->setItemStyle(nullptr);
                f.project.resumeUndo();
            }
            items.append(box);
        }
    }
    QVERIFY(f.show());
    // Created after the editor is shown, so messages from building the fixture are left out of the
    // count below.
    LogCapture log;
    if (kind == QLatin1String("many")) {
        f.setDisplayMode(GraphicsScene::SingleSheetMode);
        f.scene->selectItems(items);
        const SelectionSummary summary = summaryOf(f.scene);
        QCOMPARE(summary.objects.size(), 5000);
        QCOMPARE(summary.graphics.size(), 5000);
        QCOMPARE(summary.selectedItemStyles().count(nullptr), 2500);
        // Half of the boxes have no style, so the same-style bit is missing, and no box has a
        // photo, so there is no with-image bit.
        QCOMPARE(summary.flags, S::HasPageObjects | S::MultipleObjects | S::SameClass | S::ImageBoxes |
                                    S::OnlyImagesOrStickers | S::SheetAcceptsBoxes |
                                    projectBits(f, false, {}));
    } else if (kind == QLatin1String("orbitless")) {
        f.setDisplayMode(GraphicsScene::OverviewMode);
        // A tile of a sheet outside the project has no orbit in the scene.
        Sheet loose;
        loose.initialize(Sheet::Poster, QSizeF(100, 100), QRectF(0, 0, 100, 100));
        auto *tile = new PreviewSheetGraphics(&loose, f.scene->overviewDisplay());
        tile->setSelected(true);
        tileOf(f, 1)->setSelected(true);
        parkCursor(f);
        const SelectionSummary summary = summaryOf(f.scene);
        // Stands before the comparisons, because a failing one returns from the function at once.
        // The tile would then outlive the local sheet it shows.
        delete tile;
        QCOMPARE(alive(summary.objects), QList<QObject *>{f.sheet(1)});
        // The tile without an orbit is left out of both lists, so they still match by index, and
        // one remaining sheet is enough for the single-sheet bit.
        QCOMPARE(alive(summary.graphics), QList<QObject *>{f.scene->findSheetOrbit(f.sheet(1))});
        QVERIFY(summary.has(S::HasSheets | S::SingleSheet));
        // One bad tile has to give exactly one message; the good tile next to it adds none.
        QCOMPARE(log.countContaining(QStringLiteral("orbit is null")), 1);
    } else {
        f.scene->setDisplayMode(GraphicsScene::SingleSheetMode, true);
        const SelectionSummary summary = summaryOf(f.scene);
        // The missing current sheet is still the one entry of the focus.
        QCOMPARE(summary.objects.size(), 1);
        QCOMPARE(summary.objects.constFirst().data(), nullptr);
        QVERIFY(summary.sheets().isEmpty());
        QCOMPARE(summary.singleSheet(), nullptr);
        // Only the four named bits are compared, so the project's own bits do not matter here. The
        // one for accepting boxes is in the mask but not in the expected value: it must be off
        // without a sheet.
        QCOMPARE(summary.flags & (S::HasSheets | S::SingleObject | S::SingleSheet | S::SheetAcceptsBoxes),
                 quint32(S::HasSheets | S::SingleObject | S::SingleSheet));
    }
}

void TestSelectionSummary::summaryOutlivesItsScene()
{
    EditorFixture f;
    auto *box = f.addBox<ImageItem>(QStringLiteral("a"), QRectF(10, 10, 40, 40));
    QVERIFY(f.show());
    f.setDisplayMode(GraphicsScene::SingleSheetMode);
    f.scene->selectItems({box});
    const SelectionSummary summary = summaryOf(f.scene);
    QCOMPARE(summary.itemGraphics().size(), 1);
    // Must come after the summary is taken, since the test is about what the summary still holds
    // once the view and its scene are gone.
    f.view.reset();
    // Cleared so that nothing in the fixture reaches for the scene that went with the view.
    f.scene = nullptr;
    // The graphics went with the scene; the model objects are still there.
    QVERIFY(summary.itemGraphics().isEmpty());
    QVERIFY(summary.sheetOrbits().isEmpty());
    // The entry itself remains with a null pointer, just as a deleted object does in the object
    // list; only the typed queries leave it out.
    QCOMPARE(summary.graphics.size(), 1);
    QCOMPARE(summary.graphics.constFirst().data(), nullptr);
    QCOMPARE(summary.imageItems(), QList<ImageItem *>{box});
}

void TestSelectionSummary::stateOfNoEditor()
{
    ApplicationClipboard *clipboard = ApplicationClipboard::instance();
    // Read before the state is made. The last check compares against it, because without an editor
    // the shared clipboard must not be refreshed.
    const int updates = clipboard->updateCountForTesting();
    EditorSelectionState state(nullptr);
    QCOMPARE(state.editorWidget, nullptr);
    QCOMPARE(state.toolBar, nullptr);
    QCOMPARE(state.project, nullptr);
    QCOMPARE(state.scene, nullptr);
    QCOMPARE(state.overviewLayer, nullptr);
    // Null although the application's clipboard exists, as the instance above shows: without an
    // editor the state does not refer to it.
    QCOMPARE(state.clipboard, nullptr);
    QCOMPARE(state.displayModeFlags.flags, 0u);
    QCOMPARE(state.displayModeFlags.scene, nullptr);
    QCOMPARE(state.editFlags.flags, 0u);
    QCOMPARE(state.editFlags.scene, nullptr);
    QCOMPARE(state.selection.flags, 0u);
    QCOMPARE(state.selection.scene, nullptr);
    QVERIFY(state.selection.objects.isEmpty());
    QVERIFY(state.selection.graphics.isEmpty());
    QCOMPARE(clipboard->updateCountForTesting(), updates);
}

void TestSelectionSummary::stateOfAnEditorPage()
{
    EditorFixture f;
    auto *text = f.addBox<TextItem>(QStringLiteral("text"), QRectF(10, 10, 60, 30));
    setText(text, QStringLiteral("Hello"));
    // The editor page of the fixture's project, with a scene of its own.
    DrawingProjectWidget page(&f.project);
    page.resize(900, 700);
    page.show();
    QVERIFY(QTest::qWaitForWindowExposed(&page));
    GraphicsScene *scene = page.graphicsScene();
    scene->setDisplayMode(GraphicsScene::SingleSheetMode, true);
    scene->selectItems({text});
    // Asked for by scene, because the editing call below needs the graphics that belongs to the
    // page's scene and not to the fixture's.
    auto *graphics = dynamic_cast<ItemGraphics *>(text->graphics(scene));
    QVERIFY(graphics);
    scene->setEditingItemGraphics(graphics, QPointF(), false);

    ApplicationClipboard *clipboard = ApplicationClipboard::instance();
    // The counter belongs to a shared instance and may already be above zero, so the checks below
    // compare differences from this value.
    const int updates = clipboard->updateCountForTesting();
    EditorSelectionState state(&page);
    // Making the state already runs one full update; no separate call is needed before its members
    // are read.
    QCOMPARE(clipboard->updateCountForTesting(), updates + 1);
    QCOMPARE(state.editorWidget, &page);
    QCOMPARE(state.toolBar, page.toolBar());
    QCOMPARE(state.project, &f.project);
    QCOMPARE(state.scene, scene);
    QCOMPARE(state.overviewLayer, scene->overviewDisplay());
    QVERIFY(state.overviewLayer);
    QCOMPARE(state.clipboard, clipboard);
    QCOMPARE(state.displayModeFlags.scene, scene);
    QCOMPARE(state.displayModeFlags.flags, quint32(SceneFlags::SheetShown));
    QCOMPARE(state.editFlags.scene, scene);
    // Editing was started without selecting text, so the text-selected bit stays off.
    QCOMPARE(state.editFlags.flags, quint32(SceneFlags::Editing | SceneFlags::EditingTextBox));
    QCOMPARE(state.selection.scene, scene);
    QCOMPARE(alive(state.selection.objects), QList<QObject *>{text});
    QVERIFY(state.selection.has(S::SingleTextBox));

    // A second update refreshes the clipboard once more and follows the scene.
    scene->setEditingItemGraphics(nullptr, QPointF(), false);
    scene->setDisplayMode(GraphicsScene::OverviewMode, true);
    // Until this call the state still describes the single-sheet mode with a text box being
    // edited; it does not follow the scene by itself.
    state.update();
    QCOMPARE(clipboard->updateCountForTesting(), updates + 2);
    QCOMPARE(state.displayModeFlags.flags, quint32(SceneFlags::OverviewShown));
    QCOMPARE(state.editFlags.flags, 0u);
    // The text box is no longer counted: in the overview without a selected tile, the project is
    // in focus.
    QVERIFY(state.selection.has(S::HasProject));

    // Drops the pointers to the tool bar, project, scene and overview. It is not a reset: the mode
    // bits checked at the end are still those of the second update.
    state.clearReferences();
    QCOMPARE(state.toolBar, nullptr);
    QCOMPARE(state.project, nullptr);
    QCOMPARE(state.scene, nullptr);
    QCOMPARE(state.overviewLayer, nullptr);
    // The widget, the bits and the summary stay.
    QCOMPARE(state.editorWidget, &page);
    // The clipboard is one shared instance and not a part of the page, and its pointer is kept as
    // well.
    QCOMPARE(state.clipboard, clipboard);
    QCOMPARE(state.displayModeFlags.flags, quint32(SceneFlags::OverviewShown));
}

// The test class is declared in this source file, so the generated moc code has to be included
// below; without it the members that Q_OBJECT declares have no definition and the program does not
// link.
VELMORA_TEST_MAIN(TestSelectionSummary)
#include "tst_selectionsummary.moc"
