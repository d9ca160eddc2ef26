/*
 * Runs the pulse as a chain of single swings: the animation writes the opacity through the
 * `mOpacity` property, whose setter repaints, and its finished signal starts the next swing the
 * other way. `mAnimating` decides whether the rectangle is painted at all, so the opacity of 1.0
 * set on stopping is never drawn. Setting a picture ends the pulse before the content label is
 * touched.
 */
#include "gui/AnimationLabel.h"

#include "gui/AnimationContentLabel.h"
#include "gui/ApplicationStyleLoader.h"
#include "gui/DocumentManager.h"
#include "util/AnimationTiming.h"

#include <QHBoxLayout>
#include <QPainter>
#include <QPropertyAnimation>

namespace {
constexpr int kPulseMs = 900;
constexpr double kCornerRadius = 10.0;
const QColor kPulseColor(0xE4, 0xE4, 0xE4);
} // namespace

AnimationLabel::AnimationLabel(QWidget *parent)
    : TransparentWidget(parent), mContentLabel(new AnimationContentLabel()),
      mAnimation(new QPropertyAnimation(this, "mOpacity", this))
{
    auto *inner = new TransparentWidget(this);
    auto *innerLayout = new QHBoxLayout(inner);
    innerLayout->setContentsMargins(0, 0, 0, 0);
    mContentLabel->setObjectName(QStringLiteral("AnimationContentLabel"));
    mContentLabel->setContentsMargins(0, 0, 0, 0);
    innerLayout->addWidget(mContentLabel, 0, Qt::AlignCenter);
    auto *outerLayout = new QHBoxLayout(this);
    outerLayout->setContentsMargins(0, 0, 0, 0);
    outerLayout->addWidget(inner);

    mAnimation->setStartValue(mOpacityLow);
    mAnimation->setEndValue(mOpacityHigh);
    // One loop per run makes `finished` fire after each swing, which the slot needs to reverse
    // direction; an endless loop would never get there.
    mAnimation->setLoopCount(1);
    mAnimation->setDuration(animationDuration(kPulseMs));
    mAnimation->setEasingCurve(QEasingCurve::InOutCubic);
    connect(mAnimation, &QPropertyAnimation::finished, this, &AnimationLabel::onAnimationFinsihed);

    onApplicationStyleChanged();
    // The controller announces style switches; a label made before it exists keeps its value.
    if (DocumentManager::hasInstance())
        connect(DocumentManager::instance(), &DocumentManager::applicationStyleChanged, this,
                &AnimationLabel::onApplicationStyleChanged);
}

AnimationLabel::~AnimationLabel()
{
    mAnimation->stop();
}

void AnimationLabel::onApplicationStyleChanged()
{
    // A swing already running keeps its end value; the new high applies from the next rising one.
    mOpacityHigh = ApplicationStyleLoader::instance()->currentStyle().isDefault ? 0.3 : 0.8;
}

void AnimationLabel::startAnimation()
{
    mAnimating = true;
    mOpacity = 0.0;
    if (mAnimation->state() == QAbstractAnimation::Running)
        mAnimation->stop();
    // Every pulse starts rising from the low value to the current style's high value, also the
    // first one and one restarted in the middle of a swing.
    mAnimation->setStartValue(mOpacityLow);
    mAnimation->setEndValue(mOpacityHigh);
    mAnimation->start();
    update();
}

void AnimationLabel::onAnimationFinsihed()
{
    mAnimation->setStartValue(mOpacity);
    // The ended swing left `mOpacity` at its end value: from 0.0 the next one rises to the high
    // value, from 0.8 it falls back to 0.0. The added 1.0 is needed because qFuzzyCompare does not
    // work against zero.
    mAnimation->setEndValue(qFuzzyCompare(1.0 + mOpacity, 1.0 + mOpacityLow) ? mOpacityHigh : mOpacityLow);
    mAnimation->start();
}

void AnimationLabel::stopAnimation()
{
    mAnimating = false;
    mOpacity = 1.0;
    // Stopping in mid-swing emits no `finished`, so no further swing is started.
    mAnimation->stop();
    update();
}

void AnimationLabel::setPixmap(const QPixmap &pixmap)
{
    stopAnimation();
    const QPixmap shown = mContentLabel->pixmap();
    // Null pictures skip this shortcut, so a null one reaches the content label and clears it.
    if (!shown.isNull() && !pixmap.isNull() && shown.cacheKey() == pixmap.cacheKey())
        return;
    mContentLabel->setPixmap(pixmap);
    mContentLabel->update();
    update();
}

void AnimationLabel::setOpacity(double opacity)
{
    mOpacity = opacity;
    update();
}

void AnimationLabel::paintEvent(QPaintEvent *event)
{
    TransparentWidget::paintEvent(event);
    if (!mAnimating)
        return;
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setOpacity(mOpacity);
    painter.setPen(Qt::NoPen);
    painter.setBrush(kPulseColor);
    painter.drawRoundedRect(QRectF(rect()), kCornerRadius, kCornerRadius);
}
