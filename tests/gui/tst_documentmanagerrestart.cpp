// The controller's settings that restart the program: the language question, the graphics mode
// of the next start and the "useOpenGL" switch. A restart ends the event loop with the restart's
// exit code; the test runs the action inside the application's loop and reads its result (the
// application's loop, because a loop ended by the application's exit makes every later nested
// loop end at once, until the application's loop runs again).
#include "TestMain.h"

#include "DialogResponder.h"

#include "core/ApplicationConstants.h"
#include "core/ApplicationFolders.h"
#include "core/UserDefault.h"
#include "gui/DocumentManager.h"
#include "services/GoogleAnalyticsManager.h"

#include <QAction>
#include <QDir>
#include <QSignalSpy>
#include <QTimer>

#include <functional>

namespace {

// The loop's result when nothing ended it.
constexpr int kLoopWentOn = 4242;

// Runs `work` from inside the application's event loop and returns the loop's exit code.
int runInLoop(const std::function<void()> &work, int timeoutMs = 600)
{
    QObject context;
    QTimer::singleShot(0, &context, work);
    QTimer::singleShot(timeoutMs, &context, [] { QCoreApplication::exit(kLoopWentOn); });
    return QCoreApplication::exec();
}

int runTriggered(QAction *action)
{
    return runInLoop([action] { action->trigger(); });
}

QStringList openGLMarkers()
{
    return QDir(QDir(appDataDirectory()).filePath(QStringLiteral("opengl"))).entryList(QDir::Files);
}

} // namespace

class TestDocumentManagerRestart : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void languageChange_data();
    void languageChange();
    void openGLModeChange_data();
    void openGLModeChange();
    void actionlessSenderDoesNothing();
    void toggleUseOpenGL();

private:
    DocumentManager *mManager = nullptr;
    QList<QString> mEvents;
};

void TestDocumentManagerRestart::initTestCase()
{
    // The question box is the only window here: closing it must not end the loop.
    QGuiApplication::setQuitOnLastWindowClosed(false);
    UserDefault::setUserLanguage(QStringLiteral("en"));
    UserDefault::setGoogleAnalyticsAllowed(true);
    QVERIFY(GoogleAnalyticsManager::instance()->isEnabled());
    mManager = DocumentManager::instance();
}

void TestDocumentManagerRestart::init()
{
    UserDefault::setMultipleInstanceMarker(false);
    UserDefault::setForcedOpenGLMode(OpenGLMode::Unset);
    mEvents.clear();
    GoogleAnalyticsManager::setEventSinkForTesting(
        [this](AnalyticsCategory category, const QString &action, const QString &label, int value) {
            mEvents.append(QStringLiteral("%1/%2/%3/%4")
                               .arg(GoogleAnalyticsManager::categoryName(category), action, label)
                               .arg(value));
        });
}

void TestDocumentManagerRestart::cleanup()
{
    GoogleAnalyticsManager::setEventSinkForTesting({});
    UserDefault::setUserLanguage(QStringLiteral("en"));
}

void TestDocumentManagerRestart::languageChange_data()
{
    QTest::addColumn<QString>("code");
    // Empty: no question expected.
    QTest::addColumn<QString>("answer");
    QTest::addColumn<int>("exitCode");

    QTest::newRow("the current language") << QStringLiteral("en") << QString() << kLoopWentOn;
    QTest::newRow("restart now") << QStringLiteral("de") << QStringLiteral("Restart Application")
                                 << restartExitCode();
    QTest::newRow("cancel") << QStringLiteral("fr") << QStringLiteral("Cancel") << kLoopWentOn;
    QTest::newRow("closed") << QStringLiteral("de") << QStringLiteral("<escape>") << kLoopWentOn;
}

