// The photo picker client against the loopback stand-in of the picker service: the renewal at
// construction, the session answers and their signals, resuming and clearing sessions, the
// media-item pages and their records, the token renewal with its refusals and failures, and the
// calls from pool threads. The functions run in order: the first one creates the client.
#include "GoogleStandInServer.h"
#include "InstallationConfigFixture.h"
#include "LogCapture.h"
#include "SignalRecorder.h"
#include "TestMain.h"

#include "core/InstallationConfig.h"
#include "core/UserDefault.h"
#include "services/AlbumRefreshManager.h"
#include "services/GooglePhotosPickerManager.h"

#include <QElapsedTimer>
#include <QJsonArray>
#include <QJsonDocument>
#include <QThread>
#include <QTimer>
#include <QtTest>

using namespace velmora::test;
using Response = StandInHttpServer::Response;
// Response is used as a column type in the data tables, and Qt Test keeps such values by their
// meta type. The declaration has to stand at global scope, ahead of the first use.
Q_DECLARE_METATYPE(Response)

namespace {

constexpr int kTimeoutMs = 2000;

// Seconds, not milliseconds, because the stored token expiry is compared with this value directly.
qint64 now()
{
    return QDateTime::currentSecsSinceEpoch();
}

QString sessionPath(const QString &id)
{
    return QStringLiteral("/v1/sessions/") + id;
}

// Builds one item as the service lists it. The entries of `extra` land inside "mediaFile", and the
// MIME type is inserted last, so the parameter wins over an entry of the same name. The creation
// time is fixed, and mediaPageRecords checks it down to its 250 milliseconds.
QJsonObject mediaItem(const QString &id, const QString &mimeType, const QJsonObject &extra)
{
    QJsonObject mediaFile = extra;
    mediaFile.insert(QStringLiteral("mimeType"), mimeType);
    return QJsonObject{{QStringLiteral("id"), id},
                       {QStringLiteral("createTime"), QStringLiteral("2024-05-06T07:08:09.250Z")},
                       {QStringLiteral("type"), QStringLiteral("PHOTO")},
                       {QStringLiteral("mediaFile"), mediaFile}};
}

// Runs `work` on a thread of its own while the GUI thread's loop (and the stand-in) goes on.
template <typename Work> void runOnWorker(Work work)
{
    QThread *thread = QThread::create(work);
    thread->start();
    QVERIFY(QTest::qWaitFor([thread] { return thread->isFinished(); }, 10000));
    // QThread::create leaves the ownership with the caller, and a thread object may be deleted
    // only after it has finished.
    delete thread;
}

} // namespace

// One client instance serves the whole run. Qt Test calls the slots in declaration order, which
// differs in places from the order of the definitions below, and runs init and cleanup around
// every data row, so a row starts without the session or canned answers of the one before.
class TestGooglePhotosPickerManager : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();

    void constructionRenewsExpiredTokenInBackground();

    void createdSessionIsAnnouncedOnceAndPolled();
    void slowCreationStaysOneSession_data();
    void slowCreationStaysOneSession();
    void sessionCreatedAfterSignOutIsDropped();
    void storedSessionIsResumedWithGet();
    void pickedSessionIsReadyAgainWithoutAnnouncement();
    void pollAnswers_data();
    void pollAnswers();
    void clearSessionEmptiesStoreBeforeTheServerAnswers_data();
    void clearSessionEmptiesStoreBeforeTheServerAnswers();

    void mediaPageQuery_data();
    void mediaPageQuery();
    void mediaPageRecords();
    void mediaPageBadItems();
    void mediaPageResults_data();
    void mediaPageResults();

    void expiringTokenIsRenewedFirst();
    void renewalWithoutExpiryStoresPast();
    void refusedRenewalInvalidates();
    void renewalWithoutAnswerKeepsSignIn_data();
    void renewalWithoutAnswerKeepsSignIn();
    void badRenewalAnswers_data();
    void badRenewalAnswers();
    void renewalAnsweredAfterSignInChanged_data();
    void renewalAnsweredAfterSignInChanged();
    void signOutAndSetTokens();

    void poolThreadsUseBlockingRequestsOnly();

private:
    void useServer(const QByteArray &extraLines = QByteArray());
    void storeTokens(const QString &access, const QString &refresh, qint64 expiresAt);
    void storeSession(const QJsonObject &session);
    QStringList recordAll(SignalRecorder &recorder);

    GoogleStandInServer mServer;
    // Filled by the observer set in initTestCase; shows which album groups the client asked to
    // clear when a sign-in ended.
    QList<int> mClearedGroups;
};

void TestGooglePhotosPickerManager::initTestCase()
{
    QVERIFY(mServer.start());
    useServer();
    // The observer stays installed for the whole run and writes into a member, which init empties
    // before each function.
    AlbumRefreshManager::setClearGroupObserverForTesting([this](int group) { mClearedGroups << group; });
}

void TestGooglePhotosPickerManager::useServer(const QByteArray &extraLines)
{
    QVERIFY(!useInstallationConfig(mServer.installationLines() + "[network]\ntransferTimeoutMs = " +
                                   QByteArray::number(kTimeoutMs) + "\n" + extraLines)
                 .isEmpty());
}

void TestGooglePhotosPickerManager::init()
{
    mServer.clearRequests();
    mClearedGroups.clear();
}

void TestGooglePhotosPickerManager::cleanup()
{
    // A timer left running would poll during the next function and add requests to its counts.
    GooglePhotosPickerManager::instance()->stopPolling();
    // Delivers events that are already queued while the answers of this function are still in
    // place.
    QCoreApplication::processEvents();
    for (const QString &path : {QStringLiteral("/v1/sessions"), QStringLiteral("/v1/mediaItems"),
                                QStringLiteral("/oauth2/v4/token"), sessionPath("S1"), sessionPath("S2")})
        mServer.removeResponse(path);
    // An empty object means that there is no session. Without this reset startPicking would resume
    // the old session instead of creating one.
    UserDefault::setGooglePhotosPickerSession(QJsonObject());
    // Restores the plain configuration after a row that redirected the renewal host.
    useServer();
}

// Writes straight to the settings store and bypasses the client's setTokens, so preparing a test
// goes round the client's own sign-in steps. The expiry is in seconds since the epoch.
void TestGooglePhotosPickerManager::storeTokens(const QString &access, const QString &refresh,
                                                qint64 expiresAt)
{
    UserDefault::setGoogleAuthTokens(access, refresh, expiresAt);
}

void TestGooglePhotosPickerManager::storeSession(const QJsonObject &session)
{
    UserDefault::setGooglePhotosPickerSession(session);
}

// Feeds all six signals into one recorder. That gives a single sequence across different signals,
// so tests can check that authenticatedChanged comes before notAuthenticated, which separate spies
// could not show.
QStringList TestGooglePhotosPickerManager::recordAll(SignalRecorder &recorder)
{
    GooglePhotosPickerManager *client = GooglePhotosPickerManager::instance();
    recorder.record("authenticatedChanged", client, &GooglePhotosPickerManager::authenticatedChanged);
    recorder.record("waitPickerUrlTimedOut", client, &GooglePhotosPickerManager::waitPickerUrlTimedOut);
    recorder.record("pickerUriAvailable", client, &GooglePhotosPickerManager::pickerUriAvailable);
    recorder.record("mediaItemsReady", client, &GooglePhotosPickerManager::mediaItemsReady);
    recorder.record("notAuthenticated", client, &GooglePhotosPickerManager::notAuthenticated);
    recorder.record("errorOccurred", client, &GooglePhotosPickerManager::errorOccurred);
    return recorder.names();
}

