#include "cart/UploadPageFactory.h"

#include <QDebug>

namespace {

UploadPageFactory &factory()
{
    static UploadPageFactory registered;
    return registered;
}

} // namespace

void setUploadPageFactory(UploadPageFactory newFactory)
{
    factory() = std::move(newFactory);
}

bool hasUploadPageFactory()
{
    return bool(factory());
}

WizardNavigationPage *createUploadPage(NavigationWidget *navigationWidget, NavigationPage *context)
{
    // A copy runs: the factory may put another in its place while it runs.
    const UploadPageFactory registered = factory();
    if (!registered) {
        qWarning() << "createUploadPage - no upload page is registered (the web library is not linked)";
        return nullptr;
    }
    return registered(navigationWidget, context);
}
