/*
 * Runs the application around one process-wide controller: run() creates it, publishes it in
 * gInstance, starts the event loop and ends log collection afterwards. File open requests pass
 * through handleFileOpenRequest, which opens them, queues them until startup has finished, or
 * defers them while a registry question is open. Log lines from other threads gather behind a
 * mutex and reach the controller's thread in batches; its timers then write them to the day's
 * file. Restart and shutdown switch collection off before the last write, and the edit slots pass
 * their work to the action handler.
 */
#include "gui/DocumentManager.h"

#include "cart/PrestaHandler.h"
#include "core/ApplicationConstants.h"
#include "core/ApplicationFolders.h"
#include "core/AsyncQueueManager.h"
#include "core/DbFile.h"
#include "core/MessageHandler.h"
#include "core/PlatformServices.h"
#include "core/QtSingleApplication.h"
#include "core/UserDefault.h"
#include "graphics/GraphicsScene.h"
#include "gui/ActionHandler.h"
#include "gui/DrawingProjectWidget.h"
#include "gui/ItemClipboardWidget.h"
#include "gui/MainWindow.h"
#include "gui/Menu.h"
#include "gui/ProjectSelector.h"
#include "gui/ProjectWidget.h"
#include "gui/SaveImagesDialog.h"
#include "model/ImageItem.h"
#include "model/Item.h"
#include "model/ItemCollectors.h"
#include "model/LineItem.h"
#include "model/ProductManager.h"
#include "model/Project.h"
#include "model/ThemePack.h"
#include "services/GoogleAnalyticsManager.h"
#include "services/GooglePhotosPickerManager.h"
#include "startscreen/ShutdownSplashScreen.h"
#include "startscreen/SplashScreen.h"
#include "startscreen/StartScreenWidget.h"
#include "updater/Updater.h"
#include "util/ConfigExport.h"
#include "util/DisplayRatio.h"
#include "util/ImageCache.h"
#include "util/ResourceFactory.h"
#include "util/ThemePackManager.h"
#include "util/Utilities.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QDebug>
#include <QEvent>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QLineF>
#include <QMenuBar>
#include <QMessageBox>
#include <QMutexLocker>
#include <QPalette>
#include <QPixmapCache>
#include <QSaveFile>
#include <QScopedValueRollback>
#include <QSysInfo>
#include <QTextStream>
#include <QThread>
#include <QThreadPool>
#include <QTimer>

#include <atomic>
#include <cmath>
#include <utility>

namespace {

// Atomic because threads that log read it through the collector functions. The release store pairs
// with the acquire loads, so a thread that sees the pointer also sees the finished constructor's
// work.
std::atomic<DocumentManager *> gInstance{nullptr};

// The quiet time before pending lines are written: the timer starts over after lines are taken, so
// a burst ends in one write.
constexpr int kLogTimerIntervalMs = 1000;

// A function-local static returned by reference: it exists from the first use, and the setter
// replaces it in place. While it is empty, reportShutdownStep does nothing.
std::function<void(const QString &)> &shutdownStepObserver()
{
    static std::function<void(const QString &)> observer;
    return observer;
}

void reportShutdownStep(const QString &step)
{
    if (shutdownStepObserver())
        shutdownStepObserver()(step);
}

std::function<void()> &restartClosingObserver()
{
    static std::function<void()> observer;
    return observer;
}

// Carries the lines of other threads to the GUI thread: posted to the application object when
// the first of a batch arrives, it hands the batch to the controller when it is disposed of there
// after delivery. One event per batch keeps a burst of lines from flooding the event queue.
class LogLineEvent : public QEvent
{
public:
    explicit LogLineEvent(DocumentManager *manager) : QEvent(QEvent::None), mManager(manager) {}

    // The work sits here and not in an event handler: the event has type None, and the event loop
    // deletes a posted event after delivering it. The thread check keeps an event that is
    // destroyed on another thread from touching the pending lines, which have no lock.
    ~LogLineEvent() override
    {
        if (mManager && QThread::currentThread() == mManager->thread())
            mManager->takeIncomingLogLines();
    }

    // A copy would hand over the batch a second time when it is destroyed.
    LogLineEvent(const LogLineEvent &) = delete;
    LogLineEvent &operator=(const LogLineEvent &) = delete;

private:
    DocumentManager *mManager;
};

bool collectorExists()
{
    return DocumentManager::hasInstance();
}

// Loads the pointer once and tests that copy, so the check and the call use the same value.
// Without a controller the answer is false.
bool collectorIsCollecting()
{
    DocumentManager *manager = gInstance.load(std::memory_order_acquire);
    return manager && manager->logActive();
}

void collectorAppend(const QString &line)
{
    if (DocumentManager *manager = gInstance.load(std::memory_order_acquire))
        manager->appendLogMessage(line);
}

// The constructor passes this object's address to the logger, so it needs static lifetime. The
// functions depend on gInstance, which is stored after the constructor returns; until then
// collectorExists answers false.
const LogCollectorHook kLogCollectorHook = {&collectorExists, &collectorIsCollecting, &collectorAppend};

// Must stay the same character as the one in the format string of joinFileArguments, because
// handleApplicationArguments splits with it what that function joins.
const QChar kFileListSeparator(QLatin1Char('|'));

// Set while `handleApplicationArguments` hands over the parts of one list.
bool gRequestBatch = false;
// Set once the run ends: the run record keeps the state the run had before its end.
bool gRecordFrozen = false;

} // namespace