// ---- construction

void TestGooglePhotosPickerManager::constructionRenewsExpiredTokenInBackground()
{
    // The expired token must be in the store before the first call of instance(), because the
    // constructor decides from it whether to renew.
    storeTokens("expired-token", "refresh-1", now() - 100);
    Response renewed = GoogleStandInServer::json({{"access_token", "renewed-token"}, {"expires_in", 3600}});
    // The answer takes 400 ms while the construction is allowed less than 300 ms, so a constructor
    // that waited for the renewal would fail the check.
    renewed.delayMs = 400;
    mServer.setResponse(GoogleStandInServer::RenewalPath, renewed);

    QElapsedTimer clock;
    clock.start();
    GooglePhotosPickerManager *client = GooglePhotosPickerManager::instance();
    // the renewal runs on a thread of its own: creating the client does not wait for the answer
    QVERIFY2(clock.elapsed() < 300, qPrintable(QString::number(clock.elapsed())));
    // The renewal runs elsewhere, but the client itself must belong to the GUI thread, as its
    // timer and queued calls do.
    QCOMPARE(client->thread(), QCoreApplication::instance()->thread());
    QVERIFY(QTest::qWaitFor([client] { return client->accessToken() == "renewed-token"; }, 5000));
    QCOMPARE(int(mServer.requestsFor(GoogleStandInServer::RenewalPath).size()), 1);
    // The expiry is the moment of the answer plus expires_in. Two seconds of tolerance cover the
    // time that passes between storing and checking.
    QVERIFY(qAbs(UserDefault::googleAuthTokenExpiresAt() - (now() + 3600)) <= 2);
    // The renewal answer carries no refresh token, and a missing one must not overwrite the stored
    // one.
    QCOMPARE(UserDefault::googleAuthRefreshToken(), QString("refresh-1")); // kept

    const QTimer &timer = client->pollTimer();
    // Renewing a token does not begin a picking run, so polling is still off.
    QVERIFY(!timer.isActive());
    QVERIFY(!timer.isSingleShot());
}

// ---- sessions

void TestGooglePhotosPickerManager::createdSessionIsAnnouncedOnceAndPolled()
{
    // With an hour left the token needs no renewal, and the first request seen is the one for the
    // session.
    storeTokens("token-a", "refresh-a", now() + 3600);
    GooglePhotosPickerManager *client = GooglePhotosPickerManager::instance();
    const QJsonObject created =
        GoogleStandInServer::session("S1", "https://127.0.0.1/pick/S1", false, "1799.5s");
    // The two paths play different parts: the first answers the POST that creates the session, the
    // second the GET of every later poll.
    mServer.setResponse(GoogleStandInServer::SessionsPath, GoogleStandInServer::json(created));
    mServer.setResponse(sessionPath("S1"), GoogleStandInServer::json(created));
    SignalRecorder recorder;
    recordAll(recorder);

    client->startPicking();
    // The timer runs as soon as startPicking returns, before the creation has been answered.
    QVERIFY(client->pollTimer().isActive());
    QCOMPARE(client->pollTimer().interval(), GooglePhotosPickerManager::PollIntervalMs);
    QVERIFY(!client->pollTimer().isSingleShot());
    QVERIFY(recorder.waitFor("pickerUriAvailable"));
    QCOMPARE(recorder.names(), QStringList{"pickerUriAvailable"});
    QCOMPARE(recorder.lastArguments("pickerUriAvailable").at(0).toUrl(), QUrl("https://127.0.0.1/pick/S1"));
    // The store keeps the complete answer and not just the id; the id and the picker address are
    // read back from it.
    QCOMPARE(UserDefault::googlePhotosPickerSession(), created);
    QCOMPARE(client->sessionId(), QString("S1"));
    QCOMPARE(client->pickerUri(), QUrl("https://127.0.0.1/pick/S1"));

    const auto posts = mServer.requestsFor(GoogleStandInServer::SessionsPath);
    QCOMPARE(posts.size(), 1);
    QCOMPARE(posts.first().method, QByteArray("POST"));
    // The creation request has an empty JSON object as its body, not an empty body.
    QCOMPARE(posts.first().body, QByteArray("{}"));
    QCOMPARE(posts.first().header("Authorization"), QByteArray("Bearer token-a"));
    QCOMPARE(posts.first().header("Content-Type"), QByteArray("application/json"));

    // a poll of a session that is not picked yet announces nothing again
    client->refreshSession();
    QVERIFY(
        QTest::qWaitFor([this] { return mServer.requestsFor(sessionPath("S1")).size() == 1; }, kTimeoutMs));
    // The wait above ends when the request reaches the server. These 50 ms let the answer get back
    // to the client, so that a second announcement would have been recorded.
    QTest::qWait(50);
    QCOMPARE(recorder.names(), QStringList{"pickerUriAvailable"});
    QVERIFY(client->pollTimer().isActive());
}

// What the user or the timer does while the POST that creates a session is still unanswered.
enum class WhileCreating
{
    Poll,
    StartAgain,
    Repick
};

void TestGooglePhotosPickerManager::slowCreationStaysOneSession_data()
{
    QTest::addColumn<WhileCreating>("step");
    // The number of creation requests the server must have seen in the end. One means that the
    // step did not start a second session.
    QTest::addColumn<int>("posts");
    QTest::addColumn<QString>("kept");
    QTest::newRow("a poll tick") << WhileCreating::Poll << 1 << "S1";
    QTest::newRow("the album opened again") << WhileCreating::StartAgain << 1 << "S1";
    // a new pick ends the session being created: its late answer is not taken up
    QTest::newRow("picking again") << WhileCreating::Repick << 2 << "S2";
}

void TestGooglePhotosPickerManager::slowCreationStaysOneSession()
{
    QFETCH(WhileCreating, step);
    QFETCH(int, posts);
    QFETCH(QString, kept);
    // Long enough for the step under test to run while the creation is still waiting for its
    // answer.
    constexpr int delayMs = 600;
    storeTokens("token-a", "refresh-a", now() + 3600);
    GooglePhotosPickerManager *client = GooglePhotosPickerManager::instance();
    const auto answer = [](const QString &id) {
        auto response = GoogleStandInServer::json(
            GoogleStandInServer::session(id, "https://127.0.0.1/pick/" + id, false, "1799.5s"));
        response.delayMs = delayMs;
        return response;
    };
    mServer.setResponse(GoogleStandInServer::SessionsPath, answer("S1"));
    SignalRecorder recorder;
    recordAll(recorder);

    client->startPicking();
    // The step must not begin before the first POST has arrived, or there would be no creation in
    // progress to disturb.
    QVERIFY(QTest::qWaitFor(
        [this] { return mServer.requestsFor(GoogleStandInServer::SessionsPath).size() == 1; }, kTimeoutMs));
    switch (step) {
    case WhileCreating::Poll:
        client->refreshSession();
        break;
    case WhileCreating::StartAgain:
        client->startPicking();
        break;
    case WhileCreating::Repick:
        // The first POST is already with the server at this point. The new answer is put in place
        // before clearSession and startPicking send the second one.
        mServer.setResponse(GoogleStandInServer::SessionsPath, answer("S2"));
        client->clearSession();
        client->startPicking();
        break;
    }
    QVERIFY(recorder.waitFor("pickerUriAvailable"));
    // Waits 800 ms beyond the first announcement, more than the 600 ms an answer takes, so a late
    // or surplus session would still show up in the checks below.
    QTest::qWait(delayMs + 200);
    QCOMPARE(int(mServer.requestsFor(GoogleStandInServer::SessionsPath).size()), posts);
    // One announcement in each row. When picking again, this also proves that the late answer for
    // S1 was dropped.
    QCOMPARE(recorder.names(), QStringList{"pickerUriAvailable"});
    QCOMPARE(recorder.lastArguments("pickerUriAvailable").at(0).toUrl(),
             QUrl("https://127.0.0.1/pick/" + kept));
    QCOMPARE(client->sessionId(), kept);
}

