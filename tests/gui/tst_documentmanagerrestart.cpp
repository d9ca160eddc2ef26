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
#include <QEventLoop>
#include <QProcess>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTimer>

#include <functional>

namespace {

// The loop's result when nothing ended it.
constexpr int kLoopWentOn = 4242;

// Runs `work` from inside the application's event loop and returns the loop's exit code.
int runInLoop(const std::function<void()> &work, int timeoutMs = 600)
{
    // Both timers hang on this local object. When the function returns, its destructor drops a
    // time-out that has not fired yet, which would otherwise end the loop of a later call with
    // 4242.
    QObject context;
    QTimer::singleShot(0, &context, work);
    // The time-out doubles as the expected result where no restart may happen. 4242 differs from
    // the restart codes compared here, so the caller can tell the two endings apart. Work that
    // needs longer than `timeoutMs` would also end this way.
    QTimer::singleShot(timeoutMs, &context, [] { QCoreApplication::exit(kLoopWentOn); });
    return QCoreApplication::exec();
}

int runTriggered(QAction *action)
{
    // The slot is reached through the action's signal because it works on the sending action.
    // Calling it directly does nothing, as actionlessSenderDoesNothing() shows.
    return runInLoop([action] { action->trigger(); });
}

QStringList openGLMarkers()
{
    // Lists plain file names, sorted by name. A folder that does not exist gives an empty list
    // too, so "no marker" needs no case of its own.
    return QDir(QDir(appDataDirectory()).filePath(QStringLiteral("opengl"))).entryList(QDir::Files);
}

} // namespace

// Each test hands a stored setting action to the shared manager, lets the application's loop run,
// and reads three results: the loop's exit code, the marker for the next start, and what the boxes
// or events recorded. Settings, marker and manager outlive a test, so init() and cleanup() bring
// the state back around each row.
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
    void restartWhileOneRuns_data();
    void restartWhileOneRuns();
    void programFileMissing();

private:
    DocumentManager *mManager = nullptr;
    // One "category/action/label/value" string per event, filled by the sink that init() installs
    // and emptied before each row.
    QList<QString> mEvents;
};

void TestDocumentManagerRestart::initTestCase()
{
    // The question box is the only window here: closing it must not end the loop.
    QGuiApplication::setQuitOnLastWindowClosed(false);
    // The language rows count on "en" being stored: choosing "en" is then no change, while "de"
    // and "fr" are.
    UserDefault::setUserLanguage(QStringLiteral("en"));
    UserDefault::setGoogleAnalyticsAllowed(true);
    // openGLModeChange() waits for an event to arrive. A disabled manager is reported here instead
    // of turning up there as a missing event.
    QVERIFY(GoogleAnalyticsManager::instance()->isEnabled());
    mManager = DocumentManager::instance();
}

void TestDocumentManagerRestart::init()
{
    // Runs before each row, so a marker found after a row was written by that row.
    UserDefault::setMultipleInstanceMarker(false);
    UserDefault::setForcedOpenGLMode(OpenGLMode::Unset);
    mEvents.clear();
    GoogleAnalyticsManager::setEventSinkForTesting(
        [this](AnalyticsCategory category, const QString &action, const QString &label, int value) {
            // The three strings go in with one arg() call, so a "%2" inside one of them is not
            // replaced by the next. An empty label leaves two slashes side by side, as in
            // "App/ChangeOpenGLMode//-1".
            mEvents.append(QStringLiteral("%1/%2/%3/%4")
                               .arg(GoogleAnalyticsManager::categoryName(category), action, label)
                               .arg(value));
        });
}

void TestDocumentManagerRestart::cleanup()
{
    // restartWhileOneRuns() installs an observer that refers to its own locals. A failed check
    // leaves that function early, but cleanup() still runs, so the observer is dropped before
    // anything can call it again.
    DocumentManager::setRestartClosingObserverForTesting({});
    GoogleAnalyticsManager::setEventSinkForTesting({});
    // Two language rows choose "de". Without this reset the second would find it already stored
    // and would be no change.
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
    // "<escape>" is not a button text; the test turns it into the answer that closes the box
    // without a button.
    QTest::newRow("closed") << QStringLiteral("de") << QStringLiteral("<escape>") << kLoopWentOn;
}

