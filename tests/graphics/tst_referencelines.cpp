// Ruler guides in the editor scene: which guides the recalculation keeps (display modes, preview
// drawing, rulers, sheet types), where it places them, how they look, and what a press and a drag
// on a guide do (text cursor, selection handles, fixed guides, the reference-line drag and its end).
#include "EditorFixture.h"
#include "ReferenceImage.h"
#include "TestMain.h"

#include "core/UserDefault.h"
#include "graphics/DrawingView.h"
#include "graphics/GraphicsScene.h"
#include "graphics/ItemGraphics.h"
#include "graphics/RectPointPicker.h"
#include "graphics/ReferenceLineActor.h"
#include "graphics/ReferenceLineGraphics.h"
#include "graphics/SheetGraphics.h"
#include "graphics/SheetOrbit.h"
#include "graphics/TextItemContentGraphics.h"
#include "graphics/TextItemGraphics.h"
#include "model/ImageItem.h"
#include "model/ReferenceLine.h"
#include "model/TextItem.h"
#include "util/DragManager.h"
#include "util/DragMimeData.h"

#include <QAbstractTextDocumentLayout>
#include <QGraphicsSceneMouseEvent>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextLayout>

#include <cmath>

using namespace velmora::test;

namespace {

// The position is a y on the sheet for a horizontal line and an x for a vertical one. The line is
// a plain heap object: adding it to the project passes it on, and a test that removes it again
// deletes it itself.
ReferenceLine *newLine(double pos, bool horizontal)
{
    auto *line = new ReferenceLine;
    line->setLine(pos, horizontal);
    return line;
}

// A poster editor (sheet 0, the current one) with a horizontal guide at 100 and a vertical one at
// 150, and a cover sheet (sheet 1) with one horizontal guide at 50; the poster pinned 1:1 at the
// origin in single-sheet mode.
struct GuideEditor
{
    // The lines go in before the editor is shown. The poster's horizontal line is added first, and
    // the expected lists (100, then 150) depend on that order.
    GuideEditor()
    {
        horizontal = newLine(100, true);
        vertical = newLine(150, false);
        coverLine = newLine(50, true);
        editor.project.addReferenceLine(Sheet::Poster, horizontal);
        editor.project.addReferenceLine(Sheet::Poster, vertical);
        editor.project.addReferenceLine(Sheet::Cover, coverLine);
    }
    // Kept apart from the constructor so a test can add boxes first and then check the result with
    // QVERIFY. When it returns false the test stops before it touches a guide.
    bool open()
    {
        if (!editor.isValid() || !editor.show())
            return false;
        cover = new Sheet;
        cover->initialize(Sheet::Cover, QSizeF(400, 300), QRectF(0, 0, 400, 300));
        editor.project.addSheet(cover);
        // The cover was just added, so sheet 0 is made current explicitly; the guides depend on
        // the type of the current sheet.
        editor.project.setCurrentSheet(editor.sheet(0));
        editor.setDisplayMode(GraphicsScene::SingleSheetMode);
        editor.pinCurrentSheet(1.0);
        // A display-mode switch does not refresh the guides by itself, so the starting state needs
        // this call.
        actor()->onCalculateReferenceLines();
        // Two guides, not three: the cover's line at 50 has to stay out while the poster is
        // current.
        return actor() && guides().size() == 2;
    }
    ReferenceLineActor *actor() const { return editor.scene->referenceLineActor(); }
    QList<ReferenceLineGraphics *> guides() const { return actor()->referenceLineGraphics(); }
    // Matches by the address of the line, not its position, so it still finds the guide after the
    // line has moved. Returns null when the line has no guide at the moment.
    ReferenceLineGraphics *guideOf(const ReferenceLine *line) const
    {
        for (ReferenceLineGraphics *graphics : guides()) {
            if (graphics->referenceLine() == line)
                return graphics;
        }
        return nullptr;
    }
    // Reads positions from the lines behind the guides, in the order the actor lists them.
    // Comparing the result therefore checks which guides exist and their order, but not where they
    // are drawn; placement() covers that.
    QList<double> shownPositions() const
    {
        QList<double> positions;
        for (ReferenceLineGraphics *graphics : guides())
            positions.append(graphics->referenceLine()->pos());
        return positions;
    }
    // The scene point of a sheet point of the current sheet.
    QPointF onSheet(const QPointF &sheetPoint) const
    {
        // Uses the transform the sheet has at the moment of the call, so an expected value
        // computed after a zoom already includes that zoom.
        return editor.scene->currentSheetGraphics()->mapToScene(sheetPoint);
    }

