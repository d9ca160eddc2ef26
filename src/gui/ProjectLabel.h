// Label of the project selector; tells when the pointer enters and leaves it.
#pragma once

#include <QLabel>

class ProjectLabel : public QLabel
{
    Q_OBJECT

public:
    explicit ProjectLabel(QWidget *parent = nullptr, Qt::WindowFlags flags = {}) : QLabel(parent, flags) {}

signals:
    void hover(bool isHovering);

protected:
    void enterEvent(QEnterEvent *event) override
    {
        QLabel::enterEvent(event);
        emit hover(true);
    }
    void leaveEvent(QEvent *event) override
    {
        QLabel::leaveEvent(event);
        emit hover(false);
    }
};
