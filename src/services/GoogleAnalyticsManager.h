// The analytics facade that the screens report to. It follows the user's consent; there is no
// analytics client yet, so it only keeps the consent it has taken over.
#pragma once

#include <QObject>

class GoogleAnalyticsManager : public QObject
{
    Q_OBJECT

public:
    // The single instance, created on the first call with the stored consent.
    static GoogleAnalyticsManager *instance();

    // Takes over the stored consent when it differs from the current one.
    void updateConsent();
    bool isEnabled() const { return mEnabled; }

    // Lets the settings store report a changed consent to this facade.
    static void registerSettingsHook();

private:
    GoogleAnalyticsManager();

    bool mEnabled = false;
};
