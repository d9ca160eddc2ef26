// The panel of a selected reference line: its position on the current sheet, measured in
// millimetres from the crop box's left edge (vertical line) or top edge (horizontal line), and
// the switch of the setting that freezes every reference line. The display unit does not apply.
//
// A line has no undo root: moving it records no step; the project marks itself modified on the
// line's `moved`, on which the panel follows the line it shows. The line, scene and sheet are
// kept guarded between updates; a write to one that is gone is skipped.
#pragma once

#include "gui/PropertyWidget.h"

#include <QPointer>

class DoubleSpinBox;
class GraphicsScene;
class ReferenceLine;
class Sheet;
class SideBarContainerWidget;
class SwitchCheckBox;

class ReferenceLinePropertyWidget : public PropertyWidget
{
    Q_OBJECT

public:
    explicit ReferenceLinePropertyWidget(QWidget *parent = nullptr);
    ~ReferenceLinePropertyWidget() override;

    void updateFromSelection(const EditorSelectionState &state) override;
    void connectSignals() override;

    // Fills the box and the switch; nothing while the panel is updating.
    void refreshControls();

    SideBarContainerWidget *section() const { return mSection; }
    DoubleSpinBox *positionBox() const { return mPositionBox; }
    SwitchCheckBox *fixationSwitch() const { return mFixationSwitch; }
    ReferenceLine *referenceLine() const;

protected slots:
    void onPropertyDidChange(PropertyObserver *property, PropertyKeyType propertyKey, QVariant oldValue,
                             QVariant newValue) override;

private slots:
    void onPositionChanged(double value);
    void onFixationStateChanged(int state);
    void onReferenceLineFixedChanged(bool fixed);
    void onReferenceLineMoved();

private:
    // Extent and offset of the shown line's axis on the crop box of the stored sheet; false
    // without line or sheet.
    bool axisOfLine(double *extent, double *offset) const;
    void showLine(ReferenceLine *line);

    SideBarContainerWidget *mSection = nullptr;
    DoubleSpinBox *mPositionBox = nullptr;
    SwitchCheckBox *mFixationSwitch = nullptr;
    QPointer<ReferenceLine> mReferenceLine;
    QPointer<GraphicsScene> mScene;
    QPointer<Sheet> mSheet;
};
