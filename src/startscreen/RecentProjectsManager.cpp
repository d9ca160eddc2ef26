#include "startscreen/RecentProjectsManager.h"

#include "core/DbFile.h"
#include "core/UserDefault.h"
#include "gui/DocumentManager.h"
#include "gui/GuiHelpers.h"
#include "gui/MainWindow.h"
#include "model/Project.h"
#include "util/Utilities.h"

#include <QDebug>
#include <QFile>
#include <QMessageBox>

#include <memory>

namespace {

// The path a project is recorded under: the write-protected file itself rather than its copy.
QString recordedPath(Project *project)
{
    const DbFile *file = project->dbFile();
    if (!file)
        return QString();
    return file->isReadOnly() && !file->openedPath().isEmpty() ? file->openedPath() : file->fileName();
}

} // namespace

RecentProjectsManager *RecentProjectsManager::instance()
{
    static RecentProjectsManager *manager = new RecentProjectsManager();
    return manager;
}

Project *RecentProjectsManager::loadProject(const QString &path)
{
    QString error;
    // Read for its title and picture only: the list leaves the file as it is (a damaged document
    // is restored when the user opens it, and told so then).
    std::unique_ptr<Document> document(Document::createFromFile(path, error, Document::FileUse::Inspect));
    if (!document) {
        qWarning() << "RecentProjectsManager: Failed to load project from path:" << path << "Error:" << error;
        return nullptr;
    }
    if (document->documentType() != DbFile::ProjectDocument || !document->asProject()) {
        qWarning() << "RecentProjectsManager: Loaded document is not a project:" << path;
        return nullptr;
    }
    return document.release()->asProject();
}

RecentProjectInfo RecentProjectsManager::createRecentProjectInfo(Project *project)
{
    RecentProjectInfo info;
    info.filePath = recordedPath(project);
    qInfo() << "RecentProjectsManager: Creating RecentProjectInfo for project:" << info.filePath;
    info.documentId = project->documentId();
    info.title = project->title();
    info.thumbnail = project->previewPixmap(0);
    if (info.thumbnail.isNull())
        qWarning() << "RecentProjectsManager: No thumbnail available for project:" << info.filePath;
    return info;
}

bool RecentProjectsManager::addRecentProjectFromPath(const QString &path)
{
    std::unique_ptr<Project> project(loadProject(path));
    if (!project) {
        UserDefault::removeRecentOpenedProject(path);
        qWarning() << "RecentProjectsManager: Removed invalid project path:" << path;
        return false;
    }
    mEntries.append(createRecentProjectInfo(project.get()));
    return true;
}

void RecentProjectsManager::loadRecentProjects()
{
    mEntries.clear();
    for (const QString &path : UserDefault::recentOpenedProjects(MaximumEntries, 0))
        addRecentProjectFromPath(path);
}

void RecentProjectsManager::addRecentProject(const QString &path, Project *project)
{
    if (!project)
        return;
    for (int i = 0; i < mEntries.size(); ++i) {
        if (isSameFilePath(mEntries.at(i).filePath, path)) {
            mEntries.removeAt(i);
            break;
        }
    }
    mEntries.prepend(createRecentProjectInfo(project));
    UserDefault::addRecentOpenedProject(path);
}

bool RecentProjectsManager::locateProject(QString &path)
{
    if (path.isEmpty()) {
        qWarning() << "RecentProjectsManager: Path is empty.";
        return false;
    }
    if (QFile::exists(path))
        return true;
    qWarning() << "RecentProjectsManager: File does not exist at path:" << path;
    for (int i = 0; i < mEntries.size(); ++i) {
        if (isSameFilePath(mEntries.at(i).filePath, path)) {
            mEntries.removeAt(i);
            UserDefault::removeRecentOpenedProject(path);
            qInfo() << "RecentProjectsManager: Removed non-existing project path:" << path;
            if (DocumentManager::hasInstance())
                DocumentManager::instance()->updateRecentProjectsMenu();
            break;
        }
    }
    const int answer = QMessageBox::question(
        nullptr, tr("Search Source File"),
        tr("The project is no longer available on disk! Would you like to search for it?"),
        QMessageBox::Yes | QMessageBox::No, QMessageBox::Yes);
    if (answer != QMessageBox::Yes) {
        qInfo() << "RecentProjectsManager: User chose not to locate the file.";
        return false;
    }
    const QString chosen = DocumentManager::documentFileDialog(false, true, false, mainWindow());
    if (!chosen.isEmpty() && QFile::exists(chosen)) {
        qInfo() << "RecentProjectsManager: User selected new file path:" << chosen;
        path = chosen;
        return true;
    }
    qWarning() << "RecentProjectsManager: User did not select a valid file.";
    return false;
}

bool RecentProjectsManager::hasDuplicateTitle(const RecentProjectInfo &entry) const
{
    int count = 0;
    for (const RecentProjectInfo &other : mEntries) {
        if (other.title == entry.title)
            ++count;
    }
    return count > 1;
}

QString RecentProjectsManager::displayName(const RecentProjectInfo &entry) const
{
    if (hasDuplicateTitle(entry))
        return entry.title + QStringLiteral(" (%1)").arg(entry.filePath);
    return entry.title;
}
