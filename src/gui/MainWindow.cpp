// Main window: widget tree, geometry, tooltips, pop-overs and layers.
#include "gui/MainWindow.h"

#include "core/DbFile.h"
#include "core/UserDefault.h"
#include "gui/DocumentManager.h"
#include "gui/ImageDetailOverlayWidget.h"
#include "gui/OrvaneBlurEffect.h"
#include "gui/PopOverNew.h"
#include "gui/ProgressOverlayWidget.h"
#include "gui/TransparentWidget.h"
#include "gui/WidgetStyles.h"
#include "model/Project.h"
#include "startscreen/StartScreenOverlayContentWidget.h"
#include "startscreen/StartScreenOverlayWidget.h"
#include "startscreen/StartScreenWidget.h"
#include "startscreen/SystemPreferencesOverlayWidget.h"

#include <QApplication>
#include <QCloseEvent>
#include <QDataStream>
#include <QGridLayout>
#include <QMessageBox>
#include <QScreen>
#include <QStackedWidget>

namespace {

constexpr double kDefaultShare = 0.8;
// Stored window data beyond this size is not window data: it is refused unread.
constexpr qsizetype kMaximumStoredWindowBytes = 64 * 1024;
// This version is written by `saveWindowGeometry` and compared by `restoreState`, which refuses a
// state saved under another number. Raising it therefore makes every stored dock and tool bar
// layout count as unusable.
constexpr int kStateVersion = 0;

// Whether the bytes hold a complete window geometry record as the toolkit writes it: its own
// restore accepts records cut short and fills the missing values with zeros.
bool isCompleteGeometryRecord(const QByteArray &data)
{
    constexpr quint32 kGeometryMagic = 0x1D9D0CB;
    QDataStream stream(data);
    // The stream version is pinned so that the rectangles are decoded the same way whatever
    // default the toolkit in use has. It must match the version the toolkit writes the record
    // with.
    stream.setVersion(QDataStream::Qt_4_0);
    quint32 magic = 0;
    quint16 major = 0;
    quint16 minor = 0;
    stream >> magic >> major >> minor;
    // Only record versions 1 to 3 are accepted, because their fields are the ones read below. Any
    // other version makes `restoreWindowGeometry` fall back to the default geometry.
    if (stream.status() != QDataStream::Ok || magic != kGeometryMagic || major < 1 || major > 3)
        return false;
    QRect frame;
    QRect normal;
    qint32 screen = 0;
    quint8 maximized = 0;
    quint8 fullScreen = 0;
    stream >> frame >> normal >> screen >> maximized >> fullScreen;
    // Later record versions append fields: version 1 stops before this point, version 2 adds the
    // width, version 3 adds the width and then a rectangle. The values are dropped; they are read
    // only to prove that the bytes are there.
    if (major > 1) {
        qint32 screenWidth = 0;
        stream >> screenWidth;
    }
    if (major > 2) {
        QRect geometry;
        stream >> geometry;
    }
    // A read past the end leaves an error status that later reads do not clear, so this one check
    // covers all the reads since the header.
    return stream.status() == QDataStream::Ok && normal.isValid();
}

// Gives `owner` a layout without margins. The constructor puts every widget into cell (0, 0), so
// they all get the full area and overlap; among siblings the one created later lies on top, which
// makes the order of creation the order of the layers.
QGridLayout *stackingGrid(QWidget *owner)
{
    auto *grid = new QGridLayout(owner);
    grid->setContentsMargins(0, 0, 0, 0);
    return grid;
}

} // namespace