// Builds the file list that handleApplicationArguments takes apart. Arguments that start with a
// dash are left out, and so is the first one without a dash, taken as the program. For example
// "app", "-x", "a", "b" gives "a|b", while "app", "-x" gives an empty string.
QString joinFileArguments(const QStringList &arguments)
{
    if (arguments.size() < 2)
        return QString();
    QString joined;
    bool programSkipped = false;
    bool any = false;
    for (const QString &argument : arguments) {
        if (argument.startsWith(QLatin1Char('-')))
            continue;
        if (!programSkipped) {
            programSkipped = true;
            continue;
        }
        // The arg() overload with two strings replaces both markers in one pass, so a file name
        // that itself contains "%1" or "%2" stays as it is.
        joined = any ? QStringLiteral("%1|%2").arg(joined, argument) : argument;
        any = true;
    }
    return joined;
}

int DocumentManager::run(const QString &fileList, const QString &exportPath)
{
    // A controller that already exists, even one made by instance() without a window, makes this
    // return 0 without starting an event loop.
    if (hasInstance())
        return 0;
    DocumentManager *manager = new DocumentManager(true);
    // Published before start(), so that code reached from there gets this controller from
    // instance() and does not create a second one without a window.
    gInstance.store(manager, std::memory_order_release);
    if (auto *application = qobject_cast<QtSingleApplication *>(QCoreApplication::instance())) {
        connect(application, &QtSingleApplication::messageReceived, manager,
                [manager](const QString &message) {
                    manager->mReceivedMessages.append(message);
                    manager->writeTestRecord();
                });
    }
    manager->start(fileList, exportPath);
    // After `start`: the splash processes events when it shows, and a hook's early end must
    // reach the running loop.
    manager->applyTestHooks();
    manager->writeTestRecord();

    const int exitCode = QApplication::exec();
    // Reached after every normal end of the loop, whether or not shutdown() ran. If it did, the
    // log file is already closed and gone, and flushLog returns at once.
    manager->endLogCollection();
    return exitCode;
}

// Returns true if the loop was told to end with exitCode. The program file is checked before any
// document is closed, so a restart that cannot work leaves the documents open. A call made while
// another is still closing documents returns false and changes nothing.
bool DocumentManager::exitForRestart(int exitCode)
{
    if (mRestarting)
        return false;
    mRestarting = true;
    // A restart would fail without the program file; a document that stays open keeps the program.
    bool restarting = QFileInfo::exists(QCoreApplication::applicationFilePath());
    if (restarting) {
        if (restartClosingObserver())
            restartClosingObserver()();
        restarting = onCloseAll(true);
    }
    if (restarting) {
        // Set after the documents have closed, so a refused restart leaves no marker behind.
        UserDefault::setMultipleInstanceMarker(true);
        // Collection stops before the write, so no line is added behind it. The file stays open
        // here; endLogCollection closes it once the loop has returned.
        mLogActive.store(false, std::memory_order_release);
        writePendingLines();
        QCoreApplication::exit(exitCode);
    }
    mRestarting = false;
    return restarting;
}

void DocumentManager::setRestartClosingObserverForTesting(std::function<void()> observer)
{
    restartClosingObserver() = std::move(observer);
}

void DocumentManager::setShutdownStepObserverForTesting(std::function<void(const QString &)> observer)
{
    shutdownStepObserver() = std::move(observer);
}

