// Edit command handler: external image editing. The photo of an image box is written to a file of
// its own and opened in a program the user chose; every save there comes back into the box as its
// edited image, one second after the program's last write.
#include "gui/ActionHandler.h"

#include "core/ApplicationFolders.h"
#include "core/DbFile.h"
#include "core/SingleBackgroundThread.h"
#include "core/TempFileManager.h"
#include "core/UserDefault.h"
#include "gui/ExternalEditorRegistry.h"
#include "gui/Menu.h"
#include "model/ImageItem.h"
#include "model/Project.h"
#include "services/GoogleAnalyticsManager.h"
#include "util/ImageHelper.h"
#include "util/Utilities.h"

#include <QAction>
#include <QDebug>
#include <QFile>
#include <QFileInfo>
#include <QFileSystemWatcher>
#include <QTimer>

#include <memory>

namespace {

// Writes the bytes to a new file that only its owner may read or write; false (the file removed
// again) when it cannot be created or written in full.
bool writeOwnerOnlyFile(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::NewOnly,
                   QFileDevice::ReadOwner | QFileDevice::WriteOwner)) {
        qWarning().noquote() << "ActionHandler::openInExternalEditor - can not create" << path << ":"
                             << file.errorString();
        return false;
    }
    const bool written = file.write(bytes) == bytes.size() && file.flush();
    file.close();
    if (!written || file.error() != QFileDevice::NoError) {
        qWarning().noquote() << "ActionHandler::openInExternalEditor - can not write" << path;
        QFile::remove(path);
        return false;
    }
    return true;
}

} // namespace

void ActionHandler::refillOpenExternalMenu()
{
    QMenu *menu = mMenus[OpenExternalMenu].data();
    if (!menu)
        return;
    const ExternalApplicationList programs = ExternalEditorRegistry::instance()->programs();
    // The old entries go later: one of them may be the entry whose command is running.
    const QList<QAction *> old = menu->actions();
    for (QAction *entry : old) {
        menu->removeAction(entry);
        if (entry->parent() == menu)
            entry->deleteLater();
    }
    for (const ExternalApplication &program : programs) {
        auto *entry = new QAction(program.icon, mnemonicFree(program.name), menu);
        entry->setData(QVariant::fromValue(program));
        connect(entry, &QAction::triggered, this, &ActionHandler::onOpenExternalClicked);
        menu->addAction(entry);
    }
    if (!programs.isEmpty())
        menu->addSeparator();
    auto *define = new QAction(tr("Define Own Program..."), menu);
    connect(define, &QAction::triggered, this, &ActionHandler::onAddOwnExternalProgramClicked);
    menu->addAction(define);
    auto *remove = new QAction(tr("Remove Own Programs"), menu);
    connect(remove, &QAction::triggered, this, &ActionHandler::onRemoveOwnExternalProgramsClicked);
    remove->setEnabled(!UserDefault::externalApplications().isEmpty());
    menu->addAction(remove);
    mActions[DefineOwnProgramAction] = define;
    mActions[RemoveOwnProgramsAction] = remove;
}

void ActionHandler::onOpenExternalClicked()
{
    notify("onOpenExternalClicked");
    const auto *entry = qobject_cast<const QAction *>(sender());
    if (!entry)
        return;
    const ExternalApplication program = entry->data().value<ExternalApplication>();
    if (program.name.isEmpty() || program.path.isEmpty())
        return;
    openInExternalEditor(program);
    GoogleAnalyticsManager::instance()->sendEvent(AnalyticsCategory::App, QStringLiteral("LaunchExternalApp"),
                                                  program.name);
}

void ActionHandler::onAddOwnExternalProgramClicked()
{
    notify("onAddOwnExternalProgramClicked");
    const ExternalApplication program = ExternalEditorRegistry::instance()->chooseProgram();
    if (!program.name.isEmpty() && !program.path.isEmpty())
        openInExternalEditor(program);
}

void ActionHandler::onRemoveOwnExternalProgramsClicked()
{
    notify("onRemoveOwnExternalProgramsClicked");
    ExternalEditorRegistry::instance()->clearPrograms();
}

