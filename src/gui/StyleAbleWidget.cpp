/*
 * Has the current style draw the widget's background, which a QWidget subclass does not do by
 * itself.
 */
#include "gui/StyleAbleWidget.h"

#include <QPainter>
#include <QStyle>
#include <QStyleOption>

void StyleAbleWidget::paintEvent(QPaintEvent *)
{
    QStyleOption option(1, QStyleOption::SO_Default);
    option.initFrom(this);
    QPainter painter(this);
    style()->drawPrimitive(QStyle::PE_Widget, &option, &painter, this);
}
