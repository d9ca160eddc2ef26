// The application's one editing window. Its central area stacks, bottom to top: the project pages
// and the start screen (together the source of the blur), the blurred snapshot, the single-photo
// viewer, the layer of modal panels and the progress layer; each grid lays its widgets on top of
// each other. The window remembers its size and position between runs, keeps tooltips back
// application-wide unless the user wants them, and closes every open pop-over when it moves, is
// resized or loses activation.
//
// Every modal panel of the application goes through `showOverlay`: it slides into the layer of
// modal panels above a blurred snapshot of the window. The starters slide the start screen up
// for one flow each and turn its result into opened or changed documents once it has slid out.
// Closing the window closes the documents and runs the controller's shutdown; the window closes
// for good when the shutdown is done.
#pragma once

#include "graphics/GridGraphics.h"
#include "model/Project.h"
#include "util/HashPixmapLoadPayload.h"
#include "util/LinkInformation.h"

#include <QMainWindow>
#include <QPointer>
#include <QUrl>

#include <functional>

class DocumentManager;
class ImageDetailOverlayWidget;
class OrvaneBlurEffect;
class ProgressOverlayWidget;
class QStackedWidget;
class StartScreenOverlayContentWidget;
class StartScreenOverlayWidget;
class StartScreenWidget;
class TransparentWidget;

// How `MainWindow::showOverlay` shows a panel.
struct OverlayOptions
{
    // The layer's close button on the panel's top-right corner once it is in.
    bool showCloseButton = true;
    // A release beside the panel closes it (from 500 ms after it was made).
    bool closeOnClickOutside = true;
    // The panel takes the layer's size less 100 px in both directions, renewed on resize.
    bool fillOverlay = false;
    // After the close button or `performClose` (not after `closeParentOverlay`).
    std::function<void()> onClosed;
    // Once the panel has slid in.
    std::function<void()> onFullyShown;
};

class MainWindow : public QMainWindow
{
    Q_OBJECT

public:
    static constexpr int kMinimumWidth = 1200;
    static constexpr int kMinimumHeight = 690;

    // The window of the controller; it installs itself as an event filter of the application.
    explicit MainWindow(DocumentManager *controller, QWidget *parent = nullptr);
    ~MainWindow() override;

    DocumentManager *documentManager() const { return mDocumentManager; }
    ProgressOverlayWidget *progressOverlay() const { return mProgressOverlay; }
    // Whether the start screen exists and is visible.
    bool isStartScreenVisible() const;

    // A new snapshot for the blur.
    void updateBlur();
    // The blur, refreshed, shown or hidden (shown, it takes a fresh snapshot).
    void setBlurVisible(bool visible);

    // 80 % of the available area in each direction, at least the minimum size and at most the
    // available area, centred in it.
    static QRect defaultWindowGeometry(const QRect &available, const QSize &minimum);
    // The stored geometry ("geometry", "state") or, when none is stored or it cannot be read, the
    // default geometry on the primary screen; after a minimise only the skip is cleared.
    void restoreWindowGeometry();
    void saveWindowGeometry();

    // Wraps `content` (may be null) in a frame carrying `identifier` and the options, shows the
    // blur and the layer, and slides the frame in; returns the frame.
    StartScreenOverlayContentWidget *showOverlay(QWidget *content, const QString &identifier,
                                                 OverlayOptions options = OverlayOptions());
    // The panel shown on the layer now; null when there is none or it is closing.
    StartScreenOverlayContentWidget *activeOverlayContent() const;
    // Slides the photo viewer out when it is up; otherwise shows the system-settings panel.
    void showSystemPreferences();
    // Slides the photo viewer out when it is up; otherwise `showImageDetail`.
    void toggleImageDetail(QPointer<Project> project, QPointer<GridGraphics> grid,
                           const LinkInformation &link);
    // The blur, then the viewer sliding in on the link's photo.
    void showImageDetail(QPointer<Project> project, QPointer<GridGraphics> grid, const LinkInformation &link);

    // The starters: each parks the start screen below the window and slides it up in its mode.
    // `switchToNewProjectMode(true)` is the first page after the start (mode 0), `false` a new
    // project (mode 1).
    void switchToNewProjectMode(bool firstPage);
    void switchTAVILink(const QUrl &url);
    void startFormatChange();
    void startImageFill(Project *project);
    void startProductOptionChange();
    void startAddThemePackProject(std::function<void(Project *)> callback);
    void startCopyThemePackProjectToNewFormat(std::function<void(Project *)> callback);
    void showOnlyNewsscreenPage();
    // Slides the start screen out and resets it, without a result (a file arrives from outside).
    void hideStartScreenWidget();
    // Ends a running start-screen flow without a result; nothing without one.
    void finishStartScreen();

