// Label of a side-bar section title that reacts to clicks.
#pragma once

#include <QLabel>

class ClickLabel : public QLabel
{
    Q_OBJECT

public:
    explicit ClickLabel(QWidget *parent = nullptr, Qt::WindowFlags flags = {}) : QLabel(parent, flags) {}
};
