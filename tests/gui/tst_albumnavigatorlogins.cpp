// The album list's sign-ins: clicking an album whose source is not connected runs the real
// sign-in dialog against the loopback stand-ins. Facebook: its dialog page grants a token in the
// web view, whose change rebuilds the list (nothing is opened); the picker service: the system
// browser (a URL handler) follows the authorisation address, and an accepted sign-in opens the
// album. Closing either dialog changes nothing.
#include "TestMain.h"

#include "AlbumListFixture.h"
#include "DialogResponder.h"
#include "FacebookStandInServer.h"
#include "GoogleStandInServer.h"
#include "InstallationConfigFixture.h"

#include "core/UserDefault.h"
#include "gui/AlbumCell.h"
#include "gui/AlbumContentGridNavigator.h"
#include "gui/WebDialogRunner.h"
#include "gui/web/FacebookLoginWidget.h"
#include "gui/web/GooglePhotosLoginWidget.h"
#include "util/AnimationTiming.h"

#include <QDesktopServices>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QSignalSpy>
#include <QtTest>

using namespace velmora::test;

// Stands in for the system browser: follows the address (with its redirects) when asked.
class Browser : public QObject
{
    Q_OBJECT
public:
    // Cleared for the rows where the sign-in is abandoned: the address then still reaches the
    // handler but no request goes out.
    bool follow = true;
    int opened = 0;

public slots:
    // Has to stay a slot, because QDesktopServices finds it by the name given to setUrlHandler.
    // The reply's content is not read here; what counts is that the request, and the redirects
    // after it, reach the loopback servers.
    void openUrl(const QUrl &url)
    {
        ++opened;
        if (!follow)
            return;
        QNetworkReply *reply = mNetwork.get(QNetworkRequest(url));
        // The reply is its own context object and goes through deleteLater, as a reply must not be
        // deleted directly inside a handler of its finished signal.
        connect(reply, &QNetworkReply::finished, reply, &QObject::deleteLater);
    }

private:
    QNetworkAccessManager mNetwork;
};

class TestAlbumNavigatorLogins : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void init();

    void facebook_data();
    void facebook();
    void google_data();
    void google();

private:
    FacebookStandInServer mFacebook;
    GoogleStandInServer mGoogle;
    Browser mBrowser;
    // Filled by the observer set in initTestCase and emptied in init, so a row sees just the
    // groups cleared during its own run.
    QList<int> mClearedGroups;
};

// A failed check here makes QtTest skip the test functions, so they can rely on both servers
// running and the sign-in hosts being in use.
void TestAlbumNavigatorLogins::initTestCase()
{
    setAnimationTimeFactorForTesting(0.01);
    FacebookLoginWidget::registerDialogRunner();
    GooglePhotosLoginWidget::registerDialogRunner();
    QVERIFY(mFacebook.start());
    QVERIFY(mGoogle.start());
    QVERIFY(useSignInHosts(mFacebook.installationLines() + mGoogle.installationLines(), 3000));
    mFacebook.setResponse(FacebookStandInServer::DialogPath,
                          StandInHttpServer::Response(200, "<html><body>Sign in</body></html>", "text/html"));
    mGoogle.setResponse(GoogleStandInServer::SignInTokenPath,
                        GoogleStandInServer::json({{"access_token", "access-1"},
                                                   {"refresh_token", "refresh-1"},
                                                   {"expires_in", 3600},
                                                   {"token_type", "Bearer"}}));
    // Both schemes are taken over, so an address opened through QDesktopServices ends in mBrowser
    // and not in the real browser of the machine.
    QDesktopServices::setUrlHandler("http", &mBrowser, "openUrl");
    QDesktopServices::setUrlHandler("https", &mBrowser, "openUrl");
    AlbumRefreshManager::setClearGroupObserverForTesting([this](int group) { mClearedGroups.append(group); });
}

// The URL handlers and the observer refer to this object and its members, so they are taken out
// before it is destroyed.
void TestAlbumNavigatorLogins::cleanupTestCase()
{
    QDesktopServices::unsetUrlHandler("http");
    QDesktopServices::unsetUrlHandler("https");
    AlbumRefreshManager::setClearGroupObserverForTesting({});
    setWebDialogRunner(WebDialogKind::FacebookLogin, {});
    setWebDialogRunner(WebDialogKind::GooglePhotosLogin, {});
}

// Starts each row signed out of both services. The grant is emptied too; a token left from the
// "signed in" row would let the "closed" row sign in.
void TestAlbumNavigatorLogins::init()
{
    mClearedGroups.clear();
    UserDefault::instance()->setFacebookToken(QString(), true);
    UserDefault::setGoogleAuthTokens(QString(), QString(), -1);
    mFacebook.grantToken.clear();
    mBrowser.follow = true;
}

void TestAlbumNavigatorLogins::facebook_data()
{
    QTest::addColumn<bool>("signIn");
    QTest::newRow("signed in") << true;
    QTest::newRow("closed") << false;
}

