// The graphics of one item: locking and selection, following the model only in the editor, the
// placeholder pill's font, the shadow and stencil effect, groups, and the progress indicator
// that any thread may show.
#include "LogCapture.h"
#include "PosterTree.h"
#include "ProductFixture.h"
#include "ProjectFileFixtures.h"
#include "ReferenceImage.h"
#include "TestMain.h"
#include "WorkerThread.h"

#include "ProjectSheets.h"
#include "core/DbFile.h"
#include "core/UserDefault.h"
#include "graphics/ClearContentButton.h"
#include "graphics/ControlPointPicker.h"
#include "graphics/GeometryChanger.h"
#include "graphics/GraphicsScene.h"
#include "graphics/ImageItemGraphics.h"
#include "graphics/ItemGraphics.h"
#include "graphics/ItemGraphicsEffect.h"
#include "graphics/ItemGroupGraphics.h"
#include "graphics/MovePicker.h"
#include "graphics/ProgressIndicator.h"
#include "graphics/RectPointPicker.h"
#include "graphics/RotationPicker.h"
#include "graphics/SelectionActor.h"
#include "graphics/SheetGraphics.h"
#include "graphics/SheetOrbit.h"
#include "model/DefaultImageItemStyle.h"
#include "model/DefaultItemStyle.h"
#include "model/ImageItem.h"
#include "model/Item.h"
#include "model/ItemGroup.h"
#include "model/Layer.h"
#include "model/PdfRenderInfo.h"
#include "model/Project.h"
#include "model/ProjectDesignStyle.h"
#include "model/Sheet.h"
#include "model/TextItem.h"
#include "util/ApplicationClipboard.h"
#include "util/ImageManager.h"

#include <QFont>
#include <QFontMetricsF>
#include <QGraphicsRectItem>
#include <QGraphicsSceneMouseEvent>
#include <QGraphicsView>
#include <QPainter>
#include <QPointer>
#include <QUndoStack>

#include <cmath>
#include <functional>
#include <memory>

using namespace velmora::test;

namespace {

// Tests make their scenes after this tree, as local variables, so that a scene and its graphics
// are destroyed before the model they refer to.
struct ItemTree : PosterTree
{
    // An image box whose style has a shadow (or not).
    ImageItem *addImageBox(bool shadow)
    {
        auto *image = add<ImageItem>(QRectF(20, 20, 40, 30));
        // Offsets 2 and 3 and blur 4 are set even when the shadow is off, so the area tests can
        // count on these values. The style is filled in completely before the item gets it and
        // isn't deleted here.
        auto *style = new DefaultImageItemStyle;
        style->initDefaults();
        style->setHasShadow(shadow);
        style->setShadowOffsetX(2);
        style->setShadowOffsetY(3);
        style->setShadowBlurRadius(4);
        project.suspendUndo();
        image->setItemStyle(style);
        project.resumeUndo();
        return image;
    }
    void show(GraphicsScene &scene) { scene.addItem(sheet->graphics(&scene)); }
    // Gives the item's graphics in the given scene, or null when they aren't of the wanted type,
    // so a test checks the pointer before using it.
    template <class G = ItemGraphics> G *graphicsOf(Item *item, GraphicsScene &scene)
    {
        return dynamic_cast<G *>(item->graphics(&scene));
    }
};

} // namespace

// Qt Test calls the private slots in turn, with the rows of the matching _data slot. No state is
// kept in the class: the tests build their own tree and scene, and those that change shared
// settings put them back.
class TestItemGraphics : public QObject
{
    Q_OBJECT

private slots:
    void lockedItemsStayPut();
    void groupMembersAreNeverSelected();
    void groupResizeScalesEveryMember_data();
    void groupResizeScalesEveryMember();
    void followsTheModel_data();
    void followsTheModel();
    void renderGraphicsConnectNothing();
    void geometryChangeKind_data();
    void geometryChangeKind();
    void moveDragIsOneUndoStep();
    void selectionReachesTheActorQueued();
    void placeholderByContext_data();
    void placeholderByContext();
    void hoverFrame_data();
    void hoverFrame();
    void deleteButton_data();
    void deleteButton();
    void placeholderFont_data();
    void placeholderFont();
    void effectFollowsTheShadow();
    void effectFollowsTheDesignStyle();
    void effectAreaIsBounded_data();
    void effectAreaIsBounded();
    void effectAreaInViewPixels_data();
    void effectAreaInViewPixels();
    void shadowPicture_data();
    void shadowPicture();
    void unknownStencilIsLogged();
    void emptyGroup();
    void orderPdfRender_data();
    void orderPdfRender();
    void progressIndicator_data();
    void progressIndicator();
    void progressIndicatorFromAWorker();
    void progressIndicatorPerMode();
};

void TestItemGraphics::lockedItemsStayPut()
{
    ItemTree t;
    // The last argument locks this box; the second box is the same without it. The difference has
    // to show in the flags from the moment the graphics are made.
    Item *locked = t.add(QRectF(10, 10, 20, 20), true);
    Item *free = t.add(QRectF(50, 10, 20, 20));
    GraphicsScene scene(GraphicsScene::EditorContext);
    scene.setDisplayMode(GraphicsScene::SingleSheetMode);
    t.show(scene);
    ItemGraphics *lockedGraphics = t.graphicsOf(locked, scene);
    ItemGraphics *freeGraphics = t.graphicsOf(free, scene);
    QVERIFY(lockedGraphics && freeGraphics);
    QVERIFY(!(lockedGraphics->flags() & QGraphicsItem::ItemIsSelectable));
    QVERIFY(!(lockedGraphics->flags() & QGraphicsItem::ItemIsMovable));
    QVERIFY(freeGraphics->flags() & QGraphicsItem::ItemIsSelectable);
    QVERIFY(freeGraphics->flags() & QGraphicsItem::ItemIsMovable);
}

void TestItemGraphics::groupMembersAreNeverSelected()
{
    ItemTree t;
    Item *a = t.add(QRectF(10, 10, 20, 20));
    Item *b = t.add(QRectF(40, 10, 20, 20));
    t.project.suspendUndo();
    ItemGroup *group = ItemGroup::groupItems(nullptr, {a, b});
    t.project.resumeUndo();
    QVERIFY(group);
    GraphicsScene scene(GraphicsScene::EditorContext);
    scene.setDisplayMode(GraphicsScene::SingleSheetMode);
    t.show(scene);
    auto *groupGraphics = t.graphicsOf<ItemGroupGraphics>(group, scene);
    QVERIFY(groupGraphics);
    const QList<ItemGraphics *> members = groupGraphics->memberGraphics();
    QCOMPARE(members.size(), 2);
    // A click on a member has to act on the whole group, so selecting a member is refused even
    // when asked for directly, while the group itself takes the selection.
    members.first()->setSelected(true);
    QVERIFY(!members.first()->isSelected());
    groupGraphics->setSelected(true);
    QVERIFY(groupGraphics->isSelected());

    // The group's shape is the union of its members'.
    const QPainterPath shape = groupGraphics->shape();
    for (ItemGraphics *member : members) {
        // The shape is in the group's coordinates, so the member's centre is mapped there before
        // the test.
        const QPointF centre = groupGraphics->mapFromItem(member, member->boundingRect().center());
        QVERIFY(shape.contains(centre));
    }
    // The members cover x from 10 to 30 and from 40 to 60. The point at x 35 lies in the gap,
    // inside the group's rectangle but outside its shape, so a shape made from the bounding
    // rectangle would fail here.
    QVERIFY(!shape.contains(groupGraphics->mapFromScene(QPointF(35, 20))));
}

