// The Facebook sign-in dialog: the address it loads and its state, the fragments given to the
// address slot, closing the window, the load line, and one run in the real web view: the
// stand-in's dialog page sends the view to the success page with the token in the fragment.
#include "FacebookStandInServer.h"
#include "InstallationConfigFixture.h"
#include "LogCapture.h"
#include "MessageBoxAnswerer.h"
#include "SignalRecorder.h"
#include "TestMain.h"

#include "core/InstallationConfig.h"
#include "core/UserDefault.h"
#include "gui/web/FacebookLoginWidget.h"
#include "gui/web/ProgressWebEngineView.h"

#include <QElapsedTimer>
#include <QRegularExpression>
#include <QUrlQuery>
#include <QWebEnginePage>
#include <QWebEngineProfile>
#include <QtTest>

using namespace velmora::test;

namespace {
// Title and text of the box, joined by a bar as boxes.seen holds them. The comparison is letter by
// letter, so this has to follow the wording in the dialog.
const QString kErrorBox = "Error|An Error occured. Please try again!";
}

class TestFacebookLoginWidget : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();

    void showLoadsTheDialogWithANewState();
    void fragments_data();
    void fragments();
    void largeFragmentsEndQuickly_data();
    void largeFragmentsEndQuickly();
    void closingBeforeTheTokenRejects();
    void wholeFlowInTheWebView();

private:
    // Used in two ways: as the redirect_uri the dialog is expected to send, and as the base for
    // fragments handed to the slot.
    QString success() const { return mServer.baseUrl() + FacebookStandInServer::SuccessPath; }
    void recordSignals(SignalRecorder &recorder, FacebookLoginWidget *dialog);
    // Shows the dialog and waits until its dialog page was asked for.
    void showAndWait(FacebookLoginWidget &dialog);

    FacebookStandInServer mServer;
};

void TestFacebookLoginWidget::initTestCase()
{
    // The server has to run first, because the configuration written next points the dialog to it.
    QVERIFY(mServer.start());
    QVERIFY(!useInstallationConfig(mServer.installationLines() + "[network]\ntransferTimeoutMs = 3000\n")
                 .isEmpty());
    // This page leads nowhere, so the dialog stays open until a test hands it an address. Only
    // wholeFlowInTheWebView() sets a grant that sends the view on.
    mServer.setResponse(FacebookStandInServer::DialogPath,
                        StandInHttpServer::Response(200, "<html><body>Sign in</body></html>", "text/html"));
}

void TestFacebookLoginWidget::init()
{
    UserDefault::instance()->setFacebookToken(QString(), true);
    // A grant left by an earlier test would send the next view on to the success page and close
    // its dialog.
    mServer.grantToken.clear();
    mServer.clearRequests();
}

void TestFacebookLoginWidget::recordSignals(SignalRecorder &recorder, FacebookLoginWidget *dialog)
{
    // Two signals share the name finished: the widget's own without arguments, recorded as
    // "finished", and QDialog's with the result code, recorded as "done". A refused sign-in gives
    // only "done". One recorder takes all three signals, so their order across the two senders can
    // be compared.
    recorder.record("finished", dialog, qOverload<>(&FacebookLoginWidget::finished));
    recorder.record("done", static_cast<QDialog *>(dialog), &QDialog::finished);
    recorder.record("facebookTokenChanged", UserDefault::instance(), &UserDefault::facebookTokenChanged);
}

void TestFacebookLoginWidget::showAndWait(FacebookLoginWidget &dialog)
{
    // Counts the requests before showing, since a dialog can be shown twice in one test and the
    // first request must not satisfy the second wait.
    const int before = int(mServer.requestsFor(FacebookStandInServer::DialogPath).size());
    dialog.show();
    QVERIFY(QTest::qWaitFor(
        [&] { return int(mServer.requestsFor(FacebookStandInServer::DialogPath).size()) > before; }, 20000));
}

