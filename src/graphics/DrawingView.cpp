// The drawing view: layout of the display layers, zoom per display mode, the view's animations,
// keys, wheel and the notice over products that are no longer made.
#include "graphics/DrawingView.h"

#include "core/UserDefault.h"
#include "graphics/DisplayGraphics.h"
#include "graphics/GraphicsScene.h"
#include "graphics/ItemGraphics.h"
#include "graphics/OverviewDisplayGraphics.h"
#include "graphics/PreviewSheetGraphics.h"
#include "graphics/SheetDisplayGraphics.h"
#include "graphics/SheetGraphics.h"
#include "graphics/ShowProgressDisplayGraphics.h"
#include "graphics/SwitchPageDisplayGraphics.h"
#include "gui/DocumentManager.h"
#include "gui/DrawingProjectWidget.h"
#include "gui/DrawingProjectWidgetSideBar.h"
#include "gui/ItemClipboardWidget.h"
#include "gui/ZoomSlider.h"
#include "model/Product.h"
#include "model/Project.h"
#include "model/PropertyKeys.h"
#include "model/PropertyObserver.h"
#include "model/TextItem.h"
#include "util/AnimationTiming.h"
#include "util/ApplicationClipboard.h"
#include "util/Utilities.h"

#include <QCoreApplication>
#include <QDebug>
#include <QEasingCurve>
#include <QEvent>
#include <QKeyEvent>
#include <QPainter>
#include <QParallelAnimationGroup>
#include <QPropertyAnimation>
#include <QPushButton>
#include <QRegion>
#include <QScrollBar>
#include <QSequentialAnimationGroup>
#include <QStyle>
#include <QTextDocument>
#include <QWheelEvent>

#include <algorithm>
#include <cmath>

namespace {

// Lays out the scene's display layers and keeps one animating state that layouts, zoom gestures
// and transitions share. A zoom change is stored for the display mode in use and laid out by
// force, or left pending if a transition is running. Transitions animate the view's rotation,
// scales and centre, whose setters turn or scale the view only by the difference from the last
// value. onAnimationFinished lowers the state unless a zoom gesture still runs, then takes up work
// that was put off. Until the first resize event relayout sets just a placeholder scene rectangle.
bool previewDrawingMode()
{
    return UserDefault::instance()->previewDrawingMode();
}

// Returns an animation that is not yet started and has no parent; the group it is added to takes
// ownership. The values are written through Qt's property system, so the name must be that of a
// property of the target.
QPropertyAnimation *transition(QObject *target, const char *property, const QVariant &from,
                               const QVariant &to)
{
    auto *animation = new QPropertyAnimation(target, property);
    animation->setDuration(animationDuration(DrawingView::kTransitionDurationMs));
    animation->setEasingCurve(QEasingCurve::OutCubic);
    animation->setStartValue(from);
    animation->setEndValue(to);
    return animation;
}

} // namespace

DrawingView::DrawingView(DrawingProjectWidget *page)
    : QGraphicsView(page), mDrawingProjectWidget(page), mProject(page ? page->project() : nullptr)
{
    setRenderHints(QPainter::Antialiasing | QPainter::SmoothPixmapTransform);
    setDragMode(QGraphicsView::RubberBandDrag);
    setRubberBandSelectionMode(Qt::IntersectsItemShape);
    setAlignment(Qt::AlignLeft | Qt::AlignTop);
    // Starts from a lowered flag, because markScaling raises it only when it finds it down.
    if (mProject)
        mProject->setDrawingViewScaling(false);
    init();
    connect(horizontalScrollBar(), &QScrollBar::valueChanged, this, &DrawingView::onVisibleAreaChanged);
    connect(verticalScrollBar(), &QScrollBar::valueChanged, this, &DrawingView::onVisibleAreaChanged);
    connect(UserDefault::instance(), &UserDefault::useOpenGLChanged, this, &DrawingView::onUseOpenGLChanged);
    // The view counts as animating until its first layout; its own share, so that it never
    // holds back another view's running animation.
    mHoldsConstructionShare = true;
    ApplicationClipboard::instance()->setAnimating(this, true);
    // A page that is not shown (a theme pack's other projects behind the one shown) is laid out
    // only when it is shown: until then it must not hold the other views still.
    QMetaObject::invokeMethod(
        this,
        [this] {
            // Runs when control is back in the event loop, so a page shown in the meantime keeps
            // its share until its first resize. With the view as context object, the call is
            // dropped if the view is destroyed first.
            if (!isVisible())
                releaseConstructionShare();
        },
        Qt::QueuedConnection);
}

