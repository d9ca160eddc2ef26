// Cart badge: painting, hover hand-over and the press that clicks the cart icon.
#include "gui/ToolBarCartButtonOverlayWidget.h"

#include "core/ApplicationConstants.h"
#include "gui/GuiHelpers.h"
#include "gui/ToolBarCartButton.h"

#include <QAbstractButton>
#include <QCoreApplication>
#include <QEnterEvent>
#include <QMouseEvent>
#include <QPainter>

// The starting count comes straight from the cart, so the badge is right before the first count
// change arrives.
ToolBarCartButtonOverlayWidget::ToolBarCartButtonOverlayWidget(QAbstractButton *button, QWidget *parent)
    : QWidget(parent), mCount(ToolBarCartButton::currentCartCount()), mButton(button)
{
}

QSize ToolBarCartButtonOverlayWidget::sizeHint() const
{
    return mButton ? mButton->sizeHint() : QWidget::sizeHint();
}

void ToolBarCartButtonOverlayWidget::passHoverOn(QEvent *event, bool entered)
{
    if (!mButton)
        return;
    // The toolkit marks only the badge as under the pointer; the button below it is too.
    mButton->setAttribute(Qt::WA_UnderMouse, entered);
    // `sendEvent` delivers at once and leaves the event with its sender, so the callers can still
    // hand it to the base class afterwards. The attribute is set first, so the button's handler
    // already finds the new state.
    QCoreApplication::sendEvent(mButton, event);
    mButton->update();
}

void ToolBarCartButtonOverlayWidget::enterEvent(QEnterEvent *event)
{
    passHoverOn(event, true);
    QWidget::enterEvent(event);
}

void ToolBarCartButtonOverlayWidget::leaveEvent(QEvent *event)
{
    passHoverOn(event, false);
    QWidget::leaveEvent(event);
}

void ToolBarCartButtonOverlayWidget::mousePressEvent(QMouseEvent *event)
{
    // `cursor()` gives the inherited shape while the badge has none of its own, so another cursor
    // on the cart button turns the click off. The click happens on press, and accepting the event
    // keeps it from reaching the parent.
    if (mButton && cursor().shape() == Qt::PointingHandCursor) {
        mButton->click();
        event->accept();
        return;
    }
    QWidget::mousePressEvent(event);
}

void ToolBarCartButtonOverlayWidget::paintEvent(QPaintEvent *event)
{
    QWidget::paintEvent(event);
    if (mCount <= 0 || !isVisible())
        return;
    QPainter painter(this);
    // In a badge 40 px wide the circle starts at x = 40 - 16 - 2 = 22 and y = 2.
    drawCountBadge(painter, QRectF(width() - kBadgeSize - kBadgeInset, kBadgeInset, kBadgeSize, kBadgeSize),
                   mCount, Qt::white, accentColor());
}
