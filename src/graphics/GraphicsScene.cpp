// Graphics scene: context value and the providers that cache graphics in it.
#include "graphics/GraphicsScene.h"

#include "model/GraphicsProvider.h"

GraphicsScene::GraphicsScene(int sceneContext, QObject *parent)
    : QGraphicsScene(parent), mSceneContext(sceneContext)
{
}

GraphicsScene::~GraphicsScene()
{
    // The toolkit deletes the items after this body; the providers drop them from their caches
    // first, so that no cache keeps an item of a scene that is gone.
    const QSet<GraphicsProvider *> providers = mProviders;
    mProviders.clear();
    for (GraphicsProvider *provider : providers)
        provider->forgetScene(this);
    clear();
}

void GraphicsScene::registerProvider(GraphicsProvider *provider)
{
    if (provider)
        mProviders.insert(provider);
}

void GraphicsScene::unregisterProvider(GraphicsProvider *provider)
{
    mProviders.remove(provider);
}