// A session in the store is continued by asking for its state. The server sees two GETs, one from
// startPicking and one from refreshSession, and no POST.
void TestGooglePhotosPickerManager::storedSessionIsResumedWithGet()
{
    storeTokens("token-a", "refresh-a", now() + 3600);
    GooglePhotosPickerManager *client = GooglePhotosPickerManager::instance();
    const QJsonObject waiting =
        GoogleStandInServer::session("S2", "https://127.0.0.1/pick/S2", false, "600s");
    storeSession(waiting);
    mServer.setResponse(sessionPath("S2"), GoogleStandInServer::json(waiting));
    SignalRecorder recorder;
    recordAll(recorder);

    client->startPicking();
    QVERIFY(recorder.waitFor("pickerUriAvailable"));
    client->refreshSession();
    QVERIFY(
        QTest::qWaitFor([this] { return mServer.requestsFor(sessionPath("S2")).size() == 2; }, kTimeoutMs));
    QTest::qWait(50);
    // The first answer of a resumed session announces the address; the second poll brings the same
    // state and stays silent.
    QCOMPARE(recorder.names(), QStringList{"pickerUriAvailable"});
    QCOMPARE(int(mServer.requestsFor(GoogleStandInServer::SessionsPath).size()), 0); // no new session
    for (const auto &request : mServer.requestsFor(sessionPath("S2")))
        QCOMPARE(request.method, QByteArray("GET"));
}

// The stored session already has its media items. The client still asks the server once, then
// reports the items as ready without sending the user to the picker page.
void TestGooglePhotosPickerManager::pickedSessionIsReadyAgainWithoutAnnouncement()
{
    storeTokens("token-a", "refresh-a", now() + 3600);
    GooglePhotosPickerManager *client = GooglePhotosPickerManager::instance();
    const QJsonObject picked = GoogleStandInServer::session("S1", "https://127.0.0.1/pick/S1", true, "100s");
    storeSession(picked);
    mServer.setResponse(sessionPath("S1"), GoogleStandInServer::json(picked));
    SignalRecorder recorder;
    recordAll(recorder);

    client->startPicking();
    QVERIFY(recorder.waitFor("mediaItemsReady"));
    QCOMPARE(recorder.names(), QStringList{"mediaItemsReady"});
    // Once the items are picked there is nothing left to wait for, so polling ends while the
    // session stays usable for listing.
    QVERIFY(!client->pollTimer().isActive());
    QVERIFY(client->mediaItemsSet());
}

void TestGooglePhotosPickerManager::pollAnswers_data()
{
    QTest::addColumn<Response>("answer");
    // The signals expected for the answer, in their order.
    QTest::addColumn<QStringList>("signalNames");
    // An empty list means that errorOccurred is not expected and its arguments are not checked.
    QTest::addColumn<QVariantList>("lastError"); // where, status, message
    // The id left in the store afterwards. Empty goes together with `deleted`: the client drops
    // the session and asks the server to delete it as well.
    QTest::addColumn<QString>("storedId");
    QTest::addColumn<bool>("polling");
    QTest::addColumn<bool>("deleted");

    const QString uri = "https://127.0.0.1/pick/S1";
    const QStringList timedOut{"waitPickerUrlTimedOut"};
    QTest::newRow("picked") << GoogleStandInServer::json(
                                   GoogleStandInServer::session("S1", uri, true, "100s"))
                            << QStringList{"mediaItemsReady"} << QVariantList() << "S1" << false << false;
    // Picked items win over the time-out: with 0 s left the session is still kept and reported as
    // ready.
    QTest::newRow("picked with a time-out of 0s")
        << GoogleStandInServer::json(GoogleStandInServer::session("S1", uri, true, "0s"))
        << QStringList{"mediaItemsReady"} << QVariantList() << "S1" << false << false;
    // No time left and nothing picked ends the session: one signal, an empty store, no more
    // polling and a DELETE.
    QTest::newRow("timed out") << GoogleStandInServer::json(
                                      GoogleStandInServer::session("S1", uri, false, "0s"))
                               << timedOut << QVariantList() << "" << false << true;
    // A time-out that cannot be read counts as none left. "abc" and "" are no numbers, "-5s" is
    // negative and "1e400s" is beyond the range of a double, so all four end like "0s".
    for (const char *bad : {"abc", "-5s", "1e400s", ""})
        QTest::addRow("time-out \"%s\" reads as timed out", bad)
            << GoogleStandInServer::json(GoogleStandInServer::session("S1", uri, false, bad)) << timedOut
            << QVariantList() << "" << false << true;
    // An empty id is treated like a missing one. Without an id the session could not be polled, so
    // the old one is given up.
    QTest::newRow("no id") << GoogleStandInServer::json(GoogleStandInServer::session("", uri, false, "100s"))
                           << QStringList{"errorOccurred"}
                           << QVariantList{"handleSessionResponse", 200, "Bad response: missing id"} << ""
                           << false << true;
    // A body that is no JSON yields an empty object and ends on the same path as a missing id,
    // although the status is 200.
    QTest::newRow("not JSON") << Response(200, "<html>", "text/html") << QStringList{"errorOccurred"}
                              << QVariantList{"handleSessionResponse", 200, "Bad response: missing id"} << ""
                              << false << true;
    // A refused request is reported twice, first as an error with the server's body and then as a
    // lost sign-in. The session and the polling remain, since a renewed token can continue them.
    QTest::newRow("401") << Response(401, "{\"error\":\"expired\"}", "application/json")
                         << QStringList{"errorOccurred", "notAuthenticated"}
                         << QVariantList{"getSession", 401, "{\"error\":\"expired\"}"} << "S1" << true
                         << false;
    // With no body to quote, the message is a text the client gets from the network layer. The "*"
    // asks only that it is not empty.
    QTest::newRow("404 without body")
        << Response(404, QByteArray(), "text/plain") << QStringList{"errorOccurred"}
        << QVariantList{"getSession", 404, "*"} << "S1" << true << false;
}

