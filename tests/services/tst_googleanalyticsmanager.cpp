// The analytics facade against the collector stand-in: nothing before the first instance, the
// first instance with consent and its session hits, withdrawing and giving consent again (also
// while the old client is still releasing), the category table, the event value, and the end of
// the session at shut-down, also against a collector that never answers. The functions run in
// order: the first ones see the facade before it exists.
#include "InstallationConfigFixture.h"
#include "LogCapture.h"
#include "StandInHttpServer.h"
#include "TestMain.h"

#include "core/InstallationConfig.h"
#include "core/UserDefault.h"
#include "services/GAnalytics.h"
#include "services/GoogleAnalyticsManager.h"

#include <QElapsedTimer>
#include <QtTest>

using namespace velmora::test;

namespace {

// This value is written into the installation configuration as transferTimeoutMs, and the
// stalled-collector test derives its bounds from it. Changing it moves both together.
constexpr int kTimeoutMs = 800;

// "t/ec/ea/sc" or "t/cd" of a posted hit.
QString summary(const QByteArray &body)
{
    const QString type = formField(body, "t");
    // Screen views carry their name in "cd" and are compared without category or action, so they
    // leave early, as in "screenview/MainApplication".
    if (type == QLatin1String("screenview"))
        return type + '/' + formField(body, "cd");
    QString text = type + '/' + formField(body, "ec") + '/' + formField(body, "ea");
    // formField reports a missing field as the text "<absent>". The session control is appended
    // just when it was posted, so a session start reads "event/Session/Start/start" and an
    // ordinary event stays at three parts, "event/App/Start".
    if (formField(body, "sc") != QLatin1String("<absent>"))
        text += '/' + formField(body, "sc");
    return text;
}

} // namespace

// The facade is one process-wide instance, so state left by one function is the starting point of
// the next. Qt Test runs the private slots in the order they are declared here; moving a
// declaration changes what the later functions find.
class TestGoogleAnalyticsManager : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();

    void shutdownBeforeAnyInstanceCreatesNothing();
    void firstInstanceWithConsentStartsTheSession();
    void withdrawingConsentEndsAndReleasesTheClient();
    void withoutConsentNothingIsSent();
    void consentAgainStartsANewSession();
    void consentAgainWhileReleasing();
    void categories_data();
    void categories();
    void eventValue();
    void shutdownPostsTheEndSynchronously();
    void shutdownAgainstAStalledCollector();

private:
    void useEndpoint(const QUrl &endpoint);
    QStringList summaries() const;
    void setConsent(bool allowed);

    StandInHttpServer mServer;
};

// Replaces the installation configuration with one that names the given collector. It has to run
// before the client that should post there is created, which is why both callers set the endpoint
// first and let the client come later.
void TestGoogleAnalyticsManager::useEndpoint(const QUrl &endpoint)
{
    QVERIFY(!useInstallationConfig(
                 "[hosts]\nanalyticsEndpoint = " + endpoint.toEncoded() +
                 "\n[credentials]\nanalyticsTrackingId = UA-777-1\n[network]\ntransferTimeoutMs = " +
                 QByteArray::number(kTimeoutMs))
                 .isEmpty());
}

// Turns the recorded requests into short texts in the order of the record, so one list comparison
// checks the number, the content and the sequence of the hits.
QStringList TestGoogleAnalyticsManager::summaries() const
{
    QStringList found;
    for (const StandInHttpServer::RecordedRequest &request : mServer.requests())
        found << summary(request.body);
    return found;
}

void TestGoogleAnalyticsManager::setConsent(bool allowed)
{
    UserDefault::setGoogleAnalyticsAllowed(allowed);
}

void TestGoogleAnalyticsManager::initTestCase()
{
    // The server must be listening before its URL goes into the configuration.
    QVERIFY(mServer.start());
    mServer.setResponse(QStringLiteral("/collect"), 200, "GIF89a");
    useEndpoint(mServer.url(QStringLiteral("/collect")));
    // until the facade's first test the settings store reports consent to nobody
    UserDefault::setConsentChangedHook({});
}

