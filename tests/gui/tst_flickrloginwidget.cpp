// The Flickr sign-in dialog: request-token replies handled directly, the return and deny
// addresses given to the address slot with the stand-in answering the access-token exchange,
// closing the window, and one run of the whole flow in the real web view: the stand-in's
// authorisation page sends the view to the allow address.
#include "FlickrStandInServer.h"
#include "InstallationConfigFixture.h"
#include "MessageBoxAnswerer.h"
#include "SignalRecorder.h"
#include "TestMain.h"

#include "core/UserDefault.h"
#include "gui/web/FlickrLoginWidget.h"
#include "gui/web/ProgressWebEngineView.h"

#include <QElapsedTimer>
#include <QTimer>
#include <QUrlQuery>
#include <QWebEnginePage>
#include <QWebEngineProfile>
#include <QtTest>

using namespace velmora::test;
using Response = StandInHttpServer::Response;
// Lets Response be used as a data column: addColumn() and QFETCH need a type known to Qt's
// meta-type system.
Q_DECLARE_METATYPE(Response)

namespace {

const QByteArray kConsumerSecret = "fedcba9876543210";
// What the store holds between the two token steps: the request token with its secret, and fixed
// fillers for the user's id, name and full name, which are not known yet. Accounts are compared as
// a whole, so the fillers have to match too.
const FlickrAccount kTemporary{"request-token", "request-secret", "-", "_", "-"};
const QString kErrorBox = "Error|An Error occured. Please try again!";

} // namespace

// The sign-in runs in steps: request token, the user's permission in the view, then the exchange
// for an access token. Most tests enter at one step by storing what the step before leaves behind.
class TestFlickrLoginWidget : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();

    void requestTokenReplies_data();
    void requestTokenReplies();
    void returnAddresses_data();
    void returnAddresses();
    void otherAddressesAreIgnored();
    void closingBeforeTheReplyRejects();
    void closingDuringTheExchangeStoresNothing();
    void wholeFlowInTheWebView();

private:
    // The dialog also sends this address as oauth_callback, so the return from the sign-in page
    // can be told from other pages.
    QString allowAddress() const { return mServer.baseUrl() + "/allow"; }
    QString denyAddress() const { return mServer.baseUrl() + "/deny"; }
    void recordSignals(SignalRecorder &recorder, FlickrLoginWidget *dialog);

    FlickrStandInServer mServer;
};

void TestFlickrLoginWidget::initTestCase()
{
    QVERIFY(mServer.start());
    mServer.consumerSecret = QString::fromLatin1(kConsumerSecret);
    QVERIFY(!useInstallationConfig(
                 mServer.installationLines("0123456789abcdef0123456789abcdef", kConsumerSecret) +
                 "[network]\ntransferTimeoutMs = 3000\n")
                 .isEmpty());
    // Stays in place for all tests, as init() does not remove it. It leads nowhere, so tests hand
    // the return address to the slot themselves.
    mServer.setResponse(FlickrStandInServer::AuthorizePath,
                        Response(200, "<html><body>Allow?</body></html>", "text/html"));
}

void TestFlickrLoginWidget::init()
{
    UserDefault::instance()->setFlickrToken(FlickrAccount(), true);
    mServer.clearRequests();
    // Tests and rows set their own answers for the two token steps, which would otherwise still be
    // served to the next one.
    mServer.removeResponse(FlickrStandInServer::AccessTokenPath);
    mServer.removeResponse(FlickrStandInServer::RequestTokenPath);
}

void TestFlickrLoginWidget::recordSignals(SignalRecorder &recorder, FlickrLoginWidget *dialog)
{
    recorder.record("finished", dialog, qOverload<>(&FlickrLoginWidget::finished));
    recorder.record("done", static_cast<QDialog *>(dialog), &QDialog::finished);
    recorder.record("flickrTokenChanged", UserDefault::instance(), &UserDefault::flickrTokenChanged);
}