void TestDocumentManagerRestart::languageChange()
{
    QFETCH(QString, code);
    QFETCH(QString, answer);
    QFETCH(int, exitCode);

    velmora::test::DialogResponder responder;
    if (answer == QLatin1String("<escape>"))
        responder.answer(velmora::test::DialogAnswer::escape());
    else if (!answer.isEmpty())
        responder.answer(velmora::test::DialogAnswer::button(answer));
    QAction action;
    action.setData(code);
    connect(&action, &QAction::triggered, mManager, &DocumentManager::onLanguageChange);

    QCOMPARE(runTriggered(&action), exitCode);
    QCOMPARE(UserDefault::userLanguage(), code);
    if (answer.isEmpty()) {
        QVERIFY(responder.records().isEmpty());
    } else {
        QCOMPARE(responder.records().size(), 1);
        const velmora::test::DialogRecord question = responder.lastRecord();
        QVERIFY(question.expected);
        QCOMPARE(question.title, QStringLiteral("Information"));
        QVERIFY(
            question.text.startsWith(QStringLiteral("The Setting takes effect after you have restarted")));
        QCOMPARE(question.buttons,
                 (QStringList{QStringLiteral("Restart Application"), QStringLiteral("Cancel")}));
    }
    QCOMPARE(UserDefault::multipleInstanceMarkerExists(), exitCode == restartExitCode());
}

void TestDocumentManagerRestart::openGLModeChange_data()
{
    QTest::addColumn<int>("mode");
    QTest::addColumn<QStringList>("markers");
    QTest::addColumn<int>("exitCode");
    QTest::newRow("desktop OpenGL") << 0 << QStringList{QStringLiteral("forceOpenGL.bin")} << -99;
    QTest::newRow("OpenGL ES") << 1 << QStringList{QStringLiteral("forceOpenGLES.bin")} << -98;
    QTest::newRow("software") << 2 << QStringList{QStringLiteral("forceOpenGLSoftware.bin")} << -97;
    QTest::newRow("standard") << 3 << QStringList() << -123456789;
    QTest::newRow("any other value") << 7 << QStringList() << -123456789;
}

void TestDocumentManagerRestart::openGLModeChange()
{
    QFETCH(int, mode);
    QFETCH(QStringList, markers);
    QFETCH(int, exitCode);
    // A marker of an earlier choice goes.
    UserDefault::setForcedOpenGLMode(mode == 0 ? OpenGLMode::Software : OpenGLMode::Desktop);
    velmora::test::DialogResponder responder;
    QAction action;
    action.setData(mode);
    connect(&action, &QAction::triggered, mManager, &DocumentManager::onOpenGLModeChange);

    QCOMPARE(runTriggered(&action), exitCode);
    QCOMPARE(openGLMarkers(), markers);
    QVERIFY(responder.records().isEmpty());
    QCOMPARE(mEvents, QStringList{QStringLiteral("App/ChangeOpenGLMode//-1")});
    QVERIFY(UserDefault::multipleInstanceMarkerExists());
}

void TestDocumentManagerRestart::actionlessSenderDoesNothing()
{
    velmora::test::DialogResponder responder;
    const int result = runInLoop(
        [this] {
            mManager->onLanguageChange();
            mManager->onOpenGLModeChange();
        },
        300);
    QCOMPARE(result, kLoopWentOn);
    QVERIFY(responder.records().isEmpty());
    QVERIFY(mEvents.isEmpty());
    QCOMPARE(UserDefault::userLanguage(), QStringLiteral("en"));
    QVERIFY(!UserDefault::multipleInstanceMarkerExists());
}

void TestDocumentManagerRestart::toggleUseOpenGL()
{
    UserDefault *store = UserDefault::instance();
    const bool before = store->useOpenGL();
    QSignalSpy changed(store, &UserDefault::useOpenGLChanged);
    QAction action;
    connect(&action, &QAction::triggered, mManager, &DocumentManager::onToggleUseOpenGL);
    QCOMPARE(runTriggered(&action), kLoopWentOn);
    QCOMPARE(store->useOpenGL(), !before);
    QCOMPARE(changed.count(), 1);
    QCOMPARE(changed.at(0).at(0).toBool(), !before);
    QCOMPARE(QSettings().value(QStringLiteral("useOpenGL")).toBool(), !before);
    QVERIFY(!UserDefault::multipleInstanceMarkerExists());
}

VELMORA_TEST_MAIN(TestDocumentManagerRestart)
#include "tst_documentmanagerrestart.moc"
