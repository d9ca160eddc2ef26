// The application controller: "Optimize Project", the compaction of the active project's file.
//
// The compaction runs on a low-priority thread guarded by the project: a project that is closed
// meanwhile is deleted only once the thread has ended (its file object is in use), and the end of
// the compaction always takes the progress overlay away, also when the project went first.
#include "gui/DocumentManager.h"

#include "core/AsyncRunnerList.h"
#include "core/DbFile.h"
#include "core/SingleBackgroundThread.h"
#include "gui/MainWindow.h"
#include "gui/ProgressOverlayWidget.h"
#include "model/Project.h"
#include "model/ThemePack.h"
#include "services/GoogleAnalyticsManager.h"

#include <QDebug>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QMessageBox>
#include <QUndoStack>

#include <memory>

namespace {

constexpr qint64 kMebibyte = 1048576;
// The longest wait for the project's guarded threads before the compaction.
constexpr int kBackgroundWaitMs = 30000;

// An image fill or a theme pack change places its boxes step by step inside one open undo step:
// clearing the undo stack or removing the photos not yet placed would break it. A photo being
// registered or a thumbnail being read still has to reach its box or grid, which stays open, and
// its file access must not meet the compaction.
bool runsBackgroundChange(const Project *project)
{
    const AsyncRunnerList *runners = project->runnerList();
    return project->isImageFillRunning() || project->isThemePackChangeRunning() ||
           (runners && !runners->isEmpty());
}

} // namespace

void DocumentManager::onOptimizeProject()
{
    Project *project = mActiveProject;
    if (!project || mOptimizeRunning || worksOnTemporaryFile(project) || runsBackgroundChange(project))
        return;
    DbFile *file = project->dbFile();
    if (!file)
        return;

    const QString title = tr("Optimize Project");
    QMessageBox question(
        QMessageBox::Question, title,
        tr("Optimisation cleans up and reduces the size of your project file. Once optimised, "
           "you cannot revert it to its previous state.\n\nDo you wish to continue?"),
        QMessageBox::Yes | QMessageBox::No, dialogParent());
    question.setDefaultButton(QMessageBox::Yes);
    if (question.exec() != QMessageBox::Yes)
        return;
    // The question may have run events: the project must still be the active one.
    if (project != mActiveProject || mOptimizeRunning || runsBackgroundChange(project))
        return;
    // A design is saved with its theme pack: saved alone, it would write none of the other
    // designs' changes nor the pack's own, and still clear the pack's mark.
    Document *saved =
        project->owningThemePack() ? static_cast<Document *>(project->owningThemePack()) : project;
    if (saved->isModified() && !onSave(saved))
        return;
    if (project != mActiveProject)
        return;

    if (QUndoStack *stack = project->undoStack())
        stack->clear();
    // A theme pack's design shares the pack's file with the other designs and the pack's own
    // pictures: what this design does not use may be theirs (opening spares them too).
    if (!project->owningThemePack())
        project->removeUnusedImages();

    const QString path = file->fileName();
    const qint64 size = QFileInfo(path).size();
    if (!file->shouldVacuum()) {
        qInfo() << "[OPTIMIZE]" << path << "skipped, already optimized, dbSize:" << size;
        QMessageBox::information(dialogParent(), title, tr("Your project is already optimized."),
                                 QMessageBox::Ok);
        return;
    }
    const qint64 available = file->availableSpace();
    if (available < size) {
        QMessageBox::warning(
            dialogParent(), title,
            tr("Not enough disk space available. The optimization requires at least %1 MB of "
               "free disk space.")
                .arg(size / kMebibyte),
            QMessageBox::Ok);
        return;
    }
    qInfo() << "[OPTIMIZE]" << path << "starting, availableSpace:" << available;

    // The project's background work ends before its file is rewritten. The project stays open, so
    // unlike its close this leaves it able to start new work afterwards.
    project->stopImageFill();
    project->stopThemePackChange();
    emit project->backgroundWorkStopping();
    if (!SingleBackgroundThread::waitForGuard(project, kBackgroundWaitMs) || runsBackgroundChange(project)) {
        qWarning() << "[OPTIMIZE]" << path << "background work still runs, not optimised";
        return;
    }
    mOptimizeRunning = true;
    mOptimizedProject = project;
    updateFileMenu();
    updateProjectMenu();
    if (mMainWindow && mMainWindow->progressOverlay())
        mMainWindow->progressOverlay()->showProgress(
            title,
            tr("Your project is being optimised. Depending on the size of the project, this process may "
               "take a little longer. Please do not close the Velmora software."));
    file->closeConnections();
    GoogleAnalyticsManager::instance()->sendEvent(AnalyticsCategory::App, QStringLiteral("OptimizeProject"),
                                                  QString());

    auto result = std::make_shared<DbFile::VacuumResult>();
    // A project closed meanwhile drops the completion: its destruction ends the compaction state.
    auto goneConnection = std::make_shared<QMetaObject::Connection>();
    *goneConnection = connect(project, &QObject::destroyed, this, [this] { endOptimization(); });
    SingleBackgroundThread::runInBackground(
        QThread::LowPriority,
        [file, result, path] {
            QElapsedTimer timer;
            timer.start();
            *result = file->vacuum();
            qInfo() << "[OPTIMIZE]" << path << "vacuum finished, elapsed:" << timer.elapsed() << "ms";
        },
        [this, result, path, goneConnection] {
            qInfo() << "[OPTIMIZE]" << path << "callback on main thread";
            disconnect(*goneConnection);
            endOptimization();
            const QString title = tr("Optimize Project");
            if (result->failed || result->fileName.isEmpty()) {
                QMessageBox::warning(dialogParent(), title, tr("The optimization could not be completed."),
                                     QMessageBox::Ok);
                return;
            }
            QMessageBox::information(dialogParent(), title,
                                     tr("Optimization complete.\n%1 MB freed.\nNew project size: %2 MB.")
                                         .arg((result->sizeBefore - result->sizeAfter) / kMebibyte)
                                         .arg(result->sizeAfter / kMebibyte),
                                     QMessageBox::Ok);
        },
        nullptr, project);
}

bool DocumentManager::isCompactingFileOf(const Document *document) const
{
    // A design shares its theme pack's file.
    const Project *project = mOptimizedProject.data();
    return mOptimizeRunning && document && project && document->dbFile() &&
           document->dbFile() == project->dbFile();
}

void DocumentManager::endOptimization()
{
    if (!mOptimizeRunning)
        return;
    mOptimizeRunning = false;
    mOptimizedProject.clear();
    if (mMainWindow && mMainWindow->progressOverlay())
        mMainWindow->progressOverlay()->hideOverlay();
    updateFileMenu();
    updateProjectMenu();
}
