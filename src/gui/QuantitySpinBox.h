// Spin box for order quantities.
#pragma once

#include "gui/SpinBox.h"

class QuantitySpinBox : public SpinBox
{
    Q_OBJECT

public:
    explicit QuantitySpinBox(QWidget *parent = nullptr) : SpinBox(parent) {}
};
