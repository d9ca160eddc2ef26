// Bounded, time-limited downloads from permitted addresses.
#include "util/NetworkDownload.h"

#include "core/InstallationConfig.h"
#include "services/SyncRequest.h"

#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>

namespace {

const char kExceededBoundProperty[] = "velmoraExceededBound";

} // namespace

namespace NetworkDownload {

bool isPermittedAddress(const QUrl &url)
{
    return SyncRequest::isAllowedAddress(url);
}

bool isPermittedRedirect(const QUrl &from, const QUrl &to)
{
    if (!isPermittedAddress(to))
        return false;
    const bool fromHttps = from.scheme().compare(QLatin1String("https"), Qt::CaseInsensitive) == 0;
    const bool toHttps = to.scheme().compare(QLatin1String("https"), Qt::CaseInsensitive) == 0;
    return !fromHttps || toHttps;
}

QString loggedAddress(const QUrl &url)
{
    return url.toDisplayString(QUrl::RemoveUserInfo | QUrl::RemoveQuery | QUrl::RemoveFragment);
}

QNetworkReply *boundedGet(QNetworkAccessManager &manager, const QUrl &url, qint64 maximumBytes)
{
    if (!isPermittedAddress(url))
        return nullptr;
    QNetworkRequest request(url);
    request.setTransferTimeout(InstallationConfig::instance().transferTimeoutMs());
    QNetworkReply *reply = manager.get(request);
    if (!reply)
        return nullptr;
    QObject::connect(reply, &QNetworkReply::downloadProgress, reply,
                     [reply, maximumBytes](qint64 received, qint64 total) {
                         if (received > maximumBytes || total > maximumBytes)
                             abortForSize(reply);
                     });
    return reply;
}

void abortForSize(QNetworkReply *reply)
{
    if (!reply || reply->property(kExceededBoundProperty).toBool())
        return;
    reply->setProperty(kExceededBoundProperty, true);
    reply->abort();
}

bool exceededBound(const QNetworkReply *reply)
{
    return reply && reply->property(kExceededBoundProperty).toBool();
}

QByteArray readBody(QNetworkReply *reply, qint64 maximumBytes, bool *oversized)
{
    bool tooLarge = exceededBound(reply);
    QByteArray body;
    if (!tooLarge) {
        body = reply->read(maximumBytes + 1);
        tooLarge = body.size() > maximumBytes;
    }
    if (oversized)
        *oversized = tooLarge;
    return tooLarge ? QByteArray() : body;
}

} // namespace NetworkDownload
