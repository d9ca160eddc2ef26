// The actor bases: the scene-wide area of scene actors and their lack of contents (also in the
// editor of the editor fixture, whose input paths the later editor tests build on), sheet actors
// that take and announce their sheet graphics' geometry, and the animation actor's stretched
// snapshot.
#include "EditorFixture.h"
#include "ReferenceImage.h"
#include "TestMain.h"

#include "core/UserDefault.h"
#include "graphics/AnimationActor.h"
#include "graphics/DragDropActor.h"
#include "graphics/DrawingView.h"
#include "graphics/GraphicsScene.h"
#include "graphics/HoverActor.h"
#include "graphics/ItemGraphics.h"
#include "graphics/ReferenceLineActor.h"
#include "graphics/SceneActor.h"
#include "graphics/SheetActor.h"
#include "graphics/SheetGraphics.h"
#include "model/ImageItem.h"

#include <QGraphicsSceneDragDropEvent>
#include <QMimeData>
#include <QPainter>
#include <QScopeGuard>
#include <QSignalSpy>

#include <memory>

using namespace velmora::test;

namespace {

// A scene actor that counts the paints it is asked for.
class CountingSceneActor : public SceneActor
{
public:
    using SceneActor::SceneActor;
    void paint(QPainter *painter, const QStyleOptionGraphicsItem *option, QWidget *widget) override
    {
        // Counts first and then runs the base implementation, so a call is recorded whatever the
        // base does with it.
        ++paints;
        SceneActor::paint(painter, option, widget);
    }
    int paints = 0;
};

// Sheet graphics whose rectangle and shape depend on the preview drawing mode and the display
// mode of their scene, without announcing a change themselves.
class ModalSheetGraphics : public SheetGraphics
{
public:
    // The scene is kept as a second, unowned pointer because `boundingRect()` reads the display
    // mode from it, so the scene has to outlive these graphics.
    ModalSheetGraphics(Sheet *sheet, GraphicsScene *scene) : SheetGraphics(sheet, scene), mScene(scene) {}
    QRectF boundingRect() const override
    {
        // The tests are ordered by precedence. `frozen` hides both modes, and the preview drawing
        // mode hides the display mode: with the preview on in `EffectMode` the result is 300 × 50,
        // not 100 × 400.
        if (frozen)
            return QRectF(0, 0, 100, 50);
        if (UserDefault::instance()->previewDrawingMode())
            return QRectF(0, 0, 300, 50);
        if (mScene->displayMode() == GraphicsScene::EffectMode)
            return QRectF(0, 0, 100, 400);
        return QRectF(0, 0, 100, 50);
    }
    QPainterPath shape() const override
    {
        // An ellipse rather than the rectangle itself, so that an actor which merely turned its
        // bounding rectangle into a shape would differ from these graphics.
        QPainterPath path;
        path.addEllipse(boundingRect());
        return path;
    }
    bool frozen = false;

private:
    GraphicsScene *mScene;
};

// Draws nothing, so a test of this actor concerns geometry alone: its rectangle, its shape and
// what the scene learns of them.
class PlainSheetActor : public SheetActor
{
public:
    using SheetActor::SheetActor;
    void paint(QPainter *, const QStyleOptionGraphicsItem *, QWidget *) override {}
};

// An item drawn after the actor: records the painter's state it finds.
class StateProbe : public QGraphicsRectItem
{
public:
    // Sibling items are drawn in ascending z order, so the value 10 puts the probe after items at
    // the default 0. Whatever an earlier item leaves behind in the painter is then what the probe
    // sees.
    StateProbe() : QGraphicsRectItem(0, 0, 10, 10) { setZValue(10); }
    void paint(QPainter *painter, const QStyleOptionGraphicsItem *, QWidget *) override
    {
        // The world transform includes the scale of the render and the probe's own place in the
        // scene. Two probes are therefore comparable only when both sit at the same position and
        // are rendered with the same source and target.
        transform = painter->worldTransform();
        opacity = painter->opacity();
        clipping = painter->hasClipping();
        hints = painter->renderHints();
        mode = painter->compositionMode();
        brush = painter->brush();
        pen = painter->pen();
    }
    QTransform transform;
    // A painter's opacity lies between 0 and 1, so -1 marks a probe that was not painted. Compared
    // with a painted probe it gives a mismatch.
    double opacity = -1;
    bool clipping = true;
    QPainter::RenderHints hints;
    QPainter::CompositionMode mode = QPainter::CompositionMode_Clear;
    QBrush brush;
    QPen pen;
};

// A box that takes drops and records what reaches it.
class DropProbe : public QGraphicsRectItem
{
public:
    explicit DropProbe(const QRectF &rect) : QGraphicsRectItem(rect)
    {
        setAcceptDrops(true);
        // Drag events go to the topmost item under the pointer that accepts drops, so the high z
        // value keeps the scene's other items from taking them first.
        setZValue(1e6);
    }
    QStringList events;
    QPointF lastPos;
    QString text;
    Qt::KeyboardModifiers modifiers;
    Qt::DropActions possible;
    Qt::DropAction proposed = Qt::IgnoreAction;

protected:
    // Shared by all four handlers. The event is read completely before it is answered, so the
    // fields hold what the sender supplied and not the probe's reply. Each call overwrites the
    // previous values; only `events` accumulates, and it gives the order.
    void record(const QString &name, QGraphicsSceneDragDropEvent *event)
    {
        events << name;
        lastPos = event->scenePos();
        text = event->mimeData() ? event->mimeData()->text() : QString();
        modifiers = event->modifiers();
        possible = event->possibleActions();
        proposed = event->proposedAction();
        // The test proposes a copy, so answering with a link lets it tell the probe's reply from a
        // proposal that was simply handed back.
        event->setDropAction(Qt::LinkAction);
        event->accept();
    }
    void dragEnterEvent(QGraphicsSceneDragDropEvent *event) override
    {
        record(QStringLiteral("enter"), event);
    }
    void dragMoveEvent(QGraphicsSceneDragDropEvent *event) override { record(QStringLiteral("move"), event); }
    void dragLeaveEvent(QGraphicsSceneDragDropEvent *event) override
    {
        record(QStringLiteral("leave"), event);
    }
    void dropEvent(QGraphicsSceneDragDropEvent *event) override { record(QStringLiteral("drop"), event); }
};

// A picture of four coloured quadrants.
QPixmap quadrants(const QSize &size)
{
    // A new pixmap has undefined contents, so the four rectangles must cover it without a gap. The
    // right and lower ones take the remainder of an odd size: 10 × 5 gives w = 5 and h = 2, and
    // the lower quadrants are 3 pixels high.
    QPixmap pixmap(size);
    QPainter painter(&pixmap);
    const int w = size.width() / 2;
    const int h = size.height() / 2;
    painter.fillRect(0, 0, w, h, Qt::red);
    painter.fillRect(w, 0, size.width() - w, h, Qt::green);
    painter.fillRect(0, h, w, size.height() - h, Qt::blue);
    painter.fillRect(w, h, size.width() - w, size.height() - h, Qt::yellow);
    return pixmap;
}

// A render scene with the animation actor of an A4 sheet (210 × 297) as a top-level item; the
// sheet graphics stay out of the scene.
struct SnapshotScene
{
    SnapshotScene()
    {
        // The graphics member has already been built with the sheet's address at this point, while
        // the sheet gets its size only here. The actor is created afterwards, when the sheet has
        // its 210 × 297 area.
        sheet.initialize(Sheet::Poster, QSizeF(210, 297), QRectF(0, 0, 210, 297));
        actor = new AnimationActor(&graphics, &scene);
        scene.addItem(actor);
    }
    // The actor goes with the scene's items, before the graphics it reads.
    ~SnapshotScene() { scene.clear(); }

