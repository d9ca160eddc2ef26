// The per-scene graphics cache: one graphics item per scene (also when none was made), the thread
// rules, children attached in every scene, removal without deleting an item under its own event,
// and scenes or graphics that go away.
#include "LogCapture.h"
#include "PosterTree.h"
#include "ProductFixture.h"
#include "TestMain.h"
#include "WorkerThread.h"

#include "graphics/GraphicsScene.h"
#include "graphics/ItemGraphics.h"
#include "model/Item.h"
#include "model/Layer.h"
#include "model/Project.h"
#include "model/Sheet.h"
#include "model/TextItem.h"

#include <QGraphicsSceneMouseEvent>
#include <QPointer>
#include <QThread>

#include <memory>

using namespace velmora::test;

namespace {

// Graphics that take their own item out of the scenes while they handle a press.
class SelfRemovingGraphics : public ItemGraphics
{
public:
    using ItemGraphics::ItemGraphics;
    // Written during the press and read by the test afterwards, which works because the object
    // outlives its own removal until deferred deletions run.
    bool aliveAfterRemoval = false;

protected:
    // Removal happens while this object's own handler is on the stack, so an immediate delete
    // would pull the object away under the running code. The item pointer is used before the
    // removal because the removal clears it.
    void mousePressEvent(QGraphicsSceneMouseEvent *event) override
    {
        QPointer<QObject> self(this);
        item()->removeAllGraphics();
        // The guard is looked at first, so item() is not called once the object is known to be
        // gone.
        aliveAfterRemoval = !self.isNull() && !item();
        event->accept();
    }
};

// A text box that counts its graphics creations and can make none or self-removing ones.
class CountingItem : public TextItem
{
public:
    // Nothing stands for an item whose creation returns null, which the cache has to remember just
    // like real graphics.
    enum Kind
    {
        Plain,
        Nothing,
        SelfRemoving,
    };
    explicit CountingItem(Kind kind = Plain) : mKind(kind) { initialize(QPointF(10, 10), QSizeF(40, 30)); }

