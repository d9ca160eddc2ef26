// The animated page stack: one NavigationPage at a time under a 35-px NavigationTitleBar. Pushing
// slides the new page in from the right, popping slides the current page out to the right, and
// returning to the first page slides back to the root page and discards the pages above it. A
// stack nested in a page of another stack can let its title bar act for the outer one (parent
// navigation). A full-size overlay ("NavigationWidgetOverlay") can show one widget above it all.
//
// While a slide runs, push and pop do nothing. Every transition ends in the finishing step,
// delivered through the event loop (except for a pop or return without animation), which deletes
// the pages that left and calls the current page's viewDidAppear. The stack owns its pages.
#pragma once

#include "gui/StyleAbleWidget.h"

#include <QList>
#include <QPointer>

class NavigationPage;
class NavigationTitleBar;
class QParallelAnimationGroup;
class TransparentWidget;

class NavigationWidget : public StyleAbleWidget
{
    Q_OBJECT

    friend class NavigationPage;

public:
    // The length of one slide in milliseconds (scaled by the animation-time factor).
    static constexpr int kSlideDurationMs = 400;

    NavigationWidget(NavigationPage *rootPage, QWidget *parent);
    explicit NavigationWidget(QWidget *parent = nullptr);
    ~NavigationWidget() override;

    bool animationIsRunning() const { return mAnimating; }
    int count() const { return int(mPages.size()); }
    NavigationPage *currentPage() const { return mCurrentPage; }
    QList<NavigationPage *> pages() const { return mPages; }
    NavigationTitleBar *titleBar() const { return mTitleBar; }
    TransparentWidget *overlay() const { return mOverlay; }
    // 35 while the title bar is shown, 0 while it is hidden.
    int titleBarHeight() const { return mTitleBarHeight; }
    bool isTitleBarVisible() const;
    NavigationWidget *parentNavigationWidget() const { return mParentStack; }
    bool handlesParentNavigation() const { return mHandleParentNavigation; }

    // The back-button text of the current state: the parent stack's at the first page of a stack
    // with a parent, otherwise the translated "Back".
    QString backButtonText() const;

    // Ends a running slide: it jumps to its end and the finishing step is queued.
    void stopAnimation();

public slots:
    void push(NavigationPage *next, bool animated = true);
    void pop(bool animated = true);
    void returnToFirstPageInStack(bool animated = true);
    void setTitle(const QString &title);
    void refreshTitle();
    void setTitleBarVisible(bool on);
    void setHandleParentNavigation(bool on, NavigationWidget *parentWidget);
    // Lays this stack and every stack nested below it out again.
    void refresh();
    void setElidedTextWidth(int width);
    void setBackButtonHidden(bool hidden);
    void setBackButtonToolTip(const QString &text);
    void setOverlayVisible(bool visible);
    // Replaces what the overlay shows by `content`, centred (null only clears it).
    void setOverlayContent(QWidget *content);

signals:
    // The stack or its current page changed; re-read the state (emissions are not counted).
    void pageCountChanged();
    // For pages that ask their host to move on; the stack never emits it.
    void nextPagerequested();

protected:
    void resizeEvent(QResizeEvent *event) override;

private slots:
    void onAnimationFinished();
    void onBackRequested();

private:
    void setUp();
    void layoutPage(NavigationPage *page);
    void animatePush(NavigationPage *from, NavigationPage *to, bool animated);
    void animatePop(NavigationPage *from, NavigationPage *to, bool animated);
    void startSlide(NavigationPage *incoming, NavigationPage *outgoing, bool push);
    // Queues the finishing step of the current transition; it is dropped when another transition
    // starts before it runs.
    void queueFinishingStep();
    // A transition starts: finishing steps queued before it are outdated.
    void beginTransition();
    // Stops a running slide at its end and runs the finishing step at once.
    void finishRunningAnimation();
    bool isAtFirstPage() const;
    bool rootBackButtonHidden();
    void routeBackRequestsTo(NavigationWidget *target);
    // This stack only: the current page laid out again and the root back button re-decided.
    void refreshSelf();
    // Called by a page that is being destroyed.
    void forgetPage(NavigationPage *page);

    QList<NavigationPage *> mPages;
    NavigationTitleBar *mTitleBar = nullptr;
    NavigationPage *mCurrentPage = nullptr;
    NavigationPage *mPageWaitingForDeletion = nullptr;
    bool mReturnToFirstPending = false;
    bool mAnimating = false;
    QPointer<QParallelAnimationGroup> mAnimation;
    NavigationPage *mSlidingIn = nullptr;
    NavigationPage *mSlidingOut = nullptr;
    QPointer<NavigationWidget> mParentStack;
    QPointer<NavigationWidget> mBackTarget;
    bool mHandleParentNavigation = false;
    int mTitleBarHeight = 35;
    TransparentWidget *mOverlay = nullptr;
    quint64 mTransition = 0;
    quint64 mSlideCount = 0;
    quint64 mRunningSlide = 0;
    bool mDestroying = false;
};
