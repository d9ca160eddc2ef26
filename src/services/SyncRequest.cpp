// Blocking HTTP requests.
#include "services/SyncRequest.h"

#include "core/InstallationConfig.h"

#include <QEventLoop>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QObject>
#include <QRegularExpression>

#include <atomic>
#include <memory>

namespace {

enum class Verb
{
    Get,
    Post,
    Put,
    Patch,
    Delete,
};

// The manager of each call carries the operation's name.
QString managerName(Verb verb)
{
    switch (verb) {
    case Verb::Get:
        return QStringLiteral("syncGet");
    case Verb::Post:
        return QStringLiteral("syncPost");
    case Verb::Put:
        return QStringLiteral("syncPut");
    case Verb::Patch:
        return QStringLiteral("syncPatch");
    case Verb::Delete:
        return QStringLiteral("syncDelete");
    }
    return QString();
}

QNetworkReply *send(QNetworkAccessManager &manager, Verb verb, const QNetworkRequest &request,
                    const QByteArray &body)
{
    switch (verb) {
    case Verb::Get:
        return manager.get(request);
    case Verb::Post:
        return manager.post(request, body);
    case Verb::Put:
        return manager.put(request, body);
    case Verb::Patch:
        return manager.sendCustomRequest(request, QByteArrayLiteral("PATCH"), body);
    case Verb::Delete:
        return manager.deleteResource(request);
    }
    return nullptr;
}

std::atomic<qint64> g_bodyBoundForTesting{0};

int defaultPort(const QUrl &url)
{
    return url.port(url.scheme().compare(QLatin1String("https"), Qt::CaseInsensitive) == 0 ? 443 : 80);
}

struct ReplyRelease
{
    void operator()(QNetworkReply *reply) const
    {
        if (reply) {
            reply->close();
            reply->deleteLater();
        }
    }
};

QByteArray run(Verb verb, const QNetworkRequest &givenRequest, const QByteArray &body, int *errorCode,
               QString *errorText)
{
    const QUrl url = givenRequest.url();
    if (!SyncRequest::isAllowedAddress(url)) {
        if (errorCode)
            *errorCode = QNetworkReply::ProtocolUnknownError;
        if (errorText)
            *errorText = QStringLiteral("Only https addresses (or http to this computer) are requested");
        return QByteArray();
    }
    QNetworkRequest request(givenRequest);
    if (request.transferTimeout() <= 0)
        request.setTransferTimeout(InstallationConfig::instance().transferTimeoutMs());
    const bool checksRedirects = !request.attribute(QNetworkRequest::RedirectPolicyAttribute).isValid();
    if (checksRedirects)
        request.setAttribute(QNetworkRequest::RedirectPolicyAttribute,
                             QNetworkRequest::UserVerifiedRedirectPolicy);
    const bool carriesCredentials = request.hasRawHeader("Authorization");

    QNetworkAccessManager manager;
    manager.setObjectName(managerName(verb));
    manager.setAutoDeleteReplies(false);
    QEventLoop loop;
    std::unique_ptr<QNetworkReply, ReplyRelease> reply(send(manager, verb, request, body));
    if (!reply) {
        if (errorCode)
            *errorCode = 99;
        return QByteArray();
    }
    QNetworkReply *raw = reply.get();
    bool tooLarge = false;
    bool redirectRefused = false;
    const qint64 bound = SyncRequest::maximumBodyBytes();
    QObject::connect(raw, &QNetworkReply::downloadProgress, raw,
                     [raw, bound, &tooLarge](qint64 received, qint64) {
                         if (received > bound && !tooLarge) {
                             tooLarge = true;
                             raw->abort();
                         }
                     });
    if (checksRedirects) {
        QObject::connect(raw, &QNetworkReply::redirected, raw,
                         [raw, url, carriesCredentials, &redirectRefused](const QUrl &target) {
                             if (SyncRequest::isAllowedRedirect(url, target, carriesCredentials)) {
                                 emit raw->redirectAllowed();
                                 return;
                             }
                             redirectRefused = true;
                             raw->abort();
                         });
    }
    QObject::connect(raw, &QNetworkReply::finished, &loop, &QEventLoop::quit);
    if (!raw->isFinished())
        loop.exec(QEventLoop::AllEvents);

    if (tooLarge || redirectRefused) {
        if (errorCode)
            *errorCode =
                tooLarge ? QNetworkReply::OperationCanceledError : QNetworkReply::InsecureRedirectError;
        if (errorText)
            *errorText = tooLarge ? QStringLiteral("The answer is larger than allowed")
                                  : QStringLiteral("A redirect to another address was refused");
        return QByteArray();
    }
    if (errorCode)
        *errorCode = raw->error();
    if (errorText)
        *errorText = raw->errorString();
    // A reply the toolkit closed itself (time-out, abort) has no body to read.
    return raw->isOpen() ? raw->readAll() : QByteArray();
}

} // namespace

bool SyncRequest::isAllowedAddress(const QUrl &url)
{
    return isHttpsOrLoopbackAddress(url);
}

bool SyncRequest::isAllowedRedirect(const QUrl &from, const QUrl &to, bool carriesCredentials)
{
    if (!isAllowedAddress(to))
        return false;
    const QString fromScheme = from.scheme().toLower();
    const QString toScheme = to.scheme().toLower();
    if (fromScheme == QLatin1String("https") && toScheme != QLatin1String("https"))
        return false;
    if (!carriesCredentials)
        return true;
    return fromScheme == toScheme && from.host().compare(to.host(), Qt::CaseInsensitive) == 0 &&
           defaultPort(from) == defaultPort(to);
}

qint64 SyncRequest::maximumBodyBytes()
{
    const qint64 bound = g_bodyBoundForTesting.load();
    return bound > 0 ? bound : MaximumBodyBytes;
}

void SyncRequest::setMaximumBodyBytesForTesting(std::optional<qint64> bytes)
{
    g_bodyBoundForTesting.store(bytes && *bytes > 0 ? *bytes : 0);
}

QString SyncRequest::loggableErrorText(const QString &errorText)
{
    // scheme "://" [user info "@"] host and path, then what is dropped: the rest of the word
    static const QRegularExpression address(
        QStringLiteral("([A-Za-z][A-Za-z0-9+.-]*://)(?:[^\\s/?#@]*@)?([^\\s?#]*)[?#]?\\S*"));
    QString text = errorText;
    text.replace(address, QStringLiteral("\\1\\2"));
    return text;
}

QByteArray syncGet(const QUrl &url, int *errorCode, QString *errorText)
{
    return syncGet(QNetworkRequest(url), errorCode, errorText);
}

QByteArray syncGet(const QNetworkRequest &request, int *errorCode, QString *errorText)
{
    return run(Verb::Get, request, QByteArray(), errorCode, errorText);
}

QByteArray syncPost(const QNetworkRequest &request, const QByteArray &body, int *errorCode,
                    QString *errorText)
{
    return run(Verb::Post, request, body, errorCode, errorText);
}

QByteArray syncPut(const QNetworkRequest &request, const QByteArray &body, int *errorCode, QString *errorText)
{
    return run(Verb::Put, request, body, errorCode, errorText);
}

QByteArray syncPatch(const QNetworkRequest &request, const QByteArray &body, int *errorCode,
                     QString *errorText)
{
    return run(Verb::Patch, request, body, errorCode, errorText);
}

QByteArray syncDelete(const QNetworkRequest &request, int *errorCode, QString *errorText)
{
    return run(Verb::Delete, request, QByteArray(), errorCode, errorText);
}