    // Declared first, so it is built before the constructor body adds lines to its project. The
    // pointers below are plain references, and this struct deletes none of them.
    EditorFixture editor;
    ReferenceLine *horizontal = nullptr;
    ReferenceLine *vertical = nullptr;
    ReferenceLine *coverLine = nullptr;
    Sheet *cover = nullptr;
};

// What the drag step saw of the drag the guide started.
struct StartedDrag
{
    int count = 0;
    QObject *parent = nullptr;
    ReferenceLine *line = nullptr;
    // This default and the -1 below are the opposite of what the test expects, so a field the drag
    // step failed to fill cannot pass for a good result.
    bool guideVisible = true;
    int selectedGuides = -1;
};

} // namespace

// Each test function builds its own GuideEditor or bare scene. What they share is the UserDefault
// singleton and the DragManager step, which is why cleanup() resets both.
class TestReferenceLines : public QObject
{
    Q_OBJECT

private slots:
    void cleanup();
    void recalculation_data();
    void recalculation();
    void placement();
    void looks_data();
    void looks();
    void bandTakesPressesNearTheLine();
    void pressRouting_data();
    void pressRouting();
    void pressWhileTextIsEdited();
    void fixedGuidesSelectButDoNotDrag();
    void dragStartsAndEnds_data();
    void dragStartsAndEnds();
    void oneSelectedGuide();
    void scenePositionWithoutLine();
    void noCurrentSheet();
};

// Qt Test runs this after every test function and every data row, also after a failed check, so a
// row that leaves the rulers off or the preview on cannot change the next one.
void TestReferenceLines::cleanup()
{
    UserDefault::instance()->setPreviewDrawingMode(false);
    UserDefault::instance()->setRulerActive(true);
    UserDefault::instance()->setReferenceLineFixed(false);
    // The installed steps capture locals of the test by reference. Those locals are gone once the
    // test returns, so the step has to be dropped before another drag can start.
    DragManager::setExecStepForTesting({});
}

// The step names must match the strings tested in recalculation(); "none" matches no branch there
// and checks the state open() leaves. The expected positions are in list order.
void TestReferenceLines::recalculation_data()
{
    QTest::addColumn<QString>("step");
    QTest::addColumn<QList<double>>("shown");
    QTest::newRow("single sheet") << QStringLiteral("none") << QList<double>{100, 150};
    QTest::newRow("page overview") << QStringLiteral("overview") << QList<double>{};
    QTest::newRow("effect mode") << QStringLiteral("effects") << QList<double>{};
    QTest::newRow("preview drawing mode") << QStringLiteral("preview") << QList<double>{};
    QTest::newRow("rulers off") << QStringLiteral("rulersOff") << QList<double>{};
    QTest::newRow("rulers off, then on") << QStringLiteral("rulersOffOn") << QList<double>{100, 150};
    QTest::newRow("a sheet of another type") << QStringLiteral("cover") << QList<double>{50};
    // Overview mode shows no guides, but the list changes at the next recalculation, not at the
    // switch, so both guides are still listed here.
    QTest::newRow("a display-mode switch alone") << QStringLiteral("switchOnly") << QList<double>{100, 150};
    QTest::newRow("back in single-sheet mode")
        << QStringLiteral("overviewAndBack") << QList<double>{100, 150};
    // The project has no back cover sheet, so the new line at 70 gets no guide and the poster's
    // guides stay as they were.
    QTest::newRow("lines of a sheet type the project lacks")
        << QStringLiteral("otherType") << QList<double>{100, 150};
    // The new guide comes last although 30 is the smallest position: the list follows the order of
    // adding and is not sorted.
    QTest::newRow("a line added") << QStringLiteral("added") << QList<double>{100, 150, 30};
    QTest::newRow("a line removed") << QStringLiteral("removed") << QList<double>{150};
}

