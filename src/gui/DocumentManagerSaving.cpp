// The controller's saving: Save and Save As, the file dialogs, the check and relink of a moved
// file, the window title, the first-save reminder, the restored-project hint and the recent
// projects.
#include "gui/DocumentManager.h"

#include "core/ApplicationConstants.h"
#include "core/DbFile.h"
#include "core/UserDefault.h"
#include "graphics/GraphicsScene.h"
#include "gui/DrawingProjectWidget.h"
#include "gui/HighlightButton.h"
#include "gui/MainWindow.h"
#include "gui/ProgressOverlayWidget.h"
#include "gui/StyleAbleWidget.h"
#include "model/ImageItem.h"
#include "model/Project.h"
#include "model/ThemePack.h"
#include "services/GoogleAnalyticsManager.h"
#include "startscreen/RecentProjectsManager.h"
#include "startscreen/StartScreenOverlayContentWidget.h"
#include "startscreen/StartScreenOverlayWidget.h"
#include "util/Utilities.h"

#include <QAction>
#include <QApplication>
#include <QDebug>
#include <QFileDialog>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QMessageBox>
#include <QPixmap>
#include <QPushButton>
#include <QVBoxLayout>

#include <memory>

namespace {

// A null document counts as no ThemePack, so callers may pass one without checking and get the
// Project wording.
bool isThemePackDocument(const Document *document)
{
    return document && document->documentType() == DbFile::ThemePackDocument;
}

// The strings go through DocumentManager::tr because a free function has no translation context of
// its own; this keeps them in the same context as the class's other texts.
QString saveFailureTitle(const Document *document)
{
    return isThemePackDocument(document) ? DocumentManager::tr("The ThemePack could not be saved.")
                                         : DocumentManager::tr("The Project could not be saved.");
}

// Blocks until the user closes the box. exec() runs its own event loop, so timers and queued calls
// go on being delivered in the meantime.
void warningBox(QWidget *parent, const QString &title, const QString &text)
{
    QMessageBox box(QMessageBox::Warning, title, text, QMessageBox::Ok, parent);
    box.exec();
}

} // namespace

bool DocumentManager::onSave()
{
    return onSave(nullptr);
}

// Emptying the scene's selection is what ends the editing. A project stands for itself, a
// ThemePack for all of its projects, and a null document leaves the list empty. Projects without a
// drawing page or a scene are skipped, as there is no editor to close.
void DocumentManager::endEditingIn(Document *document) const
{
    // Typed text reaches the model only when its editing ends: a save, and the question before
    // closing, must see it.
    QList<Project *> projects;
    if (auto *project = dynamic_cast<Project *>(document))
        projects.append(project);
    else if (auto *pack = dynamic_cast<ThemePack *>(document))
        projects = pack->projects();
    for (Project *project : std::as_const(projects)) {
        auto *page = qobject_cast<DrawingProjectWidget *>(projectWidget(project));
        if (GraphicsScene *scene = page ? page->graphicsScene() : nullptr)
            scene->onSceneSelectionChanged({});
    }
}

// False means that the save was refused or failed: the file is being compacted, it is missing and
// was not found again, or the write did not succeed. True does not prove that something was
// written, since it is also the answer when there is no document and after the detour through Save
// As.
bool DocumentManager::onSave(Document *document)
{
    if (!document)
        document = currentDocument();
    if (!document)
        return true;
    // The compaction rewrites the file and holds it until it ends; the overlay says so.
    if (isCompactingFileOf(document))
        return false;
    endEditingIn(document);
    // A new document is saved under a name of the user's choice; the caller reads the outcome
    // from its modified flag.
    if (worksOnTemporaryFile(document)) {
        onSaveAs(document);
        return true;
    }
    // This may ask the user for the moved file and relink the document to it, so the path used in
    // the messages below is read afterwards.
    if (!checkDocumentFileExists(document))
        return false;
    const bool success = document->save();
    const DbFile *file = document->dbFile();
    const QString path = file ? file->fileName() : QString();
    // Read after the save, so that damage noticed while saving counts too. Damage goes before a
    // plain write failure: the user is then told to keep the file and stop working, not to save
    // elsewhere.
    const bool corrupted = file && file->isCorrupted();
    const char *kind = nullptr;
    QString message;
    if (corrupted) {
        kind = "corrupt";
        message =
            tr("The file\n%1\nis damaged, therefore your changes could not be saved.\n\nDo not continue "
               "working "
               "on this project and contact our support. Do not delete the file, it is needed to recover "
               "whatever is still readable.")
                .arg(path);
    } else if (!success) {
        kind = "write failed";
        message = tr("Your changes could not be written to\n%1\n\nSave to a different location using \"Save "
                     "As...\", otherwise your changes will be lost.")
                      .arg(path);
    }
    // A null kind means there is nothing to report. Otherwise it is the untranslated word for the
    // log, while the message is what the user reads.
    if (kind) {
        qWarning() << "onSave():" << kind << " docPath:" << path << " isCorrupted:" << corrupted
                   << " success:" << success;
        warningBox(dialogParent(), saveFailureTitle(document), message);
    }
    return success;
}

