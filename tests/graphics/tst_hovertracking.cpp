// Hover tracking in the editor scene: one calculation per burst of requests, the position it uses,
// which graphics count as hovered (overlapping boxes, groups, handles, overview tiles), the cursor
// it shows, the order of the flag changes, destroyed graphics and the signals that ask for it.
// Hover-aware test items record what the tracker asks of them.
#include "EditorFixture.h"
#include "TestMain.h"

#include "core/UserDefault.h"
#include "graphics/DrawingView.h"
#include "graphics/GraphicsScene.h"
#include "graphics/HoverActor.h"
#include "graphics/HoverGraphics.h"
#include "graphics/ItemGraphics.h"
#include "graphics/OverviewDisplayGraphics.h"
#include "graphics/PreviewSheetGraphics.h"
#include "graphics/RectPointPicker.h"
#include "model/ImageItem.h"
#include "model/ItemGroup.h"
#include "model/PropertyKeys.h"
#include "util/DragManager.h"
#include "util/ItemGroupUndoCommand.h"

#include <QGraphicsRectItem>
#include <QGraphicsSceneHoverEvent>
#include <QPointer>
#include <QUndoStack>

#include <functional>
#include <memory>
#include <optional>

using namespace velmora::test;

namespace {

// A hover-aware rectangle that records every call of the tracker in a shared log.
class Recorder : public QGraphicsRectItem, public HoverGraphics
{
public:
    Recorder(const QString &name, const QRectF &rect, QStringList *log, HoverActor *actor)
        : QGraphicsRectItem(rect), name(name), mLog(log), mActor(actor)
    {
    }
    ~Recorder() override { mLog->append(QStringLiteral("deleted ") + name); }

    void setHovered(bool hovered, bool &recalculate) override
    {
        mLog->append((hovered ? QStringLiteral("on ") : QStringLiteral("off ")) + name);
        ownersSeen.append(mActor->cursorOwner());
        HoverGraphics::setHovered(hovered, recalculate);
        if (hovered && askAgainOnce) {
            askAgainOnce = false;
            recalculate = true;
        }
        if (!hovered && deleteWhenLeft) {
            Recorder *victim = deleteWhenLeft;
            deleteWhenLeft = nullptr;
            delete victim;
        }
    }
    bool hoverCursor(QCursor &cursor) override
    {
        ++cursorAsks;
        if (!shape)
            return false;
        cursor = QCursor(*shape);
        return true;
    }

    QString name;
    std::optional<Qt::CursorShape> shape;
    int cursorAsks = 0;
    bool askAgainOnce = false;
    Recorder *deleteWhenLeft = nullptr;
    QList<HoverGraphics *> ownersSeen;

private:
    QStringList *mLog;
    HoverActor *mActor;
};

// Cursors the actor sets or unsets, by owner.
QList<HoverGraphics *> &cursorCalls()
{
    static QList<HoverGraphics *> calls;
    return calls;
}

void recordCursor(HoverActor *, HoverGraphics *owner, const QCursor &)
{
    cursorCalls().append(owner);
}

// The editor with two overlapping image boxes: A (x 40 … 160, y 40 … 140) above B (x 20 … 120,
// y 60 … 120), whose top-right corner lies inside A; the sheet pinned at the origin, 1:1.
struct HoverEditor
{
    HoverEditor()
    {
        below = editor.addBox<ImageItem>(QStringLiteral("B"), QRectF(20, 60, 100, 60));
        above = editor.addBox<ImageItem>(QStringLiteral("A"), QRectF(40, 40, 120, 100));
    }
    bool open()
    {
        if (!editor.isValid() || !editor.show())
            return false;
        editor.setDisplayMode(GraphicsScene::SingleSheetMode);
        editor.pinCurrentSheet(1.0);
        return actor() != nullptr;
    }
    HoverActor *actor() const { return editor.scene->hoverActor(); }
    Recorder *recorder(const QString &name, const QRectF &rect, double z = 10)
    {
        auto *item = new Recorder(name, rect, &log, actor());
        item->setZValue(z);
        editor.scene->addItem(item);
        return item;
    }
    void calculateAt(const QPointF &scenePos)
    {
        QVERIFY(QMetaObject::invokeMethod(actor(), "onCalculateHover", Qt::DirectConnection,
                                          Q_ARG(QPointF, scenePos)));
    }
    void scheduleAt(const QPointF &scenePos)
    {
        QVERIFY(QMetaObject::invokeMethod(actor(), "onScheduleCalculateHover", Qt::DirectConnection,
                                          Q_ARG(QPointF, scenePos)));
    }
    void schedule()
    {
        QVERIFY(QMetaObject::invokeMethod(actor(), "onScheduleCalculateHover", Qt::DirectConnection));
    }
    // Puts the pointer over a scene point (through the view).
    void pointerAt(const QPointF &scenePos)
    {
        QCursor::setPos(editor.view->viewport()->mapToGlobal(editor.viewPoint(scenePos)));
    }
    HoverGraphics *hoverOf(const QString &name) const
    {
        return dynamic_cast<HoverGraphics *>(editor.graphicsOf(name));
    }

