// Base of the application's buttons.
#pragma once

#include <QPushButton>

class FlatImageButton : public QPushButton
{
    Q_OBJECT

public:
    explicit FlatImageButton(QWidget *parent = nullptr) : QPushButton(parent) {}
};