// Tears the shared services down once: the two flags turn away both a nested call and a later one.
// The order matters, since outside signals are cut first and the log is closed last, so that each
// step can still be logged. The observer is told after a step has finished, not before.
void DocumentManager::shutdown()
{
    if (mShuttingDown || mShutdownDone)
        return;
    mShuttingDown = true;
    // The record must be written before the freeze, because writeTestRecord returns at once when
    // gRecordFrozen is set.
    writeTestRecord();
    gRecordFrozen = true;
    // Nothing from outside reaches the controller any more, and the log is no longer written
    // by the timer.
    if (QCoreApplication *application = QCoreApplication::instance())
        disconnect(application, nullptr, this, nullptr);
    if (mWithMainWindow) {
        disconnect(UserDefault::instance(), nullptr, this, nullptr);
        disconnect(GooglePhotosPickerManager::instance(), nullptr, this, nullptr);
        disconnect(Updater::instance(), nullptr, this, nullptr);
    }
    disconnect(&mLogTimer, &QTimer::timeout, this, &DocumentManager::onLogTimerTimeOut);
    disconnect(this, &DocumentManager::restartLogTimer, this, &DocumentManager::onRestartLogTimer);
    mLogTimer.stop();

    mShutdownSplashScreen = new ShutdownSplashScreen();
    mShutdownSplashScreen->setAttribute(Qt::WA_DeleteOnClose);
    mShutdownSplashScreen->show();
    // Takes the untranslated text: the log gets it as it stands, and the label gets the
    // translation. QT_TR_NOOP at the calls marks the texts for the translation tools, which cannot
    // see through tr(text). It uses the splash screen, so it must not be called after that has
    // closed.
    const auto step = [this](const char *text) {
        qInfo().noquote() << text;
        mShutdownSplashScreen->progressLabel()->setText(tr(text));
        // Painted now: the step that follows may hold the thread.
        mShutdownSplashScreen->repaint();
    };

    step(QT_TR_NOOP("Cleaning up Networking..."));
    // One request under the installation's transfer time-out: a peer that does not answer
    // holds the shutdown no longer than that.
    GoogleAnalyticsManager::endSessionAtShutdown();

    step(QT_TR_NOOP("Cleaning up Resources..."));
    ResourceFactory::release();
    reportShutdownStep(QStringLiteral("resources"));

    step(QT_TR_NOOP("Cleaning up Images..."));
    GraphicsScene::releasePreviewRibbonImage();
    reportShutdownStep(QStringLiteral("ribbon"));
    AsyncQueueManager::instance()->cleanup();
    reportShutdownStep(QStringLiteral("runners"));
    ImageCache::instance().clear();
    reportShutdownStep(QStringLiteral("imageCaches"));

    // Logged directly and not through step(), as the last message of this method before collection
    // goes off.
    qInfo().noquote() << "Clean up Log Messages...";
    mLogActive.store(false, std::memory_order_release);
    // Deletes the log file and leaves the pointer null. A log timer that still fires then returns
    // early and opens no new file.
    flushLog();

    mShutdownDone = true;
    mShuttingDown = false;
    // Closing deletes the window because of WA_DeleteOnClose, so the pointer is cleared right
    // after it.
    mShutdownSplashScreen->close();
    mShutdownSplashScreen = nullptr;
    if (mProjectSelector) {
        mProjectSelector->deleteLater();
        // Cleared so that the destructor, which deletes the same member, finds null and does not
        // delete the selector twice.
        mProjectSelector = nullptr;
    }
    // Sent last, with the flags already set: a receiver that calls shutdown() again gets an
    // immediate return.
    emit onCleanupDone();
}

// Works only as a slot of a QAction, whose data holds the language code; a direct call has no
// sender and does nothing. Choosing the current language asks nothing. The new code is stored
// before the question, so cancelling keeps the choice and just leaves out the restart.
void DocumentManager::onLanguageChange()
{
    auto *action = qobject_cast<QAction *>(sender());
    if (!action)
        return;
    const QString code = action->data().toString();
    if (code == UserDefault::userLanguage())
        return;
    UserDefault::setUserLanguage(code);
    const int answer = askWithButtons(
        nullptr, tr("Information"),
        tr("The Setting takes effect after you have restarted the Software! Dou you want to restart "
           "the Software now?"),
        tr("Restart Application"), tr("Cancel"));
    if (answer == 0)
        exitForRestart(restartExitCode());
}

// The action's data selects both the stored mode and the exit code that run() returns. Data 1, for
// example, stores OpenGLMode::ES and exits with restartWithOpenGLESExitCode(). A number outside 0
// to 2 stores Unset and uses the plain restart code. Data that is no number converts to 0 and so
// selects Desktop.
void DocumentManager::onOpenGLModeChange()
{
    auto *action = qobject_cast<QAction *>(sender());
    if (!action)
        return;
    GoogleAnalyticsManager::instance()->sendEvent(AnalyticsCategory::App, QStringLiteral("ChangeOpenGLMode"));
    int exitCode = restartExitCode();
    OpenGLMode mode = OpenGLMode::Unset;
    switch (action->data().toInt()) {
    case 0:
        mode = OpenGLMode::Desktop;
        exitCode = restartWithOpenGLExitCode();
        break;
    case 1:
        mode = OpenGLMode::ES;
        exitCode = restartWithOpenGLESExitCode();
        break;
    case 2:
        mode = OpenGLMode::Software;
        exitCode = restartWithSoftwareOpenGLExitCode();
        break;
    default:
        break;
    }
    UserDefault::setForcedOpenGLMode(mode);
    // A refused restart leaves the marker: it applies at the next start.
    exitForRestart(exitCode);
}

void DocumentManager::onToggleUseOpenGL()
{
    UserDefault *store = UserDefault::instance();
    store->setUseOpenGL(!store->useOpenGL());
}

// Takes the list in the form joinFileArguments builds, so "a|b" becomes two requests in that
// order. An empty list returns before anything is logged or recorded.
void DocumentManager::handleApplicationArguments(const QString &fileList)
{
    if (fileList.isEmpty())
        return;
    {
        // The run record is written once for the whole list, not once per file.
        const QScopedValueRollback<bool> batch(gRequestBatch, true);
        for (const QString &file : fileList.split(kFileListSeparator))
            handleFileOpenRequest(file);
    }
    // Stands outside the inner block: the rollback has reset gRequestBatch by then, and this one
    // write covers all files of the list.
    writeTestRecord();
    qInfo() << QSysInfo::prettyProductName();
    qInfo() << QSysInfo::productType();
    qInfo() << QSysInfo::productVersion();
    qInfo() << QSysInfo::currentCpuArchitecture();
    qInfo() << QSysInfo::kernelType();
    qInfo() << QSysInfo::kernelVersion();
    qInfo() << "DataDir " + appDataDirectory();
    qInfo() << "Resources " + resourcesDirectory();
    qInfo() << "Sentry UserID: " + UserDefault::sentryUserId();
}

