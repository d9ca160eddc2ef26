// The style loader singleton and its default style.
#include "gui/ApplicationStyleLoader.h"

#include "core/UserDefault.h"

namespace {

std::optional<bool> s_currentStyleIsDefault;

} // namespace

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

ApplicationStyle ApplicationStyleLoader::currentStyle() const
{
    ApplicationStyle style;
    style.id = UserDefault::applicationStyle();
    style.isDefault = s_currentStyleIsDefault.value_or(style.id == defaultStyleId());
    return style;
}

void ApplicationStyleLoader::setCurrentStyleIsDefaultForTesting(std::optional<bool> isDefault)
{
    s_currentStyleIsDefault = isDefault;
}

void ApplicationStyleLoader::registerSettingsHook()
{
    UserDefault::setDefaultStyleIdHook([] { return instance()->defaultStyleId(); });
}
