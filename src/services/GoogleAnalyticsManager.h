// The analytics facade that the screens report to. It follows the user's consent: an analytics
// client (services/GAnalytics.h) exists exactly while the consent is on, with a session that
// starts when the client is made and ends when the consent is withdrawn or the program shuts
// down. A client whose consent was withdrawn lives on until its last post is answered.
#pragma once

#include "services/GAnalytics.h"

#include <QObject>
#include <QPointer>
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
    // Whether the instance exists (it is never created by this call).
    static bool hasInstance();

    // Brings the client in line with the stored consent when it differs from the current one.
    void updateConsent();
    bool isEnabled() const { return mEnabled; }

    // One event, while the user agrees to analytics; a negative value stands for none.
    void sendEvent(AnalyticsCategory category, const QString &action, const QString &label = QString(),
                   int value = -1);
    // Always logs "screenname: " and the name; sends the screen view while the user agrees.
    void sendScreenView(const QString &screenName);
    // Posts the end of the session synchronously, when a client exists.
    void endSession();
    // `endSession` on the instance when it exists; it never creates one.
    static void endSessionAtShutdown();
    // "App", "Project", ...; "Uncategorized" for a value outside the table.
    static QString categoryName(AnalyticsCategory category);

    // The client, also while it is being released; null while there is none.
    GAnalytics *analytics() const { return mAnalytics; }

    // Receives every event handed to the client (tests); an empty function removes it.
    using EventSink = std::function<void(AnalyticsCategory category, const QString &action,
                                         const QString &label, int value)>;
    static void setEventSinkForTesting(EventSink sink);

    // Lets the settings store report a changed consent to this facade.
    static void registerSettingsHook();

private:
    GoogleAnalyticsManager();
    // A client with a started session and the screen view "MainApplication".
    void createClient(bool withUserId);

    bool mEnabled = false;
    QPointer<GAnalytics> mAnalytics;
    QString mTrackingID;
};