void DocumentManager::onSaveAs()
{
    onSaveAs(nullptr);
}

// The chosen path decides between three outcomes: the document's own file leads to an ordinary
// save, a file that another open document works on is refused, and any other path goes to
// saveAs(). Nothing is returned, and a cancelled dialog leaves the document as it was.
void DocumentManager::onSaveAs(Document *document)
{
    if (!document)
        document = currentDocument();
    // The order matters: the compaction test comes before the file check, so that a document whose
    // file is just being rewritten does not bring up the search for a missing file.
    if (!document || isCompactingFileOf(document) || !checkDocumentFileExists(document))
        return;
    endEditingIn(document);
    const bool pack = isThemePackDocument(document);
    // The two flags are opposites here, so a ThemePack is offered the ThemePack filter alone and a
    // project the project filter alone.
    const QString path = documentFileDialog(true, !pack, pack, dialogParent());
    if (path.isEmpty())
        return;
    const QString title = saveFailureTitle(document);

    // Looked up before anything is written, because two open documents must not share one file.
    Document *holder = documentWorkingOn(path);
    if (holder == document) {
        onSave(document);
        return;
    }
    if (holder) {
        warningBox(dialogParent(), title, tr("A Project with the same name is already opened!"));
        return;
    }

    QString error;
    if (document->saveAs(path, error)) {
        // Must follow saveAs(): the entry's path is taken from the document's file, which has to
        // be the new one by then.
        addToRecentProjects(document);
        if (Project *project = pack ? nullptr : document->asProject()) {
            updateWindowTitle();
            emit projectNameChanged(project);
        }
        return;
    }
    // saveAs() may fail without giving a reason; the user then gets a general text that names the
    // path.
    if (error.isEmpty())
        error = tr("Your changes could not be written to\n%1\n\nChoose a different location.").arg(path);
    warningBox(dialogParent(), title, error);
}

// With both flags set, the kind is "Document" and the ThemePack filter stands first, which makes
// it the one selected at the start. With themePacks alone it is the ThemePack filter, and in the
// remaining cases the project filter. An empty result means that the user cancelled.
QString DocumentManager::documentFileDialog(bool save, bool projects, bool themePacks, QWidget *parent)
{
    const QString projectFilter = tr("Project Files (*.%1)").arg(projectFileExtension());
    const QString themePackFilter = tr("ThemePack Files (*.%1)").arg(themePackSuffix());
    QString kind = tr("Project");
    QString filter = projectFilter;
    if (themePacks && projects) {
        kind = tr("Document");
        filter = themePackFilter + QStringLiteral(";;") + projectFilter;
    } else if (themePacks) {
        kind = tr("ThemePack");
        filter = themePackFilter;
    }
    const QString folder = UserDefault::lastSaveLocation();
    if (save)
        return QFileDialog::getSaveFileName(parent, tr("Save %1 As").arg(kind), folder, filter);
    return QFileDialog::getOpenFileName(parent, tr("Open %1 File").arg(kind), folder, filter);
}

