// The uploader: one worker thread per run streams the order files to the storage addresses the
// shop hands out; the GUI thread samples the progress and applies the results to the cart files.
#include "cart/Uploader.h"

#include "cart/CartItemFile.h"
#include "cart/PrestaHandler.h"
#include "cart/UploadInfo.h"
#include "core/ApplicationFolders.h"
#include "core/InstallationConfig.h"
#include "core/SingleBackgroundThread.h"
#include "services/SyncRequest.h"

#include <QCoreApplication>
#include <QDebug>
#include <QEventLoop>
#include <QFile>
#include <QFileInfo>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QTimer>

#include <functional>
#include <memory>

namespace {

// Limits only waitForAbort; the destructor waits for the worker without a limit.
constexpr int kAbortWaitMs = 1000;

// Runs `apply` on the GUI thread with the cart file, when that still exists then.
void applyToCartFile(const QPointer<CartItemFile> &file, std::function<void(CartItemFile &)> apply)
{
    // Queued calls on qApp run in posting order, so for one file the remote id is set before the
    // uploaded mark. The pointer is tested inside the lambda because the cart file can go while
    // the call is still queued.
    QMetaObject::invokeMethod(
        qApp,
        [file, apply = std::move(apply)] {
            if (file)
                apply(*file);
        },
        Qt::QueuedConnection);
}

// Whether a header name or value may go onto the request as it is: no line breaks (which would
// start another header) and, for names, no separators.
bool isSafeHeaderName(const QByteArray &name)
{
    if (name.isEmpty())
        return false;
    // Refuses control characters, spaces, the colon and DEL: "Content-Type" passes, "X Y" and
    // "X:Y" do not.
    for (const char c : name)
        if (c <= ' ' || c == ':' || c == 0x7f)
            return false;
    return true;
}

// Spaces and colons are fine in a value, and an empty value passes too; a line break or a null
// byte is refused.
bool isSafeHeaderValue(const QByteArray &value)
{
    return !value.contains('\r') && !value.contains('\n') && !value.contains('\0');
}

// Whether the file may be sent: a regular file (no link) directly or deeper inside the cart
// folder.
bool isCartFolderFile(const QString &path)
{
    const QFileInfo info(path);
    if (path.isEmpty() || info.isSymLink() || !info.isFile())
        return false;
    // canonicalFilePath resolves links and ".." on both sides and gives an empty string for a path
    // that does not exist.
    const QString folder = QFileInfo(cartDirectory()).canonicalFilePath();
    const QString file = info.canonicalFilePath();
    // The added slash keeps a sibling folder out: with the folder /data/cart, /data/cart2/a.pdf
    // does not match. An empty folder is refused first, since "/" alone would match any absolute
    // Unix path.
    return !folder.isEmpty() && file.startsWith(folder + QLatin1Char('/'));
}

} // namespace

Uploader::Uploader(QObject *parent) : QObject(parent), mPollTimer(new QTimer(this))
{
    // Registers the type by name, so that queued connections can carry a Progress between threads.
    qRegisterMetaType<Uploader::Progress>("Uploader::Progress");
    mPollTimer->setInterval(PollIntervalMs);
    connect(mPollTimer, &QTimer::timeout, this, &Uploader::poll);
}

Uploader::~Uploader()
{
    if (mThread && mThread->isRunning()) {
        abort();
        // The worker uses the records and this object: it must have ended before they go.
        mThread->wait();
    }
}

// Picks the unit by the rate per second: 1536 bytes in 1000 ms give "1.50 kB/s". A time of 0 ms or
// less counts as 1 ms to avoid dividing by zero, so 10 bytes in 0 ms give "9.77 kB/s".
QString Uploader::speedText(qint64 bytes, qint64 milliseconds)
{
    if (milliseconds <= 0)
        milliseconds = 1;
    const double rate = double(bytes) * 1000.0 / double(milliseconds);
    if (rate < 1024.0)
        return QString::number(rate, 'f', 2) + QLatin1String(" bytes/sec");
    if (rate < 1024.0 * 1024.0)
        return QString::number(rate / 1024.0, 'f', 2) + QLatin1String(" kB/s");
    return QString::number(rate / (1024.0 * 1024.0), 'f', 2) + QLatin1String(" MB/s");
}

// The worker reads the records through these pointers, so they must stay alive until the run has
// ended. The mRunning test keeps the list from being replaced under a running worker.
void Uploader::upload(const QList<UploadInfo *> &infos)
{
    if (mRunning)
        return;
    mAborted = false;
    mInfos = infos;
    mTotalBytes = 0;
    // A negative size counts as 0, since the cast to unsigned would turn it into a huge total:
    // sizes 500, -1 and 300 add up to 800.
    for (const UploadInfo *info : infos)
        mTotalBytes += quint64(qMax<qint64>(0, info->size()));
    startUpload();
}

