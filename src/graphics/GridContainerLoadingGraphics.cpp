/*
 * Paints a rounded square whose opacity is driven back and forth through the mGradientPos
 * property. Each swing runs once; its finished signal calls onAnimationFinsihed, which sets the
 * opposite end and starts the next. A style change only alters mPulseTo, which takes effect when
 * an upward swing is set up.
 */
#include "graphics/GridContainerLoadingGraphics.h"

#include "graphics/GridGraphics.h"
#include "gui/ApplicationStyleLoader.h"
#include "gui/DocumentManager.h"
#include "util/AnimationTiming.h"

#include <QPainter>
#include <QPropertyAnimation>

#include <algorithm>

namespace {
constexpr int kPulseMs = 900;
constexpr double kCornerRadius = 10.0;
const QColor kPulseColor(0xE4, 0xE4, 0xE4);
} // namespace

GridContainerLoadingGraphics::GridContainerLoadingGraphics(GridGraphics *grid)
    : CustomGraphicsRectItem(grid), mGrid(grid),
      mPulseAnimation(new QPropertyAnimation(this, "mGradientPos", this))
{
    mPulseAnimation->setStartValue(mPulseFrom);
    mPulseAnimation->setEndValue(mPulseTo);
    // One loop per swing, so that finished arrives at its end and the direction can be turned
    // there.
    mPulseAnimation->setLoopCount(1);
    mPulseAnimation->setDuration(animationDuration(kPulseMs));
    mPulseAnimation->setEasingCurve(QEasingCurve::InOutCubic);
    connect(mPulseAnimation, &QPropertyAnimation::finished, this,
            &GridContainerLoadingGraphics::onAnimationFinsihed);
    mPulseAnimation->start();
    onApplicationStyleChanged();
    // The controller announces style switches; a placeholder made before it exists keeps its peak.
    if (DocumentManager::hasInstance())
        connect(DocumentManager::instance(), &DocumentManager::applicationStyleChanged, this,
                &GridContainerLoadingGraphics::onApplicationStyleChanged);
}

GridContainerLoadingGraphics::~GridContainerLoadingGraphics()
{
    mPulseAnimation->stop();
}

void GridContainerLoadingGraphics::setGradientPos(double value)
{
    mGradientPos = value;
    update();
}

void GridContainerLoadingGraphics::restartAnimation()
{
    // start does nothing on a running animation, so it is stopped first and then begins again at
    // its start value.
    if (mPulseAnimation->state() == QAbstractAnimation::Running)
        mPulseAnimation->stop();
    mPulseAnimation->start();
}

void GridContainerLoadingGraphics::onAnimationFinsihed()
{
    // The first swing goes from 0.0 to 0.8. At its end mGradientPos is 0.8, so the next one goes
    // down to 0.0; that equals mPulseFrom, and the third rises to the current mPulseTo. Starting
    // from mGradientPos avoids a jump when the peak has changed meanwhile.
    mPulseAnimation->setStartValue(mGradientPos);
    mPulseAnimation->setEndValue(mGradientPos == mPulseFrom ? mPulseTo : mPulseFrom);
    mPulseAnimation->start();
}

void GridContainerLoadingGraphics::onApplicationStyleChanged()
{
    mPulseTo = ApplicationStyleLoader::instance()->currentStyle().isDefault ? 0.3 : 0.8;
}

void GridContainerLoadingGraphics::paint(QPainter *painter, const QStyleOptionGraphicsItem *, QWidget *)
{
    const QRectF bounds = boundingRect();
    // Bounds of 100 x 150 give a side of 80, centred on (50, 75), so the square starts at (10,
    // 35).
    const double side = std::min(0.8 * bounds.width(), 0.8 * bounds.height());
    QRectF square(0, 0, side, side);
    square.moveCenter(bounds.center());
    painter->save();
    painter->setOpacity(mGradientPos);
    painter->setRenderHint(QPainter::Antialiasing, true);
    painter->setPen(Qt::NoPen);
    painter->setBrush(kPulseColor);
    painter->drawRoundedRect(square, kCornerRadius, kCornerRadius, Qt::AbsoluteSize);
    painter->restore();
}
