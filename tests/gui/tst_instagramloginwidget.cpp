// The Instagram sign-in dialog: the authorisation address and its state, the redirect addresses
// given to the address slot (matching, codes, states), the token exchange against the stand-in
// (its form, transport errors, replies with and without a token), closing the window, the log,
// and one run in the real web view from the authorisation page to the stored token.
#include "InstagramStandInServer.h"
#include "InstallationConfigFixture.h"
#include "LogCapture.h"
#include "MessageBoxAnswerer.h"
#include "SignalRecorder.h"
#include "TestMain.h"

#include "core/InstallationConfig.h"
#include "core/UserDefault.h"
#include "gui/web/InstagramLoginWidget.h"
#include "gui/web/ProgressWebEngineView.h"

#include <QRegularExpression>
#include <QUrlQuery>
#include <QWebEnginePage>
#include <QWebEngineProfile>
#include <QtTest>

using namespace velmora::test;
using Response = StandInHttpServer::Response;
// Makes Response storable in a QVariant, which QTest needs for the table column that
// exchange_data() fills and exchange() fetches.
Q_DECLARE_METATYPE(Response)

namespace {
// Compared whole with what MessageBoxAnswerer saw, so a change of a single letter in the dialog's
// text fails the rejected rows.
const QString kErrorBox = "Error|An Error occured. Please try again!";
// Holds '/' and '+' because both change under percent-encoding (%2F and %2B). A '+' sent raw in a
// form would be read back as a space, so a missing encoding step shows up in the comparison.
const QString kCode = "AQB-code/with+signs";
const QString kSecret = "000000000000000000000000000001a5";

// The status is separate from the body so that a row can pair a well-formed token with an HTTP
// error.
Response tokenReply(const QByteArray &body, int status = 200)
{
    return Response(status, body, "application/json");
}
} // namespace

// One server instance serves all the test functions. It is started once, and init() puts the token
// reply, the grant code and the request list back before every function and data row, so no row
// depends on the one before it.
class TestInstagramLoginWidget : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();

    void showLoadsTheEncodedAuthorizeAddress();
    void redirectMatching_data();
    void redirectMatching();
    void exchange_data();
    void exchange();
    void closingRejects();
    void wholeFlowInTheWebView();

private:
    void showAndWait(InstagramLoginWidget &dialog);
    QString redirect(const QString &tail) const { return mServer.redirectUri() + tail; }

    InstagramStandInServer mServer;
};

void TestInstagramLoginWidget::initTestCase()
{
    QVERIFY(mServer.start());
    QVERIFY(!useInstallationConfig(mServer.installationLines() + "[network]\ntransferTimeoutMs = 3000\n")
                 .isEmpty());
    // The log checks further down search for kSecret. They would prove nothing if the dialog
    // worked with another secret, so the configuration in effect is compared first.
    QCOMPARE(InstallationConfig::instance().instagramAppSecret(), kSecret);
    mServer.setResponse(InstagramStandInServer::AuthorizePath,
                        Response(200, "<html><body>Sign in</body></html>", "text/html"));
    mServer.setResponse(InstagramStandInServer::RedirectPath,
                        Response(200, "<html><body>Done</body></html>", "text/html"));
}

void TestInstagramLoginWidget::init()
{
    // Rows that end in a rejection expect an empty stored token, so a token left by an earlier row
    // has to go.
    UserDefault::instance()->setInstagramToken(QString(), true);
    // Only wholeFlowInTheWebView() sets a grant code. The other functions hand the redirect
    // address to the slot themselves.
    mServer.grantCode.clear();
    mServer.setResponse(InstagramStandInServer::AccessTokenPath,
                        tokenReply(R"({"access_token":"IG-token","user_id":7})"));
    // Tests compare the number of token requests with absolute values such as 1, so the list has
    // to start empty for each row.
    mServer.clearRequests();
}

