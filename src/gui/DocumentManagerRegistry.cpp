// The controller's document registry: opening, admitting, activating, closing and destroying.
#include "gui/DocumentManager.h"

#include "core/ApplicationConstants.h"
#include "core/DbFile.h"
#include "core/SingleBackgroundThread.h"
#include "core/UserDefault.h"
#include "graphics/GraphicsScene.h"
#include "gui/AlbumOverviewNavigator.h"
#include "gui/DesignNavigator.h"
#include "gui/DrawingProjectWidget.h"
#include "gui/MainWindow.h"
#include "gui/NavigationWidget.h"
#include "gui/ProjectSelector.h"
#include "model/Product.h"
#include "model/ProductManager.h"
#include "model/Project.h"
#include "model/ThemePack.h"
#include "services/GoogleAnalyticsManager.h"
#include "util/Utilities.h"

#include <QCoreApplication>
#include <QDebug>
#include <QFileInfo>
#include <QMessageBox>
#include <QScopeGuard>
#include <QSet>

namespace {

// Keeps the list of open projects, their editor pages and navigators, and the one active project
// in step. A path goes through openDocument to addDocument, which registers the projects and then
// activates the first; closeDocument asks about changes and passes on to destroyDocument, which
// takes the entries out before deleting and activates a neighbour. Either one theme pack with its
// designs is open or a set of single projects, and addDocument enforces this. Activation swaps the
// signal connections that drive the menus. A project whose threads don't stop in time leaves the
// registry at once and is deleted later from a timer.
constexpr int kBackgroundStopTimeoutMs = 30000;
// The interval at which projects waiting for their threads are looked at again.
constexpr int kAwaitingThreadsCheckMs = 100;

// Returns a reference to the one stored check, so the setter below can replace it. While it is
// empty it tests as false and addDocument skips it.
std::function<bool(const Document *)> &admissionCheck()
{
    static std::function<bool(const Document *)> check;
    return check;
}

// Holds the limit as a changeable value, read anew for each project that destroyDocument stops.
int &backgroundStopTimeout()
{
    static int timeout = kBackgroundStopTimeoutMs;
    return timeout;
}

// Null for a null document, for another document type and for an object whose class doesn't match
// its stored type. addDocument relies on the last case to refuse such a document.
ThemePack *asThemePack(Document *document)
{
    return document && document->documentType() == DbFile::ThemePackDocument
               ? dynamic_cast<ThemePack *>(document)
               : nullptr;
}

// Empty when there is no document or it has no file, so callers can log or compare without testing
// first.
QString filePathOf(const Document *document)
{
    const DbFile *file = document ? document->dbFile() : nullptr;
    return file ? file->fileName() : QString();
}

// Whether the document's file is the file at `path`: its working file, or the write-protected
// file it works on a copy of.
bool isFileOf(const Document *document, const QString &path)
{
    const DbFile *file = document ? document->dbFile() : nullptr;
    if (!file)
        return false;
    // The opened path counts only for a read-only file. Without it, opening the same
    // write-protected file twice would go unnoticed, because its working copy has a different
    // path.
    return isSameFilePath(file->fileName(), path) ||
           (file->isReadOnly() && isSameFilePath(file->openedPath(), path));
}

} // namespace

void DocumentManager::setBackgroundStopTimeoutForTesting(int timeoutMs)
{
    // A negative value restores the default, so -1 gives 30000 again; 0 is kept as a real limit.
    backgroundStopTimeout() = timeoutMs < 0 ? kBackgroundStopTimeoutMs : timeoutMs;
}

void DocumentManager::setAdmissionCheckForTesting(std::function<bool(const Document *)> check)
{
    admissionCheck() = std::move(check);
}

void DocumentManager::setMainWindowForTesting(MainWindow *window)
{
    mMainWindow = window;
}

