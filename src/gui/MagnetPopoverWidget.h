// The pop-over of the editor tool bar's grid button: how boxes snap while they are moved and
// resized (grid, snap to all, off: the setting "magnetMode"), and the project's magnetic grid of
// the current sheet: saved style, colour, rows, columns, gap and margins. The grid it edits is
// the one the project uses for its current sheet (the cover grid on covers, else the page grid).
#pragma once

#include "gui/TransparentWidget.h"
#include "model/MagneticGridDefinition.h"

#include <QColor>
#include <QPointer>

class CheckBox;
class ColorPicker;
class FlatImageButton;
class Project;
class QAbstractButton;
class QButtonGroup;
class RadioButton;
class SavedMagneticDefinitionChanger;
class Sheet;
class SpinBox;

class MagnetPopoverWidget : public TransparentWidget
{
    Q_OBJECT

public:
    // The mode buttons' ids in their group.
    enum ModeButton
    {
        GridButton = 1,
        SnapToAllButton = 2,
        OffButton = 3,
    };

    // A pop-up 220 px wide, filled from the project's current sheet and the magnet settings.
    explicit MagnetPopoverWidget(Project *project, QWidget *parent = nullptr);

    // Fills the controls from the grid that the project uses for its current sheet (an empty
    // grid without current sheet); writes nothing.
    void reload();

    // The grid shown.
    MagneticGridDefinition definition() const { return mDefinition; }

    SavedMagneticDefinitionChanger *definitionChanger() const { return mChanger; }
    QButtonGroup *modeGroup() const { return mModeGroup; }
    RadioButton *gridButton() const { return mGridButton; }
    RadioButton *snapToAllButton() const { return mSnapButton; }
    RadioButton *offButton() const { return mOffButton; }
    SpinBox *columnsBox() const { return mColumns; }
    SpinBox *rowsBox() const { return mRows; }
    SpinBox *gapBox() const { return mGap; }
    SpinBox *topBox() const { return mTop; }
    SpinBox *leftBox() const { return mLeft; }
    SpinBox *rightBox() const { return mRight; }
    SpinBox *bottomBox() const { return mBottom; }
    CheckBox *showGridAlwaysBox() const { return mAlwaysOn; }
    CheckBox *useMagnetismBox() const { return mUseMagnetism; }
    FlatImageButton *resetButton() const { return mReset; }
    ColorPicker *colorPicker() const { return mColorPicker; }

    QSize sizeHint() const override;

public slots:
    void onColorChanged(QColor color);
    void onSpinBoxChanged();
    void onMagnetModeChanged(QAbstractButton *button);
    void onCheckboxChecked(bool alwaysOn);
    // Lets the product's grid apply again for the current sheet's kind.
    void onGridResetToDefault();

protected:
    // R switches to the next mode (Grid, Snap to all, off, Grid ...).
    void keyPressEvent(QKeyEvent *event) override;
    // A press inside keeps the pop-over open; one outside closes it.
    void mousePressEvent(QMouseEvent *event) override;

private slots:
    void onSavedDefinitionChanged();

private:
    SpinBox *makeSpinBox(int minimum, int maximum, bool length);
    // The project's current sheet; null without project or sheet.
    Sheet *currentSheet() const;
    // Stores the grid shown for the current sheet and tells the chooser which style matches it.
    void commit();
    // Stores a grid for the current sheet; false (nothing stored) without one.
    bool store(const MagneticGridDefinition &definition);
    // The grid fields, check boxes and "Reset All" work only in the grid mode.
    void applyEnablingRule();

    QPointer<Project> mProject;
    MagneticGridDefinition mDefinition;
    bool mUpdating = false;
    SavedMagneticDefinitionChanger *mChanger = nullptr;
    QButtonGroup *mModeGroup = nullptr;
    RadioButton *mGridButton = nullptr;
    RadioButton *mSnapButton = nullptr;
    RadioButton *mOffButton = nullptr;
    SpinBox *mColumns = nullptr;
    SpinBox *mRows = nullptr;
    SpinBox *mGap = nullptr;
    SpinBox *mTop = nullptr;
    SpinBox *mLeft = nullptr;
    SpinBox *mRight = nullptr;
    SpinBox *mBottom = nullptr;
    CheckBox *mAlwaysOn = nullptr;
    CheckBox *mUseMagnetism = nullptr;
    FlatImageButton *mReset = nullptr;
    ColorPicker *mColorPicker = nullptr;
};
