// The application controller: one process-wide object, created by the first call to `instance`
// (or by `run`, which builds the program's main window with it).
//
// It holds the application's log writer, the main window, the start-up chain behind the splash,
// the file arguments of this start and of later ones, the notices, the restart exit and the
// shutdown. Once the controller exists the message handler hands it every finished log line; the
// controller collects the lines and writes them to the day's log file on the GUI thread once the
// logging has paused for a second, and at the latest five seconds after the oldest line came.
//
// Test hooks of `run`, read from the environment: VELMORA_TEST_QUIT_AFTER_MS ends the event loop
// after that many milliseconds with VELMORA_TEST_EXIT_CODE (0 when unset);
// VELMORA_TEST_QUIT_AFTER_STARTUP_MS ends it (code 0) that long after the start-up chain;
// VELMORA_TEST_PENDING_UPDATE_WAIT_MS shortens the first stage's wait for a pending update;
// VELMORA_TEST_THEMEPACK_DESIGNER=1 runs as the theme-pack designer variant;
// VELMORA_TEST_EXIT_FOR_RESTART calls `exitForRestart` with its code once the loop runs (a
// restarted process no longer sees it); VELMORA_TEST_CHANGE_LANGUAGE runs `onLanguageChange` for
// that code once the loop runs (likewise consumed), and its question is answered by clicking the
// button named in VELMORA_TEST_QUESTION_ANSWER; VELMORA_TEST_RUN_RECORD names a JSON file that gets the
// file list, the export path, the arguments, the received messages and file-open requests, the
// application's set-up and the start-up's course (splash texts, start-up events, queued files,
// the active project, the windows, the overlays shown and the update checks), rewritten on every
// change.
#pragma once

#include "util/DataTypes.h"
#include "util/DataTypesLocation.h"
#include "util/LinkInformation.h"