// True means that the document has a file on disk, either the one it had or one it has just been
// relinked to. Except for a null document, which fails silently, each failure ends in fail(), so
// the user has already seen a warning and callers can simply return.
bool DocumentManager::checkDocumentFileExists(Document *document)
{
    if (!document)
        return false;
    DbFile *file = document->dbFile();
    const QString path = file ? file->fileName() : QString();
    if (!path.isEmpty() && QFileInfo::exists(path))
        return true;

    // Logs, warns and returns false, so that each way out below is a single `return fail();`.
    const auto fail = [this]() {
        qWarning() << "checkDocumentFileExists(): The Document could not be saved!";
        warningBox(dialogParent(), QString(), tr("The Project could not be saved."));
        return false;
    };
    qWarning() << "checkDocumentFileExists(): The Document is no longer available at disk! docPath:" << path;
    const int answer =
        QMessageBox::question(nullptr, tr("Search Source File"),
                              tr("The Document is no longer available at disk! Would you like to "
                                 "search it?"),
                              QMessageBox::Yes | QMessageBox::No, QMessageBox::Yes);
    // Escape counts as No in a Yes/No box, so dismissing the question also ends as a failed check.
    if (answer != QMessageBox::Yes) {
        qWarning() << "checkDocumentFileExists(): Search for the Document was canceled!";
        return fail();
    }
    const bool pack = isThemePackDocument(document);
    const QString chosen = documentFileDialog(false, !pack, pack, dialogParent());
    if (chosen.isEmpty()) {
        qWarning() << "checkDocumentFileExists(): Search for the Document was canceled!";
        return fail();
    }
    // The document ids are compared, not the names: a renamed or moved file is accepted, while a
    // different project that happens to have the old file name is turned down.
    if (!checkForSameDocument(document, chosen)) {
        QMessageBox box(QMessageBox::Critical, tr("Fatal Error"),
                        tr("That is not the original Project File !"), QMessageBox::Ok, dialogParent());
        box.exec();
        qWarning() << "checkDocumentFileExists(): The Document is not the original Project File!";
        return fail();
    }
    // The file can be back at its old place by now, for example after a drive was connected again
    // while the dialogs were open. The link is still right then.
    if (chosen == path)
        return true;
    // A copy of the project carries the same document id; while another document works on it,
    // both would write into the one file.
    if (Document *holder = documentWorkingOn(chosen); holder && holder != document) {
        warningBox(dialogParent(), saveFailureTitle(document),
                   tr("A Project with the same name is already opened!"));
        qWarning() << "checkDocumentFileExists(): The file is open as another document:" << chosen;
        return fail();
    }
    QString error;
    // A document without a DbFile has nothing to relink and ends here as a failure, with an empty
    // error in the log.
    if (!file || !file->relink(chosen, error)) {
        qWarning() << "checkDocumentFileExists(): The Document could not be relinked:" << error;
        return fail();
    }
    qInfo() << "checkDocumentFileExists(): The Document was relinked to new path:" << chosen;
    if (Project *project = pack ? nullptr : document->asProject()) {
        // The pictures are read again from the file found.
        for (ImageItem *item : project->imageItems())
            item->setImageState(0);
    }
    // Both calls read the path from the document's file, so they come after the relink.
    addToRecentProjects(document);
    updateWindowTitle();
    return true;
}

// Loads the file as a second, short-lived Document just to read its id; the unique_ptr discards it
// on return. The open document itself is not changed.
bool DocumentManager::checkForSameDocument(Document *document, const QString &fileName)
{
    if (fileName.isEmpty()) {
        qWarning() << "checkForSameDocument(): no fileName was given!";
        return false;
    }
    // The file may be the open document's own file under another name: reading it must not
    // remove the photos placed since the last save, which the saved document does not use yet.
    QString error;
    std::unique_ptr<Document> loaded(Document::createFromFile(fileName, error, Document::FileUse::Inspect));
    if (!loaded) {
        qWarning() << "checkForSameDocument(): The Document could not be opened!";
        return false;
    }
    // An error text rejects the file even when a document came back with it, so a file that loads
    // with complaints is not taken for the original.
    return error.isEmpty() && document && loaded->documentId() == document->documentId();
}

// Searches the open projects first, then the ThemePack, and skips those without a DbFile. The
// comparison goes through isSameFilePath() and not through the plain strings. The result still
// belongs to the manager; null means that no open document uses the path.
Document *DocumentManager::documentWorkingOn(const QString &path) const
{
    for (Project *project : std::as_const(mProjects)) {
        if (project->dbFile() && isSameFilePath(project->dbFile()->fileName(), path))
            return project;
    }
    if (mThemePack && mThemePack->dbFile() && isSameFilePath(mThemePack->dbFile()->fileName(), path))
        return mThemePack;
    return nullptr;
}

void DocumentManager::updateWindowTitle()
{
    if (!mMainWindow)
        return;
    if (Document *document = currentDocument()) {
        // "[*]" is where the window shows its modified marker; one in the title itself is
        // doubled so that it shows as written.
        QString title = document->title();
        // For example, the title "A[*]B" is set as "A[*][*]B" plus the window's own "[*]" and
        // shows as "A[*]B", with the modified marker after the B.
        title.replace(QStringLiteral("[*]"), QStringLiteral("[*][*]"));
        mMainWindow->setWindowTitle(title + QStringLiteral("[*] - Velmora"));
        // The window gets a file path only when the document has a file the user chose; the path
        // of a temporary file would mislead.
        mMainWindow->setWindowFilePath(worksOnTemporaryFile(document) || !document->dbFile()
                                           ? QString()
                                           : document->dbFile()->fileName());
        // Set after the title, because Qt warns when a window is marked as modified while its
        // title has no "[*]".
        mMainWindow->setWindowModified(document->isModified());
        return;
    }
    mMainWindow->setWindowTitle(QStringLiteral("Velmora"));
    mMainWindow->setWindowFilePath(QString());
    mMainWindow->setWindowModified(false);
}

