// The application's spin box of real values: as `SpinBox`, with the range −1500 … 1500, and "."
// read as the decimal separator in every language.
#pragma once

#include "gui/ArrowSpinBox.h"

#include <QDoubleSpinBox>

class DoubleSpinBox : public ArrowSpinBox<QDoubleSpinBox>
{
    Q_OBJECT

public:
    explicit DoubleSpinBox(QWidget *parent = nullptr);

    QValidator::State validate(QString &text, int &position) const override;
    double valueFromText(const QString &text) const override;
};