void TestInstagramLoginWidget::showAndWait(InstagramLoginWidget &dialog)
{
    // Counts from the present number instead of waiting for a first request, because a dialog can
    // be shown twice: the first show takes the count from 0 to 1, and the second has to wait for
    // 2.
    const int before = int(mServer.requestsFor(InstagramStandInServer::AuthorizePath).size());
    dialog.show();
    QVERIFY(QTest::qWaitFor(
        [&] { return int(mServer.requestsFor(InstagramStandInServer::AuthorizePath).size()) > before; },
        20000));
}

void TestInstagramLoginWidget::showLoadsTheEncodedAuthorizeAddress()
{
    InstagramLoginWidget dialog;
    // Spy and log capture are created before the dialog is shown, so that what is emitted or
    // logged during show() is counted too.
    QSignalSpy shown(&dialog, &InstagramLoginWidget::shown);
    LogCapture log;
    showAndWait(dialog);
    QCOMPARE(dialog.size(), QSize(800, 600));
    QCOMPARE(shown.count(), 1);
    QCOMPARE(dialog.view()->page()->profile()->persistentCookiesPolicy(),
             QWebEngineProfile::NoPersistentCookies);

    const QString state = dialog.state();
    // At least 32 characters, all of which may stand unencoded in a query. That is why the
    // expected query below can append the state as it is.
    QVERIFY2(QRegularExpression("^[A-Za-z0-9_-]{32,}$").match(state).hasMatch(), qPrintable(state));
    const auto request = mServer.requestsFor(InstagramStandInServer::AuthorizePath).last();
    // Compares the raw query, so the parameter order and the encoding both count: the ':' and '/'
    // of the redirect address have to arrive as %3A and %2F, the comma of the scope as %2C.
    QCOMPARE(request.encodedQuery,
             "app_id=" + InstallationConfig::instance().instagramAppId() +
                 "&redirect_uri=" + QString::fromLatin1(QUrl::toPercentEncoding(mServer.redirectUri())) +
                 "&scope=user_profile%2Cuser_media&response_type=code&state=" + state);
    // The server sees the request before the view has finished loading the answer, hence a second
    // wait.
    QVERIFY(QTest::qWaitFor([&] { return log.contains("instagram load finished true", QtDebugMsg); }, 20000));

    // Showing the same dialog again has to load the page anew with a fresh state, so a state from
    // an earlier attempt no longer matches.
    dialog.hide();
    showAndWait(dialog);
    QVERIFY(dialog.state() != state);
}

// The two result columns give three outcomes: not ended means the address is ignored and the
// dialog stays open, ended without a code means rejection with the error box, ended with a code
// means one exchange and acceptance.
void TestInstagramLoginWidget::redirectMatching_data()
{
    QTest::addColumn<QString>("address");  // "<redirect>" and "<state>" stand for the values sent
    QTest::addColumn<QString>("sentCode"); // empty: no exchange
    QTest::addColumn<bool>("ended");

    QTest::newRow("code and state") << "<redirect>?code=AQB&state=<state>"
                                    << "AQB" << true;
    QTest::newRow("user info and fragment") << "<userinfo>?state=<state>&code=AQB#_"
                                            << "AQB" << true;
    // Decoded, the parameter reads first?code=second. Only the part before the inner ?code= is
    // expected in the exchange.
    QTest::newRow("code holding ?code=") << "<redirect>?code=first%3Fcode%3Dsecond&state=<state>"
                                         << "first" << true;
    QTest::newRow("empty code") << "<redirect>?code=&state=<state>"
                                << "" << true;
    QTest::newRow("another state") << "<redirect>?code=AQB&state=forged"
                                   << "" << true;
    QTest::newRow("no state") << "<redirect>?code=AQB"
                              << "" << true;
    // Without a code parameter the dialog stays open, unlike the row with an empty code, which
    // ends it.
    QTest::newRow("no code") << "<redirect>?error=access_denied&state=<state>"
                             << "" << false;
    // The path begins with the letters of the right one, so a comparison by prefix alone would
    // accept it.
    QTest::newRow("other path") << "<base>/instagram2?code=AQB&state=<state>"
                                << "" << false;
    QTest::newRow("other port") << "http://127.0.0.1:1/instagram?code=AQB&state=<state>"
                                << "" << false;
    QTest::newRow("other host") << "https://elsewhere.invalid/instagram?code=AQB&state=<state>"
                                << "" << false;
}

