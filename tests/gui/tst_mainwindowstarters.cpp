// The main window's start-screen starters: the mode of each, the Settings menu refresh before the
// slide, the link of mode 7, the park below the window and the slide up, `begin` after the
// slide; cancelling with no project active (the quit question, quitting at once, or only sliding
// out); the start screen's own slides and flow.
#include "TestMain.h"

#include "DialogResponder.h"

#include "gui/DocumentManager.h"
#include "gui/MainWindow.h"
#include "startscreen/StartScreenWidget.h"
#include "util/AnimationTiming.h"

#include <QSignalSpy>
#include <QTimer>

#include <functional>
#include <memory>

using velmora::test::DialogAnswer;
using velmora::test::DialogResponder;

namespace {

using Starter = std::function<void(MainWindow &)>;

// A data row can only carry a string, so this turns the row's name back into the call it names.
// The last return compares nothing: "showOnlyNewsscreenPage" reaches it, and so would a misspelt
// name. A new starter needs a branch here as well as an entry in both lists below.
Starter starterFor(const QString &name)
{
    if (name == QLatin1String("switchToNewProjectMode(true)"))
        return [](MainWindow &window) { window.switchToNewProjectMode(true); };
    if (name == QLatin1String("switchToNewProjectMode(false)"))
        return [](MainWindow &window) { window.switchToNewProjectMode(false); };
    // The link has to stay equal to the one starters() compares linkUrl() with in the mode 7 row.
    if (name == QLatin1String("switchTAVILink"))
        return [](MainWindow &window) { window.switchTAVILink(QUrl(QStringLiteral("tavi://product/42"))); };
    if (name == QLatin1String("startFormatChange"))
        return [](MainWindow &window) { window.startFormatChange(); };
    if (name == QLatin1String("startImageFill"))
        return [](MainWindow &window) { window.startImageFill(nullptr); };
    if (name == QLatin1String("startProductOptionChange"))
        return [](MainWindow &window) { window.startProductOptionChange(); };
    // The callback ignores its project: the tests look at the mode, the slide and the way out, not
    // at what is handed back.
    if (name == QLatin1String("startAddThemePackProject"))
        return [](MainWindow &window) { window.startAddThemePackProject([](Project *) {}); };
    if (name == QLatin1String("startCopyThemePackProjectToNewFormat"))
        return [](MainWindow &window) { window.startCopyThemePackProjectToNewFormat([](Project *) {}); };
    return [](MainWindow &window) { window.showOnlyNewsscreenPage(); };
}

const QStringList kStarters{QStringLiteral("switchToNewProjectMode(true)"),
                            QStringLiteral("switchToNewProjectMode(false)"),
                            QStringLiteral("switchTAVILink"),
                            QStringLiteral("startFormatChange"),
                            QStringLiteral("startImageFill"),
                            QStringLiteral("startProductOptionChange"),
                            QStringLiteral("startAddThemePackProject"),
                            QStringLiteral("startCopyThemePackProjectToNewFormat"),
                            QStringLiteral("showOnlyNewsscreenPage")};
// Paired with kStarters by index: entry 2, switchTAVILink, has mode 7 and entry 8,
// showOnlyNewsscreenPage, has mode 6. An entry put into one list needs its partner at the same
// place in the other, or the rows after it test the wrong mode.
const QList<int> kModes{0, 1, 7, 2, 4, 8, 5, 3, 6};

// Polls until the slide is over and gives up after 5000 ms. The result goes back to the caller
// because a QVERIFY in here would leave only this helper, not the test. On a screen at rest it
// returns true at once, so a test that needs a slide checks isAnimating() first.
bool waitForSlide(StartScreenWidget *screen)
{
    const bool settled = QTest::qWaitFor([screen] { return !screen->isAnimating(); }, 5000);
    // One more round of events lets work queued at the end of the slide run before the caller
    // checks its effects.
    QCoreApplication::processEvents();
    return settled;
}

} // namespace

