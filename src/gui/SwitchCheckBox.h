// Check box drawn as a switch; disabled switches have pictures of their own. The style sheet
// gives it its size.
#pragma once

#include "gui/CheckBox.h"

class SwitchCheckBox : public CheckBox
{
    Q_OBJECT

public:
    explicit SwitchCheckBox(const QString &text, QWidget *parent = nullptr) : CheckBox(text, parent) {}
    explicit SwitchCheckBox(QWidget *parent = nullptr) : CheckBox(parent) {}

    QString pictureFor(bool checked, bool enabled) const override;
};
