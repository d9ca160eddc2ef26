// The record of one order file in an upload run.
#include "cart/UploadInfo.h"

#include "cart/CartItemFile.h"

#include <QMetaObject>
#include <QNetworkReply>

UploadInfo::UploadInfo(CartItemFile *file, QObject *parent) : QObject(parent), mCartFile(file)
{
    if (!file)
        return;
    mHasCartFile = true;
    mPath = file->localPath();
    mSize = file->fileSize();
    mRemoteProjectId = file->remoteProjectId();
    mRemoteFileId = file->remoteFileId();
    mChecksum = file->checksum();
    mBaseName = file->baseName();
    mIsThumbnail = file->isThumbnail();
}

void UploadInfo::setRunningReply(QNetworkReply *reply)
{
    QMutexLocker locker(&mReplyMutex);
    mRunningReply = reply;
}

bool UploadInfo::abortTransfer()
{
    QMutexLocker locker(&mReplyMutex);
    if (!mRunningReply)
        return false;
    // The reply belongs to the worker: the abort runs there, while the reply still exists (the
    // worker clears it here before it lets it go).
    QMetaObject::invokeMethod(mRunningReply, &QNetworkReply::abort, Qt::QueuedConnection);
    return true;
}