class TestMainWindowStarters : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void starters_data();
    void starters();
    void cancelWithoutProject_data();
    void cancelWithoutProject();
    void quitQuestionNoKeepsTheFlow();
    void hideAndFinishWithoutFlow();
    void slideToWhereItIsDropsTheCallback();
    void flowResult_data();
    void flowResult();
    // Last: its Yes closes the window, which shuts the controller down.
    void quitQuestionYesClosesTheWindow();

private:
    std::unique_ptr<MainWindow> mWindow;
};

void TestMainWindowStarters::initTestCase()
{
    // With Qt's automatic quit off, a window that goes away between two tests does not ask the
    // application to quit.
    QGuiApplication::setQuitOnLastWindowClosed(false);
    // Set once for the whole class; nothing here puts it back, so the window slides of all the
    // tests run with it.
    setAnimationTimeFactorForTesting(0.05);
    // The manager is shared by all tests while the window is new for each. Counts read from it
    // therefore add up over the rows and have to be compared as differences.
    DocumentManager::instance();
}

// Runs before each test and each data row, so no mode, position or flow of the start screen
// carries over from the row before.
void TestMainWindowStarters::init()
{
    mWindow = std::make_unique<MainWindow>(DocumentManager::instance());
    // A window area 800 high has rect().bottomLeft() at (0, 799), because QRect counts the last
    // row as inside. That is the parking place starters() looks for.
    mWindow->setGeometry(100, 50, 1300, 800);
    mWindow->show();
    QVERIFY(QTest::qWaitForWindowExposed(mWindow.get()));
}

void TestMainWindowStarters::cleanup()
{
    // Its queued closes go with it.
    mWindow.reset();
}

void TestMainWindowStarters::starters_data()
{
    QTest::addColumn<QString>("starter");
    QTest::addColumn<int>("mode");
    QTest::addColumn<bool>("updatesSettingsMenu");
    for (int i = 0; i < kStarters.size(); ++i) {
        // The menu refresh is expected for modes 0, 1, 6 and 7. at() asserts on an index outside
        // the list, so kModes must not be shorter than kStarters.
        const int mode = kModes.at(i);
        QTest::newRow(qPrintable(kStarters.at(i)))
            << kStarters.at(i) << mode << (mode == 0 || mode == 1 || mode == 7 || mode == 6);
    }
}

// Checks in two steps: what holds as soon as the starter returns, while the slide is still
// running, and what holds once the slide has ended.
void TestMainWindowStarters::starters()
{
    QFETCH(QString, starter);
    QFETCH(int, mode);
    QFETCH(bool, updatesSettingsMenu);

    DocumentManager *manager = DocumentManager::instance();
    StartScreenWidget *screen = mWindow->startScreenWidget();
    QVERIFY(!mWindow->isStartScreenVisible());
    // Read before the call, since the count includes earlier rows. If a mode 0 start takes it from
    // 12 to 13 the difference is 1; a mode 2 start has to leave it at 12.
    const int menuUpdates = manager->settingsMenuUpdateCountForTesting();
    starterFor(starter)(*mWindow);

    QCOMPARE(screen->mode(), mode);
    QCOMPARE(manager->settingsMenuUpdateCountForTesting() - menuUpdates, updatesSettingsMenu ? 1 : 0);
    QCOMPARE(screen->linkUrl().isValid(), mode == 7);
    if (mode == 7)
        QCOMPARE(screen->linkUrl(), QUrl(QStringLiteral("tavi://product/42")));
    // Parked at the window's bottom-left, visible, sliding.
    QVERIFY(mWindow->isStartScreenVisible());
    QCOMPARE(screen->currentPos(), mWindow->rect().bottomLeft());
    QVERIFY(screen->isAnimating());
    // The completion arrives with `begin`, so a flow must not have one while the screen is still
    // moving. The same check turns round after the slide.
    QVERIFY(!screen->hasCompletion());

    QVERIFY(waitForSlide(screen));
    QCOMPARE(screen->currentPos(), QPoint(0, 0));
    QCOMPARE(screen->pos(), QPoint(0, 0));
    // `begin` ran after the slide; the mode's page stack followed.
    QVERIFY(screen->hasCompletion());
    QVERIFY(screen->pageHost());
    // Compared a second time so that a refresh repeated by the slide's end or by `begin` would
    // show up as 2.
    QCOMPARE(manager->settingsMenuUpdateCountForTesting() - menuUpdates, updatesSettingsMenu ? 1 : 0);
}