// Whether a branch calls onCalculateReferenceLines() is part of what is tested. Changes of mode or
// current sheet are followed by the call; changes to preview, rulers or the project's lines must
// update the guides without it.
void TestReferenceLines::recalculation()
{
    QFETCH(QString, step);
    QFETCH(QList<double>, shown);
    GuideEditor page;
    QVERIFY(page.open());
    GraphicsScene *scene = page.editor.scene;
    ReferenceLine *removed = nullptr;
    if (step == QLatin1String("overview")) {
        scene->setDisplayMode(GraphicsScene::OverviewMode, true);
        page.actor()->onCalculateReferenceLines();
    } else if (step == QLatin1String("effects")) {
        scene->setDisplayMode(GraphicsScene::EffectMode, true);
        page.actor()->onCalculateReferenceLines();
    } else if (step == QLatin1String("preview")) {
        UserDefault::instance()->setPreviewDrawingMode(true);
    } else if (step == QLatin1String("rulersOff")) {
        UserDefault::instance()->setRulerActive(false);
    } else if (step == QLatin1String("rulersOffOn")) {
        UserDefault::instance()->setRulerActive(false);
        // The final list equals the starting one, so without this check the row would pass even if
        // switching the rulers off did nothing.
        QVERIFY(page.guides().isEmpty());
        UserDefault::instance()->setRulerActive(true);
    } else if (step == QLatin1String("cover")) {
        page.editor.project.setCurrentSheet(page.cover);
        page.editor.setDisplayMode(GraphicsScene::SingleSheetMode);
        page.actor()->onCalculateReferenceLines();
    } else if (step == QLatin1String("switchOnly")) {
        scene->setDisplayMode(GraphicsScene::OverviewMode, true);
    } else if (step == QLatin1String("overviewAndBack")) {
        scene->setDisplayMode(GraphicsScene::OverviewMode, true);
        page.actor()->onCalculateReferenceLines();
        // Proves the guides were really gone before the return to single-sheet mode, since the
        // start and end lists are the same.
        QVERIFY(page.guides().isEmpty());
        scene->setDisplayMode(GraphicsScene::SingleSheetMode, true);
        page.actor()->onCalculateReferenceLines();
    } else if (step == QLatin1String("otherType")) {
        page.editor.project.addReferenceLine(Sheet::BackCover, newLine(70, true));
    } else if (step == QLatin1String("added")) {
        page.editor.project.addReferenceLine(Sheet::Poster, newLine(30, true));
    } else if (step == QLatin1String("removed")) {
        // Removal takes the line out of the project without deleting it, so the pointer is kept
        // and freed at the end of the test.
        removed = page.horizontal;
        page.editor.project.removeReferenceLine(removed);
    }
    QCOMPARE(page.shownPositions(), shown);
    // Guides have to be children of the actor. The cast is there because QCOMPARE needs both sides
    // to have the same type.
    for (ReferenceLineGraphics *graphics : page.guides())
        QCOMPARE(graphics->parentItem(), static_cast<QGraphicsItem *>(page.actor()));
    // Null in all rows but "a line removed", where deleting it does nothing.
    delete removed;
}

