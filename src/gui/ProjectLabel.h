// Label of the project selector.
#pragma once

#include <QLabel>

class ProjectLabel : public QLabel
{
    Q_OBJECT

public:
    explicit ProjectLabel(QWidget *parent = nullptr, Qt::WindowFlags flags = {}) : QLabel(parent, flags) {}
};
