#include "gui/NavigationWidget.h"

#include "gui/NavigationPage.h"
#include "gui/NavigationTitleBar.h"
#include "gui/TransparentWidget.h"
#include "util/AnimationTiming.h"

#include <QApplication>
#include <QEasingCurve>
#include <QParallelAnimationGroup>
#include <QPropertyAnimation>
#include <QResizeEvent>
#include <QVBoxLayout>

#include <algorithm>

NavigationWidget::NavigationWidget(NavigationPage *rootPage, QWidget *parent) : StyleAbleWidget(parent)
{
    setUp();
    push(rootPage);
}

NavigationWidget::NavigationWidget(QWidget *parent) : StyleAbleWidget(parent)
{
    setUp();
}

NavigationWidget::~NavigationWidget()
{
    mDestroying = true;
    if (mAnimation) {
        mAnimation->disconnect(this);
        mAnimation->stop();
    }
    // The pages must not reach back into a stack that is going away.
    QList<NavigationPage *> pages = mPages;
    if (mPageWaitingForDeletion && !pages.contains(mPageWaitingForDeletion))
        pages.append(mPageWaitingForDeletion);
    for (NavigationPage *page : findChildren<NavigationPage *>(Qt::FindDirectChildrenOnly))
        page->mNavigationWidget = nullptr;
    for (NavigationPage *page : pages)
        page->mNavigationWidget = nullptr;
    mPages.clear();
    mCurrentPage = nullptr;
    mPageWaitingForDeletion = nullptr;
    qDeleteAll(pages);
}

void NavigationWidget::setUp()
{
    mTitleBar = new NavigationTitleBar(QString(), this);
    mTitleBar->move(0, 0);
    mTitleBar->setFixedSize(std::max(0, width()), NavigationTitleBar::kHeight);
    connect(mTitleBar, &NavigationTitleBar::backRequested, this, &NavigationWidget::onBackRequested);
    mBackTarget = this;
    mOverlay = new TransparentWidget(this);
    mOverlay->setObjectName(QStringLiteral("NavigationWidgetOverlay"));
    mOverlay->hide();
    mOverlay->move(0, 0);
    mOverlay->setFixedSize(std::max(0, width()), std::max(0, height()));
    mOverlay->raise();
    mReturnToFirstPending = false;
    mAnimating = false;
    mTitleBarHeight = NavigationTitleBar::kHeight;
}

bool NavigationWidget::isTitleBarVisible() const
{
    return !mTitleBar->isHidden();
}

// ---- transitions -------------------------------------------------------------------------

void NavigationWidget::push(NavigationPage *next, bool animated)
{
    if (!next || mAnimating || mDestroying)
        return;
    if (mPages.contains(next) || next == mPageWaitingForDeletion) {
        qWarning().noquote() << QStringLiteral("NavigationWidget::push - the page is already in the stack:")
                             << next->metaObject()->className();
        return;
    }
    if (next->mNavigationWidget && next->mNavigationWidget != this) {
        qWarning().noquote() << QStringLiteral("NavigationWidget::push - the page belongs to another stack:")
                             << next->metaObject()->className();
        return;
    }
    if (!next->mNavigationWidget)
        next->mNavigationWidget = this;
    if (next->parentWidget() != this)
        next->setParent(this);
    beginTransition();

    layoutPage(next);
    QWidget *barWidget = next->titleBarWidget();
    next->viewWillAppear();
    NavigationPage *const current = mCurrentPage;
    if (current) {
        current->viewWillDisappear();
        animatePush(current, next, animated);
        // The covered page stays shown beside the stack: a key must not reach the button that
        // pushed this page.
        if (current->isAncestorOf(QApplication::focusWidget()))
            next->setFocus(Qt::OtherFocusReason);
        mTitleBar->setBackButtonHidden(!next->showsBackButton());
        // Back requests that went to the parent stack belong to this stack again.
        routeBackRequestsTo(this);
    } else {
        mTitleBar->setBackButtonHidden(rootBackButtonHidden());
        next->show();
        next->move(0, mTitleBarHeight);
        mTitleBar->move(0, 0);
        next->viewDidAppear();
    }
    mTitleBar->setTitle(next->title());
    mTitleBar->setCustomWidget(barWidget);
    mCurrentPage = next;
    mPages.append(next);
    mTitleBar->setBackButtonText(backButtonText());
    emit pageCountChanged();
}