void DocumentManager::setUpDocumentRegistry()
{
    // Only the interval is set here. The timer is started by destroyDocument when a deletion is
    // deferred, and stops itself once the waiting list is empty.
    mAwaitingThreadsTimer.setInterval(kAwaitingThreadsCheckMs);
    connect(&mAwaitingThreadsTimer, &QTimer::timeout, this, &DocumentManager::checkProjectsAwaitingThreads);
    mFirstSaveHintTimer.setSingleShot(true);
    // Five minutes, fired once for each start.
    mFirstSaveHintTimer.setInterval(300000);
    connect(&mFirstSaveHintTimer, &QTimer::timeout, this, &DocumentManager::onFirstSaveHintTimeOut);
    // The hook is one for all documents and captures no controller. It asks hasInstance first, so
    // that a changed document never reaches for a controller that isn't there.
    Document::setDirtyFlagHook([](Document *document) {
        if (DocumentManager::hasInstance())
            DocumentManager::instance()->onDirtyFlagChanged(document);
    });
}

QWidget *DocumentManager::dialogParent() const
{
    return mMainWindow;
}

bool DocumentManager::worksOnTemporaryFile(const Document *document)
{
    const DbFile *file = document ? document->dbFile() : nullptr;
    // Either sign is enough: the file's own mark, or a location inside the temporary directory.
    // Without a file the answer is false.
    return file && (file->isTempFile() || DbFile::isInTempDirectory(file->fileName()));
}

// Returns true also when the file was open already. The order matters: an open file is recognised
// before the question about closing the theme pack, so opening the pack's own file again doesn't
// ask to close it.
bool DocumentManager::openDocument(const QString &path)
{
    if (path.isEmpty())
        return false;
    if (isDocumentOpen(path))
        return true;
    if (askCloseThemePack(true))
        return false;

    QString error;
    if (Document *document = Document::createFromFile(path, error)) {
        // The document belongs to this method until addDocument accepts it; a refused one is
        // deleted here.
        if (addDocument(document, false))
            return true;
        delete document;
    }
    // Also reached after a refusal by addDocument, which gives its reasons to the log and not to
    // this string. The general text then fills the gap.
    if (error.isEmpty()) {
        qInfo() << "No error was set during init of db";
        error = tr("The document has not a valid format.");
    }
    QMessageBox box(QMessageBox::Critical,
                    tr("The document \"%1\" could not be read.").arg(QFileInfo(path).baseName()), error,
                    QMessageBox::Ok, dialogParent());
    box.exec();
    return false;
}

// More than a query: a match among the projects also makes that project the active one. A match
// with the theme pack leaves the active design as it is.
bool DocumentManager::isDocumentOpen(const QString &path)
{
    if (mThemePack && isFileOf(mThemePack, path))
        return true;
    for (Project *project : std::as_const(mProjects)) {
        if (isFileOf(project, path)) {
            setActiveProject(project);
            return true;
        }
    }
    return false;
}

// Returns whether a theme pack is still open, not what was answered; true therefore tells the
// caller to give up. With ask set to false it only reports the state.
bool DocumentManager::askCloseThemePack(bool ask)
{
    if (mThemePack && ask) {
        QMessageBox box(dialogParent());
        box.setText(tr("Document Open Request"));
        box.setInformativeText(tr("Do you want to close the opened ThemePack?"));
        box.setDetailedText(tr("No other Document can be opened while a ThemePack is open."));
        box.setStandardButtons(QMessageBox::Yes | QMessageBox::Discard);
        box.setDefaultButton(QMessageBox::Yes);
        // Holds back files handed over from outside while the box runs its own event loop.
        beginRegistryQuestion();
        box.exec();
        endRegistryQuestion();
        // The pack is tested again because events ran during the question. The closing itself may
        // still be cancelled at the save question, which is why the result below reads the member
        // afresh.
        if (box.standardButton(box.clickedButton()) == QMessageBox::Yes && mThemePack)
            closeDocument(mThemePack);
    }
    return mThemePack != nullptr;
}