void DocumentManager::onAddTextItem()
{
    mActionHandler->onAddTextItem();
}

void DocumentManager::onAddLineItem()
{
    mActionHandler->onAddLineItem();
}

void DocumentManager::onAddImageItem()
{
    mActionHandler->onAddImageItem();
}

void DocumentManager::onAddEmbossingTextItem()
{
    mActionHandler->onAddEmbossingTextItem();
}

void DocumentManager::onAddEmbossingSpineTextItem()
{
    mActionHandler->onAddEmbossingSpineTextItem();
}

// Notes the path as it was received, then goes on with the resolved one, so duplicates are found
// even if the same file was named in two ways that resolve alike. A missing file is logged and
// dropped. While a registry question is open the request waits in mDeferredOpenRequests; otherwise
// it is opened or queued at once.
void DocumentManager::handleFileOpenRequest(const QString &filePath)
{
    mOpenRequests.append(filePath);
    const QString resolved = resolveLongPath(filePath);
    if (resolved != filePath)
        qInfo() << "DocumentManager: file open request from outside:" << resolved << "resolved from" << filePath;
    else
        qInfo() << "DocumentManager: file open request from outside:" << resolved;
    if (!QFileInfo::exists(resolved)) {
        qWarning() << "DocumentManager: file of the open request does not exist:" << resolved;
        if (!gRequestBatch)
            writeTestRecord();
        return;
    }
    if (mRegistryQuestions > 0) {
        if (!mDeferredOpenRequests.contains(resolved))
            mDeferredOpenRequests.append(resolved);
    } else {
        openOrQueueRequest(resolved);
    }
    if (!gRequestBatch)
        writeTestRecord();
}

// Before startup has finished, the path joins mQueuedFiles, once even if it is requested twice.
// Afterwards the start screen is hidden first and the document opens immediately, with no check
// for duplicates here.
void DocumentManager::openOrQueueRequest(const QString &path)
{
    if (mStartupFinished) {
        if (mMainWindow)
            mMainWindow->hideStartScreenWidget();
        openDocument(path);
    } else if (!mQueuedFiles.contains(path)) {
        mQueuedFiles.append(path);
    }
}

// Questions are counted, not flagged, so they may nest. Each call needs exactly one
// endRegistryQuestion(); a missing one would hold back every later open request.
void DocumentManager::beginRegistryQuestion()
{
    ++mRegistryQuestions;
}

// With two questions open, the first end lowers the count from 2 to 1 and does nothing more; the
// second reaches 0 and posts the deferred files. They open from the event loop and not from here,
// so the code that asked can finish first.
void DocumentManager::endRegistryQuestion()
{
    if (--mRegistryQuestions == 0 && !mDeferredOpenRequests.isEmpty())
        QTimer::singleShot(0, this, &DocumentManager::openDeferredRequests);
}

void DocumentManager::openDeferredRequests()
{
    // Another question may have come up since; its answer posts this again.
    if (mRegistryQuestions > 0)
        return;
    // The list is emptied before any file is opened. A request deferred while these documents open
    // therefore lands in a fresh list and does not change the one being walked.
    const QStringList paths = std::exchange(mDeferredOpenRequests, QStringList());
    // Opening a document now would work against the closing, so the paths are logged and given up.
    if (mShuttingDown || mClosingAll) {
        qInfo() << "DocumentManager: the program is closing; file open requests not opened:" << paths;
        return;
    }
    for (const QString &path : paths)
        openOrQueueRequest(path);
}

// The signal and the analytics event go out on every call, even when there is no project or no
// image to export. The image check asks the project's database for its photo images and ends with
// a message if there are none.
void DocumentManager::onExportImages()
{
    emit exportImagesRequested();
    GoogleAnalyticsManager::instance()->sendEvent(AnalyticsCategory::Project, QStringLiteral("ExportImages"));
    Project *project = activeProject();
    if (!project || !project->dbFile())
        return;
    if (project->dbFile()->imageIds(DbFile::PhotoImage).isEmpty()) {
        QMessageBox::information(mMainWindow, tr("No Images"),
                                 tr("Your Project does not contain any images to export!"), QMessageBox::Ok);
        return;
    }
    // Modal for the whole application; destroyed with its pages once it has closed.
    QPointer<SaveImagesDialog> dialog = new SaveImagesDialog(mMainWindow ? mMainWindow->centralWidget() : nullptr);
    dialog->exec();
    delete dialog.data();
}

// The order counts: collection goes off, the waiting lines are written and the file is closed, and
// then the hook is removed. Removing the hook first would send new lines to the file ahead of
// older ones still waiting.
void DocumentManager::endLogCollection()
{
    mLogActive.store(false, std::memory_order_release);
    flushLog();
    // Whatever `main` still logs (the exit code, a restart) goes to the day's file directly.
    setLogCollectorHook(nullptr);
}

void DocumentManager::freezeTestRecord()
{
    writeTestRecord();
    gRecordFrozen = true;
}