void TestReferenceLines::placement()
{
    GuideEditor page;
    QVERIFY(page.open());
    ReferenceLineGraphics *horizontal = page.guideOf(page.horizontal);
    ReferenceLineGraphics *vertical = page.guideOf(page.vertical);
    QVERIFY(horizontal && vertical);
    SheetGraphics *sheet = page.editor.scene->currentSheetGraphics();
    // A guide takes one coordinate from its line and the other from the middle of the sheet: the
    // horizontal one sits at the centre's x and the line's y, the vertical one the other way
    // round.
    const QPointF centre = sheet->mapToScene(sheet->boundingRect().center());
    QCOMPARE(horizontal->scenePos(), QPointF(centre.x(), page.onSheet(QPointF(0, 100)).y()));
    QCOMPARE(vertical->scenePos(), QPointF(page.onSheet(QPointF(150, 0)).x(), centre.y()));

    // A position change alone moves nothing; the panel's call does.
    page.horizontal->setPos(120);
    // The line already says 120, yet the guide must still be at 100 until the recalculation below.
    QCOMPARE(horizontal->scenePos().y(), page.onSheet(QPointF(0, 100)).y());
    page.actor()->onCalculateReferenceLines();
    QCOMPARE(horizontal->scenePos().y(), page.onSheet(QPointF(0, 120)).y());

    // A zoom keeps the guides on their sheet positions.
    page.editor.currentOrbit()->setScale(2.5);
    page.editor.currentOrbit()->setPos(30, 10);
    // The orbit is changed directly, so the signal is emitted by hand to tell the guides about the
    // new scale and position.
    emit page.editor.view->zoomChanged();
    QCOMPARE(horizontal->scenePos().y(), page.onSheet(QPointF(0, 120)).y());
    QCOMPARE(vertical->scenePos().x(), page.onSheet(QPointF(150, 0)).x());
    QCOMPARE(page.guides().size(), 2);

    // Far out: placed as computed, finite.
    page.vertical->setPos(1e12);
    page.actor()->onCalculateReferenceLines();
    // The pointer fetched at the start is still in use here, so the test also relies on
    // recalculations keeping the graphics of a line that stays in the project.
    QVERIFY(std::isfinite(vertical->scenePos().x()) && std::isfinite(vertical->scenePos().y()));
    // QCOMPARE on doubles is relative, about one part in 1e12, so at this size a difference of
    // roughly one unit still passes.
    QCOMPARE(vertical->scenePos().x(), page.onSheet(QPointF(1e12, 0)).x());
}

void TestReferenceLines::looks_data()
{
    QTest::addColumn<bool>("selected");
    QTest::addColumn<QString>("reference");
    QTest::newRow("shown") << false << QStringLiteral("graphics/reference/guides_shown.png");
    QTest::newRow("vertical selected") << true << QStringLiteral("graphics/reference/guides_selected.png");
}

void TestReferenceLines::looks()
{
    QFETCH(bool, selected);
    QFETCH(QString, reference);
    QGraphicsScene scene;
    ReferenceLine horizontalLine;
    horizontalLine.setLine(20, true);
    ReferenceLine verticalLine;
    verticalLine.setLine(40, false);
    // Built with null for both the scene and the last argument, so drawing a guide must not depend
    // on an editor around it.
    auto *horizontal = new ReferenceLineGraphics(&horizontalLine, nullptr, nullptr);
    auto *vertical = new ReferenceLineGraphics(&verticalLine, nullptr, nullptr);
    // No actor places these guides, so the test does it: each sits on its line's coordinate (y 20,
    // x 40) and on the middle of the 64 by 48 picture in the other direction (x 32, y 24).
    horizontal->setPos(32, 20);
    vertical->setPos(40, 24);
    scene.addItem(horizontal);
    scene.addItem(vertical);
    // The horizontal guide stays unselected in both rows, so the second picture shows the two
    // looks side by side.
    vertical->setSelected(selected);
    // The band the mouse hits, centred on the line.
    QCOMPARE(horizontal->boundingRect(), QRectF(-100000, -5, 200000, 10));
    // The band reaches 5 units to either side of the line, which is the limit the press tests work
    // with: 3 and 4 units away are inside, 7 is outside.
    QCOMPARE(vertical->boundingRect(), QRectF(-5, -100000, 10, 200000));
    // The region and the image have the same size, so one scene unit is one pixel.
    const QImage image = renderSceneRegion(&scene, QRectF(0, 0, 64, 48), QSize(64, 48));
    VELMORA_COMPARE_REFERENCE(image, reference);
}

