// Spin box for order quantities: accepts only texts that read as an integer.
#pragma once

#include "gui/SpinBox.h"

class QuantitySpinBox : public SpinBox
{
    Q_OBJECT

public:
    explicit QuantitySpinBox(QWidget *parent = nullptr) : SpinBox(parent) {}

    QValidator::State validate(QString &text, int &position) const override;
};