// Reads its settings from environment variables and does nothing for those that are unset. Most
// hooks start timers owned by this object, so they act from the running event loop. The variable
// ok is reused, and each numeric test refers to the read directly before it.
void DocumentManager::applyTestHooks()
{
    bool ok = false;
    const int pendingWait = qEnvironmentVariableIntValue("VELMORA_TEST_PENDING_UPDATE_WAIT_MS", &ok);
    if (ok && pendingWait > 0)
        setPendingUpdateWaitForTesting(pendingWait);
    if (!qEnvironmentVariable("VELMORA_TEST_RUN_RECORD").isEmpty()) {
        // Slides and deferred steps change the record after the calls that write it.
        auto *recordTimer = new QTimer(this);
        connect(recordTimer, &QTimer::timeout, this, [this]() { writeTestRecord(); });
        recordTimer->start(250);
    }
    const int afterStartup = qEnvironmentVariableIntValue("VELMORA_TEST_QUIT_AFTER_STARTUP_MS", &ok);
    // -1 stands for no request, since 0 is a valid delay.
    mQuitAfterStartupMs = ok ? afterStartup : -1;
    if (qEnvironmentVariableIntValue("VELMORA_TEST_THEMEPACK_DESIGNER") == 1)
        setThemePackDesignerModeForTesting(true);
    const int quitAfter = qEnvironmentVariableIntValue("VELMORA_TEST_QUIT_AFTER_MS", &ok);
    if (ok && quitAfter >= 0) {
        const int code = qEnvironmentVariableIntValue("VELMORA_TEST_EXIT_CODE");
        // Ends the run as quitting the application does: the windows close, then the loop ends
        // (with the chosen code).
        QTimer::singleShot(quitAfter, this, [this, code]() {
            qInfo() << "DocumentManager - the test hook ends the run with" << code;
            // Frozen before the windows close, so the record still shows which windows and
            // documents the run had.
            freezeTestRecord();
            QApplication::closeAllWindows();
            QCoreApplication::exit(code);
        });
    }
    const QByteArray restart = qgetenv("VELMORA_TEST_EXIT_FOR_RESTART");
    if (!restart.isEmpty()) {
        // The restarted process must not restart again.
        qunsetenv("VELMORA_TEST_EXIT_FOR_RESTART");
        const int code = restart.toInt(&ok);
        if (ok)
            QTimer::singleShot(200, this, [this, code]() { exitForRestart(code); });
    }
    const QString language = qEnvironmentVariable("VELMORA_TEST_CHANGE_LANGUAGE");
    if (!language.isEmpty()) {
        // The restarted process must not ask again.
        qunsetenv("VELMORA_TEST_CHANGE_LANGUAGE");
        const QString answer = qEnvironmentVariable("VELMORA_TEST_QUESTION_ANSWER");
        // The question blocks in its own loop inside trigger(), so a click placed after that call
        // would come too late. The timer is therefore started first and looks every 50 ms for a
        // message box with the wanted button. Going through a real QAction gives onLanguageChange
        // the sender it needs.
        QTimer::singleShot(200, this, [this, language, answer]() {
            // The question's button named `answer` is clicked from the loop the question runs.
            auto *answering = new QTimer(this);
            connect(answering, &QTimer::timeout, answering, [answering, answer]() {
                auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
                const QList<QAbstractButton *> buttons = box ? box->buttons() : QList<QAbstractButton *>();
                for (QAbstractButton *button : buttons) {
                    if (button->text() == answer) {
                        // Scheduled before the click, because the click ends the question and can
                        // lead straight into a restart.
                        answering->deleteLater();
                        button->click();
                        return;
                    }
                }
            });
            answering->start(50);
            QAction action;
            action.setData(language);
            connect(&action, &QAction::triggered, this, &DocumentManager::onLanguageChange);
            action.trigger();
        });
    }
}