void TestReferenceLines::bandTakesPressesNearTheLine()
{
    GuideEditor page;
    QVERIFY(page.open());
    ReferenceLineGraphics *horizontal = page.guideOf(page.horizontal);
    // Moves along the line, away from the guide's own origin; the offsets across the line decide
    // whether a press hits.
    const QPointF onLine = horizontal->scenePos() + QPointF(-120, 0);
    page.editor.press(onLine + QPointF(0, 4));
    // The mouse grabber is the item that accepted the press, so this shows the guide took it 4
    // units off the line.
    QCOMPARE(page.editor.scene->mouseGrabberItem(), static_cast<QGraphicsItem *>(horizontal));
    page.editor.release(onLine + QPointF(0, 4));
    QVERIFY(horizontal->isSelected());
    // Beyond the band: the guide is not pressed.
    page.editor.click(onLine + QPointF(0, 7));
    QVERIFY(!horizontal->isSelected());
}

void TestReferenceLines::pressRouting_data()
{
    QTest::addColumn<int>("button");
    QTest::addColumn<bool>("handle");
    QTest::addColumn<bool>("accepted");
    QTest::newRow("left") << int(Qt::LeftButton) << false << true;
    // The same point as the row above; the handle placed there is the one difference, and it must
    // win over the guide.
    QTest::newRow("left where a selection handle lies") << int(Qt::LeftButton) << true << false;
    QTest::newRow("right") << int(Qt::RightButton) << false << false;
    QTest::newRow("middle") << int(Qt::MiddleButton) << false << false;
}

void TestReferenceLines::pressRouting()
{
    QFETCH(int, button);
    QFETCH(bool, handle);
    QFETCH(bool, accepted);
    GuideEditor page;
    // Spans x 100 to 200 and y 60 to 140, so the middle of its right edge is (200, 100), which is
    // also on the horizontal guide. That is where the handle is placed and the press lands.
    ImageItem *box = page.editor.addBox<ImageItem>(QStringLiteral("box"), QRectF(100, 60, 100, 80));
    QVERIFY(page.open());
    ReferenceLineGraphics *horizontal = page.guideOf(page.horizontal);
    const QPointF at = page.onSheet(QPointF(200, 100));
    if (handle) {
        auto *picker = new RectPointPicker(20, page.editor.graphicsOf(box));
        picker->setZValue(20);
        page.editor.scene->addItem(picker);
        picker->setPos(at);
    }
    // Sent straight to the guide, past the scene's choice of the topmost item, so the guide itself
    // has to turn down the press when a handle lies there or the button is not the left one.
    QGraphicsSceneMouseEvent press(QEvent::GraphicsSceneMousePress);
    press.setScenePos(at);
    press.setPos(horizontal->mapFromScene(at));
    press.setButton(Qt::MouseButton(button));
    press.setButtons(Qt::MouseButton(button));
    // Starts out accepted, so a false afterwards can only come from the handling of the event.
    press.setAccepted(true);
    page.editor.scene->sendEvent(horizontal, &press);
    QCOMPARE(press.isAccepted(), accepted);
    // Through the view: the handle keeps the guide from becoming the grabber.
    if (button == Qt::LeftButton) {
        page.editor.press(at);
        // The same flag serves both ways of pressing: the guide is the grabber exactly when it
        // accepted the direct event.
        QCOMPARE(page.editor.scene->mouseGrabberItem() == horizontal, accepted);
        page.editor.release(at);
    }
}

