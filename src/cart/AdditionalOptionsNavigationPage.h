// The gift box page of the order wizard: "Next" adds the gift box to the order's render job when
// its box is ticked and moves on to the shared project page while sharing can still be chosen,
// otherwise to the PDF creation page.
#pragma once

#include "cart/OrderOptionNavigationPage.h"

class AdditionalOptionsNavigationPage : public OrderOptionNavigationPage
{
    Q_OBJECT

public:
    AdditionalOptionsNavigationPage(const PdfRenderInfo &info, Project *project, QDialog *cartDialog,
                                    NavigationWidget *navigationWidget, NavigationPage *context = nullptr);

    QString title() const override;

public slots:
    void onNextButtonClicked() override;
};
