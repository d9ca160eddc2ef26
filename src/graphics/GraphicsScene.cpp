// Graphics scene: contexts, display mode, editing item, selection and the providers that cache
// graphics in it.
#include "graphics/GraphicsScene.h"

#include "graphics/ItemGraphics.h"
#include "model/GraphicsProvider.h"
#include "model/Item.h"
#include "model/Layer.h"
#include "model/Project.h"
#include "util/ApplicationClipboard.h"

#include <QDebug>

#include <algorithm>

namespace {

void registerDisplayModeType()
{
    static const bool registered = [] {
        qRegisterMetaType<GraphicsScene::DisplayMode>();
        qRegisterMetaType<GraphicsScene::DisplayMode>("DisplayMode");
        return true;
    }();
    Q_UNUSED(registered);
}

} // namespace

namespace {

// The parent handed to the toolkit's scene constructor, with the scene-list lock taken before it
// runs; the constructor's body gives the lock back.
QObject *lockSceneList(QObject *parent)
{
    GraphicsScene::sceneListMutex().lock();
    return parent;
}

} // namespace

std::recursive_mutex &GraphicsScene::sceneListMutex()
{
    static std::recursive_mutex mutex;
    return mutex;
}

GraphicsScene::GraphicsScene(int context, QObject *parent)
    : QGraphicsScene(lockSceneList(parent)), mContext(context)
{
    sceneListMutex().unlock();
    init();
}

GraphicsScene::~GraphicsScene()
{
    mEditingItemGraphics.clear();
    // The toolkit deletes the items after this body; the providers drop them from their caches
    // first, so that no cache keeps an item of a scene that is gone.
    const QSet<GraphicsProvider *> providers = mProviders;
    mProviders.clear();
    for (GraphicsProvider *provider : providers)
        provider->forgetScene(this);
    clear();
    // The toolkit's destructor takes the scene out of its list after this body; the lock is
    // given back once the scene is gone (a destroyed signal cannot be blocked).
    sceneListMutex().lock();
    connect(this, &QObject::destroyed, [] { sceneListMutex().unlock(); });
}

void GraphicsScene::init()
{
    registerDisplayModeType();
    // Items move and change all the time; no spatial index.
    setItemIndexMethod(QGraphicsScene::NoIndex);
    mDisplayMode = OverviewMode;
    mZoomModifierHeld = false;
}

void GraphicsScene::setDisplayMode(int mode, bool force)
{
    qInfo() << "Setting Display Mode" << mode;
    clearSelection();
    mZoomModifierHeld = false;
    if (isRenderScene())
        return;
    if (!force && ApplicationClipboard::instance()->isAnimating())
        return;
    const int old = mDisplayMode;
    mDisplayMode = mode;
    if (mode == old)
        return;
    endEditing();
    emit displayModeChanged(DisplayMode(mode));
}

bool GraphicsScene::isAnimating() const
{
    // The view's transitions come with the drawing view; without one nothing animates. Never in
    // render scenes, nor in the effect mode.
    if (isRenderScene() || mDisplayMode == EffectMode)
        return false;
    return mAnimationRunningForTesting;
}

bool GraphicsScene::isInteractionBlocked() const
{
    return isAnimating() || (mProject && mProject->isDrawingViewScaling());
}

ItemGraphics *GraphicsScene::editingItemGraphics() const
{
    return mEditingItemGraphics.data();
}

void GraphicsScene::setEditingItemGraphics(ItemGraphics *graphics, const QPointF &hitPos, bool doubleClick)
{
    if (graphics && graphics == mEditingItemGraphics.data())
        return;
    if (ItemGraphics *current = mEditingItemGraphics.data()) {
        disconnect(current, &QObject::destroyed, this, &GraphicsScene::onEditingItemGraphicsDeleted);
        mEditingItemGraphics.clear();
        current->setEditing(false, hitPos, doubleClick);
    }
    if (graphics) {
        mEditingItemGraphics = graphics;
        graphics->setEditing(true, hitPos, doubleClick);
        connect(graphics, &QObject::destroyed, this, &GraphicsScene::onEditingItemGraphicsDeleted);
    }
    emit editItemGraphicsChanged();
}

void GraphicsScene::endEditing()
{
    setEditingItemGraphics(nullptr, QPointF(0, 0), false);
}

void GraphicsScene::onEditingItemGraphicsDeleted()
{
    mEditingItemGraphics.clear();
}

void GraphicsScene::selectItems(const QList<Item *> &items)
{
    if (mDisplayMode != SingleSheetMode)
        return;
    const bool blocked = blockSignals(true);
    clearSelection();
    for (Item *item : items) {
        if (QGraphicsItem *graphics = item ? item->graphics(this) : nullptr)
            graphics->setSelected(true);
    }
    blockSignals(blocked);
    emit selectionChanged();
}

QList<ItemGraphics *> GraphicsScene::selectedItemGraphics() const
{
    QList<ItemGraphics *> selected;
    const QList<QGraphicsItem *> items = selectedItems();
    for (QGraphicsItem *graphicsItem : items) {
        auto *graphics = dynamic_cast<ItemGraphics *>(graphicsItem);
        Item *item = graphics ? graphics->item() : nullptr;
        const Layer *layer = item ? item->layer() : nullptr;
        if (layer && layer->items().contains(item))
            selected.append(graphics);
    }
    std::stable_sort(selected.begin(), selected.end(),
                     [](const ItemGraphics *a, const ItemGraphics *b) { return a->zValue() < b->zValue(); });
    return selected;
}

void GraphicsScene::selectObjects(const QList<QObject *> &objects)
{
    QList<Item *> items;
    for (QObject *object : objects) {
        if (auto *item = qobject_cast<Item *>(object))
            items.append(item);
    }
    selectItems(items);
}

ItemGraphics *GraphicsScene::geometryChangeItem() const
{
    return mGeometryChangeItem.data();
}

void GraphicsScene::setGeometryChangeItem(ItemGraphics *graphics)
{
    ItemGraphics *current = mGeometryChangeItem.data();
    if (current == graphics)
        return;
    if (current && graphics) {
        mGeometryChangeItem.clear();
        current->finishGeometryChange();
    }
    mGeometryChangeItem = graphics;
}

void GraphicsScene::finishGeometryChange()
{
    if (ItemGraphics *current = mGeometryChangeItem.data()) {
        mGeometryChangeItem.clear();
        current->finishGeometryChange();
    }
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