void NavigationWidget::animatePush(NavigationPage *from, NavigationPage *to, bool animated)
{
    qInfo().noquote() << QStringLiteral("push from ") + QString::fromLatin1(from->metaObject()->className()) +
                             QStringLiteral(" to ") + QString::fromLatin1(to->metaObject()->className());
    to->show();
    layoutPage(to);
    to->viewWillAnimateIn();
    emit pageCountChanged();
    if (!animated) {
        to->move(0, mTitleBarHeight);
        queueFinishingStep();
        to->viewDidAppear();
        emit pageCountChanged();
        return;
    }
    mAnimating = true;
    startSlide(to, from, true);
}

void NavigationWidget::pop(bool animated)
{
    if (mAnimating || mDestroying || !mCurrentPage)
        return;
    NavigationPage *const current = mCurrentPage;
    const int index = int(mPages.indexOf(current));
    if (index > 0 && current->canPop()) {
        beginTransition();
        NavigationPage *const revealed = mPages.at(index - 1);
        current->viewWillDisappear();
        revealed->viewWillAppear();
        animatePop(current, revealed, animated);
        mTitleBar->setTitle(revealed->title());
        mTitleBar->setCustomWidget(revealed->titleBarWidget());
        mPages.removeAll(current);
        if (animated) {
            mPageWaitingForDeletion = current;
        } else {
            delete current;
        }
        mCurrentPage = revealed;
        mTitleBar->setBackButtonText(backButtonText());
        if (index - 1 == 0)
            mTitleBar->setBackButtonHidden(rootBackButtonHidden());
        else
            mTitleBar->setBackButtonHidden(!revealed->showsBackButton());
        setTitleBarVisible(true);
        // Without a slide the transition ends here, after the title bar is back, so that the
        // revealed page can hide it again from viewDidAppear.
        if (!animated)
            onAnimationFinished();
        return;
    }
    // The root page, or a page that refuses to be popped, handles the back request itself.
    current->navigateBack();
    setTitleBarVisible(true);
}

void NavigationWidget::animatePop(NavigationPage *from, NavigationPage *to, bool animated)
{
    qInfo().noquote() << QStringLiteral("pop from ") + QString::fromLatin1(from->metaObject()->className()) +
                             QStringLiteral(" to ") + QString::fromLatin1(to->metaObject()->className());
    to->show();
    layoutPage(to);
    emit pageCountChanged();
    if (!animated) {
        to->move(0, mTitleBarHeight);
        return;
    }
    mAnimating = true;
    startSlide(to, from, false);
}

void NavigationWidget::returnToFirstPageInStack(bool animated)
{
    if (mDestroying || mPages.isEmpty())
        return;
    NavigationPage *const first = mPages.first();
    if (first == mCurrentPage)
        return;
    // A slide that still runs ends first: its finishing step must not act on the pages of this one.
    finishRunningAnimation();
    if (mPages.isEmpty() || mPages.first() != first || first == mCurrentPage)
        return;
    beginTransition();
    NavigationPage *const current = mCurrentPage;
    QWidget *barWidget = first->titleBarWidget();
    first->viewWillAppear();
    if (current)
        current->viewWillDisappear();
    if (!animated) {
        mReturnToFirstPending = true;
        mCurrentPage = first;
        animatePop(first, first, false);
        onAnimationFinished();
    } else {
        animatePop(current ? current : first, first, true);
    }
    mTitleBar->setTitle(first->title());
    mTitleBar->setCustomWidget(barWidget);
    if (animated) {
        mReturnToFirstPending = true;
        mCurrentPage = first;
    }
    mTitleBar->setBackButtonHidden(true);
}

void NavigationWidget::startSlide(NavigationPage *incoming, NavigationPage *outgoing, bool push)
{
    const int w = std::max(0, width());
    const int h = mTitleBarHeight;
    const int x = outgoing->x();
    auto *group = new QParallelAnimationGroup(incoming);
    auto *in = new QPropertyAnimation(incoming, "pos", incoming);
    auto *out = new QPropertyAnimation(outgoing, "pos", incoming);
    const int duration = animationDuration(kSlideDurationMs);
    for (QPropertyAnimation *animation : {in, out}) {
        animation->setDuration(duration);
        animation->setEasingCurve(QEasingCurve::OutCubic);
    }
    if (push) {
        in->setStartValue(QPoint(w + x, h));
        out->setEndValue(QPoint(-w, h));
    } else {
        in->setStartValue(QPoint(x - w, h));
        out->setEndValue(QPoint(w, h));
    }
    in->setEndValue(QPoint(0, h));
    out->setStartValue(QPoint(x, h));
    group->addAnimation(in);
    group->addAnimation(out);
    incoming->move(in->startValue().toPoint());
    mSlidingIn = incoming;
    mSlidingOut = outgoing;
    mAnimation = group;
    const quint64 transition = mTransition;
    const quint64 slide = ++mSlideCount;
    mRunningSlide = slide;
    connect(
        group, &QAbstractAnimation::finished, this,
        [this, transition, slide] {
            // Once per slide, and only for the slide of the current transition.
            if (transition == mTransition && slide == mRunningSlide)
                onAnimationFinished();
        },
        Qt::QueuedConnection);
    group->start(QAbstractAnimation::DeleteWhenStopped);
}

