// The first page of the order wizard when the issue check found anything: every issue under its
// title with an error or a warning icon, one clickable line per affected page. A line closes the
// wizard and shows its page in the editor with the affected items selected. With errors the only
// way on is back to the project; with warnings only, a ticked confirmation box lets "Add to cart"
// lead on to the next step.
#pragma once

#include "cart/WizardNavigationPage.h"
#include "model/ProjectIssues.h"

#include <QPointer>

class CheckBox;
class ListWidget;
class Project;
class QDialog;

class IssueNavigationPage : public WizardNavigationPage
{
    Q_OBJECT

public:
    IssueNavigationPage(const ProjectIssues &projectIssues, QDialog *cartDialog,
                        NavigationWidget *navigationWidget, NavigationPage *context = nullptr);

    const ProjectIssues &projectIssues() const { return mProjectIssues; }
    ListWidget *listWidget() const { return mListWidget; }
    // Both null when the project has errors.
    CheckBox *checkBox() const { return mCheckBox; }
    QWidget *confirmBackground() const { return mConfirmBackground; }

    QString title() const override;
    bool showsBackButton() const override;

public slots:
    void onNextButtonClicked() override;

private slots:
    void onReturnToProjectClicked();
    void onCheckBoxChecked();
    void onIssueClicked(IssueItem issueItem);

private:
    void fillList();

    ProjectIssues mProjectIssues;
    QPointer<Project> mProject;
    QPointer<QDialog> mCartDialog;
    ListWidget *mListWidget = nullptr;
    CheckBox *mCheckBox = nullptr;
    QWidget *mConfirmBackground = nullptr;
};