// On false the document is not taken over and stays with the caller. With addToThemePack it must
// be a project already assigned to the open pack; without it, an open pack has to be closed first.
bool DocumentManager::addDocument(Document *document, bool addToThemePack)
{
    const char *signature = Q_FUNC_INFO;
    if (!document)
        return false;
    if (admissionCheck() && !admissionCheck()(document)) {
        qInfo() << signature << "refused by the test check";
        return false;
    }
    const int kind = document->documentType();
    ThemePack *pack = asThemePack(document);
    // Projects that are open block a theme pack, the reverse of the question asked when a pack
    // blocks another document.
    if (kind == DbFile::ThemePackDocument && mActiveProject) {
        qInfo() << signature << "ThemePack want's to be opened and projects are open, discard!!";
        return false;
    }
    // The type stored in the file and the class of the object must agree, as the code below uses
    // the pack or project pointer without further tests.
    if ((kind != DbFile::ProjectDocument && kind != DbFile::ThemePackDocument) ||
        (kind == DbFile::ThemePackDocument && !pack) ||
        (kind == DbFile::ProjectDocument && !document->asProject())) {
        qInfo() << signature << "Can not handle document, discard!!";
        return false;
    }

    QList<Project *> toRegister;
    if (addToThemePack) {
        if (mThemePack && !pack) {
            Project *project = document->asProject();
            if (project->owningThemePack() != mThemePack) {
                qInfo() << signature << "Project is not assigned to ThemePack, discard!!";
                return false;
            }
            toRegister.append(project);
        } else {
            qInfo() << signature
                    << "Project want's to be added to ThemePack but no ThemePack is open, discard!!";
            return false;
        }
    } else {
        const QString path = filePathOf(document);
        // A new document without a path can't be open already, so the comparison is skipped for
        // it.
        if ((!path.isEmpty() && isDocumentOpen(path)) || askCloseThemePack(true))
            return false;
        addToRecentProjects(document);
        if (pack) {
            mThemePack = pack;
            // A pack registers all its designs in one go, while the navigators created below
            // belong to the pack as a document.
            toRegister = pack->projects();
        } else {
            toRegister.append(document->asProject());
        }
        createNavigators(document);
    }

    Project *first = toRegister.value(0);
    for (Project *project : std::as_const(toRegister)) {
        // Passing over a registered project keeps it from getting a second page and a second set
        // of connections.
        if (mProjects.contains(project))
            continue;
        // Done before the project joins the list and before its page and the projectAdded signal,
        // so they meet the final title.
        makeProjectNameUnique(project);
        mProjects.append(project);
        if (QWidget *page = ProductManager::instance()->createProjectWidget(project))
            mProjectWidgets.insert(project, page);
        // The active project's undo index ends its long changes (onUndoRedoChanged); one that
        // ends while another project is shown must give its editor back as well.
        connect(project, &RootPropertyObserver::undoRedoChanged, this, [this, project] {
            if (project != mActiveProject)
                emit project->longRunningProcessFinished();
        });
        emit projectAdded(project);
        GoogleAnalyticsManager *analytics = GoogleAnalyticsManager::instance();
        if (worksOnTemporaryFile(project)) {
            // The event carries the number of photos as text: 12 photos give "12", and none gives
            // the other event without a number.
            const int photos = int(project->autoFillImages().size());
            if (photos > 0)
                analytics->sendEvent(AnalyticsCategory::Project, QStringLiteral("StartedWithAutofill"),
                                     QString::number(photos));
            else
                analytics->sendEvent(AnalyticsCategory::Project, QStringLiteral("StartedWithAutoLayout"));
        } else {
            analytics->sendEvent(AnalyticsCategory::Project, QStringLiteral("Open"));
        }
    }

    if (first) {
        qInfo() << signature << "opening project " << filePathOf(first);
        qInfo() << signature << "opening product "
                << (first->product() ? first->product()->productId() : QString());
    }
    // Follows the loop, since activation looks up the page in mProjectWidgets and would find none
    // before registration. A pack without designs passes null here.
    setActiveProject(first);
    if (mMainWindow)
        mMainWindow->finishStartScreen();
    return true;
}

// Only projects with a product take part, and of those the designs of a theme pack and writable
// projects on a temporary file. A project saved at its own place keeps its title and doesn't
// reserve it either.
void DocumentManager::makeProjectNameUnique(Project *project)
{
    const auto takesPart = [](const Project *candidate) {
        if (!candidate || !candidate->product())
            return false;
        if (candidate->owningThemePack())
            return true;
        const DbFile *file = candidate->dbFile();
        return worksOnTemporaryFile(candidate) && file && !file->isReadOnly();
    };
    if (!takesPart(project))
        return;
    QSet<QString> taken;
    for (const Project *other : std::as_const(mProjects)) {
        if (other != project && takesPart(other))
            taken.insert(other->title());
    }
    // The counter goes on from where a clash left it: "Book" beside "Book" and "Book 1" is "Book 2".
    const QString base = project->title();
    QString candidate = base;
    int counter = 0;
    // Ends by itself: the set is finite and each round tries a higher number. The number is always
    // added to the base title, so "Book 1" is followed by "Book 2" and not by "Book 1 2".
    while (taken.contains(candidate))
        candidate = QStringLiteral("%1 %2").arg(base, QString::number(++counter));
    if (candidate != base)
        project->setTitle(candidate);
}

