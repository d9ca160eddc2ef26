// The background job that writes a project's order files or preview PDF. The work runs on a pool
// thread and renders the read-only snapshot of the project that `Project::startPdfRender` made on
// the GUI thread; each finished sheet is reported to the receiver with a thumbnail, and the
// completion hands the final payload over on the GUI thread.
#pragma once

#include "core/AsyncRunner.h"
#include "model/PdfRenderPayload.h"

#include <QImage>
#include <QList>
#include <QPointer>

class Project;
class ProjectSnapshotJob;
class Sheet;

class PdfRenderRunner : public AsyncRunner
{
    Q_OBJECT

public:
    // Joins the runner list. The runner owns `snapshot` (the copy of the payload's project that
    // the work renders; without one the job fails) and deletes it on the GUI thread after its
    // completion. Its own copy of the payload names it as the running runner.
    PdfRenderRunner(AsyncRunnerList *list, const PdfRenderPayload &payload, Project *snapshot);
    ~PdfRenderRunner() override;

    // The finished signal to the receiver's finished slot, the sheet signal to its sheet slot.
    void connectSignals() override;

    // For a runner made without a snapshot, instead of `start`: makes the snapshot of `project`
    // in GUI-thread steps and starts once it is ready. A small project is copied at once and
    // the runner started before this returns. A cancellation in between completes the runner
    // as cancelled and drops the snapshot.
    void startWithSnapshotOf(Project *project);

    const PdfRenderPayload &renderPayload() const { return mPayload; }
    Project *snapshot() const { return mSnapshot; }

    // Work thread: a rendered sheet of the snapshot and its thumbnail. On the GUI thread it goes
    // out as notifySheetRendered with the project's own sheet at the same position (null when
    // that sheet has gone meanwhile).
    void deliverSheetRendered(Sheet *renderedSheet, const QImage &thumbnail);

signals:
    void notifyFinished(PdfRenderPayload payload);
    void notifySheetRendered(Sheet *sheet, QImage thumbnail);

public slots:
    void cleanup() override;

protected:
    // Result 1 when cancelled (a finished job's files are removed then), the runner cleared, the
    // payload sent; then the snapshot goes.
    void afterRun() override;

private slots:
    void threadRunPrivate() override;

private:
    void sendSheetRendered(int index, const QImage &thumbnail);
    // The snapshot job has ended: the snapshot goes to the work, which starts.
    void onSnapshotMade();
    // `liveSheets`: the project's sheets that the snapshot's copy; without, the project's now.
    void takeSnapshot(Project *snapshot, const QList<QPointer<Sheet>> *liveSheets = nullptr);
    // Removes what a job wrote that the completion turns into a failure.
    void removeWrittenFiles();

    PdfRenderPayload mPayload;
    Project *mSnapshot = nullptr;
    // The job making the snapshot, while it runs (a child of the runner).
    ProjectSnapshotJob *mSnapshotJob = nullptr;
    // The project's sheets when the job started, by position.
    QList<QPointer<Sheet>> mLiveSheets;
    // The snapshot's sheets in the same order, for the work's lookups.
    QList<Sheet *> mSnapshotSheets;
    bool mCleanedUp = false;
    // Set by the work when it begins (read after it has returned).
    bool mWorkRan = false;
};
