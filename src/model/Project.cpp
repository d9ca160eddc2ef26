// Project document.
#include "model/Project.h"

#include "core/DbFile.h"

#include <QFileInfo>

Project::Project() : Document(DbFile::ProjectDocument)
{
    createFileObjects();
}

Project::Project(DbFile *file) : Document(file) {}

Project::~Project()
{
    releaseFileObjects();
}

void Project::initFromNode(const QDomElement &, SaveMode) {}

void Project::saveToNode(QDomElement &, SaveMode) {}

QList<ImageItem *> Project::imageItemsWithIds(const QStringList &) const
{
    return {};
}

QString Project::documentTitle() const
{
    const DbFile *file = dbFile();
    if (!file)
        return QString();
    return QFileInfo(file->isReadOnly() ? file->openedPath() : file->fileName()).baseName();
}
