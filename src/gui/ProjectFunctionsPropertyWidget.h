// The "Project Functions" panel of the Details side bar, shown whenever no item is selected: the
// project summary (`ProjectInformationWidget`) and the project-wide actions: open the product
// options, create a preview PDF, export the images, change the format or the orientation, and
// apply the layout of the one selected page to every page of its kind. The product and the
// selected page decide which buttons show.
#pragma once

#include "gui/PropertyWidget.h"

class FlatImageButton;
class ProjectInformationWidget;
class QLabel;
class SvgImageButton;

class ProjectFunctionsPropertyWidget : public PropertyWidget
{
    Q_OBJECT

public:
    explicit ProjectFunctionsPropertyWidget(QWidget *parent = nullptr);
    ~ProjectFunctionsPropertyWidget() override;

    void setSelectionState(const EditorSelectionState &state) override;
    void updateFromSelection(const EditorSelectionState &state) override;
    void connectSignals() override;

    SideBarContainerWidget *section() const { return mSection; }
    ProjectInformationWidget *informationWidget() const { return mInformation; }
    SvgImageButton *productOptionsButton() const { return mProductOptionsButton; }
    FlatImageButton *previewPdfButton() const { return mPreviewPdfButton; }
    FlatImageButton *exportImagesButton() const { return mExportImagesButton; }
    FlatImageButton *formatChangeButton() const { return mFormatChangeButton; }
    FlatImageButton *orientationChangeButton() const { return mOrientationChangeButton; }
    QLabel *applyLayoutLabel() const { return mApplyLayoutLabel; }
    FlatImageButton *doublePagesButton() const { return mDoublePagesButton; }
    FlatImageButton *leftPagesButton() const { return mLeftPagesButton; }
    FlatImageButton *rightPagesButton() const { return mRightPagesButton; }

private slots:
    // Ends text editing, then switches the project to the other orientation the product offers
    // (landscape for portrait, portrait for anything else) as one background undo step.
    void startOrientationChange();

private:
    void onProductOptionsClicked();
    void onApplyLayoutClicked(int position);

    SideBarContainerWidget *mSection = nullptr;
    ProjectInformationWidget *mInformation = nullptr;
    SvgImageButton *mProductOptionsButton = nullptr;
    FlatImageButton *mPreviewPdfButton = nullptr;
    FlatImageButton *mExportImagesButton = nullptr;
    FlatImageButton *mFormatChangeButton = nullptr;
    FlatImageButton *mOrientationChangeButton = nullptr;
    QLabel *mApplyLayoutLabel = nullptr;
    FlatImageButton *mDoublePagesButton = nullptr;
    FlatImageButton *mLeftPagesButton = nullptr;
    FlatImageButton *mRightPagesButton = nullptr;
    bool mButtonsConnected = false;
};