// A view without a page: mDrawingProjectWidget stays null, so code that uses it has to check it
// first. No construction share is taken here, and scroll bar movements are not passed on as
// visibleAreaChanged.
DrawingView::DrawingView(Project *project, QWidget *parent) : QGraphicsView(parent), mProject(project)
{
    setRenderHints(QPainter::Antialiasing | QPainter::TextAntialiasing | QPainter::SmoothPixmapTransform);
    init();
}

void DrawingView::init()
{
    mScene = new GraphicsScene(this);
    setScene(mScene);
    mScene->setBackgroundBrush(QColor(113, 113, 113));
    setBackgroundBrush(QColor(113, 113, 113));
    // Comes after the scene is set, as it also sets the scene's brush.
    onUseOpenGLChanged();
    // Being single shot and restarted by markScaling, the timer fires only once the zoom has
    // rested for the whole interval.
    mZoomTimer.setSingleShot(true);
    // A coarse timer may end the gesture up to 5 % before its second.
    mZoomTimer.setTimerType(Qt::PreciseTimer);
    mZoomTimer.setInterval(animationDuration(kZoomGestureEndMs));
    connect(&mZoomTimer, &QTimer::timeout, this, &DrawingView::onZoomTimerTimout);
    connect(mScene, &GraphicsScene::editItemGraphicsChanged, this, &DrawingView::onEditingItemChanged);
}

DrawingView::~DrawingView()
{
    // Stopped first, so that no further animation step reaches a view that is being taken apart.
    if (mAnimation)
        mAnimation->stop();
    // Takes back the view's mark whatever raised it, the construction share or a running
    // animation.
    ApplicationClipboard::instance()->setAnimating(this, false);
    // The scene goes before the view's own parts, while its items can still reach the view.
    setScene(nullptr);
    delete mScene;
    mScene = nullptr;
}

Project *DrawingView::project() const
{
    return mProject.data();
}

DrawingProjectWidget *DrawingView::drawingProjectWidget() const
{
    return mDrawingProjectWidget.data();
}

ItemGraphics *DrawingView::editZoomItem() const
{
    return mEditZoomItem.data();
}

// Gives the share back once; later calls do nothing. If an animation is running the mark stays up,
// and setAnimationRunning(false) lowers it at the end.
void DrawingView::releaseConstructionShare()
{
    if (!mHoldsConstructionShare)
        return;
    mHoldsConstructionShare = false;
    if (!mAnimationRunning)
        ApplicationClipboard::instance()->setAnimating(this, false);
}

int DrawingView::scrollBarExtent() const
{
    return style()->pixelMetric(QStyle::PM_ScrollBarExtent);
}

// ---- zoom and layout

double DrawingView::zoomScale() const
{
    // Without a scene the mode is -1, which matches no case and gives 1.0.
    switch (mScene ? mScene->displayMode() : -1) {
    case GraphicsScene::OverviewMode:
        return mOverviewZoomScale;
    case GraphicsScene::SingleSheetMode:
    case 3:
        // Preview passes over the stored sheet zoom without changing it, so the former zoom is
        // back when preview ends.
        return previewDrawingMode() ? 1.0 : mSheetZoomScale;
    case GraphicsScene::EffectMode:
        return mEffectZoomScale;
    default:
        return 1.0;
    }
}

void DrawingView::onZoomChanged(double zoomScale)
{
    // NaN or infinity is dropped before it can be stored, as later layouts would go on using it.
    if (!std::isfinite(zoomScale))
        return;
    // During a transition the zoom is only stored: the transition's end lays out with it, so that
    // one animation runs at a time.
    const bool duringTransition = isTransitionRunning();
    // The state is raised before the forced layout, whose markScaling starts the timer that lowers
    // it again.
    if (!mAnimationRunning && mDrawingProjectWidget)
        setAnimationRunning(true);
    switch (mScene ? mScene->displayMode() : -1) {
    case GraphicsScene::OverviewMode:
        mOverviewZoomScale = zoomScale;
        break;
    case GraphicsScene::SingleSheetMode:
    case 3:
        mSheetZoomScale = zoomScale;
        break;
    case GraphicsScene::EffectMode:
        mEffectZoomScale = zoomScale;
        break;
    default:
        break;
    }
    if (duringTransition) {
        mLayoutPending = true;
        return;
    }
    relayout(true);
}

// Called for each forced layout of a gesture. The project is told only at the first one, while the
// timer starts over each time, which keeps the gesture open.
void DrawingView::markScaling()
{
    if (mProject && !mProject->isDrawingViewScaling())
        mProject->setDrawingViewScaling(true);
    mZoomTimer.start();
}