void NavigationWidget::beginTransition()
{
    ++mTransition;
}

void NavigationWidget::queueFinishingStep()
{
    const quint64 transition = mTransition;
    QMetaObject::invokeMethod(
        this,
        [this, transition] {
            if (transition == mTransition)
                onAnimationFinished();
        },
        Qt::QueuedConnection);
}

void NavigationWidget::stopAnimation()
{
    // A slide that has reached its end has its finishing step queued already.
    if (!mAnimating || !mAnimation || mAnimation->state() != QAbstractAnimation::Running)
        return;
    QParallelAnimationGroup *group = mAnimation;
    group->disconnect(this);
    // The pages end where the slide would have put them.
    group->setCurrentTime(group->totalDuration());
    group->stop();
    queueFinishingStep();
}

void NavigationWidget::finishRunningAnimation()
{
    if (!mAnimating)
        return;
    if (QParallelAnimationGroup *group = mAnimation) {
        group->disconnect(this);
        group->setCurrentTime(group->totalDuration());
        group->stop();
    }
    onAnimationFinished();
}

void NavigationWidget::onAnimationFinished()
{
    // The pages deleted below no longer count as sliding.
    mSlidingIn = nullptr;
    mSlidingOut = nullptr;
    if (NavigationPage *waiting = mPageWaitingForDeletion) {
        mPageWaitingForDeletion = nullptr;
        delete waiting;
    }
    if (mReturnToFirstPending) {
        qDebug().noquote() << QStringLiteral("onAnimationFinished delete");
        mPages.removeAll(mCurrentPage);
        while (!mPages.isEmpty()) {
            NavigationPage *page = mPages.takeLast();
            if (page == mCurrentPage)
                continue;
            qDebug().noquote() << QStringLiteral("delete object") << page;
            delete page;
        }
        if (mCurrentPage)
            mPages.append(mCurrentPage);
        mReturnToFirstPending = false;
    }
    mAnimation = nullptr;
    mRunningSlide = 0;
    mAnimating = false;
    if (mCurrentPage) {
        layoutPage(mCurrentPage);
        mCurrentPage->viewDidAppear();
    }
    emit pageCountChanged();
}

void NavigationWidget::onBackRequested()
{
    if (mBackTarget)
        mBackTarget->pop(true);
    else
        pop(true);
}

void NavigationWidget::forgetPage(NavigationPage *page)
{
    if (mDestroying)
        return;
    if (page == mPageWaitingForDeletion)
        mPageWaitingForDeletion = nullptr;
    const bool inStack = mPages.removeAll(page) > 0;
    const bool sliding = mAnimating && (page == mSlidingIn || page == mSlidingOut);
    if (sliding) {
        if (mAnimation) {
            mAnimation->disconnect(this);
            mAnimation->stop();
        }
        mAnimation = nullptr;
        mSlidingIn = nullptr;
        mSlidingOut = nullptr;
        if (mCurrentPage && mCurrentPage != page)
            mCurrentPage->move(0, mTitleBarHeight);
        queueFinishingStep();
    }
    if (!inStack)
        return;
    if (page == mCurrentPage) {
        mCurrentPage = mPages.isEmpty() ? nullptr : mPages.last();
        if (mCurrentPage) {
            mCurrentPage->show();
            layoutPage(mCurrentPage);
            mTitleBar->setTitle(mCurrentPage->title());
            mTitleBar->setBackButtonText(backButtonText());
            mTitleBar->setBackButtonHidden(isAtFirstPage() ? rootBackButtonHidden()
                                                           : !mCurrentPage->showsBackButton());
        } else {
            mTitleBar->setTitle(QString());
        }
    }
    emit pageCountChanged();
}

// ---- layout and state --------------------------------------------------------------------

void NavigationWidget::layoutPage(NavigationPage *page)
{
    if (!page)
        return;
    const int w = std::max(0, width());
    const int h = mTitleBarHeight;
    page->move(0, h);
    page->setFixedSize(w, std::max(0, height() - h));
    mOverlay->setFixedSize(w, std::max(0, height()));
    mTitleBar->move(0, 0);
    mTitleBar->setFixedSize(page->width(), h);
    mTitleBar->stackUnder(mOverlay);
    page->stackUnder(mOverlay);
}