// Four kinds of change by two contexts make eight rows. The row's expectation depends on the
// context alone, not on the kind of change.
void TestItemGraphics::followsTheModel_data()
{
    QTest::addColumn<QString>("change");
    QTest::addColumn<int>("context");
    QTest::addColumn<bool>("followed");
    for (const char *change : {"pos", "rotation", "isVisible", "reorderItem"}) {
        QTest::addRow("%s, editor", change)
            << QString::fromLatin1(change) << int(GraphicsScene::EditorContext) << true;
        QTest::addRow("%s, order PDF", change)
            << QString::fromLatin1(change) << int(GraphicsScene::OrderPdfContext) << false;
    }
}

// Editor graphics follow their item (and the parent's order for their z value); render graphics
// are made for one rendering and follow nothing.
void TestItemGraphics::followsTheModel()
{
    QFETCH(QString, change);
    QFETCH(int, context);
    QFETCH(bool, followed);
    ItemTree t;
    Item *a = t.add(QRectF(10, 10, 20, 20));
    t.add(QRectF(40, 10, 20, 20));
    GraphicsScene scene(context);
    t.show(scene);
    ItemGraphics *graphics = t.graphicsOf(a, scene);
    QVERIFY(graphics);
    QCOMPARE(graphics->pos(), QPointF(10, 10));
    t.project.suspendUndo();
    // The check is made next to its change but runs after resumeUndo. The same condition serves
    // both contexts: it must hold in the editor and must fail for render graphics.
    std::function<bool()> check;
    if (change == QLatin1String("pos")) {
        a->setPos(QPointF(25, 30));
        check = [&] { return graphics->pos() == QPointF(25, 30); };
    } else if (change == QLatin1String("rotation")) {
        a->setRotation(30);
        check = [&] { return graphics->rotation() == 30; };
    } else if (change == QLatin1String("isVisible")) {
        a->setIsVisible(false);
        check = [&] { return !graphics->isVisible(); };
    } else {
        // A new first item moves the others up.
        const double before = graphics->zValue();
        auto *first = new Item;
        first->initialize(QPointF(80, 10), QSizeF(10, 10));
        // Insertion at index 0 moves the observed item from the first place to the second without
        // touching that item, so its graphics can learn of it just through the order of the
        // parent.
        t.sheet->contentLayer()->insertItem(0, first);
        // The old value is copied into the lambda because it belongs to this block and is gone
        // when the check runs. Its second condition makes sure that the model's own z value really
        // changed.
        check = [&, before] { return graphics->zValue() == a->zValue() && a->zValue() != before; };
    }
    t.project.resumeUndo();
    QCOMPARE(check(), followed);
}

// Counts the receivers connected to the project's change signal before, during and after a scene.
// The blocks limit the scenes' lives, so the final count shows whether editor graphics
// disconnected when they went.
void TestItemGraphics::renderGraphicsConnectNothing()
{
    ItemTree t;
    t.addImageBox(true);
    t.add(QRectF(80, 10, 20, 20));
    // Taken with the model complete, so a difference can come just from the scenes made below.
    const int before = t.project.changeReceivers();
    QVERIFY(before >= 0);
    {
        GraphicsScene scene(GraphicsScene::OrderPdfContext);
        t.show(scene);
        QCOMPARE(t.project.changeReceivers(), before);
    }
    {
        // Editor graphics follow the model (and let go of it with their scene).
        GraphicsScene scene(GraphicsScene::EditorContext);
        t.show(scene);
        QVERIFY(t.project.changeReceivers() > before);
    }
    // Objects released by the scene may still wait for deletion with their connections in place,
    // so they are deleted before the last count.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCOMPARE(t.project.changeReceivers(), before);
}

// Empty and filled boxes are separate rows because a member's size must follow the group whether
// or not it has content that could influence its height.
void TestItemGraphics::groupResizeScalesEveryMember_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<bool>("filled");
    QTest::newRow("empty text box") << QStringLiteral("text") << false;
    QTest::newRow("text box with text") << QStringLiteral("text") << true;
    QTest::newRow("empty image box") << QStringLiteral("image") << false;
}

void TestItemGraphics::groupResizeScalesEveryMember()
{
    QFETCH(QString, kind);
    QFETCH(bool, filled);
    ItemTree t;
    Item *member = nullptr;
    if (kind == QLatin1String("text")) {
        auto *text = t.add<TextItem>(QRectF(10, 10, 40, 20));
        if (filled) {
            t.project.suspendUndo();
            text->setHtmlString(QStringLiteral("<p>Caption</p>"));
            t.project.resumeUndo();
        }
        member = text;
    } else {
        member = t.add<ImageItem>(QRectF(10, 10, 40, 20));
    }
    Item *other = t.add(QRectF(60, 10, 20, 20));
    t.project.suspendUndo();
    ItemGroup *group = ItemGroup::groupItems(nullptr, {member, other});
    t.project.resumeUndo();
    QVERIFY(group);
    GraphicsScene scene(GraphicsScene::EditorContext);
    scene.setDisplayMode(GraphicsScene::SingleSheetMode);
    t.show(scene);
    ItemGraphics *graphics = t.graphicsOf(group, scene);
    QVERIFY(graphics);
    // Recorded after grouping, when the position counts from the group. Doubling the group about
    // its top-left corner then doubles the position as well as the size.
    const QPointF memberPos = member->pos();
    const QSizeF memberSize = member->size();
    // The group's bottom-right handle dragged until the group is twice as wide.
    RectPointPicker handle(12, graphics);
    // The drag starts exactly at the corner the handle stands for, so the distance moved equals
    // the growth of the group.
    const QPointF corner = graphics->mapToScene(QPointF(group->size().width(), group->size().height()));
    QGraphicsSceneMouseEvent start(QEvent::GraphicsSceneMouseMove);
    start.setScenePos(corner);
    // The first event only fixes where the drag starts. The actual change comes with mouseMove,
    // and after finish the changer isn't used again.
    auto *changer = new GeometryChanger(graphics, &handle, &start);
    QGraphicsSceneMouseEvent move(QEvent::GraphicsSceneMouseMove);
    // Both sides double, from 70 by 20 to 140 by 40, so the drag keeps the group's proportions. A
    // group resize keeps them anyway.
    move.setScenePos(graphics->mapToScene(QPointF(group->size().width() * 2, group->size().height() * 2)));
    changer->mouseMove(&move);
    changer->finish();
    // The members reach from x 10 to 80, which makes the group 70 wide and 140 after the drag.
    QCOMPARE(group->size().width(), 140.0);
    // Positions and sizes pass through scaling in floating point, so a tiny difference is allowed
    // instead of exact equality.
    const auto near = [](double a, double b) { return std::abs(a - b) < 1e-6; };
    QVERIFY2(near(member->pos().x(), memberPos.x() * 2) && near(member->pos().y(), memberPos.y() * 2),
             qPrintable(QStringLiteral("%1,%2").arg(member->pos().x()).arg(member->pos().y())));
    QVERIFY2(near(member->size().width(), memberSize.width() * 2) &&
                 near(member->size().height(), memberSize.height() * 2),
             qPrintable(QStringLiteral("%1x%2").arg(member->size().width()).arg(member->size().height())));
}

