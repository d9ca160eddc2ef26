// The application's integer spin box.
#pragma once

#include <QSpinBox>

class SpinBox : public QSpinBox
{
    Q_OBJECT

public:
    explicit SpinBox(QWidget *parent = nullptr) : QSpinBox(parent) {}
};
