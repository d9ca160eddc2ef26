// The photo export runner.
#include "util/ImageSaveRunner.h"

#include "core/DbFile.h"
#include "model/Document.h"
#include "util/ImageManager.h"

#include <QDebug>
#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSaveFile>

#include <utility>

namespace {

AsyncRunnerList *listOf(ImageManager *manager)
{
    return manager && manager->document() ? manager->document()->runnerList() : nullptr;
}

qint64 gWriteLimit = -1;

bool isImageId(const QString &text)
{
    static const QRegularExpression pattern(QStringLiteral("^[0-9a-f]{32}$"));
    return pattern.match(text).hasMatch();
}

} // namespace

ImageSaveRunner::ImageSaveRunner(ImageManager *imageManager, const ImageSavePayload &payload)
    : AsyncRunner(listOf(imageManager), payload), mImageManager(imageManager), mPayload(payload)
{
    // Bytes the caller read ahead are not read again.
    // Taken out of the payload, whose bytes are the result: a runner finished without running
    // reports nothing written.
    if (!mPayload.data.isEmpty())
        mStoredBytes = std::exchange(mPayload.data, QByteArray());
    else if (mPayload.sourceDocument && mPayload.sourceDocument->dbFile() && !mPayload.imageId.isEmpty())
        mStoredBytes = mPayload.sourceDocument->dbFile()->imageData(mPayload.imageId);
}

void ImageSaveRunner::connectSignals()
{
    QObject *receiver = mPayload.receiver();
    if (!receiver || !mPayload.member())
        return;
    connect(this, SIGNAL(notify(ImageSavePayload)), receiver, mPayload.member());
}

void ImageSaveRunner::cleanup()
{
    mImageManager = nullptr;
    mCleanedUp = true;
}

QString ImageSaveRunner::exportFilePath(const QString &targetFolder, const QString &imageId)
{
    if (!isImageId(imageId))
        return QString();
    QString folder = targetFolder;
    if (!folder.endsWith(QDir::separator()))
        folder += QDir::separator();
    return folder + imageId + QStringLiteral(".jpg");
}

void ImageSaveRunner::setWriteLimitForTesting(qint64 bytes)
{
    gWriteLimit = bytes;
}

void ImageSaveRunner::threadRunPrivate()
{
    // The write runs here too: a large photo's write and sync would hold the GUI thread up.
    mPayload.data = mStoredBytes;
    writeExportFile();
}

void ImageSaveRunner::writeExportFile()
{
    if (mPayload.data.isEmpty())
        return;
    const QString path = exportFilePath(mPayload.targetFolder, mPayload.imageId);
    if (path.isEmpty()) {
        qDebug().noquote() << "ImageSaveRunner::afterRun - not an image id:" << mPayload.imageId.left(64);
        mPayload.data.clear();
        return;
    }
    // A link of that name, even one to nothing, counts as an existing file: the write would
    // otherwise go wherever it points.
    const QFileInfo existing(path);
    if (existing.exists() || existing.isSymLink())
        return;
    QSaveFile file(existing.absoluteFilePath());
    bool written = file.open(QIODevice::WriteOnly);
    if (gWriteLimit >= 0 && mPayload.data.size() > gWriteLimit) {
        // As on a full disk: part of the bytes, then a failing write.
        file.write(mPayload.data.constData(), gWriteLimit);
        written = false;
    }
    written = written && file.write(mPayload.data) == mPayload.data.size();
    written = written && file.commit();
    if (!written) {
        qDebug().noquote() << "ImageSaveRunner::afterRun - can not write" << path << file.errorString();
        file.cancelWriting();
        mPayload.data.clear();
        mPayload.writeFailed = true;
    }
}

void ImageSaveRunner::afterRun()
{
    if (mCleanedUp)
        return;
    emit notify(mPayload);
}
