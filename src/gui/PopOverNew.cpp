// Pop-over: registry, placement, closing and mouse forwarding.
#include "gui/PopOverNew.h"

#include "gui/GuiHelpers.h"
#include "gui/MainWindow.h"
#include "gui/PopoverDelegate.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QDebug>
#include <QHBoxLayout>
#include <QMouseEvent>
#include <QPointingDevice>

namespace {

// Room kept between the pop-over and the edges of its bounding widget.
constexpr int kBoundingInset = 5;

QWidget *defaultParent()
{
    MainWindow *window = mainWindow();
    return window ? window->centralWidget() : nullptr;
}

} // namespace

// Because the list is never destroyed, a pop-over that goes late in the shutdown can still take
// itself out of it.
QList<PopOverNew *> &popoverRegistry()
{
    static auto *registry = new QList<PopOverNew *>;
    return *registry;
}

PopOverNew::PopOverNew(QWidget *content, bool deleteOnClose, bool trackMouse, QWidget *parent)
    : QWidget(parent ? parent : defaultParent(), Qt::Popup | Qt::FramelessWindowHint), mContent(content),
      mTrackMouse(trackMouse)
{
    // With tracking on, moves arrive without a pressed button too, and `mouseMoveEvent` forwards
    // them.
    setMouseTracking(trackMouse);
    setAttribute(Qt::WA_DeleteOnClose, deleteOnClose);
    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    // The layout makes the content a child of the pop-over, so it is destroyed with it.
    if (content)
        layout->addWidget(content);
    popoverRegistry().append(this);
}

PopOverNew::~PopOverNew()
{
    popoverRegistry().removeAll(this);
}

void PopOverNew::setBoundingWidget(QWidget *widget)
{
    mBoundingWidget = widget;
}

void PopOverNew::setMouseEventTarget(QWidget *widget)
{
    mMouseEventTarget = widget;
}

void PopOverNew::setDelegate(PopoverDelegate *delegate)
{
    // Without this, the end of a former delegate would still call the slot here.
    if (mDelegateObject)
        disconnect(mDelegateObject, &QObject::destroyed, this, &PopOverNew::onDelegateDestroyed);
    mDelegate = delegate;
    // Null for a delegate that is not a QObject. Its end goes unnoticed, so its owner has to call
    // `setDelegate(nullptr)` before deleting it.
    mDelegateObject = dynamic_cast<QObject *>(delegate);
    if (mDelegateObject)
        connect(mDelegateObject, &QObject::destroyed, this, &PopOverNew::onDelegateDestroyed);
}

void PopOverNew::onDelegateDestroyed(QObject *object)
{
    // Only addresses are compared, since the object is already being destroyed and can no longer
    // be cast to its delegate type.
    if (object != mDelegateObject)
        return;
    mDelegate = nullptr;
    mDelegateObject = nullptr;
}

void PopOverNew::moveToPoint(const QPoint &globalPoint)
{
    mAnchor = globalPoint;
    place();
}

void PopOverNew::place()
{
    const int w = width();
    const int h = height();
    // Integer division rounds toward zero: the bottom edge is centred on the anchor.
    QPoint position(mAnchor.x() - w / 2, mAnchor.y() - h);
    // With bounds of 800 x 600 at the screen's origin, the area runs from (5, 5) to (794, 594). A
    // pop-over 200 wide at x = 700 would end at 900, so it moves by -106 to 594. At most one edge
    // per axis is corrected: a pop-over larger than the area still sticks out on the other side.
    if (QWidget *bounds = mBoundingWidget) {
        const QPoint areaTopLeft =
            bounds->mapToGlobal(bounds->rect().topLeft()) + QPoint(kBoundingInset, kBoundingInset);
        const QPoint areaBottomRight =
            bounds->mapToGlobal(bounds->rect().bottomRight()) - QPoint(kBoundingInset, kBoundingInset);
        int dx = 0;
        if (position.x() < areaTopLeft.x())
            dx = areaTopLeft.x() - position.x();
        else if (position.x() + w > areaBottomRight.x())
            dx = areaBottomRight.x() - (position.x() + w);
        int dy = 0;
        if (position.y() < areaTopLeft.y())
            dy = areaTopLeft.y() - position.y();
        else if (position.y() + h > areaBottomRight.y())
            dy = areaBottomRight.y() - (position.y() + h);
        position += QPoint(dx, dy);
    }
    move(position);
}

