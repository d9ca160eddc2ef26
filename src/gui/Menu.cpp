// Menu: construction with its widget style.
#include "gui/Menu.h"

#include "gui/WidgetStyles.h"

Menu::Menu(QWidget *parent) : QMenu(parent)
{
    applyWindowsStyle(this);
}

Menu::Menu(const QString &title, QWidget *parent) : QMenu(title, parent)
{
    applyWindowsStyle(this);
}
