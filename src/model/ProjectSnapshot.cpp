// Project: read-only snapshots for rendering off the GUI thread.
#include "model/Project.h"

#include "core/DbFile.h"
#include "core/XmlTree.h"
#include "model/Sheet.h"

#include <QCoreApplication>
#include <QDebug>
#include <QDomDocument>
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
    auto *snapshot = new Project(SnapshotOf{this});
    // Nothing the snapshot does is recorded or reported, and it has no undo stacks.
    snapshot->suspendUndo();
    snapshot->suspendChangeRecording();
    snapshot->suspendChangeSignals();
    snapshot->setDocumentId(documentId());
    snapshot->mProduct = mProduct;
    snapshot->mAdventDisplayMode = mAdventDisplayMode;

    XmlTree written;
    saveToChildElement(const_cast<Project *>(this), createDocumentRoot(written), File);
    const QDomDocument document = written.toDomDocument();
    snapshot->initFromNode(document.documentElement().firstChildElement(), File);
    if (snapshot->mSheets.size() != mSheets.size())
        qWarning() << "Project::createSnapshot - the snapshot has" << snapshot->mSheets.size() << "of"
                   << mSheets.size() << "sheets";
    return snapshot;
}
