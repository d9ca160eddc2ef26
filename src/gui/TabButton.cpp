// Side-bar tab button: presses on the checked tab and double clicks are not handled.
#include "gui/TabButton.h"

#include <QEvent>

TabButton::TabButton(QWidget *parent) : ToolBarButton(parent)
{
    // As the tool bar's buttons: a tab never takes the keyboard from the page (Space would
    // otherwise uncheck the active tab).
    setFocusPolicy(Qt::NoFocus);
    connect(this, &QAbstractButton::toggled, this, &TabButton::showIndicatorWhileChecked);
}

bool TabButton::event(QEvent *event)
{
    const QEvent::Type type = event->type();
    if (type == QEvent::MouseButtonDblClick || (type == QEvent::MouseButtonPress && isChecked())) {
        event->ignore();
        return false;
    }
    return ToolBarButton::event(event);
}

void TabButton::paintEvent(QPaintEvent *event)
{
    showIndicatorWhileChecked();
    SvgImageButton::paintEvent(event);
}

void TabButton::showIndicatorWhileChecked()
{
    SvgImageButton *arrow = indicator();
    if (arrow && arrow->isVisibleTo(this) != isChecked())
        arrow->setVisible(isChecked());
}