void DrawingView::onZoomTimerTimout()
{
    if (mProject)
        mProject->setDrawingViewScaling(false);
    // A transition that started during the gesture ends the animation itself.
    if (!isTransitionRunning()) {
        // Must come before layOutIfPending, which does nothing while the animating state is up.
        setAnimationRunning(false);
        layOutIfPending();
    }
    viewport()->update();
}

bool DrawingView::isTransitionRunning() const
{
    // Narrower than mAnimationRunning, which is also up during a zoom gesture. The state is
    // checked as well as the pointer because the group is deleted some time after it has stopped.
    return mAnimation && mAnimation->state() != QAbstractAnimation::Stopped;
}

void DrawingView::layOutIfPending()
{
    if (!mLayoutPending || mAnimationRunning)
        return;
    mLayoutPending = false;
    relayout(false);
}

DisplayLayoutRequest DrawingView::layoutRequest() const
{
    DisplayLayoutRequest request;
    request.scene = mScene;
    if (!mScene || mScene->isRenderScene())
        return request;
    const int mode = mScene->displayMode();
    // Modes 0 to 3 become the bits 1, 2, 4 and 8. Another mode gives 0, and the request goes back
    // without a layer, which makes relayout do nothing.
    request.flags = mode >= 0 && mode <= 3 ? 1 << mode : 0;
    if (!request.flags)
        return request;
    request.layer = mScene->displayLayer(mode);
    request.progressLayer = mScene->showProgressDisplay();
    request.switchPageLayer = mScene->switchPageDisplay();
    // Only mode 0 is anchored at the top left; the other modes are centred.
    request.alignment = request.flags == 1 ? (Qt::AlignLeft | Qt::AlignTop) : Qt::AlignCenter;
    request.zoom = zoomScale();
    const int extent = scrollBarExtent();
    // The size comes from the view, not its viewport, and room for both scroll bars is taken off
    // even while they are hidden. So the layout size stays the same when they come and go: 1000 by
    // 800 with an extent of 15 gives 985 by 785.
    request.viewport = QSize(width() - extent, height() - extent);
    return request;
}

// Lays out the layers for the current mode, zoom and view size. With force, as from a zoom change,
// it goes ahead during an animation and counts as a step of a zoom gesture; without it, a running
// animation puts the layout off.
void DrawingView::relayout(bool force)
{
    if (!mResized || !mScene) {
        // No resize event has come yet, so the size is provisional: a viewport of 640 by 480 gives
        // a scene of 590 by 430, and one under 50 pixels gives 0 instead of a negative size.
        const QSize size = viewport()->rect().size() - QSize(50, 50);
        setSceneRect(QRectF(0, 0, std::max(0, size.width()), std::max(0, size.height())));
        return;
    }
    const DisplayLayoutRequest request = layoutRequest();
    if (!request.layer || mScene->isRenderScene()) {
        qDebug() << "resize no isNotValid()";
        return;
    }
    if (force)
        markScaling();
    // A forced call passes here because onZoomChanged raises the animating state itself just
    // before it.
    if (mAnimationRunning && !force) {
        // Laid out when the animation ends.
        mLayoutPending = true;
        return;
    }
    mLayoutPending = false;
    if (alignment() != request.alignment)
        setAlignment(request.alignment);
    request.layer->layout(request.viewport, request.zoom);
    if (request.progressLayer)
        request.progressLayer->layout(request.viewport, 1.0);
    if (request.switchPageLayer)
        request.switchPageLayer->layout(request.viewport, 1.0);
    if (request.progressLayer)
        request.progressLayer->setZValue(99);
    const QRectF layer = request.layer->rect();
    // The scene rectangle starts at the origin, not at the layer's corner, so a left or top margin
    // stays visible: a layer from x = 20 with a width of 500 gives a scene 520 wide.
    const QRectF rect(0, 0, std::max(0.0, layer.right()), std::max(0.0, layer.bottom()));
    if (rect != sceneRect())
        setSceneRect(rect);
    // Has to follow setSceneRect, since the scene rectangle limits how far the view can be
    // scrolled to centre something. The value 2 stands for mode 1.
    if (request.flags == 2)
        centerOnSheetFocus();
    emit zoomChanged();
    emit visibleAreaChanged();
}