    // The declaration order matters. `graphics` takes the addresses of `sheet` and `scene`, so
    // both come before it. Members are destroyed in reverse, which would remove `graphics` while
    // the scene still held the actor; hence the explicit clearing in the destructor.
    GraphicsScene scene{GraphicsScene::ThumbnailContext};
    Sheet sheet;
    SheetGraphics graphics{&sheet, &scene};
    // Owned by the scene once it has been added, so nothing here deletes it and the pointer is
    // stale after `scene.clear()`.
    AnimationActor *actor = nullptr;
};

// Compares the whole ARGB value with 0, so a single pixel with any alpha is enough for false. An
// image without pixels counts as transparent.
bool isTransparent(const QImage &image)
{
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (image.pixel(x, y) != 0)
                return false;
    return true;
}

} // namespace

class TestActorBases : public QObject
{
    Q_OBJECT

private slots:
    void cleanup();
    void sceneActorArea_data();
    void sceneActorArea();
    void sceneActorIsNeverPainted();
    void editorSceneActors();
    void editorFixtureInput();
    void sheetActorFollowsItsSheetGraphics_data();
    void sheetActorFollowsItsSheetGraphics();
    void animationActorWithoutPicture();
    void animationActorStretchesItsPicture_data();
    void animationActorStretchesItsPicture();
    void animationActorSchedulesNoRepaint();
    void animationActorLeavesThePainterAsItFoundIt_data();
    void animationActorLeavesThePainterAsItFoundIt();
};

