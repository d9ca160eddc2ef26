// The 35-px bar above the drawing view of every project editor: the way back to the overview,
// "New Project...", the preview toggle, the logo, the page chooser (one entry per sheet of the
// project) and, in the image-effect mode, "Apply Effect" and "Cancel". The bar builds its controls,
// keeps the page chooser in line with the project and the preview button's text; the editor
// page connects the buttons and decides which show.
#pragma once

#include "gui/StyleAbleWidget.h"

#include <QPointer>

class ComboBox;
class DrawingProjectWidget;
class EmptyHelpWidget;
class HighlightArrowButton;
class HighlightButton;
class Project;
class QLabel;
class SecondaryButton;
class Sheet;
class SvgImageButton;
class TransparentWidget;

class TitleBar : public StyleAbleWidget
{
    Q_OBJECT

public:
    static constexpr int kHeight = 35;

    // Takes the host's project (not owned) and builds the bar as the host's child.
    explicit TitleBar(DrawingProjectWidget *host);

    // "Back to Project" and "previewActive" true while active; "Preview Mode", "previewActive"
    // false and the filler hidden otherwise.
    void setPreviewActive(bool active);

    HighlightArrowButton *overviewButton() const { return mOverviewButton; }
    HighlightButton *applyEffectButton() const { return mApplyEffectButton; }
    SecondaryButton *newProjectButton() const { return mNewProjectButton; }
    HighlightButton *previewButton() const { return mPreviewButton; }
    HighlightArrowButton *cancelButton() const { return mCancelButton; }
    SvgImageButton *nextPageButton() const { return mNextPageButton; }
    SvgImageButton *prevPageButton() const { return mPrevPageButton; }
    ComboBox *pageChooser() const { return mPageChooser; }
    EmptyHelpWidget *logo() const { return mLogo; }
    TransparentWidget *filler() const { return mFiller; }
    QLabel *fillerLabel() const { return mFillerLabel; }

signals:
    // The user picked a sheet in the page chooser.
    void sheetChanged(Sheet *sheet);

public slots:
    // The sheet at `index` of the project's sheets; nothing for an index outside them (the
    // list may have changed before the chooser was refilled).
    void onSheetComboBoxChanged(int index);
    // One entry per sheet (its display name, no data), then the current sheet selected.
    void updateSheetComboBoxContent();
    // The current sheet's index in the project's sheets; -1 (no selection) when it is not there.
    void updateSheetComboBoxCurrentIndex();

private:
    HighlightArrowButton *mOverviewButton = nullptr;
    HighlightButton *mApplyEffectButton = nullptr;
    SecondaryButton *mNewProjectButton = nullptr;
    HighlightButton *mPreviewButton = nullptr;
    HighlightArrowButton *mCancelButton = nullptr;
    SvgImageButton *mNextPageButton = nullptr;
    SvgImageButton *mPrevPageButton = nullptr;
    ComboBox *mPageChooser = nullptr;
    QPointer<Project> mProject;
    EmptyHelpWidget *mLogo = nullptr;
    TransparentWidget *mFiller = nullptr;
    QLabel *mFillerLabel = nullptr;
};
