// The application's integer spin box: SVG arrow buttons, the application's Undo and Redo keys
// left alone, no wheel, no context menu (`ArrowSpinBox`).
#pragma once

#include "gui/ArrowSpinBox.h"

#include <QSpinBox>

class SpinBox : public ArrowSpinBox<QSpinBox>
{
    Q_OBJECT

public:
    explicit SpinBox(QWidget *parent = nullptr) : ArrowSpinBox<QSpinBox>(parent) {}
};
