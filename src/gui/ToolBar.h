// The bar at the bottom of every project editor, 62 px high: the zoom slider, save, undo and
// redo at the left; the sheet, box, advent-view and grid buttons and the Expert Mode switch at
// the right; in the image-effect mode the apply-effect button floats over the middle. The bar
// builds and lays out its controls and follows two states of the project (the advent view mode
// and the Expert Mode switch); the editor page connects the controls and decides which show.
// "mCustomHeight" is the height the preview transition animates.
#pragma once

#include "gui/StyleAbleWidget.h"
#include "gui/ToolBarButton.h"
#include "gui/ToolBarMenuButton.h"

class HighlightButton;
class Project;
class ToolBarAutoLayoutButton;
class ZoomSlider;

class ToolBar : public StyleAbleWidget
{
    Q_OBJECT
    Q_PROPERTY(int mCustomHeight READ customHeight WRITE setCustomHeight)

public:
    static constexpr int kHeight = 62;

    explicit ToolBar(QWidget *parent = nullptr);

    int customHeight() const { return height(); }
    void setCustomHeight(int height);

    // Shows the three advent buttons for an advent calendar and checks the one of the project's
    // advent display mode ("isChecked" "yes", the others "no"); hides them for any other product,
    // a project without product and no project.
    void updateAdventButtons(Project *project);
    // Checks the Expert Mode switch while the project's automatic layout is off; no change
    // without project or product.
    void updateExpertModeButton(Project *project);

    ZoomSlider *zoomSlider() const { return mZoomSlider; }
    ToolBarButton *saveButton() const { return mSaveButton; }
    ToolBarButton *undoButton() const { return mUndoButton; }
    ToolBarButton *redoButton() const { return mRedoButton; }
    ToolBarMenuButton *sheetAddButton() const { return mSheetAddButton; }
    ToolBarButton *sheetRemoveButton() const { return mSheetRemoveButton; }
    ToolBarButton *textBoxButton() const { return mTextBoxButton; }
    ToolBarButton *lineBoxButton() const { return mLineBoxButton; }
    ToolBarAutoLayoutButton *expertModeButton() const { return mExpertModeButton; }
    ToolBarButton *imageBoxButton() const { return mImageBoxButton; }
    ToolBarButton *embossingTextButton() const { return mEmbossingTextButton; }
    ToolBarButton *embossingSpineButton() const { return mEmbossingSpineButton; }
    ToolBarMenuButton *magnetModeButton() const { return mMagnetModeButton; }
    ToolBarButton *adventPosterButton() const { return mAdventPosterButton; }
    ToolBarButton *adventNormalButton() const { return mAdventNormalButton; }
    ToolBarButton *adventNumbersButton() const { return mAdventNumbersButton; }
    HighlightButton *applyEffectButton() const { return mApplyEffectButton; }

public slots:
    // Every button of the factory: the new pressed and checked states are drawn at once.
    void onButtonClicked();

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    // A flat tool-bar button without focus, connected to `onButtonClicked`.
    ToolBarButton *makeButton(const QString &caption, const QString &toolTip, const QString &objectName);

    ZoomSlider *mZoomSlider = nullptr;
    ToolBarButton *mSaveButton = nullptr;
    ToolBarButton *mUndoButton = nullptr;
    ToolBarButton *mRedoButton = nullptr;
    ToolBarMenuButton *mSheetAddButton = nullptr;
    ToolBarButton *mSheetRemoveButton = nullptr;
    ToolBarButton *mTextBoxButton = nullptr;
    ToolBarButton *mLineBoxButton = nullptr;
    ToolBarAutoLayoutButton *mExpertModeButton = nullptr;
    ToolBarButton *mImageBoxButton = nullptr;
    ToolBarButton *mEmbossingTextButton = nullptr;
    ToolBarButton *mEmbossingSpineButton = nullptr;
    ToolBarMenuButton *mMagnetModeButton = nullptr;
    ToolBarButton *mAdventPosterButton = nullptr;
    ToolBarButton *mAdventNormalButton = nullptr;
    ToolBarButton *mAdventNumbersButton = nullptr;
    HighlightButton *mApplyEffectButton = nullptr;
};