// The language is stored whatever the answer is, and only the restart depends on it. The "cancel"
// row therefore still expects "fr" in the settings, together with a loop that ran to its time-out
// and no marker.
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
    // Compares two truths. For "restart now" the exit code is the restart's, so the marker must
    // exist; for 4242 the right side is false, so a marker would be an error.
    QCOMPARE(UserDefault::multipleInstanceMarkerExists(), exitCode == restartExitCode());
}

// The action's number picks both the marker file and the exit code: 0 gives "forceOpenGL.bin" and
// -99, while 3 gives no file and -123456789. The row with 7 shows that an unknown number is
// handled like 3.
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
    // No answer is queued, since this change restarts without asking. A box that came up all the
    // same would show in the records.
    velmora::test::DialogResponder responder;
    QAction action;
    action.setData(mode);
    connect(&action, &QAction::triggered, mManager, &DocumentManager::onOpenGLModeChange);

    QCOMPARE(runTriggered(&action), exitCode);
    // The whole folder is compared. With mode 0 it held the software marker before, so a list of
    // just "forceOpenGL.bin" shows that the old one was removed and the new one written.
    QCOMPARE(openGLMarkers(), markers);
    QVERIFY(responder.records().isEmpty());
    QCOMPARE(mEvents, QStringList{QStringLiteral("App/ChangeOpenGLMode//-1")});
    QVERIFY(UserDefault::multipleInstanceMarkerExists());
}

void TestDocumentManagerRestart::actionlessSenderDoesNothing()
{
    velmora::test::DialogResponder responder;
    // Here the time-out is the expected end and is waited for in full, so it is set to 300 ms
    // instead of 600.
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

// The switch is only stored: the loop runs on to its time-out and no marker is written. The
// starting value is read first, so the test holds for either setting.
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
    // A separate QSettings object reads the key itself, which shows that the value went into the
    // settings and not just into the store object.
    QCOMPARE(QSettings().value(QStringLiteral("useOpenGL")).toBool(), !before);
    QVERIFY(!UserDefault::multipleInstanceMarkerExists());
}

void TestDocumentManagerRestart::restartWhileOneRuns_data()
{
    // What asks for the second restart while the first one's documents are being closed.
    QTest::addColumn<QString>("second");
    QTest::addColumn<QStringList>("markers");
    QTest::newRow("exitForRestart") << QStringLiteral("exit") << QStringList();
    // The graphics mode is still stored for the next start.
    QTest::newRow("graphics mode") << QStringLiteral("openGL")
                                   << QStringList{QStringLiteral("forceOpenGL.bin")};
}

// The language action starts the first restart. While that one is closing documents, the observer
// runs a nested loop in which the second request arrives. That request must come back without a
// restart, after which the first goes on and ends the application's loop with its own code.
void TestDocumentManagerRestart::restartWhileOneRuns()
{
    QFETCH(QString, second);
    QFETCH(QStringList, markers);

    velmora::test::DialogResponder responder;
    responder.answer(velmora::test::DialogAnswer::button(QStringLiteral("Restart Application")));
    QAction languageAction;
    languageAction.setData(QStringLiteral("de"));
    connect(&languageAction, &QAction::triggered, mManager, &DocumentManager::onLanguageChange);
    QAction openGLAction;
    openGLAction.setData(0);
    connect(&openGLAction, &QAction::triggered, mManager, &DocumentManager::onOpenGLModeChange);

    // The second request comes from the events that a save question of the first lets through.
    int closings = 0;
    // A list and not a single flag, so that the comparison below also shows that the second call
    // was made exactly once.
    QList<bool> secondResults;
    DocumentManager::setRestartClosingObserverForTesting([&] {
        ++closings;
        QEventLoop question;
        // Queued before exec(), so the nested loop finds it at once. quit() comes after the second
        // request has returned, and the first restart stays held up until then.
        QTimer::singleShot(0, &question, [&] {
            if (second == QLatin1String("exit"))
                secondResults.append(mManager->exitForRestart(restartWithOpenGLExitCode()));
            else
                openGLAction.trigger();
            question.quit();
        });
        question.exec();
    });

    // The first restart goes ahead with its own code.
    QCOMPARE(runTriggered(&languageAction), restartExitCode());
    // A second restart that was let through would close the documents again and call the observer
    // a second time.
    QCOMPARE(closings, 1);
    if (second == QLatin1String("exit"))
        QCOMPARE(secondResults, QList<bool>{false});
    QCOMPARE(openGLMarkers(), markers);
    QVERIFY(UserDefault::multipleInstanceMarkerExists());

    // Once the first call has returned, a restart is taken again.
    DocumentManager::setRestartClosingObserverForTesting({});
    // The first restart left its marker behind. It is removed so that the marker found at the end
    // belongs to the new restart.
    UserDefault::setMultipleInstanceMarker(false);
    bool again = false;
    // Uses another code than the first restart did, so a code remembered from before would show up
    // as the wrong result.
    QCOMPARE(runInLoop([&] { again = mManager->exitForRestart(restartWithOpenGLExitCode()); }),
             restartWithOpenGLExitCode());
    QVERIFY(again);
    QVERIFY(UserDefault::multipleInstanceMarkerExists());
}

