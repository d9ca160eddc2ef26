// A side-bar section under a header made of an arrow button and a title. A click on the header
// folds the content away or unfolds it: height, opacity and the arrow's turn are animated together
// for 300 ms (OutQuad). A new section is folded. While an animation runs, further requests (fold,
// unfold, re-measure, header clicks) are dropped, not queued.
//
// Object names for the style sheet: "SBCTTopLine" (the line above the header), "SBCTContainer"
// (the header), "SBCTButton" (the arrow), "SBCTLabel" (the title, with the dynamic property
// "isCollapseable").
#pragma once

#include "gui/NonHideAbleSideBarContainerWidget.h"

class ClickLabel;
class QGraphicsOpacityEffect;
class QParallelAnimationGroup;
class SvgImageButton;

class SideBarContainerWidget : public NonHideAbleSideBarContainerWidget
{
    Q_OBJECT
    // Writing it sets the content's fixed height (truncated); the animation drives it.
    Q_PROPERTY(double mCustomHeight READ customHeight WRITE setCustomHeight)

public:
    static constexpr int kFoldDurationMs = 300;

    explicit SideBarContainerWidget(const QString &title, QWidget *parent = nullptr);

    // The header button's checked state: checked means folded away.
    bool isCollapsed() const;
    // False turns the section into an always-open one: no arrow, the content at full height, and
    // clicks and fold requests do nothing.
    void setCollapsible(bool collapsible);
    bool isCollapsible() const { return mCollapsible; }
    bool isAnimating() const { return mAnimating; }

    void setTitle(const QString &title);
    QString title() const;

    double customHeight() const { return mCustomHeight; }
    void setCustomHeight(double height);

    SvgImageButton *headerButton() const { return mButton; }
    ClickLabel *headerLabel() const { return mLabel; }
    QWidget *header() const { return mHeader; }

public slots:
    // Folds the content away (true) or unfolds it (false), with the fade.
    void collapse(bool collapse);
    // Animates the content from its current height to that of its size hint, without the fade
    // (for an open section whose content has changed).
    void triggerAnimation();

signals:
    // An animation starts; true when the content is being unfolded.
    void collapsed(bool unfolding);
    // An animation has finished.
    void updateSideBar();

protected:
    void mouseReleaseEvent(QMouseEvent *event) override;

private slots:
    void onAnimationFinished();

private:
    void animate(int from, int to, bool fade);
    void newAnimationGroup();
    // The content's fixed height at rest: 0 folded, unconstrained open.
    void settleContentHeight();

    SvgImageButton *mButton = nullptr;
    ClickLabel *mLabel = nullptr;
    QWidget *mHeader = nullptr;
    double mCustomHeight = 0.0;
    bool mAnimating = false;
    QGraphicsOpacityEffect *mOpacityEffect = nullptr;
    QParallelAnimationGroup *mAnimationGroup = nullptr;
    bool mCollapsible = true;
};
