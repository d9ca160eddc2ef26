// Label that the style sheet sets in bold.
#pragma once

#include <QLabel>

class BoldLabel : public QLabel
{
    Q_OBJECT

public:
    explicit BoldLabel(QWidget *parent = nullptr, Qt::WindowFlags flags = {}) : QLabel(parent, flags) {}
};
