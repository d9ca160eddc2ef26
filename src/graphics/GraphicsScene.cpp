// Graphics scene: contexts, display mode, editing item, selection and the providers that cache
// graphics in it.
#include "graphics/GraphicsScene.h"

#include "core/UserDefault.h"
#include "graphics/BackGroundImageGraphics.h"
#include "graphics/DragDropActor.h"
#include "graphics/DrawingView.h"
#include "graphics/EffectDisplayGraphics.h"
#include "graphics/GeometryChanger.h"
#include "graphics/HoverActor.h"
#include "graphics/ImageItemGraphics.h"
#include "graphics/ItemGraphics.h"
#include "graphics/OverviewDisplayGraphics.h"
#include "graphics/PreviewSheetGraphics.h"
#include "graphics/ReferenceLineActor.h"
#include "graphics/SelectionActor.h"
#include "graphics/SheetDisplayGraphics.h"
#include "graphics/SheetGraphics.h"
#include "graphics/SheetOrbit.h"
#include "graphics/ShowProgressDisplayGraphics.h"
#include "graphics/SwitchPageDisplayGraphics.h"
#include "graphics/TextItemContentGraphics.h"
#include "graphics/TextItemGraphics.h"
#include "gui/ActionHandler.h"
#include "gui/DocumentManager.h"
#include "gui/DrawingProjectWidget.h"
#include "gui/SelectionSummary.h"
#include "model/CalendarItem.h"
#include "model/GraphicsProvider.h"
#include "model/ImageItem.h"
#include "model/Item.h"
#include "model/ItemGroup.h"
#include "model/Layer.h"
#include "model/Product.h"
#include "model/Project.h"
#include "model/Sheet.h"
#include "model/StickerItem.h"
#include "model/TextItem.h"
#include "util/ApplicationClipboard.h"
#include "util/DragManager.h"
#include "util/ItemGroupUndoCommand.h"

#include <QDebug>
#include <QGraphicsProxyWidget>
#include <QtWidgets/private/qgraphicsitem_p.h>
#include <QtWidgets/private/qgraphicsscene_p.h>
#include <QGraphicsSceneContextMenuEvent>
#include <QGraphicsSceneMouseEvent>
#include <QKeyEvent>
#include <QPainter>

#include <algorithm>
#include <cmath>
#include <typeinfo>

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

namespace {

std::function<void(GraphicsScene *)> &editorSceneHook()
{
    static std::function<void(GraphicsScene *)> hook;
    return hook;
}

} // namespace

void GraphicsScene::setEditorSceneHookForTesting(std::function<void(GraphicsScene *)> hook)
{
    editorSceneHook() = std::move(hook);
}

GraphicsScene::GraphicsScene(DrawingView *view)
    : QGraphicsScene(lockSceneList(view)), mContext(EditorContext), mView(view),
      mProject(view ? view->project() : nullptr)
{
    sceneListMutex().unlock();
    init();
    if (editorSceneHook())
        editorSceneHook()(this);
    createLayers();
}