// The rows give 1 for a resize, 2 for a resize with Shift, 3 for a move, 4 for a rotation, 5 for a
// control point and 0 for an item that is none of these. Adding Control to Shift leads back to 1,
// and a group gets 2 without a modifier.
void TestItemGraphics::geometryChangeKind_data()
{
    QTest::addColumn<QString>("handle");
    QTest::addColumn<int>("modifiers");
    QTest::addColumn<bool>("group");
    QTest::addColumn<int>("kind");
    const int none = Qt::NoModifier;
    QTest::newRow("no handle") << "none" << none << false << 3;
    QTest::newRow("the graphics itself") << "self" << none << false << 3;
    QTest::newRow("resize handle") << "rect" << none << false << 1;
    QTest::newRow("resize handle, Shift") << "rect" << int(Qt::ShiftModifier) << false << 2;
    QTest::newRow("resize handle, Shift and Control")
        << "rect" << int(Qt::ShiftModifier | Qt::ControlModifier) << false << 1;
    QTest::newRow("rotation handle") << "rotation" << none << false << 4;
    QTest::newRow("control point") << "control" << none << false << 5;
    QTest::newRow("move handle") << "move" << none << false << 3;
    QTest::newRow("another item") << "other" << none << false << 0;
    QTest::newRow("group, resize handle") << "rect" << none << true << 2;
}

// The kind of change by the handle that starts it, and its grouped undo step.
void TestItemGraphics::geometryChangeKind()
{
    QFETCH(QString, handle);
    QFETCH(int, modifiers);
    QFETCH(bool, group);
    QFETCH(int, kind);
    ItemTree t;
    Item *a = t.add(QRectF(10, 10, 20, 20));
    Item *target = a;
    if (group) {
        Item *b = t.add(QRectF(40, 10, 20, 20));
        t.project.suspendUndo();
        target = ItemGroup::groupItems(nullptr, {a, b});
        t.project.resumeUndo();
    }
    GraphicsScene scene(GraphicsScene::EditorContext);
    scene.setDisplayMode(GraphicsScene::SingleSheetMode);
    t.show(scene);
    ItemGraphics *graphics = t.graphicsOf(target, scene);
    QVERIFY(graphics);
    // Holds the handle for the whole test. It is declared after the scene and so destroyed first,
    // leaving its parent graphics while they still exist. It also has to outlive the changer,
    // which is given a plain pointer.
    std::unique_ptr<QGraphicsItem> picker;
    if (handle == QLatin1String("rect"))
        picker = std::make_unique<RectPointPicker>(3, graphics);
    else if (handle == QLatin1String("rotation"))
        picker = std::make_unique<RotationPicker>(graphics);
    else if (handle == QLatin1String("control"))
        picker = std::make_unique<ControlPointPicker>(0, graphics);
    else if (handle == QLatin1String("move"))
        picker = std::make_unique<MovePicker>(graphics);
    else if (handle == QLatin1String("other"))
        picker = std::make_unique<QGraphicsRectItem>(0, 0, 5, 5);
    // For "none" no picker was made, so the changer gets null; for "self" it gets the graphics.
    // Both must count as a move.
    QGraphicsItem *used = handle == QLatin1String("self") ? graphics : picker.get();
    QGraphicsSceneMouseEvent move(QEvent::GraphicsSceneMouseMove);
    move.setModifiers(Qt::KeyboardModifiers(modifiers));
    move.setScenePos(QPointF(20, 20));
    // Starting and finishing without a move between them must leave this count unchanged, so a
    // mere click on a handle doesn't fill the undo stack.
    const int steps = t.project.undoStack()->count();
    auto *changer = new GeometryChanger(graphics, used, &move);
    QCOMPARE(changer->kind(), kind);
    changer->finish();
    // A change that moved nothing leaves no undo step.
    QCOMPARE(t.project.undoStack()->count(), steps);
}

void TestItemGraphics::moveDragIsOneUndoStep()
{
    ItemTree t;
    Item *a = t.add(QRectF(10, 10, 20, 20));
    Item *b = t.add(QRectF(50, 10, 20, 20));
    Item *c = t.add(QRectF(90, 10, 20, 20));
    GraphicsScene scene(GraphicsScene::EditorContext);
    scene.setDisplayMode(GraphicsScene::SingleSheetMode);
    t.show(scene);
    // Selected while all three are free. The order matters, because a box locked beforehand
    // couldn't be selected and the case of a locked box within a moving selection wouldn't arise.
    scene.selectItems({a, b, c});
    QCOMPARE(scene.selectedItemGraphics().size(), 3);
    // Locked after it was selected: the move leaves it in place.
    t.project.suspendUndo();
    c->setGeometryLock(true);
    t.project.resumeUndo();
    ItemGraphics *graphics = t.graphicsOf(a, scene);
    QVERIFY(graphics);
    QUndoStack *stack = t.project.undoStack();
    QVERIFY(stack);
    const int steps = stack->count();

    // The change starts at the first move, here where the button went down.
    for (int i = 0; i <= 20; ++i) {
        QGraphicsSceneMouseEvent move(QEvent::GraphicsSceneMouseMove);
        move.setButtons(Qt::LeftButton);
        move.setButtonDownScenePos(Qt::LeftButton, QPointF(20, 20));
        // The first event repeats the starting point as its last position, since qMax keeps the
        // value from going below 0. After that the previous step follows: at i = 20 the pointer
        // goes from (39, 29.5) to (40, 30).
        move.setLastScenePos(QPointF(20 + qMax(0, i - 1), 20 + qMax(0, i - 1) / 2.0));
        move.setScenePos(QPointF(20 + i, 20 + i / 2.0));
        // Passing the graphics as the handle makes this a move. The first call creates the changer
        // and the later ones continue with it.
        graphics->geometryMouseMove(graphics, &move);
    }
    QVERIFY(graphics->geometryChanger());
    // Ends the drag, which closes the one undo step and lets go of the changer.
    graphics->finishGeometryChange();
    QVERIFY(!graphics->geometryChanger());

    QCOMPARE(stack->count(), steps + 1);
    // The pointer went from (20, 20) to (40, 30), a distance of (20, 10), so (10, 10) becomes (30,
    // 20). The second box moves by the same distance and the locked one not at all.
    QCOMPARE(a->pos(), QPointF(30, 20));
    QCOMPARE(b->pos(), QPointF(70, 20));
    QCOMPARE(c->pos(), QPointF(90, 10));
    // A single undo has to bring both boxes back, although the drag was made of 21 events.
    stack->undo();
    QCOMPARE(a->pos(), QPointF(10, 10));
    QCOMPARE(b->pos(), QPointF(50, 10));
}

