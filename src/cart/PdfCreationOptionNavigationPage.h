// The image optimisation page of the order wizard: the customer says whether the shop may
// optimise the images before the order files are made. "Next" asks once more, then hands a new
// order job to the gift box page, the shared project page or the PDF creation page.
#pragma once

#include "cart/WizardNavigationPage.h"

#include <QPointer>

class CheckBox;
class OrderOptionRow;
class Project;
class QDialog;

class PdfCreationOptionNavigationPage : public WizardNavigationPage
{
    Q_OBJECT

public:
    // `showsBackButton` is false when the page is the wizard's first page.
    PdfCreationOptionNavigationPage(Project *project, QDialog *dialog, NavigationWidget *navigationWidget,
                                    NavigationPage *previous, bool showsBackButton);

    CheckBox *checkBox() const { return mCheckBox; }
    OrderOptionRow *optionRow() const { return mOptionRow; }

    QString title() const override;
    bool showsBackButton() const override;

public slots:
    void onNextButtonClicked() override;

private:
    QPointer<Project> mProject;
    QPointer<QDialog> mDialog;
    OrderOptionRow *mOptionRow = nullptr;
    CheckBox *mCheckBox = nullptr;
    bool mShowsBackButton = false;
};