void TestMainWindowStarters::cancelWithoutProject_data()
{
    QTest::addColumn<QString>("starter");
    // "question", "quit" or "slide out".
    QTest::addColumn<QString>("outcome");
    for (int i = 0; i < kStarters.size(); ++i) {
        const int mode = kModes.at(i);
        // Sorts the modes into three ways out: 0, 1 and 7 ask, 2, 3 and 5 quit without asking, and
        // the remaining 4, 6 and 8 only slide out.
        const QString outcome = (mode == 0 || mode == 1 || mode == 7)   ? QStringLiteral("question")
                                : (mode == 2 || mode == 3 || mode == 5) ? QStringLiteral("quit")
                                                                        : QStringLiteral("slide out");
        QTest::newRow(qPrintable(kStarters.at(i))) << kStarters.at(i) << outcome;
    }
}

void TestMainWindowStarters::cancelWithoutProject()
{
    QFETCH(QString, starter);
    QFETCH(QString, outcome);

    DocumentManager *manager = DocumentManager::instance();
    // The outcomes in the table hold for this case only, so an active project left by another test
    // has to fail here and not further down.
    QVERIFY(!manager->activeProject());
    StartScreenWidget *screen = mWindow->startScreenWidget();
    starterFor(starter)(*mWindow);
    QVERIFY(waitForSlide(screen));
    // Spy and responder are created after the slide in, so that they record only what
    // finishStartScreen() causes.
    QSignalSpy quit(manager, &DocumentManager::quitApplication);
    DialogResponder responder;
    // Only the question rows queue an answer. The other rows expect no dialog at all, which the
    // empty record list confirms.
    if (outcome == QLatin1String("question"))
        responder.answer(DialogAnswer::button(QMessageBox::No));

    mWindow->finishStartScreen();

    if (outcome == QLatin1String("quit")) {
        // At once and without a question; the window is gone before its queued close runs.
        QCOMPARE(quit.count(), 1);
        QVERIFY(responder.records().isEmpty());
        return;
    }
    QCOMPARE(quit.count(), 0);
    if (outcome == QLatin1String("question")) {
        QCOMPARE(responder.records().size(), 1);
        const velmora::test::DialogRecord question = responder.lastRecord();
        QVERIFY(question.expected);
        QCOMPARE(question.title, QStringLiteral("Really quit Application?"));
        QCOMPARE(question.text, QStringLiteral("Application will be closed. Are you sure?"));
        QCOMPARE(question.buttons, (QStringList{QStringLiteral("Yes"), QStringLiteral("No")}));
        QCOMPARE(question.defaultButton, QStringLiteral("Yes"));
        // No keeps everything.
        QVERIFY(!screen->isAnimating());
        QVERIFY(mWindow->isStartScreenVisible());
        QCOMPARE(screen->currentPos(), QPoint(0, 0));
        QVERIFY(screen->pageHost());
        return;
    }
    QVERIFY(responder.records().isEmpty());
    // Checked before the wait, because waitForSlide() also succeeds on a screen that did not move.
    QVERIFY(screen->isAnimating());
    QVERIFY(waitForSlide(screen));
    QVERIFY(!mWindow->isStartScreenVisible());
    // The screen rests on its parent's last row: a parent 800 high gives (0, 799).
    QCOMPARE(screen->currentPos(), QPoint(0, screen->parentWidget()->height() - 1));
    QVERIFY(!screen->pageHost());
    QCOMPARE(quit.count(), 0);
}

