// The panel of the selected line boxes: pen style, colour and opacity, thickness, number of lines,
// round caps and the pictures at both ends. A change applies the same value to every selected
// line box; other selected boxes are left alone.
//
// Each changed line box records its own undo step with the model's text; an opacity drag is one
// step, opened at the press and closed at the release through the base's drag steps.
#pragma once

#include "gui/PropertyWidget.h"

#include <QColor>
#include <QList>
#include <QPointer>
#include <QString>

class CheckBox;
class ColorPicker;
class ComboGrid;
class DoubleSpinBox;
class Item;
class PenStyleComboBox;
class SideBarContainerWidget;
class SliderValueWidget;
class SpinBox;

// The values of the edited line boxes. As a summary, a set flag says that the boxes differ and
// the value is the first box's; as a change set, a set flag says that the value is to be applied.
struct LineFormatState
{
    bool lineHeightFlag = false;
    double lineHeight = 1.0;
    bool penStyleFlag = false;
    int penStyle = 1;
    // In percent, 0 to 100.
    bool lineOpacityFlag = false;
    double lineOpacity = 1.0;
    bool verticalCountFlag = false;
    int verticalCount = 1;
    bool lineColorFlag = false;
    QColor lineColor = QColor(Qt::transparent);
    bool lineTypeStartFlag = false;
    QString lineTypeStart;
    bool lineTypeEndFlag = false;
    QString lineTypeEnd;
    bool capStyleFlag = false;
    int capStyle = 0;
    // Summaries only: the lowest box among the edited line boxes.
    double smallestHeight = 1.0;
};

class LineItemPropertyWidget : public PropertyWidget
{
    Q_OBJECT

public:
    explicit LineItemPropertyWidget(QWidget *parent = nullptr);
    ~LineItemPropertyWidget() override;

    void updateFromSelection(const EditorSelectionState &state) override;
    void connectSignals() override;

    // The summary of the edited line boxes, in list order.
    LineFormatState collectState() const;
    // Shows the summary in the controls; nothing while the panel is updating.
    void refreshControls();
    // Sets the flagged values on every edited line box, in list order; nothing while the panel is
    // updating.
    void applyState(const LineFormatState &change);

    QList<Item *> editedItems() const;

    SideBarContainerWidget *section() const { return mSection; }
    PenStyleComboBox *penStyleBox() const { return mPenStyleBox; }
    DoubleSpinBox *heightBox() const { return mHeightBox; }
    SpinBox *countBox() const { return mCountBox; }
    ColorPicker *colorPicker() const { return mColorPicker; }
    SliderValueWidget *opacityControl() const { return mOpacityControl; }
    ComboGrid *startGrid() const { return mStartGrid; }
    ComboGrid *endGrid() const { return mEndGrid; }
    CheckBox *roundCapsBox() const { return mRoundCapsBox; }

protected slots:
    void onPropertyDidChange(PropertyObserver *property, PropertyKeyType propertyKey, QVariant oldValue,
                             QVariant newValue) override;

private slots:
    void onControlValueChanged();
    void onSliderValueChanging();
    void onSliderValueChanged();

private:
    QList<QPointer<Item>> mEditedItems;
    PenStyleComboBox *mPenStyleBox = nullptr;
    DoubleSpinBox *mHeightBox = nullptr;
    SpinBox *mCountBox = nullptr;
    ColorPicker *mColorPicker = nullptr;
    SliderValueWidget *mOpacityControl = nullptr;
    SideBarContainerWidget *mSection = nullptr;
    ComboGrid *mStartGrid = nullptr;
    ComboGrid *mEndGrid = nullptr;
    CheckBox *mRoundCapsBox = nullptr;
};
