// The row of one order option: a check box without text and its option text between two
// stretches, both centred. A click on the text toggles the box (a disabled row takes no clicks).
#pragma once

#include <QWidget>

class CheckBox;
class ClickLabel;

class OrderOptionRow : public QWidget
{
    Q_OBJECT

public:
    explicit OrderOptionRow(const QString &text, QWidget *parent = nullptr);

    CheckBox *checkBox() const { return mCheckBox; }
    ClickLabel *label() const { return mLabel; }

private:
    CheckBox *mCheckBox = nullptr;
    ClickLabel *mLabel = nullptr;
};
