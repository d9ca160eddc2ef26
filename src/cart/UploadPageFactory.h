// The upload page shows a web view, so it lives in the web library; the pages that open it (the
// cart view, the order wizard) reach it through this hook, which the web library registers
// (`UploadNavigationPage::registerPageFactory`), and stay usable without the web engine.
#pragma once

#include <functional>

class NavigationPage;
class NavigationWidget;
class WizardNavigationPage;

using UploadPageFactory =
    std::function<WizardNavigationPage *(NavigationWidget *navigationWidget, NavigationPage *context)>;

// An empty function removes the factory.
void setUploadPageFactory(UploadPageFactory factory);
bool hasUploadPageFactory();
// A new upload page from the registered factory; null, with a warning, while none is registered.
WizardNavigationPage *createUploadPage(NavigationWidget *navigationWidget, NavigationPage *context);
