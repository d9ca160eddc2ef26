#include "gui/ExternalEditorRegistry.h"

#include "core/UserDefault.h"

#include <QFileDialog>

ExternalEditorRegistry *ExternalEditorRegistry::instance()
{
    // Lives to the end of the process.
    static ExternalEditorRegistry *registry = new ExternalEditorRegistry;
    return registry;
}

ExternalApplicationList ExternalEditorRegistry::programs(const QString &imageFormat)
{
    Q_UNUSED(imageFormat);
    // Already cleaned of missing files and repeated paths.
    const QStringList stored = UserDefault::externalApplications();
    QStringList kept;
    kept.reserve(stored.size());
    for (const QString &path : stored) {
        // A record also for a name listed already: its path stays stored.
        if (!addExternalApplication(mPrograms, path, false).isEmpty())
            kept.append(path);
    }
    if (kept.size() != stored.size()) {
        // Written back in the same order, the most recent first.
        UserDefault::clearExternalApplications();
        for (auto it = kept.crbegin(); it != kept.crend(); ++it)
            UserDefault::addExternalApplication(*it);
    }
    return mPrograms;
}

ExternalApplication ExternalEditorRegistry::chooseProgram()
{
    const QString path = QFileDialog::getOpenFileName(nullptr, QString(), QString(), QString());
    if (path.isEmpty())
        return ExternalApplication();
    return addExternalApplication(mPrograms, path, true);
}

void ExternalEditorRegistry::clearPrograms()
{
    UserDefault::clearExternalApplications();
    mPrograms.clear();
}

void ExternalEditorRegistry::registerSession(const QString &localPath, const ExternalEditSession &session)
{
    if (localPath.isEmpty())
        return;
    mSessions.insert(localPath, session);
}

void ExternalEditorRegistry::open(const ExternalEditSession &session)
{
    registerSession(session.url.toLocalFile(), session);
    launchExternalEditor(session);
}

ExternalEditSession *ExternalEditorRegistry::session(const QString &localPath)
{
    const auto found = mSessions.find(localPath);
    return found == mSessions.end() ? nullptr : &found.value();
}

void ExternalEditorRegistry::resetForTesting()
{
    for (ExternalEditSession &session : mSessions)
        delete session.timer.data();
    mSessions.clear();
    mPrograms.clear();
}
