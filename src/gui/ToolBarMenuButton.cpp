// Tool-bar menu button: placing the menu and the pop-up widget.
#include "gui/ToolBarMenuButton.h"

#include <QEvent>
#include <QMenu>

namespace {
constexpr int kGapAbove = 5;
} // namespace

ToolBarMenuButton::ToolBarMenuButton(QWidget *parent) : ToolBarButton(parent)
{
    setFlat(true);
    setFocusPolicy(Qt::NoFocus);
    indicator()->show();
}

void ToolBarMenuButton::setMenu(QMenu *menu)
{
    if (!menu)
        return;
    // The base function is not virtual: only calls through this class also install the filter that
    // places the menu.
    QPushButton::setMenu(menu);
    menu->installEventFilter(this);
}

void ToolBarMenuButton::setPopupWidget(QWidget *widget)
{
    mPopupWidget = widget;
    if (widget)
        widget->hide();
    // The unique connection keeps repeated calls from showing the pop-up several times per click.
    // The slot reads the stored widget when clicked, so the latest one wins.
    connect(this, &QAbstractButton::clicked, this, &ToolBarMenuButton::onShowPopupWidget,
            Qt::UniqueConnection);
}

QPoint ToolBarMenuButton::popupPosition(const QSize &size) const
{
    const QRect area = rect();
    const QPoint anchor = mapToGlobal(QPoint(area.center().x(), area.top()));
    // For a button 80 px wide at global (500, 700) the anchor is (539, 700); a pop-up of 120 x 200
    // then goes to (479, 495).
    return QPoint(int(anchor.x() - size.width() * 0.5), anchor.y() - size.height() - kGapAbove);
}

void ToolBarMenuButton::onShowPopupWidget()
{
    QWidget *widget = mPopupWidget.data();
    if (!widget)
        return;
    const QPoint global = popupPosition(widget->sizeHint());
    // A pop-up that is a child widget is moved in its parent's coordinates.
    QWidget *parent = widget->isWindow() ? nullptr : widget->parentWidget();
    widget->move(parent ? parent->mapFromGlobal(global) : global);
    widget->show();
}

bool ToolBarMenuButton::eventFilter(QObject *watched, QEvent *event)
{
    QMenu *shown = menu();
    if (shown && watched == shown && event->type() == QEvent::Show) {
        // By the time of the show event the menu has chosen its own position, which this move
        // replaces. Returning true keeps the event from the menu's own handler.
        shown->move(popupPosition(shown->sizeHint()));
        return true;
    }
    return ToolBarButton::eventFilter(watched, event);
}
