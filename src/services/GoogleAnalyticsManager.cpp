// The analytics facade: its instance, the consent it follows and its client's lifetime.
#include "services/GoogleAnalyticsManager.h"

#include "core/InstallationConfig.h"
#include "core/UserDefault.h"
#include "services/GAnalytics.h"

#include <QDebug>
#include <QVariant>

namespace {

// Holds the sink as a function-local static, so it is built on first use, and returns it by
// reference so that setEventSinkForTesting can replace it in place.
GoogleAnalyticsManager::EventSink &eventSink()
{
    static GoogleAnalyticsManager::EventSink sink;
    return sink;
}

GoogleAnalyticsManager *g_instance = nullptr;

} // namespace

GoogleAnalyticsManager *GoogleAnalyticsManager::instance()
{
    // g_instance is assigned only after the constructor has returned, so nothing that runs during
    // construction may call instance() again. The check takes no lock, so the first call belongs
    // on the GUI thread, where the client lives.
    if (!g_instance)
        g_instance = new GoogleAnalyticsManager();
    return g_instance;
}

bool GoogleAnalyticsManager::hasInstance()
{
    return g_instance != nullptr;
}

GoogleAnalyticsManager::GoogleAnalyticsManager()
    : QObject(nullptr), mEnabled(UserDefault::googleAnalyticsAllowed()),
      mTrackingID(InstallationConfig::instance().analyticsTrackingId())
{
    // createClient reads mTrackingID, which the initializer list has already filled at this point.
    if (mEnabled)
        createClient(true);
}

void GoogleAnalyticsManager::createClient(bool withUserId)
{
    mAnalytics = new GAnalytics(mTrackingID, this);
    // The user id is set before startSession because it applies only to hits made after the call;
    // otherwise the session's start would go out without it.
    if (withUserId)
        mAnalytics->setUserID(UserDefault::googleAnalyticsUUID());
    mAnalytics->startSession();
    mAnalytics->sendAppView(QStringLiteral("MainApplication"));
}

void GoogleAnalyticsManager::updateConsent()
{
    const bool allowed = UserDefault::googleAnalyticsAllowed();
    // A report that repeats the current consent ends here, so it neither restarts the session nor
    // makes a second client.
    if (allowed == mEnabled)
        return;
    // Switched off before the session ends, so sendEvent and sendScreenView refuse new hits
    // although mAnalytics still points to the client being released.
    mEnabled = allowed;
    if (!allowed && mAnalytics) {
        // The client ends its session and goes once its last post has been answered (or failed).
        GAnalytics *releasing = mAnalytics;
        releasing->endSession(false);
        connect(releasing, &GAnalytics::isSendingChanged, this, [this, releasing](bool sending) {
            if (sending)
                return;
            releasing->deleteLater();
            // deleteLater destroys the client only later, so the pointer is cleared by hand; the
            // comparison leaves any other client in place.
            if (mAnalytics == releasing)
                mAnalytics = nullptr;
        });
        return;
    }
    // A client that is still being released takes the new hits instead of a new one.
    if (allowed && !mAnalytics)
        createClient(false);
}

void GoogleAnalyticsManager::registerSettingsHook()
{
    // If the hook is what creates the instance, its constructor has already read the new consent
    // and updateConsent then finds no difference.
    UserDefault::setConsentChangedHook([] { instance()->updateConsent(); });
}

void GoogleAnalyticsManager::sendEvent(AnalyticsCategory category, const QString &action,
                                       const QString &label, int value)
{
    if (!mEnabled || !mAnalytics)
        return;
    // Zero is a real value and is sent as 0; -1 becomes an invalid QVariant and sends none. The
    // sink below still receives the raw -1.
    mAnalytics->sendEvent(categoryName(category), action, label, value < 0 ? QVariant() : QVariant(value));
    if (const EventSink &sink = eventSink())
        sink(category, action, label, value);
}

void GoogleAnalyticsManager::sendScreenView(const QString &screenName)
{
    qInfo().noquote() << QStringLiteral("screenname: ") + screenName;
    if (mEnabled && mAnalytics)
        mAnalytics->sendScreenView(screenName);
}

void GoogleAnalyticsManager::endSession()
{
    // Tests the client and not mEnabled, so a client still being released is covered too. The call
    // blocks until the collector has answered.
    if (mAnalytics)
        mAnalytics->endSession(true);
}

void GoogleAnalyticsManager::endSessionAtShutdown()
{
    if (g_instance)
        g_instance->endSession();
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
    // Reached only by a number cast to the enum, such as 10. The switch has no default label,
    // which lets compilers warn about an enumerator without a case.
    return QStringLiteral("Uncategorized");
}

void GoogleAnalyticsManager::setEventSinkForTesting(EventSink sink)
{
    eventSink() = std::move(sink);
}
