// Collapsible side-bar section: header, fold animation and header clicks.
#include "gui/SideBarContainerWidget.h"

#include "gui/ClickLabel.h"
#include "gui/SvgImageButton.h"
#include "gui/TransparentWidget.h"
#include "gui/WidgetStyles.h"
#include "util/AnimationTiming.h"

#include <QGraphicsOpacityEffect>
#include <QHBoxLayout>
#include <QMouseEvent>
#include <QParallelAnimationGroup>
#include <QPropertyAnimation>
#include <QVBoxLayout>

namespace {

constexpr double kOpenOpacity = 0.99;
// Neither end of the fade reaches 0 or 1, the values at which QGraphicsOpacityEffect stops
// blending: at 0 it draws nothing, at 1 it draws the source directly.
constexpr double kFoldedOpacity = 0.01;
// The arrow points right while folded and down while open.
constexpr double kFoldedRotation = 90.0;
constexpr double kOpenRotation = 0.0;
constexpr int kContentMarginVertical = 10;
// The toolkit's largest widget size: as a fixed height it leaves the content unconstrained.
constexpr int kUnconstrained = QWIDGETSIZE_MAX;
const char kCollapsibleProperty[] = "isCollapseable";

// Each animation is made a child of the group and added to it, so clearing or deleting the group
// deletes it too. `property` has to name a declared property of the target, since
// QPropertyAnimation writes its steps through the meta-object.
QPropertyAnimation *foldAnimation(QObject *target, const QByteArray &property, const QVariant &from,
                                  const QVariant &to, QParallelAnimationGroup *group)
{
    auto *animation = new QPropertyAnimation(target, property, group);
    // Height, fade and turn share one duration. The group finishes with its longest member, so no
    // part stands still while another is still moving.
    animation->setDuration(animationDuration(SideBarContainerWidget::kFoldDurationMs));
    animation->setEasingCurve(QEasingCurve::OutQuad);
    animation->setStartValue(from);
    animation->setEndValue(to);
    group->addAnimation(animation);
    return animation;
}

} // namespace

SideBarContainerWidget::SideBarContainerWidget(const QString &title, QWidget *parent)
    : NonHideAbleSideBarContainerWidget(parent)
{
    mButton = new SvgImageButton(this);
    mButton->setObjectName(QStringLiteral("SBCTButton"));
    mButton->setCheckable(true);
    // Checked button, folded angle and the content height of 0 set below together make up the
    // folded state. They are set directly, so a new section starts folded without an animation or
    // a signal.
    mButton->setChecked(true);
    mButton->setRotation(kFoldedRotation);
    mButton->setRotatesAroundContents(true);

    mLabel = new ClickLabel(title, this);
    mLabel->setObjectName(QStringLiteral("SBCTLabel"));
    mLabel->setProperty(kCollapsibleProperty, true);
    // A long title is cut rather than widening the side bar.
    mLabel->setMinimumWidth(1);

    mHeader = new TransparentWidget(this);
    mHeader->setObjectName(QStringLiteral("SBCTContainer"));
    // Header clicks are the section's: its handler tells them from clicks below the header.
    mHeader->setAttribute(Qt::WA_TransparentForMouseEvents);
    mButton->setAttribute(Qt::WA_TransparentForMouseEvents);
    mLabel->setAttribute(Qt::WA_TransparentForMouseEvents);
    auto *headerLayout = new QHBoxLayout(mHeader);
    headerLayout->setContentsMargins(0, 0, 0, 0);
    headerLayout->setSpacing(0);
    headerLayout->addWidget(mButton);
    headerLayout->addWidget(mLabel);

    mOpacityEffect = new QGraphicsOpacityEffect(contentWidget());
    mOpacityEffect->setOpacity(kOpenOpacity);
    // The widget takes ownership of the effect; the member only serves animate() as the target of
    // the fade.
    contentWidget()->setGraphicsEffect(mOpacityEffect);
    newAnimationGroup();

    auto *topLine = new QWidget(this);
    topLine->setObjectName(QStringLiteral("SBCTTopLine"));
    // Inserting at 0 and then at 1 puts the line above the header, and both ahead of what the
    // outer layout already holds. The stretch added last takes up spare height below.
    outerLayout()->insertWidget(0, topLine);
    outerLayout()->insertWidget(1, mHeader);
    outerLayout()->addStretch(1);

    contentWidget()->setMinimumHeight(0);
    contentWidget()->setFixedHeight(0);
    setMinimumHeight(0);
    contentLayout()->setContentsMargins(0, kContentMarginVertical, 0, kContentMarginVertical);
}

// The answer changes when a fold starts, not when it ends: collapse() checks the button before
// animating, so a section that is still unfolding already counts as open.
bool SideBarContainerWidget::isCollapsed() const
{
    return mButton->isChecked();
}

