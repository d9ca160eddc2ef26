// Blocking HTTP requests.
#include "services/SyncRequest.h"

#include "core/InstallationConfig.h"

#include <QEventLoop>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QObject>

#include <memory>

bool SyncRequest::isAllowedAddress(const QUrl &url)
{
    if (!url.isValid() || url.host().isEmpty())
        return false;
    const QString scheme = url.scheme().toLower();
    return scheme == QLatin1String("https") ||
           (scheme == QLatin1String("http") && isLoopbackHost(url.host()));
}

QByteArray syncGet(const QUrl &url, int *errorCode, QString *errorText)
{
    return syncGet(QNetworkRequest(url), errorCode, errorText);
}

QByteArray syncGet(const QNetworkRequest &givenRequest, int *errorCode, QString *errorText)
{
    if (!SyncRequest::isAllowedAddress(givenRequest.url())) {
        if (errorCode)
            *errorCode = QNetworkReply::ProtocolUnknownError;
        if (errorText)
            *errorText = QStringLiteral("Only https addresses (or http to this computer) are requested");
        return QByteArray();
    }
    QNetworkRequest request(givenRequest);
    if (request.transferTimeout() <= 0)
        request.setTransferTimeout(InstallationConfig::instance().transferTimeoutMs());

    QNetworkAccessManager manager;
    manager.setObjectName(QStringLiteral("syncGet"));
    QEventLoop loop;
    std::unique_ptr<QNetworkReply, void (*)(QNetworkReply *)> reply(manager.get(request),
                                                                    [](QNetworkReply *r) {
                                                                        if (r) {
                                                                            r->close();
                                                                            r->deleteLater();
                                                                        }
                                                                    });
    if (!reply) {
        if (errorCode)
            *errorCode = 99;
        return QByteArray();
    }
    bool tooLarge = false;
    QNetworkReply *raw = reply.get();
    QObject::connect(raw, &QNetworkReply::downloadProgress, raw, [raw, &tooLarge](qint64 received, qint64) {
        if (received > SyncRequest::MaximumBodyBytes && !tooLarge) {
            tooLarge = true;
            raw->abort();
        }
    });
    QObject::connect(raw, &QNetworkReply::finished, &loop, &QEventLoop::quit);
    if (!raw->isFinished())
        loop.exec(QEventLoop::AllEvents);

    if (tooLarge) {
        if (errorCode)
            *errorCode = QNetworkReply::OperationCanceledError;
        if (errorText)
            *errorText = QStringLiteral("The answer is larger than allowed");
        return QByteArray();
    }
    if (errorCode)
        *errorCode = raw->error();
    if (errorText)
        *errorText = raw->errorString();
    return raw->readAll();
}
