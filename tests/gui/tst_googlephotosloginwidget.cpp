// The picker sign-in dialog against the loopback stand-in of the authorisation and token
// endpoints. The system browser is a URL handler that follows the authorisation address to the
// stand-in, which redirects it to the dialog's reply handler with the code and the state.
#include "GoogleStandInServer.h"
#include "InstallationConfigFixture.h"
#include "LogCapture.h"
#include "SignalRecorder.h"
#include "TestMain.h"

#include "core/InstallationConfig.h"
#include "core/UserDefault.h"
#include "gui/web/GooglePhotosLoginWidget.h"
#include "services/GooglePhotosPickerManager.h"

#include <QCryptographicHash>
#include <QDesktopServices>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QScopeGuard>
#include <QTcpServer>
#include <QUrlQuery>
#include <QtTest>

using namespace velmora::test;

namespace {

// The token endpoint's answer to an exchange that succeeds.
StandInHttpServer::Response grantedTokens(const char *access = "access-1", const char *refresh = "refresh-1")
{
    return GoogleStandInServer::json({{"access_token", access},
                                      {"refresh_token", refresh},
                                      {"expires_in", 3600},
                                      {"token_type", "Bearer"}});
}

} // namespace

// Stands in for the system browser: records the address and, when asked, follows it (with its
// redirects) and keeps the page it ends on.
class Browser : public QObject
{
    Q_OBJECT
public:
    bool follow = true;
    QList<QUrl> opened;
    QByteArray page;
    int pageError = -1;

    void get(const QUrl &url)
    {
        QNetworkReply *reply = mNetwork.get(QNetworkRequest(url));
        connect(reply, &QNetworkReply::finished, this, [this, reply] {
            page = reply->readAll();
            pageError = reply->error();
            reply->deleteLater();
        });
    }

public slots:
    void openUrl(const QUrl &url)
    {
        opened.append(url);
        if (follow)
            get(url);
    }

private:
    QNetworkAccessManager mNetwork;
};

class TestGooglePhotosLoginWidget : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void cleanup();

    void signInStoresTheTokensAndAccepts();
    void closingFirstRejectsAndStopsListening();
    void closingDuringTheExchangeStoresNothing();
    void wrongStateIsNotGranted();
    void failedSignInRejects_data();
    void failedSignInRejects();
    void takenPortRejectsWithoutStarting();

private:
    QUrl redirectWithCode(const QString &state) const;

    GoogleStandInServer mServer;
    Browser mBrowser;
    quint16 mReplyPort = 0;
    std::unique_ptr<GooglePhotosLoginWidget> mDialog;
};

void TestGooglePhotosLoginWidget::initTestCase()
{
    QVERIFY(mServer.start());
    mReplyPort = unusedLoopbackPort();
    QVERIFY(mReplyPort != 0);
    QVERIFY(!useInstallationConfig(mServer.installationLines() + "[network]\ntransferTimeoutMs = 3000\n" +
                                   "googleReplyPort = " + QByteArray::number(mReplyPort) + "\n")
                 .isEmpty());
    QDesktopServices::setUrlHandler("http", &mBrowser, "openUrl");
    QDesktopServices::setUrlHandler("https", &mBrowser, "openUrl");
    mServer.setResponse(GoogleStandInServer::SignInTokenPath, grantedTokens());
}

void TestGooglePhotosLoginWidget::cleanupTestCase()
{
    QDesktopServices::unsetUrlHandler("http");
    QDesktopServices::unsetUrlHandler("https");
}

void TestGooglePhotosLoginWidget::init()
{
    mServer.clearRequests();
    mServer.stateOverride.reset();
    mServer.authorizationError.reset();
    mBrowser.follow = true;
    mBrowser.opened.clear();
    mBrowser.page.clear();
    mBrowser.pageError = -1;
    UserDefault::setGoogleAuthTokens(QString(), QString(), -1);
}

void TestGooglePhotosLoginWidget::cleanup()
{
    mDialog.reset();
}

QUrl TestGooglePhotosLoginWidget::redirectWithCode(const QString &state) const
{
    return QUrl(QStringLiteral("http://127.0.0.1:%1/?code=late-code&state=%2").arg(mReplyPort).arg(state));
}

