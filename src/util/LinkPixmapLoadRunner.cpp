// The linked-photo loader: link and decode on the private pool, pixmap and answer on the GUI
// thread, and the optional copy of the downloaded file.
#include "util/LinkPixmapLoadRunner.h"

#include "gui/ImageDetailContentWidget.h"
#include "gui/LinkPixmapGridItem.h"
#include "model/Document.h"
#include "util/ImageCache.h"
#include "util/ImageHelper.h"
#include "util/ImageManager.h"
#include "util/LinkPixmapKey.h"
#include "util/Utilities.h"

#include <QDebug>
#include <QDir>
#include <QFileInfo>
#include <QSaveFile>

namespace {

// Called from the constructor's initialiser list, before the members exist, so the manager comes
// in as an argument. A null manager, or one without a document, gives a null list instead of being
// dereferenced.
AsyncRunnerList *listOf(ImageManager *manager)
{
    return manager && manager->document() ? manager->document()->runnerList() : nullptr;
}

// The number of " (n)" names tried before giving up.
constexpr int kMaximumNameVariants = 1000;

} // namespace

LinkPixmapLoadRunner::LinkPixmapLoadRunner(ImageManager *imageManager, const LinkPixmapLoadPayload &payload)
    : AsyncRunner(listOf(imageManager), payload), mImageManager(imageManager), mRequester(payload.receiver()),
      mRequesterGuard(payload.receiver()), mPayload(payload)
{
    // The work reads the URL on another thread: no data shared with the requester's copy.
    mPayload.url.detach();
}

bool LinkPixmapLoadRunner::usesPrivatePool() const
{
    return true;
}

// The signal and slot names are strings because the receiver's slot arrives as one in the payload.
// The casts choose the cancel signal that the receiver's class has; other receivers get the result
// but no cancel connection. Without a receiver or member nothing is connected, and the load can
// still fill the cache.
void LinkPixmapLoadRunner::connectSignals()
{
    QObject *receiver = mPayload.receiver();
    if (!receiver || !mPayload.member())
        return;
    if (qobject_cast<LinkPixmapGridItem *>(receiver))
        connect(receiver, SIGNAL(itemGetsInvisible()), this, SLOT(cancelRequested()));
    else if (qobject_cast<ImageDetailContentWidget *>(receiver))
        connect(receiver, SIGNAL(urlChanged()), this, SLOT(cancelRequested()));
    connect(this, SIGNAL(notify(LinkPixmapLoadPayload)), receiver, mPayload.member());
}

// Lets go of the manager without deleting it. A run that has not started yet then ends as
// cancelled, and `afterRun` returns without touching the manager or sending an answer.
void LinkPixmapLoadRunner::cleanup()
{
    mImageManager = nullptr;
    mCleanedUp = true;
}

// One cancelled flag out of the three is enough: the runner's own, that of the base class's
// payload, or that of `mPayload`. The background work asks between its slow steps, since nothing
// interrupts a step halfway.
bool LinkPixmapLoadRunner::cancelledNow() const
{
    return isCanceled() || payload().isCancelled() || mPayload.isCancelled();
}

QString LinkPixmapLoadRunner::saveFilePath(const QString &folder, const QUrl &url, const QByteArray &bytes,
                                           bool *exists)
{
    if (exists)
        *exists = false;
    const QDir dir(folder);
    const QString folderPath = QDir::cleanPath(dir.absolutePath());
    QString name = url.fileName();
    if (name.isEmpty() || name == QLatin1String(".") || name == QLatin1String(".."))
        name = md5Hex(bytes) + u'.' + ImageHelper::fileSuffixForData(bytes);
    // Only the last suffix is split off, so a second "trip.tar.gz" becomes "trip.tar (2).gz".
    const QFileInfo nameInfo(name);
    const QString base = nameInfo.completeBaseName();
    const QString suffix = nameInfo.suffix();
    const QString digest = md5Hex(bytes);
    for (int variant = 1; variant <= kMaximumNameVariants; ++variant) {
        QString candidate = name;
        if (variant > 1) {
            candidate = QStringLiteral("%1 (%2)").arg(base).arg(variant);
            if (!suffix.isEmpty())
                candidate += u'.' + suffix;
        }
        const QString path = QDir::cleanPath(dir.absoluteFilePath(candidate));
        // A name that resolves to another folder, for example through a separator inside it, ends
        // the search with an empty path.
        if (QFileInfo(path).absolutePath() != folderPath)
            return QString();
        const QFileInfo info(path);
        if (!info.exists())
            return path;
        // A file with the same digest is reused, so saving one photo twice leaves one copy. A
        // folder of that name, or a file with other bytes, moves on to the next variant.
        if (info.isFile() && fileMd5(path) == digest) {
            if (exists)
                *exists = true;
            return path;
        }
    }
    return QString();
}