// Menus, window marker and projectNameChanged concern projects, so a ThemePack passes through the
// loop without a match. dirtyFlagChanged and the reminder timer follow for either kind.
void DocumentManager::onDirtyFlagChanged(Document *document)
{
    if (!document)
        return;
    for (Project *project : std::as_const(mProjects)) {
        if (static_cast<Document *>(project) != document)
            continue;
        updateMenus();
        // A change in a background project must not touch the marker, which belongs to the project
        // in front.
        if (project == mActiveProject && mMainWindow)
            mMainWindow->setWindowModified(project->isModified());
        emit projectNameChanged(project);
        break;
    }
    emit dirtyFlagChanged(document);
    updateFirstSaveHintTimer();
}

// The reminder is for a modified, standalone project that still works on a writable temporary
// file. Projects inside a ThemePack and the ThemePack designer mode are left out.
bool DocumentManager::needsFirstSaveHint() const
{
    Project *project = mActiveProject;
    if (!project || themePackDesignerMode() || project->owningThemePack() || !project->isModified())
        return false;
    const DbFile *file = project->dbFile();
    return worksOnTemporaryFile(project) && file && !file->isReadOnly();
}

// Can be called after any change of state: it stops the timer when the reminder is no longer due
// and starts it when it has become due.
void DocumentManager::updateFirstSaveHintTimer()
{
    if (!needsFirstSaveHint()) {
        mFirstSaveHintTimer.stop();
        return;
    }
    // A running timer goes on: the reminder comes one interval after the project first needed it.
    if (!mFirstSaveHintTimer.isActive())
        mFirstSaveHintTimer.start();
}

void DocumentManager::setFirstSaveHintIntervalForTesting(int intervalMs)
{
    // A negative value brings back the default: -1 gives 300000 ms, which is five minutes, while
    // 50 stays 50 and 0 stays 0.
    mFirstSaveHintTimer.setInterval(intervalMs < 0 ? 300000 : intervalMs);
}

void DocumentManager::onFirstSaveHintTimeOut()
{
    mFirstSaveHintTimer.stop();
    // Asked again, since the project may have been saved, closed or switched while the timer ran.
    if (!needsFirstSaveHint())
        return;
    // The reminder must not interrupt another dialog, an overlay, a running progress display or
    // the start screen, nor appear over a hidden window. It is then put off by one full interval,
    // not dropped.
    const bool busy = QApplication::activeModalWidget() || !mMainWindow || !mMainWindow->isVisible() ||
                      mMainWindow->isStartScreenVisible() || mMainWindow->activeOverlayContent() ||
                      (mMainWindow->progressOverlay() && mMainWindow->progressOverlay()->isVisible());
    if (busy) {
        mFirstSaveHintTimer.start();
        return;
    }
    showFirstSaveHint();
}

void DocumentManager::showFirstSaveHint()
{
    // The box runs an event loop in which the project could be closed; the QPointer turns null
    // then. It also keeps the save on the project the box was opened for, even if another becomes
    // active.
    QPointer<Project> project = mActiveProject;
    QString informative = tr("Save it now to choose where your work is stored.");
    if (UserDefault::instance()->autoSaveActive())
        informative +=
            QStringLiteral("\n\n") +
            tr("Automatic Save takes effect only after the project has been saved for the first time.");
    QMessageBox box(dialogParent());
    box.setIcon(QMessageBox::Information);
    box.setText(tr("Your project has not been saved yet."));
    box.setInformativeText(informative);
    QPushButton *saveNow = box.addButton(tr("Save Now"), QMessageBox::AcceptRole);
    box.addButton(tr("Later"), QMessageBox::RejectRole);
    box.setDefaultButton(saveNow);
    box.exec();
    // The project works on a temporary file, so onSave() goes on to the Save As dialog.
    if (box.clickedButton() == saveNow && project)
        onSave(project);
    // After "Later", or a cancelled Save As, the project still needs the reminder and the timer
    // starts over, so the box comes back one interval later.
    updateFirstSaveHintTimer();
}