#include <QHash>
#include <QList>
#include <QMutex>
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
class ChangePresetsWidget;
class Document;
class GraphicsScene;
class ImageManager;
class PrestaHandler;
class QAction;
class SplashScreen;
class QEvent;
class QUrl;
class ImageEnhancement;
class Item;
class ItemClipboardWidget;
class MainWindow;
class NavigationWidget;
class Project;
class QMenu;
class ProjectSelector;
class QFile;
class Sheet;
class ShutdownSplashScreen;
class StartScreenOverlayContentWidget;
class TextItem;
class ThemePack;
struct OverlayOptions;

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

    // Creates the controller with its main window, hands it `fileList` ("|"-joined, possibly
    // empty) and `exportPath` through `start` and runs the event loop; returns the loop's exit
    // code. 0 at once when the controller already exists. Once the loop has ended the lines still
    // pending are written and later lines go to the day's file directly again.
    static int run(const QString &fileList, const QString &exportPath);
    // Keeps the export path, queues the file arguments, shows the splash and posts the first
    // start-up event: the start-up chain runs once the event loop does.
    void start(const QString &fileList, const QString &exportPath);
    // Whether the chain has loaded the theme packs and the design list: from then on files are
    // opened at once.
    bool isStartupFinished() const { return mStartupFinished; }
    // The files received before the start-up finished, each once, in arrival order.
    QStringList queuedFiles() const { return mQueuedFiles; }
    // The start-up splash while it is up; null before `start` and once it is closed.
    SplashScreen *splashScreen() const;
    // The texts the splash has shown, in order, and the start-up events delivered (tests, record).
    QStringList splashTexts() const { return mSplashTexts; }
    int startupEventCount() const { return mStartupEvents; }
    // The longest the first stage waits for a pending update to be finished (60 s); tests shorten it.
    static constexpr int PendingUpdateWaitMs = 60000;
    static void setPendingUpdateWaitForTesting(int waitMs);
    // Tests: answers whether the running system is too old (on this system it never is).
    static void setSystemTooOldForTesting(std::function<bool()> check);

    // Stage 3: refuses systems older than the supported one (a box whose "Quit" ends the run),
    // and brings the settings of older versions up to date.
    void checkOperatingSystemVersion();
    void upgradeSettings();

    // The image manager of a hidden project without sheets, for photos that belong to no open
    // project; null during the start-up, without products, or when it cannot be made (tried
    // again at the next call). Released when every document has been closed.
    ImageManager *linkLoadImageManager();
    bool hasLinkLoadDocument() const { return mLinkLoadDocument != nullptr; }

    // The shop client, made with the controller.
    PrestaHandler *prestaHandler() const { return mPrestaHandler; }

    // Ends the run: the application's event loop is asked to quit (tests hear it instead).
    static void requestQuit();
    static void setQuitHookForTesting(std::function<void()> hook);

    // A product link of the news screen ("tavi://" or "tavi-direct://" and a product id, letter
    // case ignored): a new project for the product, the broken-installation hint for a card
    // without master theme pack, or else the start screen at the link (DocumentManagerLinks.cpp).
    void openCustomUrl(const QUrl &url);
    // "Please update": the order refused for this version; "Install Update" goes on with the update.
    void showUpdateRequiredHint();
    // The hint for a program started from its installation image; "OK" quits.
    void showNotInstalledHint();
    // The overlays the notices have shown, by identifier, in order (tests, record).
    QStringList shownOverlays() const { return mShownOverlays; }
    // The update checks the controller started ("silent", "dialog"), in order (tests, record).
    QStringList updateChecks() const { return mUpdateChecks; }

    // Deletes the oldest "*.txt" names of the folder (files and folders alike) until ten remain
    // besides `currentName` (the current day's file), which is never counted nor deleted.
    static void pruneLogFolder(const QString &folder, const QString &currentName = QString());
    // The "Log Files" export: the logs folder packed into "logs_velmora.zip" in a folder the
    // user picks, then a prepared mail to the support address. Nothing when cancelled or failed.
    void exportLogFiles();
    // The most lines kept while the log file cannot be written, and the longest a line waits.
    static constexpr int MaximumPendingLogLines = 20000;
    static constexpr int MaximumLogDelayMs = 5000;
    int pendingLogLineCount() const { return int(mPendingLogLines.size()); }

    // Ends the event loop with `exitCode` for `main` to restart the program: closes every
    // document, writes the restart marker, stops taking log lines and writes the pending ones.
    // False when a call is already running, the program file no longer exists or a document
    // stayed open.
    bool exitForRestart(int exitCode);
    // Tests: runs inside `exitForRestart` just before the documents are closed, where their save
    // questions would wait.
    static void setRestartClosingObserverForTesting(std::function<void()> observer);

    // Closes every open document, each modified one after its save question, the last project
    // first; false when one stayed open (the rest stay open too).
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

    // ---- the document registry (DocumentManagerRegistry.cpp)
    // Either any number of projects are open, or one theme pack with its projects. Every open
    // project has an editor page (from the catalogue's registered factory) in the main window's
    // project stack, and every document passed to `addDocument` an album and a design navigator.

    // Opens a project or theme-pack file and registers it; a file already open is activated.
    // False (after the read-error box) when nothing could be loaded or it was refused, and
    // without a message when an open theme pack stays open.
    bool openDocument(const QString &path);
    // Whether the file belongs to an open document; a matching project becomes the active one.
    bool isDocumentOpen(const QString &path);
    // Offers to close the open theme pack when `ask`; whether a theme pack is open afterwards.
    bool askCloseThemePack(bool ask);
    // Admits a loaded document (taken over on success; on refusal it stays the caller's). With
    // `addToThemePack` a project of the open theme pack joins it.
    bool addDocument(Document *document, bool addToThemePack);
    // Whether the document has never been saved: its file is flagged temporary (a new document, a
    // copy of a write-protected file) or lies in the system temporary folder.
    static bool worksOnTemporaryFile(const Document *document);
    // Gives a new project a title no other new project has ("Book", "Book 1", ...).
    void makeProjectNameUnique(Project *project);
    void createNavigators(Document *document);
    void destroyNavigators(Document *document);
    // The navigator stacks of the current document; null without.
    NavigationWidget *currentAlbumNavigator() const;
    NavigationWidget *currentDesignNavigator() const;
    NavigationWidget *albumNavigator(Document *document) const { return mAlbumNavigators.value(document); }
    NavigationWidget *designNavigator(Document *document) const { return mDesignNavigators.value(document); }
    int navigatorCount() const { return int(mAlbumNavigators.size() + mDesignNavigators.size()); }
    // Switches the active project (null: none); the start screen follows when none is left.
    void setActiveProject(Project *project);
    // Asks to save, then destroys; null means the current document. False when the user cancelled.
    bool closeDocument(Document *document = nullptr);
    // The save question; false means cancel. Only "Discard" throws changes away.
    bool maybeSaveDocument(Document *document = nullptr);
    // Ends the in-place editing in the editor pages of a project, or of a theme pack's designs,
    // so that what was typed is in the model.
    void endEditingIn(Document *document) const;
    // Takes a document out of the registry and deletes it. A project whose guarded background
    // threads still run after the wait is deleted (file closed) once they have ended.
    void destroyDocument(Document *document, bool removeFromThemePack);
    // The open projects in registry order.
    QList<Project *> projects() const { return mProjects; }
    // Tests: the open projects without their pages and navigators (not owned; clear it again).
    void setProjectsForTesting(const QList<Project *> &projects) { mProjects = projects; }
    // The editor page of an open project; null for any other.
    QWidget *projectWidget(Project *project) const { return mProjectWidgets.value(project); }
    ThemePack *themePack() const { return mThemePack; }
    // The presets window of "Change Presets" (made on its first call, without parent); null before.
    ChangePresetsWidget *changePresetsWidget() const;
    bool isClosingAll() const { return mClosingAll; }
    // Projects taken out of the registry that wait for their background threads before deletion.
    int projectsAwaitingDeletion() const { return int(mProjectsAwaitingThreads.size()); }
    // Tests: the wait for a destroyed project's guarded threads (30000 ms) and the check interval
    // of the threads of a project that outlived it.
    static void setBackgroundStopTimeoutForTesting(int timeoutMs);
    // Tests: the window the registry works with, in place of the one `run` builds (not owned).
    void setMainWindowForTesting(MainWindow *window);
    // Tests: `addDocument` refuses every document for which the check answers false; an empty
    // function admits as usual.
    static void setAdmissionCheckForTesting(std::function<bool(const Document *document)> check);

    // ---- saving and file checks (DocumentManagerSaving.cpp)

    // The open or save dialog for projects and/or theme packs, starting in "lastSaveLocation";
    // the chosen path, empty when cancelled.
    static QString documentFileDialog(bool save, bool projects, bool themePacks, QWidget *parent);
    // Title, file path and modified marker of the main window for the current document.
    void updateWindowTitle();
    // Whether the active project is a new, changed one that should be saved for the first time.
    bool needsFirstSaveHint() const;
    void updateFirstSaveHintTimer();
    void showFirstSaveHint();
    QTimer *firstSaveHintTimer() { return &mFirstSaveHintTimer; }
    // Tests: the reminder's interval (300000 ms).
    void setFirstSaveHintIntervalForTesting(int intervalMs);
    // Records a saved project file in the recent projects (not theme packs, new projects or
    // while a theme pack is open), then rebuilds the menu.
    void addToRecentProjects(Document *document);
    void updateRecentProjectsMenu();
    // The "Recent Projects" submenu (the File menu takes it over once it exists).
    QMenu *recentProjectsMenu() const { return mRecentProjectsMenu; }
    // ---- the application menus (DocumentManagerMenus.cpp)
    // File, Project, View, Settings, About and Help, built once by the constructor (the Edit menu
    // is the edit command handler's). Each is a menu without parent that the controller owns.
    QMenu *fileMenu() const;
    QMenu *projectMenu() const;
    QMenu *viewMenu() const;
    QMenu *settingsMenu() const;
    QMenu *aboutMenu() const;
    QMenu *helpMenu() const;
    // Puts the menus on the window's bar (File, Project, Edit, View, Settings, About, Help) and
    // every entry on the window itself, so that the shortcuts work while the menus are closed.
    void addMenusToWindow(MainWindow *window);
    // Brings every menu in line with the current document, the active editor and the settings:
    // File, View, Edit, Settings, then Project.
    void updateMenus();
    void updateFileMenu();
    // The Project, View and Edit menus (the start screen switches them off while it is up).
    void setEditingMenusEnabled(bool enabled);
    // Tests: hears each step of `updateMenus` by name ("file", "view", "edit", "settings",
    // "project"); an empty function removes it.
    static void setMenuUpdateObserverForTesting(std::function<void(const QString &step)> observer);

    QString exportPath() const { return mExportPath; }
    // The document that Save, Close and the window title act on: the open theme pack when there
    // is one, else the active project; null while the controller has no documents.
    Document *currentDocument() const;
    // The editor page of the active project; null while no project is active or its page is gone.
    // Drags out of the editor are parented to it.
    QWidget *activeProjectWidget() const;
    // The project of the active editor page; null when none is active.
    Project *activeProject() const;
    // Until the controller adds the projects' editor pages itself: the page that stands for the
    // active project.
    void setActiveProjectWidgetForTesting(QWidget *widget) { mActiveProjectWidget = widget; }
    // Tests: as if the start-up chain had (not) run, for what waits for it (the hidden document).
    void setStartupFinishedForTesting(bool finished) { mStartupFinished = finished; }
    // The main window; null until `run` has built it.
    MainWindow *mainWindow() const { return mMainWindow; }
    // The files asked to be opened, in order (they are opened once the start-up has run).
    QStringList openRequests() const { return mOpenRequests; }
    // The image enhancement values in use (loaded with their stored values in the start-up
    // chain, a child of the controller); null before. Read by order renderers on any thread.
    ImageEnhancement *imageEnhancement() const { return mImageEnhancement; }
    void setImageEnhancement(ImageEnhancement *enhancement) { mImageEnhancement = enhancement; }

    // The item clipboard panel shared by the editor pages (not owned); null while none is shown.
    ItemClipboardWidget *itemClipboardWidget() const;
    void setItemClipboardWidget(ItemClipboardWidget *panel);
    // Copies the items (with their pictures and the photos of their image boxes) into the item
    // clipboard panel and switches the panel on; the unique ids of each call's items are noted,
    // in order.
    void addItemsToItemClipboard(const QList<Item *> &items);
    QList<QStringList> itemClipboardRequests() const { return mItemClipboardRequests; }

    // The edit command handler, made with the controller.
    ActionHandler *actionHandler() const { return mActionHandler; }
    // The position hints asked for so far, in order (true: the embossing variant); the hint
    // panels arrive with the overlay host.
    QList<bool> outstandingHintRequests() const { return mOutstandingHintRequests; }
    // How often the "No Layout found" hint was asked for; its panel arrives with the overlay host.
    int noLayoutFoundHintRequests() const { return mNoLayoutFoundHintRequests; }

    // Whether the controller still takes log lines: true from its construction on.
    bool logActive() const;
    // Takes one finished log line (its line feed included), from any thread. On the GUI thread
    // it joins the pending lines at once; from another thread it travels to the GUI thread as a
    // posted event, so the lines of one thread keep their order. Ignored while the controller no
    // longer takes lines.
    void appendLogMessage(const QString &line);
    // Writes the pending lines and closes the log file for good.
    void flushLog();
    // GUI thread: takes the lines that other threads handed over since the last call.
    void takeIncomingLogLines();

