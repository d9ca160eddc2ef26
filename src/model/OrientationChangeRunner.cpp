// The orientation change runner: the macro around the change and the change on the GUI thread.
#include "model/OrientationChangeRunner.h"

#include "model/Project.h"
#include "model/Sheet.h"

// Splits the change into three steps: connectSignals opens an undo macro on the project,
// threadRunPrivate just records that the run took place, and afterRun changes the project, closes
// the macro and reports the result. The work flag carries the outcome of the run to the
// completion, so a run that never started its work changes nothing.
OrientationChangeRunner::OrientationChangeRunner(AsyncRunnerList *list,
                                                 const OrientationChangePayload &payload)
    : AsyncRunner(list, payload), mPayload(payload), mProject(payload.project)
{
    static const int registered = [] {
        // The string-based connections name the payload type as text, and queued delivery needs it
        // registered under that name.
        qRegisterMetaType<OrientationChangePayload>("OrientationChangePayload");
        return 0;
    }();
    Q_UNUSED(registered)
    mPayload.runner = this;
}

OrientationChangeRunner::~OrientationChangeRunner()
{
    // The wait keeps the object alive until the run has stopped using its members.
    if (isRunning()) {
        cancel();
        waitForFinished();
    }
}

void OrientationChangeRunner::connectSignals()
{
    if (Project *project = mProject) {
        const QString text = tr("Switch Orientation");
        project->beginMacro(text);
        mMacroOpen = true;
        emit project->longRunningProcessStarted(text);
    }
    QObject *receiver = mPayload.receiver();
    if (!receiver)
        return;
    if (mPayload.member())
        connect(this, SIGNAL(notifyFinished(OrientationChangePayload)), receiver, mPayload.member());
    // Queued, so the progress slot runs from the receiver's event loop and not inside the emitting
    // call.
    if (mPayload.progressSlot)
        connect(this, SIGNAL(notifyProgress(qreal)), receiver, mPayload.progressSlot, Qt::QueuedConnection);
}

void OrientationChangeRunner::cleanup()
{
    // From here on afterRun leaves the project alone and emits no finished signal.
    mCleanedUp = true;
}

void OrientationChangeRunner::threadRunPrivate()
{
    // The project is shown: its objects change on the GUI thread only, in the completion.
    mWorkRan.store(true);
}

void OrientationChangeRunner::afterRun()
{
    Project *project = mCleanedUp ? nullptr : mProject.data();
    if (project) {
        if (mWorkRan.load() && !project->isBackgroundWorkStopped()) {
            project->setAttribute(mPayload.attributeKey, mPayload.attributeValue);
            const QList<Sheet *> sheets = project->sheets();
            if (!sheets.isEmpty() && sheets.constFirst())
                sheets.constFirst()->swapOrientation();
            mPayload.success = true;
        }
        // Closed even when the change was skipped, to balance beginMacro.
        if (mMacroOpen) {
            mMacroOpen = false;
            project->endMacro();
            emit project->longRunningProcessFinished();
        }
    }
    mPayload.cancelled = isCanceled() || payload().isCancelled();
    if (mPayload.cancelled)
        mPayload.success = false;
    mPayload.runner = nullptr;
    if (!mCleanedUp)
        emit notifyFinished(mPayload);
}
