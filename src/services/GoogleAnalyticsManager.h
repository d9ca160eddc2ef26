// The analytics facade that the screens report to. It follows the user's consent; there is no
// analytics client yet, so events go to the sink set for tests and nowhere else.
#pragma once

#include <QObject>
#include <QString>

#include <functional>

// The category of an analytics event.
enum class AnalyticsCategory
{
    App = 0,
    Project = 1,
    Image = 2,
    Cart = 3,
    Text = 4,
    Wizard = 5,
    Detailview = 6,
    Overview = 7,
    SideBar = 8,
    Effect = 9,
};

class GoogleAnalyticsManager : public QObject
{
    Q_OBJECT

public:
    // The single instance, created on the first call with the stored consent.
    static GoogleAnalyticsManager *instance();

    // Takes over the stored consent when it differs from the current one.
    void updateConsent();
    bool isEnabled() const { return mEnabled; }

    // One event, while the user agrees to analytics; a negative value stands for none.
    void sendEvent(AnalyticsCategory category, const QString &action, const QString &label = QString(),
                   int value = -1);
    // "App", "Project", ...; "Uncategorized" for a value outside the table.
    static QString categoryName(AnalyticsCategory category);

    // Receives every event that would be sent (tests); an empty function removes it.
    using EventSink = std::function<void(AnalyticsCategory category, const QString &action,
                                         const QString &label, int value)>;
    static void setEventSinkForTesting(EventSink sink);

    // Lets the settings store report a changed consent to this facade.
    static void registerSettingsHook();

private:
    GoogleAnalyticsManager();

    bool mEnabled = false;
};
