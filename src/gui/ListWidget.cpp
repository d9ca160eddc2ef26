/*
 * Turns off the macOS focus frame and appends widget rows whose size is read once, at insertion.
 */
#include "gui/ListWidget.h"

ListWidget::ListWidget(QWidget *parent) : QListWidget(parent)
{
    setAttribute(Qt::WA_MacShowFocusRect, false);
}

void appendItemWidget(QListWidget *list, QWidget *widget)
{
    if (!list || !widget)
        return;
    auto *item = new QListWidgetItem(list);
    item->setSizeHint(widget->sizeHint());
    list->setItemWidget(item, widget);
}