void TestFacebookLoginWidget::showLoadsTheDialogWithANewState()
{
    FacebookLoginWidget dialog;
    QSignalSpy shown(&dialog, &FacebookLoginWidget::shown);
    LogCapture log;
    showAndWait(dialog);
    QCOMPARE(dialog.size(), QSize(800, 600));
    QCOMPARE(shown.count(), 1);
    // With this policy cookies stay in memory, so a sign-in in this view is not written to disk.
    QCOMPARE(dialog.view()->page()->profile()->persistentCookiesPolicy(),
             QWebEngineProfile::NoPersistentCookies);

    const QString state = dialog.state();
    // At least 32 characters, all of which can stand in a URL unescaped. That is why the state can
    // be searched for in the encoded query as plain text.
    QVERIFY2(QRegularExpression("^[A-Za-z0-9_-]{32,}$").match(state).hasMatch(), qPrintable(state));
    const auto request = mServer.requestsFor(FacebookStandInServer::DialogPath).last();
    // The whole query is compared, so the order of the items counts too. The redirect address
    // appears with its ":" and "/" unescaped.
    QCOMPARE(request.encodedQuery, "client_id=" + InstallationConfig::instance().facebookAppId() +
                                       "&redirect_uri=" + success() + "&state=" + state +
                                       "&response_type=token&scope=user_photos");
    QVERIFY(QTest::qWaitFor([&] { return log.contains("facebook load finished true", QtDebugMsg); }, 20000));

    // every show has a state of its own
    dialog.hide();
    showAndWait(dialog);
    QVERIFY(dialog.state() != state);
    // Together with the line before, this shows that the second request carries the new state and
    // not the one of the first show.
    QCOMPARE(mServer.requestsFor(FacebookStandInServer::DialogPath).last().encodedQuery.count(dialog.state()),
             1);
}

void TestFacebookLoginWidget::fragments_data()
{
    QTest::addColumn<QString>("address"); // "<state>" stands for the state sent
    // "handled" means that the address ends the dialog, "stored" that it does so with a token.
    // Handled but not stored is the case with the error box.
    QTest::addColumn<bool>("stored");
    QTest::addColumn<bool>("handled");

    // The token is stored decoded: EAAB%2Dtok becomes EAAB-tok.
    QTest::newRow("token and state")
        << "/connect/login_success.html#access_token=EAAB%2Dtok&expires_in=5&state=<state>" << true << true;
    QTest::newRow("first item another name") << "/connect/login_success.html#_=_" << false << true;
    QTest::newRow("another state") << "/connect/login_success.html#access_token=X&state=other" << false
                                   << true;
    QTest::newRow("no state") << "/connect/login_success.html#access_token=X&expires_in=5" << false << true;
    // The items are those of a good answer, but the token has to come first in the fragment.
    QTest::newRow("state before the token")
        << "/connect/login_success.html#state=<state>&access_token=X" << false << true;
    QTest::newRow("empty token") << "/connect/login_success.html#access_token=&state=<state>" << false
                                 << true;
    // A token in the query does not count. Without a fragment the address is passed over and the
    // dialog stays open, as it must for the pages on the way to the sign-in.
    QTest::newRow("no fragment") << "/connect/login_success.html?access_token=X&state=<state>" << false
                                 << false;
    QTest::newRow("no fragment, other host") << "https://elsewhere.invalid/page" << false << false;
}