MainWindow::MainWindow(DocumentManager *controller, QWidget *parent)
    : QMainWindow(parent), mDocumentManager(controller)
{
    setWindowTitle(QStringLiteral("Velmora"));

    auto *central = new QWidget(this);
    central->setObjectName(QStringLiteral("MainWindowMainContent"));

    mEffectWidget = new TransparentWidget(central);
    mEffectWidget->setObjectName(QStringLiteral("MainWindowEffectWidget"));
    QGridLayout *effectGrid = stackingGrid(mEffectWidget);
    mProjectWidgetStack = new QStackedWidget(mEffectWidget);
    mProjectWidgetStack->setObjectName(QStringLiteral("projectWidgetStack"));
    effectGrid->addWidget(mProjectWidgetStack, 0, 0);
    mStartScreenWidget = new StartScreenWidget(mEffectWidget);
    mStartScreenWidget->setObjectName(QStringLiteral("MainWindowmStartScreenWidget"));
    mStartScreenWidget->hide();
    effectGrid->addWidget(mStartScreenWidget, 0, 0);

    QGridLayout *grid = stackingGrid(central);
    grid->addWidget(mEffectWidget, 0, 0);
    // The effect takes `mEffectWidget` as its source but is a child of `central`, beside the
    // source and not inside it. The layers added after it are siblings too, so only the project
    // pages and the start screen belong to the source.
    mStartBlurEffect = new OrvaneBlurEffect(mEffectWidget, central);
    mStartBlurEffect->setObjectName(QStringLiteral("MainWindowmStartBlurEffect"));
    mStartBlurEffect->hide();
    grid->addWidget(mStartBlurEffect, 0, 0);
    mImageDetailOverlay = new ImageDetailOverlayWidget(central);
    mImageDetailOverlay->setObjectName(QStringLiteral("ImageDetailOverlayWidget"));
    mImageDetailOverlay->hide();
    grid->addWidget(mImageDetailOverlay, 0, 0);
    // The layer of modal panels carries the viewer's object name: the sheet styles them alike.
    mStartScreenOverlay = new StartScreenOverlayWidget(central);
    mStartScreenOverlay->setObjectName(QStringLiteral("ImageDetailOverlayWidget"));
    mStartScreenOverlay->hide();
    grid->addWidget(mStartScreenOverlay, 0, 0);
    mProgressOverlay = new ProgressOverlayWidget(central);
    grid->addWidget(mProgressOverlay, 0, 0);

    setCentralWidget(central);
    applyFusionStyle(central);
    applyStyleSheet(central);

    restoreWindowGeometry();
    // Installed on the application, the filter sees the events of every object in the GUI thread,
    // not only those of this window; `eventFilter` must stay cheap.
    qApp->installEventFilter(this);

    connect(mImageDetailOverlay, &ImageDetailOverlayWidget::closeOverlay, this, &MainWindow::hideOverlays);
    connect(mStartScreenOverlay, &StartScreenOverlayWidget::closeOverlay, this, &MainWindow::hideOverlays);
    // Queued, so the new snapshot is taken from the event loop and not in the middle of the
    // viewer's own update.
    connect(mImageDetailOverlay, &ImageDetailOverlayWidget::contentUpdated, this,
            &MainWindow::onContentUpdated, Qt::QueuedConnection);
    connect(qApp, &QCoreApplication::aboutToQuit, mStartScreenWidget, &StartScreenWidget::reset);
    if (controller) {
        // Queued, because this class emits the signal itself from inside start-screen callbacks;
        // the close starts only after those have returned.
        connect(controller, &DocumentManager::quitApplication, this, &MainWindow::close,
                Qt::QueuedConnection);
        connect(controller, &DocumentManager::projectAdded, this, &MainWindow::onDocumentManagerProjectAdded);
        connect(controller, &DocumentManager::willRemoveProject, this,
                &MainWindow::onDocumentManagerWillRemoveProject);
        connect(controller, &DocumentManager::activeProjectChanged, this,
                &MainWindow::onDocumentManagerActiveProjectChanged);
        connect(controller, &DocumentManager::onCleanupDone, this, &MainWindow::onCleanupDone,
                Qt::QueuedConnection);
    }
    // The queue matters: `openNewProjectResult` emits this while `slideStartScreenOut` still has
    // its final `reset()` to run. A direct call would start the new flow first and the reset would
    // then hit it.
    connect(this, &MainWindow::openStartScreen, this, &MainWindow::onOpenStartScreen, Qt::QueuedConnection);
}

MainWindow::~MainWindow()
{
    // The child widgets are destroyed after this body, so their last events no longer pass through
    // a half-destroyed window.
    qApp->removeEventFilter(this);
}

bool MainWindow::isStartScreenVisible() const
{
    return mStartScreenWidget && mStartScreenWidget->isVisible();
}

void MainWindow::updateBlur()
{
    mStartBlurEffect->refreshBlur();
}

void MainWindow::setBlurVisible(bool visible)
{
    // The refresh runs before the visibility changes, in both directions. On hiding, the blur may
    // still be visible at this moment, which is why `hideOverlays` refreshes it once more
    // afterwards.
    updateBlur();
    mStartBlurEffect->setVisible(visible);
}

