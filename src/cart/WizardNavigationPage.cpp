/*
 * Appends the wizard bar to the page's layout and connects its "Next" click to the virtual
 * onNextButtonClicked, so a subclass moves on by overriding it without connecting anything.
 */
#include "cart/WizardNavigationPage.h"

#include "cart/WizardNavigationToolBar.h"
#include "gui/RedShapedProgressButton.h"

#include <QVBoxLayout>

WizardNavigationPage::WizardNavigationPage(NavigationWidget *navigationWidget, NavigationPage *context)
    : NavigationPage(navigationWidget, context), mToolBar(new WizardNavigationToolBar(this))
{
    pageLayout()->addWidget(mToolBar);
    connect(mToolBar->nextButton(), &QAbstractButton::clicked, this,
            &WizardNavigationPage::onNextButtonClicked);
}

void WizardNavigationPage::onNextButtonClicked() {}