void DrawingView::centerOnSheetFocus()
{
    if (ItemGraphics *item = mEditZoomItem.data())
        centerOn(item);
    const QList<ItemGraphics *> selected = mScene->selectedItemGraphics();
    if (!selected.isEmpty())
        centerOn(selected.constFirst());
    else if (SheetGraphics *sheet = mScene->currentSheetGraphics())
        centerOn(sheet);
}

void DrawingView::centerOnCurrentSheet(bool centerOnTile)
{
    // The tiles need their places before one can be centred. While an animation runs, this call
    // only marks the layout as pending.
    relayout(false);
    if (!mScene || mScene->displayMode() != GraphicsScene::OverviewMode)
        return;
    if (!centerOnTile) {
        verticalScrollBar()->setValue(0);
        return;
    }
    OverviewDisplayGraphics *overview = mScene->overviewDisplay();
    const QList<PreviewSheetGraphics *> tiles =
        overview ? overview->previewSheets() : QList<PreviewSheetGraphics *>();
    for (PreviewSheetGraphics *tile : tiles) {
        if (mProject && tile->sheet() == mProject->currentSheet())
            centerOn(tile);
    }
}

void DrawingView::resizeEvent(QResizeEvent *event)
{
    QGraphicsView::resizeEvent(event);
    // Must be set before relayout, which would otherwise stop at the placeholder rectangle.
    mResized = true;
    relayout(false);
    // Released only after the layout, so the view counts as animating until its content is in
    // place. From the second resize on this has no effect.
    releaseConstructionShare();
}

void DrawingView::scrollContentsBy(int dx, int dy)
{
    QGraphicsView::scrollContentsBy(dx, dy);
    emit viewportScrolled();
}

void DrawingView::onVisibleAreaChanged(int)
{
    emit visibleAreaChanged();
}

// ---- animation

void DrawingView::setAnimationRunning(bool running)
{
    // A share still held keeps the mark up, so the end of an animation cannot end the wait for the
    // first layout.
    ApplicationClipboard::instance()->setAnimating(this, running || mHoldsConstructionShare);
    horizontalScrollBar()->setVisible(!running);
    verticalScrollBar()->setVisible(!running);
    if (mDrawingProjectWidget && mProject) {
        // The old value passed is simply the opposite of the new one, not the stored state, so a
        // second call with the same argument is still announced as a change.
        PropertyObserver::emitPropertyDidChange(mProject, mProject, PropertyKey::animationStateChanged,
                                                !running, running);
    }
    emit animationChanged(running);
    // Changes last: code called directly by the observer or the signal still meets the old state
    // in this view and must go by the value it is handed.
    mAnimationRunning = running;
}

void DrawingView::setRotation(double rotation)
{
    // rotate() adds to the transform, so only the difference is applied: going from 10 to 25
    // degrees turns the view by 15.
    rotate(rotation - mRotation);
    mRotation = rotation;
}

void DrawingView::setEditZoomScale(double scale)
{
    // scale() multiplies the transform, so the ratio is applied: from 1.5 to 3 it scales by 2, and
    // the steps of an animation multiply up to its end value. A stored 0 is left out because it
    // would be the divisor.
    if (mEditZoomScale != 0 && std::isfinite(scale) && scale > 0)
        this->scale(scale / mEditZoomScale, scale / mEditZoomScale);
    mEditZoomScale = scale;
}

void DrawingView::setLastPreviewScale(double scale)
{
    // The same ratio rule as for the edit zoom, but with its own stored factor, so the two can act
    // on one transform without overwriting each other's record.
    if (mLastPreviewScale != 0 && std::isfinite(scale) && scale > 0)
        this->scale(scale / mLastPreviewScale, scale / mLastPreviewScale);
    mLastPreviewScale = scale;
}

void DrawingView::setCenter(const QPointF &center)
{
    centerOn(center);
    // Keeps the centre asked for. The one reached can differ, since centerOn stops at the edges of
    // the scene rectangle.
    mCenter = center;
}

// ---- edit zoom

void DrawingView::onEditingItemChanged()
{
    resetEditZoom();
    ItemGraphics *editing = mScene ? mScene->editingItemGraphics() : nullptr;
    // A text in the colour of the page under it would be zoomed onto unseen.
    auto *text = editing ? qobject_cast<TextItem *>(editing->item()) : nullptr;
    if (!text || !UserDefault::textEditZoom() || !text->contrastsWithBackground())
        return;
    // Both values are taken before zoomToItem moves the view: resetEditZoom travels back to the
    // centre of this rectangle, and mCenter is where the animation starts.
    mRectBeforeEditZoom = mapToScene(rect()).boundingRect();
    mCenter = mapToScene(rect().center());
    zoomToItem(editing);
}

