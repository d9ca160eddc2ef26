// Sheet orbit: the sheet graphics and its actors under one item.
#include "graphics/SheetOrbit.h"

#include "core/UserDefault.h"
#include "graphics/AnimationActor.h"
#include "graphics/ControlActor.h"
#include "graphics/DrawingView.h"
#include "graphics/GraphicsScene.h"
#include "graphics/HoverActor.h"
#include "graphics/LookFeelActor.h"
#include "graphics/MagnetActor.h"
#include "graphics/SelectionActor.h"
#include "graphics/SheetGraphics.h"
#include "graphics/SwitchPageDisplayGraphics.h"
#include "model/Project.h"
#include "model/Sheet.h"

#include <QPainter>
#include <QPixmap>

namespace {

// The function-local static is created on the first call and shared by every orbit in the process.
// It starts out empty, so a caller has to test it before calling it.
std::function<void(QGraphicsItem *)> &sheetDimensionObserver()
{
    static std::function<void(QGraphicsItem *)> observer;
    return observer;
}

} // namespace

// With a null sheet, or a sheet that yields no graphics, the constructor stops early and every
// actor stays null. Otherwise the graphics and all five actors exist together, so the methods
// below check mSheetGraphics and then use the actors unchecked.
SheetOrbit::SheetOrbit(Sheet *sheet, GraphicsScene *scene, QGraphicsItem *parent)
    : GraphicsObject(scene, parent)
{
    // Qt skips painting for an item with this flag but still draws its children, which are all
    // there is to see here.
    setFlag(QGraphicsItem::ItemHasNoContents);
    mSheetGraphics = sheet ? sheet->sheetGraphics(scene) : nullptr;
    if (!mSheetGraphics)
        return;
    mSheetGraphics->setSheetOrbit(this);
    // As a child item the sheet graphics moves and scales with the orbit and is deleted with it.
    mSheetGraphics->setParentItem(this);
    mLookFeelActor = new LookFeelActor(mSheetGraphics, scene, this);
    mAnimationActor = new AnimationActor(mSheetGraphics, scene, this);
    mSelectionActor = new SelectionActor(mSheetGraphics, scene, this);
    mMagnetActor = new MagnetActor(mSheetGraphics, scene, this);
    mControlActor = new ControlActor(mSheetGraphics, scene, this);
    mSheetGraphics->reparentDecorations(nullptr);
    // Runs after all the actors are made, because it uses them, and before the render scene
    // leaves, so that such a scene also gets its starting visibility.
    onUpdateActorVisibility();
    // From here on come only the connections: the orbit of a render scene does not follow
    // animation, display mode or page changes.
    if (!scene || scene->isRenderScene())
        return;
    if (DrawingView *view = scene->view())
        connect(view, &DrawingView::animationChanged, this, &SheetOrbit::onAnimationChanged);
    connect(scene, &GraphicsScene::displayModeChanged, this, &SheetOrbit::onUpdateActorVisibility);
    // The sheet cannot be null here, since without one there would be no graphics and the
    // constructor would have returned.
    if (Project *project = sheet->project())
        connect(project, &Project::currentSheetChanged, this, &SheetOrbit::onUpdateActorVisibility);
}

// This body runs before the base class deletes the child items, so the sheet graphics can still be
// told here.
SheetOrbit::~SheetOrbit()
{
    // The actors die with the orbit's children: the sheet graphics no longer reach them.
    if (mSheetGraphics)
        mSheetGraphics->setSheetOrbit(nullptr);
}

Sheet *SheetOrbit::sheet() const
{
    return mSheetGraphics ? mSheetGraphics->sheet() : nullptr;
}

void SheetOrbit::setSheetDimensionObserverForTesting(std::function<void(QGraphicsItem *)> observer)
{
    // Replaces the one observer for all orbits; passing an empty function switches the watching
    // off.
    sheetDimensionObserver() = std::move(observer);
}

void SheetOrbit::sheetDimensionChanged()
{
    const std::function<void(QGraphicsItem *)> &observer = sheetDimensionObserver();
    for (SheetActor *actor :
         std::initializer_list<SheetActor *>{mLookFeelActor, mSelectionActor, mMagnetActor, mControlActor}) {
        // In an orbit without sheet graphics all of these pointers are null.
        if (!actor)
            continue;
        if (observer)
            observer(actor);
        actor->onSheetDimensionChanged();
    }
    prepareGeometryChange();
    // Captions and buttons stand at the sheet's edges: a sheet that changes its size (a cover
    // whose spine follows the paper) takes them along.
    if (mControlActor)
        mControlActor->updateSheetCaptions();
}

void SheetOrbit::onUpdateActorVisibility()
{
    updateActorVisibility(false);
}

