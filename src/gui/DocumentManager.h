// The application controller: one process-wide object, created by the first call to `instance`.
//
// So far it holds the application's log writer, the main window, the file arguments of this start
// and of later ones, the restart exit and the shutdown. Once the controller exists the message
// handler hands it every finished log line; the controller collects the lines and writes them to
// the day's log file on the GUI thread, once the logging has paused for a second.
//
// Test hooks of `run`, read from the environment: VELMORA_TEST_QUIT_AFTER_MS ends the event loop
// after that many milliseconds with VELMORA_TEST_EXIT_CODE (0 when unset);
// VELMORA_TEST_EXIT_FOR_RESTART calls `exitForRestart` with its code once the loop runs (a
// restarted process no longer sees it); VELMORA_TEST_RUN_RECORD names a JSON file that gets the
// file list, the export path, the arguments, the received messages and file-open requests and
// the application's set-up, rewritten on every change.
#pragma once

#include "util/DataTypes.h"
#include "util/LinkInformation.h"

#include <QHash>
#include <QList>
#include <QObject>
#include <QPointF>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QTimer>
#include <QWidget>

#include <atomic>
#include <functional>

class ActionHandler;
class Document;
class ImageEnhancement;
class ItemClipboardWidget;
class MainWindow;
class Project;
class ProjectSelector;
class QFile;
class Sheet;
class ShutdownSplashScreen;
class ThemePack;

// The file arguments of a command line (the program path first): the arguments that do not begin
// with "-", without the first of them, joined in order with "|". Empty when the list has fewer
// than two entries or no file remains.
QString joinFileArguments(const QStringList &arguments);

class DocumentManager : public QObject
{
    Q_OBJECT

public:
    // Creates the controller on the first call (on the GUI thread).
    static DocumentManager *instance();
    // Whether the controller exists; callable from any thread.
    static bool hasInstance();

    // Creates the controller, hands it `fileList` ("|"-joined, possibly empty) and `exportPath`,
    // shows the main window (with an export path it runs the export instead) and runs the event
    // loop; returns the loop's exit code. 0 at once
    // when the controller already exists. Once the loop has ended the lines still pending are
    // written and later lines go to the day's file directly again.
    static int run(const QString &fileList, const QString &exportPath);

    // Ends the event loop with `exitCode` for `main` to restart the program: closes every
    // document, writes the restart marker, stops taking log lines and writes the pending ones.
    // False when a call is already running, the program file no longer exists or a document
    // stayed open.
    bool exitForRestart(int exitCode);

    // Closes every open document, each modified one after its save question; false when one
    // stayed open. The documents come with the document registry: so far none can be open.
    Q_INVOKABLE bool onCloseAll(bool shuttingDown);

    // The end of the program, once every document is closed: behind the shutdown splash the
    // analytics visit ends, the design resources, the editor's shared pictures, the background
    // runners and the image caches are released, the last log lines are written and the log
    // closes; `onCleanupDone` follows. Log lines after it are dropped.
    void shutdown();
    bool isShutdownDone() const { return mShutdownDone; }
    // From the start of `shutdown` until it has finished.
    bool isShuttingDown() const { return mShuttingDown; }
    // The splash of a running shutdown; null otherwise.
    ShutdownSplashScreen *shutdownSplashScreen() const { return mShutdownSplashScreen; }
    // The selector of the open projects, made with the main window; null after the shutdown.
    ProjectSelector *projectSelector() const { return mProjectSelector; }
    // Tests: hears the name of each release step of `shutdown` once it has run ("resources",
    // "ribbon", "runners", "imageCaches").
    static void setShutdownStepObserverForTesting(std::function<void(const QString &step)> observer);

    // The document registry's entries for the start screen's results. Until the registry lands
    // a document is not admitted (false) and a file is not opened (false), each with a log line.
    bool addDocument(Document *document, bool addToThemePack);
    bool openDocument(const QString &path);
    // The open projects in registry order.
    QList<Project *> projects() const { return mProjects; }
    // The editor page of an open project; null for any other.
    QWidget *projectWidget(Project *project) const { return mProjectWidgets.value(project); }

    QString exportPath() const { return mExportPath; }
    // The document that Save, Close and the window title act on: the open theme pack when there
    // is one, else the active project; null while the controller has no documents.
    Document *currentDocument() const;
    // The editor page of the active project; null while no project is active or its page is gone.
    // Drags out of the editor are parented to it.
    QWidget *activeProjectWidget() const { return mActiveProjectWidget; }
    // The project of the active editor page; null when none is active.
    Project *activeProject() const;
    // Until the controller adds the projects' editor pages itself: the page that stands for the
    // active project.
    void setActiveProjectWidgetForTesting(QWidget *widget) { mActiveProjectWidget = widget; }
    // The main window; null until `run` has built it.
    MainWindow *mainWindow() const { return mMainWindow; }
    // The files asked to be opened, in order (they are opened once the start-up has run).
    QStringList openRequests() const { return mOpenRequests; }
    // The image enhancement values in use (loaded at start-up); null while there are none. The
    // controller does not own them. Read by order renderers on any thread.
    ImageEnhancement *imageEnhancement() const { return mImageEnhancement; }
    void setImageEnhancement(ImageEnhancement *enhancement) { mImageEnhancement = enhancement; }

    // The item clipboard panel shared by the editor pages (not owned); null while none is shown.
    ItemClipboardWidget *itemClipboardWidget() const;
    void setItemClipboardWidget(ItemClipboardWidget *panel);

