// Layer of modal panels: frames, slides, the close button and clicks beside the frame.
#include "startscreen/StartScreenOverlayWidget.h"

#include "gui/SvgImageButton.h"
#include "startscreen/StartScreenOverlayContentWidget.h"
#include "util/AnimationTiming.h"

#include <QCoreApplication>
#include <QMouseEvent>
#include <QParallelAnimationGroup>
#include <QPropertyAnimation>
#include <QTimer>

namespace {
// The blur left around a frame that fills the layer, on each side.
constexpr int kFillMargin = 50;
} // namespace

StartScreenOverlayWidget::StartScreenOverlayWidget(QWidget *parent) : StyleAbleWidget(parent)
{
    mCloseButton = new SvgImageButton(this);
    mCloseButton->setObjectName(QStringLiteral("ImageDetailOverlayCloseButton"));
    mCloseButton->hide();
    connect(mCloseButton, &SvgImageButton::clicked, this, [this] {
        if (mFrame)
            emit mFrame->overlayClosed();
        startAnimation(false);
    });
}

QPoint StartScreenOverlayWidget::centredPosition(const QSize &frameSize) const
{
    return QPoint((width() - frameSize.width()) / 2, (height() - frameSize.height()) / 2);
}

QPoint StartScreenOverlayWidget::parkedPosition(const QSize &frameSize) const
{
    return QPoint(centredPosition(frameSize).x(), (height() - 1) - frameSize.height());
}

StartScreenOverlayContentWidget *StartScreenOverlayWidget::activeContent() const
{
    if (!mFrame || mClosing || mFrame->isClosed())
        return nullptr;
    return mFrame;
}

void StartScreenOverlayWidget::prepareForWidget(StartScreenOverlayContentWidget *frame, bool animated)
{
    if (mAnimation) {
        mAnimation->stop();
        mAnimation->deleteLater();
        mAnimation = nullptr;
    }
    if (mFrame && mFrame != frame) {
        mFrame->hide();
        mFrame->setParent(nullptr);
        mFrame->deleteLater();
    }
    mCloseButton->hide();
    mFrame = frame;
    mClosing = false;
    if (!frame)
        return;
    frame->setParent(this);
    frame->show();
    if (!animated)
        return;
    applyFillSize();
    // The frame's size as its layout will give it, before it is first laid out.
    frame->adjustSize();
    frame->setCurrentPos(parkedPosition(frame->size()));
    QPointer<StartScreenOverlayContentWidget> shown(frame);
    startAnimation(true, [shown] {
        if (shown)
            emit shown->fullyShown();
    });
}

void StartScreenOverlayWidget::startAnimation(bool show, std::function<void()> done)
{
    if (mAnimation) {
        mAnimation->stop();
        mAnimation->deleteLater();
        mAnimation = nullptr;
    }
    if (!mFrame)
        return;
    if (!show) {
        mCloseButton->hide();
        mClosing = true;
    } else {
        mClosing = false;
    }
    auto *group = new QParallelAnimationGroup(this);
    auto *slide = new QPropertyAnimation(mFrame, "mCurrentPos", group);
    slide->setDuration(animationDuration(kSlideDurationMs));
    slide->setStartValue(mFrame->currentPos());
    slide->setEndValue(show ? centredPosition(mFrame->size()) : parkedPosition(mFrame->size()));
    slide->setEasingCurve(show ? QEasingCurve::OutCubic : QEasingCurve::InCubic);
    group->addAnimation(slide);
    mAnimation = group;
    connect(group, &QAbstractAnimation::finished, this,
            [this, show, done = std::move(done)] { onAnimationFinished(show, done); });
    group->start();
}

void StartScreenOverlayWidget::onAnimationFinished(bool show, const std::function<void()> &done)
{
    if (mFrame) {
        if (show) {
            placeCloseButton();
            mFrame->setClosed(false);
        } else {
            mFrame->setClosed(true);
        }
    }
    if (!show)
        emit closeOverlay();
    mCloseButton->setVisible(show && mFrame && mFrame->showCloseButton());
    if (mAnimation) {
        mAnimation->deleteLater();
        mAnimation = nullptr;
    }
    // Never inside the animation's own signal.
    if (done)
        QTimer::singleShot(0, QCoreApplication::instance(), done);
}

void StartScreenOverlayWidget::closeParentOverlay(QWidget *widget, std::function<void()> done)
{
    if (!widget)
        return;
    if (auto *layer = qobject_cast<StartScreenOverlayWidget *>(widget->parentWidget()))
        layer->startAnimation(false, std::move(done));
}

void StartScreenOverlayWidget::performClose()
{
    mCloseButton->click();
}

void StartScreenOverlayWidget::applyFillSize()
{
    if (mFrame && mFrame->fillsOverlay())
        mFrame->setFixedSize(qMax(0, width() - 2 * kFillMargin), qMax(0, height() - 2 * kFillMargin));
}

void StartScreenOverlayWidget::placeCloseButton()
{
    if (!mFrame)
        return;
    // Its own size (the sheet's minimum) before it is first shown.
    mCloseButton->adjustSize();
    const QPoint centred = centredPosition(mFrame->size());
    mCloseButton->move(centred.x() + mFrame->width() - mCloseButton->width(), centred.y());
    mCloseButton->raise();
}

void StartScreenOverlayWidget::resizeEvent(QResizeEvent *event)
{
    StyleAbleWidget::resizeEvent(event);
    if (!mFrame)
        return;
    applyFillSize();
    mFrame->setCurrentPos(centredPosition(mFrame->size()));
    placeCloseButton();
}

void StartScreenOverlayWidget::mouseReleaseEvent(QMouseEvent *event)
{
    if (mFrame) {
        QRect hit(mFrame->currentPos(), mFrame->size());
        const QSize inner = mFrame->innerSize();
        if (inner.isValid()) {
            const QSize scaled = inner.scaled(mFrame->size(), Qt::KeepAspectRatio);
            QRect centred(QPoint(0, 0), scaled);
            centred.moveCenter(hit.center());
            hit = centred;
        }
        if (!hit.contains(event->position().toPoint()) && mFrame->closeOnOutsideClick() &&
            mFrame->isOutsideClickArmed())
            startAnimation(false);
    }
    StyleAbleWidget::mouseReleaseEvent(event);
}
