// Page-switch bands of the single-sheet view.
#include "graphics/SwitchPageDisplayGraphics.h"

#include "graphics/DrawingView.h"
#include "graphics/GraphicsScene.h"
#include "model/Project.h"
#include "model/Sheet.h"
#include "util/AnimationTiming.h"
#include "util/Utilities.h"

#include <QCursor>
#include <QEasingCurve>
#include <QPainter>
#include <QPropertyAnimation>
#include <QScrollBar>
#include <QStyle>
#include <QTimer>

// Keeps two hover-lit bands at the left and right edges of the view and shows each one only while
// there is a sheet to go to on its side. Changes of the visible area or of the current sheet
// arrive through queued connections and end in layout(), which sizes, places and shows or hides
// the bands. Within a band, hover events start delayed timers that run the fade animations, and
// these write the opacity through its property setter, which repaints. The hover flag links the
// two: the delayed fade-in checks it, and layout() clears it on a hidden band.
SwitchPageGraphicsItem::SwitchPageGraphicsItem(GraphicsScene *scene, int direction, QGraphicsItem *parent)
    : QGraphicsObject(parent), mScene(scene), mDirection(direction)
{
    mPixmap = loadPixmap(direction == Next ? QStringLiteral(":/images/chevron_right.png")
                                           : QStringLiteral(":/images/chevron_left.png"));
    mFadeIn = new QPropertyAnimation(this, "mOpacity", this);
    mFadeIn->setDuration(animationDuration(kFadeDurationMs));
    mFadeIn->setStartValue(0.0);
    mFadeIn->setEndValue(kLitOpacity);
    mFadeIn->setEasingCurve(QEasingCurve::OutCubic);
    // No start value is set here: hoverLeaveEvent() gives one before each run, taken from the
    // opacity reached by then.
    mFadeOut = new QPropertyAnimation(this, "mOpacity", this);
    mFadeOut->setDuration(animationDuration(kFadeDurationMs));
    mFadeOut->setEndValue(0.0);
    mFadeOut->setEasingCurve(QEasingCurve::OutCubic);
    setAcceptHoverEvents(true);
    setCursor(Qt::PointingHandCursor);
}

void SwitchPageGraphicsItem::setArrowOpacity(double opacity)
{
    mOpacity = opacity;
    update();
}

void SwitchPageGraphicsItem::setHovered(bool hovered)
{
    mHovered = hovered;
    update();
}

void SwitchPageGraphicsItem::setBandSize(const QSizeF &size)
{
    // The scene must hear of the change while boundingRect() still returns the old size, or its
    // index and the area to repaint go stale.
    if (size != mSize)
        prepareGeometryChange();
    mSize = size;
    update();
}

QRectF SwitchPageGraphicsItem::boundingRect() const
{
    return QRectF(QPointF(0, 0), mSize);
}

QRectF SwitchPageGraphicsItem::chevronRect() const
{
    // A 48x48 pixmap in a 45x600 band gives a 24x24 rectangle with its top left corner at (10.5,
    // 288).
    QRectF rect(QPointF(0, 0), QSizeF(mPixmap.size()) / 2);
    rect.moveCenter(boundingRect().center());
    return rect;
}

void SwitchPageGraphicsItem::paint(QPainter *painter, const QStyleOptionGraphicsItem *, QWidget *)
{
    painter->save();
    // The fading opacity covers the background only; it is set back to 1 below, so the chevron
    // stays fully drawn even when the band has faded to 0.
    painter->setOpacity(mOpacity);
    painter->fillRect(boundingRect(), QColor(QStringLiteral("#1C1C1C")));
    painter->setOpacity(1);
    if (!mPixmap.isNull())
        painter->drawPixmap(chevronRect(), mPixmap, QRectF(mPixmap.rect()));
    painter->restore();
}