    // Before the editor: the recorders that the scene deletes write into it.
    QStringList log;
    EditorFixture editor;
    ImageItem *below = nullptr;
    ImageItem *above = nullptr;
};

void settle()
{
    QCoreApplication::processEvents();
    QCoreApplication::processEvents();
}

} // namespace

class TestHoverTracking : public QObject
{
    Q_OBJECT

private slots:
    void cleanup();
    void burstGivesOneCalculationAtFirstPosition();
    void hiddenActorIgnoresRequests();
    void previewDrawingModeChangesNothing();
    void positionlessRequestUsesPointer_data();
    void positionlessRequestUsesPointer();
    void hitRule_data();
    void hitRule();
    void cursorSettledBeforeFlagsAndUnhoverFirst();
    void cursorOfFirstAnsweringElement();
    void recalculateRequestRunsAgainAtOnce();
    void endlessRecalculationRequestsAreBounded();
    void destroyedGraphicsAreNotCalled();
    void signalsScheduleOneCalculation_data();
    void signalsScheduleOneCalculation();
    void propertyKeysThatSchedule_data();
    void propertyKeysThatSchedule();
    void sceneWithoutView();
};

void TestHoverTracking::cleanup()
{
    UserDefault::instance()->setPreviewDrawingMode(false);
    HoverActor::setCursorObserverForTesting(nullptr);
    cursorCalls().clear();
}

void TestHoverTracking::burstGivesOneCalculationAtFirstPosition()
{
    HoverEditor page;
    QVERIFY(page.open());
    settle();
    Recorder *first = page.recorder(QStringLiteral("first"), QRectF(300, 20, 40, 40));
    Recorder *second = page.recorder(QStringLiteral("second"), QRectF(360, 20, 40, 40));
    page.scheduleAt(QPointF(320, 40));
    QVERIFY(page.actor()->isHoverScheduled());
    page.scheduleAt(QPointF(380, 40));
    page.scheduleAt(QPointF(385, 45));
    // Nothing before the event loop turns.
    QCOMPARE(first->cursorAsks, 0);
    QVERIFY(page.log.isEmpty());
    settle();
    QCOMPARE(first->cursorAsks, 1);
    QCOMPARE(second->cursorAsks, 0);
    QCOMPARE(page.log, QStringList{QStringLiteral("on first")});
    QVERIFY(!page.actor()->isHoverScheduled());
    // The next request schedules again.
    page.scheduleAt(QPointF(380, 40));
    QVERIFY(page.actor()->isHoverScheduled());
    settle();
    QCOMPARE(page.log, (QStringList{QStringLiteral("on first"), QStringLiteral("off first"),
                                    QStringLiteral("on second")}));
}

void TestHoverTracking::hiddenActorIgnoresRequests()
{
    HoverEditor page;
    QVERIFY(page.open());
    settle();
    Recorder *item = page.recorder(QStringLiteral("item"), QRectF(300, 20, 40, 40));
    page.actor()->hide();
    page.scheduleAt(QPointF(320, 40));
    QVERIFY(!page.actor()->isHoverScheduled());
    settle();
    QCOMPARE(item->cursorAsks, 0);

    // A request pending when the actor hides stays pending; the ones while hidden are dropped.
    page.actor()->show();
    page.scheduleAt(QPointF(320, 40));
    page.actor()->hide();
    page.scheduleAt(QPointF(500, 300));
    QVERIFY(page.actor()->isHoverScheduled());
    page.actor()->show();
    settle();
    QCOMPARE(item->cursorAsks, 1);
    QVERIFY(item->isHovered());
}