bool LinkPixmapLoadRunner::saveDownloadedFile(const QString &saveFolder, const Link &link)
{
    if (link.isThumbnail || link.data.isEmpty())
        return false;
    const QString folder =
        saveFolder.endsWith(QDir::separator()) ? saveFolder : saveFolder + QDir::separator();
    ensureDir(folder);
    bool exists = false;
    const QString path = saveFilePath(folder, link.url, link.data, &exists);
    if (path.isEmpty()) {
        qDebug().noquote() << "LinkPixmapLoadRunner::saveDownloadedFile - no file name inside" << folder;
        return false;
    }
    if (exists)
        return true;
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly)) {
        qDebug().noquote() << "LinkPixmapLoadRunner::saveDownloadedFile - can not open" << path
                           << file.errorString();
        return false;
    }
    // The bytes go to a temporary file that takes the final name in `commit`. After a short write
    // the check stops before `commit`, so the final name does not appear.
    if (file.write(link.data) != link.data.size() || !file.commit()) {
        qDebug().noquote() << "LinkPixmapLoadRunner::saveDownloadedFile - can not write" << path
                           << file.errorString();
        file.cancelWriting();
        return false;
    }
    return true;
}

// Runs on the pool thread and therefore produces a QImage; the QPixmap is left to `afterRun` on
// the GUI thread. Results reach `afterRun` through `mPayload`, and a cancelled run leaves the
// image unset.
void LinkPixmapLoadRunner::threadRunPrivate()
{
    if (cancelledNow() || !mImageManager) {
        mPayload.setCancelled();
        return;
    }
    QImage decoded;
    const Link link =
        mImageManager->ensureLink(mPayload.url, &decoded, mPayload.allowThumbnail, QSizeF(mPayload.size));
    if (cancelledNow()) {
        mPayload.setCancelled();
        return;
    }
    // The link is still handed back without an image, so the receiver is answered with a payload
    // that is not valid.
    if (link.data.isNull() || link.size.isEmpty()) {
        mPayload.link = link;
        mPayload.image = QImage();
        return;
    }
    // An empty requested size means full resolution. Otherwise a photo of 4000 x 3000 asked for at
    // 800 x 800 with the aspect ratio kept gets a target of 800 x 600.
    const QSize target =
        mPayload.size.isEmpty() ? link.size : link.size.scaled(mPayload.size, mPayload.aspectMode);
    // The size is the file's word: a long thin picture scaled to cover a box would ask for more
    // than the reader may allocate. It loads as a picture that cannot be read.
    if (!ImageHelper::withinAllocationLimit(target.width(), target.height())) {
        qWarning().noquote() << QStringLiteral(
                                    "LinkPixmapLoadRunner - %1 x %2 pixels exceed the image allocation limit")
                                    .arg(target.width())
                                    .arg(target.height());
        mPayload.link = link;
        mPayload.image = QImage();
        return;
    }
    QImage image;
    if (!decoded.isNull()) {
        image = ImageHelper::scaledImageFromImage(decoded, target);
    } else {
        image = ImageHelper::readScaledImage(link.data, target);
        // Checked before the file is stored, so a load cancelled by now writes nothing to the
        // folder.
        if (cancelledNow()) {
            mPayload.setCancelled();
            return;
        }
        if (!mPayload.saveFolder.isEmpty())
            saveDownloadedFile(mPayload.saveFolder, link);
        // Second attempt when the scaled read fails: decode the whole photo, then scale it down in
        // memory.
        if (image.isNull()) {
            const QImage full = ImageHelper::imageFromData(link.data);
            if (cancelledNow()) {
                mPayload.setCancelled();
                return;
            }
            if (!full.isNull())
                image = ImageHelper::scaledImageFromImage(full, target);
        }
    }
    if (cancelledNow()) {
        mPayload.setCancelled();
        return;
    }
    mPayload.image = image;
    mPayload.link = link;
}

void LinkPixmapLoadRunner::afterRun()
{
    if (mCleanedUp || !mImageManager)
        return;
    // The pending entry is removed on cancellation too, and the receiver is told through the
    // cancelled payload. Loads that only fill the cache skip this and do not touch the table.
    if (!mPayload.cacheOnly && cancelledNow()) {
        mPayload.setCancelled();
        ImageManager::takePending(mImageManager->mPendingLinkLoads, mRequester, mRequesterGuard);
        emit notify(mPayload);
        return;
    }
    std::optional<LinkPixmapKey> pending;
    if (!mPayload.cacheOnly)
        pending = ImageManager::takePending(mImageManager->mPendingLinkLoads, mRequester, mRequesterGuard);
    if (!mPayload.image.isNull()) {
        // Capability links keep their secrets in the query: the log line names the rest.
        ImageHelper::convertToSRgb(mPayload.link.url.toDisplayString(
                                       QUrl::RemoveUserInfo | QUrl::RemoveQuery | QUrl::RemoveFragment),
                                   mPayload.image);
        const QPixmap cached = ImageCache::instance().cacheImageAsLinkPixmap(mPayload.link, mPayload.image);
        if (!mPayload.cacheOnly) {
            Link requested;
            requested.url = mPayload.url;
            // Built from the URL and size that were asked for, not from the loaded link, because
            // it has to equal the key of the request. The image size missing here takes no part in
            // the hash.
            const LinkPixmapKey key(requested, mPayload.size);
            // A requester that has asked for another photo or size since then has a different
            // pending key. The late result stays in the cache but its pixmap is not handed over.
            mPayload.stale = !pending || pending->keyHash() != key.keyHash();
            if (!mPayload.stale)
                mPayload.pixmap = cached;
        }
    }
    emit notify(mPayload);
}
