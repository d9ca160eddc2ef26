// A tab of the side bar's tab bar: a tool-bar button whose press does nothing while it is the
// checked tab and which ignores double clicks, so that a click on the active tab never unchecks
// it. Its indicator arrow shows only while it is checked.
#pragma once

#include "gui/ToolBarButton.h"

class TabButton : public ToolBarButton
{
    Q_OBJECT

public:
    explicit TabButton(QWidget *parent = nullptr);

protected:
    bool event(QEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    void showIndicatorWhileChecked();
};
