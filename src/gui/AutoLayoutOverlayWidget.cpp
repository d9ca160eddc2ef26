/*
 * Centres the content widget by moving it, without resizing it, when it is set and whenever the
 * overlay itself changes size.
 */
#include "gui/AutoLayoutOverlayWidget.h"

AutoLayoutOverlayWidget::AutoLayoutOverlayWidget(QWidget *parent) : StyleAbleWidget(parent) {}

void AutoLayoutOverlayWidget::setContentWidget(QWidget *widget)
{
    // Setting the same widget again must not reach the deletion below; it is just centred anew,
    // which helps after its own size has changed.
    if (widget == mContentWidget) {
        centreContent();
        return;
    }
    if (mContentWidget) {
        mContentWidget->setParent(nullptr);
        mContentWidget->deleteLater();
    }
    mContentWidget = widget;
    if (!mContentWidget)
        return;
    mContentWidget->setParent(this);
    mContentWidget->show();
    centreContent();
}

void AutoLayoutOverlayWidget::resizeEvent(QResizeEvent *event)
{
    StyleAbleWidget::resizeEvent(event);
    centreContent();
}

void AutoLayoutOverlayWidget::mouseReleaseEvent(QMouseEvent *event)
{
    StyleAbleWidget::mouseReleaseEvent(event);
}

void AutoLayoutOverlayWidget::paintEvent(QPaintEvent *event)
{
    StyleAbleWidget::paintEvent(event);
}

void AutoLayoutOverlayWidget::centreContent()
{
    if (!mContentWidget)
        return;
    // An overlay 301 wide with content 100 wide gives 100.5, truncated to x = 100; content larger
    // than the overlay gets a negative position.
    mContentWidget->move(int(width() * 0.5 - mContentWidget->width() * 0.5),
                         int(height() * 0.5 - mContentWidget->height() * 0.5));
}