void MainWindow::onContentUpdated()
{
    updateBlur();
    update();
}

void MainWindow::hideOverlays()
{
    setBlurVisible(false);
    mImageDetailOverlay->hide();
    // Hidden, the blur drops its snapshot.
    mStartBlurEffect->refreshBlur();
    mStartScreenOverlay->hide();
}

QRect MainWindow::defaultWindowGeometry(const QRect &available, const QSize &minimum)
{
    // The outer minimum lets the available area win over the minimum size. With a minimum of 1200
    // x 690, an area of 1920 x 1040 gives 1536 x 832, one of 1280 x 720 gives 1200 x 690, and one
    // of 1000 x 600 gives 1000 x 600.
    const int width =
        std::min(std::max(minimum.width(), int(kDefaultShare * available.width())), available.width());
    const int height =
        std::min(std::max(minimum.height(), int(kDefaultShare * available.height())), available.height());
    // The floating-point centre avoids the rounding of the integer one, which is 959 and not 960
    // for a width of 1920. An area of 1920 x 1040 at the origin puts the 1536 x 832 window at
    // (192, 104).
    const QPointF centre = QRectF(available).center();
    return QRect(int(centre.x() - width * 0.5), int(centre.y() - height * 0.5), width, height);
}

void MainWindow::restoreWindowGeometry()
{
    // Set before anything else, since the default geometry below is computed from `minimumSize()`.
    setMinimumSize(kMinimumWidth, kMinimumHeight);
    // Coming back from the minimised state sends a show event, which leads here. Without the skip
    // the window would jump to the stored position; the flag is used up, so the next show restores
    // again.
    if (mSkipNextGeometryRestore) {
        mSkipNextGeometryRestore = false;
        return;
    }
    const QByteArray geometry = UserDefault::geometry();
    // The checks run from cheap to costly, and `restoreGeometry`, the only one that changes the
    // window, comes last. Refused data therefore leaves the window untouched for the default
    // geometry.
    const bool restored = !geometry.isEmpty() && geometry.size() <= kMaximumStoredWindowBytes &&
                          isCompleteGeometryRecord(geometry) && restoreGeometry(geometry);
    if (!restored) {
        const QScreen *screen = QGuiApplication::primaryScreen();
        if (screen)
            setGeometry(defaultWindowGeometry(screen->availableGeometry(), minimumSize()));
    }
    // The state is judged apart from the geometry: it is still applied when the geometry fell back
    // to the default.
    const QByteArray state = UserDefault::state();
    if (!state.isEmpty() && state.size() <= kMaximumStoredWindowBytes)
        restoreState(state, kStateVersion);
}

void MainWindow::saveWindowGeometry()
{
    UserDefault::setGeometry(saveGeometry());
    UserDefault::setState(saveState(kStateVersion));
}

bool MainWindow::event(QEvent *event)
{
    switch (event->type()) {
    case QEvent::WindowDeactivate:
        PopOverNew::closeAllPopovers();
        break;
    case QEvent::ToolTip:
        // The window itself never shows a tooltip.
        event->accept();
        return true;
    // This runs on every show, not just the first, so a window that is hidden and shown again
    // takes the stored geometry. `closeEvent` saves before it hides for that reason among others.
    case QEvent::Show:
        restoreWindowGeometry();
        break;
    default:
        break;
    }
    return QMainWindow::event(event);
}

bool MainWindow::eventFilter(QObject *watched, QEvent *event)
{
    // The event type is tested first because the filter runs for every event; the setting is read
    // only for tooltips. It is read anew each time, so a change takes effect with the next
    // tooltip.
    if (event->type() == QEvent::ToolTip && !UserDefault::showTooltips()) {
        event->accept();
        return true;
    }
    return QMainWindow::eventFilter(watched, event);
}

void MainWindow::moveEvent(QMoveEvent *event)
{
    QMainWindow::moveEvent(event);
    PopOverNew::closeAllPopovers();
}

void MainWindow::resizeEvent(QResizeEvent *event)
{
    // The snapshot is drawn scaled while the size changes, and taken again once it has settled.
    mStartBlurEffect->refreshBlurWhenSettled();
    QMainWindow::resizeEvent(event);
    PopOverNew::closeAllPopovers();
}