void TestReferenceLines::pressWhileTextIsEdited()
{
    GuideEditor page;
    auto *text = page.editor.addBox<TextItem>(QStringLiteral("text"), QRectF(120, 80, 200, 50));
    {
        // The text item takes HTML, so a temporary document turns the plain words into it.
        QTextDocument document;
        document.setPlainText(QStringLiteral("alpha beta gamma"));
        page.editor.project.suspendUndo();
        text->setHtmlString(document.toHtml());
        page.editor.project.resumeUndo();
    }
    QVERIFY(page.open());
    auto *graphics = dynamic_cast<TextItemGraphics *>(page.editor.graphicsOf(text));
    QVERIFY(graphics);
    page.editor.scene->setEditingItemGraphics(graphics, graphics->mapToScene(QPointF(2, 2)), false);
    QCOMPARE(page.editor.scene->editingItemGraphics(), graphics);
    QTextCursor start = graphics->textCursor();
    // With the cursor at 0, a later position inside "gamma" can only be the result of the press.
    start.setPosition(0);
    graphics->setTextCursor(start);

    // The point in the word "gamma"; the horizontal guide runs 3 units above it.
    QTextDocument *document = graphics->document();
    // In "alpha beta gamma" the match runs from 11 to 16, so the press aims at position 13, inside
    // the word. The first block starts at 0, so block and document positions are the same here.
    const QTextCursor found = document->find(QStringLiteral("gamma"));
    // Only the first line is read, so the three words have to fit on one line of the box.
    const QTextLine line = document->firstBlock().layout()->lineAt(0);
    const QPointF local(line.cursorToX(found.selectionStart() + 2), line.y() + line.height() / 2);
    // The point is relative to the block's layout; adding the layout's position makes it relative
    // to the document, and the content item then maps it to the scene.
    const QPointF at = graphics->content()->mapToScene(local + document->firstBlock().layout()->position());
    SheetGraphics *sheet = page.editor.scene->currentSheetGraphics();
    page.horizontal->setPos(sheet->mapFromScene(at).y() - 3);
    page.actor()->onCalculateReferenceLines();
    ReferenceLineGraphics *horizontal = page.guideOf(page.horizontal);
    // Makes sure the guide's band really covers the point. Otherwise the press would reach the
    // text unopposed and the test would prove nothing.
    QVERIFY(horizontal->contains(horizontal->mapFromScene(at)));

    page.editor.press(at);
    const int position = graphics->textCursor().position();
    QVERIFY2(position >= found.selectionStart() && position <= found.selectionEnd(),
             qPrintable(QString::number(position)));
    // A plain press sets the cursor; it must not select text on the way.
    QVERIFY(!graphics->textCursor().hasSelection());
    page.editor.release(at);
}

void TestReferenceLines::fixedGuidesSelectButDoNotDrag()
{
    GuideEditor page;
    QVERIFY(page.open());
    int drags = 0;
    // Takes the place of the real, blocking drag execution and counts how often a drag gets that
    // far.
    DragManager::setExecStepForTesting([&](QDrag *, Qt::DropActions, Qt::DropAction) {
        ++drags;
        return Qt::IgnoreAction;
    });
    UserDefault::instance()->setReferenceLineFixed(true);
    ReferenceLineGraphics *vertical = page.guideOf(page.vertical);
    // On the vertical guide and 60 units above the horizontal one at 100, so just one band covers
    // the point.
    const QPointF at = page.onSheet(QPointF(150, 40));
    page.editor.click(at);
    QVERIFY(vertical->isSelected());
    page.editor.drag(at, at + QPointF(60, 0));
    QCOMPARE(drags, 0);
    // A started drag hides its guide, so a visible guide at its old x confirms that nothing began.
    QVERIFY(vertical->isVisible());
    QCOMPARE(vertical->scenePos().x(), page.onSheet(QPointF(150, 0)).x());
}

void TestReferenceLines::dragStartsAndEnds_data()
{
    QTest::addColumn<bool>("dropRemovesLine");
    QTest::newRow("dropped on the sheet") << false;
    QTest::newRow("dropped off the sheet") << true;
}

