// Check box that shows an eye for the visibility of an object.
#pragma once

#include "gui/CheckBox.h"

class VisibleCheckBox : public CheckBox
{
    Q_OBJECT

public:
    explicit VisibleCheckBox(QWidget *parent = nullptr) : CheckBox(parent) {}

    QString pictureFor(bool checked, bool enabled) const override;
};