void TestGooglePhotosLoginWidget::signInStoresTheTokensAndAccepts()
{
    SignalRecorder recorder;
    recorder.record("authenticatedChanged", GooglePhotosPickerManager::instance(),
                    &GooglePhotosPickerManager::authenticatedChanged);
    mDialog = std::make_unique<GooglePhotosLoginWidget>();
    QSignalSpy finished(mDialog.get(), &QDialog::finished);
    LogCapture log;
    mDialog->show();
    QCOMPARE(mDialog->size(), QSize(800, 600));

    QVERIFY(QTest::qWaitFor([&] { return finished.count() == 1; }, 5000));
    QCOMPARE(finished.first().at(0).toInt(), int(QDialog::Accepted));
    QVERIFY(QTest::qWaitFor([&] { return mBrowser.pageError >= 0; }, 5000));
    QVERIFY2(mBrowser.page.contains("Callback received. Feel free to close this page"),
             mBrowser.page.constData());

    // the authorisation address
    QCOMPARE(mBrowser.opened.size(), 1);
    const QUrl opened = mBrowser.opened.first();
    QCOMPARE(opened.path(), QString(GoogleStandInServer::AuthorizationPath));
    const QUrlQuery query(opened);
    const InstallationConfig &config = InstallationConfig::instance();
    QCOMPARE(query.queryItemValue("client_id", QUrl::FullyDecoded), config.googleClientId());
    QCOMPARE(query.queryItemValue("response_type"), QString("code"));
    const QUrl redirect(query.queryItemValue("redirect_uri", QUrl::FullyDecoded));
    // the loopback address at the reply port (the handler answers on its root path)
    QCOMPARE(redirect, QUrl(QStringLiteral("http://127.0.0.1:%1/").arg(mReplyPort)));
    const QString scope = query.queryItemValue("scope", QUrl::FullyDecoded);
    QCOMPARE(scope, config.googlePhotosScope());
    QVERIFY(scope.endsWith("/auth/photospicker.mediaitems.readonly"));
    QVERIFY(query.queryItemValue("state").size() >= 16);
    QCOMPARE(query.queryItemValue("access_type"), QString("offline"));
    QCOMPARE(query.queryItemValue("prompt"), QString("consent"));
    QCOMPARE(query.queryItemValue("code_challenge_method"), QString("S256"));
    QVERIFY(log.contains("GooglePhotosLoginWidget::openUrl: http://127.0.0.1:", QtInfoMsg));

    // the token exchange proves the challenge with its verifier
    const auto exchanges = mServer.requestsFor(GoogleStandInServer::SignInTokenPath);
    QCOMPARE(exchanges.size(), 1);
    const QByteArray form = exchanges.first().body;
    QCOMPARE(formField(form, "grant_type"), QString("authorization_code"));
    QCOMPARE(formField(form, "code"), QString("stand-in-code"));
    const QString verifier = formField(form, "code_verifier");
    QVERIFY(verifier.size() >= 43);
    const QByteArray challenge =
        QCryptographicHash::hash(verifier.toLatin1(), QCryptographicHash::Sha256)
            .toBase64(QByteArray::Base64UrlEncoding | QByteArray::OmitTrailingEquals);
    QCOMPARE(query.queryItemValue("code_challenge"), QString::fromLatin1(challenge));

    // the tokens, the expiry as UTC seconds
    QCOMPARE(UserDefault::googleAuthToken(), QString("access-1"));
    QCOMPARE(UserDefault::googleAuthRefreshToken(), QString("refresh-1"));
    QVERIFY(qAbs(UserDefault::googleAuthTokenExpiresAt() - (QDateTime::currentSecsSinceEpoch() + 3600)) <= 2);
    QCOMPARE(recorder.names(), QStringList{"authenticatedChanged"});
    QCOMPARE(recorder.lastArguments("authenticatedChanged").at(0).toBool(), true);
    for (const QString &line : log.texts())
        QVERIFY2(!line.contains("access-1") && !line.contains("refresh-1") && !line.contains(verifier),
                 qPrintable(line));
}

void TestGooglePhotosLoginWidget::closingFirstRejectsAndStopsListening()
{
    mBrowser.follow = false;
    mDialog = std::make_unique<GooglePhotosLoginWidget>();
    QSignalSpy finished(mDialog.get(), &QDialog::finished);
    mDialog->show();
    QCOMPARE(mBrowser.opened.size(), 1);
    const QString state = QUrlQuery(mBrowser.opened.first()).queryItemValue("state", QUrl::FullyDecoded);

    mDialog->close();
    QCOMPARE(finished.count(), 1);
    QCOMPARE(finished.first().at(0).toInt(), int(QDialog::Rejected));

    // the browser's later redirect finds nothing listening, even while the dialog object lives
    mBrowser.get(redirectWithCode(state));
    QVERIFY(QTest::qWaitFor([&] { return mBrowser.pageError >= 0; }, 5000));
    QCOMPARE(mBrowser.pageError, int(QNetworkReply::ConnectionRefusedError));
    mDialog.reset();
    QTest::qWait(50);
    QCOMPARE(int(mServer.requestsFor(GoogleStandInServer::SignInTokenPath).size()), 0);
    QCOMPARE(UserDefault::googleAuthToken(), QString());
}