void TestFacebookLoginWidget::fragments()
{
    QFETCH(QString, address);
    QFETCH(bool, stored);
    QFETCH(bool, handled);
    FacebookLoginWidget dialog;
    showAndWait(dialog);
    SignalRecorder recorder;
    recordSignals(recorder, &dialog);
    // Has to exist before the slot is called, because the error box opens inside that call.
    MessageBoxAnswerer boxes;

    // The state is read only now, since each show makes a new one.
    address.replace("<state>", dialog.state());
    dialog.onViewUrlChanged(QUrl(address.startsWith('/') ? mServer.baseUrl() + address : address));
    if (!handled) {
        // Gives a signal or a box that comes late the chance to show up before their absence is
        // checked.
        QTest::qWait(30);
        QVERIFY(recorder.names().isEmpty());
        QVERIFY(boxes.seen.isEmpty());
        QVERIFY(dialog.isVisible());
        return;
    }
    // The token is stored before "finished" is sent, so a receiver of that signal can already read
    // it. QDialog's own signal comes last.
    if (stored) {
        QCOMPARE(recorder.names(), (QStringList{"facebookTokenChanged", "finished", "done"}));
        QCOMPARE(UserDefault::instance()->facebookToken(), QString("EAAB-tok"));
        QCOMPARE(dialog.result(), int(QDialog::Accepted));
        QVERIFY(boxes.seen.isEmpty());
    } else {
        QCOMPARE(recorder.names(), QStringList{"done"});
        QCOMPARE(UserDefault::instance()->facebookToken(), QString());
        QCOMPARE(dialog.result(), int(QDialog::Rejected));
        QCOMPARE(boxes.seen, QStringList{kErrorBox});
        QCOMPARE(boxes.icons, QList<QMessageBox::Icon>{QMessageBox::Warning});
    }
}

void TestFacebookLoginWidget::largeFragmentsEndQuickly_data()
{
    QTest::addColumn<QString>("fragment");
    // The state "x" can never match, as a real one has at least 32 characters. The second row has
    // no state at all, so both end in a refusal and only the time differs.
    QTest::newRow("1 MB") << "access_token=" + QString(1024 * 1024, 'a') + "&state=x";
    QString many = "access_token=t";
    for (int i = 0; i < 10000; ++i)
        many += "&k" + QString::number(i) + "=v";
    QTest::newRow("10 000 items") << many;
}

void TestFacebookLoginWidget::largeFragmentsEndQuickly()
{
    QFETCH(QString, fragment);
    FacebookLoginWidget dialog;
    showAndWait(dialog);
    MessageBoxAnswerer boxes;
    QElapsedTimer clock;
    // Measures the slot alone, including the error box and its answer; loading the page is already
    // over.
    clock.start();
    QUrl url(success());
    url.setFragment(fragment);
    dialog.onViewUrlChanged(url);
    QVERIFY(clock.elapsed() < 2000);
    QCOMPARE(dialog.result(), int(QDialog::Rejected));
    QCOMPARE(UserDefault::instance()->facebookToken(), QString());
    QCOMPARE(boxes.seen, QStringList{kErrorBox});
}

void TestFacebookLoginWidget::closingBeforeTheTokenRejects()
{
    FacebookLoginWidget dialog;
    SignalRecorder recorder;
    recordSignals(recorder, &dialog);
    showAndWait(dialog);
    dialog.close();
    QCOMPARE(recorder.names(), QStringList{"done"});
    QCOMPARE(dialog.result(), int(QDialog::Rejected));
    QCOMPARE(UserDefault::instance()->facebookToken(), QString());
    // a redirect the hidden view still makes afterwards stores nothing
    dialog.onViewUrlChanged(QUrl(success() + "#access_token=late&state=" + dialog.state()));
    // The late address carries a token and the right state, so it is refused only because the
    // dialog was closed. No second "done" is sent either.
    QCOMPARE(recorder.names(), QStringList{"done"});
    QCOMPARE(UserDefault::instance()->facebookToken(), QString());
}

void TestFacebookLoginWidget::wholeFlowInTheWebView()
{
    // With a grant set, the dialog page sends the view on to the success page. The slot is not
    // called by hand here; the view's own change of address has to reach it.
    mServer.grantToken = "EAAB-granted";
    FacebookLoginWidget dialog;
    SignalRecorder recorder;
    recordSignals(recorder, &dialog);
    dialog.show();
    QVERIFY(recorder.waitFor("done", 1, 30000));
    QCOMPARE(recorder.names(), (QStringList{"facebookTokenChanged", "finished", "done"}));
    QCOMPARE(dialog.result(), int(QDialog::Accepted));
    QCOMPARE(UserDefault::instance()->facebookToken(), QString("EAAB-granted"));
}

VELMORA_TEST_MAIN(TestFacebookLoginWidget)
#include "tst_facebookloginwidget.moc"