void TestGooglePhotosPickerManager::pollAnswers()
{
    QFETCH(Response, answer);
    QFETCH(QStringList, signalNames);
    QFETCH(QVariantList, lastError);
    QFETCH(QString, storedId);
    QFETCH(bool, polling);
    QFETCH(bool, deleted);

    storeTokens("token-a", "refresh-a", now() + 3600);
    GooglePhotosPickerManager *client = GooglePhotosPickerManager::instance();
    storeSession(GoogleStandInServer::session("S1", "https://127.0.0.1/pick/S1", false, "100s"));
    // the first poll of the resumed session is announced; the answer under test follows it
    mServer.queueResponses(sessionPath("S1"), {GoogleStandInServer::json(GoogleStandInServer::session(
                                                   "S1", "https://127.0.0.1/pick/S1", false, "90s")),
                                               answer});
    // Answers whatever comes after the queue is used up, which is the DELETE in the rows that end
    // the session.
    mServer.setResponse(sessionPath("S1"), Response(204, QByteArray(), "text/plain"));
    SignalRecorder recorder;
    recordAll(recorder);
    client->startPicking();
    QVERIFY(recorder.waitFor("pickerUriAvailable"));
    // Removes the announcement of the first poll, so the names compared below come from the answer
    // under test.
    recorder.clear();

    client->refreshSession();
    // Waiting for the last expected signal means that the earlier ones are recorded by then. The
    // short pause after it would reveal a surplus one.
    QVERIFY(recorder.waitFor(signalNames.last()));
    QTest::qWait(20);
    QCOMPARE(recorder.names(), signalNames);
    if (!lastError.isEmpty()) {
        const QVariantList error = recorder.lastArguments("errorOccurred");
        QCOMPARE(error.at(0).toString(), lastError.at(0).toString());
        QCOMPARE(error.at(1).toInt(), lastError.at(1).toInt());
        if (lastError.at(2).toString() != "*")
            QCOMPARE(error.at(2).toString(), lastError.at(2).toString());
        else
            QVERIFY(!error.at(2).toString().isEmpty()); // the toolkit's error text
    }
    QCOMPARE(client->sessionId(), storedId);
    // Ended sessions have stopped the timer; after 401 and 404 it must still run.
    QCOMPARE(client->pollTimer().isActive(), polling);
    // The DELETE is sent without waiting for its answer and can reach the server after the signal.
    // The same path has also received the GETs, so the method has to be searched for.
    if (deleted) {
        QVERIFY(QTest::qWaitFor(
            [this] {
                for (const auto &request : mServer.requestsFor(sessionPath("S1")))
                    if (request.method == "DELETE")
                        return true;
                return false;
            },
            kTimeoutMs));
    }
}

// Both rows expect the same state in the store; the server's answer makes a difference only in the
// log.
void TestGooglePhotosPickerManager::clearSessionEmptiesStoreBeforeTheServerAnswers_data()
{
    QTest::addColumn<int>("status");
    QTest::addColumn<QString>("logged");
    QTest::newRow("deleted") << 200
                             << "GooglePhotosPickerManager::clearSession(): Session deleted successfully";
    QTest::newRow("refused") << 500 << "GooglePhotosPickerManager::clearSession(): Failed to delete session:";
}

void TestGooglePhotosPickerManager::clearSessionEmptiesStoreBeforeTheServerAnswers()
{
    QFETCH(int, status);
    QFETCH(QString, logged);
    storeTokens("token-a", "refresh-a", now() + 3600);
    GooglePhotosPickerManager *client = GooglePhotosPickerManager::instance();
    storeSession(GoogleStandInServer::session("S1", "https://127.0.0.1/pick/S1", false, "100s"));
    Response answer(status, "{}", "application/json");
    // The store is checked right after the call, 300 ms before the server answers. It can be empty
    // then only if the client does not wait for the result.
    answer.delayMs = 300;
    mServer.setResponse(sessionPath("S1"), answer);
    LogCapture log;

    client->clearSession();
    QCOMPARE(UserDefault::googlePhotosPickerSession(), QJsonObject());
    // The log line is the sign that the answer has arrived, because clearSession emits nothing
    // this test could wait for.
    QVERIFY(QTest::qWaitFor([&] { return log.contains(logged); }, kTimeoutMs));
    const auto requests = mServer.requestsFor(sessionPath("S1"));
    QCOMPARE(requests.size(), 1);
    QCOMPARE(requests.first().method, QByteArray("DELETE"));
    QCOMPARE(requests.first().header("Authorization"), QByteArray("Bearer token-a"));

    // without a stored session nothing is sent
    client->clearSession();
    // Gives a wrongly sent second DELETE time to arrive before the count is compared.
    QTest::qWait(50);
    QCOMPARE(int(mServer.requestsFor(sessionPath("S1")).size()), 1);
}

// ---- media pages

void TestGooglePhotosPickerManager::mediaPageQuery_data()
{
    QTest::addColumn<int>("pageSize");
    QTest::addColumn<QString>("pageToken");
    QTest::addColumn<QString>("query");
    // The page size is clamped to 1 to 100, so 0 becomes 1 and 500 becomes 100, while 40 passes
    // unchanged.
    QTest::newRow("0 is sent as 1") << 0 << ""
                                    << "sessionId=S1&pageSize=1";
    QTest::newRow("500 is sent as 100") << 500 << ""
                                        << "sessionId=S1&pageSize=100";
    // The token must come out as one value. A bare "&" would end it and a bare "+" may be read as
    // a space, hence %26 and %2B.
    QTest::newRow("a page token") << 40 << "next+page/=&x"
                                  << "sessionId=S1&pageSize=40&pageToken=next%2Bpage%2F%3D%26x";
}

void TestGooglePhotosPickerManager::mediaPageQuery()
{
    QFETCH(int, pageSize);
    QFETCH(QString, pageToken);
    QFETCH(QString, query);
    storeTokens("token-a", "refresh-a", now() + 3600);
    storeSession(GoogleStandInServer::session("S1", "https://127.0.0.1/pick/S1", true, "100s"));
    mServer.setResponse(GoogleStandInServer::MediaItemsPath,
                        GoogleStandInServer::json({{"mediaItems", QJsonArray()}}));

    // A blocking call: the page is in hand when it returns, so the requests can be checked without
    // waiting.
    const QJsonObject page = GooglePhotosPickerManager::instance()->fetchImagesSync(pageSize, pageToken);
    QVERIFY(page.contains("mediaItems"));
    const auto requests = mServer.requestsFor(GoogleStandInServer::MediaItemsPath);
    QCOMPARE(requests.size(), 1);
    // Compares the raw query, so the encoding and the order of the parameters count. With an empty
    // page token the parameter is left out altogether.
    QCOMPARE(requests.first().encodedQuery, query);
    QCOMPARE(requests.first().header("Authorization"), QByteArray("Bearer token-a"));
}

