// Graphics provider mix-in: the per-scene cache.
#include "model/GraphicsProvider.h"

#include "graphics/GraphicsScene.h"

#include <QCoreApplication>
#include <QGraphicsItem>
#include <QThread>

GraphicsProvider::GraphicsProvider() = default;

GraphicsProvider::~GraphicsProvider()
{
    removeAllGraphics();
}

QGraphicsItem *GraphicsProvider::graphics(GraphicsScene *scene)
{
    if (!scene)
        return nullptr;
    if (QGraphicsItem *cached = mGraphicsCache.value(scene))
        return cached;
    const QCoreApplication *app = QCoreApplication::instance();
    const bool onGuiThread = app && QThread::currentThread() == app->thread();
    if (!onGuiThread && !scene->isRenderScene())
        return nullptr;
    QGraphicsItem *created = createGraphics(scene);
    if (!created)
        return nullptr;
    mGraphicsCache.insert(scene, created);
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
    const QList<GraphicsScene *> scenes = mGraphicsCache.keys();
    for (GraphicsScene *scene : scenes) {
        QGraphicsItem *own = mGraphicsCache.value(scene);
        if (QGraphicsItem *childGraphics = own ? child->graphics(scene) : nullptr)
            childGraphics->setParentItem(own);
    }
}

void GraphicsProvider::removeAllGraphics()
{
    const QHash<GraphicsScene *, QGraphicsItem *> cache = mGraphicsCache;
    mGraphicsCache.clear();
    for (auto it = cache.cbegin(); it != cache.cend(); ++it) {
        it.key()->unregisterProvider(this);
        QGraphicsItem *graphics = it.value();
        // The children's graphics belong to their own providers: they leave with their parent's
        // graphics only when the child is removed itself.
        const QList<QGraphicsItem *> children = graphics->childItems();
        for (QGraphicsItem *childGraphics : children) {
            childGraphics->setParentItem(nullptr);
            if (childGraphics->scene())
                childGraphics->scene()->removeItem(childGraphics);
        }
        if (graphics->scene())
            graphics->scene()->removeItem(graphics);
        delete graphics;
    }
}

void GraphicsProvider::forgetScene(GraphicsScene *scene)
{
    mGraphicsCache.remove(scene);
}

void GraphicsProvider::forgetGraphics(GraphicsScene *scene, const QGraphicsItem *graphics)
{
    auto found = mGraphicsCache.find(scene);
    if (found != mGraphicsCache.end() && found.value() == graphics) {
        mGraphicsCache.erase(found);
        if (scene)
            scene->unregisterProvider(this);
    }
}