void TestItemGraphics::selectionReachesTheActorQueued()
{
    ItemTree t;
    Item *a = t.add(QRectF(10, 10, 20, 20));
    GraphicsScene scene(GraphicsScene::EditorContext);
    scene.setDisplayMode(GraphicsScene::SingleSheetMode);
    auto *orbit = new SheetOrbit(t.sheet, &scene);
    scene.addItem(orbit);
    SelectionActor *actor = orbit->selectionActor();
    QVERIFY(actor);
    ItemGraphics *graphics = t.graphicsOf(a, scene);
    QVERIFY(graphics);
    scene.selectItems({a});
    // The selection has changed but the actor doesn't know yet: its update waits in the event
    // queue. Code that needs the frames right after selecting has to let the queue run first.
    QVERIFY(!actor->hasItemFrame(graphics));
    QCoreApplication::processEvents();
    QVERIFY(actor->hasItemFrame(graphics));
    // Item frames and the sheet's frame take turns: while an item is selected the sheet has none,
    // and it returns when the selection is empty.
    QVERIFY(!actor->hasSheetFrame(orbit->sheetGraphics()));
    scene.clearSelection();
    QCoreApplication::processEvents();
    QVERIFY(!actor->hasItemFrame(graphics));
    QVERIFY(actor->hasSheetFrame(orbit->sheetGraphics()));

    // The overview shows no item frames.
    scene.setDisplayMode(GraphicsScene::OverviewMode);
    // The graphics are selected directly here, so the missing frame is due to the mode and not to
    // a refused selection.
    graphics->setSelected(true);
    QCoreApplication::processEvents();
    QVERIFY(!actor->hasItemFrame(graphics));
}

// Preview drawing hides the placeholder just like the two PDF contexts do, although the scene is
// still an editor scene.
void TestItemGraphics::placeholderByContext_data()
{
    QTest::addColumn<int>("context");
    QTest::addColumn<bool>("preview");
    QTest::addColumn<bool>("shown");
    QTest::newRow("editor") << int(GraphicsScene::EditorContext) << false << true;
    QTest::newRow("editor, preview drawing") << int(GraphicsScene::EditorContext) << true << false;
    QTest::newRow("grid picture") << int(GraphicsScene::GridPictureContext) << false << true;
    QTest::newRow("order PDF") << int(GraphicsScene::OrderPdfContext) << false << false;
    QTest::newRow("preview PDF") << int(GraphicsScene::PreviewPdfContext) << false << false;
}

// The grey placeholder of an empty image box: in the editor outside preview drawing and in grid
// pictures, never in PDFs.
void TestItemGraphics::placeholderByContext()
{
    QFETCH(int, context);
    QFETCH(bool, preview);
    QFETCH(bool, shown);
    ItemTree t;
    t.addImageBox(false);
    GraphicsScene scene(context);
    scene.setDisplayMode(GraphicsScene::SingleSheetMode);
    t.show(scene);
    // This setting is shared by the whole program. It is switched on just for the drawing and then
    // off again, so a failing check further down can't leave it on for the next rows.
    UserDefault::instance()->setPreviewDrawingMode(preview);
    const QImage image = renderSceneRegion(&scene, t.sheet->rect(), QSize(200, 100));
    UserDefault::instance()->setPreviewDrawingMode(false);
    // Inside the box (20, 20, 40 x 30), away from the centred icon.
    const QColor inside = image.pixelColor(24, 24);
    // A point on the bare sheet, well away from the box, for comparison. The row is decided by
    // whether the two colours differ, not by a fixed background colour.
    const QColor outside = image.pixelColor(100, 80);
    QCOMPARE(inside != outside, shown);
    // Grey means that red and blue are nearly equal, and a lightness below 230 keeps it apart from
    // the white of a page. Small differences are allowed for blending.
    if (shown)
        QVERIFY2(std::abs(inside.red() - inside.blue()) < 8 && inside.lightness() < 230,
                 qPrintable(inside.name()));
}

// The frame is for pointing at a box that isn't selected; the row with both states expects none,
// and preview drawing leaves it out too.
void TestItemGraphics::hoverFrame_data()
{
    QTest::addColumn<bool>("selected");
    QTest::addColumn<bool>("preview");
    QTest::addColumn<bool>("framed");
    QTest::newRow("hovered") << false << false << true;
    QTest::newRow("hovered and selected") << true << false << false;
    QTest::newRow("preview drawing") << false << true << false;
}

// The orange frame of a hovered plain image box, one device pixel wide.
void TestItemGraphics::hoverFrame()
{
    QFETCH(bool, selected);
    QFETCH(bool, preview);
    QFETCH(bool, framed);
    ItemTree t;
    ImageItem *box = t.addImageBox(false);
    GraphicsScene scene(GraphicsScene::EditorContext);
    scene.setDisplayMode(GraphicsScene::SingleSheetMode);
    t.show(scene);
    ItemGraphics *graphics = t.graphicsOf(box, scene);
    QVERIFY(graphics);
    // Selection is set before the hover, so the row with both checks that hovering doesn't add the
    // frame to a box already selected.
    graphics->setSelected(selected);
    bool recalculate = false;
    graphics->setHovered(true, recalculate);
    UserDefault::instance()->setPreviewDrawingMode(preview);
    const QImage image = renderSceneRegion(&scene, t.sheet->rect(), QSize(200, 100));
    UserDefault::instance()->setPreviewDrawingMode(false);
    // Looks along the top edge, at y = 20 and x from 20 to 59, which is 40 pixels. More than half
    // must have the exact colour, so a few pixels drawn over at the corners don't matter.
    int orange = 0;
    for (int x = 20; x < 60; ++x)
        orange += image.pixelColor(x, 20) == QColor(QStringLiteral("#FF6014"));
    QCOMPARE(orange > 20, framed);
}

// Content alone isn't enough for the button: effect mode and running editing suppress it on a
// filled box, while the overview keeps it.
void TestItemGraphics::deleteButton_data()
{
    QTest::addColumn<bool>("filled");
    QTest::addColumn<int>("mode");
    QTest::addColumn<bool>("editing");
    QTest::addColumn<bool>("shown");
    QTest::newRow("filled box") << true << int(GraphicsScene::SingleSheetMode) << false << true;
    QTest::newRow("filled box, overview") << true << int(GraphicsScene::OverviewMode) << false << true;
    QTest::newRow("empty box") << false << int(GraphicsScene::SingleSheetMode) << false << false;
    QTest::newRow("effect mode") << true << int(GraphicsScene::EffectMode) << false << false;
    QTest::newRow("while editing") << true << int(GraphicsScene::SingleSheetMode) << true << false;
}