double DrawingView::editZoomRotationFor(double onScreenAngle)
{
    // Picks the shorter way round: 350 becomes -10, while 180 stays as it is.
    return onScreenAngle > 180 ? onScreenAngle - 360 : onScreenAngle;
}

void DrawingView::zoomToItem(ItemGraphics *graphics)
{
    resetEditZoom();
    if (!graphics)
        return;
    const QRectF bounds = graphics->boundingRect();
    // Maps from the item to the viewport, so the angle below includes the view's own rotation as
    // well as the item's.
    const QTransform toView = graphics->sceneTransform() * viewportTransform();
    const QPointF left = toView.map(bounds.topLeft());
    const QPointF right = toView.map(bounds.topRight());
    // The y axis points down on screen, hence the minus sign: the angle counts anticlockwise,
    // while rotate() turns clockwise. An edge tilted 30 degrees clockwise gives -30, then 330, and
    // -30 again after editZoomRotationFor; turning the view by that levels the text.
    double angle = std::atan2(-(right.y() - left.y()), right.x() - left.x()) * 180 / M_PI;
    if (angle < 0)
        angle += 360;
    angle = editZoomRotationFor(angle);
    const double scale = editZoomScaleFor(graphics);
    // An item that is already level and needs no enlarging starts no animation and is not
    // remembered as zoomed.
    if (angle != 0 || scale > 1) {
        mEditZoomItem = graphics;
        animateView(angle, graphics->sceneBoundingRect().center(), scale);
    }
}

double DrawingView::editZoomScaleFor(ItemGraphics *graphics) const
{
    const QRectF bounds = graphics->boundingRect();
    // The lengths of the item's own edges are used, because the scene bounding rectangle of a
    // turned item would be larger than the item.
    const QLineF top(graphics->mapToScene(bounds.topLeft()), graphics->mapToScene(bounds.topRight()));
    const QLineF right(graphics->mapToScene(bounds.topRight()), graphics->mapToScene(bounds.bottomRight()));
    // Written as a negated comparison so that NaN is caught along with zero, before the divisions
    // below.
    if (!(top.length() > 0) || !(right.length() > 0))
        return 1.0;
    const double sx = width() * 0.8 / top.length();
    const double sy = height() * 0.8 / right.length();
    // The smaller factor lets both sides fit in 80 % of the view, and it never shrinks: in a view
    // of 1000 by 600, an item of 200 by 100 gives 4 and 4.8, so 4.
    return std::max(1.0, std::min(sx, sy));
}

void DrawingView::resetEditZoom()
{
    if (mEditZoomItem) {
        animateView(0, mRectBeforeEditZoom.center(), 1.0);
        mEditZoomItem.clear();
    } else {
        mRotation = 0;
    }
}

void DrawingView::animateView(double rotation, const QPointF &center, double zoom)
{
    // A transition or a zoom gesture in progress wins, and the request is dropped, not queued.
    if (mAnimationRunning)
        return;
    auto *group = new QParallelAnimationGroup(this);
    group->addAnimation(transition(this, "mRotation", mRotation, rotation));
    group->addAnimation(transition(this, "mEditZoomScale", mEditZoomScale, zoom));
    // Added last because a parallel group advances its animations in the order they were added:
    // each step centres the view after rotation and scale have changed.
    group->addAnimation(transition(this, "mCenter", mCenter, center));
    setAnimationRunning(true);
    mAnimation = group;
    // Connected before the start, since an animation with a duration of zero finishes inside
    // start().
    connect(group, &QAbstractAnimation::finished, this, &DrawingView::onAnimationFinished);
    group->start(QAbstractAnimation::DeleteWhenStopped);
}

// ---- preview transition

double DrawingView::previewScaleFor(const QRectF &layer, const QSizeF &available)
{
    if (!(layer.width() > 0) || !(layer.height() > 0))
        return 1.0;
    // The smaller ratio decides: a layer of 800 by 600 with 1575 by 865 available gives 2 and 1.5,
    // so 1.5.
    const double scale =
        std::min((available.width() + 25) / layer.width(), (available.height() + 35) / layer.height());
    return std::isfinite(scale) && scale > 0 ? scale : 1.0;
}