    // The edit command handler, made with the controller.
    ActionHandler *actionHandler() const { return mActionHandler; }
    // The position hints asked for so far, in order (true: the embossing variant); the hint
    // panels arrive with the overlay host.
    QList<bool> outstandingHintRequests() const { return mOutstandingHintRequests; }

    // Whether the controller still takes log lines: true from its construction on.
    bool logActive() const;
    // Takes one finished log line (its line feed included), from any thread. On the GUI thread
    // it joins the pending lines at once; from another thread it travels to the GUI thread as a
    // posted event, so the lines of one thread keep their order. Ignored while the controller no
    // longer takes lines.
    void appendLogMessage(const QString &line);
    // Writes the pending lines and closes the log file for good.
    void flushLog();

public slots:
    // Opens every part of a "|"-joined file list; an empty list does nothing.
    void handleApplicationArguments(const QString &fileList);
    // Opens one file, or records it until the start-up has run.
    void handleFileOpenRequest(const QString &filePath);
    // The format change of the active project, asked for by a press on a product that is no
    // longer offered. The change itself comes with the format dialog: announced for now.
    void onFormatChange();
    // A line from `start` to `end` (current sheet coordinates) for the active project's current
    // sheet, drawn with the line key in the editor: announced, then a line box along it is handed
    // to the edit command handler to insert.
    void addLineItem(const QPointF &start, const QPointF &end);
    // The hint for an item at a position where it cannot be produced (embossing: outside the
    // embossing areas), asked for by the item's warning badge.
    void showOutstandingHint(bool embossing);
    // The language of the sending action's data: stored, then the restart question ("Restart
    // Application" restarts now, else it applies at the next start). Nothing for the current one.
    void onLanguageChange();
    // The graphics mode of the sending action's data (0 desktop OpenGL, 1 OpenGL ES, 2 software,
    // any other value the standard): its marker is written and the program restarts at once.
    void onOpenGLModeChange();
    // Flips "useOpenGL"; it takes effect at the next start, without a question.
    void onToggleUseOpenGL();
    // Undo and redo of the edit command handler (the tool bar's buttons and the combo boxes' keys).
    void onUndo();
    void onRedo();
    // Shows the sheet in the active editor and selects the objects there (the photo browser's
    // "where is this photo placed").
    void showSheetAndSelect(Sheet *sheet, const QList<QObject *> &objects);
    // Asks the editor's side bar to show a tab (announced through `onSideBarTabChangeRequested`).
    void requestSideBarTab(DataTypes::ActivatedTab tab);

    // The start screen in its new-project mode, unless a theme pack is open.
    void onCreateNewProject();
    // Brings the Settings menu in line with the sign-ins; the menus come with their issue. Tests
    // count the calls (`settingsMenuUpdateCountForTesting`).
    void updateSettingsMenu();

public:
    int settingsMenuUpdateCountForTesting() const { return mSettingsMenuUpdates; }

signals:
    // The main window closes on it (queued).
    void quitApplication();
    // The shutdown has finished; the main window closes for good on it (queued).
    void onCleanupDone();
    void projectAdded(Project *project);
    void willRemoveProject(Project *project);
    void projectNameChanged(Project *project);
    void activeProjectChanged(Project *project);
    // The side bar of the current page is to show that tab.
    void onSideBarTabChangeRequested(DataTypes::ActivatedTab tab);
    void dirtyFlagChanged(Document *document);
    void restartLogTimer();
    // The application style has changed: its id is stored and its sheet applied.
    void applicationStyleChanged();
    void formatChangeRequested();
    void lineItemRequested(QPointF start, QPointF end);
    // A photo was double-clicked in the photo browser; the editor scenes place it.
    void indexDoubleClicked(const LinkInformation &info);

private slots:
    // The active project's undo state changed (its "undoRedoChanged()" and
    // "textUndoRedoChanged()"): ends a long step's busy overlay, then the Edit menu's Undo and
    // Redo entries follow.
    void onUndoRedoChanged();
    void onLogTimerTimeOut();
    void onRestartLogTimer();

private:
    DocumentManager();
    // With an export folder: runs the configuration export once the catalogue is built, then
    // ends the event loop with 0.
    void startConfigExport();
    ~DocumentManager() override;
    void writePendingLines();
    void endLogCollection();
    void applyTestHooks();
    void writeTestRecord() const;

    // The file of the current day, opened for appending; null after `flushLog`.
    QFile *mLogFile = nullptr;
    std::atomic<bool> mLogActive{true};
    // Complete lines in arrival order, line feeds included.
    QStringList mPendingLogLines;
    QTimer mLogTimer;

    // The open theme pack (at most one) and the active project; null while none is open.
    ThemePack *mThemePack = nullptr;
    QList<Project *> mProjects;
    QHash<Project *, QWidget *> mProjectWidgets;
    Project *mActiveProject = nullptr;
    ProjectSelector *mProjectSelector = nullptr;
    ShutdownSplashScreen *mShutdownSplashScreen = nullptr;
    bool mShutdownDone = false;
    bool mShuttingDown = false;
    int mSettingsMenuUpdates = 0;
    QPointer<QWidget> mActiveProjectWidget;
    MainWindow *mMainWindow = nullptr;
    QPointer<ItemClipboardWidget> mItemClipboardWidget;
    QString mExportPath;
    QString mFileList;
    bool mRestarting = false;
    QStringList mOpenRequests;
    ImageEnhancement *mImageEnhancement = nullptr;
    ActionHandler *mActionHandler = nullptr;
    QList<bool> mOutstandingHintRequests;
    // The messages of later starts, as received (test record).
    QStringList mReceivedMessages;
};
