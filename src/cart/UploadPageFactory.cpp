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
    if (!factory()) {
        qWarning() << "createUploadPage - no upload page is registered (the web library is not linked)";
        return nullptr;
    }
    return factory()(navigationWidget, context);
}