void TestAlbumNavigatorLogins::facebook()
{
    QFETCH(bool, signIn);
    AlbumProject p;
    p.project.addAlbum(albumOf(AlbumLink::Facebook, QStringLiteral("fb-album"), QStringLiteral("Party"), 4));
    RefreshLog refreshes;
    AlbumListFixture f(&p.project);
    // Answering the pending refresh with the failed state is what turns the next click on the row
    // into a sign-in.
    RefreshLog::answer(refreshes.live().first(), FacebookFailed);
    // QPointer becomes null when the cell is deleted, which is how the checks at the end tell a
    // rebuilt list from an untouched one.
    QPointer<AlbumCell> cell = qobject_cast<AlbumCell *>(f.table()->cellAt(1));
    QCOMPARE(cell->state(), int(FacebookFailed));
    if (signIn)
        mFacebook.grantToken = QStringLiteral("EAAB-token");
    // Taken after the first refresh was answered, so a rebuild shows as exactly one request more.
    const int requestsBefore = int(refreshes.requests.size());

    DialogResponder responder;
    QString dialogClass;
    // Queued before the click, so the responder is ready when the modal dialog appears.
    responder.answer(DialogAnswer::run([&](QWidget *window) {
        dialogClass = QString::fromLatin1(window->metaObject()->className());
        // Signing in ends the dialog by itself (the web view reaches the granted address).
        if (!signIn)
            window->close();
    }));
    f.clickRow(1);
    // Both conditions are needed: in the signed-in row the answer is used up at once, while the
    // dialog stays open until the token arrives.
    QVERIFY(QTest::qWaitFor(
        [&] { return responder.pendingAnswers() == 0 && !QApplication::activeModalWidget(); }, 30000));
    AlbumListFixture::settle();
    QCOMPARE(dialogClass, QString("FacebookLoginWidget"));
    QCOMPARE(responder.unexpectedCount(), 0);
    // The list is still the only page in both rows: unlike the picker sign-in below, this one does
    // not open the album.
    QCOMPARE(f.stack->count(), 1);
    if (signIn) {
        QCOMPARE(UserDefault::instance()->facebookToken(), QString("EAAB-token"));
        QCOMPARE(mClearedGroups, QList<int>{1});
        // Rebuilt: the new cell refreshes again.
        QVERIFY(!cell);
        QCOMPARE(refreshes.requests.size(), requestsBefore + 1);
    } else {
        QVERIFY(UserDefault::instance()->facebookToken().isEmpty());
        QVERIFY(mClearedGroups.isEmpty());
        QVERIFY(cell);
        QCOMPARE(refreshes.requests.size(), requestsBefore);
    }
}

void TestAlbumNavigatorLogins::google_data()
{
    QTest::addColumn<bool>("signIn");
    QTest::newRow("signed in") << true;
    QTest::newRow("closed") << false;
}

void TestAlbumNavigatorLogins::google()
{
    QFETCH(bool, signIn);
    AlbumProject p;
    const AlbumLink album =
        albumOf(AlbumLink::GooglePhotos, QStringLiteral("picker"), QStringLiteral("Picked"), 2);
    p.project.addAlbum(album);
    RefreshLog refreshes;
    LinkRequestLog photoLists;
    AlbumListFixture f(&p.project);
    RefreshLog::answer(refreshes.live().first(), GooglePhotosFailed);
    // In the "closed" row the browser must not follow the address, or the sign-in could complete
    // and store a token before the window is closed.
    mBrowser.follow = signIn;

    DialogResponder responder;
    QString dialogClass;
    responder.answer(DialogAnswer::run([&](QWidget *window) {
        dialogClass = QString::fromLatin1(window->metaObject()->className());
        if (!signIn)
            window->close();
    }));
    f.clickRow(1);
    QVERIFY(QTest::qWaitFor(
        [&] { return responder.pendingAnswers() == 0 && !QApplication::activeModalWidget(); }, 30000));
    // The page count below is read only after the stack has come to rest.
    QVERIFY(f.waitForStack());
    QCOMPARE(dialogClass, QString("GooglePhotosLoginWidget"));
    QCOMPARE(responder.unexpectedCount(), 0);
    if (signIn) {
        // The token is the one from the canned answer that initTestCase gave the sign-in path, so
        // it shows that the exchange went through the loopback server.
        QCOMPARE(UserDefault::googleAuthToken(), QString("access-1"));
        QCOMPARE(f.stack->count(), 2);
        auto *grid = qobject_cast<AlbumContentGridNavigator *>(f.stack->currentPage());
        QVERIFY(grid);
        QCOMPARE(grid->album(), album);
        QCOMPARE(grid->title(), QString("Picked"));
    } else {
        QVERIFY(UserDefault::googleAuthToken().isEmpty());
        QCOMPARE(f.stack->count(), 1);
    }
}

VELMORA_TEST_MAIN(TestAlbumNavigatorLogins)
#include "tst_albumnavigatorlogins.moc"