public slots:
    // Shows the main window when `show`, then the start screen (first page when `show`, else a
    // new project).
    void showStartScreen(bool show);
    // Opens every part of a "|"-joined file list; an empty list does nothing.
    void handleApplicationArguments(const QString &fileList);
    // Opens one file, or records it until the start-up has run or until the question about
    // saving or closing a document on screen is answered.
    void handleFileOpenRequest(const QString &filePath);
    // The format change of the active project (announced, then the event "ChangeFormat"): the
    // start screen's format change.
    void onFormatChange();
    // The preview PDF of the active project (announced first): the question, the save dialog
    // proposing "<desktop>/<title>.pdf" (the title as one file-name component), a path ending in
    // ".pdf", the event "CreatePreviewPDF", then the preview dialog, run modally.
    void onCreatePreviewPdf();
    // "Import images": a folder chosen (and kept as the last local image folder) becomes an album
    // of the active project; "Invalid Folder" when it holds no image.
    void onImportImages();
    // Help: the FAQ (event "OpenFAQ") and the contact page, opened in the desktop's browser.
    void onShowManual();
    void onShowContact();
    // "Project properties": the active scene's selection cleared, then the Details tab.
    void onShowProjectProperties();
    // The photo export of the active project (announced, then the event "ExportImages"): the
    // export dialog, run modally, or the "No Images" box when its file holds no photo.
    void onExportImages();
    // A line from `a` to `b` (current sheet coordinates, millimetres) drawn in the editor:
    // announced, then a line box 20 high starting at the left end, turned about the middle of its
    // left edge, is handed to the edit command handler to insert as one undo step. Nothing for
    // end points that are not finite.
    void addLineItem(const QPointF &a, const QPointF &b);
    // The hint for an item at a position where it cannot be produced (embossing: outside the
    // embossing areas), asked for by the item's warning badge.
    void showOutstandingHint(bool embossing);
    // The hint for photos dropped on a page for which automatic layout found no layout.
    void showNoLayoutFoundHint();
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
    // Removes the background photos of the sheets at the position as one undo step, through the
    // edit command handler's `deleteBackground` (the side bar's background image panel: the
    // position is the panel's, where an end paper's photo is the full page's).
    void deleteBackground(const QList<Sheet *> &sheets, Project *project, DataTypes::BackgroundPosition bgPos,
                          GraphicsScene *scene);
    // Asks the editor's side bar to show a tab (announced through `onSideBarTabChangeRequested`).
    void requestSideBarTab(DataTypes::ActivatedTab tab);
    // The "Details" tab (tab 0) through `requestSideBarTab`.
    void onDetailsClicked();
    // The "My Photos" (tab 1) and "Design" (tab 2) tabs through `requestSideBarTab`.
    void onImagesClicked();
    void onBackgroundsClicked();
    // The cart dialog, and putting the active project into the cart before it; both come with
    // the cart's dialog. Until then the calls are counted (`openCartCountForTesting`,
    // `addToCartCountForTesting`).
    void onOpenCart();
    void onAddToCart();
    // The selected box's look goes to the application clipboard, without analytics event (the
    // text style panel after each change). Tests count the calls (`itemAppearanceCopyCountForTesting`).
    void copyItemAppearance();

    // The start screen in its new-project mode, unless a theme pack is open.
    void onCreateNewProject();
    // The open dialog for projects, then `openDocument`; refused while a theme pack is open.
    void onOpenProject();
    // Activates the project at `index` of the registry; nothing for an index out of range.
    void onActiveateProject(int index);
    void onCloseCurrent();
    bool onCloseAll();
    // Save (a new document goes to Save As) and Save As; null means the current document.
    bool onSave(Document *document);
    bool onSave();
    void onSaveAs(Document *document);
    void onSaveAs();
    // Whether the document's file is still on disk, or was found again and relinked.
    bool checkDocumentFileExists(Document *document);
    // Whether the file holds the same document (same document id).
    bool checkForSameDocument(Document *document, const QString &fileName);
    // The open project or theme pack that works on the file at `path`; null for none.
    Document *documentWorkingOn(const QString &path) const;
    // The document hook of every changed modified flag.
    void onDirtyFlagChanged(Document *document);
    void onFirstSaveHintTimeOut();
    void onToggleAutoSaveActive();
    // The hint for a project restored from its backup copy ("was-restored-hint").
    void showWasRestoredHint();
    // The editor's scene and project changes of the active project; they refresh the menus.
    // The mode change and the selection (one queued update per turn) also reach the active page.
    void onSceneDisplayModeChanged();
    void invokeOnSceneSelectionChanged();
    void onSceneSelectionChanged();
    void onSceneEditingItemChanged();
    void onContentOfItemsChanged();
    // The active project's undo state changed (its "undoRedoChanged()" and
    // "textUndoRedoChanged()"): ends a long step's busy overlay, then the Edit menu's Undo and
    // Redo entries and the menus follow.
    void onUndoRedoChanged();
    // "Change Presets": makes the presets window once (800 x 600, top level), rebuilds it from the
    // open theme pack and shows it (DocumentManagerPresets.cpp).
    void onChangePresets();

    // The broken-installation hint (overlay "google-analytics", close button, no outside click).
    void showNoMasterThemepackHint();

    // ---- the theme-pack designer commands and the design commands (DocumentManagerThemePacks.cpp)
    // New and Open refuse a second theme pack; a new one is made only in the designer variant.
    void onNewThemePack();
    void onOpenThemePack();
    // The start screen's flows for a new design of the open theme pack and for a copy of a design
    // in another format; the resulting project is copied into the pack and registered.
    void onAddThemePackProject();
    void onCopyThemePackProjectToNewFormat();
    // Takes the active project out of the open theme pack and destroys it.
    void onRemoveThemePackProject();
    // A new theme pack of copies of every open project, offered to Save As, then released.
    void onCreateThemePackFromProjects();
    // Exports the open theme pack into a chosen folder, or into the application's theme-pack folder.
    void onExportThemePack();
    void onExportThemePackToFolder();
    // New document ids for the open theme pack and its designs.
    void onChangeDocumentIds();
    // Does nothing.
    void onChangeThemePackPreset();
    // The Design tab of the active editor page's side bar.
    void onChangeThemePack();
    // The layout switcher of the current sheet's layout button at that page position; nothing
    // when the sheet has no such button.
    void onChangeThemePackSheet(DataTypes::Location location);
    void onChangeLeftTemplate();
    void onChangeRightTemplate();
    void onChangeDoubleTemplate();
    // Brings the Settings menu in line with the sign-in and the stored spell-check language.
    // Tests count the calls (`settingsMenuUpdateCountForTesting`).
    void updateSettingsMenu();
    // Brings the View menu, the project selector and the editing switches of the Settings menu
    // in line with the active editor.
    void updateViewMenu();
    // Brings the Project menu in line with the active project and what its editor shows. Tests
    // count the calls of both (`viewMenuUpdateCountForTesting`, `projectMenuUpdateCountForTesting`).
    void updateProjectMenu();

    // ---- the Settings commands (DocumentManagerSettings.cpp)
    // The entries of "Change Appreance", "Change Performance" and "Spellcheck": each reads the
    // data of the sending entry and does nothing when not sent by an entry.
    void onAppStyleChange();
    void onAppPerformanceChange();
    void onSpellCheckerLanguageChanged();
    // Switches to the style after the stored one in the style list (the first after the last
    // one or an unknown id), and checks its entry.
    void onToggleStylSheet();
    void onToggleRulerActive();
    void onShowToolTipsActive();
    // Stores the check state of the "Texedit Zoom on/off" entry.
    void onTextEditZoomChanged();
    // Switches the item clipboard (with its event) and keeps the entry's check in line.
    void onItemClipboardActiveChanged();
    void onUseFaceDetectionChanged();
    void onAutomaticSidebarSwitchChange();
    // The start screen's consent answer: the hidden consent entry's check, then the stored consent.
    void setGooleAnalyticsAllowed(bool allowed);
    // The sign-outs of the photo sources: each clears the stored credentials.
    void onDisconnectGoogle();
    void onDisconnectFacebook();
    void onDisconnectInstagram();
    void onDisconnectFlickr();
    // The automatic-layout hint of a new project; its panel comes with the hint overlays. Counted
    // (`autoLayoutHintRequests`).
    void showAutoLayoutHint();
    // The editor page's "Preview Mode" button: switches the preview drawing mode of the active
    // project (event "TriggerPrintPreview" when switching it on).
    void onTogglePreviewDrawingMode();
    // The editor tool bar's box buttons, handed to the edit command handler.
    void onAddTextItem();
    void onAddLineItem();
    void onAddImageItem();
    void onAddEmbossingTextItem();
    void onAddEmbossingSpineTextItem();
    // The Expert Mode switch (tool bar, Project menu, the no-layout hint). The switch with its
    // hints comes with its issue; until then the calls are counted
    // (`autoLayoutChangeCountForTesting`).
    void onAutoLayoutChange();
    // The favourite star of a photo tile: the favourites hint comes with the hint overlays;
    // until then the calls are counted (`addToFavoriteClickCountForTesting`).
    void onAddToFavoriteClicked();
    // The update overlay for the current update check: once, while it is not already shown.
    void showUpdateGUI();
    // An update check with its dialogs (the About menu's "Check for Update...").
    void onCheckForUpdates();
    // The news overlay after a start with project files, when news are there and wanted.
    void showNewsScreen();

    // The steps of the start-up chain after the first, each started by the loader before it.
    void startApplicationStage2();
    void onHolidayListReady();
    void onVelmoraVersionsReady();
    void onExternalLinksReady();
    void onProductUpdateFinished();
    void onNewsPageReady();
    void onCheckCartItemsFinished(bool success, bool showError);
    void startApplicationStage3();