void TestActorBases::cleanup()
{
    // The preview drawing mode lives in a shared instance and would leak into the next test. Qt
    // Test calls this slot after each test function and data row, also after one that failed and
    // returned early.
    UserDefault::instance()->setPreviewDrawingMode(false);
}

void TestActorBases::sceneActorArea_data()
{
    // The area starts at -10000 and is 100000 long on both axes, so it ends at 90000. The rows lie
    // one unit to either side of such an edge: 89999 is inside, 90001 and -10001 are outside.
    QTest::addColumn<QPointF>("point");
    QTest::addColumn<bool>("inside");
    QTest::newRow("near the far right") << QPointF(89999, 0) << true;
    QTest::newRow("beyond the far right") << QPointF(90001, 0) << false;
    QTest::newRow("beyond the far left") << QPointF(-10001, 5) << false;
    QTest::newRow("near the far top-left") << QPointF(-9999, -9999) << true;
    QTest::newRow("beyond the far bottom") << QPointF(0, 90001) << false;
    QTest::newRow("on a page") << QPointF(100, 50) << true;
}

void TestActorBases::sceneActorArea()
{
    QFETCH(QPointF, point);
    QFETCH(bool, inside);
    GraphicsScene scene(GraphicsScene::EditorContext);
    auto *actor = new CountingSceneActor(&scene);
    QCOMPARE(actor->rect(), QRectF(-10000, -10000, 100000, 100000));
    QVERIFY(actor->flags() & QGraphicsItem::ItemHasNoContents);
    QCOMPARE(actor->graphicsScene(), &scene);
    // The actor does not add itself.
    QVERIFY(!actor->scene());
    QVERIFY(!actor->parentItem());
    // The scene takes ownership here; the actor is deleted together with it.
    scene.addItem(actor);
    // `contains()` expects item coordinates and `items()` scene coordinates. One point serves both
    // because the actor is not moved from the origin.
    QCOMPARE(actor->contains(point), inside);
    QCOMPARE(scene.items(point).contains(actor), inside);
}