void TestFlickrLoginWidget::requestTokenReplies_data()
{
    QTest::addColumn<QByteArray>("body");
    QTest::addColumn<bool>("stored");
    QTest::newRow("confirmed") << QByteArray("oauth_callback_confirmed=true&oauth_token=request-token&"
                                             "oauth_token_secret=request-secret")
                               << true;
    // The items are found by name, so their order does not matter.
    QTest::newRow("confirmed, other order")
        << QByteArray("oauth_token_secret=request-secret&oauth_token=request-"
                      "token&oauth_callback_confirmed=true")
        << true;
    QTest::newRow("not confirmed") << QByteArray("oauth_callback_confirmed=false&oauth_token=request-token&"
                                                 "oauth_token_secret=request-secret")
                                   << false;
    // The value is compared with "true" in lower case only.
    QTest::newRow("confirmed in capitals")
        << QByteArray("oauth_callback_confirmed=TRUE&oauth_token=request-token&"
                      "oauth_token_secret=request-secret")
        << false;
    // A reply must have exactly the three items. One more refuses it, even though the three needed
    // ones are right.
    QTest::newRow("a fourth item") << QByteArray("oauth_callback_confirmed=true&oauth_token=request-token&"
                                                 "oauth_token_secret=request-secret&x=1")
                                   << false;
    // Gives 100 001 items, the first being the right confirmation, so the reply is refused for
    // what follows it.
    QByteArray many = "oauth_callback_confirmed=true";
    for (int i = 0; i < 100000; ++i)
        many += "&a=" + QByteArray::number(i);
    QTest::newRow("100 000 items") << many << false;
}

void TestFlickrLoginWidget::requestTokenReplies()
{
    QFETCH(QByteArray, body);
    QFETCH(bool, stored);
    FlickrLoginWidget dialog;
    SignalRecorder recorder;
    recordSignals(recorder, &dialog);

    QElapsedTimer clock;
    clock.start();
    // The dialog is not shown, so the reply is handed in directly. The account is already stored
    // when the call returns, and the next lines rely on that.
    dialog.handleRequestTokenReply(body);
    QVERIFY(clock.elapsed() < 1000);
    QCOMPARE(UserDefault::instance()->flickrToken(), stored ? kTemporary : FlickrAccount());
    // flickrTokenChanged is kept for the access token at the end of the sign-in; the temporary
    // account must not look like a finished one to its receivers.
    QVERIFY(recorder.names().isEmpty()); // stored silently
    if (stored) {
        QCOMPARE(dialog.view()->page()->profile()->persistentCookiesPolicy(),
                 QWebEngineProfile::NoPersistentCookies);
        // A confirmed reply makes the view load the authorisation page, even while the dialog is
        // hidden.
        QVERIFY(QTest::qWaitFor(
            [this] { return !mServer.requestsFor(FlickrStandInServer::AuthorizePath).isEmpty(); }, 20000));
        QCOMPARE(mServer.requestsFor(FlickrStandInServer::AuthorizePath).first().encodedQuery,
                 QString("oauth_token=request-token&perms=read"));
    } else {
        // Nothing signals a page that is not loaded, so a fixed time has to pass before the
        // address is checked.
        QTest::qWait(100);
        QVERIFY(dialog.view()->page()->url().isEmpty());
    }
}