// Keyed by the opened document, so the designs of a pack share the pack's two navigators. Calling
// it again for the same document changes nothing.
void DocumentManager::createNavigators(Document *document)
{
    if (!document)
        return;
    if (!mAlbumNavigators.contains(document)) {
        auto *stack = new NavigationWidget(nullptr);
        auto *page = new AlbumOverviewNavigator(document, stack, nullptr, false);
        connect(page, &AlbumOverviewNavigator::indexDoubleClicked, this,
                &DocumentManager::indexDoubleClicked);
        stack->push(page, true);
        mAlbumNavigators.insert(document, stack);
    }
    if (!mDesignNavigators.contains(document)) {
        auto *stack = new NavigationWidget(nullptr);
        // A theme pack has no single project to show, so its navigator gets null.
        auto *page = new DesignNavigator(asThemePack(document) ? nullptr : document->asProject(), stack);
        stack->push(page, true);
        mDesignNavigators.insert(document, stack);
    }
}

// A document without navigators, such as a design of a pack, is fine here: take returns null and
// deleting null does nothing.
void DocumentManager::destroyNavigators(Document *document)
{
    delete mAlbumNavigators.take(document);
    delete mDesignNavigators.take(document);
}

NavigationWidget *DocumentManager::currentAlbumNavigator() const
{
    return mAlbumNavigators.value(currentDocument());
}

NavigationWidget *DocumentManager::currentDesignNavigator() const
{
    return mDesignNavigators.value(currentDocument());
}

// Returns early when nothing changes. destroyDocument calls applyActiveProject directly, because
// there the pointer is already null and this test would swallow the switch to no project.
void DocumentManager::setActiveProject(Project *project)
{
    if (project == mActiveProject)
        return;
    applyActiveProject(project);
}

void DocumentManager::applyActiveProject(Project *project)
{
    // Looks the old page up through the still unchanged pointer, so it must come before the
    // assignment below. After a deletion the pointer is null, no page is found and nothing is
    // deactivated.
    if (auto *previous = qobject_cast<ProjectWidget *>(mProjectWidgets.value(mActiveProject)))
        previous->deactivate();
    // Only the active project drives the menus. Connections left in place would let a background
    // project trigger updates, and coming back to it would connect everything twice.
    for (const QMetaObject::Connection &connection : std::as_const(mActiveConnections))
        disconnect(connection);
    mActiveConnections.clear();

    mActiveProject = project;
    // Null for no project and also for a project whose product created no page; both are treated
    // below as nothing to show.
    QWidget *page = mProjectWidgets.value(project);
    if (page) {
        addToRecentProjects(project);
        if (mProjectSelector) {
            auto *editor = qobject_cast<DrawingProjectWidget *>(page);
            // The selector sits in the editor's title bar if there is one, otherwise on the page
            // itself. destroyDocument has to move it away before it deletes that page.
            mProjectSelector->setHostWidget(editor && editor->titleBar() ? editor->titleBar() : page);
        }
        UserDefault::instance()->setPreviewDrawingMode(false);
        emit activeProjectChanged(project);
    }
    updateMenus();
    updateWindowTitle();
    updateFirstSaveHintTimer();
    if (mProjectSelector)
        mProjectSelector->setVisible(page && mProjectSelector->parentWidget());

    if (page) {
        // The page is activated and connected last, so signals set off by its activation don't yet
        // reach the handlers of this class.
        if (auto *editor = qobject_cast<ProjectWidget *>(page))
            editor->activate(itemClipboardWidget());
        connectActiveProject(project, page);
    } else if (!themePackDesignerMode() && !mClosingAll) {
        // Not while everything is being closed for shutdown, when the window would otherwise
        // switch its mode on the way out.
        showStartScreen(false);
    }
}