void TestHoverTracking::previewDrawingModeChangesNothing()
{
    HoverEditor page;
    QVERIFY(page.open());
    settle();
    Recorder *before = page.recorder(QStringLiteral("before"), QRectF(300, 20, 40, 40));
    before->shape = Qt::CrossCursor;
    Recorder *after = page.recorder(QStringLiteral("after"), QRectF(360, 20, 40, 40));
    after->shape = Qt::SizeAllCursor;
    page.calculateAt(QPointF(320, 40));
    QCOMPARE(page.actor()->cursorOwner(), static_cast<HoverGraphics *>(before));

    page.scheduleAt(QPointF(380, 40));
    UserDefault::instance()->setPreviewDrawingMode(true);
    page.log.clear();
    settle();
    QVERIFY(page.log.isEmpty());
    QVERIFY(before->isHovered());
    QVERIFY(!after->isHovered());
    QCOMPARE(page.actor()->cursorOwner(), static_cast<HoverGraphics *>(before));
    QCOMPARE(page.actor()->cursor().shape(), Qt::CrossCursor);
    QCOMPARE(after->cursorAsks, 0);
    // The pending flag was cleared: the next request schedules again.
    QVERIFY(!page.actor()->isHoverScheduled());
    page.scheduleAt(QPointF(380, 40));
    QVERIFY(page.actor()->isHoverScheduled());
    UserDefault::instance()->setPreviewDrawingMode(false);
    settle();
    QVERIFY(after->isHovered());
    QCOMPARE(page.actor()->cursor().shape(), Qt::SizeAllCursor);
}

void TestHoverTracking::positionlessRequestUsesPointer_data()
{
    QTest::addColumn<QString>("request");
    QTest::addColumn<QPointF>("pointer");
    QTest::newRow("hover leave, pointer in the viewport") << QStringLiteral("leave") << QPointF(320, 40);
    // The viewport shows the scene from (-20, -20); the pointer left it to the left.
    QTest::newRow("hover leave, pointer outside the viewport") << QStringLiteral("leave") << QPointF(-60, 40);
    QTest::newRow("request at exactly (0, 0)") << QStringLiteral("origin") << QPointF(320, 40);
    QTest::newRow("request without position") << QStringLiteral("none") << QPointF(-60, 40);
}

void TestHoverTracking::positionlessRequestUsesPointer()
{
    QFETCH(QString, request);
    QFETCH(QPointF, pointer);
    HoverEditor page;
    QVERIFY(page.open());
    settle();
    // A hover-aware item at the origin, which a request at (0, 0) must not take as a position.
    Recorder *origin = page.recorder(QStringLiteral("origin"), QRectF(-5, -5, 10, 10));
    Recorder *target =
        page.recorder(QStringLiteral("target"), QRectF(pointer - QPointF(10, 10), QSizeF(20, 20)));
    page.pointerAt(pointer);
    if (request == QLatin1String("leave")) {
        QGraphicsSceneHoverEvent leave(QEvent::GraphicsSceneHoverLeave);
        leave.setScenePos(QPointF(1, 1));
        page.editor.scene->sendEvent(page.actor(), &leave);
    } else if (request == QLatin1String("origin")) {
        page.scheduleAt(QPointF(0, 0));
    } else {
        page.schedule();
    }
    QVERIFY(page.actor()->isHoverScheduled());
    settle();
    QVERIFY(target->isHovered());
    QVERIFY(!origin->isHovered());
}

enum Situation
{
    OverBoth,
    BelowSelected,
    BelowCornerSquare,
    GroupOnTop,
    HandleOverAbove,
    OverviewBoxOnTile,
    NothingUnder,
};