void TestFlickrLoginWidget::returnAddresses_data()
{
    QTest::addColumn<QString>("query"); // "deny" for the deny address
    QTest::addColumn<Response>("answer");
    QTest::addColumn<bool>("accepted");
    QTest::addColumn<bool>("exchanged");

    // The five items come in an order of their own and percent-encoded. They have to be split
    // before they are decoded: the full name contains %26 and %3D, which would otherwise be taken
    // for separators and cut "Wanda W. & Co=" short.
    const Response account(
        200,
        "username=wanda&user_nsid=12345%40N00&fullname=Wanda%20W.%20%26%20Co%3D&oauth_token_"
        "secret=access-secret&oauth_token=access-token",
        "text/plain");
    QTest::newRow("allowed") << "oauth_token=request-token&oauth_verifier=v-123" << account << true << true;
    // The full name is missing. An answer with fewer than the five items is refused, even though
    // it has a token and a secret.
    QTest::newRow("four items") << "oauth_token=request-token&oauth_verifier=v-123"
                                << Response(200, "oauth_token=a&oauth_token_secret=b&user_nsid=c&username=d",
                                            "text/plain")
                                << false << true;
    QTest::newRow("failed exchange") << "oauth_token=request-token&oauth_verifier=v-123"
                                     << Response(500, "oauth_problem=x", "text/plain") << false << true;
    // One megabyte without a single "=" or "&", so no item can be found in it.
    Response large(200, QByteArray(1024 * 1024, 'a'), "text/plain");
    QTest::newRow("1 MB answer") << "oauth_token=request-token&oauth_verifier=v-123" << large << false
                                 << true;
    // Has two items like a good address, but none is oauth_token, so it is refused without asking
    // the server.
    QTest::newRow("no token") << "oauth_verifier=v-123&x=1" << account << false << false;
    // The return address must have exactly two items; a third one refuses it before the exchange.
    QTest::newRow("three items") << "oauth_token=request-token&oauth_verifier=v-123&x=1" << account << false
                                 << false;
    QTest::newRow("deny") << "deny" << account << false << false;
}

void TestFlickrLoginWidget::returnAddresses()
{
    QFETCH(QString, query);
    QFETCH(Response, answer);
    QFETCH(bool, accepted);
    QFETCH(bool, exchanged);
    // Stands in for the request-token step: the exchange is signed with the secret of this
    // account.
    UserDefault::instance()->setFlickrToken(kTemporary, true);
    mServer.tokenSecret = kTemporary.oauthTokenSecret; // the key is "<secret>&<request secret>"
    mServer.setResponse(FlickrStandInServer::AccessTokenPath, answer);
    FlickrLoginWidget dialog;
    SignalRecorder recorder;
    recordSignals(recorder, &dialog);
    MessageBoxAnswerer boxes;

    // Compared with the value before the call, so that only this exchange counts.
    const int failures = mServer.signatureFailures();
    dialog.onViewUrlChanged(query == "deny" ? QUrl(denyAddress() + "?oauth_token=request-token")
                                            : QUrl(allowAddress() + "?" + query));
    // The slot returns only after the exchange has ended, so the requests and the result can be
    // checked at once without waiting.
    const auto exchanges = mServer.requestsFor(FlickrStandInServer::AccessTokenPath);
    QCOMPARE(exchanges.size(), exchanged ? 1 : 0);
    if (exchanged) {
        QCOMPARE(mServer.signatureFailures(), failures);
        const QUrlQuery items(exchanges.first().encodedQuery);
        QCOMPARE(items.queryItemValue("oauth_token"), QString("request-token"));
        QCOMPARE(items.queryItemValue("oauth_verifier"), QString("v-123"));
    }
    if (accepted) {
        // The account is stored before "finished" and the end of the dialog, so receivers of both
        // can read it. The temporary account caused no flickrTokenChanged, so the signal appears
        // once.
        QCOMPARE(recorder.names(), (QStringList{"flickrTokenChanged", "finished", "done"}));
        QCOMPARE(recorder.lastArguments("flickrTokenChanged").at(0).toString(), QString("access-token"));
        QCOMPARE(dialog.result(), int(QDialog::Accepted));
        QCOMPARE(UserDefault::instance()->flickrToken(),
                 (FlickrAccount{"access-token", "access-secret", "12345@N00", "wanda", "Wanda W. & Co="}));
        QVERIFY(boxes.seen.isEmpty());
    } else {
        // A denial, a bad address and a failed exchange all end alike: one warning, then the
        // dialog is rejected.
        QCOMPARE(boxes.seen, QStringList{kErrorBox});
        QCOMPARE(boxes.icons, QList<QMessageBox::Icon>{QMessageBox::Warning});
        QCOMPARE(recorder.names(), QStringList{"done"});
        QCOMPARE(dialog.result(), int(QDialog::Rejected));
        QCOMPARE(UserDefault::instance()->flickrToken(), kTemporary); // the temporary account stays
    }

    // once handled, further addresses change nothing
    recorder.clear();
    // A complete return address, which would start an exchange in a fresh dialog. It comes after
    // the accepted rows and the refused ones alike.
    dialog.onViewUrlChanged(QUrl(allowAddress() + "?oauth_token=request-token&oauth_verifier=v-123"));
    QVERIFY(recorder.names().isEmpty());
}