// With a controller, closing takes two passes. The first asks to close the documents, saves,
// hides, refuses the event and starts the shutdown; `onCleanupDone` then calls `close()` again,
// and that second pass finds the shutdown done and accepts. If the documents are not closed, the
// first pass ends with the window still open.
void MainWindow::closeEvent(QCloseEvent *event)
{
    if (!mDocumentManager) {
        saveWindowGeometry();
        QMainWindow::closeEvent(event);
        return;
    }
    if (mDocumentManager->isShutdownDone()) {
        QMainWindow::closeEvent(event);
        QCoreApplication::quit();
        return;
    }
    // A close that arrives while the shutdown runs (its wait keeps events flowing) waits for it.
    if (mDocumentManager->isShuttingDown() || !mDocumentManager->onCloseAll(true)) {
        event->ignore();
        return;
    }
    // The geometry is saved while the window is still shown. `shutdown()` stands last because
    // events can arrive during it and enter this method again, where they meet the shutdown check
    // above.
    saveWindowGeometry();
    hide();
    event->ignore();
    mDocumentManager->shutdown();
}

void MainWindow::onCleanupDone()
{
    close();
}

void MainWindow::changeEvent(QEvent *event)
{
    QMainWindow::changeEvent(event);
    // This event also comes when the window leaves the minimised state; the test of the current
    // state sets the flag only on entering it.
    if (event->type() == QEvent::WindowStateChange && (windowState() & Qt::WindowMinimized))
        mSkipNextGeometryRestore = true;
}

void MainWindow::presentOverlay(StartScreenOverlayContentWidget *wrapper)
{
    // The progress layer is raised after the panel layer, so it stays on top of any panel. The
    // panel is prepared last, when the layer is already visible.
    setBlurVisible(true);
    mStartScreenOverlay->show();
    mStartScreenOverlay->raise();
    mProgressOverlay->raise();
    mStartScreenOverlay->prepareForWidget(wrapper, true);
}

StartScreenOverlayContentWidget *MainWindow::showOverlay(QWidget *content, const QString &identifier,
                                                         OverlayOptions options)
{
    auto *wrapper = new StartScreenOverlayContentWidget(content, identifier, this);
    wrapper->setShowCloseButton(options.showCloseButton);
    wrapper->setCloseOnOutsideClick(options.closeOnClickOutside);
    wrapper->setFillsOverlay(options.fillOverlay);
    // The callbacks are connected before the panel is presented, so none of its signals can be
    // missed. The wrapper is the context object: when it is destroyed the connections go with it,
    // but whatever a callback captures must live that long.
    if (options.onFullyShown)
        connect(wrapper, &StartScreenOverlayContentWidget::fullyShown, wrapper, options.onFullyShown);
    if (options.onClosed)
        connect(wrapper, &StartScreenOverlayContentWidget::overlayClosed, wrapper, options.onClosed);
    presentOverlay(wrapper);
    return wrapper;
}

StartScreenOverlayContentWidget *MainWindow::activeOverlayContent() const
{
    return mStartScreenOverlay->activeContent();
}

void MainWindow::showSystemPreferences()
{
    updateBlur();
    if (mImageDetailOverlay->isVisible()) {
        mImageDetailOverlay->animateVisibility(false);
        return;
    }
    showOverlay(new SystemPreferencesOverlayWidget(this), QStringLiteral("system-preferences"));
}

void MainWindow::toggleImageDetail(QPointer<Project> project, QPointer<GridGraphics> grid,
                                   const LinkInformation &link)
{
    updateBlur();
    if (mImageDetailOverlay->isVisible()) {
        mImageDetailOverlay->animateVisibility(false);
        return;
    }
    showImageDetail(project, grid, link);
}

void MainWindow::showImageDetail(QPointer<Project> project, QPointer<GridGraphics> grid,
                                 const LinkInformation &link)
{
    setBlurVisible(true);
    mImageDetailOverlay->show();
    mImageDetailOverlay->prepareForImage(project, grid, link.url, true);
}

// ---- start-screen flows

bool MainWindow::hasActiveProject() const
{
    return mDocumentManager && mDocumentManager->activeProject();
}

