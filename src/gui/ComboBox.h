// The application's combo box.
#pragma once

#include <QComboBox>

class ComboBox : public QComboBox
{
    Q_OBJECT

public:
    explicit ComboBox(QWidget *parent = nullptr) : QComboBox(parent) {}
};