// The restored mark is cleared by the OK button alone; closing the overlay in another way does not
// run that handler.
void DocumentManager::showWasRestoredHint()
{
    if (!mMainWindow)
        return;
    auto *content = new StyleAbleWidget(mMainWindow, {});
    // Qt style sheets can select widgets by object name, so renaming one of these would detach any
    // rule written for it.
    content->setObjectName(QStringLiteral("DeactiveAutoLayoutWidget"));
    auto *row = new QHBoxLayout(content);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(0);
    auto *picture = new QLabel(content);
    picture->setObjectName(QStringLiteral("DeactiveAutoLayoutWidgetPixmap"));
    picture->setPixmap(loadPixmap(QStringLiteral(":/images/restored_project.png")));
    row->addWidget(picture);
    auto *column = new QVBoxLayout;
    column->setContentsMargins(20, 45, 20, 20);
    column->setSpacing(20);
    auto *headline = new QLabel(tr("Project was restored"), content);
    headline->setObjectName(QStringLiteral("DeactiveAutoLayoutWidgetHeadline"));
    column->addWidget(headline);
    for (const QString &text :
         {tr("Beacuse of an error during the last save we have restored your Project."),
          tr("Please check your Project for correctness. Especially the last changes.")}) {
        auto *description = new QLabel(text, content);
        description->setObjectName(QStringLiteral("DeactiveAutoLayoutWidgetDescription"));
        description->setWordWrap(true);
        column->addWidget(description);
    }
    column->addStretch(1);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch(1);
    auto *ok = new HighlightButton(QStringLiteral("OK"), content);
    buttons->addWidget(ok);
    column->addLayout(buttons);
    row->addLayout(column, 1);

    OverlayOptions options;
    options.showCloseButton = true;
    options.closeOnClickOutside = true;
    options.fillOverlay = false;
    // Held as a QPointer because the overlay can be closed, and its frame deleted, apart from the
    // button.
    QPointer<QWidget> frame = mMainWindow->showOverlay(content, QStringLiteral("was-restored-hint"), options);
    // With the content as context, the connection ends when the content is destroyed. The project
    // is looked up at the click, not when the hint is shown.
    connect(ok, &QPushButton::clicked, content, [this, frame] {
        if (Project *project = activeProject()) {
            project->setWasRestored(false);
            // Marked as modified so that the restored state counts as unsaved until the user saves
            // it.
            project->setModified(true);
        }
        StartScreenOverlayWidget::closeParentOverlay(frame);
    });
}

void DocumentManager::onToggleAutoSaveActive()
{
    UserDefault *store = UserDefault::instance();
    const bool active = store->autoSaveActive();
    // The event names the change about to happen, so it uses the state read before the switch is
    // flipped.
    GoogleAnalyticsManager::instance()->sendEvent(AnalyticsCategory::App,
                                                  active ? QStringLiteral("DeactivateAutoSave")
                                                         : QStringLiteral("ActivateAutoSave"));
    store->setAutoSaveActive(!active);
}

// Only standalone projects are listed: nothing is added in designer mode, while a ThemePack is
// open, or for a file without a user path.
void DocumentManager::addToRecentProjects(Document *document)
{
    if (!document || themePackDesignerMode() || mThemePack || isThemePackDocument(document))
        return;
    Project *project = document->asProject();
    const DbFile *file = document->dbFile();
    if (!project || !file)
        return;
    const QString path = file->userPath();
    if (path.isEmpty())
        return;
    RecentProjectsManager::instance()->addRecentProject(path, project);
    updateRecentProjectsMenu();
}

void DocumentManager::updateRecentProjectsMenu()
{
    if (!mRecentProjectsMenu)
        mRecentProjectsMenu = new QMenu(tr("Recent Projects"));
    // The menu object is created once and then refilled, so whatever shows it can keep its
    // pointer. Clearing deletes the old actions that belong to it.
    mRecentProjectsMenu->clear();
    RecentProjectsManager *recent = RecentProjectsManager::instance();
    for (const RecentProjectInfo &entry : recent->recentProjects()) {
        // A file name may hold "&".
        QAction *action = mRecentProjectsMenu->addAction(mnemonicFree(recent->displayName(entry)));
        // Copied into the lambda, since the entry is gone by the time the action is triggered.
        const QString path = entry.filePath;
        // Queued: locating a missing file rebuilds this menu, which deletes the action.
        connect(
            action, &QAction::triggered, this,
            [this, path] {
                // A copy that locateProject() can change: a project found in a new place is opened
                // from there, not from the stored path.
                QString located = path;
                if (RecentProjectsManager::instance()->locateProject(located))
                    openDocument(located);
            },
            Qt::QueuedConnection);
    }
}