// Writes a JSON snapshot of the run to the path in the environment variable, replacing the
// previous one. Without a path, or after the freeze, it does nothing. Missing objects get neutral
// values: false for a window that is not there, -1 for the start screen mode, and an empty string
// for the active project or message box.
void DocumentManager::writeTestRecord() const
{
    const QString path = qEnvironmentVariable("VELMORA_TEST_RUN_RECORD");
    if (path.isEmpty() || gRecordFrozen)
        return;
    const QPalette palette = QApplication::palette();
    QJsonObject record;
    record.insert(QLatin1String("pid"), QCoreApplication::applicationPid());
    record.insert(QLatin1String("files"), mFileList);
    record.insert(QLatin1String("exportPath"), mExportPath);
    record.insert(QLatin1String("arguments"), QJsonArray::fromStringList(QCoreApplication::arguments()));
    record.insert(QLatin1String("messages"), QJsonArray::fromStringList(mReceivedMessages));
    record.insert(QLatin1String("openRequests"), QJsonArray::fromStringList(mOpenRequests));
    record.insert(QLatin1String("applicationVersion"), QCoreApplication::applicationVersion());
    record.insert(QLatin1String("organizationName"), QCoreApplication::organizationName());
    record.insert(QLatin1String("organizationDomain"), QCoreApplication::organizationDomain());
    record.insert(QLatin1String("applicationName"), QCoreApplication::applicationName());
    record.insert(QLatin1String("pixmapCacheLimit"), QPixmapCache::cacheLimit());
    record.insert(QLatin1String("disableShaderDiskCache"),
                  QCoreApplication::testAttribute(Qt::AA_DisableShaderDiskCache));
    record.insert(QLatin1String("synthesizeTouchForUnhandledMouseEvents"),
                  QCoreApplication::testAttribute(Qt::AA_SynthesizeTouchForUnhandledMouseEvents));
    record.insert(QLatin1String("useDesktopOpenGL"),
                  QCoreApplication::testAttribute(Qt::AA_UseDesktopOpenGL));
    record.insert(QLatin1String("maxThreadCount"), QThreadPool::globalInstance()->maxThreadCount());
    record.insert(QLatin1String("idealThreadCount"), QThread::idealThreadCount());
    record.insert(QLatin1String("inactiveHighlightEqualsActive"),
                  palette.brush(QPalette::Inactive, QPalette::Highlight) ==
                      palette.brush(QPalette::Active, QPalette::Highlight));
    record.insert(QLatin1String("defaultLocale"), QLocale().name());
    record.insert(QLatin1String("platformName"), QGuiApplication::platformName());
    record.insert(QLatin1String("mainWindowVisible"), mMainWindow && mMainWindow->isVisible());
    record.insert(QLatin1String("startScreenVisible"), mMainWindow && mMainWindow->isStartScreenVisible());
    record.insert(QLatin1String("startScreenMode"),
                  mMainWindow && mMainWindow->startScreenWidget() ? mMainWindow->startScreenWidget()->mode() : -1);
    record.insert(QLatin1String("splashTexts"), QJsonArray::fromStringList(mSplashTexts));
    record.insert(QLatin1String("startupEvents"), mStartupEvents);
    record.insert(QLatin1String("startupFinished"), mStartupFinished);
    record.insert(QLatin1String("queuedFiles"), QJsonArray::fromStringList(mQueuedFiles));
    const Project *active = activeProject();
    record.insert(QLatin1String("activeProject"),
                  active && active->dbFile() ? active->dbFile()->fileName() : QString());
    record.insert(QLatin1String("overlays"), QJsonArray::fromStringList(mShownOverlays));
    record.insert(QLatin1String("updateChecks"), QJsonArray::fromStringList(mUpdateChecks));
    record.insert(QLatin1String("settingsMenuUpdates"), mSettingsMenuUpdates);
    record.insert(QLatin1String("devicePixelRatio"), currentDevicePixelRatio());
    // The message box a run waits on, if any.
    const auto *box = qobject_cast<const QMessageBox *>(QApplication::activeModalWidget());
    record.insert(QLatin1String("messageBoxTitle"), box ? box->windowTitle() : QString());
    record.insert(QLatin1String("messageBox"), box ? box->text() : QString());
    // QSaveFile writes to a temporary file and replaces the target in commit(), so a reader
    // polling the path does not meet a half-written record.
    QSaveFile file(path);
    if (file.open(QIODevice::WriteOnly)) {
        file.write(QJsonDocument(record).toJson(QJsonDocument::Indented));
        file.commit();
    }
}

// The project of the active page takes precedence. mActiveProject counts when there is no active
// page or when that page is not a ProjectWidget; the result can be null, and callers here check
// for it.
Project *DocumentManager::activeProject() const
{
    if (auto *page = qobject_cast<ProjectWidget *>(mActiveProjectWidget.data()))
        return page->project();
    return mActiveProject;
}

// Without an active page this looks up the page registered for mActiveProject, which gives null if
// there is none.
QWidget *DocumentManager::activeProjectWidget() const
{
    if (mActiveProjectWidget)
        return mActiveProjectWidget;
    return mProjectWidgets.value(mActiveProject);
}

// An open theme pack hides the active project here, while activeProject() does not look at the
// theme pack.
Document *DocumentManager::currentDocument() const
{
    if (mThemePack)
        return mThemePack;
    return mActiveProject;
}

// Creates a controller without a main window on first use, so code that needs just its other
// services can run without run(). Use hasInstance() to test for one without creating it.
DocumentManager *DocumentManager::instance()
{
    DocumentManager *manager = gInstance.load(std::memory_order_acquire);
    if (!manager) {
        manager = new DocumentManager(false);
        gInstance.store(manager, std::memory_order_release);
    }
    return manager;
}

bool DocumentManager::hasInstance()
{
    return gInstance.load(std::memory_order_acquire) != nullptr;
}

// Menus, handler and windows come first, then the log file and its timers. The collector hook is
// installed when the file and both timers are ready to take lines.
DocumentManager::DocumentManager(bool withMainWindow) : mWithMainWindow(withMainWindow)
{
    // The menus first: the edit command handler brings the Edit menu, the window takes them all.
    createMenus();
    mActionHandler = new ActionHandler(this);
    mProjectSelector = new ProjectSelector(this);
    if (withMainWindow) {
        createMainWindow();
        connectByName();
        mPrestaHandler = new PrestaHandler(this);
        // A string-based connection is matched at run time, so a renamed signal or slot, or
        // changed parameter types, would compile and then fail with a warning.
        connect(mPrestaHandler, SIGNAL(checkCartItemsFinished(bool, bool)), this,
                SLOT(onCheckCartItemsFinished(bool, bool)));
    }

    const QString dayFile = dayLogFilePath(currentLogTime().date());
    pruneLogFolder(logsDirectory(), QFileInfo(dayFile).fileName());
    mLogFile = new QFile(dayFile);
    mLogFile->open(QIODevice::WriteOnly | QIODevice::Append);
    // Queued, so the timer restarts when control returns to the event loop and not inside the call
    // that logs. Together with mLogTimerRestartQueued, this turns many lines into one restart.
    connect(this, &DocumentManager::restartLogTimer, this, &DocumentManager::onRestartLogTimer,
            Qt::QueuedConnection);
    connect(&mLogTimer, &QTimer::timeout, this, &DocumentManager::onLogTimerTimeOut);
    mLogTimer.setInterval(kLogTimerIntervalMs);
    mLogTimer.start();
    mLogDeadlineTimer.setSingleShot(true);
    mLogDeadlineTimer.setInterval(MaximumLogDelayMs);
    connect(&mLogDeadlineTimer, &QTimer::timeout, this, &DocumentManager::onLogTimerTimeOut);
    setLogCollectorHook(&kLogCollectorHook);
    setUpDocumentRegistry();
}