// Each connection is collected in mActiveConnections, which applyActiveProject empties on the next
// switch. One made here without being collected would outlive the switch.
void DocumentManager::connectActiveProject(Project *project, QWidget *page)
{
    if (auto *editor = qobject_cast<ProjectWidget *>(page)) {
        if (GraphicsScene *scene = editor->graphicsScene()) {
            mActiveConnections << connect(scene, &GraphicsScene::displayModeChanged, this,
                                          &DocumentManager::onSceneDisplayModeChanged);
            mActiveConnections << connect(scene, &QGraphicsScene::selectionChanged, this,
                                          &DocumentManager::invokeOnSceneSelectionChanged);
            mActiveConnections << connect(scene, &GraphicsScene::editItemGraphicsChanged, this,
                                          &DocumentManager::onSceneEditingItemChanged);
        }
    }
    mActiveConnections << connect(project, &Project::contentOfItemsChanged, this,
                                  &DocumentManager::onContentOfItemsChanged);
    mActiveConnections << connect(project, &RootPropertyObserver::undoRedoChanged, this,
                                  &DocumentManager::onUndoRedoChanged);
    mActiveConnections << connect(project, &Project::textUndoRedoChanged, this,
                                  &DocumentManager::onUndoRedoChanged);
}

void DocumentManager::onSceneDisplayModeChanged()
{
    if (auto *editor = qobject_cast<DrawingProjectWidget *>(activeProjectWidget()))
        editor->updateForDisplayMode();
    updateMenus();
}

// The flag is raised here and lowered at the start of onSceneSelectionChanged; together they let
// one queued call stand for many signals.
void DocumentManager::invokeOnSceneSelectionChanged()
{
    // A burst of selection changes in one turn of the event loop makes one update.
    if (mPendingSelectionUpdate)
        return;
    mPendingSelectionUpdate = true;
    // The slot is found by its name at run time, so renaming it without changing this string would
    // compile and leave the flag raised for good.
    QMetaObject::invokeMethod(this, "onSceneSelectionChanged", Qt::QueuedConnection);
}

void DocumentManager::onSceneSelectionChanged()
{
    // Lowered before anything else, so the early returns below can't block later updates, and a
    // selection change caused by this update queues a new one.
    mPendingSelectionUpdate = false;
    // Looked up now and not when the signal came: another project may have become active while the
    // call was queued.
    auto *editor = qobject_cast<DrawingProjectWidget *>(activeProjectWidget());
    GraphicsScene *scene = editor ? editor->graphicsScene() : nullptr;
    if (!scene)
        return;
    const QList<ItemGraphics *> selection = scene->selectedItemGraphics();
    // While an item is edited and nothing is selected, the editing goes on.
    if (scene->editingItemGraphics() && selection.isEmpty())
        return;
    scene->onSceneSelectionChanged(selection);
    editor->updateForSelection(selection);
    updateMenus();
}

void DocumentManager::onSceneEditingItemChanged()
{
    updateMenus();
}

void DocumentManager::onContentOfItemsChanged()
{
    updateMenus();
}

// Passing false switches the mode but doesn't hide the window; passing true also brings the window
// up.
void DocumentManager::showStartScreen(bool show)
{
    if (!mMainWindow)
        return;
    if (show)
        mMainWindow->show();
    mMainWindow->switchToNewProjectMode(show);
}

bool DocumentManager::closeDocument(Document *document)
{
    if (!document)
        document = currentDocument();
    // Nothing open counts as closed successfully.
    if (!document)
        return true;
    // A file handed over meanwhile opens once the document is gone, not in the middle.
    beginRegistryQuestion();
    // Ends the question on both ways out, after the document has been destroyed or the closing
    // refused.
    const auto endQuestion = qScopeGuard([this] { endRegistryQuestion(); });
    if (maybeSaveDocument(document)) {
        destroyDocument(document, false);
        return true;
    }
    // The user kept the document, so the selector and the window are shown again in case they were
    // hidden.
    if (mProjectSelector && mProjectSelector->parentWidget())
        mProjectSelector->show();
    if (mMainWindow)
        mMainWindow->show();
    return false;
}

void DocumentManager::onCloseCurrent()
{
    closeDocument(nullptr);
}