void TestInstagramLoginWidget::redirectMatching()
{
    QFETCH(QString, address);
    QFETCH(QString, sentCode);
    QFETCH(bool, ended);
    InstagramLoginWidget dialog;
    showAndWait(dialog);
    SignalRecorder recorder;
    recorder.record("done", static_cast<QDialog *>(&dialog), &QDialog::finished);
    // The box opens while the slot runs, so the answerer has to exist before the address is handed
    // over.
    MessageBoxAnswerer boxes;
    QUrl withUser(mServer.redirectUri());
    withUser.setUserInfo("someone:pw");
    // The state is read only now, after showAndWait(), because showing the dialog gives it a new
    // one.
    address.replace("<redirect>", mServer.redirectUri())
        .replace("<userinfo>", withUser.toString())
        .replace("<base>", mServer.baseUrl())
        .replace("<state>", dialog.state());
    LogCapture log;
    // Calls the slot directly, without the web view navigating. The exchange is over when it
    // returns: the checks below read requests, result and boxes without waiting.
    dialog.onViewUrlChanged(QUrl(address));
    const auto exchanges = mServer.requestsFor(InstagramStandInServer::AccessTokenPath);
    if (!ended) {
        // Leaves the event loop a moment, so that a late signal or box would still be noticed.
        QTest::qWait(30);
        QVERIFY(recorder.names().isEmpty());
        QVERIFY(boxes.seen.isEmpty());
        QVERIFY(dialog.isVisible());
        QVERIFY(exchanges.isEmpty());
        return;
    }
    QCOMPARE(recorder.names(), QStringList{"done"});
    if (sentCode.isEmpty()) {
        QVERIFY(exchanges.isEmpty());
        QCOMPARE(dialog.result(), int(QDialog::Rejected));
        QCOMPARE(boxes.seen, QStringList{kErrorBox});
        QCOMPARE(UserDefault::instance()->instagramToken(), QString());
    } else {
        QCOMPARE(exchanges.size(), 1);
        QCOMPARE(formField(exchanges.first().body, "code"), sentCode);
        QCOMPARE(dialog.result(), int(QDialog::Accepted));
        QVERIFY(boxes.seen.isEmpty());
    }
    // Neither the code, the redirect address with its query nor the secret may reach the log,
    // whichever way the dialog ended.
    for (const QString &line : log.texts()) {
        QVERIFY2(!line.contains("AQB") && !line.contains("instagram?") && !line.contains(kSecret),
                 qPrintable(line));
    }
    // a later address changes nothing
    dialog.onViewUrlChanged(QUrl(mServer.redirectUri() + "?code=late&state=" + dialog.state()));
    QCOMPARE(mServer.requestsFor(InstagramStandInServer::AccessTokenPath).size(), exchanges.size());
}

void TestInstagramLoginWidget::exchange_data()
{
    QTest::addColumn<Response>("reply");
    QTest::addColumn<QString>("token"); // empty: rejected with the box

    QTest::newRow("token") << tokenReply(R"({"access_token":"IG-token","user_id":7})") << "IG-token";
    QTest::newRow("no token in the reply") << tokenReply(R"({"user_id":7})") << "";
    QTest::newRow("not JSON") << tokenReply("<html>no</html>") << "";
    // The body holds a token, but the status is 400: the token must not be taken from a failed
    // request.
    QTest::newRow("transport error") << tokenReply(R"({"access_token":"never"})", 400) << "";
}

