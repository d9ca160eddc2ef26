// Label of the widget kit for close marks; the style sheet gives it its look by its class name.
#pragma once

#include <QLabel>

class CloseLabel : public QLabel
{
    Q_OBJECT

public:
    explicit CloseLabel(QWidget *parent = nullptr, Qt::WindowFlags flags = {}) : QLabel(parent, flags) {}
};
