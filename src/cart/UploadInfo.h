// The bookkeeping record of one order file in an upload run: what the shop said about where the
// file goes, how many bytes of it went, and whether it arrived.
//
// The record copies the fields of its cart file when it is made (on the GUI thread), so that the
// uploader's worker never reads the cart. The worker writes `bytesSent` and `uploaded` (atomic
// values that the progress poll reads on the GUI thread) and the remote file id of its copy; the
// cart file itself gets the remote id and the uploaded flag through queued calls on the GUI
// thread, which skip a cart file that is gone.
#pragma once

#include <QMutex>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QVariantMap>

#include <atomic>

class CartItemFile;
class QNetworkReply;

class UploadInfo : public QObject
{
    Q_OBJECT

public:
    // GUI thread. `file` may be null (a record without cart file, which asks the shop for nothing).
    explicit UploadInfo(CartItemFile *file, QObject *parent = nullptr);

    // The decoded reply of the shop's upload-information request; empty until it was asked.
    QVariantMap uploadInfos() const { return mUploadInfos; }
    void setUploadInfos(const QVariantMap &infos) { mUploadInfos = infos; }

    QString path() const { return mPath; }
    qint64 size() const { return mSize; }
    bool uploaded() const { return mUploaded.load(); }
    void setUploaded(bool uploaded) { mUploaded.store(uploaded); }
    qint64 bytesSent() const { return mBytesSent.load(); }
    void setBytesSent(qint64 bytes) { mBytesSent.store(bytes); }

    // The copies of the cart file's fields.
    bool hasCartFile() const { return mHasCartFile; }
    QString remoteProjectId() const { return mRemoteProjectId; }
    QString remoteFileId() const { return mRemoteFileId; }
    void setRemoteFileId(const QString &id) { mRemoteFileId = id; }
    QString checksum() const { return mChecksum; }
    QString baseName() const { return mBaseName; }
    bool isThumbnail() const { return mIsThumbnail; }
    // The cart file, for the GUI thread only; null when it is gone.
    QPointer<CartItemFile> cartFile() const { return mCartFile; }

    // The transfer in flight, set and cleared by the worker; `abortTransfer` (any thread) hands the
    // abort to the reply's own thread.
    void setRunningReply(QNetworkReply *reply);
    bool abortTransfer();

private:
    QVariantMap mUploadInfos;
    QString mPath;
    qint64 mSize = 0;
    std::atomic<bool> mUploaded{false};
    std::atomic<qint64> mBytesSent{0};
    bool mHasCartFile = false;
    QString mRemoteProjectId;
    QString mRemoteFileId;
    QString mChecksum;
    QString mBaseName;
    bool mIsThumbnail = false;
    QPointer<CartItemFile> mCartFile;
    QMutex mReplyMutex;
    QNetworkReply *mRunningReply = nullptr;
};