void PopOverNew::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    // The anchor is null until `moveToPoint` is called, and a resize before that must not move the
    // window.
    if (!mAnchor.isNull())
        place();
}

void PopOverNew::closeAllPopovers()
{
    // A close can delete pop-overs (delete-on-close defers it; a delegate may delete one at once).
    QList<QPointer<PopOverNew>> open;
    const QList<PopOverNew *> &registry = popoverRegistry();
    open.reserve(registry.size());
    // Works on a copy, because each destructor removes its entry from the registry and would
    // disturb a loop over it.
    for (PopOverNew *popover : registry)
        open.append(popover);
    for (const QPointer<PopOverNew> &popover : std::as_const(open)) {
        if (popover)
            popover->close();
    }
}

void PopOverNew::closeEnclosingPopover(QWidget *widget)
{
    // The search starts at the widget itself and ends at the first match, so an outer pop-over
    // stays open.
    for (QWidget *current = widget; current; current = current->parentWidget()) {
        if (auto *popover = qobject_cast<PopOverNew *>(current)) {
            popover->close();
            return;
        }
    }
}

void PopOverNew::closeEvent(QCloseEvent *event)
{
    if (!mDelegate) {
        QWidget::closeEvent(event);
        return;
    }
    if (!mDelegate->popoverShouldClose(this)) {
        qDebug() << "PopOverNew::closeEvent - ignore popover close";
        event->ignore();
        return;
    }
    QWidget::closeEvent(event);
    // The answer may have removed the delegate (a QObject destroyed meanwhile).
    if (event->isAccepted() && mDelegate)
        mDelegate->popoverDidClose(this);
}

// The position is mapped anew because the target has its own origin. The result tells whether
// there was a target, not whether it accepted the event; that answer is copied into `event`. The
// copy can live on the stack because `sendEvent` returns only after delivery.
bool PopOverNew::forward(QMouseEvent *event)
{
    QWidget *target = mMouseEventTarget;
    if (!target)
        return false;
    const QPointF global = event->globalPosition();
    QMouseEvent forwarded(event->type(), target->mapFromGlobal(global), global, event->button(),
                          event->buttons(), event->modifiers(), QPointingDevice::primaryPointingDevice());
    QCoreApplication::sendEvent(target, &forwarded);
    event->setAccepted(forwarded.isAccepted());
    return true;
}

void PopOverNew::mousePressEvent(QMouseEvent *event)
{
    // The delegate is asked last, so only when there is a target to receive the press.
    if (mTrackMouse && mMouseEventTarget && mDelegate && mDelegate->popoverShouldForwardPress(this, event)) {
        forward(event);
        mDragging = true;
        return;
    }
    // For a popup window the base class closes it on a press outside its rectangle, so presses
    // that are not forwarded have to get here.
    QWidget::mousePressEvent(event);
}

void PopOverNew::mouseMoveEvent(QMouseEvent *event)
{
    if (mDragging || mTrackMouse) {
        // Without a target the move is dropped.
        forward(event);
        return;
    }
    QWidget::mouseMoveEvent(event);
}

void PopOverNew::mouseReleaseEvent(QMouseEvent *event)
{
    if (mDragging) {
        // Cleared before forwarding, so `isDragging` is already false while the target handles the
        // release.
        mDragging = false;
        forward(event);
        return;
    }
    QWidget::mouseReleaseEvent(event);
}

void PopOverNew::mouseDoubleClickEvent(QMouseEvent *event)
{
    if (mDragging) {
        forward(event);
        return;
    }
    // The base class passes a double click to `mousePressEvent`, so it can start a forwarded drag
    // as a press does.
    QWidget::mouseDoubleClickEvent(event);
}