void DrawingView::onPreviewModeChanged(bool on)
{
    const int mode = mScene ? mScene->displayMode() : -1;
    DrawingProjectWidget *page = mDrawingProjectWidget.data();
    const bool sheetMode = mode == GraphicsScene::SingleSheetMode || mode == 3;
    if (sheetMode && isTransitionRunning()) {
        // One transition at a time: the running one ends first, then the view follows the
        // setting as it stands then.
        mPreviewPending = true;
        return;
    }
    if (sheetMode) {
        // Remembers which state this transition leads to, for comparison with the setting when it
        // ends.
        mPreviewShown = on;
        double scale = 1.0;
        QWidget *toolBar = page ? page->toolBar() : nullptr;
        DrawingProjectWidgetSideBar *sideBar = page ? page->sideBar() : nullptr;
        ItemClipboardWidget *clipboard = page ? DocumentManager::instance()->itemClipboardWidget() : nullptr;
        if (on) {
            // The tool bar, side bar and clipboard are about to collapse, so their sizes are added
            // to the view's: the scale is meant for the space there will be, not the space there
            // is now.
            const QRectF r = mScene->sheetDisplay()->mapRectToScene(mScene->sheetDisplay()->rect());
            const int extent = scrollBarExtent();
            double w = width() - extent;
            double h = height() - extent;
            if (toolBar)
                h += toolBar->height();
            if (sideBar)
                w += sideBar->width();
            if (clipboard && UserDefault::isItemClipboardActive() && mProject &&
                !mProject->autoLayoutActive())
                w += clipboard->customWidth();
            scale = previewScaleFor(r, QSizeF(w, h));
        }
        // Leaving animates towards the reciprocal of the scale kept since preview began: after 1.6
        // the end value is 0.625.
        QPropertyAnimation *zoom =
            transition(this, "mLastPreviewScale", 1.0, on ? scale : 1.0 / mLastPreviewScale);
        // Only now, after the end value was worked out from the old one. setLastPreviewScale
        // applies ratios to this field, so it has to match the animation's start value of 1.0.
        mLastPreviewScale = 1.0;
        auto *bars = new QParallelAnimationGroup;
        // On the way in, a clipboard of width 0 is skipped, which also keeps the saved width from
        // being replaced by 0.
        if (clipboard && (!on || clipboard->customWidth() > 0)) {
            if (on) {
                mSavedItemClipboardWidth = clipboard->customWidth();
                bars->addAnimation(transition(clipboard, "mCustomWidth", mSavedItemClipboardWidth, 0.0));
            } else {
                bars->addAnimation(transition(clipboard, "mCustomWidth", 0.0, mSavedItemClipboardWidth));
            }
        }
        if (toolBar)
            bars->addAnimation(
                transition(toolBar, "mCustomHeight", on ? toolBar->height() : 0, on ? 0 : ToolBar::kHeight));
        if (sideBar)
            bars->addAnimation(
                transition(sideBar, "mCustomWidth", on ? sideBar->width() : 0, on ? 0 : kSideBarWidth));
        auto *sequence = new QSequentialAnimationGroup(this);
        // On the way in the bars make room first and the zoom then fills it; on the way out the
        // order is reversed.
        if (on) {
            sequence->addAnimation(bars);
            sequence->addAnimation(zoom);
        } else {
            sequence->addAnimation(zoom);
            sequence->addAnimation(bars);
        }
        setAnimationRunning(true);
        mAnimation = sequence;
        connect(sequence, &QAbstractAnimation::finished, this, &DrawingView::onAnimationFinished);
        sequence->start(QAbstractAnimation::DeleteWhenStopped);
        if (page) {
            // Stays disabled until onAnimationFinished enables it again.
            if (QWidget *button = page->previewTextButton())
                button->setEnabled(false);
            if (sideBar)
                sideBar->setActiveTab(0);
        }
        if (on && !mScene->selectedItemGraphics().isEmpty())
            mScene->clearSelection();
    } else {
        setLastPreviewScale(1.0);
        if (QWidget *toolBar = page ? page->toolBar() : nullptr)
            toolBar->setFixedHeight(ToolBar::kHeight);
    }
    const Qt::ScrollBarPolicy policy = on ? Qt::ScrollBarAlwaysOff : Qt::ScrollBarAsNeeded;
    setHorizontalScrollBarPolicy(policy);
    setVerticalScrollBarPolicy(policy);
}

