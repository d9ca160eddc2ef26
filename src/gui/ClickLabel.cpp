// Clickable label.
#include "gui/ClickLabel.h"

#include <QMouseEvent>

ClickLabel::ClickLabel(QWidget *parent, Qt::WindowFlags flags) : QLabel(parent, flags)
{
    setCursor(Qt::PointingHandCursor);
}

ClickLabel::ClickLabel(const QString &text, QWidget *parent, Qt::WindowFlags flags)
    : QLabel(text, parent, flags)
{
    setCursor(Qt::PointingHandCursor);
}

// Any mouse button counts, since the event's button is not looked at, and the signal does not wait
// for the release.
void ClickLabel::mousePressEvent(QMouseEvent *event)
{
    emit clicked();
    QLabel::mousePressEvent(event);
}