void TestFlickrLoginWidget::otherAddressesAreIgnored()
{
    // With the temporary account in place an exchange would be possible, so it is the address
    // alone that makes the dialog do nothing.
    UserDefault::instance()->setFlickrToken(kTemporary, true);
    FlickrLoginWidget dialog;
    SignalRecorder recorder;
    recordSignals(recorder, &dialog);
    MessageBoxAnswerer boxes;
    // Each comes close to the allow address: the authorisation page of the same server, the right
    // path on another host, a path that merely begins with "/allow", and the right path on another
    // port. Host, port and the whole path must therefore match.
    const QStringList addresses{
        mServer.baseUrl() + "/services/oauth/authorize?oauth_token=request-token&perms=read",
        "https://other.invalid/allow?oauth_token=request-token&oauth_verifier=v",
        mServer.baseUrl() + "/allowed?oauth_token=request-token&oauth_verifier=v",
        "http://127.0.0.1:1/allow?oauth_token=request-token&oauth_verifier=v",
    };
    for (const QString &address : addresses)
        dialog.onViewUrlChanged(QUrl(address));
    QTest::qWait(20);
    QVERIFY(recorder.names().isEmpty());
    QVERIFY(boxes.seen.isEmpty());
    // No exchange was tried, and nothing else was asked of the server either.
    QVERIFY(mServer.requests().isEmpty());
}

void TestFlickrLoginWidget::closingBeforeTheReplyRejects()
{
    Response slow(200, "oauth_callback_confirmed=true&oauth_token=t&oauth_token_secret=s", "text/plain");
    // The half second leaves time to close the dialog while the request is under way. The later
    // wait of 800 ms is longer than this, so the reply is due before the store is checked.
    slow.delayMs = 500;
    mServer.setResponse(FlickrStandInServer::RequestTokenPath, slow);
    FlickrLoginWidget dialog;
    QSignalSpy done(&dialog, &QDialog::finished);
    dialog.show();
    // Showing the dialog sends the request. Waiting until the server has it makes sure that the
    // close falls between request and reply.
    QVERIFY(QTest::qWaitFor(
        [this] { return !mServer.requestsFor(FlickrStandInServer::RequestTokenPath).isEmpty(); }, 5000));
    dialog.close();
    QCOMPARE(done.count(), 1);
    QCOMPARE(done.first().at(0).toInt(), int(QDialog::Rejected));
    // the answer that comes afterwards stores nothing and loads nothing
    QTest::qWait(800);
    QCOMPARE(UserDefault::instance()->flickrToken(), FlickrAccount());
    // The reply is a valid one, so without the close it would have been stored and the
    // authorisation page loaded.
    QVERIFY(mServer.requestsFor(FlickrStandInServer::AuthorizePath).isEmpty());
    dialog.onViewUrlChanged(QUrl(allowAddress() + "?oauth_token=t&oauth_verifier=v"));
    QVERIFY(mServer.requestsFor(FlickrStandInServer::AccessTokenPath).isEmpty());
    // The return address after the close starts no exchange and does not end the dialog a second
    // time.
    QCOMPARE(done.count(), 1);
}

