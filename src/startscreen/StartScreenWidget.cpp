// Start screen host: slides and the flow's result.
#include "startscreen/StartScreenWidget.h"

#include "gui/NavigationWidget.h"
#include "gui/WidgetStyles.h"
#include "util/AnimationTiming.h"

#include <QParallelAnimationGroup>
#include <QPropertyAnimation>
#include <QVBoxLayout>

namespace {
// The start screen is drawn in the bright application style whatever style the user chose.
constexpr int kStartScreenStyleId = 3;
constexpr int kElidedBackTextWidth = 1000;
} // namespace

StartScreenWidget::StartScreenWidget(QWidget *parent) : StyleAbleWidget(parent)
{
    applyFusionStyle(this);
    applyStyleSheetOfStyle(this, kStartScreenStyleId);
}

StartScreenWidget::~StartScreenWidget()
{
    reset();
}

void StartScreenWidget::setTopLeft(const QPoint &position)
{
    mCurrentPos = position;
    move(position);
}

void StartScreenWidget::setLinkUrl(const QUrl &url)
{
    mLinkUrl = url;
    mMode = NewsLink;
}

void StartScreenWidget::showAnimated(int mode, std::function<void()> onShown)
{
    mMode = mode;
    animateTo(true, std::move(onShown));
}

void StartScreenWidget::hideAnimated(std::function<void()> onHidden)
{
    animateTo(false, std::move(onHidden));
}

void StartScreenWidget::animateTo(bool in, std::function<void()> callback)
{
    const QWidget *parent = parentWidget();
    if (!parent)
        return;
    const QPoint target = in ? QPoint(0, 0) : QPoint(0, parent->height() - 1);
    if (mCurrentPos == target)
        return;
    if (mSlide) {
        mSlide->disconnect(this);
        mSlide->stop();
        mSlide->deleteLater();
        mSlide = nullptr;
    }
    auto *group = new QParallelAnimationGroup(this);
    auto *slide = new QPropertyAnimation(this, "mCurrentPos", group);
    slide->setDuration(animationDuration(kSlideDurationMs));
    slide->setStartValue(mCurrentPos);
    slide->setEndValue(target);
    slide->setEasingCurve(in ? QEasingCurve::OutCubic : QEasingCurve::InCubic);
    group->addAnimation(slide);
    mSlide = group;
    connect(group, &QAbstractAnimation::finished, this, [this, in, group, callback = std::move(callback)] {
        if (callback)
            callback();
        if (in)
            showFirstPage();
        else
            reset();
        group->deleteLater();
        if (mSlide == group)
            mSlide = nullptr;
    });
    group->start();
}

void StartScreenWidget::setMode(int mode)
{
    mMode = mode;
    reset();
    showFirstPage();
}

void StartScreenWidget::showFirstPage()
{
    delete mPageHost;
    delete layout();
    mPageHost = new NavigationWidget(this);
    mPageHost->setElidedTextWidth(kElidedBackTextWidth);
    mLayout = new QVBoxLayout(this);
    mLayout->setContentsMargins(0, 0, 0, 0);
    mLayout->setSpacing(0);
    mLayout->addWidget(mPageHost);
}

void StartScreenWidget::begin(std::function<void()> completion)
{
    mResultProject = nullptr;
    mProjectPath.clear();
    mCompletion = std::move(completion);
    setVisible(true);
}

void StartScreenWidget::runCompletion()
{
    // Dropped before it runs: a completion that starts the next flow keeps that flow's own.
    std::function<void()> completion = std::move(mCompletion);
    mCompletion = nullptr;
    if (completion)
        completion();
}

void StartScreenWidget::finish(Project *project)
{
    mResultProject = project;
    runCompletion();
}

void StartScreenWidget::finishWithProjectPath(const QString &path)
{
    mProjectPath = path;
    runCompletion();
}

void StartScreenWidget::finishWithPhotos(const QList<LinkInformation> &photos)
{
    mChosenPhotos = photos;
    runCompletion();
}

bool StartScreenWidget::isBusy() const
{
    return mResultProject || !mProjectPath.isEmpty() || !mChosenPhotos.isEmpty();
}

void StartScreenWidget::reset()
{
    if (mSlide) {
        mSlide->disconnect(this);
        mSlide->stop();
        mSlide->deleteLater();
        mSlide = nullptr;
    }
    delete mPageHost;
    // The layout stays installed until the next page stack replaces it.
    mLayout = nullptr;
    mChosenPhotos.clear();
    mResultProject = nullptr;
    mProjectPath.clear();
}