void SwitchPageGraphicsItem::hoverEnterEvent(QGraphicsSceneHoverEvent *event)
{
    QGraphicsObject::hoverEnterEvent(event);
    mHovered = true;
    mFadeOut->stop();
    QPointer<SwitchPageGraphicsItem> self(this);
    QTimer::singleShot(animationDuration(kHoverDelayMs), this, [self] {
        // The flag may have been cleared during the delay, by a leave or by layout() hiding the
        // band; then nothing lights.
        if (!self || !self->mHovered)
            return;
        self->mFadeIn->stop();
        // Starting from the present opacity avoids a jump when a fade-out was cut short, say at
        // 0.12. The animation is kept when stopped because the same object runs again on the next
        // hover.
        self->mFadeIn->setStartValue(self->mOpacity);
        self->mFadeIn->start(QAbstractAnimation::KeepWhenStopped);
    });
    update();
}

void SwitchPageGraphicsItem::hoverLeaveEvent(QGraphicsSceneHoverEvent *event)
{
    QGraphicsObject::hoverLeaveEvent(event);
    // The hover flag stays set until this delay ends. With the band as context object, the timer's
    // call is dropped if the band is destroyed first.
    QTimer::singleShot(animationDuration(kLeaveDelayMs), this, [this] {
        mHovered = false;
        mFadeIn->stop();
        mFadeOut->stop();
        mFadeOut->setStartValue(mOpacity);
        mFadeOut->start(QAbstractAnimation::KeepWhenStopped);
        update();
    });
}

// ---- the layer

SwitchPageDisplayGraphics::SwitchPageDisplayGraphics(GraphicsScene *scene) : DisplayGraphics(scene)
{
    setFlag(QGraphicsItem::ItemHasNoContents);
    mNextItem = new SwitchPageGraphicsItem(scene, SwitchPageGraphicsItem::Next, this);
    mNextItem->setToolTip(tr("Next page"));
    mPreviousItem = new SwitchPageGraphicsItem(scene, SwitchPageGraphicsItem::Previous, this);
    mPreviousItem->setToolTip(tr("Previous page"));
    if (DrawingView *view = scene ? scene->view() : nullptr)
        connect(view, &DrawingView::visibleAreaChanged, this,
                &SwitchPageDisplayGraphics::onVisibleAreaChanged, Qt::QueuedConnection);
    if (Project *project = mProject.data())
        connect(project, &Project::currentSheetChanged, this,
                &SwitchPageDisplayGraphics::onVisibleAreaChanged, Qt::QueuedConnection);
}

void SwitchPageDisplayGraphics::onVisibleAreaChanged()
{
    layout(QSize(), 1.0);
}

void SwitchPageDisplayGraphics::layout(const QSize &, double)
{
    DrawingView *view = mScene ? mScene->view() : nullptr;
    if (view) {
        const QPointF p = view->mapToScene(QPoint(0, 0));
        const double w = view->width();
        const double h = view->height();
        // A shown scroll bar takes 0.85 of its style extent from the width: with an extent of 20
        // and a view 800 wide, e is 17 and the next band starts at x + 738.
        const double e = view->verticalScrollBar()->isVisible()
                             ? 0.85 * view->style()->pixelMetric(QStyle::PM_ScrollBarExtent)
                             : 0;
        const int x = int(p.x());
        const int y = int(p.y());
        setRect(QRectF(x, y, w - e, h));
        const QSizeF band(SwitchPageGraphicsItem::kBandWidth, h);
        mNextItem->setBandSize(band);
        mPreviousItem->setBandSize(band);
        mPreviousItem->setPos(x, y);
        mNextItem->setPos(x + w - e - SwitchPageGraphicsItem::kBandWidth, y);
    }
    Project *project = mProject.data();
    const QList<Sheet *> sheets = project ? project->sheets() : QList<Sheet *>();
    Sheet *current = project ? project->currentSheet() : nullptr;
    // The empty check comes first because constFirst() and constLast() need an element. With a
    // single sheet both bands are hidden; with three and the middle one current, both show.
    mPreviousItem->setVisible(!sheets.isEmpty() && current && sheets.constFirst() != current);
    mNextItem->setVisible(!sheets.isEmpty() && current && sheets.constLast() != current);
    for (SwitchPageGraphicsItem *band : {mPreviousItem, mNextItem}) {
        // A hidden band may get no leave event of its own, so its flag is cleared here, which also
        // stops a fade-in still waiting on its delay.
        if (!band->isVisible() || !isVisible())
            band->setHovered(false);
    }
}