void TestHoverTracking::hitRule_data()
{
    QTest::addColumn<int>("situation");
    QTest::addColumn<QStringList>("hovered");
    QTest::newRow("cursor over both") << int(OverBoth) << QStringList{QStringLiteral("A")};
    QTest::newRow("B selected") << int(BelowSelected)
                                << QStringList{QStringLiteral("A"), QStringLiteral("B")};
    QTest::newRow("inside B's top-right 5 x 5 square")
        << int(BelowCornerSquare) << QStringList{QStringLiteral("A"), QStringLiteral("B")};
    QTest::newRow("a group's own graphics on top") << int(GroupOnTop) << QStringList{QStringLiteral("E")};
    QTest::newRow("a resize handle over A")
        << int(HandleOverAbove) << QStringList{QStringLiteral("handle"), QStringLiteral("A")};
    QTest::newRow("overview: a box on a tile")
        << int(OverviewBoxOnTile) << QStringList{QStringLiteral("A"), QStringLiteral("tile")};
    QTest::newRow("nothing hover-aware under the cursor") << int(NothingUnder) << QStringList{};
}

void TestHoverTracking::hitRule()
{
    QFETCH(int, situation);
    QFETCH(QStringList, hovered);
    HoverEditor page;
    ItemGraphics *group = nullptr;
    Item *groupItem = nullptr;
    if (situation == GroupOnTop) {
        // E lies under the gap between the two members of a group above it.
        page.editor.addBox<ImageItem>(QStringLiteral("E"), QRectF(200, 150, 100, 60));
        Item *left = page.editor.addBox<ImageItem>(QStringLiteral("C"), QRectF(190, 140, 40, 80));
        Item *right = page.editor.addBox<ImageItem>(QStringLiteral("D"), QRectF(270, 140, 40, 80));
        page.editor.project.undoStack()->push(
            new ItemGroupUndoCommand({left, right}, nullptr, page.editor.scene, ItemGroupUndoCommand::Group));
        groupItem = qobject_cast<ItemGroup *>(left->parentItem());
        QVERIFY(groupItem);
    }
    QVERIFY(page.open());
    settle();
    if (situation == GroupOnTop)
        group = page.editor.graphicsOf(groupItem);
    // Something hovered and a cursor shown before, which the calculation has to undo.
    Recorder *earlier = page.recorder(QStringLiteral("earlier"), QRectF(-18, -18, 4, 4));
    earlier->shape = Qt::CrossCursor;
    page.calculateAt(QPointF(-16, -16));
    QVERIFY(earlier->isHovered());
    QVERIFY(page.actor()->hasCursor());

    QHash<QString, HoverGraphics *> named{{QStringLiteral("A"), page.hoverOf(QStringLiteral("A"))},
                                          {QStringLiteral("B"), page.hoverOf(QStringLiteral("B"))}};
    QPointF at = page.editor.scenePointOf(page.above, QPointF(40, 50));
    switch (situation) {
    case BelowSelected:
        page.editor.scene->selectItems({page.below});
        QVERIFY(page.editor.graphicsOf(page.below)->isSelected());
        break;
    case BelowCornerSquare:
        // Local (97.5, 2.5) of B: in its corner square, and inside A.
        at = page.editor.scenePointOf(page.below, QPointF(97.5, 2.5));
        break;
    case GroupOnTop:
        QVERIFY(group && dynamic_cast<HoverGraphics *>(group));
        named.insert(QStringLiteral("E"), page.hoverOf(QStringLiteral("E")));
        at = page.editor.scenePointOf(page.editor.box(QStringLiteral("E")), QPointF(50, 30));
        QVERIFY(group->sceneBoundingRect().contains(at));
        break;
    case HandleOverAbove: {
        auto *handle = new RectPointPicker(3, page.editor.graphicsOf(page.above));
        handle->setZValue(20);
        page.editor.scene->addItem(handle);
        handle->setPos(at);
        named.insert(QStringLiteral("handle"), handle);
        break;
    }
    case OverviewBoxOnTile: {
        page.editor.setDisplayMode(GraphicsScene::OverviewMode);
        settle();
        OverviewDisplayGraphics *overview = page.editor.scene->overviewDisplay();
        QVERIFY(overview && !overview->previewSheets().isEmpty());
        named.insert(QStringLiteral("A"), page.hoverOf(QStringLiteral("A")));
        at = page.editor.scenePointOf(page.above, QPointF(60, 50));
        named.insert(QStringLiteral("tile"), overview->previewSheetAt(at));
        QVERIFY(named.value(QStringLiteral("tile")));
        break;
    }
    case NothingUnder:
        at = QPointF(-10, -10);
        break;
    default:
        break;
    }
    QList<HoverGraphics *> expected;
    for (const QString &name : hovered) {
        QVERIFY2(named.value(name), qPrintable(name));
        expected.append(named.value(name));
    }
    page.calculateAt(at);
    QCOMPARE(page.actor()->hoveredItems(), expected);
    for (HoverGraphics *graphics : std::as_const(expected))
        QVERIFY(graphics->isHovered());
    for (auto it = named.cbegin(); it != named.cend(); ++it)
        QCOMPARE(it.value()->isHovered(), expected.contains(it.value()));
    if (group)
        QVERIFY(!dynamic_cast<HoverGraphics *>(group)->isHovered());
    QVERIFY(!earlier->isHovered());
    if (situation == NothingUnder) {
        QVERIFY(!page.actor()->hasCursor());
        QCOMPARE(page.actor()->cursorOwner(), nullptr);
    }
}