    QGraphicsItem *createGraphics(GraphicsScene *scene) override
    {
        // Counted before the kind is looked at, so creations that return null count too. The tests
        // tell a cached answer from a new creation by this number.
        ++calls;
        if (mKind == Nothing)
            return nullptr;
        if (mKind == SelfRemoving)
            return new SelfRemovingGraphics(this, scene);
        return TextItem::createGraphics(scene);
    }
    int calls = 0;

private:
    Kind mKind;
};

// Provides an item that belongs to a live project, in contrast to a free item or one from a
// snapshot. The item goes into the content layer while undo is suspended, and suspend and resume
// have to stay paired.
struct LiveTree : PosterTree
{
    LiveTree()
    {
        item = new CountingItem;
        project.suspendUndo();
        sheet->contentLayer()->addItem(item);
        project.resumeUndo();
    }
    CountingItem *item = nullptr;
};

// deleteLater only posts an event, and the tests run no event loop that would handle it. Sending
// the DeferredDelete events by hand fixes the moment of deletion, so a test can look at the
// objects before and after it.
void runDeferredDeletions()
{
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

} // namespace

class TestGraphicsProvider : public QObject
{
    Q_OBJECT

private slots:
    void oneGraphicsPerScene();
    void creationThatGaveNothingIsKept();
    void workerRequests_data();
    void workerRequests();
    void renderGraphicsStayOnTheirThread();
    void deadGraphicsAreMadeAnew();
    void childGraphicsInEveryScene();
    void removalDefersTheDeletion();
    void removalWhileTheGraphicsHandleAnEvent();
    void forgettingUnknownGraphics();
    void sceneThatGoesAway();
    void nullArguments();
};

// Three requests for two scenes make two creations: the repeated request for the first scene has
// to return the same pointer.
void TestGraphicsProvider::oneGraphicsPerScene()
{
    // The item is declared before the scenes, so the scenes are destroyed first and the item is
    // still there when its cache entries go.
    CountingItem item;
    GraphicsScene first(GraphicsScene::EditorContext);
    GraphicsScene second(GraphicsScene::ThumbnailContext);
    QGraphicsItem *a = item.graphics(&first);
    QVERIFY(a);
    QCOMPARE(item.graphics(&first), a);
    QGraphicsItem *b = item.graphics(&second);
    QVERIFY(b && b != a);
    QCOMPARE(item.calls, 2);
    QCOMPARE(item.cachedGraphics(&first), a);
    QCOMPARE(item.graphicsCache().size(), 2);
}

// A null result is stored as an entry. Without it each request would try the creation again, and
// calls would be 2 here.
void TestGraphicsProvider::creationThatGaveNothingIsKept()
{
    CountingItem item(CountingItem::Nothing);
    GraphicsScene scene(GraphicsScene::ThumbnailContext);
    QVERIFY(!item.graphics(&scene));
    QVERIFY(!item.graphics(&scene));
    QCOMPARE(item.calls, 1);
    QVERIFY(item.graphicsCache().contains(&scene));
    // The null entry goes with its scene too.
    {
        GraphicsScene passing(GraphicsScene::ThumbnailContext);
        // The entry for the inner scene brings the cache to 2, and the end of the block has to
        // bring it back to 1 although there are no graphics whose destruction could report it.
        QVERIFY(!item.graphics(&passing));
        QCOMPARE(item.graphicsCache().size(), 2);
    }
    QCOMPARE(item.graphicsCache().size(), 1);
    item.removeAllGraphics();
    QVERIFY(item.graphicsCache().isEmpty());
}

// On a worker thread a scene of context 0 gets no graphics and no warning. In the other contexts
// listed, free and snapshot items get theirs, while an item of the live project is refused with a
// warning.
void TestGraphicsProvider::workerRequests_data()
{
    QTest::addColumn<int>("context");
    QTest::addColumn<QString>("owner");
    QTest::addColumn<bool>("created");
    QTest::addColumn<bool>("warned");
    QTest::newRow("editor scene, free item") << 0 << "free" << false << false;
    QTest::newRow("editor scene, snapshot item") << 0 << "snapshot" << false << false;
    QTest::newRow("order PDF, free item") << 1 << "free" << true << false;
    QTest::newRow("thumbnail, free item") << 3 << "free" << true << false;
    QTest::newRow("thumbnail, snapshot item") << 3 << "snapshot" << true << false;
    QTest::newRow("thumbnail, live item") << 3 << "live" << false << true;
    QTest::newRow("grid picture, live item") << 4 << "live" << false << true;
}

void TestGraphicsProvider::workerRequests()
{
    QFETCH(int, context);
    QFETCH(QString, owner);
    QFETCH(bool, created);
    QFETCH(bool, warned);
    LiveTree tree;
    std::unique_ptr<Project> snapshot(tree.project.createSnapshot());
    QVERIFY(snapshot && snapshot->isSnapshot());
    QCOMPARE(snapshot->sheets().size(), 1);
    QCOMPARE(snapshot->sheets().constFirst()->contentLayer()->items().size(), 1);
    // A free item belongs to no project. The snapshot's item is reached as a plain Item, so this
    // test judges by the cache and the log and not by calls.
    CountingItem free;
    Item *item = &free;
    if (owner == QLatin1String("live"))
        item = tree.item;
    else if (owner == QLatin1String("snapshot"))
        item = snapshot->sheets().constFirst()->contentLayer()->items().constFirst();

    // The capture starts after the project and snapshot are set up, so the warning looked for
    // comes from the request itself.
    LogCapture log;
    GraphicsScene scene(context);
    const bool madeOnWorker = runOnWorkerThread([&] { return item->graphics(&scene) != nullptr; });
    QCOMPARE(madeOnWorker, created);
    // A refusal must leave no entry, not even a null one. A null entry would count as an answer,
    // and the later request on the GUI thread would get nothing.
    QCOMPARE(item->graphicsCache().contains(&scene), created);
    QCOMPARE(log.contains(QStringLiteral("live project"), QtWarningMsg), warned);
    if (!created) {
        // Nothing was left behind: the GUI thread makes them.
        QVERIFY(item->graphics(&scene));
    }
    // Graphics made on the worker are deleted with their scene (on this thread here).
    scene.addItem(item->cachedGraphics(&scene));
    // clear() deletes the scene's items while the scene itself lives on, so the entry has to go
    // with the graphics and not just with the scene.
    scene.clear();
    QVERIFY(!item->graphicsCache().contains(&scene));
}

void TestGraphicsProvider::renderGraphicsStayOnTheirThread()
{
    LiveTree tree;
    std::unique_ptr<Project> snapshot(tree.project.createSnapshot());
    Sheet *sheet = snapshot->sheets().constFirst();
    // Filled on the worker and read here afterwards without a lock, which relies on
    // runOnWorkerThread returning after the function has finished.
    struct Seen
    {
        QThread *worker = nullptr;
        QThread *affinity = nullptr;
        QThread *destroyedIn = nullptr;
        bool cachedOnWorker = false;
    } seen;
    runOnWorkerThread([&] {
        seen.worker = QThread::currentThread();
        // The scene is local to the function, so it is destroyed on the worker and takes the
        // graphics added to it along.
        GraphicsScene scene(GraphicsScene::OrderPdfContext);
        QGraphicsItem *graphics = sheet->graphics(&scene);
        QGraphicsObject *object = graphics ? graphics->toGraphicsObject() : nullptr;
        if (!object)
            return;
        seen.affinity = object->thread();
        seen.cachedOnWorker = sheet->cachedGraphics(&scene) == graphics;
        // A connection without a context object calls the lambda directly in the emitting thread,
        // so the recorded thread is the one that ran the destructor.
        QObject::connect(object, &QObject::destroyed,
                         [&seen] { seen.destroyedIn = QThread::currentThread(); });
        scene.addItem(graphics);
    });
    // If the function returned early for want of an object, this flag is still false and the test
    // stops here.
    QVERIFY(seen.cachedOnWorker);
    QCOMPARE(seen.affinity, seen.worker);
    QCOMPARE(seen.destroyedIn, seen.worker);
    QVERIFY(sheet->graphicsCache().isEmpty());
    // The layer belongs to the sheet, and its graphics must be forgotten as well when the worker's
    // scene goes.
    QVERIFY(sheet->contentLayer()->graphicsCache().isEmpty());
}

// Graphics deleted from outside must take their entry along; otherwise the next request would
// return a dangling pointer.
void TestGraphicsProvider::deadGraphicsAreMadeAnew()
{
    CountingItem item;
    GraphicsScene scene(GraphicsScene::EditorContext);
    delete item.graphics(&scene);
    QVERIFY(item.graphicsCache().isEmpty());
    QGraphicsItem *again = item.graphics(&scene);
    QVERIFY(again);
    QCOMPARE(item.calls, 2);
}

// The child joins before the parent has graphics, so it gets its own when the parent's are made.
// Later addChildGraphics has to attach the child again in both scenes.
void TestGraphicsProvider::childGraphicsInEveryScene()
{
    CountingItem parent;
    auto *child = new CountingItem;
    parent.suspendUndo(&parent);
    // A parent without graphics anywhere gives its child none.
    parent.addItem(child);
    QVERIFY(child->graphicsCache().isEmpty());

    GraphicsScene editor(GraphicsScene::EditorContext);
    GraphicsScene render(GraphicsScene::ThumbnailContext);
    QGraphicsItem *inEditor = parent.graphics(&editor);
    QGraphicsItem *inRender = parent.graphics(&render);
    QCOMPARE(child->graphics(&editor)->parentItem(), inEditor);
    // Graphics of the child that exist already are re-parented.
    QGraphicsItem *childGraphics = child->graphics(&editor);
    // Detaches the child's graphics by hand so that the next call has something to repair in the
    // editor scene.
    childGraphics->setParentItem(nullptr);
    parent.addChildGraphics(child);
    QCOMPARE(childGraphics->parentItem(), inEditor);
    QCOMPARE(child->graphics(&editor), childGraphics);
    QCOMPARE(child->graphics(&render)->parentItem(), inRender);
    // One creation per scene: attaching again reused the existing graphics.
    QCOMPARE(child->calls, 2);
    parent.resumeUndo(&parent);
}

// After removal the graphics are out of the cache and the scene but still alive, marked as having
// no contents and without their item, until the deferred deletion runs.
void TestGraphicsProvider::removalDefersTheDeletion()
{
    CountingItem parent;
    auto *child = new CountingItem;
    parent.suspendUndo(&parent);
    parent.addItem(child);
    parent.resumeUndo(&parent);
    CountingItem nothing(CountingItem::Nothing);
    GraphicsScene editor(GraphicsScene::EditorContext);
    GraphicsScene render(GraphicsScene::ThumbnailContext);
    // QPointer turns null when its object is destroyed, which lets the test tell removed from
    // deleted.
    QList<QPointer<ItemGraphics>> removed;
    for (GraphicsScene *scene : {&editor, &render}) {
        auto *graphics = dynamic_cast<ItemGraphics *>(parent.graphics(scene));
        QVERIFY(graphics);
        scene->addItem(graphics);
        removed.append(graphics);
        QVERIFY(!nothing.graphics(scene));
    }
    QGraphicsItem *childInEditor = child->cachedGraphics(&editor);
    QCOMPARE(childInEditor->scene(), &editor);

    parent.removeAllGraphics();
    QVERIFY(parent.graphicsCache().isEmpty());
    for (const QPointer<ItemGraphics> &graphics : std::as_const(removed)) {
        QVERIFY(graphics);
        QVERIFY(graphics->flags() & QGraphicsItem::ItemHasNoContents);
        QVERIFY(!graphics->scene());
        QVERIFY(!graphics->item());
    }
    // The child's graphics stay with the child, out of the scene until attached again.
    QCOMPARE(child->cachedGraphics(&editor), childInEditor);
    // A QGraphicsItem deletes its children in its destructor, so the child's graphics have to be
    // detached before the parent's are deleted; otherwise they would go with them.
    QVERIFY(!childInEditor->parentItem());
    QVERIFY(!childInEditor->scene());
    runDeferredDeletions();
    for (const QPointer<ItemGraphics> &graphics : std::as_const(removed))
        QVERIFY(!graphics);
    QCOMPARE(child->cachedGraphics(&editor), childInEditor);

    // A second removal, and one of null entries only, change nothing.
    parent.removeAllGraphics();
    nothing.removeAllGraphics();
    QVERIFY(nothing.graphicsCache().isEmpty());
    QCOMPARE(parent.calls, 2);
}

void TestGraphicsProvider::removalWhileTheGraphicsHandleAnEvent()
{
    CountingItem item(CountingItem::SelfRemoving);
    GraphicsScene scene(GraphicsScene::EditorContext);
    QPointer<SelfRemovingGraphics> graphics = dynamic_cast<SelfRemovingGraphics *>(item.graphics(&scene));
    QVERIFY(graphics);
    // QGraphicsScene::sendEvent refuses an item that is not in that scene, so the graphics have to
    // be added first.
    scene.addItem(graphics);
    QGraphicsSceneMouseEvent press(QEvent::GraphicsSceneMousePress);
    press.setButton(Qt::LeftButton);
    press.setButtons(Qt::LeftButton);
    press.setScenePos(QPointF(20, 20));
    // The event goes straight to the given item, without a search by position. The handler removes
    // the graphics meanwhile, and the object must still exist when the call returns.
    QVERIFY(scene.sendEvent(graphics, &press));
    QVERIFY(graphics);
    QVERIFY(graphics->aliveAfterRemoval);
    QVERIFY(item.graphicsCache().isEmpty());
    runDeferredDeletions();
    QVERIFY(!graphics);
}

void TestGraphicsProvider::forgettingUnknownGraphics()
{
    CountingItem item;
    GraphicsScene scene(GraphicsScene::EditorContext);
    QGraphicsItem *graphics = item.graphics(&scene);
    QGraphicsRectItem stranger;
    CountingItem other;
    item.forgetGraphics(&stranger);
    // These graphics are made for the same scene but belong to another item, so an entry has to be
    // matched by the graphics and not by the scene alone.
    item.forgetGraphics(other.graphics(&scene));
    item.forgetGraphics(nullptr);
    QCOMPARE(item.graphicsCache().size(), 1);
    QCOMPARE(item.cachedGraphics(&scene), graphics);
}

// The child's graphics end up in no scene and under no parent, so the scene's destructor does not
// reach them. The child's cache entry is what ties them to the scene, and they must be deleted
// when it goes.
void TestGraphicsProvider::sceneThatGoesAway()
{
    CountingItem parent;
    auto *child = new CountingItem;
    parent.suspendUndo(&parent);
    parent.addItem(child);
    parent.resumeUndo(&parent);
    QPointer<QGraphicsObject> orphan;
    QPointer<QGraphicsObject> inScene;
    {
        GraphicsScene scene(GraphicsScene::EditorContext);
        scene.addItem(parent.graphics(&scene));
        inScene = parent.cachedGraphics(&scene)->toGraphicsObject();
        orphan = child->cachedGraphics(&scene)->toGraphicsObject();
        // Removing the parent's graphics leaves the child's out of the scene.
        parent.removeAllGraphics();
        QVERIFY(orphan && !orphan->scene() && !orphan->parentItem());
    }
    QVERIFY(parent.graphicsCache().isEmpty());
    QVERIFY(child->graphicsCache().isEmpty());
    // Checked before the deferred deletions run: the child's graphics are gone as soon as the
    // scene is, while the parent's may wait until then.
    QVERIFY(!orphan);
    runDeferredDeletions();
    QVERIFY(!inScene);
}

// A null scene must neither start a creation nor leave an entry under a null key, and removing
// from an empty cache may be repeated.
void TestGraphicsProvider::nullArguments()
{
    CountingItem item;
    QVERIFY(!item.graphics(nullptr));
    QVERIFY(!item.cachedGraphics(nullptr));
    item.addChildGraphics(nullptr);
    item.removeAllGraphics();
    item.removeAllGraphics();
    QCOMPARE(item.calls, 0);
    QVERIFY(item.graphicsCache().isEmpty());
}

VELMORA_TEST_MAIN(TestGraphicsProvider)
#include "tst_graphicsprovider.moc"