// The function has two roles. The normal run copies the test program and starts the copy with an
// environment variable set; the copy sees the variable, deletes its own file and asks for three
// restarts. Each is refused, but the chosen language and graphics mode are stored all the same.
void TestDocumentManagerRestart::programFileMissing()
{
    // The program file is removed from under a running copy of this test, which then asks for
    // the restarts.
    if (qEnvironmentVariableIsSet("VELMORA_TEST_PROGRAM_REMOVED")) {
        // Works where a running program's file may be unlinked, as on Unix systems: the process
        // goes on although its path is gone.
        QVERIFY(QFile::remove(QCoreApplication::applicationFilePath()));
        QVERIFY(!QFileInfo::exists(QCoreApplication::applicationFilePath()));

        velmora::test::DialogResponder responder;
        responder.answer(velmora::test::DialogAnswer::button(QStringLiteral("Restart Application")));
        QAction languageAction;
        languageAction.setData(QStringLiteral("de"));
        connect(&languageAction, &QAction::triggered, mManager, &DocumentManager::onLanguageChange);
        QCOMPARE(runTriggered(&languageAction), kLoopWentOn);
        QCOMPARE(responder.records().size(), 1);
        QCOMPARE(UserDefault::userLanguage(), QStringLiteral("de"));

        QAction openGLAction;
        openGLAction.setData(0);
        connect(&openGLAction, &QAction::triggered, mManager, &DocumentManager::onOpenGLModeChange);
        QCOMPARE(runTriggered(&openGLAction), kLoopWentOn);
        QCOMPARE(openGLMarkers(), QStringList{QStringLiteral("forceOpenGL.bin")});

        // Starts as true, so a false afterwards can only come from the call.
        bool restarted = true;
        QCOMPARE(runInLoop([&] { restarted = mManager->exitForRestart(restartExitCode()); }), kLoopWentOn);
        QVERIFY(!restarted);
        QVERIFY(!UserDefault::multipleInstanceMarkerExists());
        // The copy ends here. What follows is the part of the process that started it.
        return;
    }

    QTemporaryDir folder;
    QVERIFY(folder.isValid());
    const QString copy = folder.filePath(QStringLiteral("restart_copy"));
    QVERIFY(QFile::copy(QCoreApplication::applicationFilePath(), copy));
    QVERIFY(QFile::setPermissions(copy, QFile::permissions(QCoreApplication::applicationFilePath())));
    QProcess process;
    // The child inherits the whole environment plus the variable. This process does not get it, so
    // it never takes the branch that deletes the program.
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("VELMORA_TEST_PROGRAM_REMOVED"), QStringLiteral("1"));
    process.setProcessEnvironment(environment);
    process.setProcessChannelMode(QProcess::MergedChannels);
    // Qt Test takes the argument as the name of the one test function to run.
    process.start(copy, {QStringLiteral("programFileMissing")});
    QVERIFY2(process.waitForFinished(60000), qPrintable(process.errorString()));
    const QString output = QString::fromLocal8Bit(process.readAll());
    QVERIFY2(process.exitStatus() == QProcess::NormalExit && process.exitCode() == 0, qPrintable(output));
    // An exit code of 0 does not show that the function ran at all, so the result line is looked
    // for as well.
    QVERIFY2(output.contains(QStringLiteral("PASS   : TestDocumentManagerRestart::programFileMissing()")),
             qPrintable(output));
    // The file can only be gone if the child went through the deleting branch.
    QVERIFY(!QFileInfo::exists(copy));
}

VELMORA_TEST_MAIN(TestDocumentManagerRestart)
#include "tst_documentmanagerrestart.moc"
