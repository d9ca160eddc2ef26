#include "gui/FlatImageButton.h"

#include <QPainter>
#include <QStyleOptionButton>

FlatImageButton::FlatImageButton(const QIcon &icon, const QString &text, QWidget *parent)
    : QPushButton(icon, text, parent)
{
    setUp();
}

FlatImageButton::FlatImageButton(const QString &text, QWidget *parent) : QPushButton(text, parent)
{
    setUp();
}

FlatImageButton::FlatImageButton(QWidget *parent) : QPushButton(parent)
{
    setUp();
}

void FlatImageButton::setUp()
{
    setFlat(true);
    setCursor(Qt::PointingHandCursor);
}

void FlatImageButton::enterEvent(QEnterEvent *event)
{
    emit hoverStateChanged(true);
    QPushButton::enterEvent(event);
}

void FlatImageButton::leaveEvent(QEvent *event)
{
    emit hoverStateChanged(false);
    QPushButton::leaveEvent(event);
}

void FlatImageButton::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    QStyleOptionButton option;
    initStyleOption(&option);
    style()->drawControl(QStyle::CE_PushButton, &option, &painter, this);
}
