// Project: the automatic save after editing steps, the modified flag shared with an owning theme
// pack, and the end of the project's use of background work and of its file.
#include "model/Project.h"

#include "core/AsyncRunnerList.h"
#include "core/DbFile.h"
#include "core/SingleBackgroundThread.h"
#include "model/ThemePack.h"

#include <QDebug>
#include <QFileInfo>

void Project::autoSave()
{
    // A project whose background work was stopped is being closed: what the user chose there
    // (discarding the changes, or a change stopped halfway) is not written behind their back.
    if (!isModified() || mBackgroundWorkStopped)
        return;
    DbFile *file = dbFile();
    if (!file)
        return;
    // A private copy of a write-protected file and a new project in the temporary folder are
    // never kept; a design is saved with its theme pack.
    if (file->isTempFile() || file->isReadOnly())
        return;
    const QString path = file->fileName();
    if (path.isEmpty() || DbFile::isInTempDirectory(path))
        return;
    if (owningThemePack())
        return;
    // A file moved away, deleted or replaced by another one at the path: writing would go into a
    // file nobody sees any more, or into a stranger's.
    if (!QFileInfo(path).isFile() || !file->workingFileUnchanged()) {
        qWarning() << "Project::autoSave() - file no longer at expected path, skipping";
        return;
    }
    if (!Document::save())
        return;
    // The stored thumbnail no longer shows the saved state; the next explicit save writes it.
    const QString thumbnail = thumbnailImageId();
    if (!thumbnail.isEmpty())
        file->deleteImage(thumbnail);
}

void Project::setModified(bool modified)
{
    if (mIsSnapshot)
        return;
    if (ThemePack *pack = owningThemePack())
        pack->setModified(modified);
    Document::setModified(modified);
}

bool Project::stopBackgroundWork(int timeoutMs)
{
    mBackgroundWorkStopped = true;
    if (AsyncRunnerList *runners = runnerList())
        runners->disconnectRunnerSignals();
    // The fill's queued GUI-thread steps stop here; its worker ends at its next photo.
    stopImageFill();
    stopThemePackChange();
    emit backgroundWorkStopping();
    const bool ended = SingleBackgroundThread::waitForGuard(this, timeoutMs);
    if (!ended)
        qWarning() << "Project::stopBackgroundWork - background work still runs after" << timeoutMs << "ms";
    return ended;
}

void Project::closeDatabase()
{
    // A design borrows its theme pack's file, which stays open for the theme pack.
    if (DbFile *file = Document::dbFile())
        file->close();
}