void TestHoverTracking::cursorSettledBeforeFlagsAndUnhoverFirst()
{
    HoverEditor page;
    QVERIFY(page.open());
    settle();
    Recorder *one = page.recorder(QStringLiteral("one"), QRectF(300, 20, 40, 40));
    Recorder *two = page.recorder(QStringLiteral("two"), QRectF(310, 30, 40, 40));
    Recorder *three = page.recorder(QStringLiteral("three"), QRectF(400, 20, 40, 40));
    Recorder *four = page.recorder(QStringLiteral("four"), QRectF(410, 30, 40, 40));
    one->shape = Qt::CrossCursor;
    four->shape = Qt::SizeAllCursor;
    page.calculateAt(QPointF(320, 45));
    QCOMPARE(page.log.size(), 2);
    for (Recorder *item : {one, two})
        QCOMPARE(item->ownersSeen, QList<HoverGraphics *>{one});
    page.log.clear();
    page.calculateAt(QPointF(420, 45));
    QCOMPARE(page.log.size(), 4);
    QVERIFY(page.log.at(0).startsWith(QLatin1String("off ")));
    QVERIFY(page.log.at(1).startsWith(QLatin1String("off ")));
    QVERIFY(page.log.at(2).startsWith(QLatin1String("on ")));
    QVERIFY(page.log.at(3).startsWith(QLatin1String("on ")));
    // Every flag change of the second calculation already saw the new cursor owner.
    for (Recorder *item : {one, two, three, four})
        QCOMPARE(item->ownersSeen.constLast(), static_cast<HoverGraphics *>(four));
}

void TestHoverTracking::cursorOfFirstAnsweringElement()
{
    HoverEditor page;
    QVERIFY(page.open());
    settle();
    HoverActor::setCursorObserverForTesting(&recordCursor);
    // Topmost first: silent (no cursor), then two that answer.
    Recorder *silent = page.recorder(QStringLiteral("silent"), QRectF(300, 20, 40, 40), 30);
    Recorder *first = page.recorder(QStringLiteral("first"), QRectF(300, 20, 40, 40), 20);
    Recorder *second = page.recorder(QStringLiteral("second"), QRectF(300, 20, 40, 40), 10);
    first->shape = Qt::CrossCursor;
    second->shape = Qt::SizeAllCursor;
    page.calculateAt(QPointF(320, 40));
    QCOMPARE(page.actor()->cursorOwner(), static_cast<HoverGraphics *>(first));
    QCOMPARE(page.actor()->cursor().shape(), Qt::CrossCursor);
    QCOMPARE(second->cursorAsks, 0);
    QCOMPARE(silent->cursorAsks, 1);
    QCOMPARE(cursorCalls(), QList<HoverGraphics *>{first});

    // Same owner, same cursor: no call.
    page.calculateAt(QPointF(321, 41));
    QCOMPARE(cursorCalls().size(), 1);
    // Same owner, another cursor: set again.
    first->shape = Qt::PointingHandCursor;
    page.calculateAt(QPointF(322, 42));
    QCOMPARE(cursorCalls().size(), 2);
    QCOMPARE(page.actor()->cursor().shape(), Qt::PointingHandCursor);
    // The first one stops answering: the next one owns the cursor.
    first->shape.reset();
    page.calculateAt(QPointF(322, 42));
    QCOMPARE(page.actor()->cursorOwner(), static_cast<HoverGraphics *>(second));
    QCOMPARE(page.actor()->cursor().shape(), Qt::SizeAllCursor);
    // None answers: unset once, and not again.
    second->shape.reset();
    page.calculateAt(QPointF(322, 42));
    QVERIFY(!page.actor()->hasCursor());
    page.calculateAt(QPointF(323, 42));
    QCOMPARE(cursorCalls(), (QList<HoverGraphics *>{first, first, second, nullptr}));
}