void DrawingView::onAnimationFinished()
{
    // A zoom gesture that goes on ends the animation with its timer.
    if (!mZoomTimer.isActive())
        setAnimationRunning(false);
    if (DrawingProjectWidget *page = mDrawingProjectWidget.data()) {
        if (QWidget *button = page->previewTextButton())
            button->setEnabled(true);
        page->onOrientationChanged();
        page->detailsRefreshTimer()->start();
    }
    // The animated scale only stretched the picture. Its factors are divided out of the transform,
    // 1.6 by scaling with 0.625, and a proper layout for the new view size takes its place.
    if (mLastPreviewScale != 1.0) {
        const QTransform t = transform();
        if (t.m11() != 0 && t.m22() != 0)
            scale(1 / t.m11(), 1 / t.m22());
        relayout(false);
        // While preview lasts the factor is kept: leaving needs its reciprocal, and
        // canSwitchSheetByKey reads it.
        if (!previewDrawingMode())
            mLastPreviewScale = 1.0;
    }
    // A resize or a zoom change during the animation.
    layOutIfPending();
    if (mPreviewPending) {
        // Cleared first, because the call below may start a new transition during which it can be
        // set again.
        mPreviewPending = false;
        // Compared with what is shown, so a setting switched there and back during the transition
        // starts nothing.
        if (previewDrawingMode() != mPreviewShown)
            onPreviewModeChanged(previewDrawingMode());
    }
}

// ---- keys and wheel

bool DrawingView::canSwitchSheetByKey() const
{
    // With something selected, or with a sheet zoomed to, say, 1.5 outside preview, the arrow keys
    // are left to the base class.
    return mScene && mScene->selectedItems().isEmpty() && (zoomScale() == 1.0 || mLastPreviewScale != 1.0) &&
           mScene->displayMode() == GraphicsScene::SingleSheetMode;
}

void DrawingView::keyPressEvent(QKeyEvent *event)
{
    // While an item is being edited, space and the arrows go straight to the base class.
    if (mScene && !mScene->editingItemGraphics()) {
        if (event->key() == Qt::Key_Space && zoomScale() > 1.0) {
            setDragMode(QGraphicsView::ScrollHandDrag);
            // Keeps the mouse from acting on items while the view is dragged by hand; endKeyDrag
            // undoes this and the drag mode together.
            setInteractive(false);
        } else if (event->key() == Qt::Key_Left && canSwitchSheetByKey()) {
            if (mDrawingProjectWidget)
                mDrawingProjectWidget->onPrevSheetButtonClicked();
            event->accept();
        } else if (event->key() == Qt::Key_Right && canSwitchSheetByKey()) {
            if (mDrawingProjectWidget)
                mDrawingProjectWidget->onNextSheetButtonClicked();
            event->accept();
        }
    }
    QGraphicsView::keyPressEvent(event);
}

void DrawingView::keyReleaseEvent(QKeyEvent *event)
{
    endKeyDrag();
    QGraphicsView::keyReleaseEvent(event);
}

void DrawingView::focusOutEvent(QFocusEvent *event)
{
    // Once the focus is gone, the release of the space key may be delivered elsewhere, so the hand
    // drag has to end here as well.
    endKeyDrag();
    QGraphicsView::focusOutEvent(event);
}

void DrawingView::endKeyDrag()
{
    if (dragMode() == QGraphicsView::RubberBandDrag)
        return;
    setDragMode(QGraphicsView::NoDrag);
    setDragMode(QGraphicsView::RubberBandDrag);
    setRubberBandSelectionMode(Qt::IntersectsItemShape);
    setInteractive(true);
}

void DrawingView::wheelEvent(QWheelEvent *event)
{
    // In preview the wheel is swallowed, so it neither scrolls nor zooms.
    if (previewDrawingMode()) {
        event->accept();
        return;
    }
    if (mScene && mScene->isZoomModifierHeld()) {
        if (ZoomSlider *slider = mDrawingProjectWidget ? mDrawingProjectWidget->zoomSlider() : nullptr)
            slider->wheelZoom(event->angleDelta().y());
        // Accepted even without a slider, so that a wheel turn with the modifier held does not
        // scroll the view.
        event->accept();
        return;
    }
    QGraphicsView::wheelEvent(event);
}

// ---- painting