void TestMainWindowStarters::quitQuestionNoKeepsTheFlow()
{
    // After No the start screen stays up and its flow goes on: cancelling asks again, and what
    // the user makes next still ends the flow.
    StartScreenWidget *screen = mWindow->startScreenWidget();
    mWindow->switchToNewProjectMode(false);
    QVERIFY(waitForSlide(screen));
    DialogResponder responder;
    // One answer for each of the two cancels below; they are used up one after the other.
    responder.answer(DialogAnswer::button(QMessageBox::No));
    responder.answer(DialogAnswer::button(QMessageBox::No));
    QSignalSpy openStartScreen(mWindow.get(), &MainWindow::openStartScreen);
    mWindow->finishStartScreen();
    // The completion is still held after No. Without it the second cancel would find no flow to
    // ask about, and the result further down would have nobody to report to.
    QVERIFY(screen->hasCompletion());
    mWindow->finishStartScreen();
    QCOMPARE(responder.records().size(), 2);
    // The controller's read-error box for the file that is not there.
    responder.answer(DialogAnswer::button(QMessageBox::Ok));
    screen->finishWithProjectPath(QStringLiteral("/nowhere/missing.velmora"));
    // A result slides the start screen out.
    QVERIFY(screen->isAnimating());
    // Still two dialogs: the file is opened only after the slide out, so the read-error box
    // becomes the third record during the wait that follows.
    QCOMPARE(responder.records().size(), 2);
    QVERIFY(waitForSlide(screen));
    // The file does not open and no project is active: the start screen is asked for again (the
    // controller's new-project start screen).
    QCOMPARE(openStartScreen.count(), 1);
    QVERIFY(!mWindow->isStartScreenVisible());
    QVERIFY(!screen->isBusy());
    QCOMPARE(responder.records().size(), 3);
    // The title carries the file's name without folder and suffix: "/nowhere/missing.velmora"
    // shows as "missing".
    QCOMPARE(responder.lastRecord().title, QStringLiteral("The document \"missing\" could not be read."));
    QCOMPARE(responder.unexpectedCount(), 0);
}

// Covers two quiet cases: cancelling while no flow runs does nothing, and hiding the screen in the
// middle of a flow slides it out and drops its pages without a question or a quit.
void TestMainWindowStarters::hideAndFinishWithoutFlow()
{
    StartScreenWidget *screen = mWindow->startScreenWidget();
    DialogResponder responder;
    QSignalSpy quit(DocumentManager::instance(), &DocumentManager::quitApplication);
    mWindow->finishStartScreen();
    QVERIFY(responder.records().isEmpty());
    QCOMPARE(quit.count(), 0);

    mWindow->startProductOptionChange();
    QVERIFY(waitForSlide(screen));
    mWindow->hideStartScreenWidget();
    QVERIFY(waitForSlide(screen));
    QVERIFY(!mWindow->isStartScreenVisible());
    QVERIFY(!screen->pageHost());
    QCOMPARE(quit.count(), 0);
}

// A slide whose start equals its end starts no animation and discards its callback. Code that
// waits for such a callback has to place the screen elsewhere first, as flowResult() does. The
// target is (0, 0) for showing and the parent's last row for hiding.
void TestMainWindowStarters::slideToWhereItIsDropsTheCallback()
{
    StartScreenWidget *screen = mWindow->startScreenWidget();
    int shown = 0;
    screen->setTopLeft(QPoint(0, 0));
    screen->showAnimated(1, [&shown] { ++shown; });
    QVERIFY(!screen->isAnimating());
    // Gives a callback that was queued instead of dropped the time to run and be counted.
    QTest::qWait(50);
    QCOMPARE(shown, 0);
    QVERIFY(!screen->pageHost());

    int hidden = 0;
    screen->setTopLeft(QPoint(0, screen->parentWidget()->height() - 1));
    screen->hideAnimated([&hidden] { ++hidden; });
    QVERIFY(!screen->isAnimating());
    QTest::qWait(50);
    QCOMPARE(hidden, 0);
}

void TestMainWindowStarters::flowResult_data()
{
    QTest::addColumn<QString>("result");
    QTest::newRow("project path") << QStringLiteral("path");
    QTest::newRow("photos") << QStringLiteral("photos");
}

