// The program does not link the web views: it puts stand-ins on their hooks, and the first dialog
// or upload page asked for loads the module, which puts the real ones there. This test is built
// like the program (the application library only, exporting what the module takes from it), so a
// symbol that the module needs and the program lacks fails the load here.
#include "DialogResponder.h"
#include "FacebookStandInServer.h"
#include "GoogleStandInServer.h"
#include "InstallationConfigFixture.h"
#include "TestMain.h"

#include "cart/CartDialogRunner.h"
#include "cart/UploadPageFactory.h"
#include "cart/WizardNavigationPage.h"
#include "gui/NavigationWidget.h"
#include "gui/WebDialogRunner.h"
#include "gui/WebModule.h"

#include <QDesktopServices>
#include <QtTest>

#include <memory>

using namespace velmora::test;

namespace {

// As the program's entry does, before the application object exists.
void prepareApplication()
{
    WebModule::prepareApplication();
}
Q_CONSTRUCTOR_FUNCTION(prepareApplication)

} // namespace

// Takes the addresses that the Google sign-in hands to the browser.
class UrlSink : public QObject
{
    Q_OBJECT
public slots:
    void openUrl(const QUrl &url) { opened.append(url); }

public:
    QList<QUrl> opened;
};

class TestWebModule : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void dialogsComeFromTheModule_data();
    void dialogsComeFromTheModule();
    void uploadPageComesFromTheModule();
    void cartDialogComesFromTheModule();
    void browserEngineAndTheSuperUser_data();
    void browserEngineAndTheSuperUser();

private:
    FacebookStandInServer mFacebook;
    GoogleStandInServer mGoogle;
    UrlSink mBrowser;
};

void TestWebModule::initTestCase()
{
    QVERIFY(mFacebook.start());
    QVERIFY(mGoogle.start());
    QVERIFY(useSignInHosts(mFacebook.installationLines() + mGoogle.installationLines(), 3000));
    QDesktopServices::setUrlHandler("http", &mBrowser, "openUrl");
    QDesktopServices::setUrlHandler("https", &mBrowser, "openUrl");
    // As the program starts: nothing of the web views is registered but the stand-ins.
    WebModule::registerLoaders();
    QVERIFY(hasCartDialogRunner());
    QVERIFY(hasUploadPageFactory());
}

void TestWebModule::cleanupTestCase()
{
    QDesktopServices::unsetUrlHandler("http");
    QDesktopServices::unsetUrlHandler("https");
}

void TestWebModule::dialogsComeFromTheModule_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<QString>("dialogClass");
    QTest::newRow("licences") << int(WebDialogKind::License) << "LicenseDialog";
    QTest::newRow("Facebook sign-in") << int(WebDialogKind::FacebookLogin) << "FacebookLoginWidget";
    QTest::newRow("Google Photos sign-in")
        << int(WebDialogKind::GooglePhotosLogin) << "GooglePhotosLoginWidget";
}

void TestWebModule::dialogsComeFromTheModule()
{
    QFETCH(int, kind);
    QFETCH(QString, dialogClass);
    // Each row twice: the first run may load the module, the second runs what it registered.
    for (int run = 0; run < 2; ++run) {
        DialogResponder responder;
        responder.answer(DialogAnswer::escape());
        QCOMPARE(runWebDialog(WebDialogKind(kind), nullptr), int(QDialog::Rejected));
        QCOMPARE(responder.records().size(), 1);
        QCOMPARE(responder.records().first().kind, dialogClass);
    }
    QVERIFY(WebModule::load());
}

void TestWebModule::uploadPageComesFromTheModule()
{
    NavigationWidget navigation;
    std::unique_ptr<WizardNavigationPage> page(createUploadPage(&navigation, nullptr));
    QVERIFY(page);
    QCOMPARE(page->metaObject()->className(), "UploadNavigationPage");
}

void TestWebModule::cartDialogComesFromTheModule()
{
    DialogResponder responder;
    responder.answer(DialogAnswer::escape());
    // The cart's own view, as the cart manager opens it: no project.
    const CartDialogOutcome outcome = runCartDialog(nullptr, 2, nullptr);
    QVERIFY(outcome.ran);
    QCOMPARE(responder.records().size(), 1);
    QCOMPARE(responder.records().first().kind, QStringLiteral("CartDialog"));
}

void TestWebModule::browserEngineAndTheSuperUser_data()
{
    QTest::addColumn<bool>("superUser");
    QTest::addColumn<QByteArray>("disableSandbox");
    QTest::addColumn<QByteArray>("engineFlags");
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<bool>("mayStart");

    const QStringList plain = {QStringLiteral("velmora")};
    QTest::newRow("a normal user") << false << QByteArray() << QByteArray() << plain << true;
    QTest::newRow("the super user, sandbox on") << true << QByteArray() << QByteArray() << plain << false;
    QTest::newRow("sandbox off by the variable") << true << QByteArray("1") << QByteArray() << plain << true;
    QTest::newRow("the variable set to 0") << true << QByteArray("0") << QByteArray() << plain << false;
    QTest::newRow("among the engine's flags")
        << true << QByteArray() << QByteArray("--disable-gpu --no-sandbox") << plain << true;
    QTest::newRow("a flag that only begins alike")
        << true << QByteArray() << QByteArray("--no-sandboxing") << plain << false;
    QTest::newRow("a program argument")
        << true << QByteArray() << QByteArray() << QStringList{"velmora", "--no-sandbox", "book.velmora"} << true;
    QTest::newRow("the program's own name")
        << true << QByteArray() << QByteArray() << QStringList{"--no-sandbox"} << false;
}

void TestWebModule::browserEngineAndTheSuperUser()
{
    QFETCH(bool, superUser);
    QFETCH(QByteArray, disableSandbox);
    QFETCH(QByteArray, engineFlags);
    QFETCH(QStringList, arguments);
    QFETCH(bool, mayStart);
    QCOMPARE(WebModule::browserEngineMayStart(superUser, disableSandbox, engineFlags, arguments), mayStart);
}

VELMORA_TEST_MAIN(TestWebModule)
#include "tst_webmodule.moc"