void DrawingView::paintEvent(QPaintEvent *event)
{
    QGraphicsView::paintEvent(event);
    const Product *product = mProject ? mProject->product() : nullptr;
    if (!product || !product->productDisabled())
        return;
    const double w = viewport()->width();
    const double h = viewport()->height();
    // Opened on the viewport after the scene is painted, without the view's transform: the notice
    // lies on top and neither scrolls nor zooms with the sheets.
    QPainter painter(viewport());
    QColor shade(QStringLiteral("#000000"));
    shade.setAlphaF(0.7);
    painter.fillRect(viewport()->rect(), shade);
    // Centred, half the viewport's width wide and a third of that width high: 900 by 600 gives a
    // box of 450 by 300 at (225, 150).
    QRectF box(w * 0.5 - w * 0.25, h * 0.5 - w / 6, w * 0.5, w / 3);
    const QPixmap picture = loadPixmap(QStringLiteral(":/images/product_deactivated.png"));
    // The pixmap counts device pixels, while the painter works in logical units: 400 pixels at a
    // ratio of 2 take up 200.
    const QSizeF pictureSize = QSizeF(picture.size()) / picture.devicePixelRatio();
    painter.drawPixmap(QPointF(box.left(), box.center().y() - pictureSize.height() / 2), picture);
    box.setLeft(box.left() + pictureSize.width());
    painter.translate(box.topLeft());
    painter.setPen(Qt::white);
    const QString html = QStringLiteral("<div style=\"color: white\"><h1>") + tr("We are sorry...") +
                         QStringLiteral("</h1><p><br/>") +
                         tr("Due production reasons this product can not be produced anymore.") +
                         QStringLiteral("<br/><br/>") + tr("Click here to change the format") +
                         QStringLiteral("</p></div>");
    QTextDocument document;
    document.setDefaultFont(QFont(QStringLiteral("Arial"), 16));
    document.setHtml(html);
    // The picture can be wider than the box in a narrow view. The width is held at 0 then, as Qt
    // takes a negative text width to mean no limit.
    document.setTextWidth(std::max(0.0, box.width()));
    // Drawing starts at the painter's origin, so the painter is moved down to centre the text: 200
    // high in a box of 300 moves it by 50.
    painter.translate(0, box.height() / 2 - document.size().height() / 2);
    document.drawContents(&painter);
}

void DrawingView::drawBackground(QPainter *painter, const QRectF &rect)
{
    // Only a paint of the viewport itself, in its own transform, with an opaque solid brush (the
    // view's, else the scene's, as the toolkit picks it): then the areas that the sheets cover
    // with opaque white are known in device pixels.
    OverviewDisplayGraphics *overview = mScene ? mScene->overviewDisplay() : nullptr;
    const QBrush brush = backgroundBrush().style() != Qt::NoBrush ? backgroundBrush()
                         : mScene                                 ? mScene->backgroundBrush()
                                                                  : QBrush();
    if (!overview || !painter || mScene->displayMode() != GraphicsScene::OverviewMode ||
        painter->device() != viewport() || painter->worldTransform() != viewportTransform() ||
        brush.style() != Qt::SolidPattern || !brush.isOpaque()) {
        QGraphicsView::drawBackground(painter, rect);
        return;
    }
    // toAlignedRect rounds outwards, so pixels that are only partly exposed are painted too.
    const QRect exposed = viewportTransform().mapRect(rect).toAlignedRect() & viewport()->rect();
    const QList<QRect> covered = overview->opaqueSheetAreas(viewportTransform(), exposed);
    if (covered.isEmpty()) {
        QGraphicsView::drawBackground(painter, rect);
        return;
    }
    // What remains after the subtraction must be filled here in full: the viewport is marked as
    // painting itself opaquely, so Qt clears nothing beneath it.
    QRegion region(exposed);
    for (const QRect &area : covered)
        region -= area;
    painter->save();
    // The areas are already in device pixels and must not be transformed again; restore() brings
    // back the view's transform for the painting that follows.
    painter->setWorldTransform(QTransform());
    for (const QRect &part : region)
        painter->fillRect(part, brush);
    painter->restore();
}

void DrawingView::onUseOpenGLChanged()
{
    // With null, Qt installs a fresh plain widget as viewport, so the attributes below have to be
    // set again after each such call.
    setViewport(nullptr);
    // Every exposed area gets the view's opaque grey background brush: neither the viewport's own
    // fill nor the view behind it need be drawn beneath it at every paint (an opaque viewport
    // still scrolls by moving its pixels).
    viewport()->setAutoFillBackground(false);
    viewport()->setAttribute(Qt::WA_OpaquePaintEvent);
    setViewportUpdateMode(QGraphicsView::MinimalViewportUpdate);
    if (mScene)
        mScene->setBackgroundBrush(QColor(113, 113, 113));
}

void DrawingView::leaveEvent(QEvent *event)
{
    // The toolkit does not hand a leave of the view to its scene: the scene hears it here.
    if (mScene) {
        QEvent leave(QEvent::Leave);
        // sendEvent delivers before it returns, so an event on the stack lives long enough.
        QCoreApplication::sendEvent(mScene, &leave);
    }
    QGraphicsView::leaveEvent(event);
}