// Starts the worker and steps mRunPhase through 1 (before the worker starts), 2 (files going out)
// and 3 (loop left), which poll turns into the reported state. mRunPhase is atomic because the
// worker writes it while the GUI thread reads it.
void Uploader::startUpload()
{
    mRunning = true;
    mPollTimer->start();
    mStartTime.start();
    mRunPhase = 1;
    const QPointer<Uploader> self(this);
    mThread = SingleBackgroundThread::runInBackground(
        QThread::LowPriority,
        [this] {
            mRunPhase = 2;
            for (UploadInfo *info : std::as_const(mInfos)) {
                uploadFile(info);
                // The first file that is not uploaded ends the run: if the second of three fails,
                // the third is not tried, and onUploadFinished reports failure.
                if (mAborted || !info->uploaded())
                    break;
            }
            mRunPhase = 3;
            onUploadFinished();
        },
        [self] {
            // The uploader may be gone by the time this runs, so it is reached through the
            // QPointer and not through a captured this.
            if (!self)
                return;
            self->mPollTimer->stop();
            self->mRunning = false;
            // waitForAbort is still working with mThread while the flag is set, so the pointer is
            // left alone then.
            if (!self->mWaitingForAbort)
                self->mThread = nullptr;
        });
}

// Called directly by the worker, not through a connection, so the signal leaves from that thread.
// With no records the result stays true.
void Uploader::onUploadFinished()
{
    bool success = true;
    for (const UploadInfo *info : std::as_const(mInfos))
        success = success && info->uploaded();
    emit finished(success);
}