// The hook goes first, so that messages logged while the members are destroyed are not sent to
// this object. Members that shutdown() or flushLog() has already cleared are null, which delete
// accepts.
DocumentManager::~DocumentManager()
{
    setLogCollectorHook(nullptr);
    destroyMenus();
    delete mRecentProjectsMenu;
    delete mProjectSelector;
    delete mChangePresetsWidget;
    delete mMainWindow;
    delete mLogFile;
}

bool DocumentManager::logActive() const
{
    return mLogActive.load(std::memory_order_acquire);
}

// A line from the controller's own thread goes straight to mPendingLogLines, which is used on that
// thread and needs no lock. Lines from other threads go to mIncomingLogLines under the mutex. If a
// worker logs 500 lines before the event loop gets to run, one event is posted and all 500 are
// taken together.
void DocumentManager::appendLogMessage(const QString &line)
{
    if (!logActive())
        return;
    if (QThread::currentThread() == thread()) {
        mPendingLogLines.append(line);
        lineTaken();
        return;
    }
    QCoreApplication *application = QCoreApplication::instance();
    if (!application)
        return;
    QMutexLocker locker(&mIncomingMutex);
    mIncomingLogLines.append(line);
    // Flag and list change under the same lock. Otherwise a line could be added just after the
    // batch was taken while the flag still read as posted, and it would wait for the next event.
    if (!mIncomingPosted) {
        mIncomingPosted = true;
        QCoreApplication::postEvent(application, new LogLineEvent(this));
    }
}

// Swaps the list out under the lock, so logging threads wait no longer than the swap takes.
// Resetting the flag lets the next line post a new event. A batch that arrives after collection
// has ended is discarded.
void DocumentManager::takeIncomingLogLines()
{
    QStringList lines;
    {
        QMutexLocker locker(&mIncomingMutex);
        lines.swap(mIncomingLogLines);
        mIncomingPosted = false;
    }
    if (lines.isEmpty() || !logActive())
        return;
    mPendingLogLines.append(lines);
    lineTaken();
}

// Combines two limits: mLogTimer starts over with new lines and fires after a quiet second, while
// mLogDeadlineTimer keeps running from the first waiting line and forces a write after
// MaximumLogDelayMs. Must run on the controller's thread, as it starts timers.
void DocumentManager::lineTaken()
{
    boundPendingLines();
    // Steady logging never pauses for a second: the oldest line waits this long at most.
    if (!mLogDeadlineTimer.isActive())
        mLogDeadlineTimer.start();
    // One restart queued at a time: it restarts the timer after every line taken until then.
    if (!mLogTimerRestartQueued) {
        mLogTimerRestartQueued = true;
        emit restartLogTimer();
    }
}

// The flag is cleared here, so the next line taken can queue another restart. start() on a running
// timer begins its interval anew.
void DocumentManager::onRestartLogTimer()
{
    mLogTimerRestartQueued = false;
    mLogTimer.start(kLogTimerIntervalMs);
}

// Serves both the quiet timer and the deadline timer. The file is changed before the write when
// the day's path is a different one, so a line logged just before midnight and written just after
// it goes into the new day's file.
void DocumentManager::onLogTimerTimeOut()
{
    if (!mLogFile)
        return;
    const QString todaysPath = dayLogFilePath(currentLogTime().date());
    if (todaysPath != mLogFile->fileName()) {
        mLogFile->close();
        delete mLogFile;
        mLogFile = new QFile(todaysPath);
        mLogFile->open(QIODevice::WriteOnly | QIODevice::Append);
    }
    writePendingLines();
    mLogTimerRestartQueued = true;
    emit restartLogTimer();
}

// Leaves the lines waiting if the file is not open, so they can still be written later. The note
// about dropped lines comes first, because those were older than everything still in the list. No
// line end is added here, so each collected line must bring its own.
void DocumentManager::writePendingLines()
{
    if (!mLogFile || !mLogFile->isOpen())
        return;
    QTextStream stream(mLogFile);
    if (mDroppedLogLines > 0) {
        stream << currentLogTime().toString(QStringLiteral("hh:mm:ss.zzz"))
               << QStringLiteral(" : DocumentManager - %1 log lines were dropped while the log file "
                                 "could not be written\n")
                      .arg(mDroppedLogLines);
        mDroppedLogLines = 0;
    }
    while (!mPendingLogLines.isEmpty())
        stream << mPendingLogLines.takeFirst();
    // Two stages: the stream's buffer goes into the file object, then the file object's buffer
    // goes to the system.
    stream.flush();
    mLogFile->flush();
    // Nothing is waiting any more; the next line taken starts the deadline again.
    mLogDeadlineTimer.stop();
}

