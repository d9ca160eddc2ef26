// The most recently used projects: one entry per project file (its path, document id, title and
// stored thumbnail), newest first, read from the project files named by the setting
// "recentOpenedProjects". The start screen's recent-projects page shows them as tiles and the
// controller's "Recent Projects" submenu lists them. Only the paths are persistent; everything
// else is read by loading the project. GUI thread only.
#pragma once

#include <QList>
#include <QObject>
#include <QPixmap>
#include <QString>

class Project;

struct RecentProjectInfo
{
    // The project file; for a project open through a working copy of a write-protected file,
    // that file's own path.
    QString filePath;
    QString documentId;
    QString title;
    // As stored in the file; null when it holds none.
    QPixmap thumbnail;
};

class RecentProjectsManager : public QObject
{
    Q_OBJECT

public:
    // At most this many entries after a reload.
    static constexpr int MaximumEntries = 5;

    static RecentProjectsManager *instance();

    QList<RecentProjectInfo> recentProjects() const { return mEntries; }

    // Rebuilds the entries from the first five paths of the setting; a path whose file does not
    // load as a project is dropped from the setting for good.
    void loadRecentProjects();
    // Records a project the controller has open under `path`: a fresh entry at the front (an
    // older entry of the same file goes), and the path at the front of the setting.
    void addRecentProject(const QString &path, Project *project);
    // True when the file at `path` exists. Otherwise its entry and setting are dropped and the
    // user may search for it: true with `path` replaced by an existing file picked.
    bool locateProject(QString &path);

    // The title, followed by " (<path>)" when another entry has the same title.
    QString displayName(const RecentProjectInfo &entry) const;
    bool hasDuplicateTitle(const RecentProjectInfo &entry) const;

private:
    RecentProjectsManager() = default;

    // The project in the file, owned by the caller; null (logged) when it is none.
    static Project *loadProject(const QString &path);
    static RecentProjectInfo createRecentProjectInfo(Project *project);
    bool addRecentProjectFromPath(const QString &path);

    QList<RecentProjectInfo> mEntries;
};
