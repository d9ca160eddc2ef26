// The badge over the cart icon: the number of cart entries in a white 16-px circle at the
// top-right corner (inset 2 px), in Verdana at 10 px in the accent colour; nothing for 0 or less.
// It lies over its button: hovering it shows the button's hover state, and a press clicks the
// button while the badge's cursor (inherited from the cart button) is the pointing hand.
#pragma once

#include <QPointer>
#include <QWidget>

class QAbstractButton;

class ToolBarCartButtonOverlayWidget : public QWidget
{
    Q_OBJECT

public:
    static constexpr int kBadgeSize = 16;
    static constexpr int kBadgeInset = 2;

    // `button` is not owned. The count starts at the cart's current number of entries.
    explicit ToolBarCartButtonOverlayWidget(QAbstractButton *button, QWidget *parent = nullptr);

    int count() const { return mCount; }
    // Stores the number; the caller repaints.
    void setCount(int count) { mCount = count; }
    QAbstractButton *button() const { return mButton; }

    // The button's.
    QSize sizeHint() const override;

protected:
    void enterEvent(QEnterEvent *event) override;
    void leaveEvent(QEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    // Sends the hover event on to the button, which is under the pointer as well.
    void passHoverOn(QEvent *event, bool entered);

    int mCount = 0;
    QPointer<QAbstractButton> mButton;
};