bool DocumentManager::maybeSaveDocument(Document *document)
{
    if (!document)
        document = currentDocument();
    // Must come before the test for changes, so that what is still being typed or edited counts as
    // a change.
    if (document)
        endEditingIn(document);
    if (!document || !document->isModified())
        return true;
    QMessageBox box(dialogParent());
    box.setText(tr("The document has been modified."));
    box.setInformativeText(tr("Do you want to save your changes?"));
    box.setStandardButtons(QMessageBox::Save | QMessageBox::Discard | QMessageBox::Cancel);
    box.setDefaultButton(QMessageBox::Save);
    box.exec();
    const QMessageBox::StandardButton answer = box.standardButton(box.clickedButton());
    QCoreApplication::processEvents();
    switch (answer) {
    case QMessageBox::Save:
        onSave(document);
        // Judged by the document's state and not by the result of the save: if the save fails or
        // is cancelled, the document is still modified and stays open.
        return !document->isModified();
    case QMessageBox::Discard:
        return true;
    default:
        // Cancel, Escape and closing the box keep the changes.
        return false;
    }
}

// Asks nothing: unsaved changes are lost unless maybeSaveDocument ran before. The projects to
// remove are collected in a list of their own, since mProjects shrinks during the loop.
void DocumentManager::destroyDocument(Document *document, bool removeFromThemePack)
{
    if (!document)
        return;
    ThemePack *pack = asThemePack(document);
    if (removeFromThemePack && !mThemePack && !pack) {
        qDebug() << Q_FUNC_INFO
                 << "Project want's to be removed from ThemePack, but no Project is given, or no ThemePack "
                    "is open, "
                    "discard!!";
        return;
    }
    qInfo() << "[DESTROY] begin destroyDocument, isThemePack:" << bool(pack);

    QList<Project *> toRemove;
    Project *next = nullptr;
    if (pack) {
        for (Project *project : std::as_const(mProjects)) {
            if (project->owningThemePack() == pack)
                toRemove.append(project);
        }
        if (mProjectSelector)
            mProjectSelector->hide();
    } else {
        Project *project = document->asProject();
        toRemove.append(project);
        if (mProjects.size() < 2) {
            if (mProjectSelector)
                mProjectSelector->hide();
        } else {
            // The left neighbour becomes active, or the right one for the first project. With A,
            // B, C open, closing C or A leads to B, and closing B leads to A. Chosen now, because
            // the index is lost after the removal.
            const qsizetype index = mProjects.indexOf(project);
            if (index < 0)
                next = mProjects.first();
            else if (index == 0)
                next = mProjects.value(1);
            else
                next = mProjects.value(index - 1);
        }
    }
    // The selector may sit inside a page that is deleted below and would be destroyed along with
    // it.
    if (mProjectSelector)
        mProjectSelector->setHostWidget(mMainWindow);

    bool activeRemoved = false;
    for (Project *project : std::as_const(toRemove)) {
        const QString path = filePathOf(project);
        const bool temporary = worksOnTemporaryFile(project);
        qInfo() << "[DESTROY]" << path << "willRemoveProject, isTempFile:" << temporary
                << "isThemePack:" << bool(pack);
        // Sent while the project, its page and its place in the list are all still intact, so
        // receivers can let go of it in good order.
        emit willRemoveProject(project);
        // Waits for the threads up to the limit, for each project in turn. False means some still
        // run, and the project object must not be deleted yet.
        const bool stopped = project->stopBackgroundWork(backgroundStopTimeout());
        QWidget *page = mProjectWidgets.take(project);
        mProjects.removeAll(project);
        if (project == mActiveProject) {
            // Nothing may reach the project through the active pointer once it is out.
            mActiveProject = nullptr;
            activeRemoved = true;
        }
        qInfo() << "[DESTROY]" << path << "delete ProjectWidget + destroyNavigators";
        // The page and the navigators work on the project, so they go before it, also when its own
        // deletion is deferred.
        delete page;
        destroyNavigators(project);
        if (project->owningThemePack()) {
            qInfo() << "[DESTROY]" << path << "themepack project, skip delete";
            continue;
        }
        if (!stopped) {
            // Its guarded threads still use it: it goes once they have ended.
            qInfo() << "[DESTROY]" << path << "background work still running, delete deferred";
            // The temporary state was determined at the start and travels with the entry, so the
            // later deletion takes the same path as an immediate one.
            mProjectsAwaitingThreads.append({project, temporary});
            mAwaitingThreadsTimer.start();
            continue;
        }
        deleteDestroyedProject(project, temporary);
    }

    if (pack) {
        // Cleared before the pack is deleted, so nothing called from here on finds the dead
        // pointer through the member.
        if (mThemePack == pack)
            mThemePack = nullptr;
        qInfo() << "[DESTROY] destroyNavigators for ThemePack";
        destroyNavigators(pack);
        qInfo() << "[DESTROY] delete ThemePack";
        delete pack;
    }

    qInfo() << "[DESTROY] setActiveProject";
    // Also true when an inactive project was closed: its neighbour becomes active, even if another
    // project was being shown.
    if (activeRemoved || next != mActiveProject)
        applyActiveProject(next);
    qInfo() << "[DESTROY] destroyDocument finished";
}

