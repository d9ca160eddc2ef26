// The first page of the photo export: the folder the photos go to (chosen with the folder
// dialog, which opens by itself once the dialog's loop runs), whether the folder becomes a photo
// source of the document afterwards, and why "Next" is off. "Next" creates a missing folder on
// request and pushes the progress page.
#pragma once

#include "cart/WizardNavigationPage.h"

#include <QPointer>

class CheckBox;
class FlatImageButton;
class QLabel;
class QLineEdit;
class SaveImagesDialog;

class SaveImagesOptionNavigationPage : public WizardNavigationPage
{
    Q_OBJECT

public:
    SaveImagesOptionNavigationPage(SaveImagesDialog *dialog, NavigationWidget *navigationWidget,
                                   NavigationPage *context = nullptr);

    QLineEdit *folderField() const { return mFolderField; }
    FlatImageButton *chooseButton() const { return mChooseButton; }
    CheckBox *sourceCheckBox() const { return mSourceCheckBox; }
    QLabel *statusLabel() const { return mStatusLabel; }

protected slots:
    // Validates the folder, creates a missing one on request and pushes the progress page.
    void onNextButtonClicked() override;

private slots:
    // The folder dialog.
    void onButtonClicked();
    // The status text and the state of "Next" from the folder field.
    void updatePathStatus();

private:
    QPointer<SaveImagesDialog> mDialog;
    QLineEdit *mFolderField = nullptr;
    FlatImageButton *mChooseButton = nullptr;
    CheckBox *mSourceCheckBox = nullptr;
    QLabel *mStatusLabel = nullptr;
};