void NavigationWidget::resizeEvent(QResizeEvent *event)
{
    StyleAbleWidget::resizeEvent(event);
    mOverlay->move(0, 0);
    mOverlay->setFixedSize(std::max(0, width()), std::max(0, height()));
    refreshSelf();
}

bool NavigationWidget::isAtFirstPage() const
{
    return mPages.size() < 2 || mCurrentPage == mPages.first();
}

QString NavigationWidget::backButtonText() const
{
    if (mParentStack && isAtFirstPage())
        return mParentStack->backButtonText();
    return tr("Back");
}

bool NavigationWidget::rootBackButtonHidden()
{
    const bool atFirst = isAtFirstPage();
    if (!atFirst || !mHandleParentNavigation || !mParentStack)
        return atFirst;
    if (!mParentStack->isAtFirstPage() && !mParentStack->isTitleBarVisible()) {
        routeBackRequestsTo(mParentStack);
        mTitleBar->setBackButtonText(mParentStack->backButtonText());
        return false;
    }
    return atFirst;
}

void NavigationWidget::routeBackRequestsTo(NavigationWidget *target)
{
    mBackTarget = target;
}

void NavigationWidget::setTitle(const QString &title)
{
    mTitleBar->setTitle(title);
}

void NavigationWidget::refreshTitle()
{
    if (mCurrentPage)
        mTitleBar->setTitle(mCurrentPage->title());
}

void NavigationWidget::setTitleBarVisible(bool on)
{
    mTitleBar->setVisible(on);
    mTitleBarHeight = on ? NavigationTitleBar::kHeight : 0;
    refresh();
}

void NavigationWidget::setHandleParentNavigation(bool on, NavigationWidget *parentWidget)
{
    mHandleParentNavigation = on;
    mParentStack = parentWidget;
    if (on && mParentStack)
        mTitleBar->setBackButtonText(mParentStack->backButtonText());
}

void NavigationWidget::refresh()
{
    refreshSelf();
    for (NavigationWidget *nested : findChildren<NavigationWidget *>())
        nested->refreshSelf();
}

void NavigationWidget::refreshSelf()
{
    // A slide under a title bar that came or went keeps to the new height.
    if (mAnimation) {
        for (int i = 0; i < mAnimation->animationCount(); ++i) {
            if (auto *slide = qobject_cast<QPropertyAnimation *>(mAnimation->animationAt(i))) {
                slide->setStartValue(QPoint(slide->startValue().toPoint().x(), mTitleBarHeight));
                slide->setEndValue(QPoint(slide->endValue().toPoint().x(), mTitleBarHeight));
            }
        }
    }
    if (mCurrentPage)
        layoutPage(mCurrentPage);
    else
        mTitleBar->setFixedSize(std::max(0, width()), mTitleBarHeight);
    // A nested root page follows whether its parent stack still shows its own back navigation.
    if (mCurrentPage && mHandleParentNavigation && mParentStack && isAtFirstPage() && !mAnimating)
        mTitleBar->setBackButtonHidden(rootBackButtonHidden());
}

void NavigationWidget::setElidedTextWidth(int width)
{
    mTitleBar->setElidedTextWidth(width);
}

void NavigationWidget::setBackButtonHidden(bool hidden)
{
    mTitleBar->setBackButtonHidden(hidden);
}

void NavigationWidget::setBackButtonToolTip(const QString &text)
{
    mTitleBar->setBackButtonToolTip(text);
}

void NavigationWidget::setOverlayVisible(bool visible)
{
    mOverlay->setVisible(visible);
    if (visible)
        mOverlay->raise();
    else if (mCurrentPage)
        mCurrentPage->setGraphicsEffect(nullptr);
    layoutPage(mCurrentPage);
}

void NavigationWidget::setOverlayContent(QWidget *content)
{
    // The content may be the widget already shown there: it stays and is added again.
    if (content && content->parentWidget() == mOverlay)
        content->setParent(nullptr);
    delete mOverlay->layout();
    const QObjectList children = mOverlay->children();
    for (QObject *child : children) {
        if (child->isWidgetType())
            delete child;
    }
    auto *layout = new QVBoxLayout(mOverlay);
    layout->setContentsMargins(0, 0, 0, 0);
    if (content) {
        layout->addWidget(content, 0, Qt::AlignHCenter | Qt::AlignVCenter);
        content->show();
    }
}