void TestGoogleAnalyticsManager::init()
{
    // Counts start from zero in each function. A hit still under way from the function before
    // would be counted here, so functions that leave a client posting end by waiting until
    // isSending() is false.
    mServer.clearRequests();
}

void TestGoogleAnalyticsManager::shutdownBeforeAnyInstanceCreatesNothing()
{
    // Consent is given first, so the missing hits below can be put down to the missing instance
    // and not to missing consent.
    setConsent(true);
    QVERIFY(!GoogleAnalyticsManager::hasInstance());
    GoogleAnalyticsManager::endSessionAtShutdown();
    QVERIFY(!GoogleAnalyticsManager::hasInstance());
    // An absence can be checked only after some time has passed, since a wrongly sent hit would
    // arrive later.
    QTest::qWait(300);
    QCOMPARE(mServer.requests().size(), 0);
}

void TestGoogleAnalyticsManager::firstInstanceWithConsentStartsTheSession()
{
    // This call creates the facade. Consent was already stored by the function before, so the
    // session starts without a consent change being reported.
    GoogleAnalyticsManager *manager = GoogleAnalyticsManager::instance();
    manager->sendEvent(AnalyticsCategory::App, QStringLiteral("Start"), QStringLiteral("6.0.3"));
    // Three hits come from one sendEvent: the two that open the session are posted ahead of it.
    QTRY_COMPARE_WITH_TIMEOUT(mServer.requests().size(), 3, 5000);
    QCOMPARE(summaries(),
             (QStringList{"event/Session/Start/start", "screenview/MainApplication", "event/App/Start"}));
    const QString userId = UserDefault::googleAnalyticsUUID();
    for (const StandInHttpServer::RecordedRequest &request : mServer.requests()) {
        QCOMPARE(formField(request.body, "uid"), userId);
        QCOMPARE(formField(request.body, "tid"), QStringLiteral("UA-777-1"));
    }
    QCOMPARE(formField(mServer.requests().at(2).body, "el"), QStringLiteral("6.0.3"));
    QCOMPARE(UserDefault::gAnalyticsUserId(), userId);
    // initTestCase emptied the consent hook. From here on setConsent reaches the facade, and the
    // functions below depend on that.
    GoogleAnalyticsManager::registerSettingsHook();
}

void TestGoogleAnalyticsManager::withdrawingConsentEndsAndReleasesTheClient()
{
    GoogleAnalyticsManager *manager = GoogleAnalyticsManager::instance();
    // The QPointer turns null when the client is destroyed, which makes the release observable
    // without touching a deleted object.
    QPointer<GAnalytics> client = manager->analytics();
    QVERIFY(client);
    // Consent is withdrawn from an idle client, so the end of the session is the one hit expected
    // afterwards.
    QTRY_VERIFY(!client->isSending());
    setConsent(false);
    // The facade counts as disabled at once, while the client lives on until its last hit is
    // through.
    QVERIFY(!manager->isEnabled());
    QTRY_VERIFY(client.isNull());
    QCOMPARE(summaries(), QStringList{"event/Session/End/end"});
    QCOMPARE(manager->analytics(), nullptr);
}

void TestGoogleAnalyticsManager::withoutConsentNothingIsSent()
{
    GoogleAnalyticsManager *manager = GoogleAnalyticsManager::instance();
    int sunk = 0;
    // The sink refers to a local counter, so it has to be removed before this function returns.
    GoogleAnalyticsManager::setEventSinkForTesting(
        [&sunk](AnalyticsCategory, const QString &, const QString &, int) { ++sunk; });
    LogCapture log;
    manager->sendScreenView(QStringLiteral("Home"));
    manager->sendEvent(AnalyticsCategory::Project, QStringLiteral("Open"));
    GoogleAnalyticsManager::setEventSinkForTesting({});
    // The screen name is still logged without consent; what must not happen is an event reaching
    // the sink or a hit reaching the server.
    QVERIFY(log.texts().contains(QStringLiteral("screenname: Home")));
    QCOMPARE(sunk, 0);
    QCOMPARE(manager->analytics(), nullptr);
    QTest::qWait(1100);
    QCOMPARE(mServer.requests().size(), 0);
}