// The corner delete button of a hovered box with content, and its tool tip; it goes when the
// pointer leaves.
void TestItemGraphics::deleteButton()
{
    QFETCH(bool, filled);
    QFETCH(int, mode);
    QFETCH(bool, editing);
    QFETCH(bool, shown);
    ItemTree t;
    ImageItem *box = t.addImageBox(false);
    t.project.suspendUndo();
    if (filled)
        box->setImageHash(QStringLiteral("0123456789abcdef0123456789abcdef"));
    // Set before the graphics exist, so the hover meets a box that is already being edited.
    box->setIsEditing(editing);
    t.project.resumeUndo();
    GraphicsScene scene(GraphicsScene::EditorContext);
    scene.setDisplayMode(mode);
    t.show(scene);
    ItemGraphics *graphics = t.graphicsOf(box, scene);
    QVERIFY(graphics);
    bool recalculate = false;
    graphics->setHovered(true, recalculate);
    QCOMPARE(graphics->clearContentButton() != nullptr, shown);
    if (shown)
        QCOMPARE(graphics->clearContentButton()->toolTip(), QStringLiteral("delete content from image box"));
    // The button has to be gone at once, without a run of the event loop. The check also holds for
    // the rows that never had one.
    graphics->setHovered(false, recalculate);
    QVERIFY(!graphics->clearContentButton());
}

// The result stays between 2 and 7. Text that fits gets 7, also an empty one in a pill of 10,
// which leaves 6. Without any room, with 0 less 4 being negative, the size still doesn't go below
// 2.
void TestItemGraphics::placeholderFont_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<double>("pillWidth");
    QTest::addColumn<int>("expected");
    QTest::newRow("fits") << QStringLiteral("Text") << 200.0 << 7;
    QTest::newRow("empty") << QString() << 10.0 << 7;
    QTest::newRow("far too long") << QString(200, QLatin1Char('W')) << 40.0 << 2;
    QTest::newRow("no room at all") << QStringLiteral("Text") << 0.0 << 2;
}

void TestItemGraphics::placeholderFont()
{
    QFETCH(QString, text);
    QFETCH(double, pillWidth);
    QFETCH(int, expected);
    QCOMPARE(ItemGraphics::placeholderPixelSize(text, pillWidth), expected);

    // Between the two ends: the largest size whose text fits into the pill less 4.
    QFont font(QStringLiteral("Verdana"));
    font.setPixelSize(7);
    // Widths are measured with the fonts of the machine running the test, so the pill is derived
    // from the measurement instead of a fixed number.
    const double wide = QFontMetricsF(font).horizontalAdvance(QStringLiteral("Placeholder text"));
    // The 4 is added because the function takes it off again, which leaves 70 per cent of the
    // width at size 7. A size near 4.9 would fill that, so the whole number found must lie between
    // the limits.
    const int middle = ItemGraphics::placeholderPixelSize(QStringLiteral("Placeholder text"), wide * 0.7 + 4);
    QVERIFY2(middle > 2 && middle < 7, qPrintable(QString::number(middle)));
    // Measures again at the size found, as glyph widths don't shrink in exact proportion to the
    // pixel size.
    font.setPixelSize(middle);
    QVERIFY(QFontMetricsF(font).horizontalAdvance(QStringLiteral("Placeholder text")) <= wide * 0.7);
}

void TestItemGraphics::effectFollowsTheShadow()
{
    ItemTree t;
    ImageItem *plain = t.addImageBox(false);
    ImageItem *shadowed = t.addImageBox(true);
    Item *other = t.add(QRectF(100, 10, 20, 20));
    GraphicsScene scene(GraphicsScene::EditorContext);
    t.show(scene);
    ItemGraphics *plainGraphics = t.graphicsOf(plain, scene);
    ItemGraphics *shadowedGraphics = t.graphicsOf(shadowed, scene);
    QVERIFY(plainGraphics && shadowedGraphics && t.graphicsOf(other, scene));
    // A plain item has no effect object at all, whereas an image box has one from the start that
    // is merely disabled while there is nothing to draw. Later changes can therefore switch it on.
    QVERIFY(!t.graphicsOf(other, scene)->itemEffect());
    QVERIFY(plainGraphics->itemEffect() && !plainGraphics->itemEffect()->isEnabled());
    ItemGraphicsEffect *effect = shadowedGraphics->itemEffect();
    QVERIFY(effect && effect->isEnabled());

    // Offset and blur grow the area: the union with the rectangle moved by the offset and grown
    // by the blur (scale 1 without a render scale).
    const QRectF rect(0, 0, 40, 30);
    // Moved by (2, 3), the rectangle covers 2 to 42 and 3 to 33; grown by 4 it covers -2 to 46 and
    // -1 to 37. Together with the item's own 40 by 30 this gives an area of 48 by 38 from (-2,
    // -1).
    QCOMPARE(effect->boundingRectFor(rect), rect | rect.translated(2, 3).adjusted(-4, -4, 4, 4));
    auto *style = qobject_cast<DefaultItemStyle *>(shadowed->itemStyle());
    t.project.suspendUndo();
    style->setShadowBlurRadius(0);
    t.project.resumeUndo();
    // A blur of 0 still leaves a hard shadow, so the effect stays on and the offset alone enlarges
    // the area, to 42 by 33.
    QVERIFY(effect->isEnabled());
    QCOMPARE(effect->boundingRectFor(rect), rect | rect.translated(2, 3));

    // Removing the shadow disables the effect; the area is the item's own.
    t.project.suspendUndo();
    style->setHasShadow(false);
    t.project.resumeUndo();
    QVERIFY(!effect->isEnabled());
    // The offsets are still 2 and 3 in the style, so this also shows that they count just while
    // the shadow is on.
    QCOMPARE(effect->boundingRectFor(rect), rect);
}