void MainWindow::slideStartScreenIn(int mode, std::function<void()> onShown)
{
    // `bottomLeft()` is the last row inside the window: at a height of 690 the start screen is
    // parked at y = 689. The starters pass their `begin` call as `onShown`, so a flow gets its
    // completion handler there and not before.
    mStartScreenWidget->setTopLeft(rect().bottomLeft());
    mStartScreenWidget->show();
    mStartScreenWidget->showAnimated(mode, std::move(onShown));
}

void MainWindow::slideStartScreenOut(std::function<void()> useResult)
{
    // The order is fixed: `useResult` reads the result from the start screen, so `reset()` must
    // follow it. An empty function is allowed and means that nothing is taken over.
    mStartScreenWidget->hideAnimated([this, useResult = std::move(useResult)] {
        mStartScreenWidget->hide();
        if (useResult)
            useResult();
        mStartScreenWidget->reset();
    });
}

bool MainWindow::askQuit()
{
    // The call blocks until the user answers. Yes is the default button, so the Enter key confirms
    // quitting.
    return QMessageBox::question(nullptr, tr("Really quit Application?"),
                                 tr("Application will be closed. Are you sure?"),
                                 QMessageBox::Yes | QMessageBox::No, QMessageBox::Yes) == QMessageBox::Yes;
}

void MainWindow::completeNewProjectFlow()
{
    // A flow that ends with nothing while a project is open also comes this way;
    // `openNewProjectResult` then returns at once and the start screen just slides out. The quit
    // question is left for the case with neither a result nor a project.
    if (mStartScreenWidget->isBusy() || hasActiveProject()) {
        slideStartScreenOut([this] { openNewProjectResult(); });
        return;
    }
    if (askQuit()) {
        if (mDocumentManager)
            emit mDocumentManager->quitApplication();
        return;
    }
    // The flow goes on: what the user makes next is still taken, and cancelling asks again.
    mStartScreenWidget->begin([this] { completeNewProjectFlow(); });
}

void MainWindow::openNewProjectResult()
{
    if (!mStartScreenWidget->isBusy() || !mDocumentManager)
        return;
    if (Project *project = mStartScreenWidget->resultProject()) {
        // The list is taken before the new project is added, so it holds the projects that were
        // open until then.
        const QList<Project *> others = mDocumentManager->projects();
        mDocumentManager->addDocument(project, false);
        // A project that was never saved gets the albums of the other open projects.
        const DbFile *file = project->dbFile();
        if (file && (file->isTempFile() || DbFile::isInTempDirectory(file->fileName()))) {
            for (Project *other : others) {
                if (other == project)
                    continue;
                // Only missing albums are added, also when several projects share one: with albums
                // A and B in one project and B and C in another, an empty new project ends up with
                // A, B and C.
                for (const AlbumLink &album : other->albums()) {
                    if (!project->albums().contains(album))
                        project->addAlbum(album);
                }
            }
        }
        return;
    }
    const QString path = mStartScreenWidget->projectPath();
    // A failed open matters only when no project is active, since the window would then be left
    // without a page. The request for the start screen is queued and runs after the slide-out has
    // finished its reset.
    if (!mDocumentManager->openDocument(path) && !hasActiveProject()) {
        mStartScreenWidget->reset();
        emit openStartScreen();
    }
}

void MainWindow::completeOrQuit(std::function<void()> useResult)
{
    // Unlike `completeNewProjectFlow`, this quits without a question. `useResult` is then never
    // called, and the start screen is not slid out.
    if (!mStartScreenWidget->isBusy() && !hasActiveProject()) {
        if (mDocumentManager)
            emit mDocumentManager->quitApplication();
        return;
    }
    slideStartScreenOut(std::move(useResult));
}

void MainWindow::switchToNewProjectMode(bool firstPage)
{
    if (mDocumentManager)
        mDocumentManager->updateSettingsMenu();
    slideStartScreenIn(firstPage ? FirstPage : NewProject,
                       [this] { mStartScreenWidget->begin([this] { completeNewProjectFlow(); }); });
}

void MainWindow::switchTAVILink(const QUrl &url)
{
    if (mDocumentManager)
        mDocumentManager->updateSettingsMenu();
    // The link is handed over before the screen is shown, so it is in place when the animation
    // into this mode starts.
    mStartScreenWidget->setLinkUrl(url);
    slideStartScreenIn(NewsLink, [this] { mStartScreenWidget->begin([this] { completeNewProjectFlow(); }); });
}