void TestGoogleAnalyticsManager::consentAgainStartsANewSession()
{
    GoogleAnalyticsManager *manager = GoogleAnalyticsManager::instance();
    setConsent(true);
    // The new client exists as soon as setConsent returns, without a turn of the event loop.
    QVERIFY(manager->analytics());
    QList<QString> sunk;
    GoogleAnalyticsManager::setEventSinkForTesting(
        [&sunk](AnalyticsCategory, const QString &action, const QString &, int) { sunk << action; });
    manager->sendEvent(AnalyticsCategory::Cart, QStringLiteral("Submit"));
    GoogleAnalyticsManager::setEventSinkForTesting({});
    QCOMPARE(sunk, QList<QString>{"Submit"});
    QTRY_COMPARE_WITH_TIMEOUT(mServer.requests().size(), 3, 5000);
    QCOMPARE(summaries(),
             (QStringList{"event/Session/Start/start", "screenview/MainApplication", "event/Cart/Submit"}));
    // the new client finds the user id the first one stored
    for (const StandInHttpServer::RecordedRequest &request : mServer.requests())
        QCOMPARE(formField(request.body, "uid"), UserDefault::googleAnalyticsUUID());
    // Lets the client become idle, so that no answer is outstanding when the next function changes
    // the response and the consent.
    QTRY_VERIFY(!manager->analytics()->isSending());
}

void TestGoogleAnalyticsManager::consentAgainWhileReleasing()
{
    GoogleAnalyticsManager *manager = GoogleAnalyticsManager::instance();
    StandInHttpServer::Response slow;
    slow.body = "GIF89a";
    // The delay keeps the end hit unanswered for 400 ms, long enough for consent to come back
    // while the old client is still releasing.
    slow.delayMs = 400;
    mServer.setResponse(QStringLiteral("/collect"), slow);
    QPointer<GAnalytics> releasing = manager->analytics();
    QVERIFY(releasing);
    setConsent(false);
    setConsent(true); // the end of the session is still in flight
    // Giving consent again does not replace a client that is being released; the facade still
    // hands out the same object.
    QCOMPARE(manager->analytics(), releasing.data());
    manager->sendEvent(AnalyticsCategory::Cart, QStringLiteral("UploadFinished"));
    QTRY_VERIFY_WITH_TIMEOUT(releasing.isNull(), 5000);
    // The event sent during the release goes out through the old client, after the end of the
    // session, and no new session is started for it.
    QCOMPARE(summaries(), (QStringList{"event/Session/End/end", "event/Cart/UploadFinished"}));
    mServer.setResponse(QStringLiteral("/collect"), 200, "GIF89a");

    // until the consent changes again, hits are dropped
    QVERIFY(manager->isEnabled());
    // Enabled and without a client is a real state: consent is on, but the old client is gone and
    // nothing has created another.
    QCOMPARE(manager->analytics(), nullptr);
    manager->sendEvent(AnalyticsCategory::Cart, QStringLiteral("Dropped"));
    manager->sendScreenView(QStringLiteral("Dropped"));
    QTest::qWait(1100);
    QCOMPARE(mServer.requests().size(), 2);

    setConsent(false);
    setConsent(true);
    QVERIFY(manager->analytics());
    QTRY_COMPARE_WITH_TIMEOUT(mServer.requests().size(), 4, 5000);
    // The first two entries belong to the released client. Skipping them leaves the new session's
    // start and screen view, 2 + 2 = 4 hits in total.
    QCOMPARE(summaries().mid(2), (QStringList{"event/Session/Start/start", "screenview/MainApplication"}));
    QTRY_VERIFY(!manager->analytics()->isSending());
}