// In single-sheet mode without preview, passing true makes the sheet and its look transparent and
// hides magnet lines, controls and page switch; passing false brings them back, the page switch
// only if no item is being edited.
void SheetOrbit::updateActorVisibility(bool animating)
{
    GraphicsScene *scene = graphicsScene();
    if (!mSheetGraphics || !scene)
        return;
    const int mode = scene->displayMode();
    // The overview keeps its sheets visible while the view animates.
    const bool hideForAnimation = animating && mode != GraphicsScene::OverviewMode;
    const bool preview = UserDefault::instance()->previewDrawingMode();
    const bool editing = scene->editingItemGraphics() != nullptr;
    const bool single = mode == GraphicsScene::SingleSheetMode;
    // The toolkit deselects hidden items: during an animation the live sheet is made
    // transparent instead of hidden, so that its selection survives the animation.
    mSheetGraphics->setVisible(mode != GraphicsScene::EffectMode);
    mLookFeelActor->setVisible(mode != GraphicsScene::EffectMode);
    mSheetGraphics->setOpacity(hideForAnimation ? 0.0 : 1.0);
    mLookFeelActor->setOpacity(hideForAnimation ? 0.0 : 1.0);
    // Unlike the magnet and control actors, the selection actor does not depend on the animation.
    mSelectionActor->setVisible(single && !preview);
    mMagnetActor->setVisible(single && !preview && !hideForAnimation);
    mControlActor->setVisible(single && !hideForAnimation && !preview);
    if (SwitchPageDisplayGraphics *switchPage = scene->switchPageDisplay()) {
        switchPage->setVisible(single && !hideForAnimation && !editing);
        switchPage->layout(QSize(), 1.0);
    }
    mControlActor->updateSheetPositions();
    if (!scene->isRenderScene())
        scene->setShowPreviewRibbon(preview && !hideForAnimation);
}

// Order matters here: take the picture while the live sheet is still opaque, show the picture,
// then make the live sheet transparent. When the animation ends, the same last two calls undo
// this.
void SheetOrbit::onAnimationChanged(bool running)
{
    GraphicsScene *scene = graphicsScene();
    if (!scene || !mSheetGraphics)
        return;
    if (scene->displayMode() != GraphicsScene::SingleSheetMode) {
        mAnimationActor->hide();
        return;
    }
    Sheet *own = sheet();
    if (!own || !own->project() || own->project()->currentSheet() != own) {
        // The sheet stopped being current during the animation (another page was chosen): its
        // snapshot goes and the live sheet shows again, for when it comes back.
        if (!running) {
            mAnimationActor->hide();
            mSheetGraphics->setOpacity(1.0);
            mLookFeelActor->setOpacity(1.0);
        }
        // An orbit whose sheet is not current takes no picture and leaves its visibility alone
        // when an animation starts.
        return;
    }
    DrawingView *view = scene->view();
    SwitchPageDisplayGraphics *switchPage = scene->switchPageDisplay();
    if (running && view && view->editZoomScale() == 1.0) {
        // The flag spans the whole time in which parts are hidden and shown again just for the
        // picture.
        scene->setSnapshotInProgress(true);
        if (switchPage)
            switchPage->hide();
        // Rounds outwards to whole pixels, so no border is cut off: x from 10.4 to 110.6 becomes
        // 10 to 111, 101 pixels wide.
        const QRect rect = mapRectToScene(boundingRect()).toAlignedRect();
        if (!rect.isEmpty()) {
            QPixmap pixmap(rect.size());
            // A new pixmap has undefined content, and keeping the aspect ratio may leave strips
            // that the view does not paint.
            pixmap.fill(snapshotBackground());
            QPainter painter(&pixmap);
            HoverActor *hover = scene->hoverActor();
            mSelectionActor->hide();
            if (hover)
                hover->hide();
            view->render(&painter, QRectF(QPointF(0, 0), QSizeF(rect.size())),
                         view->mapFromScene(QRectF(rect)).boundingRect(), Qt::KeepAspectRatio);
            // Shown without asking for the preview mode; updateActorVisibility at the end sets the
            // right state again.
            mSelectionActor->show();
            if (hover)
                hover->show();
            // The painter has to release the pixmap before it is handed on.
            painter.end();
            mAnimationActor->setPixmap(pixmap);
        }
        if (switchPage)
            switchPage->setVisible(scene->displayMode() == GraphicsScene::SingleSheetMode);
        scene->setSnapshotInProgress(false);
    }
    mAnimationActor->setVisible(running);
    // Must come after the snapshot, because it sets the live sheet's opacity to 0 and the picture
    // would then lack the sheet. It also hides the page switch again, which was shown a moment
    // ago.
    updateActorVisibility(running);
}

QRectF SheetOrbit::boundingRect() const
{
    return mSheetGraphics ? mSheetGraphics->boundingRect() : QRectF();
}

QPainterPath SheetOrbit::shape() const
{
    return mSheetGraphics ? mSheetGraphics->shape() : QPainterPath();
}