// Follows one page from the JSON items to the link records: which items are taken, how the
// addresses are built and what stands in for missing details.
void TestGooglePhotosPickerManager::mediaPageRecords()
{
    storeTokens("token-a", "refresh-a", now() + 3600);
    storeSession(GoogleStandInServer::session("S1", "https://127.0.0.1/pick/S1", true, "100s"));
    const QString base = mServer.baseUrl() + "/media/";
    // The first item gives its width as text and its height as a number, and both must be read.
    // The second is a video and must be skipped. The third has neither a file name nor metadata.
    const QJsonArray items{
        mediaItem("id-1", "image/jpeg",
                  {{"baseUrl", base + "one"},
                   {"filename", "beach.jpg"},
                   {"mediaFileMetadata", QJsonObject{{"width", "4032"}, {"height", 3024}}}}),
        mediaItem("id-2", "video/mp4", {{"baseUrl", base + "two"}, {"filename", "clip.mp4"}}),
        mediaItem("id-3", "image/png", {{"baseUrl", base + "three"}}),
    };
    mServer.setResponse(GoogleStandInServer::MediaItemsPath,
                        GoogleStandInServer::json({{"mediaItems", items}, {"nextPageToken", "page-2"}}));

    // The list starts with one empty record, so the test can see that the page is appended and the
    // list is not replaced.
    QList<LinkInformation> links{LinkInformation()};
    QString next = "unchanged";
    QCOMPARE(GooglePhotosPickerManager::instance()->fetchMediaItems("Picked", &next, &links, QString()), 0);
    QCOMPARE(next, QString("page-2"));
    // One record was there and two of the three items are images: 1 + 2 = 3. The photo is
    // therefore at index 1 and the bare item at index 2.
    QCOMPARE(links.size(), 3); // appended behind what was there

    const LinkInformation &photo = links.at(1);
    // The address is the base URL with the full size appended, behind a prefix that fuses with
    // "http" into a scheme of its own. By that scheme fetchImageBytes later gets links that need
    // the token.
    QCOMPARE(photo.url, QUrl("googlepicker" + base + "one=w4032-h3024"));
    QCOMPARE(photo.url.scheme(), QString("googlepickerhttp"));
    // The thumbnail is the same base URL with a fixed size of 200 by 200 instead of the
    // original's.
    QCOMPARE(photo.thumbnailUrl, QUrl("googlepicker" + base + "one=w200-h200"));
    QCOMPARE(photo.sourceId, QString("id-1"));
    QCOMPARE(photo.secondaryId, QString());
    // The trailing Z of the creation time means UTC, and the fraction .250 must survive as 250 ms.
    const QDateTime created(QDate(2024, 5, 6), QTime(7, 8, 9, 250), Qt::UTC);
    QCOMPARE(photo.creationDate, created);
    QCOMPARE(photo.modificationDate, created);
    QCOMPARE(photo.size, QSize(4032, 3024));
    // The items carry no file size, so the record keeps 0.
    QCOMPARE(photo.fileSize, qint64(0));
    QCOMPARE(photo.name, QString("beach.jpg"));
    QCOMPARE(photo.albumKey, QString("Picked"));

    // without a file name the last path segment names it; without metadata the size is 0 x 0
    const LinkInformation &bare = links.at(2);
    // A size of 0 x 0 is written into the address as it stands, "=w0-h0".
    QCOMPARE(bare.url, QUrl("googlepicker" + base + "three=w0-h0"));
    QCOMPARE(bare.size, QSize(0, 0));
    // The name is taken from the finished address, so it includes the size suffix.
    QCOMPARE(bare.name, QString("three=w0-h0"));
    QCOMPARE(bare.sourceId, QString("id-3"));

    // the last page has no next page
    mServer.setResponse(GoogleStandInServer::MediaItemsPath,
                        GoogleStandInServer::json({{"mediaItems", items}}));
    // A null list is allowed: the page is fetched and the records are dropped. The token of the
    // next page is still written, here as an empty string over the earlier "page-2".
    QCOMPARE(GooglePhotosPickerManager::instance()->fetchMediaItems("Picked", &next, nullptr, "page-2"), 0);
    QCOMPARE(next, QString());
}

// Malformed content must not fail the whole page: items that cannot be used are left out, and
// unreadable sizes become 0.
void TestGooglePhotosPickerManager::mediaPageBadItems()
{
    storeTokens("token-a", "refresh-a", now() + 3600);
    storeSession(GoogleStandInServer::session("S1", "https://127.0.0.1/pick/S1", true, "100s"));
    GooglePhotosPickerManager *client = GooglePhotosPickerManager::instance();
    const QString base = mServer.baseUrl() + "/media/";

    mServer.setResponse(GoogleStandInServer::MediaItemsPath,
                        GoogleStandInServer::json({{"mediaItems", "not an array"}}));
    QList<LinkInformation> links;
    // A "mediaItems" that is no array counts as an empty page and still returns 0, not an error.
    QCOMPARE(client->fetchMediaItems("Picked", nullptr, &links, QString()), 0);
    QVERIFY(links.isEmpty());

    // The first three entries have no usable "mediaFile" object and are dropped. The last two are
    // proper images with bad sizes: text, a negative number, and values far beyond an int. Their
    // records are kept.
    const QJsonArray items{
        QJsonObject{{"id", "no-file"}},
        QJsonObject{{"id", "file-is-text"}, {"mediaFile", "x"}},
        42,
        mediaItem(
            "letters", "image/jpeg",
            {{"baseUrl", base + "a"}, {"mediaFileMetadata", QJsonObject{{"width", "abc"}, {"height", -3}}}}),
        mediaItem("huge", "image/jpeg",
                  {{"baseUrl", base + "b"},
                   {"mediaFileMetadata", QJsonObject{{"width", 1e300}, {"height", "1e12"}}}}),
    };
    mServer.setResponse(GoogleStandInServer::MediaItemsPath,
                        GoogleStandInServer::json({{"mediaItems", items}}));
    QCOMPARE(client->fetchMediaItems("Picked", nullptr, &links, QString()), 0);
    // Two of five entries remain, and the list was empty before, so their indexes are 0 and 1.
    QCOMPARE(links.size(), 2);
    QCOMPARE(links.at(0).size, QSize(0, 0));
    QCOMPARE(links.at(0).url, QUrl("googlepicker" + base + "a=w0-h0"));
    QCOMPARE(links.at(1).size, QSize(0, 0));
}

void TestGooglePhotosPickerManager::mediaPageResults_data()
{
    QTest::addColumn<QString>("token");
    QTest::addColumn<QString>("sessionId");
    QTest::addColumn<Response>("answer");
    // The return value tells the caller what to do next: 0 is a page, 1 means that there is no
    // valid sign-in, 2 that the listing failed although a token was there.
    QTest::addColumn<int>("result");
    // The first two rows must be settled before any request leaves the client.
    QTest::addColumn<int>("requests");
    // The message of the one errorOccurred expected. Empty means that no such signal may come,
    // which also holds for a missing token.
    QTest::addColumn<QString>("error");

    const Response page = GoogleStandInServer::json({{"mediaItems", QJsonArray()}});
    QTest::newRow("no token") << ""
                              << "S1" << page << 1 << 0 << "";
    QTest::newRow("no session") << "token-a"
                                << "" << page << 2 << 0 << "Missing token or sessionId";
    QTest::newRow("failed answer") << "token-a"
                                   << "S1" << Response(500, "{}", "application/json") << 2 << 1
                                   << "Error during google photos picker network request";
    // A 200 without a body is a failure for the caller, but it is not reported through the signal.
    QTest::newRow("empty answer") << "token-a"
                                  << "S1" << Response(200, QByteArray(), "application/json") << 2 << 1 << "";
    QTest::newRow("a page") << "token-a"
                            << "S1" << page << 0 << 1 << "";
}

