// The background colour panel of the project design panel: three colour buttons for the whole
// sheet and its left and right page. With sheets selected it edits those sheets, and a colour set
// becomes the sheet's own for that page part (sheet mode); with no sheet selected it edits the
// project's design style and every sheet that has no own colour for the part (project mode). A
// transparent button stands for sheets that differ.
#pragma once

#include "gui/PropertyWidget.h"
#include "util/DataTypes.h"

#include <QColor>
#include <QList>
#include <QPointer>

class ColorPicker;
class FlatImageButton;
class NonHideAbleSideBarContainerWidget;
class ProjectDesignStyle;
class QLabel;
class Sheet;

class BackgroundColorWidget : public PropertyWidget
{
    Q_OBJECT

public:
    explicit BackgroundColorWidget(QWidget *parent = nullptr);
    ~BackgroundColorWidget() override;

    void updateFromSelection(const EditorSelectionState &state) override;
    void connectSignals() override;

    // Fills the three buttons from the design style (project mode) or the edited sheets.
    void updateColors();
    // True when every edited sheet has the same colour for the position (true for none).
    bool hasCommonColor(DataTypes::BackgroundPosition position) const;
    // Sets the colour of the position as one undo step (the body of the three button slots).
    void applyColor(DataTypes::BackgroundPosition position, const QColor &color);

    bool isProjectMode() const { return mProjectMode; }
    // The edited sheets that still exist.
    QList<Sheet *> sheets() const;

    // ---- the controls (tests)
    NonHideAbleSideBarContainerWidget *section() const { return mSection; }
    ColorPicker *leftColorButton() const { return mLeftColorButton; }
    ColorPicker *rightColorButton() const { return mRightColorButton; }
    ColorPicker *fullColorButton() const { return mFullColorButton; }
    QLabel *connectionLabel() const { return mConnectionLabel; }
    FlatImageButton *useStyleButton() const { return mUseStyleButton; }

protected slots:
    void onPropertyDidChange(PropertyObserver *property, PropertyKeyType propertyKey, QVariant oldValue,
                             QVariant newValue) override;

private slots:
    void onFullColorChanged(QColor color);
    void onLeftColorChanged(QColor color);
    void onRightColorChanged(QColor color);
    void onUseProjectDesignStyleClicked();

private:
    NonHideAbleSideBarContainerWidget *mSection = nullptr;
    bool mProjectMode = false;
    QPointer<ProjectDesignStyle> mDesignStyle;
    QList<QPointer<Sheet>> mSheets;
    ColorPicker *mLeftColorButton = nullptr;
    ColorPicker *mRightColorButton = nullptr;
    ColorPicker *mFullColorButton = nullptr;
    QLabel *mConnectionLabel = nullptr;
    FlatImageButton *mUseStyleButton = nullptr;
};