void TestInstagramLoginWidget::exchange()
{
    QFETCH(Response, reply);
    QFETCH(QString, token);
    // With a token already stored, the failing rows show that a failed sign-in clears the old
    // token instead of keeping it. The recorder is connected later, so this call is not recorded.
    UserDefault::instance()->setInstagramToken("old-token", true);
    mServer.setResponse(InstagramStandInServer::AccessTokenPath, reply);
    InstagramLoginWidget dialog;
    showAndWait(dialog);
    SignalRecorder recorder;
    recorder.record("instagramTokenChanged", UserDefault::instance(), &UserDefault::instagramTokenChanged);
    MessageBoxAnswerer boxes;
    LogCapture log;
    QUrl url(mServer.redirectUri());
    QUrlQuery query;
    // Encoded by hand because QUrlQuery leaves a '+' as it is. The address carries
    // AQB-code%2Fwith%2Bsigns, and the form must give back the plain kCode.
    query.addQueryItem("code", QString::fromLatin1(QUrl::toPercentEncoding(kCode)));
    query.addQueryItem("state", dialog.state());
    url.setQuery(query);
    dialog.onViewUrlChanged(url);

    const auto exchanges = mServer.requestsFor(InstagramStandInServer::AccessTokenPath);
    QCOMPARE(exchanges.size(), 1);
    const auto &request = exchanges.first();
    QCOMPARE(request.method, QByteArray("POST"));
    QCOMPARE(request.header("Content-Type"), QByteArray("application/x-www-form-urlencoded"));
    QStringList fields;
    // Collects the names in the order sent, so a missing, additional or moved field fails the
    // comparison.
    for (const QByteArray &item : request.body.split('&'))
        fields << QString::fromLatin1(item.left(item.indexOf('=')));
    QCOMPARE(fields, (QStringList{"app_id", "app_secret", "code", "grant_type", "redirect_uri"}));
    QCOMPARE(formField(request.body, "app_id"), InstallationConfig::instance().instagramAppId());
    QCOMPARE(formField(request.body, "app_secret"), kSecret);
    QCOMPARE(formField(request.body, "code"), kCode);
    QCOMPARE(formField(request.body, "grant_type"), QString("authorization_code"));
    QCOMPARE(formField(request.body, "redirect_uri"), mServer.redirectUri());
    QVERIFY(!request.body.contains("/")); // fully percent-encoded

    QVERIFY(recorder.names().isEmpty()); // stored or cleared silently
    QCOMPARE(UserDefault::instance()->instagramToken(), token);
    if (token.isEmpty()) {
        QCOMPARE(dialog.result(), int(QDialog::Rejected));
        QCOMPARE(boxes.seen, QStringList{kErrorBox});
    } else {
        QCOMPARE(dialog.result(), int(QDialog::Accepted));
        QVERIFY(boxes.seen.isEmpty());
    }
    for (const QString &line : log.texts()) {
        QVERIFY2(!line.contains("AQB") && !line.contains(kSecret) && !line.contains(mServer.redirectUri()),
                 qPrintable(line));
    }
}

void TestInstagramLoginWidget::closingRejects()
{
    InstagramLoginWidget dialog;
    showAndWait(dialog);
    dialog.close();
    QCOMPARE(dialog.result(), int(QDialog::Rejected));
    // The state is still the right one, so only the closed dialog can be the reason that no
    // exchange follows.
    dialog.onViewUrlChanged(QUrl(mServer.redirectUri() + "?code=late&state=" + dialog.state()));
    QVERIFY(mServer.requestsFor(InstagramStandInServer::AccessTokenPath).isEmpty());
    QCOMPARE(UserDefault::instance()->instagramToken(), QString());
}

void TestInstagramLoginWidget::wholeFlowInTheWebView()
{
    // Has to be set before show(), which triggers the authorisation request. From there the view's
    // own address changes drive the dialog; the test does not call the slot.
    mServer.grantCode = kCode;
    InstagramLoginWidget dialog;
    SignalRecorder recorder;
    recorder.record("done", static_cast<QDialog *>(&dialog), &QDialog::finished);
    dialog.show();
    QVERIFY(recorder.waitFor("done", 1, 30000));
    QCOMPARE(dialog.result(), int(QDialog::Accepted));
    QCOMPARE(UserDefault::instance()->instagramToken(), QString("IG-token"));
    const auto exchanges = mServer.requestsFor(InstagramStandInServer::AccessTokenPath);
    // One exchange only, however many address changes the view reports on its way.
    QCOMPARE(exchanges.size(), 1);
    QCOMPARE(formField(exchanges.first().body, "code"), kCode);
}

VELMORA_TEST_MAIN(TestInstagramLoginWidget)
#include "tst_instagramloginwidget.moc"
