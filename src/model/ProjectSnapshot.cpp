// Project: read-only snapshots for rendering off the GUI thread.
#include "model/Project.h"

#include "core/DbFile.h"
#include "model/ProjectSnapshotJob.h"

#include <QCoreApplication>
#include <QDebug>
#include <QThread>

Project::Project(SnapshotOf snapshotOf)
    : Document(DbFile::ProjectDocument), mThemePack(snapshotOf.source->mThemePack), mIsSnapshot(true),
      mSnapshotFile(snapshotOf.source->dbFile()), mSnapshotImageManager(snapshotOf.source->imageManager())
{
}

Project *Project::createSnapshot() const
{
    const QCoreApplication *app = QCoreApplication::instance();
    if (!app || QThread::currentThread() != app->thread()) {
        qWarning() << "Project::createSnapshot - only the GUI thread makes snapshots";
        return nullptr;
    }
    // The stepped job with a single step: the one way a snapshot is made.
    ProjectSnapshotJob job(const_cast<Project *>(this));
    job.setStepBudget(-1);
    job.start();
    return job.takeSnapshot();
}