void TestHoverTracking::recalculateRequestRunsAgainAtOnce()
{
    HoverEditor page;
    QVERIFY(page.open());
    settle();
    Recorder *asking = page.recorder(QStringLiteral("asking"), QRectF(300, 20, 40, 40));
    asking->askAgainOnce = true;
    page.scheduleAt(QPointF(320, 40));
    settle();
    // Two calculations at the same position, from one request.
    QCOMPARE(asking->cursorAsks, 2);
    QVERIFY(asking->isHovered());
    QVERIFY(!page.actor()->isHoverScheduled());
}

// A graphics that moves out from under the pointer when hovered and back when left, asking
// again each time, would keep the calculation going for ever.
void TestHoverTracking::endlessRecalculationRequestsAreBounded()
{
    HoverEditor page;
    QVERIFY(page.open());
    settle();
    class Fleeing : public Recorder
    {
    public:
        using Recorder::Recorder;
        void setHovered(bool hovered, bool &recalculate) override
        {
            Recorder::setHovered(hovered, recalculate);
            setPos(hovered ? QPointF(1000, 0) : QPointF(0, 0));
            recalculate = true;
        }
    };
    auto *fleeing = new Fleeing(QStringLiteral("fleeing"), QRectF(300, 20, 40, 40), &page.log, page.actor());
    page.editor.scene->addItem(fleeing);
    page.scheduleAt(QPointF(320, 40));
    settle();
    QCOMPARE(page.log.size(), 16);
    QVERIFY(!page.actor()->isHoverScheduled());
}

void TestHoverTracking::destroyedGraphicsAreNotCalled()
{
    HoverEditor page;
    QVERIFY(page.open());
    settle();
    // Destroyed between two calculations.
    Recorder *gone = page.recorder(QStringLiteral("gone"), QRectF(300, 20, 40, 40));
    page.calculateAt(QPointF(320, 40));
    QVERIFY(page.actor()->hoveredItems().contains(gone));
    delete gone;
    QVERIFY(!HoverGraphics::isRegistered(gone));
    page.log.clear();
    page.calculateAt(QPointF(-10, -10));
    QVERIFY(page.log.isEmpty());
    QVERIFY(page.actor()->hoveredItems().isEmpty());

    // Destroyed inside another graphics' un-hover, before its own hover would come.
    Recorder *leaving = page.recorder(QStringLiteral("leaving"), QRectF(300, 20, 40, 40));
    Recorder *victim = page.recorder(QStringLiteral("victim"), QRectF(400, 20, 40, 40));
    page.calculateAt(QPointF(320, 40));
    leaving->deleteWhenLeft = victim;
    page.log.clear();
    page.calculateAt(QPointF(420, 40));
    QCOMPARE(page.log, (QStringList{QStringLiteral("off leaving"), QStringLiteral("deleted victim")}));
}

void TestHoverTracking::signalsScheduleOneCalculation_data()
{
    QTest::addColumn<QString>("signal");
    QTest::newRow("display mode") << QStringLiteral("displayMode");
    QTest::newRow("editing item") << QStringLiteral("editItem");
    QTest::newRow("sheet list") << QStringLiteral("sheetList");
    QTest::newRow("content of items") << QStringLiteral("content");
    QTest::newRow("current sheet") << QStringLiteral("currentSheet");
    QTest::newRow("drag finished") << QStringLiteral("dragFinished");
}