void TestGooglePhotosLoginWidget::closingDuringTheExchangeStoresNothing()
{
    StandInHttpServer::Response slow = GoogleStandInServer::json(
        {{"access_token", "access-2"}, {"refresh_token", "refresh-2"}, {"expires_in", 60}});
    slow.delayMs = 400;
    mServer.setResponse(GoogleStandInServer::SignInTokenPath, slow);
    mDialog = std::make_unique<GooglePhotosLoginWidget>();
    QSignalSpy finished(mDialog.get(), &QDialog::finished);
    mDialog->show();
    QVERIFY(QTest::qWaitFor(
        [this] { return !mServer.requestsFor(GoogleStandInServer::SignInTokenPath).isEmpty(); }, 5000));
    mDialog->close();
    QTest::qWait(600);
    QCOMPARE(finished.count(), 1);
    QCOMPARE(finished.first().at(0).toInt(), int(QDialog::Rejected));
    QCOMPARE(UserDefault::googleAuthToken(), QString());
    mServer.setResponse(GoogleStandInServer::SignInTokenPath, grantedTokens());
}

void TestGooglePhotosLoginWidget::wrongStateIsNotGranted()
{
    mServer.stateOverride = QStringLiteral("forged-state");
    mDialog = std::make_unique<GooglePhotosLoginWidget>();
    QSignalSpy finished(mDialog.get(), &QDialog::finished);
    mDialog->show();
    QVERIFY(QTest::qWaitFor([&] { return mBrowser.pageError >= 0; }, 5000));
    QTest::qWait(200);
    QCOMPARE(finished.count(), 0);
    QCOMPARE(int(mServer.requestsFor(GoogleStandInServer::SignInTokenPath).size()), 0);
    QCOMPARE(UserDefault::googleAuthToken(), QString());
    mDialog->close();
    QCOMPARE(finished.count(), 1);
    QCOMPARE(finished.first().at(0).toInt(), int(QDialog::Rejected));
}

void TestGooglePhotosLoginWidget::failedSignInRejects_data()
{
    QTest::addColumn<QString>("refusal");
    QTest::addColumn<int>("tokenStatus");
    QTest::addColumn<int>("tokenDelayMs");
    QTest::newRow("the user says no on the consent page") << "access_denied" << 200 << 0;
    QTest::newRow("the token exchange is refused") << QString() << 400 << 0;
    QTest::newRow("the token exchange stalls") << QString() << 200 << 5000;
}

// A sign-in that cannot end with tokens ends the dialog as rejected, storing nothing, instead of
// leaving it on its loading page.
void TestGooglePhotosLoginWidget::failedSignInRejects()
{
    QFETCH(QString, refusal);
    QFETCH(int, tokenStatus);
    QFETCH(int, tokenDelayMs);
    if (!refusal.isEmpty())
        mServer.authorizationError = refusal;
    StandInHttpServer::Response token =
        tokenStatus == 200 ? grantedTokens("access-3", "refresh-3")
                           : GoogleStandInServer::json({{"error", "invalid_grant"}}, tokenStatus);
    token.delayMs = tokenDelayMs;
    mServer.setResponse(GoogleStandInServer::SignInTokenPath, token);
    const auto restore =
        qScopeGuard([this] { mServer.setResponse(GoogleStandInServer::SignInTokenPath, grantedTokens()); });
    mDialog = std::make_unique<GooglePhotosLoginWidget>();
    QSignalSpy finished(mDialog.get(), &QDialog::finished);
    mDialog->show();
    QVERIFY(QTest::qWaitFor([&] { return finished.count() == 1; }, 8000));
    QCOMPARE(finished.first().at(0).toInt(), int(QDialog::Rejected));
    QTest::qWait(100);
    QCOMPARE(finished.count(), 1);
    QCOMPARE(UserDefault::googleAuthToken(), QString());
}

void TestGooglePhotosLoginWidget::takenPortRejectsWithoutStarting()
{
    QTcpServer otherProgram;
    QVERIFY(otherProgram.listen(QHostAddress::LocalHost, mReplyPort));
    LogCapture log;
    mDialog = std::make_unique<GooglePhotosLoginWidget>();
    QSignalSpy finished(mDialog.get(), &QDialog::finished);
    mDialog->show();
    QVERIFY(QTest::qWaitFor([&] { return finished.count() == 1; }, 2000));
    QCOMPARE(finished.first().at(0).toInt(), int(QDialog::Rejected));
    QVERIFY(mBrowser.opened.isEmpty());
    QVERIFY(log.contains("is taken by another program", QtWarningMsg));
    QCOMPARE(mServer.requests().size(), 0);
}

VELMORA_TEST_MAIN(TestGooglePhotosLoginWidget)
#include "tst_googlephotosloginwidget.moc"