void ActionHandler::openInExternalEditor(const ExternalApplication &application)
{
    const EditorSelectionState context = actionContext();
    const SelectionSummary &selection = context.selection;
    if (!context.editorWidget || !context.project || !selection.has(SelectionSummary::SingleObject) ||
        !selection.has(SelectionSummary::SingleImageBox))
        return;
    ImageItem *box = selection.firstPlainImageItem();
    if (!box || !box->hasImage() || application.name.isEmpty() || application.path.isEmpty())
        return;
    DbFile *file = context.project->dbFile();
    const QByteArray bytes = file ? file->imageData(box->effectiveImageHash()) : QByteArray();
    if (bytes.isEmpty()) {
        qWarning().noquote()
            << "ActionHandler::openInExternalEditor - the photo's bytes are not in the project file";
        return;
    }
    const QString path = TempFileManager::createTempFileName(externalAppImageDirectory(),
                                                             QStringLiteral("XXXXXX.") + ImageHelper::fileSuffixForData(bytes));
    if (path.isEmpty() || !writeOwnerOnlyFile(path, bytes))
        return;

    ExternalEditSession session = ExternalEditSession::create();
    const QFileInfo written(path);
    session.url = QUrl::fromLocalFile(path);
    session.lastModified = written.lastModified();
    session.fileSize = written.size();
    // The hash of the bytes just written: the file is not read back.
    session.contentHash = md5Hex(bytes);
    session.application = application;
    session.imageBox = box;
    session.timer->setProperty("Handle", path);
    connect(session.timer.data(), &QTimer::timeout, this, &ActionHandler::onExternalTimerTimeout);
    mExternalFileWatcher->addPath(path);
    ExternalEditorRegistry::instance()->open(session);
}

void ActionHandler::onExternalFileChanged(QString path)
{
    notify("onExternalFileChanged");
    ExternalEditSession *session = ExternalEditorRegistry::instance()->session(path);
    if (!session)
        return;
    if (session->isValid())
        session->timer->start();
    else
        endExternalSession(path);
}

void ActionHandler::onExternalTimerTimeout()
{
    notify("onExternalTimerTimeout");
    if (const auto *timer = qobject_cast<const QTimer *>(sender()))
        checkExternalFile(timer->property("Handle").toString());
}

void ActionHandler::checkExternalFile(const QString &path)
{
    ExternalEditSession *session = ExternalEditorRegistry::instance()->session(path);
    if (!session)
        return;
    if (!session->isValid()) {
        endExternalSession(path);
        return;
    }
    // One look at a time per file; a timeout meanwhile asks for another one afterwards.
    if (mExternalChecks.contains(path)) {
        mExternalChecksAgain.insert(path);
        return;
    }
    mExternalChecks.insert(path);
    // The digest of a large file takes longer than a GUI step: it is read on a worker.
    auto state = std::make_shared<ExternalFileState>();
    SingleBackgroundThread::runInBackground(
        QThread::NormalPriority, [path, state] { *state = ExternalFileState::read(path); },
        [this, path, state] { applyExternalFileState(path, *state); }, nullptr, this);
}

void ActionHandler::applyExternalFileState(const QString &path, const ExternalFileState &state)
{
    notify("applyExternalFileState");
    mExternalChecks.remove(path);
    const bool again = mExternalChecksAgain.remove(path);
    ExternalEditSession *session = ExternalEditorRegistry::instance()->session(path);
    if (!session)
        return;
    if (!session->isValid()) {
        endExternalSession(path);
        return;
    }
    // A box cut from its page takes nothing; the file's state stays unrecorded, so that the
    // next save of the same picture is taken once the box is back.
    if (state.isNewPictureFor(*session) && state.readableAndWritable &&
        session->imageBox->registerExternallyEditedImage(session->url)) {
        session->fileSize = state.fileSize;
        session->lastModified = state.lastModified;
        session->contentHash = state.contentHash;
    }
    // A program that saves by replacing the file takes the watched file away.
    if (!mExternalFileWatcher->files().contains(path) && QFileInfo::exists(path))
        mExternalFileWatcher->addPath(path);
    if (again)
        checkExternalFile(path);
}

void ActionHandler::endExternalSession(const QString &path)
{
    if (mExternalFileWatcher->files().contains(path))
        mExternalFileWatcher->removePath(path);
    ExternalEditSession *session = ExternalEditorRegistry::instance()->session(path);
    if (session && session->timer) {
        session->timer->stop();
        session->timer->deleteLater();
    }
}

void ActionHandler::onResetImage()
{
    notify("onResetImage");
    const EditorSelectionState context = actionContext();
    const SelectionSummary &selection = context.selection;
    if (!context.editorWidget || !selection.has(SelectionSummary::SingleObject) ||
        !selection.has(SelectionSummary::SingleImageBox))
        return;
    ImageItem *box = selection.firstPlainImageItem();
    if (!box || !box->hasImage() || box->externalImageHash().isEmpty())
        return;
    if (!beginCommand(context, tr("Image changed")))
        return;
    // The placement was fitted to the edited picture; a stored photo of another size is fitted anew.
    const QSize edited = box->originalImageSize();
    box->setExternalImageHash(QString());
    if (box->originalImageSize() != edited)
        box->fitImageToFrame();
    endCommand(context);
}
