// The style loader singleton and its default style.
#include "gui/ApplicationStyleLoader.h"

#include "core/UserDefault.h"

ApplicationStyleLoader *ApplicationStyleLoader::instance()
{
    static ApplicationStyleLoader *const loader = new ApplicationStyleLoader();
    return loader;
}

ApplicationStyleLoader::ApplicationStyleLoader() : QObject(nullptr) {}

int ApplicationStyleLoader::defaultStyleId() const
{
    return 0;
}

void ApplicationStyleLoader::registerSettingsHook()
{
    UserDefault::setDefaultStyleIdHook([] { return instance()->defaultStyleId(); });
}
