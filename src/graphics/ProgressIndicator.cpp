// Progress indicator: posted show and hide, the turning animation and the size per mode.
#include "graphics/ProgressIndicator.h"

#include "util/ImageHelper.h"

#include <QCoreApplication>
#include <QEvent>
#include <QPainter>
#include <QPointer>
#include <QPropertyAnimation>
#include <QSvgRenderer>
#include <QThread>

#include <functional>

namespace {

// Shows and hides a turning sign on the application's thread, whichever thread asks. Requests
// travel as posted IndicatorCall events to onDisplayIndicator(), which calls directShow() or
// directHide(); these two post themselves again if they are called on another thread. mShown makes
// repeated requests harmless, while mAnimation exists from a show until a hide or a change of
// display mode.
constexpr double kOverviewScale = 0.1875;
// The sign is 128 units wide: 128 x 0.1875 gives 24 pixels, 128 x 0.25 gives 32.
constexpr double kSheetScale = 0.25;

// An event posted to the application object whose destruction, after delivery on the GUI thread,
// performs the call, unless the indicator is gone by then.
class IndicatorCall : public QEvent
{
public:
    IndicatorCall(ProgressIndicator *indicator, std::function<void(ProgressIndicator *)> call)
        : QEvent(QEvent::None), mIndicator(indicator), mCall(std::move(call))
    {
    }
    // The event's type asks for no handling, so the work sits here: Qt deletes a posted event once
    // it has been delivered.
    ~IndicatorCall() override
    {
        if (ProgressIndicator *indicator = mIndicator.data())
            mCall(indicator);
    }

private:
    QPointer<ProgressIndicator> mIndicator;
    std::function<void(ProgressIndicator *)> mCall;
};

// Without an application object the call is dropped. Equal priority keeps the events in the order
// they were posted.
void post(ProgressIndicator *indicator, std::function<void(ProgressIndicator *)> call)
{
    if (QCoreApplication *app = QCoreApplication::instance())
        QCoreApplication::postEvent(app, new IndicatorCall(indicator, std::move(call)),
                                    Qt::NormalEventPriority);
}

bool onApplicationThread()
{
    const QCoreApplication *app = QCoreApplication::instance();
    return app && QThread::currentThread() == app->thread();
}

} // namespace

ProgressIndicator::ProgressIndicator(QGraphicsItem *parentItem, QObject *parent)
    : QObject(nullptr), QGraphicsRectItem(parentItem)
{
    mRenderer = ImageHelper::svgRenderer(QStringLiteral(":/images/progress_indicator.svg"));
    setFlag(QGraphicsItem::ItemIgnoresTransformations);
    setScale(kOverviewScale);
    hide();
    if (QCoreApplication *app = QCoreApplication::instance())
        moveToThread(app->thread());
    // Qt refuses to move an object that has a parent to another thread, so the parent is set after
    // the move.
    setParent(parent);
}

ProgressIndicator::~ProgressIndicator()
{
    // Deleted here while the item is still whole. Left to the QObject base, the animation would
    // outlive the graphics item it turns.
    delete mAnimation;
    mAnimation = nullptr;
}

void ProgressIndicator::showIndicator()
{
    displayIndicatorViaRunloop(true);
}

void ProgressIndicator::showLater(ProgressIndicator *indicator)
{
    if (indicator)
        post(indicator, [](ProgressIndicator *shown) { shown->onDisplayIndicator(true); });
}

void ProgressIndicator::hideIndicator()
{
    displayIndicatorViaRunloop(false);
}

void ProgressIndicator::displayIndicatorViaRunloop(bool show)
{
    post(this, [show](ProgressIndicator *indicator) { indicator->onDisplayIndicator(show); });
}

void ProgressIndicator::onDisplayIndicator(bool show)
{
    if (show)
        directShow();
    else
        directHide();
}

bool ProgressIndicator::isTurning() const
{
    return mAnimation && mAnimation->state() == QAbstractAnimation::Running;
}

void ProgressIndicator::directShow()
{
    if (!onApplicationThread()) {
        post(this, [](ProgressIndicator *indicator) { indicator->directShow(); });
        return;
    }
    // A sign that is already shown stays as it is, so one stilled by a mode change turns again
    // after a hide and a new show.
    if (mShown)
        return;
    mShown = true;
    centerInParent();
    show();
    if (!mAnimation) {
        // The animation reaches the item's rotation through the property declared in the class, as
        // a QGraphicsItem has none of its own.
        mAnimation = new QPropertyAnimation(this, "rotation", this);
        mAnimation->setDuration(600);
        mAnimation->setStartValue(0);
        mAnimation->setEndValue(360);
        // -1 repeats the 600 ms turn until it is stopped.
        mAnimation->setLoopCount(-1);
        mAnimation->start();
    }
}

void ProgressIndicator::directHide()
{
    if (!onApplicationThread()) {
        post(this, [](ProgressIndicator *indicator) { indicator->directHide(); });
        return;
    }
    if (!mShown)
        return;
    mShown = false;
    hide();
    stopAnimation();
}

void ProgressIndicator::stopAnimation()
{
    if (!mAnimation)
        return;
    mAnimation->stop();
    // The deletion waits for the event loop, but the pointer is cleared at once: isTurning() is
    // false from here and the next show makes a new animation.
    mAnimation->deleteLater();
    mAnimation = nullptr;
}

void ProgressIndicator::onDisplayModeChanged(GraphicsScene::DisplayMode mode)
{
    stopAnimation();
    // A mode other than these two keeps the present scale.
    if (mode == GraphicsScene::OverviewMode)
        setScale(kOverviewScale);
    else if (mode == GraphicsScene::SingleSheetMode)
        setScale(kSheetScale);
}

void ProgressIndicator::centerInParent()
{
    const QGraphicsItem *parent = parentItem();
    // For a parent of 200 x 100 at the origin the sign goes to (100, 50); without a parent it goes
    // to (0, 0).
    const QPointF offset = (parent ? parent->boundingRect().center() : QPointF()) - boundingRect().center();
    if (pos() == offset)
        return;
    setPos(offset);
}

QRectF ProgressIndicator::boundingRect() const
{
    // Centred on the origin, about which an item turns and scales by default, so the sign spins in
    // place.
    return QRectF(-64, -64, 128, 128);
}

void ProgressIndicator::paint(QPainter *painter, const QStyleOptionGraphicsItem *option, QWidget *widget)
{
    QGraphicsRectItem::paint(painter, option, widget);
    painter->setRenderHint(QPainter::Antialiasing);
    painter->setRenderHint(QPainter::SmoothPixmapTransform);
    if (mRenderer && mRenderer->isValid())
        mRenderer->render(painter, boundingRect());
}