// An image box that takes its shadow from the project's design style shows the style's shadow
// as it changes, without being touched itself.
void TestItemGraphics::effectFollowsTheDesignStyle()
{
    ItemTree t;
    auto *design = new ProjectDesignStyle;
    design->initDefaults();
    t.project.suspendUndo();
    t.project.setDesignStyle(design);
    // Follows setDesignStyle, so the style already belongs to the project when it is connected.
    design->connectToRoot();
    design->setHasShadow(false);
    t.project.resumeUndo();
    ImageItem *box = t.addImageBox(false);
    t.project.suspendUndo();
    // With no property marked as its own, the box takes its values from the design style, and
    // those that addImageBox set no longer count.
    box->itemStyle()->setUseOwnProperty(0);
    t.project.resumeUndo();
    GraphicsScene scene(GraphicsScene::EditorContext);
    t.show(scene);
    ItemGraphics *graphics = t.graphicsOf(box, scene);
    QVERIFY(graphics && graphics->itemEffect());
    ItemGraphicsEffect *effect = graphics->itemEffect();
    QVERIFY(!effect->isEnabled());

    const QRectF rect(0, 0, 40, 30);
    t.project.suspendUndo();
    // Nothing on the box is touched from here on: the effect has to notice the changes through the
    // design style alone.
    design->setHasShadow(true);
    design->setShadowOffsetX(5);
    design->setShadowOffsetY(0);
    design->setShadowBlurRadius(0);
    t.project.resumeUndo();
    QVERIFY(effect->isEnabled());
    QCOMPARE(effect->boundingRectFor(rect), rect | rect.translated(5, 0));
    t.project.suspendUndo();
    design->setShadowBlurRadius(10);
    t.project.resumeUndo();
    // The shadow's rectangle runs from 5 to 45 and 0 to 30. Grown by 10 it reaches from -5 to 55
    // and -10 to 40, which already contains the box.
    QCOMPARE(effect->boundingRectFor(rect), rect | rect.translated(5, 0).adjusted(-10, -10, 10, 10));
    t.project.suspendUndo();
    design->setHasShadow(false);
    t.project.resumeUndo();
    QVERIFY(!effect->isEnabled());
}

// Values that no dialog need ever offer but a style can hold. The area feeds the size of the
// images used for drawing, so it must stay finite and small whatever is stored.
void TestItemGraphics::effectAreaIsBounded_data()
{
    QTest::addColumn<double>("offset");
    QTest::addColumn<double>("blur");
    QTest::newRow("huge blur") << 0.0 << 1e6;
    QTest::newRow("huge offsets") << 1e9 << 1.0;
    QTest::newRow("negative blur") << 0.0 << -50.0;
    QTest::newRow("not a number") << std::nan("") << std::nan("");
}

void TestItemGraphics::effectAreaIsBounded()
{
    QFETCH(double, offset);
    QFETCH(double, blur);
    ItemTree t;
    ImageItem *image = t.addImageBox(true);
    auto *style = qobject_cast<DefaultItemStyle *>(image->itemStyle());
    t.project.suspendUndo();
    style->setShadowOffsetX(offset);
    style->setShadowOffsetY(offset);
    style->setShadowBlurRadius(blur);
    t.project.resumeUndo();
    GraphicsScene scene(GraphicsScene::EditorContext);
    t.show(scene);
    ItemGraphics *graphics = t.graphicsOf(image, scene);
    QVERIFY(graphics && graphics->itemEffect());
    const QRectF area = graphics->itemEffect()->boundingRectFor(QRectF(0, 0, 40, 30));
    // A value that isn't a number passes through most arithmetic unnoticed, and comparisons with
    // it are false; isfinite catches it and infinity alike.
    QVERIFY(std::isfinite(area.width()) && std::isfinite(area.height()));
    // Limiting the shadow must not cut into the box: at the least the area is the box's own
    // rectangle.
    QVERIFY(area.contains(QRectF(0, 0, 40, 30)) || area == QRectF(0, 0, 40, 30));
    // Within the sheet grown by its own size on every side.
    const QRectF bound = graphics->mapRectFromScene(QRectF(-200, -100, 600, 300));
    // One unit of slack on every side allows for rounding outwards.
    QVERIFY2(bound.adjusted(-1, -1, 1, 1).contains(area),
             qPrintable(QStringLiteral("%1 x %2").arg(area.width()).arg(area.height())));
    // Drawing it allocates nothing huge and does not crash.
    QImage target(200, 100, QImage::Format_ARGB32_Premultiplied);
    target.fill(Qt::white);
    QPainter painter(&target);
    scene.render(&painter, QRectF(0, 0, 200, 100), QRectF(0, 0, 200, 100));
}

// The positions and the zoom move and enlarge the rectangle the effect is asked about, while the
// box itself stays 40 by 30. At zoom 3 it measures 120 by 90 pixels.
void TestItemGraphics::effectAreaInViewPixels_data()
{
    QTest::addColumn<QPointF>("position");
    QTest::addColumn<double>("zoom");
    QTest::newRow("near the origin") << QPointF(20, 20) << 1.0;
    QTest::newRow("near the far corner") << QPointF(150, 60) << 1.0;
    QTest::newRow("zoomed in") << QPointF(20, 20) << 3.0;
}

// Drawn in a view, the toolkit asks for the area of the box's rectangle in device pixels: the
// shadow's area holds all of it, or the box is not drawn (or only in part).
void TestItemGraphics::effectAreaInViewPixels()
{
    QFETCH(QPointF, position);
    QFETCH(double, zoom);
    ItemTree t;
    ImageItem *image = t.addImageBox(true);
    t.project.suspendUndo();
    image->setPos(position);
    t.project.resumeUndo();
    GraphicsScene scene(GraphicsScene::EditorContext);
    t.show(scene);
    ItemGraphics *graphics = t.graphicsOf(image, scene);
    QVERIFY(graphics && graphics->itemEffect() && graphics->itemEffect()->isEnabled());
    QGraphicsView view(&scene);
    view.setTransform(QTransform::fromScale(zoom, zoom));
    view.resize(900, 600);
    view.show();
    // The view has to be on screen first, because it settles its scroll position and viewport size
    // when shown and the mapping below depends on both.
    QVERIFY(QTest::qWaitForWindowExposed(&view));
    // mapFromScene gives whole viewport pixels, so this is the rectangle in device coordinates and
    // not in those of the item, as in the tests above.
    const QRectF pixels = view.mapFromScene(graphics->sceneBoundingRect()).boundingRect();
    const QRectF area = graphics->itemEffect()->boundingRectFor(pixels);
    QVERIFY2(
        area.contains(pixels),
        qPrintable(
            QStringLiteral("%1,%2 %3x%4").arg(area.x()).arg(area.y()).arg(area.width()).arg(area.height())));
}

// Rows with the same scale share one reference picture whatever their context, so the two ways of
// drawing the shadow are held to each other as well as to the file.
void TestItemGraphics::shadowPicture_data()
{
    QTest::addColumn<int>("context");
    QTest::addColumn<double>("pixelsPerMillimetre");
    QTest::addColumn<QString>("reference");
    QTest::newRow("editor, 2 px/mm") << int(GraphicsScene::EditorContext) << 2.0 << "shadow_2";
    QTest::newRow("editor, 3 px/mm") << int(GraphicsScene::EditorContext) << 3.0 << "shadow_3";
    // A render scene draws the shadow through images with the same algorithm.
    QTest::newRow("picture, 2 px/mm") << int(GraphicsScene::PreviewPdfContext) << 2.0 << "shadow_2";
    QTest::newRow("picture, 3 px/mm") << int(GraphicsScene::PreviewPdfContext) << 3.0 << "shadow_3";
}