void Uploader::uploadFile(UploadInfo *info)
{
    std::unique_ptr<PrestaHandler> handler;
    // The shop is asked only when the record brings no upload information of its own. The handler
    // is made here, on the worker thread, and used again below for marking the file.
    if (info->uploadInfos().isEmpty() && info->hasCartFile()) {
        handler = std::make_unique<PrestaHandler>();
        const QVariantMap infos =
            handler->requestUploadInfos(info->remoteProjectId(), info->checksum(), info->size(),
                                        info->isThumbnail(), info->baseName(), false);
        if (infos.isEmpty()) {
            qDebug() << "Uploader::uploadFile: Got no upload infos from api";
            info->setBytesSent(-1);
            info->setUploaded(false);
            return;
        }
        info->setUploadInfos(infos);
    }
    const QVariantMap data = info->uploadInfos().value(QStringLiteral("data")).toMap();

    // The address and headers come from the shop's reply: only a safe address and well-formed
    // headers make a request.
    const QUrl url(data.value(QStringLiteral("url")).toString());
    const QVariant headerValue = data.value(QStringLiteral("headers"));
    // Missing or null headers mean that none are needed. A value of another type, such as a list,
    // stops the upload, since toMap would turn it into an empty map and the prescribed headers
    // would be lost unnoticed.
    const bool headersAreObject =
        !headerValue.isValid() || headerValue.isNull() || headerValue.typeId() == QMetaType::QVariantMap;
    const QVariantMap headers = headerValue.toMap();
    bool headersSafe = headersAreObject;
    for (auto it = headers.cbegin(); headersSafe && it != headers.cend(); ++it)
        headersSafe =
            isSafeHeaderName(it.key().toUtf8()) && isSafeHeaderValue(it.value().toString().toUtf8());
    if (!SyncRequest::isAllowedAddress(url) || !headersSafe) {
        qDebug() << "Uploader::uploadFile: the upload information names no usable storage address";
        info->setBytesSent(-1);
        info->setUploaded(false);
        return;
    }

    if (!isCartFolderFile(info->path())) {
        qDebug().noquote() << "Uploader::uploadFile: not sending" << info->path()
                           << "- no regular file in the cart folder";
        return;
    }
    QFile file(info->path());
    if (!file.open(QIODevice::ReadOnly)) {
        qDebug().noquote() << "Uploader::uploadFile: cannot open" << info->path();
        return;
    }

    QNetworkRequest request(url);
    for (auto it = headers.cbegin(); it != headers.cend(); ++it)
        request.setRawHeader(it.key().toUtf8(), it.value().toString().toUtf8());
    request.setTransferTimeout(InstallationConfig::instance().transferTimeoutMs());
    // A redirect would send the bytes somewhere the shop did not name.
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::ManualRedirectPolicy);
    const QString fileId = data.value(QStringLiteral("id")).toString();
    info->setRemoteFileId(fileId);
    applyToCartFile(info->cartFile(), [fileId](CartItemFile &cartFile) { cartFile.setRemoteFileId(fileId); });

    // A network access manager must be used on the thread that created it, hence a local one with
    // its own event loop. Replies are not deleted automatically, because status and error are read
    // after the reply has finished.
    QNetworkAccessManager manager;
    manager.setObjectName(QStringLiteral("Uploader"));
    manager.setAutoDeleteReplies(false);
    QEventLoop loop;
    // The reply reads from the file while it sends, so the file has to stay open until the reply
    // is deleted.
    QNetworkReply *reply = manager.put(request, &file);
    connect(reply, &QNetworkReply::finished, &loop, &QEventLoop::quit);
    connect(reply, &QNetworkReply::uploadProgress, reply, [info](qint64 sent, qint64) {
        // A report of 0 does not set back a count already reached.
        if (sent > 0)
            info->setBytesSent(sent);
    });
    // The reply is registered before mAborted is tested, while abort sets the flag before it walks
    // the records. Whichever thread comes first, either abort finds the reply or this test sees
    // the flag.
    info->setRunningReply(reply);
    if (mAborted)
        reply->abort();
    // An aborted reply emits finished at once, and a quit before exec has no effect: without this
    // test the loop would wait for a signal that has already come.
    if (!reply->isFinished())
        loop.exec();
    // The record must let go of the reply before it is deleted below, or a later abort would reach
    // a dead object.
    info->setRunningReply(nullptr);

    const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    // Redirects are not followed, so a 302 arrives without a network error, and the status range
    // is what rejects it. A missing status reads as 0 and fails as well.
    if (reply->error() != QNetworkReply::NoError || status < 200 || status > 299) {
        qDebug().noquote() << "Uploader::uploadFile:"
                           << SyncRequest::loggableErrorText(reply->error() != QNetworkReply::NoError
                                                                 ? reply->errorString()
                                                                 : QStringLiteral("status %1").arg(status));
        info->setBytesSent(-1);
        info->setUploaded(false);
    } else {
        // The shop takes the file for the order only once it is marked: a file whose mark fails
        // is not uploaded, so that the run fails and the file is sent again.
        bool marked = true;
        if (info->hasCartFile()) {
            if (!handler)
                handler = std::make_unique<PrestaHandler>();
            marked = handler->markFileUploaded(info->remoteProjectId(), fileId, info->isThumbnail(), false);
            if (marked)
                applyToCartFile(info->cartFile(),
                                [](CartItemFile &cartFile) { cartFile.setItemUploaded(true); });
        }
        if (!marked) {
            qDebug().noquote() << "Uploader::uploadFile: the shop did not take the mark of the file";
            info->setBytesSent(-1);
        }
        info->setUploaded(marked);
    }
    delete reply;
    file.close();
}

// Turns the run phase into a progress record. While files go out, the sent bytes of all records
// are divided by the total: 300 of 1200 bytes give 0.25. With a total of 0 the ratio keeps its
// default of -1.0 and the rate text stays empty.
void Uploader::poll()
{
    Progress record;
    switch (mRunPhase.load()) {
    case 1:
        record.state = Preparing;
        break;
    case 3:
        record.state = Completed;
        break;
    case 2:
        record.state = Transferring;
        if (mTotalBytes != 0) {
            qint64 sent = 0;
            for (const UploadInfo *info : std::as_const(mInfos))
                sent += info->bytesSent();
            record.progress = double(sent) / double(mTotalBytes);
            record.totalBytes = mTotalBytes;
            record.speedText = speedText(sent, mStartTime.elapsed());
        }
        break;
    default:
        break;
    }
    record.aborted = mAborted;
    if (record.aborted)
        return;
    const QPointer<Uploader> self(this);
    QMetaObject::invokeMethod(
        qApp,
        [self, record] {
            // A record sampled before an abort is not shown after it.
            if (self && !self->mAborted)
                emit self->progressChanged(record);
        },
        Qt::QueuedConnection);
}

void Uploader::abort()
{
    mAborted = true;
    for (UploadInfo *info : std::as_const(mInfos))
        info->abortTransfer();
}

// Blocks the calling thread for at most kAbortWaitMs. The worker may still be running on return;
// mRunning is cleared by the callback given in startUpload, so upload ignores new runs until that
// has been called.
void Uploader::waitForAbort()
{
    mWaitingForAbort = true;
    abort();
    if (mThread && mThread->isRunning())
        mThread->wait(kAbortWaitMs);
    mWaitingForAbort = false;
}
