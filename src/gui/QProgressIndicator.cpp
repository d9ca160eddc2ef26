// Progress spinner: its timer and the twelve capsules.
#include "gui/QProgressIndicator.h"

#include <QPainter>
#include <QTimerEvent>

#include <algorithm>

namespace {
constexpr int kCapsules = 12;
// Equals 360 / kCapsules, so a tick moves the leading capsule exactly onto the place of the next
// one. Change both constants together, or the capsules no longer close the circle evenly.
constexpr int kTurnPerTick = 30;
constexpr int kLargestDiameter = 50;
} // namespace

QProgressIndicator::QProgressIndicator(QWidget *parent) : QWidget(parent)
{
    setFocusPolicy(Qt::NoFocus);
    // Qt does not erase the background, so what lies beneath stays visible between the capsules.
    setAttribute(Qt::WA_NoSystemBackground);
}

QSize QProgressIndicator::sizeHint() const
{
    return QSize(20, 20);
}

int QProgressIndicator::heightForWidth(int width) const
{
    return width;
}

void QProgressIndicator::startAnimation()
{
    show();
    mAngle = 0;
    // A start while already turning only resets the angle; a second timer would overwrite the
    // first id, which could then no longer be killed.
    if (mTimerId == -1)
        mTimerId = startTimer(mDelay);
}

void QProgressIndicator::stopAnimation()
{
    if (mTimerId != -1)
        killTimer(mTimerId);
    // -1 is the mark for "stopped" that isAnimated, timerEvent and paintEvent test. The repaint
    // then removes the capsules, unless they are to stay when stopped.
    mTimerId = -1;
    update();
}

void QProgressIndicator::setAnimationDelay(int delay)
{
    // A running timer keeps its interval, so it is replaced by a new one; the angle stays and the
    // turn goes on from where it was.
    const bool running = mTimerId != -1;
    if (running)
        killTimer(mTimerId);
    mTimerId = -1;
    mDelay = delay;
    if (running)
        mTimerId = startTimer(mDelay);
}

void QProgressIndicator::setDisplayedWhenStopped(bool state)
{
    mDisplayedWhenStopped = state;
    update();
}

void QProgressIndicator::setColor(const QColor &color)
{
    mColor = color;
    update();
}

void QProgressIndicator::timerEvent(QTimerEvent *event)
{
    if (event->timerId() != mTimerId) {
        QWidget::timerEvent(event);
        return;
    }
    mAngle = (mAngle + kTurnPerTick) % 360;
    update();
    // It follows its parent's size; without a parent it keeps its own geometry.
    if (QWidget *parent = parentWidget())
        setGeometry(QRect(QPoint(0, 0), parent->size()));
}

void QProgressIndicator::paintEvent(QPaintEvent *)
{
    if (mTimerId == -1 && !mDisplayedWhenStopped)
        return;
    // A fifth of the shorter side, at most 50. For 200 x 100 the diameter is 20, the radii are 9
    // and 3, and a capsule is 6 high and 2 wide with corners of 1.
    const int diameter = int(std::min(std::min(width(), height()) * 0.2, double(kLargestDiameter)));
    const int outerRadius = int((diameter - 1) * 0.5);
    const int innerRadius = int((diameter - 1) * 0.5 * 0.38);
    const int capsuleHeight = outerRadius - innerRadius;
    const int capsuleWidth = int(capsuleHeight * (diameter > 32 ? 0.23 : 0.35));
    const int cornerRadius = capsuleWidth / 2;
    // Too small a widget has no capsule to draw.
    if (capsuleHeight <= 0 || capsuleWidth <= 0)
        return;

    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    const QPointF centre = QRectF(rect()).center();
    for (int i = 0; i < kCapsules; ++i) {
        QColor capsule = mColor;
        // Capsule 0 is opaque and each further one loses a twelfth, down to about 0.08 for the
        // last.
        capsule.setAlphaF(1.0f - float(i) / kCapsules);
        painter.setBrush(capsule);
        painter.save();
        painter.translate(centre);
        // Capsule i trails the leading one by i steps: at an angle of 60, capsule 3 stands at -30.
        // The rectangle below lies above the centre, between the outer and inner radius, so this
        // turn alone puts it in its place on the circle.
        painter.rotate(mAngle - kTurnPerTick * i);
        painter.drawRoundedRect(QRectF(int(-capsuleWidth * 0.5), -outerRadius, capsuleWidth, capsuleHeight),
                                cornerRadius, cornerRadius, Qt::AbsoluteSize);
        painter.restore();
    }
}