void DocumentManager::deleteDestroyedProject(Project *project, bool temporary)
{
    const QString path = filePathOf(project);
    // A project on a temporary file is deleted without this separate closing step.
    if (!temporary) {
        qInfo() << "[DESTROY]" << path << "closeDatabase";
        project->closeDatabase();
    }
    qInfo() << "[DESTROY]" << path << "delete Project";
    delete project;
}

void DocumentManager::checkProjectsAwaitingThreads()
{
    // Runs from the end, so removing an entry doesn't shift those not yet visited.
    for (qsizetype i = mProjectsAwaitingThreads.size() - 1; i >= 0; --i) {
        const AwaitingProject entry = mProjectsAwaitingThreads.at(i);
        // A wait of 0 ms only asks whether the threads have ended; the main thread isn't held up,
        // and the entry stays for the next tick.
        if (!SingleBackgroundThread::waitForGuard(entry.project, 0))
            continue;
        mProjectsAwaitingThreads.removeAt(i);
        deleteDestroyedProject(entry.project, entry.temporary);
    }
    if (mProjectsAwaitingThreads.isEmpty())
        mAwaitingThreadsTimer.stop();
}

// Stops at the first document the user keeps and returns false; documents closed before that stay
// closed.
bool DocumentManager::onCloseAll(bool shuttingDown)
{
    // Files handed over while the documents are asked about open after the last one.
    beginRegistryQuestion();
    const auto endQuestion = qScopeGuard([this] { endRegistryQuestion(); });
    // Suppresses the start screen when the last project goes. It stays set after a successful
    // shutdown and is taken back when the user cancels.
    mClosingAll = shuttingDown;
    if (mThemePack) {
        if (!closeDocument(mThemePack)) {
            mClosingAll = false;
            return false;
        }
        releaseLinkLoadDocument();
        return true;
    }
    for (qsizetype i = mProjects.size() - 1; i >= 0; --i) {
        // Gives null instead of failing if events during a question have made the list shorter
        // than the index.
        Project *project = mProjects.value(i);
        if (!project)
            continue;
        // Each close takes the last project away: every project is active while it is asked.
        if (i + 1 == mProjects.size())
            setActiveProject(project);
        if (!closeDocument(project)) {
            mClosingAll = false;
            return false;
        }
    }
    // The hidden document of linked photos goes too; the next use makes a new one.
    releaseLinkLoadDocument();
    return true;
}

bool DocumentManager::onCloseAll()
{
    return onCloseAll(false);
}

void DocumentManager::onCreateNewProject()
{
    // Takes place even if an open theme pack then refuses the new project.
    UserDefault::instance()->setPreviewDrawingMode(false);
    if (mThemePack) {
        QMessageBox::warning(
            dialogParent(), tr("ThemePack is open"),
            tr("No Project can be created when a ThemePack is open. Please close your opened "
               "ThemePack first!"));
        return;
    }
    if (mMainWindow)
        mMainWindow->switchToNewProjectMode(false);
}

void DocumentManager::onOpenProject()
{
    if (mThemePack) {
        QMessageBox::warning(
            dialogParent(), tr("ThemePack is open"),
            tr("No Project can be opened while a ThemePack is open. Please close your opened "
               "ThemePack first!"));
        return;
    }
    // An empty path means the dialog was cancelled.
    const QString path = documentFileDialog(false, true, false, dialogParent());
    if (!path.isEmpty())
        openDocument(path);
}

void DocumentManager::onActiveateProject(int index)
{
    // The index is a position in mProjects, so whoever passes it must use the same order. One out
    // of range, such as -1 for no selection, is ignored.
    if (index >= 0 && index < mProjects.size())
        setActiveProject(mProjects.at(index));
}
