// A styled widget that keeps one content widget centred in itself (a hint panel over the editor).
// The style sheet colours it by class and object name.
#pragma once

#include "gui/StyleAbleWidget.h"

#include <QPointer>

class AutoLayoutOverlayWidget : public StyleAbleWidget
{
    Q_OBJECT

public:
    explicit AutoLayoutOverlayWidget(QWidget *parent = nullptr);

    // Makes `widget` the content (a child of the overlay, shown and centred); a previous content is
    // detached and deleted from the event loop.
    void setContentWidget(QWidget *widget);
    QWidget *contentWidget() const { return mContentWidget; }

protected:
    void resizeEvent(QResizeEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    void centreContent();

    QPointer<QWidget> mContentWidget;
};