GraphicsScene::~GraphicsScene()
{
    mEditingItemGraphics.clear();
    // The orbits out of the scene are deleted by nobody else; the current one goes with them,
    // while its sheet graphics still know it.
    const QList<SheetOrbit *> orbits = mSheetOrbits.values();
    mSheetOrbits.clear();
    if (mSheetDisplay)
        mSheetDisplay->resetCurrentOrbit();
    qDeleteAll(orbits);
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

void GraphicsScene::createLayers()
{
    mOverviewDisplay = new OverviewDisplayGraphics(this);
    addItem(mOverviewDisplay);
    mSheetDisplay = new SheetDisplayGraphics(this);
    addItem(mSheetDisplay);
    mEffectDisplay = new EffectDisplayGraphics(this);
    addItem(mEffectDisplay);
    mDragDropActor = new DragDropActor(this, 0);
    addItem(mDragDropActor);
    mAutoLayoutDragDropActor = new DragDropActor(this, 1);
    addItem(mAutoLayoutDragDropActor);
    mReferenceLineActor = new ReferenceLineActor(this);
    addItem(mReferenceLineActor);
    mHoverActor = new HoverActor(this);
    addItem(mHoverActor);
    mShowProgressDisplay = new ShowProgressDisplayGraphics(this);
    addItem(mShowProgressDisplay);
    auto *switchPage = new SwitchPageDisplayGraphics(this);
    mSwitchPageDisplay = switchPage;
    switchPage->setZValue(99999);
    addItem(switchPage);
    // The overview's layer shows until the first mode is set (another view's animation may
    // hold that back).
    showModeLayer();
    setDisplayMode(mProject && mProject->sheets().size() == 1 ? SingleSheetMode : OverviewMode, false);
    if (mProject) {
        connect(mProject, SIGNAL(didModifySheetList(SheetIndexList, DataTypes::ContainerModifyCommand)), this,
                SLOT(onProjectDidModifySheetList(SheetIndexList, DataTypes::ContainerModifyCommand)));
    }
    connect(DocumentManager::instance(), SIGNAL(indexDoubleClicked(LinkInformation)), this,
            SLOT(indexDoubleClicked(LinkInformation)));
    onProjectAutoLayoutDidChange();
    mShowProgressDisplay->hide();
    switchPage->hide();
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
    showModeLayer();
    if (mode == old)
        return;
    endEditing();
    emit displayModeChanged(DisplayMode(mode));
}

void GraphicsScene::showModeLayer()
{
    if (mOverviewDisplay)
        mOverviewDisplay->setVisible(mDisplayMode == OverviewMode);
    if (mSheetDisplay)
        mSheetDisplay->setVisible(mDisplayMode == SingleSheetMode);
    if (mEffectDisplay)
        mEffectDisplay->setVisible(mDisplayMode == EffectMode);
    if (mShowProgressDisplay)
        mShowProgressDisplay->hide();
}

DisplayGraphics *GraphicsScene::displayLayer(int mode) const
{
    switch (mode) {
    case OverviewMode:
        return mOverviewDisplay;
    case SingleSheetMode:
        return mSheetDisplay;
    case EffectMode:
        return mEffectDisplay;
    default:
        return nullptr;
    }
}

SwitchPageDisplayGraphics *GraphicsScene::switchPageDisplay() const
{
    return mSwitchPageDisplay.data();
}

DrawingProjectWidget *GraphicsScene::projectWidget() const
{
    return mView ? mView->drawingProjectWidget() : nullptr;
}

SheetOrbit *GraphicsScene::sheetOrbit(Sheet *sheet)
{
    if (!sheet || isRenderScene())
        return nullptr;
    if (SheetOrbit *orbit = mSheetOrbits.value(sheet))
        return orbit;
    auto *orbit = new SheetOrbit(sheet, this, nullptr);
    mSheetOrbits.insert(sheet, orbit);
    return orbit;
}

SheetOrbit *GraphicsScene::findSheetOrbit(Sheet *sheet) const
{
    return mSheetOrbits.value(sheet);
}

SelectionActor *GraphicsScene::currentSelectionActor() const
{
    if (mDisplayMode != SingleSheetMode)
        return nullptr;
    SheetOrbit *orbit = findSheetOrbit(currentSheet());
    return orbit ? orbit->selectionActor() : nullptr;
}

void GraphicsScene::onProjectDidModifySheetList(const SheetIndexList &sheets,
                                                DataTypes::ContainerModifyCommand cmd)
{
    QList<Sheet *> list;
    for (const auto &entry : sheets) {
        if (entry.second)
            list.append(entry.second);
    }
    switch (cmd) {
    case DataTypes::RemoveCommand:
        if (mSheetDisplay)
            mSheetDisplay->resetCurrentOrbit();
        for (Sheet *sheet : std::as_const(list)) {
            if (SheetOrbit *orbit = mSheetOrbits.take(sheet))
                delete orbit;
        }
        if (mOverviewDisplay)
            mOverviewDisplay->removePreviewSheets(list);
        break;
    case DataTypes::AddCommand:
        for (Sheet *sheet : std::as_const(list))
            sheetOrbit(sheet);
        if (mOverviewDisplay)
            mOverviewDisplay->addPreviewSheets(list);
        break;
    case DataTypes::MoveCommand:
        if (mProject && !list.isEmpty())
            mProject->setCurrentSheet(list.constLast());
        break;
    }
    if (mOverviewDisplay)
        mOverviewDisplay->updateIndexes();
}

void GraphicsScene::selectOverviewSheets(const QList<Sheet *> &sheets)
{
    if (mDisplayMode != OverviewMode || !mOverviewDisplay)
        return;
    // Cleared with the signals blocked too: one announcement in all.
    const bool blocked = blockSignals(true);
    clearSelection();
    for (PreviewSheetGraphics *tile : mOverviewDisplay->previewSheets())
        tile->setSelected(sheets.contains(tile->sheet()));
    blockSignals(blocked);
    emit selectionChanged();
}

QList<SheetOrbit *> GraphicsScene::selectedOverviewOrbits(QList<Sheet *> *sheetsOfOrbits) const
{
    QList<SheetOrbit *> orbits;
    QList<Sheet *> ownSheets;
    QList<Sheet *> &sheets = sheetsOfOrbits ? *sheetsOfOrbits : ownSheets;
    sheets.clear();
    // The usual selection is tiles of the project's sheets and nothing else. The project lists
    // its sheets in page order, so walking it gives those tiles sorted, without a pass over the
    // scene's selection. The toolkit's record of the selected items holds every selected item
    // (and perhaps some deselected since it was last read): when it has no more entries than
    // the tiles found, those are the whole selection. Otherwise the selection's tiles are
    // sorted by their indexes.
    qsizetype found = 0;
    int orbitless = 0;
    const auto take = [&](Sheet *sheet) {
        if (SheetOrbit *orbit = findSheetOrbit(sheet)) {
            orbits.append(orbit);
            sheets.append(sheet);
        } else {
            ++orbitless;
        }
    };
    if (mOverviewDisplay && mProject) {
        const QList<Sheet *> projectSheets = mProject->sheets();
        orbits.reserve(projectSheets.size());
        sheets.reserve(projectSheets.size());
        for (Sheet *sheet : projectSheets) {
            const PreviewSheetGraphics *tile = mOverviewDisplay->previewSheetOf(sheet);
            if (!tile)
                continue;
            // A tile outside a group answers with its own bit, without the toolkit's calls.
            const QGraphicsItemPrivate *state = QGraphicsItemPrivate::get(tile);
            if (!(state->isMemberOfGroup ? tile->isSelected() : bool(state->selected)))
                continue;
            ++found;
            take(sheet);
        }
    }
    const auto *scene = static_cast<const QGraphicsScenePrivate *>(QObjectPrivate::get(this));
    if (scene->selectedItems.size() != found) {
        QList<PreviewSheetGraphics *> tiles;
        const QList<QGraphicsItem *> selected = selectedItems();
        for (QGraphicsItem *entry : selected) {
            if (auto *tile = dynamic_cast<PreviewSheetGraphics *>(entry))
                tiles.append(tile);
        }
        OverviewDisplayGraphics::sortByIndex(tiles);
        orbits.clear();
        sheets.clear();
        orbitless = 0;
        for (const PreviewSheetGraphics *tile : std::as_const(tiles))
            take(tile->sheet());
    }
    for (int i = 0; i < orbitless; ++i)
        qDebug().noquote() << "GraphicsScene::selectedOverviewOrbits - orbit is null";
    return orbits;
}

void GraphicsScene::startSheetDrag(Sheet *pressed, QGraphicsSceneMouseEvent *)
{
    if (mDisplayMode != OverviewMode || !mOverviewDisplay || !mProject)
        return;
    QList<Sheet *> sheets;
    for (PreviewSheetGraphics *tile : mOverviewDisplay->selectedPreviewSheets()) {
        if (tile->sheet() && !sheets.contains(tile->sheet()))
            sheets.append(tile->sheet());
    }
    if (pressed && !sheets.contains(pressed))
        sheets.append(pressed);
    if (!mProject->areSheetsRemovable(sheets))
        return;
    sheets = mProject->sheetsInProjectOrder(sheets);
    // The first sheet as a 50 × 50 picture (a theme pack calls every list removable, also an
    // empty one: no picture then, and the drag manager starts nothing).
    const QPixmap picture =
        sheets.isEmpty() ? QPixmap() : QPixmap::fromImage(sheets.constFirst()->createThumbnail(50));
    DragManager::instance()->startSheetDrag(sheets, picture);
}

void GraphicsScene::onProjectAutoLayoutDidChange()
{
    // Both drop actors stay visible whatever the layout (the upper one takes item-clipboard
    // drags into automatic layouts); the editor page still calls this on every switch.
    if (!mProject)
        return;
    if (mDragDropActor)
        mDragDropActor->show();
    if (mAutoLayoutDragDropActor)
        mAutoLayoutDragDropActor->show();
}

bool GraphicsScene::isAnimating() const
{
    // The view's transitions come with the drawing view; without one nothing animates. Never in
    // render scenes, nor in the effect mode.
    if (isRenderScene() || mDisplayMode == EffectMode)
        return false;
    return mAnimationRunningForTesting || (mView && mView->isAnimationRunning());
}

bool GraphicsScene::isInteractionBlocked() const
{
    bool blocked = isAnimating();
    if (mProject && mProject->isDrawingViewScaling())
        blocked = true;
    if (mView && mView->editZoomScale() > 1.0 && UserDefault::performanceOption() == 0)
        blocked = true;
    return blocked;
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
        // A background image is edited alone.
        if (mDisplayMode == SingleSheetMode && dynamic_cast<BackGroundImageGraphics *>(graphics))
            clearSelection();
        mEditingItemGraphics = graphics;
        graphics->setEditing(true, hitPos, doubleClick);
        connect(graphics, &QObject::destroyed, this, &GraphicsScene::onEditingItemGraphicsDeleted);
        // A text being typed is outlined by the edit frame in place of the item frames.
        if (mDisplayMode == SingleSheetMode && dynamic_cast<TextItemGraphics *>(graphics)) {
            if (SelectionActor *actor = currentSelectionActor())
                actor->setEditingItem(graphics);
        }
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

ItemGraphics *GraphicsScene::layerBoxGraphics(QGraphicsItem *graphicsItem)
{
    auto *graphics = dynamic_cast<ItemGraphics *>(graphicsItem);
    Item *item = graphics ? graphics->item() : nullptr;
    const Layer *layer = item ? item->layer() : nullptr;
    return layer && layer->items().contains(item) ? graphics : nullptr;
}

bool GraphicsScene::hasSelectedItemGraphics() const
{
    const QList<QGraphicsItem *> items = selectedItems();
    return std::any_of(items.begin(), items.end(),
                       [](QGraphicsItem *graphicsItem) { return layerBoxGraphics(graphicsItem) != nullptr; });
}

QList<ItemGraphics *> GraphicsScene::selectedItemGraphics() const
{
    QList<ItemGraphics *> selected;
    const QList<QGraphicsItem *> items = selectedItems();
    for (QGraphicsItem *graphicsItem : items) {
        if (ItemGraphics *graphics = layerBoxGraphics(graphicsItem))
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

void GraphicsScene::enterItemGraphics(ItemGraphics *graphics)
{
    if (graphics)
        mItemGraphicsInScene.insert(graphics, {graphics, QGraphicsItemPrivate::get(graphics)});
}

void GraphicsScene::leaveItemGraphics(ItemGraphics *graphics)
{
    if (graphics)
        mItemGraphicsInScene.remove(graphics);
}

// ---- hit tests

namespace {

// What a click selects: not the members of a group (the group is selected), not calendars.
bool isSelectableByClick(const Item *item)
{
    return item && !qobject_cast<const ItemGroup *>(item->parentItem()) &&
           !qobject_cast<const CalendarItem *>(item);
}

// Boxes whose content can be edited in place: text boxes, and image boxes (backgrounds too, no
// stickers) that hold a photo and are not on a material cover.
bool canEnterEditMode(const Item *item)
{
    if (qobject_cast<const TextItem *>(item))
        return true;
    const auto *box = qobject_cast<const ImageItem *>(item);
    return box && !qobject_cast<const StickerItem *>(item) && box->hasContent() &&
           !box->isOnMaterialCoverSheet();
}

// Where an item stands among its parent's children (or its layer's items).
int indexInParent(const Item *item)
{
    if (const Item *parent = item->parentItem())
        return int(parent->items().indexOf(const_cast<Item *>(item)));
    const Layer *layer = item->layer();
    return layer ? int(layer->items().indexOf(const_cast<Item *>(item))) : -1;
}

bool previewDrawingMode()
{
    return UserDefault::instance()->previewDrawingMode();
}

// The toolkit counts an item as fully transparent below this opacity.
bool isOpacityNull(double opacity)
{
    return opacity < 0.001;
}

// The item's state as the toolkit keeps it, with its scene transform worked out: the stored one
// is current unless the item or an ancestor has moved since.
const QGraphicsItemPrivate *withSceneTransform(const QGraphicsItem *item)
{
    const QGraphicsItemPrivate *state = QGraphicsItemPrivate::get(item);
    for (const QGraphicsItemPrivate *up = state; up; up = up->parent ? QGraphicsItemPrivate::get(up->parent) : nullptr) {
        if (up->dirtySceneTransform) {
            item->sceneTransform();
            break;
        }
    }
    return state;
}

// The toolkit's own point test of one item that follows the transformations of its ancestors:
// its bounding rectangle (widened when flat) in scene coordinates meets the unit square at the
// point, and its shape holds the point.
bool toolkitTestHits(const QGraphicsItem *item, const QPointF &point)
{
    const QGraphicsItemPrivate *state = withSceneTransform(item);
    QRectF bounds = item->boundingRect();
    if (!bounds.width())
        bounds.adjust(-0.00001, 0, 0.00001, 0);
    if (!bounds.height())
        bounds.adjust(0, -0.00001, 0, 0.00001);
    const QTransform &transform = state->sceneTransform;
    const bool translateOnly = state->sceneTransformTranslateOnly;
    const QRectF sceneBounds =
        translateOnly ? bounds.translated(transform.dx(), transform.dy()) : transform.mapRect(bounds);
    if (!sceneBounds.intersects(QRectF(point, QSizeF(1, 1))))
        return false;
    const QPointF local = translateOnly ? QPointF(point.x() - transform.dx(), point.y() - transform.dy())
                                        : transform.inverted().map(point);
    return item->contains(local);
}

// Whether the toolkit's walk down from the top-level items reaches a visible item at the point:
// a fully transparent ancestor passes on only to a child that ignores its opacity, and an
// ancestor that keeps its children inside its shape only where it is hit itself.
bool toolkitWalkReaches(const QGraphicsItem *item, const QPointF &point)
{
    const QGraphicsItem *child = item;
    for (const QGraphicsItem *parent = item->parentItem(); parent; child = parent, parent = parent->parentItem()) {
        if (isOpacityNull(parent->effectiveOpacity())) {
            if (!(child->flags() & QGraphicsItem::ItemIgnoresParentOpacity))
                return false;
        } else if ((parent->flags() &
                    (QGraphicsItem::ItemClipsChildrenToShape | QGraphicsItem::ItemContainsChildrenInShape)) &&
                   !toolkitTestHits(parent, point)) {
            return false;
        }
    }
    return true;
}

enum class PointHit
{
    Missed,
    Hit,
    // The item or an ancestor ignores the view's transformations: only the toolkit's query knows.
    AskToolkit,
};

// Whether the toolkit's query at the point lists the item.
PointHit toolkitPointHit(const QGraphicsItem *item, const QPointF &point)
{
    const QGraphicsItemPrivate *state = QGraphicsItemPrivate::get(item);
    if (!state->visible)
        return PointHit::Missed;
    if (state->itemIsUntransformable())
        return PointHit::AskToolkit;
    if (!toolkitTestHits(item, point) || isOpacityNull(item->effectiveOpacity()) ||
        !toolkitWalkReaches(item, point))
        return PointHit::Missed;
    return PointHit::Hit;
}

} // namespace

bool GraphicsScene::isPoint(const QPointF &point)
{
    // Points compare fuzzily.
    return point != noLinePoint();
}

QList<QGraphicsItem *> GraphicsScene::itemsAtPoint(const QPointF &point, Qt::ItemSelectionMode mode,
                                                   bool viewTransform) const
{
    const QTransform transform = viewTransform && mView ? mView->viewportTransform() : QTransform();
    return items(point, mode, Qt::DescendingOrder, transform);
}

namespace {

// Above this many children, a subtree whose bounds are out of date is entered rather than
// measured: measuring walks all of it, and a wide node (an overview's row of tiles, a layer of
// boxes) is cheaper to look at child by child.
constexpr int kMeasuredChildrenAtMost = 16;

// The walk down the item tree from the top-level items that finds the item graphics at a point,
// entering only subtrees whose bounds (the toolkit's own bounds of the descendants, which it keeps
// until something inside moves or changes its size) reach the point. Only the item graphics found
// get the toolkit's one-item test. Valid only while no visible item graphics ignores the view's
// transformations: the bounds of those do not follow their ancestors.
template <typename Candidates> struct HitWalk
{
    // Item graphics by toolkit item.
    const Candidates &candidates;
    QRectF probe;
    ItemGraphics *hit = nullptr;
    bool askToolkit = false;

    void visit(QGraphicsItem *item, bool topLevel)
    {
        const QGraphicsItemPrivate *state = QGraphicsItemPrivate::get(item);
        // A hidden item hides its descendants; below an item that ignores the view's
        // transformations there is no visible item graphics (checked before the walk).
        if (!state->visible || state->itemIsUntransformable())
            return;
        // The caller has made its own scene transform current.
        if (state->dirtySceneTransform)
            item->sceneTransform();
        // Item graphics are toolkit objects; most items on the way are not.
        if (ItemGraphics *graphics = state->isObject ? candidates.value(item).graphics : nullptr) {
            if (toolkitPointHit(graphics, probe.topLeft()) == PointHit::Hit) {
                if (hit) {
                    // Two or more: their stacking decides.
                    askToolkit = true;
                    return;
                }
                hit = graphics;
            }
        }
        if (state->children.isEmpty())
            return;
        const bool measured = !state->dirtyChildrenBoundingRect ||
                              (!topLevel && state->children.size() <= kMeasuredChildrenAtMost);
        if (measured && !reaches(state, item->childrenBoundingRect()))
            return;
        for (QGraphicsItem *child : state->children) {
            visit(child, false);
            if (askToolkit)
                return;
        }
    }

    // Whether the descendants' bounds (in the item's coordinates) meet the probe, with a margin
    // for the rounding of transforms worked out along another path.
    bool reaches(const QGraphicsItemPrivate *state, const QRectF &bounds) const
    {
        const QTransform &transform = state->sceneTransform;
        const QRectF scene = state->sceneTransformTranslateOnly
                                 ? bounds.translated(transform.dx(), transform.dy())
                                 : transform.mapRect(bounds);
        const double margin = 0.001 + 1e-9 * (std::abs(scene.x()) + std::abs(scene.y()) + scene.width() +
                                               scene.height());
        // As the toolkit meets rectangles, on normalised coordinates.
        const double left = std::min(scene.left(), scene.right()) - margin;
        const double right = std::max(scene.left(), scene.right()) + margin;
        const double top = std::min(scene.top(), scene.bottom()) - margin;
        const double bottom = std::max(scene.top(), scene.bottom()) + margin;
        return left < probe.right() && probe.left() < right && top < probe.bottom() && probe.top() < bottom;
    }
};

} // namespace

ItemGraphics *GraphicsScene::itemGraphicsAt(const QPointF &point) const
{
    if (ItemGraphics *editing = mEditingItemGraphics.data())
        return editing;
    return itemGraphicsUnder(point);
}

ItemGraphics *GraphicsScene::itemGraphicsUnder(const QPointF &point) const
{
    // Without a spatial index the toolkit's query tests every item of the scene, while only item
    // graphics can be the answer. They get the toolkit's test for one item; the query itself
    // runs only where two or more are hit (their stacking decides) or where one ignores the
    // view's transformations.
    bool walkDown = mDisplayMode == OverviewMode;
    for (const ItemGraphicsEntry &entry : std::as_const(mItemGraphicsInScene)) {
        const QGraphicsItemPrivate *state = entry.state;
        if (!state->visible)
            continue;
        if (state->itemIsUntransformable())
            return toolkitItemGraphicsAt(point);
        // The toolkit leaves an empty rectangle out of the bounds of an item's descendants; an
        // item clipped to its own or an ancestor's shape is never hit there, another may be.
        const bool clipped = (state->flags & QGraphicsItem::ItemClipsToShape) ||
                             (state->ancestorFlags & QGraphicsItemPrivate::AncestorClipsChildren);
        if (walkDown && !clipped && entry.graphics->boundingRect().isNull())
            walkDown = false;
    }
    ItemGraphics *hit = nullptr;
    if (walkDown) {
        // The overview shows every sheet side by side: most tiles are far from the point, and
        // their subtrees are passed over as a whole.
        HitWalk<decltype(mItemGraphicsInScene)> walk{mItemGraphicsInScene, QRectF(point, QSizeF(1, 1))};
        const auto *scene = static_cast<const QGraphicsScenePrivate *>(QObjectPrivate::get(this));
        for (QGraphicsItem *top : scene->topLevelItems) {
            walk.visit(top, true);
            if (walk.askToolkit)
                return toolkitItemGraphicsAt(point);
        }
        hit = walk.hit;
    } else {
        // One sheet shown: nearly every item graphics lies under the point's sheet anyway.
        for (const ItemGraphicsEntry &entry : std::as_const(mItemGraphicsInScene)) {
            if (toolkitPointHit(entry.graphics, point) != PointHit::Hit)
                continue;
            if (hit)
                return toolkitItemGraphicsAt(point);
            hit = entry.graphics;
        }
    }
    return hit && isSelectableByClick(hit->item()) ? hit : nullptr;
}

ItemGraphics *GraphicsScene::toolkitItemGraphicsAt(const QPointF &point) const
{
    const QList<QGraphicsItem *> found = itemsAtPoint(point, Qt::IntersectsItemShape, true);
    for (QGraphicsItem *graphicsItem : found) {
        auto *graphics = dynamic_cast<ItemGraphics *>(graphicsItem);
        if (graphics && isSelectableByClick(graphics->item()))
            return graphics;
    }
    return nullptr;
}

SheetGraphics *GraphicsScene::sheetGraphicsAt(const QPointF &point, QPointF *mapped) const
{
    const QList<QGraphicsItem *> found = itemsAtPoint(point, Qt::IntersectsItemShape, false);
    for (QGraphicsItem *graphicsItem : found) {
        if (auto *sheet = dynamic_cast<SheetGraphics *>(graphicsItem)) {
            if (mapped)
                *mapped = sheet->mapFromScene(point);
            return sheet;
        }
    }
    return nullptr;
}

ItemGraphics *GraphicsScene::contentItemGraphicsAt(const QPointF &point) const
{
    ItemGraphics *pick = nullptr;
    const QList<QGraphicsItem *> found = itemsAtPoint(point, Qt::IntersectsItemShape, true);
    for (QGraphicsItem *graphicsItem : found) {
        auto *graphics = dynamic_cast<ItemGraphics *>(graphicsItem);
        Item *item = graphics ? graphics->item() : nullptr;
        const Layer *layer = item ? item->layer() : nullptr;
        if (!layer || layer->type() != Layer::ContentLayer)
            continue;
        if (!pick || indexInParent(item) > indexInParent(pick->item()) || pick->item()->parentItem() == item)
            pick = graphics;
    }
    return pick;
}

// ---- current sheet and Tab navigation

Sheet *GraphicsScene::currentSheet() const
{
    return mProject ? mProject->currentSheet() : nullptr;
}

SheetGraphics *GraphicsScene::currentSheetGraphics() const
{
    SheetOrbit *orbit = findSheetOrbit(currentSheet());
    return orbit ? orbit->sheetGraphics() : nullptr;
}

ItemGraphics *GraphicsScene::pressedItemGraphics() const
{
    return mPressedItemGraphics.data();
}

SelectionSummary GraphicsScene::selectionSummary() const
{
    SelectionSummary summary(const_cast<GraphicsScene *>(this));
    summary.update();
    return summary;
}

QList<Item *> GraphicsScene::selectedModelItems(const SelectionSummary &summary) const
{
    // Only items selected on the page count (the overview's summary may add the box under the
    // pointer to its sheets).
    if (!summary.has(SelectionSummary::HasPageObjects))
        return {};
    QList<Item *> items = summary.items(QString());
    // The summary lists them as the toolkit hands out its selection, in the order of a hash set
    // that differs from run to run; the first selected item is the lowest on the page instead.
    auto zOf = [this](Item *item) {
        const QGraphicsItem *graphics = item->cachedGraphics(const_cast<GraphicsScene *>(this));
        return graphics ? graphics->zValue() : 0.0;
    };
    std::stable_sort(items.begin(), items.end(), [&zOf](Item *a, Item *b) { return zOf(a) < zOf(b); });
    return items;
}

QList<Item *> GraphicsScene::selectedModelItems() const
{
    return selectedModelItems(selectionSummary());
}

bool GraphicsScene::selectNextItem(const QList<Item *> &skip)
{
    if (mDisplayMode != SingleSheetMode)
        return false;
    SheetGraphics *sheetGraphics = currentSheetGraphics();
    Sheet *sheet = sheetGraphics ? currentSheet() : nullptr;
    if (!sheet)
        return false;
    QList<Item *> candidates = sheet->itemsOfClass(QStringLiteral("ImageItem"));
    if (skip.isEmpty()) {
        for (const QString &name :
             {QStringLiteral("TextItem"), QStringLiteral("StickerItem"), QStringLiteral("LineItem")})
            candidates += sheet->itemsOfClass(name);
    }
    Item *result = nullptr;
    const QList<Item *> selected = selectedModelItems();
    if (candidates.isEmpty()) {
        result = nullptr;
    } else if (selected.isEmpty()) {
        result = candidates.constFirst();
    } else {
        const qsizetype at = candidates.indexOf(selected.constFirst());
        if (at < 0) {
            result = candidates.constFirst();
        } else {
            for (qsizetype i = at + 1; i < candidates.size() && !result; ++i) {
                Item *candidate = candidates.at(i);
                if (skip.isEmpty() || (!candidate->hasContent() && !skip.contains(candidate)))
                    result = candidate;
            }
            // Past the last one: back to the first, whatever it holds.
            if (!result)
                result = candidates.constFirst();
        }
    }
    if (!result)
        return false;
    endEditing();
    selectItems({result});
    mPressedItemGraphics = dynamic_cast<ItemGraphics *>(result->cachedGraphics(this));
    return true;
}

void GraphicsScene::indexDoubleClicked(const LinkInformation &info)
{
    // Only when every selected item is a plain image box.
    const SelectionSummary summary = selectionSummary();
    if (!summary.has(SelectionSummary::ImageBoxes))
        return;
    const QList<Item *> boxes = selectedModelItems(summary);
    if (boxes.isEmpty())
        return;
    // A local photo's link holds its file URL, an online one its address.
    for (Item *item : std::as_const(boxes))
        static_cast<ImageItem *>(item)->registerImageUrlAsync(info.url, false);
    selectNextItem(boxes);
}

// ---- grouping

void GraphicsScene::onSceneSelectionChanged(const QList<ItemGraphics *> &)
{
    endEditing();
}

void GraphicsScene::onGroupItems()
{
    if (isRenderScene())
        return;
    endEditing();
    QList<Item *> items;
    const QList<Item *> selected = selectedModelItems();
    // Only boxes whose geometry may change: a group could move or turn the others (the locked
    // boxes of an editing-locked product among them).
    for (Item *item : selected) {
        if (item->allowsGeometryChange())
            items.append(item);
    }
    if (items.size() < 2)
        return;
    PropertyObserver::pushUndoCommand(
        items.constFirst(), new ItemGroupUndoCommand(items, nullptr, this, ItemGroupUndoCommand::Group));
}

void GraphicsScene::onUnGroupItems()
{
    if (isRenderScene())
        return;
    endEditing();
    const SelectionSummary summary = selectionSummary();
    const QList<ItemGroup *> groups =
        summary.has(SelectionSummary::HasPageObjects) ? summary.itemGroups() : QList<ItemGroup *>();
    if (groups.size() != 1)
        return;
    ItemGroup *group = groups.constFirst();
    PropertyObserver::pushUndoCommand(
        group, new ItemGroupUndoCommand({}, group, this, ItemGroupUndoCommand::Dissolve));
}

// ---- events

bool GraphicsScene::event(QEvent *event)
{
    switch (event->type()) {
    case QEvent::Leave:
        // The pointer left the view: line drawing ends (a started line is still added at the
        // release).
        mLineDrawingMode = false;
        break;
    case QEvent::FocusOut:
        // The release of a held Control or L goes to the widget that has the focus now.
        mZoomModifierHeld = false;
        mLineDrawingMode = false;
        break;
    case QEvent::GraphicsSceneContextMenu:
        // The menu of an edited text works at the click: its spelling entries offer words for
        // the misspelled word there, which the cursor then selects.
        if (auto *text = dynamic_cast<TextItemGraphics *>(mEditingItemGraphics.data()))
            text->setCursorAt(static_cast<QGraphicsSceneContextMenuEvent *>(event)->scenePos(), true);
        break;
    case QEvent::KeyPress:
        if (!mEditingItemGraphics && static_cast<QKeyEvent *>(event)->key() == Qt::Key_Tab) {
            // Tab moves through the boxes of the page, never through the toolkit's focus chain.
            event->accept();
            selectNextItem({});
            return true;
        }
        break;
    default:
        break;
    }
    return QGraphicsScene::event(event);
}

void GraphicsScene::keyPressEvent(QKeyEvent *event)
{
    const bool editing = mEditingItemGraphics;
    if (!editing && (event->modifiers() & Qt::ControlModifier))
        mZoomModifierHeld = true;
    bool handled = false;
    if (mDisplayMode == SingleSheetMode) {
        if (!editing && event->key() == Qt::Key_L && mView) {
            mLineDrawingMode = true;
            mView->setDragMode(QGraphicsView::NoDrag);
            mView->setDragMode(QGraphicsView::RubberBandDrag);
            event->accept();
            handled = true;
        }
        // Escape during a drag takes the change back; the release then records nothing.
        if (ItemGraphics *changing = mGeometryChangeItem.data(); changing && event->key() == Qt::Key_Escape) {
            GeometryChanger *changer = changing->geometryChanger();
            if (changer && changer->handleKey(event)) {
                event->accept();
                return;
            }
        }
        if (mGeometryChangeItem)
            finishGeometryChange();
        if (!handled && event->key() == Qt::Key_Escape) {
            if (mEditingItemGraphics) {
                endEditing();
                handled = true;
            } else if (previewDrawingMode()) {
                UserDefault::instance()->setPreviewDrawingMode(false);
            } else {
                clearSelection();
            }
        }
        if (!handled && (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter)) {
            ItemGraphics *edited = mEditingItemGraphics.data();
            if (edited) {
                // An image box leaves editing; a text box keeps the key for its editor.
                if (typeid(*edited) == typeid(ImageItemGraphics)) {
                    endEditing();
                    handled = true;
                }
            } else {
                // The one selected box is entered: the box pressed last may since have been
                // replaced in the selection by a command (an inserted or pasted box), or have
                // left the scene with its page.
                const QList<ItemGraphics *> selected = selectedItemGraphics();
                ItemGraphics *pressed = selected.size() == 1 ? selected.constFirst() : nullptr;
                if (selectedModelItems().size() == 1 && pressed && canEnterEditMode(pressed->item())) {
                    setEditingItemGraphics(pressed, pressed->pos(), true);
                    event->accept();
                    handled = true;
                }
            }
        }
        if (!handled && !mEditingItemGraphics && !(event->modifiers() & Qt::AltModifier)) {
            // One selected item takes the key: its change moves the whole selection, one step.
            const QList<ItemGraphics *> selected = selectedItemGraphics();
            if (!selected.isEmpty()) {
                selected.constFirst()->geometryKeyPress(nullptr, event);
                handled = true;
            }
        }
    }
    if (mDisplayMode == OverviewMode && mOverviewDisplay) {
        switch (event->key()) {
        case Qt::Key_D:
        case Qt::Key_Return:
        case Qt::Key_Left:
        case Qt::Key_Up:
        case Qt::Key_Right:
        case Qt::Key_Down:
            mOverviewDisplay->keyPress(event);
            handled = true;
            break;
        default:
            break;
        }
    }
    if (previewDrawingMode() || handled) {
        event->accept();
        return;
    }
    QGraphicsScene::keyPressEvent(event);
}

void GraphicsScene::keyReleaseEvent(QKeyEvent *event)
{
    mZoomModifierHeld = false;
    mLineDrawingMode = false;
    if (mView) {
        mView->setCursor(Qt::ArrowCursor);
        mView->setDragMode(QGraphicsView::RubberBandDrag);
    }
    if (ItemGraphics *changing = mGeometryChangeItem.data()) {
        if (GeometryChanger *changer = changing->geometryChanger())
            changer->handleKey(event);
    }
    QGraphicsScene::keyReleaseEvent(event);
}

bool GraphicsScene::previewRibbonHit(QGraphicsSceneMouseEvent *event)
{
    if (isRenderScene() || !mView || !mView->viewport() || !previewDrawingMode() ||
        !UserDefault::instance()->useOpenGL())
        return false;
    // The ribbon's band across the view's top right corner.
    const QRect viewport = mView->viewport()->rect();
    QTransform transform;
    transform.translate(viewport.width() - 215, viewport.top());
    transform.rotate(45);
    const QPolygonF band = transform.map(QPolygonF(QRectF(0, -45, std::sqrt(92450.0), 30)));
    const QPointF pressed = mView->viewport()->mapFromGlobal(event->screenPos());
    if (!band.containsPoint(pressed, Qt::WindingFill))
        return false;
    event->ignore();
    UserDefault::instance()->setPreviewDrawingMode(false);
    return true;
}

void GraphicsScene::mousePressEvent(QGraphicsSceneMouseEvent *event)
{
    if (previewRibbonHit(event))
        return;
    if (isAnimating()) {
        event->accept();
        return;
    }
    if (previewDrawingMode()) {
        event->accept();
        return;
    }
    if (mView) {
        // Only an editor page offers the format change; a preview shows its copy as it is.
        const Product *product = mProject && projectWidget() ? mProject->product() : nullptr;
        if (product && product->productDisabled()) {
            DocumentManager::instance()->onFormatChange();
            event->accept();
            return;
        }
        if (switchPageBandPressed(event))
            return;
        if (mLineDrawingMode) {
            mLineStart = event->scenePos();
            mLineEnd = noLinePoint();
            event->accept();
            return;
        }
    }
    const QPointF p = event->scenePos();
    bool endsEditing = true;
    if (mView) {
        const QList<QGraphicsItem *> found = itemsAtPoint(p, Qt::IntersectsItemBoundingRect, true);
        for (QGraphicsItem *graphicsItem : found) {
            if (dynamic_cast<QGraphicsProxyWidget *>(graphicsItem))
                endsEditing = false;
        }
    }
    if (ItemGraphics *edited = mEditingItemGraphics.data()) {
        const QPainterPath editShape = edited->mapToScene(edited->shape());
        auto *text = dynamic_cast<TextItemGraphics *>(edited);
        TextItemContentGraphics *content = text ? text->content() : nullptr;
        const bool insideText = content && content->mapToScene(content->shape()).contains(p);
        if (content && !insideText)
            content->setFocus(Qt::MouseFocusReason);
        if (!editShape.contains(p) && endsEditing) {
            endEditing();
            event->accept();
            return;
        }
        if (text && !insideText) {
            event->accept();
            return;
        }
    }
    mPressedItemGraphics = itemGraphicsAt(p);
    if (mDisplayMode == OverviewMode && mOverviewDisplay && (event->modifiers() & Qt::ShiftModifier) &&
        !(event->buttons() & Qt::RightButton)) {
        mOverviewDisplay->extendSelection(event);
        event->accept();
        return;
    }
    if (event->buttons() & Qt::RightButton) {
        // Items never see right presses; the context menu follows.
        event->accept();
        return;
    }
    QGraphicsScene::mousePressEvent(event);
}

void GraphicsScene::mouseMoveEvent(QGraphicsSceneMouseEvent *event)
{
    if (isPoint(mLineStart)) {
        mLineEnd = event->scenePos();
        event->accept();
        update();
        return;
    }
    QGraphicsScene::mouseMoveEvent(event);
}

void GraphicsScene::mouseReleaseEvent(QGraphicsSceneMouseEvent *event)
{
    if (isAnimating() || previewDrawingMode()) {
        // The release reaches no item, yet a drag begun before ends here: its change is closed
        // and its handle lets go of the mouse.
        finishGeometryChange();
        if (QGraphicsItem *grabber = mouseGrabberItem())
            grabber->ungrabMouse();
        event->accept();
        return;
    }
    if (mView && isPoint(mLineStart)) {
        const QPointF start = mLineStart;
        const QPointF end = mLineEnd;
        mLineDrawingMode = false;
        mLineStart = noLinePoint();
        mLineEnd = noLinePoint();
        update();
        // A press and release without a move in between draws no line. The line goes onto the
        // active project's current sheet, so only a scene that shows that sheet draws one (not
        // the preview of a copy).
        const Project *active = DocumentManager::instance()->activeProject();
        SheetOrbit *orbit = active ? findSheetOrbit(active->currentSheet()) : nullptr;
        SheetGraphics *sheet = orbit ? orbit->sheetGraphics() : nullptr;
        if (sheet && isPoint(end) && start != end) {
            DocumentManager::instance()->addLineItem(sheet->mapFromScene(start), sheet->mapFromScene(end));
        }
    }
    finishGeometryChange();
    QGraphicsScene::mouseReleaseEvent(event);
}

void GraphicsScene::mouseDoubleClickEvent(QGraphicsSceneMouseEvent *event)
{
    if (isAnimating() || previewDrawingMode()) {
        event->accept();
        return;
    }
    if (switchPageBandAt(event->scenePos())) {
        event->accept();
        return;
    }
    // Only graphics still shown: a sheet switch in between takes the pressed one's orbit away.
    ItemGraphics *pressed = mPressedItemGraphics.data();
    if (mDisplayMode == SingleSheetMode && pressed && pressed->scene() == this &&
        canEnterEditMode(pressed->item()) && pressed != mEditingItemGraphics.data()) {
        setEditingItemGraphics(pressed, event->scenePos(), true);
        event->accept();
        return;
    }
    if (handleTextEditorClick(event))
        return;
    QGraphicsScene::mouseDoubleClickEvent(event);
}

SwitchPageGraphicsItem *GraphicsScene::switchPageBandAt(const QPointF &point) const
{
    SwitchPageDisplayGraphics *layer = mSwitchPageDisplay.data();
    if (!layer || !layer->isVisible() || mDisplayMode != SingleSheetMode || mEditingItemGraphics)
        return nullptr;
    for (SwitchPageGraphicsItem *band : {layer->nextItem(), layer->previousItem()}) {
        if (band->isVisible() && band->sceneBoundingRect().contains(point))
            return band;
    }
    return nullptr;
}

bool GraphicsScene::switchPageBandPressed(QGraphicsSceneMouseEvent *event)
{
    if (event->button() != Qt::LeftButton)
        return false;
    SwitchPageGraphicsItem *band = switchPageBandAt(event->scenePos());
    if (!band)
        return false;
    // The press went to the band, not to the item pressed before.
    mPressedItemGraphics.clear();
    event->accept();
    if (DrawingProjectWidget *page = projectWidget()) {
        if (band->direction() == SwitchPageGraphicsItem::Next)
            page->onNextSheetButtonClicked();
        else
            page->onPrevSheetButtonClicked();
    }
    return true;
}

bool GraphicsScene::handleTextEditorClick(QGraphicsSceneMouseEvent *event)
{
    auto *text = dynamic_cast<TextItemGraphics *>(mEditingItemGraphics.data());
    TextItemContentGraphics *content = text ? text->content() : nullptr;
    if (!content || event->button() != Qt::LeftButton)
        return false;
    if (content->mapToScene(content->shape()).contains(event->scenePos()))
        return false;
    // A double click in the margin of the edited text: an empty text starts with the style's
    // formats, else the cursor goes to the nearest place in the text.
    if (content->document()->isEmpty()) {
        content->applyStyleFormats();
        event->accept();
        return true;
    }
    if (!text->textCursor().isNull()) {
        content->setCursorAtScenePos(event->scenePos());
        event->accept();
        return true;
    }
    return false;
}

void GraphicsScene::dragLeaveEvent(QGraphicsSceneDragDropEvent *event)
{
    QGraphicsScene::dragLeaveEvent(event);
    // The toolkit tells only the actor that took the drag; one that refused it may still show
    // its indicators (the preview message).
    if (mDragDropActor)
        mDragDropActor->clearDropState();
    if (mAutoLayoutDragDropActor)
        mAutoLayoutDragDropActor->clearDropState();
}

void GraphicsScene::contextMenuEvent(QGraphicsSceneContextMenuEvent *event)
{
    if (isAnimating() || previewDrawingMode()) {
        event->accept();
        return;
    }
    // The edit menu's context menu belongs to the active editor page's scene; other scenes hand
    // the event to their items.
    if (context() == EditorContext && projectWidget()) {
        DocumentManager *controller = DocumentManager::instance();
        ActionHandler *handler = controller->actionHandler();
        if (handler && controller->activeProjectWidget() == static_cast<QWidget *>(projectWidget())) {
            handler->execSceneContextMenu(event);
            return;
        }
    }
    QGraphicsScene::contextMenuEvent(event);
}

namespace {

QImage *&ribbonImage()
{
    static QImage *image = nullptr;
    return image;
}

} // namespace

const QImage &GraphicsScene::previewRibbonImage()
{
    QImage *&image = ribbonImage();
    if (image)
        return *image;
    image = new QImage(kPreviewRibbonSize, kPreviewRibbonSize, QImage::Format_ARGB32_Premultiplied);
    image->fill(Qt::transparent);
    const double diagonal = std::sqrt(92450.0);
    const QRectF band(0, -45, diagonal, 30);
    const QRectF upperShadow(0, -60, diagonal, 30);
    const QRectF lowerShadow(0, -30, diagonal, 30);
    QPainter painter(image);
    painter.setRenderHints(QPainter::Antialiasing | QPainter::TextAntialiasing);
    painter.setPen(Qt::white);
    painter.rotate(45);
    auto shadow = [](const QPointF &from, const QPointF &to) {
        QLinearGradient gradient(from, to);
        gradient.setColorAt(0, QColor(0, 0, 0, 0));
        gradient.setColorAt(0.15, QColor(0, 0, 0, 4));
        gradient.setColorAt(1, QColor(0, 0, 0, 100));
        return gradient;
    };
    painter.fillRect(upperShadow, shadow(upperShadow.topLeft(), upperShadow.bottomLeft()));
    painter.fillRect(lowerShadow, shadow(lowerShadow.bottomLeft(), lowerShadow.topLeft()));
    painter.fillRect(band, UserDefault::selectionColor());
    QFont font = painter.font();
    font.setBold(true);
    font.setLetterSpacing(QFont::PercentageSpacing, 115);
    painter.setFont(font);
    painter.drawText(band, Qt::AlignCenter, tr("Printpreview"));
    painter.end();
    return *image;
}

void GraphicsScene::releasePreviewRibbonImage()
{
    delete ribbonImage();
    ribbonImage() = nullptr;
}

bool GraphicsScene::drawsPreviewRibbon() const
{
    return !isRenderScene() && mView && UserDefault::instance()->useOpenGL() && mShowPreviewRibbon &&
           !mSnapshotInProgress && !isAnimating();
}

void GraphicsScene::drawForeground(QPainter *painter, const QRectF &rect)
{
    if (drawsPreviewRibbon() && mView->viewport()) {
        const QImage &image = previewRibbonImage();
        painter->save();
        painter->setWorldTransform(QTransform());
        QRectF target(QPointF(0, 0), QSizeF(image.size()));
        target.moveTopRight(QRectF(mView->viewport()->rect()).topRight());
        painter->drawImage(target, image);
        painter->restore();
    }
    if (!isRenderScene() && isPoint(mLineStart) && isPoint(mLineEnd)) {
        painter->save();
        // One millimetre wide.
        painter->setPen(QPen(QBrush(Qt::cyan, Qt::SolidPattern), 2.834645669291339, Qt::SolidLine,
                             Qt::SquareCap, Qt::BevelJoin));
        painter->setBrush(Qt::cyan);
        painter->drawLine(mLineStart, mLineEnd);
        painter->restore();
    }
    QGraphicsScene::drawForeground(painter, rect);
}
