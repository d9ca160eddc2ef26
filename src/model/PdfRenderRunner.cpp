// The PDF render runner: the work on the snapshot, the sheet reports and the completion.
#include "model/PdfRenderRunner.h"

#include "model/Project.h"
#include "model/ProjectSnapshotJob.h"
#include "model/Sheet.h"

#include <QDebug>

PdfRenderRunner::PdfRenderRunner(AsyncRunnerList *list, const PdfRenderPayload &payload, Project *snapshot)
    : AsyncRunner(list, payload), mPayload(payload), mSnapshot(snapshot)
{
    static const int registered = [] {
        qRegisterMetaType<PdfRenderPayload>("PdfRenderPayload");
        qRegisterMetaType<Sheet *>("Sheet*");
        return 0;
    }();
    Q_UNUSED(registered)
    mPayload.runner = this;
    takeSnapshot(snapshot);
}

void PdfRenderRunner::takeSnapshot(Project *snapshot, const QList<QPointer<Sheet>> *liveSheets)
{
    mSnapshot = snapshot;
    mLiveSheets.clear();
    if (liveSheets) {
        mLiveSheets = *liveSheets;
    } else if (Project *project = mPayload.info.project) {
        const QList<Sheet *> sheets = project->sheets();
        for (Sheet *sheet : sheets)
            mLiveSheets.append(sheet);
    }
    mSnapshotSheets = mSnapshot ? mSnapshot->sheets() : QList<Sheet *>();
}

void PdfRenderRunner::startWithSnapshotOf(Project *project)
{
    if (mSnapshotJob || mSnapshot)
        return;
    mSnapshotJob = new ProjectSnapshotJob(project, this);
    connect(mSnapshotJob, &ProjectSnapshotJob::finished, this, &PdfRenderRunner::onSnapshotMade);
    mSnapshotJob->start();
    if (mSnapshotJob) {
        // Still copying: a cancellation before the start reaches the receiver all the same.
        connectSignals();
    }
}

void PdfRenderRunner::onSnapshotMade()
{
    ProjectSnapshotJob *job = mSnapshotJob;
    if (!job)
        return;
    mSnapshotJob = nullptr;
    // Reports name the sheets of the state that the snapshot shows.
    const QList<QPointer<Sheet>> liveSheets = job->sourceSheets();
    takeSnapshot(job->takeSnapshot(), &liveSheets);
    job->deleteLater();
    start();
}

PdfRenderRunner::~PdfRenderRunner()
{
    // The snapshot is the work's: it goes only once the work has returned.
    if (isRunning()) {
        cancel();
        waitForFinished();
    }
    delete mSnapshot;
}

void PdfRenderRunner::connectSignals()
{
    QObject *receiver = mPayload.receiver();
    if (!receiver)
        return;
    if (mPayload.member())
        connect(this, SIGNAL(notifyFinished(PdfRenderPayload)), receiver, mPayload.member(),
                Qt::UniqueConnection);
    // Emitted on the GUI thread (the work's reports cross to it queued), before the completion.
    if (mPayload.sheetRenderedSlot)
        connect(this, SIGNAL(notifySheetRendered(Sheet *, QImage)), receiver, mPayload.sheetRenderedSlot,
                Qt::UniqueConnection);
}

void PdfRenderRunner::cleanup()
{
    mCleanedUp = true;
}

void PdfRenderRunner::threadRunPrivate()
{
    mWorkRan = true;
    if (!mSnapshot) {
        qWarning("PdfRenderRunner::threadRunPrivate - no snapshot of the project to render");
        mPayload.info.result = PdfRenderInfo::OtherFailure;
        return;
    }
    try {
        if (mPayload.info.jobType == PdfRenderInfo::PreviewJob)
            mSnapshot->createPreviewPdf(mPayload);
        else
            mSnapshot->createOrderPdfs(mPayload);
    } catch (...) {
        // Drawing stopped midway (out of memory on a large photo): the painters closed their
        // files as the work unwound, without the later pages. None of them may reach the cart.
        mPayload.info.result = PdfRenderInfo::OtherFailure;
        removeWrittenFiles();
        throw;
    }
}

void PdfRenderRunner::deliverSheetRendered(Sheet *renderedSheet, const QImage &thumbnail)
{
    const int index = renderedSheet ? int(mSnapshotSheets.indexOf(renderedSheet)) : -1;
    // Queued to the runner's thread; posted before the work's end, so it arrives before the
    // completion.
    QMetaObject::invokeMethod(
        this, [this, index, thumbnail] { sendSheetRendered(index, thumbnail); }, Qt::QueuedConnection);
}

void PdfRenderRunner::sendSheetRendered(int index, const QImage &thumbnail)
{
    if (mCleanedUp)
        return;
    Sheet *sheet = index >= 0 && index < mLiveSheets.size() ? mLiveSheets.at(index).data() : nullptr;
    emit notifySheetRendered(sheet, thumbnail);
}

void PdfRenderRunner::removeWrittenFiles()
{
    PdfRenderInfo &info = mPayload.info;
    if (info.jobType == PdfRenderInfo::PreviewJob) {
        removeFileIfExists(info.previewFilePath);
        return;
    }
    removeFileIfExists(info.coverFile.path);
    removeFileIfExists(info.contentFile.path);
    removeFileIfExists(info.thumbnailFile.path);
}

void PdfRenderRunner::afterRun()
{
    if (isCanceled() || payload().isCancelled()) {
        // A job cancelled after its work had written everything leaves nothing behind either.
        if (mWorkRan && mPayload.info.result == PdfRenderInfo::Success)
            removeWrittenFiles();
        mPayload.info.result = PdfRenderInfo::Cancelled;
    }
    // Cancelled while the snapshot was still being made: it is never used.
    if (mSnapshotJob) {
        mSnapshotJob->cancel();
        mSnapshotJob->deleteLater();
        mSnapshotJob = nullptr;
    }
    mPayload.runner = nullptr;
    if (!mCleanedUp)
        emit notifyFinished(mPayload);
    delete mSnapshot;
    mSnapshot = nullptr;
    mSnapshotSheets.clear();
}