// Drives the start screen without the main window's starters. Showing ends in begin(), a result
// calls the completion, and the completion starts the hiding. The lambdas capture locals by
// reference, so both slides have to be over before the test returns.
void TestMainWindowStarters::flowResult()
{
    QFETCH(QString, result);
    StartScreenWidget *screen = mWindow->startScreenWidget();
    // Parked below first: a screen already at (0, 0) would drop the callback and begin() would not
    // be reached.
    screen->setTopLeft(mWindow->rect().bottomLeft());
    int completions = 0;
    bool busyWhenHidden = false;
    QString pathWhenHidden;
    int photosWhenHidden = 0;
    screen->showAnimated(4, [&] {
        screen->begin([&] {
            ++completions;
            screen->hideAnimated([&] {
                // Copied inside the hide callback, the last moment the results can be read: once
                // it has returned, the screen resets them. In the path row this sees "two", not
                // "one", with no photos.
                busyWhenHidden = screen->isBusy();
                pathWhenHidden = screen->projectPath();
                photosWhenHidden = int(screen->chosenPhotos().size());
            });
        });
    });
    QVERIFY(waitForSlide(screen));
    LinkInformation photo;
    photo.url = QUrl(QStringLiteral("file:///photos/a.jpg"));
    if (result == QLatin1String("path")) {
        screen->finishWithProjectPath(QStringLiteral("/projects/one.velmora"));
        // A second end of the same flow stores its result and calls nothing.
        screen->finishWithProjectPath(QStringLiteral("/projects/two.velmora"));
    } else {
        screen->finishWithPhotos({photo, photo});
        // The later list replaces the earlier one: two photos and then one leave one, not three.
        screen->finishWithPhotos({photo});
    }
    QCOMPARE(completions, 1);
    QVERIFY(waitForSlide(screen));
    QVERIFY(busyWhenHidden);
    QCOMPARE(pathWhenHidden,
             result == QLatin1String("path") ? QStringLiteral("/projects/two.velmora") : QString());
    QCOMPARE(photosWhenHidden, result == QLatin1String("path") ? 0 : 1);
    // Reset once it was hidden.
    QVERIFY(!screen->isBusy());
    QVERIFY(screen->projectPath().isEmpty());
    QVERIFY(screen->chosenPhotos().isEmpty());
    QCOMPARE(completions, 1);
}

// Uses a real event loop, because the Yes only queues the close, and that close has to run, shut
// the manager down and end exec().
void TestMainWindowStarters::quitQuestionYesClosesTheWindow()
{
    DocumentManager *manager = DocumentManager::instance();
    StartScreenWidget *screen = mWindow->startScreenWidget();
    mWindow->switchToNewProjectMode(true);
    QVERIFY(waitForSlide(screen));
    QSignalSpy quit(manager, &DocumentManager::quitApplication);
    DialogResponder responder;
    responder.answer(DialogAnswer::button(QStringLiteral("Yes")));
    bool visibleAfterAnswer = false;
    QObject context;
    // Posted so that it runs inside exec(); called directly, it would do its work before there was
    // a loop to end.
    QTimer::singleShot(0, &context, [&] {
        mWindow->finishStartScreen();
        // Taken right after the answer, to show that the window is still there when
        // finishStartScreen() returns.
        visibleAfterAnswer = mWindow->isVisible();
    });
    // Keeps the test from hanging: if the close does not end the loop within 20 seconds, exec()
    // returns 4242 and the comparison with 0 fails. Both timers are bound to `context`, so leaving
    // the function cancels this one.
    QTimer::singleShot(20000, &context, [] { QCoreApplication::exit(4242); });
    // The queued close closes the documents and shuts down; the final close ends the loop.
    QCOMPARE(QCoreApplication::exec(), 0);
    QCOMPARE(quit.count(), 1);
    QCOMPARE(responder.records().size(), 1);
    QVERIFY(visibleAfterAnswer);
    QVERIFY(!mWindow->isVisible());
    QVERIFY(manager->isShutdownDone());
}

VELMORA_TEST_MAIN(TestMainWindowStarters)
#include "tst_mainwindowstarters.moc"
