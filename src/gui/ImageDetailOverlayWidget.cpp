// Single-photo viewer layer.
#include "gui/ImageDetailOverlayWidget.h"

#include "graphics/GridGraphics.h"
#include "gui/ImageDetailContentWidget.h"
#include "gui/OrvaneOpacityEffect.h"
#include "model/Project.h"
#include "services/GoogleAnalyticsManager.h"
#include "util/AnimationTiming.h"

#include <QParallelAnimationGroup>
#include <QPropertyAnimation>

namespace {
constexpr double kContentShare = 1.3;
constexpr double kFadedOpacity = 0.2;
} // namespace

ImageDetailOverlayWidget::ImageDetailOverlayWidget(QWidget *parent) : StyleAbleWidget(parent)
{
    mContent = new ImageDetailContentWidget(this);
    mContent->setObjectName(QStringLiteral("ImageDetailContentWidget"));
    mOpacityEffect = new OrvaneOpacityEffect(mContent, mContent);
    mOpacityEffect->setOpacity(1.0);
    mContent->setGraphicsEffect(mOpacityEffect);
}

QSize ImageDetailOverlayWidget::fittedContentSize() const
{
    return QSize(int(width() / kContentShare), int(height() / kContentShare));
}

QPoint ImageDetailOverlayWidget::centredContentPos() const
{
    return QPoint(int(width() * 0.5 - mContent->width() * 0.5),
                  int(height() * 0.5 - mContent->height() * 0.5));
}

void ImageDetailOverlayWidget::fitContentSize()
{
    mContent->setFixedSize(fittedContentSize());
}

void ImageDetailOverlayWidget::prepareForImage(QPointer<Project> project, QPointer<GridGraphics> grid,
                                               const QUrl &url, bool animate)
{
    GoogleAnalyticsManager::instance()->sendEvent(
        AnalyticsCategory::Project, QStringLiteral("ShowPictureInPreviewMode"), QStringLiteral("show"));
    mGrid = grid;
    mProject = project;
    mUrl = url;
    if (!animate)
        return;
    fitContentSize();
    mContent->setCurrentPos(QPoint(centredContentPos().x(), height() - 1 - mContent->height()));
    animateVisibility(true);
}

void ImageDetailOverlayWidget::animateVisibility(bool show, std::function<void()> done)
{
    if (mAnimation) {
        // The replaced slide's own callback never runs.
        mAnimation->disconnect(this);
        mAnimation->stop();
        mAnimation->deleteLater();
        mAnimation = nullptr;
    }
    const QPoint centred = centredContentPos();
    auto *group = new QParallelAnimationGroup(this);
    auto *slide = new QPropertyAnimation(mContent, "mCurrentPos", group);
    slide->setDuration(animationDuration(kSlideDurationMs));
    slide->setStartValue(mContent->currentPos());
    slide->setEndValue(show ? centred : QPoint(centred.x(), height() - 1 - mContent->height()));
    slide->setEasingCurve(show ? QEasingCurve::OutCubic : QEasingCurve::InCubic);
    auto *fade = new QPropertyAnimation(mOpacityEffect, "opacity", group);
    fade->setDuration(animationDuration(kSlideDurationMs));
    fade->setStartValue(show ? kFadedOpacity : 1.0);
    fade->setEndValue(show ? 1.0 : kFadedOpacity);
    group->addAnimation(slide);
    group->addAnimation(fade);
    mAnimation = group;
    connect(group, &QAbstractAnimation::finished, this, [this, show, done = std::move(done), group] {
        if (done)
            done();
        if (!show) {
            mGrid = nullptr;
            mProject = nullptr;
            emit closeOverlay();
        }
        group->deleteLater();
        if (mAnimation == group)
            mAnimation = nullptr;
    });
    group->start();
}

void ImageDetailOverlayWidget::resizeEvent(QResizeEvent *event)
{
    StyleAbleWidget::resizeEvent(event);
    if (isVisible() && !mAnimation) {
        fitContentSize();
        mContent->setCurrentPos(centredContentPos());
    }
}