void TestGooglePhotosPickerManager::mediaPageResults()
{
    QFETCH(QString, token);
    QFETCH(QString, sessionId);
    QFETCH(Response, answer);
    QFETCH(int, result);
    QFETCH(int, requests);
    QFETCH(QString, error);
    storeTokens(token, "refresh-a", now() + 3600);
    // cleanup has emptied the store, so leaving it alone is what makes the row without a session.
    if (!sessionId.isEmpty())
        storeSession(GoogleStandInServer::session(sessionId, "https://127.0.0.1/pick/S1", true, "100s"));
    mServer.setResponse(GoogleStandInServer::MediaItemsPath, answer);
    GooglePhotosPickerManager *client = GooglePhotosPickerManager::instance();
    QSignalSpy errors(client, &GooglePhotosPickerManager::errorOccurred);

    QString next = "unchanged";
    QCOMPARE(client->fetchMediaItems("Picked", &next, nullptr, QString()), result);
    QCOMPARE(int(mServer.requestsFor(GoogleStandInServer::MediaItemsPath).size()), requests);
    // On failure the caller's page token must stay as it was, so that the same page can be asked
    // for again.
    if (result != 0)
        QCOMPARE(next, QString("unchanged"));
    if (error.isEmpty()) {
        QCOMPARE(errors.count(), 0);
    } else {
        QCOMPARE(errors.count(), 1);
        // The error names fetchImagesSync, the inner call that sends the request, and not
        // fetchMediaItems.
        QCOMPARE(errors.first().at(0).toString(), QString("fetchImagesSync"));
        QCOMPARE(errors.first().at(2).toString(), error);
    }
}

// ---- tokens

void TestGooglePhotosPickerManager::expiringTokenIsRenewedFirst()
{
    // Thirty seconds are left, yet the token already counts as expired. The margin keeps a token
    // from running out between the check and its use.
    storeTokens("token-old", "refresh-b", now() + 30);
    storeSession(GoogleStandInServer::session("S1", "https://127.0.0.1/pick/S1", true, "100s"));
    mServer.setResponse(GoogleStandInServer::RenewalPath,
                        GoogleStandInServer::json({{"access_token", "token-new"}, {"expires_in", 3599}}));
    mServer.setResponse(GoogleStandInServer::MediaItemsPath,
                        GoogleStandInServer::json({{"mediaItems", QJsonArray()}}));
    GooglePhotosPickerManager *client = GooglePhotosPickerManager::instance();
    QVERIFY(client->isTokenExpired());
    QSignalSpy authenticated(client, &GooglePhotosPickerManager::authenticatedChanged);

    QCOMPARE(client->fetchMediaItems("Picked", nullptr, nullptr, QString()), 0);
    const auto &requests = mServer.requests();
    // Exactly two requests, in this order: the page may be asked for only after the new token has
    // arrived.
    QCOMPARE(requests.size(), 2);
    QCOMPARE(requests.at(0).path, QString(GoogleStandInServer::RenewalPath));
    QCOMPARE(requests.at(0).method, QByteArray("POST"));
    QCOMPARE(requests.at(0).header("Content-Type"), QByteArray("application/x-www-form-urlencoded"));
    const InstallationConfig &config = InstallationConfig::instance();
    // The credentials are percent-encoded because the body is form data. The comparison is on the
    // raw bytes, so it also fixes the order of the fields.
    const QByteArray expected = "client_id=" + QUrl::toPercentEncoding(config.googleClientId()) +
                                "&client_secret=" + QUrl::toPercentEncoding(config.googleClientSecret()) +
                                "&grant_type=refresh_token&redirect_uri=http%3A%2F%2F127.0.0.1%3A" +
                                QByteArray::number(config.googleReplyPort()) + "&refresh_token=refresh-b";
    QCOMPARE(requests.at(0).body, expected);
    QCOMPARE(requests.at(1).path, QString(GoogleStandInServer::MediaItemsPath));
    // The page request must carry the new token and not the one that was current when the call
    // began.
    QCOMPARE(requests.at(1).header("Authorization"), QByteArray("Bearer token-new"));
    QCOMPARE(client->accessToken(), QString("token-new"));
    QCOMPARE(UserDefault::googleAuthRefreshToken(), QString("refresh-b"));
    QVERIFY(qAbs(UserDefault::googleAuthTokenExpiresAt() - (now() + 3599)) <= 2);
    QVERIFY(!client->isTokenExpired());
    QCOMPARE(authenticated.count(), 0); // renewals are silent
}

// The user signs out while the session is being created. The answer arrives for a sign-in that no
// longer exists and must neither be stored nor announced.
void TestGooglePhotosPickerManager::sessionCreatedAfterSignOutIsDropped()
{
    storeTokens("token-a", "refresh-a", now() + 3600);
    GooglePhotosPickerManager *client = GooglePhotosPickerManager::instance();
    Response created = GoogleStandInServer::json(
        GoogleStandInServer::session("S1", "https://127.0.0.1/pick/S1", false, "100s"));
    created.delayMs = 400;
    mServer.setResponse(GoogleStandInServer::SessionsPath, created);
    SignalRecorder recorder;
    recordAll(recorder);

    client->startPicking();
    // Time for the POST to go out; its answer is due 400 ms after it arrives, so the sign-out
    // falls in between.
    QTest::qWait(100);
    client->signOut();
    QTRY_COMPARE(int(mServer.requestsFor(GoogleStandInServer::SessionsPath).size()), 1);
    // Outlasts the delayed answer, so the checks below run after the client has had the chance to
    // take it up.
    QTest::qWait(600);
    QCOMPARE(recorder.count("pickerUriAvailable"), 0);
    QCOMPARE(UserDefault::googlePhotosPickerSession(), QJsonObject());
    // Signing out has stopped the timer, and the late answer must not start it again.
    QVERIFY(!client->pollTimer().isActive());
}

void TestGooglePhotosPickerManager::renewalWithoutExpiryStoresPast()
{
    storeTokens("token-old", "refresh-b", 0);
    // The answer names a token but no lifetime.
    mServer.setResponse(GoogleStandInServer::RenewalPath,
                        GoogleStandInServer::json({{"access_token", "token-new"}}));
    GooglePhotosPickerManager *client = GooglePhotosPickerManager::instance();
    QVERIFY(client->isTokenExpired()); // an expiry of 0 counts as expired
    QVERIFY(client->ensureValidToken());
    QCOMPARE(client->accessToken(), QString("token-new"));
    // The lifetime reads as -1, so the stored expiry is one second in the past. The token is
    // usable for the request at hand without being trusted for later ones.
    QVERIFY(qAbs(UserDefault::googleAuthTokenExpiresAt() - (now() - 1)) <= 1);
    QVERIFY(client->isTokenExpired()); // so the next request renews again
}

// A 400 to the renewal means that the refresh token is no longer accepted. The client then ends
// the sign-in completely: tokens, session and the album group go together.
void TestGooglePhotosPickerManager::refusedRenewalInvalidates()
{
    storeTokens("token-old", "refresh-b", now() + 10);
    storeSession(GoogleStandInServer::session("S1", "https://127.0.0.1/pick/S1", false, "100s"));
    mServer.setResponse(GoogleStandInServer::RenewalPath,
                        Response(400, "{\"error\":\"invalid_grant\"}", "application/json"));
    GooglePhotosPickerManager *client = GooglePhotosPickerManager::instance();
    SignalRecorder recorder;
    recordAll(recorder);
    LogCapture log;

    // Returns 1, the same as without a token, and so differs from the network failures that return
    // 2.
    QCOMPARE(client->fetchMediaItems("Picked", nullptr, nullptr, QString()), 1);
    QCOMPARE(int(mServer.requestsFor(GoogleStandInServer::MediaItemsPath).size()), 0);
    QCOMPARE(client->accessToken(), QString());
    // The refresh token is replaced by the word "invalid" and not by an empty string, while the
    // access token becomes empty.
    QCOMPARE(UserDefault::googleAuthRefreshToken(), QString("invalid"));
    QCOMPARE(UserDefault::googleAuthTokenExpiresAt(), qint64(0));
    // The change of state comes first, the request to sign in second. Both have been emitted by
    // the time the listing returns.
    QCOMPARE(recorder.names(), (QStringList{"authenticatedChanged", "notAuthenticated"}));
    QCOMPARE(recorder.lastArguments("authenticatedChanged").at(0).toBool(), false);
    QCOMPARE(UserDefault::googlePhotosPickerSession(), QJsonObject());
    // The photos of the ended sign-in are cleared exactly once.
    QCOMPARE(mClearedGroups, QList<int>{GooglePhotosPickerManager::PickedPhotosGroupType});
    // Neither token may appear in any log line, even though this path reports a failure.
    for (const QString &line : log.texts())
        QVERIFY2(!line.contains("refresh-b") && !line.contains("token-old"), qPrintable(line));
}

