// The analytics facade: its instance and the consent it follows.
#include "services/GoogleAnalyticsManager.h"

#include "core/UserDefault.h"

GoogleAnalyticsManager *GoogleAnalyticsManager::instance()
{
    static GoogleAnalyticsManager *const manager = new GoogleAnalyticsManager();
    return manager;
}

GoogleAnalyticsManager::GoogleAnalyticsManager()
    : QObject(nullptr), mEnabled(UserDefault::googleAnalyticsAllowed())
{
}

void GoogleAnalyticsManager::updateConsent()
{
    const bool allowed = UserDefault::googleAnalyticsAllowed();
    if (allowed == mEnabled)
        return;
    mEnabled = allowed;
}

void GoogleAnalyticsManager::registerSettingsHook()
{
    UserDefault::setConsentChangedHook([] { instance()->updateConsent(); });
}
