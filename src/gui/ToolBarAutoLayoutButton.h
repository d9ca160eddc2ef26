// The tool bar's Expert Mode switch: a check box and a label, checked while automatic layout is
// off. A press anywhere on it asks the controller to switch (`DocumentManager::onAutoLayoutChange`);
// the switch itself changes only when the host sets the project's state again. Its object names
// follow the state, for the style sheet.
#pragma once

#include "gui/TransparentWidget.h"

class CheckBox;
class QLabel;

class ToolBarAutoLayoutButton : public TransparentWidget
{
    Q_OBJECT

public:
    explicit ToolBarAutoLayoutButton(const QString &text, QWidget *parent = nullptr);

    // Checks or unchecks the box and renames the parts; ignored while a change runs.
    void setChecked(bool checked);
    bool isChecked() const;

    CheckBox *checkBox() const { return mCheckBox; }
    QLabel *label() const { return mLabel; }

protected:
    void mousePressEvent(QMouseEvent *event) override;

private:
    void applyNames();

    CheckBox *mCheckBox = nullptr;
    QLabel *mLabel = nullptr;
    bool mUpdating = false;
};