// Both rows stand for a renewal that was not decided: no connection, or a server that is busy.
// Unlike a refusal, neither says anything about the refresh token.
void TestGooglePhotosPickerManager::renewalWithoutAnswerKeepsSignIn_data()
{
    QTest::addColumn<bool>("refused"); // nothing listens on the renewal host
    QTest::addColumn<int>("status");
    QTest::newRow("no connection") << true << 0;
    QTest::newRow("server error") << false << 503;
}

void TestGooglePhotosPickerManager::renewalWithoutAnswerKeepsSignIn()
{
    QFETCH(bool, refused);
    QFETCH(int, status);
    if (refused)
        useServer("[hosts]\ngoogleApiHost = 127.0.0.1:" + QByteArray::number(unusedLoopbackPort()) + "\n");
    else
        mServer.setResponse(GoogleStandInServer::RenewalPath, Response(status, "busy", "text/plain"));
    // Kept in a variable so that the stored expiry can be compared exactly; ten seconds are few
    // enough to trigger the renewal.
    const qint64 expiry = now() + 10;
    storeTokens("token-old", "refresh-b", expiry);
    const QJsonObject session = GoogleStandInServer::session("S1", "https://127.0.0.1/pick/S1", true, "100s");
    storeSession(session);
    mServer.setResponse(GoogleStandInServer::MediaItemsPath,
                        GoogleStandInServer::json({{"mediaItems", QJsonArray()}}));
    GooglePhotosPickerManager *client = GooglePhotosPickerManager::instance();
    SignalRecorder recorder;
    recordAll(recorder);

    // the listing fails as a network failure; the sign-in and the session stay
    QCOMPARE(client->fetchMediaItems("Picked", nullptr, nullptr, QString()), 2);
    // The old token still has a few seconds, but it is not used for the page once its renewal has
    // failed.
    QCOMPARE(int(mServer.requestsFor(GoogleStandInServer::MediaItemsPath).size()), 0);
    QCOMPARE(recorder.names(), QStringList{"errorOccurred"});
    QCOMPARE(recorder.lastArguments("errorOccurred").at(2).toString(),
             QString("Error during google photos picker network request"));
    // Everything the refusal would have erased must still be there: both tokens, the expiry, the
    // session and the album group. A later attempt can then succeed without a new sign-in.
    QCOMPARE(client->accessToken(), QString("token-old"));
    QCOMPARE(UserDefault::googleAuthRefreshToken(), QString("refresh-b"));
    QCOMPARE(UserDefault::googleAuthTokenExpiresAt(), expiry);
    QCOMPARE(UserDefault::googlePhotosPickerSession(), session);
    QVERIFY(mClearedGroups.isEmpty());

    // a picking run fails the same way, without starting to poll
    recorder.clear();
    client->startPicking();
    // Checked without waiting, so the error has to be emitted within startPicking itself.
    QCOMPARE(recorder.names(), QStringList{"errorOccurred"});
    QVERIFY(!client->pollTimer().isActive());
}

void TestGooglePhotosPickerManager::renewalAnsweredAfterSignInChanged_data()
{
    QTest::addColumn<bool>("refused");
    QTest::addColumn<bool>("signInAnew"); // else a sign-out
    // The access token expected in the end. In no row is it the "token-late" of the delayed
    // answer.
    QTest::addColumn<QString>("token");
    QTest::addColumn<QString>("refresh");
    // After a sign-out the store must keep its signed-out values, an empty token and "invalid".
    QTest::newRow("signed out, renewed") << false << false << ""
                                         << "invalid";
    QTest::newRow("signed in anew, renewed") << false << true << "token-fresh"
                                             << "refresh-fresh";
    // A refusal that belongs to the old refresh token must not end the new sign-in.
    QTest::newRow("signed in anew, refused") << true << true << "token-fresh"
                                             << "refresh-fresh";
}

// The user signs out or in again while a renewal waits for its answer: the late answer changes
// nothing.
void TestGooglePhotosPickerManager::renewalAnsweredAfterSignInChanged()
{
    QFETCH(bool, refused);
    QFETCH(bool, signInAnew);
    QFETCH(QString, token);
    QFETCH(QString, refresh);
    storeTokens("token-old", "refresh-b", now() - 5);
    Response answer = refused
                          ? Response(400, "{\"error\":\"invalid_grant\"}", "application/json")
                          : GoogleStandInServer::json({{"access_token", "token-late"}, {"expires_in", 3600}});
    // The answer comes after 400 ms and the timer below fires after 100 ms, so the sign-in changes
    // while the renewal is waiting.
    answer.delayMs = 400;
    mServer.setResponse(GoogleStandInServer::RenewalPath, answer);
    GooglePhotosPickerManager *client = GooglePhotosPickerManager::instance();
    // The timer fires inside the ensureValidToken call below. This works because the blocking
    // renewal keeps an event loop running on the GUI thread, which also means that client state
    // can change during such a call.
    QTimer::singleShot(100, client, [client, signInAnew] {
        if (signInAnew)
            client->setTokens("token-fresh", "refresh-fresh", now() + 3600, false);
        else
            client->signOut();
    });

    // The result describes the sign-in as it is now and not the renewal: true after a new sign-in,
    // even if the old renewal was refused, and false after a sign-out.
    QCOMPARE(client->ensureValidToken(), signInAnew);
    // The new token is valid for an hour, so no second renewal is needed to reach that result.
    QCOMPARE(int(mServer.requestsFor(GoogleStandInServer::RenewalPath).size()), 1);
    QCOMPARE(client->accessToken(), token);
    QCOMPARE(UserDefault::googleAuthRefreshToken(), refresh);
}

void TestGooglePhotosPickerManager::badRenewalAnswers_data()
{
    QTest::addColumn<QByteArray>("body");
    QTest::addColumn<QString>("token");
    // Expected stored expiry relative to now. -1 is the value for an unreadable lifetime, one
    // second in the past.
    QTest::addColumn<qint64>("expiresIn"); // -2: no check

    // The first two rows lead to the same end: status 200, but no token in the answer.
    QTest::newRow("not JSON") << QByteArray("<html>no</html>") << "" << qint64(-2);
    QTest::newRow("no access token") << QByteArray("{\"expires_in\":3600}") << "" << qint64(-2);
    // 1e15 does not fit an int and must not be cut down to some arbitrary lifetime; it is read
    // like a missing one.
    QTest::newRow("expiry beyond int")
        << QByteArray("{\"access_token\":\"t2\",\"expires_in\":1e15}") << "t2" << qint64(-1);
    // Here a number given as text is not accepted, unlike the image sizes in mediaPageRecords.
    QTest::newRow("expiry as text") << QByteArray("{\"access_token\":\"t3\",\"expires_in\":\"60\"}") << "t3"
                                    << qint64(-1);
}