// The drop shadow of a filled box at two scales, the same in the editor and in render scenes.
void TestItemGraphics::shadowPicture()
{
    QFETCH(int, context);
    QFETCH(double, pixelsPerMillimetre);
    QFETCH(QString, reference);
    ItemTree t;
    ImageItem *box = t.addImageBox(true);
    auto *style = qobject_cast<DefaultItemStyle *>(box->itemStyle());
    t.project.suspendUndo();
    // Fill, opacity and shadow colour are fixed here so that the picture doesn't depend on the
    // style's defaults.
    style->setFillColor(QColor(40, 90, 200));
    style->setBackgroundOpacity(1.0);
    style->setShadowColor(Qt::black);
    style->setShadowOpacity(0.6);
    t.project.resumeUndo();
    GraphicsScene scene(context);
    scene.setDisplayMode(GraphicsScene::SingleSheetMode);
    // The box covers 20 to 60 and 20 to 50, and its shadow reaches to 66 and 57. The area ends at
    // 74 and 62, so the whole soft edge is in the picture with a margin around it.
    const QRectF area(10, 10, 64, 52);
    QRectF source = area;
    if (context == GraphicsScene::EditorContext) {
        // The editor's orbit carries the device scale.
        auto *orbit = new SheetOrbit(t.sheet, &scene);
        scene.addItem(orbit);
        orbit->setScale(pixelsPerMillimetre);
        // The orbit's scale enlarges everything in scene coordinates too, so the region must grow
        // with it: at 2 pixels per millimetre it becomes 128 by 104 from (20, 20).
        source = QRectF(area.topLeft() * pixelsPerMillimetre, area.size() * pixelsPerMillimetre);
    } else {
        t.show(scene);
        auto *sheet = dynamic_cast<SheetGraphics *>(t.sheet->graphics(&scene));
        QVERIFY(sheet);
        // Here the scene stays in millimetres and the scale comes from the drawing. The sheet is
        // told of it so that blur and offset are computed for the final pixels.
        sheet->setRenderScale(pixelsPerMillimetre);
    }
    const QImage image = renderSceneRegion(&scene, source, (area.size() * pixelsPerMillimetre).toSize());
    VELMORA_COMPARE_REFERENCE(image, QStringLiteral("graphics/reference/%1.png").arg(reference));
}

void TestItemGraphics::unknownStencilIsLogged()
{
    ItemTree t;
    ImageItem *image = t.addImageBox(false);
    auto *style = qobject_cast<DefaultItemStyle *>(image->itemStyle());
    t.project.suspendUndo();
    style->setStencilId(QStringLiteral("no-such-stencil"));
    t.project.resumeUndo();
    // Capturing has to begin before the graphics are made, because the stencil is looked up and
    // the message written while they are set up.
    LogCapture log;
    GraphicsScene scene(GraphicsScene::EditorContext);
    t.show(scene);
    ItemGraphics *graphics = t.graphicsOf(image, scene);
    QVERIFY(graphics && graphics->itemEffect());
    // An unknown stencil leaves the effect off, as if none had been chosen, so the box is still
    // drawn normally.
    QVERIFY(!graphics->itemEffect()->isEnabled());
    QVERIFY(log.contains(QStringLiteral("can not get stenctil resource")));
    QVERIFY(log.contains(QStringLiteral("no-such-stencil")));
}

void TestItemGraphics::emptyGroup()
{
    // A group without members, or with a member of width 0: no division by zero, no crash.
    ItemTree t;
    // The width of 0 is the point of this box: scaling or fitting by its width would divide by
    // zero.
    Item *flat = t.add(QRectF(10, 10, 0, 20));
    Item *other = t.add(QRectF(40, 10, 20, 20));
    t.project.suspendUndo();
    ItemGroup *group = ItemGroup::groupItems(nullptr, {flat, other});
    // Made by hand and put straight into the layer, since groupItems is given members to group.
    auto *empty = new ItemGroup;
    empty->initialize(QPointF(100, 10), QSizeF(0, 0));
    t.sheet->contentLayer()->addItem(empty);
    t.project.resumeUndo();
    QVERIFY(group);
    GraphicsScene scene(GraphicsScene::EditorContext);
    t.show(scene);
    auto *graphics = t.graphicsOf<ItemGroupGraphics>(group, scene);
    QVERIFY(graphics);
    const QPainterPath shape = graphics->shape();
    // A division by zero would show up here as an infinite or undefined width.
    QVERIFY(std::isfinite(shape.boundingRect().width()));
    auto *emptyGraphics = t.graphicsOf<ItemGroupGraphics>(empty, scene);
    QVERIFY(emptyGraphics);
    QVERIFY(emptyGraphics->shape().isEmpty());
    QImage target(200, 100, QImage::Format_ARGB32_Premultiplied);
    QPainter painter(&target);
    // The pixels aren't examined, which is why the image isn't filled first; the drawing just has
    // to get through both groups.
    scene.render(&painter, QRectF(0, 0, 200, 100), QRectF(0, 0, 200, 100));
}

// A photo can be absent from the picture for two reasons that must not be confused: the box lies
// outside the part being rendered, which is no failure, or the photo can't be found, which is.
void TestItemGraphics::orderPdfRender_data()
{
    QTest::addColumn<bool>("registered");
    QTest::addColumn<bool>("editorAnimating");
    QTest::addColumn<bool>("inPagePart");
    QTest::addColumn<bool>("drawn");
    QTest::newRow("photo") << true << false << true << true;
    QTest::newRow("while the editor animates") << true << true << true << true;
    QTest::newRow("outside the page part") << true << false << false << false;
    QTest::newRow("photo missing") << false << false << true << false;
}