void TestHoverTracking::signalsScheduleOneCalculation()
{
    QFETCH(QString, signal);
    HoverEditor page;
    QVERIFY(page.open());
    settle();
    Recorder *item = page.recorder(QStringLiteral("item"), QRectF(300, 20, 40, 40));
    page.pointerAt(QPointF(320, 40));
    QVERIFY(!page.actor()->isHoverScheduled());
    GraphicsScene *scene = page.editor.scene;
    Project *project = &page.editor.project;
    for (int i = 0; i < 2; ++i) {
        if (signal == QLatin1String("displayMode"))
            emit scene->displayModeChanged(GraphicsScene::SingleSheetMode);
        else if (signal == QLatin1String("editItem"))
            emit scene->editItemGraphicsChanged();
        else if (signal == QLatin1String("sheetList"))
            emit project->didModifySheetList({}, DataTypes::ContainerModifyCommand(0));
        else if (signal == QLatin1String("content"))
            emit project->contentOfItemsChanged();
        else if (signal == QLatin1String("currentSheet"))
            emit project->currentSheetChanged();
        else
            emit DragManager::instance()->dragFinished();
    }
    QVERIFY(page.actor()->isHoverScheduled());
    // One turn of the loop: one calculation for the two emissions (what the other receivers of
    // the signal do afterwards may ask again).
    QCoreApplication::processEvents();
    QCOMPARE(item->cursorAsks, 1);
    QVERIFY(item->isHovered());
}

void TestHoverTracking::propertyKeysThatSchedule_data()
{
    QTest::addColumn<QString>("key");
    QTest::addColumn<bool>("schedules");
    QTest::newRow("isDrawingViewScaling") << QStringLiteral("isDrawingViewScaling") << true;
    QTest::newRow("insertItem") << QStringLiteral("insertItem") << true;
    QTest::newRow("removeItem") << QStringLiteral("removeItem") << true;
    QTest::newRow("reorderItem") << QStringLiteral("reorderItem") << true;
    QTest::newRow("size") << QStringLiteral("size") << false;
    QTest::newRow("referenceLines") << QStringLiteral("referenceLines") << false;
    // The same text under another address is another key.
    QTest::newRow("insertItem, another key of that text") << QStringLiteral("copy of insertItem") << false;
}

void TestHoverTracking::propertyKeysThatSchedule()
{
    QFETCH(QString, key);
    QFETCH(bool, schedules);
    static const char copyText[] = "insertItem";
    const QHash<QString, PropertyKeyType> keys{
        {QStringLiteral("isDrawingViewScaling"), PropertyKey::isDrawingViewScaling},
        {QStringLiteral("insertItem"), PropertyKey::insertItem},
        {QStringLiteral("removeItem"), PropertyKey::removeItem},
        {QStringLiteral("reorderItem"), PropertyKey::reorderItem},
        {QStringLiteral("size"), PropertyKey::size},
        {QStringLiteral("referenceLines"), PropertyKey::referenceLines},
        {QStringLiteral("copy of insertItem"), PropertyKeyType(copyText)}};
    HoverEditor page;
    QVERIFY(page.open());
    settle();
    QVERIFY(!page.actor()->isHoverScheduled());
    QVERIFY(QMetaObject::invokeMethod(page.actor(), "onPropertyDidChange", Qt::DirectConnection,
                                      Q_ARG(PropertyObserver *, page.editor.sheet()),
                                      Q_ARG(PropertyKeyType, keys.value(key)), Q_ARG(QVariant, QVariant()),
                                      Q_ARG(QVariant, QVariant())));
    QCOMPARE(page.actor()->isHoverScheduled(), schedules);
    settle();
    QVERIFY(!page.actor()->isHoverScheduled());
}

// A bare scene has no view to map the pointer through: a positionless request calculates
// nothing.
void TestHoverTracking::sceneWithoutView()
{
    QStringList log;
    GraphicsScene scene(GraphicsScene::EditorContext);
    auto *actor = new HoverActor(&scene);
    scene.addItem(actor);
    auto *item = new Recorder(QStringLiteral("item"), QRectF(-5, -5, 10, 10), &log, actor);
    scene.addItem(item);
    QVERIFY(QMetaObject::invokeMethod(actor, "onScheduleCalculateHover", Qt::DirectConnection));
    QVERIFY(actor->isHoverScheduled());
    settle();
    QVERIFY(!actor->isHoverScheduled());
    QCOMPARE(item->cursorAsks, 0);
    QVERIFY(log.isEmpty());
    // A position of its own is calculated (identity transform).
    QVERIFY(QMetaObject::invokeMethod(actor, "onCalculateHover", Qt::DirectConnection,
                                      Q_ARG(QPointF, QPointF(2, 2))));
    QVERIFY(item->isHovered());
}

VELMORA_TEST_MAIN(TestHoverTracking)
#include "tst_hovertracking.moc"