// Limits memory when the file cannot take lines. A successful write empties the list, and excess
// turns negative. If the file is not open and the list is 3 over the bound, the 3 oldest lines are
// removed and mDroppedLogLines grows by 3, for writePendingLines to report.
void DocumentManager::boundPendingLines()
{
    if (mPendingLogLines.size() <= MaximumPendingLogLines)
        return;
    // A burst beyond the bound is written at once while the file can take it.
    writePendingLines();
    const qsizetype excess = mPendingLogLines.size() - MaximumPendingLogLines;
    if (excess <= 0)
        return;
    mPendingLogLines.erase(mPendingLogLines.begin(), mPendingLogLines.begin() + excess);
    mDroppedLogLines += excess;
}

// Ends file logging for this object: with mLogFile null, later writes and timer calls return
// early. A second call is harmless, which shutdown() followed by endLogCollection() relies on.
void DocumentManager::flushLog()
{
    if (!mLogFile)
        return;
    writePendingLines();
    mLogFile->close();
    delete mLogFile;
    mLogFile = nullptr;
}

// Undo and redo share one helper, and the argument picks the direction: true undoes, false redoes.
void DocumentManager::onUndo()
{
    mActionHandler->undoRedoHelper(true);
}

void DocumentManager::onRedo()
{
    mActionHandler->undoRedoHelper(false);
}

// Refreshes the action handler before the menus. Without an active project neither is refreshed.
void DocumentManager::onUndoRedoChanged()
{
    Project *project = activeProject();
    if (!project)
        return;
    // Ends the busy overlay of a long undo or redo step.
    emit project->longRunningProcessFinished();
    mActionHandler->onUndoRedoChanged();
    updateMenus();
}

void DocumentManager::showSheetAndSelect(Sheet *sheet, const QList<QObject *> &objects)
{
    mActionHandler->showSheetAndSelect(sheet, objects);
}

void DocumentManager::deleteBackground(const QList<Sheet *> &sheets, Project *project,
                                       DataTypes::BackgroundPosition bgPos, GraphicsScene *scene)
{
    mActionHandler->deleteBackground(sheets, project, bgPos, scene, true);
}

// Emits a signal and changes no state here; the tab changes only if a receiver acts on it. The
// three click slots below differ just in the tab they ask for.
void DocumentManager::requestSideBarTab(DataTypes::ActivatedTab tab)
{
    emit onSideBarTabChangeRequested(tab);
}

void DocumentManager::onDetailsClicked()
{
    requestSideBarTab(DataTypes::DetailsTab);
}

void DocumentManager::onImagesClicked()
{
    requestSideBarTab(DataTypes::MyPhotosTab);
}

void DocumentManager::onBackgroundsClicked()
{
    requestSideBarTab(DataTypes::DesignTab);
}

// The counter goes up on every call, even when there is no handler to do the copying.
void DocumentManager::copyItemAppearance()
{
    ++mItemAppearanceCopies;
    if (mActionHandler)
        mActionHandler->onCopyItemAppearance(false);
}

ItemClipboardWidget *DocumentManager::itemClipboardWidget() const
{
    return mItemClipboardWidget.data();
}

void DocumentManager::setItemClipboardWidget(ItemClipboardWidget *panel)
{
    mItemClipboardWidget = panel;
}

// Puts clones on the clipboard, so later changes to the originals do not reach it. Null items and
// items that cannot be cloned are skipped; if none is left, the method ends without an event or
// any change to the setting. The ids and the pictures come from the originals.
void DocumentManager::addItemsToItemClipboard(const QList<Item *> &items)
{
    QStringList ids;
    QList<Item *> copies;
    QList<QPixmap> pixmaps;
    QList<ImageDataEntry> images;
    for (Item *item : items) {
        if (!item)
            continue;
        Item *copy = cloneItem(item);
        if (!copy)
            continue;
        // Ids, copies and pixmaps are filled together after the clone has succeeded, so equal
        // positions belong to the same item. The images list does not follow these positions: a
        // group can hold several photo boxes, and a text has none.
        ids.append(item->uniqueId());
        copies.append(copy);
        pixmaps.append(item->renderToPixmap(true));
        // The photos of boxes inside a group travel with it as well.
        QList<ImageItem *> boxes;
        collectImageBoxes(item, boxes);
        if (Project *project = item->project(); project && !boxes.isEmpty())
            images.append(project->imageDataForItems(boxes));
    }
    if (copies.isEmpty())
        return;
    mItemClipboardRequests.append(ids);
    GoogleAnalyticsManager::instance()->sendEvent(AnalyticsCategory::Project, QStringLiteral("AddObjectToClipboard"));
    if (mItemClipboardWidget)
        mItemClipboardWidget->addItem(copies, pixmaps, images);
    else
        qDeleteAll(copies);
    // Switched on with its event, setting and menu check.
    if (!UserDefault::isItemClipboardActive())
        onItemClipboardActiveChanged();
}