void TestReferenceLines::dragStartsAndEnds()
{
    QFETCH(bool, dropRemovesLine);
    GuideEditor page;
    QVERIFY(page.open());
    ReferenceLineGraphics *horizontal = page.guideOf(page.horizontal);
    ReferenceLineGraphics *vertical = page.guideOf(page.vertical);
    // Selected in advance, so the test can see that starting a drag on the other guide clears it.
    vertical->setSelected(true);
    StartedDrag started;
    // Runs in the middle of the drag, after the guide has prepared it and before its end is
    // handled. It records that state first and then does what a drop target would do.
    DragManager::setExecStepForTesting([&](QDrag *drag, Qt::DropActions, Qt::DropAction) {
        ++started.count;
        started.parent = drag->parent();
        if (auto *record = dynamic_cast<ReferenceLineMimeData *>(drag->mimeData()))
            started.line = record->line();
        started.guideVisible = horizontal->isVisible();
        // Replaces the -1 before counting; each selected guide adds 1.
        started.selectedGuides = 0;
        for (ReferenceLineGraphics *graphics : page.guides())
            started.selectedGuides += graphics->isSelected();
        // What the drop does: a new position, or the line leaves the project (and its guide).
        if (dropRemovesLine)
            page.editor.project.removeReferenceLine(page.horizontal);
        else
            page.horizontal->setPos(180);
        // Both rows report the same action, so the code that ends the drag cannot tell from it
        // that the line is gone.
        return Qt::MoveAction;
    });
    // On the horizontal guide and 90 units left of the vertical one.
    const QPointF at = page.onSheet(QPointF(60, 100));
    page.editor.press(at);
    // A move of one unit is expected to start the drag.
    page.editor.move(at + QPointF(0, 1));
    page.editor.release(at + QPointF(0, 1));
    QCOMPARE(started.count, 1);
    QCOMPARE(started.parent, static_cast<QObject *>(page.editor.view.get()));
    QCOMPARE(started.line, page.horizontal);
    QVERIFY(!started.guideVisible);
    QCOMPARE(started.selectedGuides, 0);
    QVERIFY(!vertical->isSelected());
    if (dropRemovesLine) {
        QCOMPARE(page.shownPositions(), QList<double>{150});
        // The project gave the line up in the step, so the test frees it. The test returns here
        // because the horizontal guide went with its line and must not be used below.
        delete page.horizontal;
        return;
    }
    // The end of the drag shows the guide again, selected, at its new place.
    QCOMPARE(page.guideOf(page.horizontal), horizontal);
    QVERIFY(horizontal->isVisible());
    QVERIFY(horizontal->isSelected());
    QVERIFY(!vertical->isSelected());
    // Setting the position in the step moves nothing by itself, and the test makes no
    // recalculation call, so ending the drag must place the guide.
    QCOMPARE(horizontal->scenePos().y(), page.onSheet(QPointF(0, 180)).y());
}

void TestReferenceLines::oneSelectedGuide()
{
    GuideEditor page;
    QVERIFY(page.open());
    ReferenceLineGraphics *horizontal = page.guideOf(page.horizontal);
    ReferenceLineGraphics *vertical = page.guideOf(page.vertical);
    horizontal->setSelected(true);
    // Selecting a second guide through the ordinary item call must deselect the first: the last
    // one selected wins.
    vertical->setSelected(true);
    QVERIFY(!horizontal->isSelected());
    QVERIFY(vertical->isSelected());
    // Nothing for a null graphics or a deselection.
    page.actor()->selectOnly(nullptr, true);
    // The vertical guide must keep its selection; a deselection passed to this method does not
    // clear the others, which is what deselectAll() is for.
    page.actor()->selectOnly(horizontal, false);
    QVERIFY(vertical->isSelected());
    page.actor()->deselectAll();
    QVERIFY(!horizontal->isSelected());
    QVERIFY(!vertical->isSelected());
}

void TestReferenceLines::scenePositionWithoutLine()
{
    GuideEditor page;
    QVERIFY(page.open());
    SheetGraphics *sheet = page.editor.scene->currentSheetGraphics();
    // (-1, -1) is the answer when there is no line or no sheet, both from the static form and from
    // the member form below.
    QCOMPARE(ReferenceLineGraphics::scenePosition(nullptr, sheet), QPointF(-1, -1));
    QCOMPARE(ReferenceLineGraphics::scenePosition(page.horizontal, nullptr), QPointF(-1, -1));
    // Declared after the page, so it is destroyed before the page's scene.
    ReferenceLineGraphics detached(nullptr, page.editor.scene, nullptr);
    QCOMPARE(detached.scenePosition(sheet), QPointF(-1, -1));
}

void TestReferenceLines::noCurrentSheet()
{
    GuideEditor page;
    QVERIFY(page.open());
    page.editor.project.setCurrentSheet(nullptr);
    // The display mode is still single sheet, so the missing sheet alone has to empty the list.
    page.actor()->onCalculateReferenceLines();
    QVERIFY(page.guides().isEmpty());
}

// Provides main() for this test program. The moc include after it is needed because the Q_OBJECT
// class is defined in a source file and not in a header.
VELMORA_TEST_MAIN(TestReferenceLines)
#include "tst_referencelines.moc"
