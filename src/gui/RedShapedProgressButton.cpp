// Progress button: the progress state, its animation and its painting.
#include "gui/RedShapedProgressButton.h"

#include "gui/ProgressPicture.h"

#include <QEvent>
#include <QPainter>
#include <QPropertyAnimation>
#include <QStyleOption>
#include <QSvgRenderer>

#include <algorithm>

namespace {
constexpr int kTurnMs = 600;
constexpr int kPictureInset = 12;
} // namespace

RedShapedProgressButton::RedShapedProgressButton(int orientation, const QIcon &icon, const QString &text,
                                                 QWidget *parent)
    : HighlightArrowButton(orientation, icon, text, parent)
{
    setUpProgress();
}

RedShapedProgressButton::RedShapedProgressButton(int orientation, const QString &text, QWidget *parent)
    : HighlightArrowButton(orientation, text, parent)
{
    setUpProgress();
}

RedShapedProgressButton::RedShapedProgressButton(int orientation, QWidget *parent)
    : HighlightArrowButton(orientation, parent)
{
    setUpProgress();
}

// Shared by the three constructors, so that the animation exists before setInProgress can be
// called. The button is its parent and deletes it.
void RedShapedProgressButton::setUpProgress()
{
    // The property is named by its string, so renaming it would still compile but end the turning.
    // The values arrive in setRotation, which stores the angle and asks for a repaint.
    mRotationAnimation = new QPropertyAnimation(this, "rotation", this);
    mRotationAnimation->setDuration(kTurnMs);
    mRotationAnimation->setStartValue(0.0);
    // 0 and 360 degrees look the same, so the jump back at the end of a turn is not seen. The loop
    // count of -1 repeats until stop() is called.
    mRotationAnimation->setEndValue(360.0);
    mRotationAnimation->setLoopCount(-1);
}

void RedShapedProgressButton::setInProgress(bool inProgress)
{
    mInProgress = inProgress;
    // Starting while the animation runs does nothing, so a repeated true does not make the picture
    // jump. After a stop the next start begins at 0 again.
    if (inProgress)
        mRotationAnimation->start();
    else
        mRotationAnimation->stop();
    update();
}

void RedShapedProgressButton::setRotation(double rotation)
{
    mProgressRotation = rotation;
    update();
}

QRectF RedShapedProgressButton::progressRect() const
{
    // The inset is taken off once for both edges together, 6 on each. A button of 200 x 40 gives a
    // square of 28 with its corner at (86, 6).
    const int side = std::min(width(), height()) - kPictureInset;
    if (side <= 0)
        return QRectF();
    QRectF square(0, 0, side, side);
    square.moveCenter(QRectF(rect()).center());
    return square;
}

void RedShapedProgressButton::changeEvent(QEvent *event)
{
    // EnabledChange also arrives when the button is disabled, hence the test of isEnabled(): a
    // button disabled for the length of its work keeps turning, and enabling it again ends the
    // progress.
    if (event->type() == QEvent::EnabledChange && mInProgress && isEnabled())
        setInProgress(false);
    HighlightArrowButton::changeEvent(event);
}

void RedShapedProgressButton::paintEvent(QPaintEvent *event)
{
    if (!mInProgress) {
        HighlightArrowButton::paintEvent(event);
        return;
    }
    QStyleOption option;
    option.initFrom(this);
    QPainter painter(this);
    painter.setRenderHints(QPainter::Antialiasing | QPainter::SmoothPixmapTransform);
    // The base class paint is bypassed in this state, so the background has to be drawn here
    // through the style.
    style()->drawPrimitive(QStyle::PE_Widget, &option, &painter, this);

    const QRectF square = progressRect();
    QSvgRenderer *renderer = progressPictureRenderer();
    // With no room or no picture the button shows just its background.
    if (square.isEmpty() || !renderer)
        return;
    const double half = square.width() / 2.0;
    // Turns the picture about the middle of its square: the origin moves to the centre, rotates
    // there and moves back by half a side. With a side of 28 that is 14 each way. Without the two
    // shifts the picture would swing around its top left corner.
    painter.translate(square.topLeft());
    painter.translate(half, half);
    painter.rotate(mProgressRotation);
    painter.translate(-half, -half);
    renderer->render(&painter, QRectF(0, 0, square.width(), square.height()));
}
