// Downloads with one result signal each, and the pixmap cache.
#include "util/GenericNetworkLoader.h"

#include "util/NetworkDownload.h"

#include <QNetworkReply>

namespace {

// Emits the result of a request from the event loop and then releases it.
template <typename Emit> void deliverLater(GenericNetworkRequest *request, Emit emitResult)
{
    QMetaObject::invokeMethod(
        request,
        [request, emitResult] {
            emitResult(request);
            request->deleteLater();
        },
        Qt::QueuedConnection);
}

} // namespace

GenericNetworkLoader *GenericNetworkLoader::instance()
{
    static GenericNetworkLoader *const loader = new GenericNetworkLoader();
    return loader;
}

GenericNetworkLoader::GenericNetworkLoader() : QObject(nullptr), mPixmapCache(PixmapCacheSize)
{
    mManager.setAutoDeleteReplies(false);
}

GenericNetworkRequest *GenericNetworkLoader::get(const QUrl &url)
{
    auto *request = new GenericNetworkRequest(this);
    QNetworkReply *reply = NetworkDownload::boundedGet(mManager, url, MaximumBodyBytes);
    if (!reply) {
        deliverLater(request, [](GenericNetworkRequest *r) {
            emit r->done(QByteArray(),
                         QStringLiteral(
                             "The address is neither https nor http to this computer and is not requested"));
        });
        return request;
    }
    connect(reply, &QNetworkReply::finished, request, [request, reply] {
        reply->deleteLater();
        bool oversized = NetworkDownload::exceededBound(reply);
        QByteArray data;
        QString error;
        if (!oversized && reply->error() != QNetworkReply::NoError)
            error = reply->errorString();
        else
            data = NetworkDownload::readBody(reply, MaximumBodyBytes, &oversized);
        if (oversized)
            error = QStringLiteral("The answer is larger than %1 bytes").arg(MaximumBodyBytes);
        emit request->done(error.isEmpty() ? data : QByteArray(), error);
        request->deleteLater();
    });
    return request;
}

GenericNetworkRequest *GenericNetworkLoader::getPixmap(const QUrl &url, bool cache)
{
    if (const QPixmap *cached = mPixmapCache.object(url)) {
        auto *request = new GenericNetworkRequest(this);
        const QPixmap pixmap = *cached;
        deliverLater(request, [pixmap](GenericNetworkRequest *r) { emit r->donePixmap(pixmap, QString()); });
        return request;
    }
    GenericNetworkRequest *download = get(url);
    auto *request = new GenericNetworkRequest(download);
    connect(download, &GenericNetworkRequest::done, request,
            [this, request, url, cache](const QByteArray &data, const QString &error) {
                if (!error.isEmpty()) {
                    emit request->donePixmap(QPixmap(), error);
                } else {
                    // The reader detects the format and keeps to the image allocation limit.
                    QPixmap pixmap;
                    if (pixmap.loadFromData(data)) {
                        if (cache)
                            mPixmapCache.insert(url, new QPixmap(pixmap), 1);
                        emit request->donePixmap(pixmap, QString());
                    } else {
                        emit request->donePixmap(QPixmap(), QStringLiteral("Invalid image data"));
                    }
                }
                request->deleteLater();
            });
    return request;
}

QPixmap GenericNetworkLoader::cachedPixmap(const QUrl &url)
{
    const QPixmap *cached = mPixmapCache.object(url);
    return cached ? *cached : QPixmap();
}