void TestGoogleAnalyticsManager::categories_data()
{
    // The column is an int because two rows, 10 and -1, lie outside the enumeration's table.
    QTest::addColumn<int>("value");
    QTest::addColumn<QString>("name");
    // The position in this list is the numeric value of the category: 0 is "App", 9 is "Effect".
    // Reordering either side breaks the rows.
    const QStringList names = {"App",    "Project",    "Image",    "Cart",    "Text",
                               "Wizard", "Detailview", "Overview", "SideBar", "Effect"};
    for (int i = 0; i < names.size(); ++i)
        QTest::addRow("%d", i) << i << names.at(i);
    QTest::newRow("10") << 10 << "Uncategorized";
    QTest::newRow("-1") << -1 << "Uncategorized";
}

void TestGoogleAnalyticsManager::categories()
{
    QFETCH(int, value);
    QTEST(GoogleAnalyticsManager::categoryName(static_cast<AnalyticsCategory>(value)), "name");
}

void TestGoogleAnalyticsManager::eventValue()
{
    GoogleAnalyticsManager *manager = GoogleAnalyticsManager::instance();
    manager->sendEvent(AnalyticsCategory::Wizard, QStringLiteral("ChangePageCount"), QStringLiteral("24"),
                       24);
    // A value of -1 means that no value is given and the field is left out, whereas 0 below is a
    // real value and is posted as "0".
    manager->sendEvent(AnalyticsCategory::Cart, QStringLiteral("Submit"), QString(), -1);
    manager->sendEvent(AnalyticsCategory::Cart, QStringLiteral("Zero"), QString(), 0);
    // a caller's category outside the table
    manager->sendEvent(static_cast<AnalyticsCategory>(10), QStringLiteral("Outside"));
    QTRY_COMPARE_WITH_TIMEOUT(mServer.requests().size(), 4, 5000);
    QCOMPARE(formField(mServer.requests().at(3).body, "ec"), QStringLiteral("Uncategorized"));
    QCOMPARE(formField(mServer.requests().at(0).body, "ev"), QStringLiteral("24"));
    QCOMPARE(formField(mServer.requests().at(1).body, "ev"), QStringLiteral("<absent>"));
    QCOMPARE(formField(mServer.requests().at(2).body, "ev"), QStringLiteral("0"));
    QTRY_VERIFY(!manager->analytics()->isSending());
}

void TestGoogleAnalyticsManager::shutdownPostsTheEndSynchronously()
{
    GoogleAnalyticsManager *manager = GoogleAnalyticsManager::instance();
    QVERIFY(manager->analytics());
    // The client must be idle, or an earlier hit could be mixed up with the end that is checked
    // below.
    QVERIFY(!manager->analytics()->isSending());
    GoogleAnalyticsManager::endSessionAtShutdown();
    // There is no waiting between the call and this check: the hit must have reached the server by
    // the time endSessionAtShutdown returns.
    QCOMPARE(summaries(), QStringList{"event/Session/End/end"});
}

void TestGoogleAnalyticsManager::shutdownAgainstAStalledCollector()
{
    GoogleAnalyticsManager *manager = GoogleAnalyticsManager::instance();
    // the client that posted the synchronous end is released once consent is withdrawn; the
    // next consent makes a client that posts to a collector that never answers
    QPointer<GAnalytics> old = manager->analytics();
    setConsent(false);
    QTRY_VERIFY_WITH_TIMEOUT(old.isNull(), 5000);
    StalledTcpServer stalled;
    QVERIFY(stalled.start());
    useEndpoint(stalled.url(QStringLiteral("/collect")));
    // The hook creates the new client during this call, after the endpoint was switched, so it
    // posts to the stalled server.
    setConsent(true);
    QVERIFY(manager->analytics());
    QElapsedTimer timer;
    timer.start();
    GoogleAnalyticsManager::endSessionAtShutdown();
    // With a time-out of 800 ms the call has to take from 700 ms to just under 3300 ms. The lower
    // bound shows that it waits for an answer, the upper one that the transfer time-out ends the
    // wait.
    QVERIFY2(timer.elapsed() >= kTimeoutMs - 100 && timer.elapsed() < kTimeoutMs + 2500,
             qPrintable(QString::number(timer.elapsed())));
}

VELMORA_TEST_MAIN(TestGoogleAnalyticsManager)
#include "tst_googleanalyticsmanager.moc"