    StartScreenWidget *startScreenWidget() const { return mStartScreenWidget; }
    StartScreenOverlayWidget *overlayLayer() const { return mStartScreenOverlay; }
    ImageDetailOverlayWidget *imageDetailOverlay() const { return mImageDetailOverlay; }
    OrvaneBlurEffect *blurEffect() const { return mStartBlurEffect; }
    QStackedWidget *projectWidgetStack() const { return mProjectWidgetStack; }

    // ---- developer tools (MainWindowDeveloperTools.cpp): invoked by name only, never from a menu.
    // Their theme-pack files come from the settings "developerMasterThemePackFile" and
    // "developerThemePackFolder".

    // The database stress test: saves of the current document, one per pass on the GUI thread
    // (the passes' threads only wait and count), and `startDatabaseImageTest` once a second.
    void startDatabaseTest();
    // Gives every theme pack of the folder the master's family-planner design.
    void addMasterProjectToThemePacks();
    // Gives every theme pack of the folder a design for the listed products, made from the
    // pages of the listed source design.
    void addMissingProductToThemePack() const;
    // Puts the master's standard double and last pages in front of every other design of the type.
    void copyStandardSheetsInMasterThemePack();
    // Compacts the master theme-pack file.
    void vacuumMasterThemePack();
    // The image ids the image test cycles through, and the one it loaded last.
    QStringList databaseTestImageIds() const { return mDatabaseTestImageIds; }
    QString databaseTestImageId() const { return mDatabaseTestImageId; }
    // Tests: the passes of the database test and their waits; the edge of the preview images.
    static void setDatabaseTestTimingForTesting(int passes, int saveWaitMs, int imageWaitMs);
    static void setThumbnailEdgeForTesting(int edge);

public slots:
    // Hides the blur, the viewer and the layer of modal panels.
    void hideOverlays();
    void onDocumentManagerProjectAdded(Project *project);
    void onDocumentManagerWillRemoveProject(Project *project);
    void onDocumentManagerActiveProjectChanged(Project *project);
    // The start screen again, as a new project (the controller's `onCreateNewProject`).
    void onOpenStartScreen();
    // The shutdown is done: the window closes for good.
    void onCleanupDone();
    // The viewer's picture changed: a new snapshot, then a repaint.
    void onContentUpdated();
    // Outlines every widget of the window.
    void setDevStyleSheet();
    // The active theme-pack design's first three double pages as PNG files per preset, below
    // "ThumbnailPreview/<pack title>" of the documents folder.
    void saveThemePackThumbnails();
    // Loads the next image of the test's list through the current document's image manager.
    void startDatabaseImageTest(int loopcount);
    void onDidHashPixmap(HashPixmapLoadPayload payload);

signals:
    // Queued to `onOpenStartScreen`.
    void openStartScreen();

protected:
    bool event(QEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;
    void moveEvent(QMoveEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    void presentOverlay(StartScreenOverlayContentWidget *wrapper);
    // Parks the start screen at the window's bottom-left, shows it and slides it in.
    void slideStartScreenIn(int mode, std::function<void()> onShown);
    // A flow whose result project goes to `callback` (modes 3 and 5).
    void startForResultProject(int mode, std::function<void(Project *)> callback);
    // The completion of modes 0, 1 and 7: slide out and open the result, or the quit question.
    void completeNewProjectFlow();
    void openNewProjectResult();
    // The completion of modes 2, 3 and 5: quit when nothing was made and no project is active,
    // else slide out and run `useResult`.
    void completeOrQuit(std::function<void()> useResult);
    // Slides out; there hides the start screen, runs `useResult` and resets.
    void slideStartScreenOut(std::function<void()> useResult);
    bool hasActiveProject() const;
    // "Really quit Application?": true when Yes.
    static bool askQuit();

    DocumentManager *mDocumentManager = nullptr;
    QStackedWidget *mProjectWidgetStack = nullptr;
    ImageDetailOverlayWidget *mImageDetailOverlay = nullptr;
    StartScreenOverlayWidget *mStartScreenOverlay = nullptr;
    ProgressOverlayWidget *mProgressOverlay = nullptr;
    StartScreenWidget *mStartScreenWidget = nullptr;
    OrvaneBlurEffect *mStartBlurEffect = nullptr;
    TransparentWidget *mEffectWidget = nullptr;
    // Set when the window is minimised: the next restore keeps the window where it was.
    bool mSkipNextGeometryRestore = false;
    QStringList mDatabaseTestImageIds;
    QString mDatabaseTestImageId;
};
