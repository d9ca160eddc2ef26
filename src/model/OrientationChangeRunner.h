// The background job of an orientation change of a one-sheet product. It opens the project's undo
// macro "Switch Orientation" when it starts; the change itself (the orientation option, then the
// first sheet turned) runs on the GUI thread when the pool work has returned, and the completion
// closes the macro, so that one undo reverts the whole switch. No step reports progress.
#pragma once

#include "core/AsyncRunner.h"
#include "model/OrientationChangePayload.h"

#include <QPointer>

#include <atomic>

class OrientationChangeRunner : public AsyncRunner
{
    Q_OBJECT

public:
    // Joins the runner list; its own copy of the payload names it as the running runner.
    OrientationChangeRunner(AsyncRunnerList *list, const OrientationChangePayload &payload);
    ~OrientationChangeRunner() override;

    // With a project: the macro opened and longRunningProcessStarted emitted; then the finished
    // signal to the receiver's finished slot (automatic) and the progress signal to its progress
    // slot (queued).
    void connectSignals() override;

    const OrientationChangePayload &orientationPayload() const { return mPayload; }

signals:
    void notifyFinished(OrientationChangePayload payload);
    void notifyProgress(qreal percent);

public slots:
    void cleanup() override;

protected:
    // A change whose work began runs to its end (there is no cancel point); then the macro is
    // closed, longRunningProcessFinished emitted and the payload sent (cancelled when the runner
    // was cancelled, and then never successful).
    void afterRun() override;

private slots:
    void threadRunPrivate() override;

private:
    OrientationChangePayload mPayload;
    QPointer<Project> mProject;
    bool mMacroOpen = false;
    bool mCleanedUp = false;
    std::atomic<bool> mWorkRan{false};
};