void TestActorBases::sceneActorIsNeverPainted()
{
    GraphicsScene scene(GraphicsScene::ThumbnailContext);
    auto *actor = new CountingSceneActor(&scene);
    scene.addItem(actor);
    QImage image(200, 200, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    // The source region is as large as the image, one unit per pixel, and lies well inside the
    // actor's area. The actor is thus exposed and is not passed over merely for being out of view.
    scene.render(&painter, QRectF(image.rect()), QRectF(-100, -100, 200, 200));
    painter.end();
    // Qt does not call `paint()` for an item with the `ItemHasNoContents` flag, so even the
    // scene-wide rectangle leads to no call.
    QCOMPARE(actor->paints, 0);
    QVERIFY(isTransparent(image));
}

void TestActorBases::editorSceneActors()
{
    EditorFixture editor;
    QVERIFY2(editor.isValid(), qPrintable(editor.error()));
    QVERIFY(editor.show());
    QCOMPARE(editor.view->size(), QSize(800, 600));
    // These actors are fetched from the scene, not created here, so the loop checks that the
    // editor scene has set each of them up as a top-level item with the common area.
    const QList<SceneActor *> actors = {editor.scene->dragDropActor(),
                                        editor.scene->autoLayoutDragDropActor(),
                                        editor.scene->referenceLineActor(), editor.scene->hoverActor()};
    for (SceneActor *actor : actors) {
        QVERIFY(actor);
        QCOMPARE(actor->scene(), static_cast<QGraphicsScene *>(editor.scene));
        QVERIFY(!actor->parentItem());
        QCOMPARE(actor->zValue(), 0.0);
        QCOMPARE(actor->rect(), SceneActor::area());
        QVERIFY(actor->flags() & QGraphicsItem::ItemHasNoContents);
        QCOMPARE(actor->graphicsScene(), editor.scene);
    }
}

// The fixture's input reaches the scene as the view would deliver it: a click selects a box at
// the scene point, and scene drag events carry the position, data, modifiers and actions.
void TestActorBases::editorFixtureInput()
{
    EditorFixture editor;
    QVERIFY2(editor.isValid(), qPrintable(editor.error()));
    ImageItem *box = editor.addBox<ImageItem>(QStringLiteral("photo"), QRectF(50, 40, 80, 60));
    QCOMPARE(editor.box(QStringLiteral("photo")), box);
    QVERIFY(!editor.box(QStringLiteral("other")));
    QVERIFY(editor.show());
    editor.setDisplayMode(GraphicsScene::SingleSheetMode);
    QCOMPARE(editor.scene->displayMode(), int(GraphicsScene::SingleSheetMode));
    editor.pinCurrentSheet(2.0);
    ItemGraphics *graphics = editor.graphicsOf(QStringLiteral("photo"));
    QVERIFY(graphics);
    // The argument is relative to the box. Its top-left (50, 40) plus (40, 30) is (90, 70) on the
    // sheet, and the pinned scale of 2 turns that into (180, 140) in the scene.
    const QPointF centre = editor.scenePointOf(box, QPointF(40, 30));
    QCOMPARE(centre, QPointF(180, 140));
    QCOMPARE(editor.viewPoint(QPointF(-20, -20)), QPoint(0, 0));
    editor.click(centre);
    QVERIFY(graphics->isSelected());

    // At scale 2 the photo covers the scene from (100, 80) to (260, 200), so a probe starting at
    // (300, 300) does not overlap it.
    auto *probe = new DropProbe(QRectF(300, 300, 50, 50));
    editor.scene->addItem(probe);
    // The drag input only points at this object, so it has to stay alive until the drop below is
    // done.
    QMimeData data;
    data.setText(QStringLiteral("payload"));
    EditorFixture::DragInput input;
    input.mimeData = &data;
    input.modifiers = Qt::ControlModifier;
    input.possibleActions = Qt::CopyAction | Qt::LinkAction;
    input.proposedAction = Qt::CopyAction;
    const EditorFixture::DropAnswer entered = editor.dragEnter(QPointF(310, 320), input);
    QVERIFY(entered.accepted);
    QCOMPARE(entered.dropAction, Qt::LinkAction);
    // A single call of the fixture reaches the item as two events, since the scene tells an item
    // that the drag has entered it before it passes on the move.
    QCOMPARE(probe->events, QStringList({QStringLiteral("enter"), QStringLiteral("move")}));
    QCOMPARE(probe->lastPos, QPointF(310, 320));
    QCOMPARE(probe->text, QStringLiteral("payload"));
    QCOMPARE(probe->modifiers, Qt::ControlModifier);
    QCOMPARE(probe->possible, Qt::CopyAction | Qt::LinkAction);
    QCOMPARE(probe->proposed, Qt::CopyAction);
    // Still inside the probe, which reaches to 350, but at another point than before, so `lastPos`
    // must come from the drop and not from the earlier move.
    QVERIFY(editor.drop(QPointF(320, 330), input).accepted);
    QCOMPARE(probe->events.constLast(), QStringLiteral("drop"));
    QCOMPARE(probe->lastPos, QPointF(320, 330));
}

void TestActorBases::sheetActorFollowsItsSheetGraphics_data()
{
    QTest::addColumn<QString>("trigger");
    QTest::addColumn<QRectF>("rect");
    // The expected rectangles are those `ModalSheetGraphics::boundingRect()` returns for the state
    // each trigger sets up.
    QTest::newRow("preview drawing mode") << QStringLiteral("preview") << QRectF(0, 0, 300, 50);
    QTest::newRow("display mode") << QStringLiteral("mode") << QRectF(0, 0, 100, 400);
    // The scene only learns of a change that is announced.
    QTest::newRow("unannounced change") << QStringLiteral("none") << QRectF(0, 0, 100, 50);
}

void TestActorBases::sheetActorFollowsItsSheetGraphics()
{
    QFETCH(QString, trigger);
    QFETCH(QRectF, rect);
    GraphicsScene scene(GraphicsScene::EditorContext);
    Sheet sheet;
    sheet.initialize(Sheet::Poster, QSizeF(100, 50), QRectF(0, 0, 100, 50));
    // The sheet graphics stay out of the scene: only the actor can tell it of a change.
    ModalSheetGraphics graphics(&sheet, &scene);
    // The actor goes with the scene's items, before the graphics it reads.
    const auto clearScene = qScopeGuard([&scene] { scene.clear(); });
    // Has to be set before the actor joins the scene. The other two rows start unfrozen, but with
    // the preview off they also begin at 100 × 50, so the first scene rectangle is the same in all
    // rows.
    graphics.frozen = trigger == QLatin1String("none");
    auto *actor = new PlainSheetActor(&graphics, &scene);
    // An offset from the origin makes item and scene coordinates differ, so a rectangle that was
    // not translated would be noticed.
    actor->setPos(10, 20);
    scene.addItem(actor);
    QCOMPARE(actor->sheetGraphics(), &graphics);
    QCOMPARE(actor->graphicsScene(), &scene);
    // Without a rectangle of its own, a scene derives one from its items and only ever enlarges
    // it. That makes it a record of which item rectangles the scene has read.
    QCOMPARE(scene.sceneRect(), QRectF(10, 20, 100, 50));

    if (trigger == QLatin1String("preview")) {
        UserDefault::instance()->setPreviewDrawingMode(true);
    } else if (trigger == QLatin1String("mode")) {
        scene.setDisplayMode(GraphicsScene::EffectMode, true);
    } else {
        // The sheet graphics are 300 wide only between the two assignments of `frozen`. When the
        // comparisons below run, the preview mode is still on but the rectangle is 100 × 50 again.
        graphics.frozen = false;
        UserDefault::instance()->setPreviewDrawingMode(true);
        graphics.frozen = true;
    }
    QCOMPARE(actor->boundingRect(), rect);
    // Both sides are the ellipse, so the actor passes on the shape of its sheet graphics and not
    // just their rectangle.
    QCOMPARE(actor->shape(), graphics.shape());
    QCOMPARE(actor->sceneBoundingRect(), rect.translated(10, 20));
    // The scene re-read the actor's rectangle (its grown area shows it).
    QCOMPARE(scene.sceneRect(), rect.translated(10, 20));
}

void TestActorBases::animationActorWithoutPicture()
{
    SnapshotScene snapshot;
    GraphicsScene &scene = snapshot.scene;
    AnimationActor *actor = snapshot.actor;
    // Visible although it has no picture, so the empty rendering below is not the result of a
    // hidden item.
    QVERIFY(actor->isVisible());
    QVERIFY(actor->pixmap().isNull());
    QVERIFY(isTransparent(renderSceneRegion(&scene, QRectF(0, 0, 210, 297), QSize(70, 99))));
}

void TestActorBases::animationActorStretchesItsPicture_data()
{
    QTest::addColumn<QSize>("size");
    // None of the sizes has the proportions of the sheet: one is small, one very wide and one very
    // tall. A picture scaled with its aspect ratio kept would leave part of the sheet uncovered.
    QTest::newRow("10 × 5") << QSize(10, 5);
    QTest::newRow("1000 × 20") << QSize(1000, 20);
    QTest::newRow("4 × 600") << QSize(4, 600);
}

void TestActorBases::animationActorStretchesItsPicture()
{
    QFETCH(QSize, size);
    SnapshotScene snapshot;
    GraphicsScene &scene = snapshot.scene;
    AnimationActor *actor = snapshot.actor;
    actor->setPixmap(quadrants(size));
    QCOMPARE(actor->pixmap().size(), size);
    // 210 × 297 onto 70 × 99 is one pixel for 3 units in both directions, so the rendering itself
    // adds no distortion. The image's middle lies near column 35 and row 49, and the samples are
    // taken well away from it.
    const QImage image = renderSceneRegion(&scene, QRectF(0, 0, 210, 297), QSize(70, 99));
    // Each quadrant of the picture fills the same quadrant of the sheet.
    QCOMPARE(image.pixelColor(17, 24), QColor(Qt::red));
    QCOMPARE(image.pixelColor(52, 24), QColor(Qt::green));
    QCOMPARE(image.pixelColor(17, 74), QColor(Qt::blue));
    QCOMPARE(image.pixelColor(52, 74), QColor(Qt::yellow));
    // The two outermost corners show that the picture reaches the edges of the sheet.
    QCOMPARE(image.pixelColor(0, 0), QColor(Qt::red));
    QCOMPARE(image.pixelColor(69, 98), QColor(Qt::yellow));
    if (size == QSize(10, 5))
        VELMORA_COMPARE_REFERENCE(image, "graphics/reference/animation_actor_stretched.png");
}

void TestActorBases::animationActorSchedulesNoRepaint()
{
    SnapshotScene snapshot;
    GraphicsScene &scene = snapshot.scene;
    AnimationActor *actor = snapshot.actor;
    QSignalSpy changes(&scene, &QGraphicsScene::changed);
    // Adding the actor may have scheduled a change report of its own. The scene sends these from
    // the event loop, so they are let through and discarded before the picture is set.
    QCoreApplication::processEvents();
    QTest::qWait(20);
    changes.clear();
    actor->setPixmap(quadrants(QSize(10, 5)));
    // A repaint would again be reported only by the event loop, so counting directly after
    // `setPixmap()` would prove nothing.
    QCoreApplication::processEvents();
    QTest::qWait(20);
    QCOMPARE(changes.count(), 0);
    // The scene does report an update of the actor.
    actor->update();
    // Guards the zero above: the same spy does receive a report when there is one.
    QVERIFY(changes.wait(1000));
}

void TestActorBases::animationActorLeavesThePainterAsItFoundIt_data()
{
    QTest::addColumn<bool>("picture");
    QTest::newRow("with a picture") << true;
    QTest::newRow("without a picture") << false;
}

void TestActorBases::animationActorLeavesThePainterAsItFoundIt()
{
    QFETCH(bool, picture);
    // Both scenes are rendered through this one function, so image size, source area and initial
    // painter settings are identical and a difference can only come from the scenes' contents.
    auto render = [](QGraphicsScene *scene) {
        QImage image(70, 99, QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::transparent);
        QPainter painter(&image);
        // Switched on deliberately, so that the hints to be preserved are not just the painter's
        // defaults.
        painter.setRenderHint(QPainter::SmoothPixmapTransform);
        scene->render(&painter, QRectF(image.rect()), QRectF(0, 0, 210, 297));
    };
    GraphicsScene alone(GraphicsScene::ThumbnailContext);
    // The baseline: the state the probe finds when no other item is drawn before it.
    auto *expected = new StateProbe;
    alone.addItem(expected);
    render(&alone);

    SnapshotScene snapshot;
    GraphicsScene &scene = snapshot.scene;
    AnimationActor *actor = snapshot.actor;
    if (picture)
        actor->setPixmap(quadrants(QSize(10, 5)));
    auto *probe = new StateProbe;
    scene.addItem(probe);
    render(&scene);
    QCOMPARE(probe->transform, expected->transform);
    QCOMPARE(probe->opacity, expected->opacity);
    QCOMPARE(probe->clipping, expected->clipping);
    QCOMPARE(probe->hints, expected->hints);
    QCOMPARE(probe->mode, expected->mode);
    QCOMPARE(probe->brush, expected->brush);
    QCOMPARE(probe->pen, expected->pen);
}

VELMORA_TEST_MAIN(TestActorBases)
#include "tst_actorbases.moc"