void MainWindow::startFormatChange()
{
    slideStartScreenIn(FormatChange, [this] {
        // The start screen is part of the blur's source, so the snapshot is renewed now that it
        // has slid in.
        updateBlur();
        mStartScreenWidget->begin([this] {
            completeOrQuit([this] {
                // Not busy here means that the flow ended without a result while a project was
                // open; the documents stay as they are.
                if (!mStartScreenWidget->isBusy() || !mDocumentManager)
                    return;
                if (Project *project = mStartScreenWidget->resultProject())
                    mDocumentManager->addDocument(project, false);
                else
                    mDocumentManager->openDocument(mStartScreenWidget->projectPath());
            });
        });
    });
}

void MainWindow::startImageFill(Project *project)
{
    // The project can be closed while the user is choosing photos. The guarded pointer turns null
    // then, and the photos are dropped.
    QPointer<Project> target(project);
    slideStartScreenIn(ImageFill, [this, target] {
        mStartScreenWidget->begin([this, target] {
            // The photos are used before the slide-out, not in its callback, so they are read well
            // ahead of the reset.
            if (mStartScreenWidget->isBusy() && target)
                target->updateWithLinkList(mStartScreenWidget->chosenPhotos());
            slideStartScreenOut({});
        });
    });
}

void MainWindow::startProductOptionChange()
{
    slideStartScreenIn(ProductOptionChange, [this] {
        updateBlur();
        mStartScreenWidget->begin([this] { slideStartScreenOut({}); });
    });
}

void MainWindow::startAddThemePackProject(std::function<void(Project *)> callback)
{
    startForResultProject(AddThemePackProject, std::move(callback));
}

void MainWindow::startCopyThemePackProjectToNewFormat(std::function<void(Project *)> callback)
{
    startForResultProject(CopyThemePackProjectToNewFormat, std::move(callback));
}

void MainWindow::startForResultProject(int mode, std::function<void(Project *)> callback)
{
    // The callback is moved into the outer function but copied into the inner ones, because a
    // capture is constant inside a lambda that is not mutable.
    slideStartScreenIn(mode, [this, callback = std::move(callback)] {
        updateBlur();
        mStartScreenWidget->begin([this, callback] {
            completeOrQuit([this, callback] {
                // The callback runs only when there is a result project, so a caller must not wait
                // for it after a cancelled flow. Unlike in `startFormatChange`, the project is not
                // added to the documents here; that is left to the callback.
                Project *project = mStartScreenWidget->resultProject();
                if (mStartScreenWidget->isBusy() && project && callback)
                    callback(project);
            });
        });
    });
}

void MainWindow::showOnlyNewsscreenPage()
{
    if (mDocumentManager)
        mDocumentManager->updateSettingsMenu();
    slideStartScreenIn(NewsOnly, [this] { mStartScreenWidget->begin([this] { slideStartScreenOut({}); }); });
}

void MainWindow::hideStartScreenWidget()
{
    slideStartScreenOut({});
}

void MainWindow::finishStartScreen()
{
    mStartScreenWidget->finish(nullptr);
}

void MainWindow::onOpenStartScreen()
{
    if (mDocumentManager)
        mDocumentManager->onCreateNewProject();
}

// ---- project stack

void MainWindow::onDocumentManagerProjectAdded(Project *project)
{
    if (QWidget *page = mDocumentManager ? mDocumentManager->projectWidget(project) : nullptr)
        mProjectWidgetStack->addWidget(page);
}

void MainWindow::onDocumentManagerWillRemoveProject(Project *project)
{
    // The page leaves the stack but is not deleted, and the stack remains its parent. The lookup
    // needs the controller to still know the page, hence the signal sent before the removal.
    if (QWidget *page = mDocumentManager ? mDocumentManager->projectWidget(project) : nullptr)
        mProjectWidgetStack->removeWidget(page);
}

void MainWindow::onDocumentManagerActiveProjectChanged(Project *project)
{
    // The page must already be in the stack, so a project has to be announced as added before it
    // becomes the active one. When there is no page for the project, the stack goes on showing the
    // current one.
    if (QWidget *page = mDocumentManager ? mDocumentManager->projectWidget(project) : nullptr)
        mProjectWidgetStack->setCurrentWidget(page);
}
