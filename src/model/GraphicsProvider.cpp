// Graphics provider mix-in: the per-scene cache.
#include "model/GraphicsProvider.h"

#include "graphics/GraphicsObject.h"
#include "graphics/GraphicsScene.h"
#include "model/Project.h"

#include <QCoreApplication>
#include <QDebug>
#include <QGraphicsItem>
#include <QThread>

namespace {

// Also false while no QCoreApplication exists, so graphics() then treats its caller as a worker
// thread.
bool onApplicationThread()
{
    const QCoreApplication *app = QCoreApplication::instance();
    return app && QThread::currentThread() == app->thread();
}

// The object belongs to a project that the GUI thread works with (not a snapshot).
bool belongsToLiveProject(const GraphicsProvider *provider)
{
    const auto *object = dynamic_cast<const QObject *>(provider);
    const auto *project = qobject_cast<const Project *>(PropertyObserver::rootObserver(object));
    return project && !project->isSnapshot();
}

// The graphics stop showing and reporting to their model object.
void detach(QGraphicsItem *graphics)
{
    if (auto *object = dynamic_cast<GraphicsObject *>(graphics))
        object->detachFromModel();
}

// Detaching comes first because a QGraphicsObject lives on until its deferred delete runs and must
// not reach its model object meanwhile. Plain items have no deleteLater and go at once.
void deleteDetached(QGraphicsItem *graphics)
{
    detach(graphics);
    if (QGraphicsObject *object = graphics->toGraphicsObject())
        object->deleteLater();
    else
        delete graphics;
}

} // namespace

GraphicsProvider::GraphicsProvider() = default;

GraphicsProvider::~GraphicsProvider()
{
    removeAllGraphics();
}

QGraphicsItem *GraphicsProvider::graphics(GraphicsScene *scene)
{
    if (!scene)
        return nullptr;
    // An iterator lookup tells a cached null, meaning the object shows nothing there, from a scene
    // without an entry; value() would give null for both.
    const auto cached = mGraphicsCache.constFind(scene);
    if (cached != mGraphicsCache.constEnd())
        return cached.value();
    if (!onApplicationThread()) {
        if (!scene->isRenderScene())
            return nullptr;
        if (belongsToLiveProject(this)) {
            qWarning() << "GraphicsProvider::graphics - an object of a live project was asked for "
                          "from a worker thread; render a snapshot of the project instead";
            return nullptr;
        }
    }
    // The entry exists only after createGraphics returns, so an implementation must not ask
    // graphics() for the same scene: that call would start the creation again.
    QGraphicsItem *created = createGraphics(scene);
    mGraphicsCache.insert(scene, created);
    // Registered for null graphics too; removeAllGraphics likewise unregisters before it looks at
    // the item.
    scene->registerProvider(this);
    return created;
}

QGraphicsItem *GraphicsProvider::cachedGraphics(const GraphicsScene *scene) const
{
    return mGraphicsCache.value(const_cast<GraphicsScene *>(scene));
}

void GraphicsProvider::addChildGraphics(GraphicsProvider *child)
{
    if (!child)
        return;
    // Works on a copy of the keys, so cache changes made while the child creates its graphics
    // cannot break the loop. Scenes where this object shows nothing create no child graphics.
    const QList<GraphicsScene *> scenes = mGraphicsCache.keys();
    for (GraphicsScene *scene : scenes) {
        QGraphicsItem *own = mGraphicsCache.value(scene);
        if (QGraphicsItem *childGraphics = own ? child->graphics(scene) : nullptr)
            childGraphics->setParentItem(own);
    }
}

void GraphicsProvider::removeAllGraphics()
{
    const QList<GraphicsScene *> scenes = mGraphicsCache.keys();
    for (GraphicsScene *scene : scenes) {
        // The entry goes before the item is touched, so a forgetGraphics call for this item finds
        // nothing left to do.
        QGraphicsItem *graphics = mGraphicsCache.take(scene);
        scene->unregisterProvider(this);
        if (!graphics)
            continue;
        graphics->setFlag(QGraphicsItem::ItemHasNoContents);
        // The children's graphics belong to their own providers: they leave with their parent's
        // graphics only when the child is removed itself.
        const QList<QGraphicsItem *> children = graphics->childItems();
        // Qt deletes child items together with their parent, so the GraphicsObject children must
        // be unhooked first. Losing the parent makes them top-level items of the scene, hence the
        // separate removeItem. Other children stay and die with the parent.
        for (QGraphicsItem *childGraphics : children) {
            if (!dynamic_cast<GraphicsObject *>(childGraphics))
                continue;
            childGraphics->setParentItem(nullptr);
            if (childGraphics->scene())
                childGraphics->scene()->removeItem(childGraphics);
        }
        if (graphics->scene())
            graphics->scene()->removeItem(graphics);
        deleteDetached(graphics);
    }
}

void GraphicsProvider::forgetScene(GraphicsScene *scene)
{
    QGraphicsItem *graphics = mGraphicsCache.take(scene);
    // Graphics left out of the scene by their parent's removal are deleted by nobody else.
    if (graphics && graphics->scene() != scene && !graphics->parentItem()) {
        detach(graphics);
        delete graphics;
    }
}

// Compares the pointer only and never looks into the item, so it may be called during the item's
// destruction.
void GraphicsProvider::forgetGraphics(const QGraphicsItem *graphics)
{
    if (!graphics)
        return;
    for (auto it = mGraphicsCache.begin(); it != mGraphicsCache.end(); ++it) {
        if (it.value() != graphics)
            continue;
        GraphicsScene *scene = it.key();
        // The scene is read before the erase, which invalidates the iterator; the return ends the
        // loop for the same reason.
        mGraphicsCache.erase(it);
        scene->unregisterProvider(this);
        return;
    }
}
