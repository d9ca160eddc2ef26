// The shared project page of the order wizard: "Next" marks the order's render job as shared
// when its box is ticked and moves on to the PDF creation page. The description links to the
// link table's "share_project" page when the table names a web address for it.
#pragma once

#include "cart/OrderOptionNavigationPage.h"

class SharedProjectOptionNavigationPage : public OrderOptionNavigationPage
{
    Q_OBJECT

public:
    SharedProjectOptionNavigationPage(const PdfRenderInfo &info, Project *project, QDialog *cartDialog,
                                      NavigationWidget *navigationWidget, NavigationPage *context = nullptr);

    QString title() const override;
    QLabel *descriptionLabel() const { return mDescriptionLabel; }

public slots:
    void onNextButtonClicked() override;

private:
    QLabel *mDescriptionLabel = nullptr;
};
