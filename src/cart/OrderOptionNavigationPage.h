// The common part of the two extra-option pages of the order wizard (gift box, shared project):
// a picture, a headline, a description and one option row above the wizard bar. Each page keeps
// its own copy of the order's render job and hands the next page a copy with its choice added,
// so that going back and changing the choice is never carried over from an earlier visit.
#pragma once

#include "cart/WizardNavigationPage.h"
#include "model/PdfRenderInfo.h"

#include <QPointer>

class CheckBox;
class OrderOptionRow;
class Project;
class QDialog;
class QLabel;
class QVBoxLayout;

class OrderOptionNavigationPage : public WizardNavigationPage
{
    Q_OBJECT

public:
    Project *project() const { return mProject; }
    CheckBox *checkBox() const { return mCheckBox; }
    OrderOptionRow *optionRow() const { return mOptionRow; }
    QLabel *pictureLabel() const { return mPictureLabel; }
    const PdfRenderInfo &renderInfo() const { return mRenderInfo; }

    bool showsBackButton() const override;

protected:
    OrderOptionNavigationPage(const PdfRenderInfo &info, Project *project, QDialog *cartDialog,
                              NavigationWidget *navigationWidget, NavigationPage *context);

    // Builds the page: the picture, the headline, then `descriptions` (word-wrapped), a stretch
    // and the option row, enabled while `selectable`.
    void build(const QString &picturePath, const QString &optionText, const QString &headline,
               const QList<QLabel *> &descriptions, bool selectable);
    // A top-centred label of the page with that object name.
    QLabel *makeLabel(const QString &text, const QString &objectName);

    QPointer<Project> mProject;
    QPointer<QDialog> mCartDialog;
    CheckBox *mCheckBox = nullptr;
    PdfRenderInfo mRenderInfo;

private:
    OrderOptionRow *mOptionRow = nullptr;
    QLabel *mPictureLabel = nullptr;
};