void TestFlickrLoginWidget::closingDuringTheExchangeStoresNothing()
{
    UserDefault::instance()->setFlickrToken(kTemporary, true);
    mServer.tokenSecret = kTemporary.oauthTokenSecret;
    Response slow(200,
                  "username=wanda&user_nsid=12345%40N00&fullname=W&oauth_token_secret=access-secret&oauth_"
                  "token=access-token",
                  "text/plain");
    // The answer is due after 500 ms and the timer closes the dialog after 100 ms, so the close
    // comes first.
    slow.delayMs = 500;
    mServer.setResponse(FlickrStandInServer::AccessTokenPath, slow);
    FlickrLoginWidget dialog;
    SignalRecorder recorder;
    recordSignals(recorder, &dialog);
    MessageBoxAnswerer boxes;
    dialog.show();
    // The user closes the window while the exchange waits for its answer.
    QTimer::singleShot(100, &dialog, [&dialog] { dialog.close(); });
    // The slot keeps events running while it waits, otherwise the timer could not close the dialog
    // during this call. On return the answer has been dealt with, and the dialog may have been
    // closed in between, so the code after the wait has to check for that.
    dialog.onViewUrlChanged(QUrl(allowAddress() + "?oauth_token=request-token&oauth_verifier=v-123"));
    // The exchange did go out, and its answer is a complete account. It is dropped only because
    // the user closed the dialog.
    QCOMPARE(mServer.requestsFor(FlickrStandInServer::AccessTokenPath).size(), 1);
    QCOMPARE(recorder.names(), QStringList{"done"});
    QCOMPARE(dialog.result(), int(QDialog::Rejected));
    QCOMPARE(UserDefault::instance()->flickrToken(), kTemporary);
    // Closing the window is the user's choice and not a failure, so no error box appears.
    QVERIFY(boxes.seen.isEmpty());
}

void TestFlickrLoginWidget::wholeFlowInTheWebView()
{
    mServer.tokenSecret = "rs-2"; // the request token's secret signs the exchange
    mServer.setResponse(FlickrStandInServer::RequestTokenPath,
                        Response(200,
                                 "oauth_callback_confirmed=true&oauth_token=rt-2&oauth_token_secret=rs-2",
                                 "text/plain"));
    // Takes the place of the user's click: the authorisation page answers with a redirect to the
    // allow address.
    mServer.setRedirect(FlickrStandInServer::AuthorizePath,
                        allowAddress().toUtf8() + "?oauth_token=rt-2&oauth_verifier=verified-2");
    // The name is percent-encoded UTF-8: F%C3%BCnf has to be stored as "Fünf".
    mServer.setResponse(
        FlickrStandInServer::AccessTokenPath,
        Response(200, "oauth_token=at-2&oauth_token_secret=as-2&user_nsid=N2&username=u2&fullname=F%C3%BCnf",
                 "text/plain"));
    FlickrLoginWidget dialog;
    SignalRecorder recorder;
    recordSignals(recorder, &dialog);
    // From here on the dialog drives itself: it asks for the request token, loads the
    // authorisation page, follows the redirect, makes the exchange and stores the account.
    dialog.show();
    QCOMPARE(dialog.size(), QSize(800, 600));
    QVERIFY(recorder.waitFor("done", 1, 30000));
    QCOMPARE(recorder.names(), (QStringList{"flickrTokenChanged", "finished", "done"}));
    QCOMPARE(dialog.result(), int(QDialog::Accepted));
    QCOMPARE(UserDefault::instance()->flickrToken(), (FlickrAccount{"at-2", "as-2", "N2", "u2", "Fünf"}));
    QCOMPARE(mServer.signatureFailures(), 0);

    const auto requestTokens = mServer.requestsFor(FlickrStandInServer::RequestTokenPath);
    QCOMPARE(requestTokens.size(), 1);
    // The callback is itself an address and may be percent-encoded within the query, so it is
    // compared in its decoded form.
    QCOMPARE(
        QUrlQuery(requestTokens.first().encodedQuery).queryItemValue("oauth_callback", QUrl::FullyDecoded),
        allowAddress());
    QCOMPARE(mServer.requestsFor(FlickrStandInServer::AuthorizePath).first().encodedQuery,
             QString("oauth_token=rt-2&perms=read"));
    // init() leaves this path alone, so the redirect would stay for later tests. The plain page of
    // initTestCase() is put back.
    mServer.removeResponse(FlickrStandInServer::AuthorizePath);
    mServer.setResponse(FlickrStandInServer::AuthorizePath,
                        Response(200, "<html><body>Allow?</body></html>", "text/html"));
}

VELMORA_TEST_MAIN(TestFlickrLoginWidget)
#include "tst_flickrloginwidget.moc"