// Image boxes render their photo synchronously into an order PDF; a photo that cannot be
// rendered is logged and marks the job, and an editor animation meanwhile changes nothing.
void TestItemGraphics::orderPdfRender()
{
    QFETCH(bool, registered);
    QFETCH(bool, editorAnimating);
    QFETCH(bool, inPagePart);
    QFETCH(bool, drawn);
    ItemTree t;
    QString error;
    // Photos are registered with the project's image manager further down, so the project gets its
    // file first.
    QVERIFY2(t.project.createFile(error), qPrintable(error));
    t.project.setProduct(t.product.get());
    // Any sheets the project has by now are dropped, so the page made next is the only one. The
    // tree's sheet pointer is replaced along with it, because addImageBox and the drawing use that
    // pointer.
    velmora::test::discardSheets(t.project);
    t.sheet = new Sheet;
    t.sheet->initialize(Sheet::Poster, QSizeF(200, 100), QRectF(3, 3, 194, 94));
    t.project.addSheet(t.sheet);
    ImageItem *box = t.addImageBox(false);
    const QString hash = registered ? t.project.imageManager()->registerImageData(
                                          pngBytes(QSize(80, 60), Qt::red), DbFile::PhotoImage, QString())
                                    : QStringLiteral("0123456789abcdef0123456789abcdef");
    QVERIFY(!hash.isEmpty());
    t.project.suspendUndo();
    // Hash and size belong together: the size of 40 by 30 matches the box, so the photo fills it
    // completely.
    box->setImageHash(hash);
    box->setImageSize(QSizeF(40, 30));
    t.project.resumeUndo();

    // The scene keeps a pointer to this object, so it is declared first and outlives the scene.
    PdfRenderInfo info(&t.project);
    info.optimizeImages = true;
    // The other part is the right quarter of the page, x from 150 to 200, while the box ends at
    // 60.
    info.currentSourceRect = inPagePart ? t.sheet->rect() : QRectF(150, 0, 50, 100);
    GraphicsScene scene(GraphicsScene::OrderPdfContext);
    scene.setPdfRenderInfo(&info);
    t.show(scene);
    // Set just for the drawing and reset at once, as the clipboard is one shared instance and
    // later tests would see the flag.
    ApplicationClipboard::instance()->setAnimating(editorAnimating);
    LogCapture log;
    const QImage image = renderSceneRegion(&scene, t.sheet->rect(), QSize(200, 100));
    ApplicationClipboard::instance()->setAnimating(false);
    // The centre of the box, which covers 20 to 60 and 20 to 50. The limits for red and green
    // leave room for compression and scaling of the photo.
    const QColor centre = image.pixelColor(40, 35);
    QCOMPARE(centre.red() > 200 && centre.green() < 60, drawn);
    // Goes by the photo alone: the row outside the page part draws nothing either and still must
    // not mark the job.
    QCOMPARE(info.imageFailed, !registered);
    QCOMPARE(log.contains(QStringLiteral("Can not render image with hash:")), !registered);
    if (!registered)
        QVERIFY(log.contains(QStringLiteral("QSize(")));
}

// The letters are calls made one after another: s shows, h hides, l posts a later show and d
// deletes. The last request before the loop runs decides, and a deletion cancels what is still
// queued.
void TestItemGraphics::progressIndicator_data()
{
    QTest::addColumn<QString>("calls");
    QTest::addColumn<bool>("shown");
    QTest::newRow("two shows") << QStringLiteral("ss") << true;
    QTest::newRow("show, hide before the loop runs") << QStringLiteral("sh") << false;
    QTest::newRow("hide, show") << QStringLiteral("hs") << true;
    QTest::newRow("deleted with a call queued") << QStringLiteral("sd") << false;
    // "l": the posted show that pages ask for (ProgressIndicator::showLater).
    QTest::newRow("shown later") << QStringLiteral("l") << true;
    QTest::newRow("shown later, then hidden") << QStringLiteral("lh") << false;
    QTest::newRow("deleted with a later show queued") << QStringLiteral("ld") << false;
}

void TestItemGraphics::progressIndicator()
{
    QFETCH(QString, calls);
    QFETCH(bool, shown);
    QGraphicsScene scene;
    auto *parent = new QGraphicsRectItem(0, 0, 100, 80);
    scene.addItem(parent);
    // The guarded pointer turns null when the indicator is deleted, which tells the deletion rows
    // apart from the others after the loop.
    QPointer<ProgressIndicator> indicator = new ProgressIndicator(parent, nullptr);
    for (const QChar call : calls) {
        if (call == QLatin1Char('s'))
            indicator->showIndicator();
        else if (call == QLatin1Char('h'))
            indicator->hideIndicator();
        else if (call == QLatin1Char('l'))
            ProgressIndicator::showLater(indicator);
        else
            delete indicator.data();
    }
    // Nothing happens before the event loop runs.
    if (indicator)
        QVERIFY(!indicator->isShown());
    // Runs the queued calls. In the deletion rows this is the actual test, since a call that still
    // reached the deleted object would crash here.
    QCoreApplication::processEvents();
    if (!indicator) {
        QVERIFY(!shown);
        return;
    }
    QCOMPARE(indicator->isShown(), shown);
    QCOMPARE(indicator->isVisible(), shown);
    QCOMPARE(indicator->isTurning(), shown);
    if (shown) {
        // One animation, however often shown.
        QCOMPARE(indicator->findChildren<QAbstractAnimation *>().size(), 1);
        // Centred on its parent.
        QCOMPARE(indicator->mapToParent(indicator->boundingRect().center()), QPointF(50, 40));
    }
    delete indicator.data();
}

// Showing and hiding may be asked for in another thread, but graphics items may be touched in the
// main thread only. The request is therefore passed on, and the test waits for the main loop to
// carry it out.
void TestItemGraphics::progressIndicatorFromAWorker()
{
    QGraphicsScene scene;
    auto *parent = new QGraphicsRectItem(0, 0, 100, 80);
    scene.addItem(parent);
    auto *indicator = new ProgressIndicator(parent, nullptr);
    runOnWorkerThread([indicator] { indicator->showIndicator(); });
    // The worker has made its call, but the main loop hasn't run since, so nothing may have
    // changed yet.
    QVERIFY(!indicator->isShown());
    // QTRY_VERIFY keeps the event loop running while it waits, which is what delivers the queued
    // request.
    QTRY_VERIFY(indicator->isShown());
    QVERIFY(indicator->isTurning());
    // The call from the worker mustn't move the object there, or its later events would wait for a
    // thread that has ended.
    QCOMPARE(indicator->thread(), QCoreApplication::instance()->thread());
    // directHide is tested from the worker as well, and like the show it takes effect once the
    // main loop runs.
    runOnWorkerThread([indicator] { indicator->directHide(); });
    QTRY_VERIFY(!indicator->isShown());
    delete indicator;
}

void TestItemGraphics::progressIndicatorPerMode()
{
    QGraphicsScene scene;
    auto *parent = new QGraphicsRectItem(0, 0, 100, 80);
    scene.addItem(parent);
    auto *indicator = new ProgressIndicator(parent, nullptr);
    indicator->showIndicator();
    QCoreApplication::processEvents();
    QVERIFY(indicator->isTurning());
    // The size that counts is the drawn one, so the scale is multiplied in; the bounding rectangle
    // alone leaves it out.
    const auto deviceSide = [indicator] { return indicator->boundingRect().width() * indicator->scale(); };
    // Before any mode is announced the side is 24, the same as in the overview.
    QCOMPARE(deviceSide(), 24.0);
    indicator->onDisplayModeChanged(GraphicsScene::SingleSheetMode);
    QCOMPARE(deviceSide(), 32.0);
    // Changing the mode stops the turning but doesn't hide the indicator, so being shown and
    // turning are separate states from here on.
    QVERIFY(!indicator->isTurning());
    QVERIFY(indicator->isShown());
    indicator->onDisplayModeChanged(GraphicsScene::OverviewMode);
    QCOMPARE(deviceSide(), 24.0);
    delete indicator;
}

VELMORA_TEST_MAIN(TestItemGraphics)
#include "tst_itemgraphics.moc"