void SideBarContainerWidget::setTitle(const QString &title)
{
    mLabel->setText(title);
}

QString SideBarContainerWidget::title() const
{
    return mLabel->text();
}

// Called for every step of the height animation: 57.8 is stored as it is and gives a fixed height
// of 57. settleContentHeight() does not come through here, so at rest the stored value is the last
// one written, not the height in force.
void SideBarContainerWidget::setCustomHeight(double height)
{
    mCustomHeight = height;
    contentWidget()->setFixedHeight(int(height));
}

void SideBarContainerWidget::setCollapsible(bool collapsible)
{
    if (collapsible == mCollapsible)
        return;
    mCollapsible = collapsible;
    mButton->setVisible(collapsible);
    if (!collapsible) {
        contentWidget()->setFixedHeight(kUnconstrained);
        update();
    }
    mLabel->setProperty(kCollapsibleProperty, collapsible);
    // Qt does not evaluate style sheet selectors again when a dynamic property changes, so the
    // label has to be polished anew to take on the other look.
    repolish(mLabel);
}

void SideBarContainerWidget::collapse(bool collapse)
{
    if (mAnimating || !mCollapsible)
        return;
    // This has to come before the height is settled or animated: both settleContentHeight() and
    // animate() read the direction from the button. With a size hint of 240, folding then runs
    // from 240 to 0 and unfolding from 0 to 240.
    mButton->setChecked(collapse);
    const int height = contentWidget()->sizeHint().height();
    if (height <= 0) {
        // Nothing to animate: the content takes its resting height at once, so that an unfolded
        // section whose content is still empty shows what is added to it later.
        settleContentHeight();
        return;
    }
    if (collapse)
        animate(height, 0, true);
    else
        animate(0, height, true);
}

// The checked state is left alone, so an open section keeps its arrow where it is while, say, 180
// grows to 240. Equal heights end in animate() before anything is emitted.
void SideBarContainerWidget::triggerAnimation()
{
    animate(contentWidget()->height(), contentWidget()->sizeHint().height(), false);
}

void SideBarContainerWidget::animate(int from, int to, bool fade)
{
    if (mAnimating)
        return;
    if (mAnimationGroup->state() == QAbstractAnimation::Running)
        mAnimationGroup->stop();
    mAnimationGroup->clear();
    if (from == to)
        return;
    // The button already holds the state being animated to, so it selects the end values here,
    // while opacity and rotation start from wherever they stand now.
    const bool folded = mButton->isChecked();
    emit collapsed(!folded);
    if (fade)
        foldAnimation(mOpacityEffect, "opacity", mOpacityEffect->opacity(),
                      folded ? kFoldedOpacity : kOpenOpacity, mAnimationGroup);
    foldAnimation(this, "mCustomHeight", double(from), double(to), mAnimationGroup);
    QPropertyAnimation *turn = foldAnimation(mButton, "rotation", mButton->rotation(),
                                             folded ? kFoldedRotation : kOpenRotation, mAnimationGroup);
    // The button only stores its rotation: each step repaints it.
    connect(turn, &QVariantAnimation::valueChanged, mButton, qOverload<>(&QWidget::update));
    // Set before the start because a group of zero length finishes inside start():
    // onAnimationFinished() would clear the flag first, and setting it afterwards would block
    // every later fold.
    mAnimating = true;
    mAnimationGroup->start();
}

void SideBarContainerWidget::newAnimationGroup()
{
    mAnimationGroup = new QParallelAnimationGroup(this);
    connect(mAnimationGroup, &QAbstractAnimation::finished, this,
            &SideBarContainerWidget::onAnimationFinished);
}

// The flag, the new group and the resting height are all in place before updateSideBar() goes out,
// so a slot connected to it sees the section at rest and can start the next fold at once.
void SideBarContainerWidget::onAnimationFinished()
{
    mAnimating = false;
    // The finished group is still emitting: it goes once that has returned.
    mAnimationGroup->disconnect(this);
    mAnimationGroup->deleteLater();
    newAnimationGroup();
    settleContentHeight();
    emit updateSideBar();
}

void SideBarContainerWidget::settleContentHeight()
{
    // After unfolding, the height is still fixed at the last animated value; lifting that limit
    // lets the section grow with content added later.
    contentWidget()->setFixedHeight(mButton->isChecked() ? 0 : kUnconstrained);
}

void SideBarContainerWidget::mouseReleaseEvent(QMouseEvent *event)
{
    // Mouse events arrive accepted, so returning here swallows the release instead of passing it
    // on to the parent widget.
    if (mAnimating || !mCollapsible)
        return;
    if (QRect(QPoint(0, 0), mHeader->size()).contains(event->position().toPoint())) {
        collapse(!isCollapsed());
        event->accept();
        return;
    }
    NonHideAbleSideBarContainerWidget::mouseReleaseEvent(event);
}
