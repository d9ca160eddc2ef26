// The upload of an order's files to the storage addresses the shop hands out: one file after the
// other on a worker thread of the run's own. For each file the shop is asked where to put it, the
// bytes are streamed there with PUT and the headers the shop prescribed, and the shop is told that
// the file arrived. A timer samples the progress twice a second on the GUI thread; the progress
// record travels through queued signal connections to the upload page.
//
// Only https addresses (http only to this computer) are used, only regular files inside the cart
// folder are sent, and the installation's transfer time-out ends a stalled transfer.
#pragma once

#include <QElapsedTimer>
#include <QList>
#include <QMetaType>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QtGlobal>

#include <atomic>

class QTimer;
class SingleBackgroundThread;
class UploadInfo;

class Uploader : public QObject
{
    Q_OBJECT

public:
    // The states of a run, each with its own text on the upload page.
    enum ProgressState
    {
        Failed = 0,
        Completed = 1,
        NotStarted = 2,
        Preparing = 3,
        Finalizing = 4,
        Transferring = 5,
        Verifying = 6,
    };

    struct Progress
    {
        qint32 state = NotStarted;
        // Transfer rate for the byte-count text.
        qint64 bytesPerSecond = 0;
        // Bytes sent divided by total bytes; -1.0 while there is no ratio.
        double progress = -1.0;
        // The rate as text; empty when there is none.
        QString speedText;
        quint64 totalBytes = 0;
        bool aborted = false;
    };

    // The interval of the progress poll.
    static constexpr int PollIntervalMs = 500;

    explicit Uploader(QObject *parent = nullptr);
    // Aborts a run that still goes on and waits for its worker.
    ~Uploader() override;

    // GUI thread. Starts a run over the records (not owned), in this order; ignored while a run
    // goes on. An empty list finishes at once with success.
    void upload(const QList<UploadInfo *> &infos);
    bool isRunning() const { return mRunning; }
    // Whether the last run was aborted.
    bool wasAborted() const { return mAborted; }

    // "<rate> bytes/sec", "kB/s" or "MB/s" with two decimals: `bytes` sent in `milliseconds`.
    static QString speedText(qint64 bytes, qint64 milliseconds);

signals:
    void progressChanged(Uploader::Progress progress);
    // Emitted from the worker thread.
    void finished(bool success);

public slots:
    // Aborts the run's transfers and waits at most 1000 ms for the worker, which ends after its
    // aborted transfer.
    void waitForAbort();

private slots:
    void onUploadFinished();
    void poll();

private:
    void startUpload();
    // Worker thread.
    void uploadFile(UploadInfo *info);
    void abort();

    std::atomic<int> mRunPhase{0};
    bool mRunning = false;
    std::atomic<bool> mAborted{false};
    bool mWaitingForAbort = false;
    quint64 mTotalBytes = 0;
    QList<UploadInfo *> mInfos;
    QTimer *mPollTimer = nullptr;
    QElapsedTimer mStartTime;
    QPointer<SingleBackgroundThread> mThread;
};

Q_DECLARE_METATYPE(Uploader::Progress)
