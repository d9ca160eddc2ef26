// The analytics facade: its instance and the consent it follows.
#include "services/GoogleAnalyticsManager.h"

#include "core/UserDefault.h"

namespace {

GoogleAnalyticsManager::EventSink &eventSink()
{
    static GoogleAnalyticsManager::EventSink sink;
    return sink;
}

} // namespace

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

void GoogleAnalyticsManager::sendEvent(AnalyticsCategory category, const QString &action,
                                       const QString &label, int value)
{
    if (!mEnabled)
        return;
    if (const EventSink &sink = eventSink())
        sink(category, action, label, value);
}

QString GoogleAnalyticsManager::categoryName(AnalyticsCategory category)
{
    switch (category) {
    case AnalyticsCategory::App:
        return QStringLiteral("App");
    case AnalyticsCategory::Project:
        return QStringLiteral("Project");
    case AnalyticsCategory::Image:
        return QStringLiteral("Image");
    case AnalyticsCategory::Cart:
        return QStringLiteral("Cart");
    case AnalyticsCategory::Text:
        return QStringLiteral("Text");
    case AnalyticsCategory::Wizard:
        return QStringLiteral("Wizard");
    case AnalyticsCategory::Detailview:
        return QStringLiteral("Detailview");
    case AnalyticsCategory::Overview:
        return QStringLiteral("Overview");
    case AnalyticsCategory::SideBar:
        return QStringLiteral("SideBar");
    case AnalyticsCategory::Effect:
        return QStringLiteral("Effect");
    }
    return QStringLiteral("Uncategorized");
}

void GoogleAnalyticsManager::setEventSinkForTesting(EventSink sink)
{
    eventSink() = std::move(sink);
}
