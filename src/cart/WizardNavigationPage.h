// The base of every order page and of the photo export pages: a navigation page with the wizard
// bar at the bottom of its layout. Pages insert their content at index 0 of the page layout, above
// the bar, and move on in onNextButtonClicked, which the bar's "Next" button calls.
#pragma once

#include "gui/NavigationPage.h"
#include "gui/NavigationWidget.h"

class WizardNavigationToolBar;

class WizardNavigationPage : public NavigationPage
{
    Q_OBJECT

public:
    // `navigationWidget` owns the page; `context` is the page that created this one.
    explicit WizardNavigationPage(NavigationWidget *navigationWidget, NavigationPage *context = nullptr);

    WizardNavigationToolBar *toolBar() const { return mToolBar; }

public slots:
    // The step of this page; the base does nothing.
    void onNextButtonClicked() override;

private:
    WizardNavigationToolBar *mToolBar = nullptr;
};