public:
    // The text box's style goes to the application clipboard (after its style was replaced).
    void copyTextItemAppearance(TextItem *item);
    // An item dropped from the item clipboard panel, inserted at the scene position as one undo
    // step (taken over).
    void addItemAt(Item *item, const QPointF &scenePos);
    // Tests: whether this version may order, in place of the version gate (empty: the gate).
    static void setOrderVersionCheckForTesting(std::function<bool()> check);
    // Tests: runs in place of the preview dialog with its project, path and parent (empty: the dialog).
    static void setPreviewPdfRunnerForTesting(std::function<void(Project *, const QString &, QWidget *)> runner);
    // The file name the preview PDF proposes for a project title: "/" and "\" replaced, leading
    // dots removed, ".pdf" appended.
    static QString previewPdfFileName(const QString &title);
    int settingsMenuUpdateCountForTesting() const { return mSettingsMenuUpdates; }
    int autoLayoutChangeCountForTesting() const { return mAutoLayoutChanges; }
    int addToFavoriteClickCountForTesting() const { return mAddToFavoriteClicks; }
    int viewMenuUpdateCountForTesting() const { return mViewMenuUpdates; }
    int projectMenuUpdateCountForTesting() const { return mProjectMenuUpdates; }
    int autoLayoutHintRequests() const { return mAutoLayoutHintRequests; }
    int openCartCountForTesting() const { return mOpenCartCalls; }
    int addToCartCountForTesting() const { return mAddToCartCalls; }
    int itemAppearanceCopyCountForTesting() const { return mItemAppearanceCopies; }
    // Whether a project's file is being compacted ("Optimize Project" is unavailable meanwhile).
    bool isOptimizingProject() const { return mOptimizeRunning; }
    // Whether the document's file is the one being compacted (nothing is written to it then).
    bool isCompactingFileOf(const Document *document) const;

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
    void previewPdfRequested();
    void exportImagesRequested();
    void lineItemRequested(QPointF start, QPointF end);
    // A photo was double-clicked in the photo browser; the editor scenes place it.
    void indexDoubleClicked(const LinkInformation &info);