void TestGooglePhotosPickerManager::badRenewalAnswers()
{
    QFETCH(QByteArray, body);
    QFETCH(QString, token);
    QFETCH(qint64, expiresIn);
    storeTokens("token-old", "refresh-b", now() - 5);
    storeSession(GoogleStandInServer::session("S1", "https://127.0.0.1/pick/S1", false, "100s"));
    mServer.setResponse(GoogleStandInServer::RenewalPath, Response(200, body, "application/json"));
    GooglePhotosPickerManager *client = GooglePhotosPickerManager::instance();
    SignalRecorder recorder;
    recordAll(recorder);

    // Renewed says that the server answered the renewal with success. It is returned in the rows
    // without a token too, so a caller has to look at the token as well.
    QCOMPARE(client->refreshAccessToken(), GooglePhotosPickerManager::Renewal::Renewed);
    QCOMPARE(client->accessToken(), token);
    if (token.isEmpty()) {
        // no token ends the session, silently as far as the sign-in state goes
        QCOMPARE(recorder.names(), QStringList{"notAuthenticated"});
        QCOMPARE(UserDefault::googlePhotosPickerSession(), QJsonObject());
        // Losing the token clears the session and the album group as a refusal does, but without
        // authenticatedChanged.
        QCOMPARE(mClearedGroups.size(), 1);
    } else {
        QCOMPARE(recorder.names(), QStringList());
        // now() + (-1) is the expiry to find, with one second of tolerance for the time the call
        // takes.
        QVERIFY(qAbs(UserDefault::googleAuthTokenExpiresAt() - (now() + expiresIn)) <= 1);
    }
}

// Covers the sign-in from the outside: taking over tokens, replacing them, and a sign-out with its
// effects on the store, the session, the album group and the server.
void TestGooglePhotosPickerManager::signOutAndSetTokens()
{
    GooglePhotosPickerManager *client = GooglePhotosPickerManager::instance();
    SignalRecorder recorder;
    recordAll(recorder);
    client->setTokens("token-c", "refresh-c", now() + 3600, false);
    QCOMPARE(recorder.names(), QStringList{"authenticatedChanged"});
    QCOMPARE(recorder.lastArguments("authenticatedChanged").at(0).toBool(), true);
    client->setTokens("token-d", QString(), now() + 3600, true);
    // Still the one signal of the first call: the second one, with true as its last argument,
    // added none.
    QCOMPARE(recorder.names().size(), 1);
    QCOMPARE(UserDefault::googleAuthRefreshToken(), QString("refresh-c")); // an empty one keeps it

    storeSession(GoogleStandInServer::session("S1", "https://127.0.0.1/pick/S1", false, "100s"));
    mServer.setResponse(sessionPath("S1"), Response(200, "{}", "application/json"));
    recorder.clear();
    client->signOut();
    // Same signals in the same order as after a refused renewal, emitted before signOut returns.
    QCOMPARE(recorder.names(), (QStringList{"authenticatedChanged", "notAuthenticated"}));
    QCOMPARE(recorder.lastArguments("authenticatedChanged").at(0).toBool(), false);
    QCOMPARE(client->accessToken(), QString());
    QCOMPARE(UserDefault::googleAuthRefreshToken(), QString("invalid"));
    QCOMPARE(UserDefault::googleAuthTokenExpiresAt(), qint64(0));
    QCOMPARE(UserDefault::googlePhotosPickerSession(), QJsonObject());
    QCOMPARE(mClearedGroups, QList<int>{GooglePhotosPickerManager::PickedPhotosGroupType});
    // the session was deleted with the token it still had
    QVERIFY(
        QTest::qWaitFor([this] { return mServer.requestsFor(sessionPath("S1")).size() == 1; }, kTimeoutMs));
    // By now the store holds no token, so the header proves that the DELETE was built before the
    // tokens were erased.
    QCOMPARE(mServer.lastHeader(sessionPath("S1"), "Authorization"), QByteArray("Bearer token-d"));

    // signed out: a picking run only reports it
    recorder.clear();
    client->startPicking();
    // Nothing is sent and no error is raised; the one signal tells the user interface to ask for a
    // sign-in.
    QCOMPARE(recorder.names(), QStringList{"notAuthenticated"});
    QVERIFY(!client->pollTimer().isActive());
}

// ---- threads

void TestGooglePhotosPickerManager::poolThreadsUseBlockingRequestsOnly()
{
    storeTokens("token-a", "refresh-a", now() + 3600);
    GooglePhotosPickerManager *client = GooglePhotosPickerManager::instance();
    const QJsonObject waiting =
        GoogleStandInServer::session("S1", "https://127.0.0.1/pick/S1", false, "600s");
    storeSession(waiting);
    mServer.setResponse(sessionPath("S1"), GoogleStandInServer::json(waiting));
    mServer.setResponse("/media/one=w10-h10", Response(200, "pixels", "image/jpeg"));
    mServer.setResponse(GoogleStandInServer::MediaItemsPath,
                        GoogleStandInServer::json({{"mediaItems", QJsonArray()}}));
    client->startPicking();
    QVERIFY(client->pollTimer().isActive());
    LogCapture log;

    QByteArray bytes;
    // Not a value fetchMediaItems is expected to return, so a worker that never got that far would
    // be noticed.
    int listed = -1;
    // Capturing locals by reference works here because runOnWorker waits for the thread to finish
    // before it returns.
    runOnWorker([&] {
        QUrl link = mServer.url("/media/one=w10-h10");
        // The link has the form found in the records. The client must turn the scheme back into
        // plain http to reach the server, and adds the token on the way.
        link.setScheme("googlepickerhttp");
        bytes = client->fetchImageBytes(link);
        listed = client->fetchMediaItems("Picked", nullptr, nullptr, QString());
    });
    QCOMPARE(bytes, QByteArray("pixels"));
    QCOMPARE(mServer.lastHeader("/media/one=w10-h10", "Authorization"), QByteArray("Bearer token-a"));
    QCOMPARE(listed, 0);
    // Blocking requests on the worker leave the polling of the GUI thread running.
    QVERIFY(client->pollTimer().isActive());

    // a refused renewal on a pool thread stops the timer through the client's own thread
    storeTokens("token-a", "refresh-a", now() + 5);
    mServer.setResponse(GoogleStandInServer::RenewalPath, Response(401, "{}", "application/json"));
    runOnWorker([&] { listed = client->fetchMediaItems("Picked", nullptr, nullptr, QString()); });
    // The refusal is known to the worker at once, through the return value.
    QCOMPARE(listed, 1);
    // The timer stops a little later, when the GUI thread's loop has handled the call passed to
    // it; hence the wait.
    QVERIFY(QTest::qWaitFor([client] { return !client->pollTimer().isActive(); }, kTimeoutMs));
    for (const QString &line : log.texts()) {
        // Qt warns in the log when a timer or another object is used from a foreign thread. Any
        // line that mentions a thread therefore fails the test, except those naming
        // SingleBackgroundThread.
        QVERIFY2(!line.contains("thread", Qt::CaseInsensitive) || line.contains("SingleBackgroundThread"),
                 qPrintable(line));
        QVERIFY2(!line.contains("token-a"), qPrintable(line));
    }
}

VELMORA_TEST_MAIN(TestGooglePhotosPickerManager)
#include "tst_googlephotospickermanager.moc"