private slots:
    void onLogTimerTimeOut();
    void onRestartLogTimer();
    // "Optimize Project": compacts the active project's saved file on a background thread behind
    // the progress overlay (DocumentManagerOptimize.cpp). Nothing while a compaction runs.
    void onOptimizeProject();

protected:
    bool event(QEvent *event) override;

private:
    // `withMainWindow`: the program's controller (`run`), which builds its window, its
    // connections by name and its shop client; tests of the registry give it a window of their own.
    explicit DocumentManager(bool withMainWindow = false);
    void createMainWindow();
    void connectByName();
    void startApplicationStage1();
    void setSplashStatus(const QString &text);
    void releaseLinkLoadDocument();
    // Drops the oldest pending lines beyond the bound, counted for one line that says how many.
    void boundPendingLines();
    // After lines joined the pending ones: the bound, the deadline and the quiet-second timer.
    void lineTaken();
    ~DocumentManager() override;
    void writePendingLines();
    void endLogCollection();
    void applyTestHooks();
    void writeTestRecord() const;
    // The run ends: the record is written one last time.
    void freezeTestRecord();
    // Deletes a new document that the registry did not take, and its temporary file.
    static void discardUnregisteredDocument(Document *document);
    // The end of a compaction: the overlay goes, the menus follow.
    void endOptimization();
    // Closes the file of a project taken out of the registry (unless it is temporary) and deletes it.
    void deleteDestroyedProject(Project *project, bool temporary);
    void checkProjectsAwaitingThreads();
    void connectActiveProject(Project *project, QWidget *page);
    // Steps of `setActiveProject` after its check that the project is not already active.
    void applyActiveProject(Project *project);
    // The window the registry's boxes are shown over; null without window.
    QWidget *dialogParent() const;

    // Shows a hint panel under the hints' identifier and notes it (DocumentManagerHints.cpp).
    StartScreenOverlayContentWidget *showHintOverlay(QWidget *content, const OverlayOptions &options);
    // The cart dialog in `mode` after the version check ("Please update" when refused).
    void orderThroughCart(Project *project, int mode, QWidget *parent);

    // The menus and the entries their refreshes touch (DocumentManagerMenus.cpp).
    struct MenuEntries;
    void createMenus();
    void createFileMenu();
    void createProjectMenu();
    void createSettingsMenu();
    void createViewMenu();
    void createAboutMenu();
    void createHelpMenu();
    void destroyMenus();
    // Connects the entry's `triggered()` by name to the controller slot `slot` (a signature
    // without arguments); a name without its slot leaves the entry unconnected, with a warning.
    void connectEntry(QAction *action, const char *slot);
    // The two Settings entries that have no slot of their own.
    void toggleReferenceLineFixed();
    void toggleAnalyticsConsent();
    // Stores and applies the style, then tells of it (signal and event).
    void applyApplicationStyle(int id);
    // The registry's timers and the documents' modified-flag hook (from the constructor).
    void setUpDocumentRegistry();

    // The file of the current day, opened for appending; null after `flushLog`.
    QFile *mLogFile = nullptr;
    std::atomic<bool> mLogActive{true};
    // Complete lines in arrival order, line feeds included.
    QStringList mPendingLogLines;
    QTimer mLogTimer;
    // Ends the wait of the oldest pending line at the latest.
    QTimer mLogDeadlineTimer;
    qint64 mDroppedLogLines = 0;
    bool mLogTimerRestartQueued = false;
    // Lines of other threads on their way to the GUI thread, and whether their event is posted.
    QMutex mIncomingMutex;
    QStringList mIncomingLogLines;
    bool mIncomingPosted = false;

    QPointer<SplashScreen> mSplashScreen;
    bool mStartupFinished = false;
    QStringList mQueuedFiles;
    Document *mLinkLoadDocument = nullptr;
    PrestaHandler *mPrestaHandler = nullptr;
    QStringList mSplashTexts;
    int mStartupEvents = 0;
    QStringList mShownOverlays;
    QStringList mUpdateChecks;
    bool mWithMainWindow = false;
    // Set while the start-up chain waits for its cart check.
    bool mAwaitingCartCheck = false;
    // Test hook of `run`: the run ends this long after the start-up chain (-1: never).
    int mQuitAfterStartupMs = -1;

    // The open theme pack (at most one) and the active project; null while none is open.
    ThemePack *mThemePack = nullptr;
    QPointer<QWidget> mChangePresetsWidget;
    QList<Project *> mProjects;
    QHash<Project *, QWidget *> mProjectWidgets;
    Project *mActiveProject = nullptr;
    QHash<Document *, NavigationWidget *> mAlbumNavigators;
    QHash<Document *, NavigationWidget *> mDesignNavigators;
    bool mClosingAll = false;
    // Questions of the registry on screen, and the files handed over from outside meanwhile:
    // opened in the middle of a close, they would take part in it.
    int mRegistryQuestions = 0;
    QStringList mDeferredOpenRequests;
    // A question about saving or closing a document is shown (begin) or answered (end); the
    // files handed over meanwhile open after the last answer.
    void beginRegistryQuestion();
    void endRegistryQuestion();
    void openDeferredRequests();
    // Opens a file handed over from outside, or records it until the start-up has run.
    void openOrQueueRequest(const QString &path);
    // Projects out of the registry whose guarded threads still run, and the timer that checks them.
    struct AwaitingProject
    {
        Project *project = nullptr;
        bool temporary = false;
    };
    QList<AwaitingProject> mProjectsAwaitingThreads;
    QTimer mAwaitingThreadsTimer;
    QTimer mFirstSaveHintTimer;
    QMenu *mRecentProjectsMenu = nullptr;
    // The connections to the active project's scene and undo signals.
    QList<QMetaObject::Connection> mActiveConnections;
    ProjectSelector *mProjectSelector = nullptr;
    ShutdownSplashScreen *mShutdownSplashScreen = nullptr;
    bool mShutdownDone = false;
    bool mShuttingDown = false;
    int mSettingsMenuUpdates = 0;
    int mAutoLayoutChanges = 0;
    int mAddToFavoriteClicks = 0;
    int mViewMenuUpdates = 0;
    int mProjectMenuUpdates = 0;
    int mAutoLayoutHintRequests = 0;
    bool mPendingSelectionUpdate = false;
    int mOpenCartCalls = 0;
    int mAddToCartCalls = 0;
    int mItemAppearanceCopies = 0;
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
    int mNoLayoutFoundHintRequests = 0;
    QList<QStringList> mItemClipboardRequests;
    // The messages of later starts, as received (test record).
    QStringList mReceivedMessages;
    // Set while "Optimize Project" compacts a file, with the project whose file it is.
    bool mOptimizeRunning = false;
    QPointer<Project> mOptimizedProject;
    MenuEntries *mMenuEntries = nullptr;
};
